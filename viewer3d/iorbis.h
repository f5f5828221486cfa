// The 3D viewer control's automation contract. IOrbis is the control's dual
// automation interface (its default interface; scripts reach it late-bound,
// the suite's own modules through the vtable). Its event interface
// _IOrbisEvents is a dispinterface: hosts connect an IDispatch sink to the
// control's connection point for it and receive the events below through
// Invoke (DISPATCH_METHOD, arguments last first).
//
// How IOrbis's slots are ordered. The interface has 271 functions after
// IDispatch's seven; a property's get and put take a slot each. A member
// declared with a dispid of its own could stand anywhere, but a member
// numbered by position carries 0x60020000 plus its position (counted from 0
// after IDispatch; a property's put answers to its get's number), so each of
// those pins its slot: 194-200, 253-263 and the last seven, 264-270, which
// the markup graph and the other modules call through the vtable. The members
// with dispids of their own fill the other slots in ascending dispid order,
// a property's get before its put. SceneGetMetadataXML, which has no dispid
// of its own, takes 254, the one slot of the numbered run 253-263 that no
// other member claims (0x600200FE). That places 266 functions in 271 slots:
// the five left, 248-252, just before the numbered run, hold Reserved248 to
// Reserved252. No member is known for them; they keep every numbered member
// at its number, have no dispatch entry (no name reaches them) and answer
// E_NOTIMPL. A new member goes after the last slot, numbered by position.
// The dispatch table (viewer3d/src/orbis_dispatch.h) lists every member.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/guid.h"
#include "platform/com/ole_control.h"
#include "platform/com/storage.h"
#include "platform/com/unknown.h"
#include "viewer3d/iks_node.h"
#include "viewer3d/iks_reference_frame.h"

// What a click on a part picks (SelectionMode).
enum KS_SelectionMode : LONG { ksParts = 0, ksPartElements = 1 };
// Where the orthographic views of the multi-view layouts go
// (SceneProjectionMode).
enum KS_SceneProjectionMode : LONG { ksFirstAngle = 1, ksThirdAngle = 3 };

