// The shape markup through its input members (window pixels on a camera of
// 4 pixels a millimetre with the page origin at the window's corner): the
// two ways of placing the corners, colours against transparencies, the XML
// of every type, drawing by pixels, and its own late binding.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/base/resources.h"
#include "platform/com/variant.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/emf_writer.h"
#include "platform/gdi/gdi_objects.h"
#include "testing/dib_pixels.h"
#include "testing/scratch_folder.h"
#include "utility/vel_resource_dll.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/documents/plv_xml_text.h"
#include "viewer2d/src/drawings/plv_creators.h"
#include "viewer2d/src/drawings/plv_query.h"
#include "viewer2d/src/markups/plv_shape_artwork.h"
#include "viewer2d/src/markups/plv_shape_markup.h"
#include "viewer2d/tests/document_host.h"
#include "viewer2d/tools/make_artwork/plv_artwork.h"

namespace plover_test {
namespace {

using plover::PlvShapeArtwork;
using plover::PlvShapeMarkup;

// The tests feed a shape markup mouse positions, properties, XML and late-bound calls, then read
// its state, its pixels or what it returns. The fixture shows one page under a fixed camera, so
// helpers can speak in page millimetres and convert to window pixels. Drawing goes into a memory
// bitmap at one millimetre a pixel, without the camera, and colours are counted there. Derived
// fixtures add a folder of stamp modules and helpers for IDispatch calls. Shapes of one test share
// the control, so its unit and selection mode carry over from one step to the next.
class PlvShapeMarkupTest : public DocumentHost {
 protected:
  void SetUp() override {
    DocumentHost::SetUp();
    control_->SetUnit(1);
    // A fatal failure in SetUp keeps the test body from running, so no test works on a missing
    // page.
    ASSERT_EQ(control_->CreatePage(page_.Put()), S_OK);
    ks::ComPtr<IPlvDocPages> pages;
    control_->get_Pages(pages.Put());
    ASSERT_EQ(pages->Add(plover::PlvDispatchVariant(page_.Get())), S_OK);
    ASSERT_EQ(control_->DisplayPageNumber(1), S_OK);
    plover::PlvCamera& camera = control_->Camera();
    camera.SetDpm(4);
    camera.SetAngle(0);
    // The position is the paper point at the window's middle. At 4 pixels a millimetre, half the
    // width is the width divided by 8: a window of 800 pixels shows 200 mm and is centred on 100.
    // The page origin then falls on the window's corner, which Px relies on.
    camera.SetPosition(camera.WindowWidth() / 8, camera.WindowHeight() / 8);
    // Comes last so that the matrix is built from the scale, angle and position set above.
    camera.ComputeViewMatrix();
  }
  ks::ComPtr<PlvShapeMarkup> Make() {
    // The shape is created the way the control makes one, by its kind's name, and so is bound to
    // the control.
    ks::ComPtr<IDispatch> made = plover::PlvCreateMarkup(control_.Get(), u"shape");
    EXPECT_TRUE(made);
    // The downcast from the interface to the class holds only as long as the factory builds this
    // class for the name shape; the tests need it to reach members the interface lacks.
    return ks::ComPtr<PlvShapeMarkup>(
        static_cast<PlvShapeMarkup*>(plover::PlvQuery<IPlvShapeMarkup>(made.Get()).Get()));
  }
  // 10 mm become pixel 40. The cast cuts off fractions, so positions in steps of a quarter
  // millimetre convert exactly.
  static LONG Px(float mm) { return static_cast<LONG>(mm * 4); }
  static bool Down(PlvShapeMarkup& s, float x, float y) {
    // The flag the markup writes is what the helper returns; it starts false, so a handler that
    // leaves it alone reads as not complete.
    VARIANT_BOOL c = VARIANT_FALSE;
    s.OnLMouseDown(Px(x), Px(y), &c);
    return c == VARIANT_TRUE;
  }
  static bool Up(PlvShapeMarkup& s, float x, float y) {
    VARIANT_BOOL c = VARIANT_FALSE;
    s.OnLMouseUp(Px(x), Px(y), &c);
    return c == VARIANT_TRUE;
  }
  static void Move(PlvShapeMarkup& s, float x, float y) {
    VARIANT_BOOL c = VARIANT_FALSE;
    s.OnMouseMove(Px(x), Px(y), &c);
  }
  // Takes the target from the caller, so a test can load into a fresh shape or a prepared one.
  // Both the call's result and its flag must report success.
  static ks::ComPtr<PlvShapeMarkup> RoundTrip(PlvShapeMarkup& s, ks::ComPtr<PlvShapeMarkup> into) {
    ks::ComPtr<IUnknown> fragment;
    EXPECT_EQ(s.GetMSXMLFragment(fragment.Put()), S_OK);
    VARIANT_BOOL ok = VARIANT_FALSE;
    EXPECT_EQ(into->LoadXML(fragment.Get(), nullptr, &ok), S_OK);
    EXPECT_EQ(ok, VARIANT_TRUE);
    return into;
  }
  ks::ComPtr<PlvShapeMarkup> Placed(int type, float x1 = 40, float y1 = 30) {
    ks::ComPtr<PlvShapeMarkup> s = Make();
    // The type is set before placing starts. Press and release lie apart, so a single drag
    // completes the shape, from 10, 10 to the given corner.
    s->put_type(type);
    s->StartAutoComplete();
    Down(*s, 10, 10);
    Up(*s, x1, y1);
    return s;
  }
  // The shape drawn on white into a bottom-up 32-bit DIB of kFrame x kFrame
  // pixels, one page millimetre a pixel.
  static constexpr int kFrame = 100;
  static std::vector<uint32_t> Frame(PlvShapeMarkup& s) {
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    // A positive height makes the rows run from the bottom up, which At undoes when it counts from
    // the top.
    info.bmiHeader.biWidth = kFrame;
    info.bmiHeader.biHeight = kFrame;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(dc, section);
    {
      // The inner block ends the Graphics before the pixels are read, so that nothing it still
      // holds back is missed.
      Gdiplus::Graphics g(dc);
      Gdiplus::SolidBrush white(Gdiplus::Color(0xFFFFFFFFu));
      g.FillRectangle(&white, 0.0f, 0.0f, float(kFrame), float(kFrame));
      s.Draw(&g);
    }
    // GDI may batch its drawing; a DIB section's memory may be read directly only after a flush.
    GdiFlush();
    const auto* p = static_cast<const uint32_t*>(bits);
    // Copies the pixels out, because deleting the section below frees the memory they lie in.
    std::vector<uint32_t> out(p, p + kFrame * kFrame);
    // A bitmap cannot be deleted while it is selected, so the earlier one goes back into the DC
    // first.
    SelectObject(dc, previous);
    DeleteObject(section);
    DeleteDC(dc);
    return out;
  }
  // The pixel at (x, y) counted from the top.
  static Bgr At(const std::vector<uint32_t>& frame, int x, int y) { return PixelOf(frame, kFrame, x, kFrame - 1 - y); }
  template <class Test>
  static int Count(const std::vector<uint32_t>& frame, Test test, int fromY = 0, int toY = kFrame) {
    // Counts the pixels that pass the test in rows fromY up to, but not including, toY. Each true
    // result adds 1.
    int n = 0;
    for (int y = fromY; y < toY; ++y)
      for (int x = 0; x < kFrame; ++x) n += test(At(frame, x, y));
    return n;
  }
  // The limits leave room for blended edges. The green of 160 used below passes Greenish, while
  // pure blue passes neither colour test.
  static bool Reddish(const Bgr& c) { return c.r > 150 && c.g < 110 && c.b < 110; }
  static bool Greenish(const Bgr& c) { return c.g > 100 && c.r < 90 && c.b < 90; }
  // One channel under 160 is enough, so saturated colours count as ink and white or pale grey does
  // not.
  static bool Ink(const Bgr& c) { return c.r < 160 || c.g < 160 || c.b < 160; }

