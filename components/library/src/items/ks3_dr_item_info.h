// The Library's item description records, fixed little-endian layouts:
// KS3_DRItemInfo (2120 bytes) describes one file or folder entry (the
// enumeration cursor of a folder, and a file of the private clipboard
// format "KestraneLibraryFiles"); KS3_DRFolderInfo (3168 bytes) a folder,
// an item record followed by the folder's name, root key, kind and path
// or server folder id.
//
//   ksdrep::KS3_DRItemInfo info;
//   info.Reset();
//   if (info.FromPath(u"/data/part.3d")) ... info.name is "part.3d", info.location the path, the size read
//
// Texts are UTF-16 with their terminator inside the field; setting one
// cuts it to 259 characters. Reset leaves the server-item byte as it was.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace ksdrep {

constexpr int kItemTextLength = 260;

// Copies `text` into a field of kItemTextLength characters, cut and terminated.
void SetItemText(WCHAR (&field)[kItemTextLength], ks::wstring_view text);

struct KS3_DRItemInfo {
  int32_t objectId;  // server file or folder id; -1 for local items
  uint32_t reserved0;
  uint32_t sizeLow;
  uint32_t sizeHigh;
  int32_t referenceCount;  // server files; -1 otherwise
  WCHAR name[kItemTextLength];
  WCHAR location[kItemTextLength];  // a local item's full path, a server item's name
  WCHAR typeText[kItemTextLength];
  WCHAR ownerEmail[kItemTextLength];
  FILETIME modified;  // local time; zero for unknown
  uint8_t autoPublish;
  uint8_t viewed;
  uint8_t hidden;
  uint8_t serverItem;  // 1 server, 0 local; Reset keeps it
  int32_t publishingStatus;
  uint32_t reserved1;

  void Reset();
  // Reset, then name, location and size of the file at `path`; false when
  // nothing is there.
  bool FromPath(const WCHAR* path);
};

struct KS3_DRFolderInfo {
  enum Kind : int32_t { kNone = 0, kLocalFolder = 1, kServerFolder = 2 };
  KS3_DRItemInfo item;
  WCHAR folderName[kItemTextLength];
  int32_t rootKey;
  int32_t kind;
  union {
    WCHAR path[kItemTextLength];  // kind 1
    int32_t serverFolderId;       // kind 2
  };

  void Reset();
};

static_assert(offsetof(KS3_DRItemInfo, sizeLow) == 8 && offsetof(KS3_DRItemInfo, referenceCount) == 16);
static_assert(offsetof(KS3_DRItemInfo, name) == 20 && offsetof(KS3_DRItemInfo, location) == 540);
static_assert(offsetof(KS3_DRItemInfo, typeText) == 1060 && offsetof(KS3_DRItemInfo, ownerEmail) == 1580);
static_assert(offsetof(KS3_DRItemInfo, modified) == 2100 && offsetof(KS3_DRItemInfo, autoPublish) == 2108);
static_assert(offsetof(KS3_DRItemInfo, serverItem) == 2111 && offsetof(KS3_DRItemInfo, publishingStatus) == 2112);
static_assert(sizeof(KS3_DRItemInfo) == 2120);
static_assert(offsetof(KS3_DRFolderInfo, folderName) == 2120 && offsetof(KS3_DRFolderInfo, rootKey) == 2640);
static_assert(offsetof(KS3_DRFolderInfo, kind) == 2644 && offsetof(KS3_DRFolderInfo, path) == 2648);
static_assert(sizeof(KS3_DRFolderInfo) == 3168);

}  // namespace ksdrep