// IUnknown has three methods and IDispatch four, so slot n is vtable entry n + 7: NewScene, slot
// 0, is entry 7, and LoadWatermarkImage, slot 270, is entry 277. Compiled callers hold these entry
// numbers. A member inserted, removed or moved makes them call a neighbour with the wrong
// arguments, without any error at build time on their side. Keep the names distinct too, since
// some compilers regroup overloaded virtual methods in the vtable.
struct IOrbis : IDispatch {
  // Slots 0-193 and 201-247: members with a dispid of their own, ascending.
  // 1-103: the scene, importers, viewport layouts, menus and display.
  virtual HRESULT STDMETHODCALLTYPE NewScene() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFirstImporter(LONG* importerID) = 0;
  // There is no separate argument for a position in the walk, and the same goes for the viewport,
  // view and markup walks below. Finish one walk before starting another of the same kind.
  virtual HRESULT STDMETHODCALLTYPE GetNextImporter(LONG* importerID) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFirstViewport(LONG* vportID) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNextViewport(LONG* vportID) = 0;
  virtual HRESULT STDMETHODCALLTYPE New4ViewsViewport(LONG* vportID) = 0;
  virtual HRESULT STDMETHODCALLTYPE New2ViewsHorizViewport(LONG* vportID) = 0;
  virtual HRESULT STDMETHODCALLTYPE New2ViewsVertViewport(LONG* vportID) = 0;
  virtual HRESULT STDMETHODCALLTYPE New31ViewsViewport(LONG* vportID) = 0;
  // The id handed back in cmdID is what MenuCommandChange takes to alter the entry, and
  // kOrbisEventUserDefinedCmd carries a command id of this kind to the host, so the host should
  // keep it.
  virtual HRESULT STDMETHODCALLTYPE AddMenuCommand(BSTR cmdName, LONG cmdAttr, LONG* cmdID) = 0;
  virtual HRESULT STDMETHODCALLTYPE NewView(LONG* viewID) = 0;
  virtual HRESULT STDMETHODCALLTYPE MenuCommandChange(LONG cmdID, LONG cmdAttr, LONG* resID) = 0;
  // Flags are VARIANT_BOOL throughout this interface, where true is -1. A C++ true converts to 1,
  // which a comparison with VARIANT_TRUE does not match, so pass VARIANT_TRUE and VARIANT_FALSE.
  virtual HRESULT STDMETHODCALLTYPE MenuEnable(VARIANT_BOOL enableFlag) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnableDisplay(VARIANT_BOOL enableFlag) = 0;
  // Comes back as IUnknown, which keeps XML library types out of this header; the caller queries
  // for the interface it needs and releases both pointers.
  virtual HRESULT STDMETHODCALLTYPE GetXMLScene(IUnknown** xmlScene) = 0;
  virtual HRESULT STDMETHODCALLTYPE Refresh() = 0;
  virtual HRESULT STDMETHODCALLTYPE ImporterGetFirstExtension(LONG id, BSTR* extName) = 0;
  virtual HRESULT STDMETHODCALLTYPE ImporterGetNextExtension(LONG id, BSTR* extName) = 0;
  virtual HRESULT STDMETHODCALLTYPE ImporterGetName(LONG id, BSTR* impName) = 0;
  // 203-301: import, nodes, markups and the cross-section.
  virtual HRESULT STDMETHODCALLTYPE SceneGetRootNode(IKS_Node** node) = 0;
  // The import calls differ along two lines: those with impID name the importer, and those with
  // pointNode name a node to import at. This one has neither. The outcome comes in result, apart
  // from the HRESULT, so look at both.
  virtual HRESULT STDMETHODCALLTYPE SceneImportFile(BSTR fileName, LONG* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneImportAssembly(BSTR fileName, IUnknown* pointNode, LONG* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneImportTypedAsAssembly(BSTR fileName, LONG impID, IUnknown* pointNode,
                                                               LONG* result) = 0;
  // One of four ways to a node: by path name here, by number in SceneGetNodeFromID, by user id in
  // SceneGetNodeFromUserID, and by GUID with element id in SceneGetKSNodeFromID.
  virtual HRESULT STDMETHODCALLTYPE SceneGetNode(BSTR nodePathName, IKS_Node** node) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneImportFileTyped(BSTR fileName, LONG impID, LONG* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneCreateMarkup(BSTR markupName, IUnknown** markup) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneInsertMarkup(IUnknown* markup) = 0;
  // Takes plain numbers, while SceneGetXSectionPos hands back an object as IUnknown.
  // SceneSetRelXSectionPos is the form that takes a reference frame as well.
  virtual HRESULT STDMETHODCALLTYPE SceneSetXSectionPos(double x, double y, double z) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneSetXSectionDir(double x, double y, double z) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneFindMarkup(BSTR markupUserID, IUnknown** markup) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneClearMarkup(BSTR markupType, LONG* n) = 0;
  // The matching reader is SceneGetXSectionHandler, far down at slot 188, because slots here
  // follow the dispids and not the subject. The readers for the section itself and for capping
  // follow a few lines below.
  virtual HRESULT STDMETHODCALLTYPE SceneEnableXSectionHandler(VARIANT_BOOL flag) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneEnableXSection(VARIANT_BOOL flag) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneEnableXSectionCapping(VARIANT_BOOL flag) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneGetXSectionCapping(VARIANT_BOOL* flag) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneGetXSectionEnabled(VARIANT_BOOL* flag) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneCreateMarkupXML(BSTR xmlFrag, IUnknown** markup) = 0;
  // Takes the numeric node id; KSNodeDelete, slot 194, takes the node object instead and answers
  // with a VARIANT_BOOL, not a LONG.
  virtual HRESULT STDMETHODCALLTYPE NodeDelete(LONG nodID, LONG* resID) = 0;
  // 400-416: views and their cameras.
  virtual HRESULT STDMETHODCALLTYPE ViewDeleteAll() = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewDelete(LONG viewID, LONG* resID) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewSetTargetPoint(LONG viewID, double x, double y, double z, LONG* resID) = 0;
  // View first, viewport second; ViewportSetView takes them the other way round. Both are LONG, so
  // the compiler can't catch a swap. For view 7 and viewport 2, write ViewApply(7, 2, &r) but
  // ViewportSetView(2, 7, &r).
  virtual HRESULT STDMETHODCALLTYPE ViewApply(LONG viewID, LONG vportID, LONG* resID) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewSetEyePoint(LONG viewID, double x, double y, double z, LONG* resID) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewSetVuvDir(LONG viewID, double x, double y, double z, LONG* resID) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewGetFirst(LONG* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewGetNext(LONG* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewGetEyePoint(LONG viewID, IKS_Point** point) = 0;
  // The direction comes back in an IKS_Point, not an IKS_Vector, so its x, y and z are components
  // and not a place in the scene. The caller releases the object.
  virtual HRESULT STDMETHODCALLTYPE ViewGetVuvDir(LONG viewID, IKS_Point** point) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewGetTargetPoint(LONG viewID, IKS_Point** point) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewSetPerspective(LONG viewID, VARIANT_BOOL enableFlag, LONG* resID) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewGetPerspective(LONG viewID, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewZoomFit(LONG viewID, LONG* resID) = 0;
  // The string is the caller's to free, as with every BSTR handed out through a pointer under
  // COM's rules. ViewGetID goes the opposite way, from name to id.
  virtual HRESULT STDMETHODCALLTYPE ViewGetName(LONG viewID, BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewGetID(BSTR viewName, LONG* viewID) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewGetPrev(LONG* id) = 0;
  // 500-505: picking.
  virtual HRESULT STDMETHODCALLTYPE PickingType(BSTR pickTypeName) = 0;
  virtual HRESULT STDMETHODCALLTYPE PickGetPoint(IUnknown** pointPicked) = 0;
  virtual HRESULT STDMETHODCALLTYPE PickGetNode(IUnknown** pointNode) = 0;
  virtual HRESULT STDMETHODCALLTYPE PickGetEdge(IUnknown** KsEdge) = 0;
  virtual HRESULT STDMETHODCALLTYPE PickGetAttachedEdge(IUnknown** KsEdge) = 0;
  // 700-713: viewports.
  virtual HRESULT STDMETHODCALLTYPE ViewportDeleteAll(LONG* vportID) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewportActive(LONG vportID, LONG* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewportSetView(LONG vportID, LONG viewID, LONG* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewportGetView(LONG vportID, LONG* viewID) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewportSetLock(LONG vportID, VARIANT_BOOL lock, LONG* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewportGetLock(LONG vportID, VARIANT_BOOL* lock) = 0;
  // 800-900: saving, the cross-section plane, the build.
  virtual HRESULT STDMETHODCALLTYPE SceneSaveAs(BSTR fileName) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneGetXSectionPos(IUnknown** point) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneGetXSectionDir(IUnknown** point) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneCheck2D(VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneXSectionFlip() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetBuild(LONG* bn) = 0;
  // 1001-1031: display properties and the scene's extents.
  virtual HRESULT STDMETHODCALLTYPE get_BorderWidth(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BorderWidth(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ModelName(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ModelName(BSTR value) = 0;
  // A SHORT that selects a frame setting, not a frame object; the objects are reached through
  // get_ReferenceFrames. SetReferenceFrame at slot 269 takes a SHORT too.
  virtual HRESULT STDMETHODCALLTYPE get_ReferenceFrame(SHORT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ReferenceFrame(SHORT value) = 0;
  // An OLE_COLOR holds blue, green and red from high to low byte, so pure red is 0x000000FF. With
  // the top bit set it names a system colour by index, so translate it before taking it apart.
  virtual HRESULT STDMETHODCALLTYPE get_BackgroundColor(OLE_COLOR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BackgroundColor(OLE_COLOR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BackgroundSmooth(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BackgroundSmooth(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ViewportActiveBorder(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ViewportActiveBorder(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_src(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_src(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_RGBBackgroundColor(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_RGBBackgroundColor(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DisplayMessages(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DisplayMessages(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DisplayInfo(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DisplayInfo(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Background(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Background(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SpinX(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_SpinX(double value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SpinY(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_SpinY(double value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SpinZ(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_SpinZ(double value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AnimateTransitions(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AnimateTransitions(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DisplayRuler(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DisplayRuler(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DisplayGrid(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DisplayGrid(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_EnableRulerMenu(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_EnableRulerMenu(VARIANT_BOOL value) = 0;
  // The three extents and three centre coordinates, slots 108 to 113, have no puts: they can only
  // be read. Each takes one slot, so the get and put pairing of the lines around them is
  // interrupted here.
  virtual HRESULT STDMETHODCALLTYPE get_SceneExtentX(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SceneExtentY(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SceneExtentZ(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SceneCenterX(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SceneCenterY(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SceneCenterZ(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_WireFrameAntiAliasing(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_WireFrameAntiAliasing(VARIANT_BOOL value) = 0;
  // A flag kept as a property; ViewZoomFit is the call that acts on one given view.
  virtual HRESULT STDMETHODCALLTYPE get_ZoomFit(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ZoomFit(VARIANT_BOOL value) = 0;
  // 2000-2610: mouse, tools, style, views, markups, units and settings.
  virtual HRESULT STDMETHODCALLTYPE SetMouseFunction(BSTR mouseButton, BSTR keyControl, BSTR operationName,
                                                     VARIANT_BOOL* res) = 0;
  // Takes the operation by name, whereas GetMouseAction answers with an INT. What one returns
  // can't be handed to the other, so a caller who wants to restore the action must remember the
  // name.
  virtual HRESULT STDMETHODCALLTYPE SetMouseAction(BSTR operationName, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE UseShortMenu(VARIANT_BOOL enableFlag) = 0;
  // The flag works on tool plug-ins in both directions: with true the control creates the named
  // skin afresh, and with false it asks the skin to end its work through IKS_Skin::Deactivate.
  virtual HRESULT STDMETHODCALLTYPE EnableTool(BSTR operationName, VARIANT_BOOL enableFlag, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Style(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Style(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewSetAsStart(LONG viewID, LONG* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewSetName(LONG viewID, BSTR Name, LONG* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewGetStart(LONG* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE Open(VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewMove(LONG viewID, BSTR moveDesc, double value, LONG* id) = 0;
  // Hands the view over as an XML element, and ViewGetXMLText as a string. NewViewXML and
  // NewViewXMLText are their counterparts and take the same two forms back, each giving the new
  // view's id.
  virtual HRESULT STDMETHODCALLTYPE ViewGetXML(LONG viewID, IUnknown** element) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewGetXMLText(LONG viewID, BSTR* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE NewViewXML(IUnknown* xmlNode, LONG* viewID) = 0;
  virtual HRESULT STDMETHODCALLTYPE NewViewXMLText(BSTR text, LONG* viewID) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewFocusOnPoint(LONG viewID, IUnknown* point, LONG* vid) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewFocusOnPart(LONG viewID, IUnknown* part, LONG* vid) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewZoomWindow(LONG viewID, LONG* vid) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneEMailTo(BSTR recipient, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneGetNodeFromID(LONG nodeID, IKS_Node** node) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneGetNodeFromUserID(BSTR UserID, IKS_Node** node) = 0;
  virtual HRESULT STDMETHODCALLTYPE PickGetMarkup(IUnknown** mk) = 0;
  virtual HRESULT STDMETHODCALLTYPE ScenePrint(VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE PickGetStraightEdge(IUnknown** edgePointStart, IUnknown** edgePointEnd) = 0;
  // Centre, start and end alone leave two arcs possible, one each way round; the middle point
  // decides between them. The flag is needed because a closed circle's start and end coincide,
  // just as those of a vanishing arc do. All four points come back as IUnknown and are the
  // caller's to release.
  virtual HRESULT STDMETHODCALLTYPE PickGetArc(IUnknown** arcPointCenter, IUnknown** arcPointStart,
                                               IUnknown** arcPointMiddle, IUnknown** arcPointEnd,
                                               VARIANT_BOOL* fullCircle) = 0;
  virtual HRESULT STDMETHODCALLTYPE Rapidel(VARIANT_BOOL enableFlag) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsRapidel(VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE Stop() = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneGetFirstMarkup(IUnknown** markup) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneGetNextMarkup(IUnknown** markup) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneGetMarkup(LONG id, IUnknown** markup) = 0;
  // The unit can be set and read by number or by name; SetUnitName and GetUnitName are the name
  // forms.
  virtual HRESULT STDMETHODCALLTYPE SetUnit(LONG unitID) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetUnitName(BSTR unit) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetUnit(LONG* unitID) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetUnitName(BSTR* unit) = 0;
  // This group reports through an INT* where the older view calls use LONG*. Both are 32 bits on
  // Windows but are different C++ types, so a LONG variable can't be passed here without a cast.
  virtual HRESULT STDMETHODCALLTYPE ViewSetCreator(LONG viewID, BSTR Name, INT* viewChanged) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewGetCreator(LONG viewID, BSTR* Name, INT* viewChanged) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewSetChanger(LONG viewID, BSTR Name, INT* viewChanged) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewGetChanger(LONG viewID, BSTR* Name, INT* viewChanged) = 0;
  // The six parts are all INT, so a swapped pair compiles. There is no morning or afternoon
  // argument, so half past two in the afternoon is hour 14, minute 30. Nor is there a time zone:
  // callers that exchange times must agree on one.
  virtual HRESULT STDMETHODCALLTYPE ViewSetCreationTime(LONG viewID, INT year, INT month, INT day, INT hour, INT minute,
                                                        INT second, INT* viewChanged) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewGetCreationTime(LONG viewID, INT* year, INT* month, INT* day, INT* hour,
                                                        INT* minute, INT* second, INT* viewChanged) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewSetChangeTime(LONG viewID, INT year, INT month, INT day, INT hour, INT minute,
                                                      INT second, INT* viewChanged) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewGetChangeTime(LONG viewID, INT* year, INT* month, INT* day, INT* hour,
                                                      INT* minute, INT* second, INT* viewChanged) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneDeleteMarkup(LONG id, LONG* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewGet2DMode(VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE ReloadRegistrySettings() = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneCopyBitmapToClipboard(VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SaveRegistrySettings() = 0;
  // 3000-3320: reference frames, views, snapshots, saving options, PMI space.
  virtual HRESULT STDMETHODCALLTYPE get_ReferenceFrames(IKS_ReferenceFrames** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE PickGetReferenceFrame(IUnknown** ppIrefFrame) = 0;
  // Hands back a single frame. IKS_ReferenceFrames::Add, reached through get_ReferenceFrames,
  // takes a frame wrapped in a VARIANT of type VT_DISPATCH.
  virtual HRESULT STDMETHODCALLTYPE CreateReferenceFrame(IKS_ReferenceFrame** frame) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewAssignTransformation(LONG viewID, IKS_Node* in, INT* viewChanged) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewUpdateCamera(LONG viewID, LONG viewportsource, INT* viewChanged) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewRemoveCamera(LONG viewID, INT* viewChanged) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewSetHidden(LONG viewID, VARIANT_BOOL flag, LONG* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE Navigate(BSTR link, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneGetXSectionLength(double* length) = 0;
  // The ray is given by a start point and a direction. Start the three object pointers at null and
  // look at bPicked before using them, since a ray may meet nothing. On a hit the caller releases
  // the point, the normal and the node.
  virtual HRESULT STDMETHODCALLTYPE SceneIntersectWithRay(IKS_Point* Start, IKS_Vector* direction,
                                                          IKS_Point** pointIntersect, IKS_Vector** NormalIntersect,
                                                          IKS_Node** nodeIntesect, VARIANT_BOOL* bPicked) = 0;
  virtual HRESULT STDMETHODCALLTYPE PickGetNormal(IUnknown** normalPicked) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneSetName(BSTR Name) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneSaveAsRaster(BSTR fileName, ULONG x, ULONG y, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneGetWidthHeight(ULONG* width, ULONG* height) = 0;
  // Has the argument list of RasterSnapshot; SceneSaveAsRaster lacks the dpi. Pixels and dpi
  // together give the physical size: 1200 pixels at 300 dpi are 4 inches, or 101.6 mm.
  virtual HRESULT STDMETHODCALLTYPE SnapshotForOffice(BSTR fileName, ULONG x, ULONG y, ULONG dpi,
                                                      VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneSaveAsU3D(BSTR Name, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneSaveAsVector(BSTR fileName, ULONG snapshotSize, VARIANT_BOOL* res) = 0;
  // IKS_SnapshotPixels::SnapshotPixels gives the same picture in memory for a host that does its
  // own encoding and needs no file.
  virtual HRESULT STDMETHODCALLTYPE RasterSnapshot(BSTR fileName, ULONG x, ULONG y, ULONG dpi, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE VectorSnapshot(BSTR fileName, ULONG snapshotSize, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SavingOptions(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_SavingOptions(BSTR value) = 0;
  // Passes the same kind of string as put_SavingOptions, but can report through res; a property
  // put has no result besides its HRESULT.
  virtual HRESULT STDMETHODCALLTYPE SetSavingOptions(BSTR SavingOptions, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneGetXSectionHandler(VARIANT_BOOL* flag) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Scene3DSpace(IDispatch** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Scene3DSpace(IDispatch* value) = 0;
  // The enum is based on LONG, which fixes the pointed-to value at 32 bits. Nothing in the type
  // keeps other numbers out, so code that receives a mode must expect values besides 0 and 1.
  virtual HRESULT STDMETHODCALLTYPE get_SelectionMode(KS_SelectionMode* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_SelectionMode(KS_SelectionMode value) = 0;
  // Two colours as separate INTs: the first three for the material that differs, the last three
  // for what is unchanged. Its counterpart SceneShowRemovedMaterial has the same arguments but
  // stands at slot 201, because the numbered slots 194 to 200 come between them.
  virtual HRESULT STDMETHODCALLTYPE SceneShowAddedMaterial(IDispatch* firstNode, IDispatch* secondNode, INT colorR,
                                                           INT colorG, INT colorB, INT UnchangedMatoColR,
                                                           INT UnchangedMatoColG, INT UnchangedMatoColB,
                                                           VARIANT_BOOL* res) = 0;
  // Slots 194-200: numbered by position, 0x600200C2 to 0x600200C8.
  virtual HRESULT STDMETHODCALLTYPE KSNodeDelete(IDispatch* KSnode, VARIANT_BOOL* res) = 0;
  // Slot 195, hence dispid 0x60020000 + 0xC3 = 0x600200C3. The node is named by two values
  // together, a GUID string and an element number.
  virtual HRESULT STDMETHODCALLTYPE SceneGetKSNodeFromID(BSTR NodeGuid, LONG elementId, IKS_Node** node) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneGetAssemblyTreeXML(BSTR* xml) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneDeselectAllNodes() = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneDeselectAllPMI() = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneViewByPMIPlane(IDispatch* spPMI) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneViewByAnnotationPlane(IDispatch* spAnnotationPlane) = 0;
  // 3321-3520: views by plane, printing, cross-section, model compare, folders.
  virtual HRESULT STDMETHODCALLTYPE SceneShowRemovedMaterial(IDispatch* firstNode, IDispatch* secondNode, INT colorR,
                                                             INT colorG, INT colorB, INT UnchangedMatoColR,
                                                             INT UnchangedMatoColG, INT UnchangedMatoColB,
                                                             VARIANT_BOOL* res) = 0;
  // The plane's normal comes first and its origin second; NewView2 and ViewLookAtPoint take the
  // position first. For the plane z = 5, pass 0, 0, 1, 0, 0, 5 here, but 0, 0, 5, 0, 0, 1 there.
  // All six are doubles, so a swap goes unnoticed by the compiler.
  virtual HRESULT STDMETHODCALLTYPE ViewSetPlaneMode(LONG viewID, double normalX, double normalY, double normalZ,
                                                     double originX, double originY, double originZ, LONG* resID) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewGetPlaneMode(LONG viewID, VARIANT_BOOL* res) = 0;
  // hDC: the device context (an HDC) the host prepared, passed as an integer
  // so that late-bound callers can hand it over as well.
  virtual HRESULT STDMETHODCALLTYPE ScenePrintToDevice(LONG_PTR hDC, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewLookAtPoint(LONG viewID, double pointX, double pointY, double pointZ,
                                                    double normalX, double normalY, double normalZ) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewSetPlaneTarget(LONG viewID, double pointX, double pointY, double pointZ,
                                                       LONG* resID) = 0;
  // Has no view id, unlike its neighbours, so it can't be aimed at one view.
  virtual HRESULT STDMETHODCALLTYPE ViewSetImmediateTransition(VARIANT_BOOL bImmediate) = 0;
  // A view can hold three optional parts: a camera, a geometry state and a cross-section. Each has
  // a Has and a Remove call. The last two are stored with a Capture call, the camera with
  // ViewUpdateCamera at slot 170. Events 34 to 42 report changes to the same three parts.
  virtual HRESULT STDMETHODCALLTYPE ViewCaptureGeoState(LONG viewID, IDispatch* node, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewCaptureXSection(LONG viewID, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewHasGeoState(LONG viewID, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewHasCamera(LONG viewID, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewHasXSection(LONG viewID, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewRemoveGeoState(LONG viewID, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewRemoveXSection(LONG viewID, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewLookAtAnnotation(LONG viewID, IDispatch* annotation, LONG* vid) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewLookAtAnnotationPlane(LONG viewID, IDispatch* annotationPlane, LONG* vid) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewLookAtSurfaceNormal(LONG viewID, IDispatch* point, IDispatch* normal,
                                                            LONG* vid) = 0;
  // The direction is given relative to rf. IKS_ReferenceFrame's convention is that a null frame
  // means world coordinates.
  virtual HRESULT STDMETHODCALLTYPE SceneSetRelXSectionDir(double x, double y, double z, IKS_ReferenceFrame* rf) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneSetRelXSectionPos(double x, double y, double z, IKS_ReferenceFrame* rf) = 0;
  // Hands out the control's own options object, not a description of it, so settings written
  // through IKSOrbisPrintOptions stay with this control. Query the IUnknown for that interface.
  virtual HRESULT STDMETHODCALLTYPE GetPrintOptions(IUnknown** printOptions) = 0;
  // Carries only the texts. Whether and where the two lines appear is kept apart, in
  // IKSOrbisPrintOptions::SetFilenameComment and SetDocnameComment, so a caller who wants them
  // printed needs both objects.
  virtual HRESULT STDMETHODCALLTYPE SetPrintCommentData(BSTR fileName, BSTR docName) = 0;
  virtual HRESULT STDMETHODCALLTYPE PrinterSettingsChanged() = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneSaveXSectionEMF(BSTR fileName, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneShowXSectionProfile(VARIANT_BOOL flag) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneGetXSectionProfileVisible(VARIANT_BOOL* flag) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneResetFromCompare(IDispatch* firstNode, IDispatch* secondNode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetMouseAction(INT* action) = 0;
  virtual HRESULT STDMETHODCALLTYPE UsingPrintPreviewForPrintJob() = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneEnableXSectionPlaneDrawing(VARIANT_BOOL flag) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneGetXSectionPlaneDrawing(VARIANT_BOOL* flag) = 0;
  // Callers bind to this exact spelling, so the name must stay as it is.
  virtual HRESULT STDMETHODCALLTYPE get_CoordianteTracking(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_CoordianteTracking(VARIANT_BOOL value) = 0;
  // A property with no viewport id; ViewportSetLock and ViewportGetLock address one viewport.
  virtual HRESULT STDMETHODCALLTYPE get_ViewportLock(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ViewportLock(VARIANT_BOOL value) = 0;
  // The enum's values are 1 and 3. A variable initialised to zero therefore holds neither mode;
  // give it a named value before passing it on.
  virtual HRESULT STDMETHODCALLTYPE get_SceneProjectionMode(KS_SceneProjectionMode* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_SceneProjectionMode(KS_SceneProjectionMode value) = 0;
  // Sets are named by a number the caller passes. The order of use is to add nodes to two sets,
  // for example 1 and 2, and then to name both in CompareShowAddedMaterial or
  // CompareFindClosestPoints.
  virtual HRESULT STDMETHODCALLTYPE CompareSetAdd(INT SetId, IDispatch* KSnode) = 0;
  virtual HRESULT STDMETHODCALLTYPE CompareSetRemove(INT SetId, IDispatch* KSnode) = 0;
  virtual HRESULT STDMETHODCALLTYPE CompareShowAddedMaterial(INT SetId1, INT SetId2, INT colorR, INT colorG, INT colorB,
                                                             INT UnchangedMatoColR, INT UnchangedMatoColG,
                                                             INT UnchangedMatoColB, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE CompareShowRemovedMaterial(INT SetId1, INT SetId2, INT colorR, INT colorG,
                                                               INT colorB, INT UnchangedMatoColR, INT UnchangedMatoColG,
                                                               INT UnchangedMatoColB, VARIANT_BOOL* res) = 0;
  // Takes no set number, so it can't be limited to one set; use CompareSetRemove to take out
  // single nodes.
  virtual HRESULT STDMETHODCALLTYPE CompareSetClear() = 0;
  // One point for each set, both released by the caller. Look at errCode as well as the HRESULT
  // before using them.
  virtual HRESULT STDMETHODCALLTYPE CompareFindClosestPoints(INT SetId1, INT SetId2, IKS_Point** p1, IKS_Point** p2,
                                                             INT* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE UpdateTreeViews() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_WorkingFolder(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_WorkingFolder(BSTR value) = 0;
  // A flag and not a count. Code that may run inside another suspension should read the value
  // first and put that value back, not simply VARIANT_FALSE, or it ends the outer suspension
  // early.
  virtual HRESULT STDMETHODCALLTYPE get_SuspendDrawing(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_SuspendDrawing(VARIANT_BOOL value) = 0;
  // Slots 248-252: reserved (see the head of this file).
  virtual HRESULT STDMETHODCALLTYPE Reserved248() = 0;
  // Every one of these five is needed. With one gone, SceneGetAssemblyTreeStructureXML would slip
  // from slot 253 to 252, and its position would give 0x600200FC in place of 0x600200FD; all later
  // members would shift likewise.
  virtual HRESULT STDMETHODCALLTYPE Reserved249() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved250() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved251() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved252() = 0;
  // Slots 253-270: numbered by position, 0x600200FD to 0x6002010E.
  virtual HRESULT STDMETHODCALLTYPE SceneGetAssemblyTreeStructureXML(BSTR* xml) = 0;
  // The scene description's kept metadata element; null when none.
  virtual HRESULT STDMETHODCALLTYPE SceneGetMetadataXML(IUnknown** metaXML) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneExport(IDispatch* exportInterface, VARIANT_BOOL* res) = 0;
  // Slot 256, where the position carries into the next hex digit: 0x60020000 + 0x100 = 0x60020100.
  // The three storage calls mirror the file imports with an open IStorage in front;
  // SceneImportAssembly, which names a node but no importer, has no such form.
  virtual HRESULT STDMETHODCALLTYPE SceneImportFileFromStorage(IStorage* storagePtr, BSTR fileName, LONG* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneImportFileTypedFromStorage(IStorage* storagePtr, BSTR fileName, LONG impID,
                                                                    LONG* nodID) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneImportTypedAsAssemblyFromStorage(IStorage* storagePtr, BSTR fileName,
                                                                          LONG impID, IUnknown* pointNode,
                                                                          LONG* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE SceneSaveXSectionXML(BSTR fileName, VARIANT_BOOL* res) = 0;
  // The nine doubles are the view-up direction, the plane position and the plane normal, in that
  // order, and can be swapped without a compiler error. The flags at the end choose whether
  // geometry state and cross-section go into the new view, which otherwise takes separate Capture
  // calls.
  virtual HRESULT STDMETHODCALLTYPE NewView2(BSTR viewName, double vuvX, double vuvY, double vuvZ, double PlanePosX,
                                             double PlanePosY, double PlanePosZ, double PlaneNorX, double PlaneNorY,
                                             double PlaneNorZ, VARIANT_BOOL bPerspective, BSTR Creatorname,
                                             BSTR Changername, VARIANT_BOOL bGetGeoState, VARIANT_BOOL bGetXSection,
                                             VARIANT_BOOL bUpdateUI, LONG* viewID) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_KSGraphics(IDispatch** value) = 0;
  // Slots 262 and 263 form one property, so both answer to 0x60020106. The number 0x60020107,
  // which the put's own position would give, is not used; the next member, at slot 264, carries
  // 0x60020108.
  virtual HRESULT STDMETHODCALLTYPE get_MarkupDecimalPlaces(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_MarkupDecimalPlaces(LONG value) = 0;
  // The face is a new string the caller frees; height in pixels (negative),
  // bold and italics 0 or 1.
  virtual HRESULT STDMETHODCALLTYPE GetMarkupFontProperties(BSTR* fontFace, LONG* fontHeight, LONG* bold,
                                                            LONG* italics) = 0;
  // Writes 4-byte floats, as the next two colour calls do, whereas IKS_OrbisPrivate::GetMkColors
  // writes doubles. The same variables can't serve both.
  virtual HRESULT STDMETHODCALLTYPE GetMarkupFontColor(float* red, float* green, float* blue) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetMarkupLabelColor(float* red, float* green, float* blue) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetBackgroundBottomColor(float* red, float* green, float* blue) = 0;
  virtual HRESULT STDMETHODCALLTYPE ResetReferenceFrame() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetReferenceFrame(SHORT id) = 0;
  // The last slot, 270, with dispid 0x6002010E. A member added after it takes slot 271 and
  // 0x6002010F, and needs its entry in the dispatch table.
  virtual HRESULT STDMETHODCALLTYPE LoadWatermarkImage(BSTR watermarkPath) = 0;

 protected:
  // A virtual destructor would add entries of its own to the vtable; this one only stops deletion
  // through an IOrbis pointer, leaving lifetime to AddRef and Release.
  ~IOrbis() = default;
};
// Differs from the event interface's id below only in the first group, C95D2230 against DEE1D920,
// so compare that group when matching ids in logs or the registry.
KS_DECLARE_IID(IOrbis, "{C95D2230-4790-11D3-B4CA-005004B35102}");
inline constexpr IID IID_IOrbis = ks::IidOf<IOrbis>();

// The number a member declared without a dispid of its own carries.
constexpr DISPID OrbisNumberedDispId(int position) { return 0x60020000 + position; }

// Declares no methods of its own because events travel through IDispatch::Invoke, told apart by
// dispid. A sink therefore needs no more than IDispatch, and a new event needs a new number in the
// enum below, not a new virtual method.
struct _IOrbisEvents : IDispatch {
 protected:
  ~_IOrbisEvents() = default;
};
// Hosts name this id to find the connection point for the events.
KS_DECLARE_IID(_IOrbisEvents, "{DEE1D920-4790-11D3-B4CA-005004B35102}");

// The events and their arguments ("long" VT_I4, strings VT_BSTR); 12 is not used.
enum OrbisEventDispId : DISPID {
  // With a single argument there is no order to mind: the id is rgvarg[0].
  kOrbisEventPick = 1,                    // long id
  kOrbisEventViewportActiveChanged = 2,   // long vportID
  kOrbisEventUserDefinedCmd = 3,          // long cmdID
  kOrbisEventImportModelCompleted = 4,    // long modID
  kOrbisEventControlInitialized = 5,      // none
  kOrbisEventMarkupComplete = 6,          // IDispatch* markup
  kOrbisEventMarkupDelete = 7,            // IDispatch* markup
  kOrbisEventMouseAction = 8,             // BSTR mouseButton
  kOrbisEventControlUnload = 9,           // none; never raised
  // The arguments arrive last first, so rgvarg[0] is the errorDesc string and rgvarg[1] the msgID.
  // The message event below has the same layout.
  kOrbisEventError = 10,                  // long msgID, BSTR errorDesc
  kOrbisEventMessage = 11,                // long msgID, BSTR messageText
  // Here cancel is rgvarg[0], passed by reference, and url is rgvarg[1]. A sink that wants to stop
  // the navigation writes VARIANT_TRUE through the pointer before it returns from Invoke.
  kOrbisEventBeforeNavigate = 13,         // BSTR url, VARIANT_BOOL* cancel (in/out)
  kOrbisEventNavigateComplete = 14,       // BSTR url; never raised
  kOrbisEventRClickOnPart = 15,           // long objID
  kOrbisEventRClickOnMarkup = 16,         // long mkID
  kOrbisEventRClick = 17,                 // none
  kOrbisEventRClickOnReferenceFrame = 18, // long objID
  // Both arguments are VT_I4, so a type check won't show a mix-up: rgvarg[0] is oldFrameID and
  // rgvarg[1] the new frameID.
  kOrbisEventActiveFrameChanged = 19,     // long frameID, long oldFrameID
  kOrbisEventFrameRemovedFromScene = 20,  // long objID
  kOrbisEventUpdatePart = 21,             // long objID
  kOrbisEventUpdateMarkup = 22,           // long mkpID
  kOrbisEventRClickOnXSection = 23,       // none
  kOrbisEventRClickOnRuler = 24,          // none: a right click on a ruler band
  kOrbisEventRClickOnPartElement = 25,    // BSTR InstanceGuid, long elementId
  kOrbisEventUpdatePartElement = 26,      // BSTR InstanceGuid, long elementId
  kOrbisEventUpdatePMI = 27,              // long id
  kOrbisEventUpdateAnnotationPlane = 28,  // long id
  kOrbisEventRClickOnAnnotationPlane = 29,  // long id
  kOrbisEventRClickOnAnnotation = 30,     // long id
  kOrbisEventFrameAddedToScene = 31,      // long frameID
  kOrbisEventReferenceFrameChanged = 32,  // long frameID
  // Three arguments reversed: value in rgvarg[0], movement in rgvarg[1] and partID in rgvarg[2].
  kOrbisEventPartTransformed = 33,        // long partID, BSTR movement, float value
  // Events 34 to 42 form a grid: changed, added and removed, each for camera, geometry state and
  // cross-section in that order. The number is 34 + 3 × action + part, both counted from 0: a
  // geometry state added is 34 + 3 + 1 = 38, a cross-section removed 34 + 6 + 2 = 42.
  kOrbisEventViewCameraChanged = 34,      // long viewID
  kOrbisEventViewGeoStateChanged = 35,    // long viewID
  kOrbisEventViewXSectionChanged = 36,    // long viewID
  kOrbisEventViewCameraAdded = 37,        // long viewID
  kOrbisEventViewGeoStateAdded = 38,      // long viewID
  kOrbisEventViewXSectionAdded = 39,      // long viewID
  kOrbisEventViewCameraRemoved = 40,      // long viewID
  kOrbisEventViewGeoStateRemoved = 41,    // long viewID
  kOrbisEventViewXSectionRemoved = 42,    // long viewID
  kOrbisEventKSNodeRemoved = 43,          // BSTR InstanceGuid, long elementId
  kOrbisEventViewRemoved = 44,            // long viewID
  // The flag, last in the list, is rgvarg[0]; elementId is rgvarg[1] and InstanceGuid rgvarg[2].
  // The GUID string belongs to the caller of Invoke, so a sink that keeps it must copy it.
  kOrbisEventHilightedPart = 45,          // BSTR InstanceGuid, long elementId, VARIANT_BOOL flag
  // Carries no arguments, so a sink must not read rgvarg here; cArgs is 0.
  kOrbisEventUpdateTreeViews = 46,        // none
};
