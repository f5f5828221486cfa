/*
 * Builds a filter list, shows the common open or save dialog with a child template, and answers
 * that template's messages. RunCommonDialog passes the object through lCustData; HookProc stores
 * it in the child window at WM_INITDIALOG and routes later messages to virtual methods.
 * CDN_INITDONE starts the layout and the folder bar, WM_SIZE stretches the bar after that, and
 * CDN_FILEOK reads the state and validates the choice. m_window is the child template, so the
 * common dialog's own controls are reached through its parent.
 */
#include "framework/src/dialogs/ks3_get_file_dialog_base.h"

#include <algorithm>
#include <array>

#include "framework/src/ks3_base_component.h"
#include "framework/src/ks3_base_texts.h"
#include "import/tarnel/itarnel.h"
#include "import/tarnel/tarnel_ids.h"
#include "platform/base/file.h"
#include "platform/base/shell_folder.h"
#include "platform/com/activation.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/window.h"
#include "utility/vel_dll_version.h"
#include "utility/vel_special_folders.h"

namespace {

constexpr DWORD kFolderBarStyle = 0xAB00;  // tooltips, wrapable, flat, custom erase, transparent
constexpr int kFolderBarSide = 32;

// One folder bar button: its command and text, its icon, its folder.
struct FolderButton {
  // Doubles as the id of the button's text in the resource module.
  WORD command;
  const WCHAR* text;
  WORD icon;
  int folder;  // a CSIDL, -1 for My 3D
};
constexpr std::array<FolderButton, 4> kFolderButtons = {{
    {KS3_GetFileDialogBase::kMy3DButton, u"My 3D", 131, -1},
    {KS3_GetFileDialogBase::kDesktopButton, u"Desktop", 104, CSIDL_DESKTOPDIRECTORY},
    {KS3_GetFileDialogBase::kMyComputerButton, u"My Computer", 103, CSIDL_DRIVES},
    {KS3_GetFileDialogBase::kNetworkButton, u"My Network Places", 101, CSIDL_NETWORK},
}};

// Null counts as empty. The strict comparison leaves room for the terminator: a buffer of 260
// takes at most 259 characters.
bool Fits(const WCHAR* text, size_t buffer) { return !text || ks::WView(text).size() < buffer; }

// Makes no length check, so callers test with Fits first or pass a target as long as the source
// buffer.
void CopyInto(WCHAR* target, const WCHAR* text) {
  const ks::wstring_view view = text ? ks::WView(text) : ks::wstring_view();
  std::copy(view.begin(), view.end(), target);
  target[view.size()] = 0;
}

// The extensions of an importer: its answer split at ';' and blanks.
std::vector<ks::wstring> Split(ks::wstring_view text, ks::wstring_view separators) {
  std::vector<ks::wstring> parts;
  ks::wstring part;
  // The separator added at the end flushes the last part, and empty parts are dropped: "a;;b"
  // gives "a" and "b".
  for (WCHAR c : ks::wstring(text) + separators.front()) {
    if (separators.find(c) != ks::wstring_view::npos) {
      if (!part.empty()) parts.push_back(std::move(part));
      part.clear();
    } else {
      part += c;
    }
  }
  return parts;
}

RECT WindowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

// A window's client area in screen coordinates: where the child template
// lies, the layer keeping it at the dialog's client size.
RECT ClientOnScreen(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  // A client rectangle starts at 0,0, so its right and bottom are the width and height to add to
  // the converted corner.
  POINT corner{0, 0};
  ClientToScreen(window, &corner);
  return RECT{corner.x, corner.y, corner.x + r.right, corner.y + r.bottom};
}

}  // namespace

// The image list is owned here and destroyed; the window belongs to the template and is only
// forgotten. Clearing the handle lets the destructor call this again after RunCommonDialog has.
void KS3_FolderBar::Reset() {
  if (images) ImageList_Destroy(images);
  images = nullptr;
  window = nullptr;
}

KS3_GetFileDialogBase::KS3_GetFileDialogBase(KS3_BaseComponent* owner)
    : m_owner(owner ? owner->GetHwnd() : nullptr), m_resources(nullptr) {
  Init();
}

KS3_GetFileDialogBase::~KS3_GetFileDialogBase() = default;

// Puts the texts, the filter and the filter choice back to their defaults. Extra filters stay
// until ClearFilterList.
void KS3_GetFileDialogBase::Init() {
  m_resourceModule = VelResModule(KS3_BaseResources::kFileName);
  m_resources = m_resourceModule.Handle();
  m_file[0] = m_defaultExtension[0] = m_title[0] = 0;
  BuildFilter(kAllFilesFilter);
  m_selectLastFilter = false;
}

