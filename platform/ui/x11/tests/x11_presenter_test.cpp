// The X11 presenter on an Xvfb of each test's own: windows and their
// pixels, real input from xdotool as the layer's messages, resizing from
// outside, the close request, capture, and headless staying headless.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/resources.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/input_state.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "platform/ui/x11/present.h"
#include "testing/xvfb_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

namespace {

// Filled by Recording as messages reach a window and read by tests on the same thread, so it needs
// no lock. It outlives a test, so SetUp empties it, and tests empty it again before a step whose
// messages must not mix with earlier ones.
std::vector<MSG> g_seen;

// The two ranges take in whole families: key down, key up and typed characters with their system
// variants, then mouse moves, button presses, releases, double clicks and the wheel. WM_PAINT
// stays out, so repaints never fill the record.
bool Recorded(UINT m) {
  return (m >= WM_KEYDOWN && m <= WM_SYSCHAR) || (m >= WM_MOUSEMOVE && m <= WM_MOUSEWHEEL) || m == WM_SIZE ||
         m == WM_CLOSE || m == WM_SETFOCUS;
}

// Paints its client area in the colour its user data holds.
LRESULT Recording(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  // Time and point stay zero in the record; only the message, wParam and lParam are worth
  // comparing.
  if (Recorded(m)) g_seen.push_back(MSG{w, m, wp, lp, 0, {}});
  if (m == WM_PAINT) {
    PAINTSTRUCT paint;
    // BeginPaint also marks the window as painted. Without it WM_PAINT would come back at once and
    // the inner loop of PumpUntil would not run dry.
    HDC dc = BeginPaint(w, &paint);
    RECT client;
    GetClientRect(w, &client);
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtrW(w, GWLP_USERDATA)));
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    EndPaint(w, &paint);
    return 0;
  }
  // Recorded messages still get their default handling. For WM_CLOSE that destroys the window,
  // which the close request test waits for.
  return DefWindowProcW(w, m, wp, lp);
}

// Stops the X server (a child of this process) until Resume; a watchdog
// resumes it after 5 seconds, so that a call waiting for the server fails
// the test instead of hanging it.
class StoppedServer {
 public:
  explicit StoppedServer(pid_t server) : server_(server) {
    kill(server_, SIGSTOP);
    int status = 0;
    // SIGSTOP takes effect some time after kill returns. WUNTRACED makes waitpid report a stopped
    // child and not only an ended one, and it works only because the server is a child of this
    // process.
    waitpid(server_, &status, WUNTRACED);  // stopped for sure before the calls under test
    watchdog_ = std::thread([this] {
      std::unique_lock hold(lock_);
      // The wait ends early with true once Resume sets resumed_, or with false after 5 seconds,
      // which sets waited_. Either way this thread sends SIGCONT: a call under test that returns
      // in 10 ms leaves waited_ false, one that blocks on the server makes it true.
      if (!resume_.wait_for(hold, std::chrono::seconds(5), [this] { return resumed_; })) waited_ = true;
      kill(server_, SIGCONT);
    });
  }
  // Covers a scope left without Resume. After an explicit Resume the thread is already joined, so
  // the second call changes nothing.
  ~StoppedServer() { Resume(); }
  // Lets the server run again; true when the watchdog had to.
  bool Resume() {
    {
      std::lock_guard hold(lock_);
      resumed_ = true;
    }
    resume_.notify_all();
    // The join comes before waited_ is read, so the read cannot race with the watchdog's write,
    // and SIGCONT has been sent by the time Resume returns.
    if (watchdog_.joinable()) watchdog_.join();
    return waited_;
  }

 private:
  pid_t server_;
  std::mutex lock_;
  std::condition_variable resume_;
  bool resumed_ = false;
  bool waited_ = false;
  std::thread watchdog_;
};

