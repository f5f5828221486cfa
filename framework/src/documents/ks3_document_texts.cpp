#include "framework/src/documents/ks3_document_texts.h"

#include <cstdio>
#include <string>

#include "framework/src/documents/ks3_view_obj_descriptor.h"
#include "framework/src/ks3_base_texts.h"

namespace KS3_DocumentTexts {

namespace {

constexpr ks::wstring_view kMask = u"********";

ks::wstring Decimal(size_t value) { return ks::ToUtf16(std::to_string(value)); }

ks::wstring Limit() { return Decimal(KS3_ViewObjDescriptor::kPathBufferLength - 1); }

}  // namespace

ks::wstring WithoutPasswords(ks::wstring_view address) {
  ks::wstring shown(address);
  constexpr ks::wstring_view kKey = u"&p_Pwd=";
  // The value runs to the link's next key, as the link is cut: a password
  // may itself hold '&'.
  constexpr ks::wstring_view kNextKey = u"&p_";
  for (size_t at = shown.find(kKey); at != ks::wstring::npos; at = shown.find(kKey, at + kKey.size())) {
    const size_t value = at + kKey.size();
    size_t end = shown.find(kNextKey, value);
    if (end == ks::wstring::npos) end = shown.size();
    shown.replace(value, end - value, kMask);
  }
  // scheme://user:password@host: the password of the user part.
  const size_t scheme = shown.find(u"://");
  if (scheme != ks::wstring::npos) {
    const size_t authority = scheme + 3;
    const size_t end = shown.find_first_of(u"/?#", authority);
    const size_t atSign = shown.rfind(u'@', end == ks::wstring::npos ? ks::wstring::npos : end);
    if (atSign != ks::wstring::npos && atSign >= authority) {
      const size_t colon = shown.find(u':', authority);
      if (colon != ks::wstring::npos && colon < atSign) shown.replace(colon + 1, atSign - colon - 1, kMask);
    }
  }
  return shown;
}

ks::wstring HexCode(unsigned long code) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08lX", code & 0xFFFFFFFFul);
  return ks::ToUtf16(text);
}

ks::wstring AddressTooLong(const VelResModule& texts, ks::wstring_view address) {
  const ks::wstring shown = WithoutPasswords(address), length = Decimal(address.size()), limit = Limit();
  return KS3_FormatText(texts, kAddressTooLong,
                        u"The document's address has %1 characters; an address may have at most %2.\n%3",
                        {length.c_str(), limit.c_str(), shown.c_str()});
}

ks::wstring PathTooLong(const VelResModule& texts, ks::wstring_view path) {
  const ks::wstring shown(path), length = Decimal(path.size()), limit = Limit();
  return KS3_FormatText(texts, kPathTooLong,
                        u"The document's path has %1 characters; a path may have at most %2.\n%3",
                        {length.c_str(), limit.c_str(), shown.c_str()});
}

ks::wstring NotAnAddress(const VelResModule& texts, ks::wstring_view address) {
  const ks::wstring shown = WithoutPasswords(address);
  return KS3_FormatText(texts, kNotAnAddress, u"\"%1\" is not an address a document can be opened from.",
                        {shown.c_str()});
}

ks::wstring DownloadFailed(const VelResModule& texts, ks::wstring_view address, HRESULT result) {
  const ks::wstring shown = WithoutPasswords(address), code = HexCode(static_cast<unsigned long>(result));
  return KS3_FormatText(texts, kDownloadFailed, u"The document could not be downloaded from %1 (error %2).",
                        {shown.c_str(), code.c_str()});
}

ks::wstring IncompleteServerLink(const VelResModule& texts, ks::wstring_view link) {
  const ks::wstring shown = WithoutPasswords(link);
  return KS3_FormatText(texts, kIncompleteServerLink,
                        u"The server link is incomplete: it needs p_Usr, p_Pwd, p_FileID and p_Options, in this "
                        u"order.\n%1",
                        {shown.c_str()});
}

}  // namespace KS3_DocumentTexts
