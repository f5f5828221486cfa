// The framework's file dialogs: the common dialog with a child template of
// the framework's resource module "KS3BaseRes.dll", the hook that lays the
// template out, the folder shortcut bar along its side (control 1184:
// "My 3D", "Desktop", "My Computer", "My Network Places") and the filter
// list built from flag bits. KS3_GetOpenFileDialog, KS3_GetSaveAsFileDialog
// and KS3_GetSaveCopyFileDialog run it.
//
//   KS3_GetOpenFileDialog open(component);
//   open.BuildFilter(KS3_GetFileDialogBase::kProductFilter | KS3_GetFileDialogBase::kImporterFilters |
//                    KS3_GetFileDialogBase::kAllFilesFilter);
//   if (open.Run()) { WCHAR path[260]; open.GetFileName(path); ... }
//
// The filters, in this order: the suite's documents (flag 2), images (8),
// the extra filters (0x10), every installed importer of the import manager
// but the native one (4; PROE and PROEG also match numbered versions), all
// files (1); the list holds at most 5000 characters and ends before the
// first pair that does not fit. A setter given a text too long for its
// buffer refuses it and keeps the one before. A cancelled dialog leaves
// the file name as it was. The dialogs are modal on the UI thread.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/image_list.h"
#include "platform/ui/window_types.h"
#include "utility/vel_res_module.h"

class KS3_BaseComponent;

// The folder shortcut bar: the tool bar of the template and its images.
struct KS3_FolderBar {
  HWND window = nullptr;
  HIMAGELIST images = nullptr;

  KS3_FolderBar() = default;
  KS3_FolderBar(const KS3_FolderBar&) = delete;
  KS3_FolderBar& operator=(const KS3_FolderBar&) = delete;
  ~KS3_FolderBar() { Reset(); }
  void Reset();
};

class KS3_GetFileDialogBase {
 public:
  static constexpr size_t kTitleLength = 255;
  static constexpr size_t kFileLength = 260;
  static constexpr size_t kExtensionLength = 256;
  static constexpr size_t kFilterLength = 5000;

  static constexpr int kAllFilesFilter = 0x01;
  static constexpr int kProductFilter = 0x02;
  static constexpr int kImporterFilters = 0x04;
  static constexpr int kImageFilter = 0x08;
  static constexpr int kExtraFilters = 0x10;

  static constexpr int kFolderBarControl = 1184;
  static constexpr int kLookInLabel = 1091;
  static constexpr int kLookInList = 1137;
  static constexpr int kFileNameField = 1152;
  // The bar's buttons: their commands and texts, and their icons.
  static constexpr WORD kMy3DButton = 122;
  static constexpr WORD kDesktopButton = 120;
  static constexpr WORD kMyComputerButton = 119;
  static constexpr WORD kNetworkButton = 121;

  explicit KS3_GetFileDialogBase(KS3_BaseComponent* owner);
  KS3_GetFileDialogBase(const KS3_GetFileDialogBase&) = delete;
  KS3_GetFileDialogBase& operator=(const KS3_GetFileDialogBase&) = delete;
  virtual ~KS3_GetFileDialogBase();

  // The operations, in slot order.
  virtual bool Run() = 0;
  virtual void ReadState() {}
  virtual void ShowState() {}
  virtual void ApplyState() {}
  virtual void CenterOnScreen(HWND window);
  virtual void PlaceControls();
  virtual void MeasureFolderBar();
  virtual void OnInitDialog();
  virtual void OnInitDone();
  // The hook's answer to a notification: non-zero keeps the dialog open.
  virtual UINT_PTR OnNotify(const OFNOTIFYW* notification);
  virtual void OnSize();
  virtual bool OnCommand(WPARAM command);
  virtual bool Validate() { return true; }

  void Init();
  bool SetTitle(const WCHAR* text);
  // The initial file (null clears it).
  bool SetFileName(const WCHAR* text);
  // Copies the path into `buffer`, which holds kFileLength characters.
  void GetFileName(WCHAR* buffer) const;
  bool SetDefaultExtension(const WCHAR* text);
  void SelectLastFilter(bool on) { m_selectLastFilter = on; }
  bool IsReadOnlyFile() const;
  void ClearFilterList() { m_extraFilters.clear(); }
  void AddExtraFilter(const WCHAR* description, const WCHAR* pattern);
  void BuildFilter(int flags);

  // The folder shortcut bar.
  void InitFolderBar(HWND dialog);
  void OnFolderButton(WORD command);
  void NavigateToPath(const WCHAR* path);
  static ks::wstring GetSpecialFolderPath(int csidl);
  void BrowseToSpecialFolder(HWND dialog, int csidl);

  const WCHAR* GetFilter() const { return m_filter; }
  int GetFilterCount() const { return m_filterCount; }
  const WCHAR* GetTitle() const { return m_title; }
  const WCHAR* GetDefaultExtension() const { return m_defaultExtension; }
  HWND GetWindow() const { return m_window; }
  bool HasFolderBar() const { return m_hasFolderBar; }
  HWND GetFolderBarWindow() const { return m_folderBar.window; }

  // The hook of every framework file dialog (the child template's procedure).
  static UINT_PTR HookProc(HWND window, UINT message, WPARAM w, LPARAM l);

 protected:
  // Runs the common dialog (save or open) with template `templateId`, the
  // flags and the filter index; true when the user chose a file.
  bool RunCommonDialog(bool save, WORD templateId, DWORD flags, DWORD filterIndex);
  const VelResModule& Resources() const { return m_resourceModule; }
  // The save dialogs' filter (the suite's documents), default extension
  // ("3D") and title (text `titleText` unless one was set).
  void PrepareSaveDialog(UINT titleText, const WCHAR* defaultTitle);
  // The save dialogs' test of the chosen file: an existing read-only one is
  // refused with text 1034 ("The file cannot be replaced because it is
  // read only.").
  bool AcceptsWritableFile();

  HWND m_owner;
  HINSTANCE m_resources;
  HWND m_window = nullptr;
  bool m_started = false;
  int m_folderBarMargin = 0;
  bool m_hasFolderBar = false;
  KS3_FolderBar m_folderBar;
  bool m_selectLastFilter = false;
  WCHAR m_title[kTitleLength + 1] = {};
  WCHAR m_file[kFileLength] = {};
  WCHAR m_defaultExtension[kExtensionLength] = {};
  WCHAR m_filter[kFilterLength] = {};
  int m_filterCount = 0;
  std::vector<std::pair<ks::wstring, ks::wstring>> m_extraFilters;

 private:
  VelResModule m_resourceModule;
};
