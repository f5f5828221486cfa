// The text markup through its input members (window pixels on a camera of
// 4 pixels a millimetre with the page origin at the window's corner):
// placing and typing, the caret, the style members and their units, the
// font, ks:TEXT and the markup's XML, and screen space by pixels.
#include <gtest/gtest.h>

#include <algorithm>

#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/documents/plv_xml_text.h"
#include "viewer2d/src/drawings/plv_creators.h"
#include "viewer2d/src/drawings/plv_query.h"
#include "viewer2d/src/markups/plv_text_element.h"
#include "viewer2d/src/markups/plv_text_markup.h"
#include "viewer2d/tests/document_host.h"

namespace plover_test {
namespace {

using plover::PlvTextMarkup;

// The tests drive a text markup in the ways a control would: mouse and character input, property
// setters, or a ks:MARKUP element. The fixture shows one page and sets the camera so that
// millimetres map simply to window pixels, and Make() then creates an unplaced markup through the
// control. Input moves a note through its states, 1 when started, 2 while it follows the pointer,
// 3 while typing and 10 when complete; reading a full element goes straight to 10. Results are
// read through getters, through Written(), which gives the element to parse again, or from pixels
// drawn into a bitmap.
class PlvTextMarkupTest : public DocumentHost {
 protected:
  void SetUp() override {
    DocumentHost::SetUp();
    control_->SetUnit(1);
    ASSERT_EQ(control_->CreatePage(page_.Put()), S_OK);
    ks::ComPtr<IPlvDocPages> pages;
    control_->get_Pages(pages.Put());
    ASSERT_EQ(pages->Add(plover::PlvDispatchVariant(page_.Get())), S_OK);
    // Pages are numbered from one, and the page has to be in the collection before it can be
    // shown.
    ASSERT_EQ(control_->DisplayPageNumber(1), S_OK);
    View(4, 0, 0);
  }
  // Dpm pixels a millimetre, turned by angle, the page origin panned by
  // (dx, dy) millimetres from the window's corner.
  void View(float dpm, float angle, float dx) {
    plover::PlvCamera& camera = control_->Camera();
    camera.SetDpm(dpm);
    camera.SetAngle(angle);
    // The camera position is the point at the window's centre, so half the window in millimetres
    // puts the origin at the corner. For a window 400 pixels wide at 4 pixels a millimetre that is
    // 50; a dx of 30 makes it 20 and moves the origin 30 mm, or 120 pixels, to the right.
    camera.SetPosition(camera.WindowWidth() / (2 * dpm) - dx, camera.WindowHeight() / (2 * dpm));
    camera.ComputeViewMatrix();
  }
  ks::ComPtr<PlvTextMarkup> Make() {
    ks::ComPtr<IDispatch> made = plover::PlvCreateMarkup(control_.Get(), u"TextMarkup");
    EXPECT_TRUE(made);
    // The downcast holds only because this markup name yields a PlvTextMarkup. The temporary from
    // PlvQuery lives to the end of the full expression, so the object is still held while the
    // returned pointer is built.
    return ks::ComPtr<PlvTextMarkup>(
        static_cast<PlvTextMarkup*>(plover::PlvQuery<IPlvTextMarkup>(made.Get()).Get()));
  }
  // The factor 4 matches only the camera that SetUp leaves, so the input helpers give wrong places
  // after View() is called with another scale. Fractions of a pixel are cut off: 0.3 mm gives 1.
  static LONG Px(float mm) { return static_cast<LONG>(mm * 4); }
  // Returns the markup's completion flag: false for the click that places the note, true for the
  // one that ends typing.
  static bool Up(PlvTextMarkup& t, float x, float y) {
    VARIANT_BOOL c = VARIANT_FALSE;
    t.OnLMouseUp(Px(x), Px(y), &c);
    return c == VARIANT_TRUE;
  }
  static void Move(PlvTextMarkup& t, float x, float y) {
    VARIANT_BOOL c = VARIANT_FALSE;
    t.OnMouseMove(Px(x), Px(y), &c);
  }
  static bool Key(PlvTextMarkup& t, LONG c) {
    VARIANT_BOOL done = VARIANT_FALSE;
    t.OnChar(c, &done);
    return done == VARIANT_TRUE;
  }
  static std::u16string Attr(IKsXmlNode* e, const WCHAR* name) {
    return std::u16string(ks::WView(plover::PlvGetXmlAttribute(e, name).Get()));
  }
  // The markup's ks:MARKUP element as written.
  static ks::ComPtr<IKsXmlNode> Written(PlvTextMarkup& t) {
    ks::ComPtr<IUnknown> fragment;
    EXPECT_EQ(t.GetMSXMLFragment(fragment.Put()), S_OK);
    // The query gives null if the fragment is not an XML node, which is why callers that go on to
    // use it assert first.
    return fragment.As<IKsXmlNode>();
  }

