// The load thread against the window thread, without a renderer (so the
// drawing stack stays out of a ThreadSanitizer run): two controls, a repeat
// request, a failed load, CloseLoading and a control destroyed mid-load.
#include <gtest/gtest.h>

#include "platform/base/lasterror.h"
#include "platform/base/wintime.h"
#include "platform/ui/modal_script.h"
#include "testing/box_model.h"
#include "viewer3d/src/control/orbis_process.h"
#include "viewer3d/tests/orbis_fixture.h"

namespace {

using orbis_test::OrbisFixture;
using orbis_test::RegistryWithout;

class OrbisLoadThread : public OrbisFixture {
 protected:
  void SetUp() override {
    OrbisFixture::SetUp();
    ASSERT_TRUE(registry_.Ready());
    ASSERT_TRUE(ks::testing::WriteBoxQvm(dir_.File("box.qvm")));
  }
  Orbis* StartQuiet() {
    Orbis* control = Start(u"errorevent:on");
    EXPECT_TRUE(control->IsInitialized());
    return control;
  }
  LONG Import(Orbis* control, const std::string& path) {
    LONG result = -2;
    control->SceneImportFile(ks::Bstr(ks::ToUtf16(path).c_str()), &result);
    return result;
  }
  bool PumpUntilCompleted(int count) {
    const DWORD until = GetTickCount() + 20000;
    while (events.Count(kOrbisEventImportModelCompleted) < count && GetTickCount() < until) {
      Pump();
      Sleep(2);
    }
    return events.Count(kOrbisEventImportModelCompleted) >= count;
  }

  ks::ui::ModalScript script_;  // the missing renderer's box
  RegistryWithout registry_{"libKSGraphics.so"};
  ks::testing::ScratchFolder dir_;
};

TEST_F(OrbisLoadThread, TwoControlsLoadOneAtATimeAndTheRefusedOneRetries) {
  Orbis* first = StartQuiet();
  Orbis* second = StartQuiet();
  ASSERT_TRUE(first->StartLoad(dir_.Wide("box.qvm").c_str()));
  EXPECT_FALSE(first->StartLoad(dir_.Wide("box.qvm").c_str()));  // a repeat request of its own
  EXPECT_FALSE(first->LoadPending());
  EXPECT_FALSE(second->StartLoad(dir_.Wide("box.qvm").c_str()));
  EXPECT_TRUE(second->LoadPending());
  ASSERT_TRUE(PumpUntilCompleted(1));
  EXPECT_FALSE(orbis3d::OrbisProcess::Instance().loaderBusy.load());
  // The retry reloads the second control's current document.
  ASSERT_TRUE(second->StartLoad(second->CurrentDocument().c_str()));
  EXPECT_FALSE(second->LoadPending());
  ASSERT_TRUE(PumpUntilCompleted(2));
  EXPECT_GE(Orbis::LastLoadResult(), 0);
}

TEST_F(OrbisLoadThread, AFailedLoadAndCloseLoadingEachCompleteOnce) {
  Orbis* control = StartQuiet();
  events.events.clear();  // the start-up's report of the missing renderer
  EXPECT_EQ(Import(control, dir_.File("absent.qvm")), -1);
  EXPECT_EQ(events.Count(kOrbisEventImportModelCompleted), 1);
  EXPECT_EQ(events.ErrorCodes(), std::vector<LONG>{0});
  EXPECT_EQ(control->CloseLoading(ks::Bstr(u"/host/own.stp")), S_OK);
  EXPECT_EQ(events.Count(kOrbisEventImportModelCompleted), 2);
  EXPECT_EQ(events.events.back().args.at(0).lVal, 0);
  EXPECT_GE(Import(control, dir_.File("box.qvm")), 0);
}

// A thread that cannot be made: the system's error with 0xC00402EE, and the
// completion still runs once, with -1 (not the result of the load before).
TEST_F(OrbisLoadThread, AThreadThatCannotStartIsReportedAndCompletesWithMinusOne) {
  Orbis* control = StartQuiet();
  ASSERT_GE(Import(control, dir_.File("box.qvm")), 0);
  events.events.clear();
  control->SetThreadStarterForTesting(
      [](LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE, LPVOID, DWORD, LPDWORD) -> HANDLE {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
      });
  EXPECT_EQ(Import(control, dir_.File("box.qvm")), -1);
  EXPECT_EQ(events.ErrorCodes(), std::vector<LONG>{static_cast<LONG>(0xC00402EE)});
  ASSERT_EQ(events.Count(kOrbisEventImportModelCompleted), 1);
  EXPECT_EQ(events.events.back().args.at(0).lVal, -1);
  EXPECT_FALSE(orbis3d::OrbisProcess::Instance().loaderBusy.load());
  control->SetThreadStarterForTesting(&CreateThread);
  EXPECT_GE(Import(control, dir_.File("box.qvm")), 0);
}

TEST_F(OrbisLoadThread, AControlDestroyedWhileLoadingWaitsForItsThread) {
  Orbis* control = StartQuiet();
  ASSERT_TRUE(control->StartLoad(dir_.Wide("box.qvm").c_str()));
  Stop(0);
  EXPECT_TRUE(control->LoadThreadDone());
  EXPECT_FALSE(orbis3d::OrbisProcess::Instance().loaderBusy.load());
}

}  // namespace
