// The string properties of the result and error objects: a held COM string
// or none. A getter hands out a new copy (null when none is held); a setter
// keeps a copy of the given string (null keeps none) and drops the old one.
#pragma once

#include <string>

#include "platform/com/bstr.h"
#include "platform/base/winerror.h"

namespace kserr {

class StringProperty {
 public:
  HRESULT Get(BSTR* out) const {
    if (!out) return E_POINTER;
    *out = value_.Copy();
    return (value_.IsNull() || *out) ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT Put(BSTR in) {
    if (!in) {
      value_.Reset();
      return S_OK;
    }
    ks::Bstr copy(ks::BstrView(in));
    if (copy.IsNull()) return E_OUTOFMEMORY;
    value_ = std::move(copy);
    return S_OK;
  }
  void SetUtf8(const std::string& text) { value_ = ks::Bstr::FromUtf8(text); }
  void Set(ks::wstring_view text) { value_ = ks::Bstr(text); }
  void Clear() { value_.Reset(); }

  bool IsSet() const { return !value_.IsNull(); }
  ks::wstring_view View() const { return value_.View(); }
  std::string Utf8() const { return value_.Utf8(); }

 private:
  ks::Bstr value_;
};

}  // namespace kserr