  ks::ComPtr<IPlvDocPage> page_;
};

TEST_F(PlvShapeMarkupTest, CornersComeFromADragOrFromAClickAndAPress) {
  ks::ComPtr<PlvShapeMarkup> dragged = Make();
  dragged->StartAutoComplete();
  EXPECT_EQ(dragged->State(), 0);
  // A press alone never completes the shape here; the drag's release does, taking the state from 0
  // to 10.
  EXPECT_FALSE(Down(*dragged, 10, 10));
  Move(*dragged, 30, 20);
  EXPECT_TRUE(Up(*dragged, 60, 40));
  EXPECT_EQ(dragged->State(), 10);
  plover::PlvBoundBox2D* b = dragged->Bounds();
  // The bounds are in page millimetres, so they equal the numbers given to the helpers, not the
  // pixels sent.
  EXPECT_FLOAT_EQ(b->MinX(), 10);
  EXPECT_FLOAT_EQ(b->MinY(), 10);
  EXPECT_FLOAT_EQ(b->MaxX(), 60);
  EXPECT_FLOAT_EQ(b->MaxY(), 40);

  ks::ComPtr<PlvShapeMarkup> clicked = Make();
  clicked->StartAutoComplete();
  Down(*clicked, 10, 10);
  EXPECT_FALSE(Up(*clicked, 10, 10));  // a click: the second corner comes later
  // State 1 means the first corner is set and the next press and release will place the second
  // one.
  EXPECT_EQ(clicked->State(), 1);
  Down(*clicked, 50, 30);
  EXPECT_TRUE(Up(*clicked, 50, 30));
  EXPECT_FLOAT_EQ(clicked->Second().X, 50);

  // A complete shape moves by its body.
  Down(*clicked, 30, 20);
  EXPECT_EQ(clicked->State(), 13);
  // Held at 30, 20 and taken to 35, 25, the body moves 5 mm both ways: the left edge goes from 10
  // to 15, and so does the first corner's Y.
  Move(*clicked, 35, 25);
  EXPECT_TRUE(Up(*clicked, 35, 25));
  EXPECT_FLOAT_EQ(clicked->Bounds()->MinX(), 15);
  EXPECT_FLOAT_EQ(clicked->First().Y, 15);
}

TEST_F(PlvShapeMarkupTest, ColoursAgainstTransparenciesAndWidthUnits) {
  ks::ComPtr<PlvShapeMarkup> s = Make();
  s->put_BorderTransparency(0.5f);
  // Setting the border's colour drops its transparency, while the background keeps its own when
  // its colour is set below.
  s->put_BorderColor(RGB(0, 0, 255));
  float t = 1;
  s->get_BorderTransparency(&t);
  EXPECT_FLOAT_EQ(t, 0);  // opaque again
  s->put_BackgroundTransparency(0.5f);
  s->put_BackgroundColor(RGB(0, 255, 0));
  s->get_BackgroundTransparency(&t);
  // Transparency is kept as an alpha byte: half gives 127, which reads back as about 0.502, hence
  // the wide tolerance.
  EXPECT_NEAR(t, 0.5f, 0.01f);
  LONG c = 0;
  s->get_BackgroundColor(&c);
  EXPECT_EQ(c, static_cast<LONG>(RGB(0, 255, 0)));
  // The artwork's targets follow: the border opaque blue again, its shadow
  // the shadow's grey at a fifth of the half-transparent alpha it had.
  EXPECT_EQ(s->BorderTarget(), 0xFF0000FFu);
  // Half-transparent alpha is 127 and a fifth of it is 25, or 0x19. Setting the colour made the
  // border opaque but did not recompute its shadow.
  EXPECT_EQ(s->BorderShadowTarget(), 0x19202020u);
  EXPECT_EQ(s->BackgroundTarget(), 0x7F00FF00u);
  EXPECT_EQ(s->BackgroundShadowTarget(), 0x19202020u);
  s->put_BorderTransparency(0.25f);
  // A quarter transparent leaves 0.75 of 255, cut to 191 or 0xBF. The shadow follows this setter:
  // a fifth of 191 is 38, or 0x26.
  EXPECT_EQ(s->BorderTarget(), 0xBF0000FFu);
  EXPECT_EQ(s->BorderShadowTarget(), 0x26202020u);
  const ks::ComPtr<PlvShapeMarkup> fresh = Make();
  EXPECT_EQ(fresh->BackgroundTarget(), PlvShapeMarkup::kInitialBackground);
  EXPECT_EQ(fresh->BorderTarget(), PlvShapeMarkup::kInitialBorder);
  s->put_BorderWidthPt(2.8346457f);
  // The pen's width is in millimetres, and 2.8346457 points make one.
  EXPECT_NEAR(s->BorderPen().GetWidth(), 1, 1e-5f);
  control_->SetUnit(12);
  s->put_BorderWidth(1);
  // In unit 12 a width of 1 becomes 25.4 mm on the pen, so this setter reads the control's unit
  // while the one for points does not.
  EXPECT_NEAR(s->BorderPen().GetWidth(), 25.4f, 1e-4f);
}

TEST_F(PlvShapeMarkupTest, EveryTypeRoundTripsAndNamesCompareWithCase) {
  // Three families are covered: plain shapes from 0, those with pictures from 100 and stamps from
  // 1000.
  for (int type : {0, 1, 2, 3, 100, 101, 102, 1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008}) {
    ks::ComPtr<PlvShapeMarkup> s = Placed(type);
    // Hidden borders, a language and a text differ from what a fresh shape has, so the values read
    // back must come from the XML.
    s->put_BorderVisible(VARIANT_FALSE);
    s->SetLangID(1036);
    s->SetText(ks::Bstr(u"Note").Get());
    ks::ComPtr<PlvShapeMarkup> back = RoundTrip(*s, Make());
    EXPECT_EQ(back->Type(), type);
    EXPECT_FLOAT_EQ(back->Second().X, 40);
    VARIANT_BOOL v = VARIANT_TRUE;
    back->get_BorderVisible(&v);
    EXPECT_EQ(v, VARIANT_FALSE);
    short lang = 0;
    back->GetLangID(&lang);
    // The language survives only for types above 999. The others come back with 1033, although
    // 1036 was set on them too.
    EXPECT_EQ(lang, type > 999 ? 1036 : 1033) << type;
    ks::Bstr text;
    back->get_text(text.Out());
    EXPECT_EQ(ks::WView(text.Get()), u"Note");
    EXPECT_TRUE(back->HasText());
  }
  ks::ComPtr<PlvShapeMarkup> s = Make();
  s->put_type(2);
  // The type's name is compared with its case, so Ellipse matches nothing and the type set before
  // stays. The read still succeeds, because both points are there.
  EXPECT_TRUE(s->ReadKindXml(ParsedRoot(u"<ks:MARKUP xmlns:ks='urn:k' STYPE='Ellipse'><ks:POINTS><ks:PT>1 1</ks:PT>"
                                        u"<ks:PT>5 5</ks:PT></ks:POINTS></ks:MARKUP>")
                                 .Get(),
                             nullptr));
  EXPECT_EQ(s->Type(), 2);  // unchanged
  EXPECT_FALSE(s->HasText());
  // This fragment has a single point and no type name, and reading it is refused.
  EXPECT_FALSE(Make()->ReadKindXml(
      ParsedRoot(u"<ks:MARKUP xmlns:ks='urn:k'><ks:POINTS><ks:PT>1 1</ks:PT></ks:POINTS></ks:MARKUP>").Get(),
      nullptr));
}

TEST_F(PlvShapeMarkupTest, ARectangleIsFilledAndInDrawingModeShowsOnlyItsShadow) {
  ks::ComPtr<PlvShapeMarkup> s = Placed(0);
  s->put_BackgroundTransparency(0);
  s->put_BackgroundColor(RGB(0, 0, 255));
  // Switches the control's mode, draws the shape afresh and returns the colour at 25, 20, the
  // middle of a box from 10, 10 to 40, 30.
  const auto centre = [&](bool drawingMode) {
    control_->put_SelectionMode(drawingMode ? 1 : 0);
    // A new GDI+ bitmap of this kind starts transparent, so a pixel nobody draws on reads as 0.
    Gdiplus::Bitmap bitmap(60, 60);
    {
      // The Graphics ends with its block, before GetPixel looks at the bitmap.
      Gdiplus::Graphics g(&bitmap);
      s->Draw(&g);
    }
    Gdiplus::Color c;
    bitmap.GetPixel(25, 20, &c);
    return c.GetValue();
  };
  EXPECT_EQ(centre(false), 0xFF0000FFu);
  // In mode 1 the pixel keeps its initial 0, so the blue fill has not been drawn there.
  EXPECT_EQ(centre(true), 0u);
}

TEST_F(PlvShapeMarkupTest, TheModuleCarriesTheToolsPicturesAndABoundShapeLoadsThem) {
  // Finds the module by the address of a function inside it, so the lookup does not depend on
  // which binary the code is linked into.
  HMODULE self = ks::ModuleHandleOf(reinterpret_cast<const void*>(&plover::PlvArtworkResource));
  for (uint16_t id : plover::PlvArtworkIds()) {
    HRSRC found = FindResourceW(self, KsIntResource(id), RT_RCDATA);
    // Fatal, because the lines below would otherwise read through a resource that was not found.
    ASSERT_NE(found, nullptr) << id;
    const auto* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(self, found)));
    // The stored bytes must equal what the tool's function produces now, for every id it lists; a
    // change to the artwork without new resources fails here.
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + SizeofResource(self, found)), plover::PlvArtworkBytes(id)) << id;
  }
  // The variable must stay alive for the checks below, since it is the bound shape that keeps the
  // pictures loaded.
  ks::ComPtr<PlvShapeMarkup> s = Make();  // bound: the cache holds every picture
  for (int type : {100, 101, 102, 1000, 1004, 1008}) EXPECT_TRUE(PlvShapeArtwork::Loaded(type)) << type;
  // Type 3 has no picture to load, so it answers false even while the cache is filled.
  EXPECT_FALSE(PlvShapeArtwork::Loaded(3));
}

