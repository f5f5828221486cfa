/*
 * Sets up and tears down a workspace, records its errors and serves its accessors. Members wrapped
 * in Run throw on failure, and RecordCurrentException sorts the exception by type and fills the
 * LastError object, which stays readable until the next framed call. The worksheet collection
 * exists from construction on, while the working folder is made on first need by EnsureFolder and
 * dropped by Close. In between, Folder hands it to the collections, and without one it throws.
 */
#include "workspace/src/workspace.h"

#include "platform/com/activation.h"
#include "platform/com/com_guard.h"
#include "results/kserr_ids.h"
#include "utility/vel_com_error.h"
#include "utility/vel_error.h"
#include "workspace/atelier3d_ids.h"
#include "workspace/src/wks_errors.h"
#include "workspace/src/wks_names.h"
#include "workspace/src/worksheets.h"

namespace atelier3d {

Workspace::Workspace()
    : events_(AddConnectionPoint(DIID__IWorkspaceEvents)), link_(std::make_shared<WorkspaceLink>()) {
  // Collections share this link, so setting it here and clearing it in the destructor reaches all
  // of them at once.
  link_->workspace = this;
  events_.StopAtFirstFailingSink(true);
}

// Worksheets are detached first, while the folder and the link still stand. The link is cleared
// last, so a collection that a host keeps finds no workspace.
Workspace::~Workspace() {
  if (worksheets_) worksheets_->ReleaseAll();
  folder_.reset();
  link_->workspace = nullptr;
}

// The error object is required and comes first, since the frame stores failures in it. A failing
// step returns early and leaves initialized_ false.
HRESULT Workspace::FinalConstruct() {
  CLSID clsid{};
  HRESULT hr = CLSIDFromProgID(kKSErrorVersionIndependentProgId, &clsid);
  if (FAILED(hr)) return hr;
  hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKSError>(), lastError_.PutVoid());
  if (FAILED(hr)) return hr;
  if (!lastError_) return E_FAIL;
  lastError_->put_ModuleName(ks::Bstr(u"Atelier3D.dll"));
  worksheets_ = ks::MakeComObject<Worksheets>(link_);
  if (!worksheets_) return E_OUTOFMEMORY;
  initialized_ = true;
  return S_OK;
}

// Keeps at most 4095 code units: a text of 5000 is cut to its first 4095, a shorter one stays
// whole.
void Workspace::SetOperation(ks::wstring_view operation) { operation_ = ks::wstring(operation.substr(0, 4095)); }

void Workspace::ResetLastError() {
  // Clears the thread's COM error object as well, so an old error is not taken for one from the
  // call about to run.
  SetErrorInfo(0, nullptr);
  if (!lastError_) return;
  lastError_->put_Code(0);
  lastError_->put_Description(ks::Bstr(u""));
  lastError_->put_Title(ks::Bstr(u""));
}

// The bare throw raises the current exception again to sort it by type; with none in flight it
// would terminate the process. The operation name serves as the description, except for VelError,
// which brings its own details.
void Workspace::RecordCurrentException(const CLSID& reporter) {
  HRESULT code = E_FAIL;
  ks::wstring title;
  ks::wstring description = operation_;
  try {
    throw;
  } catch (const WksError& e) {
    code = e.hr;
    // A WksError that carries a description uses it as the title; otherwise the text for its code
    // is used.
    title = e.description.empty() ? WksCodeText(code) : e.description;
    WksSupportErrorInfo::ReportComError(code, e.description, reporter, operation_);
  } catch (const VelComError& e) {
    code = e.Error();
    title = WksCodeText(code);
    WksSupportErrorInfo::ReportComError(code, {}, reporter, operation_);
  } catch (const VelError& e) {
    code = kWksReadWriteFailed;
    title = ks::WView(e.GetMessage());
    description = ks::WView(e.GetDetails());
    WksSupportErrorInfo::ReportVelError(e, reporter, operation_);
  } catch (const std::bad_alloc&) {
    code = E_OUTOFMEMORY;
    title = WksCodeText(code);
    WksSupportErrorInfo::ReportComError(code, {}, reporter, operation_);
  } catch (...) {
    // An exception of unknown type keeps the initial E_FAIL.
    title = WksCodeText(code);
    WksSupportErrorInfo::ReportComError(code, {}, reporter, operation_);
  }
  if (!lastError_) return;
  lastError_->put_Code(code);
  lastError_->put_Title(ks::Bstr(title));
  lastError_->put_Description(ks::Bstr(description));
}

