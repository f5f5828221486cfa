// Dropped files: the drop a window hears, its names, point and end.
#include <gtest/gtest.h>

#include "platform/ui/drop_files.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

// What the target window copies out of a drop before freeing it. The field cut holds the first
// name as read through a buffer too short for it.
struct DroppedNames {
  std::vector<ks::wstring> names;
  ks::wstring cut;
  POINT point{};
  BOOL inClient = FALSE;
};

// Carries the result from the window procedure to the test; each drop replaces the previous one
// whole.
DroppedNames& LastDrop() {
  static DroppedNames heard;
  return heard;
}

LRESULT DropFilesTargetProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m != WM_DROPFILES) return DefWindowProcW(w, m, wp, lp);
  auto drop = reinterpret_cast<HDROP>(wp);
  DroppedNames heard;
  // The index 0xFFFFFFFF asks for the number of files instead of a name.
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    // With no buffer the call gives the length without the terminator, so one is added for it. For
    // "/tmp/c.3D" that is 9 + 1 = 10, and the resize to the 9 characters copied drops the
    // terminator again.
    ks::wstring name(DragQueryFileW(drop, i, nullptr, 0) + 1, u'\0');
    name.resize(DragQueryFileW(drop, i, name.data(), static_cast<UINT>(name.size())));
    heard.names.push_back(name);
  }
  // Room for three characters and the terminator, so "/tmp/a b.qvm" is cut to "/tm".
  WCHAR shortBuffer[4];
  DragQueryFileW(drop, 0, shortBuffer, 4);
  heard.cut = shortBuffer;
  heard.inClient = DragQueryPoint(drop, &heard.point);
  // This frees the drop, so it must come after the last query.
  DragFinish(drop);
  LastDrop() = heard;
  return 0;
}

TEST(DropFiles, AcceptingWindowHearsTheNamesAndPoint) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DropFilesTargetProc;
  wc.lpszClassName = u"DropFilesTarget";
  RegisterClassExW(&wc);
  HWND target = CreateWindowExW(0, u"DropFilesTarget", u"", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                nullptr, nullptr);
  EXPECT_FALSE(ks::ui::PostDropFiles(target, {u"/tmp/a.qvm"}, {10, 10}));  // does not accept files yet
  DragAcceptFiles(target, TRUE);
  EXPECT_TRUE(GetWindowLongPtrW(target, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  EXPECT_FALSE(ks::ui::PostDropFiles(target, {}, {10, 10}));  // nothing to drop
  ASSERT_TRUE(ks::ui::PostDropFiles(target, {u"/tmp/a b.qvm", u"/tmp/c.3D"}, {10, 12}));
  // A point far outside the 300 by 200 window does not stop the drop; it only makes DragQueryPoint
  // answer FALSE.
  ks::ui::PostDropFiles(target, {u"/tmp/outside.qvm"}, {5000, 5000});
  EXPECT_EQ(ks::ui::OpenDropCount(), 2u);
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  DispatchMessageW(&msg);
  EXPECT_EQ(LastDrop().names, (std::vector<ks::wstring>{u"/tmp/a b.qvm", u"/tmp/c.3D"}));
  EXPECT_EQ(LastDrop().cut, u"/tm");
  EXPECT_EQ(LastDrop().point.y, 12);
  EXPECT_TRUE(LastDrop().inClient);
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  DispatchMessageW(&msg);
  EXPECT_FALSE(LastDrop().inClient);
  EXPECT_EQ(ks::ui::OpenDropCount(), 0u);  // each drop freed by DragFinish
  // The message still holds the finished handle, which now reports no files.
  EXPECT_EQ(DragQueryFileW(reinterpret_cast<HDROP>(msg.wParam), 0xFFFFFFFF, nullptr, 0), 0u);
  DragAcceptFiles(target, FALSE);
  EXPECT_FALSE(GetWindowLongPtrW(target, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  DestroyWindow(target);
}

}  // namespace
