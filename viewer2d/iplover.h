// The 2D drawing control's contract: IPlover, the dual automation interface
// (the control's default interface; scripts reach it late-bound, the
// suite's modules through the vtable), IPloverPrivate, the vtable interface
// of the suite's own components, and _IPloverEvents, the dispinterface the
// control fires to the sinks connected to its connection point (through
// Invoke, DISPATCH_METHOD, arguments last first). The control also answers
// IOrvSaving (viewer3d/iorv_saving.h).
//
// Rules every member keeps:
// - Lengths cross the interface in the environment unit (SetUnit): a length
//   going in is multiplied by the unit's millimetres, one coming out divided.
// - Members that need the page collection answer E_PENDING (0x8000000A)
//   until ControlInitialized has been fired; property gets answer neutral
//   values instead (PageWidth 0, PageDpi -1).
// - Other failures are told in the VARIANT_BOOL or null result with S_OK.
// - Booleans put through a property are true only for VARIANT_TRUE.
// IPlover's members stand in vtable order; a property's get comes before
// its put, except WorkingFolder's. Its dispatch table is plover_dispatch_core
// (viewer2d/src/control/plover_dispatch.h).
#pragma once

#include "import/sdkapp/iks_2d_model.h"
#include "platform/com/dispatch.h"
#include "platform/com/guid.h"
#include "platform/com/storage.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"
#include "platform/gdi/handles.h"
#include "platform/ui/window_types.h"

// The 2D document's own interfaces, declared with their objects.
struct IPlvDocPages;
struct IPlvDocPage;
struct IPlvContext;

