// OrbisEventSource: how the 3D control tells its hosts what happens, one
// typed Fire_ member per event of _IOrbisEvents (viewer3d/iorbis.h).
//
// The control owns one. It adds the connection point for _IOrbisEvents to
// its own container with reused slots (cookies are slot numbers) and hands
// the point and itself (OrbisEventHost) over:
//
//   Orbis::Orbis()
//       : events_(AddConnectionPoint(ks::IidOf<_IOrbisEvents>(), ks::SinkSlots::kReusedSlots), *this) {}
//   ...
//   events_.Fire_MouseAction(u"LEFT_MOUSE_BUTTON");
//
// A fire calls every connected sink's IDispatch::Invoke in slot order
// (LOCALE_USER_DEFAULT, DISPATCH_METHOD, the arguments last first, a fresh
// copy of each string per sink) and answers the code of the last sink's
// VT_ERROR result, else S_OK; without sinks it does nothing and answers
// S_OK. A fire held back or switched off does nothing and answers S_OK.
//
// What holds an event back:
// - Pick, ViewportActiveChanged, UserDefinedCmd, MarkupComplete,
//   MarkupDelete, MouseAction and PartTransformed fire only while the scene
//   is ready and no load of the control runs; ImportModelCompleted and
//   ControlInitialized only while the scene is ready.
// - The right-click events (RClickOnPart, RClickOnMarkup, RClick,
//   RClickOnReferenceFrame, RClickOnPartElement, RClickOnAnnotationPlane,
//   RClickOnAnnotation) fire only while right-click events are on; Error
//   only while error events are on; Message only while message events are
//   on. The three switches start off (the settings string sets them).
// A captured scene-event sink (CaptureKSEvents) takes events 1 to 7 instead
// of the connected hosts, each with the control; every other event always
// goes to the hosts.
//
// Everything runs on the control's window thread; only the host's
// SceneReady and LoadRunning read state the load thread writes.
#pragma once

#include "platform/com/comptr.h"
#include "platform/com/connectionpoints.h"
#include "platform/com/dispatch.h"
#include "viewer3d/iorbis.h"
#include "viewer3d/iox_event_sinks.h"
#include "viewer3d/src/events/orbis_event_host.h"

namespace orbis3d {

class OrbisEventSource {
 public:
  // The point must keep its sinks in reused slots; both it and the host
  // outlive the source (they are the control and its member).
  OrbisEventSource(ks::ConnectionPoint& point, OrbisEventHost& host);
  OrbisEventSource(const OrbisEventSource&) = delete;
  OrbisEventSource& operator=(const OrbisEventSource&) = delete;

  ks::ConnectionPoint& Point() { return point_; }

  // The switches of the settings string ("rclickevents", "errorevent",
  // "messageevent").
  void SetRClickEvents(bool on) { rclickEvents_ = on; }
  void SetErrorEvents(bool on) { errorEvents_ = on; }
  void SetMessageEvents(bool on) { messageEvents_ = on; }
  bool RClickEvents() const { return rclickEvents_; }
  bool ErrorEvents() const { return errorEvents_; }
  bool MessageEvents() const { return messageEvents_; }

  // The scene-event sink: null releases it (the hosts get events 1 to 7
  // again); an object without IOX_KSEventSink answers E_INVALIDARG and the
  // sink captured before stays.
  HRESULT CaptureKSEvents(IUnknown* sink);
  IOX_KSEventSink* CapturedSink() const { return captured_.Get(); }

  HRESULT Fire_Pick(LONG id);
  HRESULT Fire_ViewportActiveChanged(LONG vportId);
  HRESULT Fire_UserDefinedCmd(LONG cmdId);
  HRESULT Fire_ImportModelCompleted(LONG modId);
  HRESULT Fire_ControlInitialized();
  HRESULT Fire_MarkupComplete(IDispatch* markup);
  HRESULT Fire_MarkupDelete(IDispatch* markup);
  HRESULT Fire_MouseAction(const OLECHAR* mouseButton);
  // Part of the interface; nothing in the control raises it.
  HRESULT Fire_ControlUnload();
  HRESULT Fire_Error(LONG msgId, const OLECHAR* errorDesc);
  // Both declared arguments travel, so sinks bound by the event's
  // signature receive them.
  HRESULT Fire_Message(LONG msgId, const OLECHAR* messageText);
  // cancel travels by reference: a sink that sets it stops the navigation.
  HRESULT Fire_BeforeNavigate(const OLECHAR* url, VARIANT_BOOL* cancel);
  // Part of the interface; nothing in the control raises it.
  HRESULT Fire_NavigateComplete(const OLECHAR* url);
  HRESULT Fire_RClickOnPart(LONG objId);
  HRESULT Fire_RClickOnMarkup(LONG mkId);
  HRESULT Fire_RClick();
  HRESULT Fire_RClickOnReferenceFrame(LONG objId);
  HRESULT Fire_ActiveFrameChanged(LONG frameId, LONG oldFrameId);
  HRESULT Fire_FrameRemovedFromScene(LONG objId);
  HRESULT Fire_UpdatePart(LONG objId);
  HRESULT Fire_UpdateMarkup(LONG mkpId);
  // Raised whatever the right-click switch says.
  HRESULT Fire_RClickOnXSection();
  // Part of the interface; nothing in the control raises it.
  HRESULT Fire_RClickOnRuler();
  HRESULT Fire_RClickOnPartElement(const OLECHAR* instanceGuid, LONG elementId);
  HRESULT Fire_UpdatePartElement(const OLECHAR* instanceGuid, LONG elementId);
  HRESULT Fire_UpdatePMI(LONG id);
  HRESULT Fire_UpdateAnnotationPlane(LONG id);
  HRESULT Fire_RClickOnAnnotationPlane(LONG id);
  HRESULT Fire_RClickOnAnnotation(LONG id);
  HRESULT Fire_FrameAddedToScene(LONG frameId);
  HRESULT Fire_ReferenceFrameChanged(LONG frameId);
  // movement: "Rotation" or "Translation".
  HRESULT Fire_PartTransformed(LONG partId, const OLECHAR* movement, float value);
  HRESULT Fire_ViewCameraChanged(LONG viewId);
  HRESULT Fire_ViewGeoStateChanged(LONG viewId);
  HRESULT Fire_ViewXSectionChanged(LONG viewId);
  HRESULT Fire_ViewCameraAdded(LONG viewId);
  HRESULT Fire_ViewGeoStateAdded(LONG viewId);
  HRESULT Fire_ViewXSectionAdded(LONG viewId);
  HRESULT Fire_ViewCameraRemoved(LONG viewId);
  HRESULT Fire_ViewGeoStateRemoved(LONG viewId);
  HRESULT Fire_ViewXSectionRemoved(LONG viewId);
  HRESULT Fire_KSNodeRemoved(const OLECHAR* instanceGuid, LONG elementId);
  HRESULT Fire_ViewRemoved(LONG viewId);
  HRESULT Fire_HilightedPart(const OLECHAR* instanceGuid, LONG elementId, VARIANT_BOOL flag);
  HRESULT Fire_UpdateTreeViews();

 private:
  // The events held back while the scene is not ready or a load runs.
  bool Interactive();

  ks::ConnectionPoint& point_;
  OrbisEventHost& host_;
  ks::ComPtr<IOX_KSEventSink> captured_;
  bool rclickEvents_ = false;
  bool errorEvents_ = false;
  bool messageEvents_ = false;
};

}  // namespace orbis3d
