// The progress bar (range, clamped position, bar colour, what it paints),
// the end ellipsis of static texts and the desktop's rectangle.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/base/wstr.h"

#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

// Coordinates are client coordinates, because the DC comes from GetDC. It is released before
// returning, since SamePixels calls this twice for each point.
COLORREF PixelAt(HWND window, int x, int y) {
  HDC dc = GetDC(window);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return c;
}

TEST(CommonControls, ProgressBarClampsToItsRangeAndPaintsTheFilledPart) {
  InitCommonControls();
  HWND bar = CreateWindowExW(0, PROGRESS_CLASSW, nullptr, WS_POPUP | WS_VISIBLE | PBS_SMOOTH, 0, 0, 100, 10, nullptr,
                             nullptr, nullptr, nullptr);
  ASSERT_NE(bar, nullptr);
  // PBM_SETRANGE returns the previous range packed as low and high words, so the first call
  // reveals the 0 to 100 range a new bar starts with.
  EXPECT_EQ(SendMessageW(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 200)), static_cast<LRESULT>(MAKELONG(0, 100)));
  // PBM_SETPOS returns the position before the change, here 0. The clamping of 250 to the upper
  // bound 200 only shows when the position is read back.
  EXPECT_EQ(SendMessageW(bar, PBM_SETPOS, 250, 0), 0);
  EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 200);
  SendMessageW(bar, PBM_SETPOS, -5, 0);
  EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 0);
  // The 32-bit range: bounds past 16 bits hold, and the position stays inside.
  SendMessageW(bar, PBM_SETPOS, 150, 0);
  // PBM_SETRANGE32 takes its bounds unpacked in wParam and lParam, and still returns the old range
  // packed. Shrinking the range to 100 pulls the stored position down from 150 to 100.
  EXPECT_EQ(SendMessageW(bar, PBM_SETRANGE32, 0, 100), static_cast<LRESULT>(MAKELONG(0, 200)));
  EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 100);
  SendMessageW(bar, PBM_SETRANGE32, 0, 100000);
  // 70000 cut to 16 bits would be 4464, so reading it back unchanged shows that neither the bound
  // nor the position passes through a WORD.
  SendMessageW(bar, PBM_SETPOS, 70000, 0);
  EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 70000);
  // The range goes back to 0 to 200 for the painting check, so that each pixel of the 100-pixel
  // bar stands for two positions.
  SendMessageW(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 200));

  // The return value is the previous bar colour, and CLR_DEFAULT means that none had been set.
  EXPECT_EQ(static_cast<COLORREF>(SendMessageW(bar, PBM_SETBARCOLOR, 0, RGB(0, 0, 128))), CLR_DEFAULT);
  SendMessageW(bar, PBM_SETPOS, 90, 0);  // 45 of 100 pixels
  // UpdateWindow delivers the pending paint at once; without it the pixels could be read before
  // the new position and colour are drawn.
  UpdateWindow(bar);
  // Position 90 of 200 fills x from 0 to 44, so 44 is the last filled column and 46 lies just past
  // the edge. PBS_SMOOTH matters here, as a bar drawn in blocks could have a gap at the sampled
  // point.
  EXPECT_EQ(PixelAt(bar, 44, 5), RGB(0, 0, 128));
  EXPECT_EQ(PixelAt(bar, 46, 5), GetSysColor(COLOR_BTNFACE));
  DestroyWindow(bar);
}

TEST(CommonControls, InitialisingWithAWrongSizeFails) {
  // Both structures ask for the same class, so the size field alone decides the different results.
  INITCOMMONCONTROLSEX good{sizeof good, ICC_PROGRESS_CLASS}, bad{3, ICC_PROGRESS_CLASS};
  EXPECT_TRUE(InitCommonControlsEx(&good));
  EXPECT_FALSE(InitCommonControlsEx(&bad));
  EXPECT_FALSE(InitCommonControlsEx(nullptr));
}

// Compares the 60 by 20 area that each label occupies and stops at the first difference. Larger
// labels would need larger bounds here.
bool SamePixels(HWND a, HWND b) {
  for (int x = 0; x < 60; ++x)
    for (int y = 0; y < 20; ++y)
      if (PixelAt(a, x, y) != PixelAt(b, x, y)) return false;
  return true;
}

