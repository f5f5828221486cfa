// Drops: each one the names, the point and whether it lies in the client
// area, kept until DragFinish.
#include "platform/ui/drop_files.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace ks::ui {
// Named, not anonymous: the names stay apart from the other files' in a unity build.
namespace drop_files_detail {

struct Drop {
  std::vector<wstring> files;
  POINT point{};
  bool inClient = false;
};

struct Drops {
  std::mutex lock;
  std::map<HDROP, std::unique_ptr<Drop>> open;
  // Handles are plain numbers, not addresses; the first one is 0x5004. Since the counter only
  // grows, a finished handle is not given out again and simply finds nothing in the map.
  uintptr_t next = 0x5000;
};

// Created on first use and never destroyed, so it can still be used while the process is shutting
// down.
Drops& AllDrops() {
  static auto* drops = new Drops();
  return *drops;
}

}  // namespace drop_files_detail

BOOL PostDropFiles(HWND window, const std::vector<wstring>& files, POINT point) {
  // Only a window that has asked for drops through WS_EX_ACCEPTFILES gets one, and a drop without
  // files is not posted.
  if (files.empty() || !IsWindow(window) || !(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES)) return FALSE;
  auto drop = std::make_unique<drop_files_detail::Drop>();
  drop->files = files;
  drop->point = point;
  RECT client{};
  GetClientRect(window, &client);
  // The point is in client coordinates. The right and bottom edges lie outside: a client area 100
  // wide takes x from 0 to 99.
  drop->inClient = point.x >= client.left && point.x < client.right && point.y >= client.top && point.y < client.bottom;
  drop_files_detail::Drops& drops = drop_files_detail::AllDrops();
  HDROP handle;
  {
    // The drop is entered before the message is posted, because the receiver may query it at once.
    // The lock must end with this block, as DragFinish below takes the same mutex, which is not
    // recursive.
    std::lock_guard<std::mutex> hold(drops.lock);
    handle = reinterpret_cast<HDROP>(drops.next += 4);
    drops.open.emplace(handle, std::move(drop));
  }
  if (PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(handle), 0)) return TRUE;
  // No window will receive the handle, so nobody else would release the drop.
  DragFinish(handle);
  return FALSE;
}

// Counts the drops that were posted and have not yet been released by DragFinish.
size_t OpenDropCount() {
  drop_files_detail::Drops& drops = drop_files_detail::AllDrops();
  std::lock_guard<std::mutex> hold(drops.lock);
  return drops.open.size();
}

}  // namespace ks::ui

void DragAcceptFiles(HWND window, BOOL accept) {
  if (!IsWindow(window)) return;
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
  // Sets or clears the one bit and leaves the other extended styles as they were.
  SetWindowLongPtrW(window, GWL_EXSTYLE, accept ? style | WS_EX_ACCEPTFILES : style & ~static_cast<LONG_PTR>(WS_EX_ACCEPTFILES));
}

UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR file, UINT size) {
  ks::ui::drop_files_detail::Drops& drops = ks::ui::drop_files_detail::AllDrops();
  std::lock_guard<std::mutex> hold(drops.lock);
  auto found = drops.open.find(drop);
  // An unknown or finished handle gives 0, the same as a drop without files.
  if (found == drops.open.end()) return 0;
  const std::vector<ks::wstring>& files = found->second->files;
  // This index asks for the number of files; the buffer is not used.
  if (index == 0xFFFFFFFF) return static_cast<UINT>(files.size());
  if (index >= files.size()) return 0;
  const ks::wstring& name = files[index];
  // The length leaves out the null, so a caller must allocate one character more and pass that as
  // `size`.
  if (!file) return static_cast<UINT>(name.size());
  if (size == 0) return 0;
  // A long name is cut to fit: with size 5, a name of 8 characters gives 4 and the null, and 4 is
  // returned.
  const size_t copied = std::min<size_t>(name.size(), size - 1);
  std::copy_n(name.data(), copied, file);
  file[copied] = 0;
  return static_cast<UINT>(copied);
}

BOOL DragQueryPoint(HDROP drop, POINT* point) {
  ks::ui::drop_files_detail::Drops& drops = ks::ui::drop_files_detail::AllDrops();
  std::lock_guard<std::mutex> hold(drops.lock);
  auto found = drops.open.find(drop);
  if (found == drops.open.end() || !point) return FALSE;
  *point = found->second->point;
  // FALSE can also mean a point outside the client area; the point has been filled in even then.
  return found->second->inClient ? TRUE : FALSE;
}

void DragFinish(HDROP drop) {
  ks::ui::drop_files_detail::Drops& drops = ks::ui::drop_files_detail::AllDrops();
  std::lock_guard<std::mutex> hold(drops.lock);
  // The names are freed here. Finishing a handle twice does no harm, as erasing a missing key does
  // nothing.
  drops.open.erase(drop);
}
