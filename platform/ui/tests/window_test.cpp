// Windows: creation and destruction order, subclassing, geometry,
// placement and painting.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "platform/base/lasterror.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

// Shared by all windows of the class. SetUp empties it, and tests empty it again after creating
// windows when only later messages matter.
std::vector<std::string> g_log;

// Narrows the title one character at a time, which suits the plain ASCII titles used here. It is
// also called during WM_NCDESTROY, so the title must still be readable then.
std::string Name(HWND w) {
  WCHAR text[64];
  GetWindowTextW(w, text, 64);
  std::string name;
  for (WCHAR* c = text; *c; ++c) name += static_cast<char>(*c);
  return name;
}

// Notes a few messages and passes everything on, so painting, erasing and closing behave as the
// default procedure has them.
LRESULT Logging(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  switch (m) {
    case WM_CREATE: g_log.push_back("create"); break;
    case WM_SIZE: g_log.push_back("size " + std::to_string(LOWORD(lp)) + "x" + std::to_string(HIWORD(lp))); break;
    // These macros keep the sign, so a window left of or above the origin logs a negative
    // position.
    case WM_MOVE: g_log.push_back("move " + std::to_string(GET_X_LPARAM(lp)) + "," + std::to_string(GET_Y_LPARAM(lp))); break;
    case WM_DESTROY: g_log.push_back("destroy " + Name(w)); break;
    case WM_NCDESTROY: g_log.push_back("ncdestroy " + Name(w)); break;
  }
  return DefWindowProcW(w, m, wp, lp);
}

class Windows : public ::testing::Test {
 protected:
  // Runs once for the suite because the class stays registered: a second registration under this
  // name fails, as ErrorsAreReportedNotCrashed checks.
  static void SetUpTestSuite() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Logging;
    // The blue that the paint tests look for at (5, 5). The class keeps using the brush, so no
    // test deletes it.
    wc.hbrBackground = CreateSolidBrush(RGB(0, 0, 255));
    wc.lpszClassName = u"LoggingWindow";
    ASSERT_NE(RegisterClassExW(&wc), 0);
  }
  void SetUp() override { g_log.clear(); }
  // The window spans 100 to 500 across and 50 to 350 down, numbers the tests below rely on. It
  // starts hidden unless the style has WS_VISIBLE.
  HWND Top(DWORD style = WS_OVERLAPPEDWINDOW) {
    return CreateWindowExW(0, u"LoggingWindow", u"top", style, 100, 50, 400, 300, nullptr, nullptr, nullptr, nullptr);
  }
};

TEST_F(Windows, CreationSendsCreateSizeMoveAndDestructionGoesParentFirstThenChildren) {
  // WS_POPUP alone has no frame, so the client size and position in the log equal the ones passed
  // here.
  HWND top = CreateWindowExW(0, u"LoggingWindow", u"top", WS_POPUP, 10, 20, 200, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(g_log, (std::vector<std::string>{"create", "size 200x100", "move 10,20"}));
  HWND child = CreateWindowExW(0, u"loggingwindow", u"child", WS_CHILD, 5, 6, 50, 40, top, nullptr, nullptr, nullptr);
  ASSERT_NE(child, nullptr) << "class names compare without case";
  g_log.clear();
  ASSERT_TRUE(DestroyWindow(top));
  // WM_DESTROY goes from parent to child while both windows still exist. WM_NCDESTROY comes back
  // the other way, so a parent is the last to go.
  EXPECT_EQ(g_log, (std::vector<std::string>{"destroy top", "destroy child", "ncdestroy child", "ncdestroy top"}));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(IsWindow(top));
}

TEST_F(Windows, TopLevelWindowsAreEnumeratedOldestFirstWithoutChildren) {
  HWND first = Top(), second = Top();
  HWND child = CreateWindowExW(0, u"LoggingWindow", u"child", WS_CHILD, 0, 0, 10, 10, first, nullptr, nullptr, nullptr);
  std::vector<HWND> seen;
  // The callback is a plain function pointer and can capture nothing, so the vector travels
  // through the LPARAM.
  EXPECT_TRUE(EnumWindows(
      [](HWND w, LPARAM l) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(l)->push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&seen)));
  // Other top-level windows may be in the list, so the test finds the first window and checks its
  // neighbour instead of fixed positions.
  const auto at = std::find(seen.begin(), seen.end(), first);
  ASSERT_NE(at, seen.end());
  ASSERT_NE(at + 1, seen.end());
  EXPECT_EQ(*(at + 1), second);
  EXPECT_EQ(std::find(seen.begin(), seen.end(), child), seen.end());
  // A callback that answers FALSE ends the walk.
  int calls = 0;
  // The comma expression counts the call and then answers FALSE. Two windows are still open, so a
  // walk that went on would count at least 2.
  EnumWindows([](HWND, LPARAM l) -> BOOL { return ++*reinterpret_cast<int*>(l), FALSE; }, reinterpret_cast<LPARAM>(&calls));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(EnumWindows(nullptr, 0));
  DestroyWindow(first);
  DestroyWindow(second);
}

