// The mouse record's two tests, and the handle-hover flag kept apart per
// thread and per handler class.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/ui/cursor_icon.h"
#include "viewer2d/src/control/plover_module.h"
#include "viewer2d/src/modes/plv_input_handler.h"

namespace plover_test {
namespace {

using plover::PlvHandleHoverFlag;
using plover::PlvMouseState;

// Asking for 0 means no modifier may be held, so held 1 fails. Any other value needs all its bits
// and ignores extra ones: held 5 meets 1 and 4, while held 1 doesn't meet 3.
TEST(PlvRoutingMouseState, ModifiersAreMatchesExactlyOrEveryAskedBit) {
  struct Case {
    uint32_t held, asked;
    bool expected;
  } cases[] = {
      {0, 0, true},  {1, 0, false}, {1, 1, true},  {5, 1, true},  {5, 4, true},
      {2, 1, false}, {3, 3, true},  {1, 3, false}, {7, 6, true},  {4, 2, false},
  };
  for (const Case& c : cases) {
    PlvMouseState state;
    state.modifiers = c.held;
    EXPECT_EQ(state.ModifiersAre(c.asked), c.expected) << "held " << c.held << " asked " << c.asked;
  }
}

// Unlike the modifiers, one matching bit is enough here: with only the middle button down, a mask
// of left and middle is met.
TEST(PlvRoutingMouseState, ButtonDownTestsAnyBitOfTheMask) {
  PlvMouseState state;
  EXPECT_FALSE(state.ButtonDown(7));
  state.buttons = plover::kPlvMiddleButton;
  EXPECT_TRUE(state.ButtonDown(plover::kPlvMiddleButton));
  EXPECT_TRUE(state.ButtonDown(plover::kPlvLeftButton | plover::kPlvMiddleButton));
  EXPECT_FALSE(state.ButtonDown(plover::kPlvLeftButton));
}

// Empty types that serve only as template arguments, each selecting its own flag.
struct MarkupSide {};
struct DrawingSide {};

TEST(PlvRoutingHandleHover, OneFlagPerThreadAndHandlerClass) {
  PlvHandleHoverFlag<MarkupSide>() = true;
  EXPECT_FALSE(PlvHandleHoverFlag<DrawingSide>()) << "the classes share no flag";
  // Starts true so that the check fails unless the thread really read a clear flag.
  bool otherThreadSaw = true;
  std::thread other([&] {
    otherThreadSaw = PlvHandleHoverFlag<MarkupSide>();
    PlvHandleHoverFlag<MarkupSide>() = false;
  });
  other.join();
  EXPECT_FALSE(otherThreadSaw) << "another control's window thread starts clear";
  EXPECT_TRUE(PlvHandleHoverFlag<MarkupSide>()) << "and leaves this thread's flag alone";
  // Later tests may run on this same thread, so the flag is put back.
  PlvHandleHoverFlag<MarkupSide>() = false;
}

// Controls are made on their windows' threads, and each navigator loads
// the module's cursors: every thread gets the one shared handle of each.
TEST(PlvNavigatorCursors, TheModuleCursorsAreOneHandleEachAcrossThreads) {
  static constexpr WORD kIds[] = {104, 201, 202};
  std::vector<std::thread> threads;
  // The size is fixed before the threads start and each writes only its own three places, so no
  // lock is needed: thread 2 fills 6, 7 and 8. The results are read after all the joins.
  std::vector<HCURSOR> seen(8 * 3);
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&seen, t] {
      for (int i = 0; i < 3; ++i) seen[t * 3 + i] = plover::ModuleCursor(kIds[i]);
    });
  for (std::thread& t : threads) t.join();
  // The first thread's handles serve as the reference, and the other seven threads must have
  // received the same ones.
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(seen[i], nullptr) << kIds[i];
    const ks::ui::CursorPicture* picture = ks::ui::CursorPictureOf(seen[i]);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->resourceId, kIds[i]);
    for (int t = 1; t < 8; ++t) EXPECT_EQ(seen[t * 3 + i], seen[i]) << kIds[i];
  }
}

}  // namespace
}  // namespace plover_test
