// The 2D lookups, markup kinds and clipboard on the real 2D control.
#include <gtest/gtest.h>

#include "platform/gdi/enh_metafile.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/xml/dom.h"
#include "ui/src/helpers/plover_clipboard.h"
#include "ui/src/helpers/plover_lookups.h"
#include "ui/tests/plover_fixture.h"
#include "viewer2d/iplv_line_markup.h"
#include "viewer2d/iplv_shape_markup.h"

namespace {

using ksui_test::IdOf;
using ksui_test::MarkupXml;

// Runs each test on its own 2D control with an empty clipboard. The clipboard is shared by the
// whole session, so it is cleared before and after; otherwise one test's formats could decide what
// the next one pastes.
class Ksui2DTest : public ksui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(host_.Start());
    ksui_test::ClearClipboard();
  }
  void TearDown() override {
    ksui_test::ClearClipboard();
    UiTest::TearDown();
  }
  IPlover* Plover() { return host_.control.Get(); }
  // The pointer is only borrowed for the call, so a temporary smart pointer may supply it: it
  // lives until the full expression ends.
  LONG Count(IPlvMarkups* markups) {
    LONG count = 0;
    markups->get_Count(&count);
    return count;
  }

  ksui_test::PloverHost host_;
};

using Ksui2DLookups = Ksui2DTest;
using Ksui2DClipboard = Ksui2DTest;

TEST_F(Ksui2DLookups, KindsByTypeNameAndKindType) {
  const struct {
    const char16_t* type;
    const char16_t* kind;
    int code;
  } cases[] = {
      {u"LineMarkup", u"single", 1},           {u"LineMarkup", u"poly", 2},           {u"LineMarkup", u"spline", 3},
      {u"TextMarkup", u"", 4},                 {u"MeasurementMarkup", u"distance", 21},
      {u"MeasurementMarkup", u"diameter", 24}, {u"MeasurementMarkup", u"angle", 25},
      {u"MeasurementMarkup", u"angle4pt", 26}, {u"MeasurementMarkup", u"area", 27},
  };
  // A line's code depends on its kind text, so the type name alone does not settle it: "single"
  // gives 1 and "spline" gives 3. Each markup is built from XML and then read back from the live
  // object.
  for (const auto& c : cases) {
    ks::ComPtr<IPlvMarkup> markup = host_.AddMarkup(MarkupXml(c.type, c.kind));
    ASSERT_NE(markup, nullptr);
    EXPECT_EQ(ksui::Get2DMarkupKind(markup.Get()), c.code) << ks::ToUtf8(c.type) << " " << ks::ToUtf8(c.kind);
  }
  const struct {
    int type;
    int code;
  } shapes[] = {{0, 5}, {3, 8}, {100, 9}, {101, 10}, {102, 11}, {1000, 12}, {1003, 15}, {1008, 20},
                {4, 0}, {99, 0}, {103, 0}, {1009, 0}};
  // Three runs of shape types map onto consecutive codes: 0 to 3 start at 5, 100 to 102 at 9, and
  // 1000 to 1008 at 12. Type 1003 thus gives 12 + 3 = 15. The types just outside the runs, 4, 99,
  // 103 and 1009, give 0.
  for (const auto& s : shapes) EXPECT_EQ(ksui::Get2DMarkupKind(host_.AddShape(s.type).Get()), s.code) << s.type;
  // A line of type 5 has no kind either.
  ks::ComPtr<IPlvMarkup> line = host_.AddMarkup(MarkupXml(u"LineMarkup", u"single"));
  // Changing the type on the live object is enough: the same line gave code 1 in the table above.
  line.As<IPlvLineMarkup>()->put_type(5);
  EXPECT_EQ(ksui::Get2DMarkupKind(line.Get()), 0);
  EXPECT_EQ(ksui::Get2DMarkupKind(nullptr), 0);
}