TEST(CommonControls, EndEllipsisCutsATextTooWideForTheStatic) {
  HWND parent = CreateWindowExW(0, u"Static", u"", WS_POPUP, 0, 0, 400, 100, nullptr, nullptr, nullptr, nullptr);
  // Labels are 20 pixels high and placed 25 apart, so none overlaps another and each pixel read
  // belongs to one label.
  auto label = [&](const WCHAR* text, DWORD style, int y) {
    return CreateWindowExW(0, u"static", text, WS_CHILD | WS_VISIBLE | style, 0, y, 60, 20, parent, nullptr, nullptr,
                           nullptr);
  };
  const WCHAR* text = u"A caption far too long for sixty pixels";
  // Each text is created once with SS_ENDELLIPSIS and once without, which leaves the style as the
  // only possible cause of a difference in pixels.
  HWND cut = label(text, SS_ENDELLIPSIS, 0), clipped = label(text, 0, 25);
  HWND shortCut = label(u"Short", SS_ENDELLIPSIS, 50), shortPlain = label(u"Short", 0, 75);
  ShowWindow(parent, SW_SHOW);
  // The children count as visible only once their parent is shown, so the painting is forced after
  // ShowWindow and before the pixels are compared.
  for (HWND w : {cut, clipped, shortCut, shortPlain}) UpdateWindow(w);
  EXPECT_FALSE(SamePixels(cut, clipped));      // "..." where the clipped text runs on
  EXPECT_TRUE(SamePixels(shortCut, shortPlain));  // a text that fits is drawn whole
  WCHAR kept[64];
  GetWindowTextW(cut, kept, 64);
  EXPECT_EQ(std::u16string(kept), text);  // only the painting is cut
  DestroyWindow(parent);
}

TEST(CommonControls, TheDesktopIsTheScreen) {
  RECT r{};
  ASSERT_TRUE(GetWindowRect(GetDesktopWindow(), &r));
  EXPECT_EQ(r.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYSCREEN));
  ASSERT_TRUE(GetClientRect(GetDesktopWindow(), &r));
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYSCREEN));
  // A maximized window fills the screen; a full-screen window's client area
  // is the screen less a caption.
  HWND full = CreateWindowExW(0, u"Static", u"full", WS_OVERLAPPEDWINDOW, 10, 10, 100, 100, nullptr, nullptr, nullptr,
                              nullptr);
  ShowWindow(full, SW_MAXIMIZE);
  ASSERT_TRUE(GetWindowRect(full, &r));
  // Only the width and height are compared, which leaves open where the maximized window's corner
  // lies.
  EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXMAXIMIZED));
  EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYMAXIMIZED));
  DestroyWindow(full);
  EXPECT_EQ(GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), GetSystemMetrics(SM_CYSCREEN) - GetSystemMetrics(SM_CYCAPTION));
  EXPECT_EQ(GetSystemMetrics(SM_SLOWMACHINE), 0);
}

TEST(Tooltips, KeepToolsAndDelaysAndShowTheToolTextWhenActivated) {
  HWND owner = CreateWindowExW(0, u"Static", u"owner", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr,
                               nullptr, nullptr);
  HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, nullptr,
                             nullptr);
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(SetWindowPos(tip, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
  WCHAR text[50] = u"Kestrane";
  // The owner window and the id 0 together name this tool; the later structures find it again
  // through the same pair. The text pointer refers to the local buffer, which is overwritten below
  // to show that the tip holds a copy.
  TTTOOLINFOW tool{sizeof tool, TTF_SUBCLASS, owner, 0, RECT{0, 0, 300, 200}, nullptr, text, 0, nullptr};
  EXPECT_EQ(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)), TRUE);
  EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
  EXPECT_FALSE(IsWindowVisible(tip)) << "a new tip waits for the pointer";

  struct Delay {
    WPARAM which;
    int asked, kept;
  } delays[] = {{TTDT_INITIAL, 1300, 1300}, {TTDT_AUTOPOP, 53392, 5000} /* past 16 bits: the default */,
                {TTDT_RESHOW, 40, 40}};
  for (const Delay& d : delays) {
    // The time travels in the low word of lParam. 53392 still fits an unsigned word but reads as
    // -12144 when signed, and the expected result is the 5000 default.
    SendMessageW(tip, TTM_SETDELAYTIME, d.which, MAKELPARAM(static_cast<WORD>(d.asked), 0));
    EXPECT_EQ(SendMessageW(tip, TTM_GETDELAYTIME, d.which, 0), d.kept) << d.asked;
  }

  SendMessageW(tip, TTM_ACTIVATE, TRUE, 0);
  EXPECT_TRUE(IsWindowVisible(tip));
  WCHAR shown[50] = {};
  GetWindowTextW(tip, shown, 50);
  EXPECT_EQ(ks::wstring(shown), u"Kestrane");

  // The control's update: read the tool, change text and rectangle, write it back.
  TTTOOLINFOW read{sizeof read, 0, owner, 0, {}, nullptr, text, 0, nullptr};
  // Eight characters are the seven of "Bolt M6" plus the terminator. Overwriting the buffer first
  // means that "Kestrane" can only come back from the tip's own storage.
  std::copy_n(u"Bolt M6", 8, text);
  ASSERT_EQ(SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&read)), TRUE);
  EXPECT_EQ(ks::wstring(text), u"Kestrane") << "the tool kept its own copy";
  // The structure went in with uFlags 0, so this value was filled in from the stored tool.
  EXPECT_EQ(read.uFlags, TTF_SUBCLASS);
  // The query has just written the old text into this buffer, so the new text must be put in again
  // before it is sent back.
  std::copy_n(u"Bolt M6", 8, text);
  read.rect = RECT{0, 0, 320, 240};
  SendMessageW(tip, TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&read));
  // The tip is still active, so the new text must appear without a second TTM_ACTIVATE.
  GetWindowTextW(tip, shown, 50);
  EXPECT_EQ(ks::wstring(shown), u"Bolt M6");

  TTTOOLINFOW unknown{sizeof unknown, 0, owner, 7, {}, nullptr, nullptr, 0, nullptr};
  EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&unknown)), FALSE);
  TTTOOLINFOW tooSmall = unknown;
  tooSmall.cbSize = 8;
  EXPECT_EQ(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tooSmall)), FALSE);

  SendMessageW(tip, TTM_ACTIVATE, FALSE, 0);
  EXPECT_FALSE(IsWindowVisible(tip));
  SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&read));
  // A count of zero after one deletion also shows that the undersized structure above added
  // nothing.
  EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 0);
  SendMessageW(tip, TTM_ACTIVATE, TRUE, 0);
  EXPECT_FALSE(IsWindowVisible(tip)) << "nothing to show";

  DestroyWindow(owner);
  EXPECT_FALSE(IsWindow(tip)) << "the tip goes with its owner";
}

}  // namespace

