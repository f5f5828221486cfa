// The control's file dialogs (open and save, starting in "My.3D" of the
// user's documents folder) and the desktop hand-over: IOrbis::Open saves
// the scene into "Last Open 3D" and starts the desktop application on it.
#include <atomic>

#include "platform/base/file.h"
#include "platform/base/launcher.h"
#include "platform/base/path.h"
#include "platform/base/shell_folder.h"
#include "platform/base/tempfile.h"
#include "platform/ui/common_dialogs.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/dialogs/orbis_file_names.h"
#include "viewer3d/src/dialogs/orbis_hand_over.h"
#include "platform/registry/browser_program.h"

namespace orbis3d::file_dialogs_detail {
namespace {

constexpr WCHAR kStartFolder[] = u"My.3D";
constexpr WCHAR kFilter[] = u"3D Files (*.3D)\0*.3D\0";
constexpr DWORD kDialogFlags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_NODEREFERENCELINKS | OFN_LONGNAMES;

// One dialog at a time in the process: a second asks while the first runs.
std::atomic<bool> g_dialogOpen{false};

struct DialogTurn {
  bool taken = !g_dialogOpen.exchange(true);
  ~DialogTurn() {
    if (taken) g_dialogOpen = false;
  }
};

// The name the hand-over copy takes: the document's, as a .3D document
// (the copy is always saved as one, whatever the document was read from).
ks::wstring HandOverNameOf(ks::wstring_view document) {
  size_t start = document.size();
  while (start > 0 && !ks::IsPathSeparator(document[start - 1])) --start;
  ks::wstring name(document.substr(start));
  const size_t dot = name.rfind(u'.');
  const ks::wstring extension = dot == ks::wstring::npos ? ks::wstring() : name.substr(dot);
  if (extension == u".3D" || extension == u".3d") return name;
  if (name.empty()) return name;
  return (dot == ks::wstring::npos ? name : name.substr(0, dot)) + u".3D";
}

}  // namespace
}  // namespace orbis3d::file_dialogs_detail

namespace ofd = orbis3d::file_dialogs_detail;

ks::wstring Orbis::GetDocumentsFolder(const ks::wstring& fallback) const {
  WCHAR folder[MAX_PATH] = {};
  if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder))) return folder;
  if (!fallback.empty()) return fallback;
  const DWORD n = GetTempPathW(MAX_PATH, folder);
  return n > 0 && n < MAX_PATH ? ks::wstring(folder, n) : ks::wstring();
}

bool Orbis::RunFileDialog(ks::wstring& path, bool save) {
  ofd::DialogTurn turn;
  if (!turn.taken) return false;
  const ks::wstring documents = GetDocumentsFolder(periphery_.dataFolder);
  if (documents.empty()) return false;
  const ks::wstring start = ks::PathJoin(documents, ofd::kStartFolder);
  if (GetFileAttributesW(start.c_str()) == INVALID_FILE_ATTRIBUTES && !CreateDirectoryW(start.c_str(), nullptr))
    return false;
  WCHAR file[MAX_PATH] = {};
  orbis3d::OrbisDialogHookState hook;
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = ControlWindow();
  ofn.lpstrFilter = ofd::kFilter;
  ofn.nFilterIndex = save ? 1 : 0;
  ofn.lpstrFile = file;
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrInitialDir = start.c_str();
  ofn.lpstrTitle = save ? u"Kestrane Save As ..." : u"Kestrane Open ...";
  ofn.Flags = ofd::kDialogFlags | (save ? OFN_OVERWRITEPROMPT : 0);
  ofn.lpfnHook = orbis3d::OrbisFileDialogHook;
  ofn.lCustData = reinterpret_cast<LPARAM>(&hook);
  if ((save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn)) != TRUE) return false;
  ks::wstring chosen(file);
  // A name to save under gets its extension; a file to open is the one
  // chosen (the dialog took only an existing one).
  if (save && !orbis3d::CompleteChosenPath(chosen, ofn.nFilterIndex)) return false;
  path = std::move(chosen);
  return true;
}

bool Orbis::PrepareLastOpenPath(ks::wstring& path, ks::wstring& xmlPath, ks::wstring_view name) {
  return orbis3d::PrepareHandOver(GetDocumentsFolder(periphery_.dataFolder), name, &path, &xmlPath);
}

HRESULT Orbis::Open(VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  if (!IsReady()) return S_OK;
  if (browserPath_.size() < 2) browserPath_ = ks::FindBrowserProgram();
  ks::wstring copy, xml;
  if (!PrepareLastOpenPath(copy, xml, ofd::HandOverNameOf(documentPath_))) {
    ReportError(orbis3d::kOrbisErrorDesktopOpen, orbis3d::OrbisErrorText(orbis3d::kOrbisErrorDesktopOpen));
    return S_OK;
  }
  SceneSaveAs(ks::Bstr(copy.c_str()));
  // A copy that was not written is not handed over.
  const DWORD started = !lastSaveSucceeded_    ? ERROR_WRITE_FAULT
                        : browserPath_.empty() ? ERROR_FILE_NOT_FOUND
                                               : ks::StartProgram({browserPath_, copy});
  if (started != ERROR_SUCCESS)
    ReportError(orbis3d::kOrbisErrorDesktopOpen, orbis3d::OrbisErrorText(orbis3d::kOrbisErrorDesktopOpen));
  *res = VARIANT_TRUE;
  return S_OK;
}
