// CPlover: the 2D drawing control. One object per control owns the page
// list, the camera, the options and the page set-up; hosts reach it through
// IPlover (dual), IPloverPrivate and IOrvSaving and hear _IPloverEvents.
//
// Life: constructed (options read, GDI+ started once per process) → sited
// and activated in place, which creates its window: WM_CREATE makes the page
// list, fits the camera to the page, sets ready and fires
// ControlInitialized → its window destroyed, which fires ControlUnload →
// released. A control never sited never becomes ready:
// its members that need the page collection answer E_PENDING, its
// properties are stored and used later.
//
// The members are spread over plover.cpp (life, window, persistence,
// events), plover_members.cpp (IPlover and IPloverPrivate), plover_view.cpp
// (the navigation on the camera) and plover_options.cpp (options and units).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/com/activex_control.h"
#include "platform/com/comobject.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/errorinfo.h"
#include "platform/gdiplus/brush.h"
#include "platform/gdiplus/startup.h"
#include "platform/gdiplus/text.h"
#include "platform/ui/cursor_icon.h"
#include "platform/xml/dom.h"
#include "viewer2d/iplover.h"
#include "viewer2d/src/banners/plv_error_banner.h"
#include "viewer2d/src/banners/plv_progress_banner.h"
#include "viewer2d/src/control/plover_dispatch.h"
#include "viewer2d/src/control/plv_messages.h"
#include "viewer2d/src/documents/plv_document_location.h"
#include "viewer2d/src/modes/plv_drawing_editor.h"
#include "viewer2d/src/modes/plv_markup_editor.h"
#include "viewer2d/src/modes/plv_mouse_state.h"
#include "viewer2d/src/modes/plv_rubber_band.h"
#include "viewer2d/src/modes/plv_view_navigator.h"
#include "viewer2d/src/pages/plv_doc_pages.h"
#include "viewer2d/src/pages/plv_page_lists.h"
#include "viewer2d/src/painting/plv_overlay_imprint.h"
#include "viewer2d/src/picking/plv_picker.h"
#include "viewer2d/src/printing/plv_print_state.h"
#include "viewer2d/src/viewing/plv_camera.h"
#include "viewer2d/src/viewing/plv_ruler.h"
#include "viewer3d/iorv_saving.h"

class VelWorkspaceFolder;

