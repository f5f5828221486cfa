// SHBrowseForFolderW as a small dialog built in memory: the title, the path
// box and OK and Cancel; the chosen path travels in a malloc'ed item list.
#include "platform/ui/folder_browser.h"

#include <sys/stat.h>

#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/base/wstr.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_template_builder.h"
#include "platform/ui/message_box.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

// Variable length: the one-element array is the start of a longer block, so sizeof does not give
// its real size.
struct ITEMIDLIST {
  WCHAR path[1];  // the folder's path, null-terminated (allocated to fit)
};

namespace {

constexpr size_t kMaxPath = 260;
constexpr DWORD kAutoScroll = 0x0080;  // ES_AUTOHSCROLL

struct Browse {
  const BROWSEINFOW* info;
  ks::wstring chosen;
};

bool IsFolder(const ks::wstring& path) {
  // stat takes bytes, so the path is converted to UTF-8 first. It follows symbolic links, so a
  // link to a folder counts as a folder.
  struct stat status {};
  return !path.empty() && stat(ks::ToUtf8(path).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

INT_PTR CALLBACK BrowseProc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
  auto* browse = reinterpret_cast<Browse*>(GetWindowLongPtrW(dialog, GWLP_USERDATA));
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(dialog, GWLP_USERDATA, l);
    browse = reinterpret_cast<Browse*>(l);
    SetDlgItemTextW(dialog, kFolderBrowserTitle, browse->info->lpszTitle ? browse->info->lpszTitle : u"");
    return TRUE;
  }
  // Messages that arrive before WM_INITDIALOG has stored the pointer find it null and get the
  // default handling.
  if (message != WM_COMMAND || !browse) return FALSE;
  const int command = LOWORD(w);
  if (command == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
  if (command != IDOK) return FALSE;
  WCHAR text[kMaxPath] = {};
  GetDlgItemTextW(dialog, kFolderBrowserPathBox, text, static_cast<int>(kMaxPath));
  // Trailing slashes are dropped, so "/home/ann//" becomes "/home/ann"; the size test keeps the
  // root "/" whole. The display name taken later from after the last slash relies on this.
  ks::wstring path(ks::WView(text));
  while (path.size() > 1 && path.back() == u'/') path.pop_back();
  // The folder is checked just when the caller asks with BIF_VALIDATE; otherwise the path is
  // accepted without looking at the disk.
  if ((browse->info->ulFlags & BIF_VALIDATE) && !IsFolder(path)) {
    const ks::wstring why = u"\"" + path + u"\" is not a folder.";
    MessageBoxW(dialog, why.c_str(), u"Browse For Folder", MB_OK | MB_ICONERROR);
    return TRUE;  // the dialog stays for another path
  }
  browse->chosen = path;
  EndDialog(dialog, IDOK);
  return TRUE;
}

}  // namespace

PIDLIST_ABSOLUTE SHBrowseForFolderW(BROWSEINFOW* info) {
  if (!info) return nullptr;
  ks::ui::DialogTemplateBuilder b(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 260, 80,
                                  u"Browse For Folder", 8, u"MS Shell Dlg");
  b.AddItem(ks::ui::kStaticClass, u"", kFolderBrowserTitle, 7, 7, 246, 20, WS_CHILD | WS_VISIBLE);
  b.AddItem(ks::ui::kEditClass, u"", kFolderBrowserPathBox, 7, 32, 246, 14,
            WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | kAutoScroll);
  b.AddItem(ks::ui::kButtonClass, u"OK", IDOK, 148, 58, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON);
  b.AddItem(ks::ui::kButtonClass, u"Cancel", IDCANCEL, 203, 58, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
  Browse browse{info, {}};
  // Cancel and a dialog that could not be shown both end here as null, before the caller's display
  // name buffer is written.
  if (DialogBoxIndirectParamW(nullptr, b.Template(), info->hwndOwner, BrowseProc, reinterpret_cast<LPARAM>(&browse)) !=
      IDOK)
    return nullptr;
  if (info->pszDisplayName) {
    const size_t slash = browse.chosen.find_last_of(u'/');
    // The display name is the last part of the path: "/home/ann" gives "ann". The root is a single
    // character and is kept as "/", since the part after its slash would be empty.
    ks::wstring name = slash == ks::wstring::npos || browse.chosen.size() == 1 ? browse.chosen : browse.chosen.substr(slash + 1);
    // At most 259 characters plus the null are copied, so pszDisplayName must have room for 260.
    name.resize(std::min(name.size(), kMaxPath - 1));
    std::memcpy(info->pszDisplayName, name.c_str(), (name.size() + 1) * sizeof(WCHAR));
  }
  // The block holds the whole path and its null: "/home" takes 6 WCHARs. It belongs to the caller
  // and must be released with free.
  auto* list = static_cast<ITEMIDLIST*>(std::malloc((browse.chosen.size() + 1) * sizeof(WCHAR)));
  if (!list) return nullptr;
  std::memcpy(list->path, browse.chosen.c_str(), (browse.chosen.size() + 1) * sizeof(WCHAR));
  return list;
}

// The caller's buffer needs room for 260 characters. A longer path is cut to 259 and still returns
// TRUE, and the null is written separately because the cut copy does not include one.
BOOL SHGetPathFromIDListW(PCIDLIST_ABSOLUTE list, WCHAR* path) {
  if (!list || !path) return FALSE;
  const ks::wstring_view text = ks::WView(list->path);
  const size_t count = std::min(text.size(), kMaxPath - 1);
  std::memcpy(path, text.data(), count * sizeof(WCHAR));
  path[count] = 0;
  return TRUE;
}
