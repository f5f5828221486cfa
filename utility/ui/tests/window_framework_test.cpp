// Framework windows: anchoring, the busy cursor, the modeless message,
// placement in the registry, buffered painting and creation errors.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "utility/vel_error.h"
#include "utility/ui/vel_child_window.h"
#include "utility/ui/vel_dialog_base.h"
#include "utility/ui/vel_frame_window.h"
#include "utility/ui/vel_window_placement.h"
#include "utility/ui/tests/framework_fixture.h"

namespace {

// Exercises framework windows through real windows, messages and registry values, comparing what
// the objects report with what the system holds. The fixture supplies the application, the
// registered classes and an empty registry root, so a test that loads a placement first stores one
// under this key. Small subclasses record the handlers that were reached. The last two tests do
// without the fixture: one needs a process with no application yet, the other only inspects
// virtual table slots.
constexpr const WCHAR* kPlacementKey = u"Software\\Orvane\\Workspace\\MainFrame";

// Sizes the frame so that its client area is width x height.
void SizeClient(VelFrameWindow& frame, int width, int height) {
  RECT r{0, 0, width, height};
  // The client rectangle grows outwards to the window rectangle, so left and top may turn negative
  // and the size must be taken as a difference.
  AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrW(frame.GetHwnd(), GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(frame.GetHwnd(), GWL_EXSTYLE)));
  MoveWindow(frame.GetHwnd(), 50, 60, r.right - r.left, r.bottom - r.top, TRUE);
}

TEST_F(FrameworkTest, AnchoredChildrenFollowTheFrameWhenItIsResized) {
  VelFrameWindow frame(&app, u"Frame", nullptr);
  VelChildWindow stretched(&app, u"stretched", &frame, true);
  VelChildWindow bottom(&app, u"bottom", &frame, false);
  VelChildWindow free(&app, u"free", &frame, false);
  stretched.Anchor(VelAnchor::kLeft | VelAnchor::kRight, 10);
  // A second call replaces the margin of the flagged edge only: left stays 10 and right becomes
  // 20, giving a width of 500 - 10 - 20 = 470.
  stretched.Anchor(VelAnchor::kRight, 20);
  bottom.Move(5, 5, 80, 100, false);
  // Anchored to the bottom alone, the pane keeps its height and y follows: 400 - 30 - 100 = 270,
  // and 200 - 30 - 100 = 70 after the second resize.
  bottom.Anchor(VelAnchor::kBottom, 30);
  free.Move(7, 8, 9, 10, false);
  for (VelChildWindow* child : {&stretched, &bottom, &free}) frame.AddObserver(child);

  SizeClient(frame, 500, 400);
  EXPECT_EQ(stretched.GetX(), 10);
  EXPECT_EQ(stretched.GetWidth(), 470);
  EXPECT_EQ(bottom.GetY(), 270);
  EXPECT_EQ(bottom.GetHeight(), 100) << "anchored to one edge, the size is kept";
  EXPECT_EQ(bottom.GetX(), 5);
  EXPECT_EQ(free.GetX(), 7);
  EXPECT_EQ(free.GetHeight(), 10);

  SizeClient(frame, 300, 200);
  EXPECT_EQ(stretched.GetWidth(), 270);
  EXPECT_EQ(bottom.GetY(), 70);
  RECT r;
  GetWindowRect(bottom.GetHwnd(), &r);
  POINT p{r.left, r.top};
  ScreenToClient(frame.GetHwnd(), &p);
  EXPECT_EQ(p.y, 70) << "the window itself moved, not only the cached numbers";
  // Locals are destroyed in reverse order, children before the frame, so the frame must drop its
  // pointers to them first.
  frame.RemoveAllObservers();
}

