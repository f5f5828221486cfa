// The five newer kinds drawn into the off-screen frame: each figure lands
// where its geometry projects, and the screen note's label in its colour.
#include <functional>

#include "markups/iks_markup_3pt_angle.h"
#include "markups/iks_markup_3pt_circle.h"
#include "markups/iks_markup_draft_angle.h"
#include "markups/iks_markup_note.h"
#include "markups/iks_markup_note2d.h"
#include "markups/tests/markup_fixture.h"

namespace {

class MarkupKindsDrawTest : public MarkupTest {
 protected:
  void SetUp() override {
    MarkupTest::SetUp();
    host->SetBackground(0, 0, 0);
    host->FitView({-6, -6, -1}, {6, 6, 1}, false);
    ASSERT_TRUE(host->Render());
  }
  // The brightest pixel within 2 pixels of where p projects.
  uint32_t NearestLit(const GP_Point<double>& p) {
    double x = 0, y = 0;
    EXPECT_TRUE(host->Project(p, x, y));
    uint32_t best = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const uint32_t c = host->PixelAt(int(x) + dx, int(y) + dy) & 0xFFFFFF;
        if (((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) > ((best >> 16) & 0xFF) + ((best >> 8) & 0xFF) + (best & 0xFF))
          best = c;
      }
    return best;
  }
  void File(IUnknown* m) {
    VARIANT_BOOL res = VARIANT_FALSE;
    graph->InsertMarkup(m, &res);
    EXPECT_EQ(res, 1);
  }
};

TEST_F(MarkupKindsDrawTest, EachFigureIsDrawnWhereItProjects) {
  // One markup at a time, its label away from the point looked at.
  struct Case {
    const char* name;
    std::function<ks::ComPtr<IUnknown>()> make;
    GP_Point<double> lit;
  };
  const Case cases[] = {
      {"draft angle",
       [&] {
         ks::ComPtr<IKS_Markup2PtDraftAngle> a = NewKind<IKS_Markup2PtDraftAngle>(u"2ptdraftangle");
         a->SetFirstPoint(-4, -5, 0);
         a->SetSecondPoint(-5, -5, 0);
         a->SetPosition(5, 5, 0);
         a->SetDirection(ks::Bstr(u"-Y"));  // the axis leg down to (-5, -6, 0)
         return As<IUnknown>(a.Get());
       },
       {-5, -5.5, 0}},
      {"three-point angle",
       [&] {
         ks::ComPtr<IKS_Markup3PtAngle> a = NewKind<IKS_Markup3PtAngle>(u"3ptangle");
         a->SetFirstPoint(-1, -5, 0);
         a->SetVertexPoint(-5, -5, 0);
         a->SetSecondPoint(-5, -1, 0);
         a->SetPosition(5, 5, 0);
         return As<IUnknown>(a.Get());
       },
       {-3, -5, 0}},
      {"circle",
       [&] {
         ks::ComPtr<IKS_Markup3PtCircle> c = NewKind<IKS_Markup3PtCircle>(u"3ptcircle");
         c->SetPoint1(-3, -1, 0);
         c->SetPoint2(-1, -3, 0);
         c->SetPoint3(-5, -3, 0);
         double r = 0;
         c->ComputeRadius(&r);
         c->SetPosition(5, 5, 0);
         return As<IUnknown>(c.Get());
       },
       {-3, -5, 0}},  // the lowest point, not one picked
      {"note",
       [&] {
         ks::ComPtr<IKS_MarkupNote> n = NewKind<IKS_MarkupNote>(u"note");
         n->SetPoint(-5, -5, 0);
         n->SetPosition(5, 5, 0);
         n->SetText(ks::Bstr(u"Note"));
         return As<IUnknown>(n.Get());
       },
       {-2.5, -2.5, 0}},  // on the leader
  };
  for (const Case& c : cases) {
    graph->Clear();
    VARIANT_BOOL ok = VARIANT_FALSE;
    graph->Init(host->Control(), nullptr, &ok);
    ASSERT_TRUE(host->Render());
    EXPECT_EQ(NearestLit(c.lit), 0u) << c.name;
    const ks::ComPtr<IUnknown> m = c.make();
    File(m.Get());
    ASSERT_TRUE(host->Render());
    const uint32_t lit = NearestLit(c.lit);
    EXPECT_NE(lit, 0u) << c.name;
  }
  // The screen note's label at its fractions of the frame, in its colour.
  ks::ComPtr<IKS_MarkupNote2D> screen = NewKind<IKS_MarkupNote2D>(u"note2d");
  screen->SetPosition(0.05, 0.9);
  screen->SetText(ks::Bstr(u"Screen"));
  screen->SetColor(1, 0, 1);
  File(screen.Get());
  ASSERT_TRUE(host->Render());
  EXPECT_EQ(host->PixelAt(int(0.05 * kWidth) + 4, int(0.9 * kHeight) + 4) & 0xFFFFFF, 0xFF00FFu);
}

}  // namespace