HRESULT Workspace::Fire(DISPID id, std::initializer_list<ks::Variant> args) {
  // Keep the workspace alive through a sink that drops its last reference.
  ks::ComPtr<IWorkspace> self(static_cast<IWorkspace*>(this));
  return events_.FireDispatch(id, args);
}

VelWorkspaceFolder& Workspace::Folder() {
  // Inside Run this ends as a recorded error; a caller outside the frame has to handle the
  // exception itself.
  if (!folder_) throw WksError(kWksNotInitialized);
  return *folder_;
}

// temporaryFolder_ is read at creation only, so a later SetTemporaryFolder has no effect on a
// folder that already exists.
void Workspace::EnsureFolder() {
  if (!folder_) folder_ = std::make_unique<VelWorkspaceFolder>(temporaryFolder_.c_str());
}

HRESULT Workspace::get_FileName(BSTR* pVal) {
  if (!pVal) return E_INVALIDARG;
  return ks::Guarded([&] { *pVal = ks::NewBstr(fileName_); return S_OK; });
}

HRESULT Workspace::get_Empty(VARIANT_BOOL* pVal) {
  if (!pVal) return E_INVALIDARG;
  *pVal = worksheets_ && worksheets_->Size() > 0 ? VARIANT_FALSE : VARIANT_TRUE;
  return S_OK;
}

