/*
 * Runs the modal open and save file dialogs and keeps the thread's last dialog error. A call
 * checks the caller's record, builds a dialog template in memory and drives it with one FileRun
 * that lives on the stack until the dialog ends. Pressing OK turns the typed text into a full
 * path, enters it if it is a folder, and otherwise lets the caller's hook refuse it before it
 * counts as chosen. The hook or custom template lives in a child dialog, found again through a
 * per-thread stack of runs. A failed or cancelled run puts the caller's file buffer and filter
 * index back.
 */
#include "platform/ui/common_dialogs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/file.h"
#include "platform/base/lasterror.h"
#include "platform/base/path.h"
#include "platform/base/wstr.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_template_builder.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace ks::ui::file_dialog_detail {

namespace {

// Per thread, and reset when a dialog starts, so it describes the latest call only. The print
// dialog writes it too, through LastError().
thread_local DWORD lastDialogError = 0;

// Radio buttons past this many filters are not shown (the dialog would not
// fit a screen); their filters stay choosable through nFilterIndex.
constexpr size_t kShownFilters = 24;
// In WCHARs with the terminator, so FieldText returns at most 4095 characters.
constexpr size_t kLongestTypedName = 4096;

// The state of one open dialog. The dialog and t_runs hold plain pointers to it, so it must not
// move or die before the modal call returns. The caller's record is borrowed.
struct FileRun {
  OPENFILENAMEW* ofn;
  bool save;
  // Relative names are joined to this. It is empty when no start folder could be found, and names
  // are then used as typed.
  ks::wstring folder;
  std::vector<ks::wstring> filters;  // the descriptions, in order
  // Stays 0 when the caller gave no filters.
  DWORD filter;                      // 1-based
  // Set only once the hook has let the path pass, so empty means no choice was made.
  ks::wstring chosen;
  HWND child = nullptr;       // the hook's and the template's dialog
  bool makingChild = false;   // the child's first message names it
  bool childCovers = false;   // laid out over the whole client area (stc32)
  // A plain cancel leaves it 0, which is how the caller tells a cancel from an error.
  DWORD failure = 0;          // why the dialog ended without a choice
};

// The file dialogs running on this thread, innermost last.
thread_local std::vector<FileRun*> t_runs;

// Finds the run a child window belongs to, innermost first. The child gets messages while it is
// still being created, before its handle has been returned, so an unknown handle is bound to the
// run that is making a child at that moment.
FileRun* RunOfChild(HWND child) {
  for (auto at = t_runs.rbegin(); at != t_runs.rend(); ++at) {
    FileRun* run = *at;
    if (run->child == child) return run;
    if (run->makingChild && !run->child) {
      run->child = child;
      return run;
    }
  }
  return nullptr;
}

// The child's dialog procedure: the hook, called with its own type.
INT_PTR CALLBACK ChildProc(HWND child, UINT message, WPARAM w, LPARAM l) {
  FileRun* run = RunOfChild(child);
  if (!run) return FALSE;
  // A template without a hook still needs an answer: TRUE for WM_INITDIALOG lets the dialog
  // manager set the focus, FALSE leaves everything else to default handling.
  if (!(run->ofn->Flags & OFN_ENABLEHOOK) || !run->ofn->lpfnHook) return message == WM_INITDIALOG;
  return static_cast<INT_PTR>(run->ofn->lpfnHook(child, message, w, l));
}

// The filter is a run of description and pattern strings, each null-terminated, ended by an empty
// description. With "Text\0*.txt\0All\0*.*\0", p moves 5 to the pattern, then 6 to "All", and the
// result is "Text", "All". The patterns are stepped over and not kept.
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

// A leading separator or a colon in second place counts, so "C:x" is rooted as well and never gets
// the folder put in front.
bool Rooted(const ks::wstring& path) {
  return !path.empty() && (ks::IsPathSeparator(path[0]) || (path.size() > 1 && path[1] == u':'));
}

// Folder "C:/work" and name "a.txt" give "C:/work/a.txt". A folder that already ends in a
// separator gets no second one.
ks::wstring InFolder(const FileRun& run, const ks::wstring& name) {
  if (Rooted(name) || run.folder.empty()) return name;
  ks::wstring full = run.folder;
  if (!ks::IsPathSeparator(full.back())) full += u'/';
  return full + name;
}

bool IsFolder(const ks::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // The invalid value has every bit set, the directory bit included, so it must be ruled out first
  // or a missing path would pass as a folder.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The field's text as a full path; empty for an empty field.
ks::wstring FullPath(const FileRun& run, const ks::wstring& typed) {
  if (typed.empty()) return {};
  ks::wstring name = typed;
  // With default extension "txt", "report" becomes "report.txt". An existing folder is exempt, so
  // that typing "docs" enters docs instead of naming docs.txt.
  if (run.ofn->lpstrDefExt && *run.ofn->lpstrDefExt && ks::PathExtension(name).empty() &&
      !IsFolder(InFolder(run, name)))
    name += u"." + ks::wstring(ks::WView(run.ofn->lpstrDefExt));
  return InFolder(run, name);
}

ks::wstring FieldText(HWND dialog) {
  // The buffer starts zeroed, so a failed read gives an empty string.
  std::vector<WCHAR> typed(kLongestTypedName);
  GetDlgItemTextW(dialog, kSaveFileNameField, typed.data(), static_cast<int>(typed.size()));
  return ks::wstring(ks::WView(typed.data()));
}

// Tells the child (the hook) of `code`; the child's answer (its
// DWLP_MSGRESULT when its procedure handled the notification).
LRESULT NotifyChild(const FileRun& run, UINT code) {
  // Without a child the answer is 0, which Confirm reads as consent.
  if (!run.child) return 0;
  OFNOTIFYW notify{};
  notify.hdr.hwndFrom = GetParent(run.child);
  notify.hdr.code = code;
  notify.lpOFN = run.ofn;
  // The hook reads the path from the caller's buffer, so the buffer must be filled before a
  // notification that concerns it.
  notify.pszFile = run.ofn->lpstrFile;
  return SendMessageW(run.child, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
}

// One radio button checked: the filter's.
void CheckType(const FileRun& run, HWND dialog, DWORD filter) {
  // The buttons count from 0 and the filters from 1. Filter 0, or one past the shown buttons,
  // leaves them all unchecked.
  for (size_t i = 0; i < run.filters.size() && i < kShownFilters; ++i)
    CheckDlgButton(dialog, kFileDialogFirstType + static_cast<int>(i), i + 1 == filter ? BST_CHECKED : BST_UNCHECKED);
}

// Another filter was chosen: the hook is told with the field's text in the
// file buffer, and the field shows what the hook left there.
void ChangeType(FileRun& run, HWND dialog, DWORD filter) {
  CheckType(run, dialog, filter);
  // A click on the current filter only restores the check mark; the hook hears of real changes
  // alone.
  if (filter == run.filter) return;
  run.filter = filter;
  // Set before the notification, so the hook already sees the new index in the record.
  run.ofn->nFilterIndex = filter;
  const ks::wstring typed = FieldText(dialog);
  // Strictly less, to leave room for the terminator: a buffer of 260 takes up to 259 characters.
  if (typed.size() < run.ofn->nMaxFile) {
    typed.copy(run.ofn->lpstrFile, typed.size());
    run.ofn->lpstrFile[typed.size()] = 0;
  }
  NotifyChild(run, CDN_TYPECHANGE);
  run.ofn->lpstrFile[run.ofn->nMaxFile - 1] = 0;  // a hook that wrote past its text cannot make us read on
  SetDlgItemTextW(dialog, kSaveFileNameField, run.ofn->lpstrFile);
}

void ShowFolder(const FileRun& run, HWND dialog) { SetDlgItemTextW(dialog, kFileDialogLookIn, run.folder.c_str()); }

// Trailing separators are dropped but a lone one is kept, so "/" stays the root while "/docs/"
// becomes "/docs". InFolder puts the separator back when it joins a name.
void MoveToFolder(FileRun& run, HWND dialog, ks::wstring folder) {
  while (folder.size() > 1 && ks::IsPathSeparator(folder.back())) folder.pop_back();
  run.folder = std::move(folder);
  ShowFolder(run, dialog);
  // The name was the folder just entered. Left in the field, it would be looked up again inside
  // that folder on the next OK.
  SetDlgItemTextW(dialog, kSaveFileNameField, u"");
  NotifyChild(run, CDN_FOLDERCHANGE);
}

// OK: true when the dialog may end with `path`.
bool Accept(const FileRun& run, HWND dialog, const ks::wstring& path) {
  const WCHAR* title = run.ofn->lpstrTitle ? run.ofn->lpstrTitle : (run.save ? u"Save As" : u"Open");
  const bool exists = GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
  // Opening requires that the path exists, whatever the record's flags say. Saving asks only when
  // the file exists and the caller wanted the overwrite prompt.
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

// The chosen path into the caller's record, as CDN_FILEOK and the caller see it.
void Hand(FileRun& run, const ks::wstring& path) {
  // The path and its terminator must fit in nMaxFile; Confirm checks this before the first call.
  OPENFILENAMEW* ofn = run.ofn;
  path.copy(ofn->lpstrFile, path.size());
  ofn->lpstrFile[path.size()] = 0;
  size_t name = path.size();
  while (name > 0 && !ks::IsPathSeparator(path[name - 1])) --name;
  const size_t dot = path.rfind(u'.');
  ofn->nFileOffset = static_cast<WORD>(name);
  // For "C:/work/a.txt" the name starts at 8 and the extension at 10. A dot before the name
  // belongs to a folder: "C:/v1.2/readme" has its dot at 5 and its name at 8, so the extension
  // offset is 14, the terminator.
  ofn->nFileExtension = static_cast<WORD>(dot != ks::wstring::npos && dot >= name ? dot + 1 : path.size());
  ofn->nFilterIndex = run.filter;
}

void Confirm(FileRun& run, HWND dialog) {
  const ks::wstring path = FullPath(run, FieldText(dialog));
  // An empty field is no error; the dialog just stays open.
  if (path.empty()) return;
  if (IsFolder(path)) {
    MoveToFolder(run, dialog, path);
    return;
  }
  if (!Accept(run, dialog, path)) return;
  if (path.size() + 1 > run.ofn->nMaxFile || path.size() > 0xFFFF) {  // the offsets are WORDs
    // The dialog ends as if cancelled, and RunFileDialog passes this reason on to the caller.
    run.failure = FNERR_BUFFERTOOSMALL;
    EndDialog(dialog, IDCANCEL);
    return;
  }
  // The hook must find the new path in the caller's buffer, so the old contents are saved first
  // and put back if it refuses.
  const std::vector<WCHAR> before(run.ofn->lpstrFile, run.ofn->lpstrFile + run.ofn->nMaxFile);
  Hand(run, path);
  if (NotifyChild(run, CDN_FILEOK) != 0) {  // the hook keeps the dialog open
    std::copy(before.begin(), before.end(), run.ofn->lpstrFile);
    return;
  }
  run.chosen = path;
  EndDialog(dialog, IDOK);
}

// The standard controls: the dialog's own children, the child aside.
std::vector<HWND> StandardControls(const FileRun& run, HWND dialog) {
  std::vector<HWND> controls;
  // The child is a sibling of these controls. Counted among them, it would be shifted along with
  // them in LayOut.
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (c != run.child) controls.push_back(c);
  return controls;
}

void SizeClient(HWND dialog, int width, int height) {
  // The frame grows outwards from the client area, so left and top turn negative and the
  // differences give the outer size: {-8, -31, 308, 208} around a 300 by 200 client is a 316 by
  // 239 window.
  RECT frame{0, 0, width, height};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
  SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Places the standard controls and the child as the header says.
void LayOut(FileRun& run, HWND dialog) {
  RECT standard, child;
  GetClientRect(dialog, &standard);
  GetClientRect(run.child, &child);
  // A template may hold a placeholder control for the standard controls. They are then moved to
  // its top left corner and the child is stretched behind them; without it the child goes below
  // them.
  if (HWND area = GetDlgItem(run.child, kFileDialogStandardArea)) {
    RECT place;
    GetWindowRect(area, &place);
    POINT at{place.left, place.top};
    ScreenToClient(run.child, &at);
    ShowWindow(area, SW_HIDE);
    for (HWND c : StandardControls(run, dialog)) {
      RECT r;
      GetWindowRect(c, &r);
      POINT corner{r.left, r.top};
      ScreenToClient(dialog, &corner);
      MoveWindow(c, corner.x + at.x, corner.y + at.y, r.right - r.left, r.bottom - r.top, FALSE);
    }
    // With the placeholder at (100, 10), standard controls of 420 by 150 and a child of 500 by
    // 120, the client area becomes 520 by 160.
    const int width = std::max<int>(child.right, at.x + standard.right);
    const int height = std::max<int>(child.bottom, at.y + standard.bottom);
    // From here on WM_SIZE in FileProc stretches the child with the dialog. The MoveWindow below
    // is still needed, as no WM_SIZE comes when the size stays the same.
    run.childCovers = true;
    SizeClient(dialog, width, height);
    MoveWindow(run.child, 0, 0, width, height, TRUE);
  } else {
    // Standard controls of 420 by 150 over a child of 500 by 80 give a client area of 500 by 230,
    // with the child at y 150.
    const int width = std::max(standard.right, child.right);
    SizeClient(dialog, width, standard.bottom + child.bottom);
    MoveWindow(run.child, 0, standard.bottom, width, child.bottom, TRUE);
  }
  ShowWindow(run.child, SW_SHOWNA);
}

// The hook's child dialog, laid out and told the dialog is ready; false
// (with the reason) when it cannot be made.
bool MakeChild(FileRun& run, HWND dialog) {
  OPENFILENAMEW* ofn = run.ofn;
  if (!(ofn->Flags & (OFN_ENABLEHOOK | OFN_ENABLETEMPLATE))) return true;
  const LPARAM data = reinterpret_cast<LPARAM>(ofn);
  // Must be set across the creation call, or RunOfChild could not bind the child's first messages
  // and the hook would miss WM_INITDIALOG. It is cleared right after, so that no other window is
  // claimed.
  run.makingChild = true;
  // Cleared so that the check below sees an error from this creation and not an older one.
  SetLastError(ERROR_SUCCESS);
  HWND made = nullptr;
  if (ofn->Flags & OFN_ENABLETEMPLATE) {
    made = CreateDialogParamW(ofn->hInstance, ofn->lpTemplateName, dialog, ChildProc, data);
  } else {
    // A hook without a template still needs a window to get its messages: an empty child of no
    // size.
    ks::ui::DialogTemplateBuilder empty(WS_CHILD | DS_CONTROL | DS_3DLOOK, 0, 0, 0, 0, 0, u"");
    made = CreateDialogIndirectParamW(ofn->hInstance, empty.Template(), dialog, ChildProc, data);
  }
  run.makingChild = false;
  // On failure this also drops a handle that was bound during the attempt.
  run.child = made;
  if (!made) {
    run.failure = GetLastError() == ERROR_RESOURCE_NAME_NOT_FOUND ? CDERR_FINDRESFAILURE : CDERR_DIALOGFAILURE;
    return false;
  }
  // A window without WS_CHILD would float on its own and could not be laid out inside the dialog.
  if (!(GetWindowLongPtrW(run.child, GWL_STYLE) & WS_CHILD)) {
    DestroyWindow(run.child);
    run.child = nullptr;
    run.failure = CDERR_DIALOGFAILURE;
    return false;
  }
  LayOut(run, dialog);
  // Sent after the layout, so the hook finds the controls in their final places.
  NotifyChild(run, CDN_INITDONE);
  return true;
}

INT_PTR CALLBACK FileProc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
  // Null until WM_INITDIALOG stores it; messages that come earlier, such as WM_SIZE, must test it.
  auto* run = reinterpret_cast<FileRun*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      run = reinterpret_cast<FileRun*>(l);
      SetWindowLongPtrW(dialog, DWLP_USER, l);
      SetDlgItemTextW(dialog, kSaveFileNameField, run->ofn->lpstrFile);
      ShowFolder(*run, dialog);
      CheckType(*run, dialog, run->filter);
      // The reason is already in run->failure by now.
      if (!MakeChild(*run, dialog)) EndDialog(dialog, IDCANCEL);
      return TRUE;
    }
    case WM_SIZE:
      if (run && run->child && run->childCovers) MoveWindow(run->child, 0, 0, LOWORD(l), HIWORD(l), TRUE);
      return FALSE;
    case WM_COMMAND: {
      if (!run) return FALSE;
      const int id = LOWORD(w);
      if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      // The range covers all the filters, including those without a button of their own.
      if (id >= kFileDialogFirstType && id < kFileDialogFirstType + static_cast<int>(run->filters.size()) &&
          HIWORD(w) == BN_CLICKED) {
        ChangeType(*run, dialog, static_cast<DWORD>(id - kFileDialogFirstType + 1));
        return TRUE;
      }
      if (id == IDOK) {
        Confirm(*run, dialog);
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

// The dialog of the standard controls, in dialog units.
std::vector<uint8_t> StandardTemplate(const FileRun& run) {
  const OPENFILENAMEW* ofn = run.ofn;
  const WCHAR* title = ofn->lpstrTitle ? ofn->lpstrTitle : (run.save ? u"Save As" : u"Open");
  const size_t shown = std::min(run.filters.size(), kShownFilters);
  // Each shown filter adds a row of 12 units. Three filters give 36: a dialog 106 high, radio
  // buttons at 44, 56 and 68, and the push buttons at 86.
  const short typesHeight = static_cast<short>(12 * shown);
  const DWORD sizing = (ofn->Flags & OFN_ENABLESIZING) ? WS_THICKFRAME : 0;
  ks::ui::DialogTemplateBuilder b(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | sizing, 0, 0, 0, 280,
                                  static_cast<short>(70 + typesHeight), ks::WView(title), 8, u"MS Shell Dlg");
  b.AddItem(ks::ui::kStaticClass, run.save ? u"Save in:" : u"Look in:", kFileDialogLookInLabel, 7, 7, 50, 10,
            WS_CHILD | WS_VISIBLE | SS_LEFT);
  b.AddItem(ks::ui::kStaticClass, u"", kFileDialogLookIn, 60, 7, 213, 10,
            WS_CHILD | WS_VISIBLE | SS_LEFT | SS_ENDELLIPSIS);
  b.AddItem(ks::ui::kStaticClass, u"File name:", 0xFFFF, 7, 25, 50, 10, WS_CHILD | WS_VISIBLE | SS_LEFT);
  b.AddItem(ks::ui::kEditClass, u"", kSaveFileNameField, 60, 23, 213, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
  b.AddItem(ks::ui::kStaticClass, run.save ? u"Save as type:" : u"Files of type:", 0xFFFF, 7, 45, 50, 10,
            WS_CHILD | WS_VISIBLE | SS_LEFT);
  for (size_t i = 0; i < shown; ++i)
    b.AddItem(ks::ui::kButtonClass, run.filters[i], kFileDialogFirstType + static_cast<int>(i), 60,
              static_cast<short>(44 + 12 * i), 213, 10,
              WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0));
  const short buttons = static_cast<short>(50 + typesHeight);
  b.AddItem(ks::ui::kButtonClass, run.save ? u"Save" : u"Open", IDOK, 160, buttons, 50, 14,
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON);
  b.AddItem(ks::ui::kButtonClass, u"Cancel", IDCANCEL, 220, buttons, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
  return b.Bytes();
}

BOOL RunFileDialog(OPENFILENAMEW* ofn, bool save) {
  lastDialogError = 0;
  // Both the current and the older, shorter record size are accepted. A missing or empty file
  // buffer is reported with the same error as a wrong size.
  if (!ofn || (ofn->lStructSize != sizeof(OPENFILENAMEW) && ofn->lStructSize != OPENFILENAME_SIZE_VERSION_400W) ||
      !ofn->lpstrFile || ofn->nMaxFile == 0) {
    lastDialogError = CDERR_STRUCTSIZE;
    return FALSE;
  }
  // What the caller gave, handed back whenever the dialog fails.
  const std::vector<WCHAR> givenFile(ofn->lpstrFile, ofn->lpstrFile + ofn->nMaxFile);
  const DWORD givenFilter = ofn->nFilterIndex;
  FileRun run{ofn, save, {}, FilterDescriptions(*ofn), 0, {}};
  // An index of 0 or past the end falls back to the first filter: 5 with three filters becomes 1.
  if (!run.filters.empty())
    run.filter = ofn->nFilterIndex >= 1 && ofn->nFilterIndex <= run.filters.size() ? ofn->nFilterIndex : 1;
  if (ofn->lpstrInitialDir && *ofn->lpstrInitialDir) {
    run.folder = ks::wstring(ks::WView(ofn->lpstrInitialDir));
  } else {
    WCHAR current[MAX_PATH];
    const DWORD n = GetCurrentDirectoryW(MAX_PATH, current);
    // 0 means failure, and MAX_PATH or more means the buffer was too small; the folder then stays
    // empty.
    if (n > 0 && n < MAX_PATH) run.folder.assign(current, n);
  }
  const std::vector<uint8_t> standard = StandardTemplate(run);
  // Pushed before the dialog exists, because ChildProc looks the run up while the child is being
  // made. A hook may open another file dialog; that run sits on top and is popped before this one
  // goes on.
  t_runs.push_back(&run);
  const INT_PTR answer = DialogBoxIndirectParamW(ofn->hInstance, reinterpret_cast<const DLGTEMPLATE*>(standard.data()),
                                                 ofn->hwndOwner, FileProc, reinterpret_cast<LPARAM>(&run));
  t_runs.pop_back();
  if (answer == -1) run.failure = CDERR_DIALOGFAILURE;
  if (answer != IDOK || run.chosen.empty()) {
    lastDialogError = run.failure;
    std::copy(givenFile.begin(), givenFile.end(), ofn->lpstrFile);
    ofn->nFilterIndex = givenFilter;
    return FALSE;
  }
  // Written again because the hook had access to the record during CDN_FILEOK; the caller gets the
  // path that was confirmed.
  Hand(run, run.chosen);
  return TRUE;
}

}  // namespace

// Returned by reference so that the print dialog can set it as well as read it.
DWORD& LastError() { return lastDialogError; }
BOOL Run(OPENFILENAMEW* ofn, bool save) { return RunFileDialog(ofn, save); }

}  // namespace ks::ui::file_dialog_detail

BOOL GetOpenFileNameW(OPENFILENAMEW* ofn) { return ks::ui::file_dialog_detail::Run(ofn, false); }
BOOL GetSaveFileNameW(OPENFILENAMEW* ofn) { return ks::ui::file_dialog_detail::Run(ofn, true); }
DWORD CommDlgExtendedError() { return ks::ui::file_dialog_detail::LastError(); }
