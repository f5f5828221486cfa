// The 3D viewer component's plain file-name dialog, the one its "SaveAs"
// verb shows: the common Open or Save dialog without the framework's
// template, with the component's own filter list.
//
//   ksviewer::ViewerNameDialog dialog;
//   dialog.SetInitialPath(u"/work/Bracket.3D");
//   WCHAR chosen[ksviewer::ViewerNameDialog::kFileLength];
//   if (dialog.RunSaveAs(window, chosen)) ... perform "SaveAs" with `chosen`
//
// The filters, in order: "All Files (*.*)" (not for Save As), "Kestrane
// Files (*.3D)" (unless SetNoNativeFiles), the extra filters in the order
// added, then one entry per format under HKEY_LOCAL_MACHINE
// "SOFTWARE\Orvane\Import Filters" (unless SetNoImportFilters): "<NAME>
// Files (*.ext1;*.ext2)" from the format's subkeys, PROE and PROEG also
// matching numbered versions (*.prt;*.prt.*). The list holds at most 5000
// characters with its terminators; an entry that does not fit is left out.
// Export shows the one filter given with SetExportFilter. A name chosen
// without an extension while the Kestrane filter is selected gets ".3D".
// Texts come from the framework's module "KS3BaseRes.dll" (110-112, the
// titles 116 Open, 115 Save As, 117 Export) with English defaults.
#pragma once

#include <utility>
#include <vector>

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/ui/window_types.h"

namespace ksviewer {

class ViewerNameDialog {
 public:
  static constexpr size_t kFileLength = 260;
  static constexpr size_t kFilterLength = 5000;
  enum Type { kOpen = 0, kSaveAs = 1, kExport = 2 };
  // OFN_HIDEREADONLY, FILEMUSTEXIST, EXPLORER, NODEREFERENCELINKS, LONGNAMES.
  static constexpr DWORD kOpenFlags = 0x381004;
  // OFN_OVERWRITEPROMPT, EXPLORER, NODEREFERENCELINKS, LONGNAMES.
  static constexpr DWORD kSaveFlags = 0x380002;

  // The path the dialog starts with (null: none). False, keeping the one
  // before, for a path of kFileLength characters or more.
  bool SetInitialPath(const WCHAR* path);
  void SetExportFilter(const WCHAR* text, const WCHAR* pattern);
  void SetNoImportFilters(bool on) { noImportFilters_ = on; }
  void SetNoNativeFiles(bool on) { noNativeFiles_ = on; }
  void AddFilter(const WCHAR* text, const WCHAR* pattern);

  // The dialog of `type` owned by `owner`; on a choice the path goes into
  // `result` (kFileLength characters) and true comes back; cancelled or
  // failed, `result` is left as it was.
  bool Run(HWND owner, WCHAR* result, Type type);
  bool RunSaveAs(HWND owner, WCHAR* result) { return Run(owner, result, kSaveAs); }

  // The filter list of the Open and Save As dialogs: pairs of text and
  // pattern, each zero-terminated, and the closing empty entry.
  ks::wstring BuildFilter(bool allFiles) const;

 private:
  ks::wstring fileName_;
  ks::wstring exportFilterText_;
  ks::wstring exportFilterPattern_;
  bool noImportFilters_ = false;
  bool noNativeFiles_ = false;
  std::vector<std::pair<ks::wstring, ks::wstring>> filters_;
};

}  // namespace ksviewer
