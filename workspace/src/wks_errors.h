// The workspace module's error codes (facility 12) and their texts, the
// one table every reader of a code uses, and the error the module raises
// inside a member (caught by the member's frame, see workspace.h).
//
//   throw atelier3d::WksError(atelier3d::kWksFileNotFound);
//   const ks::wstring text = atelier3d::WksMessageText(hr);   // "The file could not be found.\r\n"
#pragma once

#include "platform/base/types.h"
#include "platform/base/winerror.h"
#include "platform/base/wstr.h"

namespace atelier3d {

inline constexpr HRESULT kWksCatalogAlreadyOpen = static_cast<HRESULT>(0x800C00C9);
inline constexpr HRESULT kWksCatalogAlreadyClosed = static_cast<HRESULT>(0x800C00CA);
inline constexpr HRESULT kWksNotInitialized = static_cast<HRESULT>(0xC00C0064);
inline constexpr HRESULT kWksReadWriteFailed = static_cast<HRESULT>(0xC00C0065);
inline constexpr HRESULT kWksNoXmlParser = static_cast<HRESULT>(0xC00C0066);
inline constexpr HRESULT kWksCatalogSyntax = static_cast<HRESULT>(0xC00C0067);
inline constexpr HRESULT kWksCannotExtract = static_cast<HRESULT>(0xC00C0068);
inline constexpr HRESULT kWksNeeds3DExtension = static_cast<HRESULT>(0xC00C0069);
inline constexpr HRESULT kWksUnknownLoadError = static_cast<HRESULT>(0xC00C006A);
inline constexpr HRESULT kWksUnknownAddError = static_cast<HRESULT>(0xC00C006B);
inline constexpr HRESULT kWksCompressFailed = static_cast<HRESULT>(0xC00C006C);
inline constexpr HRESULT kWksFileNotFound = static_cast<HRESULT>(0xC00C006D);
inline constexpr HRESULT kWksNoWriteAccess = static_cast<HRESULT>(0xC00C006E);
inline constexpr HRESULT kWksCatalogInvalid = static_cast<HRESULT>(0xC00C00C8);
inline constexpr HRESULT kWksCatalogWriteError = static_cast<HRESULT>(0xC00C00CB);
inline constexpr HRESULT kWksCatalogMissing = static_cast<HRESULT>(0xC00C00CC);
inline constexpr HRESULT kWksCatalogNoRoot = static_cast<HRESULT>(0xC00C00CD);
inline constexpr HRESULT kWksCatalogNoDocuments = static_cast<HRESULT>(0xC00C00CE);
inline constexpr HRESULT kWksSceneMissing = static_cast<HRESULT>(0xC00C012C);
inline constexpr HRESULT kWksSceneCannotOpen = static_cast<HRESULT>(0xC00C012D);
inline constexpr HRESULT kWksSceneNoRoot = static_cast<HRESULT>(0xC00C012E);
inline constexpr HRESULT kWksSceneCannotReplace = static_cast<HRESULT>(0xC00C012F);
inline constexpr HRESULT kWksSceneNoGeometry = static_cast<HRESULT>(0xC00C0190);
inline constexpr HRESULT kWksGeometryCannotUpdate = static_cast<HRESULT>(0xC00C0191);
inline constexpr HRESULT kWksDocumentNotFound = static_cast<HRESULT>(0xC00C01F4);
inline constexpr HRESULT kWksDocumentCannotRead = static_cast<HRESULT>(0xC00C01F5);
inline constexpr HRESULT kWksDocumentCannotCreate = static_cast<HRESULT>(0xC00C01F6);
inline constexpr HRESULT kWksDocumentNameTaken = static_cast<HRESULT>(0xC00C01F7);
inline constexpr HRESULT kWksDocumentCannotCopy = static_cast<HRESULT>(0xC00C01F8);
inline constexpr HRESULT kWksDocumentNameInvalid = static_cast<HRESULT>(0xC00C01F9);
inline constexpr HRESULT kWksDocumentTypeUnknown = static_cast<HRESULT>(0xC00C01FA);
inline constexpr HRESULT kWksPropertiesMissing = static_cast<HRESULT>(0xC00C0258);
inline constexpr HRESULT kWksPropertiesNoRoot = static_cast<HRESULT>(0xC00C0259);
inline constexpr HRESULT kWksPropertiesNoVersion = static_cast<HRESULT>(0xC00C025A);
inline constexpr HRESULT kWksNeedsNewerVersion = static_cast<HRESULT>(0xC00C025B);

// The text of a facility-12 code of this module, ending in a line break;
// empty for any other code.
ks::wstring WksMessageText(HRESULT hr);
// The title a recorded code gets: the module's text for facility 12, else
// the system's text of the code.
ks::wstring WksCodeText(HRESULT hr);
// The text of string resource 101 to 103 (caption and the two version questions).
const char16_t* WksString(int id);

inline bool IsWksFacility(HRESULT hr) { return ((static_cast<uint32_t>(hr) >> 16) & 0x1FFF) == 12; }

// An error a member raises: its code and, when it has one, its own
// description (which then becomes the recorded title).
struct WksError {
  explicit WksError(HRESULT code, ks::wstring text = {}) : hr(code), description(std::move(text)) {}
  HRESULT hr;
  ks::wstring description;
};

// The code's text, then the reader's reason in one line ("...: Missing
// <ks:CATALOG> in XML. The XML does not parse: ...\r\n"): the text callers
// know stays first.
ks::wstring WksCodeTextWithReason(HRESULT hr, const ks::wstring& reason);

// Throws WksError for a failing code; success passes.
inline HRESULT WksCheck(HRESULT hr) {
  if (FAILED(hr)) throw WksError(hr);
  return hr;
}

}  // namespace atelier3d