bool KS3_GetFileDialogBase::SetTitle(const WCHAR* text) {
  if (!Fits(text, kTitleLength + 1)) return false;
  CopyInto(m_title, text);
  return true;
}

bool KS3_GetFileDialogBase::SetFileName(const WCHAR* text) {
  if (!Fits(text, kFileLength)) return false;
  CopyInto(m_file, text);
  return true;
}

void KS3_GetFileDialogBase::GetFileName(WCHAR* buffer) const {
  if (buffer) CopyInto(buffer, m_file);
}

bool KS3_GetFileDialogBase::SetDefaultExtension(const WCHAR* text) {
  if (!Fits(text, kExtensionLength)) return false;
  CopyInto(m_defaultExtension, text);
  return true;
}

bool KS3_GetFileDialogBase::IsReadOnlyFile() const {
  const DWORD attributes = GetFileAttributesW(m_file);
  // INVALID_FILE_ATTRIBUTES has all bits set, so it must be ruled out before the read-only bit is
  // tested. A file that does not exist yet therefore counts as not read-only.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

// Only remembers the pair; it reaches the dialog at the next BuildFilter with kExtraFilters.
void KS3_GetFileDialogBase::AddExtraFilter(const WCHAR* description, const WCHAR* pattern) {
  m_extraFilters.emplace_back(ks::wstring(ks::WView(description)), ks::wstring(ks::WView(pattern)));
}

// Replaces m_filter and m_filterCount. The order of the tests below fixes the order of the
// filters, whatever the flags, and the count is in pairs, not texts.
void KS3_GetFileDialogBase::BuildFilter(int flags) {
  ks::wstring list;
  int count = 0;
  bool full = false;
  // A pair and its terminators, and the list's closing one, must fit.
  const auto add = [&](const ks::wstring& description, const ks::wstring& pattern) {
    // The 3 covers the two terminators of the pair and the closing one. "All Files (*.*)" with
    // "*.*" needs 15 + 3 + 3 = 21 characters in an empty list. Once a pair fails, `full` keeps out
    // later ones too, even shorter ones that would fit.
    if (full || list.size() + description.size() + pattern.size() + 3 > kFilterLength) {
      full = true;
      return;
    }
    list += description + u'\0' + pattern + u'\0';
    ++count;
  };
  if (flags & kProductFilter) add(KS3_LoadText(m_resourceModule, 111, u"Kestrane Files (*.3D)"), u"*.3D");
  if (flags & kImageFilter)
    add(KS3_LoadText(m_resourceModule, 124,
                     u"Image Files (*.BMP;*.DIB;*.GIF;*.JPG;*.JPEG;*.PNG;*.TIF;*.TIFF;*.EXIF;*.EMF;*.WMF)"),
        u"*.BMP;*.DIB;*.GIF;*.JPG;*.JPEG;*.PNG;*.TIF;*.TIFF;*.EXIF;*.EMF;*.WMF");
  if (flags & kExtraFilters)
    for (const auto& [description, pattern] : m_extraFilters) add(description, pattern);
  if (flags & kImporterFilters) {
    ks::ComPtr<ITarnel> manager;
    ks::Bstr installed;
    // When the manager cannot be created or gives no list, the importer filters are left out and
    // the rest of the filter is still built.
    if (SUCCEEDED(CoCreateInstance(CLSID_ImportManager2, nullptr, CLSCTX_ALL, IID_ITarnel, manager.PutVoid())) &&
        manager && SUCCEEDED(manager->GetInstalledImporters(installed.Out()))) {
      for (const ks::wstring& name : Split(installed.Str(), u";")) {
        if (name == u"QVM") continue;
        ks::Bstr extensions;
        manager->GetImporterExtensions(ks::Bstr(name.c_str()), extensions.Out());
        const bool numbered = name == u"PROE" || name == u"PROEG";
        ks::wstring patterns;
        for (const ks::wstring& extension : Split(extensions.Str(), u"; \t")) {
          if (!patterns.empty()) patterns += u';';
          // The star goes straight before the extension, so the extension brings its own dot. For
          // PROE, ".prt" gives "*.prt;*.prt.*", which also matches "a.prt.3".
          patterns += u"*" + extension;
          if (numbered) patterns += u";*" + extension + u".*";
        }
        add(KS3_FormatText(m_resourceModule, 112, u"%1 Files", {name.c_str()}) + u" (" + patterns + u")", patterns);
      }
    }
  }
  if (flags & kAllFilesFilter) add(KS3_LoadText(m_resourceModule, 110, u"All Files (*.*)"), u"*.*");
  // Copied by iterator because the list contains terminators, where a C string copy would stop.
  // The test in `add` keeps the list at 4999 characters or fewer, so the closing terminator fits.
  std::copy(list.begin(), list.end(), m_filter);
  m_filter[list.size()] = 0;  // the closing empty text
  m_filterCount = count;
}

// Blocks until the dialog closes; HookProc runs inside this call. m_file is both the name first
// shown and the buffer that receives the choice.
bool KS3_GetFileDialogBase::RunCommonDialog(bool save, WORD templateId, DWORD flags, DWORD filterIndex) {
  OPENFILENAMEW ofn{};
  // This size ends the structure before pvReserved, dwReserved and FlagsEx, so those members are
  // not read.
  ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
  ofn.hwndOwner = m_owner;
  ofn.hInstance = m_resources;
  ofn.lpstrFilter = m_filter;
  ofn.nFilterIndex = filterIndex;
  ofn.lpstrFile = m_file;
  ofn.nMaxFile = kFileLength;
  ofn.lpstrTitle = m_title;
  // Null, not an empty text, tells the dialog to append no extension.
  ofn.lpstrDefExt = m_defaultExtension[0] ? m_defaultExtension : nullptr;
  ofn.lCustData = reinterpret_cast<LPARAM>(this);
  ofn.lpfnHook = HookProc;
  ofn.lpTemplateName = MAKEINTRESOURCEW(templateId);
  ofn.Flags = flags;
  const bool chosen = (save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn)) != FALSE;
  // The child window is gone by now. A null m_window and a false m_started bring the object back
  // to its state before the dialog, so it can run again.
  m_window = nullptr;
  m_started = false;
  m_hasFolderBar = false;
  m_folderBar.Reset();
  return chosen;
}