TEST_F(Windows, ErrorsAreReportedNotCrashed) {
  EXPECT_EQ(CreateWindowExW(0, u"NoSuchClass", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(CreateWindowExW(0, u"LoggingWindow", u"", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr)
      << "a child needs a parent";
  HWND gone = reinterpret_cast<HWND>(0x42);
  EXPECT_FALSE(DestroyWindow(gone));
  // Read straight after the failing call, before another call can change the thread's last error.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_EQ(SendMessageW(gone, WM_USER, 0, 0), 0);
  EXPECT_FALSE(PostMessageW(gone, WM_USER, 0, 0));
  RECT r;
  EXPECT_FALSE(GetClientRect(gone, &r));
  WNDCLASSEXW again{};
  again.cbSize = sizeof again;
  again.lpfnWndProc = Logging;
  // Differs from the registered name only in case and still counts as the same class.
  again.lpszClassName = u"LOGGINGWINDOW";
  EXPECT_EQ(RegisterClassExW(&again), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
}

// The procedure that Subclass replaced. It has to be set before Subclass passes a message on.
WNDPROC g_previous = nullptr;
// Answers one message itself and hands the rest down the chain, so the window keeps its old
// behaviour.
LRESULT Subclass(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_USER + 1) return 77;
  return CallWindowProcW(g_previous, w, m, wp, lp);
}

// A library unloaded after registering a class (as CoFreeUnusedLibraries
// frees an idle server) stays mapped: its class's procedure still runs,
// and the library loaded again finds its class registered.
TEST_F(Windows, AClassOutlivesTheUnloadingOfTheLibraryThatRegisteredIt) {
  using Register = ATOM (*)();
  void* module = dlopen(KS_UI_WINDOW_CLASS_MODULE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  auto registerClass = reinterpret_cast<Register>(dlsym(module, "KsRegisterModuleWindowClass"));
  ASSERT_NE(registerClass, nullptr);
  ASSERT_NE(registerClass(), 0);
  // The class still points at ModuleWindowProc inside this library. If closing it unmapped the
  // code, the window created next would call into memory that is gone.
  dlclose(module);

  HWND window = CreateWindowExW(0, u"KsModuleWindowClass", u"m", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  // Only the module's own procedure gives 42, so its code is still being run.
  EXPECT_EQ(SendMessageW(window, WM_USER + 1, 0, 0), 42);
  DestroyWindow(window);

  module = dlopen(KS_UI_WINDOW_CLASS_MODULE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  registerClass = reinterpret_cast<Register>(dlsym(module, "KsRegisterModuleWindowClass"));
  // The class table still has the name from the first load, so registering again is refused and
  // not silently replaced.
  EXPECT_EQ(registerClass(), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
  dlclose(module);
}

TEST_F(Windows, SubclassingChainsToThePreviousProcedure) {
  HWND top = Top();
  g_previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Subclass)));
  // The value returned is the plain function pointer, the same one given in the class.
  EXPECT_EQ(g_previous, &Logging);
  EXPECT_EQ(SendMessageW(top, WM_USER + 1, 0, 0), 77);
  SetWindowLongPtrW(top, GWLP_USERDATA, 1234);
  EXPECT_EQ(GetWindowLongPtrW(top, GWLP_USERDATA), 1234);
  g_log.clear();
  // Changes both the position, from (100, 50), and the size, from 400x300, so Logging has
  // something to note if Subclass passes the messages on.
  MoveWindow(top, 0, 0, 300, 200, FALSE);
  ASSERT_FALSE(g_log.empty()) << "other messages still reach the original procedure";
  DestroyWindow(top);
}

TEST_F(Windows, FrameClientAndChildRectangles) {
  HWND top = Top();
  RECT window, client;
  GetWindowRect(top, &window);
  GetClientRect(top, &client);
  EXPECT_EQ(window.left, 100);
  EXPECT_EQ(window.right - window.left, 400);
  // Growing the client rectangle by the frame must give back the 400x300 window. The style has to
  // match the one used at creation, since it decides the frame.
  RECT adjusted = client;
  AdjustWindowRectEx(&adjusted, WS_OVERLAPPEDWINDOW, FALSE, 0);
  EXPECT_EQ(adjusted.right - adjusted.left, 400) << "client + frame = window";
  EXPECT_EQ(adjusted.bottom - adjusted.top, 300);

  HWND child = CreateWindowExW(0, u"LoggingWindow", u"c", WS_CHILD | WS_VISIBLE, 10, 20, 30, 40, top, nullptr, nullptr, nullptr);
  POINT origin{0, 0};
  ClientToScreen(child, &origin);
  POINT topOrigin{0, 0};
  ClientToScreen(top, &topOrigin);
  // The child's place is relative to its parent's client area, so the difference is exactly (10,
  // 20) however wide the frame is.
  EXPECT_EQ(origin.x, topOrigin.x + 10);
  EXPECT_EQ(origin.y, topOrigin.y + 20);
  POINT p{0, 0};
  MapWindowPoints(child, top, &p, 1);
  EXPECT_EQ(p.x, 10);
  EXPECT_EQ(p.y, 20);
  DestroyWindow(top);
}

TEST_F(Windows, PlacementKeepsTheNormalRectangleWhileMaximized) {
  HWND top = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  ShowWindow(top, SW_MAXIMIZE);
  EXPECT_TRUE(IsZoomed(top));
  WINDOWPLACEMENT wp{};
  // wp is all zero at this point, so its length is 0 and the call must refuse it.
  EXPECT_FALSE(GetWindowPlacement(top, &wp)) << "the length field must be set";
  wp.length = sizeof wp;
  ASSERT_TRUE(GetWindowPlacement(top, &wp));
  EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
  // The normal rectangle still runs from 100 to 100 + 400 = 500, not over the maximized area.
  EXPECT_EQ(wp.rcNormalPosition.left, 100);
  EXPECT_EQ(wp.rcNormalPosition.right, 500);

  HWND other = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  // Reuses the structure filled above, with its length already set, for a window that begins at
  // (100, 50).
  wp.rcNormalPosition = {10, 10, 210, 110};
  wp.showCmd = SW_SHOWNORMAL;
  ASSERT_TRUE(SetWindowPlacement(other, &wp));
  RECT r;
  GetWindowRect(other, &r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.right, 210);
  // Goes back to the remembered rectangle, whose bottom is 50 + 300 = 350.
  ShowWindow(top, SW_RESTORE);
  GetWindowRect(top, &r);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.bottom, 350);
  DestroyWindow(top);
  DestroyWindow(other);
}

TEST_F(Windows, InvalidationProducesOnePaintThatErasesWithTheClassBrush) {
  HWND top = Top(WS_POPUP | WS_VISIBLE);
  MSG msg;
  int paints = 0;
  // WM_PAINT comes back for as long as the window has an invalid area, so this loop ends only
  // because handling the message validates it.
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    paints += msg.message == WM_PAINT;
    DispatchMessageW(&msg);
  }
  EXPECT_EQ(paints, 1) << "the default procedure validates the window";
  HDC dc = GetDC(top);
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 0, 255));
  // White over the tested pixel, so finding blue there later proves a new erase and not the first
  // one.
  RECT spot{0, 0, 10, 10};
  FillRect(dc, &spot, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ReleaseDC(top, dc);

  // TRUE asks for the background to be erased; the blue brush is applied only then.
  InvalidateRect(top, nullptr, TRUE);
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
  DispatchMessageW(&msg);
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  dc = GetDC(top);
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 0, 255));
  ReleaseDC(top, dc);
  DestroyWindow(top);
}

