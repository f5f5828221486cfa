#include "utility/ui/src/vel_report_text.h"

#include <algorithm>
#include <cstdio>

VelReportText::VelReportText(WCHAR* buffer, int capacity) : buffer_(buffer), capacity_(buffer ? capacity : 0) {
  if (capacity_ > 0) std::fill_n(buffer_, capacity_, u'\0');
  else full_ = true;
}

bool VelReportText::Append(ks::wstring_view text) {
  if (full_) return false;
  const int room = capacity_ - 1 - length_;
  const int count = static_cast<int>(std::min<size_t>(text.size(), static_cast<size_t>(std::max(room, 0))));
  std::copy_n(text.data(), count, buffer_ + length_);
  length_ += count;
  buffer_[length_] = 0;
  if (count < static_cast<int>(text.size())) full_ = true;
  return !full_;
}

bool VelReportText::Format(const char* pattern, ...) {
  char piece[1024];
  va_list args;
  va_start(args, pattern);
  const int written = std::vsnprintf(piece, sizeof piece, pattern, args);
  va_end(args);
  if (written < 0) return false;
  return AppendUtf8(std::string_view(piece, std::min<size_t>(static_cast<size_t>(written), sizeof piece - 1)));
}

ks::wstring VelSanitizeReportText(ks::wstring_view text) {
  ks::wstring clean(text);
  for (WCHAR& c : clean)
    if (ks::wstring_view(u"<>&?=%\"'\\").find(c) != ks::wstring_view::npos) c = u'_';
  return clean;
}
