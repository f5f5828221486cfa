// The 2D document kind: a paper space (or each paper space of a page) an
// importer built goes onto the first page of the 2D control as a drawing
// whose layers are the source's layers, each drawn once into a metafile.
// Every layer of one paper space is drawn over the same extents, so the
// layers stay registered on each other.
#include <algorithm>
#include <cmath>

#include "import/sdkapp/iks_2d_model.h"
#include "platform/base/file.h"
#include "platform/base/lasterror.h"
#include "platform/base/tempfile.h"
#include "viewer2d/iplover.h"
#include "viewer2d/iplv_doc_page.h"
#include "viewer2d/iplv_drawing.h"
#include "workspace/src/wks_errors.h"
#include "workspace/src/wks_quay_viewer_kind.h"

namespace atelier3d {
namespace quay_detail {
namespace {

// A width or height of this size or less counts as not given. LoadPage and FitDrawing then do
// without the source's size.
constexpr float kQuay2DMinimumSize = 0.001f;

// The result is never null: a null object throws E_POINTER, a failed query its own code, and a
// success without a pointer E_NOINTERFACE.
template <class I>
ks::ComPtr<I> Quay2DRequire(IUnknown* object) {
  ks::ComPtr<I> found;
  if (!object) throw WksError(E_POINTER);
  WksCheck(object->QueryInterface(ks::IidOf<I>(), found.PutVoid()));
  if (!found) throw WksError(E_NOINTERFACE);
  return found;
}

// A temporary file that goes when the scope ends.
class Quay2DTempFile {
 public:
  Quay2DTempFile() {
    WCHAR folder[MAX_PATH] = {};
    const DWORD n = GetTempPathW(MAX_PATH, folder);
    // A return of MAX_PATH or more means that the path did not fit and the buffer holds no usable
    // folder.
    if (n == 0 || n >= MAX_PATH) throw WksError(HRESULT_FROM_WIN32(GetLastError()));
    WCHAR file[MAX_PATH] = {};
    // With 0 as the number the call picks a free name and creates an empty file under it, which
    // reserves the name until the destructor deletes it. If the constructor throws, the destructor
    // does not run, but then no file was made.
    if (GetTempFileNameW(folder, u"KSL", 0, file) == 0) throw WksError(HRESULT_FROM_WIN32(GetLastError()));
    path_ = ks::WView(file);
  }
  ~Quay2DTempFile() { DeleteFileW(path_.c_str()); }
  // A copy would delete the same file a second time, perhaps while the other object still uses it.
  Quay2DTempFile(const Quay2DTempFile&) = delete;
  Quay2DTempFile& operator=(const Quay2DTempFile&) = delete;
  const ks::wstring& Path() const { return path_; }

 private:
  ks::wstring path_;
};

// The smallest x and y with the spans from there, in the source's own units; CopyLayers multiplies
// the spans by q to get page units.
struct Quay2DExtents {
  double x = 0, y = 0, width = 0, height = 0;
};

// The union of the boxes of every drawable of every layer; all zero when
// the paper space draws nothing.
Quay2DExtents GetPaperSpaceExtents(IKS_PaperSpace* paper) {
  // The limits start reversed so that the first box replaces them. Boxes 0..10 by 0..5 and -2..4
  // by 1..8 give x = -2, y = 0, width 12 and height 8.
  double minX = 1e10, minY = 1e10, maxX = -1e10, maxY = -1e10;
  ks::ComPtr<IKS_Layers> layers;
  WksCheck(paper->get_Layers(layers.Put()));
  LONG layerCount = 0;
  if (layers) layers->get_Count(&layerCount);
  for (LONG i = 1; i <= layerCount; ++i) {
    ks::ComPtr<IKS_Layer> layer;
    ks::ComPtr<IKS_Drawables> drawables;
    // A layer or drawable that cannot be read is left out of the union instead of failing the
    // load.
    if (FAILED(layers->get_Item(i, layer.Put())) || !layer || FAILED(layer->get_Drawables(drawables.Put())) ||
        !drawables)
      continue;
    LONG count = 0;
    drawables->get_Count(&count);
    for (LONG j = 1; j <= count; ++j) {
      ks::ComPtr<IKS_Drawable> drawable;
      ks::ComPtr<IKS_BoundingBox2D> box;
      if (FAILED(drawables->get_Item(j, drawable.Put())) || !drawable ||
          FAILED(drawable->get_BoundingBox(box.Put())) || !box)
        continue;
      double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
      box->get_MinX(&x0);
      box->get_MaxX(&x1);
      box->get_MinY(&y0);
      box->get_MaxY(&y1);
      minX = std::min(minX, x0);
      maxX = std::max(maxX, x1);
      minY = std::min(minY, y0);
      maxY = std::max(maxY, y1);
    }
  }
  Quay2DExtents extents;
  // If no box was read the limits are still reversed, the test fails and the zeros remain. Both
  // spans must be positive for the union to count.
  if (minX < maxX && minY < maxY) extents = {minX, minY, maxX - minX, maxY - minY};
  return extents;
}

// Keeps the target page and the largest sizes across the paper spaces of a load, so that all of
// them land on one page and LoadPage can size that page afterwards.
class QuayPloverKind : public QuayViewerKind {
 public:
  explicit QuayPloverKind(IWorksheetComponentMgr* manager)
      : QuayViewerKind(manager, WorksheetTypeNative2D, ks::IidOf<IPlover>(), u"[New Document]") {}