// Overrides a filter or default extension the caller set earlier; only a title already set is
// kept.
void KS3_GetFileDialogBase::PrepareSaveDialog(UINT titleText, const WCHAR* defaultTitle) {
  BuildFilter(kProductFilter);
  SetDefaultExtension(u"3D");
  if (!m_title[0]) SetTitle(KS3_LoadText(m_resourceModule, titleText, defaultTitle).c_str());
}

bool KS3_GetFileDialogBase::AcceptsWritableFile() {
  // Tests m_file, the same buffer the dialog was given as lpstrFile.
  if (!IsReadOnlyFile()) return true;
  MessageBoxW(m_window,
              KS3_LoadText(m_resourceModule, 1034, u"The file cannot be replaced because it is read only.").c_str(),
              u"", MB_OK | MB_ICONERROR);
  return false;
}

UINT_PTR KS3_GetFileDialogBase::HookProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_INITDIALOG) {
    // For WM_INITDIALOG, `l` points to the structure filled in RunCommonDialog, and lCustData
    // leads back to the object.
    auto* dialog = reinterpret_cast<KS3_GetFileDialogBase*>(reinterpret_cast<OPENFILENAMEW*>(l)->lCustData);
    SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(dialog));
    dialog->m_window = window;
    dialog->m_started = false;
    dialog->OnInitDialog();
    return TRUE;
  }
  auto* dialog = reinterpret_cast<KS3_GetFileDialogBase*>(GetWindowLongPtrW(window, DWLP_USER));
  // Messages such as WM_SETFONT arrive before WM_INITDIALOG has stored the object and are left to
  // default handling.
  if (!dialog) return FALSE;
  switch (message) {
    case WM_SIZE:
      // Sizes that arrive before OnInitDone has set m_started are ignored, including the one its
      // own SetWindowPos causes.
      if (dialog->m_started) dialog->OnSize();
      return FALSE;
    case WM_NOTIFY:
      return dialog->OnNotify(reinterpret_cast<const OFNOTIFYW*>(l));
    case WM_COMMAND:
      return dialog->OnCommand(w) ? TRUE : FALSE;
  }
  return FALSE;
}

void KS3_GetFileDialogBase::OnInitDialog() {
  ShowState();
  ApplyState();
}