namespace plover {

using ks::wstring_view;

// The local file of a location: a URL through the platform's download
// cache, any other name as itself (at most 260 characters). A failed
// download gives "", and the readers report their own errors.
std::u16string PlvLocalCopy(const PlvDocumentLocation& location);

// The default options of a control (read from "General Options").
struct PlvOptions {
  int qualityLevel = 2;
  int markupDecimals = 0;
  float paperWidth = 0, paperHeight = 0;
  float marginLeft = 0, marginRight = 0, marginTop = 0, marginBottom = 0;
  float gridX = 0, gridY = 0;
  uint32_t pageColor = 0xFFFAFAFA;
  uint32_t markupColor = 0xFF000000;
  std::unique_ptr<Gdiplus::Font> markupFont;
  std::u16string markupFace;
  float markupFontPoints = 0;
  bool markupBold = false, markupItalic = false;
  bool printHeader = false;
  bool shadows = true;
};

class CPlover final : public ks::ComObject<CPlover, ks::Dual<IPlover>, IPloverPrivate, IOrvSaving,
                                           ks::SupportErrorInfo<IPlover>, ks::ActiveXControl> {
 public:
  static constexpr UINT_PTR kDeferredLoadTimer = 1001;
  static constexpr UINT kDeferredLoadMilliseconds = 100;
  // One full-quality frame this long after the last fast one.
  static constexpr UINT_PTR kFullFrameTimer = 1000;
  static constexpr UINT kFullFrameMilliseconds = 500;
  static constexpr float kRulerThickness = 22.0f;
  static constexpr LONG kMaxBorderWidth = 6;

  CPlover();
  ~CPlover() override;

  // IPlover
  HRESULT STDMETHODCALLTYPE get_BorderWidth(LONG* width) override;
  HRESULT STDMETHODCALLTYPE put_BorderWidth(LONG width) override;
  HRESULT STDMETHODCALLTYPE get_PageWidth(float* width) override;
  HRESULT STDMETHODCALLTYPE put_PageWidth(float width) override;
  HRESULT STDMETHODCALLTYPE get_PageHeight(float* height) override;
  HRESULT STDMETHODCALLTYPE put_PageHeight(float height) override;
  HRESULT STDMETHODCALLTYPE get_PageDpi(LONG* dpi) override;
  HRESULT STDMETHODCALLTYPE put_PageDpi(LONG dpi) override;
  HRESULT STDMETHODCALLTYPE get_Pages(IPlvDocPages** pages) override;
  HRESULT STDMETHODCALLTYPE get_GridX(float* step) override;
  HRESULT STDMETHODCALLTYPE put_GridX(float step) override;
  HRESULT STDMETHODCALLTYPE get_GridY(float* step) override;
  HRESULT STDMETHODCALLTYPE put_GridY(float step) override;
  HRESULT STDMETHODCALLTYPE get_SnapToGrid(VARIANT_BOOL* snap) override;
  HRESULT STDMETHODCALLTYPE put_SnapToGrid(VARIANT_BOOL snap) override;
  HRESULT STDMETHODCALLTYPE get_SelectionMode(LONG* mode) override;
  HRESULT STDMETHODCALLTYPE put_SelectionMode(LONG mode) override;
  HRESULT STDMETHODCALLTYPE get_ViewGrid(VARIANT_BOOL* view) override;
  HRESULT STDMETHODCALLTYPE put_ViewGrid(VARIANT_BOOL view) override;
  HRESULT STDMETHODCALLTYPE get_LeftBorder(float* border) override;
  HRESULT STDMETHODCALLTYPE put_LeftBorder(float border) override;
  HRESULT STDMETHODCALLTYPE get_RightBorder(float* border) override;
  HRESULT STDMETHODCALLTYPE put_RightBorder(float border) override;
  HRESULT STDMETHODCALLTYPE get_TopBorder(float* border) override;
  HRESULT STDMETHODCALLTYPE put_TopBorder(float border) override;
  HRESULT STDMETHODCALLTYPE get_BottomBorder(float* border) override;
  HRESULT STDMETHODCALLTYPE put_BottomBorder(float border) override;
  HRESULT STDMETHODCALLTYPE CreatePage(IPlvDocPage** page) override;
  HRESULT STDMETHODCALLTYPE CreateDrawing(IKS_PaperSpace** drawing) override;
  HRESULT STDMETHODCALLTYPE CreateLayer(IKS_Layer** layer) override;
  HRESULT STDMETHODCALLTYPE CreateDrawableRaster(IKS_RasterImage** raster) override;
  HRESULT STDMETHODCALLTYPE CreateImage(BSTR fileName, IKS_PaperSpace** drawing) override;
  HRESULT STDMETHODCALLTYPE CreateOrbisSnapshot(IDispatch* viewer, BSTR sourceId, IKS_PaperSpace** drawing) override;
  HRESULT STDMETHODCALLTYPE CreateDrawableMetafile(IKS_RasterImage** metafile) override;
  HRESULT STDMETHODCALLTYPE CreateDrawingXML(IUnknown* xmlNode, IKS_PaperSpace** drawing) override;
  HRESULT STDMETHODCALLTYPE CreateDrawingXMLText(BSTR xmlText, IKS_PaperSpace** drawing) override;
  HRESULT STDMETHODCALLTYPE CreateMarkup(BSTR kind, IDispatch** markup) override;
  HRESULT STDMETHODCALLTYPE CreateMarkupXML(IUnknown* xmlNode, IDispatch** markup) override;
  HRESULT STDMETHODCALLTYPE CreateMarkupXMLText(BSTR xmlText, IDispatch** markup) override;
  HRESULT STDMETHODCALLTYPE DisplayPageNumber(LONG pageNumber) override;
  HRESULT STDMETHODCALLTYPE GetCurrentPageNumber(LONG* pageNumber) override;
  HRESULT STDMETHODCALLTYPE SetUnit(LONG unitCode) override;
  HRESULT STDMETHODCALLTYPE SetUnitName(BSTR unitName) override;
  HRESULT STDMETHODCALLTYPE GetUnit(LONG* unitCode) override;
  HRESULT STDMETHODCALLTYPE GetUnitName(BSTR* unitName) override;
  HRESULT STDMETHODCALLTYPE LoadDocument(BSTR name, VARIANT_BOOL failIfNotEmpty, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE ClearDocument() override;
  HRESULT STDMETHODCALLTYPE SaveDocument(BSTR fileName, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE LoadSnapshot(IDispatch* viewer, BSTR sourceId, VARIANT_BOOL failIfNotEmpty,
                                         VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE Refresh() override;
  HRESULT STDMETHODCALLTYPE ZoomFit() override;
  HRESULT STDMETHODCALLTYPE Pan(float x, float y) override;
  HRESULT STDMETHODCALLTYPE Zoom(float zf) override;
  HRESULT STDMETHODCALLTYPE Rotate(float angle) override;
  HRESULT STDMETHODCALLTYPE Stop() override;
  HRESULT STDMETHODCALLTYPE SaveAsEMF(BSTR fileName, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SaveAsBMP(BSTR fileName, float dpi, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SaveAsJPG(BSTR fileName, float dpi, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE DeselectAll() override;
  HRESULT STDMETHODCALLTYPE Print(VARIANT_BOOL fast, float dpi, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SetMouseAction(BSTR actionName, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetMouseAction(BSTR* actionName) override;
  HRESULT STDMETHODCALLTYPE ZoomFitPage() override;
  HRESULT STDMETHODCALLTYPE get_src(BSTR* source) override;
  HRESULT STDMETHODCALLTYPE put_src(BSTR source) override;
  HRESULT STDMETHODCALLTYPE SetMeasurementUnit(LONG unitCode) override;
  HRESULT STDMETHODCALLTYPE SetMeasurementUnitName(BSTR unitName) override;
  HRESULT STDMETHODCALLTYPE GetMeasurementUnit(LONG* unitCode) override;
  HRESULT STDMETHODCALLTYPE GetMeasurementUnitName(BSTR* unitName) override;
  HRESULT STDMETHODCALLTYPE PickingType(BSTR pickingName, IKS_PaperSpace* drawing) override;
  HRESULT STDMETHODCALLTYPE PickGetPoint(float* x, float* y, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE ZoomWindow() override;
  HRESULT STDMETHODCALLTYPE get_PageColor(ULONG* color) override;
  HRESULT STDMETHODCALLTYPE put_PageColor(ULONG color) override;
  HRESULT STDMETHODCALLTYPE FreezeRefresh(VARIANT_BOOL freeze) override;
  HRESULT STDMETHODCALLTYPE SnapshotForOffice(BSTR fileName, ULONG x, ULONG y, ULONG dpi, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE get_ShowRuler(VARIANT_BOOL* show) override;
  HRESULT STDMETHODCALLTYPE put_ShowRuler(VARIANT_BOOL show) override;
  HRESULT STDMETHODCALLTYPE SetDocumentName(BSTR name, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE RasterSnapshot(BSTR fileName, ULONG x, ULONG y, ULONG dpi, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE VectorSnapshot(BSTR fileName, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE RasterSnapshotWithoutPage(BSTR fileName, ULONG x, ULONG y, ULONG dpi,
                                                      VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SelectPrintRegion() override;
  HRESULT STDMETHODCALLTYPE UsePrintRegion(VARIANT_BOOL use) override;
  HRESULT STDMETHODCALLTYPE PrintToDevice(LONG_PTR hDC, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetPrintOptions(IUnknown** options) override;
  HRESULT STDMETHODCALLTYPE PrinterSettingsChanged() override;
  HRESULT STDMETHODCALLTYPE get_AnimateTransitions(VARIANT_BOOL* animate) override;
  HRESULT STDMETHODCALLTYPE put_AnimateTransitions(VARIANT_BOOL animate) override;
  HRESULT STDMETHODCALLTYPE UsingPrintPreviewForPrintJob() override;
  HRESULT STDMETHODCALLTYPE put_WorkingFolder(BSTR folder) override;
  HRESULT STDMETHODCALLTYPE get_WorkingFolder(BSTR* folder) override;
  HRESULT STDMETHODCALLTYPE GetMetadataXML(IUnknown** metadata) override;
  HRESULT STDMETHODCALLTYPE LoadDocumentFromStorage(IStorage* storage, BSTR name, VARIANT_BOOL failIfNotEmpty,
                                                    VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE ShadowsSet(VARIANT_BOOL shadows) override;

  // IPloverPrivate
  HRESULT STDMETHODCALLTYPE CreateDrawingXML(IUnknown* xmlNode, IPlvContext* context,
                                             IKS_PaperSpace** drawing) override;
  HRESULT STDMETHODCALLTYPE SaveXMLas(BSTR fileName, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SaveBinaries(BSTR destinationFolder, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE CreateMarkupXML(IUnknown* xmlNode, IPlvContext* context, IDispatch** markup) override;
  HRESULT STDMETHODCALLTYPE GetWinHandle(HWND* window) override;
  HRESULT STDMETHODCALLTYPE ScreenToPaper(LONG xScreen, LONG yScreen, float* xPage, float* yPage) override;
  HRESULT STDMETHODCALLTYPE CreateDrawingHBITMAP(HBITMAP bitmap, IPlvContext* context,
                                                 IKS_PaperSpace** drawing) override;
  HRESULT STDMETHODCALLTYPE CreateDrawingHMETAFILE(HENHMETAFILE metafile, IPlvContext* context,
                                                   IKS_PaperSpace** drawing) override;
  HRESULT STDMETHODCALLTYPE ReloadBasicSettings() override;
  HRESULT STDMETHODCALLTYPE GetMeasurementUnitMultiplier(float* multiplier) override;
  HRESULT STDMETHODCALLTYPE GetPageUnitMultiplier(float* multiplier) override;
  HRESULT STDMETHODCALLTYPE RenderLine(float x1, float y1, float x2, float y2, int type, VARIANT_BOOL show) override;
  HRESULT STDMETHODCALLTYPE PrintFitPage(VARIANT_BOOL fast, float dpi, float scaleFactor, int* result) override;
  HRESULT STDMETHODCALLTYPE SetPrintBW(VARIANT_BOOL pureBlackAndWhite) override;
  HRESULT STDMETHODCALLTYPE SetPrintHeader(BSTR text) override;
  HRESULT STDMETHODCALLTYPE SetPrintFooter(BSTR text) override;
  HRESULT STDMETHODCALLTYPE SetPrintScaleInfo(BSTR text) override;
  HRESULT STDMETHODCALLTYPE SetOpenMode(int type) override;
  HRESULT STDMETHODCALLTYPE ImportCompleted(BSTR documentName) override;
  HRESULT STDMETHODCALLTYPE SetPrintCommentData(BSTR fileName, BSTR documentName) override;

  // IOrvSaving: forwards to SaveDocument, SaveBinaries and SaveXMLas.
  HRESULT STDMETHODCALLTYPE orvSaveAs(BSTR fileName, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE orvSaveBinaries(BSTR destinationFolder, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE orvSaveXML(BSTR fileName, VARIANT_BOOL* res) override;

  // IPersistStreamInit / IPersistPropertyBag: the extent, then the
  // persisted properties in their order.
  HRESULT STDMETHODCALLTYPE IsDirty() override;
  HRESULT STDMETHODCALLTYPE Load(IStream* stream) override;
  HRESULT STDMETHODCALLTYPE Save(IStream* stream, BOOL clearDirty) override;
  HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER* size) override;
  HRESULT STDMETHODCALLTYPE Load(IPropertyBag* bag, IErrorLog* log) override;
  HRESULT STDMETHODCALLTYPE Save(IPropertyBag* bag, BOOL clearDirty, BOOL saveAll) override;
  using ActiveXControl::InitNew;
  using ActiveXControl::Load;
  using ActiveXControl::Save;

  // The options and units (CPlover's own operations).
  bool SetDefaultPaper(wstring_view name);
  bool SetPageUnitFromOption(wstring_view name);
  bool SetMeasurementUnitByName(wstring_view name);
  void SetMarkupDecimals(int decimals);
  bool SetDefaultMarkupFont(wstring_view face, uint32_t colour, float points, bool bold, bool italic);
  // The environment unit's abbreviation (at most size characters with the
  // terminator); an unknown unit is reset to millimetres first.
  void GetPageUnitAbbreviation(WCHAR* buffer, size_t size);

  // Snapping, for the input routing: the snap-to-grid flag; the steps are
  // the grid's (millimetres) while it is on, else one page dot.
  bool IsSnapToGrid() const { return snapToGrid_; }
  float GetSnapStepX() const;
  float GetSnapStepY() const;
  // ---- input (modes/plover_input.cpp, modes/plover_interaction.cpp)
  // Snaps a page point to the nearest snap point of a drawing of the
  // current page within 20 window pixels; never while Ctrl is held (the
  // point is then (0, 0)). The drawing found becomes the snapped drawing.
  bool SnapToPoint(Gdiplus::PointF page, Gdiplus::PointF* snapped);
  // The pick marker over a drawing under the pointer, at its snap point or
  // the pointer's page point; hidden elsewhere. True when it changed.
  bool UpdateSnapMarker(const PlvMouseState& state);
  // The point a click at the state picks: the marker's point, when a
  // drawing lies under the pointer.
  bool ComputePickPoint(const PlvMouseState& state, Gdiplus::PointF* point);
  // What the rubber band is for.
  static constexpr int kPlvBandZoomWindow = 1, kPlvBandPrintRegion = 2;
  // Enters the rubber-band mode for a purpose (after clearing the
  // selections); a band already under way is kept.
  void StartRubberBand(int purpose);
  int RubberBandPurpose() const { return bandPurpose_; }
  // A rectangle in page millimetres, x0 <= x1 and y0 <= y1.
  struct PlvBandRectangle {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  const PlvMouseState& MouseState() const { return mouse_; }
  PlvViewNavigator& Navigator() { return navigator_; }
  PlvRubberBand& RubberBand() { return rubberBand_; }

  // The 2D document file: written whole at path (true also when the root
  // cannot be begun: nothing is written then); read from a loaded DOM.
  bool WriteDocumentXml(const WCHAR* path);
  // A `.3D` package at target assembled in a fresh work folder: the page
  // binaries, "plv_<name>.xml", the catalogue and the properties, with the
  // progress banner moving from 0.2 to 1.0 (plover_save.cpp).
  bool SavePackage(const std::u16string& target, const std::u16string& documentName);

  // ---- factories (factories/plover_factories.cpp)
  // The one-page document of LoadSnapshot: the snapshot drawing centred on
  // a page of the default set-up; false (no page left) when any step fails.
  bool BuildSnapshotDocument(IDispatch* viewer, BSTR sourceId);
  // A drawing with one layer holding the drawable; null with the report
  // "unable to create the requested drawing" when the drawable is not
  // usable or the collections refuse it.
  ks::ComPtr<IKS_PaperSpace> DrawingOfOneDrawable(IKS_RasterImage* drawable, bool usable);

  // ---- image export (export/plover_export.cpp)
  // What a view snapshot clears to and flags: the Office snapshot (slate
  // grey, off-screen export), the raster snapshot with the page's sheet
  // (slate grey when the page draws its sheet, else the page colour) and
  // without it (the page colour).
  enum class PlvSnapshotKind { kOffice, kWithSheet, kWithoutSheet };
  HRESULT RenderRasterSnapshot(BSTR fileName, ULONG x, ULONG y, ULONG dpi, bool drawPageSheet, VARIANT_BOOL* res);
  // The current page drawn with the surface as the drawing target; false
  // when no page is current.
  bool DrawCurrentPageOn(Gdiplus::Graphics& surface);
  // The page less its borders at dpi, as BMP (off-screen export) or JPEG.
  bool SavePrintableArea(const std::u16string& path, float dpi, bool bmp);
  // The camera's view at x by y pixels; the camera goes back to the window.
  bool SaveViewSnapshot(const std::u16string& path, ULONG x, ULONG y, ULONG dpi, PlvSnapshotKind kind);
  bool OpenXmlDocument(IKsXmlDocument* document, IPlvContext* context);
  bool ReadPageFormat(IKsXmlNode* element);
  bool ReadPage(IKsXmlNode* element, IPlvContext* context);
  double Progress() const { return progress_; }
  const std::u16string& ProgressText() const { return progressText_; }
  bool PageFormatRead() const { return pageFormatRead_; }
  IKsXmlNode* Metadata() const { return metadata_.Get(); }

  // ---- printing (printing/plover_print.cpp, printing/plv_print_comments.cpp)
  // The system print dialog, its record filled afresh; true when the user
  // confirmed it and a printer DC came back.
  bool ShowPrintDialog();
  // One job of the current page on the dialog's printer DC, which it
  // deletes; true when the page was drawn and the job completed. The fast,
  // dpi and scale arguments travel with the job; the options decide.
  bool RunPrintJob(VARIANT_BOOL fast, float dpi, double scale);
  // The current page on a printer-like DC, centred, with its comments;
  // false when nothing was drawn.
  bool PrintToDC(HDC dc);
  // Stores in the print options the scale at which the page fills the
  // printable area of the DC; false when the page is under a device pixel
  // or the DC has no printable area.
  bool ComputeFitScale(HDC dc);
  void DrawPrintComments(Gdiplus::Graphics& surface, float width, float height, float offsetX, float offsetY,
                         const std::u16string& scaleText);
  // The print region the print-region rubber band ends on (page millimetres).
  void SetPrintRegion(const PlvPrintRegion& region) { print_.region = region; }
  const PlvPrintRegion& PrintRegion() const { return print_.region; }
  IKSPloverPrintOptions* PrintOptions() const { return print_.options.Get(); }

  // Reports an error on the error banner (which slides in).
  void ReportError(HRESULT code, wstring_view message);
  // A row of the message table with its arguments filled.
  void ReportMessage(PlvMessage id, std::initializer_list<std::u16string_view> args = {});
  HRESULT LastErrorCode() const { return errorBanner_.Code(); }
  const std::u16string& LastErrorText() const { return errorBanner_.Message(); }
  PlvErrorBanner& ErrorBanner() { return errorBanner_; }
  PlvProgressBanner& ProgressBanner() { return progressBanner_; }
  // Slides out the progress banner, then the error banner (the report stays).
  void HideBanners();

  // ---- drawing surfaces (plover_surfaces.cpp)
  // What document objects draw on: the override when set; during a paint
  // the back buffer's graphics; else the window's graphics, made on first
  // use and kept (none before the window exists).
  Gdiplus::Graphics* GetGraphics();
  void SetGraphicsOverride(Gdiplus::Graphics* graphics) { graphicsOverride_ = graphics; }
  void ClearGraphicsOverride() { graphicsOverride_ = nullptr; }
  Gdiplus::Graphics* GraphicsOverride() const { return graphicsOverride_; }
  // A memory DC of the window size compatible with the paint's DC (the
  // back buffer left from before is deleted first).
  HDC BeginBackBuffer(const ks::DrawInfo& info);
  // Copies the cached background, when there is one, onto the DC.
  void RestoreBackground(HDC dc);
  // Copies the back buffer onto the paint's DC unless a load asked to skip
  // one present, then ends it (EndBackBuffer).
  void PresentBackBuffer(const ks::DrawInfo& info, bool release);
  // The next frame is presented again; `release` gives the back buffer up
  // for the next paint's.
  void EndBackBuffer(bool release);
  // Whether the cached frame fills the back buffer `memory` exactly.
  bool CachedFrameFills(HDC memory) const;
  // Where an overlay frame is drawn: the paint's own DC when the frame is
  // to be shown there whole, otherwise the back buffer `memory`.
  HDC OverlayTarget(const ks::DrawInfo& info, HDC memory) const;
  // The back buffer becomes the cached background.
  void KeepAsBackground();
  // Drops the window graphics and the back buffer (ClearDocument, the
  // window going); the cached background stays until the next full frame.
  void ReleaseSurfaces();
  bool HasNewGdiPlus() const { return IsNewGdiPlus(gdiplusVersion_); }
  // 5.1 build 3102 and later.
  static bool IsNewGdiPlus(const Gdiplus::GdiplusFileVersion& version);
  void SkipNextPresent() { presentBackBuffer_ = false; }
  // The size of the cached frame (the last full paint).
  SIZE CachedFrameSize() const { return background_.size; }
  bool Frozen() const { return freeze_; }
  // What the page is drawn for. Printing and metafile export are output
  // modes (no frames, handles or pins; drawings draw their layers); the
  // off-screen flag is set while a bitmap or metafile of the control's
  // objects is made; fast maps may be drawn unless an export turns them off.
  bool Printing() const { return printing_; }
  void SetPrinting(bool on) { printing_ = on; }
  bool MetafileExport() const { return metafileExport_; }
  void SetMetafileExport(bool on) { metafileExport_ = on; }
  bool InOutputMode() const { return printing_ || metafileExport_; }
  bool OffscreenExport() const { return offscreenExport_; }
  void SetOffscreenExport(bool on) { offscreenExport_ = on; }
  bool FastMapsAllowed() const { return fastMaps_; }
  // Armed while the selected drawing draws over the cached frame alone.
  PlvOverlayImprint& OverlayImprint() { return overlayImprint_; }
  void SetFastMapsAllowed(bool on) { fastMaps_ = on; }
  // Invalidates the window and paints it at once.
  void RedrawNow();
  // The next redraw paints the progress banner even when it is unchanged.
  void ForgetBannerFrame() { shownBanner_.reset(); }

  // ---- painting (plover_paint.cpp): the overlays on the current surface
  void DrawGuideLine();
  void DrawRubberBand();
  void DrawPickMarker();
  void DrawBorder();
  // The next paint draws only the overlays over the cached frame.
  void RequestOverlayRedraw() { overlayOnly_ = true; }
  void ShowPickMarker(bool shown, float x = 0, float y = 0) { pickMarker_ = {shown, x, y}; }
  // The next paint draws nothing (the input routing sets it).
  void SkipNextPaint() { skipNextPaint_ = true; }
  PlvRuler& Ruler() { return ruler_; }
  uint32_t LastFastFrame() const { return lastFastFrame_; }

  // Fires an event of _IPloverEvents to every sink, stopping at the first
  // that fails.
  HRESULT FireEvent(DISPID id, std::initializer_list<ks::Variant> args = {});

  // The control's cursors, shared by the module's controls (resources 104
  // and 202); null when the module carries none.
  HCURSOR ToolCursor() const { return cursors_[0]; }
  HCURSOR IdleCursor() const { return cursors_[1]; }

  const Gdiplus::SolidBrush& LightBorderBrush() const { return lightBorder_; }
  const Gdiplus::SolidBrush& DarkBorderBrush() const { return darkBorder_; }
  const Gdiplus::GdiplusFileVersion& GdiplusVersion() const { return gdiplusVersion_; }

  // Shows a page rectangle (the end of a zoom-window rubber band): its
  // width decides the zoom; one under a pixel wide changes nothing.
  void ZoomToRectangle(float x0, float y0, float x1, float y1);

  // The storage context of a location: URL, local, LAN or storage; null
  // for the other types (plover_open.cpp).
  ks::ComPtr<IPlvContext> CreateContext(const PlvDocumentLocation& location);

  // ---- opening documents (plover_open.cpp, plover_xml_load.cpp)
  // Packages hold packages at most this deep; a deeper one is refused.
  static constexpr int kMaxPackageLevels = 8;
  // Reads the document of a location by its kind; `level` counts the
  // packages already open around it.
  bool ReadByKind(const PlvDocumentLocation& location, int level = 0);
  bool OpenPackage(const PlvDocumentLocation& location, int level = 1);
  bool OpenXmlDocument(const PlvDocumentLocation& location);
  bool OpenImageDocument(const PlvDocumentLocation& location);
  // The name the catalogue gives the package's document ("" when it lists
  // none that the control reads); false with a report when it cannot be read.
  // Unpacks (or copies) the package into the work folder and reads the
  // document its catalogue names.
  bool ReadPackageIn(VelWorkspaceFolder& work, const std::u16string& path, int level);
  bool FindCatalogDocument(const WCHAR* catalogPath, std::u16string* name);
  // A parsed DOM, kept as the control's current one, or null with a report.
  ks::ComPtr<IKsXmlDocument> LoadXmlFile(const std::u16string& path);
  ks::ComPtr<IKsXmlDocument> LoadXmlFromStorage(IStorage* storage, const std::u16string& name);
  ks::ComPtr<IKsXmlDocument> CreateXmlDocument();
  // The document of a finished load when it parsed, else null with the
  // syntax report (line and reason).
  ks::ComPtr<IKsXmlDocument> TakeLoadedDom(const ks::ComPtr<IKsXmlDocument>& document, VARIANT_BOOL ok);
  // Reads the document at the control's location into an empty control.
  HRESULT LoadFromLocation(const std::u16string& name, VARIANT_BOOL failIfNotEmpty, VARIANT_BOOL* res,
                           IStorage* storage);
  IKsXmlDocument* CurrentDom() const { return dom_.Get(); }

  // ---- document location, files and links (plover_links.cpp)
  PlvDocumentLocation& Location() { return location_; }
  // The user's documents folder with its fallbacks, into a buffer of
  // MAX_PATH characters.
  void GetPersonalFolder(WCHAR* buffer);
  // Follows a markup's link: "[" links only fire OnBeforeNavigate for the
  // host; others fire it and, unless a sink cancels, open in the web
  // browser. True when the browser was started.
  bool FollowLink(wstring_view link);
  // The browser program found in the registry ("" until the first link).
  const std::u16string& BrowserPath() const { return browserPath_; }
  // The calls LoadDocument has had, until documents are opened.
  int LoadDocumentCalls() const { return loadCalls_; }
  const std::u16string& LastLoadName() const { return lastLoadName_; }
  VARIANT_BOOL LastLoadFailIfNotEmpty() const { return lastLoadFailIfNotEmpty_; }

  bool Ready() const { return ready_; }
  // Set while a document is read: document objects raise no events then.
  bool Loading() const { return loading_; }
  void SetLoading(bool loading) { loading_ = loading; }
  // 0 view, 1 drawings, 2 markups, 3 rubber band.
  LONG SelectionMode() const { return selectionMode_; }
  bool WindowCreated() const { return windowCreated_; }
  bool DeferredLoadTimerStarted() const { return deferredLoadTimer_; }
  PlvCamera& Camera() { return camera_; }
  // The picking mode's record of the picked drawing and markup.
  PlvPicker& Picker() { return picker_; }
  PlvMarkupEditor& MarkupEditor() { return markupEditor_; }
  PlvDrawingEditor& DrawingEditor() { return drawingEditor_; }

  // ---- current page, selection and picking (plover_selection.cpp)
  PlvPageList& PageList() { return pages_; }
  // The current page (not referenced again); null when none is shown.
  IPlvDocPage* GetCurrentPage();
  // Pages ask before they change their selection: every page may.
  bool IsCurrentPage(IPlvDocPage*) const { return true; }
  // Deselects in both editors without events and unpicks; redraws when
  // an editor had a selection.
  void ClearSelections();
  bool SelectDrawing(IPlvDrawing* drawing);
  bool SelectMarkup(IPlvMarkup* markup);
  // The camera's view on the window's surface, then page n (1-based) drawn
  // whole, or without its frame (export and printing).
  void RenderPage(LONG n);
  void RenderPageContent(LONG n);
  // The markup hit at a window point: the selected one first, then the
  // current page's markups in order; null when none.
  ks::ComPtr<IPlvMarkup> PickMarkup(int x, int y);
  ks::ComPtr<IPlvMarkup> PickMarkupAtWindowPoint(POINT window) { return PickMarkup(window.x, window.y); }
  // The drawing under the mouse record's window point; null when none.
  ks::ComPtr<IPlvDrawing> PickDrawing();
  ks::ComPtr<IPlvDrawing> PickDrawingAtWindowPoint(POINT window);
  // The mouse record's window point (the input routing keeps it).
  void SetMousePoint(POINT window) { mousePoint_ = window; }
  POINT MousePoint() const { return mousePoint_; }
  // The drawing under the last point snap.
  bool GetSnappedDrawing(IPlvDrawing** drawing = nullptr);
  void SetSnappedDrawing(IPlvDrawing* drawing) { snappedDrawing_ = drawing; }
  // The grid as drawn: shown, and its steps in millimetres.
  bool GridShown() const { return viewGrid_; }
  float GridStepX() const { return gridX_; }
  float GridStepY() const { return gridY_; }
  bool PrintBlackAndWhite() const { return printBlackAndWhite_; }
  const PlvOptions& Options() const { return options_; }
  double PageUnit() const { return camera_.unitMultiplier; }
  double MeasurementUnit() const { return measurementUnit_; }
  int Frames() const { return frames_; }

 protected:
  const CLSID& ControlClassId() const override;
  const IID& ControlEventsIid() const override { return ks::IidOf<_IPloverEvents>(); }
  DWORD MiscStatus() const override;
  bool ProcessWindowMessage(HWND window, UINT message, WPARAM w, LPARAM l, LRESULT* result) override;
  HRESULT OnDraw(ks::DrawInfo& info) override;

 private:
  struct PlvTarget {
    float zoom, x, y;
  };
  void OnCreate(HWND window);
  // Every page told to delete itself, then released.
  void DeletePages();
  // Page size, borders and grid from the options (the first page of a
  // control that never read a page format).
  void ResetPageSetup();
  void OnSize(int width, int height);
  void OnDeferredLoadTimer(HWND window);
  bool StartBrowser(wstring_view link);
  void RedrawIfReady() {
    if (ready_) RedrawNow();
  }
  // A markup or a drawing is dragged or created: the view members wait.
  bool ViewLocked() const { return markupEditor_.Changed() || drawingEditor_.Changed(); }

  // The input routing: true for the messages it takes.
  bool RouteInput(HWND window, UINT message, WPARAM w, LPARAM l);
  void SampleModifiers();
  void RouteMouseMove();
  void RouteLeftPress();
  void RouteLeftRelease(HWND window);
  void RouteDoubleClick();
  void RouteMiddlePress(HWND window);
  void RouteMiddleRelease(HWND window);
  void RouteRightPress();
  void RouteRightRelease();
  void RouteWheel();
  void RouteChar(uint16_t code);
  // The editors as handlers.
  PlvMouseHandler* MarkupHandler();
  PlvMouseHandler* DrawingHandler();
  PlvMouseHandler& Fallback();
  void OverlayRedraw();
  void FireMouseText(const char16_t* text);
  // RClick at the pointer, unless a document is loading.
  void FireRClick();
  PlvBandRectangle BandRectangle() const;
  // The band's rectangle zoomed to or kept as the print region, then back
  // to the mode before the band, with the events of its purpose.
  void CompleteRubberBand();
  void TellHandlersOfMode(LONG mode);
  float RulerThickness() const { return showRuler_ ? kRulerThickness : 0.0f; }
  void FitBox(float x0, float y0, float x1, float y1);
  void TransitionTo(const PlvTarget& target);
  HRESULT ReadOptions();

  ks::ConnectionPoint& events_;
  HCURSOR cursors_[2] = {nullptr, nullptr};
  Gdiplus::SolidBrush lightBorder_{Gdiplus::Color(0xFFDDDDDDu)};
  Gdiplus::SolidBrush darkBorder_{Gdiplus::Color(0xFF444444u)};
  Gdiplus::GdiplusFileVersion gdiplusVersion_ = Gdiplus::kGdiplusFileVersion;
  bool windowCreated_ = false;
  bool ready_ = false;
  bool loading_ = false;
  ks::ComPtr<IKsXmlDocument> dom_;  // the last XML load's document
  bool closing_ = false;
  bool deferredLoadTimer_ = false;
  bool dirty_ = false;

  PlvCamera camera_;
  PlvPicker picker_{*this};
  bool animateTransitions_ = true;
  int frames_ = 0;

  PlvPageList pages_;
  ks::ComPtr<PlvDocPages> pageCollection_;
  POINT mousePoint_{0, 0};
  ks::ComPtr<IPlvDrawing> snappedDrawing_;
  PlvMarkupEditor markupEditor_{*this};
  PlvDrawingEditor drawingEditor_{*this};
  PlvViewNavigator navigator_{*this};
  PlvRubberBand rubberBand_{*this};
  PlvMouseState mouse_;
  int bandPurpose_ = 0;
  LONG currentPage_ = -1;
  std::u16string source_;
  bool hasSource_ = false;
  std::u16string documentName_;
  bool hasDocumentName_ = false;
  std::u16string workingFolder_;

  float pageWidth_ = 266.7f;
  float pageHeight_ = 203.2f;
  LONG pageDpi_ = 600;
  float marginRight_ = 5, marginLeft_ = 5, marginTop_ = 5, marginBottom_ = 5;
  LONG borderWidth_ = 0;
  float gridX_ = 0, gridY_ = 0;
  bool snapToGrid_ = false, viewGrid_ = false, showRuler_ = true;
  LONG selectionMode_ = 0, previousSelectionMode_ = 0;

  double measurementUnit_ = 1.0;
  PlvOptions options_;

  std::u16string printHeader_, printFooter_, printScaleInfo_;
  std::u16string printFileName_;
  bool hasPrintFileName_ = false;
  bool printRegion_ = false, printBlackAndWhite_ = false, printerSettingsChanged_ = false, printPreview_ = false;
  PlvPrintState print_;
  int openMode_ = 0;
  bool freeze_ = false, skipNextPaint_ = false;
  bool printing_ = false, metafileExport_ = false, offscreenExport_ = false, fastMaps_ = true;
  struct {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int type = 0;
    bool shown = false;
  } guideLine_;

  ks::ComPtr<IKsXmlNode> metadata_;
  bool pageFormatRead_ = false;
  double progress_ = 0;
  std::u16string progressText_;

  // One off-screen frame: a bitmap selected into a memory DC.
  struct PlvOffscreen {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    SIZE size{0, 0};
  };
  static void DeleteOffscreen(PlvOffscreen& frame);
  enum class PlvFrameKind { kOverlays, kDrawingDrag, kMarkupEdit, kBanner };
  void OverlayFrame(const ks::DrawInfo& info, HDC memory, PlvFrameKind kind);
  void FullFrame(const ks::DrawInfo& info, HDC memory);
  void DrawSelectedDrawing(HDC cachedFrameBeneath);
  void RecordFrameTime(ULONGLONG t0);
  void OnFullFrameTimer(HWND window);
  bool overlayOnly_ = false;
  uint32_t lastFastFrame_ = 0;
  struct {
    bool shown = false;
    float x = 0, y = 0;
  } pickMarker_;
  PlvRuler ruler_;
  Gdiplus::Graphics* graphicsOverride_ = nullptr;
  std::unique_ptr<Gdiplus::Graphics> windowGraphics_;
  HDC windowDc_ = nullptr;
  Gdiplus::Graphics* paintGraphics_ = nullptr;
  PlvOffscreen backBuffer_;
  PlvOffscreen background_;
  // The last released back buffer, taken again by the next paint of the
  // same size: a paint then needs no new bitmap to be made and cleared.
  PlvOffscreen spareBackBuffer_;
  PlvOverlayImprint overlayImprint_;
  bool presentBackBuffer_ = true;

  PlvErrorBanner errorBanner_;
  PlvProgressBanner progressBanner_;
  // What a progress-banner frame shows. While the window still shows the
  // last one painted, a redraw asked for with nothing of it changed (a
  // drawing added while a document loads) paints nothing: the window keeps
  // the same picture without two full-window copies.
  struct PlvBannerFrame {
    std::u16string title, stepText;
    float progress = 0;
    int height = 0;
    float width = 0, windowHeight = 0;
    unsigned background = 0;
    bool operator==(const PlvBannerFrame&) const = default;
  };
  // The banner frame this paint would draw; none when it would draw another
  // kind of frame or more than the banner over the cached frame.
  std::optional<PlvBannerFrame> NextBannerFrame() const;
  std::optional<PlvBannerFrame> shownBanner_;
  unsigned backgroundGeneration_ = 0;  // counts the cached frames kept
  bool redrawingNow_ = false;          // inside RedrawNow's own paint

  PlvDocumentLocation location_;
  std::u16string browserPath_;
  int loadCalls_ = 0;
  std::u16string lastLoadName_;
  VARIANT_BOOL lastLoadFailIfNotEmpty_ = VARIANT_FALSE;
};

}  // namespace plover