// Does not go through Run, because the frame would clear the very code that is read here. The same
// holds for get_LastError.
HRESULT Workspace::get_ErrorState(VARIANT_BOOL* pVal) {
  if (!pVal) return E_INVALIDARG;
  if (!initialized_ || !lastError_) return kWksNotInitialized;
  INT code = 0;
  lastError_->get_Code(&code);
  *pVal = code != 0 ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT Workspace::get_LastError(IKSError** pVal) {
  if (!pVal) return E_INVALIDARG;
  *pVal = nullptr;
  if (!lastError_) return kWksNotInitialized;
  // Hands out the live object, not a copy: the next framed call resets it, so a host must read it
  // before calling on.
  return lastError_->QueryInterface(ks::IidOf<IKSError>(), reinterpret_cast<void**>(pVal));
}

HRESULT Workspace::New(VARIANT_BOOL* result) {
  if (!result) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  const bool done = Run(u"Atelier3D::Workspace::New", CLSID_Workspace, [&] {
    EnsureFolder();
    folder_->Clear();
    return true;
  });
  *result = done ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT Workspace::Create(BSTR FileName, VARIANT_BOOL* result) {
  if (!result || !FileName) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  const bool done = Run(u"Atelier3D::Workspace::Create", CLSID_Workspace, [&] {
    const ks::wstring name(ks::BstrView(FileName));
    // Checked before Clear, so a rejected name leaves the folder's contents and fileName_ as they
    // were.
    CheckPathLength(name);
    EnsureFolder();
    folder_->Clear();
    fileName_ = name;
    return true;
  });
  *result = done ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT Workspace::Close() {
  Run(u"Atelier3D::Workspace::Close", CLSID_Workspace, [&] {
    // Worksheets are detached before the folder goes. The collection object itself stays, so a
    // pointer from GetWorksheets still refers to this workspace's collection.
    worksheets_->ReleaseAll();
    folder_.reset();
    return true;
  });
  return S_OK;
}

HRESULT Workspace::GetWorksheets(IWorksheets** pVal) {
  if (!pVal) return E_INVALIDARG;
  *pVal = nullptr;
  Run(u"Atelier3D::Workspace::GetWorksheets", CLSID_Workspace, [&] {
    if (!worksheets_) throw WksError(kWksNotInitialized);
    *pVal = worksheets_.Get();
    (*pVal)->AddRef();
    return true;
  });
  return S_OK;
}

HRESULT Workspace::SetWorksheets(IWorksheets* source, VARIANT_BOOL* result) {
  if (!result || !source) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  const bool done = Run(u"Atelier3D::Workspace::SetWorksheets", CLSID_Workspace, [&] {
    // Only a collection of this module bound to this workspace can be kept.
    Worksheets* ours = nullptr;
    // The query adds no reference, so ours must not be released here. A foreign collection fails
    // the query, and one from another workspace fails the link comparison.
    if (FAILED(source->QueryInterface(kWorksheetsClassIid, reinterpret_cast<void**>(&ours))) || !ours ||
        ours->Link() != link_)
      throw WksError(E_INVALIDARG);
    if (ours != worksheets_.Get()) worksheets_ = ks::ComPtr<Worksheets>(ours);
    return true;
  });
  *result = done ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT Workspace::GetWorksheet(BSTR Item, IWorksheet** pVal) {
  if (!pVal || !Item) return E_INVALIDARG;
  *pVal = nullptr;
  Run(u"Atelier3D::Workspace::GetWorksheet", CLSID_Workspace, [&] {
    Worksheet* found = worksheets_->FindItem(ks::BstrView(Item));
    if (!found) throw WksError(kWksDocumentNotFound);
    *pVal = found;
    found->AddRef();
    return true;
  });
  return S_OK;
}

HRESULT Workspace::GetWorkingFolder(BSTR* path, VARIANT_BOOL* result) {
  if (!path || !result) return E_INVALIDARG;
  *path = nullptr;
  *result = VARIANT_FALSE;
  // Without a working folder, Folder throws, and the caller gets S_OK with a null path and a false
  // result.
  const bool done = Run(u"Atelier3D::Workspace::GetWorkingFolder", CLSID_Workspace, [&] {
    *path = ks::NewBstr(Folder().Folder());
    return true;
  });
  *result = done ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT Workspace::ChangeFileName(BSTR newFilename, VARIANT_BOOL* result) {
  if (!result || !newFilename) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  const bool done = Run(u"Atelier3D::Workspace::ChangeFileName", CLSID_Workspace, [&] {
    const ks::wstring name(ks::BstrView(newFilename));
    // Case does not matter, so a.3d passes and a.txt is refused. This changes the stored name and
    // renames no file.
    if (!EqualsNoCase(ks::PathExtension(name), u".3D")) throw WksError(kWksNeeds3DExtension);
    CheckPathLength(name);
    fileName_ = name;
    return true;
  });
  *result = done ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT Workspace::SetParentHwnd(LONG_PTR hwnd) {
  parentWindow_ = hwnd;
  return S_OK;
}

HRESULT Workspace::GetTempWorksheets(IWorksheets** pVal) {
  if (!pVal) return E_INVALIDARG;
  *pVal = nullptr;
  Run(u"Atelier3D::Workspace::GetTempWorksheets", CLSID_Workspace, [&] {
    // Sharing link_ is what lets SetWorksheets accept this collection later. It is not stored
    // here, so the caller owns the reference that Detach passes on.
    ks::ComPtr<Worksheets> sheets = ks::MakeComObject<Worksheets>(link_);
    if (!sheets) throw WksError(E_OUTOFMEMORY);
    *pVal = sheets.Detach();
    return true;
  });
  return S_OK;
}

HRESULT Workspace::GetTemporaryFolder(BSTR* pVal) {
  if (!pVal) return E_INVALIDARG;
  return ks::Guarded([&] { *pVal = ks::NewBstr(temporaryFolder_); return S_OK; });
}

HRESULT Workspace::SetTemporaryFolder(BSTR newVal) {
  const ks::wstring path(ks::BstrView(newVal));
  // A null, overlong or nonexistent path resets the setting to empty and still answers S_OK, so a
  // host that needs to know must read it back with GetTemporaryFolder.
  temporaryFolder_ = newVal && path.size() <= kWksMaxPath && FileExists(path) ? path : ks::wstring();
  return S_OK;
}

HRESULT Workspace::SetQuayCallbacks(IWorksheetComponentMgr* componentManager, IWorkspaceImporterMgr* importerManager,
                                    IWorkspaceProgress* progress) {
  // All three pointers are replaced together, so passing null for one drops the object set
  // earlier.
  componentManager_ = ks::ComPtr<IWorksheetComponentMgr>(componentManager);
  importerManager_ = ks::ComPtr<IWorkspaceImporterMgr>(importerManager);
  progress_ = ks::ComPtr<IWorkspaceProgress>(progress);
  return S_OK;
}

HRESULT Workspace::GetClassInfo(ITypeInfo** ppTI) {
  if (ppTI) *ppTI = nullptr;
  return E_NOTIMPL;
}

}  // namespace atelier3d
