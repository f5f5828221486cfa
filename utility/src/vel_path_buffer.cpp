#include "utility/vel_path_buffer.h"

#include <algorithm>

#include "platform/base/lasterror.h"

bool VelPathBuffer::Assign(ks::wstring_view text) {
  Clear();
  if (text.size() > kLength) return ks::Fail(ERROR_FILENAME_EXCED_RANGE);
  std::copy(text.begin(), text.end(), text_);
  return true;
}

void VelPathBuffer::Clear() {
  std::fill(std::begin(text_), std::end(text_), u'\0');
  terminator_ = 0;
}
