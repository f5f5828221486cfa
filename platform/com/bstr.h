// BSTR: the length-prefixed UTF-16 string of COM interfaces, and ks::Bstr,
// its owning wrapper.
//
// A BSTR points at the first character; the 4 bytes before it hold the
// length in bytes, and a null character follows the text. The text may hold
// embedded nulls. A null BSTR and an empty one are different values, but
// both have length 0.
//
//   ks::Bstr name(u"Part 1");              // owns a copy
//   obj->put_Name(name);                   // passes the BSTR (implicit)
//   ks::Bstr out;  obj->get_Name(out.Out()); // receives ownership
//   std::string utf8 = out.Utf8();
#pragma once

#include <string>
#include <string_view>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/base/wstr.h"

using BSTR = OLECHAR*;
using LPBSTR = BSTR*;

extern "C" {
// A copy of a terminated text; null for a null text or when out of memory.
KS_PLATFORM_API BSTR SysAllocString(const OLECHAR* psz);
// ui characters copied from pch (which may hold nulls); with pch null the
// text is ui null characters.
KS_PLATFORM_API BSTR SysAllocStringLen(const OLECHAR* pch, UINT ui);
// len bytes copied from psz (null: zero bytes), followed by a null character.
KS_PLATFORM_API BSTR SysAllocStringByteLen(LPCSTR psz, UINT len);
// Replaces *pbstr by a copy of psz (which may point into *pbstr); FALSE when out of memory.
KS_PLATFORM_API INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz);
KS_PLATFORM_API INT SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT len);
// Null is ignored.
KS_PLATFORM_API void SysFreeString(BSTR bstrString);
// Length in characters (bytes / 2, rounded down); 0 for null.
KS_PLATFORM_API UINT SysStringLen(BSTR pbstr);
KS_PLATFORM_API UINT SysStringByteLen(BSTR bstr);
}

namespace ks {

// The text of a BSTR, embedded nulls included; empty for null.
inline wstring_view BstrView(BSTR b) { return b ? wstring_view(b, SysStringLen(b)) : wstring_view(); }

// Owns one BSTR (or null) and frees it on destruction.
class KS_PLATFORM_API Bstr {
 public:
  Bstr() = default;
  Bstr(const OLECHAR* text);  // NOLINT: implicit, like the strings it replaces
  explicit Bstr(wstring_view text);
  Bstr(const Bstr& other);
  Bstr(Bstr&& other) noexcept;
  Bstr& operator=(const Bstr& other);
  Bstr& operator=(Bstr&& other) noexcept;
  // Inline, so that dropping a null string (an object's unset ones) makes no call.
  ~Bstr() {
    if (b_) SysFreeString(b_);
  }

  static Bstr FromUtf8(std::string_view text);
  // Takes ownership of b.
  static Bstr Attach(BSTR b);

  BSTR Get() const { return b_; }
  operator BSTR() const { return b_; }  // NOLINT: passes as an [in] BSTR
  // Frees the current value and returns the slot for an [out] BSTR parameter.
  BSTR* Out();
  // Gives up ownership.
  BSTR Detach();
  // A new BSTR copy for the caller to own (for [out] parameters); null stays null.
  BSTR Copy() const;
  void Reset();

  bool IsNull() const { return b_ == nullptr; }
  UINT Length() const { return SysStringLen(b_); }
  wstring_view View() const { return BstrView(b_); }
  wstring Str() const { return wstring(View()); }
  std::string Utf8() const { return ToUtf8(View()); }

  // Text equality (null equals empty, as scripts compare them).
  friend bool operator==(const Bstr& a, const Bstr& b) { return a.View() == b.View(); }
  friend bool operator==(const Bstr& a, wstring_view b) { return a.View() == b; }

 private:
  BSTR b_ = nullptr;
};

}  // namespace ks
