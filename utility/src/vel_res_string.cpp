#include "utility/vel_res_string.h"

#include <algorithm>
#include <atomic>

#include "utility/vel_resource_dll.h"
#include "utility/vel_system_error.h"

namespace {
std::atomic<HMODULE> gDefaultModule{nullptr};
}

VelResString::VelResString() : buffer_(kBufferLength, u'\0') {}

VelResString::VelResString(HMODULE module, UINT id) : VelResString() {
  Load(module ? module : DefaultModule(), id, buffer_.data(), kBufferLength);
}

void VelResString::SetDefaultModule(HMODULE module) { gDefaultModule = module; }
HMODULE VelResString::DefaultModule() { return gDefaultModule.load(); }

bool VelResString::Load(HMODULE module, UINT id, WCHAR* target, DWORD length) {
  if (!target || length == 0) return false;
  target[0] = u'\0';
  ks::wstring text;
  if (!VelLoadStringResource(module, id, text) || text.empty()) return false;
  return CopyText(target, text.c_str(), length) > 0;
}

DWORD VelResString::CopyText(WCHAR* target, const WCHAR* source, DWORD length) {
  if (!target || length == 0) return 0;
  const size_t n = std::min<size_t>(ks::WStrLen(source), length - 1);
  std::copy(source, source + n, target);
  target[n] = u'\0';
  return static_cast<DWORD>(n);
}

void VelResString::SetText(ks::wstring_view text) {
  if (text.size() + 1 > buffer_.size()) buffer_.resize(text.size() + 1);
  std::fill(buffer_.begin(), buffer_.end(), u'\0');
  std::copy(text.begin(), text.end(), buffer_.begin());
}

void VelResString::Assign(const WCHAR* text) { SetText(ks::WView(text)); }

bool VelResString::FormatPattern(const WCHAR* pattern, std::initializer_list<const WCHAR*> inserts) {
  const auto formatted = VelFormatMessageText(pattern, inserts);
  SetText(formatted ? ks::wstring_view(*formatted).substr(0, kBufferLength - 1) : ks::wstring_view());
  return formatted.has_value() && !formatted->empty();
}

bool VelResString::Format(UINT id, std::initializer_list<const WCHAR*> inserts) {
  WCHAR pattern[kBufferLength];
  if (!Load(DefaultModule(), id, pattern, kBufferLength)) {
    SetText({});
    return false;
  }
  return FormatPattern(pattern, inserts);
}
