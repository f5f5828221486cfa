// IPlover, IPloverPrivate and IOrvSaving: the page set-up properties, the
// unit members and the small state members. Members whose subsystem has not
// joined the control yet answer E_NOTIMPL.
#include "platform/com/com_guard.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/control/plover_module.h"
#include "viewer2d/src/control/plv_units.h"
#include "viewer2d/src/documents/plv_owner.h"
#include "viewer2d/src/documents/plv_xml_text.h"
#include "viewer2d/src/drawings/plv_creators.h"
#include "viewer2d/src/drawings/plv_query.h"
#include "viewer2d/src/pages/plv_doc_page.h"

namespace plover {

namespace {

// Holds the control's page set-up and small state behind its COM properties. Lengths come in and
// go out in the page unit but are stored multiplied by PageUnit(), so drawing and snapping work on
// one scale whatever unit the caller picked. A typical put stores its value, marks the document
// dirty and asks for a redraw, and the puts that leave out a step do so on their own line. Members
// that need pages answer E_PENDING until ready_ is set, while most plain puts work before that and
// simply keep the value.
constexpr HRESULT kPlvPending = static_cast<HRESULT>(0x8000000AL);  // E_PENDING

// Only VARIANT_TRUE, which is -1, counts as true: a caller that passes 1 gets false. ShadowsSet
// and FreezeRefresh compare with VARIANT_FALSE instead, so there 1 does mean on.
bool PlvIsTrue(VARIANT_BOOL b) { return b == VARIANT_TRUE; }

std::u16string PlvText(BSTR text) { return std::u16string(ks::WView(text)); }

}  // namespace

// ---- page set-up

HRESULT CPlover::get_BorderWidth(LONG* width) {
  if (!width) return E_POINTER;
  *width = borderWidth_;
  return S_OK;
}

HRESULT CPlover::put_BorderWidth(LONG width) {
  // The test comes before any change, so a refused width leaves the old border, the dirty flag and
  // the picture as they were.
  if (width > kMaxBorderWidth) return E_INVALIDARG;
  borderWidth_ = width;
  dirty_ = true;
  RedrawIfReady();
  return S_OK;
}

// Answers 0 until the control is ready, even when a put has already stored a width.
HRESULT CPlover::get_PageWidth(float* width) {
  if (!width) return E_POINTER;
  *width = ready_ ? static_cast<float>(pageWidth_ / PageUnit()) : 0.0f;
  return S_OK;
}

HRESULT CPlover::put_PageWidth(float width) {
  // With PageUnit() at 25.4, a width of 11 is stored as 279.4 and reads back as 11. If the unit
  // changes later the stored length stays, and only the number read back differs.
  pageWidth_ = static_cast<float>(width * PageUnit());
  dirty_ = true;
  RedrawIfReady();
  return S_OK;
}

HRESULT CPlover::get_PageHeight(float* height) {
  if (!height) return E_POINTER;
  *height = ready_ ? static_cast<float>(pageHeight_ / PageUnit()) : 0.0f;
  return S_OK;
}

HRESULT CPlover::put_PageHeight(float height) {
  pageHeight_ = static_cast<float>(height * PageUnit());
  dirty_ = true;
  RedrawIfReady();
  return S_OK;
}

// -1 stands for "not ready yet"; a resolution put earlier is kept and shows once ready_ is set.
HRESULT CPlover::get_PageDpi(LONG* dpi) {
  if (!dpi) return E_POINTER;
  *dpi = ready_ ? pageDpi_ : -1;
  return S_OK;
}

HRESULT CPlover::put_PageDpi(LONG dpi) {
  pageDpi_ = dpi;  // no redraw: the resolution shows only in snapping and output
  dirty_ = true;
  return S_OK;
}

HRESULT CPlover::get_Pages(IPlvDocPages** pages) {
  // A null pointer gives E_INVALIDARG here, where the neighbouring getters give E_POINTER.
  if (!pages) return E_INVALIDARG;
  *pages = nullptr;
  // The out pointer is already null at this point, so a caller that gets E_PENDING holds nothing
  // to release. On success the reference added below belongs to the caller.
  if (!ready_ || !pageCollection_) return kPlvPending;
  *pages = pageCollection_.Get();
  (*pages)->AddRef();
  return S_OK;
}

// Unlike the page size, the grid step is answered before the control is ready too.
HRESULT CPlover::get_GridX(float* step) {
  if (!step) return E_POINTER;
  *step = static_cast<float>(gridX_ / PageUnit());
  return S_OK;
}

HRESULT CPlover::put_GridX(float step) {
  gridX_ = static_cast<float>(step * PageUnit());
  dirty_ = true;
  RedrawIfReady();
  return S_OK;
}

HRESULT CPlover::get_GridY(float* step) {
  if (!step) return E_POINTER;
  *step = static_cast<float>(gridY_ / PageUnit());
  return S_OK;
}

HRESULT CPlover::put_GridY(float step) {
  gridY_ = static_cast<float>(step * PageUnit());
  dirty_ = true;
  RedrawIfReady();
  return S_OK;
}

HRESULT CPlover::get_SnapToGrid(VARIANT_BOOL* snap) {
  if (!snap) return E_POINTER;
  *snap = ks::ToVariantBool(snapToGrid_);
  return S_OK;
}

HRESULT CPlover::put_SnapToGrid(VARIANT_BOOL snap) {
  snapToGrid_ = PlvIsTrue(snap);
  dirty_ = true;
  RedrawIfReady();
  return S_OK;
}

HRESULT CPlover::get_SelectionMode(LONG* mode) {
  if (!mode) return E_POINTER;
  *mode = selectionMode_;
  return S_OK;
}

HRESULT CPlover::put_SelectionMode(LONG mode) {
  // A mode outside 0 to 4 becomes 0 rather than an error: 7 and -1 both select mode 0 and the call
  // succeeds.
  if (mode < 0 || mode > 4) mode = 0;
  selectionMode_ = mode;
  dirty_ = true;
  // The handlers learn the mode before the event goes out, so a listener that calls back finds
  // them already switched. Both happen even when the mode is the one already set, whereas
  // SelectDrawing and SelectMarkup fire only on a change.
  TellHandlersOfMode(mode);
  FireEvent(kPloverEventSelectionModeChanged, {ks::Variant(static_cast<int32_t>(mode))});
  RedrawIfReady();
  return S_OK;
}

HRESULT CPlover::get_ViewGrid(VARIANT_BOOL* view) {
  if (!view) return E_POINTER;
  *view = ks::ToVariantBool(viewGrid_);
  return S_OK;
}

HRESULT CPlover::put_ViewGrid(VARIANT_BOOL view) {
  viewGrid_ = PlvIsTrue(view);
  dirty_ = true;
  RedrawIfReady();
  return S_OK;
}

// Makes a getter and a putter for one margin, converted like the page size. The putter marks the
// document dirty but asks for no redraw.
#define KS_PLOVER_BORDER(Name, field)                          \
  HRESULT CPlover::get_##Name(float* border) {                 \
    if (!border) return E_POINTER;                             \
    *border = static_cast<float>(field / PageUnit());          \
    return S_OK;                                               \
  }                                                            \
  HRESULT CPlover::put_##Name(float border) {                  \
    field = static_cast<float>(border * PageUnit());           \
    dirty_ = true;                                             \
    return S_OK;                                               \
  }
