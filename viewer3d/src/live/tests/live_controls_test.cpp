// The registry of live controls with real controls in a headless host: the
// key, one control, two at one size, a resize, a destroyed control.
#include <gtest/gtest.h>

#include "viewer3d/src/live/orbis_live_controls.h"
#include "viewer3d/tests/orbis_fixture.h"

namespace {

using orbis3d::LiveControlKey;
using orbis3d::LiveControls;

TEST(LiveControlKey, NamesBackgroundAndRightAlignedSizesCutAt4095) {
  EXPECT_EQ(LiveControlKey(u"box.qvm", u"0 0 255", 5, 1234), u"box.qvm|0 0 255|  5|1234");
  EXPECT_EQ(LiveControlKey(u"", u"", 400, 300), u"||400|300");
  EXPECT_EQ(LiveControlKey(ks::wstring(5000, u'm'), u"b", 1, 1).size(), 4095u);
}

class LiveControl : public orbis_test::OrbisFixture {
 protected:
  ks::wstring KeyOf(Orbis* control, int width, int height) {
    ks::Bstr model, background;
    control->get_ModelName(model.Out());
    control->get_Background(background.Out());
    return LiveControlKey(ks::BstrView(model.Get()), ks::BstrView(background.Get()), width, height);
  }
  Orbis* Found(const ks::wstring& key) { return LiveControls::Instance().Find(key).Get(); }
};

TEST_F(LiveControl, OneControlAnswersEveryLookup) {
  Orbis* only = Start();
  ASSERT_EQ(LiveControls::Instance().Count(), 1u);
  EXPECT_EQ(Found(KeyOf(only, 400, 300)), only);
  EXPECT_EQ(Found(u"another|document|  1|  1"), only);
}

TEST_F(LiveControl, TwoAtOneSizeGiveTheFirstAndAResizeMovesTheKey) {
  Orbis* first = Start();
  Orbis* second = Start();
  ASSERT_EQ(LiveControls::Instance().Count(), 2u);
  EXPECT_EQ(Found(KeyOf(first, 400, 300)), first);
  HWND window = nullptr;
  second->GetWindow(&window);
  ASSERT_NE(window, nullptr);
  MoveWindow(window, 0, 0, 250, 120, TRUE);
  Pump();
  EXPECT_EQ(Found(KeyOf(second, 250, 120)), second);
  EXPECT_EQ(Found(KeyOf(first, 400, 300)), first);
  // No entry of exactly this key: the first whose key, cut before its
  // last "|", sorts at or after it ("||250" before "||400").
  EXPECT_EQ(Found(KeyOf(first, 200, 999)), second);
  EXPECT_EQ(Found(u"\xFFFF"), nullptr);  // sorts after every key
}

TEST_F(LiveControl, ADestroyedControlIsNeverReturned) {
  Orbis* first = Start();
  Orbis* second = Start();
  Stop(0);
  EXPECT_EQ(LiveControls::Instance().Count(), 1u);
  EXPECT_EQ(Found(KeyOf(first, 400, 300)), second);
  Stop(1);
  EXPECT_EQ(LiveControls::Instance().Count(), 0u);
  EXPECT_EQ(Found(KeyOf(second, 400, 300)), nullptr);
}

}  // namespace