TEST_F(PlvShapeMarkupTest, ControlsOnTheirOwnThreadsShareThePicturesSafely) {
  // Each window thread binds, draws and lets go of shapes while the others
  // do: the pictures and their count change under one lock.
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([] {
      // Each thread draws on a bitmap and Graphics of its own, because GDI+ objects must not be
      // used by two threads at once. The pictures are then all they share.
      Gdiplus::Bitmap bitmap(40, 30);
      Gdiplus::Graphics g(&bitmap);
      for (int i = 0; i < 50; ++i) {
        // Acquire and Release pair up within each pass, so the count rises and falls 200 times in
        // all while other threads may be drawing.
        PlvShapeArtwork::Acquire();
        // The remainder steps through types 100, 101 and 102, so different pictures are in use at
        // once.
        PlvShapeArtwork::Draw(100 + i % 3, &g, {0, 0, 40, 30});
        PlvShapeArtwork::Release();
      }
    });
  // Every thread must be joined before the vector goes away; destroying a running std::thread ends
  // the program.
  for (std::thread& t : threads) t.join();
  ks::ComPtr<PlvShapeMarkup> s = Make();
  // After all the releases, binding a new shape must still find or load the pictures again.
  EXPECT_TRUE(PlvShapeArtwork::Loaded(100));
}