KS_PLOVER_BORDER(LeftBorder, marginLeft_)
KS_PLOVER_BORDER(RightBorder, marginRight_)
KS_PLOVER_BORDER(TopBorder, marginTop_)
KS_PLOVER_BORDER(BottomBorder, marginBottom_)
#undef KS_PLOVER_BORDER

HRESULT CPlover::get_ShowRuler(VARIANT_BOOL* show) {
  if (!show) return E_POINTER;
  *show = ks::ToVariantBool(showRuler_);
  return S_OK;
}

HRESULT CPlover::put_ShowRuler(VARIANT_BOOL show) {
  showRuler_ = PlvIsTrue(show);  // no redraw: the next paint shows it
  // The ruler object keeps its own copy of the flag, so the two must change together.
  ruler_.visible = showRuler_;
  dirty_ = true;
  return S_OK;
}

HRESULT CPlover::get_AnimateTransitions(VARIANT_BOOL* animate) {
  if (!animate) return E_POINTER;
  *animate = ks::ToVariantBool(animateTransitions_);
  return S_OK;
}

HRESULT CPlover::put_AnimateTransitions(VARIANT_BOOL animate) {
  // Does not mark the document dirty, unlike the other view settings.
  animateTransitions_ = PlvIsTrue(animate);
  return S_OK;
}

HRESULT CPlover::get_src(BSTR* source) {
  if (!source) return E_POINTER;
  return ks::Guarded([&] {
    *source = hasSource_ ? ks::NewBstr(source_) : nullptr;
    return S_OK;
  });
}

HRESULT CPlover::put_src(BSTR source) {
  return ks::Guarded([&] {
    // A string cannot tell a null source from an empty one, so the flag remembers it and get_src
    // can hand null back.
    hasSource_ = source != nullptr;
    source_ = PlvText(source);
    dirty_ = true;
    // Before the control is ready the source is only kept. Afterwards it loads at once, and the
    // outcome of the load is not passed on: the put answers S_OK either way.
    if (ready_) {
      VARIANT_BOOL loaded = VARIANT_FALSE;
      LoadDocument(source, VARIANT_FALSE, &loaded);
    }
    return S_OK;
  });
}

