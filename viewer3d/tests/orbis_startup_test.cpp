// The control's start-up on the real renderer, kernel and import manager:
// with everything, without the renderer, without the kernel, two controls,
// a folder left over and inside a web browser.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/tempfile.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_script.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/ox_3d_directory.h"
#include "viewer3d/tests/orbis_fixture.h"

namespace {

using orbis_test::OrbisFixture;
using orbis_test::RegistryWithout;

// The tests start a control through the fixture and read the result from three places: the
// control's own state, the events the fixture records and, where a box may appear, the modal
// script. Conditions that shape the start-up (the test clock, a registry without one library, the
// prepare hook, the modal script) are set before Start, because most of the start-up happens
// inside that call. What is left for later hangs on timers, which the tests drive with Advance or
// with a WM_TIMER message.
class OrbisStartUp : public OrbisFixture {};

// The zeroed buffer makes the result an empty string if the call writes nothing. A successful path
// ends with a separator, which StartUpFolderOf relies on when it appends directly.
ks::wstring StartUpTempBase() {
  WCHAR temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  return temp;
}

// Number 7 gives the temporary base followed by "Kestrane/ksws7". There is no closing slash, so a
// comparison with a work folder's GetPath has to add one.
ks::wstring StartUpFolderOf(int number) { return StartUpTempBase() + u"Kestrane/ksws" + ks::ToUtf16(std::to_string(number)); }

// The cast is needed because the hexadecimal literal is above the range of a signed 32-bit LONG;
// the stored codes are negative.
constexpr LONG kStartUpNoRenderer = static_cast<LONG>(0xC00401FF);
constexpr LONG kStartUpNoKernel = static_cast<LONG>(0xC00401FE);
constexpr LONG kStartUpNoComponents = static_cast<LONG>(0xC0040200);

TEST_F(OrbisStartUp, OutsideABrowserItInitialisesAtOnceAndTheTickAfterRaisesControlInitialized) {
  // The clock has to be in place before Start so that the post-start timer runs on it. The event
  // is then pinned to one moment: absent after 99 ms, present after 99 + 1 = 100 ms.
  UseTestClock();
  Orbis* control = Start(u"errorevent:on;messageevent:on");
  EXPECT_EQ(control->Host(), orbis3d::OrbisHostKind::kOutsideBrowser);
  EXPECT_TRUE(control->IsInitialized());
  EXPECT_TRUE(control->IsSceneReady());
  ASSERT_NE(control->Renderer(), nullptr);
  ASSERT_NE(control->SceneLink(), nullptr);
  EXPECT_TRUE(control->SceneLink()->IsCreated());
  EXPECT_TRUE(events.ErrorCodes().empty());
  // Without a work-folder base the user's temporary folder is the base.
  ASSERT_NE(control->WorkFolder(), nullptr);
  EXPECT_EQ(control->WorkFolder()->GetPath(), StartUpFolderOf(control->ControlNumber()) + u"/");

  EXPECT_EQ(events.Count(kOrbisEventControlInitialized), 0) << "raised by the post-start timer, not at once";
  Advance(99);
  EXPECT_EQ(events.Count(kOrbisEventControlInitialized), 0);
  Advance(1);
  EXPECT_EQ(events.Count(kOrbisEventControlInitialized), 1);
  Advance(1000);
  EXPECT_EQ(events.Count(kOrbisEventControlInitialized), 1) << "the post-start timer ticks once";
  ASSERT_FALSE(events.Messages().empty());
  EXPECT_NE(events.Messages().back().find(u"Kestrane"), ks::wstring::npos) << "the build banner";
}

TEST_F(OrbisStartUp, WithoutTheRendererTheKernelIsStillMadeAndOneBoxIsShown) {
  // The library must be missing before the control starts, and stays so for the second control
  // below, since the object lives to the end of the test.
  RegistryWithout registry("libKSGraphics.so");
  ASSERT_TRUE(registry.Ready());
  ks::ui::ModalScript script;
  Orbis* control = Start(u"errorevent:on;messageevent:on");
  EXPECT_EQ(events.ErrorCodes(), std::vector<LONG>{kStartUpNoRenderer});
  ASSERT_EQ(script.MessageBoxes().size(), 1u);
  EXPECT_EQ(script.MessageBoxes()[0].text,
            u"There was an error trying to initialize the Kestrane rendering component.\n");
  EXPECT_EQ(script.MessageBoxes()[0].caption, u"Kestrane ");
  EXPECT_TRUE(control->IsInitialized());
  EXPECT_EQ(control->Renderer(), nullptr);
  ASSERT_NE(control->SceneLink(), nullptr);
  EXPECT_TRUE(control->SceneLink()->IsCreated());
  const auto messages = events.Messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(), u"KSGraphics feature not available"), messages.end());
  control->UpdateCursor(10, 10);
  EXPECT_EQ(control->CurrentCursor(), orbis3d::OrbisCursor::kWait) << "no renderer: always the wait cursor";
  // Asks the window system as well, so a control that only recorded the wait cursor without
  // setting it would fail.
  EXPECT_EQ(ks::ui::StandardResourceId(GetCursor()), 32514);
  ks::ComPtr<IDispatch> graphics;
  // A missing renderer is not an error for the caller: the call succeeds and hands back null, so
  // callers must test the pointer.
  EXPECT_EQ(control->get_KSGraphics(graphics.Put()), S_OK);
  EXPECT_EQ(graphics, nullptr);

  // Open mode 4 keeps the box away.
  prepare = [](Orbis& c) { c.SetOpenMode(4); };
  Start();
  // The script still holds the first control's box, so a count of 1 means that the second start
  // added none.
  EXPECT_EQ(script.MessageBoxes().size(), 1u);
}