UINT_PTR KS3_GetFileDialogBase::OnNotify(const OFNOTIFYW* notification) {
  if (!notification) return FALSE;
  if (notification->hdr.code == CDN_INITDONE) {
    OnInitDone();
  } else if (notification->hdr.code == CDN_FILEOK) {
    // The controls are read first so that Validate judges what the user sees now.
    ReadState();
    if (!Validate()) {
      // The dialog stays open only when the message result is non-zero and the hook also returns
      // non-zero.
      SetWindowLongPtrW(m_window, DWLP_MSGRESULT, 1);
      return TRUE;
    }
  }
  return FALSE;
}

void KS3_GetFileDialogBase::OnInitDone() {
  m_hasFolderBar = GetDlgItem(m_window, kFolderBarControl) != nullptr;
  // Measured before the child is resized, while the bar still has its height from the template.
  MeasureFolderBar();
  const RECT dialog = ClientOnScreen(GetParent(m_window));
  SetWindowPos(m_window, nullptr, 0, 0, dialog.right - dialog.left, dialog.bottom - dialog.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_started = true;
  PlaceControls();
  if (m_hasFolderBar) InitFolderBar(m_window);
  CenterOnScreen(GetParent(m_window));
}

void KS3_GetFileDialogBase::MeasureFolderBar() {
  if (!m_hasFolderBar) return;
  const RECT bar = WindowRect(GetDlgItem(m_window, kFolderBarControl));
  const RECT dialog = ClientOnScreen(GetParent(m_window));
  // The space above the bar plus the space below it. With 10 above and 30 below the margin is 40,
  // and OnSize then gives the bar 360 in a window 400 high.
  m_folderBarMargin = (bar.top - dialog.top) + (dialog.bottom - bar.bottom);
}

void KS3_GetFileDialogBase::PlaceControls() {
  if (!m_hasFolderBar) return;
  HWND dialog = GetParent(m_window);
  HWND label = GetDlgItem(dialog, kLookInLabel);
  HWND list = GetDlgItem(dialog, kLookInList);
  if (!label || !list) return;
  // The list takes the left edge of the label that gets hidden and keeps its own top, so it slides
  // left into the free space with its size unchanged.
  POINT at{WindowRect(label).left, WindowRect(list).top};
  ScreenToClient(dialog, &at);
  const RECT r = WindowRect(list);
  ShowWindow(label, SW_HIDE);
  MoveWindow(list, at.x, at.y, r.right - r.left, r.bottom - r.top, TRUE);
}

void KS3_GetFileDialogBase::CenterOnScreen(HWND window) {
  const RECT r = WindowRect(window);
  const int width = r.right - r.left, height = r.bottom - r.top;
  // Centers on the primary screen: a window 600 wide on a screen 1920 wide starts at 660.
  MoveWindow(window, (GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width,
             height, FALSE);
}

void KS3_GetFileDialogBase::OnSize() {
  if (!m_hasFolderBar) return;
  HWND bar = GetDlgItem(m_window, kFolderBarControl);
  const RECT r = WindowRect(bar), window = WindowRect(m_window);
  // Only the height follows the window; position and width stay as they are.
  SetWindowPos(bar, nullptr, 0, 0, r.right - r.left, (window.bottom - window.top) - m_folderBarMargin,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool KS3_GetFileDialogBase::OnCommand(WPARAM command) {
  // The high word carries the notification code, which is 0 for a click, so a larger value is some
  // other notification.
  if (command > 0xFFFF) return false;
  const auto id = static_cast<WORD>(command);
  // The range test relies on the four button ids being consecutive, 119 to 122.
  if (id < kMyComputerButton || id > kMy3DButton) return false;
  OnFolderButton(id);
  return true;
}

void KS3_GetFileDialogBase::InitFolderBar(HWND dialog) {
  const INITCOMMONCONTROLSEX init{sizeof init, ICC_BAR_CLASSES};
  InitCommonControlsEx(&init);
  m_folderBar.Reset();
  HWND bar = GetDlgItem(dialog, kFolderBarControl);
  if (!bar) return;
  m_folderBar.window = bar;
  RECT client{};
  GetClientRect(bar, &client);
  // Leaves 4 pixels of the bar's width free and never goes below 0: a client width of 84 gives
  // buttons of 80.
  const auto width = static_cast<WORD>(std::max<LONG>(0, client.right - 4));
  // The tool bar must know the structure size before any buttons are added.
  SendMessageW(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageW(bar, TB_SETBUTTONWIDTH, 0, MAKELPARAM(width, width));
  SetWindowLongPtrW(bar, GWL_STYLE, GetWindowLongPtrW(bar, GWL_STYLE) | kFolderBarStyle);
  ks::wstring texts;
  for (const FolderButton& button : kFolderButtons)
    texts += KS3_LoadText(m_resourceModule, button.command, button.text) + u'\0';
  // TB_ADDSTRINGW takes texts that each end in a terminator, with one more to close the list.
  texts += u'\0';
  const auto firstText = static_cast<INT_PTR>(SendMessageW(bar, TB_ADDSTRINGW, 0, reinterpret_cast<LPARAM>(texts.c_str())));
  SendMessageW(bar, TB_SETBITMAPSIZE, 0, MAKELPARAM(kFolderBarSide, kFolderBarSide));
  // Common controls version 6 draws 32-bit icons with their alpha channel; older ones need a mask.
  const bool modern = VelGetDllVersion(u"comctl32.dll") >= 0x00060000;
  m_folderBar.images =
      ImageList_Create(kFolderBarSide, kFolderBarSide, modern ? ILC_COLOR32 : ILC_COLOR24 | ILC_MASK, 10, 10);
  std::array<TBBUTTON, kFolderButtons.size()> buttons{};
  for (size_t i = 0; i < kFolderButtons.size(); ++i) {
    const FolderButton& button = kFolderButtons[i];
    HICON icon = LoadIconW(m_resources, MAKEINTRESOURCEW(button.icon));
    const int image = ImageList_AddIcon(m_folderBar.images, icon);
    if (icon) DestroyIcon(icon);
    // A folder this platform does not have (the network places) leaves its button disabled.
    const bool reachable = button.folder < 0 || !GetSpecialFolderPath(button.folder).empty();
    buttons[i].iBitmap = image;
    buttons[i].idCommand = button.command;
    buttons[i].fsState = reachable ? TBSTATE_ENABLED : 0;
    buttons[i].fsStyle = BTNS_CHECKGROUP;
    // The texts were added in table order, so button i uses firstText + i: if the first index is
    // 0, My Computer gets 2. A failed add returns -1, and the button then gets no text index.
    buttons[i].iString = firstText < 0 ? -1 : firstText + static_cast<INT_PTR>(i);
  }
  // The tool bar does not take ownership of the images; m_folderBar.Reset destroys them after the
  // dialog has closed.
  SendMessageW(bar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_folderBar.images));
  SendMessageW(bar, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
}

void KS3_GetFileDialogBase::OnFolderButton(WORD command) {
  switch (command) {
    case kMy3DButton: {
      WCHAR documents[MAX_PATH] = {};
      if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents))) return;
      ks::wstring folder = ks::wstring(ks::WView(documents)) + u"/" + VelSpecialFolders::kMy3DFolder;
      // The result is not tested, because the folder usually exists already.
      CreateDirectoryW(folder.c_str(), nullptr);
      folder += u"/";
      NavigateToPath(folder.c_str());
      return;
    }
    case kDesktopButton: BrowseToSpecialFolder(m_window, CSIDL_DESKTOPDIRECTORY); return;
    case kMyComputerButton: BrowseToSpecialFolder(m_window, CSIDL_DRIVES); return;
    case kNetworkButton: BrowseToSpecialFolder(m_window, CSIDL_NETWORK); return;
  }
}

// Types the path into the name field and presses the default button, which makes the dialog open
// that folder. SendMessageW returns after the press is handled, so the user's own text can then be
// put back.
void KS3_GetFileDialogBase::NavigateToPath(const WCHAR* path) {
  HWND dialog = GetParent(m_window);
  WCHAR typed[kFileLength] = {};
  GetDlgItemTextW(dialog, kFileNameField, typed, static_cast<int>(kFileLength));
  SetDlgItemTextW(dialog, kFileNameField, path);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  SetDlgItemTextW(dialog, kFileNameField, typed);
}

// Returns an empty text when the folder cannot be resolved, and does not create it. InitFolderBar
// disables the button on that answer.
ks::wstring KS3_GetFileDialogBase::GetSpecialFolderPath(int csidl) {
  WCHAR path[MAX_PATH] = {};
  return SHGetSpecialFolderPathW(nullptr, path, csidl, FALSE) ? ks::wstring(ks::WView(path)) : ks::wstring();
}

// The dialog's own way to a folder on this platform: the folder's path
// confirmed in the name field, as a typed one is.
void KS3_GetFileDialogBase::BrowseToSpecialFolder(HWND, int csidl) {
  ks::wstring folder = GetSpecialFolderPath(csidl);
  if (folder.empty()) return;
  // The closing slash marks a folder; a root that already ends in one is not given a second.
  if (folder.back() != u'/') folder += u'/';
  NavigateToPath(folder.c_str());
}