TEST_F(PlvShapeMarkupTest, ACloudTakesTheShapesColoursAndWithItsBackgroundHiddenShowsNoRed) {
  ks::ComPtr<PlvShapeMarkup> cloud = Placed(100, 90, 80);
  cloud->put_BackgroundTransparency(0);
  cloud->put_BackgroundColor(RGB(0, 0, 255));
  cloud->put_BorderColor(RGB(0, 160, 0));
  std::vector<uint32_t> f = Frame(*cloud);
  // The point 50, 45 is the middle of a box from 10, 10 to 90, 80.
  EXPECT_TRUE(Near(At(f, 50, 45), {255, 0, 0}));  // BGR: the background's blue
  EXPECT_GT(Count(f, Greenish), 100);
  // Neither setter asked for red, so a reddish pixel would be a colour that did not come from the
  // shape's properties.
  EXPECT_EQ(Count(f, Reddish), 0);

  cloud->put_BackgroundVisible(VARIANT_FALSE);
  f = Frame(*cloud);
  // With the background hidden, the white the frame was filled with shows through the middle while
  // the border stays green.
  EXPECT_TRUE(Near(At(f, 50, 45), {255, 255, 255}));
  EXPECT_EQ(Count(f, Reddish), 0);
  EXPECT_GT(Count(f, Greenish), 100);

  cloud->put_BorderVisible(VARIANT_FALSE);
  f = Frame(*cloud);
  EXPECT_EQ(Count(f, Greenish), 0);
  EXPECT_EQ(Count(f, Reddish), 0);
}

