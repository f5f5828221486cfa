// The control's factories: markups by kind word, drawings from XML text,
// from bitmap and metafile handles and from a 3D viewer, and LoadSnapshot's
// one-page document (with the stand-in viewer).
#include <gtest/gtest.h>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/enh_metafile.h"
#include "viewer2d/src/drawings/plv_query.h"
#include "viewer2d/src/plover.h"
#include "viewer2d/tests/document_host.h"
#include "viewer2d/tests/fake_orbis.h"

namespace plover_test {
namespace {

using plover::PlvDispatchVariant;
using plover::PlvQuery;

constexpr char16_t kSource[] = u"{0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}";

class PlvFactories : public DocumentHost {
 protected:
  void SetUp() override {
    DocumentHost::SetUp();
    control_->SetUnit(1);
  }
  IDispatch* Viewer() { return static_cast<IDispatch*>(&orbis_); }
  LONG PageCount() {
    ks::ComPtr<IPlvDocPages> pages;
    LONG n = -1;
    if (SUCCEEDED(control_->get_Pages(pages.Put())) && pages) pages->get_Count(&n);
    return n;
  }
  LONG LayerCount(IKS_PaperSpace* drawing) {
    ks::ComPtr<IKS_Layers> layers;
    LONG n = -1;
    if (drawing && SUCCEEDED(drawing->get_Layers(layers.Put())) && layers) layers->get_Count(&n);
    return n;
  }
  int Heard(DISPID id) const {
    int n = 0;
    for (const auto& e : log_->heard) n += e.id == id;
    return n;
  }
  FakeOrbis orbis_;
};

TEST_F(PlvFactories, UnknownKindsAndTextsThatAreNoXmlGiveNothing) {
  ks::ComPtr<IDispatch> markup;
  EXPECT_EQ(control_->CreateMarkup(ks::Bstr(u"arrow"), markup.Put()), S_OK);
  EXPECT_FALSE(markup);
  ks::ComPtr<IKS_PaperSpace> drawing;
  EXPECT_EQ(control_->CreateDrawingXMLText(ks::Bstr(u"not <xml"), drawing.Put()), S_OK);
  EXPECT_FALSE(drawing);
  EXPECT_EQ(control_->CreateMarkupXMLText(ks::Bstr(u"<ks:MARKUP"), markup.Put()), S_OK);
  EXPECT_FALSE(markup);
  EXPECT_EQ(control_->CreateMarkupXMLText(ks::Bstr(u"<MARKUP TYPE='arrow'/>"), markup.Put()), S_OK);
  EXPECT_FALSE(markup);
  EXPECT_EQ(control_->CreateMarkupXMLText(ks::Bstr(u"<MARKUP/>"), nullptr), E_INVALIDARG);
  EXPECT_EQ(control_->CreateDrawingXMLText(nullptr, nullptr), E_INVALIDARG);
}

TEST_F(PlvFactories, ADrawingXmlTextIsReadLikeItsNode) {
  ks::ComPtr<IKS_PaperSpace> image;
  ASSERT_EQ(control_->CreateImage(ks::Bstr(ks::wstring_view(Path("red.png"))), image.Put()), S_OK);
  ASSERT_TRUE(image);
  VARIANT_BOOL saved = VARIANT_FALSE;
  ASSERT_EQ(PlvQuery<IPlvDrawing>(image.Get())->SaveBinariesTo(ks::Bstr(ks::wstring_view(Folder())), &saved), S_OK);
  ks::ComPtr<IUnknown> fragment;
  ASSERT_EQ(PlvQuery<IPlvDrawing>(image.Get())->GetMSXMLFragment(fragment.Put()), S_OK);
  ks::ComPtr<IKsXmlNode> node = PlvQuery<IKsXmlNode>(fragment.Get());
  ASSERT_TRUE(node);
  ks::Bstr text;
  node->get_xml(text.Out());
  // Without a context the layer's file is named by its full path.
  std::u16string xml(ks::WView(text.Get()));
  const size_t file = xml.find(u"{");
  ASSERT_NE(file, std::u16string::npos);
  xml.insert(file, Folder());
  ks::ComPtr<IKS_PaperSpace> read;
  ASSERT_EQ(control_->CreateDrawingXMLText(ks::Bstr(ks::wstring_view(xml)), read.Put()), S_OK);
  ASSERT_TRUE(read) << ks::ToUtf8(xml);
  EXPECT_EQ(LayerCount(read.Get()), 1);
}

TEST_F(PlvFactories, HandlesBecomeOneLayerDrawingsAndBadOnesAreReported) {
  ks::ComPtr<IKS_PaperSpace> drawing;
  EXPECT_EQ(control_->CreateDrawingHBITMAP(nullptr, nullptr, drawing.Put()), E_INVALIDARG);
  EXPECT_EQ(control_->CreateDrawingHMETAFILE(nullptr, nullptr, drawing.Put()), E_INVALIDARG);
  EXPECT_EQ(control_->CreateDrawingHBITMAP(reinterpret_cast<HBITMAP>(0x5a5a), nullptr, drawing.Put()), S_OK);
  EXPECT_FALSE(drawing);
  EXPECT_EQ(control_->LastErrorCode(), static_cast<HRESULT>(0xC00B02E4));
  EXPECT_EQ(control_->LastErrorText(), u"Kestrane is unable to create the requested drawing");

  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 30, 20);
  ReleaseDC(nullptr, screen);
  ASSERT_NE(bitmap, nullptr);
  ASSERT_EQ(control_->CreateDrawingHBITMAP(bitmap, nullptr, drawing.Put()), S_OK);
  ASSERT_TRUE(drawing);
  EXPECT_EQ(LayerCount(drawing.Get()), 1);
  DeleteObject(bitmap);