// Lookups read page 1; additions go to the displayed page.
TEST_F(Ksui2DLookups, FindAndDeleteOnPageOneAddToTheShownPage) {
  ks::ComPtr<IPlvMarkup> first = host_.AddMarkup(MarkupXml(u"LineMarkup", u"single"));
  ks::ComPtr<IPlvDrawing> sheet = host_.AddDrawing(u"Sheet");
  host_.AddPage();
  // Everything added before this line is on page 1 and everything after it on page 2, so the
  // second markup and the other drawing are out of the lookups' reach.
  ASSERT_EQ(Plover()->DisplayPageNumber(2), S_OK);
  ks::ComPtr<IPlvMarkup> second = host_.AddMarkup(MarkupXml(u"LineMarkup", u"single"));
  ks::ComPtr<IPlvDrawing> other = host_.AddDrawing(u"Other");

  EXPECT_EQ(ksui::FindMarkupById(Plover(), IdOf(first.Get())), first);
  EXPECT_EQ(ksui::FindMarkupById(Plover(), IdOf(second.Get())), nullptr);
  EXPECT_EQ(ksui::FindDrawingById(Plover(), IdOf(sheet.Get())), sheet);
  EXPECT_EQ(ksui::FindDrawingById(Plover(), IdOf(other.Get())), nullptr);
  // Deleting has the same reach as finding: the id exists on page 2, yet the call returns false
  // and the markup is still counted there.
  EXPECT_FALSE(ksui::DeleteMarkupById(Plover(), IdOf(second.Get())));
  EXPECT_EQ(Count(host_.Markups(2).Get()), 1);

  // The layer of page 1's drawing, and its collection.
  ks::ComPtr<IKS_Layers> layers;
  sheet.As<IKS_PaperSpace>()->get_Layers(layers.Put());
  ks::ComPtr<IKS_Layer> layer;
  // Collections count from 1, so this is the first layer.
  ASSERT_EQ(layers->get_Item(1, layer.Put()), S_OK);
  LONG layerId = 0;
  layer.As<IPlvLayer>()->GetID(&layerId);
  EXPECT_EQ(ksui::FindLayerById(Plover(), layerId), layer.As<IPlvLayer>());
  EXPECT_EQ(ksui::FindLayerCollection(Plover(), layerId), layers.As<IPlvLayers>());
  EXPECT_EQ(ksui::FindLayerById(Plover(), 99999), nullptr);
  // The layer has to go before its drawing is deleted below, since it is found through that
  // drawing.
  EXPECT_TRUE(ksui::DeleteLayerById(Plover(), layerId));
  EXPECT_EQ(ksui::FindLayerById(Plover(), layerId), nullptr);

  EXPECT_TRUE(ksui::DeleteMarkupById(Plover(), IdOf(first.Get())));
  EXPECT_EQ(Count(host_.Markups(1).Get()), 0);
  EXPECT_TRUE(ksui::DeleteDrawingById(Plover(), IdOf(sheet.Get())));
  // A repeated delete finds nothing and returns false, so callers can tell a real deletion from a
  // stale id.
  EXPECT_FALSE(ksui::DeleteDrawingById(Plover(), IdOf(sheet.Get())));
  EXPECT_EQ(ksui::FindMarkupById(nullptr, 1), nullptr);
}

TEST_F(Ksui2DClipboard, CopiedMarkupPastesOntoTheShownPageEachTimeFurtherOff) {
  ks::ComPtr<IPlvMarkup> measure = host_.AddMarkup(MarkupXml(u"MeasurementMarkup", u"distance"));
  ksui::MenuContext context;
  ASSERT_TRUE(ksui::Copy2DMarkupToClipboard(&context, measure.Get()));
  // Copying leaves the document as it was, so the flag stays false; the pastes below set it.
  EXPECT_FALSE(context.modified);
  EXPECT_TRUE(IsClipboardFormatAvailable(RegisterClipboardFormatW(ksui::kMarkup2DClipboardFormat)));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
  // The text is the markup's element, UTF-16 with a terminator.
  ASSERT_TRUE(OpenClipboard(nullptr));
  HGLOBAL block = GetClipboardData(RegisterClipboardFormatW(ksui::kMarkup2DClipboardFormat));
  ASSERT_NE(block, nullptr);
  const auto* text = static_cast<const WCHAR*>(GlobalLock(block));
  const ks::wstring copied(text);
  // The size is in bytes, two per character plus two for the terminator: a text of 10 characters
  // takes 22.
  EXPECT_EQ(GlobalSize(block), copied.size() * 2 + 2);
  // The block still belongs to the clipboard, so it is unlocked but not freed. The text was copied
  // out while it was locked.
  GlobalUnlock(block);
  CloseClipboard();
  EXPECT_NE(copied.find(u"MeasurementMarkup"), ks::wstring::npos);

  host_.AddPage();
  ASSERT_EQ(Plover()->DisplayPageNumber(2), S_OK);
  // A new context for each paste shows that the running offset is kept outside it; the second
  // paste still moves on from 0.1 to 0.2.
  for (double expected : {0.1, 0.2}) {
    ksui::MenuContext paste;
    ASSERT_TRUE(ksui::Paste2DMarkupFromClipboard(&paste, Plover(), 0));
    EXPECT_TRUE(paste.modified);
    EXPECT_NEAR(ksui::Markup2DPasteOffset(), expected, 1e-9);
  }
  // Both pastes went to the shown page, and page 1 keeps only the source markup.
  EXPECT_EQ(Count(host_.Markups(2).Get()), 2);
  EXPECT_EQ(Count(host_.Markups(1).Get()), 1);
  // A new copy starts the offsets again.
  ASSERT_TRUE(ksui::Copy2DMarkupToClipboard(&context, measure.Get()));
  EXPECT_EQ(ksui::Markup2DPasteOffset(), 0.0);
  // The context is optional: without one the paste still works and has no flag to set.
  ASSERT_TRUE(ksui::Paste2DMarkupFromClipboard(nullptr, Plover(), 0));
  EXPECT_NEAR(ksui::Markup2DPasteOffset(), 0.1, 1e-9);
  // Another format than the markup's is refused.
  EXPECT_FALSE(ksui::Paste2DMarkupFromClipboard(nullptr, Plover(), CF_UNICODETEXT));
}