TEST_F(PlvShapeMarkupTest, ACalloutsTextStaysInTheUpperEightyPerCent) {
  // 10 to 90 mm high: the bubble's text ends above 74 mm.
  const float bubbleBottom = 10 + 0.8f * 80;
  // Type 0 is the counterexample: the same text in the same box does run below the limit there, so
  // the check on the two callouts means something.
  for (int type : {101, 102, 0}) {
    ks::ComPtr<PlvShapeMarkup> s = Placed(type, 90, 90);
    // With border and background hidden, the text is the only ink left to count.
    s->put_BorderVisible(VARIANT_FALSE);
    s->put_BackgroundVisible(VARIANT_FALSE);
    s->put_TextColor(RGB(0, 0, 0));
    VARIANT_BOOL set = VARIANT_FALSE;
    s->SetFont(ks::Bstr(u"DejaVu Sans").Get(), 24, 0, &set);
    // If the font were refused, the line heights the limits are based on would no longer hold.
    ASSERT_EQ(set, VARIANT_TRUE);
    // Six lines of about 10 mm, centred: in the bubble from 12 to 72 mm,
    // in the rectangle's whole box from 20 to 80 mm.
    s->SetText(ks::Bstr(u"MMMM\nMMMM\nMMMM\nMMMM\nMMMM\nMMMM").Get());
    const std::vector<uint32_t> f = Frame(*s);
    EXPECT_GT(Count(f, Ink, 10, int(bubbleBottom)), 300) << type;
    // Starts one row past the limit: the count above covers rows 10 to 73, this one 75 to 89, and
    // row 74, where the boundary lies, is left out of both.
    const int below = Count(f, Ink, int(bubbleBottom) + 1, 90);
    if (type == 0) EXPECT_GT(below, 20) << "a rectangle centres its text in its whole box";
    else EXPECT_EQ(below, 0) << type;
  }
}