  HENHMETAFILE metafile = GetEnhMetaFileW(Path("lines.emf").c_str());
  ASSERT_NE(metafile, nullptr);
  drawing = nullptr;
  ASSERT_EQ(control_->CreateDrawingHMETAFILE(metafile, nullptr, drawing.Put()), S_OK);
  ASSERT_TRUE(drawing);
  EXPECT_EQ(LayerCount(drawing.Get()), 1);
  DeleteEnhMetaFile(metafile);
}

TEST_F(PlvFactories, ASnapshotDrawingIsNamedAfterTheModelAndItsId) {
  ks::ComPtr<IKS_PaperSpace> drawing;
  ks::ComPtr<EventLog> notAViewer = ks::MakeComObject<EventLog>();
  EXPECT_EQ(control_->CreateOrbisSnapshot(static_cast<IDispatch*>(notAViewer.Get()), ks::Bstr(kSource),
                                          drawing.Put()),
            S_OK);
  EXPECT_FALSE(drawing);
  orbis_.modelName = u"C:\\models\\v2.1\\pump.3D";
  ASSERT_EQ(control_->CreateOrbisSnapshot(Viewer(), ks::Bstr(kSource), drawing.Put()), S_OK);
  ASSERT_TRUE(drawing) << ks::ToUtf8(control_->LastErrorText());
  LONG id = 0;
  drawing->get_ID(&id);
  ks::Bstr name;
  drawing->get_Name(name.Out());
  EXPECT_EQ(ks::WView(name.Get()), u"pump_sn" + ks::ToUtf16(std::to_string(id)));
}

TEST_F(PlvFactories, LoadSnapshotBuildsACentredOnePageDocument) {
  VARIANT_BOOL done = VARIANT_FALSE;
  ASSERT_EQ(control_->LoadSnapshot(Viewer(), ks::Bstr(kSource), VARIANT_FALSE, &done), S_OK);
  ASSERT_EQ(done, VARIANT_TRUE) << ks::ToUtf8(control_->LastErrorText());
  EXPECT_EQ(PageCount(), 1);
  EXPECT_EQ(Heard(kPloverEventDocumentLoadComplete), 1);
  EXPECT_FALSE(control_->Loading());
  EXPECT_FALSE(control_->ProgressBanner().Visible());
  ks::ComPtr<IPlvDocPages> pages;
  control_->get_Pages(pages.Put());
  ks::ComPtr<IPlvDocPage> page;
  pages->get_Item(1, page.Put());
  ks::ComPtr<IKS_BoundingBox2D> box;
  ASSERT_EQ(page->GetDrawingBoundingBox(box.Put()), S_OK);
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  box->get_MinX(&minX), box->get_MaxX(&maxX), box->get_MinY(&minY), box->get_MaxY(&maxY);
  float width = 0, height = 0;
  control_->get_PageWidth(&width);
  control_->get_PageHeight(&height);
  EXPECT_NEAR((minX + maxX) / 2, width / 2, 0.01);
  EXPECT_NEAR((minY + maxY) / 2, height / 2, 0.01);

  // A control showing a page keeps it when asked to fail if not empty.
  done = VARIANT_TRUE;
  EXPECT_EQ(control_->LoadSnapshot(Viewer(), ks::Bstr(kSource), VARIANT_TRUE, &done), S_OK);
  EXPECT_EQ(done, VARIANT_FALSE);
  EXPECT_EQ(PageCount(), 1);

  // A viewer that cannot render leaves an empty document, not busy.
  orbis_.writesPicture = false;
  EXPECT_EQ(control_->LoadSnapshot(Viewer(), ks::Bstr(kSource), VARIANT_FALSE, &done), S_OK);
  EXPECT_EQ(done, VARIANT_FALSE);
  EXPECT_EQ(PageCount(), 0);
  EXPECT_FALSE(control_->Loading());
  EXPECT_FALSE(control_->ProgressBanner().Visible());
  EXPECT_EQ(Heard(kPloverEventDocumentLoadComplete), 1);
}

}  // namespace
}  // namespace plover_test
