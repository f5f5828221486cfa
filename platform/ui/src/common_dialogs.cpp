#include "platform/ui/common_dialogs.h"

#include <string>

#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/base/wstr.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_template_builder.h"
#include "platform/ui/message_box.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace ks::ui::save_dialog_detail {

namespace {

thread_local DWORD lastDialogError = 0;

struct SaveRun {
  OPENFILENAMEW* ofn;
  ks::wstring folder;
  ks::wstring chosen;
};

// The first filter's description (the text before its first NUL).
ks::wstring FirstFilter(const OPENFILENAMEW& ofn) {
  if (!ofn.lpstrFilter) return {};
  const DWORD index = ofn.nFilterIndex ? ofn.nFilterIndex : 1;
  const WCHAR* p = ofn.lpstrFilter;
  for (DWORD pair = 1; *p; ++pair) {
    const ks::wstring_view description = ks::WView(p);
    if (pair == index) return ks::wstring(description);
    p += description.size() + 1;
    p += ks::WView(p).size() + 1;
  }
  return {};
}

// The field's text as a full path; empty for an empty field.
ks::wstring FullPath(const SaveRun& run, const ks::wstring& typed) {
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

INT_PTR CALLBACK SaveProc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
  auto* run = reinterpret_cast<SaveRun*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      run = reinterpret_cast<SaveRun*>(l);
      SetWindowLongPtrW(dialog, DWLP_USER, l);
      SetDlgItemTextW(dialog, kSaveFileNameField, run->ofn->lpstrFile);
      SetDlgItemTextW(dialog, kSaveFileFolderText, run->folder.c_str());
      SetDlgItemTextW(dialog, kSaveFileTypeText, FirstFilter(*run->ofn).c_str());
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(w) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      if (LOWORD(w) == IDOK && run) {
        WCHAR typed[4096];
        GetDlgItemTextW(dialog, kSaveFileNameField, typed, 4096);
        const ks::wstring path = FullPath(*run, ks::wstring(ks::WView(typed)));
        if (path.empty()) return TRUE;  // nothing to save as yet
        if ((run->ofn->Flags & OFN_OVERWRITEPROMPT) && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
          const ks::wstring question = path + u" already exists.\nDo you want to replace it?";
          const WCHAR* title = run->ofn->lpstrTitle ? run->ofn->lpstrTitle : u"Save As";
          if (MessageBoxW(dialog, question.c_str(), title, MB_YESNO | MB_ICONWARNING) != IDYES) return TRUE;
        }
        run->chosen = path;
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

DWORD& LastError() { return lastDialogError; }

}  // namespace ks::ui::save_dialog_detail

BOOL GetSaveFileNameW(OPENFILENAMEW* ofn) {
  namespace sdd = ks::ui::save_dialog_detail;
  sdd::LastError() = 0;
  if (!ofn || ofn->lStructSize != sizeof(OPENFILENAMEW) || !ofn->lpstrFile || ofn->nMaxFile == 0) {
    sdd::LastError() = CDERR_STRUCTSIZE;
    return FALSE;
  }
  sdd::SaveRun run{ofn, {}, {}};
  if (ofn->lpstrInitialDir && *ofn->lpstrInitialDir) {
    run.folder = ks::wstring(ks::WView(ofn->lpstrInitialDir));
  } else {
    WCHAR current[MAX_PATH];
    const DWORD n = GetCurrentDirectoryW(MAX_PATH, current);
    if (n > 0 && n < MAX_PATH) run.folder.assign(current, n);
  }
  const WCHAR* title = ofn->lpstrTitle ? ofn->lpstrTitle : u"Save As";
  ks::ui::DialogTemplateBuilder b(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 280, 90,
                                  ks::WView(title), 8, u"MS Shell Dlg");
  b.AddItem(ks::ui::kStaticClass, u"Save in:", 0xFFFF, 7, 7, 50, 10, WS_CHILD | WS_VISIBLE | SS_LEFT);
  b.AddItem(ks::ui::kStaticClass, u"", kSaveFileFolderText, 60, 7, 213, 10, WS_CHILD | WS_VISIBLE | SS_LEFT);
  b.AddItem(ks::ui::kStaticClass, u"File name:", 0xFFFF, 7, 25, 50, 10, WS_CHILD | WS_VISIBLE | SS_LEFT);
  b.AddItem(ks::ui::kEditClass, u"", kSaveFileNameField, 60, 23, 213, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
  b.AddItem(ks::ui::kStaticClass, u"Save as type:", 0xFFFF, 7, 45, 50, 10, WS_CHILD | WS_VISIBLE | SS_LEFT);
  b.AddItem(ks::ui::kStaticClass, u"", kSaveFileTypeText, 60, 45, 213, 10, WS_CHILD | WS_VISIBLE | SS_LEFT);
  b.AddItem(ks::ui::kButtonClass, u"Save", IDOK, 160, 68, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON);
  b.AddItem(ks::ui::kButtonClass, u"Cancel", IDCANCEL, 220, 68, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
  const INT_PTR answer =
      DialogBoxIndirectParamW(ofn->hInstance, b.Template(), ofn->hwndOwner, sdd::SaveProc, reinterpret_cast<LPARAM>(&run));
  if (answer != IDOK || run.chosen.empty()) return FALSE;
  if (run.chosen.size() + 1 > ofn->nMaxFile) {
    sdd::LastError() = FNERR_BUFFERTOOSMALL;
    return FALSE;
  }
  run.chosen.copy(ofn->lpstrFile, run.chosen.size());
  ofn->lpstrFile[run.chosen.size()] = 0;
  size_t name = run.chosen.size();
  while (name > 0 && !ks::IsPathSeparator(run.chosen[name - 1])) --name;
  const size_t dot = run.chosen.rfind(u'.');
  ofn->nFileOffset = static_cast<WORD>(name);
  ofn->nFileExtension = static_cast<WORD>(dot != ks::wstring::npos && dot >= name ? dot + 1 : run.chosen.size());
  return TRUE;
}

DWORD CommDlgExtendedError() { return ks::ui::save_dialog_detail::LastError(); }