// A program without a message loop repaints through RedrawWindow: with
// RDW_UPDATENOW and RDW_ALLCHILDREN its children are painted at once too.
TEST_F(Windows, RedrawingNowWithAllChildrenPaintsTheChildrenAtOnce) {
  HWND top = Top(WS_POPUP | WS_VISIBLE);
  HWND child = CreateWindowExW(0, u"LoggingWindow", u"c", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, top, nullptr, nullptr,
                               nullptr);
  // Finishes the first paints. Otherwise one still pending could turn the child blue and hide a
  // failure of RedrawWindow.
  for (MSG msg; PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);) DispatchMessageW(&msg);
  HDC dc = GetDC(child);
  RECT spot{0, 0, 10, 10};
  FillRect(dc, &spot, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ReleaseDC(child, dc);
  g_log.clear();
  RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  MSG msg;
  // Only looks for a waiting WM_PAINT and does not dispatch it, so the blue pixel below can only
  // come from RedrawWindow itself.
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE)) << "nothing is left to paint";
  dc = GetDC(child);
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 0, 255));
  ReleaseDC(child, dc);
  DestroyWindow(top);
}

TEST_F(Windows, FocusCaptureAndEnabling) {
  HWND top = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  // Creating a visible top-level window also activates it.
  EXPECT_EQ(GetActiveWindow(), top);
  HWND child = CreateWindowExW(0, u"LoggingWindow", u"c", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, nullptr, nullptr, nullptr);
  SetFocus(child);
  EXPECT_EQ(GetFocus(), child);
  EnableWindow(child, FALSE);
  EXPECT_FALSE(IsWindowEnabled(child));
  // The focus goes to no window at all, not up to the parent.
  EXPECT_EQ(GetFocus(), nullptr) << "a disabled window loses the focus";
  SetCapture(child);
  EXPECT_EQ(GetCapture(), child);
  // Destroys the child that holds the capture too. No other window is left to activate, so both
  // answers below are null.
  DestroyWindow(top);
  EXPECT_EQ(GetCapture(), nullptr) << "destruction releases the capture";
  EXPECT_EQ(GetActiveWindow(), nullptr);
}

