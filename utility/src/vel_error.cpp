#include "utility/vel_error.h"

VelError::VelError(const WCHAR* message, const WCHAR* details)
    : title_(kDefaultTitle), message_(Clip(message)), details_(Clip(details)) {}

VelError::VelError(INT code, DWORD_PTR context, const WCHAR* message, const WCHAR* details)
    : title_(kDefaultTitle), message_(Clip(message)), details_(Clip(details)), code_(code), context_(context) {}

VelError::VelError(INT kind, const WCHAR* title, const WCHAR* message, const WCHAR* details)
    : kind_(kind), title_(title ? Clip(title) : ks::wstring(kDefaultTitle)), message_(Clip(message)),
      details_(Clip(details)) {}

VelError::VelError(const VelError& other)
    : title_(other.title_), message_(other.message_), details_(other.details_), code_(other.code_),
      context_(other.context_) {}

VelError& VelError::operator=(const VelError& other) {
  title_ = other.title_;
  message_ = other.message_;
  details_ = other.details_;
  code_ = other.code_;
  context_ = other.context_;
  return *this;
}

ks::wstring VelError::Clip(const WCHAR* text) {
  const ks::wstring_view view = ks::WView(text);
  return ks::wstring(view.substr(0, kMaxText));
}