TEST_F(FrameworkTest, BusyApplicationShowsTheWaitCursorInEveryFrameworkWindow) {
  VelFrameWindow frame(&app, u"Frame", nullptr);
  VelChildWindow child(&app, u"child", &frame, false);
  // WM_SETCURSOR carries the hit-test code in the low word and the mouse message in the high word;
  // HTCLIENT makes it count as the client area.
  auto setCursor = [](HWND w) { SendMessageW(w, WM_SETCURSOR, reinterpret_cast<WPARAM>(w), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)); };
  app.SetBusy(true);
  for (HWND w : {frame.GetHwnd(), child.GetHwnd()}) {
    // Cleared for each window, so the wait cursor left by the previous one cannot satisfy the
    // check.
    SetCursor(nullptr);
    setCursor(w);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));
  }
  app.SetBusy(false);
  setCursor(child.GetHwnd());
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW)) << "the class cursor again";
}

// wParam 1 records the dialog in lParam as active. wParam 0 clears it only if lParam names that
// same dialog, so a deactivation arriving after another dialog's activation does not wipe out the
// new one.
TEST_F(FrameworkTest, RegisteredModelessMessageTracksTheActiveModelessDialog) {
  VelFrameWindow frame(&app, u"Frame", nullptr);
  auto dialog = reinterpret_cast<HWND>(0x5150);
  SendMessageW(frame.GetHwnd(), app.GetModelessMessage(), 1, reinterpret_cast<LPARAM>(dialog));
  EXPECT_EQ(app.GetActiveModeless(), dialog);
  SendMessageW(frame.GetHwnd(), app.GetModelessMessage(), 0, static_cast<LPARAM>(0x1234));
  EXPECT_EQ(app.GetActiveModeless(), dialog) << "another dialog's deactivation changes nothing";
  SendMessageW(frame.GetHwnd(), app.GetModelessMessage(), 0, reinterpret_cast<LPARAM>(dialog));
  EXPECT_EQ(app.GetActiveModeless(), nullptr);
}