class X11Presenter : public ::testing::Test {
 protected:
  void SetUp() override {
    // A class name can be registered once in a process, while SetUp runs for each test, so the
    // first result is kept and checked every time.
    static const bool registered = [] {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      // Without this style the second press of a double click arrives as another WM_LBUTTONDOWN
      // and the WM_LBUTTONDBLCLK case fails.
      wc.style = CS_DBLCLKS;
      wc.lpfnWndProc = Recording;
      wc.lpszClassName = u"X11PresenterTest";
      return RegisterClassExW(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    // Skipping or failing here still leads to TearDown, which therefore has to cope with a null
    // viewer_ and an empty windows_.
    if (!x_.Running()) GTEST_SKIP() << "no X server for the test: " << x_.Why();
    std::string why;
    ASSERT_TRUE(ks::ui::x11::Present(&why)) << why;
    // A second connection, separate from the presenter's. Tests read pixels and attributes through
    // it and so see what the server holds, but requests on the two connections have no common
    // order unless a test synchronises them.
    viewer_ = XOpenDisplay(x_.Name().c_str());
    ASSERT_NE(viewer_, nullptr);
    ks::ui::ResetInputState();
    g_seen.clear();
  }
  void TearDown() override {
    // A test may have destroyed a window itself, and a child goes with its parent, which stands
    // earlier in the list; hence the IsWindow check. Windows go while the presenter still runs,
    // and the viewer closes last.
    for (HWND w : windows_)
      if (IsWindow(w)) DestroyWindow(w);
    ks::ui::x11::StopPresenting();
    if (viewer_) XCloseDisplay(viewer_);
  }

  // `at` holds edges, not a size: the default {100, 80, 340, 260} is a window of 240 x 180 at
  // (100, 80). For a child the edges count from the parent's client area.
  HWND Make(DWORD style, COLORREF color, HWND parent = nullptr, RECT at = {100, 80, 340, 260}) {
    HWND w = CreateWindowExW(0, u"X11PresenterTest", u"Presenter test", style, at.left, at.top, at.right - at.left,
                             at.bottom - at.top, parent, nullptr, nullptr, nullptr);
    SetWindowLongPtrW(w, GWLP_USERDATA, static_cast<LONG_PTR>(color));
    // The colour is stored only after creation, so anything painted before would be black; this
    // asks for a paint with the right one.
    InvalidateRect(w, nullptr, TRUE);
    windows_.push_back(w);
    return w;
  }
  static std::string Id(HWND w) { return std::to_string(ks::ui::x11::XWindowOf(w)); }

  // Runs the message loop until `done` or 5 seconds have passed.
  static bool PumpUntil(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until) {
      MSG msg;
      // The queue is emptied before `done` is asked, so the condition sees the effect of all
      // messages that had arrived, and it is asked on the thread that owns the windows. Conditions
      // may therefore read g_seen directly.
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  // Gives the first match, or null. The pointer leads into g_seen, so use it before pumping again
  // or clearing the record, either of which can invalidate it.
  static const MSG* Seen(UINT message) {
    for (const MSG& m : g_seen)
      if (m.message == message) return &m;
    return nullptr;
  }
  // The pixel of the screen at (x, y) of the window's X window, as COLORREF.
  COLORREF ScreenPixel(HWND w, int x, int y) const {
    // Reading a window this way includes the children visible over it, so a test can ask the
    // parent for a point and learn which child covers it.
    XImage* image = XGetImage(viewer_, ks::ui::x11::XWindowOf(w), x, y, 1, 1, AllPlanes, ZPixmap);
    // RGB never sets the top byte, so this value equals no expected colour and PumpUntil simply
    // tries again.
    if (!image) return 0xFFFFFFFF;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    // The X pixel has red in its high byte, COLORREF in its low one: 0xC80000 becomes RGB(200, 0,
    // 0), which is 0x0000C8.
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
  }

  // Built before SetUp and destroyed after TearDown, so the server is still there while both
  // connections close.
  ks::testing::XvfbDisplay x_;
  Display* viewer_ = nullptr;
  std::vector<HWND> windows_;
};

TEST_F(X11Presenter, WindowsShowTheirPixelsTheirNameAndTheirChildren) {
  HWND top = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RGB(200, 0, 0));
  HWND child = Make(WS_CHILD | WS_VISIBLE, RGB(0, 0, 200), top, {20, 10, 80, 50});
  ASSERT_NE(ks::ui::x11::XWindowOf(top), 0u);
  ASSERT_NE(ks::ui::x11::XWindowOf(child), 0u);
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(top, 5, 5) == RGB(200, 0, 0); }));
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(child, 5, 5) == RGB(0, 0, 200); }));
  // Make gives children the same text, so a single id in the answer also shows that only the
  // top-level window carries the name in X.
  EXPECT_EQ(x_.Output("xdotool search --name '^Presenter test$'"), Id(top));
  // The child sits at its place in the parent's client area.
  int x = 0, y = 0;
  Window unused;
  XTranslateCoordinates(viewer_, ks::ui::x11::XWindowOf(child), ks::ui::x11::XWindowOf(top), 0, 0, &x, &y, &unused);
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 10);
  // A new paint reaches the screen.
  SetWindowLongPtrW(top, GWLP_USERDATA, RGB(0, 150, 0));
  InvalidateRect(top, nullptr, TRUE);
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(top, 5, 5) == RGB(0, 150, 0); }));
  // Hidden and destroyed windows leave the screen.
  // The viewer asks after the presenter's requests are handled: on two
  // connections the server may take the viewer's first.
  ShowWindow(top, SW_HIDE);
  ks::ui::x11::Sync();
  XWindowAttributes attributes{};
  XGetWindowAttributes(viewer_, ks::ui::x11::XWindowOf(top), &attributes);
  EXPECT_EQ(attributes.map_state, IsUnmapped);
  DestroyWindow(top);
  ks::ui::x11::Sync();
  // The child was not destroyed by name: it lost its X window because its parent went.
  EXPECT_EQ(ks::ui::x11::XWindowOf(child), 0u);
  EXPECT_EQ(x_.Output("xdotool search --name '^Presenter test$'"), "");
}

