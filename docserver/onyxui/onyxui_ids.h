// Identifiers of the Onyxui server: the document opener of the
// document-library server's web pages, its application identifier and
// ProgIDs.
//
//   ks::ComPtr<IDocumentOpener> opener;
//   CoCreateInstance(CLSID_OWSNewDocument, nullptr, CLSCTX_INPROC_SERVER, IID_IDocumentOpener,
//                    opener.PutVoid());
#pragma once

#include "platform/com/guid.h"

inline constexpr CLSID CLSID_OWSNewDocument = ks::GuidLiteral("{B0BFD7CC-8544-47AA-BD84-97A74B4FFE97}");
inline constexpr GUID APPID_Onyxui = ks::GuidLiteral("{D251DA38-098F-4EAA-AB21-BDAF564C36CA}");

inline constexpr char16_t kOWSNewDocumentProgId[] = u"Onyxui.OWSNewDocument.2";
inline constexpr char16_t kOWSNewDocumentVersionIndependentProgId[] = u"Onyxui.OWSNewDocument";
