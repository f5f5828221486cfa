#include "components/mdoc/src/md_workspace.h"

#include "components/mdoc/src/md_back_link.h"
#include "components/mdoc/src/md_documents.h"
#include "components/mdoc/src/mdoc_component.h"
#include "platform/base/file.h"
#include "platform/base/shell_path.h"
#include "platform/com/activation.h"
#include "platform/com/com_guard.h"
#include "utility/vel_com_error.h"
#include "workspace/atelier3d_ids.h"

namespace mdoc {

void KS_MDWorkspace::Init(KS_MDocComponent* component, IUnknown* mainFrame, IDispatch* application) {
  m_component = component;
  m_mainFrame = mainFrame;
  m_application = application;
  m_workspace = CreateWorkspaceObject(true);
}

void KS_MDWorkspace::Detach() {
  ReleaseWorkspace(m_workspace, true);
  m_component = nullptr;
  m_mainFrame = nullptr;
  m_application = nullptr;
}

void KS_MDWorkspace::SetCallbacks(IWorkspace* workspace) const {
  ks::ComPtr<IWorkspaceImporterMgr> importers;
  if (m_mainFrame) m_mainFrame->QueryInterface(IID_IWorkspaceImporterMgr, importers.PutVoid());
  // The progress dialog joins with the open road; until then no progress object.
  workspace->SetQuayCallbacks(m_component ? m_component->GetBackLink() : nullptr, importers.Get(), nullptr);
}

ks::ComPtr<IWorkspace> KS_MDWorkspace::CreateWorkspaceObject(bool) {
  ks::ComPtr<IWorkspace> workspace;
  CLSID clsid{};
  if (FAILED(CLSIDFromProgID(kWorkspaceVersionIndependentProgId, &clsid)) ||
      FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IWorkspace, workspace.PutVoid())) ||
      !workspace)
    return nullptr;
  if (m_component) workspace->SetParentHwnd(reinterpret_cast<LONG_PTR>(m_component->GetHwnd()));
  SetCallbacks(workspace.Get());
  return workspace;
}

void KS_MDWorkspace::ReleaseWorkspace(ks::ComPtr<IWorkspace>& slot, bool) { slot = nullptr; }

ks::wstring KS_MDWorkspace::GetFileName() const {
  if (!m_workspace) throw VelComError(E_POINTER);
  ks::Bstr name;
  VelCheck(m_workspace->get_FileName(name.Out()));
  ks::wstring text = name.Get() ? ks::wstring(ks::BstrView(name.Get())) : ks::wstring();
  if (text.size() > 260) text.resize(260);
  return text;
}

HRESULT KS_MDWorkspace::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

template <class Shape>
HRESULT KS_MDWorkspace::FileNameMember(BSTR* pVal, Shape shape) const {
  if (!pVal) return E_INVALIDARG;
  *pVal = nullptr;
  if (!m_workspace) return E_POINTER;
  return ks::Guarded([&] {
    *pVal = ks::NewBstr(shape(GetFileName()));
    return S_OK;
  });
}

HRESULT KS_MDWorkspace::get_FullName(BSTR* pVal) {
  return FileNameMember(pVal, [](const ks::wstring& file) {
    WCHAR full[261] = {};
    if (file.empty() || !GetFullPathNameW(file.c_str(), 261, full, nullptr)) return file;
    return ks::wstring(full);
  });
}

HRESULT KS_MDWorkspace::get_Reader(IDispatch** pVal) {
  if (pVal) *pVal = nullptr;
  return E_NOTIMPL;
}

HRESULT KS_MDWorkspace::get_Name(BSTR* pVal) {
  return FileNameMember(pVal, [](const ks::wstring& file) {
    ks::wstring name(ks::WView(PathFindFileNameW(file.c_str())));
    if (const size_t dot = name.rfind(u'.'); dot != ks::wstring::npos) name.resize(dot);
    return name;
  });
}

HRESULT KS_MDWorkspace::get_Path(BSTR* pVal) {
  return FileNameMember(pVal, [](const ks::wstring& file) {
    const size_t cut = file.find_last_of(u"/\\");
    if (cut == ks::wstring::npos) return ks::wstring();
    // The root keeps its separator, as PathRemoveFileSpec leaves it.
    return file.substr(0, cut == 0 ? 1 : cut);
  });
}

HRESULT KS_MDWorkspace::get_Documents(IKSReaderDocuments** pVal) {
  if (!pVal) return E_INVALIDARG;
  *pVal = nullptr;
  if (!m_component) return E_FAIL;
  return m_component->Reported(u"KS_MDWorkspace::get_Documents", E_FAIL, [&] {
    ks::ComPtr<KS_MDDocuments> documents = KS_MDDocuments::Snapshot(this);
    *pVal = documents.Detach();
    return S_OK;
  });
}

// The members that open, save, mail and import run the component's roads
// of those commands, which are not part of this component yet.
HRESULT KS_MDWorkspace::Open(BSTR, LONG, VARIANT_BOOL* result) {
  if (result) *result = VARIANT_FALSE;
  return E_NOTIMPL;
}

HRESULT KS_MDWorkspace::Save(LONG, VARIANT_BOOL* result) {
  if (result) *result = VARIANT_FALSE;
  return E_NOTIMPL;
}

HRESULT KS_MDWorkspace::SaveAs(BSTR, LONG, VARIANT_BOOL* result) {
  if (result) *result = VARIANT_FALSE;
  return E_NOTIMPL;
}

HRESULT KS_MDWorkspace::MailTo(BSTR, VARIANT_BOOL* result) {
  if (result) *result = VARIANT_FALSE;
  return E_NOTIMPL;
}

HRESULT KS_MDWorkspace::SaveActiveDocumentAs(BSTR, LONG, VARIANT_BOOL* result) {
  if (result) *result = VARIANT_FALSE;
  return E_NOTIMPL;
}

HRESULT KS_MDWorkspace::ImportToActiveDocument(BSTR, LONG, VARIANT_BOOL* result) {
  if (result) *result = VARIANT_FALSE;
  return E_NOTIMPL;
}

HRESULT KS_MDWorkspace::Export(BSTR exporterName, BSTR targetFilename, VARIANT_BOOL* result) {
  if (!m_workspace) return E_POINTER;
  SetCallbacks(m_workspace.Get());
  return m_workspace->Export(exporterName, targetFilename, result);
}

HRESULT KS_MDWorkspace::IsObjectModified(BSTR* state) {
  if (!state) return E_INVALIDARG;
  *state = nullptr;
  const bool changed = m_component && m_component->HasChanges();
  const bool saved = m_component && m_component->GetSavedFlag();
  const WCHAR* answer = changed && !saved ? u"DocumentsHaveChanged" : saved ? u"DocumentsSaved" : u"NoChanges";
  return ks::Guarded([&] {
    *state = ks::NewBstr(answer);
    return S_OK;
  });
}

HRESULT KS_MDWorkspace::GetClassInfo(ITypeInfo** ppTI) {
  if (ppTI) *ppTI = nullptr;
  return E_NOTIMPL;
}

}  // namespace mdoc