HRESULT CPlover::put_WorkingFolder(BSTR folder) {
  return ks::Guarded([&] {
    workingFolder_ = PlvText(folder);
    // The folder is also shared with the whole process, so the last control to set it decides for
    // all of them.
    SetProcessWorkingFolder(workingFolder_);
    return S_OK;
  });
}

HRESULT CPlover::get_WorkingFolder(BSTR* folder) {
  if (!folder) return E_POINTER;
  return ks::Guarded([&] {
    *folder = ks::NewBstr(workingFolder_);
    return S_OK;
  });
}

HRESULT CPlover::ShadowsSet(VARIANT_BOOL shadows) {
  // The result reports the earlier state, not success: S_FALSE when shadows were on before the
  // call, S_OK when they were off. Turning them off twice gives S_FALSE and then S_OK.
  const bool before = options_.shadows;
  options_.shadows = shadows != VARIANT_FALSE;
  return before ? S_FALSE : S_OK;
}

HRESULT CPlover::SetDocumentName(BSTR name, VARIANT_BOOL* res) {
  return ks::Guarded([&] {
    hasDocumentName_ = name != nullptr;
    documentName_ = PlvText(name);
    if (res) *res = VARIANT_TRUE;
    return S_OK;
  });
}

HRESULT CPlover::FreezeRefresh(VARIANT_BOOL freeze) {
  if (freeze != VARIANT_FALSE) {
    freeze_ = true;
    return S_OK;
  }
  // Thawing lifts both the freeze and a pending skipped paint before it redraws, so that neither
  // holds the new picture back.
  freeze_ = false;
  skipNextPaint_ = false;
  RedrawNow();
  return S_OK;
}

HRESULT CPlover::Refresh() {
  // Page sizes are brought up to date before the redraw, which would otherwise show the old ones.
  for (const ks::ComPtr<IPlvDocPage>& page : pages_.Snapshot())
    if (ks::ComPtr<IPlvDocPagePrivate> working = PlvQuery<IPlvDocPagePrivate>(page.Get())) working->UpdatePageSize();
  skipNextPaint_ = false;
  RedrawNow();
  return S_OK;
}

HRESULT CPlover::get_PageColor(ULONG* color) {
  if (!color) return E_POINTER;
  IPlvDocPage* page = GetCurrentPage();
  return page ? page->get_Color(color) : S_OK;
}

HRESULT CPlover::put_PageColor(ULONG color) {
  IPlvDocPage* page = GetCurrentPage();
  // With no current page there is nothing to colour, and the call still succeeds.
  return page ? page->put_Color(color) : S_OK;
}

// ---- pages and documents

HRESULT CPlover::DisplayPageNumber(LONG pageNumber) {
  if (!ready_) return kPlvPending;
  // Page numbers start at 1, so with three pages 1 to 3 are accepted.
  if (pageNumber < 1 || pageNumber > pages_.Count()) return E_INVALIDARG;
  // Showing the current page again is a quiet success: no camera change and no event.
  if (pageNumber == currentPage_) return S_OK;
  currentPage_ = pageNumber;
  // Only a view without a start is fitted; otherwise the camera is left alone. A page of 300 by
  // 200 gets a square extent of 360, centred on (150, 100).
  if (!camera_.CurrentView().start) {
    const float side = 1.2f * std::max(pageWidth_, pageHeight_);
    camera_.SetExtentAndFit(side, side);
    camera_.SetPosition(pageWidth_ / 2, pageHeight_ / 2);
  }
  FireEvent(kPloverEventPageChange, {ks::Variant(static_cast<IDispatch*>(GetCurrentPage()))});
  return S_OK;
}

HRESULT CPlover::GetCurrentPageNumber(LONG* pageNumber) {
  if (!pageNumber) return E_POINTER;
  *pageNumber = -1;
  if (!ready_) return kPlvPending;
  *pageNumber = currentPage_;
  return S_OK;
}

HRESULT CPlover::LoadDocument(BSTR name, VARIANT_BOOL failIfNotEmpty, VARIANT_BOOL* res) {
  // The result is false from the start, so each early return leaves a defined answer. It may be
  // null when the caller does not want it.
  if (res) *res = VARIANT_FALSE;
  if (!ready_) return kPlvPending;
  // The call is recorded only once the control is ready, and before the load, so failed loads
  // count as well.
  ++loadCalls_;
  lastLoadName_ = PlvText(name);
  lastLoadFailIfNotEmpty_ = failIfNotEmpty;
  return LoadFromLocation(PlvText(name), failIfNotEmpty, res, nullptr);
}

