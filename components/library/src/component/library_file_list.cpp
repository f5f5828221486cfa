// The Library's file list: the selection it gives the commands, opening a
// file (double click or Return) and importing through the main program,
// the right click's menus, sorting by a column, showing the current
// folder's files, and drawing the owner-drawn rows with their pictures.
#include <algorithm>

#include "app/iks_app_private.h"
#include "components/library/src/component/ks3_design_repository_component.h"
#include "components/library/src/items/ks3_dr_item.h"
#include "components/library/src/library_texts.h"
#include "components/library/src/vel_control.h"
#include "platform/base/locale_strings.h"
#include "platform/base/wintime.h"
#include "platform/com/bstr.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text.h"
#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/graphics.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/list_view.h"
#include "utility/ui/vel_message_dlg.h"
#include "utility/vel_error.h"

namespace ksdrep {

namespace {

// Gives an empty pointer both for a null frame and for a frame without the interface, so callers
// test the result before using it.
ks::ComPtr<IKS_AppPrivate> HostOf(IUnknown* frame) {
  ks::ComPtr<IKS_AppPrivate> host;
  if (frame) frame->QueryInterface(IID_IKS_AppPrivate, host.PutVoid());
  return host;
}

// The wait cursor while it lives.
class FileListWait {
 public:
  // SetCursor hands back the cursor it replaces; the destructor puts that one back on every way
  // out of the scope, an exception included.
  FileListWait() : m_previous(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
  ~FileListWait() { SetCursor(m_previous); }

 private:
  HCURSOR m_previous;
};

// CompareStringW answers 1, 2 or 3, so taking off CSTR_EQUAL (2) leaves -1, 0 or 1: "abc" against
// "ABC" gives 0. The lengths of -1 mean null-terminated texts.
int CompareTexts(const WCHAR* a, const WCHAR* b) {
  return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a, -1, b, -1) - CSTR_EQUAL;
}

}  // namespace

// --- the selection ---

void KS3_DesignRepositoryComponent::ClearSelection() {
  m_selection.clear();
  // Row -1 addresses all the rows at once.
  if (m_fileList) ListView_SetItemState(m_fileList->GetHwnd(), -1, 0, LVIS_SELECTED);
  // The rows' change notifications rebuilt it on the way.
  m_selection.clear();
}

// Rebuilds the selection from the list's own row states, in row order, so the front is the topmost
// selected file. The entries are plain pointers taken from the rows' data and own nothing. The
// command states are updated even without a list, as the selection is then empty.
void KS3_DesignRepositoryComponent::RefreshSelection() {
  m_selection.clear();
  if (m_fileList) {
    const int rows = ListView_GetItemCount(m_fileList->GetHwnd());
    for (int row = 0; row < rows; ++row) {
      LVITEMW item{};
      if (m_fileList->GetRow(row, &item) && (item.state & LVIS_SELECTED) && item.lParam)
        m_selection.push_back(reinterpret_cast<KS3_DRFile*>(item.lParam));
    }
  }
  UpdateCommandStates();
}

// With several rows selected only the topmost file is opened. The selection is read again first,
// because the commands and this handler must see the same rows.
void KS3_DesignRepositoryComponent::OnFileActivate(LPARAM) {
  RefreshSelection();
  if (m_selection.empty()) return;
  KS3_DRFile* file = m_selection.front();
  file->SetViewed(true);
  file->Open();
}

void KS3_DesignRepositoryComponent::OnFileSelectionChanged(LPARAM) {
  // While a task list runs, changes in the list leave m_selection as it was.
  if (!m_taskListRunning) RefreshSelection();
}

void KS3_DesignRepositoryComponent::OnFileListRightClick(LPARAM data) {
  try {
    RefreshSelection();
    const int row = m_fileList->RowAtCursor();
    // A click beside the rows is meant for the folder. The tree's handler falls back to the
    // current folder when no tree item lies under the cursor.
    if (row < 0) {
      OnTreeRightClick(data);
      return;
    }
    LVITEMW item{};
    auto* file = m_fileList->GetRow(row, &item) ? reinterpret_cast<KS3_DRFile*>(item.lParam) : nullptr;
    if (!file) return;
    // A clicked row outside the selection becomes the whole selection, so the menu's commands act
    // on the file under the cursor; a click inside a multiple selection keeps all of it.
    if (std::find(m_selection.begin(), m_selection.end(), file) == m_selection.end()) m_selection = {file};
    if (!ReleaseProgressDialog()) throw VelError(LibraryText(kTextReleaseFailed).c_str());
    file->TrackContextMenu(GetHwnd());
    UpdateCommandStates();
    // The menu's command may have left a pending task list. It is started through the timer, so
    // the run begins after this handler has returned.
    if (m_pendingTaskList) {
      HostSetBusy(true);
      StartPendingTaskList(true);
    }
  } catch (const VelError& error) {
    VelErrorBox(this, nullptr, nullptr, error, MB_ICONHAND);
  }
}

// --- sorting ---

int CALLBACK KS3_DesignRepositoryComponent::CompareFiles(LPARAM first, LPARAM second, LPARAM component) {
  // The first two values are the rows' item data, the third is the component that SortFileRows
  // passes with the message.
  const auto* a = reinterpret_cast<const KS3_DRFile*>(first);
  const auto* b = reinterpret_cast<const KS3_DRFile*>(second);
  const auto* self = reinterpret_cast<const KS3_DesignRepositoryComponent*>(component);
  if (!a || !b || !self) return 0;
  // The size of m_sortState is the column's index plus 1 and its sign the direction; 0 means no
  // sorting.
  const int state = self->m_sortState;
  int order = 0;
  switch (state < 0 ? -state : state) {
    // The sort made the keys of the names or kinds (self->m_sortKeysMade).
    case 1:
      order = self->m_sortKeysMade ? a->GetSortKey().compare(b->GetSortKey()) : CompareTexts(a->GetName(), b->GetName());
      order = order < 0 ? -1 : order > 0 ? 1 : 0;
      break;
    case 3:
      order = self->m_sortKeysMade ? a->GetSortKey().compare(b->GetSortKey())
                                   : CompareTexts(a->GetTypeText(), b->GetTypeText());
      order = order < 0 ? -1 : order > 0 ? 1 : 0;
      break;
    case 4: order = CompareFileTime(&a->GetModified(), &b->GetModified()); break;
    // Larger files first; equal sizes are equal (a sort needs a strict order).
    case 2: order = a->GetSize() == b->GetSize() ? 0 : a->GetSize() < b->GetSize() ? 1 : -1; break;
    default: break;
  }
  // Only the sign turns the order round. For files of 10 and 20 bytes state 2 gives 1, so the
  // larger goes first; state -2 makes it -1 and the smaller goes first.
  return state < 0 ? -order : order;
}

void KS3_DesignRepositoryComponent::SortFileRows() {
  if (!m_fileList) return;
  const HWND list = m_fileList->GetHwnd();
  VelListControl::HeldRedraw held(m_fileList.get());
  const int key = m_sortState < 0 ? -m_sortState : m_sortState;
  // A sort by text compares each row's collation key, made once here.
  m_sortKeysMade = key == 1 || key == 3;
  // Each row's key is made once, where comparing the texts directly would repeat the locale work
  // in every comparison of the sort.
  if (m_sortKeysMade)
    for (int row = 0, rows = ListView_GetItemCount(list); row < rows; ++row) {
      LVITEMW item{};
      item.mask = LVIF_PARAM;
      item.iItem = row;
      if (ListView_GetItem(list, &item) && item.lParam) {
        auto* file = reinterpret_cast<KS3_DRFile*>(item.lParam);
        // Key 1 sorts by the name, key 3 by the kind. Both share the file's one sort key, so it
        // must be made afresh for each sort.
        file->SetSortKey(ks::CollationKey(key == 1 ? file->GetName() : file->GetTypeText(), NORM_IGNORECASE));
      }
    }
  // The message returns only when the sort is finished, so CompareFiles sees m_sortKeysMade still
  // set.
  SendMessageW(list, LVM_SORTITEMS, reinterpret_cast<WPARAM>(this), reinterpret_cast<LPARAM>(&CompareFiles));
  // The keys fit only the column and texts of this sort; with the flag off, CompareFiles goes back
  // to the texts themselves.
  m_sortKeysMade = false;
}

void KS3_DesignRepositoryComponent::OnColumnClick(LPARAM data) {
  const auto* click = reinterpret_cast<const NMLISTVIEW*>(data);
  if (!click || !m_fileList) return;
  // Counting from 1 lets the sign carry the direction even for the first column, whose index is 0.
  const int key = click->iSubItem + 1;
  m_sortState = m_sortToggle ? -key : key;
  SortFileRows();
  // The toggle is shared by all columns: clicking the first column and then the fourth gives 1 and
  // then -4.
  m_sortToggle = !m_sortToggle;
}

// --- the current folder ---

void KS3_DesignRepositoryComponent::ShowCurrentFolder() {
  if (!m_currentFolder || !m_fileList) return;
  // While updates are suspended nothing is listed here; the folder is only invalidated.
  if (m_suspendCommandUpdates) {
    m_currentFolder->Invalidate();
    return;
  }
  FileListWait wait;
  // Each busy state needs its release. The last line gives it on the normal way; when a VelError
  // leaves this method, the handler in OnTreeSelChanged does.
  HostSetBusy(true);
  if (m_currentFolder->FillFileList(m_fileList.get())) {
    m_currentFolder->ExpandInTree(m_folderTree.get());
    RefreshSelection();
  }
  // Only a folder at depth 0 shows a connection state. It is read after the fill and counts as
  // connected only if both files and subfolders are listed.
  if (m_currentFolder->GetDepth() == 0)
    m_currentFolder->ShowConnectionState(m_folderTree.get(),
                                         m_currentFolder->AreFilesListed() && m_currentFolder->AreSubfoldersListed());
  // The next column click sorts in the plain direction again, while the rows just filled keep the
  // order last chosen, its sign included.
  m_sortToggle = false;
  if (m_sortState != 0) SortFileRows();
  UpdateCommandStates();
  HostSetBusy(false);
}

// --- the host's verbs ---

bool KS3_DesignRepositoryComponent::AskHostForFile(KS3_DRFile& file, const WCHAR* verb, UINT statusText) {
  SetClientMessage(LibraryFormat(statusText, {file.GetName()}).c_str());
  file.GetLocation(m_lastLocation, 260);
  // The framework's parameter parser cannot carry a quote inside a quoted text.
  if (ks::WView(m_lastLocation).find(u'"') != ks::wstring_view::npos) {
    ShowBox(LibraryFormat(kTextQuoteRefused, {m_lastLocation}).c_str(), nullptr, nullptr, MB_ICONHAND);
    return false;
  }
  // The quotes keep a location with spaces together as one parameter, which RecordHistory later
  // reads back.
  const ks::wstring parameters = u"\"" + ks::wstring(ks::WView(m_lastLocation)) + u"\"";
  ks::ComPtr<IKS_AppPrivate> host = HostOf(GetMainFrameObject());
  if (!host) return false;
  VARIANT_BOOL taken = VARIANT_FALSE;
  const ks::Bstr verbText(verb), parameterText(parameters), info(u"");
  // The file counts as taken only if the call succeeded and the host also set the flag. Nothing
  // goes into the history before that.
  if (FAILED(host->Perform(verbText.Get(), parameterText.Get(), info.Get(), VARIANT_TRUE, &taken)) ||
      taken != VARIANT_TRUE)
    return false;
  // "AddDoc" is recorded as "Import", like every verb other than "Open".
  RecordHistory(ks::WView(verb) == u"Open" ? u"Open" : u"Import", parameters.c_str(), file.GetName());
  return true;
}

bool KS3_DesignRepositoryComponent::OpenFile(KS3_DRFile& file) { return AskHostForFile(file, u"Open", kTextOpening); }

// Both ways of importing show the same status text and differ only in the verb.
bool KS3_DesignRepositoryComponent::ImportFile(KS3_DRFile& file, bool addToDocument) {
  return AskHostForFile(file, addToDocument ? u"AddDoc" : u"Import", kTextImporting);
}

void KS3_DesignRepositoryComponent::RecordHistory(const WCHAR* verb, const WCHAR* parameters, const WCHAR* title) {
  KS3_Task task;
  task.ParseParameters(parameters);
  ks::wstring first;
  if (!task.FirstParameter(first)) return;
  if (first == u"(REMOTE)") {
    // A server location: the third parameter, never the logon's password.
    task.NextParameter(first);
    // The second parameter is read and overwritten by the third. Without a third there is no
    // location, and no entry is made.
    if (!task.NextParameter(first)) return;
  }
  ks::ComPtr<IKS_AppPrivate> host = HostOf(GetMainFrameObject());
  if (!host) return;
  const ks::Bstr verbText(verb), location(first), titleText(title);
  host->UpdateHistory(verbText.Get(), location.Get(), titleText.Get());
}

// --- drawing the rows ---

void KS3_DesignRepositoryComponent::PrepareRowBitmaps() {
  // Our own pictures: 1 to 3 documents (mine, mine and shared, another's),
  // 4 the publish option, 5 to 8 the publishing states (running, failed,
  // warning, done), 9 the mark of a .3D document.
  struct Picture {
    // The side of the square bitmap in pixels.
    int size;
    Gdiplus::ARGB fill;
    Gdiplus::ARGB edge;
    // True draws a sheet with three text lines, false a round dot.
    bool page;
  };
  // The order is fixed: DrawFileRow asks for a picture by its place here plus 1.
  static constexpr Picture kPictures[9] = {
      {16, 0xFFFFFFFF, 0xFF5A6B80, true}, {16, 0xFFDCE8F8, 0xFF2F5C9A, true}, {16, 0xFFF4EBD0, 0xFF8A6D1E, true},
      {8, 0xFF3FA34D, 0xFF1F6A2B, false}, {8, 0xFF3B82D6, 0xFF1D4F8F, false}, {8, 0xFFD64541, 0xFF8F1D1D, false},
      {8, 0xFFE8A23A, 0xFF8F5A12, false}, {8, 0xFF4FB35A, 0xFF226B2A, false}, {8, 0xFF7A4FC2, 0xFF45287A, false}};
  for (size_t i = 0; i < 9; ++i) {
    const Picture& p = kPictures[i];
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(p.size, p.size);
    Gdiplus::Graphics graphics(bitmap.get());
    // A fully transparent ground lets the row's colour, highlighted or not, show around the shape.
    graphics.Clear(Gdiplus::Color(0x00000000));
    const Gdiplus::SolidBrush fill{Gdiplus::Color(p.fill)};
    const Gdiplus::Pen edge(Gdiplus::Color(p.edge), 1.0f);
    const auto s = static_cast<Gdiplus::REAL>(p.size);
    if (p.page) {
      // At size 16 the sheet is 11 by 13 pixels from (2, 1), and its lines run from x 4 to 11 at y
      // 5, 8 and 11.
      graphics.FillRectangle(&fill, 2.0f, 1.0f, s - 5.0f, s - 3.0f);
      graphics.DrawRectangle(&edge, 2.0f, 1.0f, s - 5.0f, s - 3.0f);
      for (int line = 0; line < 3; ++line)
        graphics.DrawLine(&edge, 4.0f, 5.0f + 3.0f * line, s - 5.0f, 5.0f + 3.0f * line);
    } else {
      // One pixel less than the bitmap keeps the outline inside it.
      graphics.FillEllipse(&fill, 0.0f, 0.0f, s - 1.0f, s - 1.0f);
      graphics.DrawEllipse(&edge, 0.0f, 0.0f, s - 1.0f, s - 1.0f);
    }
    m_rowBitmaps[i] = std::move(bitmap);
  }
}

void KS3_DesignRepositoryComponent::DrawFileRow(DRAWITEMSTRUCT* draw) {
  if (!draw || !m_fileList) return;
  const HWND list = m_fileList->GetHwnd();
  const int row = static_cast<int>(draw->itemID);
  const auto* file = reinterpret_cast<const KS3_DRFile*>(draw->itemData);
  // Texts longer than 255 characters are cut, as each cell keeps room for its null.
  WCHAR cells[4][256] = {};
  for (int c = 0; c < 4; ++c) ListView_GetItemText(list, row, c, cells[c], 256);
  int widths[4];
  for (int c = 0; c < 4; ++c) widths[c] = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, c, 0));
  const RECT& r = draw->rcItem;
  const LONG left = r.left, top = r.top, bottom = r.bottom - 2;
  // Each column's right edge is the running sum of the widths before it.
  const LONG x1 = left + widths[0], x2 = x1 + widths[1], x3 = x2 + widths[2], x4 = x3 + widths[3];
  // The first 20 pixels of the name column are left for the pictures. With left 0 and widths 200
  // and 80 the name runs from 20 to 198 and the size, set to the right, ends at 274.
  RECT texts[4] = {{left + 20, top, x1 - 2, bottom}, {x1, top, x2 - 6, bottom}, {x2 + 6, top, x3, bottom},
                   {x3, top, x4, bottom}};
  const HDC dc = draw->hDC;
  const bool selected = (draw->itemState & ODS_SELECTED) != 0;
  // The ground comes first, since the texts are drawn transparently over it.
  FillRect(dc, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  // A file not opened yet is drawn in a bold copy of the font.
  HFONT bold = nullptr, previous = nullptr;
  if (file && !file->IsViewed()) {
    LOGFONTW font{};
    if (GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof font, &font)) {
      font.lfWeight = 700;
      bold = CreateFontIndirectW(&font);
      previous = static_cast<HFONT>(SelectObject(dc, bold));
    }
  }
  for (int c = 0; c < 4; ++c)
    DrawTextW(dc, cells[c], -1, &texts[c], DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX | (c == 1 ? DT_RIGHT : DT_LEFT));
  // The old font goes back before the copy is deleted, as a font must not be deleted while a
  // device context holds it.
  if (bold) {
    SelectObject(dc, previous);
    DeleteObject(bold);
  }
  if (selected && (draw->itemState & ODS_FOCUS)) FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWTEXT));
  // The texts are already drawn, so a row without a file, or one drawn before PrepareRowBitmaps
  // ran, merely lacks pictures.
  if (!file || !m_rowBitmaps[0]) return;
  Gdiplus::Graphics graphics(dc);
  auto picture = [&](int number, LONG x, LONG y) {
    Gdiplus::Bitmap* bitmap = m_rowBitmaps[static_cast<size_t>(number - 1)].get();
    // Giving the size in pixels keeps GDI+ from scaling the picture by its resolution.
    graphics.DrawImage(bitmap, static_cast<Gdiplus::REAL>(x), static_cast<Gdiplus::REAL>(y),
                       static_cast<Gdiplus::REAL>(bitmap->GetWidth()), static_cast<Gdiplus::REAL>(bitmap->GetHeight()));
  };
  // Another's file gets picture 3 whatever its reference count; one's own gets 2 from two
  // references up.
  picture(!file->IsMine() ? 3 : file->GetReferenceCount() > 1 ? 2 : 1, left, top + 2);
  const ks::wstring_view name = ks::WView(file->GetName());
  // The length test must come first, or the subtraction would wrap round for names under three
  // characters.
  if (name.size() >= 3 && ks::WToLower(name.substr(name.size() - 3)) == u".3d") picture(9, left + 4, top + 6);
  if (file->GetAutoPublish()) picture(4, left + 14, top);
  // Indexed by the publishing status: 2 draws picture 5, 3 draws 8, 4 draws 6 and 5 draws 7. Other
  // values draw nothing, and the range test keeps them out of the table.
  const int status[] = {0, 0, 5, 8, 6, 7};
  const int state = file->GetPublishingStatus();
  if (state >= 2 && state <= 5) picture(status[state], left + 10, top + 10);
}

}  // namespace ksdrep