TEST_F(FrameworkTest, PlacementIsSavedAndRestored) {
  VelFrameWindow frame(&app, u"Frame", nullptr);
  frame.Move(30, 40, 600, 500, false);
  ASSERT_TRUE(VelWindowPlacement::Save(frame, HKEY_CURRENT_USER, kPlacementKey));
  frame.Move(0, 0, 100, 100, false);
  ASSERT_TRUE(VelWindowPlacement::Load(frame, HKEY_CURRENT_USER, kPlacementKey));
  EXPECT_EQ(frame.GetX(), 30);
  EXPECT_EQ(frame.GetWidth(), 600) << "the rectangles are refreshed";

  HKEY key = Create(HKEY_CURRENT_USER, kPlacementKey);
  // The structure is three 4-byte fields and two points of 8 bytes, 12 + 16 = 28, followed by the
  // normal rectangle of 16 bytes: 44 in all. Left is therefore at offset 28, and 30 fits in its
  // lowest byte.
  BYTE stored[44];
  DWORD size = sizeof stored;
  ASSERT_EQ(RegQueryValueExW(key, u"WindowPlacement", nullptr, nullptr, stored, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 44u);
  EXPECT_EQ(stored[0], 44);
  EXPECT_EQ(stored[28], 30) << "normal left at offset 28, little-endian";
  RegCloseKey(key);
}

TEST_F(FrameworkTest, StoredPlacementsOfTheWrongShapeAreIgnored) {
  VelFrameWindow frame(&app, u"Frame", nullptr);
  frame.Move(1, 2, 300, 200, false);
  WINDOWPLACEMENT good{};
  good.length = sizeof good;
  good.showCmd = SW_SHOWNORMAL;
  good.rcNormalPosition = {100, 100, 200, 200};
  WINDOWPLACEMENT otherLength = good;
  otherLength.length = 40;
  struct Case {
    const char* name;
    const void* data;
    DWORD size;
  };
  // Each case breaks one check alone. The first stores 40 bytes whose length field still says 44;
  // the second stores all 44 bytes with a length field of 40.
  const Case cases[] = {{"shorter than 44 bytes", &good, 40}, {"another length field", &otherLength, 44}};
  for (const Case& c : cases) {
    HKEY key = Create(HKEY_CURRENT_USER, kPlacementKey);
    RegSetValueExW(key, u"WindowPlacement", 0, REG_BINARY, static_cast<const BYTE*>(c.data), c.size);
    RegCloseKey(key);
    EXPECT_FALSE(VelWindowPlacement::Load(frame, HKEY_CURRENT_USER, kPlacementKey)) << c.name;
    // An accepted placement would have moved the window to 100.
    EXPECT_EQ(frame.GetX(), 1) << c.name;
  }
}

TEST_F(FrameworkTest, SavingWithoutAWindowDeletesTheStoredValue) {
  VelFrameWindow frame(&app, u"Frame", nullptr);
  ASSERT_TRUE(VelWindowPlacement::Save(frame, HKEY_CURRENT_USER, kPlacementKey));
  DestroyWindow(frame.GetHwnd());
  EXPECT_EQ(frame.GetHwnd(), nullptr) << "the object forgets its destroyed window";
  // Save reports failure here, yet it also removes the value stored earlier, so no outdated
  // placement is left to load.
  EXPECT_FALSE(VelWindowPlacement::Save(frame, HKEY_CURRENT_USER, kPlacementKey));
  HKEY key = Create(HKEY_CURRENT_USER, kPlacementKey);
  // Error 2 is ERROR_FILE_NOT_FOUND: the key can be opened, but the value is gone.
  EXPECT_EQ(GetText(key, u"WindowPlacement"), u"error 2");
  RegCloseKey(key);
  EXPECT_FALSE(frame.Show(SW_SHOW, true));
  EXPECT_FALSE(frame.Move(0, 0, 1, 1, false));
}

class RedPane : public VelChildWindow {
 public:
  using VelChildWindow::VelChildWindow;
  // Drawing goes to the memory context and reaches the window only when EndBufferedPaint copies
  // it, so everything has to be drawn between the two calls.
  void OnDraw(HDC dc) override {
    ++draws;
    HDC memory = BeginBufferedPaint(dc);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT all{0, 0, GetClientWidth(), GetClientHeight()};
    FillRect(memory, &all, red);
    EndBufferedPaint(dc);
    DeleteObject(red);
  }
  int draws = 0;
};

TEST_F(FrameworkTest, PaintingIsDoubleBufferedIntoTheWindow) {
  VelFrameWindow frame(&app, u"Frame", nullptr);
  RedPane pane(&app, u"pane", &frame, false);
  pane.Move(0, 0, 40, 30, false);
  frame.Show(SW_SHOW, false);
  // The frame is shown first because a child is visible only inside a visible parent. No messages
  // are pumped in this test, so the one draw must have happened by the time this call returns.
  pane.Show(SW_SHOW, true);
  EXPECT_EQ(pane.draws, 1);
  HDC dc = GetDC(pane.GetHwnd());
  // In a pane of 40 x 30 this is the last pixel, so the copy covered the full area.
  EXPECT_EQ(GetPixel(dc, 39, 29), RGB(255, 0, 0));
  ReleaseDC(pane.GetHwnd(), dc);
}

TEST_F(FrameworkTest, CreationAndRegistrationFailuresRaiseVelError) {
  try {
    VelChildWindow orphan(&app, u"orphan", nullptr, false);
    FAIL() << "a child window needs a parent";
  } catch (const VelError& e) {
    // Finding the text at position 0 makes this a prefix test; the system's own wording for error
    // 1406 follows it and is not compared.
    EXPECT_EQ(ks::wstring(e.GetMessage()).rfind(u"Cannot create window orphan\nWindow Error #1406: ", 0), 0u);
  }
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = VelWinBase::WindowProc;
  // The fixture has registered this name already, which is what makes the second registration
  // fail.
  wc.lpszClassName = u"VelChildWindow";
  try {
    VelRegisterWindowClass(wc);
    FAIL() << "the class exists";
  } catch (const VelError& e) {
    EXPECT_EQ(ks::wstring(e.GetMessage()),
              u"Window Class Registration Error: The Window Class VelChildWindow cannot be registered");
  }
}

class ClickRecorder : public VelChildWindow {
 public:
  using VelChildWindow::VelChildWindow;
  void OnLButtonDown(int x, int y) override { clicked = {x, y}; }
  // Starts outside any position the test sends, so a click that never arrives is noticed.
  POINT clicked{-1, -1};
};

TEST_F(FrameworkTest, AttachedControlsReachTheObjectAndKeepTheirOwnBehaviour) {
  VelFrameWindow frame(&app, u"Frame", nullptr);
  HWND button = CreateWindowExW(0, u"Button", u"Check", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 0, 0, 50, 20,
                                frame.GetHwnd(), nullptr, nullptr, nullptr);
  {
    ClickRecorder wrapped(&app, button, &frame, true);
    EXPECT_EQ(wrapped.GetWidth(), 50);
    SendMessageW(button, WM_LBUTTONDOWN, 0, MAKELPARAM(3, 4));
    EXPECT_EQ(wrapped.clicked.x, 3);
    // The recorder does not handle this message, so the check state can only be kept if it is
    // passed on to the procedure the button had before.
    SendMessageW(button, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageW(button, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED)) << "the button's own procedure";
    wrapped.DetachHwnd();
  }
  EXPECT_TRUE(IsWindow(button)) << "a detached window outlives its wrapper";
}

}  // namespace