TEST_F(OrbisStartUp, WithoutTheKernelItStaysUninitialisedAndEveryTickRetries) {
  RegistryWithout registry("libVantre.so");
  ASSERT_TRUE(registry.Ready());
  Orbis* control = Start(u"errorevent:on;messageevent:on");
  EXPECT_EQ(events.ErrorCodes(), (std::vector<LONG>{kStartUpNoKernel, kStartUpNoComponents}));
  EXPECT_FALSE(control->IsInitialized());
  EXPECT_FALSE(control->IsSceneReady());
  const auto messages = events.Messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(), u"--- INITIALIZATION FAILED ---"), messages.end());
  // Any tick of an uninitialised control tries again (and stops that timer).
  HWND window = nullptr;
  control->GetWindow(&window);
  // The timer id is the control number plus 1000. SendMessageW returns only after the window has
  // handled the message, so the retry is complete when the codes are compared, and the same pair
  // appears a second time.
  SendMessageW(window, WM_TIMER, static_cast<WPARAM>(control->ControlNumber() + 1000), 0);
  EXPECT_EQ(events.ErrorCodes(), (std::vector<LONG>{kStartUpNoKernel, kStartUpNoComponents, kStartUpNoKernel, kStartUpNoComponents}));
  EXPECT_FALSE(control->IsInitialized());
  EXPECT_EQ(events.Count(kOrbisEventControlInitialized), 0);
}

TEST_F(OrbisStartUp, TwoControlsTakeTheirOwnNumbersAndFolders) {
  Orbis* first = Start();
  Orbis* second = Start(nullptr, RECT{0, 300, 400, 480});
  EXPECT_NE(first->ControlNumber(), second->ControlNumber());
  ASSERT_NE(first->WorkFolder(), nullptr);
  ASSERT_NE(second->WorkFolder(), nullptr);
  EXPECT_NE(first->WorkFolder()->GetPath(), second->WorkFolder()->GetPath());
  EXPECT_TRUE(first->IsInitialized());
  EXPECT_TRUE(second->IsInitialized());
}

TEST_F(OrbisStartUp, AFolderLeftOverFromAnEarlierRunIsSkipped) {
  const int before = Start()->ControlNumber();
  // With a first number of 1, folders 2 and 3 already exist, so the next control has to settle on
  // 4. The folders must be made after the first control has shown where the numbering stands.
  const ks::wstring left1 = StartUpFolderOf(before + 1), left2 = StartUpFolderOf(before + 2);
  std::filesystem::create_directories(ks::ToUtf8(left1));
  std::filesystem::create_directories(ks::ToUtf8(left2));
  Orbis* control = Start(nullptr, RECT{0, 300, 400, 480});
  EXPECT_EQ(control->ControlNumber(), before + 3);
  EXPECT_TRUE(std::filesystem::exists(ks::ToUtf8(left1))) << "a folder of an earlier run is left alone";
  // These folders lie in the user's temporary folder; left there, they would make later controls
  // skip their numbers too.
  std::filesystem::remove_all(ks::ToUtf8(left1));
  std::filesystem::remove_all(ks::ToUtf8(left2));
}

TEST_F(OrbisStartUp, InsideABrowserTheFirstTickInitialises) {
  UseTestClock();
  // The host kind is judged from the process path, so the path has to be replaced before the
  // control starts. Here the file name is in capitals.
  prepare = [](Orbis& c) { c.SetProcessPath(u"/opt/browser/IEXPLORE.EXE"); };
  Orbis* control = Start();
  EXPECT_EQ(control->Host(), orbis3d::OrbisHostKind::kBrowserProgram);
  EXPECT_FALSE(control->IsInitialized()) << "the start-up timer has not ticked yet";
  Advance(10);  // 0 ms is raised to the shortest period, 10 ms
  EXPECT_TRUE(control->IsInitialized());
  // The post-start delay of 100 ms counts from the tick that initialised the control, not from
  // Start.
  Advance(100);
  EXPECT_EQ(events.Count(kOrbisEventControlInitialized), 1);
}

}  // namespace
