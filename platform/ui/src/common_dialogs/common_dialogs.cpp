#include "platform/ui/common_dialogs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/base/wstr.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_template_builder.h"
#include "platform/ui/message_box.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace ks::ui::file_dialog_detail {

namespace {

thread_local DWORD lastDialogError = 0;

// Radio buttons past this many filters are not shown (the dialog would not
// fit a screen); their filters stay choosable through nFilterIndex.
constexpr size_t kShownFilters = 24;
constexpr size_t kLongestTypedName = 4096;

struct FileRun {
  OPENFILENAMEW* ofn;
  bool save;
  ks::wstring folder;
  std::vector<ks::wstring> filters;  // the descriptions, in order
  DWORD filter;                      // 1-based
  ks::wstring chosen;
};

std::vector<ks::wstring> FilterDescriptions(const OPENFILENAMEW& ofn) {
  std::vector<ks::wstring> descriptions;
  if (!ofn.lpstrFilter) return descriptions;
  const WCHAR* p = ofn.lpstrFilter;
  while (*p) {
    const ks::wstring_view description = ks::WView(p);
    descriptions.emplace_back(description);
    p += description.size() + 1;
    p += ks::WView(p).size() + 1;  // the pattern
  }
  return descriptions;
}

// The field's text as a full path; empty for an empty field.
ks::wstring FullPath(const FileRun& run, const ks::wstring& typed) {
  if (typed.empty()) return {};
  ks::wstring name = typed;
  if (run.ofn->lpstrDefExt && *run.ofn->lpstrDefExt && ks::PathExtension(name).empty())
    name += u"." + ks::wstring(ks::WView(run.ofn->lpstrDefExt));
  const bool rooted = ks::IsPathSeparator(name[0]) || (name.size() > 1 && name[1] == u':');
  if (rooted || run.folder.empty()) return name;
  ks::wstring full = run.folder;
  if (!ks::IsPathSeparator(full.back())) full += u'/';
  return full + name;
}

ks::wstring FieldText(HWND dialog) {
  std::vector<WCHAR> typed(kLongestTypedName);
  GetDlgItemTextW(dialog, kSaveFileNameField, typed.data(), static_cast<int>(typed.size()));
  return ks::wstring(ks::WView(typed.data()));
}

UINT_PTR CallHook(const FileRun& run, HWND dialog, UINT message, WPARAM w, LPARAM l) {
  if (!(run.ofn->Flags & OFN_ENABLEHOOK) || !run.ofn->lpfnHook) return 0;
  return run.ofn->lpfnHook(dialog, message, w, l);
}

// One radio button checked: the filter's.
void CheckType(const FileRun& run, HWND dialog, DWORD filter) {
  for (size_t i = 0; i < run.filters.size() && i < kShownFilters; ++i)
    CheckDlgButton(dialog, kFileDialogFirstType + static_cast<int>(i), i + 1 == filter ? BST_CHECKED : BST_UNCHECKED);
}

// Another filter was chosen: the hook is told with the field's text in the
// file buffer, and the field shows what the hook left there.
void ChangeType(FileRun& run, HWND dialog, DWORD filter) {
  CheckType(run, dialog, filter);
  if (filter == run.filter) return;
  run.filter = filter;
  run.ofn->nFilterIndex = filter;
  const ks::wstring typed = FieldText(dialog);
  if (typed.size() < run.ofn->nMaxFile) {
    typed.copy(run.ofn->lpstrFile, typed.size());
    run.ofn->lpstrFile[typed.size()] = 0;
  }
  OFNOTIFYW notify{};
  notify.hdr.hwndFrom = dialog;
  notify.hdr.code = CDN_TYPECHANGE;
  notify.lpOFN = run.ofn;
  notify.pszFile = run.ofn->lpstrFile;
  CallHook(run, dialog, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
  run.ofn->lpstrFile[run.ofn->nMaxFile - 1] = 0;  // a hook that wrote past its text cannot make us read on
  SetDlgItemTextW(dialog, kSaveFileNameField, run.ofn->lpstrFile);
}

// OK: true when the dialog may end with `path`.
bool Accept(const FileRun& run, HWND dialog, const ks::wstring& path) {
  const WCHAR* title = run.ofn->lpstrTitle ? run.ofn->lpstrTitle : (run.save ? u"Save As" : u"Open");
  const bool exists = GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
  if (!run.save) {
    if (exists) return true;
    const ks::wstring missing = path + u"\nFile not found.\nCheck the file name and try again.";
    MessageBoxW(dialog, missing.c_str(), title, MB_OK | MB_ICONWARNING);
    return false;
  }
  if (!(run.ofn->Flags & OFN_OVERWRITEPROMPT) || !exists) return true;
  const ks::wstring question = path + u" already exists.\nDo you want to replace it?";
  return MessageBoxW(dialog, question.c_str(), title, MB_YESNO | MB_ICONWARNING) == IDYES;
}

INT_PTR CALLBACK FileProc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
  auto* run = reinterpret_cast<FileRun*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      run = reinterpret_cast<FileRun*>(l);
      SetWindowLongPtrW(dialog, DWLP_USER, l);
      SetDlgItemTextW(dialog, kSaveFileNameField, run->ofn->lpstrFile);
      SetDlgItemTextW(dialog, kSaveFileFolderText, run->folder.c_str());
      CheckType(*run, dialog, run->filter);
      CallHook(*run, dialog, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(run->ofn));
      return TRUE;
    }
    case WM_COMMAND: {
      if (!run) return FALSE;
      const int id = LOWORD(w);
      if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      if (id >= kFileDialogFirstType && id < kFileDialogFirstType + static_cast<int>(run->filters.size()) &&
          HIWORD(w) == BN_CLICKED) {
        ChangeType(*run, dialog, static_cast<DWORD>(id - kFileDialogFirstType + 1));
        return TRUE;
      }
      if (id == IDOK) {
        const ks::wstring path = FullPath(*run, FieldText(dialog));
        if (path.empty() || !Accept(*run, dialog, path)) return TRUE;
        run->chosen = path;
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

BOOL RunFileDialog(OPENFILENAMEW* ofn, bool save) {
  lastDialogError = 0;
  if (!ofn || ofn->lStructSize != sizeof(OPENFILENAMEW) || !ofn->lpstrFile || ofn->nMaxFile == 0) {
    lastDialogError = CDERR_STRUCTSIZE;
    return FALSE;
  }
  FileRun run{ofn, save, {}, FilterDescriptions(*ofn), 0, {}};
  if (!run.filters.empty())
    run.filter = ofn->nFilterIndex >= 1 && ofn->nFilterIndex <= run.filters.size() ? ofn->nFilterIndex : 1;
  if (ofn->lpstrInitialDir && *ofn->lpstrInitialDir) {
    run.folder = ks::wstring(ks::WView(ofn->lpstrInitialDir));
  } else {
    WCHAR current[MAX_PATH];
    const DWORD n = GetCurrentDirectoryW(MAX_PATH, current);
    if (n > 0 && n < MAX_PATH) run.folder.assign(current, n);
  }
  const WCHAR* title = ofn->lpstrTitle ? ofn->lpstrTitle : (save ? u"Save As" : u"Open");
  const size_t shown = std::min(run.filters.size(), kShownFilters);
  const short typesHeight = static_cast<short>(12 * shown);
  ks::ui::DialogTemplateBuilder b(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 280,
                                  static_cast<short>(70 + typesHeight), ks::WView(title), 8, u"MS Shell Dlg");
  b.AddItem(ks::ui::kStaticClass, save ? u"Save in:" : u"Look in:", 0xFFFF, 7, 7, 50, 10,
            WS_CHILD | WS_VISIBLE | SS_LEFT);
  b.AddItem(ks::ui::kStaticClass, u"", kSaveFileFolderText, 60, 7, 213, 10, WS_CHILD | WS_VISIBLE | SS_LEFT);
  b.AddItem(ks::ui::kStaticClass, u"File name:", 0xFFFF, 7, 25, 50, 10, WS_CHILD | WS_VISIBLE | SS_LEFT);
  b.AddItem(ks::ui::kEditClass, u"", kSaveFileNameField, 60, 23, 213, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
  b.AddItem(ks::ui::kStaticClass, save ? u"Save as type:" : u"Files of type:", 0xFFFF, 7, 45, 50, 10,
            WS_CHILD | WS_VISIBLE | SS_LEFT);
  for (size_t i = 0; i < shown; ++i)
    b.AddItem(ks::ui::kButtonClass, run.filters[i], kFileDialogFirstType + static_cast<int>(i), 60,
              static_cast<short>(44 + 12 * i), 213, 10,
              WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0));
  const short buttons = static_cast<short>(50 + typesHeight);
  b.AddItem(ks::ui::kButtonClass, save ? u"Save" : u"Open", IDOK, 160, buttons, 50, 14,
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON);
  b.AddItem(ks::ui::kButtonClass, u"Cancel", IDCANCEL, 220, buttons, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
  const INT_PTR answer =
      DialogBoxIndirectParamW(ofn->hInstance, b.Template(), ofn->hwndOwner, FileProc, reinterpret_cast<LPARAM>(&run));
  if (answer == -1) lastDialogError = CDERR_DIALOGFAILURE;
  if (answer != IDOK || run.chosen.empty()) return FALSE;
  if (run.chosen.size() + 1 > ofn->nMaxFile || run.chosen.size() > 0xFFFF) {  // the offsets are WORDs
    lastDialogError = FNERR_BUFFERTOOSMALL;
    return FALSE;
  }
  run.chosen.copy(ofn->lpstrFile, run.chosen.size());
  ofn->lpstrFile[run.chosen.size()] = 0;
  size_t name = run.chosen.size();
  while (name > 0 && !ks::IsPathSeparator(run.chosen[name - 1])) --name;
  const size_t dot = run.chosen.rfind(u'.');
  ofn->nFileOffset = static_cast<WORD>(name);
  ofn->nFileExtension = static_cast<WORD>(dot != ks::wstring::npos && dot >= name ? dot + 1 : run.chosen.size());
  ofn->nFilterIndex = run.filter;
  return TRUE;
}

}  // namespace

DWORD& LastError() { return lastDialogError; }
BOOL Run(OPENFILENAMEW* ofn, bool save) { return RunFileDialog(ofn, save); }

}  // namespace ks::ui::file_dialog_detail

BOOL GetOpenFileNameW(OPENFILENAMEW* ofn) { return ks::ui::file_dialog_detail::Run(ofn, false); }
BOOL GetSaveFileNameW(OPENFILENAMEW* ofn) { return ks::ui::file_dialog_detail::Run(ofn, true); }
DWORD CommDlgExtendedError() { return ks::ui::file_dialog_detail::LastError(); }
