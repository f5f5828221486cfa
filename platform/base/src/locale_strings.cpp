#include "platform/base/locale_strings.h"

#include <langinfo.h>
#include <locale.h>

#include <cwchar>
#include <cwctype>
#include <string>

#include "platform/base/lasterror.h"
#include "platform/base/winerror.h"
#include "platform/base/wstr.h"

namespace {

// The user's locale for collation, character classes and numbers, made once.
locale_t UserLocale() {
  static const locale_t user = [] {
    const int mask = LC_COLLATE_MASK | LC_CTYPE_MASK | LC_NUMERIC_MASK;
    locale_t made = newlocale(mask, "", static_cast<locale_t>(0));
    return made ? made : newlocale(mask, "C", static_cast<locale_t>(0));
  }();
  return user;
}

// UTF-16 into the C library's wide characters, lower-cased when asked.
// Short texts (every file name) stay in the fixed buffer.
class WideText {
 public:
  WideText(const WCHAR* text, size_t length, bool lower, locale_t user) {
    wchar_t* out = length < kInline ? inline_ : (heap_.resize(length + 1), heap_.data());
    size_t n = 0;
    for (size_t i = 0; i < length; ++i) {
      char32_t c = text[i];
      if (c >= 0xD800 && c < 0xDC00 && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
        c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
      const auto wide = static_cast<wchar_t>(c);
      out[n++] = lower ? static_cast<wchar_t>(towlower_l(static_cast<wint_t>(wide), user)) : wide;
    }
    out[n] = 0;
    text_ = out;
  }
  const wchar_t* Get() const { return text_; }

 private:
  static constexpr size_t kInline = 512;
  wchar_t inline_[kInline];
  std::wstring heap_;
  const wchar_t* text_ = nullptr;
};

}  // namespace

int CompareStringW(LCID, DWORD flags, LPCWSTR first, int firstLength, LPCWSTR second, int secondLength) {
  if (!first || !second || firstLength < -1 || secondLength < -1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const size_t a = firstLength < 0 ? ks::WStrLen(first) : static_cast<size_t>(firstLength);
  const size_t b = secondLength < 0 ? ks::WStrLen(second) : static_cast<size_t>(secondLength);
  const locale_t user = UserLocale();
  const bool lower = (flags & NORM_IGNORECASE) != 0;
  const WideText left(first, a, lower, user), right(second, b, lower, user);
  const int order = wcscoll_l(left.Get(), right.Get(), user);
  return order < 0 ? CSTR_LESS_THAN : order > 0 ? CSTR_GREATER_THAN : CSTR_EQUAL;
}

std::wstring ks::CollationKey(const WCHAR* text, DWORD flags) {
  if (!text) return {};
  const locale_t user = UserLocale();
  const size_t length = ks::WStrLen(text);
  const WideText wide(text, length, (flags & NORM_IGNORECASE) != 0, user);
  // One pass into a buffer with room for most keys (a few weights per
  // character), so a sort making thousands of keys transforms each once.
  thread_local std::wstring scratch;
  if (scratch.size() < 4 * length + 16) scratch.resize(4 * length + 16);
  const size_t made = wcsxfrm_l(scratch.data(), wide.Get(), scratch.size(), user);
  if (made < scratch.size()) return std::wstring(scratch.data(), made);
  std::wstring key(made + 1, L'\0');
  key.resize(wcsxfrm_l(key.data(), wide.Get(), key.size(), user));
  return key;
}

LPWSTR StrFormatKBSizeW(LONGLONG size, LPWSTR out, UINT outSize) {
  if (!out || outSize == 0) return nullptr;
  const unsigned long long bytes = size < 0 ? 0 : static_cast<unsigned long long>(size);
  const std::string digits = std::to_string(bytes / 1024 + (bytes % 1024 != 0));
  const std::string separator = nl_langinfo_l(THOUSEP, UserLocale());
  std::string text;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += separator;
    text += digits[i];
  }
  const ks::wstring wide = ks::ToUtf16(text + " KB");
  if (wide.size() + 1 > outSize) return nullptr;
  wide.copy(out, wide.size());
  out[wide.size()] = 0;
  return out;
}
