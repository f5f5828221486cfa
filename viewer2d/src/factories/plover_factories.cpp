// The control's factories: every document object is made here and bound
// to the control at birth; drawings from files, XML, handles and 3D-viewer
// snapshots; LoadSnapshot builds a one-page document around a snapshot.
#include "platform/com/com_guard.h"
#include "platform/com/comobject.h"
#include "viewer2d/iplv_drawable.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/documents/plv_owner.h"
#include "viewer2d/src/documents/plv_xml_text.h"
#include "viewer2d/src/drawings/plv_creators.h"
#include "viewer2d/src/drawings/plv_query.h"
#include "viewer2d/src/pages/plv_doc_page.h"
#include "viewer3d/iorbis.h"

namespace plover {

// The page is handed out only when Init gives both a success code and VARIANT_TRUE. Otherwise the
// call still returns S_OK with a null page, so callers have to test the pointer.
HRESULT CPlover::CreatePage(IPlvDocPage** page) {
  if (!page) return E_INVALIDARG;
  *page = nullptr;
  if (!ready_) return kPlvNotReady;
  return ks::Guarded([&] {
    // While there are no pages and no page format has been read, the setup is reset before the
    // page is made. Once a page exists, later calls leave the setup alone.
    if (pages_.Count() == 0 && !pageFormatRead_) ResetPageSetup();
    ks::ComPtr<PlvDocPage> made = ks::MakeComObject<PlvDocPage>();
    VARIANT_BOOL ok = VARIANT_FALSE;
    if (made && SUCCEEDED(made->Init(PlvOwnerVariant(this), &ok)) && ok == VARIANT_TRUE)
      *page = static_cast<IPlvDocPage*>(made.Detach());
    return S_OK;
  });
}
HRESULT CPlover::CreateDrawing(IKS_PaperSpace** drawing) {
  if (!drawing) return E_INVALIDARG;
  *drawing = nullptr;
  // The out pointer is already null here, so a caller that overlooks kPlvNotReady finds no stale
  // drawing.
  if (!ready_) return kPlvNotReady;
  return ks::Guarded([&] {
    *drawing = PlvCreateDrawing(this).Detach();
    return S_OK;
  });
}
namespace {
// A bound object of the module's creators, or null.
template <class T, class Make>
HRESULT PlvCreated(bool ready, T** out, Make&& make) {
  // One body for the three factories below: it nulls the out pointer, tests readiness, then runs
  // make. The flag comes in as a value because a free function cannot read ready_.
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (!ready) return kPlvNotReady;
  return ks::Guarded([&] {
    *out = make().Detach();
    return S_OK;
  });
}
}  // namespace

HRESULT CPlover::CreateLayer(IKS_Layer** layer) {
  return PlvCreated(ready_, layer, [this] { return PlvCreateLayer(this); });
}
HRESULT CPlover::CreateDrawableRaster(IKS_RasterImage** raster) {
  return PlvCreated(ready_, raster, [this] { return PlvCreateDrawableRaster(this); });
}
HRESULT CPlover::CreateDrawableMetafile(IKS_RasterImage** metafile) {
  return PlvCreated(ready_, metafile, [this] { return PlvCreateDrawableMetafile(this); });
}
// Past the argument and ready checks, a picture that cannot be found or loaded gives S_OK and a
// null drawing. The smart pointer holds the half-built drawing, so an early return releases it.
HRESULT CPlover::CreateImage(BSTR fileName, IKS_PaperSpace** drawing) {
  if (!drawing) return E_INVALIDARG;
  *drawing = nullptr;
  if (!ready_) return kPlvNotReady;
  return ks::Guarded([&] {
    ks::ComPtr<IKS_PaperSpace> made;
    if (FAILED(CreateDrawing(made.Put())) || !made) return S_OK;
    const std::u16string name = std::u16string(ks::WView(fileName));
    // The location is a member of the control, so this call replaces the one kept there. The
    // branch below takes its type, storage and local copy from it.
    location_.Set(name, ClientSite());
    ks::ComPtr<IPlvDrawing> image = PlvQuery<IPlvDrawing>(made.Get());
    if (!image) return S_OK;
    VARIANT_BOOL loaded = VARIANT_FALSE;
    // Type 6 is loaded out of the location's storage under the given name. Other types go through
    // a local copy, and an empty copy path leaves loaded at VARIANT_FALSE.
    if (location_.GetType() == 6) {
      image->LoadImageFromStorage(location_.Storage(), ks::Bstr(ks::wstring_view(name)), &loaded);
    } else {
      const std::u16string local = PlvLocalCopy(location_);
      if (!local.empty()) image->LoadImageW(ks::Bstr(ks::wstring_view(local)), &loaded);
    }
    if (loaded != VARIANT_TRUE) return S_OK;
    image->PreserveAspectRatio(VARIANT_TRUE);
    PlvDocumentLocation titled;
    titled.Set(name, ClientSite());
    made->put_Name(ks::Bstr(ks::wstring_view(titled.Title())));
    // The fast map is optional: a drawing without the private interface is returned as it is.
    if (ks::ComPtr<IPlvDrawingPrivate> fast = PlvQuery<IPlvDrawingPrivate>(made.Get())) fast->CreateFastMap();
    *drawing = made.Detach();
    return S_OK;
  });
}
HRESULT CPlover::CreateDrawingXML(IUnknown* xmlNode, IKS_PaperSpace** drawing) {
  return CreateDrawingXML(xmlNode, nullptr, drawing);
}
HRESULT CPlover::CreateMarkup(BSTR kind, IDispatch** markup) {
  if (!markup) return E_INVALIDARG;
  *markup = nullptr;
  // This method does not test ready_, so it does not itself answer kPlvNotReady as CreateDrawing
  // does.
  return ks::Guarded([&] {
    *markup = PlvCreateMarkup(this, ks::BstrView(kind)).Detach();
    return S_OK;
  });
}
HRESULT CPlover::CreateMarkupXML(IUnknown* xmlNode, IDispatch** markup) {
  return CreateMarkupXML(xmlNode, nullptr, markup);
}
// A pointer that is no XML node gives E_INVALIDARG, but content that fails to load gives S_OK and
// a null drawing. An unready control ends the same way, because the result of CreateDrawing is
// tested and not passed on.
HRESULT CPlover::CreateDrawingXML(IUnknown* xmlNode, IPlvContext* context, IKS_PaperSpace** drawing) {
  if (!drawing) return E_INVALIDARG;
  *drawing = nullptr;
  ks::ComPtr<IKsXmlNode> node = PlvQuery<IKsXmlNode>(xmlNode);
  if (!node) return E_INVALIDARG;
  return ks::Guarded([&] {
    ks::ComPtr<IKS_PaperSpace> made;
    if (FAILED(CreateDrawing(made.Put())) || !made) return S_OK;
    ks::ComPtr<IPlvDrawing> working = PlvQuery<IPlvDrawing>(made.Get());
    VARIANT_BOOL ok = VARIANT_FALSE;
    if (working && SUCCEEDED(working->LoadXML(node.Get(), context, &ok)) && ok == VARIANT_TRUE)
      *drawing = made.Detach();
    return S_OK;
  });
}
HRESULT CPlover::CreateMarkupXML(IUnknown* xmlNode, IPlvContext* context, IDispatch** markup) {
  if (!markup) return E_INVALIDARG;
  *markup = nullptr;
  ks::ComPtr<IKsXmlNode> node = PlvQuery<IKsXmlNode>(xmlNode);
  if (!node) return E_INVALIDARG;
  return ks::Guarded([&] {
    ks::ComPtr<IDispatch> made;
    // The TYPE attribute picks the kind of markup. The temporary string lives until the end of the
    // full expression, so its pointer stays valid during CreateMarkup.
    if (FAILED(CreateMarkup(PlvGetXmlAttribute(node.Get(), u"TYPE").Get(), made.Put())) || !made) return S_OK;
    ks::ComPtr<IPlvMarkup> working = PlvQuery<IPlvMarkup>(made.Get());
    VARIANT_BOOL ok = VARIANT_FALSE;
    if (working && SUCCEEDED(working->LoadXML(node.Get(), context, &ok)) && ok == VARIANT_TRUE)
      *markup = made.Detach();
    return S_OK;
  });
}


namespace {

// The file name of a path without its folder and extension.
std::u16string PlvBareTitle(std::u16string_view path) {
  // Both slashes separate, and the dot is looked for in the file part alone, so a dot in a folder
  // name does not cut the title: a.b/pump.v2.x gives pump.v2.
  const size_t separator = path.find_last_of(u"/\\");
  std::u16string_view file = separator == std::u16string_view::npos ? path : path.substr(separator + 1);
  const size_t dot = file.rfind(u'.');
  if (dot != std::u16string_view::npos) file = file.substr(0, dot);
  return std::u16string(file);
}

// The document element of a parsed text, or null when it does not parse.
ks::ComPtr<IKsXmlNode> PlvParsedElement(BSTR text) {
  ks::ComPtr<IKsXmlDocument> document;
  if (FAILED(KsXmlCreateDocument(document.Put())) || !document) return nullptr;
  VARIANT_BOOL parsed = VARIANT_FALSE;
  if (FAILED(document->loadXML(text, &parsed)) || parsed != VARIANT_TRUE) return nullptr;
  ks::ComPtr<IKsXmlElement> root;
  document->get_documentElement(root.Put());
  return root.As<IKsXmlNode>();
}

// The value has its top bit set and does not fit a signed HRESULT without the cast; that bit is
// what makes FAILED true for it.
constexpr HRESULT kPlvCannotCreateDrawing = static_cast<HRESULT>(0xC00B02E4);
constexpr const char16_t* kPlvCannotCreateDrawingText = u"Kestrane is unable to create the requested drawing";
constexpr size_t kPlvMaxSnapshotTitle = 260;
constexpr size_t kPlvMaxSnapshotName = 255;

}  // namespace

// A viewer that is no IOrbis and a snapshot that does not load both give S_OK with a null drawing.
// BuildSnapshotDocument ignores the result and goes by that null.
HRESULT CPlover::CreateOrbisSnapshot(IDispatch* viewer, BSTR sourceId, IKS_PaperSpace** drawing) {
  if (!drawing) return E_INVALIDARG;
  *drawing = nullptr;
  if (!ready_) return kPlvNotReady;
  ks::ComPtr<IOrbis> orbis = PlvQuery<IOrbis>(viewer);
  if (!orbis) return S_OK;
  return ks::Guarded([&] {
    ks::ComPtr<IKS_PaperSpace> made = PlvCreateDrawing(this);
    ks::ComPtr<IPlvDrawing> working = PlvQuery<IPlvDrawing>(made.Get());
    VARIANT_BOOL ok = VARIANT_FALSE;
    if (!working || FAILED(working->LoadSnapshot(viewer, sourceId, &ok)) || ok != VARIANT_TRUE) return S_OK;
    working->PreserveAspectRatio(VARIANT_TRUE);
    ks::Bstr model;
    orbis->get_ModelName(model.Out());
    // With the model file pump.x and the drawing ID 12 the name becomes pump_sn12. The whole name,
    // suffix included, is cut once more before it is set.
    std::u16string name = PlvBareTitle(ks::WView(model.Get())).substr(0, kPlvMaxSnapshotTitle);
    LONG id = 0;
    made->get_ID(&id);
    name += u"_sn" + ks::ToUtf16(std::to_string(id));
    made->put_Name(ks::Bstr(ks::wstring_view(name.substr(0, kPlvMaxSnapshotName))));
    *drawing = made.Detach();
    return S_OK;
  });
}

// The result pointer may be null. A snapshot that cannot be built is reported as S_OK with
// VARIANT_FALSE, not as an error code.
HRESULT CPlover::LoadSnapshot(IDispatch* viewer, BSTR sourceId, VARIANT_BOOL failIfNotEmpty, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  if (!ready_) return kPlvNotReady;
  return ks::Guarded([&] {
    errorBanner_.Clear();
    progressBanner_.Reset();
    if (pages_.Count() > 0) {
      // With VARIANT_TRUE an open document stays as it is. With another value it is cleared before
      // the viewer is asked, so a snapshot that then fails does not bring it back.
      if (failIfNotEmpty == VARIANT_TRUE) return S_OK;
      ClearDocument();
    }
    loading_ = true;
    progressBanner_.title = u"Loading: Snapshot";
    progressBanner_.Show(true);
    const bool built = BuildSnapshotDocument(viewer, sourceId);
    progressBanner_.Show(false);
    loading_ = false;
    if (!built) return S_OK;
    if (res) *res = VARIANT_TRUE;
    // Fired after loading_ is reset and the banner is hidden, so handlers run with the load
    // finished. A failed build has returned before this.
    FireEvent(kPloverEventDocumentLoadComplete);
    return S_OK;
  });
}

// The drawing is made first, so a failed snapshot leaves the page setup and the collection
// untouched.
bool CPlover::BuildSnapshotDocument(IDispatch* viewer, BSTR sourceId) {
  ks::ComPtr<IKS_PaperSpace> drawing;
  CreateOrbisSnapshot(viewer, sourceId, drawing.Put());
  ks::ComPtr<IPlvDrawing> working = PlvQuery<IPlvDrawing>(drawing.Get());
  if (!working) return false;
  float width = 0, height = 0;
  drawing->get_Width(&width);
  drawing->get_Height(&height);
  pageWidth_ = options_.paperWidth;
  pageHeight_ = options_.paperHeight;
  marginRight_ = options_.marginRight, marginLeft_ = options_.marginLeft;
  marginTop_ = options_.marginTop, marginBottom_ = options_.marginBottom;
  const double unit = PageUnit();
  ks::ComPtr<IPlvDocPage> page;
  CreatePage(page.Put());
  ks::ComPtr<IPlvDrawings> drawings;
  // The page joins the collection before it receives the drawing, so when a later step fails
  // DeletePages has to take it out again.
  if (!page || !pageCollection_ || FAILED(pageCollection_->Add(PlvDispatchVariant(page.Get()))) ||
      FAILED(page->get_Drawings(drawings.Put())) || !drawings ||
      FAILED(drawings->Add(PlvDispatchVariant(drawing.Get())))) {
    DeletePages();
    return false;
  }
  // PageUnit converts drawing lengths to page lengths. With a page width of 210, a drawing width
  // of 4 and a unit of 25 the position is (210 - 100) / 2 / 25 = 2.2. A drawing wider than the
  // page gets a negative position, with equal excess on both sides.
  working->MoveTo(static_cast<float>((pageWidth_ - width * unit) / 2 / unit),
                  static_cast<float>((pageHeight_ - height * unit) / 2 / unit));
  return true;
}

// Text that does not parse gives S_OK and a null drawing; parsed text returns whatever
// CreateDrawingXML answers for it.
HRESULT CPlover::CreateDrawingXMLText(BSTR xmlText, IKS_PaperSpace** drawing) {
  if (!drawing) return E_INVALIDARG;
  *drawing = nullptr;
  return ks::Guarded([&] {
    if (ks::ComPtr<IKsXmlNode> node = PlvParsedElement(xmlText)) return CreateDrawingXML(node.Get(), drawing);
    return S_OK;
  });
}

HRESULT CPlover::CreateMarkupXMLText(BSTR xmlText, IDispatch** markup) {
  if (!markup) return E_INVALIDARG;
  *markup = nullptr;
  return ks::Guarded([&] {
    if (ks::ComPtr<IKsXmlNode> node = PlvParsedElement(xmlText)) return CreateMarkupXML(node.Get(), markup);
    return S_OK;
  });
}

// The context is not used. A bitmap that fails to load still goes on to DrawingOfOneDrawable,
// flagged unusable, so that the error is reported there for bitmaps and metafiles alike.
HRESULT CPlover::CreateDrawingHBITMAP(HBITMAP bitmap, IPlvContext*, IKS_PaperSpace** drawing) {
  if (!drawing) return E_INVALIDARG;
  *drawing = nullptr;
  if (!bitmap) return E_INVALIDARG;
  return ks::Guarded([&] {
    ks::ComPtr<IKS_RasterImage> raster;
    CreateDrawableRaster(raster.Put());
    ks::ComPtr<IPlvRaster> inner = PlvQuery<IPlvRaster>(raster.Get());
    VARIANT_BOOL ok = VARIANT_FALSE;
    if (inner && SUCCEEDED(inner->FromHBITMAP(bitmap))) inner->IsOK(&ok);
    *drawing = DrawingOfOneDrawable(raster.Get(), ok == VARIANT_TRUE).Detach();
    return S_OK;
  });
}

HRESULT CPlover::CreateDrawingHMETAFILE(HENHMETAFILE metafile, IPlvContext*, IKS_PaperSpace** drawing) {
  if (!drawing) return E_INVALIDARG;
  *drawing = nullptr;
  if (!metafile) return E_INVALIDARG;
  return ks::Guarded([&] {
    ks::ComPtr<IKS_RasterImage> picture;
    CreateDrawableMetafile(picture.Put());
    ks::ComPtr<IPlvMetafile> inner = PlvQuery<IPlvMetafile>(picture.Get());
    VARIANT_BOOL ok = VARIANT_FALSE;
    if (inner && SUCCEEDED(inner->FromHMETAFILE(metafile))) inner->IsOK(&ok);
    *drawing = DrawingOfOneDrawable(picture.Get(), ok == VARIANT_TRUE).Detach();
    return S_OK;
  });
}

ks::ComPtr<IKS_PaperSpace> CPlover::DrawingOfOneDrawable(IKS_RasterImage* drawable, bool usable) {
  ks::ComPtr<IKS_PaperSpace> drawing;
  CreateDrawing(drawing.Put());
  if (!drawing) return nullptr;
  ks::ComPtr<IKS_Layer> layer;
  CreateLayer(layer.Put());
  ks::ComPtr<IKS_Drawable> item = PlvQuery<IKS_Drawable>(drawable);
  ks::ComPtr<IKS_Drawables> items;
  ks::ComPtr<IKS_Layers> layers;
  // The drawable enters the layer before the layer enters the drawing. The chain stops at the
  // first failing step, so the collections are used only after they were fetched.
  const bool added = usable && layer && item && SUCCEEDED(layer->get_Drawables(items.Put())) && items &&
                     SUCCEEDED(items->Add(PlvDispatchVariant(drawable))) &&
                     SUCCEEDED(drawing->get_Layers(layers.Put())) && layers &&
                     SUCCEEDED(layers->Add(PlvDispatchVariant(layer.Get())));
  if (added) return drawing;
  // Failures after the drawing exists end in this one error, an unusable drawable included. A
  // drawing that could not be made has returned null earlier, without a report.
  ReportError(kPlvCannotCreateDrawing, kPlvCannotCreateDrawingText);
  return nullptr;
}

}  // namespace plover
