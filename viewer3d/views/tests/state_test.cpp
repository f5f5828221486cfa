/*
 * Checks what a view state stores: a next-state name of limited length, a camera of its own, and
 * its numbering. The numbers come from a counter shared by all states, so the numbering case
 * resets it before it expects an exact value.
 */
#include <gtest/gtest.h>

#include "viewer3d/views/ox_state.h"
#include "viewer3d/views/ox_viewport.h"

namespace {

TEST(ViewportState, NextStateNameKeepsItsFirst240Characters) {
  OX_State state;
  const ks::wstring text(300, u'n');
  state.SetNextStateName(text.c_str());
  EXPECT_EQ(ks::wstring(state.GetNextStateName()), text.substr(0, 240));
  // A shorter name after a longer one shows that no old characters remain behind it.
  state.SetNextStateName(u"short");
  EXPECT_EQ(ks::wstring(state.GetNextStateName()), u"short");  // the rest is cleared
}

TEST(ViewportState, SetCameraIfNoneKeepsTheFirstCamera) {
  GL_Camera first, second;
  first.SetEye(GP_Point<double>(1, 2, 3));
  second.SetEye(GP_Point<double>(7, 8, 9));
  OX_State state;
  state.SetCameraIfNone(nullptr);
  EXPECT_FALSE(state.HasCamera());
  state.SetCameraIfNone(&first);
  state.SetCameraIfNone(&second);
  ASSERT_TRUE(state.HasCamera());
  EXPECT_TRUE(state.GetCamera()->Equals(first));
  EXPECT_NE(state.GetCamera(), &first);  // a copy
}

TEST(ViewportState, CopiesOwnTheirCameraAndNumbersCount) {
  GL_Camera camera;
  OX_State state(camera);
  // Numbered before the copy is made, so that the equality below compares an assigned number.
  state.AssignStateNumber();
  OX_State copy(state);
  EXPECT_EQ(copy.GetStateNumber(), state.GetStateNumber());
  EXPECT_GE(state.GetSerial(), 100);
  EXPECT_NE(copy.GetCamera(), state.GetCamera());
  // The reset makes the next number 100 whatever other tests have used up.
  OX_State::ResetStateNumbers();
  OX_State next;
  next.AssignSerial();
  EXPECT_EQ(next.GetStateNumber(), 100);

  GL_Viewport none;
  copy.CaptureCamera(none);  // a record without camera leaves none
  EXPECT_FALSE(copy.HasCamera());
}

}  // namespace