TEST_F(X11Presenter, AChildGivenAnotherParentShowsInIt) {
  HWND top = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RGB(200, 0, 0));
  HWND pane = Make(WS_CHILD | WS_VISIBLE, RGB(0, 150, 0), top, {100, 100, 200, 200});
  HWND child = Make(WS_CHILD | WS_VISIBLE, RGB(0, 0, 200), top, {10, 10, 40, 40});
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(top, 20, 20) == RGB(0, 0, 200); }));
  // The child keeps its place (10, 10) but now counts it from the pane, which starts at (100,
  // 100). It then covers 110 to 139 of the top window, so (20, 20) there is bare again while (20,
  // 20) of the pane is blue.
  SetParent(child, pane);
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(pane, 20, 20) == RGB(0, 0, 200); })) << "inside the new parent";
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(top, 20, 20) == RGB(200, 0, 0); })) << "gone from the old one";
}

TEST_F(X11Presenter, OverlappingChildrenStackAsTheLayerStacksThem) {
  HWND top = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RGB(200, 0, 0));
  Make(WS_CHILD | WS_VISIBLE, RGB(0, 0, 200), top, {20, 10, 80, 50});   // earlier: above
  Make(WS_CHILD | WS_VISIBLE, RGB(0, 150, 0), top, {10, 5, 120, 90});   // later: beneath
  // (30, 20) lies in both children and must show the earlier one; (100, 80) lies only in the later
  // one. X by itself puts a new child above its siblings, the opposite of the order expected here.
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(top, 30, 20) == RGB(0, 0, 200); }));
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(top, 100, 80) == RGB(0, 150, 0); }));
}