TEST(TooltipControl, ATrackingToolShowsAtItsPositionWithinTheMaximumWidth) {
  HWND owner = CreateWindowExW(0, u"Static", u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                               nullptr, nullptr);
  HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_BALLOON,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, nullptr,
                             nullptr);
  ASSERT_NE(tip, nullptr);
  WCHAR text[64] = u"a long extra text that wraps inside the balloon";
  // Id 3 identifies the tool in the track state read later. Even with TTF_CENTERTIP, the tests
  // expect the tracked point to be the window's top left corner.
  TTTOOLINFOW tool{sizeof tool, TTF_TRACK | TTF_CENTERTIP, owner, 3, {}, nullptr, text, 0, nullptr};
  ASSERT_EQ(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)), TRUE);
  // The return value is the previous maximum width, and -1 means that no limit was set.
  EXPECT_EQ(SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 120), -1);
  EXPECT_EQ(SendMessageW(tip, TTM_GETMAXTIPWIDTH, 0, 0), 120);
  // The position is sent before activation and must be remembered: the tip appears at 40, 50
  // without being told again.
  SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(40, 50));
  EXPECT_FALSE(IsWindowVisible(tip)) << "a tracking tool waits for its activation";
  SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
  EXPECT_TRUE(IsWindowVisible(tip));
  RECT at{};
  GetWindowRect(tip, &at);
  EXPECT_EQ(at.left, 40);
  EXPECT_EQ(at.top, 50);
  EXPECT_EQ(at.right - at.left, 120);
  EXPECT_GT(at.bottom - at.top, 20) << "the text wraps into lines";
  TooltipTrackState state{};
  ASSERT_TRUE(GetTooltipTrackState(tip, &state));
  EXPECT_TRUE(state.tracking);
  EXPECT_EQ(state.toolId, 3u);
  EXPECT_EQ(state.activations, 1);
  // While tracking is on, a new position moves the visible tip at once, with no new activation.
  SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(70, 20));
  GetWindowRect(tip, &at);
  EXPECT_EQ(at.left, 70);
  SendMessageW(tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
  EXPECT_FALSE(IsWindowVisible(tip));
  // A tool without TTF_TRACK is never tracked.
  TTTOOLINFOW plain{sizeof plain, 0, owner, 4, {}, nullptr, text, 0, nullptr};
  SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&plain));
  // Tool 3 was deactivated above, so a tracking state of true here could only come from this
  // untracked tool.
  SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&plain));
  ASSERT_TRUE(GetTooltipTrackState(tip, &state));
  EXPECT_FALSE(state.tracking);
  EXPECT_FALSE(GetTooltipTrackState(owner, &state)) << "only tooltips have a track state";
  DestroyWindow(tip);
  DestroyWindow(owner);
}
