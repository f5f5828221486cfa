// The frame window: its smallest size, its placement kept per user, files
// dropped on it imported one by one, closing it as the components allow.
#include <fstream>

#include "app/src/frame/ks3_frame_window.h"
#include "app/tests/app_fixture.h"
#include "platform/ui/drop_files.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "utility/ui/vel_window_placement.h"

namespace {

using kestrane::KS3_App;
using kestrane::KS3_FrameWindow;
using kestrane_test::AppTest;

class FrameWindowTest : public AppTest {};

TEST_F(FrameWindowTest, CannotBeMadeSmallerThan800By400) {
  RegisterSample(u"Home", u"0");
  KS3_App& app = StartApp();
  MINMAXINFO info{};
  SendMessageW(app.GetFrameWindow()->GetHwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, 800);
  EXPECT_EQ(info.ptMinTrackSize.y, 400);
}

TEST_F(FrameWindowTest, PlacementIsSavedOnExitAndRestoredUnlessShiftIsHeld) {
  RegisterSample(u"Home", u"0");
  KS3_App& first = StartApp();
  HWND frame = first.GetFrameWindow()->GetHwnd();
  MoveWindow(frame, 30, 40, 1000, 700, TRUE);
  DestroyWindow(frame);  // what closing does: the placement is written
  first.Terminate();
  DWORD size = 0;
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, KS3_FrameWindow::kPlacementKey, 0, KEY_READ, &key), ERROR_SUCCESS);
  RegQueryValueExW(key, u"WindowPlacement", nullptr, nullptr, nullptr, &size);
  RegCloseKey(key);
  EXPECT_EQ(size, 44u);
  RECT placed{};
  KS3_App& second = StartApp();
  GetWindowRect(second.GetFrameWindow()->GetHwnd(), &placed);
  EXPECT_EQ(placed.left, 30);
  EXPECT_EQ(placed.right - placed.left, 1000);
  second.Terminate();
  // Shift held at the start: the default placement.
  HWND typing = CreateWindowExW(0, u"Static", u"", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                nullptr);
  ks::ui::PostKeyDown(typing, VK_SHIFT);
  Pump();
  KS3_App& third = StartApp();
  GetWindowRect(third.GetFrameWindow()->GetHwnd(), &placed);
  EXPECT_NE(placed.right - placed.left, 1000);
  ks::ui::PostKeyUp(typing, VK_SHIFT);
  Pump();
  DestroyWindow(typing);
}

TEST_F(FrameWindowTest, DroppedFilesAreImportedOneByOne) {
  RegisterDocuments();
  KS3_App& app = StartApp();
  // Every path goes in double quotes: one with a comma and no blank too.
  const std::string a = scratch_.File("a,rev2.qvm"), spaced = scratch_.File("Bracket Plate.3D");
  std::ofstream(a) << "x";
  std::ofstream(spaced) << "x";
  const ks::wstring wideA = ks::ToUtf16(a), wideSpaced = ks::ToUtf16(spaced);
  // Names that are no local file are passed over.
  ASSERT_TRUE(ks::ui::PostDropFiles(app.GetFrameWindow()->GetHwnd(),
                                    {wideA, u"http://server/b.3D", u"relative.3D", wideSpaced, scratch_.Wide("gone.3D")},
                                    {20, 20}));
  Pump();
  EXPECT_EQ(kestrane_test::DocumentCalls(app),
            u"Import(\"" + wideA + u"\"|a,rev2|false);Import(\"" + wideSpaced + u"\"|Bracket Plate|false);");
  EXPECT_EQ(ks::ui::OpenDropCount(), 0u);  // the drop was freed
}

TEST_F(FrameWindowTest, RefusedCloseKeepsTheFrameAndIsAskedAgain) {
  RegisterSample(u"Home", u"0");
  RegisterDocuments();
  KS3_App& app = StartApp();
  HWND frame = app.GetFrameWindow()->GetHwnd();
  ks::Bstr keep(u"KeepOpen"), none(u"");
  app.Perform(keep.Get(), none.Get(), false);
  SendMessageW(frame, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(frame));
  SendMessageW(frame, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(frame));
  EXPECT_EQ(kestrane_test::DocumentCalls(app), u"KeepOpen;Close;Close;");
  EXPECT_FALSE(SendMessageW(frame, WM_QUERYENDSESSION, 0, 0));  // the same question
}

TEST_F(FrameWindowTest, CloseThatAllTakeEndsTheLoop) {
  RegisterSample(u"Home", u"0");
  KS3_App& app = StartApp();
  PostMessageW(app.GetFrameWindow()->GetHwnd(), WM_CLOSE, 0, 0);
  EXPECT_EQ(app.Run(), 0);  // the frame went and the loop ended
  EXPECT_FALSE(IsWindow(app.GetFrameWindow()->GetHwnd()));
}

}  // namespace
