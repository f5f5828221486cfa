// The host object: construction and destruction, its properties, and the
// members that open, import and write a document.
#include "convert/quayside/src/quay_host_comp.h"

#include "convert/quayside/quayside_ids.h"
#include "convert/quayside/src/quay_errors.h"
#include "convert/quayside/src/quay_workspace_link.h"
#include "platform/base/file.h"
#include "platform/base/find.h"
#include "platform/base/path.h"
#include "platform/base/tempfile.h"
#include "platform/com/activation.h"
#include "platform/com/com_guard.h"
#include "platform/com/connectionpoint.h"
#include "platform/gdiplus/startup.h"
#include "platform/registry/registry.h"
#include "platform/ui/window.h"
#include "workspace/atelier3d_ids.h"

namespace quayside {
namespace quay_host_detail {

// Leaves room for the terminating null: 259 characters and the null fill a MAX_PATH buffer of 260.
constexpr size_t kQuayMaxPath = 259;

// A file or folder at the path, or, taken as a pattern, any entry it matches.
bool QuayFileExists(const ks::wstring& path) {
  if (path.empty()) return false;
  if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(path.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return true;
}

// A path argument: the whole text, or a failure when it does not fit.
ks::wstring QuayPathArgument(BSTR path) {
  ks::wstring text(ks::BstrView(path));
  if (text.size() > kQuayMaxPath) throw QuayError(HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE));
  return text;
}

// The outcome travels in the VARIANT_BOOL while the HRESULT stays S_OK, so a client has to read
// the result and then LastError. Callers check the pointer for null beforehand.
HRESULT QuayAnswer(VARIANT_BOOL* result, bool done) {
  *result = done ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

}  // namespace quay_host_detail

namespace qhd = quay_host_detail;

QuayHostComp::QuayHostComp() = default;

// Only the error state can make construction fail, since the other members report through it. The
// results of creating the window and starting GDI+ are not examined here.
HRESULT QuayHostComp::FinalConstruct() {
  mainWindow_ = CreateQuayMainWindow();
  Gdiplus::GdiplusStartupInput input;
  Gdiplus::GdiplusStartup(&gdiplusToken_, &input, nullptr);
  const HRESULT hr = errors_.Create();
  if (FAILED(hr)) return hr;
  WCHAR temp[MAX_PATH] = {};
  const DWORD n = GetTempPathW(MAX_PATH, temp);
  // GetTempPathW returns the length on success but the size it needs when the buffer is too small.
  // A return of 300 therefore means nothing usable was written, and the temporary folder stays
  // empty.
  if (n > 0 && n <= qhd::kQuayMaxPath) tempFolder_ = ks::wstring(temp, n);
  return S_OK;
}

QuayHostComp::~QuayHostComp() {
  // Comes first, so that the workspace's callbacks and events are disconnected before the holders
  // they would reach are destroyed.
  DropWorkspace();
  // The holders close their controls before the window that parents them goes.
  documents_.clear();
  // A working folder left behind goes only when nothing is left in it.
  if (!workingFolder_.empty()) RemoveDirectoryW(workingFolder_.c_str());
  if (mainWindow_) DestroyWindow(mainWindow_);
  if (gdiplusToken_) Gdiplus::GdiplusShutdown(gdiplusToken_);
}

HRESULT QuayHostComp::get_FileName(BSTR* pVal) {
  if (!pVal) return E_INVALIDARG;
  return ks::Guarded([&] {
    *pVal = ks::NewBstr(fileName_);
    return S_OK;
  });
}

HRESULT QuayHostComp::get_ErrorState(VARIANT_BOOL* pVal) {
  if (!pVal) return E_INVALIDARG;
  if (!errors_.Ready()) return kQuayNotInitialized;
  INT code = 0;
  errors_.Error()->get_Code(&code);
  *pVal = code != 0 ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// The error object stays owned by the host; the caller receives an added reference and must
// release it.
HRESULT QuayHostComp::get_LastError(IKSError** pVal) {
  if (!pVal) return E_INVALIDARG;
  *pVal = nullptr;
  if (!errors_.Error()) return kQuayNotInitialized;
  *pVal = errors_.Error();
  (*pVal)->AddRef();
  return S_OK;
}

HRESULT QuayHostComp::get_TempFolder(BSTR* pVal) {
  if (!pVal) return E_INVALIDARG;
  return ks::Guarded([&] {
    *pVal = ks::NewBstr(tempFolder_);
    return S_OK;
  });
}

HRESULT QuayHostComp::put_TempFolder(BSTR newVal) {
  return ks::Guarded([&] {
    ks::wstring path(ks::BstrView(newVal));
    // A path that is too long or does not exist clears the setting and still answers S_OK. A
    // client learns of it by reading the property back.
    if (path.size() > qhd::kQuayMaxPath || !qhd::QuayFileExists(path)) {
      tempFolder_.clear();
      return S_OK;
    }
    // QuayFileExists has already refused an empty path, so back() has a character to read.
    if (!ks::IsPathSeparator(path.back())) path += u'/';
    // Checked again because the added separator counts: a path of 259 characters without one grows
    // to 260 and is dropped.
    tempFolder_ = path.size() <= qhd::kQuayMaxPath ? path : ks::wstring();
    return S_OK;
  });
}

HRESULT QuayHostComp::get_ImporterCLSID(BSTR* pVal) {
  if (!pVal) return E_INVALIDARG;
  return ks::Guarded([&] {
    *pVal = ks::NewBstr(importerClsid_);
    return S_OK;
  });
}

HRESULT QuayHostComp::put_ImporterCLSID(BSTR newVal) {
  return ks::Guarded([&] {
    importerClsid_ = ks::wstring(ks::BstrView(newVal));
    return S_OK;
  });
}

HRESULT QuayHostComp::get_WorkingFolder(BSTR* pVal) {
  if (!pVal) return E_INVALIDARG;
  return ks::Guarded([&] {
    *pVal = ks::NewBstr(workingFolder_);
    return S_OK;
  });
}

// Only clears the error state; both text arguments are ignored.
HRESULT QuayHostComp::Start(BSTR, BSTR, VARIANT_BOOL* result) {
  if (!result) return E_INVALIDARG;
  errors_.Clear();
  return qhd::QuayAnswer(result, true);
}

HRESULT QuayHostComp::Open(BSTR path, VARIANT_BOOL* result) {
  if (!result || !path) return E_INVALIDARG;
  return qhd::QuayAnswer(result, OpenOrCreate(u"Quayside::QuayHostComp::Open", path, true));
}

HRESULT QuayHostComp::Create(BSTR path, VARIANT_BOOL* result) {
  if (!result || !path) return E_INVALIDARG;
  return qhd::QuayAnswer(result, OpenOrCreate(u"Quayside::QuayHostComp::Create", path, false));
}

// Runs inside errors_.Run, which turns a thrown failure into a recorded error and a false answer.
bool QuayHostComp::OpenOrCreate(const char16_t* method, BSTR path, bool open) {
  return errors_.Run(method, [&] {
    const ks::wstring file = qhd::QuayPathArgument(path);
    // The path is checked before the current workspace is dropped, so a bad path leaves that
    // workspace in place.
    if (open && !qhd::QuayFileExists(file)) throw QuayError(kQuayFileNotFound);
    DropWorkspace();
    workspace_ = MakeWorkspace();
    if (!workspace_) throw QuayError(kQuayNoWorkspace);
    VARIANT_BOOL ok = VARIANT_FALSE;
    QuayCheck(open ? workspace_->Open(ks::Bstr(file), WorkspaceOpenFlagLoadComponents, &ok)
                   : workspace_->Create(ks::Bstr(file), &ok));
    // The workspace reports in two ways, by HRESULT and by this flag, and a call can succeed in
    // the first while refusing in the second. Both are tested after each step.
    if (!ok) errors_.FailWithWorkspaceError(kQuayWorkspaceRefused, workspace_.Get());
    ks::Bstr folder;
    QuayCheck(workspace_->GetWorkingFolder(folder.Out(), &ok));
    if (!ok || folder.Length() > qhd::kQuayMaxPath) errors_.FailWithWorkspaceError(kQuayNoWorkingFolder, workspace_.Get());
    workingFolder_ = folder.Str();
    // Set last: when a first Open or Create fails, the name is still empty, and Import and Export
    // refuse to run.
    fileName_ = file;
    return true;
  });
}

// Appends the file to the workspace that is already open and then has the package written, so Open
// or Create must have succeeded first. Without a file name the call fails by HRESULT, not by a
// false result.
HRESULT QuayHostComp::Import(BSTR path, VARIANT_BOOL* result) {
  if (!result || !path) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  if (fileName_.empty()) return kQuayNoWorkspaceOpen;
  const bool done = errors_.Run(u"Quayside::QuayHostComp::Import", [&] {
    const ks::wstring file = qhd::QuayPathArgument(path);
    if (!qhd::QuayFileExists(file)) throw QuayError(kQuayFileNotFound);
    if (!workspace_) throw QuayError(E_POINTER);
    // Lets a document of this import supply the preview, even if an earlier import already did.
    previewSaved_ = false;
    VARIANT_BOOL ok = VARIANT_FALSE;
    QuayCheck(workspace_->Open(ks::Bstr(file), WorkspaceOpenFlagLoadComponents | WorkspaceOpenFlagAppendDocuments, &ok));
    if (!ok) errors_.FailWithWorkspaceError(kQuayWorkspaceRefused, workspace_.Get());
    // Has to come before Finalize: SaveDocument destroys each control after saving, and the
    // preview is asked of the holders while their controls are still there.
    RunPreview();
    QuayCheck(workspace_->Finalize(&ok));
    if (!ok) errors_.FailWithWorkspaceError(kQuaySaveFailed, workspace_.Get());
    return true;
  });
  return qhd::QuayAnswer(result, done);
}

HRESULT QuayHostComp::ComputeRapidelInfo(VARIANT_BOOL* result) {
  if (!result) return E_INVALIDARG;
  errors_.SetMethod(u"Quayside::QuayHostComp::ComputeRapidelInfo");
  errors_.Clear();
  // Computes nothing yet. The flag reaches each document as it is created, so this has to be
  // called before Import, and nothing switches it off again.
  computeLod_ = true;
  return qhd::QuayAnswer(result, true);
}

// Writes nothing itself: it clears the error state and answers true. The package is written by
// Finalize, within Import.
HRESULT QuayHostComp::Save(VARIANT_BOOL* result) {
  if (!result) return E_INVALIDARG;
  errors_.SetMethod(u"Quayside::QuayHostComp::Save");
  errors_.Clear();
  return qhd::QuayAnswer(result, true);
}

HRESULT QuayHostComp::Abort() {
  // An empty name blocks Import and Export until the next Open or Create. The closed workspace is
  // still held, and DropWorkspace releases it later.
  fileName_.clear();
  if (workspace_) workspace_->Close();
  return S_OK;
}

HRESULT QuayHostComp::AddMarkupToAllDocuments(BSTR text, VARIANT_BOOL* result) {
  if (!result) return E_INVALIDARG;
  const bool done = errors_.Run(u"Quayside::QuayHostComp::AddMarkupToAllDocuments", [&] {
    // Only stored here; each document created afterwards receives it. Empty text means that no
    // markup is set.
    markupText_ = ks::wstring(ks::BstrView(text));
    return true;
  });
  return qhd::QuayAnswer(result, done);
}

HRESULT QuayHostComp::Export(BSTR exporterName, BSTR outputFileName, VARIANT_BOOL* result) {
  if (!result || !outputFileName) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  if (fileName_.empty()) return kQuayNoWorkspaceOpen;
  const bool done = errors_.Run(u"Quayside::QuayHostComp::Export", [&] {
    // The export is only queued, and true means no more than that. SaveDocument runs the queue
    // after a document has been saved, so exports have to be requested before Import.
    exportsPending_ = true;
    exports_.emplace_back(ks::wstring(ks::BstrView(exporterName)), ks::wstring(ks::BstrView(outputFileName)));
    return true;
  });
  return qhd::QuayAnswer(result, done);
}

HRESULT QuayHostComp::GetClassInfo(ITypeInfo** ppTI) {
  if (ppTI) *ppTI = nullptr;
  return E_NOTIMPL;
}

// Downloads are off unless the machine-wide value is a DWORD of exactly 1; a missing key or value
// means no. The type test matters: the string "1" with its null also takes four bytes and would
// fit the buffer.
bool QuayHostComp::AllowDownloads() const {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Orvane\\Quayside", 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  DWORD value = 0, type = 0, size = sizeof value;
  const LSTATUS status = RegQueryValueExW(key, u"AllowDownloads", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  return status == ERROR_SUCCESS && type == REG_DWORD && value == 1;
}

ks::ComPtr<IWorkspace> QuayHostComp::MakeWorkspace() {
  CLSID clsid{};
  ks::ComPtr<IWorkspace> workspace;
  if (FAILED(CLSIDFromProgID(kWorkspaceVersionIndependentProgId, &clsid)) ||
      FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IWorkspace, workspace.PutVoid())) ||
      !workspace)
    return {};
  // Folders of three characters or fewer, such as the root `C:/`, are not passed on.
  if (tempFolder_.size() > 3) workspace->SetTemporaryFolder(ks::Bstr(tempFolder_));
  // The link holds a plain pointer to this host, which is why DropWorkspace makes it forget the
  // host before letting it go.
  link_ = ks::MakeComObject<QuayWorkspaceLink>(this);
  if (!link_) return {};
  workspace->SetQuayCallbacks(link_.Get(), link_.Get(), nullptr);
  ks::ComPtr<IConnectionPointContainer> points;
  ks::ComPtr<IConnectionPoint> point;
  // Events are optional: if the connection point is missing, the workspace is used all the same,
  // and the cookie stays 0 so that DropWorkspace has nothing to unadvise.
  if (SUCCEEDED(workspace->QueryInterface(ks::IidOf<IConnectionPointContainer>(), points.PutVoid())) &&
      SUCCEEDED(points->FindConnectionPoint(DIID__IWorkspaceEvents, point.Put())) && point)
    point->Advise(static_cast<_IWorkspaceEvents*>(link_.Get()), &eventsCookie_);
  return workspace;
}

// Undoes MakeWorkspace, and does nothing without a workspace. Events and callbacks are
// disconnected while the workspace is still held. The link goes last, so it is still there for any
// call the workspace makes during its release.
void QuayHostComp::DropWorkspace() {
  if (!workspace_) return;
  ks::ComPtr<IConnectionPointContainer> points;
  ks::ComPtr<IConnectionPoint> point;
  if (eventsCookie_ && SUCCEEDED(workspace_->QueryInterface(ks::IidOf<IConnectionPointContainer>(), points.PutVoid())) &&
      SUCCEEDED(points->FindConnectionPoint(DIID__IWorkspaceEvents, point.Put())) && point)
    point->Unadvise(eventsCookie_);
  // A cookie belongs to one connection. Left standing, it would be used against the next
  // workspace, whose own Advise may have failed.
  eventsCookie_ = 0;
  workspace_->SetQuayCallbacks(nullptr, nullptr, nullptr);
  workspace_.Reset();
  if (link_) link_->Forget();
  link_.Reset();
}

}  // namespace quayside