  ks::ComPtr<IPlvDocPage> page_;
};

TEST_F(PlvTextMarkupTest, ANoteIsPlacedByAClickAndTypedUpToEnter) {
  ks::ComPtr<PlvTextMarkup> t = Make();
  t->StartAutoComplete();
  EXPECT_EQ(t->State(), 1);
  Move(*t, 30, 40);
  Move(*t, 30, 40);
  EXPECT_EQ(t->State(), 2);
  // Before the click the note shows a prompt, which the click replaces with an empty text and its
  // caret.
  EXPECT_EQ(t->Text(), u"Enter Text Here");
  EXPECT_FALSE(Up(*t, 30, 40));
  EXPECT_EQ(t->State(), 3);
  // The caret is a real character at the end of the text, so Text() includes it during typing and
  // gives the plain text only once the note is complete.
  EXPECT_EQ(t->Text(), u"|");
  EXPECT_FLOAT_EQ(t->Position().X, 30);
  EXPECT_FALSE(Key(*t, 'a'));
  EXPECT_FALSE(Key(*t, 'b'));
  EXPECT_EQ(t->Text(), u"ab|");
  // Backspace removes the character before the caret, not the caret itself: "ab|" becomes "a|",
  // and the next two keys are added after the "a".
  EXPECT_FALSE(Key(*t, 8));
  EXPECT_FALSE(Key(*t, 27));  // Escape and Tab are characters here
  EXPECT_FALSE(Key(*t, 9));
  EXPECT_EQ(t->Text(), u"a\x1b\t|");
  EXPECT_TRUE(Key(*t, 13));
  EXPECT_EQ(t->Text(), u"a\x1b\t");
  EXPECT_EQ(t->State(), 10);
  VARIANT_BOOL complete = VARIANT_FALSE;
  t->IsComplete(&complete);
  EXPECT_EQ(complete, VARIANT_TRUE);

  // A click ends typing without the caret; the box is the text's extent
  // from the top left, its first line's bottom at the position.
  ks::ComPtr<PlvTextMarkup> clicked = Make();
  clicked->StartAutoComplete();
  Move(*clicked, 10, 20);
  Up(*clicked, 10, 20);
  Key(*clicked, 'W');
  EXPECT_TRUE(Up(*clicked, 50, 50));
  EXPECT_EQ(clicked->Text(), u"W");
  clicked->UpdateBounds();
  plover::PlvBoundBox2D* b = clicked->Bounds();
  EXPECT_FLOAT_EQ(b->MinX(), 10);
  // The top edge is exact, 20 less the font size, while the right edge depends on the glyph's
  // width and is only checked to lie past the start.
  EXPECT_NEAR(b->MinY(), 20 - clicked->TextFont()->GetSize(), 1e-4f);
  EXPECT_GT(b->MaxX(), 10);
  EXPECT_TRUE(clicked->AutoSize());
}

TEST_F(PlvTextMarkupTest, StyleMembersKeepTheirUnitsAndTransparencies) {
  ks::ComPtr<PlvTextMarkup> t = Make();
  // This many points make one millimetre (72 / 25.4), so the pen width comes to 1; the shadow's
  // pen has to follow the border's.
  t->put_BorderWidthPt(2.8346456692913384f);
  EXPECT_NEAR(t->BorderPen().GetWidth(), 1, 1e-5f);
  EXPECT_NEAR(t->shadowPen_.GetWidth(), 1, 1e-5f);
  control_->SetUnit(12);
  ASSERT_DOUBLE_EQ(control_->PageUnit(), 25.4);
  t->put_BorderWidth(1);
  // The pen stays in millimetres whatever the unit: 1 is multiplied by the page unit to 25.4 on
  // the way in and divided again by the getter.
  EXPECT_NEAR(t->BorderPen().GetWidth(), 25.4f, 1e-4f);
  float w = 0;
  t->get_BorderWidth(&w);
  EXPECT_NEAR(w, 1, 1e-5f);

  // Sets text, border and background together. The tolerance is there because alpha has 8 bits:
  // 0.5 becomes 127 or 128 of 255, not exactly a half.
  t->put_Transparency(0.5f);
  float text = 0, border = 0, back = 0;
  t->get_TextTransparency(&text);
  t->get_BorderTransparency(&border);
  t->get_BackgroundTransparency(&back);
  EXPECT_NEAR(text, 0.5f, 0.01f);
  EXPECT_NEAR(border, 0.5f, 0.01f);
  EXPECT_NEAR(back, 0.5f, 0.01f);
  t->put_TextTransparency(0);
  t->get_TextTransparency(&text);
  t->get_BorderTransparency(&border);
  EXPECT_FLOAT_EQ(text, 0);
  // Clearing the text's transparency alone must leave the border's as it was.
  EXPECT_NEAR(border, 0.5f, 0.01f);

  // The colour put keeps the brush's alpha.
  t->put_BackgroundColor(RGB(1, 2, 3));
  ULONG colour = 0;
  t->get_BackgroundColor(&colour);
  EXPECT_EQ(colour, static_cast<ULONG>(RGB(1, 2, 3)));
  t->get_BackgroundTransparency(&back);
  EXPECT_NEAR(back, 0.5f, 0.01f);
}

TEST_F(PlvTextMarkupTest, SetFontTakesKnownFamiliesOnly) {
  ks::ComPtr<PlvTextMarkup> t = Make();
  VARIANT_BOOL ok = VARIANT_TRUE;
  const Gdiplus::Font* before = t->TextFont();
  // The platform finds a substitute for any named family; a face it
  // refuses outright is the empty one.
  t->SetFont(ks::Bstr(u"").Get(), 20, 0, &ok);
  // The flag starts as true, so the refusal has to write false, and the font object must be the
  // very same one afterwards.
  EXPECT_EQ(ok, VARIANT_FALSE);
  EXPECT_EQ(t->TextFont(), before);
  t->SetFont(ks::Bstr(u"Arial").Get(), 12, 1, &ok);
  EXPECT_EQ(ok, VARIANT_TRUE);
  // A face name is kept apart only when XML names a font that could not be used, as the next test
  // shows; after a successful SetFont it is empty.
  EXPECT_TRUE(t->FaceName().empty());
  ks::Bstr face;
  LONG size = 0, style = 0;
  t->GetFont(face.Out(), &size, &style);
  EXPECT_EQ(ks::WView(face.Get()), u"Arial");
  EXPECT_EQ(size, 12);
  EXPECT_EQ(style, 1);
  // Sizes go in and out in points, but the font is held in millimetres: 12 points are about 4.233.
  EXPECT_NEAR(t->TextFont()->GetSize(), 12 / 2.8346456692913384, 1e-5);
}

TEST_F(PlvTextMarkupTest, TheMarkupXmlReadsFixedBoxesAndWritesItBack) {
  ks::ComPtr<PlvTextMarkup> t = Make();
  ASSERT_TRUE(t->ReadKindXml(
      ParsedRoot(u"<ks:MARKUP xmlns:ks='urn:k'><ks:TEXT FACE='Nowhere Sans' SIZE='12' STYLE='1' VISIBLE='FALSE' "
                 u"ALIGN='right' VALIGN='middle' COLOR='#0000ff' TRANSPARENCY='0.0'>Two\nlines</ks:TEXT>"
                 u"<ks:POINTS><ks:PT>10 20</ks:PT><ks:PT>50 40</ks:PT></ks:POINTS></ks:MARKUP>")
          .Get(),
      nullptr));
  EXPECT_EQ(t->State(), 10);
  EXPECT_FALSE(t->AutoSize());
  EXPECT_TRUE(t->TextVisible());  // only "false" hides
  EXPECT_EQ(t->Text(), u"Two\nlines");
  EXPECT_EQ(t->Format().GetAlignment(), Gdiplus::StringAlignmentFar);
  EXPECT_EQ(t->Format().GetLineAlignment(), Gdiplus::StringAlignmentCenter);
  EXPECT_EQ(t->TextFont()->GetStyle(), 1);
  float y = 0;
  t->get_PositionY(&y);
  // The position is the bottom of the first line, not the top of the box: 20 + 4.233 gives about
  // 24.233.
  EXPECT_NEAR(y, 20 + 12 / 2.8346456692913384, 1e-4);
  VARIANT_BOOL on = VARIANT_FALSE;
  t->get_BorderVisible(&on);
  EXPECT_EQ(on, VARIANT_TRUE);  // missing: on
  t->get_BackgroundVisible(&on);
  EXPECT_EQ(on, VARIANT_TRUE);
  t->get_ScreenSpace(&on);
  EXPECT_EQ(on, VARIANT_FALSE);  // missing: off
  ULONG colour = 0;
  t->get_Color(&colour);
  EXPECT_EQ(colour, static_cast<ULONG>(RGB(255, 0, 0)));  // "#bbggrr"

  ks::ComPtr<IKsXmlNode> out = Written(*t);
  ASSERT_TRUE(out);
  ks::ComPtr<IKsXmlNode> text = plover::PlvFindChild(out.Get(), u"ks:TEXT");
  ASSERT_TRUE(text);
  EXPECT_EQ(Attr(text.Get(), u"SIZE"), u"12");
  EXPECT_EQ(Attr(text.Get(), u"STYLE"), u"1");
  EXPECT_EQ(Attr(text.Get(), u"FACE"), u"Nowhere Sans");  // kept though drawn in Arial
  EXPECT_EQ(Attr(text.Get(), u"ALIGN"), u"right");
  EXPECT_EQ(Attr(text.Get(), u"VALIGN"), u"middle");
  EXPECT_EQ(Attr(text.Get(), u"COLOR"), u"#0000ff");
  // Neither attribute was in the source, so the writer spells out the defaults that reading filled
  // in.
  EXPECT_EQ(Attr(out.Get(), u"BORDER"), u"true");
  EXPECT_EQ(Attr(out.Get(), u"SCREENSPACE"), u"false");

  ks::ComPtr<PlvTextMarkup> back = Make();
  VARIANT_BOOL complete = VARIANT_FALSE;
  ASSERT_EQ(back->LoadXML(out.Get(), nullptr, &complete), S_OK);
  EXPECT_EQ(complete, VARIANT_TRUE);
  EXPECT_EQ(back->Text(), u"Two\nlines");
  // The right edge is still that of the second point, so the fixed box was read back and not
  // measured anew from the text.
  EXPECT_FLOAT_EQ(back->Bounds()->MaxX(), 50);
  EXPECT_EQ(back->FaceName(), u"Nowhere Sans");

  // A typed note is written laid out from the top left.
  ks::ComPtr<PlvTextMarkup> typed = Make();
  // The setters place and fill the note without passing through the mouse and typing states.
  typed->SetPosition(5, 10);
  typed->SetText(ks::Bstr(u"typed").Get());
  ks::ComPtr<IKsXmlNode> typedText = plover::PlvFindChild(Written(*typed).Get(), u"ks:TEXT");
  EXPECT_EQ(Attr(typedText.Get(), u"ALIGN"), u"left");
  EXPECT_EQ(Attr(typedText.Get(), u"VALIGN"), u"top");

  // Without ks:TEXT, or with one point, the note stays incomplete.
  EXPECT_FALSE(Make()->ReadKindXml(ParsedRoot(u"<ks:MARKUP xmlns:ks='urn:k'><ks:POINTS><ks:PT>1 1</ks:PT>"
                                              u"<ks:PT>2 2</ks:PT></ks:POINTS></ks:MARKUP>")
                                       .Get(),
                                   nullptr));
  ks::ComPtr<PlvTextMarkup> onePoint = Make();
  EXPECT_FALSE(onePoint->ReadKindXml(
      ParsedRoot(u"<ks:MARKUP xmlns:ks='urn:k'><ks:TEXT SIZE='x'>t</ks:TEXT><ks:POINTS><ks:PT>1 1</ks:PT>"
                 u"</ks:POINTS></ks:MARKUP>")
          .Get(),
      nullptr));
  ASSERT_TRUE(onePoint->TextFont());  // an unreadable SIZE takes the default size
  EXPECT_GT(onePoint->TextFont()->GetSize(), 0);
}

TEST_F(PlvTextMarkupTest, AScreenSpaceNoteStaysCentredInTheWindowUnderEveryCamera) {
  // A shadow would colour pixels beyond the box and shift the extent measured below.
  control_->ShadowsSet(VARIANT_FALSE);
  const int w = static_cast<int>(control_->Camera().WindowWidth());
  const int h = static_cast<int>(control_->Camera().WindowHeight());
  ASSERT_GT(w, 40);
  ks::ComPtr<PlvTextMarkup> t = Make();
  // With text and border off, the opaque brush is all that draws, so the coloured pixels are
  // exactly the box.
  t->ReadKindXml(ParsedRoot(u"<ks:MARKUP xmlns:ks='urn:k' SCREENSPACE='true' BORDER='false'>"
                            u"<ks:TEXT SIZE='12' VISIBLE='false'>x</ks:TEXT><ks:BRUSH COLOR='#ff0000' "
                            u"TRANSPARENCY='0.0'/><ks:POINTS><ks:PT>0 0</ks:PT><ks:PT>20 10</ks:PT></ks:POINTS>"
                            u"</ks:MARKUP>")
                     .Get(),
                 nullptr);
  // In screen space the position is a fraction of the window, so 0.5 is its middle, whatever its
  // size.
  t->SetPosition(0.5f, 0.5f);
  struct Camera {
    float dpm, angle, pan;
  };
  // Scale, angle and pan all change between cameras. A box that followed the scale would be 200
  // pixels wide at 10 pixels a millimetre instead of 20.
  for (const Camera& c : {Camera{4, 0, 0}, Camera{10, 0, 30}, Camera{2, 30, -15}}) {
    View(c.dpm, c.angle, c.pan);
    Gdiplus::Bitmap bitmap(w, h);
    {
      Gdiplus::Graphics g(&bitmap);
      // The camera's transform is already on the surface when the note draws, so the note has to
      // cancel it to keep its place.
      control_->Camera().ApplyView(g);
      t->Draw(&g);
    }
    // The extent starts inside out so that the first coloured pixel sets all four edges. If
    // nothing is drawn, the centre checks would still pass, as (w - 1 + 1) / 2 is w / 2, but the
    // width comes to -w and fails.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        Gdiplus::Color px;
        bitmap.GetPixel(x, y, &px);
        // The new bitmap is fully transparent, so zero alpha marks a pixel the note did not touch.
        if (px.GetAlpha() == 0) continue;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
    // The last pixel is inclusive, hence the added 1: columns 190 to 209 of a 400-pixel window
    // give a centre of 200.
    EXPECT_NEAR((x0 + x1 + 1) / 2.0, w / 2.0, 1.0) << c.dpm;
    EXPECT_NEAR((y0 + y1 + 1) / 2.0, h / 2.0, 1.0) << c.dpm;
    EXPECT_NEAR(x1 - x0 + 1, 20, 1) << c.dpm;  // its size in pixels
  }
}

}  // namespace
}  // namespace plover_test
