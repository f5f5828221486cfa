#include "platform/base/url_unescape.h"

#include <string>

#include "platform/base/src/percent_decoding.h"
#include "platform/base/winerror.h"
#include "platform/base/wstr.h"

HRESULT UrlUnescapeW(LPWSTR url, LPWSTR unescaped, DWORD* length, DWORD flags) {
  const bool inPlace = (flags & URL_UNESCAPE_INPLACE) != 0;
  if (!url || (flags & ~(URL_UNESCAPE_INPLACE | URL_DONT_UNESCAPE_EXTRA_INFO)) != 0) return E_INVALIDARG;
  if (!inPlace && (!unescaped || !length)) return E_INVALIDARG;
  const std::u16string_view text = ks::WView(url);
  size_t decodedPart = text.size();
  if (flags & URL_DONT_UNESCAPE_EXTRA_INFO) decodedPart = std::min(text.find_first_of(u"?#"), text.size());
  std::u16string result = ks::percent_decoding::Decoded(text.substr(0, decodedPart));
  result.append(text.substr(decodedPart));
  LPWSTR target = inPlace ? url : unescaped;
  if (!inPlace && result.size() + 1 > *length) {
    *length = static_cast<DWORD>(result.size() + 1);
    return E_POINTER;
  }
  result.copy(target, result.size());
  target[result.size()] = 0;
  if (length) *length = static_cast<DWORD>(result.size());
  return S_OK;
}
