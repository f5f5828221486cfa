// Files dragged onto a window of the layer on an X display: the presenter
// as an XDND target hands the local files to the window as WM_DROPFILES.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/ui/drop_files.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "platform/ui/x11/present.h"
#include "platform/ui/x11/src/xdnd_target.h"
#include "testing/xdnd_source.h"
#include "testing/xvfb_display.h"

namespace {

// Filled by DropRecorder during message dispatch and read by the drag test, both on the test's
// thread.
std::vector<ks::wstring> g_dropped;
POINT g_dropPoint{};

LRESULT DropRecorder(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m != WM_DROPFILES) return DefWindowProcW(w, m, wp, lp);
  auto drop = reinterpret_cast<HDROP>(wp);
  // Index 0xFFFFFFFF asks for the number of files instead of a name.
  for (UINT i = 0; i < DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0); ++i) {
    // The length reported leaves out the terminator, so one more character is reserved for it; the
    // resize to the copied length then cuts it off again.
    ks::wstring name(DragQueryFileW(drop, i, nullptr, 0) + 1, u'\0');
    name.resize(DragQueryFileW(drop, i, name.data(), static_cast<UINT>(name.size())));
    g_dropped.push_back(name);
  }
  DragQueryPoint(drop, &g_dropPoint);
  // Frees the drop, so the names and the point must have been read by now.
  DragFinish(drop);
  return 0;
}

TEST(DropFilesXdnd, UriListsGiveTheirLocalFilesOnly) {
  const std::string list =
      "# a comment\r\n"
      "file:///tmp/a%20b.qvm\r\n"
      "file://localhost/tmp/c.3D\r\n"
      "file://thishost/tmp/d.stp\r\n"
      "file://elsewhere/tmp/e.stp\r\n"
      "http://server/f.3D\r\n"
      "file:///tmp/broken%2\r\n"
      "file:///tmp/nul%00x\r\n"
      "file:///tmp/last.igs";
  // The host name is passed in, so the result does not depend on the machine running the test. The
  // comment, the foreign host, the http entry and the two bad escapes fall out; the others keep
  // their order, including the last line without a line end.
  EXPECT_EQ(ks::ui::x11::LocalFilesOfUriList(list, "thishost"),
            (std::vector<ks::wstring>{u"/tmp/a b.qvm", u"/tmp/c.3D", u"/tmp/d.stp", u"/tmp/last.igs"}));
}

TEST(DropFilesXdnd, DragOntoAnAcceptingWindowDropsItsFiles) {
  ks::testing::XvfbDisplay x{std::initializer_list<const char*>{}};
  if (!x.Running()) GTEST_SKIP() << "no X server for the test: " << x.Why();
  std::string why;
  ASSERT_TRUE(ks::ui::x11::Present(&why)) << why;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DropRecorder;
  wc.lpszClassName = u"XdndDropTarget";
  RegisterClassExW(&wc);
  // WS_EX_ACCEPTFILES is what makes the presenter offer this window as a drop target.
  HWND target = CreateWindowExW(WS_EX_ACCEPTFILES, u"XdndDropTarget", u"drop here", WS_OVERLAPPEDWINDOW, 100, 100,
                                400, 300, nullptr, nullptr, nullptr, nullptr);
  ShowWindow(target, SW_SHOW);
  ks::ui::x11::Sync();
  const unsigned long id = ks::ui::x11::XWindowOf(target);
  ASSERT_NE(id, 0u);
  ks::testing::XdndResult result;
  // The source's side runs on its own thread, because this one has to keep dispatching messages
  // for WM_DROPFILES to reach the window.
  std::thread drag([&] {
    result = ks::testing::DragFiles(x.Name(), id, 250, 200, "file:///tmp/a.qvm\r\nhttp://x/b.3D\r\n");
  });
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  // The time limit turns a lost drop into failed expectations instead of an endless loop.
  while (g_dropped.empty() && std::chrono::steady_clock::now() < end) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The drag thread writes result, so it may be read only after the join.
  drag.join();
  EXPECT_TRUE(result.statusHeard && result.acceptedOver && result.listAsked);
  EXPECT_TRUE(result.finished && result.accepted);
  EXPECT_EQ(g_dropped, (std::vector<ks::wstring>{u"/tmp/a.qvm"}));
  RECT client{};
  GetClientRect(target, &client);
  EXPECT_GT(g_dropPoint.x, 0);
  EXPECT_LT(g_dropPoint.x, client.right);
  DestroyWindow(target);
  ks::ui::x11::StopPresenting();
}

}  // namespace