namespace {

// The table slot of a virtual member: with the Itanium C++ ABI a pointer
// to a virtual member holds 1 + its byte offset in the virtual table.
template <class Member>
size_t SlotOf(Member member) {
  struct {
    uintptr_t pointer;
    ptrdiff_t adjustment;
  } raw;
  static_assert(sizeof member == sizeof raw);
  // A member pointer cannot be cast to an integer, so its bytes are copied. With 8-byte pointers a
  // stored 17 gives (17 - 1) / 8 = slot 2.
  std::memcpy(&raw, &member, sizeof raw);
  return (raw.pointer - 1) / sizeof(void*);
}

// Components reach these classes through their tables, so the slots keep
// the listed order: the window base's message handlers end with
// OnLButtonDblClk and the dialogs' own operations follow it at once.
TEST(FrameworkApplication, AnAdoptedApplicationIsLetGoAndAnOwnOneKept) {
  // A plain TEST is used because the fixture's own application would already hold the process-wide
  // place.
  auto own = std::make_unique<TestApp>();
  TestApp other;  // made while `own` is the process's application
  EXPECT_EQ(VelApp::GetApp(), own.get());
  VelApp::ReleaseAdopted();
  EXPECT_EQ(VelApp::GetApp(), own.get()) << "made by this copy of the library";
  // Destroying the process's application empties the place; `other`, though still alive, does not
  // move up into it.
  own.reset();
  ASSERT_EQ(VelApp::GetApp(), nullptr);
  VelApp::AdoptIfNone(&other);  // as a component's window takes its host's
  EXPECT_EQ(VelApp::GetApp(), &other);
  VelApp::ReleaseAdopted();
  EXPECT_EQ(VelApp::GetApp(), nullptr);
}

TEST(FrameworkSlots, DialogOperationsFollowTheWindowHandlers) {
  const size_t first = SlotOf(&VelWinBase::OnGetMinMaxInfo);
  // The handlers take 30 consecutive slots, first to first + 29. A virtual member added among
  // them, or after them in the base, would shift the dialog operations below.
  EXPECT_EQ(SlotOf(&VelWinBase::OnLButtonDblClk), first + 29);
  EXPECT_EQ(SlotOf(&VelDialogBase::DoModal), first + 30);
  EXPECT_EQ(SlotOf(&VelDialogBase::OnInitDialog), first + 31);
  EXPECT_EQ(SlotOf(&VelDialogBase::OnOK), first + 32);
  EXPECT_EQ(SlotOf(&VelDialogBase::OnCancel), first + 33);
}

}  // namespace