  HRESULT LoadDocument(IUnknown* document) override {
    if (!document) return E_INVALIDARG;
    ks::ComPtr<IKS_Page> page;
    if (SUCCEEDED(document->QueryInterface(ks::IidOf<IKS_Page>(), page.PutVoid())) && page) {
      LoadPage(page.Get());
      return S_OK;
    }
    // The temporary pointer lives until the end of the full statement, so the raw pointer stays
    // valid for the whole call.
    LoadPaperSpace(Quay2DRequire<IKS_PaperSpace>(document).Get());
    return S_OK;
  }

 private:
  struct Borders {
    float left = 0, right = 0, top = 0, bottom = 0;
  };

  ks::ComPtr<IPlover> Plover() const {
    if (!Control()) throw WksError(E_NOINTERFACE);
    return Quay2DRequire<IPlover>(Control());
  }

  // 1 / the control's page unit multiplier (millimetres per page unit).
  double PageUnitsPerMillimetre() const {
    float multiplier = 0;
    WksCheck(Quay2DRequire<IPloverPrivate>(Control())->GetPageUnitMultiplier(&multiplier));
    // Written as a negation so that NaN is refused along with zero and negative values; infinity
    // would make every size zero.
    if (!(multiplier > 0) || !std::isfinite(multiplier)) throw WksError(E_UNEXPECTED);
    // With a multiplier of 10 the result is 0.1, and a width of 210 mm becomes 21 page units.
    return 1.0 / multiplier;
  }

  Borders ReadBorders(IPlover* plover) const {
    Borders b;
    WksCheck(plover->get_LeftBorder(&b.left));
    WksCheck(plover->get_RightBorder(&b.right));
    WksCheck(plover->get_TopBorder(&b.top));
    WksCheck(plover->get_BottomBorder(&b.bottom));
    return b;
  }

  // The control's first page; a new one added to its pages when it has none.
  ks::ComPtr<IPlvDocPage> FirstPage(IPlover* plover) const {
    ks::ComPtr<IPlvDocPages> pages;
    WksCheck(plover->get_Pages(pages.Put()));
    if (!pages) throw WksError(E_POINTER);
    LONG count = 0;
    WksCheck(pages->get_Count(&count));
    ks::ComPtr<IPlvDocPage> page;
    if (count >= 1) {
      WksCheck(pages->get_Item(1, page.Put()));
    } else {
      WksCheck(plover->CreatePage(page.Put()));
      if (!page) throw WksError(kWksDocumentCannotCreate);
      // A page from CreatePage does not belong to the document until it is added to the pages.
      WksCheck(pages->Add(ks::Variant(static_cast<IDispatch*>(page.Get()))));
    }
    if (!page) throw WksError(E_POINTER);
    return page;
  }

  // Loads each paper space first and sizes the page last, because the fallback size comes from the
  // largest sizes the paper spaces leave behind.
  void LoadPage(IKS_Page* source) {
    ks::ComPtr<IPlover> plover = Plover();
    page_ = FirstPage(plover.Get());
    ks::Bstr pageName;
    source->get_Name(pageName.Out());
    // Set before the paper spaces are loaded: LoadPaperSpace replaces only the placeholder, so the
    // page's name normally wins.
    name_ = pageName;
    float width = 0, height = 0;
    WksCheck(source->get_Width(&width));
    WksCheck(source->get_Height(&height));
    ks::ComPtr<IKS_PaperSpaces> papers;
    WksCheck(source->get_Drawings(papers.Put()));
    LONG count = 0;
    if (papers) WksCheck(papers->get_Count(&count));
    for (LONG i = 1; i <= count; ++i) {
      ks::ComPtr<IKS_PaperSpace> paper;
      WksCheck(papers->get_Item(i, paper.Put()));
      if (paper) LoadPaperSpace(paper.Get());
    }
    const Borders b = ReadBorders(plover.Get());
    if (std::fabs(width) > kQuay2DMinimumSize && std::fabs(height) > kQuay2DMinimumSize) {
      const double q = PageUnitsPerMillimetre();
      // The source's size is converted from millimetres and the borders are added: 210 mm at q =
      // 0.1 with borders of 1 on each side gives 23.
      WksCheck(plover->put_PageWidth(static_cast<float>(q * width + b.right + b.left)));
      WksCheck(plover->put_PageHeight(static_cast<float>(q * height + b.top + b.bottom)));
    } else {
      // The largest sizes are already in page units, so they are not multiplied by q again.
      WksCheck(plover->put_PageWidth(static_cast<float>(b.right + largestWidth_ + b.left)));
      WksCheck(plover->put_PageHeight(static_cast<float>(b.bottom + largestHeight_ + b.top)));
    }
    WksCheck(Quay2DRequire<IPloverPrivate>(Control())->ImportCompleted(name_));
  }

