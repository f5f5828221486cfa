// HostControl: the host's control object handed to the markup graph. What
// the markups call of IKS_OrbisPrivate records itself and acts; IOrbis
// answers the markups' late-bound calls (renderer, colours, font, decimals,
// picking, frames, scene nodes and free edges over the kernel). Everything else answers E_NOTIMPL.
#pragma once

#include <string>
#include <vector>

#include "markups/host/src/host_objects.h"
#include "platform/com/comobject.h"
#include "platform/com/dispatchtable.h"
#include "kernel/iscenegraph3.h"
#include "renderer/iks_graphics.h"
#include "utility/gp_point.h"
#include "viewer3d/gl/gl_color.h"
#include "viewer3d/iks_free_edge.h"
#include "viewer3d/iox_event_sinks.h"
#include "viewer3d/orbis_members_not_implemented.h"
#include "viewer3d/orbis_private_members_not_implemented.h"
#include "viewer3d/src/orbis_dispatch.h"

namespace ombra {

// The two base templates supply a default for each interface member, so answering one more call
// takes an override here and a body in the source file. The fields are public because the host
// sets them directly, while markups reach them through the COM methods. Changing a field therefore
// changes the next answer without any notice to the markups.
class HostControl : public ks::ComObject<HostControl, ks::OrbisMembersNotImplemented<ks::Dual<IOrbis>>,
                                          ks::OrbisPrivateMembersNotImplemented<IKS_OrbisPrivate>> {
 public:
  HostControl();

  // The host's side.
  ks::ComPtr<IKSGraphics> renderer;
  // A plain handle, lent to callers by GetWinHandle; this class neither creates nor destroys the
  // window.
  HWND window = nullptr;
  // Handed out as it is by GetUnitMultiplier; 1.0 leaves lengths unscaled.
  double unitMultiplier = 1.0;
  GL_Color background{0.2f, 0.2f, 0.3f};
  GL_Color fontColor{0.0f, 0.0f, 0.0f};
  GL_Color labelColor{1.0f, 1.0f, 0.8f};
  LONG decimals = 2;
  // Guards lastPick: while false, PickGetPoint answers null whatever the point holds. Set the
  // point along with it, or callers get an old position.
  bool hasPick = false;
  GP_Point<double> lastPick;
  // Two interfaces of one captured object, replaced together by CaptureUserEvents. Either may be
  // null, so test each before use. They hold references, so the sink stays alive until the next
  // capture call or the end of this object.
  ks::ComPtr<IOX_UserEventSink> userSink;
  ks::ComPtr<IOX_UserEventSink2> userSink2;
  // Held by reference like the user sinks, but replaced only by CaptureKSEvents.
  ks::ComPtr<IOX_KSEventSink> ksSink;
  ks::ComPtr<HostReferenceFrames> frames;
  // The scene the node objects measure, and the last part picked ("Parts").
  ks::ComPtr<ISceneGraph3> scene;
  // The part's GUID as text; empty means that no part is picked, and PickGetNode then answers
  // null.
  std::u16string pickedNode;
  LONG pickedElement = 0;
  // The free edges of the last free-edge picks (PickGetEdge, PickGetAttachedEdge).
  ks::ComPtr<IKS_FreeEdge> currentEdge;
  // Kept apart from currentEdge so that a markup can hold the current chain and ask for the one to
  // be joined to it.
  ks::ComPtr<IKS_FreeEdge> attachedEdge;
  // Grows by one line per recorded call, in call order. Plain getters such as GetUnitMultiplier
  // add nothing.
  std::vector<std::string> calls;
  std::vector<std::u16string> pickingTypes;

  // IKS_OrbisPrivate
  HRESULT STDMETHODCALLTYPE JumpBrowserOn(BSTR name, VARIANT* flags) override;
  HRESULT STDMETHODCALLTYPE GoInEditing(VARIANT_BOOL captureFlag) override;
  HRESULT STDMETHODCALLTYPE GetUnitMultiplier(double* unitMultiplier) override;
  // Passing null ends the capture and drops the references held on the sink.
  HRESULT STDMETHODCALLTYPE CaptureUserEvents(IUnknown* sink) override;
  HRESULT STDMETHODCALLTYPE CaptureKSEvents(IUnknown* sink) override;
  HRESULT STDMETHODCALLTYPE CaptureSpecialEvents(VARIANT_BOOL captureFlag) override;
  HRESULT STDMETHODCALLTYPE GetScreenCoordinates(LONG x, LONG y, LONG* sx, LONG* sy) override;
  HRESULT STDMETHODCALLTYPE GetWinHandle(HWND* handle) override;
  HRESULT STDMETHODCALLTYPE Redraw() override;
  HRESULT STDMETHODCALLTYPE MarkupComplete(IUnknown* markup) override;
  HRESULT STDMETHODCALLTYPE MarkupDelete(IUnknown* markup) override;
  HRESULT STDMETHODCALLTYPE SaveBackVport(LONG option) override;
  HRESULT STDMETHODCALLTYPE GetMkColors(double* r0, double* g0, double* b0, double* r1, double* g1, double* b1,
                                        double* r2, double* g2, double* b2) override;
  HRESULT STDMETHODCALLTYPE StopMarkupEditing() override;
  HRESULT STDMETHODCALLTYPE AbortMarkupEditing() override;
  HRESULT STDMETHODCALLTYPE MarkupUpdated(LONG markupId) override;

  // IOrbis
  HRESULT STDMETHODCALLTYPE PickingType(BSTR pickTypeName) override;
  // Gives null with S_OK before the first pick, so test the pointer and not only the HRESULT.
  HRESULT STDMETHODCALLTYPE PickGetPoint(IUnknown** pointPicked) override;
  HRESULT STDMETHODCALLTYPE get_ReferenceFrames(IKS_ReferenceFrames** value) override;
  HRESULT STDMETHODCALLTYPE get_KSGraphics(IDispatch** value) override;
  HRESULT STDMETHODCALLTYPE get_MarkupDecimalPlaces(LONG* value) override;
  HRESULT STDMETHODCALLTYPE GetMarkupFontProperties(BSTR* fontFace, LONG* fontHeight, LONG* bold,
                                                    LONG* italics) override;
  HRESULT STDMETHODCALLTYPE GetMarkupFontColor(float* red, float* green, float* blue) override;
  HRESULT STDMETHODCALLTYPE GetMarkupLabelColor(float* red, float* green, float* blue) override;
  HRESULT STDMETHODCALLTYPE GetBackgroundBottomColor(float* red, float* green, float* blue) override;
  HRESULT STDMETHODCALLTYPE PickGetNode(IUnknown** pointNode) override;
  // Answers from currentEdge and leaves attachedEdge alone; both are null with S_OK until an edge
  // has been stored.
  HRESULT STDMETHODCALLTYPE PickGetEdge(IUnknown** edge) override;
  HRESULT STDMETHODCALLTYPE PickGetAttachedEdge(IUnknown** edge) override;
  HRESULT STDMETHODCALLTYPE SceneGetNode(BSTR nodePathName, IKS_Node** node) override;
  HRESULT STDMETHODCALLTYPE SceneIntersectWithRay(IKS_Point* start, IKS_Vector* direction, IKS_Point** pointIntersect,
                                                  IKS_Vector** normalIntersect, IKS_Node** nodeIntersect,
                                                  VARIANT_BOOL* picked) override;
  // An empty GUID, or one the kernel does not know with this element, gives null with S_OK.
  HRESULT STDMETHODCALLTYPE SceneGetKSNodeFromID(BSTR nodeGuid, LONG elementId, IKS_Node** node) override;

 private:
  // Takes the finished text, so each method formats its own arguments, as in "MarkupUpdated(3)".
  // Changing a format changes what readers of the log see.
  void Record(const std::string& call) { calls.push_back(call); }
};

}  // namespace ombra
