// What the multi-document component hands to the objects it owns instead
// of itself: the main frame of its viewer components and the component
// manager of its workspaces. It answers IWorksheetComponentMgr with the
// component's answers, and queries for IKS_AppPrivate and
// IWorkspaceImporterMgr as the component does, with its own main frame's
// answers. A viewer keeps its main frame, and a workspace its component
// manager, for their whole lives: holding this link rather than the
// component keeps the component from being held alive by what it owns (it
// could never be destroyed, nor its viewers closed).
//
//   auto link = ks::MakeComObject<mdoc::KS_MDBackLink>(component);
//   viewer->Initialize(app, hostWindow, link->Identity(), automation);
//   workspace->SetQuayCallbacks(link.Get(), importers, progress);
//   link->Detach();   // the component is going: calls fail, queries are refused
#pragma once

#include "platform/com/comobject.h"
#include "workspace/iworkspace_host.h"

namespace mdoc {

class KS_MDocComponent;

class KS_MDBackLink final : public ks::ComObject<KS_MDBackLink, IWorksheetComponentMgr> {
 public:
  static constexpr bool kApartmentThreaded = true;

  explicit KS_MDBackLink(KS_MDocComponent* component) : m_component(component) {}
  void Detach() { m_component = nullptr; }

  HRESULT QueryOtherInterface(REFIID riid, void** ppv);

  HRESULT STDMETHODCALLTYPE ActivateComponent(BSTR compUID, BSTR internalLink, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE CreateComponent(WorksheetType type, BSTR compUID, IDispatch** ppDispatch) override;
  HRESULT STDMETHODCALLTYPE GetComponent(BSTR compUID, IDispatch** ppv) override;
  HRESULT STDMETHODCALLTYPE GetActiveComponentUID(BSTR* compUID) override;
  HRESULT STDMETHODCALLTYPE GetComponentUIDfromName(BSTR compName, BSTR* compUID) override;
  HRESULT STDMETHODCALLTYPE OpenDocument(BSTR compUID, BSTR bstrName, BSTR bstrFilePath) override;
  HRESULT STDMETHODCALLTYPE ImportDocument(BSTR compUID, BSTR bstrFilePath) override;
  HRESULT STDMETHODCALLTYPE UpdateComponent(BSTR compUID) override;
  HRESULT STDMETHODCALLTYPE SetDocSetting(BSTR compUID, BSTR Name, BSTR value, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetDocSetting(BSTR compUID, BSTR Name, BSTR* value, BSTR defValue,
                                          VARIANT_BOOL* res) override;

 private:
  KS_MDocComponent* m_component;
};

}  // namespace mdoc
