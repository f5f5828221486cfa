// The exception of the utility library: a title, a message, optional
// details, a numeric code and an auxiliary context word.
//
// Code that cannot go on throws a VelError by value; every COM method and
// the program's top level catch it (by reference) and show or record it. A
// VelError never crosses a COM boundary.
//
//   throw VelError(u"Unable to process file", u"Not enough memory");
//   catch (const VelError& e) { Show(e.GetTitle(), e.GetMessage(), e.GetDetails()); }
//
// Each text keeps at most kMaxText characters of its source. The context is
// named facility by some callers; GetFacility is the same word.
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"

class VelError {
 public:
  static constexpr size_t kMaxText = 4093;
  static constexpr const char16_t* kDefaultTitle = u"An Error Has Occurred During Processing";

  // Default title, code 0, context 0. Null details leave them empty.
  VelError(const WCHAR* message, const WCHAR* details = nullptr);
  VelError(INT code, DWORD_PTR context, const WCHAR* message, const WCHAR* details);
  // A thrower's kind number with its own title; code and context stay 0.
  VelError(INT kind, const WCHAR* title, const WCHAR* message, const WCHAR* details);
  // Copies code, context and the three texts; the kind is not copied.
  VelError(const VelError& other);
  VelError& operator=(const VelError& other);
  virtual ~VelError() = default;

  const WCHAR* GetTitle() const { return title_.c_str(); }
  const WCHAR* GetMessage() const { return message_.c_str(); }
  const WCHAR* GetDetails() const { return details_.c_str(); }
  INT GetCode() const { return code_; }
  DWORD_PTR GetContext() const { return context_; }
  DWORD_PTR GetFacility() const { return context_; }
  INT GetKind() const { return kind_; }

 private:
  static ks::wstring Clip(const WCHAR* text);

  INT kind_ = 0;
  ks::wstring title_;
  ks::wstring message_;
  ks::wstring details_;
  INT code_ = 0;
  DWORD_PTR context_ = 0;
};