// MessageBoxW waits for the user on the screen: a window named after its
// caption, answered here by keys on it (Return presses the default button,
// Escape answers Cancel).
TEST_F(X11Presenter, MessageBoxesWaitOnTheScreenForTheirAnswer) {
  struct Case {
    UINT type;
    const char* key;
    int answer;
  };
  // MB_DEFBUTTON2 moves Return from Yes to No, and a box with only an OK button answers IDOK even
  // to Escape.
  const Case cases[] = {
      {MB_OKCANCEL, "Return", IDOK},
      {MB_OKCANCEL, "Escape", IDCANCEL},
      {MB_YESNO | MB_DEFBUTTON2, "Return", IDNO},
      {MB_OK, "Escape", IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // MessageBoxW keeps this thread until it is answered, so the keys must come from another one.
    // `--sync` makes the search wait until the box exists, whichever thread is faster.
    std::thread user([&] {
      const std::string id = x_.Output("xdotool search --sync --name '^Question$'");
      x_.Run("xdotool mousemove --window " + id + " 5 5 key " + c.key);
    });
    EXPECT_EQ(MessageBoxW(nullptr, u"Go on?\nThe second line.", u"Question", c.type), c.answer);
    // The thread uses `c` and `id` of this round, and the next box has the same caption, so it
    // must end before the next round starts.
    user.join();
  }
  EXPECT_EQ(x_.Output("xdotool search --name '^Question$'"), "");
}

TEST_F(X11Presenter, XInputArrivesAsTheLayersMessages) {
  HWND top = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RGB(200, 0, 0));
  ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(top, 5, 5) == RGB(200, 0, 0); }));
  SetFocus(top);
  const std::string id = Id(top);
  ASSERT_EQ(x_.Run("xdotool mousemove --window " + id + " 30 40 click 1"), 0);
  // The release is the last message of the click, so once it is recorded the move and the press
  // are too, and they can be checked without pumping again.
  ASSERT_TRUE(PumpUntil([] { return Seen(WM_LBUTTONUP) != nullptr; }));
  const MSG* down = Seen(WM_LBUTTONDOWN);
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(down->lParam, MAKELPARAM(30, 40));
  // X reports the buttons as they were just before an event, the layer as they are after it:
  // MK_LBUTTON must be added for the press and be gone for the release.
  EXPECT_EQ(down->wParam & MK_LBUTTON, MK_LBUTTON);
  EXPECT_EQ(Seen(WM_LBUTTONUP)->wParam & MK_LBUTTON, 0u);
  ASSERT_NE(Seen(WM_MOUSEMOVE), nullptr);

  struct Case {
    const char* command;
    UINT message;
    WPARAM wParam;  // compared where not 0
  };
  // X has no wheel event; buttons 4 and 5 stand for it. The distance sits in the high word: 120
  // gives 0x00780000 and -120, as a WORD 0xFF88, gives 0xFF880000. The period key appears twice,
  // once for its key code and once for its character.
  const Case cases[] = {
      {"click 4", WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA)},
      {"click 5", WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA))},
      {"click 2", WM_MBUTTONDOWN, MK_MBUTTON},
      {"click 3", WM_RBUTTONDOWN, MK_RBUTTON},
      {"keydown shift click 1 keyup shift", WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT},
      {"click --repeat 2 --delay 60 1", WM_LBUTTONDBLCLK, MK_LBUTTON},
      {"key Escape", WM_KEYDOWN, VK_ESCAPE},
      {"key Left", WM_KEYDOWN, VK_LEFT},
      {"key a", WM_CHAR, u'a'},
      {"key shift+a", WM_CHAR, u'A'},
      {"key period", WM_KEYDOWN, 0xBE},  // VK_OEM_PERIOD
      {"key period", WM_CHAR, u'.'},
      {"key minus", WM_CHAR, u'-'},
      {"key shift+semicolon", WM_CHAR, u':'},
  };
  // Delete types no character.
  g_seen.clear();
  ASSERT_EQ(x_.Run("xdotool mousemove --window " + id + " 30 40 key Delete"), 0);
  // A character would be queued while the key-down is translated, so by the time the key-up is
  // recorded and the queue is empty, a missing WM_CHAR is proof and not a matter of timing.
  ASSERT_TRUE(PumpUntil([] { return Seen(WM_KEYUP) != nullptr; }));
  EXPECT_EQ(Seen(WM_CHAR), nullptr);
  int x = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    g_seen.clear();
    // Each case somewhere else: the clicks before make no double click.
    x += 10;
    // The places run from x = 50 to 180 for the 14 cases, all inside the 240 wide window.
    ASSERT_EQ(x_.Run("xdotool mousemove --window " + id + " " + std::to_string(x) + " 40 " + c.command), 0);
    // The whole record is searched because the wanted message has others before it, such as the
    // move, or the first click of a double click. wParam must be equal, so a stray modifier flag
    // fails the case.
    EXPECT_TRUE(PumpUntil([&] {
      for (const MSG& m : g_seen)
        if (m.message == c.message && m.wParam == c.wParam) return true;
      return false;
    }));
  }
}