TEST_F(PlvShapeMarkupTest, StampsDrawNoTextAndNothingInDrawingMode) {
  for (int type = 1000; type <= 1008; ++type) {
    ks::ComPtr<PlvShapeMarkup> s = Placed(type, 90, 50);
    const std::vector<uint32_t> plain = Frame(*s);
    EXPECT_GT(Count(plain, Ink), 100) << type;  // the built-in stamp
    s->SetText(ks::Bstr(u"A text no stamp shows").Get());
    // The frames are compared pixel by pixel, so any trace of the text would show.
    EXPECT_EQ(Frame(*s), plain) << type;
    control_->put_SelectionMode(1);
    EXPECT_EQ(Count(Frame(*s), Ink), 0) << type;
    // The control is shared by all nine passes; left in mode 1, the next stamp's first frame would
    // be empty.
    control_->put_SelectionMode(0);
  }
}

// A stamps module of one language holding one picture: a blue block.
class PlvShapeStampsTest : public PlvShapeMarkupTest {
 protected:
  void SetUp() override {
    PlvShapeMarkupTest::SetUp();
    // The folder is a setting outside the fixture, so it is made only after the base has set up
    // and is taken back in TearDown.
    VelSetResourceFolder(folder_.Wide().c_str());
  }
  void TearDown() override {
    // Cleared while folder_ still exists, so the setting does not outlive the folder and reach
    // later tests.
    VelSetResourceFolder(nullptr);
    PlvShapeMarkupTest::TearDown();
  }
  // Draws a blue block as an EMF in memory, encodes it as base64 and writes it as the only
  // resource of the language's module.
  void WriteStampsModule(const char* language, uint16_t id) {
    ks::EmfWriter out;
    ASSERT_TRUE(out.OpenMemory({1920, 1080}, {508, 286}));
    ks::emf::LogBrush blue;
    blue.colour = RGB(0, 0, 255);
    out.SelectObject(out.CreateBrush(blue));
    // No pen, so the block has no outline and every pixel of it is the brush's blue.
    out.SelectObject(ks::emf::kStockNullPen);
    out.Rectangle({0, 0, 60, 20});
    ASSERT_TRUE(out.Close());
    // The bytes are taken only after Close has finished the metafile.
    const std::vector<uint8_t> emf = out.TakeBytes();
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string base64;
    // Three bytes make 24 bits, written as four digits of 6 bits. Bytes past the end count as zero
    // and their digits become equals signs: a last lone byte of 1 gives 0x010000, so the digits 0
    // and 16, written AQ==.
    for (size_t i = 0; i < emf.size(); i += 3) {
      const uint32_t n = (uint32_t(emf[i]) << 16) | (i + 1 < emf.size() ? uint32_t(emf[i + 1]) << 8 : 0) |
                         (i + 2 < emf.size() ? uint32_t(emf[i + 2]) : 0);
      base64 += kDigits[(n >> 18) & 63];
      base64 += kDigits[(n >> 12) & 63];
      base64 += i + 1 < emf.size() ? kDigits[(n >> 6) & 63] : '=';
      base64 += i + 2 < emf.size() ? kDigits[n & 63] : '=';
    }
    const std::string folder = folder_.File(language);
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and complete before the shape looks for it.
    std::ofstream(folder + "/PlvStamps.ksres")
        << "<ksres version='1'><rcdata id='" << id << "'>" << base64 << "</rcdata></ksres>";
  }
  ks::testing::ScratchFolder folder_;
};

TEST_F(PlvShapeStampsTest, ALanguageWithoutItsModuleDrawsTheBuiltInStampAndAChangeReloadsIt) {
  ks::ComPtr<PlvShapeMarkup> s = Placed(1002, 90, 50);
  s->SetLangID(1036);
  // Drawing also fixes which picture the shape uses, so this frame matters beyond its pixels.
  const std::vector<uint32_t> builtIn = Frame(*s);  // no French module
  EXPECT_FALSE(s->HasOwnStamp());
  EXPECT_GT(Count(builtIn, Ink), 100);

  // Type 1002 looks for resource 502 and type 1003 for 503: the id is the type less 500.
  WriteStampsModule("1036", 502);
  EXPECT_EQ(Frame(*s), builtIn);  // the picture loaded first is kept
  // Going through 1033 makes the return to 1036 a real change, and it is the change that drops the
  // picture kept so far.
  s->SetLangID(1033);
  s->SetLangID(1036);  // a changed language loads it again
  const std::vector<uint32_t> french = Frame(*s);
  EXPECT_TRUE(s->HasOwnStamp());
  // The middle of the stamp's box from 10, 10 to 90, 50 now shows the module's blue, in BGR order.
  EXPECT_TRUE(Near(At(french, 50, 30), {255, 0, 0}));

  s->put_type(1003);  // the module has no 503: the built-in stamp
  // Drawn for its effect alone: the stamp is looked up while drawing, so HasOwnStamp must be asked
  // afterwards.
  Frame(*s);
  EXPECT_FALSE(s->HasOwnStamp());
  s->put_type(1002);
  Frame(*s);
  EXPECT_TRUE(s->HasOwnStamp());
}

