// Orbis: the 3D viewer control (coclass Orbis of Orbis3D). One window, one
// renderer (KSGraphics, may be missing: the control then runs without
// drawing), one kernel scene through the scene link, one import manager
// link and the control's work folder.
//
//   ks::ComPtr<Orbis> control = ks::MakeComObject<Orbis>();   // cannot fail
//   site->Attach(control->Identity());   // in-place activation: WM_CREATE makes the
//                                        // work folder, finds the host and, outside a
//                                        // web browser, initialises at once
//   ... ControlInitialized once the post-start timer ticks ...
//   site->Detach();                      // WM_DESTROY stops it; the last Release shuts it down
//
// Start-up (WM_CREATE): the work folder takes the first control number
// whose folder "<base>Kestrane/ksws<n>" does not exist and can be made;
// outside a web browser the initialisation runs before WM_CREATE returns,
// inside one the first tick of the 0 ms timer (number + 0) runs it. The
// initialisation creates the renderer (its failure is reported and shown in
// a message box, and the control goes on without it) and then the kernel
// and import manager links (their failure is reported and stops it; every
// later timer tick tries again). Its steps that belong to parts not built
// yet (the raster-text font caches, the overlay texts' fonts and the origin
// label) are left out; their place is marked in orbis_startup.cpp. The
// context and ruler menus are built once the window's size is known.
//
// Everything runs on the window thread; the initialised and scene-ready
// flags sit under their own locks because the load thread sets scene ready.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "markups/imarkup_graph.h"
#include "platform/base/thread.h"
#include "platform/com/activex_control.h"
#include "platform/com/bstr.h"
#include "platform/com/comobject.h"
#include "platform/com/comptr.h"
#include "platform/com/dispatchtable.h"
#include "platform/xml/dom.h"
#include "pmi/iks_pmi.h"
#include "renderer/iks_graphics.h"
#include "utility/vel_critical_section.h"
#include "utility/vel_xml_serializer.h"
#include "viewer3d/gl/gl_color.h"
#include "viewer3d/gl/gl_raster_text.h"
#include "viewer3d/iks_orbis_private.h"
#include "viewer3d/iks_snapshot_pixels.h"
#include "viewer3d/iorbis.h"
#include "viewer3d/iorv_saving.h"
#include "viewer3d/iox_event_sinks.h"
#include "viewer3d/src/drawing/orbis_drawing_errors.h"
#include "viewer3d/src/drawing/orbis_pmi_display.h"
#include "viewer3d/src/drawing/orbis_saved_picture.h"
#include "viewer3d/src/events/orbis_event_source.h"
#include "viewer3d/src/events/orbis_host_kind.h"
#include "viewer3d/src/events/orbis_load_flags.h"
#include "viewer3d/src/events/orbis_message_reporter.h"
#include "viewer3d/src/events/orbis_overlay_messages.h"
#include "viewer3d/src/events/orbis_part_tooltip.h"
#include "viewer3d/src/input/orbis_cursor.h"
#include "viewer3d/src/input/orbis_input_state.h"
#include "viewer3d/src/live/orbis_live_controls.h"
#include "viewer3d/src/loading/orbis_load_request.h"
#include "viewer3d/src/loading/orbis_scene_geometry.h"
#include "viewer3d/src/loading/orbis_scene_sections.h"
#include "viewer3d/src/menus/orbis_menu_state.h"
#include "viewer3d/src/objects/ks_free_edge.h"
#include "viewer3d/src/objects/orbis_control_link.h"
#include "viewer3d/src/orbis_dispatch.h"
#include "viewer3d/src/periphery/orbis_periphery_settings.h"
#include "viewer3d/src/periphery/orbis_web_host.h"
#include "viewer3d/src/periphery/ox_download_tracking.h"
#include "viewer3d/src/picking/orbis_pick_slots.h"
#include "viewer3d/src/picking/orbis_pick_state.h"
#include "viewer3d/src/printing/orbis_print_state.h"
#include "viewer3d/src/saving/orbis_saving_options.h"
#include "viewer3d/src/section/orbis_widget_host.h"
#include "viewer3d/src/settings/orbis_settings.h"
#include "viewer3d/src/settings/orbis_style.h"
#include "viewer3d/src/tools/orbis_tool_list.h"
#include "viewer3d/views/ox_splitter_bar.h"
#include "viewer3d/views/ox_viewport.h"
#include "viewer3d/widgets/ox_node_manipulator.h"
#include "viewer3d/widgets/ox_xsection_manipulator.h"

class OX_3DDirectory;
class OX_ImporterManager;
class VelXmlSerializer;
class OX_LoadingContext;
class OX_SceneGraph3;
namespace orbis3d {
class OrbisSettingsKey;
struct SavePath;
class OrbisSnapshotImage;
}  // namespace orbis3d
namespace Gdiplus {
class Graphics;
}  // namespace Gdiplus

namespace orbis3d {

// The host a process of that file name gives without an HTML document:
// browser program when the name contains "netscape.exe", "netscp6.exe" or
// "iexplore.exe" (any case), else outside a web browser.
OrbisHostKind HostOfProcess(ks::wstring_view processPath);

}  // namespace orbis3d