HRESULT CPlover::LoadDocumentFromStorage(IStorage* storage, BSTR name, VARIANT_BOOL failIfNotEmpty,
                                         VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  if (!ready_) return kPlvPending;
  if (!storage) return E_INVALIDARG;
  return LoadFromLocation(PlvText(name), failIfNotEmpty, res, storage);
}

HRESULT CPlover::ClearDocument() {
  ReleaseSurfaces();
  // Selections are dropped while the pages holding the selected objects still exist. Setting
  // currentPage_ to -1 afterwards makes GetCurrentPage answer null.
  ClearSelections();
  DeletePages();
  currentPage_ = -1;
  errorBanner_.Clear();
  RedrawNow();
  return S_OK;
}

HRESULT CPlover::GetMetadataXML(IUnknown** metadata) {
  if (!metadata) return E_POINTER;
  *metadata = nullptr;
  // QueryInterface gives the caller a reference of its own. Without metadata the answer is S_OK
  // with a null pointer.
  if (metadata_) metadata_->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(metadata));
  return S_OK;
}

// ---- interaction, export and printing (their subsystems come later)

HRESULT CPlover::DeselectAll() {
  ClearSelections();
  return S_OK;
}

HRESULT CPlover::UsePrintRegion(VARIANT_BOOL use) {
  printRegion_ = PlvIsTrue(use);
  return S_OK;
}
HRESULT CPlover::PrinterSettingsChanged() {
  printerSettingsChanged_ = true;
  return S_OK;
}
HRESULT CPlover::UsingPrintPreviewForPrintJob() {
  printPreview_ = true;
  return S_OK;
}
HRESULT CPlover::SetPrintHeader(BSTR text) {
  return ks::Guarded([&] {
    printHeader_ = PlvText(text);  // kept; no output prints it
    return S_OK;
  });
}
HRESULT CPlover::SetPrintFooter(BSTR text) {
  return ks::Guarded([&] {
    printFooter_ = PlvText(text);
    return S_OK;
  });
}
HRESULT CPlover::SetPrintScaleInfo(BSTR text) {
  return ks::Guarded([&] {
    printScaleInfo_ = PlvText(text);
    return S_OK;
  });
}
HRESULT CPlover::SetPrintCommentData(BSTR fileName, BSTR documentName) {
  return ks::Guarded([&] {
    hasPrintFileName_ = fileName != nullptr;
    printFileName_ = PlvText(fileName);
    // Writes the same name as SetDocumentName, so the later of the two calls wins, and a null name
    // here clears an earlier one.
    hasDocumentName_ = documentName != nullptr;
    documentName_ = PlvText(documentName);
    return S_OK;
  });
}
HRESULT CPlover::SetOpenMode(int type) {
  // Any positive type becomes 1 and the rest 0: 5 gives 1, -1 gives 0.
  openMode_ = type > 0 ? 1 : 0;
  return S_OK;
}
HRESULT CPlover::ImportCompleted(BSTR) {
  FireEvent(kPloverEventDocumentLoadComplete);
  return S_OK;
}
// Only records the guide line in stored lengths and asks for no redraw. A type outside 0 to 2
// becomes 0.
HRESULT CPlover::RenderLine(float x1, float y1, float x2, float y2, int type, VARIANT_BOOL show) {
  const float unit = static_cast<float>(PageUnit());
  guideLine_.x1 = x1 * unit;
  guideLine_.y1 = y1 * unit;
  guideLine_.x2 = x2 * unit;
  guideLine_.y2 = y2 * unit;
  guideLine_.type = type < 0 || type > 2 ? 0 : type;
  guideLine_.shown = PlvIsTrue(show);
  return S_OK;
}

HRESULT CPlover::GetWinHandle(HWND* window) {
  if (!window) return E_POINTER;
  *window = ControlWindow();
  return S_OK;
}

// ---- snapping

namespace {
// One page dot; a resolution that is not positive counts as one dot per inch.
float PlvPageDot(LONG dpi) { return static_cast<float>(25.4 / static_cast<double>(dpi > 0 ? dpi : 1)); }
}  // namespace

// The step is in stored lengths, not in the page unit. With the grid off, positions still snap to
// whole page dots.
float CPlover::GetSnapStepX() const { return snapToGrid_ ? gridX_ : PlvPageDot(pageDpi_); }
float CPlover::GetSnapStepY() const { return snapToGrid_ ? gridY_ : PlvPageDot(pageDpi_); }

}  // namespace plover