  // Makes one drawing for the source and fills it before it joins the page. The fit comes after
  // that, when the layers and the borders are both in place.
  void LoadPaperSpace(IKS_PaperSpace* source) {
    ks::ComPtr<IPlover> plover = Plover();
    ks::Bstr sourceName;
    source->get_Name(sourceName.Out());
    if (name_.View() == u"[New Document]" && sourceName.Length() >= 2) name_ = sourceName;
    // LoadPage has chosen the page already; for a lone paper space it is chosen here and kept for
    // later calls.
    if (!page_) page_ = FirstPage(plover.Get());

    ks::ComPtr<IKS_PaperSpace> drawing;
    WksCheck(plover->CreateDrawing(drawing.Put()));
    if (!drawing) throw WksError(kWksDocumentCannotCreate);
    if (sourceName.Length() >= 2) WksCheck(drawing->put_Name(sourceName));
    ks::ComPtr<IPlvDrawing> working = Quay2DRequire<IPlvDrawing>(drawing.Get());
    WksCheck(working->SetPage(page_.Get()));
    CopyPlacement(source, drawing.Get());
    CopyLayers(plover.Get(), source, drawing.Get());
    ks::ComPtr<IPlvDrawings> drawings;
    WksCheck(page_->get_Drawings(drawings.Put()));
    if (!drawings) throw WksError(E_POINTER);
    WksCheck(drawings->Add(ks::Variant(static_cast<IDispatch*>(drawing.Get()))));
    FitDrawing(plover.Get(), source, drawing.Get(), working.Get());
    WksCheck(plover->DisplayPageNumber(1));
  }

  // The import position and transformation, where both sides keep them.
  static void CopyPlacement(IKS_PaperSpace* source, IKS_PaperSpace* drawing) {
    ks::ComPtr<IKS_PaperSpace2> from, to;
    // If either side lacks the interface, the drawing keeps its default placement and the load
    // goes on. Once both have it, a failing call throws.
    if (FAILED(source->QueryInterface(ks::IidOf<IKS_PaperSpace2>(), from.PutVoid())) || !from ||
        FAILED(drawing->QueryInterface(ks::IidOf<IKS_PaperSpace2>(), to.PutVoid())) || !to)
      return;
    _KS_PointStruct position{};
    WksCheck(from->get_Position(&position));
    WksCheck(to->put_Position(position));
    ks::ComPtr<IKS_Transform> transformation;
    WksCheck(from->get_Transformation(transformation.Put()));
    if (transformation) WksCheck(to->put_Transformation(transformation.Get()));
  }

  // A source with a size gives the drawing that size inside the borders.
  void FitDrawing(IPlover* plover, IKS_PaperSpace* source, IKS_PaperSpace* drawing, IPlvDrawing* working) {
    float width = 0, height = 0;
    WksCheck(source->get_Width(&width));
    WksCheck(source->get_Height(&height));
    // Without a usable size the drawing stays as it is, and the sizes CopyLayers took from the
    // extents still count for the page.
    if (!(std::fabs(width) > kQuay2DMinimumSize && std::fabs(height) > kQuay2DMinimumSize)) return;
    const Borders b = ReadBorders(plover);
    const double q = PageUnitsPerMillimetre();
    const double w = q * width, h = q * height;
    // The outer size includes the borders: a source 21 units wide with borders of 1 and 1 makes a
    // drawing 23 wide, and ResizeTo below gets 21 again.
    WksCheck(drawing->put_Height(static_cast<float>(h + b.top + b.bottom)));
    WksCheck(drawing->put_Width(static_cast<float>(w + b.right + b.left)));
    largestHeight_ = std::max(h, largestHeight_);
    largestWidth_ = std::max(w, largestWidth_);
    float placedWidth = 0, placedHeight = 0;
    // The size is read back, so the inner size is worked out from what the drawing holds after the
    // two puts.
    WksCheck(drawing->get_Width(&placedWidth));
    WksCheck(drawing->get_Height(&placedHeight));
    ks::ComPtr<IPlvDrawingPrivate> transform;
    if (SUCCEEDED(drawing->QueryInterface(ks::IidOf<IPlvDrawingPrivate>(), transform.PutVoid())) && transform) {
      WksCheck(transform->BeginTransform());
      const HRESULT resized = working->ResizeTo(placedWidth - (b.right + b.left), placedHeight - (b.top + b.bottom));
      // A failed resize skips the move and carries its code along. The check waits until after
      // EndTransform, since throwing earlier would leave the transform begun and not ended.
      const HRESULT moved = SUCCEEDED(resized) ? working->MoveTo(b.left, b.top) : resized;
      WksCheck(transform->EndTransform());
      WksCheck(moved);
    }
    WksCheck(plover->Refresh());
  }

