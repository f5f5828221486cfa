// Layers and the layer collection against a sited control: ids, names and
// their events, the collection's codes, kinds, colours, places and the
// image files and ks:LAYER element they write and read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/base/wholefile.h"
#include "platform/gdi/device_context.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/metafile.h"
#include "platform/gdiplus/pen.h"
#include "testing/file_bytes.h"
#include "platform/xml/dom.h"
#include "viewer2d/src/drawings/plv_creators.h"
#include "viewer2d/src/drawings/plv_drawing.h"
#include "viewer2d/src/drawings/plv_layer.h"
#include "viewer2d/src/drawings/plv_query.h"
#include "viewer2d/tests/document_host.h"

namespace {

using plover_test::ParsedRoot;

using plover::PlvDispatchVariant;
using plover::PlvLayer;
using plover::PlvQuery;

// An object that offers no IKsXmlNode gives an empty string, so a test that searches the text
// fails there and doesn't crash.
std::u16string XmlOf(IUnknown* node) {
  ks::ComPtr<IKsXmlNode> n = PlvQuery<IKsXmlNode>(node);
  ks::Bstr xml;
  if (n) n->get_xml(xml.Out());
  return xml.Str();
}

// The fixture holds one drawing through two interfaces, plus its layer collection. Tests add
// layers with LayerOf and reach the class's own members through the pointer it returns.
class PlvLayerTest : public plover_test::DocumentHost {
 protected:
  void SetUp() override {
    DocumentHost::SetUp();
    drawing_ = plover::PlvCreateDrawing(control_.Get());
    ASSERT_TRUE(drawing_);
    working_ = drawing_.As<IPlvDrawing>();
    ASSERT_EQ(working_->SetPage(&page_), S_OK);
    ASSERT_EQ(drawing_->get_Layers(layers_.Put()), S_OK);
  }
  // All three references are dropped before the base class takes the control down, since the
  // drawing and its layers were created against that control.
  void TearDown() override {
    layers_ = nullptr;
    working_ = nullptr;
    drawing_ = nullptr;
    DocumentHost::TearDown();
  }
  // A new layer in the drawing holding drawables of the files (".emf" a
  // metafile, others rasters).
  ks::ComPtr<PlvLayer> LayerOf(std::initializer_list<const char*> files, const char16_t* name = u"named") {
    // The name is set before the layer joins the collection, because Add names an unnamed layer
    // itself and raises an event. The default argument thus keeps most tests clear of automatic
    // naming, and an empty file list gives a layer without drawables.
    ks::ComPtr<IKS_Layer> layer = plover::PlvCreateLayer(control_.Get());
    layer->put_Name(ks::Bstr(name));
    ks::ComPtr<IKS_Drawables> drawables;
    layer->get_Drawables(drawables.Put());
    for (const char* f : files) {
      const std::string file(f);
      // Both kinds load through the same IKS_RasterImage interface, so the file's ending matters
      // only for which object is created.
      ks::ComPtr<IKS_RasterImage> d = file.ends_with(".emf") ? plover::PlvCreateDrawableMetafile(control_.Get())
                                                             : plover::PlvCreateDrawableRaster(control_.Get());
      VARIANT_BOOL ok = VARIANT_FALSE;
      d->LoadImage(ks::Bstr(ks::wstring_view(Path(f))), &ok);
      EXPECT_EQ(ok, VARIANT_TRUE) << f;
      drawables->Add(PlvDispatchVariant(d.Get()));
    }
    EXPECT_EQ(layers_->Add(PlvDispatchVariant(layer.Get())), S_OK);
    // The cast relies on PlvCreateLayer making a PlvLayer. Tests need the class for members such
    // as ImageFile, CustomArgb and FractionW.
    return ks::ComPtr<PlvLayer>(static_cast<PlvLayer*>(layer.Get()));
  }
  LONG Count() {
    LONG n = -1;
    layers_->get_Count(&n);
    return n;
  }

