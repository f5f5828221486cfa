// The node objects' looks on the real kernel with qvm-dump's sample:
// colours, transparency, display modes, visibility, element kinds, section
// membership, highlight, and the command records and events they leave.
#include <gtest/gtest.h>

#include <functional>

#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/tests/scene_objects_fixture.h"

namespace {

// Loads the sample afresh for each test and finds its one assembly with three instances. Tests
// change an instance through its node object, then compare the node's answers with the bits the
// scene link reports, the recorded commands and the counted events.
class NodeLook : public orbis_test::SampleScene {
 protected:
  // A failed ASSERT here keeps gtest from running the test body, so the tests can index
  // instances[0] to instances[2] without checking.
  void SetUp() override {
    SampleScene::SetUp();
    control = LoadSample();
    ASSERT_NE(control, nullptr);
    ks::ComPtr<IKS_Node> root;
    control->SceneGetRootNode(root.Put());
    assembly = Child(root.Get());
    instances = Children(assembly.Get());
    ASSERT_EQ(instances.size(), 3u);
  }
  // Asks the scene link by the node's GUID instead of the node itself, which gives the tests a
  // second source to hold the node's answers against.
  ULONG Bits(IKS_Node* node) { return control->SceneLink()->GetEntityRenderMode(GuidOf(node).Get(), 1); }
  // Keeps the order in which RecordedCommands is walked; callers rely on it when they take back()
  // as the latest record.
  std::vector<std::string> Recorded(const char* word) const {
    std::vector<std::string> texts;
    for (const auto& [id, record] : control->RecordedCommands())
      if (record.word == word) texts.push_back(record.text);
    return texts;
  }

  Orbis* control = nullptr;
  ks::ComPtr<IKS_Node> assembly;
  std::vector<ks::ComPtr<IKS_Node>> instances;
};

TEST_F(NodeLook, DisplayModesSetTheirBitsAndRecordTheirNames) {
  struct Case {
    SHORT mode;
    ULONG bit;
    const char* recorded;
  };
  // The mask 0x8C31F covers ten bits, and one of them may remain. All cases run on the same node,
  // so each mode must also clear its predecessor's bit: after mode 4, 0x10 is set and the 0x4 of
  // mode 2 is gone.
  for (const Case& c : {Case{7, 0x2, "Smooth"}, Case{2, 0x4, "WireFrames"}, Case{4, 0x10, "HiddenLines"},
                        Case{12, 0x200, "SurfaceAnalysis"}}) {
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(instances[2]->SetShadingMode(c.mode), S_OK);
    SHORT mode = -1;
    instances[2]->get_ShadingMode(&mode);
    EXPECT_EQ(mode, c.mode);
    const ULONG bits = Bits(instances[2].Get());
    EXPECT_EQ(bits & 0x8C31F, c.bit) << "only the mode's display bit";
    ULONG flags = 0;
    instances[2]->get_ShadingFlags(&flags);
    // Compared without the mask: the node has to report the whole word, not just the display bits.
    EXPECT_EQ(flags, bits);
    EXPECT_EQ(Recorded("SHADING").back(), c.recorded);
  }
  // Checked after mode 12 has followed mode 4, so a later mode does not bring the gradient back.
  EXPECT_TRUE(control->OneColorBackground()) << "hidden lines turn the gradient off";

  VARIANT_BOOL hidden = VARIANT_FALSE;
  instances[2]->IsHidden(&hidden);
  EXPECT_EQ(hidden, VARIANT_FALSE);
  // Mode 0 leaves no display bit and no 0x1000, and the node then counts as hidden. The check just
  // before shows it was visible until this call.
  EXPECT_EQ(instances[2]->SetShadingMode(0), S_OK);
  EXPECT_EQ(Bits(instances[2].Get()) & (0x8C31F | 0x1000), 0u);
  instances[2]->IsHidden(&hidden);
  EXPECT_EQ(hidden, VARIANT_TRUE);
  // Five mode changes have run by now, the four cases and mode 0, and each should raise at least
  // one event of both kinds.
  EXPECT_GE(events.Count(kOrbisEventUpdatePart), 5);
  EXPECT_GE(events.Count(kOrbisEventUpdatePartElement), 5);
}

// A shading change walks the scene only when a highlight may have come since
// the last one; each way of setting one is still cleared by the next change.
TEST_F(NodeLook, EveryShadingChangeClearsTheHighlightsSetSinceTheLast) {
  const ks::Bstr first = GuidOf(instances[0].Get());
  const struct {
    const char* name;
    std::function<void()> highlight;
  } ways[] = {
      {"Hilight", [&] { instances[0]->Hilight(VARIANT_TRUE); }},
      {"Select", [&] { instances[0]->Select(); }},
      {"the kernel itself", [&] {
         // Sets 0x80 directly in the kernel, past the node objects, so a note kept only by Hilight
         // and Select would miss this highlight.
         int err = 0;
         control->SceneLink()->Kernel3()->ApplyEntityRenderMode(first.Get(), 0, 0x80, &err);
       }},
  };
  // Puts one shading change behind the first highlight, so that every way is tested with nothing
  // else highlighted by the test since the last change.
  EXPECT_EQ(instances[2]->SetShadingMode(2), S_OK);
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    way.highlight();
    // Without this the cleared bit below would prove nothing.
    ASSERT_NE(Bits(instances[0].Get()) & 0x80, 0u);
    // The change is made on instances[2] while the highlight sits on instances[0]. From the second
    // pass on, mode 3 is already set, so repeating a mode must clear highlights too.
    EXPECT_EQ(instances[2]->SetShadingMode(3), S_OK);
    EXPECT_EQ(Bits(instances[0].Get()) & 0x80, 0u) << "every highlight goes";
    EXPECT_EQ(Bits(instances[2].Get()) & 0x8C31F, 0x8u);
  }
}