struct IPlover : IDispatch {
  // Page set-up.
  virtual HRESULT STDMETHODCALLTYPE get_BorderWidth(LONG* width) = 0;
  // Above 6: E_INVALIDARG.
  virtual HRESULT STDMETHODCALLTYPE put_BorderWidth(LONG width) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PageWidth(float* width) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_PageWidth(float width) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PageHeight(float* height) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_PageHeight(float height) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PageDpi(LONG* dpi) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_PageDpi(LONG dpi) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Pages(IPlvDocPages** pages) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_GridX(float* step) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_GridX(float step) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_GridY(float* step) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_GridY(float step) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SnapToGrid(VARIANT_BOOL* snap) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_SnapToGrid(VARIANT_BOOL snap) = 0;
  // 0 view, 1 drawings, 2 markups, 3 rubber band, 4 as 0; others become 0.
  virtual HRESULT STDMETHODCALLTYPE get_SelectionMode(LONG* mode) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_SelectionMode(LONG mode) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ViewGrid(VARIANT_BOOL* view) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ViewGrid(VARIANT_BOOL view) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LeftBorder(float* border) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_LeftBorder(float border) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_RightBorder(float* border) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_RightBorder(float border) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TopBorder(float* border) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_TopBorder(float border) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BottomBorder(float* border) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BottomBorder(float border) = 0;
  // Factories.
  virtual HRESULT STDMETHODCALLTYPE CreatePage(IPlvDocPage** page) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateDrawing(IKS_PaperSpace** drawing) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateLayer(IKS_Layer** layer) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateDrawableRaster(IKS_RasterImage** raster) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateImage(BSTR fileName, IKS_PaperSpace** drawing) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateOrbisSnapshot(IDispatch* viewer, BSTR sourceId,
                                                        IKS_PaperSpace** drawing) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateDrawableMetafile(IKS_RasterImage** metafile) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateDrawingXML(IUnknown* xmlNode, IKS_PaperSpace** drawing) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateDrawingXMLText(BSTR xmlText, IKS_PaperSpace** drawing) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateMarkup(BSTR kind, IDispatch** markup) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateMarkupXML(IUnknown* xmlNode, IDispatch** markup) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateMarkupXMLText(BSTR xmlText, IDispatch** markup) = 0;
  // Pages and units.
  virtual HRESULT STDMETHODCALLTYPE DisplayPageNumber(LONG pageNumber) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurrentPageNumber(LONG* pageNumber) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetUnit(LONG unitCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetUnitName(BSTR unitName) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetUnit(LONG* unitCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetUnitName(BSTR* unitName) = 0;
  // The document.
  virtual HRESULT STDMETHODCALLTYPE LoadDocument(BSTR name, VARIANT_BOOL failIfNotEmpty, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE ClearDocument() = 0;
  virtual HRESULT STDMETHODCALLTYPE SaveDocument(BSTR fileName, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE LoadSnapshot(IDispatch* viewer, BSTR sourceId, VARIANT_BOOL failIfNotEmpty,
                                                 VARIANT_BOOL* res) = 0;
  // The view.
  virtual HRESULT STDMETHODCALLTYPE Refresh() = 0;
  virtual HRESULT STDMETHODCALLTYPE ZoomFit() = 0;
  virtual HRESULT STDMETHODCALLTYPE Pan(float x, float y) = 0;
  virtual HRESULT STDMETHODCALLTYPE Zoom(float zf) = 0;
  virtual HRESULT STDMETHODCALLTYPE Rotate(float angle) = 0;
  virtual HRESULT STDMETHODCALLTYPE Stop() = 0;
  // Export, selection and printing.
  virtual HRESULT STDMETHODCALLTYPE SaveAsEMF(BSTR fileName, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SaveAsBMP(BSTR fileName, float dpi, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SaveAsJPG(BSTR fileName, float dpi, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE DeselectAll() = 0;
  virtual HRESULT STDMETHODCALLTYPE Print(VARIANT_BOOL fast, float dpi, VARIANT_BOOL* res) = 0;
  // "NONE", "ROTATE", "ZOOM", "PAN", "MENU", "EVENT" (exact case).
  virtual HRESULT STDMETHODCALLTYPE SetMouseAction(BSTR actionName, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetMouseAction(BSTR* actionName) = 0;
  virtual HRESULT STDMETHODCALLTYPE ZoomFitPage() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_src(BSTR* source) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_src(BSTR source) = 0;
  // The measurement unit, by the same codes and names.
  virtual HRESULT STDMETHODCALLTYPE SetMeasurementUnit(LONG unitCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetMeasurementUnitName(BSTR unitName) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetMeasurementUnit(LONG* unitCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetMeasurementUnitName(BSTR* unitName) = 0;
  // Picking.
  virtual HRESULT STDMETHODCALLTYPE PickingType(BSTR pickingName, IKS_PaperSpace* drawing) = 0;
  virtual HRESULT STDMETHODCALLTYPE PickGetPoint(float* x, float* y, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE ZoomWindow() = 0;
  // COLORREF (red in the low byte) of the current page.
  virtual HRESULT STDMETHODCALLTYPE get_PageColor(ULONG* color) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_PageColor(ULONG color) = 0;
  virtual HRESULT STDMETHODCALLTYPE FreezeRefresh(VARIANT_BOOL freeze) = 0;
  virtual HRESULT STDMETHODCALLTYPE SnapshotForOffice(BSTR fileName, ULONG x, ULONG y, ULONG dpi,
                                                      VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ShowRuler(VARIANT_BOOL* show) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ShowRuler(VARIANT_BOOL show) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetDocumentName(BSTR name, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE RasterSnapshot(BSTR fileName, ULONG x, ULONG y, ULONG dpi, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE VectorSnapshot(BSTR fileName, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE RasterSnapshotWithoutPage(BSTR fileName, ULONG x, ULONG y, ULONG dpi,
                                                              VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SelectPrintRegion() = 0;
  virtual HRESULT STDMETHODCALLTYPE UsePrintRegion(VARIANT_BOOL use) = 0;
  // hDC: the device context (an HDC) the host prepared, passed as an integer.
  virtual HRESULT STDMETHODCALLTYPE PrintToDevice(LONG_PTR hDC, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPrintOptions(IUnknown** options) = 0;
  virtual HRESULT STDMETHODCALLTYPE PrinterSettingsChanged() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AnimateTransitions(VARIANT_BOOL* animate) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AnimateTransitions(VARIANT_BOOL animate) = 0;
  virtual HRESULT STDMETHODCALLTYPE UsingPrintPreviewForPrintJob() = 0;
  virtual HRESULT STDMETHODCALLTYPE put_WorkingFolder(BSTR folder) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_WorkingFolder(BSTR* folder) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetMetadataXML(IUnknown** metadata) = 0;
  virtual HRESULT STDMETHODCALLTYPE LoadDocumentFromStorage(IStorage* storage, BSTR name,
                                                            VARIANT_BOOL failIfNotEmpty, VARIANT_BOOL* res) = 0;
  // S_FALSE when shadows were on before the call, S_OK when they were off.
  virtual HRESULT STDMETHODCALLTYPE ShadowsSet(VARIANT_BOOL shadows) = 0;

 protected:
  ~IPlover() = default;
};
KS_DECLARE_IID(IPlover, "{59F31948-14CE-4167-B6F8-615828217AED}");
inline constexpr IID IID_IPlover = ks::IidOf<IPlover>();

struct IPloverPrivate : IUnknown {
  // context may be null.
  virtual HRESULT STDMETHODCALLTYPE CreateDrawingXML(IUnknown* xmlNode, IPlvContext* context,
                                                     IKS_PaperSpace** drawing) = 0;
  virtual HRESULT STDMETHODCALLTYPE SaveXMLas(BSTR fileName, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SaveBinaries(BSTR destinationFolder, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateMarkupXML(IUnknown* xmlNode, IPlvContext* context, IDispatch** markup) = 0;
  // Null before the window exists.
  virtual HRESULT STDMETHODCALLTYPE GetWinHandle(HWND* window) = 0;
  // A window point to a page point in the environment unit.
  virtual HRESULT STDMETHODCALLTYPE ScreenToPaper(LONG xScreen, LONG yScreen, float* xPage, float* yPage) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateDrawingHBITMAP(HBITMAP bitmap, IPlvContext* context,
                                                         IKS_PaperSpace** drawing) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateDrawingHMETAFILE(HENHMETAFILE metafile, IPlvContext* context,
                                                           IKS_PaperSpace** drawing) = 0;
  virtual HRESULT STDMETHODCALLTYPE ReloadBasicSettings() = 0;
  // Millimetres per unit.
  virtual HRESULT STDMETHODCALLTYPE GetMeasurementUnitMultiplier(float* multiplier) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPageUnitMultiplier(float* multiplier) = 0;
  virtual HRESULT STDMETHODCALLTYPE RenderLine(float x1, float y1, float x2, float y2, int type,
                                               VARIANT_BOOL show) = 0;
  virtual HRESULT STDMETHODCALLTYPE PrintFitPage(VARIANT_BOOL fast, float dpi, float scaleFactor, int* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPrintBW(VARIANT_BOOL pureBlackAndWhite) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPrintHeader(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPrintFooter(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPrintScaleInfo(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetOpenMode(int type) = 0;
  // Raises DocumentLoadComplete; the name is not used.
  virtual HRESULT STDMETHODCALLTYPE ImportCompleted(BSTR documentName) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPrintCommentData(BSTR fileName, BSTR documentName) = 0;

 protected:
  ~IPloverPrivate() = default;
};
KS_DECLARE_IID(IPloverPrivate, "{350B2632-726D-45A1-ADD7-5B2F24AF5FBA}");

struct _IPloverEvents : IDispatch {
 protected:
  ~_IPloverEvents() = default;
};
KS_DECLARE_IID(_IPloverEvents, "{380D8962-8289-47EE-AB03-ADDE79155A48}");

// The events and their arguments ("long" VT_I4, strings VT_BSTR, the page
// and the drawing VT_DISPATCH).
enum PloverEventDispId : DISPID {
  kPloverEventControlInitialized = 1,       // none
  kPloverEventControlUnload = 2,            // none
  kPloverEventSelectionChange = 3,          // IKS_PaperSpace* drawing
  kPloverEventPageChange = 4,               // IPlvDocPage* page
  kPloverEventError = 5,                    // long code, BSTR message; never raised
  kPloverEventWarning = 6,                  // long code, BSTR message; never raised
  kPloverEventDocumentLoadComplete = 7,     // none
  kPloverEventDocumentSaveComplete = 8,     // none
  kPloverEventMarkupCreateComplete = 9,     // long markup id
  kPloverEventSelectionModeChanged = 10,    // long mode
  kPloverEventMarkupEditingComplete = 11,   // long markup id
  kPloverEventMarkupSelectionChange = 12,   // long markup id
  kPloverEventDoubleClickOnMarkup = 13,     // long markup id, long x, long y
  kPloverEventRClickOnMarkup = 14,          // long markup id, long x, long y
  kPloverEventMarkupDeleted = 15,           // long markup id
  kPloverEventDrawingAdded = 16,            // long drawing id
  kPloverEventDrawingSelectionChange = 17,  // long drawing id
  kPloverEventRClickOnDrawing = 18,         // long drawing id, long x, long y
  kPloverEventDoubleClickOnDrawing = 19,    // long drawing id, long x, long y
  kPloverEventOnBeforeNavigate = 20,        // BSTR url, VARIANT_BOOL* cancel (in/out)
  kPloverEventDrawingEditingComplete = 21,  // long drawing id
  kPloverEventDrawingDeleted = 22,          // long drawing id
  kPloverEventMouseAction = 23,             // BSTR action description
  kPloverEventRClick = 24,                  // long x, long y
  kPloverEventPick = 25,                    // none
  kPloverEventLayerDeleted = 26,            // long layer id
  kPloverEventDrawingRenamed = 27,          // long drawing id, BSTR new name
  kPloverEventLayerRenamed = 28,            // long layer id, BSTR new name
  kPloverEventLayerEditingComplete = 29,    // long layer id
  kPloverEventViewChanged = 30,             // none; never raised
  kPloverEventUpdateDrawing = 31,           // long drawing id
  kPloverEventUpdateMarkup = 32,            // long markup id
};