TEST_F(X11Presenter, ArrowKeysCarryTheirScanCodeAndExtendedBit) {
  HWND top = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RGB(200, 0, 0));
  ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(top, 5, 5) == RGB(200, 0, 0); }));
  SetFocus(top);
  ASSERT_EQ(x_.Run("xdotool mousemove --window " + Id(top) + " 30 40 key Up"), 0);
  ASSERT_TRUE(PumpUntil([] { return Seen(WM_KEYUP) != nullptr; }));
  // Bits 16 to 23 of lParam hold the scan code and bit 24 the extended flag. The mask 0x1FF keeps
  // all nine: 0x48 with the flag 0x100 gives 0x148.
  EXPECT_EQ((Seen(WM_KEYDOWN)->lParam >> 16) & 0x1FF, 0x148);
  EXPECT_EQ(Seen(WM_KEYDOWN)->wParam, VK_UP);
}

TEST_F(X11Presenter, ASizeFromOutsideReachesTheWindowAndItsPixels) {
  HWND top = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RGB(200, 0, 0));
  ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(top, 5, 5) == RGB(200, 0, 0); }));
  ASSERT_EQ(x_.Run("xdotool windowsize " + Id(top) + " 300 200"), 0);
  ASSERT_TRUE(PumpUntil([&] {
    RECT client{};
    GetClientRect(top, &client);
    return client.right == 300 && client.bottom == 200;
  }));
  EXPECT_NE(Seen(WM_SIZE), nullptr);
  // (290, 190) lies outside the first size of 240 x 180, so the colour there can only come from a
  // paint at the new size.
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(top, 290, 190) == RGB(200, 0, 0); }));
}

TEST_F(X11Presenter, TheCloseRequestBecomesWmClose) {
  HWND top = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RGB(200, 0, 0));
  ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(top, 5, 5) == RGB(200, 0, 0); }));
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = ks::ui::x11::XWindowOf(top);
  close.xclient.message_type = XInternAtom(viewer_, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(viewer_, "WM_DELETE_WINDOW", False));
  close.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the message to the client that created the
  // window, which is the presenter.
  XSendEvent(viewer_, close.xclient.window, False, NoEventMask, &close);
  // Nothing in the wait below uses viewer_, so without the flush the request could stay in its
  // output buffer.
  XFlush(viewer_);
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(top); }));
  EXPECT_NE(Seen(WM_CLOSE), nullptr);
}