// ---- the late binding

class PlvShapeDispatchTest : public PlvShapeMarkupTest {
 protected:
  HRESULT Call(IDispatch* d, DISPID id, WORD flags, std::vector<VARIANT> args, VARIANT* result = nullptr,
               UINT* argError = nullptr) {
    // A property put passes its value as a named argument with this id. IDispatch expects that, so
    // the count of named arguments is 1 for a put with a value and 0 otherwise.
    DISPID put = DISPID_PROPERTYPUT;
    // Arguments go in as given, so callers list them last first. The vector is a plain copy of the
    // VARIANTs; strings in them still belong to the caller, who clears them.
    DISPPARAMS p{args.data(), flags == DISPATCH_PROPERTYPUT ? &put : nullptr, static_cast<UINT>(args.size()),
                 flags == DISPATCH_PROPERTYPUT && !args.empty() ? 1u : 0u};
    return d->Invoke(id, IID_NULL, 0, flags, &p, result, nullptr, argError);
  }
  static VARIANT Text(const char16_t* s) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    // The BSTR is newly allocated, so whoever calls Text has to clear the VARIANT; those from Long
    // hold nothing to free.
    v.bstrVal = ks::NewBstr(std::u16string(s));
    return v;
  }
  static VARIANT Long(LONG n) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = n;
    return v;
  }
};

TEST_F(PlvShapeDispatchTest, NamesResolveIgnoringCaseWithTheirAccessorNames) {
  ks::ComPtr<PlvShapeMarkup> s = Make();
  struct Case {
    const char16_t* name;
    HRESULT hr;
    DISPID id;
  };
  // A member answers to its own name and to its accessor's, in any case. Both text and style lead
  // to id 2.
  for (const Case& c : {Case{u"bordercolor", S_OK, 6}, Case{u"get_BorderColor", S_OK, 6}, Case{u"TEXT", S_OK, 2},
                        Case{u"id", S_OK, 1}, Case{u"style", S_OK, 2}, Case{u"SetLangID", S_OK, 1006},
                        Case{u"Ellipse", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN}}) {
    LPOLESTR name = const_cast<LPOLESTR>(c.name);
    // Preset to 99, so even the unknown name must overwrite it, with DISPID_UNKNOWN.
    DISPID id = 99;
    EXPECT_EQ(s->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), c.hr) << ks::ToUtf8(c.name);
    EXPECT_EQ(id, c.id) << ks::ToUtf8(c.name);
  }
  UINT count = 7;
  EXPECT_EQ(s->GetTypeInfoCount(&count), S_OK);
  // No type information is offered. Index 0 therefore fails to load, while any other index, such
  // as 1 below, is a bad one.
  EXPECT_EQ(count, 0u);
  ITypeInfo* info = nullptr;
  EXPECT_EQ(s->GetTypeInfo(0, 0, &info), TYPE_E_CANTLOADLIBRARY);
  EXPECT_EQ(s->GetTypeInfo(1, 0, &info), DISP_E_BADINDEX);
}

