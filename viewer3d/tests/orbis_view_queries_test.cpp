// What the control tells about its view: whether the loaded scene is flat,
// the view matrix of a camera, and its new size to the markup graph.
#include <gtest/gtest.h>

#include <array>

#include "markups/iks_markup_note2d.h"
#include "viewer3d/iox_event_sinks.h"
#include "viewer3d/tests/orbis_input_fixture.h"
#include "testing/box_model.h"
#include "viewer3d/tests/orbis_settings_fixture.h"

namespace {

class OrbisFlatScene : public orbis_test::OrbisSettingsFixture {
 protected:
  VARIANT_BOOL Flat(Orbis* control) {
    VARIANT_BOOL flat = static_cast<VARIANT_BOOL>(7);
    EXPECT_EQ(control->SceneCheck2D(&flat), S_OK);
    return flat;
  }
  void Import(Orbis* control, const std::string& file) {
    LONG result = -2;
    control->SceneImportFile(ks::Bstr(ks::ToUtf16(file).c_str()), &result);
    ASSERT_GE(result, 0) << file;
  }
};

// Each load sets the flag from the whole scene, when the control checks for
// flat scenes ("Auto 2D TopView", on unless the user turned it off).
TEST_F(OrbisFlatScene, EachLoadTellsWhetherTheSceneIsFlat) {
  ASSERT_TRUE(ks::testing::WriteBoxQvm(folder_.File("plate.qvm"), 0));
  ASSERT_TRUE(ks::testing::WriteBoxQvm(folder_.File("box.qvm")));
  struct Case {
    const WCHAR* checks;
    std::vector<std::string> loads;
    VARIANT_BOOL flat;
  };
  const Case cases[] = {
      {nullptr, {}, VARIANT_FALSE},
      {nullptr, {"plate.qvm"}, VARIANT_TRUE},
      {nullptr, {"box.qvm"}, VARIANT_FALSE},
      {nullptr, {"plate.qvm", "box.qvm"}, VARIANT_FALSE},
      {u"0", {"plate.qvm"}, VARIANT_FALSE},
  };
  for (const Case& c : cases) {
    if (c.checks) PutSetting(u"Auto 2D TopView", c.checks);
    Orbis* control = Start(u"errorevent:on");
    for (const std::string& file : c.loads) Import(control, folder_.File(file));
    EXPECT_EQ(Flat(control), c.flat) << c.loads.size() << " loads, checks " << (c.checks ? "off" : "on");
    Stop(controls_.size() - 1);
  }
  EXPECT_EQ(Start()->SceneCheck2D(nullptr), E_POINTER);
}

class OrbisViewMatrix : public orbis_test::OrbisInputFixture {};

TEST_F(OrbisViewMatrix, TwelveFloatsFromTheEyeTheTargetAndTheUpDirection) {
  Orbis* control = StartInput();
  GL_Camera& camera = *control->ActiveViewport()->GetCamera();
  using Floats = std::array<float, 12>;
  struct Case {
    GP_Point<double> eye, target;
    GP_UnitVector<double> up;
    Floats matrix;  // side, up, forward, eye
  };
  const Case cases[] = {
      {{0, 0, 10}, {0, 0, 0}, {0, 1, 0}, {-1, 0, 0, 0, 1, 0, 0, 0, -1, 0, 0, 10}},
      {{10, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, -1, 0, 0, 0, 1, -1, 0, 0, 10, 0, 0}},
      {{1, 2, 3}, {1, 2, -7}, {1, 0, 0}, {0, 1, 0, 1, 0, 0, 0, 0, -1, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    camera.SetTarget(c.target);
    camera.SetEye(c.eye);
    camera.SetUp(c.up);
    camera.UpdateFrame();
    Floats matrix{};
    ASSERT_EQ(control->GetViewMatrix(-1, nullptr, matrix.data()), S_OK);
    for (size_t i = 0; i < matrix.size(); ++i) EXPECT_NEAR(matrix[i], c.matrix[i], 1e-6) << "float " << i;
  }
  EXPECT_EQ(control->GetViewMatrix(-1, nullptr, nullptr), E_POINTER);
}

class OrbisResize : public orbis_test::OrbisInputFixture {};

// A screen note being placed follows the pointer as a share of the view's
// size, which the markup graph hears of when the control is resized, also
// when it does not hold the control's events (a host took them back); no
// frame has told it (no message is handled between the insertion and the
// move).
TEST_F(OrbisResize, TheMarkupGraphHearsTheNewSize) {
  Orbis* control = StartInput();
  ks::ComPtr<IUnknown> markup;
  ASSERT_EQ(control->SceneCreateMarkup(ks::Bstr(u"note2d"), markup.Put()), S_OK);
  ks::ComPtr<IKS_MarkupNote2D> note = markup.As<IKS_MarkupNote2D>();
  ks::ComPtr<IOX_UserEventSink> placing = markup.As<IOX_UserEventSink>();
  ASSERT_TRUE(note && placing);
  ASSERT_EQ(control->SceneInsertMarkup(markup.Get()), S_OK);
  ASSERT_EQ(control->CaptureUserEvents(nullptr), S_OK);
  SendMessageW(window_, WM_SIZE, SIZE_RESTORED, MAKELPARAM(200, 100));
  VARIANT_BOOL taken = VARIANT_FALSE;
  placing->OnMouseMove(50, 75, &taken);
  EXPECT_EQ(taken, VARIANT_TRUE);
  double x = -1, y = -1;
  note->get_PositionX(&x);
  note->get_PositionY(&y);
  EXPECT_DOUBLE_EQ(x, 0.25);
  EXPECT_DOUBLE_EQ(y, 0.75);
  control->AbortMarkupEditing();
}

}  // namespace
