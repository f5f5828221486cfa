// The component's face to the workspace (IWorksheetComponentMgr): each
// call answered with one of its document hosts, found by the worksheet's
// UID. Nothing is shown and no exception leaves: failures answer E_FAIL
// (S_OK with res false in the settings calls).
#include "components/mdoc/src/md_comp_host.h"
#include "components/mdoc/src/md_comp_host_mgr.h"
#include "components/mdoc/src/md_member_call.h"
#include "components/mdoc/src/md_progress_dlg.h"
#include "components/mdoc/src/mdoc_component.h"
#include "platform/com/bstr.h"
#include "platform/ui/window.h"
#include "utility/vel_com_error.h"
#include "utility/vel_error.h"
#include "workspace/iworksheet_settings.h"

namespace mdoc {
namespace {

ks::wstring ManagerTextOf(BSTR text) { return text ? ks::wstring(ks::BstrView(text)) : ks::wstring(); }

template <class Body>
HRESULT Failing(Body&& body) {
  try {
    return body();
  } catch (...) {
    return E_FAIL;
  }
}

// The worksheet of a UID in the component's workspace; VelComError when none.
ks::ComPtr<IWorksheet> FindWorksheet(IWorkspace* workspace, BSTR uid) {
  ks::ComPtr<IWorksheets> worksheets;
  ks::ComPtr<IWorksheet> worksheet;
  if (workspace) workspace->GetWorksheets(worksheets.Put());
  if (worksheets) worksheets->Find(uid, worksheet.Put());
  if (!worksheet) throw VelComError(E_FAIL);
  return worksheet;
}

}  // namespace

HRESULT KS_MDocComponent::ActivateComponent(BSTR compUID, BSTR internalLink, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  return Failing([&] {
    KS_MDCompHost* host = m_hosts ? m_hosts->FindByUIDText(ManagerTextOf(compUID).c_str()) : nullptr;
    if (!host) return S_OK;
    const LONG key = host->GetKey();
    const bool active = ActivateDocument(key);
    if (res) *res = active ? VARIANT_TRUE : VARIANT_FALSE;
    LayOutChildren();
    // The activation's listeners may have closed it meanwhile: found again by key.
    host = m_hosts->FindByKey(key);
    if (host && SysStringLen(internalLink) > 0)
      CallByName(host->GetComponent(), u"Navigate", ManagerTextOf(internalLink).c_str());
    return S_OK;
  });
}

HRESULT KS_MDocComponent::CreateComponent(WorksheetType type, BSTR compUID, IDispatch** ppDispatch) {
  if (ppDispatch) *ppDispatch = nullptr;
  return Failing([&] {
    if (!m_hosts) return E_FAIL;
    KS_MDCompHost* host = nullptr;
    try {
      host = m_hosts->CreateHost(type, ManagerTextOf(compUID).c_str());
    } catch (const VelError&) {
      // The host stays, without a viewer; the workspace still gets its answer.
      host = m_hosts->GetLast();
    }
    if (!host) return E_FAIL;
    return GetComponent(compUID, ppDispatch);
  });
}

HRESULT KS_MDocComponent::GetComponent(BSTR compUID, IDispatch** ppv) {
  if (ppv) *ppv = nullptr;
  return Failing([&] {
    KS_MDCompHost* host = m_hosts ? m_hosts->FindByUIDText(ManagerTextOf(compUID).c_str()) : nullptr;
    if (!host) return S_OK;
    host->DemandLoad();
    ks::ComPtr<IDispatch> control = host->GetControl();
    if (ppv) *ppv = control.Detach();
    return S_OK;
  });
}

HRESULT KS_MDocComponent::GetActiveComponentUID(BSTR* compUID) {
  if (compUID) *compUID = nullptr;
  KS_MDCompHost* host = GetActiveHost();
  if (!host || !compUID) return S_OK;
  *compUID = SysAllocString(GuidText(host->GetUID()).c_str());
  return *compUID ? S_OK : E_OUTOFMEMORY;
}

HRESULT KS_MDocComponent::GetComponentUIDfromName(BSTR compName, BSTR* compUID) {
  if (compUID) *compUID = nullptr;
  KS_MDCompHost* host = m_hosts ? m_hosts->FindByName(ManagerTextOf(compName).c_str()) : nullptr;
  if (!host || !compUID) return S_OK;
  *compUID = SysAllocString(GuidText(host->GetUID()).c_str());
  return *compUID ? S_OK : E_OUTOFMEMORY;
}

HRESULT KS_MDocComponent::OpenDocument(BSTR compUID, BSTR bstrName, BSTR bstrFilePath) {
  return Failing([&] {
    KS_MDCompHost* host = m_hosts ? m_hosts->FindByUIDText(ManagerTextOf(compUID).c_str()) : nullptr;
    if (!host) return E_FAIL;
    IWorkspace* workspace = GetCurrentWorkspace();
    ks::ComPtr<IWorksheets> worksheets;
    LONG total = 0;
    if (workspace) workspace->GetWorksheets(worksheets.Put());
    if (worksheets) worksheets->get_Count(&total);
    // The dialog numbers the documents while they load.
    ks::ComPtr<IWorksheet> worksheet;
    if (workspace) workspace->GetWorksheet(compUID, worksheet.Put());
    if (worksheet) {
      ++m_documentsLoaded;
      if (m_progress) {
        m_progress->SetSecondLine(ManagerTextOf(bstrName).c_str());
        m_progress->UpdateProgress(m_documentsLoaded, static_cast<ULONG>(total > 1 ? total : 1));
      }
    }
    host->SetName(ManagerTextOf(bstrName).c_str());
    CallByName(host->GetComponent(), u"OpenXML", QuotedPath(ManagerTextOf(bstrFilePath)).c_str());
    ks::Bstr folder;
    VARIANT_BOOL ok = VARIANT_FALSE;
    if (workspace) workspace->GetWorkingFolder(folder.Out(), &ok);
    host->SetWorkingFolder(ManagerTextOf(folder.Get()).c_str());
    AddDocumentTab(host);
    FireDocumentLoaded(ManagerTextOf(compUID).c_str());
    return S_OK;
  });
}

HRESULT KS_MDocComponent::ImportDocument(BSTR compUID, BSTR bstrFilePath) {
  return Failing([&] {
    KS_MDCompHost* host = m_hosts ? m_hosts->FindByUIDText(ManagerTextOf(compUID).c_str()) : nullptr;
    if (!host) return E_FAIL;
    CallByName(host->GetComponent(), u"Import", QuotedPath(ManagerTextOf(bstrFilePath)).c_str());
    return S_OK;
  });
}

HRESULT KS_MDocComponent::UpdateComponent(BSTR compUID) {
  return Failing([&] {
    KS_MDCompHost* host = m_hosts ? m_hosts->FindByUIDText(ManagerTextOf(compUID).c_str()) : nullptr;
    IWorkspace* workspace = GetCurrentWorkspace();
    if (!host || !workspace) return E_FAIL;
    ks::ComPtr<IWorksheet> worksheet;
    if (FAILED(workspace->GetWorksheet(compUID, worksheet.Put())) || !worksheet) return E_FAIL;
    ks::Bstr name;
    VelCheck(worksheet->get_Name(name.Out()));
    host->SetName(ManagerTextOf(name.Get()).c_str());
    ks::Bstr folder;
    VARIANT_BOOL ok = VARIANT_FALSE;
    workspace->GetWorkingFolder(folder.Out(), &ok);
    host->SetWorkingFolder(ManagerTextOf(folder.Get()).c_str());
    SetDocumentTabText(host, host->GetName().c_str());
    return S_OK;
  });
}

HRESULT KS_MDocComponent::SetDocSetting(BSTR compUID, BSTR Name, BSTR value, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  try {
    ks::ComPtr<IWorksheetSettings> settings;
    VelCheck(FindWorksheet(GetCurrentWorkspace(), compUID)->GetSettings(settings.Put()));
    VARIANT_BOOL written = VARIANT_FALSE;
    if (settings) settings->SetValue(Name, value, &written);
    if (res) *res = written;
  } catch (...) {
  }
  return S_OK;
}

HRESULT KS_MDocComponent::GetDocSetting(BSTR compUID, BSTR Name, BSTR* value, BSTR defValue, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  try {
    ks::ComPtr<IWorksheetSettings> settings;
    VelCheck(FindWorksheet(GetCurrentWorkspace(), compUID)->GetSettings(settings.Put()));
    if (settings && value) {
      VelCheck(settings->GetValue(Name, defValue, value));
      if (res) *res = VARIANT_TRUE;
    }
  } catch (...) {
  }
  return S_OK;
}

}  // namespace mdoc
