#include "utility/vel_search_path_settings.h"

#include "platform/base/environment.h"

namespace vel_search_path_detail {

// The variable's value when set and shorter than the buffer; else empty.
ks::wstring ReadVariable(const WCHAR* name) {
  WCHAR buffer[VelSearchPathSettings::kBufferLength];
  const DWORD length = GetEnvironmentVariableW(name, buffer, VelSearchPathSettings::kBufferLength);
  if (length == 0 || length >= VelSearchPathSettings::kBufferLength) return {};
  return ks::wstring(buffer, length);
}

}  // namespace vel_search_path_detail

ks::wstring VelSearchPathSettings::ReadSearchPath() {
  searchPath_ = vel_search_path_detail::ReadVariable(u"ORVANE_SEARCH_PATH");
  return searchPath_;
}

bool VelSearchPathSettings::ReadDefaultSearch() {
  defaultSearch_ = vel_search_path_detail::ReadVariable(u"ORVANE_DEFAULT_SEARCH") != u"NO";
  return defaultSearch_;
}

bool VelSearchPathSettings::ReadSubFolders() {
  subFolders_ = vel_search_path_detail::ReadVariable(u"ORVANE_SUB_FOLDERS") != u"NO";
  return subFolders_;
}