  void CopyLayers(IPlover* plover, IKS_PaperSpace* source, IKS_PaperSpace* drawing) {
    // Measured once over all layers and passed to each metafile; separate extents per layer would
    // shift and scale the layers against each other.
    const Quay2DExtents extents = GetPaperSpaceExtents(source);
    const double q = PageUnitsPerMillimetre();
    // Raised before FitDrawing runs, so a source without a size of its own still adds to the
    // page's fallback size.
    largestHeight_ = std::max(q * extents.height, largestHeight_);
    largestWidth_ = std::max(q * extents.width, largestWidth_);
    ks::ComPtr<IKS_Layers> from, to;
    WksCheck(source->get_Layers(from.Put()));
    WksCheck(drawing->get_Layers(to.Put()));
    if (!from || !to) throw WksError(E_POINTER);
    LONG count = 0;
    WksCheck(from->get_Count(&count));
    for (LONG i = 1; i <= count; ++i) {
      ks::ComPtr<IKS_Layer> layer;
      WksCheck(from->get_Item(i, layer.Put()));
      if (!layer) throw WksError(E_POINTER);
      ks::ComPtr<IKS_Layer> copy;
      WksCheck(plover->CreateLayer(copy.Put()));
      if (!copy) throw WksError(kWksDocumentCannotCreate);
      // The layer joins the drawing while still empty; its name, visibility and content are set
      // through the same object afterwards.
      WksCheck(to->Add(ks::Variant(static_cast<IUnknown*>(copy.Get()))));
      ks::Bstr name;
      WksCheck(layer->get_Name(name.Out()));
      WksCheck(copy->put_Name(name));
      // The control's layers keep no transform of their own (their drawing
      // places them): a refusal leaves the metafile as drawn.
      ks::ComPtr<IKS_Transform> transform;
      if (SUCCEEDED(layer->get_Transform(transform.Put())) && transform) copy->put_Transform(transform.Get());
      VARIANT_BOOL visible = VARIANT_TRUE;
      WksCheck(layer->get_Visible(&visible));
      WksCheck(copy->put_Visible(visible));
      CopyLayerAsMetafile(plover, layer.Get(), copy.Get(), extents);
    }
  }

  // Carries a layer's content over through a file: the source layer draws itself into a metafile,
  // a new drawable loads it, and that drawable becomes the content added to the copy.
  static void CopyLayerAsMetafile(IPlover* plover, IKS_Layer* layer, IKS_Layer* copy, const Quay2DExtents& extents) {
    // Declared first, so it is destroyed last: the file is deleted after the local pointers below
    // have been released, also when a check throws.
    const Quay2DTempFile file;
    WksCheck(layer->SaveToEmf(extents.width, extents.height, extents.x, extents.y, ks::Bstr(file.Path())));
    ks::ComPtr<IKS_RasterImage> metafile;
    WksCheck(plover->CreateDrawableMetafile(metafile.Put()));
    if (!metafile) throw WksError(kWksDocumentCannotCreate);
    VARIANT_BOOL loaded = VARIANT_FALSE;
    WksCheck(metafile->LoadImage(ks::Bstr(file.Path()), &loaded));
    // LoadImage reports through both its HRESULT and this flag; a success without the flag is
    // treated as an unreadable document.
    if (loaded != VARIANT_TRUE) throw WksError(kWksDocumentCannotRead);
    ks::ComPtr<IKS_Drawables> drawables;
    WksCheck(copy->get_Drawables(drawables.Put()));
    if (!drawables) throw WksError(E_POINTER);
    WksCheck(drawables->Add(ks::Variant(static_cast<IDispatch*>(metafile.Get()))));
  }

  ks::ComPtr<IPlvDocPage> page_;
  // Both are in page units without borders, and they only grow during the life of this object.
  double largestWidth_ = 0;
  double largestHeight_ = 0;
};

}  // namespace

// The one way to get this kind from outside, because the class itself sits in the unnamed
// namespace.
std::unique_ptr<WksQuayComponent> MakeQuay2DKind(IWorksheetComponentMgr* manager) {
  return std::make_unique<QuayPloverKind>(manager);
}

}  // namespace quay_detail
}  // namespace atelier3d
