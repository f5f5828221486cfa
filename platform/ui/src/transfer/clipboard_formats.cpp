// Registered clipboard formats: one number per name for the process.
#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/base/lasterror.h"
#include "platform/base/winerror.h"
#include "platform/base/wstr.h"
#include "platform/ui/clipboard.h"

namespace {

// The range for registered formats in Win32. Both ends are included, which leaves room for 16384
// names.
constexpr UINT kFirstRegisteredFormat = 0xC000;
constexpr UINT kLastRegisteredFormat = 0xFFFF;

struct RegisteredFormats {
  std::mutex mutex;
  // Names are only ever appended. Removing or sorting them would change the numbers already handed
  // out.
  std::vector<ks::wstring> names;  // format kFirstRegisteredFormat + index
};

RegisteredFormats& TheRegisteredFormats() {
  static RegisteredFormats* formats = new RegisteredFormats;  // lives to the end of the process
  return *formats;
}

}  // namespace

UINT RegisterClipboardFormatW(LPCWSTR name) {
  const ks::wstring_view wanted = ks::WView(name);
  if (wanted.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  RegisteredFormats& formats = TheRegisteredFormats();
  std::lock_guard lock(formats.mutex);
  // Names that differ in case alone are one format, and the spelling registered first is the one
  // kept. Search and append happen under one lock, so two threads cannot register a name twice.
  const auto known = std::find_if(formats.names.begin(), formats.names.end(),
                                  [&](const ks::wstring& n) { return ks::WCompareNoCase(n, wanted) == 0; });
  if (known != formats.names.end())
    return kFirstRegisteredFormat + static_cast<UINT>(known - formats.names.begin());
  // The difference is 0x3FFF, or 16383. With 16383 names there is one number left, 0xFFFF; with
  // 16384 the range is full.
  if (formats.names.size() > kLastRegisteredFormat - kFirstRegisteredFormat) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  formats.names.emplace_back(wanted);
  return kFirstRegisteredFormat + static_cast<UINT>(formats.names.size() - 1);
}

int GetClipboardFormatNameW(UINT format, LPWSTR name, int max) {
  RegisteredFormats& formats = TheRegisteredFormats();
  std::lock_guard lock(formats.mutex);
  // The lower bound is tested first, since the subtraction would wrap round for a smaller format.
  // Predefined formats such as CF_BITMAP therefore count as an error here.
  if (!name || max < 1 || format < kFirstRegisteredFormat ||
      format - kFirstRegisteredFormat >= formats.names.size()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const ks::wstring& known = formats.names[format - kFirstRegisteredFormat];
  // One place is kept for the null. With max 4, "Rich Text" is cut to "Ric" and 3 is returned.
  const size_t count = std::min(known.size(), static_cast<size_t>(max - 1));
  std::copy_n(known.begin(), count, name);
  name[count] = u'\0';
  return static_cast<int>(count);
}