TEST_F(Ksui2DClipboard, PicturesPasteAsDrawingsTheMetafileFirst) {
  ksui::MenuContext context;
  // Nothing on the clipboard: nothing pasted, the clipboard left closed.
  EXPECT_FALSE(ksui::Paste2DMarkupFromClipboard(&context, Plover(), 0));
  EXPECT_FALSE(ksui::Paste2DDrawingFromClipboard(&context, Plover(), 0));
  // CloseClipboard fails when the calling thread does not have the clipboard open, so a false
  // result proves that the failed pastes closed it.
  EXPECT_FALSE(CloseClipboard());
  EXPECT_FALSE(context.modified);

  // A bitmap alone makes a raster drawing.
  HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 8, 8);
  ASSERT_TRUE(OpenClipboard(nullptr));
  // The clipboard takes over the bitmap, so the test does not delete it.
  SetClipboardData(CF_BITMAP, bitmap);
  CloseClipboard();
  ASSERT_TRUE(ksui::Paste2DDrawingFromClipboard(&context, Plover(), 0));
  EXPECT_TRUE(context.modified);
  ks::ComPtr<IPlvDrawings> drawings = host_.Drawings(1);
  LONG count = 0;
  drawings->get_Count(&count);
  ASSERT_EQ(count, 1);
  ks::ComPtr<IPlvDrawing> raster;
  drawings->get_Item(1, raster.Put());
  ks::ComPtr<IKS_Layers> layers;
  raster.As<IKS_PaperSpace>()->get_Layers(layers.Put());
  ks::ComPtr<IKS_Layer> layer;
  layers->get_Item(1, layer.Put());
  VARIANT_BOOL isRaster = VARIANT_FALSE;
  layer.As<IPlvLayer>()->IsRaster(&isRaster);
  EXPECT_EQ(isRaster, VARIANT_TRUE);

  // With a metafile beside the bitmap, the metafile wins.
  ASSERT_TRUE(OpenClipboard(nullptr));
  SetClipboardData(CF_ENHMETAFILE, ksui_test::TestPicture());
  CloseClipboard();
  ASSERT_TRUE(ksui::Paste2DDrawingFromClipboard(&context, Plover(), 0));
  ks::ComPtr<IPlvDrawing> picture;
  // The collection fetched earlier is live: it now holds the second drawing as item 2, after the
  // raster one.
  drawings->get_Item(2, picture.Put());
  layers.Reset();
  picture.As<IKS_PaperSpace>()->get_Layers(layers.Put());
  layer.Reset();
  layers->get_Item(1, layer.Put());
  // The flag still holds true from the raster layer, so reading false means that the call wrote
  // it.
  layer.As<IPlvLayer>()->IsRaster(&isRaster);
  EXPECT_EQ(isRaster, VARIANT_FALSE);

  // A drawing's copy is its picture alone.
  ASSERT_TRUE(ksui::Copy2DDrawingToClipboard(&context, picture.Get()));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
  // The bitmap placed earlier is gone, which shows that the copy replaced the clipboard's contents
  // instead of adding to them.
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
}

TEST_F(Ksui2DClipboard, AMarkupTextWithoutTerminatorIsReadWithinItsBlock) {
  ks::ComPtr<IPlvMarkup> line = host_.AddMarkup(MarkupXml(u"LineMarkup", u"single"));
  ks::ComPtr<IUnknown> fragment;
  line->GetMSXMLFragment(fragment.Put());
  ks::Bstr xml;
  fragment.As<IKsXmlNode>()->get_xml(xml.Out());
  const size_t length = xml.View().size();
  // Two bytes per UTF-16 character and none for a terminator, so the reader has to take the length
  // from the block's size.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, length * 2);
  std::memcpy(GlobalLock(block), xml.Get(), length * 2);
  GlobalUnlock(block);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(RegisterClipboardFormatW(ksui::kMarkup2DClipboardFormat), block);
  CloseClipboard();
  EXPECT_TRUE(ksui::Paste2DMarkupFromClipboard(nullptr, Plover(), 0));
  // One is the original line and the other the pasted one; the text was complete enough to build a
  // markup from.
  EXPECT_EQ(Count(host_.Markups(1).Get()), 2);
}

TEST_F(Ksui2DLookups, ASnapshotSourceNeverAsksForARefresh) {
  // With a live control but no source to compare, the answer is false.
  EXPECT_FALSE(ksui::CheckSnapshotSource(Plover(), nullptr));
}

}  // namespace
