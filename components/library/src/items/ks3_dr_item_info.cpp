#include "components/library/src/items/ks3_dr_item_info.h"

#include <cstring>

#include "platform/base/find.h"
#include "platform/base/shell_path.h"

namespace ksdrep {

void SetItemText(WCHAR (&field)[kItemTextLength], ks::wstring_view text) {
  const size_t n = text.size() < kItemTextLength - 1 ? text.size() : kItemTextLength - 1;
  text.copy(field, n);
  field[n] = 0;
}

void KS3_DRItemInfo::Reset() {
  objectId = -1;
  sizeLow = 0xFFFFFFFFu;
  sizeHigh = 0xFFFFFFFFu;
  referenceCount = -1;
  name[0] = location[0] = typeText[0] = ownerEmail[0] = 0;
  modified = FILETIME{};
  autoPublish = viewed = hidden = 0;
  publishingStatus = 1;
}

bool KS3_DRItemInfo::FromPath(const WCHAR* path) {
  Reset();
  if (!path || !*path) return false;
  SetItemText(name, ks::WView(PathFindFileNameW(path)));
  SetItemText(location, ks::WView(path));
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(path, &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  sizeLow = found.nFileSizeLow;
  sizeHigh = found.nFileSizeHigh;
  FindClose(search);
  return true;
}

void KS3_DRFolderInfo::Reset() {
  item.Reset();
  folderName[0] = 0;
  rootKey = -1;
  kind = kNone;
  std::memset(path, 0, sizeof path);
}

}  // namespace ksdrep
