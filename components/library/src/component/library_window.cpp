// The Library window: building its children once, placing them, the
// per-user layout settings, showing, the window timers, painting the
// status strip and dragging the split bar.
#include <cstdio>

#include "app/iks_app_private.h"
#include "components/library/src/commandbar/ks3_dr_command_bar_window.h"
#include "components/library/src/component/ks3_design_repository_component.h"
#include "components/library/src/component/library_layout.h"
#include "components/library/src/items/ks3_dr_item.h"
#include "components/library/src/ks3_dr_task_list_progress_dlg.h"
#include "components/library/src/library_texts.h"
#include "components/library/src/vel_control.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/text.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/header_control.h"
#include "platform/ui/input_state.h"
#include "platform/ui/list_view.h"
#include "platform/ui/paint.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/window.h"
#include "utility/ui/vel_message_dlg.h"
#include "utility/ui/vel_split_bar.h"
#include "utility/vel_app_management.h"
#include "utility/vel_error.h"
#include "utility/vel_reg_key.h"

namespace ksdrep {
namespace {

constexpr const WCHAR* kLayoutKey = u"Workspace\\Library";
constexpr const WCHAR* kSplitValue = u"SplitBarPos";
constexpr const WCHAR* kColumnsValue = u"FilesList Columns";
constexpr const WCHAR* kSortValue = u"FilesList Sort";
constexpr DWORD kLayoutAccess = 0x2001F;  // read and write
constexpr int kStripHeight = 30;

// One flag for the process: a timer handler of any Library component runs
// while no other does.
bool g_timerGuard = false;

// Up to four "%ld" numbers separated by commas; the parsed count.
int ParseColumns(const WCHAR* text, long out[4]) {
  const std::string narrow = ks::ToUtf8(ks::WView(text));
  return std::sscanf(narrow.c_str(), "%ld,%ld,%ld,%ld", &out[0], &out[1], &out[2], &out[3]);
}

}  // namespace

bool KS3_DesignRepositoryComponent::TimerGuardHeld() { return g_timerGuard; }

// --- settings ---

void KS3_DesignRepositoryComponent::LoadLayoutSettings() {
  m_splitPosition = kDefaultSplit;
  m_columnWidths = kDefaultColumns;
  // Shift held as the Library starts: the defaults for this run.
  if (GetAsyncKeyState(VK_SHIFT) & 0x8000) return;
  VelAppManagement apps;
  if (!apps.SelectApplication(kProductName, HKEY_CURRENT_USER, KEY_ALL_ACCESS)) return;
  VelRegKey key;
  if (!key.Open(apps.ApplicationKey(), kLayoutKey, KEY_READ)) return;
  WCHAR text[256] = {};
  if (key.QueryString(kSplitValue, text, 256, nullptr)) {
    const long split = LibraryNumber(text);
    m_splitPosition = split > 0 ? static_cast<int>(split) : kDefaultSplit;
  }
  if (key.QueryString(kColumnsValue, text, 256, nullptr)) {
    long widths[4] = {};
    const int parsed = ParseColumns(text, widths);
    for (int i = 0; i < parsed && i < 4; ++i) m_columnWidths[static_cast<size_t>(i)] = static_cast<int>(widths[i]);
  }
  if (key.QueryString(kSortValue, text, 256, nullptr)) m_sortState = static_cast<int>(LibraryNumber(text));
}

void KS3_DesignRepositoryComponent::SaveLayoutSettings() {
  VelAppManagement apps;
  if (!apps.SelectApplication(kProductName, HKEY_CURRENT_USER, KEY_ALL_ACCESS)) return;
  VelRegKey key;
  if (!key.Create(apps.ApplicationKey(), kLayoutKey, kLayoutAccess)) return;
  key.SetString(kSplitValue, ks::ToUtf16(std::to_string(m_splitPosition)).c_str());
  long widths[4];
  for (int c = 0; c < 4; ++c) {
    int width = m_columnWidths[static_cast<size_t>(c)];
    if (m_fileList) width = static_cast<int>(SendMessageW(m_fileList->GetHwnd(), LVM_GETCOLUMNWIDTH, c, 0));
    widths[c] = width < kMinColumnWidth ? kMinColumnWidth : width;
  }
  char columns[96];
  std::snprintf(columns, sizeof columns, "%ld,%ld,%ld,%ld", widths[0], widths[1], widths[2], widths[3]);
  key.SetString(kColumnsValue, ks::ToUtf16(columns).c_str());
  key.SetString(kSortValue, ks::ToUtf16(std::to_string(m_sortState)).c_str());
}

// --- building the window ---

void KS3_DesignRepositoryComponent::OnInitialize() {
  if (!IsInitialized() && !GetHwnd()) return;
  if (m_layoutBuilt) return;
  const HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  struct Restore {
    HCURSOR cursor;
    ~Restore() { SetCursor(cursor); }
  } restore{previous};
  const struct {
    void (KS3_DesignRepositoryComponent::*create)();
    UINT text;
  } kSteps[] = {{&KS3_DesignRepositoryComponent::CreateFolderTree, kTextTreeFailed},
                {&KS3_DesignRepositoryComponent::CreateFolderHeader, kTextHeaderFailed},
                {&KS3_DesignRepositoryComponent::CreateFileList, kTextListFailed}};
  for (const auto& step : kSteps) {
    try {
      (this->*step.create)();
    } catch (const VelError& error) {
      VelErrorBox(this, LibraryText(step.text).c_str(), nullptr, error, MB_ICONHAND);
      return;
    }
  }
  try {
    CreateCommandBar();
  } catch (const VelError& error) {
    VelErrorBox(this, LibraryText(kTextBarFailed).c_str(), nullptr, error, MB_ICONHAND);
    throw VelError(LibraryText(kTextBarFailed).c_str());
  }
  m_commandBar->Show(SW_SHOW, false);
  m_layoutBuilt = true;
  m_timersEnabled = true;
  LayoutChildren();
  InsertConnectedFolders();
}

void KS3_DesignRepositoryComponent::CreateFolderTree() {
  m_folderTree = std::make_unique<VelTreeControl>(GetApplication(), this, kTreeStyle);
  const HWND tree = m_folderTree->GetHwnd();
  AddControl(tree, TVN_KEYDOWN, &KS3_DesignRepositoryComponent::OnControlKeyDown);
  AddControl(tree, TVN_SELCHANGEDW, &KS3_DesignRepositoryComponent::OnTreeSelChanged);
  AddControl(tree, TVN_ITEMEXPANDINGW, &KS3_DesignRepositoryComponent::OnTreeItemExpanding);
  AddControl(tree, NM_RCLICK, &KS3_DesignRepositoryComponent::OnTreeRightClick);
}

void KS3_DesignRepositoryComponent::CreateFolderHeader() {
  m_folderHeader = std::make_unique<VelHeaderControl>(GetApplication(), this, kHeaderStyle);
  ks::wstring title = LibraryText(kTextFoldersHeader);
  HDITEMW item{};
  item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
  item.cxy = 500;
  item.pszText = title.data();
  item.fmt = HDF_STRING;
  SendMessageW(m_folderHeader->GetHwnd(), HDM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

void KS3_DesignRepositoryComponent::CreateFileList() {
  m_fileList = std::make_unique<VelListControl>(GetApplication(), this, kListStyle);
  const HWND list = m_fileList->GetHwnd();
  const struct {
    UINT text;
    int format;
  } kColumns[] = {{kTextNameColumn, LVCFMT_LEFT},
                  {kTextSizeColumn, LVCFMT_RIGHT},
                  {kTextTypeColumn, LVCFMT_LEFT},
                  {kTextModifiedColumn, LVCFMT_LEFT}};
  for (int c = 0; c < 4; ++c) {
    ks::wstring title = LibraryText(kColumns[c].text);
    LVCOLUMNW column{LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM, kColumns[c].format,
                     m_columnWidths[static_cast<size_t>(c)], title.data(), 0, c, 0, 0};
    ListView_InsertColumn(list, c, &column);
  }
  AddControl(list, LVN_KEYDOWN, &KS3_DesignRepositoryComponent::OnControlKeyDown);
  AddControl(list, LVN_ITEMACTIVATE, &KS3_DesignRepositoryComponent::OnFileActivate);
  AddControl(list, LVN_ITEMCHANGED, &KS3_DesignRepositoryComponent::OnFileSelectionChanged);
  AddControl(list, NM_RCLICK, &KS3_DesignRepositoryComponent::OnFileListRightClick);
  AddControl(list, LVN_COLUMNCLICK, &KS3_DesignRepositoryComponent::OnColumnClick);
  PrepareRowBitmaps();
}

void KS3_DesignRepositoryComponent::CreateCommandBar() {
  m_commandBar = std::make_unique<KS3_DRCommandBarWindow>(GetApplication(), this);
  m_commandBar->SetUpCommandBars();
}

void KS3_DesignRepositoryComponent::InsertConnectedFolders() {
  if (!m_folderTree) return;
  try {
    for (const auto& [key, folder] : m_connectedFolders) {
      if (folder->GetTreeItem()) continue;
      SetClientMessage(LibraryFormat(kTextAddingFolder, {folder->GetName()}).c_str());
      folder->InsertInTree(m_folderTree.get(), TVI_ROOT, true);
    }
  } catch (const VelError& error) {
    VelErrorBox(this, LibraryText(kTextFolderFailed).c_str(), nullptr, error, MB_ICONHAND);
  }
}

void KS3_DesignRepositoryComponent::OnDrawItem(int, DRAWITEMSTRUCT* item) {
  if (item && m_fileList && item->hwndItem == m_fileList->GetHwnd()) DrawFileRow(item);
}

int KS3_DesignRepositoryComponent::BarHeight() const { return m_commandBar ? m_commandBar->GetBarHeight() : 0; }

int KS3_DesignRepositoryComponent::HeaderHeight() const {
  if (!m_folderHeader) return 0;
  RECT area{0, 0, GetWidth(), GetHeight()};
  WINDOWPOS place{};
  HDLAYOUT layout{&area, &place};
  SendMessageW(m_folderHeader->GetHwnd(), HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
  return place.cy + kHeaderOverlap;
}

void KS3_DesignRepositoryComponent::LayoutChildren() {
  if (!m_layoutBuilt) return;
  const LibraryLayout at = LayOutLibrary(GetWidth(), GetHeight(), BarHeight(), HeaderHeight(), m_splitPosition);
  auto place = [](VelWinBase* child, const RECT& r) {
    if (child && child->GetHwnd()) MoveWindow(child->GetHwnd(), r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  };
  place(m_commandBar.get(), at.bar);
  place(m_folderHeader.get(), at.header);
  place(m_folderTree.get(), at.tree);
  place(m_fileList.get(), at.list);
  m_splitBar->SetLimits(0, 0, kStripHeight, BarHeight());
}

void KS3_DesignRepositoryComponent::OnSize() {
  VelChildWindow::OnSize();
  LayoutChildren();
}

void KS3_DesignRepositoryComponent::SetLargeToolbars(bool large) {
  if (!m_commandBar) return;
  m_commandBar->SetLargeIcons(large);
  LayoutChildren();
}

// --- showing ---

void KS3_DesignRepositoryComponent::OnShow(int nCmdShow) {
  SetClientMessage(LibraryText(kTextReady).c_str());
  if (nCmdShow == SW_HIDE) return;
  for (VelWinBase* child : std::initializer_list<VelWinBase*>{m_folderTree.get(), m_folderHeader.get(), m_fileList.get()})
    if (child) child->Show(SW_SHOW, false);
  if (GetHwnd())
    SetTimer(GetHwnd(), m_startupPending ? kStartupTimer : kRestoreTimer,
             m_startupPending ? kStartupDelay : kRestoreDelay, nullptr);
}

void KS3_DesignRepositoryComponent::OnShown(int nCmdShow) {
  if (nCmdShow != SW_HIDE) {
    if (GetHwnd()) SetFocus(GetHwnd());
    HostUpdateInterface();
    return;
  }
  // A hide lets the last run's progress dialog go; one still held elsewhere
  // is told, and the hide goes on.
  if (!ReleaseProgressDialog()) ShowBox(LibraryText(kTextHideInUse).c_str(), nullptr, nullptr, MB_ICONHAND);
}

// --- timers ---

void KS3_DesignRepositoryComponent::StartupLoad() {
  if (m_startupPending) {
    for (VelWinBase* child : std::initializer_list<VelWinBase*>{m_folderTree.get(), m_fileList.get()})
      if (child) EnableWindow(child->GetHwnd(), FALSE);
    HostSetBusy(true);
    SetClientMessage(LibraryText(kTextLoadingFolders).c_str());
    CreateMy3DFolder();
    LoadConnections();
    LinkMy3DFolder();
    InsertConnectedFolders();
    m_startupPending = false;
  }
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  if (GetHwnd()) InvalidateRect(GetHwnd(), nullptr, TRUE);
  for (VelWinBase* child : std::initializer_list<VelWinBase*>{m_folderTree.get(), m_fileList.get()})
    if (child) EnableWindow(child->GetHwnd(), TRUE);
  HostSetBusy(false);
  SetClientMessage(LibraryText(kTextReady).c_str());
  if (GetHwnd()) SetTimer(GetHwnd(), kCommandRefreshTimer, kCommandRefreshDelay, nullptr);
}

void KS3_DesignRepositoryComponent::OnTimer(UINT_PTR id) {
  if (!m_timersEnabled) return;
  const HWND window = GetHwnd();
  if (g_timerGuard) {
    if (id != kCommandRefreshTimer && window) KillTimer(window, id);
    return;
  }
  g_timerGuard = true;
  struct Release {
    ~Release() { g_timerGuard = false; }
  } release;
  switch (id) {
    case kStartupTimer:
      if (window) KillTimer(window, id);
      StartupLoad();
      break;
    case kCommandRefreshTimer:
      if (window) KillTimer(window, id);
      break;
    case kRestoreTimer:
      if (m_layoutBuilt) {
        RestoreConnectionsInTree();
        if (window) KillTimer(window, id);
      }
      break;
    case kTaskListTimer:
      if (window) KillTimer(window, id);
      RunPendingTaskList();
      HostSetBusy(false);
      break;
    default:
      g_timerGuard = false;
      KS3_BaseComponent::OnTimer(id);
      break;
  }
  // The common tail: the file list's selection and the command states.
  RefreshSelection();
}

// --- painting and the split bar ---

void KS3_DesignRepositoryComponent::OnDraw(HDC dc) {
  if (!GetHwnd()) return;
  HDC buffer = BeginBufferedPaint(dc);
  {
    Gdiplus::Graphics graphics(buffer);
    DrawStatusStrip(&graphics);
    m_splitBar->Draw(&graphics);
  }
  EndBufferedPaint(dc);
  for (VelWinBase* child : std::initializer_list<VelWinBase*>{m_folderHeader.get(), m_folderTree.get(), m_fileList.get()})
    if (child && child->GetHwnd()) InvalidateRect(child->GetHwnd(), nullptr, TRUE);
}

void KS3_DesignRepositoryComponent::DrawStatusStrip(Gdiplus::Graphics* graphics) {
  if (!graphics) return;
  const auto width = static_cast<Gdiplus::REAL>(GetWidth());
  const auto height = static_cast<Gdiplus::REAL>(GetHeight());
  const auto top = height - static_cast<Gdiplus::REAL>(BarHeight()) - kStripHeight;
  const Gdiplus::SolidBrush back{Gdiplus::Color(kStripColour)};
  graphics->FillRectangle(&back, 0.0f, top, width, height - top);
  const WCHAR* message = GetClientMessage();
  if (!message || !*message) return;
  static const Gdiplus::Font font(Gdiplus::FontFamily::GenericSansSerif(), 12.0f, Gdiplus::FontStyleRegular,
                                  Gdiplus::UnitPixel);
  const Gdiplus::RectF layout{5.0f, height - 25.0f, width - 10.0f, 20.0f};
  const Gdiplus::Pen outline(Gdiplus::Color(0xFFBEBEBE), 1.0f);
  graphics->DrawRectangle(&outline, layout.X, layout.Y, layout.Width, layout.Height);
  const Gdiplus::Pen light(Gdiplus::Color(0xFFDCDCDC), 1.0f);
  graphics->DrawLine(&light, 6.0f, height - 24.0f, width - 4.0f, height - 24.0f);
  graphics->DrawLine(&light, 6.0f, height - 24.0f, 6.0f, height - 4.0f);
  Gdiplus::StringFormat format(Gdiplus::StringFormatFlagsNoWrap);
  format.SetAlignment(Gdiplus::StringAlignmentNear);
  format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  format.SetTrimming(Gdiplus::StringTrimmingEllipsisPath);
  const Gdiplus::SolidBrush ink{Gdiplus::Color(0xFF00000A)};
  graphics->DrawString(message, -1, &font, layout, &format, &ink);
}

void KS3_DesignRepositoryComponent::OnMouseMove(int x, int y) {
  if (m_startupPending) {
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    return;
  }
  m_splitBar->OnMouseMove(x, y);
}

void KS3_DesignRepositoryComponent::OnLButtonDown(int x, int y) { m_splitBar->OnLButtonDown(x, y); }

void KS3_DesignRepositoryComponent::OnLButtonUp(int, int) {
  const bool dragged = m_splitBar->IsDragging();
  m_splitBar->OnLButtonUp();
  if (!dragged) return;
  m_splitPosition = m_splitBar->GetPosition();
  LayoutChildren();
}

}  // namespace ksdrep