// Focus and activation belong to the calling thread: another thread cannot
// give them to this thread's window, and its attempt does not wait on this
// thread, which here waits on it without pumping.
TEST_F(Windows, AnotherThreadCannotGiveThisThreadsWindowTheFocus) {
  HWND top = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND child = CreateWindowExW(0, u"LoggingWindow", u"c", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, nullptr, nullptr, nullptr);
  // Puts the focus on top, so that a SetFocus(child) that got through would show in the last
  // checks.
  SetFocus(top);
  struct Answer {
    bool refused;
    DWORD error;
  };
  // launch::async forces a second thread. A deferred task would run inside get() on this thread,
  // where the calls are allowed.
  auto attempt = std::async(std::launch::async, [&] {
    std::vector<Answer> answers;
    SetLastError(0);
    // A null answer alone could also mean that no window had the focus before, so the error is
    // kept with it. Braces evaluate from left to right, so GetLastError runs after the call it
    // reports on.
    answers.push_back({SetFocus(child) == nullptr, GetLastError()});
    SetLastError(0);
    answers.push_back({SetActiveWindow(top) == nullptr, GetLastError()});
    SetLastError(0);
    answers.push_back({SetForegroundWindow(top) == FALSE, GetLastError()});
    return answers;
  });
  // This thread handles no messages while it waits, so a call that needed an answer from it would
  // run into the ten seconds.
  if (attempt.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "the other thread waits on this one";
    MSG msg;
    // After a failure, handling messages lets the blocked thread finish; the future's destructor
    // would otherwise wait for it without end.
    while (attempt.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  for (const Answer& answer : attempt.get()) {
    EXPECT_TRUE(answer.refused);
    EXPECT_EQ(answer.error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
  }
  EXPECT_EQ(GetFocus(), top);
  EXPECT_EQ(GetActiveWindow(), top);
  DestroyWindow(top);
}

TEST_F(Windows, AParentsDcShowsItsVisibleChildrenWhereTheyLieClippedAndInOrder) {
  HWND parent = CreateWindowExW(0, u"LoggingWindow", u"parent", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                nullptr, nullptr, nullptr);
  // Makes a 30x30 child and fills it through its own DC, then returns it so that another child can
  // be put inside.
  auto child = [](HWND in, int x, int y, DWORD style, COLORREF colour) {
    HWND made = CreateWindowExW(0, u"LoggingWindow", u"child", WS_CHILD | style, x, y, 30, 30, in, nullptr, nullptr,
                                nullptr);
    HDC dc = GetDC(made);
    const RECT all{0, 0, 30, 30};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    ReleaseDC(made, dc);
    return made;
  };
  const COLORREF kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0),
                 kYellow = RGB(255, 255, 0), kGray = RGB(128, 128, 128);
  HDC dc = GetDC(parent);
  const RECT all{0, 0, 100, 100};
  HBRUSH white = CreateSolidBrush(kWhite);
  // The parent is filled before it has children, so the white reaches every pixel.
  FillRect(dc, &all, white);
  DeleteObject(white);
  ReleaseDC(parent, dc);
  child(parent, 10, 10, WS_VISIBLE, kRed);
  // Covers 30 to 60 and overlaps the red child, which covers 10 to 40, between 30 and 40.
  HWND lower = child(parent, 30, 30, WS_VISIBLE, RGB(0, 0, 255));
  // Lies at (50, 50) in the top window and would reach 80, but its parent ends at 60.
  child(lower, 20, 20, WS_VISIBLE, kYellow);  // runs past its parent's edge
  child(parent, 65, 65, 0, kGreen);           // hidden

  dc = GetDC(parent);
  // (62, 62) is inside yellow's full square but past blue's edge at 60, and (75, 75) is also
  // inside the hidden green one, so both show the parent's white.
  struct Case {
    int x, y;
    COLORREF seen;
  } cases[] = {{5, 5, kWhite},     {15, 15, kRed},     {35, 35, kRed} /* the earlier sibling is above */,
               {45, 45, RGB(0, 0, 255)}, {55, 55, kYellow}, {62, 62, kWhite} /* clipped to its parent */,
               {75, 75, kWhite} /* hidden */};
  for (const Case& c : cases) EXPECT_EQ(GetPixel(dc, c.x, c.y), c.seen) << c.x << "," << c.y;
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 100, 100);
  HGDIOBJ old = SelectObject(memory, bitmap);
  // Copying from the parent's DC must bring the children's pixels along, just as reading single
  // pixels does.
  BitBlt(memory, 0, 0, 100, 100, dc, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(memory, 15, 15), kRed);
  // The bitmap has to leave the DC before it can be deleted.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);

  // The parent's own drawing stays outside its children.
  HBRUSH gray = CreateSolidBrush(kGray);
  // Fills the whole 100x100 area, yet only the parent's own pixels may turn gray: (5, 5) does and
  // (15, 15) stays red.
  FillRect(dc, &all, gray);
  DeleteObject(gray);
  ReleaseDC(parent, dc);
  dc = GetDC(parent);
  EXPECT_EQ(GetPixel(dc, 5, 5), kGray);
  EXPECT_EQ(GetPixel(dc, 15, 15), kRed);
  ReleaseDC(parent, dc);
  DestroyWindow(parent);
}

}  // namespace
