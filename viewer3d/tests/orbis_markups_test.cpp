// The control's markup members over the markup module's own graph: made
// on the first create and reused, what is found before there is one, the
// messages, the refused non-markup, and a missing module with and without
// the quiet flag.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/paint.h"
#include "viewer3d/tests/orbis_fixture.h"

namespace {

using orbis_test::OrbisFixture;
using orbis_test::RegistryWithout;

// Drives the control's markup members on a started control and checks what they return, whether a
// markup graph exists afterwards, and which texts and error codes reach the host. The controls
// start with message and error events on, so Heard can look through what the fixture's event sink
// has collected. The graph comes into being lazily through the create members, and several tests
// depend on whether that has happened yet. A test that still holds a markup at its end resets the
// pointer before the control goes.
class OrbisMarkups : public OrbisFixture {
 protected:
  Orbis* StartWithMessages() { return Start(u"messageevent:on;errorevent:on"); }
  // Compares whole texts and searches everything collected since the events were last cleared, so
  // a check that a text was not heard has to come before the step that sends it.
  bool Heard(const char16_t* message) const {
    const auto texts = events.Messages();
    return std::find(texts.begin(), texts.end(), ks::wstring(message)) != texts.end();
  }
  // Paints the control, which clears its full-redraw request.
  void Paint(Orbis* control) { RedrawWindow(control->ControlWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }
};

TEST_F(OrbisMarkups, TheFirstCreateMakesTheGraphTheNextReusesIt) {
  Orbis* control = StartWithMessages();
  ks::ComPtr<IUnknown> first, second, unknown;
  ASSERT_EQ(control->SceneCreateMarkup(ks::Bstr(u"distance"), first.Put()), S_OK);
  ASSERT_TRUE(first);
  IMarkupGraph* graph = control->MarkupGraph();
  ASSERT_NE(graph, nullptr);
  control->SceneCreateMarkup(ks::Bstr(u"distance"), second.Put());
  EXPECT_TRUE(second);
  EXPECT_EQ(control->MarkupGraph(), graph);
  EXPECT_FALSE(Heard(u"Error: Mark-Up Type not available"));
  // An unknown kind still gives S_OK; the null pointer and the message are the signs of failure,
  // so a caller has to test the pointer.
  EXPECT_EQ(control->SceneCreateMarkup(ks::Bstr(u"no such kind"), unknown.Put()), S_OK);
  EXPECT_FALSE(unknown);
  EXPECT_TRUE(Heard(u"Error: Mark-Up Type not available"));
  // The markups hold the control: they go before it.
  first.Reset(), second.Reset();
}

TEST_F(OrbisMarkups, WithoutAGraphNothingIsFoundAndNoneIsMade) {
  Orbis* control = StartWithMessages();
  ks::ComPtr<IUnknown> found;
  EXPECT_EQ(control->SceneFindMarkup(ks::Bstr(u"mine"), found.Put()), S_OK);
  EXPECT_FALSE(found);
  control->SceneGetFirstMarkup(found.Put());
  EXPECT_FALSE(found);
  control->SceneGetMarkup(1, found.Put());
  EXPECT_FALSE(found);
  // The start values differ from the expected results, 0 against -1 here and 9 against 0 below, so
  // a member that left its result unwritten would be noticed.
  LONG res = 0;
  EXPECT_EQ(control->SceneDeleteMarkup(5, &res), S_OK);
  EXPECT_EQ(res, -1);
  LONG n = 9;
  control->SceneClearMarkup(ks::Bstr(u"all"), &n);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(control->MarkupGraph(), nullptr) << "only the create members make the graph";
}

TEST_F(OrbisMarkups, AClearRemovingNothingDrawsNothingAndANonMarkupIsRefused) {
  Orbis* control = StartWithMessages();
  ks::ComPtr<IUnknown> markup;
  control->SceneCreateMarkup(ks::Bstr(u"distance"), markup.Put());
  ASSERT_TRUE(markup);
  // Creating the markup may leave a redraw pending; painting first lets the later check speak for
  // the clear alone.
  Paint(control);
  ASSERT_FALSE(control->FullRedrawPending());
  LONG n = 9;
  ASSERT_EQ(control->SceneClearMarkup(ks::Bstr(u"[777]"), &n), S_OK);
  EXPECT_EQ(n, 0);
  EXPECT_FALSE(control->FullRedrawPending());
  // A live object that is no markup gets the same code as a null pointer.
  EXPECT_EQ(control->SceneInsertMarkup(events.Identity()), E_INVALIDARG);
  EXPECT_EQ(control->SceneInsertMarkup(nullptr), E_INVALIDARG);
  LONG res = 0;
  control->SceneDeleteMarkup(777, &res);
  EXPECT_EQ(res, -1) << "no such markup";
  markup.Reset();
}

TEST_F(OrbisMarkups, AMissingModuleIsReportedUnlessQuiet) {
  // Has to be in place before either control looks for the module.
  RegistryWithout registry("libOmbra.so");
  ASSERT_TRUE(registry.Ready());
  Orbis* quiet = StartWithMessages();
  quiet->SetQuietMarkupCreation(true);
  events.events.clear();  // the start-up banner
  ks::ComPtr<IUnknown> markup;
  EXPECT_EQ(quiet->SceneCreateMarkup(ks::Bstr(u"distance"), markup.Put()), S_OK);
  EXPECT_FALSE(markup);
  EXPECT_TRUE(events.ErrorCodes().empty());
  EXPECT_TRUE(events.Messages().empty());

  Orbis* told = StartWithMessages();
  // Drops what came before, so that the count of one below belongs to this create.
  events.events.clear();
  EXPECT_EQ(told->SceneCreateMarkupXML(ks::Bstr(u"<ks:MARKUP/>"), markup.Put()), S_OK);
  EXPECT_FALSE(markup);
  ASSERT_EQ(events.ErrorCodes().size(), 1u);
  // The codes are collected as signed LONGs, where this one is negative; the cast lets it compare
  // with the unsigned literal.
  EXPECT_EQ(static_cast<ULONG>(events.ErrorCodes()[0]), 0xC00401FFu);
  EXPECT_TRUE(Heard(u"Markup feature not available"));
  EXPECT_FALSE(Heard(u"Error: Mark-Up Type not available")) << "no graph, no type to look for";
}

// Nothing there takes the mouse, with or without the markup graph, and
// every delivery ends its scene: a paint afterwards still draws.
TEST_F(OrbisMarkups, ForwardedMouseEventsFindNothingAndLeaveNoSceneOpen) {
  using Forwarder = bool (*)(Orbis&, OX_Viewport&);
  const Forwarder forwarders[] = {
      [](Orbis& c, OX_Viewport& v) { return c.ForwardLButtonDown(10, 10, v); },
      [](Orbis& c, OX_Viewport& v) { return c.ForwardLButtonUp(10, 10, v); },
      [](Orbis& c, OX_Viewport& v) { return c.ForwardLButtonDblClk(10, 10, v); },
      [](Orbis& c, OX_Viewport& v) { return c.ForwardRButtonDown(10, 10, v); },
      [](Orbis& c, OX_Viewport& v) { return c.ForwardMButtonDown(10, 10, v); },
      [](Orbis& c, OX_Viewport& v) { return c.ForwardMouseNoMove(10, 10, v); },
      [](Orbis& c, OX_Viewport& v) { return c.ForwardEditByMouse(10, 10, v); },
      [](Orbis& c, OX_Viewport& v) { return c.CheckHyperlinkAt(10, 10, v); },
  };
  Orbis* control = StartWithMessages();
  // The round without a graph has to come first, because the graph stays with the control once
  // made.
  for (bool withGraph : {false, true}) {
    SCOPED_TRACE(withGraph ? "with the graph" : "without a graph");
    if (withGraph) {
      ASSERT_TRUE(control->CreateMarkupGraph());
    }
    for (size_t i = 0; i < std::size(forwarders); ++i) {
      EXPECT_FALSE(forwarders[i](*control, *control->ActiveViewport())) << "forwarder " << i;
      VARIANT_BOOL begun = VARIANT_FALSE;
      // Beginning a scene serves as the probe: it succeeds if the forwarder closed its own. The
      // EndScene below keeps the probe from spoiling the next round.
      control->Renderer()->BeginScene(VARIANT_FALSE, &begun);
      EXPECT_EQ(begun, VARIANT_TRUE) << "forwarder " << i << " ended its scene";
      control->Renderer()->EndScene(VARIANT_FALSE);
    }
    EXPECT_FALSE(control->MarkupEditedByMouse());
    EXPECT_FALSE(control->OverMarkupHyperlink());
  }
}

}  // namespace
