/*
 * Keeps one clipboard for the process in memory: a map from format to handle, guarded by a mutex.
 * A thread opens it, empties, fills or reads it, and closes it again; from a thread that does not
 * hold it open those calls fail with ERROR_CLIPBOARD_NOT_OPEN. Asking whether a format is
 * available needs no opening. A handle that was stored belongs to the clipboard until it is
 * replaced or emptied.
 */
#include "platform/ui/clipboard.h"

#include <cstring>
#include <map>
#include <mutex>

#include "platform/base/lasterror.h"
#include "platform/base/thread.h"
#include "platform/base/winerror.h"
#include "platform/gdi/enh_metafile.h"
#include "platform/gdi/gdi_objects.h"

namespace {

struct ClipboardStore {
  std::mutex mutex;
  DWORD openBy = 0;  // thread id; 0 while closed
  std::map<UINT, HGLOBAL> formats;
};

ClipboardStore& TheClipboard() {
  static ClipboardStore* store = new ClipboardStore;  // lives to the end of the process
  return *store;
}

// A CF_BITMAP entry is a GDI bitmap handle, a CF_ENHMETAFILE entry an
// enhanced metafile; every other a global block.
void FreeClipboardEntry(UINT format, HGLOBAL entry) {
  if (format == CF_BITMAP) {
    DeleteObject(static_cast<HGDIOBJ>(entry));
  } else if (format == CF_ENHMETAFILE) {
    DeleteEnhMetaFile(static_cast<HENHMETAFILE>(entry));
  } else {
    GlobalFree(entry);
  }
}

// Checks the handle by the kind its format calls for. A global block of size 0 is refused just
// like a null handle.
bool ValidEntry(UINT format, HGLOBAL data) {
  if (format == CF_BITMAP) return GetObjectType(static_cast<HGDIOBJ>(data)) == OBJ_BITMAP;
  if (format == CF_ENHMETAFILE) return ks::gdi::EnhMetaFileBytes(static_cast<HENHMETAFILE>(data)) != nullptr;
  return data && GlobalSize(data) != 0;
}

// The caller must hold store.mutex, because openBy is read without locking here.
bool OpenedHere(const ClipboardStore& store) {
  if (store.openBy != 0 && store.openBy == GetCurrentThreadId()) return true;
  SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
  return false;
}

}  // namespace

BOOL OpenClipboard(HWND) {
  ClipboardStore& store = TheClipboard();
  std::lock_guard lock(store.mutex);
  const DWORD self = GetCurrentThreadId();
  if (store.openBy != 0 && store.openBy != self) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // Opening again on the same thread succeeds and is not counted, so a single CloseClipboard ends
  // it however often it was opened.
  store.openBy = self;
  return TRUE;
}

BOOL CloseClipboard() {
  ClipboardStore& store = TheClipboard();
  std::lock_guard lock(store.mutex);
  if (!OpenedHere(store)) return FALSE;
  store.openBy = 0;
  return TRUE;
}

BOOL EmptyClipboard() {
  ClipboardStore& store = TheClipboard();
  std::lock_guard lock(store.mutex);
  if (!OpenedHere(store)) return FALSE;
  for (const auto& [format, block] : store.formats) FreeClipboardEntry(format, block);
  store.formats.clear();
  return TRUE;
}

HGLOBAL SetClipboardData(UINT format, HGLOBAL data) {
  ClipboardStore& store = TheClipboard();
  std::lock_guard lock(store.mutex);
  if (!OpenedHere(store)) return nullptr;
  // Tested before the slot is touched: a refused handle leaves the old entry in place and still
  // belongs to the caller.
  if (!ValidEntry(format, data)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HGLOBAL& slot = store.formats[format];
  // Storing the same handle again must not free it, or the slot would keep a dead handle.
  if (slot && slot != data) FreeClipboardEntry(format, slot);
  slot = data;
  return data;
}

HGLOBAL GetClipboardData(UINT format) {
  ClipboardStore& store = TheClipboard();
  std::lock_guard lock(store.mutex);
  if (!OpenedHere(store)) return nullptr;
  const auto it = store.formats.find(format);
  // The handle stays the clipboard's own. The caller must not free it, and it is good only until
  // the entry is replaced or emptied.
  return it == store.formats.end() ? nullptr : it->second;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  ClipboardStore& store = TheClipboard();
  std::lock_guard lock(store.mutex);
  return store.formats.count(format) ? TRUE : FALSE;
}

namespace ks {

bool SetClipboardUnicodeText(const char16_t* text, size_t length) {
  // One unit more for the closing null: 5 characters take 12 bytes. Empty text still takes 2, so
  // it passes the size test in ValidEntry.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (length + 1) * sizeof(char16_t));
  if (!block) return false;
  auto* bytes = static_cast<char16_t*>(GlobalLock(block));
  if (length) std::memcpy(bytes, text, length * sizeof(char16_t));
  bytes[length] = u'\0';
  GlobalUnlock(block);
  // The mutex is released between these calls; it is the open state that keeps other threads out
  // until CloseClipboard.
  if (!OpenClipboard(nullptr)) {
    GlobalFree(block);
    return false;
  }
  EmptyClipboard();
  const bool stored = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
  // Ownership passes only when the entry was stored, so on failure the block has to be freed here.
  if (!stored) GlobalFree(block);
  CloseClipboard();
  return stored;
}

}  // namespace ks
