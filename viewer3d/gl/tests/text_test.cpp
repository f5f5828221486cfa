/*
 * Covers the text objects, the raster font tables and the labels of the reference frame. The tests
 * check who owns a string, when a text gets measured, how colours and font heights are derived and
 * where labels land. The font tables are static and shared, so settings made through them outlast
 * the call, and the font test ends by deleting what it created.
 */
#include <gtest/gtest.h>

#include "viewer3d/gl/gl_raster_fonts.h"
#include "viewer3d/gl/gl_raster_text.h"
#include "viewer3d/gl/gl_reference_frame.h"
#include "viewer3d/gl/gl_text.h"

namespace {

// A made-up nonzero tag. Measuring yields sizes with it although no device context was created for
// it.
INT_PTR FakeTextContext() { return 0x1234; }

TEST(GLText, LengthIsCappedAndCopiesOwnTheirText) {
  GL_Text text;
  EXPECT_EQ(text.GetLength(), 0);
  EXPECT_TRUE(text.HasShadow());
  // The cap of 4080 applies to the reported length only; the stored string keeps its 5000
  // characters.
  EXPECT_EQ(text.SetText(ks::Bstr(std::u16string(5000, u'x'))), 4080);
  EXPECT_EQ(SysStringLen(text.GetText()), 5000u) << "the whole text is kept";
  EXPECT_EQ(text.SetPositionAndText(GP_Point<double>(1, 2, 3), ks::Bstr(u"abc")), 3);
  const GL_Text copy(text);
  // Different pointers show that the copy holds its own string, so clearing the source further
  // down leaves the copy intact.
  EXPECT_NE(copy.GetText(), text.GetText());
  EXPECT_EQ(copy.GetTextView(), u"abc");
  EXPECT_TRUE(copy.GetPosition().IsEqual(GP_Point<double>(1, 2, 3)));
  EXPECT_EQ(text.SetText(text.GetText()), 3) << "its own text, copied before the old one goes";
  EXPECT_EQ(text.GetTextView(), u"abc");
  text.SetText(nullptr);
  EXPECT_EQ(text.GetLength(), 0);
  EXPECT_EQ(copy.GetTextView(), u"abc");
}

TEST(GLRasterText, BoxColoursAndFonts) {
  GL_RasterText text;
  EXPECT_EQ(text.GetBoxColor(), GL_Color(0.9f, 0.9f, 0.4f));
  // From the box colour (0.9, 0.9, 0.4), lightening matches a factor of 1.4: blue gives 0.56, and
  // red would give 1.26 but stops at 1.
  EXPECT_NEAR(text.GetLightColor().Red(), 1.0, 1e-6);
  EXPECT_NEAR(text.GetLightColor().Blue(), 0.56, 1e-6);
  // The dark shade does not use one factor for all channels: red is 0.6 of 0.9, blue is 0.7 of
  // 0.4.
  EXPECT_NEAR(text.GetDarkColor().Red(), 0.54, 1e-6);
  EXPECT_NEAR(text.GetDarkColor().Blue(), 0.28, 1e-6);
  // The answer is not the index that was passed: font 3 returns 19.
  EXPECT_EQ(text.SetFont(3), 19);
  EXPECT_EQ(text.GetFontIndex(), 3);
  // This also switches the text to window coordinates and sets z to 0.
  text.SetWindowPosition(15, 25);
  EXPECT_TRUE(text.InWindowCoordinates());
  EXPECT_TRUE(text.GetPosition().IsEqual(GP_Point<double>(15, 25, 0)));
}

TEST(GLRasterText, MeasuresOnlyWithAContext) {
  GL_RasterText text;
  text.SetTextAndMeasure(ks::Bstr(u"Front"), true);
  EXPECT_EQ(text.GetWidth(), 0) << "no device context: nothing measured";
  text.SetTag(FakeTextContext());
  text.SetTextAndMeasure(ks::Bstr(u"Front"), false);
  EXPECT_EQ(text.GetWidth(), 0) << "no box and no force: not measured";
  text.SetTextAndMeasure(ks::Bstr(u"Front"), true);
  EXPECT_GT(text.GetWidth(), 15);
  EXPECT_NEAR(text.GetHeight(), 15, 2) << "fixed font 0 is 13 pixels high";
  const int narrow = text.GetWidth();
  text.SetFont(4);
  text.SetBox(true);
  // Not forced this time: having a box is enough to get the text measured.
  text.SetTextAndMeasure(ks::Bstr(u"Front"), false);
  EXPECT_GT(text.GetWidth(), narrow) << "a larger font is wider";
  text.SetTextAndMeasure(ks::Bstr(u""), true);
  EXPECT_EQ(text.GetWidth(), 0) << "ten times zero characters";
}

TEST(GLRasterFonts, TablesHoldFiveFontsEach) {
  EXPECT_EQ(GL_RasterFonts::GetFixedFont(5), nullptr);
  EXPECT_EQ(GL_RasterFonts::GetFixedFont(-1), nullptr);
  EXPECT_EQ(GL_RasterFonts::GetUserFont(5, nullptr), nullptr);
  EXPECT_EQ(GL_RasterFonts::FixedFontDescription(2).lfHeight, 17);
  EXPECT_EQ(GL_RasterFonts::FixedFontDescription(2).lfWeight, 300);
  GL_RasterFonts::SetFaceName(u"Arial");
  GL_RasterFonts::SetBaseSize(12);
  GL_RasterFonts::SetBold(true);
  // Index 1 is two points above the base size of 12, so 14 points. At 96 dpi that is 14 x 96 / 72
  // = 18.67, rounded to 19. A negative lfHeight asks for character height rather than cell height.
  const LOGFONTW user = GL_RasterFonts::UserFontDescription(1, 96);
  EXPECT_EQ(user.lfHeight, -19) << "14 points at 96 dpi";
  EXPECT_EQ(user.lfWeight, 700);
  GL_RasterFonts::SetBold(false);
  // A null device context is accepted here, and the tables still fill.
  EXPECT_TRUE(GL_RasterFonts::CreateAll(nullptr));
  EXPECT_TRUE(GL_RasterFonts::AreCreated());
  EXPECT_EQ(GetRasterFont(0), GL_RasterFonts::GetFixedFont(0));
  GL_RasterFonts::ReplaceFixedFont(7, nullptr);  // outside the table: nothing
  EXPECT_NE(GL_RasterFonts::GetFixedFont(4), nullptr);
  GL_RasterFonts::DeleteAll();
  EXPECT_FALSE(GL_RasterFonts::AreCreated());
}

TEST(GLReferenceFrame, LabelsSitBeyondTheAxisEnds) {
  GL_ReferenceFrame frame(GP_Point<double>(1, 2, 3), GP_UnitVector<double>(1, 0, 0),
                          GP_UnitVector<double>(0, 1, 0));
  // The z axis was not passed in; it follows from x and y.
  EXPECT_TRUE(frame.GetFrame().zAxis == GP_UnitVector<double>(0, 0, 1));
  EXPECT_EQ(frame.GetColor(), GL_Color(1, 1, 0));
  frame.SetSize(10);
  // Labels sit at 1.3 times the size along their axis: 1 + 13 = 14 for x, and 3 + 13 = 16 for z
  // below.
  EXPECT_TRUE(frame.GetLabel(0).GetPosition().IsEqual(GP_Point<double>(14, 2, 3)));
  EXPECT_TRUE(frame.GetLabel(2).GetPosition().IsEqual(GP_Point<double>(1, 2, 16)));
  EXPECT_EQ(frame.GetLabel(1).GetTextView(), u"Y");
  EXPECT_EQ(frame.GetLabel(1).GetTextColor(), GL_Color(0.8f, 0.8f, 0.8f));
  // Zero and negative sizes fall back to 1, which puts the x label at 1 + 1.3 = 2.3.
  for (float bad : {0.0f, -2.0f}) {
    frame.SetSize(bad);
    EXPECT_EQ(frame.GetSize(), 1.0);
    EXPECT_NEAR(frame.GetLabel(0).GetPosition().x, 2.3, 1e-12);
  }
  GL_ReferenceFrame world;
  world.SetState(5);
  world.SetSize(2);
  world.SetVisible(false);
  frame.SetLabelsPlaced(false);
  // State and size are taken over, visibility is not: the source is hidden and the target stays
  // visible. The labels are placed anew from the source's origin, at 2 x 1.3 = 2.6.
  frame.CopyFrom(world);
  EXPECT_EQ(frame.GetState(), 5);
  EXPECT_EQ(frame.GetSize(), 2.0);
  EXPECT_TRUE(frame.IsVisible());
  EXPECT_TRUE(frame.AreLabelsPlaced());
  EXPECT_TRUE(frame.GetLabel(0).GetPosition().IsEqual(GP_Point<double>(2.6, 0, 0)));
}

}  // namespace