  ks::ComPtr<IKS_PaperSpace> drawing_;
  ks::ComPtr<IPlvDrawing> working_;
  ks::ComPtr<IKS_Layers> layers_;
};

// The three objects are created back to back, so their ids must be neighbours: if the first layer
// gets 7, the drawing gets 8 and the second layer 9. Separate counters would break the first
// equality.
TEST_F(PlvLayerTest, LayersAndDrawingsShareOneGrowingIdCounter) {
  ks::ComPtr<IKS_Layer> a = plover::PlvCreateLayer(control_.Get());
  ks::ComPtr<IKS_PaperSpace> d = plover::PlvCreateDrawing(control_.Get());
  ks::ComPtr<IKS_Layer> b = plover::PlvCreateLayer(control_.Get());
  LONG ia = 0, id = 0, ib = 0;
  a->get_ID(&ia), d->get_ID(&id), b->get_ID(&ib);
  EXPECT_EQ(id, ia + 1);
  EXPECT_EQ(ib, id + 1);
}

TEST_F(PlvLayerTest, AnUnnamedLayerIsNamedByTheCountAndRaisesRenamed) {
  // Both of these have a name already and still count towards the number given to the third.
  LayerOf({}), LayerOf({});
  log_->heard.clear();
  ks::ComPtr<IKS_Layer> third = plover::PlvCreateLayer(control_.Get());
  ASSERT_EQ(layers_->Add(PlvDispatchVariant(third.Get())), S_OK);
  ks::Bstr name;
  third->get_Name(name.Out());
  // The number is the count before the layer joins, so with two layers present the third becomes
  // "layer2" and not "layer3".
  EXPECT_EQ(name.Str(), u"layer2");
  ASSERT_EQ(log_->heard.size(), 1u);
  EXPECT_EQ(log_->heard[0].id, kPloverEventLayerRenamed);
  EXPECT_EQ(log_->heard[0].text, u"layer2");
}

// Positions count from 1. With two layers, 0 and 3 are both refused by Remove, but get_Item tells
// them apart: E_INVALIDARG below the range and E_FAIL past its end. A text given to Remove is
// accepted and removes nothing.
TEST_F(PlvLayerTest, CollectionCodes) {
  ks::ComPtr<PlvLayer> a = LayerOf({});
  LayerOf({});
  ks::Variant zero(int32_t{0}), past(int32_t{3}), text(u"x");
  EXPECT_EQ(layers_->Remove(zero), E_INVALIDARG);
  EXPECT_EQ(layers_->Remove(past), E_INVALIDARG);
  EXPECT_EQ(layers_->Remove(text), S_OK);
  EXPECT_EQ(Count(), 2);
  ks::ComPtr<IKS_Layer> item;
  EXPECT_EQ(layers_->get_Item(0, item.Put()), E_INVALIDARG);
  EXPECT_EQ(layers_->get_Item(3, item.Put()), E_FAIL);
  EXPECT_EQ(layers_->Add(PlvDispatchVariant(nullptr)), E_INVALIDARG);

  ks::ComPtr<IPlvLayers> byId = layers_.As<IPlvLayers>();
  LONG id = 0;
  a->get_ID(&id);
  ks::ComPtr<IKS_Layer> found;
  ASSERT_EQ(byId->FindByID(id, found.Put()), S_OK);
  // Both sides are IKS_Layer pointers, so the comparison shows that the same object came back.
  EXPECT_EQ(found.Get(), static_cast<IKS_Layer*>(a.Get()));
  EXPECT_EQ(byId->RemoveByID(id), S_OK);
  EXPECT_EQ(Count(), 1);
  // Cleared first, so the empty result must come from the second search. An id that is gone is no
  // error: the call gives S_OK and no layer.
  found = nullptr;
  EXPECT_EQ(byId->FindByID(id, found.Put()), S_OK);
  EXPECT_FALSE(found);
}

// SetName and put_Name differ. SetName is silent when the name stays the same, while put_Name
// raises the renamed event even then. A real change through SetName raises the editing event first
// and the renamed event second, and the order is part of the check.
TEST_F(PlvLayerTest, NameEventsFollowTheFaceUsedAndNeverWhileLoading) {
  ks::ComPtr<PlvLayer> layer = LayerOf({}, u"same");
  log_->heard.clear();
  layer->SetName(ks::Bstr(u"same"));
  EXPECT_TRUE(log_->heard.empty()) << "SetName raises only on a change";
  layer->put_Name(ks::Bstr(u"same"));
  EXPECT_EQ(log_->Ids(), std::vector<DISPID>{kPloverEventLayerRenamed});
  log_->heard.clear();
  layer->SetName(ks::Bstr(u"other"));
  EXPECT_EQ(log_->Ids(), (std::vector<DISPID>{kPloverEventLayerEditingComplete, kPloverEventLayerRenamed}));
  log_->heard.clear();
  // A change of visibility counts as an edit but not as a rename, so one event is heard.
  layer->SetVisible(VARIANT_FALSE);
  EXPECT_EQ(log_->Ids(), std::vector<DISPID>{kPloverEventLayerEditingComplete});
  log_->heard.clear();
  // While the control is loading, renaming through either method and even deleting must stay
  // silent. The flag is switched off again before the log is read.
  control_->SetLoading(true);
  layer->SetName(ks::Bstr(u"third"));
  layer->put_Name(ks::Bstr(u"fourth"));
  layer->Delete();
  control_->SetLoading(false);
  EXPECT_TRUE(log_->heard.empty());
}

TEST_F(PlvLayerTest, DeleteRaisesLayerDeletedAndUnbinds) {
  ks::ComPtr<PlvLayer> layer = LayerOf({"red.png"});
  LONG id = 0;
  // The id is read while the layer is still bound, to compare it with the one the event carries.
  layer->GetID(&id);
  log_->heard.clear();
  EXPECT_EQ(layer->Delete(), S_OK);
  ASSERT_EQ(log_->heard.size(), 1u);
  EXPECT_EQ(log_->heard[0].id, kPloverEventLayerDeleted);
  EXPECT_EQ(log_->heard[0].objectId, id);
  // The test's own reference keeps the object alive after Delete, so these calls reach it and must
  // answer that it is not ready.
  ks::ComPtr<IKS_Drawables> drawables;
  EXPECT_EQ(layer->get_Drawables(drawables.Put()), plover::kPlvNotReady);
  EXPECT_EQ(layer->Render(), plover::kPlvNotReady);
}

TEST_F(PlvLayerTest, AttributesAndTransformAreNotBuilt) {
  ks::ComPtr<PlvLayer> layer = LayerOf({});
  IKS_Attributes* attributes = nullptr;
  IKS_Transform* transform = nullptr;
  EXPECT_EQ(layer->get_Attributes(&attributes), E_NOTIMPL);
  EXPECT_EQ(layer->get_Transform(&transform), E_NOTIMPL);
  EXPECT_EQ(layer->put_Transform(nullptr), E_NOTIMPL);
}

// A layer with one raster is a raster layer, but a metafile beside the raster takes that away.
// Both results start as true, so the false answers have to be written by the layer.
TEST_F(PlvLayerTest, KindsOfLayers) {
  struct Case {
    std::initializer_list<const char*> files;
    bool raster, snapshot;
  };
  const Case cases[] = {{{}, false, false}, {{"red.png"}, true, false}, {{"lines.emf", "red.png"}, false, false}};
  for (const Case& c : cases) {
    ks::ComPtr<PlvLayer> layer = LayerOf(c.files);
    VARIANT_BOOL raster = VARIANT_TRUE, snapshot = VARIANT_TRUE;
    layer->IsRaster(&raster);
    layer->IsSnapshot(&snapshot);
    EXPECT_EQ(raster == VARIANT_TRUE, c.raster) << c.files.size();
    EXPECT_EQ(snapshot == VARIANT_TRUE, c.snapshot) << c.files.size();
  }
}

TEST_F(PlvLayerTest, RastersOfferNoSnapPoint) {
  ks::ComPtr<PlvLayer> layer = LayerOf({"red.png"});
  // The starting 7s show that the call writes zeros to the coordinates even when it finds nothing.
  float x = 7, y = 7;
  VARIANT_BOOL found = VARIANT_TRUE;
  EXPECT_EQ(layer->FindSnapPoint(1, 1, &x, &y, &found), S_OK);
  EXPECT_EQ(found, VARIANT_FALSE);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

TEST_F(PlvLayerTest, TheCustomColourIsStoredOpaqueAndForwardedToMetafiles) {
  ks::ComPtr<PlvLayer> layer = LayerOf({"lines.emf"});
  // The value passed in has red in its low byte, so 0x0000FF is pure red. Inside the layer it
  // becomes ARGB with full alpha, 0xFFFF0000, and get_CustomColor turns it back without the alpha.
  ASSERT_EQ(layer->put_CustomColor(0x0000FF), S_OK);
  EXPECT_EQ(layer->CustomArgb(), 0xFFFF0000u);
  ULONG back = 0;
  layer->get_CustomColor(&back);
  EXPECT_EQ(back, 0x0000FFu);
  // The colour was set before it was switched on, and the metafile must end up with both the
  // colour and the switch.
  layer->put_UseCustomColor(VARIANT_TRUE);
  ks::ComPtr<IKS_Drawable> first;
  ks::ComPtr<IKS_Drawables> drawables;
  layer->get_Drawables(drawables.Put());
  drawables->get_Item(1, first.Put());
  ks::ComPtr<IPlvMetafile> metafile = PlvQuery<IPlvMetafile>(first.Get());
  ULONG forwarded = 0;
  VARIANT_BOOL use = VARIANT_FALSE;
  metafile->get_CustomColor(&forwarded);
  metafile->get_UseCustomColor(&use);
  EXPECT_EQ(forwarded, 0x0000FFu);
  EXPECT_EQ(use, VARIANT_TRUE);
}

TEST_F(PlvLayerTest, ResizeOverAZeroWidthExtentShiftsNothing) {
  // The drawing's extent is the layer's own: moved to x = 10, then squashed
  // to nothing wide, the extent gives no fraction to shift by.
  ks::ComPtr<PlvLayer> layer = LayerOf({"red.png"});
  ks::ComPtr<IPlvBoundBox2D> box;
  ASSERT_EQ(layer->GetBoundBox(box.Put()), S_OK);
  // Both points have x = 10, so the width is 10 - 10 = 0 while the height is 25 - 5 = 20. Dividing
  // by that width would give infinity or NaN, which the finite check below would catch.
  box->SetMinPoint(10, 5);
  box->SetMaxPoint(10, 25);
  EXPECT_EQ(layer->ResizeTo(20, 20), S_OK);
  float x0 = 0, y0 = 0;
  box->GetMinPoint(&x0, &y0);
  EXPECT_TRUE(std::isfinite(x0));
  EXPECT_FLOAT_EQ(x0, 10);
}

// Neither no drawable nor two can be saved as one raster. The call still returns S_OK, and the
// refusal shows in the flag and in the layer having no image file name.
TEST_F(PlvLayerTest, EmptyAndTwoRasterLayersWriteNothing) {
  for (auto files : {std::initializer_list<const char*>{}, {"red.png", "red.png"}}) {
    ks::ComPtr<PlvLayer> layer = LayerOf(files);
    VARIANT_BOOL ok = VARIANT_TRUE;
    EXPECT_EQ(layer->SaveAsRaster(ks::Bstr(u"root"), ks::Bstr(ks::wstring_view(Folder())), &ok), S_OK);
    EXPECT_EQ(ok, VARIANT_FALSE);
    EXPECT_TRUE(layer->ImageFile().empty());
  }
  // An empty layer also has no element to offer, and this too is S_OK with a null result.
  ks::ComPtr<IUnknown> fragment;
  EXPECT_EQ(LayerOf({})->GetMSXMLFragment(fragment.Put()), S_OK);
  EXPECT_FALSE(fragment);
  size_t jpegs = 0;
  // The folder is searched as well, because an empty ImageFile alone wouldn't show that no JPEG
  // was left behind.
  for (const auto& e : std::filesystem::directory_iterator(scratch_.File("")))
    jpegs += e.path().extension() == ".jpg";
  EXPECT_EQ(jpegs, 0u);
}

TEST_F(PlvLayerTest, OneMetafileIsCopiedIntoAGuidNamedEmf) {
  ks::ComPtr<PlvLayer> layer = LayerOf({"lines.emf"});
  VARIANT_BOOL ok = VARIANT_FALSE;
  ASSERT_EQ(layer->SaveAsEMF(ks::Bstr(u"root"), ks::Bstr(ks::wstring_view(Folder())), &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_TRUE);
  const std::u16string file = layer->ImageFile();
  // A GUID in braces takes 38 characters: 32 digits, 4 hyphens and 2 braces. With ".emf" that
  // makes 42. The folder is not part of the name, so it is put in front when the file is opened.
  ASSERT_EQ(file.size(), 38u + 4u);
  EXPECT_EQ(file.front(), u'{');
  EXPECT_TRUE(file.ends_with(u"}.emf"));
  Gdiplus::Metafile read((Folder() + file).c_str());
  EXPECT_EQ(read.GetLastStatus(), Gdiplus::Ok);
}

TEST_F(PlvLayerTest, ARasterLayerRoundTripsThroughItsJpegAndElement) {
  ks::ComPtr<PlvLayer> layer = LayerOf({"red.png"}, u"plan");
  layer->put_UseCustomColor(VARIANT_TRUE);
  layer->put_CustomColor(0x0000FF);
  VARIANT_BOOL ok = VARIANT_FALSE;
  // The save comes before the element is made, since it gives the layer the image file name that
  // the element has to carry.
  ASSERT_EQ(layer->SaveAsRaster(ks::Bstr(u"root"), ks::Bstr(ks::wstring_view(Folder())), &ok), S_OK);
  ASSERT_EQ(ok, VARIANT_TRUE);
  EXPECT_TRUE(layer->ImageFile().ends_with(u"}.jpg"));
  ks::ComPtr<IUnknown> fragment;
  ASSERT_EQ(layer->GetMSXMLFragment(fragment.Put()), S_OK);
  const std::u16string xml = XmlOf(fragment.Get());
  // The element keeps the colour as a decimal number in the form the caller set, so 0x0000FF is
  // written as 255 and not as the ARGB value.
  for (const char16_t* part : {u"ID=\"plan\"", u"VISIBLE=\"true\"", u"TYPE=\"RASTER\"", u"W=\"1.00000000\"",
                               u"X=\"0.00000000\"", u"CUSTOMCOLOR=\"255\""})
    EXPECT_NE(xml.find(part), std::u16string::npos) << ks::ToUtf8(xml) << " lacks " << ks::ToUtf8(part);

  // The element holds a bare file name, and the context tells the reader which folder to find it
  // in.
  plover_test::FakeContext context(Folder());
  ks::ComPtr<IKS_Layer> back = plover::PlvCreateLayer(control_.Get());
  ks::ComPtr<IPlvLayer> reader = back.As<IPlvLayer>();
  ASSERT_EQ(reader->LoadXML(ParsedRoot(xml).Get(), &context, &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_TRUE);
  auto* read = static_cast<PlvLayer*>(back.Get());
  // The second layer adopts the saved file's name, so both now refer to the same JPEG.
  EXPECT_EQ(read->ImageFile(), layer->ImageFile());
  EXPECT_EQ(read->CustomArgb(), 0xFFFF0000u);
  VARIANT_BOOL raster = VARIANT_FALSE;
  read->IsRaster(&raster);
  EXPECT_EQ(raster, VARIANT_TRUE);
}

// One unusable size resets both: W='abc' gives 0.1 by 0.1 although H='0.5' is fine, and sizes left
// out are 1. A comma is no decimal point, so X='0,25' reads as 0. VISIBLE='FALSE' hides the layer,
// but 'no' leaves it visible. The type must match in letter case, so 'raster' is refused.
TEST_F(PlvLayerTest, TheReaderTakesTheSavedTexts) {
  struct Case {
    const char16_t* attributes;
    bool loads, visible;
    float w, h, x;
  };
  const Case cases[] = {
      {u"TYPE='RASTER' W='0' H='2'", true, true, 0.1f, 0.1f, 0},
      {u"TYPE='RASTER' VISIBLE='FALSE'", true, false, 1, 1, 0},
      {u"TYPE='RASTER' VISIBLE='no'", true, true, 1, 1, 0},
      {u"TYPE='RASTER' W='abc' H='0.5' X='0.25'", true, true, 0.1f, 0.1f, 0.25f},
      {u"TYPE='RASTER' W='0.5' H='0.5' X='0,25'", true, true, 0.5f, 0.5f, 0},
      {u"TYPE='raster'", false, true, 1, 1, 0},
      {u"TYPE='emf'", false, true, 1, 1, 0},
  };
  plover_test::FakeContext context(Folder());
  for (const Case& c : cases) {
    const std::u16string xml = u"<ks:LAYER xmlns:ks='http://www.orvane.com/kestrane' ID='a' " +
                               std::u16string(c.attributes) + u">red.png</ks:LAYER>";
    ks::ComPtr<IKS_Layer> layer = plover::PlvCreateLayer(control_.Get());
    VARIANT_BOOL ok = VARIANT_FALSE;
    // A refused type is reported through the flag, and the call itself still returns S_OK.
    ASSERT_EQ(layer.As<IPlvLayer>()->LoadXML(ParsedRoot(xml).Get(), &context, &ok), S_OK);
    auto* read = static_cast<PlvLayer*>(layer.Get());
    EXPECT_EQ(ok == VARIANT_TRUE, c.loads) << ks::ToUtf8(xml);
    LONG drawables = -1;
    ks::ComPtr<IKS_Drawables> list;
    layer->get_Drawables(list.Put());
    list->get_Count(&drawables);
    EXPECT_EQ(drawables, c.loads ? 1 : 0) << ks::ToUtf8(xml);
    // A refused element is checked only for having added no drawable, as its other attributes have
    // nothing to be compared with.
    if (!c.loads) continue;
    VARIANT_BOOL visible = VARIANT_FALSE;
    read->GetVisible(&visible);
    EXPECT_EQ(visible == VARIANT_TRUE, c.visible) << ks::ToUtf8(xml);
    EXPECT_FLOAT_EQ(read->FractionW(), c.w) << ks::ToUtf8(xml);
    EXPECT_FLOAT_EQ(read->FractionH(), c.h) << ks::ToUtf8(xml);
    EXPECT_FLOAT_EQ(read->FractionX(), c.x) << ks::ToUtf8(xml);
  }
}

TEST_F(PlvLayerTest, AMissingImageLeavesTheLayerAsItWas) {
  plover_test::FakeContext context(Folder());
  ks::ComPtr<IKS_Layer> layer = plover::PlvCreateLayer(control_.Get());
  VARIANT_BOOL ok = VARIANT_TRUE;
  // The element carries a name and W='0.5', and neither may stick when its image can't be found. A
  // reader that applied the attributes first and then failed would leave the width at 0.5 and the
  // name as "a".
  ASSERT_EQ(layer.As<IPlvLayer>()->LoadXML(
                ParsedRoot(u"<ks:LAYER xmlns:ks='http://www.orvane.com/kestrane' ID='a' TYPE='RASTER' "
                           u"W='0.5'>gone.png</ks:LAYER>")
                    .Get(),
                &context, &ok),
            S_OK);
  EXPECT_EQ(ok, VARIANT_FALSE);
  EXPECT_FLOAT_EQ(static_cast<PlvLayer*>(layer.Get())->FractionW(), 1.0f);
  ks::Bstr name;
  layer->get_Name(name.Out());
  EXPECT_EQ(name.Str(), u"");
  EXPECT_EQ(layer.As<IPlvLayer>()->LoadXML(nullptr, &context, &ok), E_INVALIDARG);
}

// The kept layer holds its own reference while its drawing is destroyed. Removal has to cut the
// layer's link to the drawing, or the two calls at the end would follow a pointer to a dead
// object.
TEST_F(PlvLayerTest, ARemovedLayerOutlivesItsDrawingSafely) {
  ks::ComPtr<PlvLayer> kept = LayerOf({"lines.emf"});
  ks::Variant first(int32_t{1});
  ASSERT_EQ(layers_->Remove(first), S_OK);
  ks::ComPtr<IPlvDrawing> drawing;
  kept->GetDrawing(drawing.Put());
  EXPECT_FALSE(drawing) << "the layer no longer points at the drawing";
  // All three references have to go. The first two belong to the same drawing, and any one left
  // could keep it alive and make the test prove nothing.
  layers_ = nullptr;
  working_ = nullptr;
  drawing_ = nullptr;  // the drawing goes
  EXPECT_EQ(kept->put_CustomColor(0x00FF00), S_OK);
  EXPECT_EQ(kept->SetVisible(VARIANT_FALSE), S_OK);
}

// The shell's own lookup answers with exit code 0 when the program is on the path, and its output
// is thrown away.
bool Installed(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// The outside readers that are installed open a layer's EMF file and the
// drawing's ks:DRAWING element.
TEST_F(PlvLayerTest, PlvMetafileExportOracleOutsideReadersOpenTheFiles) {
  {  // a dual file written by the suite's recorder
    HDC reference = CreateCompatibleDC(nullptr);
    // The dual form stores plain EMF records beside the EMF+ ones, so readers that know only the
    // older records can still draw the line.
    Gdiplus::Metafile file(Path("recorded.emf").c_str(), reference, Gdiplus::EmfTypeEmfPlusDual);
    {
      // The inner block ends the recording, as the metafile is complete only once its Graphics is
      // gone. The outer block then closes the file, before LayerOf opens it again.
      Gdiplus::Graphics g(&file);
      Gdiplus::Pen pen(Gdiplus::Color(0xFF0000FFu), 2.0f);
      g.DrawLine(&pen, 0.0f, 0.0f, 80.0f, 40.0f);
    }
    ASSERT_EQ(file.GetLastStatus(), Gdiplus::Ok);
    DeleteDC(reference);
  }
  ks::ComPtr<PlvLayer> layer = LayerOf({"recorded.emf"});
  VARIANT_BOOL ok = VARIANT_FALSE;
  // The layer is saved before the drawing's fragment is taken, so the element can name the file.
  ASSERT_EQ(layer->SaveAsEMF(ks::Bstr(u"root"), ks::Bstr(ks::wstring_view(Folder())), &ok), S_OK);
  ASSERT_EQ(ok, VARIANT_TRUE);
  const std::string emf = ks::ToUtf8(Folder() + layer->ImageFile()), log = scratch_.File("log.txt");
  ks::ComPtr<IUnknown> fragment;
  ASSERT_EQ(working_->GetMSXMLFragment(fragment.Put()), S_OK);
  const std::string xml = scratch_.File("drawing.xml");
  ASSERT_TRUE(ks::WriteFileAtomically(xml, ks::ToUtf8(XmlOf(fragment.Get()))));
  bool ran = false;
  if (Installed("printemf")) {
    ran = true;
    // Each tool is judged by its exit code. Its output goes to the log, which is printed when the
    // check fails.
    EXPECT_EQ(std::system(("printemf '" + emf + "' > '" + log + "' 2>&1").c_str()), 0)
        << ks::testing::FileBytes(log);
  }
  if (Installed("emf2svg-conv")) {
    ran = true;
    const std::string svg = scratch_.File("layer.svg");
    EXPECT_EQ(std::system(("emf2svg-conv -i '" + emf + "' -o '" + svg + "' > '" + log + "' 2>&1").c_str()), 0)
        << ks::testing::FileBytes(log);
    // A path element shows that the recorded line came through. A converter that wrote only an
    // empty SVG frame would fail here.
    EXPECT_NE(ks::testing::FileBytes(svg).find("<path"), std::string::npos) << ks::testing::FileBytes(svg);
  }
  if (Installed("xmllint")) {
    ran = true;
    EXPECT_EQ(std::system(("xmllint --noout '" + xml + "' > '" + log + "' 2>&1").c_str()), 0)
        << ks::testing::FileBytes(log);
  }
  // The test is skipped only when none of the three tools ran, so that a machine without them
  // doesn't show a pass. One installed tool is enough for a result.
  if (!ran) GTEST_SKIP() << "no outside reader is installed";
}

}  // namespace