TEST_F(PlvShapeDispatchTest, InvokeConvertsAndRefusesBadCalls) {
  ks::ComPtr<PlvShapeMarkup> s = Make();
  // Going through this interface settles which IDispatch is called.
  IDispatch* d = static_cast<IPlvShapeMarkup*>(s.Get());
  VARIANT width = Text(u"2.5");
  EXPECT_EQ(Call(d, 5, DISPATCH_PROPERTYPUT, {width}), S_OK);
  // Member 5 is the width in points and the text is converted to a number: 2.5 points are about
  // 0.88 mm on the pen.
  EXPECT_NEAR(s->BorderPen().GetWidth(), 2.5f / 2.8346457f, 1e-5f);
  VARIANT got;
  EXPECT_EQ(Call(d, 5, DISPATCH_PROPERTYGET, {}, &got), S_OK);
  EXPECT_EQ(got.vt, VT_R4);
  EXPECT_NEAR(got.fltVal, 2.5f, 1e-5f);
  VariantClear(&width);
  EXPECT_EQ(Call(d, 4, DISPATCH_PROPERTYPUT, {Long(1), Long(2)}), DISP_E_BADPARAMCOUNT);
  UINT bad = 9;
  VARIANT word = Text(u"wide");
  EXPECT_EQ(Call(d, 4, DISPATCH_PROPERTYPUT, {word}, nullptr, &bad), DISP_E_TYPEMISMATCH);
  // The error index counts from the end of the call's arguments, and was preset to 9 to show that
  // it is written.
  EXPECT_EQ(bad, 0u);
  VariantClear(&word);
  EXPECT_EQ(Call(d, 20, DISPATCH_METHOD, {}), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(Call(d, 6, DISPATCH_METHOD, {}), DISP_E_MEMBERNOTFOUND);  // a property called as a method

  // SetFont: face, size and style arrive last first.
  std::vector<VARIANT> two{Long(12), Text(u"Arial")};
  EXPECT_EQ(Call(d, 1004, DISPATCH_METHOD, two), DISP_E_BADPARAMCOUNT);
  // Only the second entry owns a string; the number needs no clearing.
  VariantClear(&two[1]);
  struct Bad {
    size_t slot;
    UINT error;
  };
  for (const Bad& b : {Bad{2, 2}, Bad{1, 1}, Bad{0, 0}}) {
    std::vector<VARIANT> args{Long(1), Long(12), Text(u"Arial")};
    // Frees what the slot holds before it is overwritten, as slot 2 contains a string that would
    // otherwise leak.
    VariantClear(&args[b.slot]);
    // A number would simply be converted to text, so the face's slot gets a null object, which
    // cannot be.
    if (b.slot == 2) args[2].vt = VT_DISPATCH, args[2].pdispVal = nullptr;  // no text either
    else args[b.slot] = Text(u"not a number");
    UINT error = 9;
    EXPECT_EQ(Call(d, 1004, DISPATCH_METHOD, args, nullptr, &error), DISP_E_TYPEMISMATCH) << b.slot;
    // The index is the slot in the reversed list: 2 for the face, 1 for the size, 0 for the style.
    EXPECT_EQ(error, b.error);
    for (VARIANT& v : args) VariantClear(&v);
  }
  std::vector<VARIANT> font{Long(1), Long(12), Text(u"Arial")};
  VARIANT ok;
  EXPECT_EQ(Call(d, 1004, DISPATCH_METHOD, font, &ok), S_OK);
  EXPECT_EQ(ok.vt, VT_BOOL);
  EXPECT_EQ(ok.boolVal, VARIANT_TRUE);
  for (VARIANT& v : font) VariantClear(&v);

  // GetFont writes through its references.
  BSTR face = nullptr;
  LONG size = 0;
  VARIANT style;
  VariantInit(&style);
  // The entries start zeroed and then refer to the locals above, again last first: style in 0,
  // size in 1, face in 2.
  std::vector<VARIANT> refs(3);
  refs[2].vt = VT_BYREF | VT_BSTR, refs[2].pbstrVal = &face;
  refs[1].vt = VT_BYREF | VT_I4, refs[1].plVal = &size;
  refs[0].vt = VT_BYREF | VT_VARIANT, refs[0].pvarVal = &style;
  EXPECT_EQ(Call(d, 1005, DISPATCH_METHOD, refs), S_OK);
  EXPECT_EQ(ks::WView(face), u"Arial");
  EXPECT_EQ(size, 12);
  // The style goes out through a VARIANT, and the method sets its type as well as its value.
  EXPECT_EQ(style.vt, VT_I4);
  EXPECT_EQ(style.lVal, 1);
  // The face was allocated by the call and handed over through the reference, so it is freed here.
  SysFreeString(face);

  VARIANT lang;
  EXPECT_EQ(Call(d, 1006, DISPATCH_METHOD, {Long(1036)}), S_OK);
  EXPECT_EQ(Call(d, 1007, DISPATCH_METHOD, {}, &lang), S_OK);
  // The language went in as a 4-byte integer but is returned as a 2-byte one.
  EXPECT_EQ(lang.vt, VT_I2);
  EXPECT_EQ(lang.iVal, 1036);
  // With neither parameters nor a place for the result, the call must fail with an error instead
  // of reading through null.
  EXPECT_EQ(d->Invoke(1, IID_NULL, 0, DISPATCH_PROPERTYGET, nullptr, nullptr, nullptr, nullptr), DISP_E_BADVARTYPE);
}

}  // namespace
}  // namespace plover_test
