// The control's factories: markups by kind word, drawings from XML text and
// from bitmap and metafile handles (those from a 3D viewer are tested with
// the real viewer, in snapshot_test.cpp).
#include <gtest/gtest.h>

#include "platform/gdi/enh_metafile.h"
#include "platform/gdi/gdi_objects.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/drawings/plv_query.h"
#include "viewer2d/tests/document_host.h"

namespace plover_test {
namespace {

using plover::PlvDispatchVariant;
using plover::PlvQuery;

class PlvFactories : public DocumentHost {
 protected:
  void SetUp() override {
    DocumentHost::SetUp();
    control_->SetUnit(1);
  }
  // The answer is -1 when there is no drawing or no layer collection, which keeps that apart from
  // a drawing with 0 layers.
  LONG LayerCount(IKS_PaperSpace* drawing) {
    ks::ComPtr<IKS_Layers> layers;
    LONG n = -1;
    if (drawing && SUCCEEDED(drawing->get_Layers(layers.Put())) && layers) layers->get_Count(&n);
    return n;
  }
};

// Two sorts of bad call are told apart. Text the control can't use gives S_OK and an empty result,
// while a null result pointer gives E_INVALIDARG.
TEST_F(PlvFactories, UnknownKindsAndTextsThatAreNoXmlGiveNothing) {
  ks::ComPtr<IDispatch> markup;
  EXPECT_EQ(control_->CreateMarkup(ks::Bstr(u"arrow"), markup.Put()), S_OK);
  EXPECT_FALSE(markup);
  ks::ComPtr<IKS_PaperSpace> drawing;
  EXPECT_EQ(control_->CreateDrawingXMLText(ks::Bstr(u"not <xml"), drawing.Put()), S_OK);
  EXPECT_FALSE(drawing);
  EXPECT_EQ(control_->CreateMarkupXMLText(ks::Bstr(u"<ks:MARKUP"), markup.Put()), S_OK);
  EXPECT_FALSE(markup);
  // Unlike the cut-off text before it, this one parses, so the empty result depends on what the
  // element says and not on the parser.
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
  // The image is written to the folder first, because the text taken below refers to that file and
  // the reader has to open it.
  ASSERT_EQ(PlvQuery<IPlvDrawing>(image.Get())->SaveBinariesTo(ks::Bstr(ks::wstring_view(Folder())), &saved), S_OK);
  ks::ComPtr<IUnknown> fragment;
  ASSERT_EQ(PlvQuery<IPlvDrawing>(image.Get())->GetMSXMLFragment(fragment.Put()), S_OK);
  ks::ComPtr<IKsXmlNode> node = PlvQuery<IKsXmlNode>(fragment.Get());
  ASSERT_TRUE(node);
  ks::Bstr text;
  node->get_xml(text.Out());
  // Without a context the layer's file is named by its full path.
  std::u16string xml(ks::WView(text.Get()));
  // The file's name is the first thing in the text with a brace. Inserting the folder there turns
  // "{...}" into a full path, and the step would go wrong if an attribute before it ever held a
  // brace.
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
  // This value is not null but names no bitmap. The call succeeds without a drawing, and the
  // reason is left in the control's last error, unlike the null handles above, which are refused
  // by return code.
  EXPECT_EQ(control_->CreateDrawingHBITMAP(reinterpret_cast<HBITMAP>(0x5a5a), nullptr, drawing.Put()), S_OK);
  EXPECT_FALSE(drawing);
  EXPECT_EQ(control_->LastErrorCode(), static_cast<HRESULT>(0xC00B02E4));
  EXPECT_EQ(control_->LastErrorText(), u"Kestrane is unable to create the requested drawing");

  // The screen's context is used because a bitmap made to match a fresh memory context would be
  // monochrome.
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 30, 20);
  ReleaseDC(nullptr, screen);
  ASSERT_NE(bitmap, nullptr);
  ASSERT_EQ(control_->CreateDrawingHBITMAP(bitmap, nullptr, drawing.Put()), S_OK);
  ASSERT_TRUE(drawing);
  EXPECT_EQ(LayerCount(drawing.Get()), 1);
  // The test made the handle and still frees it after the call, as it does with the metafile
  // below.
  DeleteObject(bitmap);

  HENHMETAFILE metafile = GetEnhMetaFileW(Path("lines.emf").c_str());
  ASSERT_NE(metafile, nullptr);
  // Cleared so that the bitmap's drawing can't satisfy the checks on the metafile's.
  drawing = nullptr;
  ASSERT_EQ(control_->CreateDrawingHMETAFILE(metafile, nullptr, drawing.Put()), S_OK);
  ASSERT_TRUE(drawing);
  EXPECT_EQ(LayerCount(drawing.Get()), 1);
  DeleteEnhMetaFile(metafile);
}

}  // namespace
}  // namespace plover_test
