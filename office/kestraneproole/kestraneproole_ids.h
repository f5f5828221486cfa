// The identities of the Office OLE server KestraneProOle: its two classes
// (the Word and Excel object and the PowerPoint object), its type library,
// its application identifier and the ProgIDs callers create the classes by.
//
//   ks::ComPtr<IKSReaderOle> object;
//   CoCreateInstance(CLSID_KestraneOleDll, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKSReaderOle>(), object.PutVoid());
#pragma once

#include "platform/base/types.h"
#include "platform/com/guid.h"

inline constexpr CLSID CLSID_KestraneOleDll = ks::GuidLiteral("{B45FB927-470C-4F01-A5A5-AF46FCED5A3D}");
inline constexpr CLSID CLSID_KestraneOlePPT = ks::GuidLiteral("{0D073E25-9609-4003-A90C-DF0B3B2BF557}");
inline constexpr GUID LIBID_KestraneProOle = ks::GuidLiteral("{8FD1558E-C825-4CCF-96C5-793E28737C7C}");
// A fixed application identifier: the server's AppID key is named by it
// (an empty identifier would leave a key named by nothing).
inline constexpr GUID APPID_KestraneProOle = ks::GuidLiteral("{DEA57392-F649-4191-8531-EC0F633860D5}");

// The Word and Excel object: Office's Insert Object dialog offers it.
inline constexpr const char16_t* kKestraneOleDllProgId = u"Orvane.WorkSpace.1";
inline constexpr const char16_t* kKestraneOleDllIndependentProgId = u"Orvane.WorkSpace";
// The PowerPoint object: added to slides by the Office insertion.
inline constexpr const char16_t* kKestraneOlePptProgId = u"Orvane.Reader.PPT.1";
inline constexpr const char16_t* kKestraneOlePptIndependentProgId = u"Orvane.Reader.PPT";
