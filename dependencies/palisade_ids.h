// Identifiers of the Palisade server (the dependency reader): its three
// classes, its type library, its application identifier and the ProgIDs.
//
//   ks::ComPtr<IDependencyReader> reader;
//   CoCreateInstance(CLSID_DependencyReader, nullptr, CLSCTX_INPROC_SERVER, IID_IDependencyReader,
//                    reader.PutVoid());
#pragma once

#include "platform/com/guid.h"

inline constexpr CLSID CLSID_DependencyReader = ks::GuidLiteral("{CF963C51-F46D-49C0-B267-D528FBFE356F}");
inline constexpr CLSID CLSID_DXMLReader = ks::GuidLiteral("{2A868244-44C9-4CCF-93DF-25B8A8E32A4A}");
inline constexpr CLSID CLSID_DXMLWriter = ks::GuidLiteral("{6858720B-F588-4395-B002-B53FD1994104}");
inline constexpr GUID LIBID_PalisadeLib = ks::GuidLiteral("{ADBB112D-473B-4794-940D-8BBCBB439A6D}");
inline constexpr GUID APPID_Palisade = ks::GuidLiteral("{F489ACFB-4122-43C1-8F5D-D3F5DF660364}");

inline constexpr char16_t kDependencyReaderProgId[] = u"Palisade.DependencyReader.1";
inline constexpr char16_t kDependencyReaderVersionIndependentProgId[] = u"Palisade.DependencyReader";
inline constexpr char16_t kDXMLReaderProgId[] = u"Palisade.DXMLReader.1";
inline constexpr char16_t kDXMLReaderVersionIndependentProgId[] = u"Palisade.DXMLReader";
inline constexpr char16_t kDXMLWriterProgId[] = u"Palisade.DXMLWriter.1";
inline constexpr char16_t kDXMLWriterVersionIndependentProgId[] = u"Palisade.DXMLWriter";
