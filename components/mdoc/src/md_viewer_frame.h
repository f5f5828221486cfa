// The main frame the multi-document component hands to the viewer
// components of its document hosts: it answers their queries for
// IKS_AppPrivate and IWorkspaceImporterMgr as the component does, with
// its own main frame's answers. A viewer keeps its main frame for its whole
// life; holding this object instead of the component keeps the component
// from being held alive by the viewers it owns (it could never be
// destroyed, nor its viewers closed).
//
//   auto frame = ks::MakeComObject<mdoc::KS_MDViewerFrame>(component);
//   viewer->Initialize(app, hostWindow, frame->Identity(), automation);
//   frame->Detach();   // the component is going: every query is refused
#pragma once

#include "platform/com/comobject.h"

namespace mdoc {

class KS_MDocComponent;

class KS_MDViewerFrame final : public ks::ComObject<KS_MDViewerFrame, IUnknown> {
 public:
  static constexpr bool kApartmentThreaded = true;

  explicit KS_MDViewerFrame(KS_MDocComponent* component) : m_component(component) {}
  void Detach() { m_component = nullptr; }

  HRESULT QueryOtherInterface(REFIID riid, void** ppv);

 private:
  KS_MDocComponent* m_component;
};

}  // namespace mdoc
