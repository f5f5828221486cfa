// QuayWorkspaceLink: what the host hands its workspace: the three callback
// interfaces and the sink of the workspace's events, each passed on to the
// host. The workspace holds this link, not the host, so a host its caller
// lets go is destroyed (and ends the link) even while its workspace lives.
//
//   link = ks::MakeComObject<QuayWorkspaceLink>(this);
//   workspace->SetQuayCallbacks(link.Get(), link.Get(), nullptr);
//   ...
//   link->Forget();   // from now on every call answers E_UNEXPECTED
#pragma once

#include "platform/com/comobject.h"
#include "workspace/iworkspace.h"

namespace quayside {

class QuayHostComp;

class QuayWorkspaceLink final
    : public ks::ComObject<QuayWorkspaceLink, IWorksheetComponentMgr, IWorksheetComponentMgr2, IWorkspaceImporterMgr,
                           _IWorkspaceEvents> {
 public:
  explicit QuayWorkspaceLink(QuayHostComp* host) : host_(host) {}
  void Forget() { host_ = nullptr; }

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
  HRESULT STDMETHODCALLTYPE SaveDocument(BSTR compUID) override;
  HRESULT STDMETHODCALLTYPE GetImporter(BSTR FileName, IUnknown** ppunkImporter) override;

  // _IWorkspaceEvents: WorksheetAdded reaches the host; the others are heard and dropped.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                                   UINT*) override;

 private:
  QuayHostComp* host_;
};

}  // namespace quayside
