#include "utility/vel_com_error.h"

#include <cstdio>

#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/com/errorinfo.h"
#include "utility/vel_system_error.h"

VelComError VelComError::WithErrorInfo(HRESULT error, const IID& iid) {
  ks::ComPtr<IErrorInfo> info;
  ks::Bstr description;
  if (GetErrorInfo(0, info.Put()) == S_OK && info) info->GetDescription(description.Out());
  return VelComError(error, iid, description.Str());
}

ks::wstring VelComError::ErrorMessage() const {
  const auto code = static_cast<DWORD>(error_);
  if (const WCHAR* system = VelSystemErrorText(code)) {
    ks::wstring text(system);
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r')) text.pop_back();
    return text;
  }
  char text[40];
  if (code >= 0x80040201u && code <= 0x8004FFFFu)
    std::snprintf(text, sizeof text, "IDispatch error #%d", static_cast<int>((code - 0x200u) & 0xFFFFu));
  else
    std::snprintf(text, sizeof text, "Unknown error 0x%0lX", static_cast<unsigned long>(code));
  return ks::ToUtf16(text);
}
