// OrbisEventSink: the library's receiver of the 3D control's events
// (_IOrbisEvents): one virtual handler per event, each doing nothing unless
// a derived class replaces it. Advise connects it to a control (keeping a
// reference to it), Unadvise disconnects it; a second Advise moves it.
//
//   class Dialog : public ksui::OrbisEventSink {
//     void OnPick(LONG id) override { ... }
//   };
//   dialog.Advise(control);   // events arrive while connected
//   dialog.Unadvise();        // also done by the destructor
//
// The control holds a sink of its own that is cut off by Unadvise
// (EventConnection), so an event it delivers later reaches nothing.
#pragma once

#include "platform/com/comptr.h"
#include "ui/src/helpers/event_connection.h"
#include "viewer3d/iorbis.h"

namespace ksui {

class OrbisEventSink {
 public:
  OrbisEventSink();
  virtual ~OrbisEventSink();
  OrbisEventSink(const OrbisEventSink&) = delete;
  OrbisEventSink& operator=(const OrbisEventSink&) = delete;

  // False when the control has no point for its events or refuses the sink.
  bool Advise(IOrbis* control);
  void Unadvise();
  bool IsAdvised() const { return connection_.IsConnected(); }
  IOrbis* Control() const { return control_.Get(); }

  virtual void OnPick(LONG) {}
  virtual void OnViewportActiveChanged(LONG) {}
  virtual void OnUserDefinedCmd(LONG) {}
  virtual void OnImportModelCompleted(LONG) {}
  virtual void OnControlInitialized() {}
  virtual void OnMarkupComplete(IDispatch*) {}
  virtual void OnMarkupDelete(IDispatch*) {}
  virtual void OnMouseAction(BSTR) {}
  virtual void OnControlUnload() {}
  virtual void OnError(LONG, BSTR) {}
  virtual void OnMessage(LONG, BSTR) {}
  virtual void OnBeforeNavigate(BSTR, VARIANT_BOOL*) {}
  virtual void OnNavigateComplete(BSTR) {}
  virtual void OnRClickOnPart(LONG) {}
  virtual void OnRClickOnMarkup(LONG) {}
  virtual void OnRClick() {}
  virtual void OnRClickOnReferenceFrame(LONG) {}
  virtual void OnActiveFrameChanged(LONG, LONG) {}
  virtual void OnFrameRemovedFromScene(LONG) {}
  virtual void OnUpdatePart(LONG) {}
  virtual void OnUpdateMarkup(LONG) {}
  virtual void OnRClickOnXSection() {}
  virtual void OnRClickOnRuler() {}
  virtual void OnRClickOnPartElement(BSTR, LONG) {}
  virtual void OnUpdatePartElement(BSTR, LONG) {}
  virtual void OnUpdatePMI(LONG) {}
  virtual void OnUpdateAnnotationPlane(LONG) {}
  virtual void OnRClickOnAnnotationPlane(LONG) {}
  virtual void OnRClickOnAnnotation(LONG) {}
  virtual void OnFrameAddedToScene(LONG) {}
  virtual void OnReferenceFrameChanged(LONG) {}
  virtual void OnPartTransformed(LONG, BSTR, float) {}
  virtual void OnViewCameraChanged(LONG) {}
  virtual void OnViewGeoStateChanged(LONG) {}
  virtual void OnViewXSectionChanged(LONG) {}
  virtual void OnViewCameraAdded(LONG) {}
  virtual void OnViewGeoStateAdded(LONG) {}
  virtual void OnViewXSectionAdded(LONG) {}
  virtual void OnViewCameraRemoved(LONG) {}
  virtual void OnViewGeoStateRemoved(LONG) {}
  virtual void OnViewXSectionRemoved(LONG) {}
  virtual void OnKSNodeRemoved(BSTR, LONG) {}
  virtual void OnViewRemoved(LONG) {}
  virtual void OnHilightedPart(BSTR, LONG, VARIANT_BOOL) {}
  virtual void OnUpdateTreeViews() {}

  // Hands one event, as the control invokes it, to its handler.
  void Dispatch(DISPID id, const DISPPARAMS* params);

 private:
  ks::ComPtr<IOrbis> control_;
  EventConnection connection_;
};

}  // namespace ksui