TEST_F(NodeLook, TransparencyIsCutAtBothEnds) {
  struct Case {
    float set, read;
  };
  // The low end drops to zero, 0.03 to 0, while the high end is held at 0.95, so a node never
  // becomes fully transparent through 0.99. Values between pass through.
  for (const Case& c : {Case{0.03f, 0.0f}, Case{0.99f, 0.95f}, Case{0.5f, 0.5f}}) {
    SCOPED_TRACE(c.set);
    instances[0]->SetTransparency(c.set);
    float t = -1;
    instances[0]->get_Transparency(&t);
    EXPECT_NEAR(t, c.read, 1e-4);
  }
}

TEST_F(NodeLook, HideTakesOnlyTrueAndAMixedAssemblyIsPartlyVisible) {
  KS_VisibilityStatus status = ksHidden;
  assembly->GetVisibilityStatus(&status);
  EXPECT_EQ(status, ksVisible);
  // One hidden instance of three is enough to turn the assembly's status from visible to partial.
  instances[0]->Hide(VARIANT_TRUE);
  assembly->GetVisibilityStatus(&status);
  EXPECT_EQ(status, ksPartialVisibility);
  instances[0]->GetVisibilityStatus(&status);
  EXPECT_EQ(status, ksHidden);
  instances[0]->Hide(static_cast<VARIANT_BOOL>(1));  // not VARIANT_TRUE: shows
  VARIANT_BOOL hidden = VARIANT_TRUE;
  instances[0]->IsHidden(&hidden);
  EXPECT_EQ(hidden, VARIANT_FALSE);
  // The record holds the meaning taken, not the raw value: the plain 1 is written as "false".
  EXPECT_EQ(Recorded("HIDE"), (std::vector<std::string>{"true", "false"}));
}

TEST_F(NodeLook, SectionMembershipAndTheHighlightsItClears) {
  instances[0]->Hilight(VARIANT_TRUE);
  instances[1]->Hilight(VARIANT_TRUE);
  EXPECT_EQ(events.Count(kOrbisEventHilightedPart), 2);
  EXPECT_NE(Bits(instances[0].Get()) & 0x80, 0u);
  EXPECT_NE(Bits(instances[1].Get()) & 0x80, 0u);
  // Neither highlighted instance is touched by this call, so a section change on one node clears
  // highlights across the scene.
  EXPECT_EQ(instances[2]->SetXSection(VARIANT_TRUE), S_OK);
  EXPECT_EQ(Bits(instances[0].Get()) & 0x80, 0u) << "every highlight goes";
  EXPECT_EQ(Bits(instances[1].Get()) & 0x80, 0u);
  // Nodes start cut (0x800 is in the bits of a new node); one taken out
  // leaves its assembly partly cut.
  VARIANT_BOOL cut = VARIANT_FALSE;
  instances[2]->GetXSection(&cut);
  EXPECT_EQ(cut, VARIANT_TRUE);
  KS_XSectionStatus status = ksPartial;
  assembly->GetXSectionStatus(&status);
  EXPECT_EQ(status, ksMaterialCut);
  instances[2]->SetXSection(VARIANT_FALSE);
  instances[2]->GetXSection(&cut);
  EXPECT_EQ(cut, VARIANT_FALSE);
  instances[2]->GetXSectionStatus(&status);
  EXPECT_EQ(status, ksMaterialShown);
  assembly->GetXSectionStatus(&status);
  EXPECT_EQ(status, ksPartial);
}

TEST_F(NodeLook, ColoursAndElementKinds) {
  // The integer form is rounded, not cut off: 0.5 * 255 = 127.5 reads back as 128.
  instances[0]->SetXSectionColor(1.0f, 0.5f, 0.0f);
  LONG r = 0, g = 0, b = 0;
  instances[0]->GetXSectionColorIntRGB(&r, &g, &b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 128);
  EXPECT_EQ(b, 0);
  instances[0]->SetExtColor(2.0f, 0.25f, 0.0f);
  float red = 0, green = 0;
  instances[0]->get_ExtColorRed(&red);
  instances[0]->get_ExtColorGreen(&green);
  EXPECT_EQ(red, 1.0f) << "clamped";
  EXPECT_EQ(green, 0.25f);

  // Counted after the colour changes, so events they may have raised don't enter the comparison.
  const int before = events.Count(kOrbisEventUpdatePart);
  const ULONG bits = Bits(instances[0].Get());
  // An unknown kind still succeeds in raising one update event, though no bit moves.
  instances[0]->SetDisplayEntityes(4, VARIANT_FALSE);
  EXPECT_EQ(Bits(instances[0].Get()), bits) << "kind 4 changes nothing";
  EXPECT_EQ(events.Count(kOrbisEventUpdatePart), before + 1);
  VARIANT_BOOL shown = VARIANT_FALSE;
  instances[0]->SetDisplayEntityes(3, VARIANT_FALSE);
  instances[0]->GetDisplayEntityes(3, &shown);
  EXPECT_EQ(shown, VARIANT_FALSE);
  // Kind 4 answers true even though false was just asked for it; shown is false from kind 3, so
  // the true has to be written by this call.
  instances[0]->GetDisplayEntityes(4, &shown);
  EXPECT_EQ(shown, VARIANT_TRUE);
}

}  // namespace