// A press's handler sets the capture: neither setting nor releasing it waits
// for the server (both return while the server is stopped), and once the
// loop has run the server has them: another client cannot grab the pointer,
// then can. With the pointer on the bare root, the viewer sees the server
// handle each grab and release as a crossing into the window and back; it
// asks for its own grab only then, so its request cannot overtake ours.
TEST_F(X11Presenter, CaptureGrabsThePointerWithoutWaitingForTheServer) {
  HWND top = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RGB(200, 0, 0));
  ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(top, 5, 5) == RGB(200, 0, 0); }));
  const Window root = DefaultRootWindow(viewer_);
  XSelectInput(viewer_, root, EnterWindowMask | LeaveWindowMask);
  // The window starts at (100, 80), so (10, 10) is bare root. The XSync after it makes the server
  // handle the selection and the move before the presenter's grab can arrive on the other
  // connection.
  XWarpPointer(viewer_, None, root, 0, 0, 0, 0, 10, 10);
  XSync(viewer_, False);
  // Pumps as well as listens, because the presenter's request may leave only when the loop runs.
  // Crossings of another mode, such as the one from the warp, are read and dropped.
  const auto crossed = [&](int mode) {
    return PumpUntil([&] {
      while (XPending(viewer_) > 0) {
        XEvent event;
        XNextEvent(viewer_, &event);
        if ((event.type == EnterNotify || event.type == LeaveNotify) && event.xcrossing.mode == mode) return true;
      }
      return false;
    });
  };
  const auto otherGrabs = [&] {
    const int result =
        XGrabPointer(viewer_, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    // Undoes a grab that succeeded, so the probe leaves no grab behind; when the other client
    // holds the pointer it has no effect.
    XUngrabPointer(viewer_, CurrentTime);
    XSync(viewer_, False);
    return result;
  };
  {
    // Keep calls on viewer_ that need a reply out of this scope: they would wait for the stopped
    // server themselves.
    StoppedServer stopped(x_.Pid());
    SetCapture(top);
    EXPECT_FALSE(stopped.Resume()) << "setting the capture waited for the server";
  }
  ASSERT_TRUE(crossed(NotifyGrab)) << "the grab did not reach the server";
  EXPECT_EQ(otherGrabs(), AlreadyGrabbed);
  {
    StoppedServer stopped(x_.Pid());
    ReleaseCapture();
    EXPECT_FALSE(stopped.Resume()) << "releasing the capture waited for the server";
  }
  ASSERT_TRUE(crossed(NotifyUngrab)) << "the release did not reach the server";
  EXPECT_EQ(otherGrabs(), GrabSuccess);
}

// Nothing waits for the grab's answer, so a grab the server refuses is
// logged when the answer comes (by Sync at the latest).
TEST_F(X11Presenter, AGrabTheServerRefusesIsLogged) {
  HWND top = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RGB(200, 0, 0));
  ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(top, 5, 5) == RGB(200, 0, 0); }));
  // XGrabPointer waits for its reply, so the viewer surely holds the pointer before SetCapture
  // asks. The grab ends when TearDown closes the viewer.
  ASSERT_EQ(XGrabPointer(viewer_, DefaultRootWindow(viewer_), False, ButtonPressMask, GrabModeAsync, GrabModeAsync,
                         None, None, CurrentTime),
            GrabSuccess);
  ::testing::internal::CaptureStderr();
  SetCapture(top);
  ks::ui::x11::Sync();
  const std::string logged = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(logged.find("X pointer grab refused: another client holds the pointer"), std::string::npos) << logged;
  ReleaseCapture();
}