class Orbis final : public ks::ComObject<Orbis, ks::Dual<IOrbis>, IKS_OrbisPrivate, IOrvSaving, ks::ActiveXControl,
                                         IOX_ControlLinkSource, IKS_SnapshotPixels>,
                    private orbis3d::OrbisEventHost,
                    private orbis3d::OrbisReportHost,
                    private orbis3d::OrbisPartTooltipHost,
                    private orbis3d::DownloadProgressTarget {
 public:
  // The control's MiscStatus: recompose on resize, cannot link inside,
  // inside-out, activate when visible, set client site first.
  static constexpr DWORD kMiscStatus = 131473;

  Orbis();
  ~Orbis() override;

  // --- IOrbis: built here ----------------------------------------------------
  HRESULT STDMETHODCALLTYPE get_Style(BSTR* value) override;
  HRESULT STDMETHODCALLTYPE put_Style(BSTR value) override;
  HRESULT STDMETHODCALLTYPE get_KSGraphics(IDispatch** value) override;
  // The reference-frame display code (orbis_frames.cpp).
  HRESULT STDMETHODCALLTYPE get_ReferenceFrame(SHORT* value) override;
  HRESULT STDMETHODCALLTYPE put_ReferenceFrame(SHORT value) override;

  // --- IOrbis: the members in slot order; those of later work answer E_NOTIMPL
  // (orbis_unbuilt.cpp) -----------------------------------------------------------
  HRESULT STDMETHODCALLTYPE NewScene() override;
  HRESULT STDMETHODCALLTYPE GetFirstImporter(LONG* importerID) override;
  HRESULT STDMETHODCALLTYPE GetNextImporter(LONG* importerID) override;
  HRESULT STDMETHODCALLTYPE GetFirstViewport(LONG* vportID) override;
  HRESULT STDMETHODCALLTYPE GetNextViewport(LONG* vportID) override;
  HRESULT STDMETHODCALLTYPE New4ViewsViewport(LONG* vportID) override;
  HRESULT STDMETHODCALLTYPE New2ViewsHorizViewport(LONG* vportID) override;
  HRESULT STDMETHODCALLTYPE New2ViewsVertViewport(LONG* vportID) override;
  HRESULT STDMETHODCALLTYPE New31ViewsViewport(LONG* vportID) override;
  HRESULT STDMETHODCALLTYPE AddMenuCommand(BSTR cmdName, LONG cmdAttr, LONG* cmdID) override;
  HRESULT STDMETHODCALLTYPE NewView(LONG* viewID) override;
  HRESULT STDMETHODCALLTYPE MenuCommandChange(LONG cmdID, LONG cmdAttr, LONG* resID) override;
  HRESULT STDMETHODCALLTYPE MenuEnable(VARIANT_BOOL enableFlag) override;
  HRESULT STDMETHODCALLTYPE EnableDisplay(VARIANT_BOOL enableFlag) override;
  HRESULT STDMETHODCALLTYPE GetXMLScene(IUnknown** xmlScene) override;
  HRESULT STDMETHODCALLTYPE Refresh() override;
  HRESULT STDMETHODCALLTYPE ImporterGetFirstExtension(LONG id, BSTR* extName) override;
  HRESULT STDMETHODCALLTYPE ImporterGetNextExtension(LONG id, BSTR* extName) override;
  HRESULT STDMETHODCALLTYPE ImporterGetName(LONG id, BSTR* impName) override;
  HRESULT STDMETHODCALLTYPE SceneGetRootNode(IKS_Node** node) override;
  HRESULT STDMETHODCALLTYPE SceneImportFile(BSTR fileName, LONG* result) override;
  HRESULT STDMETHODCALLTYPE SceneImportAssembly(BSTR fileName, IUnknown* pointNode, LONG* result) override;
  HRESULT STDMETHODCALLTYPE SceneImportTypedAsAssembly(BSTR fileName, LONG impID, IUnknown* pointNode,
                                                       LONG* result) override;
  HRESULT STDMETHODCALLTYPE SceneGetNode(BSTR nodePathName, IKS_Node** node) override;
  HRESULT STDMETHODCALLTYPE SceneImportFileTyped(BSTR fileName, LONG impID, LONG* result) override;
  HRESULT STDMETHODCALLTYPE SceneCreateMarkup(BSTR markupName, IUnknown** markup) override;
  HRESULT STDMETHODCALLTYPE SceneInsertMarkup(IUnknown* markup) override;
  HRESULT STDMETHODCALLTYPE SceneSetXSectionPos(double x, double y, double z) override;
  HRESULT STDMETHODCALLTYPE SceneSetXSectionDir(double x, double y, double z) override;
  HRESULT STDMETHODCALLTYPE SceneFindMarkup(BSTR markupUserID, IUnknown** markup) override;
  HRESULT STDMETHODCALLTYPE SceneClearMarkup(BSTR markupType, LONG* n) override;
  HRESULT STDMETHODCALLTYPE SceneEnableXSectionHandler(VARIANT_BOOL flag) override;
  HRESULT STDMETHODCALLTYPE SceneEnableXSection(VARIANT_BOOL flag) override;
  HRESULT STDMETHODCALLTYPE SceneEnableXSectionCapping(VARIANT_BOOL flag) override;
  HRESULT STDMETHODCALLTYPE SceneGetXSectionCapping(VARIANT_BOOL* flag) override;
  HRESULT STDMETHODCALLTYPE SceneGetXSectionEnabled(VARIANT_BOOL* flag) override;
  HRESULT STDMETHODCALLTYPE SceneCreateMarkupXML(BSTR xmlFrag, IUnknown** markup) override;
  HRESULT STDMETHODCALLTYPE NodeDelete(LONG nodID, LONG* resID) override;
  HRESULT STDMETHODCALLTYPE ViewDeleteAll() override;
  HRESULT STDMETHODCALLTYPE ViewDelete(LONG viewID, LONG* resID) override;
  HRESULT STDMETHODCALLTYPE ViewSetTargetPoint(LONG viewID, double x, double y, double z, LONG* resID) override;
  HRESULT STDMETHODCALLTYPE ViewApply(LONG viewID, LONG vportID, LONG* resID) override;
  HRESULT STDMETHODCALLTYPE ViewSetEyePoint(LONG viewID, double x, double y, double z, LONG* resID) override;
  HRESULT STDMETHODCALLTYPE ViewSetVuvDir(LONG viewID, double x, double y, double z, LONG* resID) override;
  HRESULT STDMETHODCALLTYPE ViewGetFirst(LONG* id) override;
  HRESULT STDMETHODCALLTYPE ViewGetNext(LONG* id) override;
  HRESULT STDMETHODCALLTYPE ViewGetEyePoint(LONG viewID, IKS_Point** point) override;
  HRESULT STDMETHODCALLTYPE ViewGetVuvDir(LONG viewID, IKS_Point** point) override;
  HRESULT STDMETHODCALLTYPE ViewGetTargetPoint(LONG viewID, IKS_Point** point) override;
  HRESULT STDMETHODCALLTYPE ViewSetPerspective(LONG viewID, VARIANT_BOOL enableFlag, LONG* resID) override;
  HRESULT STDMETHODCALLTYPE ViewGetPerspective(LONG viewID, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE ViewZoomFit(LONG viewID, LONG* resID) override;
  HRESULT STDMETHODCALLTYPE ViewGetName(LONG viewID, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE ViewGetID(BSTR viewName, LONG* viewID) override;
  HRESULT STDMETHODCALLTYPE ViewGetPrev(LONG* id) override;
  HRESULT STDMETHODCALLTYPE PickingType(BSTR pickTypeName) override;
  HRESULT STDMETHODCALLTYPE PickGetPoint(IUnknown** pointPicked) override;
  HRESULT STDMETHODCALLTYPE PickGetNode(IUnknown** pointNode) override;
  HRESULT STDMETHODCALLTYPE PickGetEdge(IUnknown** KsEdge) override;
  HRESULT STDMETHODCALLTYPE PickGetAttachedEdge(IUnknown** KsEdge) override;
  HRESULT STDMETHODCALLTYPE ViewportDeleteAll(LONG* vportID) override;
  HRESULT STDMETHODCALLTYPE ViewportActive(LONG vportID, LONG* id) override;
  HRESULT STDMETHODCALLTYPE ViewportSetView(LONG vportID, LONG viewID, LONG* id) override;
  HRESULT STDMETHODCALLTYPE ViewportGetView(LONG vportID, LONG* viewID) override;
  HRESULT STDMETHODCALLTYPE ViewportSetLock(LONG vportID, VARIANT_BOOL lock, LONG* id) override;
  HRESULT STDMETHODCALLTYPE ViewportGetLock(LONG vportID, VARIANT_BOOL* lock) override;
  HRESULT STDMETHODCALLTYPE SceneSaveAs(BSTR fileName) override;
  HRESULT STDMETHODCALLTYPE SceneGetXSectionPos(IUnknown** point) override;
  HRESULT STDMETHODCALLTYPE SceneGetXSectionDir(IUnknown** point) override;
  HRESULT STDMETHODCALLTYPE SceneCheck2D(VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SceneXSectionFlip() override;
  HRESULT STDMETHODCALLTYPE GetBuild(LONG* bn) override;
  HRESULT STDMETHODCALLTYPE get_BorderWidth(LONG* value) override;
  HRESULT STDMETHODCALLTYPE put_BorderWidth(LONG value) override;
  HRESULT STDMETHODCALLTYPE get_ModelName(BSTR* value) override;
  HRESULT STDMETHODCALLTYPE put_ModelName(BSTR value) override;
  HRESULT STDMETHODCALLTYPE get_BackgroundColor(OLE_COLOR* value) override;
  HRESULT STDMETHODCALLTYPE put_BackgroundColor(OLE_COLOR value) override;
  HRESULT STDMETHODCALLTYPE get_BackgroundSmooth(VARIANT_BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_BackgroundSmooth(VARIANT_BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_ViewportActiveBorder(VARIANT_BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_ViewportActiveBorder(VARIANT_BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_src(BSTR* value) override;
  HRESULT STDMETHODCALLTYPE put_src(BSTR value) override;
  HRESULT STDMETHODCALLTYPE get_RGBBackgroundColor(LONG* value) override;
  HRESULT STDMETHODCALLTYPE put_RGBBackgroundColor(LONG value) override;
  HRESULT STDMETHODCALLTYPE get_DisplayMessages(VARIANT_BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_DisplayMessages(VARIANT_BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_DisplayInfo(VARIANT_BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_DisplayInfo(VARIANT_BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_Background(BSTR* value) override;
  HRESULT STDMETHODCALLTYPE put_Background(BSTR value) override;
  HRESULT STDMETHODCALLTYPE get_SpinX(double* value) override;
  HRESULT STDMETHODCALLTYPE put_SpinX(double value) override;
  HRESULT STDMETHODCALLTYPE get_SpinY(double* value) override;
  HRESULT STDMETHODCALLTYPE put_SpinY(double value) override;
  HRESULT STDMETHODCALLTYPE get_SpinZ(double* value) override;
  HRESULT STDMETHODCALLTYPE put_SpinZ(double value) override;
  HRESULT STDMETHODCALLTYPE get_AnimateTransitions(VARIANT_BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_AnimateTransitions(VARIANT_BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_DisplayRuler(VARIANT_BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_DisplayRuler(VARIANT_BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_DisplayGrid(VARIANT_BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_DisplayGrid(VARIANT_BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_EnableRulerMenu(VARIANT_BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_EnableRulerMenu(VARIANT_BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_SceneExtentX(double* value) override;
  HRESULT STDMETHODCALLTYPE get_SceneExtentY(double* value) override;
  HRESULT STDMETHODCALLTYPE get_SceneExtentZ(double* value) override;
  HRESULT STDMETHODCALLTYPE get_SceneCenterX(double* value) override;
  HRESULT STDMETHODCALLTYPE get_SceneCenterY(double* value) override;
  HRESULT STDMETHODCALLTYPE get_SceneCenterZ(double* value) override;
  HRESULT STDMETHODCALLTYPE get_WireFrameAntiAliasing(VARIANT_BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_WireFrameAntiAliasing(VARIANT_BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_ZoomFit(VARIANT_BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_ZoomFit(VARIANT_BOOL value) override;
  HRESULT STDMETHODCALLTYPE SetMouseFunction(BSTR mouseButton, BSTR keyControl, BSTR operationName,
                                             VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SetMouseAction(BSTR operationName, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE UseShortMenu(VARIANT_BOOL enableFlag) override;
  HRESULT STDMETHODCALLTYPE EnableTool(BSTR operationName, VARIANT_BOOL enableFlag, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE ViewSetAsStart(LONG viewID, LONG* id) override;
  HRESULT STDMETHODCALLTYPE ViewSetName(LONG viewID, BSTR Name, LONG* id) override;
  HRESULT STDMETHODCALLTYPE ViewGetStart(LONG* id) override;
  HRESULT STDMETHODCALLTYPE Open(VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE ViewMove(LONG viewID, BSTR moveDesc, double value, LONG* id) override;
  HRESULT STDMETHODCALLTYPE ViewGetXML(LONG viewID, IUnknown** element) override;
  HRESULT STDMETHODCALLTYPE ViewGetXMLText(LONG viewID, BSTR* text) override;
  HRESULT STDMETHODCALLTYPE NewViewXML(IUnknown* xmlNode, LONG* viewID) override;
  HRESULT STDMETHODCALLTYPE NewViewXMLText(BSTR text, LONG* viewID) override;
  HRESULT STDMETHODCALLTYPE ViewFocusOnPoint(LONG viewID, IUnknown* point, LONG* vid) override;
  HRESULT STDMETHODCALLTYPE ViewFocusOnPart(LONG viewID, IUnknown* part, LONG* vid) override;
  HRESULT STDMETHODCALLTYPE ViewZoomWindow(LONG viewID, LONG* vid) override;
  HRESULT STDMETHODCALLTYPE SceneEMailTo(BSTR recipient, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SceneGetNodeFromID(LONG nodeID, IKS_Node** node) override;
  HRESULT STDMETHODCALLTYPE SceneGetNodeFromUserID(BSTR UserID, IKS_Node** node) override;
  HRESULT STDMETHODCALLTYPE PickGetMarkup(IUnknown** mk) override;
  HRESULT STDMETHODCALLTYPE ScenePrint(VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE PickGetStraightEdge(IUnknown** edgePointStart, IUnknown** edgePointEnd) override;
  HRESULT STDMETHODCALLTYPE PickGetArc(IUnknown** arcPointCenter, IUnknown** arcPointStart, IUnknown** arcPointMiddle,
                                       IUnknown** arcPointEnd, VARIANT_BOOL* fullCircle) override;
  HRESULT STDMETHODCALLTYPE Rapidel(VARIANT_BOOL enableFlag) override;
  HRESULT STDMETHODCALLTYPE IsRapidel(VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE Stop() override;
  HRESULT STDMETHODCALLTYPE SceneGetFirstMarkup(IUnknown** markup) override;
  HRESULT STDMETHODCALLTYPE SceneGetNextMarkup(IUnknown** markup) override;
  HRESULT STDMETHODCALLTYPE SceneGetMarkup(LONG id, IUnknown** markup) override;
  HRESULT STDMETHODCALLTYPE SetUnit(LONG unitID) override;
  HRESULT STDMETHODCALLTYPE SetUnitName(BSTR unit) override;
  HRESULT STDMETHODCALLTYPE GetUnit(LONG* unitID) override;
  HRESULT STDMETHODCALLTYPE GetUnitName(BSTR* unit) override;
  HRESULT STDMETHODCALLTYPE ViewSetCreator(LONG viewID, BSTR Name, INT* viewChanged) override;
  HRESULT STDMETHODCALLTYPE ViewGetCreator(LONG viewID, BSTR* Name, INT* viewChanged) override;
  HRESULT STDMETHODCALLTYPE ViewSetChanger(LONG viewID, BSTR Name, INT* viewChanged) override;
  HRESULT STDMETHODCALLTYPE ViewGetChanger(LONG viewID, BSTR* Name, INT* viewChanged) override;
  HRESULT STDMETHODCALLTYPE ViewSetCreationTime(LONG viewID, INT year, INT month, INT day, INT hour, INT minute,
                                                INT second, INT* viewChanged) override;
  HRESULT STDMETHODCALLTYPE ViewGetCreationTime(LONG viewID, INT* year, INT* month, INT* day, INT* hour, INT* minute,
                                                INT* second, INT* viewChanged) override;
  HRESULT STDMETHODCALLTYPE ViewSetChangeTime(LONG viewID, INT year, INT month, INT day, INT hour, INT minute,
                                              INT second, INT* viewChanged) override;
  HRESULT STDMETHODCALLTYPE ViewGetChangeTime(LONG viewID, INT* year, INT* month, INT* day, INT* hour, INT* minute,
                                              INT* second, INT* viewChanged) override;
  HRESULT STDMETHODCALLTYPE SceneDeleteMarkup(LONG id, LONG* res) override;
  HRESULT STDMETHODCALLTYPE ViewGet2DMode(VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE ReloadRegistrySettings() override;
  HRESULT STDMETHODCALLTYPE SceneCopyBitmapToClipboard(VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SaveRegistrySettings() override;
  HRESULT STDMETHODCALLTYPE get_ReferenceFrames(IKS_ReferenceFrames** value) override;
  HRESULT STDMETHODCALLTYPE PickGetReferenceFrame(IUnknown** ppIrefFrame) override;
  HRESULT STDMETHODCALLTYPE CreateReferenceFrame(IKS_ReferenceFrame** frame) override;
  HRESULT STDMETHODCALLTYPE ViewAssignTransformation(LONG viewID, IKS_Node* in, INT* viewChanged) override;
  HRESULT STDMETHODCALLTYPE ViewUpdateCamera(LONG viewID, LONG viewportsource, INT* viewChanged) override;
  HRESULT STDMETHODCALLTYPE ViewRemoveCamera(LONG viewID, INT* viewChanged) override;
  HRESULT STDMETHODCALLTYPE ViewSetHidden(LONG viewID, VARIANT_BOOL flag, LONG* res) override;
  HRESULT STDMETHODCALLTYPE Navigate(BSTR link, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SceneGetXSectionLength(double* length) override;
  HRESULT STDMETHODCALLTYPE SceneIntersectWithRay(IKS_Point* Start, IKS_Vector* direction, IKS_Point** pointIntersect,
                                                  IKS_Vector** NormalIntersect, IKS_Node** nodeIntesect,
                                                  VARIANT_BOOL* bPicked) override;
  HRESULT STDMETHODCALLTYPE PickGetNormal(IUnknown** normalPicked) override;
  HRESULT STDMETHODCALLTYPE SceneSetName(BSTR Name) override;
  HRESULT STDMETHODCALLTYPE SceneSaveAsRaster(BSTR fileName, ULONG x, ULONG y, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SceneGetWidthHeight(ULONG* width, ULONG* height) override;
  HRESULT STDMETHODCALLTYPE SnapshotForOffice(BSTR fileName, ULONG x, ULONG y, ULONG dpi, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SceneSaveAsU3D(BSTR Name, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SceneSaveAsVector(BSTR fileName, ULONG snapshotSize, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE RasterSnapshot(BSTR fileName, ULONG x, ULONG y, ULONG dpi, VARIANT_BOOL* res) override;
  // IKS_SnapshotPixels (orbis_snapshots.cpp): RasterSnapshot's picture as pixels.
  HRESULT STDMETHODCALLTYPE SnapshotPixels(ULONG width, ULONG height, IKS_SnapshotPixelSink* sink,
                                           VARIANT_BOOL* drawn) override;
  HRESULT STDMETHODCALLTYPE VectorSnapshot(BSTR fileName, ULONG snapshotSize, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE get_SavingOptions(BSTR* value) override;
  HRESULT STDMETHODCALLTYPE put_SavingOptions(BSTR value) override;
  HRESULT STDMETHODCALLTYPE SetSavingOptions(BSTR SavingOptions, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SceneGetXSectionHandler(VARIANT_BOOL* flag) override;
  HRESULT STDMETHODCALLTYPE get_Scene3DSpace(IDispatch** value) override;
  HRESULT STDMETHODCALLTYPE put_Scene3DSpace(IDispatch* value) override;
  HRESULT STDMETHODCALLTYPE get_SelectionMode(KS_SelectionMode* value) override;
  HRESULT STDMETHODCALLTYPE put_SelectionMode(KS_SelectionMode value) override;
  HRESULT STDMETHODCALLTYPE SceneShowAddedMaterial(IDispatch* firstNode, IDispatch* secondNode, INT colorR, INT colorG,
                                                   INT colorB, INT UnchangedMatoColR, INT UnchangedMatoColG,
                                                   INT UnchangedMatoColB, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE KSNodeDelete(IDispatch* KSnode, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SceneGetKSNodeFromID(BSTR NodeGuid, LONG elementId, IKS_Node** node) override;
  HRESULT STDMETHODCALLTYPE SceneGetAssemblyTreeXML(BSTR* xml) override;
  HRESULT STDMETHODCALLTYPE SceneDeselectAllNodes() override;
  HRESULT STDMETHODCALLTYPE SceneDeselectAllPMI() override;
  HRESULT STDMETHODCALLTYPE SceneViewByPMIPlane(IDispatch* spPMI) override;
  HRESULT STDMETHODCALLTYPE SceneViewByAnnotationPlane(IDispatch* spAnnotationPlane) override;
  HRESULT STDMETHODCALLTYPE SceneShowRemovedMaterial(IDispatch* firstNode, IDispatch* secondNode, INT colorR,
                                                     INT colorG, INT colorB, INT UnchangedMatoColR,
                                                     INT UnchangedMatoColG, INT UnchangedMatoColB,
                                                     VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE ViewSetPlaneMode(LONG viewID, double normalX, double normalY, double normalZ,
                                             double originX, double originY, double originZ, LONG* resID) override;
  HRESULT STDMETHODCALLTYPE ViewGetPlaneMode(LONG viewID, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE ScenePrintToDevice(LONG_PTR hDC, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE ViewLookAtPoint(LONG viewID, double pointX, double pointY, double pointZ, double normalX,
                                            double normalY, double normalZ) override;
  HRESULT STDMETHODCALLTYPE ViewSetPlaneTarget(LONG viewID, double pointX, double pointY, double pointZ,
                                               LONG* resID) override;
  HRESULT STDMETHODCALLTYPE ViewSetImmediateTransition(VARIANT_BOOL bImmediate) override;
  HRESULT STDMETHODCALLTYPE ViewCaptureGeoState(LONG viewID, IDispatch* node, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE ViewCaptureXSection(LONG viewID, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE ViewHasGeoState(LONG viewID, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE ViewHasCamera(LONG viewID, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE ViewHasXSection(LONG viewID, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE ViewRemoveGeoState(LONG viewID, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE ViewRemoveXSection(LONG viewID, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE ViewLookAtAnnotation(LONG viewID, IDispatch* annotation, LONG* vid) override;
  HRESULT STDMETHODCALLTYPE ViewLookAtAnnotationPlane(LONG viewID, IDispatch* annotationPlane, LONG* vid) override;
  HRESULT STDMETHODCALLTYPE ViewLookAtSurfaceNormal(LONG viewID, IDispatch* point, IDispatch* normal,
                                                    LONG* vid) override;
  HRESULT STDMETHODCALLTYPE SceneSetRelXSectionDir(double x, double y, double z, IKS_ReferenceFrame* rf) override;
  HRESULT STDMETHODCALLTYPE SceneSetRelXSectionPos(double x, double y, double z, IKS_ReferenceFrame* rf) override;
  HRESULT STDMETHODCALLTYPE GetPrintOptions(IUnknown** printOptions) override;
  HRESULT STDMETHODCALLTYPE SetPrintCommentData(BSTR fileName, BSTR docName) override;
  HRESULT STDMETHODCALLTYPE PrinterSettingsChanged() override;
  HRESULT STDMETHODCALLTYPE SceneSaveXSectionEMF(BSTR fileName, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SceneShowXSectionProfile(VARIANT_BOOL flag) override;
  HRESULT STDMETHODCALLTYPE SceneGetXSectionProfileVisible(VARIANT_BOOL* flag) override;
  HRESULT STDMETHODCALLTYPE SceneResetFromCompare(IDispatch* firstNode, IDispatch* secondNode) override;
  HRESULT STDMETHODCALLTYPE GetMouseAction(INT* action) override;
  HRESULT STDMETHODCALLTYPE UsingPrintPreviewForPrintJob() override;
  HRESULT STDMETHODCALLTYPE SceneEnableXSectionPlaneDrawing(VARIANT_BOOL flag) override;
  HRESULT STDMETHODCALLTYPE SceneGetXSectionPlaneDrawing(VARIANT_BOOL* flag) override;
  HRESULT STDMETHODCALLTYPE get_CoordianteTracking(VARIANT_BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_CoordianteTracking(VARIANT_BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_ViewportLock(VARIANT_BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_ViewportLock(VARIANT_BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_SceneProjectionMode(KS_SceneProjectionMode* value) override;
  HRESULT STDMETHODCALLTYPE put_SceneProjectionMode(KS_SceneProjectionMode value) override;
  HRESULT STDMETHODCALLTYPE CompareSetAdd(INT SetId, IDispatch* KSnode) override;
  HRESULT STDMETHODCALLTYPE CompareSetRemove(INT SetId, IDispatch* KSnode) override;
  HRESULT STDMETHODCALLTYPE CompareShowAddedMaterial(INT SetId1, INT SetId2, INT colorR, INT colorG, INT colorB,
                                                     INT UnchangedMatoColR, INT UnchangedMatoColG,
                                                     INT UnchangedMatoColB, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE CompareShowRemovedMaterial(INT SetId1, INT SetId2, INT colorR, INT colorG, INT colorB,
                                                       INT UnchangedMatoColR, INT UnchangedMatoColG,
                                                       INT UnchangedMatoColB, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE CompareSetClear() override;
  HRESULT STDMETHODCALLTYPE CompareFindClosestPoints(INT SetId1, INT SetId2, IKS_Point** p1, IKS_Point** p2,
                                                     INT* errCode) override;
  HRESULT STDMETHODCALLTYPE UpdateTreeViews() override;
  HRESULT STDMETHODCALLTYPE get_WorkingFolder(BSTR* value) override;
  HRESULT STDMETHODCALLTYPE put_WorkingFolder(BSTR value) override;
  HRESULT STDMETHODCALLTYPE get_SuspendDrawing(VARIANT_BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_SuspendDrawing(VARIANT_BOOL value) override;
  HRESULT STDMETHODCALLTYPE Reserved248() override;
  HRESULT STDMETHODCALLTYPE Reserved249() override;
  HRESULT STDMETHODCALLTYPE Reserved250() override;
  HRESULT STDMETHODCALLTYPE Reserved251() override;
  HRESULT STDMETHODCALLTYPE Reserved252() override;
  HRESULT STDMETHODCALLTYPE SceneGetAssemblyTreeStructureXML(BSTR* xml) override;
  HRESULT STDMETHODCALLTYPE SceneGetMetadataXML(IUnknown** metaXML) override;
  HRESULT STDMETHODCALLTYPE SceneExport(IDispatch* exportInterface, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SceneImportFileFromStorage(IStorage* storagePtr, BSTR fileName, LONG* result) override;
  HRESULT STDMETHODCALLTYPE SceneImportFileTypedFromStorage(IStorage* storagePtr, BSTR fileName, LONG impID,
                                                            LONG* nodID) override;
  HRESULT STDMETHODCALLTYPE SceneImportTypedAsAssemblyFromStorage(IStorage* storagePtr, BSTR fileName, LONG impID,
                                                                  IUnknown* pointNode, LONG* result) override;
  HRESULT STDMETHODCALLTYPE SceneSaveXSectionXML(BSTR fileName, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE NewView2(BSTR viewName, double vuvX, double vuvY, double vuvZ, double PlanePosX,
                                     double PlanePosY, double PlanePosZ, double PlaneNorX, double PlaneNorY,
                                     double PlaneNorZ, VARIANT_BOOL bPerspective, BSTR Creatorname, BSTR Changername,
                                     VARIANT_BOOL bGetGeoState, VARIANT_BOOL bGetXSection, VARIANT_BOOL bUpdateUI,
                                     LONG* viewID) override;
  HRESULT STDMETHODCALLTYPE get_MarkupDecimalPlaces(LONG* value) override;
  HRESULT STDMETHODCALLTYPE put_MarkupDecimalPlaces(LONG value) override;
  HRESULT STDMETHODCALLTYPE GetMarkupFontProperties(BSTR* fontFace, LONG* fontHeight, LONG* bold,
                                                    LONG* italics) override;
  HRESULT STDMETHODCALLTYPE GetMarkupFontColor(float* red, float* green, float* blue) override;
  HRESULT STDMETHODCALLTYPE GetMarkupLabelColor(float* red, float* green, float* blue) override;
  HRESULT STDMETHODCALLTYPE GetBackgroundBottomColor(float* red, float* green, float* blue) override;
  HRESULT STDMETHODCALLTYPE ResetReferenceFrame() override;
  HRESULT STDMETHODCALLTYPE SetReferenceFrame(SHORT id) override;
  HRESULT STDMETHODCALLTYPE LoadWatermarkImage(BSTR watermarkPath) override;

  // --- IKS_OrbisPrivate (orbis_private.cpp) -------------------------------------
  HRESULT STDMETHODCALLTYPE JumpBrowserOn(BSTR name, VARIANT* flags) override;
  HRESULT STDMETHODCALLTYPE DeactivateSkin(LONG res) override;
  HRESULT STDMETHODCALLTYPE GoInEditing(VARIANT_BOOL captureFlag) override;
  HRESULT STDMETHODCALLTYPE GetUnitMultiplier(double* unitMultiplier) override;
  HRESULT STDMETHODCALLTYPE CaptureUserEvents(IUnknown* sink) override;
  HRESULT STDMETHODCALLTYPE CaptureKSEvents(IUnknown* sink) override;
  HRESULT STDMETHODCALLTYPE CaptureSpecialEvents(VARIANT_BOOL captureFlag) override;
  HRESULT STDMETHODCALLTYPE GetScreenCoordinates(LONG x, LONG y, LONG* sx, LONG* sy) override;
  HRESULT STDMETHODCALLTYPE GetWinHandle(HWND* handle) override;
  HRESULT STDMETHODCALLTYPE Redraw() override;
  HRESULT STDMETHODCALLTYPE MarkupComplete(IUnknown* markup) override;
  HRESULT STDMETHODCALLTYPE MarkupDelete(IUnknown* markup) override;
  HRESULT STDMETHODCALLTYPE SetRootPath(BSTR rootPath) override;
  HRESULT STDMETHODCALLTYPE SaveBackground(LONG option) override;
  HRESULT STDMETHODCALLTYPE SaveBackRegion(LONG x, LONG y, LONG w, LONG h, LONG option) override;
  HRESULT STDMETHODCALLTYPE SaveBackVport(LONG option) override;
  HRESULT STDMETHODCALLTYPE GetFontProperties(BSTR* face, LONG* size, VARIANT_BOOL* bold,
                                              VARIANT_BOOL* italic) override;
  HRESULT STDMETHODCALLTYPE GetMkColors(double* r0, double* g0, double* b0, double* r1, double* g1, double* b1,
                                        double* r2, double* g2, double* b2) override;
  HRESULT STDMETHODCALLTYPE Initialize() override;
  HRESULT STDMETHODCALLTYPE ImportByImporter(BSTR fileName, IUnknown* importer, LONG* result) override;
  HRESULT STDMETHODCALLTYPE ImportAssemblyByImporter(BSTR fileName, IUnknown* node, IUnknown* importer,
                                                     LONG* result) override;
  HRESULT STDMETHODCALLTYPE SetPrintOptions(BSTR printOption) override;
  HRESULT STDMETHODCALLTYPE GetAlternateRenderingContext(void** glWorld) override;
  HRESULT STDMETHODCALLTYPE InvalidateSceneExtents() override;
  HRESULT STDMETHODCALLTYPE StopMarkupEditing() override;
  HRESULT STDMETHODCALLTYPE AbortMarkupEditing() override;
  HRESULT STDMETHODCALLTYPE GeneratePickingOn(LONG x, LONG y) override;
  HRESULT STDMETHODCALLTYPE UpdateRelativeMarkups() override;
  HRESULT STDMETHODCALLTYPE SaveBinaries(BSTR destination, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE SaveXML(BSTR destinationXmlFile, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE SaveBasicSettings() override;
  HRESULT STDMETHODCALLTYPE ReloadBasicSettings() override;
  HRESULT STDMETHODCALLTYPE get_Markups(IUnknown** markups) override;
  HRESULT STDMETHODCALLTYPE get_InnerSG(IUnknown** sceneGraph) override;
  HRESULT STDMETHODCALLTYPE CloseLoading(BSTR fileName) override;
  HRESULT STDMETHODCALLTYPE SetPrintHeader(BSTR header) override;
  HRESULT STDMETHODCALLTYPE SetPrintFooter(BSTR footer) override;
  HRESULT STDMETHODCALLTYPE SetOpenMode(int type) override;
  HRESULT STDMETHODCALLTYPE MarkupUpdated(LONG markupId) override;
  HRESULT STDMETHODCALLTYPE GetViewMatrix(LONG viewId, BSTR type, float* matrix) override;
  HRESULT STDMETHODCALLTYPE PMIUpdated(LONG id) override;
  HRESULT STDMETHODCALLTYPE AnnotationPlaneUpdated(LONG id) override;
  HRESULT STDMETHODCALLTYPE SceneSaveStatus(int statusId, BSTR fileName, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE SceneLoadStatus(BSTR fileName, int* statusId) override;
  HRESULT STDMETHODCALLTYPE SceneCaptureStatus(int* statusId) override;
  HRESULT STDMETHODCALLTYPE SceneApplyStatus(int statusId, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE SceneApplyInterpolatedStatus(int initialStatus, int finalStatus, float t,
                                                         VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE InitializePMIData() override;
  HRESULT STDMETHODCALLTYPE SceneExportSTL(BSTR fileName, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE set_InnerSG(IUnknown* sceneGraph) override;
  HRESULT STDMETHODCALLTYPE ChangeVBOOptimizationStatus(VARIANT_BOOL flag) override;
  HRESULT STDMETHODCALLTYPE ReleaseAllData() override;

  // --- IOrvSaving (viewer3d/src/saving/) ------------------------------------------
  HRESULT STDMETHODCALLTYPE orvSaveAs(BSTR fileName, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE orvSaveBinaries(BSTR destinationFolder, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE orvSaveXML(BSTR fileName, VARIANT_BOOL* res) override;

  // --- saving and images (viewer3d/src/saving/) ------------------------------------
  // The current frame as a BMP or JPEG file (".bmp", ".BMP", ".jpg", ".jpeg",
  // ".JPG", ".JPEG"); false for another extension or a file not written.
  bool SaveFrameImage(const ks::wstring& path);
  // Redraws every viewport and keeps the window less its 2-pixel margin as
  // the frame (RGB, rows from the bottom); the width is lowered to a
  // multiple of 4 when the export-capture flag is set, which it clears.
  bool CaptureFrame();
  // The frame's 24-bit header; turns its pixels into BGR order once.
  bool BuildFrameBitmap(BITMAPINFOHEADER* header);
  int FrameWidth() const { return frameWidth_; }
  int FrameHeight() const { return frameHeight_; }
  // The whole view drawn again into `dc` (a memory DC of width x height).
  bool RenderSnapshot(HDC dc, int width, int height);
  bool SaveRasterSnapshot(const ks::wstring& path, ULONG width, ULONG height, ULONG dpi);
  bool SaveJpegSnapshot(const ks::wstring& path, ULONG width, ULONG height);
  bool SnapshotForDocuments() const { return snapshotForDocuments_; }
  // The view as black lines on white, off-screen into `dc`.
  bool RenderLineArtSnapshot(HDC dc, int width, int height);
  // The line art (height 0: square) through the vector converter into `path`;
  // false without a converter, or when it fails or runs past its limit.
  bool SaveVectorSnapshot(const ks::wstring& path, ULONG width, ULONG height);
  // The converter's absolute path (by default the machine setting) and the
  // milliseconds it may run.
  void SetVectorConverter(ks::wstring path, DWORD limitMs) {
    vectorConverter_ = std::move(path);
    vectorConverterLimitMs_ = limitMs;
  }
  const orbis3d::OrbisSavingOptions& SavingOptionsInForce() const { return savingOptions_; }
  const ks::wstring& SceneName() const { return sceneName_; }
  // The background picture's name (the Background text), read by the next
  // load when it begins with a letter; LoadBackgroundPicture decodes it.
  void SetBackgroundText(ks::wstring text) { backgroundText_ = std::move(text); }
  bool LoadBackgroundPicture(const ks::wstring& text);
  // The files a load in collect mode listed instead of importing them.
  const std::vector<ks::wstring>& CollectedFiles() const { return collectedFiles_; }

  // --- operations of the control -----------------------------------------------
  // The initialisation; true when the control is initialised afterwards.
  bool InitializeControl();
  // Sets the full-redraw flag; a full redraw also clears frame only and
  // updates the extents with `extentFlags`; then invalidates the window.
  void Redraw(bool full, int extentFlags);
  void OnTimer(UINT_PTR id);
  // Chooses the cursor for the pointer at (x, y) and sets it.
  void UpdateCursor(int x, int y);

  // --- mouse, keyboard, overlays and menus (viewer3d/src/input/) -----------------
  // The handlers of the message map (x, y: client pixels from the top left).
  void OnLButtonDown(int x, int y);
  void OnLButtonUp(int x, int y);
  void OnLButtonDblClk(int x, int y);
  void OnMButtonDown(int x, int y);
  void OnMButtonUp(int x, int y) { OnOtherButtonUp(x, y, false); }
  void OnRButtonDown(int x, int y);
  void OnRButtonUp(int x, int y) { OnOtherButtonUp(x, y, true); }
  void OnMouseMove(int x, int y);
  void OnMouseWheel(int delta);
  void OnKeyDown(WPARAM key, LPARAM data);
  void OnChar(WCHAR character);
  // Escape: ends the pending command or the zoom window (IOrbis Stop).
  void AbortCurrentOperation();
  // The modifier bits from the keyboard state (only while the scene is ready).
  void ReadModifiers();
  void BeginViewDrag(int x, int y);
  void EndViewDrag(int x, int y);
  // The XOR overlays (window pixels from the top left).
  void StartRubberBand(short x, short y);
  void DrawRubberBand(short x, short y);
  void StartZoomWindow(short x, short y);
  void DragZoomWindow(short x, short y);
  void FinishZoomWindow(short x, short y);
  bool DrawSplitterDrag(short x, short y);
  void DrawMarkerSquare(const GP_Point<double>& point, const GL_Color& colour, int halfSize);
  void DrawPointMarker(bool showFirst, const GP_Point<double>& first, bool showSecond,
                       const GP_Point<double>& second);
  void DrawPickedPoint(const GP_Point<double>& point);
  // The context menu at client point (x, y); the full one when forced.
  void OpenContextMenu(int x, int y, bool forceStandard);

  // --- context and ruler menus (viewer3d/src/menus/) -------------------------------
  // Build throws VelError when a popup cannot be made (BuildMenus reports it).
  void BuildContextMenus();
  void BuildRulerMenu();
  void DestroyContextMenus();
  // Check marks and enabled states from the viewport (normally the active
  // one) and the control.
  void SyncContextMenus(const OX_Viewport* viewport);
  void SyncRulerMenu(const OX_Viewport& viewport);
  // The full or short menu at client point (x, y) of the window whose
  // screen rectangle is given; the choice is parked for the menu-command
  // timer. Nothing on the active viewport's ruler band.
  void ShowContextMenu(const RECT& windowRect, int x, int y);
  // A context-menu command (the menu-command timer runs the parked one)
  // and the ruler menu's answer (at once, on the viewport clicked).
  void RunMenuCommand(int command);
  void RunRulerCommand(OX_Viewport& viewport, int command);
  const orbis3d::OrbisMenus& Menus() const { return menus_; }

  // --- file dialogs and the desktop hand-over (viewer3d/src/dialogs/) ---------------
  // The user's documents folder, else `fallback`, else the temporary folder.
  ks::wstring GetDocumentsFolder(const ks::wstring& fallback) const;
  // The open or save dialog in "My.3D"; the chosen path, completed with
  // its extension. False when cancelled, when the folder cannot be made,
  // when another dialog of the process is open or the path would be longer
  // than 259 characters.
  bool RunFileDialog(ks::wstring& path, bool save);
  // The hand-over folder cleaned of the last hand-over and the two paths
  // for the document name (orbis_hand_over.h); false when it cannot be used.
  bool PrepareLastOpenPath(ks::wstring& path, ks::wstring& xmlPath, ks::wstring_view name);

  // --- tools and skins (viewer3d/src/tools/) ---------------------------------------
  // The registry's tools into the Tools popup and the list.
  void LoadToolList();
  // Creates the tool, puts it into the slot of its type and initialises it;
  // a refusal is shown as a message.
  void ActivateTool(int id);
  const orbis3d::OrbisToolList& Tools() const { return tools_; }
  // A skin is in slot 1 (it takes the input and is drawn over the view).
  bool ToolActive() const;
  const orbis3d::OrbisInputState& Input() const { return input_; }
  orbis3d::OrbisInputState& Input() { return input_; }
  const ks::wstring& WatermarkCopy() const { return watermarkCopy_; }

  // --- the periphery (viewer3d/src/periphery/) ---------------------------------
  // Starts the user's browser program on `url` without waiting (initialised
  // only); 0xC0040294 and false when it cannot be started.
  bool OpenUrlInBrowser(const ks::wstring& url);
  const orbis3d::OrbisWebHost& WebHost() const { return web_; }
  const orbis3d::OrbisPeripherySettings& PeripherySettings() const { return periphery_; }
  void SetPeripherySettings(orbis3d::OrbisPeripherySettings settings) { periphery_ = std::move(settings); }
  // Web-page hosting (src/periphery/orbis_web_host.cpp): the browser's
  // status bar (in a page with a known browser), the banner page's
  // stylesheet and its transform of `text` (empty on failure, reported).
  void ShowBrowserStatus(const ks::wstring& text);
  // The update installer with up to two arguments, awaited within the
  // programs' time limit; false without an absolute kernel root.
  bool RunUpdateInstaller(const ks::wstring& first, const ks::wstring& second);
  bool IsUpdateAvailable();
  ks::wstring TransformBannerXML(const ks::wstring& text);

  // --- state, for hosts and tests ------------------------------------------------
  int ControlNumber() const { return number_; }
  bool IsInitialized();
  bool IsSceneReady() { return loadFlags_.SceneReady(); }
  orbis3d::OrbisHostKind Host() const { return host_; }
  // The file name DetectHost searches (the process's own by default).
  void SetProcessPath(ks::wstring path) { processPath_ = std::move(path); }
  const OX_3DDirectory* WorkFolder() const { return folder_.get(); }
  OX_SceneGraph3* SceneLink() const { return scene_.get(); }
  IKSGraphics* Renderer() const { return renderer_.Get(); }
  const orbis3d::OrbisStyle& Style() const { return style_; }
  int OpenMode() const { return openMode_; }
  orbis3d::OrbisCursor CurrentCursor() const { return cursor_; }
  bool FullRedrawPending() const { return fullRedraw_; }
  orbis3d::OrbisEventSource& Events() { return events_; }
  orbis3d::OrbisPartTooltip& Tooltip() { return tooltip_; }
  const orbis3d::OrbisOverlayMessages& Overlay() const { return overlay_; }
  const WCHAR* LastMessage() const { return reporter_.LastMessage(); }
  // The size of the client area at the last WM_SIZE (or initialisation).
  SIZE ClientSize() const { return SIZE{width_, height_}; }

  // --- loading, for hosts and tests (orbis_loading.cpp) ----------------------------
  // The result of the last finished load, -1 after a failed one.
  static long LastLoadResult();
  bool LoadPending() const { return pending_.load(); }
  bool LoadThreadDone() { return loadThread_.Done(); }
  const ks::wstring& CurrentDocument() const { return documentPath_; }
  // The models imported so far: display name and root node id.
  const std::vector<std::pair<ks::wstring, long>>& ImportedModels() const { return importedModels_; }
  // Starts the load of `path` and returns at once; the poll timer completes it.
  bool StartLoad(const WCHAR* path);
  // Benchmarks time the reading around the imports: when set, every file an
  // importer would read goes to `hook` (path, parent node id), which gives
  // the new node id or -1. Set it while no load runs.
  using ImportHook = std::function<long(const WCHAR* path, long parentId)>;
  void SetImportHookForTesting(ImportHook hook) { importHook_ = std::move(hook); }
  // What starts the load thread (CreateThread unless a test makes it fail).
  using ThreadStarter = HANDLE (*)(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE, LPVOID, DWORD, LPDWORD);
  void SetThreadStarterForTesting(ThreadStarter starter) { threadStarter_ = starter; }
  // The scene description of the control's scene, written to `path`; false
  // when it could not be built or saved.
  bool WriteSceneXML(const WCHAR* path);
  // The scene geometries as read or saved, in order.
  const std::vector<orbis3d::OX_SceneGeometry>& SceneGeometries() const { return sceneGeometries_; }
  // User ID to node GUID text, as the scene description named its nodes.
  const std::map<ks::wstring, ks::wstring>& NodeUserIds() const { return nodeUserIds_; }

  HRESULT QueryOtherInterface(REFIID riid, void** ppv);

  // --- scene objects (viewer3d/src/objects/orbis_nodes.cpp) -------------------------
  // The link the control's scene objects share; cleared at shut-down.
  orbis3d::OrbisControlLinkRef STDMETHODCALLTYPE ControlLink() override { return link_.Share(); }
  // A new node object bound to (guid, element) of this control.
  ks::ComPtr<IKS_Node> MakeNode(const WCHAR* guid, LONG element);
  // The user ID now names `guid` (other IDs of the node stay).
  void SetNodeUserID(ks::wstring_view userId, const WCHAR* guid);
  // The first user ID, in the table's order, naming `guid` (at most 255
  // characters); empty when none.
  ks::wstring GetNodeUserID(const WCHAR* guid) const;
  // The node becomes the current node, drawn selected; Unhighlight takes
  // the mark off and leaves no current node.
  void HighlightElement(const WCHAR* guid, LONG element);
  void UnhighlightElement(const WCHAR* guid, LONG element);
  const ks::wstring& CurrentNodeGuid() const { return currentNode_; }
  // Keeps a node object for (guid, element) as the last picked node when
  // the kernel knows the element, its highlight taken off when asked.
  bool SetPickedPartElement(const WCHAR* guid, LONG element, bool unhighlight);
  IKS_Node* LastPickedNode() const { return lastPickedNode_.Get(); }
  // The last pick result (orbis_picks.cpp): a new point (and normal, or
  // none) and a new node object replace the slots' objects.
  void KeepPickedPoint(const GP_Point<double>& point, const GP_UnitVector<double>* normal);
  void KeepPickedNode(const WCHAR* guid, LONG element);
  orbis3d::OrbisPickSlots& PickSlots() { return picks_; }
  // Model compare's colour word: red | green << 8 | blue << 16, each from
  // the low 8 bits of its argument.
  static ULONG CompareColour(INT r, INT g, INT b);
  const std::map<INT, std::vector<ks::ComPtr<IDispatch>>>& CompareSets() const { return compareSets_; }
  // The Animated Transitions setting.
  bool AnimatesTransitions() const { return animateTransitions_; }
  // Shows the background in one colour (hidden-line display), told to the
  // container as a BackgroundSmooth change.
  void TurnGradientBackgroundOff() {
    oneColor_ = true;
    put_BackgroundSmooth(VARIANT_FALSE);
  }
  // A node operation kept for the scene description while "recordcommands:"
  // is on: ordered by node id, in arrival order within one id, the text
  // cut to 255 characters, not yet written.
  struct CommandRecord {
    LONG nodeId;
    std::string word;
    std::string text;
    bool written;
  };
  void RecordCommand(LONG nodeId, const char* word, std::string_view text);
  const std::multimap<LONG, CommandRecord>& RecordedCommands() const { return commands_; }
  LONG CurrentNodeElement() const { return currentElement_; }

  // --- reference frames (orbis_frames.cpp) ----------------------------------------
  // The frame list, world frame first; each entry holds one reference.
  std::vector<ks::ComPtr<IKS_ReferenceFrame>>& FrameList() { return frameList_; }
  // Deactivates every frame, then activates the frame of `id` (the world
  // frame when `on` is false or the id is below 1); repaints and raises
  // ActiveFrameChanged when the active frame changed. False when no frame
  // has the id (every frame then stays inactive).
  bool SetActiveReferenceFrame(LONG id, bool on);
  // The first frame of the list that reports Active; null when none.
  ks::ComPtr<IKS_ReferenceFrame> FindActiveReferenceFrame();
  LONG ActiveFrameId() const { return activeFrameId_; }
  // The frames step of a scene description: a frame for each
  // ks:REFERENCEFRAME block, appended to the list; the last one marked
  // active (else the first of the list) ends active. False when there is
  // none or the class is not registered (the blocks are then kept).
  bool ReadSceneReferenceFrames(const orbis3d::SceneBlocks& blocks);
  // The reference-frame display code below which no frame but the
  // renderer's own is drawn (the ReferenceFrame property).
  static constexpr SHORT kFramesInSceneCode = 20;
  // Draws every frame of the list but the active one, each at its
  // automatic scale (the overlay pass, when the display code shows them).
  void DrawOtherReferenceFrames();

  // --- property changes (orbis_property_change.cpp) -------------------------------
  // What a property put does once it has stored its value: an inactive
  // control answers S_OK at once; unless events are frozen, a refusing
  // sink ends it with S_FALSE; then `apply`, the needs-save mark, OnChanged
  // (unless frozen), a full redraw updating the extents with `extentFlags`
  // and a data change.
  HRESULT ChangeProperty(DISPID id, int extentFlags, const std::function<void()>& apply);

  // --- the background properties (orbis_background_properties.cpp) -----------------
  // The colour the background properties stand for as 0x00BBGGRR: the OLE
  // colour (translated) while the background is from a colour and that is
  // not 0, else the RGB colour.
  COLORREF StoredBackgroundRgb() const;
  // Keeps a Background text of 3 characters or more (at most 260) and the
  // first three numbers of it as the RGB colour; false when it is shorter.
  bool KeepBackgroundText(std::u16string_view text);
  // The stored colour becomes the view's and the scene link's background;
  // from a text, its one, two or four colour triples follow.
  void ApplyBackground();
  // IPersistStreamInit / IPersistStorage: S_OK once a property put has
  // marked the control as needing to be saved.
  HRESULT STDMETHODCALLTYPE IsDirty() override;
  // IOleObject Close: the settings are written first, whatever the close
  // itself answers (orbis_close.cpp).
  HRESULT STDMETHODCALLTYPE Close(DWORD saveOption) override;

  // --- persistent settings (orbis_registry_settings.cpp) ----------------------------
  // The basic settings, and the full ones (which read the basic ones too),
  // from or into a key of the current user (orbis3d::kOrbisSettingsKeyPath,
  // or the temporary key the option panel reads).
  void ReadBasicSettings(const WCHAR* keyPath);
  void SaveBasicSettings(const WCHAR* keyPath);
  void ReadSettings(const WCHAR* keyPath);
  void SaveSettings(const WCHAR* keyPath);
  // "Host Process ID": this process while `running`, else -1; in a page,
  // "URL": the page's address (at most kLongestHostUrl characters).
  void WriteHostKey(bool running);
  static constexpr size_t kLongestHostUrl = 259;
  // The overlay shows the kept information message (4 characters or
  // more), else the build banner.
  void ShowInformationOverlay();
  // Runs the installation's option panel on the settings and takes over
  // what it changed (orbis_option_panel.cpp); false when there is none.
  bool LaunchOptionControlPanel();
  // What was read goes to the renderer, the views and the scene link.
  void ApplyDisplaySettings();
  const orbis3d::OrbisSettings& Settings() const { return settings_; }
  // The length unit chosen by name (orbis_length_unit_members.cpp); the
  // markup graph, when there is one, is told.
  void SetUnitByName(ks::wstring_view name);

  // --- viewports (orbis_viewports.cpp) -------------------------------------------
  // The single viewport layout; the multi-view layouts have their own codes.
  static constexpr int kSingleViewportLayout = 300;
  // Makes sure one viewport exists and the first is active; returns it.
  OX_Viewport* EnsureViewport();
  // Every viewport lays itself out; a collapsed active viewport hands the
  // active mark to the first following one with a drawing area.
  void ResizeViewports(int width, int height);
  // The active viewport (the first of the list), or none.
  OX_Viewport* ActiveViewport() const { return viewports_.empty() ? nullptr : viewports_.front().get(); }
  const std::vector<std::unique_ptr<OX_Viewport>>& Viewports() const { return viewports_; }
  OX_SplitterBar& HorizontalBar() { return horizontalBar_; }
  OX_SplitterBar& VerticalBar() { return verticalBar_; }
  int ViewportLayout() const { return layout_; }
  // Appends a viewport to the list (the layouts build theirs this way) and
  // sets the layout code the paint reads.
  OX_Viewport* InsertViewport(std::unique_ptr<OX_Viewport> viewport);
  void SetViewportLayout(int code) { layout_ = code; }
  void RemoveAllViewports();

  // --- views, layouts and cameras (viewer3d/src/viewing/) ----------------------
  // The captured views by number (100 and above), owned here.
  using ViewList = std::map<long, std::unique_ptr<OX_State>>;
  const ViewList& Views() const { return views_; }
  // -1: the current view; none when absent.
  OX_State* FindView(long id);
  // Numbers and names the state, takes it over and returns its number.
  long AddView(std::unique_ptr<OX_State> state);
  bool DeleteView(long id);
  // Every view goes (with ViewRemoved for each when asked) and numbering
  // starts at 100 again.
  void DiscardViews(bool raiseEvents);
  OX_Viewport* FindViewport(long id);
  void ActivateFirstViewport();
  // A click at (x, y), y from the top: the viewport there becomes active.
  bool ActivateViewportAt(int x, int y);
  void FitViewportToBox(long id, const GP_Point<double>& minimum, const GP_Point<double>& maximum);
  void FitAllViewportsToBox(const GP_Point<double>& minimum, const GP_Point<double>& maximum);
  void CenterViewportOn(long id, const GP_Point<double>& point);
  void EnterSectionViewport(OX_Viewport* viewport);
  void LeaveSectionViewport();
  void AnimateViewTransition(OX_Viewport* viewport, const OX_State& from, const OX_State& to);
  bool ZoomFit(long viewId);
  bool ZoomFitViewport(long viewportId);
  // The next left drag draws a zoom window (ViewZoomWindow(0)); the mouse
  // input clears it when the window is drawn or the command is aborted.
  bool ZoomWindowMode() const { return zoomWindowMode_; }
  void SetZoomWindowMode(bool on) { zoomWindowMode_ = on; }
  // The pick command a point, part or normal pick completes (520 .. 560; 0 none).
  int PendingPickCommand() const { return pendingPick_; }
  void SetPendingPickCommand(int command) { pendingPick_ = command; }
  int LeftMouseAction() const { return leftMouseAction_; }
  void SetLeftMouseAction(int action) { leftMouseAction_ = action; }
  long CurrentViewId() const { return currentView_; }
  int AnimationSpeed() const { return animationSpeed_; }
  void SetAnimationSpeed(int speed) { animationSpeed_ = speed; }
  // The frames the last animated transition drew.
  int LastTransitionSteps() const { return transitionSteps_; }
  // The views' start view goes into the active viewport (load completion).
  void ShowStartView();
  // The views section of the scene description, and the geometry-state
  // files of the encoded views into `folder`.
  void WriteViewsXml(VelXmlSerializer& out);
  void SaveEncodedGeometryStates(const WCHAR* folder);
  // One view element (ks:PSTATE, VIEW, PSTATE or PROPERTYSTATE) read into a
  // new view; its number, or -1.
  long ReadSceneView(OX_LoadingContext* context, IKsXmlElement* element);
  bool ReadSceneViews(OX_LoadingContext* context, IKsXmlElement* root);

  // --- picking by type (viewer3d/src/picking/) --------------------------------------
  // x, y: window pixels from the left and from the bottom of the drawing
  // area. PickAt runs the picking type's handler inside a scene bracket
  // (nothing without a renderer or when the bracket fails); `fire` fires
  // the events and keeps the scripting objects, then refreshes on a hit.
  void PickAt(int x, int y, bool fire);
  // The model point under the pointer without side effects (a frame's
  // origin, the model, an annotation, in that order).
  bool ProbePoint(int x, int y, GP_Point<double>& point);
  // Draws `points` (the highlight points when null) as a polyline in
  // exclusive-or: drawing it twice takes it away.
  void DrawPickHighlight(const std::vector<GP_Point<double>>* points);
  // The hover feedback of the picking type for the pointer's position.
  void ShowPickHover(int pickType);
  const orbis3d::OrbisPickState& PickState() const { return pickState_; }
  IKS_Annotation* PickedAnnotation() const { return pickedAnnotation_.Get(); }
  IKS_AnnotationPlane* PickedAnnotationPlane() const { return pickedAnnotationPlane_.Get(); }

  // --- markups, reference frames and PMI under the pointer (orbis_pick_probes.cpp) ---
  // The markup under the pointer becomes the picked markup (the markup
  // graph made on first use); with `select` its id is fired as a Pick.
  bool PickMarkup(int x, int y, bool select);
  // Every frame under the pointer in list order; the last one stays picked.
  bool PickReferenceFrame(int x, int y, bool select);
  // The nearest annotation, else the nearest annotation plane, becomes the
  // PMI pick; keepBoth keeps both and reports the plane's distance
  // (1,000,000 without one). `hit` receives the annotation's point.
  bool PickPMI(int x, int y, OX_Viewport& viewport, double* distance, GP_Point<double>* hit, bool keepBoth);
  // The nearer of the PMI pick and the highlighted node stays: a picked
  // plane always gives way to the model.
  void ResolvePMIAgainstScene(int x, int y, OX_Viewport& viewport, const GP_Point<double>& scenePoint,
                              double pmiDistance);
  // The PMI pick becomes the annotation, else the plane (both released first).
  void SetPMIPick(IKS_Annotation* annotation, IKS_AnnotationPlane* plane);
  void ClearPMIPick();
  void ReleaseHighlightedNode() { pickState_.highlightedNode.Reset(); }
  // Every plane and annotation of the PMI document drawn normally again.
  void ResetPMIDisplayStates();
  bool PMIInitialized() const { return pmiInitialized_; }

  // --- mouse events handed to the markup graph (orbis_markup_forwarding.cpp) ---
  // Each delivers (x, height of the renderer's viewport - y) inside a
  // renderer scene and the world of `viewport`; true when the markup graph
  // took the event. The button presses and releases then bring the scene
  // extents up to date (also without a markup graph).
  bool ForwardLButtonDown(int x, int y, OX_Viewport& viewport);
  bool ForwardLButtonUp(int x, int y, OX_Viewport& viewport);
  bool ForwardLButtonDblClk(int x, int y, OX_Viewport& viewport);
  bool ForwardRButtonDown(int x, int y, OX_Viewport& viewport);
  bool ForwardMButtonDown(int x, int y, OX_Viewport& viewport);
  bool ForwardMouseNoMove(int x, int y, OX_Viewport& viewport);
  // A markup following the mouse for editing takes the move.
  bool ForwardEditByMouse(int x, int y, OX_Viewport& viewport);
  // Whether the pointer (x, y as given) is over a markup's hyperlink; the
  // address is kept while it is.
  bool CheckHyperlinkAt(int x, int y, OX_Viewport& viewport);
  // A forwarder above for the active viewport; false without one.
  using MarkupForwarder = bool (Orbis::*)(int, int, OX_Viewport&);
  bool MarkupTakes(MarkupForwarder forward, int x, int y);
  // The mouse-move handler's markup hover step (orbis_mouse.cpp).
  bool MarkupHoverTakesMove(int x, int y);
  bool MarkupEditedByMouse() const { return markupEditedByMouse_; }
  bool OverMarkupHyperlink() const { return overMarkupHyperlink_; }
  const ks::wstring& MarkupHyperlink() const { return markupHyperlink_; }

  // --- the section plane and the widgets (viewer3d/src/section/) ----------------------
  // The control's copy of the section switch (set only by an exact
  // VARIANT_TRUE) and the cross-section widget shown.
  bool SectionSwitchedOn() const { return sectionEnabled_; }
  bool SectionWidgetShown() const { return sectionWidget_ && sectionWidget_->IsVisible(); }
  // The cross-section widget (made with the scene link) and the part
  // manipulator (while a node object has one shown).
  OX_XSectionManipulator* SectionWidget() const { return sectionWidget_.get(); }
  OX_NodeManipulator* NodeWidget() const { return nodeWidget_.get(); }
  // The part manipulator on `node` in `frame`, replacing an earlier one,
  // shown; false without a frame that can be read or a scene.
  bool ActivateNodeWidget(IKS_Node* node, IKS_ReferenceFrame* frame);
  // Takes the part manipulator down and redraws; false when there was none.
  bool Deactivate3DWidget();
  // The camera of the viewport showing the section view, while it is listed.
  GL_Camera* SectionCamera() const;

  // --- drawing (orbis_drawing.cpp, orbis_paint.cpp) -------------------------------
  // Overlay masks of the passes: before the scene, and after it on the
  // screen and in the control's own renderings.
  static constexpr int kOverlaysBeforeScene = 101;
  static constexpr int kOverlaysAfterSceneOnScreen = 158;
  static constexpr int kOverlaysAfterScene = 142;
  static constexpr int kOverlayPmi = 128;
  // Overlay bits of the markup graph: the markups behind the model (its
  // flags 32), those being edited, and those that stay in front (flags 1).
  static constexpr int kOverlayMarkupsBehind = 1;
  static constexpr int kOverlayMarkupsEditing = 2;
  static constexpr int kOverlayMarkupsInFront = 4;
  // The bits that draw the frames other than the active one (bit 4 with
  // the markups in front, 32 and 64 on their own).
  static constexpr int kOverlayReferenceFrames = kOverlayMarkupsInFront | 32 | 64;
  // Hands the background to the renderer and sets up the viewport's world;
  // false without a renderer or when the renderer refuses the viewport.
  bool BeginViewportWorld(OX_Viewport& viewport, bool onlyFrame);
  // Closes the world, then draws the view-name label unless only the frame
  // is drawn or the renderer's information display is off.
  void EndViewportWorld(OX_Viewport& viewport, bool onlyFrame, bool redrawRuler);
  void ApplyRulerAndGrid();
  // The background colours (the one-colour flag follows, see the table of
  // each); ApplyBackgroundStyle takes one, two or four colours.
  void SetBackgroundColor(const GL_Color& colour);
  void SetTopColors(const GL_Color& colour);
  void SetSecondTopColor(const GL_Color& colour);
  void SetBottomColors(const GL_Color& colour);
  void SetSecondBottomColor(const GL_Color& colour);
  void ApplyBackgroundStyle(const GL_Color* colours, int count);
  // The passes of one viewport (engine: a vector sink, or null to draw).
  void DrawViewportScene(OX_Viewport* viewport, IUnknown* engine);
  void DrawViewportOverlays(OX_Viewport* viewport, int mask, IUnknown* engine);
  void RenderPMI();
  void CaptureFrontBuffer(int x, int y, int width, int height);
  // The viewport's rectangle, or without one the window less 2 pixels a side.
  void CaptureViewportFrontBuffer(const OX_Viewport* viewport);
  // Draws every viewport into the current context and keeps the whole
  // window as the saved picture.
  void RedrawAllViewports();
  // Makes the markup graph and initialises it with the control when there
  // is none (orbis_markup_graph.cpp); false when the markup module is
  // missing or refuses.
  bool CreateMarkupGraph();
  IMarkupGraph* MarkupGraph() const { return markupGraph_.Get(); }
  // A markup just inserted takes the active reference frame (orbis_markup_members.cpp).
  void AttachMarkupToActiveFrame(IUnknown* markup);
  // While set, a markup graph that cannot be made is not reported.
  void SetQuietMarkupCreation(bool quiet) { quietMarkupCreation_ = quiet; }
  // An information message (the Message event or the overlay), shown on
  // the window thread only.
  void ShowInformation(const WCHAR* text);
  // Held by a paint for its whole run; the loader takes it briefly when it
  // marks itself done.
  VelCriticalSection& LoadDrawSection() { return loadDrawSection_; }

  const orbis3d::OrbisSavedPicture& SavedPicture() const { return picture_; }
  orbis3d::OrbisSavedPicture& SavedPicture() { return picture_; }
  bool UsingSavedPicture() const { return useSavedPicture_; }
  void SetUseSavedPicture(bool use) { useSavedPicture_ = use; }
  const GL_RasterText& PerspectiveLabel() const { return perspectiveLabel_; }
  const GL_RasterText& ParallelLabel() const { return parallelLabel_; }
  const GL_Color& BackgroundColor() const { return background_; }
  const GL_Color& TopColor() const { return top_; }
  const GL_Color& BottomColor() const { return bottom_; }
  bool OneColorBackground() const { return oneColor_; }
  void SetViewportOutline(bool outline) { viewportOutline_ = outline; }
  void SetDrawingErrorLatch(orbis3d::DrawingErrorLatch& latch) { drawingErrors_ = &latch; }
  bool InteractiveDrawing() const { return frameOnly_; }
  void SetInteractiveDrawing(bool interactive) { frameOnly_ = interactive; }
  // The full-redraw request of a paint (what Redraw(true, ...) sets).
  void RequestFullRedraw() { fullRedraw_ = true; }

 protected:
  const CLSID& ControlClassId() const override;
  const IID& ControlEventsIid() const override;
  DWORD MiscStatus() const override { return kMiscStatus; }
  bool ProcessWindowMessage(HWND window, UINT message, WPARAM w, LPARAM l, LRESULT* result) override;
  HRESULT OnDraw(ks::DrawInfo& info) override;

 private:
  // The steps of NewScene (orbis_new_scene.cpp).
  void ForgetSceneObjects();
  void EmptyScene();
  void ResetViewForNewScene();
  void RecreateKernel();

  // Start-up and shut-down (orbis_startup.cpp).
  void OnCreate();
  void DetectHost();
  bool InsideBrowser() const { return orbis3d::InsideWebBrowser(host_); }
  bool CreateRenderer();
  bool CreateKernel();
  void OnDestroy();
  void StopControl();
  void ShutDown();
  void KillStoppedTimers();
  void SetInitialized(bool value);
  // Dispatches the thread's messages until the control is initialised,
  // for at most 30 s of the clock; false when it did not get there.
  bool WaitUntilInitialized();
  void SetSceneReady(bool value) { loadFlags_.SetSceneReady(value); }

  // Drawing (orbis_drawing.cpp, orbis_paint.cpp).
  bool IsReady() { return IsInitialized() && IsSceneReady(); }
  // The saved picture replaces the scene (and so the background need not
  // be cleared): the flag is set and a picture exists. Without a picture
  // the frame is drawn whole, background included.
  bool PuttingPictureBack() const { return useSavedPicture_ && picture_.Present(); }
  void DrawViewLabel(OX_Viewport& viewport);
  void DrawOverlayMessages();
  void PaintNotReady(const ks::DrawInfo& info);
  void PaintScreen();
  void PaintPrinterNotice(const ks::DrawInfo& info);

  // Printing (printing/orbis_printing.cpp, printing/orbis_print_comments.cpp).
  bool PrintWithDialog();
  bool PrintPage(HDC dc);
  // The picture of one page: the vector snapshot fitted into the print
  // size, or the raster image stretched over it; false when none was drawn.
  bool PrintVectorPicture(Gdiplus::Graphics& page, HDC dc, SIZE printSize, SIZE physical);
  bool PrintRasterPicture(HDC dc, SIZE renderSize, POINT origin, SIZE printSize);
  void DrawPrintComments(Gdiplus::Graphics& page, float pageWidth, float pageHeight, float marginX, float marginY);
  // The print size fitted to the printable area at the window's aspect.
  void FitPrintPage(HDC dc);
  // Drawing into a host's printer or metafile DC
  // (printing/orbis_host_drawing.cpp): the live control that shows this
  // document draws its picture, else the notice that printing is not
  // available.
  void PaintForHost(const ks::DrawInfo& info);
  bool DrawPictureForHost(const ks::DrawInfo& info, const RECT& bounds);
  // The viewports' scans through a vector printing engine into the host's
  // DC: the scene projected onto `bounds` at the zoom, `settings` those of
  // the control the host asked.
  void DrawVectorsForHost(const ks::DrawInfo& info, const RECT& bounds, const orbis3d::PrintHostSettings& settings);
  void DrawHostNotice(const ks::DrawInfo& info, const RECT& bounds) const;
  // The registry of live controls (live/orbis_live_entry.cpp): this
  // control's key at a size, its entry brought up to date (when it has
  // one), and the control that draws this one's document at a size.
  ks::wstring LiveKey(int width, int height) const;
  void UpdateLiveEntry();
  ks::ComPtr<Orbis> FindLiveControl(int width, int height) const;
  // Whether a host's printer or metafile drawing goes through the vector
  // printing engine; `viewport` null asks for the whole control.
  bool UseVectorOutput(const OX_Viewport* viewport);
  void DrawViewportPasses(OX_Viewport& viewport, int before, int after);
  void ReportDrawingError(bool background, const VelError& error);
  // Draws the viewports (or the active one) into a frame that is not shown
  // and keeps the window, the region or the active viewport as the saved picture.
  void SaveViewportsPicture(bool activeOnly, int before, int after, const orbis3d::PictureRegion* region);

  // Mouse, keyboard, overlays and menus (viewer3d/src/input/).
  bool HandleMouseMessage(UINT message, WPARAM w, LPARAM l);
  bool HandleKeyMessage(UINT message, WPARAM w, LPARAM l);
  void OnOtherButtonUp(int x, int y, bool right);
  void RightClickPick(int x, int y);
  // The right click's events once the point pick found `node` at `point`.
  void RightClickOnPickedPoint(int x, int fromBottom, OX_Viewport& active, int node, GP_Point<double> point);
  // Picking by type (viewer3d/src/picking/): the handlers, each true when
  // it picked something.
  bool RunPickHandler(int x, int y, bool fire);
  bool PickPoint(int x, int y, bool fire);
  bool PickPart(int x, int y, bool fire);
  bool PickPartPoint(int x, int y, bool fire);
  bool PickScreenPoint(int x, int y, bool fire);
  bool PickStraightEdge(int x, int y, bool fire);
  bool PickArc(int x, int y, bool fire);
  bool PickFreeEdge(int x, int y, bool fire, bool coplanar);
  bool PickAttachedEdge(int x, int y, bool fire);
  bool PickPMIAndSurface(int x, int y, bool fire);
  bool FinishPointPick(const GP_Point<double>& point, const WCHAR* guid, LONG element, bool fire);
  void KeepPickedNodeText(const WCHAR* guid, LONG element);
  void FirePickOf(const WCHAR* guid);
  bool HighlightPickedPart(const WCHAR* guid);
  void DropHighlightedPart();
  void CompleteLookAt();
  bool PickRayAt(int x, int y, OX_Viewport& viewport, GL_PickRay& ray);
  bool ProbeModelPoint(int x, int y, GP_Point<double>& point, ks::Bstr* node, LONG* element);
  bool FrameOriginUnder(int x, int y, GP_Point<double>& origin);
  // A point on a markup under the pointer; false without a markup graph.
  bool PickMarkupPoint(int x, int y, GP_Point<double>& point);
  // The PMI under the pointer: the nearest annotation and plane.
  struct PMIHits {
    ks::ComPtr<IKS_Annotation> annotation;
    ks::ComPtr<IKS_AnnotationPlane> plane;
    double annotationDistance = 0, planeDistance = 0;
    GP_Point<double> annotationPoint;
  };
  bool NearestPMI(int x, int y, OX_Viewport& viewport, PMIHits& hits);
  bool AnnotationUnder(int x, int y, OX_Viewport& viewport, double& distance, GP_Point<double>& point);
  void RedrawHover(const std::function<void()>& draw);
  void HoverPoint(int x, int y);
  void HoverEdge(int x, int y);
  void HoverFreeEdge(int x, int y, bool attached);
  // The section plane (viewer3d/src/section/): the root's plane replaced,
  // redrawn and announced; a value given in `rf` (else the active frame,
  // else the world) in world coordinates, false when the frame cannot be read.
  void SetSectionPlane(const GP_Point<double>& point, const GP_UnitVector<double>& normal, bool newDirection);
  bool SectionValueToWorld(double x, double y, double z, IKS_ReferenceFrame* rf, bool asPoint, double world[3]);
  // The widget onto the kernel's plane, its in-plane axes from the normal
  // when asked.
  void PlaceSectionWidget(bool resetAxes);
  // The widgets (orbis_widgets.cpp): made with the scene link, drawn by
  // the scene pass, offered the pointer by the mouse handlers.
  void CreateSectionWidget();
  void FollowSectionWidget(OX_Viewport* viewport);
  bool WidgetsApply(const OX_Viewport& viewport) const;
  void DrawWidgets(OX_Viewport& viewport);
  bool WidgetHover(int x, int y);
  bool WidgetPress();
  void WidgetDragStep(int x, int y);
  void EndNodeWidgetDrag();
  bool WidgetRightClick(int x, int y);
  void ClickAt(int x, int yFromBottom);
  void MenuButtonHover(int x, int y);
  // The markup graph as the sink of the user's input (null without a graph).
  ks::ComPtr<IOX_UserEventSink> MarkupInputSink() const;
  bool MarkupTakesMove(int x, int y);
  bool InMenuButtonZone(int x, int y, bool release) const;
  bool PlanarActiveView() const;
  bool CrossSectionView() const;
  // The manipulator takes the active viewport's camera, size and lock and the bits.
  void PrepareNavigation();
  bool ActivateViewportAtClick(int x, int y);
  void ShowCreditLine();
  void CreditLineStep();
  void ParkMenuCommand(int command);
  void UncheckStandardViews();
  // Menus (viewer3d/src/menus/): building with the code a failure is
  // reported with, the menu-command timer, the ruler band's click and the
  // commands' steps.
  void BuildMenus(LONG failureCode);
  void MenuCommandStep();
  bool RightClickOnRuler(int x, int y);
  void SetLeftActionFromMenu(int action);
  void LeaveForPerspective(bool announceRotate);
  void ToggleRendererPreference(HMENU menu, UINT id, RendererPreference preference);
  void ShowAboutBox();
  void OpenHelpContents();
  void SetUnitFromRulerMenu(double factor);
  // Tools (viewer3d/src/tools/): a slot emptied (a type-1 skin's captures
  // of the input go with it), the slot-1 skin drawn, a tool's key, the
  // Tools popup at the pointer.
  void ReleaseSkinSlot(int type);
  void ReleaseSkinCaptures(IKS_Skin* skin);
  void DrawActiveSkin();
  bool ToolKey(WCHAR character);
  void ShowToolsMenu();
  // A button event offered to the slot-1 tool's input sink; true when it took it.
  using ToolEvent = HRESULT (STDMETHODCALLTYPE IOX_UserEventSink::*)(LONG, LONG, VARIANT_BOOL*);
  bool ToolTakes(ToolEvent event, int x, int y);
  int RendererHeight() const;
  bool SmoothPoints() const;
  bool CopyWatermark(const ks::wstring& source);
  void DeleteWatermarkCopy();

  // Parts of ReadBasicSettings (orbis_registry_settings.cpp).
  void ReadMarkupSettings(const orbis3d::OrbisSettingsKey& key);
  void ReadPmiSettings(const orbis3d::OrbisSettingsKey& key);

  // Viewports (orbis_viewports.cpp).
  void InitSplitterBars();

  // Window and timers (orbis_window.cpp).
  void OnSize(int width, int height);
  void SpinStep();
  void StartDocumentLoad();
  void ProgressStep();
  void MenuButtonStep();
  void FastRedraw();
  void ArmTimer(int offset, UINT elapse);
  void KillOwnTimer(int offset);
  void UpdateSceneExtents(int flags);
  // Widens the box by the markups, the shown cross-section widget and the
  // PMI (orbis_scene_limits.cpp).
  void ExtendSceneLimits(GP_Point<double>& minimum, GP_Point<double>& maximum);
  void ApplyButtonLogo();

  // Loading: request, thread, wait and completion (orbis_loading.cpp).
  // Takes `next` as the control's request only when the start is accepted.
  bool StartLoadThread(bool pollTimer, OX_LoadRequest next);
  bool CreateLoadThread();
  static DWORD LoadThreadProc(LPVOID request);
  void RunLoadRequest(OX_LoadRequest& request);
  OX_LoadRequest FillRequest(const WCHAR* path, long importerType, IKS_Node* parent, IUnknown* importer,
                             IStorage* storage);
  long ImportAndWait(BSTR fileName, long importerType, IUnknown* pointNode, IStorage* storage, IUnknown* importer);
  HRESULT OnLoadComplete();
  HRESULT FireImportModelCompleted(long result);
  void DeliverLoadReports();
  // The information overlay "Loading..." with the reference, from either thread.
  void ShowLoadingOverlay(const ks::wstring& reference);
  void JoinLoadThread();
  void FitViewportsToScene();
  void SetProgress(float percent);
  // Hyperlinks (src/periphery/orbis_hyperlinks.cpp): the first view of that
  // name on every viewport (-1 when none has it), the page's address, the
  // page's browser sent to `target`.
  void ApplyViewNamed(const ks::wstring& name);
  // Mail (src/periphery/orbis_mail.cpp): where the mailed copy goes (with
  // its separator; empty when there is no such folder) and the hand-over
  // to the mail provider, true when it took the message.
  ks::wstring MailFolder();
  bool SendMail(const ks::wstring& recipient, const ks::wstring& file);
  // The update check (src/periphery/orbis_update_check.cpp): the monthly
  // check, the client run with its switch bits, the installer, the
  // component list's answer, and where the programs are (empty without an
  // absolute kernel root).
  void CheckForUpdates();
  void RunUpdateClient(int flags);
  ks::wstring UpdateProgram(const char16_t* name) const;
  void FindTopLevelBrowser(IOleClientSite* site);
  void EmbedBanner();
  ks::wstring BannerDescription();
  ks::wstring BannerStylesheetPath() const;
  ks::wstring PageAddress();
  void NavigateBrowser(const ks::wstring& target, VARIANT* flags);
  // The download callback's view of the control (src/periphery/).
  bool DownloadActive() override;
  void SetDownloadProgress(float percent) override { SetProgress(percent); }
  // On the load thread the report is queued for the window thread; on the
  // window thread it goes out at once.
  void ReportError(LONG code, const ks::wstring& text, bool toEvents = true);

  // One document on the load thread (orbis_document.cpp).
  // parentId: the kernel node the model goes under (0: the scene root).
  bool LoadDocument(OX_LoadingContext* context, ks::Bstr& path, long importerType, long parentId, long* result,
                    IUnknown* importer);
  void ResolveRelativeReference(OX_LoadingContext* context, ks::Bstr& path);
  // "Missing File: <requested>" joins the request's error text, reported
  // with code 0; false.
  bool ReportMissingFile(const ks::wstring& requested);
  bool ImportThroughImporter(OX_LoadingContext* context, const ks::Bstr& path, long importerType, long parentId,
                             long* result, IUnknown* importer);
  void RecordImportedModel(OX_LoadingContext* context, const WCHAR* path, long nodeId);

  // A .3D package (orbis_package.cpp).
  bool OpenPackage(OX_LoadingContext* caller, const ks::Bstr& path, long parentId, long* result);
  bool ReadPackageVersion(const WCHAR* path, int* version);

  // The scene description (orbis_scene_xml.cpp).
  bool ReadSceneXml(OX_LoadingContext* context, const WCHAR* source, long parentId, long* result);
  bool ReadSceneGeometries(OX_LoadingContext* context, IKsXmlElement* root, long parentId, long* result);
  // The file a geometry element names, found by the rules of its document;
  // empty after reporting why it may not be read.
  ks::wstring ResolveGeometryFile(OX_LoadingContext* context, const ks::wstring& reference, const ks::wstring& pathType);
  // Blocks whose module is not here: kept as copies, to be written back
  // unchanged, with one log line saying why (src/loading/orbis_scene_handover.cpp).
  void KeepSceneBlock(IKsXmlNode* block, const ks::wstring& name, const ks::wstring& why);
  bool ReadSceneMetadata(const orbis3d::SceneBlocks& blocks);
  // A new scene: the description's document, geometries, kept blocks,
  // frames and user IDs go (the held metadata stays until the next one is read).
  void ForgetSceneDescription();
  bool ReadSceneMarkups(const orbis3d::SceneBlocks& blocks);
  bool ReadScenePmiData(OX_LoadingContext* context, const orbis3d::SceneBlocks& blocks);
  void RecordNodeUserId(const ks::wstring& userId, long nodeId);
  // A geometry element's colours and transparency (negative: none) on the
  // part instances at and below the node.
  void ApplyGeometryLook(long nodeId, const std::optional<GL_Color>& exterior, const std::optional<GL_Color>& interior,
                         float transparency);
  // The sections of the scene writer (src/loading/orbis_scene_writer.cpp).
  bool WriteKeptBlocks(VelXmlSerializer& out, orbis3d::SceneSection section, const WCHAR* comment);
  bool WriteSceneGeometries(VelXmlSerializer& out);
  void WriteSceneReferenceFrames(VelXmlSerializer& out);
  void WriteSceneMarkups(VelXmlSerializer& out);
  void WriteSceneViews(VelXmlSerializer& out);
  bool WriteScenePmiData(VelXmlSerializer& out);
  bool WriteSceneMetadata(VelXmlSerializer& out);

  // Saving and images (viewer3d/src/saving/).
  // The QVM, the views' status files and the PMI binaries of the scene into
  // `folder` (ending in a separator) under `base`; on failure the code and
  // the step that failed.
  bool WriteSceneBinaries(const ks::wstring& folder, const ks::wstring& base, LONG* code, ks::wstring* step);
  bool SaveScenePackage(const ks::wstring& fileName, const orbis3d::SavePath& parts);
  bool DrawSnapshot(orbis3d::OrbisSnapshotImage& image, ULONG width, ULONG height);
  bool SaveSnapshotFile(BSTR fileName, ULONG x, ULONG y, ULONG dpi);
  void ShowBackgroundStep(const WCHAR* title, const ks::wstring& text);
  void DrawSnapshotFrame();

  // The settings text's switches reach the event parts and the tooltip.
  void ApplyStyleSwitches();

  // What the event parts ask of the control (orbis_hosts.cpp).
  IDispatch* EventControl() override;
  bool SceneReady() override { return loadFlags_.SceneReady(); }
  bool LoadRunning() override { return loadFlags_.Loading(); }
  void ClearPickResults() override;
  bool HasRenderer() override { return renderer_ != nullptr; }
  HWND MessageBoxOwner() override;
  HWND TooltipOwner() override { return ControlWindow(); }
  UINT_PTR TimerBase() override { return static_cast<UINT_PTR>(number_); }
  POINT LastMousePosition() override { return mouse_; }
  bool PointerBusy() override;
  bool Spinning() override { return input_.navigation.Spinning(); }
  ks::wstring PickPartName(int x, int y) override;

  // Identity and run state.
  int number_ = -1;
  VelCriticalSection initSection_;
  bool initialized_ = false;
  orbis3d::OrbisLoadFlags loadFlags_;  // scene ready and this control's loading
  bool shutDown_ = false;
  bool activatedInPlace_ = false;

  // Links.
  ks::ComPtr<IKSGraphics> renderer_;
  std::unique_ptr<OX_SceneGraph3> scene_;
  std::unique_ptr<OX_ImporterManager> importers_;
  std::unique_ptr<OX_3DDirectory> folder_;
  ks::ComPtr<IUnknown> space_;  // the 3D space (IKS_3DSpace) of the PMI model
  ks::ComPtr<IMarkupGraph> markupGraph_;  // null until first used
  bool quietMarkupCreation_ = false;
  orbis3d::PmiDisplay pmiDisplay_;        // handed to the PMI document by each PMI pass

  // Window and drawing.
  int width_ = 0, height_ = 0;
  short x_ = 0, y_ = 0;  // the position WM_MOVE reported last
  bool fullRedraw_ = false;
  bool frameOnly_ = false;
  bool extentsStale_ = false;
  // The scene box the last extents update used: its size and its centre
  // per axis (the SceneExtent and SceneCenter properties).
  double sceneExtents_[3] = {0.0, 0.0, 0.0};
  double sceneCenter_[3] = {0.0, 0.0, 0.0};
  bool keepMenuButton_ = false;
  int frameRate_ = 5;

  // Viewports: the list with the active one first, the two bars (owned
  // here; viewports only point at them) and the layout code.
  std::vector<std::unique_ptr<OX_Viewport>> viewports_;
  OX_SplitterBar horizontalBar_, verticalBar_;
  int layout_ = kSingleViewportLayout;
  int borderWidth_ = 0;

  // Views, layouts and cameras (viewer3d/src/viewing/).
  void ClearStartViews();
  void FinishViewType(OX_Viewport* viewport, int viewType);
  long BuildLayout(int code);
  void WriteSceneView(VelXmlSerializer& out, OX_State& state);
  void ReadGeometryState(OX_LoadingContext* context, IKsXmlElement* element, OX_State& state);
  void ReadMarkupState(IKsXmlElement* element, OX_State& state);
  ViewList views_;
  long viewCursor_ = -1;
  std::deque<long> viewHistory_;
  long currentView_ = -1;
  size_t viewportCursor_ = 0;
  OX_Viewport* sectionViewport_ = nullptr;
  bool animateTransitions_ = true;
  int animationSpeed_ = 1;
  bool accOnAnim_ = true;
  bool immediateTransition_ = false;
  KS_SceneProjectionMode projectionMode_ = ksThirdAngle;
  bool firstAngle_ = false;
  int pendingPick_ = 0;
  // Picking by type (viewer3d/src/picking/) and the PMI pick.
  orbis3d::OrbisPickState pickState_;
  ks::ComPtr<IKS_Annotation> pickedAnnotation_;
  ks::ComPtr<IKS_AnnotationPlane> pickedAnnotationPlane_;
  // The section switch and the widgets (viewer3d/src/section/).
  bool sectionEnabled_ = false;
  // The box of the model at the last extents update.
  GP_Point<double> sceneBoxMin_, sceneBoxMax_;
  std::unique_ptr<orbis3d::OrbisWidgetHost> widgetHost_ = std::make_unique<orbis3d::OrbisWidgetHost>(*this);
  std::unique_ptr<orbis3d::OrbisSectionFollower> sectionFollower_ = std::make_unique<orbis3d::OrbisSectionFollower>(*this);
  std::unique_ptr<OX_XSectionManipulator> sectionWidget_;
  std::unique_ptr<orbis3d::OrbisNodeFollower> nodeFollower_;
  std::unique_ptr<OX_NodeManipulator> nodeWidget_;
  int leftMouseAction_ = 0;
  bool zoomWindowMode_ = false;
  int transitionSteps_ = 0;

  // Drawing: the background colours, ruler and grid switches, the view
  // labels, the saved picture and the load lock of the paint.
  GL_Color top_, secondTop_, bottom_, secondBottom_;
  bool oneColor_ = true;
  bool gradient_ = false;
  bool ruler_ = false, grid_ = false, tracking_ = false, rulerMenu_ = false;
  bool wireFrameAntialiasing_ = false;
  // The background as the properties set it: the OLE colour, the RGB
  // colour and which of the colour or the text (backgroundText_) it was
  // last set from.
  OLE_COLOR oleBackground_ = 0;
  COLORREF rgbBackground_ = 0;
  bool backgroundFromColor_ = false, backgroundFromText_ = false;
  // The DisplayMessages, DisplayInfo and ZoomFit properties.
  bool displayMessages_ = true, displayInfo_ = false, zoomFitOnImport_ = true;
  // The decimals of the markups' measured values (MarkupDecimalPlaces).
  LONG markupDecimalPlaces_ = 2;
  // The SpinX, SpinY and SpinZ properties; the view manipulator spins by them.
  double spinIncrements_[3] = {0.0, 0.0, 0.0};
  HRESULT PutSpin(int axis, double value);
  bool viewportOutline_ = false;
  bool paintingEnabled_ = true;
  bool drawingSuspended_ = false;
  GL_RasterText perspectiveLabel_, parallelLabel_;
  orbis3d::OrbisSavedPicture picture_;
  orbis3d::DrawingErrorLatch* drawingErrors_ = &orbis3d::DrawingErrorLatch::Process();
  ks::DrawInfo lastDrawInfo_;
  VelCriticalSection loadDrawSection_;

  // Platform, host and texts.
  bool windowsNt_ = true, windows98_ = false, windows2000_ = true, connected_ = false;
  orbis3d::OrbisHostKind host_ = orbis3d::OrbisHostKind::kOutsideBrowser;
  ks::wstring processPath_;
  ks::wstring browserPath_;     // the browser program, looked up again while shorter than 2
  orbis3d::OrbisWebHost web_;  // window thread
  orbis3d::OrbisPeripherySettings periphery_;
  ks::wstring workBase_;  // set only through WorkingFolder
  ks::wstring kernelFolder_;
  GL_Color highlight_, shadow_, face_, background_;

  // Cursors.
  orbis3d::OrbisCursorTable cursors_;
  orbis3d::OrbisCursor cursor_ = orbis3d::OrbisCursor::kDefault3D;

  // Settings text and the private interface's state.
  ks::Bstr styleText_;
  orbis3d::OrbisStyle style_;
  ks::ComPtr<IOX_UserEventSink> userSink_;
  bool specialCapture_ = false;
  bool editing_ = false;
  bool useSavedPicture_ = false;
  bool rootPathSet_ = false;
  ks::wstring rootPath_;
  int openMode_ = 0;
  ks::wstring printHeader_, printFooter_;
  orbis3d::OrbisPrintState print_;
  GL_Color markupColors_[3];
  POINT mouse_{-1, -1};  // where the last mouse move left the pointer

  // Loading.
  OX_LoadRequest request_;
  orbis3d::OrbisLoadThread loadThread_;
  std::atomic<bool> pending_{false};
  std::atomic<float> progress_{0.0f};
  ks::wstring errorText_;     // the running request's failure texts (load thread)
  ks::wstring documentPath_;  // the path of the last request
  ks::wstring modelName_;
  std::vector<ks::wstring> packageStack_;
  std::vector<ks::wstring> sceneStack_;  // scene descriptions being read, outermost first
  std::vector<std::pair<ks::wstring, long>> importedModels_;
  bool flatModel_ = false;
  ImportHook importHook_;
  ThreadStarter threadStarter_ = &CreateThread;
  bool displayEnabled_ = true;
  // The entries of the package being opened (its own names, as unpacked).
  std::vector<ks::wstring> packageEntries_;
  std::vector<orbis3d::OX_SceneGeometry> sceneGeometries_;
  orbis3d::SceneSearchMemo searchMemo_;
  std::vector<std::pair<orbis3d::SceneSection, ks::ComPtr<IKsXmlNode>>> keptSceneBlocks_;
  ks::ComPtr<IKsXmlNode> heldMetadata_;  // the last ks:METADATA read
  bool pmiInitialized_ = false;
  // The markup graph's hold on the pointer: a markup edited by the mouse,
  // and the hyperlink under it.
  bool markupEditedByMouse_ = false;
  bool overMarkupHyperlink_ = false;
  ks::wstring markupHyperlink_;
  std::map<ks::wstring, ks::wstring> nodeUserIds_;
  orbis3d::OrbisControlLinkOwner link_{this};
  std::vector<ks::ComPtr<IKS_ReferenceFrame>> frameList_;
  ks::ComPtr<IKS_ReferenceFrames> frames_;  // the collection over frameList_
  LONG activeFrameId_ = 0;
  SHORT referenceFrame_ = 0;  // the ReferenceFrame property
  bool needsSave_ = false;
  // Makes the collection and the world frame (first) afresh.
  void InitializeFrames();
  // Empties the list and lets the collection go.
  void ReleaseFrames();
  // Drops the frames of the scene (every frame but the world frame); the
  // world frame becomes active when the active one went.
  void ForgetSceneFrames();
  ks::wstring currentNode_;  // the selected node's GUID; empty when none
  LONG currentElement_ = 0;
  ks::ComPtr<IKS_Node> lastPickedNode_;
  std::multimap<LONG, CommandRecord> commands_;
  // Model compare: the node objects of each numbered set, in order.
  std::map<INT, std::vector<ks::ComPtr<IDispatch>>> compareSets_;
  HRESULT ShowSetMaterial(INT set1, INT set2, ULONG colour, ULONG unchanged, bool added, VARIANT_BOOL* res);
  OrbisFreeEdgeFactory freeEdges_;
  orbis3d::OrbisPickSlots picks_;  // the scene link's picks make their edges here
  KS_SelectionMode selectionMode_ = ksParts;
  ks::ComPtr<IKsXmlDocument> sceneDocument_;  // the last scene description read

  // Saving and images: the saving options, the scene name, the captured
  // frame, the snapshot and export-capture flags, the collected files.
  ks::Bstr savingOptionsText_;
  orbis3d::OrbisSavingOptions savingOptions_;
  ks::wstring sceneName_;
  std::vector<BYTE> frame_;
  int frameWidth_ = 0, frameHeight_ = 0;
  bool frameIsBgr_ = false;
  bool exportCapture_ = false;
  bool snapshotForDocuments_ = false;
  bool lastSaveSucceeded_ = false;
  std::vector<ks::wstring> collectedFiles_;
  ks::wstring backgroundText_;
  ks::wstring vectorConverter_;
  DWORD vectorConverterLimitMs_ = 60000;

  // The persistent options without a property of their own.
  orbis3d::OrbisSettings settings_;

  // Mouse, keyboard, menus, tools and the watermark's temporary copy.
  orbis3d::OrbisInputState input_;
  orbis3d::OrbisMenus menus_;
  orbis3d::OrbisToolList tools_;
  ks::wstring watermarkCopy_;

  // The event parts: events (its point added first), overlay, reporting, tooltip.
  orbis3d::OrbisEventSource events_;
  orbis3d::OrbisOverlayMessages overlay_;
  orbis3d::OrbisMessageReporter reporter_;
  orbis3d::OrbisPartTooltip tooltip_;
};
