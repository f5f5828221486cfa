// The registry of live controls under threads (run by scripts/test-threads
// under ThreadSanitizer): controls made, entered, resized and released on
// two threads while a third looks them up and holds what it finds.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/com/apartment.h"
#include "platform/com/comobject.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/live/orbis_live_controls.h"

namespace {

using orbis3d::LiveControlKey;
using orbis3d::LiveControls;

TEST(LiveControlThreads, LookupsHoldOnlyLiveControlsWhileOthersComeAndGo) {
  constexpr int kRounds = 200;
  std::atomic<bool> done{false};
  std::atomic<int> found{0};
  auto churn = [](int seed) {
    ks::ComInit com;
    for (int i = 0; i < kRounds; ++i) {
      ks::ComPtr<Orbis> control = ks::MakeComObject<Orbis>();
      LiveControls::Instance().Enter(control.Get(), LiveControlKey(u"", u"", 100 + seed, 100 + i));
      LiveControls::Instance().Update(control.Get(), LiveControlKey(u"", u"", 200 + seed, 100 + i));
      // The last reference goes: the destructor removes the entry.
    }
  };
  std::thread lookups([&] {
    ks::ComInit com;
    while (!done) {
      ks::ComPtr<Orbis> control = LiveControls::Instance().Find(LiveControlKey(u"", u"", 200, 150));
      if (control) {
        ULONG count = control->AddRef();
        EXPECT_GE(count, 2u);  // ours and the one Find handed over
        control->Release();
        ++found;
      }
    }
  });
  std::thread a(churn, 0), b(churn, 1);
  a.join();
  b.join();
  done = true;
  lookups.join();
  EXPECT_EQ(LiveControls::Instance().Count(), 0u);
}

}  // namespace
