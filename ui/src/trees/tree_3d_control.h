// Ksui3DTreeControl: what the 3D view tree and the PMI tree share on top of
// the trees' control base (tree_control_base.h): the 3D control (IOrbis) as
// the viewer, whose events the tree receives (OrbisEventSink, each event
// under a catch-all), and a rebuild with the bulk flag set throughout:
//
//   class Ksui3DViewTree final
//       : public Ksui3DTreeControl<Ksui3DViewTree, IKsui3DViewTree, _IKsui3DViewTreeEvents> {
//     static constexpr int kToolbarId = 1001;  // 0: no tool bar
//     static const CLSID& ClassId();
//     void SetUpColumns();                     // after the tree control was made
//     void Fill();                             // from Orbis()
//     void FreeRecords();                      // before the window and its items go
//     void OnViewRemoved(LONG id);             // hides the base's empty handler
//   };
#pragma once

#include "ui/src/helpers/flag_scope.h"
#include "ui/src/helpers/orbis_event_sink.h"
#include "ui/src/trees/tree_control_base.h"
#include "viewer3d/iorbis.h"

namespace ksui {

template <class Derived, class Itf, class EventsItf>
class Ksui3DTreeControl : public KsuiTreeControl<Derived, Itf, EventsItf, IOrbis> {
  using Base = KsuiTreeControl<Derived, Itf, EventsItf, IOrbis>;

 public:
  // State, for hosts and tests.
  IOrbis* Orbis() const { return viewer_.Get(); }
  // The receiver of the bound viewer's events (as the viewer calls it).
  OrbisEventSink& ViewerReceiver() { return events_; }

  // The viewer's receiver, for the base.
  void AdviseViewer() { events_.Advise(viewer_.Get()); }
  void UnadviseViewer() { events_.Unadvise(); }

  // The base's rebuild, with the bulk flag set until it is done.
  void Rebuild() override {
    const FlagScope bulk(bulk_);
    this->RebuildTree();
  }

 protected:
  using Base::bulk_;
  using Base::viewer_;
  using Base::Guarded;

  Ksui3DTreeControl() : Base(Derived::kToolbarId), events_(*this) {}
  ~Ksui3DTreeControl() override { events_.Unadvise(); }

  // The viewer's events; each tree hides those it answers.
  void OnMouseAction(ks::wstring_view) {}
  void OnViewCameraAdded(LONG) {}
  void OnViewGeoStateAdded(LONG) {}
  void OnViewXSectionAdded(LONG) {}
  void OnViewCameraRemoved(LONG) {}
  void OnViewGeoStateRemoved(LONG) {}
  void OnViewXSectionRemoved(LONG) {}
  void OnViewRemoved(LONG) {}
  void OnViewGeoStateChanged(LONG) {}
  void OnUpdateTreeViews() {}
  void OnRClickOnAnnotation(LONG) {}
  void OnRClickOnAnnotationPlane(LONG) {}
  void OnUpdatePMI(LONG) {}
  void OnUpdateAnnotationPlane(LONG) {}

 private:
  // Hands the viewer's events to the tree, each under a catch-all.
  class ViewerEvents final : public OrbisEventSink {
   public:
    explicit ViewerEvents(Ksui3DTreeControl& owner) : owner_(owner) {}
    void OnMouseAction(BSTR text) override { Guarded([&] { Tree().OnMouseAction(ks::BstrView(text)); }); }
    void OnViewCameraAdded(LONG id) override { Guarded([&] { Tree().OnViewCameraAdded(id); }); }
    void OnViewGeoStateAdded(LONG id) override { Guarded([&] { Tree().OnViewGeoStateAdded(id); }); }
    void OnViewXSectionAdded(LONG id) override { Guarded([&] { Tree().OnViewXSectionAdded(id); }); }
    void OnViewCameraRemoved(LONG id) override { Guarded([&] { Tree().OnViewCameraRemoved(id); }); }
    void OnViewGeoStateRemoved(LONG id) override { Guarded([&] { Tree().OnViewGeoStateRemoved(id); }); }
    void OnViewXSectionRemoved(LONG id) override { Guarded([&] { Tree().OnViewXSectionRemoved(id); }); }
    void OnViewRemoved(LONG id) override { Guarded([&] { Tree().OnViewRemoved(id); }); }
    void OnViewGeoStateChanged(LONG id) override { Guarded([&] { Tree().OnViewGeoStateChanged(id); }); }
    void OnUpdateTreeViews() override { Guarded([&] { Tree().OnUpdateTreeViews(); }); }
    void OnRClickOnAnnotation(LONG id) override { Guarded([&] { Tree().OnRClickOnAnnotation(id); }); }
    void OnRClickOnAnnotationPlane(LONG id) override { Guarded([&] { Tree().OnRClickOnAnnotationPlane(id); }); }
    void OnUpdatePMI(LONG id) override { Guarded([&] { Tree().OnUpdatePMI(id); }); }
    void OnUpdateAnnotationPlane(LONG id) override { Guarded([&] { Tree().OnUpdateAnnotationPlane(id); }); }

   private:
    Derived& Tree() { return static_cast<Derived&>(owner_); }
    Ksui3DTreeControl& owner_;
  };

  ViewerEvents events_;
};

}  // namespace ksui