TEST_F(X11Presenter, SetCursorShowsTheXCursorOfItsName) {
  HWND top = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RGB(200, 0, 0));
  ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(top, 5, 5) == RGB(200, 0, 0); }));
  // The server shows the cursor of the window under the pointer, so the pointer has to be inside
  // before any name is read.
  ASSERT_EQ(x_.Run("xdotool mousemove --window " + Id(top) + " 30 40"), 0);
  ASSERT_TRUE(PumpUntil([] { return Seen(WM_MOUSEMOVE) != nullptr; }));
  int event = 0, error = 0;
  ASSERT_TRUE(XFixesQueryExtension(viewer_, &event, &error));
  const auto shown = [&] {
    // The new cursor must reach the server before the viewer asks which one is displayed.
    ks::ui::x11::Sync();
    XFixesCursorImage* image = XFixesGetCursorImage(viewer_);
    // The name lies in the same block as the image, so it is copied before XFree.
    const std::string name = image && image->name ? image->name : "";
    if (image) XFree(image);
    return name;
  };
  const std::pair<LPCWSTR, const char*> cases[] = {
      {IDC_SIZEWE, "sb_h_double_arrow"}, {IDC_SIZENS, "sb_v_double_arrow"}, {IDC_WAIT, "watch"},
      {IDC_HAND, "hand2"}, {IDC_SIZEALL, "fleur"}, {IDC_ARROW, "left_ptr"}};
  for (const auto& [id, name] : cases) {
    SetCursor(LoadCursorW(nullptr, id));
    EXPECT_EQ(shown(), name);
  }
  // A module's own cursors by the role their number has.
  HMODULE self = ks::ModuleHandleOf(reinterpret_cast<const void*>(&Recording));
  for (const auto& [number, name] : {std::pair{213, "fleur"}, std::pair{216, "pencil"}}) {
    HCURSOR cursor = LoadCursorW(self, MAKEINTRESOURCEW(number));
    ASSERT_NE(cursor, nullptr);
    SetCursor(cursor);
    EXPECT_EQ(shown(), name);
    // The cursor is taken out of use before it is destroyed.
    SetCursor(nullptr);
    DestroyCursor(cursor);
  }
}

TEST_F(X11Presenter, AnActivatedTooltipShowsItsTextAsAnOverrideRedirectWindow) {
  HWND top = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RGB(200, 0, 0));
  ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(top, 5, 5) == RGB(200, 0, 0); }));
  HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 10, 10, top,
                             nullptr, nullptr, nullptr);
  windows_.push_back(tip);
  WCHAR text[] = u"Bracket";
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // A tracked tool appears only on TTM_TRACKACTIVATE, and with TTF_ABSOLUTE at exactly the screen
  // position given; that is why the position is sent first and (200, 150) is expected back
  // unchanged.
  tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  tool.hwnd = top;
  tool.lpszText = text;
  SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(200, 150));
  SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
  ASSERT_TRUE(PumpUntil([&] { return x_.Output("xdotool search --onlyvisible --name '^Bracket$'") == Id(tip); }));
  XWindowAttributes attributes{};
  XGetWindowAttributes(viewer_, ks::ui::x11::XWindowOf(tip), &attributes);
  EXPECT_TRUE(attributes.override_redirect);
  EXPECT_EQ(attributes.x, 200);
  EXPECT_EQ(attributes.y, 150);
  // Painted on the info background.
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(tip, 1, 1) == GetSysColor(COLOR_INFOBK); }));
  SendMessageW(tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
  EXPECT_TRUE(PumpUntil([&] { return x_.Output("xdotool search --onlyvisible --name '^Bracket$'").empty(); }));
}

// Without Present a program stays headless, DISPLAY or not.
TEST(X11PresenterHeadless, ADisplayInTheEnvironmentShowsNothing) {
  // No fixture here, since its SetUp calls Present. In a process that ran the tests above, this
  // one relies on TearDown having called StopPresenting.
  ks::testing::XvfbDisplay x({});
  if (!x.Running()) GTEST_SKIP() << "no X server for the test: " << x.Why();
  HWND w = CreateWindowExW(0, u"Static", u"headless", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                           nullptr, nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  Display* viewer = XOpenDisplay(x.Name().c_str());
  ASSERT_NE(viewer, nullptr);
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  XQueryTree(viewer, DefaultRootWindow(viewer), &root, &parent, &children, &count);
  if (children) XFree(children);
  // A window shown on the display would be a child of the root, so no children means nothing was
  // created there.
  EXPECT_EQ(count, 0u);
  EXPECT_FALSE(ks::ui::x11::Presenting());
  XCloseDisplay(viewer);
  DestroyWindow(w);
}

}  // namespace
