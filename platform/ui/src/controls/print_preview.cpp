/*
 * Shows a host's pages as they would print and sends the same pages to a printer. Creation or a
 * restart posts a message; its handler has RenderPreview ask the host for one page after another,
 * each drawn into a recording printer DC kept in pages_, and Paint plays those recordings back at
 * the current zoom. PrintContents drives the same host calls against a real printer DC. Layout is
 * computed afresh from page count, zoom, gap and scroll offset, so a setter only stores its value
 * and invalidates. The object belongs to its window, from WM_NCCREATE to WM_NCDESTROY.
 */
#include "platform/ui/print_preview.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/base/global_memory.h"
#include "platform/gdi/device_caps.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text.h"
#include "platform/gdi/virtual_printer.h"
#include "platform/ui/input_state.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/styles.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/window.h"

namespace ks::ui {
namespace {

// Posted to render once the thread's loop is free, after creation or a restart.
constexpr UINT kRenderMessage = WM_USER + 0x2A0;
constexpr double kScreenDpi = 96.0;
constexpr double kMmPerInch = 25.4;
// Pages a render asks at most: a host that keeps saying there is more
// cannot hold the thread for ever.
constexpr int kMostPages = 10000;
constexpr int kScrollLine = 40;
constexpr int kShadow = 4;
constexpr int kZoomStep = 25;

// Keeps the horizontal resolution only; SheetPixels scales both the width and the height by it.
PreviewPageCaps CapsOf(HDC dc, bool printing) {
  return {GetDeviceCaps(dc, PHYSICALWIDTH), GetDeviceCaps(dc, PHYSICALHEIGHT), GetDeviceCaps(dc, PHYSICALOFFSETX),
          GetDeviceCaps(dc, PHYSICALOFFSETY), GetDeviceCaps(dc, LOGPIXELSX), printing};
}

// What the document's start and end of a print job show: the printer's DC.
PreviewRenderingInfo JobInfo(HDC printer) {
  PreviewRenderingInfo info;
  info.hDC = printer;
  info.printing = true;
  return info;
}

}  // namespace

PrintPreviewEvents::~PrintPreviewEvents() = default;
void PrintPreviewEvents::OnCloseWanted() {}
void PrintPreviewEvents::OnPageSetupWanted() {}
void PrintPreviewEvents::OnRenderContent(PreviewRenderFunction, int&, int) {}

PrintPreview::PrintPreview(Passkey, HWND window) : window_(window) {}

// Each recorded page is a DC owned by this object. The toolbar needs no call here: as a child
// window it goes with its parent.
PrintPreview::~PrintPreview() {
  for (HDC page : pages_) DeleteDC(page);
}

// A null provider also drops the data pointer, and Ask then falls back to the events object.
void PrintPreview::SetContentProviderCallback(PreviewContentProvider provider, void* data) {
  provider_ = provider;
  providerData_ = provider ? data : nullptr;
}

void PrintPreview::SetPageGapSize(int pixels) {
  gap_ = std::clamp(pixels, 0, 100);
  Invalidate();
}

void PrintPreview::SetUseThemes(bool themes) {
  themes_ = themes;
  Invalidate();
}

// The row count serves the whole-page fit in Zoom; the layout itself takes its rows from the
// number of pages.
void PrintPreview::SetPageRows(int rows) {
  rows_ = std::clamp(rows, 1, 10);
  Invalidate();
}

// An upper limit: Columns uses fewer when there are not enough pages to fill them.
void PrintPreview::SetPageGroups(int groups) {
  groups_ = std::clamp(groups, 1, 10);
  Invalidate();
}

void PrintPreview::SetPairPages(bool pair) {
  pair_ = pair;
  Invalidate();
}

void PrintPreview::SetToolbar(bool shown) {
  if (shown == Toolbar()) return;
  if (!shown) {
    // The member is cleared before DestroyWindow runs, so messages sent during the destruction
    // already find no toolbar.
    DestroyWindow(std::exchange(toolbar_, nullptr));
  } else {
    RECT client{};
    GetClientRect(window_, &client);
    toolbar_ = CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                               kPreviewToolbarHeight, window_,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(kPreviewToolbarId)), nullptr, nullptr);
    // The toolbar must know the structure's size before any button is added.
    SendMessageW(toolbar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // The strings are separated by nulls and the list ends with two: the written one and the
    // literal's own. The result is the index of the first string.
    const int first = static_cast<int>(SendMessageW(
        toolbar_, TB_ADDSTRINGW, 0, reinterpret_cast<LPARAM>(u"Print\0Page Setup\0Zoom In\0Zoom Out\0Close\0")));
    TBBUTTON buttons[5]{};
    // Button i takes command kPreviewPrint + i and string first + i, so the command values must
    // run in the order of the strings above.
    for (int i = 0; i < 5; ++i) buttons[i] = {-1, kPreviewPrint + i, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, first + i};
    SendMessageW(toolbar_, TB_ADDBUTTONSW, 5, reinterpret_cast<LPARAM>(buttons));
  }
  Invalidate();
}

// The value indexes texts_, where PaintTexts expects three header texts and then three footer
// texts, each left, centre, right.
void PrintPreview::SetText(HeaderFooter which, ks::wstring text) {
  if (which < kHeaderLeft || which > kFooterRight) return;
  texts_[which] = std::move(text);
  Invalidate();
}

void PrintPreview::SetLineAboveFooter(bool line) {
  lineAboveFooter_ = line;
  Invalidate();
}

void PrintPreview::SetLineBelowHeader(bool line) {
  lineBelowHeader_ = line;
  Invalidate();
}

// The sheet at 100 percent, in screen pixels. A recorded page 5100 dots wide at 600 dpi gives 5100
// * 96 / 600 = 816.
SIZE PrintPreview::SheetPixels() const {
  if (!pages_.empty()) {
    const PreviewPageCaps caps = CapsOf(pages_.front(), false);
    if (caps.dpi > 0)
      return {static_cast<LONG>(std::lround(caps.physicalWidth * kScreenDpi / caps.dpi)),
              static_cast<LONG>(std::lround(caps.physicalHeight * kScreenDpi / caps.dpi))};
  }
  // With no recorded page, or one that reports no resolution, the printer settings give the size:
  // 210 mm is 210 / 25.4 * 96, rounded to 794.
  const ks::gdi::VirtualPage sheet = PrinterPage(GetPrinterSettings());
  return {static_cast<LONG>(std::lround(sheet.widthMm / kMmPerInch * kScreenDpi)),
          static_cast<LONG>(std::lround(sheet.heightMm / kMmPerInch * kScreenDpi))};
}

// At least one pixel each way, so that even a tiny sheet at a low zoom keeps a rectangle.
SIZE PrintPreview::PageSize() const {
  const SIZE sheet = SheetPixels();
  return {std::max<LONG>(1, static_cast<LONG>(std::lround(sheet.cx * zoom_ / 100.0))),
          std::max<LONG>(1, static_cast<LONG>(std::lround(sheet.cy * zoom_ / 100.0)))};
}

// Counts the pages the host has announced as well as those recorded, so the columns need not wait
// for the recordings. Pairing adds the empty slot before the first page. Two unpaired pages with
// groups_ at 3 give 2 columns.
int PrintPreview::Columns() const {
  const int pages = std::max<int>({1, static_cast<int>(pages_.size()), lastPage_ + 1}) + (pair_ ? 1 : 0);
  return std::min(groups_, pages);
}

// Rows round up: 5 pages in 2 columns give (5 + 1) / 2 = 3. Gaps surround the pages, so each axis
// has one more gap than pages, and they do not grow with the zoom.
SIZE PrintPreview::ContentSize() const {
  const SIZE page = PageSize();
  const int columns = Columns();
  const int count = std::max(1, static_cast<int>(pages_.size())) + (pair_ ? 1 : 0);
  const int rows = (count + columns - 1) / columns;
  return {columns * page.cx + (columns + 1) * gap_, rows * page.cy + (rows + 1) * gap_};
}

RECT PrintPreview::View() const {
  RECT client{};
  GetClientRect(window_, &client);
  // The limit keeps the rectangle from turning inside out in a window shorter than the toolbar.
  if (toolbar_) client.top = std::min(client.bottom, static_cast<LONG>(kPreviewToolbarHeight));
  return client;
}

RECT PrintPreview::PageRect(int page) const {
  // Page 0 is valid even with nothing recorded, which lets Paint show a blank sheet while a render
  // is pending.
  if (page < 0 || page >= std::max(1, static_cast<int>(pages_.size()))) return RECT{};
  const SIZE size = PageSize(), content = ContentSize();
  const RECT view = View();
  const LONG viewWidth = view.right - view.left, viewHeight = view.bottom - view.top;
  // Smaller than the view: centred; else scrolled.
  const double left = content.cx < viewWidth ? (viewWidth - content.cx) / 2.0 : -scrollX_;
  const double top = content.cy < viewHeight ? (viewHeight - content.cy) / 2.0 : -scrollY_;
  // Pairing shifts every page by one slot. In two columns page 0 gets index 1, alone at the right
  // of the first row, and pages 1 and 2 share the next row.
  const int index = page + (pair_ ? 1 : 0), columns = Columns();
  const LONG x = view.left + static_cast<LONG>(left) + gap_ + (index % columns) * (size.cx + gap_);
  const LONG y = view.top + static_cast<LONG>(top) + gap_ + (index / columns) * (size.cy + gap_);
  return RECT{x, y, x + size.cx, y + size.cy};
}

// Callers may pass any offset. Content 846 wide in a view of 600 scrolls from 0 to 246; content
// that fits is held at 0, and PageRect centres it.
void PrintPreview::ScrollTo(double x, double y) {
  const SIZE content = ContentSize();
  const RECT view = View();
  scrollX_ = std::clamp(x, 0.0, std::max(0.0, static_cast<double>(content.cx - (view.right - view.left))));
  scrollY_ = std::clamp(y, 0.0, std::max(0.0, static_cast<double>(content.cy - (view.bottom - view.top))));
  Invalidate();
}

// Keeps the point at the view's centre in place. With content 1000 wide, a view of 400 and a
// scroll of 100, the share is 300 / 1000 = 0.3; if the content grows to 2000, the new scroll is
// 600 - 200 = 400.
void PrintPreview::SetZoomFactor(int percent) {
  const RECT view = View();
  const double halfWidth = (view.right - view.left) / 2.0, halfHeight = (view.bottom - view.top) / 2.0;
  // Must be measured before zoom_ changes, because ContentSize depends on it.
  const SIZE before = ContentSize();
  // The content's point at the view's centre, as a share of the content.
  const double fx = before.cx > 2 * halfWidth ? (scrollX_ + halfWidth) / before.cx : 0.5;
  const double fy = before.cy > 2 * halfHeight ? (scrollY_ + halfHeight) / before.cy : 0.5;
  zoom_ = std::clamp(percent, kPreviewMinZoom, kPreviewMaxZoom);
  const SIZE after = ContentSize();
  ScrollTo(fx * after.cx - halfWidth, fy * after.cy - halfHeight);
}

// Brings a point of one page slot to the view's centre. The row has no upper check, since ScrollTo
// stops at the end of the content.
void PrintPreview::Zoom(int row, int column, int factor, double centerX, double centerY) {
  const int columns = Columns();
  row = std::max(0, row);
  column = std::clamp(column, 0, columns - 1);
  if (factor == kZoomWholePage) {
    const RECT view = View();
    const SIZE sheet = SheetPixels();
    // The gaps come off first because they do not scale. Two sheets of 816 in a view of 900 with
    // gaps of 10 give 870 / 1632, so 53 percent after rounding down; rounding up could push a page
    // out of view.
    const double across = (view.right - view.left - (columns + 1.0) * gap_) / (columns * sheet.cx);
    const double down = (view.bottom - view.top - (rows_ + 1.0) * gap_) / (rows_ * sheet.cy);
    const double fit = std::min(across, down) * 100.0;
    // A sheet of zero size makes the division infinite or not a number, which must not be cast to
    // int; 100 percent stands in. A view smaller than its gaps gives a negative fit, which the
    // clamp raises to the minimum.
    zoom_ = std::clamp(static_cast<int>(std::isfinite(fit) ? std::floor(fit) : 100.0), kPreviewMinZoom,
                       kPreviewMaxZoom);
  } else {
    zoom_ = std::clamp(factor, kPreviewMinZoom, kPreviewMaxZoom);
  }
  const SIZE page = PageSize();
  const RECT view = View();
  // A share outside 0 to 1 means the middle of the page.
  const double fx = centerX >= 0 && centerX <= 1 ? centerX : 0.5;
  const double fy = centerY >= 0 && centerY <= 1 ? centerY : 0.5;
  const double x = gap_ + column * (page.cx + gap_) + fx * page.cx;
  const double y = gap_ + row * (page.cy + gap_) + fy * page.cy;
  ScrollTo(x - (view.right - view.left) / 2.0, y - (view.bottom - view.top) / 2.0);
}

// The kind of restart makes no difference: the recordings go at once and a blank sheet shows until
// the posted render runs.
void PrintPreview::Restart(PreviewRestart) {
  for (HDC page : pages_) DeleteDC(page);
  pages_.clear();
  lastPage_ = -1;
  Invalidate();
  // Several restarts in a row share one message. A failed post leaves the flag false, so the next
  // restart tries again.
  if (!renderPending_ && IsWindow(window_)) renderPending_ = PostMessageW(window_, kRenderMessage, 0, 0) != FALSE;
}

// The provider callback goes before the events object. With neither set, lastPage stays as it was
// and the document ends after one page.
void PrintPreview::Ask(PreviewRenderFunction function, int& lastPage, int page) {
  if (provider_)
    provider_(providerData_, function, lastPage, page);
  else if (events_)
    events_->OnRenderContent(function, lastPage, page);
}

// Has the host draw one page and tells whether another follows. If the host sets lastPage to 2,
// pages 0 and 1 return true and page 2 returns false, three pages in all. info_ describes the page
// during the call only, while lastCaps_ stays.
bool PrintPreview::AskPage(HDC dc, int page, bool printing, int& lastPage) {
  lastCaps_ = CapsOf(dc, printing);
  info_ = PreviewRenderingInfo{dc,
                               page,
                               printing,
                               SIZE{lastCaps_.physicalWidth, lastCaps_.physicalHeight},
                               POINT{lastCaps_.offsetX, lastCaps_.offsetY},
                               lastCaps_.dpi};
  if (!printing) ++pagesAsked_;
  Ask(PreviewRenderFunction::kOnePage, lastPage, page);
  info_ = PreviewRenderingInfo{};
  // A host that names no page beyond this one ends the document here.
  return lastPage > page;
}

void PrintPreview::RenderPreview() {
  // A host that runs a message loop while drawing can bring the render message in again; a nested
  // run would delete the DC it is drawing into.
  if (rendering_) return;
  rendering_ = true;
  for (HDC page : pages_) DeleteDC(page);
  pages_.clear();
  lastPage_ = -1;
  // Read once, so that all pages of one render are recorded on the same sheet size.
  const ks::gdi::VirtualPage sheet = PrinterPage(GetPrinterSettings());
  // Page -1 marks the calls for the document as a whole.
  Ask(PreviewRenderFunction::kStartDocument, lastPage_, -1);
  for (int page = 0; page < kMostPages; ++page) {
    HDC recording = ks::gdi::CreateRecordingPrinterDC(&sheet);
    // Ends the pages early, but the host still gets its end-of-document call below.
    if (!recording) break;
    // Stored before the host is asked, so the last page is kept although AskPage then returns
    // false.
    pages_.push_back(recording);
    if (!AskPage(recording, page, false, lastPage_)) break;
  }
  Ask(PreviewRenderFunction::kEndDocument, lastPage_, -1);
  rendering_ = false;
  Invalidate();
}

bool PrintPreview::PrintContents(bool showDialog, HWND owner, bool) {
  HDC printer = nullptr;
  HGLOBAL mode = nullptr;
  if (showDialog) {
    PRINTDLGW pd{};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = owner;
    pd.Flags = PD_RETURNDC | PD_NOSELECTION;
    pd.nCopies = 1;
    // False both when the user cancels and when the dialog fails.
    if (!PrintDlgW(&pd)) return false;
    printer = pd.hDC;
    mode = pd.hDevMode;
  } else {
    const ks::gdi::VirtualPage sheet = PrinterPage(GetPrinterSettings());
    printer = ks::gdi::CreateVirtualPrinterDC(DefaultPrintOutput().c_str(), &sheet);
  }
  // The dialog hands this block over to its caller, and the DC is already made.
  if (mode) GlobalFree(mode);
  if (!printer) return false;
  // The host draws as it does for a shown page: from the sheet's corner.
  ks::gdi::SetPrinterPageOrigin(printer, true);
  DOCINFOW doc{sizeof(DOCINFOW), u"Kestrane Print", nullptr, nullptr, 0};
  bool printed = StartDocW(printer, &doc) > 0;
  if (printed) {
    // A local count, so printing leaves the preview's own lastPage_ and its columns alone.
    int lastPage = -1;
    const PreviewRenderingInfo job = JobInfo(printer);
    info_ = job;
    Ask(PreviewRenderFunction::kStartDocument, lastPage, -1);
    for (int page = 0; printed && page < kMostPages; ++page) {
      printed = StartPage(printer) > 0;
      if (!printed) break;
      const bool more = AskPage(printer, page, true, lastPage);
      // The page is ended before the test for more, otherwise the last one would stay open.
      printed = EndPage(printer) > 0;
      if (!more) break;
    }
    // AskPage has reset info_, so the job's DC is put back for the closing call.
    info_ = job;
    Ask(PreviewRenderFunction::kEndDocument, lastPage, -1);
    info_ = PreviewRenderingInfo{};
    // EndDoc runs only if every page went through; any failure, its own included, abandons the
    // job.
    printed = printed && EndDoc(printer) > 0;
    if (!printed) AbortDoc(printer);
  }
  DeleteDC(printer);
  return printed;
}

bool PrintPreview::PrinterSetup(HWND owner) {
  PRINTDLGW pd{};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = owner;
  pd.Flags = PD_PRINTSETUP;
  if (!PrintDlgW(&pd)) return false;
  if (pd.hDevMode) GlobalFree(pd.hDevMode);
  // The sheet may have changed, so the pages are recorded again rather than rescaled.
  Restart(PreviewRestart::kComplete);
  return true;
}

// No erase is asked for: Paint fills the whole view itself, which avoids flicker.
void PrintPreview::Invalidate() {
  if (IsWindow(window_)) InvalidateRect(window_, nullptr, FALSE);
}

void PrintPreview::Paint(HDC dc, const RECT& dirty) {
  const RECT view = View();
  HBRUSH ground = CreateSolidBrush(themes_ ? GetSysColor(COLOR_APPWORKSPACE) : RGB(128, 128, 128));
  FillRect(dc, &view, ground);
  DeleteObject(ground);
  HBRUSH shadow = CreateSolidBrush(themes_ ? GetSysColor(COLOR_3DDKSHADOW) : RGB(0, 0, 0));
  HBRUSH frame = CreateSolidBrush(RGB(96, 96, 96));
  // At least one sheet, blank while nothing is recorded.
  const int count = std::max(1, static_cast<int>(pages_.size()));
  for (int page = 0; page < count; ++page) {
    const RECT sheet = PageRect(page);
    const RECT shade{sheet.left + kShadow, sheet.top + kShadow, sheet.right + kShadow, sheet.bottom + kShadow};
    // The page and its shadow lie within (sheet.left, sheet.top) to the shadow's far corner.
    if (sheet.left >= dirty.right || shade.right <= dirty.left || sheet.top >= dirty.bottom || shade.bottom <= dirty.top)
      continue;
    // Order matters: the paper covers all but the shadow's offset edge, the recording goes on the
    // paper, and the frame comes last so that no drawing hides it.
    FillRect(dc, &shade, shadow);
    FillRect(dc, &sheet, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (page < static_cast<int>(pages_.size())) ks::gdi::PlayRecordedPage(pages_[page], dc, sheet);
    // Drawn over the played page at screen resolution, not stored in the recording, so a changed
    // text needs only a repaint.
    PaintTexts(dc, sheet);
    FrameRect(dc, &sheet, frame);
  }
  DeleteObject(frame);
  DeleteObject(shadow);
}

// The header and footer in the page's top and bottom margins (the sheet's
// unprintable offsets), in a 10-point face at the zoom.
void PrintPreview::PaintTexts(HDC dc, const RECT& sheet) const {
  const bool any = std::any_of(std::begin(texts_), std::end(texts_), [](const ks::wstring& t) { return !t.empty(); });
  if (!any && !lineAboveFooter_ && !lineBelowHeader_) return;
  const ks::gdi::VirtualPage paper = PrinterPage(GetPrinterSettings());
  // An offset of 0.25 inch is 24 pixels at 100 percent and 12 at 50.
  const LONG band = std::max<LONG>(
      2, static_cast<LONG>(std::lround(paper.offsetInches * kScreenDpi * zoom_ / 100.0)));
  const RECT header{sheet.left + band, sheet.top, sheet.right - band, sheet.top + band};
  const RECT footer{sheet.left + band, sheet.bottom - band, sheet.right - band, sheet.bottom};
  LOGFONTW logical{};
  // Negative asks for the character height instead of the cell height. Ten points at 100 percent
  // are 10 / 72 * 96, rounded to 13.
  logical.lfHeight = -std::max(1, static_cast<int>(std::lround(10.0 / 72.0 * kScreenDpi * zoom_ / 100.0)));
  // Six characters: the name and its terminating null.
  std::char_traits<char16_t>::copy(logical.lfFaceName, u"Arial", 6);
  HFONT font = CreateFontIndirectW(&logical);
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  const UINT aligns[3] = {DT_LEFT, DT_CENTER, DT_RIGHT};
  for (int i = 0; i < 6; ++i) {
    if (texts_[i].empty()) continue;
    RECT place = i < 3 ? header : footer;
    DrawTextW(dc, texts_[i].c_str(), static_cast<int>(texts_[i].size()), &place,
              aligns[i % 3] | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  // A font must not be deleted while it is selected in a DC.
  SelectObject(dc, old);
  DeleteObject(font);
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  if (lineBelowHeader_) {
    const RECT line{header.left, header.bottom - 1, header.right, header.bottom};
    FillRect(dc, &line, black);
  }
  if (lineAboveFooter_) {
    const RECT line{footer.left, footer.top, footer.right, footer.top + 1};
    FillRect(dc, &line, black);
  }
}

// The window's side of the control. Slot 0 of the extra bytes holds the PrintPreview pointer and
// is null before WM_NCCREATE and after WM_NCDESTROY.
struct PrintPreviewWindow {
  static PrintPreview* Of(HWND window) { return reinterpret_cast<PrintPreview*>(GetWindowLongPtrW(window, 0)); }

  static void Command(PrintPreview& preview, int command) {
    switch (command) {
      case kPreviewPrint: preview.PrintContents(true, preview.window_, false); break;
      case kPreviewPageSetup:
        if (preview.events_) preview.events_->OnPageSetupWanted();
        break;
      // No range check is needed here, as SetZoomFactor clamps the result.
      case kPreviewZoomIn: preview.SetZoomFactor(preview.zoom_ + kZoomStep); break;
      case kPreviewZoomOut: preview.SetZoomFactor(preview.zoom_ - kZoomStep); break;
      case kPreviewClose:
        if (preview.events_) preview.events_->OnCloseWanted();
        break;
      default: break;
    }
  }

  static void Key(PrintPreview& preview, WPARAM key) {
    const RECT view = preview.View();
    // A page step leaves one line's height of the old view in sight: 560 pixels in a view of 600.
    const LONG page = std::max<LONG>(kScrollLine, view.bottom - view.top - kScrollLine);
    double x = preview.scrollX_, y = preview.scrollY_;
    switch (key) {
      case VK_LEFT: x -= kScrollLine; break;
      case VK_RIGHT: x += kScrollLine; break;
      case VK_UP: y -= kScrollLine; break;
      case VK_DOWN: y += kScrollLine; break;
      case VK_PRIOR: y -= page; break;
      case VK_NEXT: y += page; break;
      default: return;
    }
    preview.ScrollTo(x, y);
  }

  static LRESULT Proc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
      SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(new PrintPreview(PrintPreview::Passkey{}, window)));
      return DefWindowProcW(window, message, w, l);
    }
    PrintPreview* preview = Of(window);
    // Some messages arrive before WM_NCCREATE or after the object is gone.
    if (!preview) return DefWindowProcW(window, message, w, l);
    const POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    switch (message) {
      case WM_CREATE:
        // Posted, not called, so the host can set its callbacks once the window exists and before
        // the first page is asked for.
        preview->renderPending_ = PostMessageW(window, kRenderMessage, 0, 0) != FALSE;
        return 0;
      case kRenderMessage:
        // Cleared before the render, so that a restart requested during it can post a new message.
        preview->renderPending_ = false;
        preview->RenderPreview();
        return 0;
      case WM_NCDESTROY:
        // The slot is emptied first, so a later message cannot reach the deleted object.
        SetWindowLongPtrW(window, 0, 0);
        delete preview;
        return DefWindowProcW(window, message, w, l);
      case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        preview->Paint(dc, ps.rcPaint);
        EndPaint(window, &ps);
        return 0;
      }
      case WM_ERASEBKGND: return 1;
      case WM_SIZE:
        if (preview->toolbar_) MoveWindow(preview->toolbar_, 0, 0, LOWORD(l), kPreviewToolbarHeight, TRUE);
        // The same offsets again: this clamps them to the new view and repaints.
        preview->ScrollTo(preview->scrollX_, preview->scrollY_);
        return 0;
      case WM_COMMAND:
        // Menu commands carry a null handle, which would equal a missing toolbar; hence the second
        // test.
        if (reinterpret_cast<HWND>(l) == preview->toolbar_ && preview->toolbar_) Command(*preview, LOWORD(w));
        return 0;
      // Without this a dialog would use the arrow keys to move the focus.
      case WM_GETDLGCODE: return DLGC_WANTARROWS;
      case WM_KEYDOWN: Key(*preview, w); return 0;
      case WM_MOUSEWHEEL: {
        // One notch away from the user is +120 and gives -1 * 3 * 40 = -120 pixels, towards the
        // top. Smaller deltas keep their fraction because the offsets are doubles.
        const double step = -GET_WHEEL_DELTA_WPARAM(w) / static_cast<double>(WHEEL_DELTA) * 3 * kScrollLine;
        if (LOWORD(w) & MK_SHIFT)
          preview->ScrollTo(preview->scrollX_ + step, preview->scrollY_);
        else
          preview->ScrollTo(preview->scrollX_, preview->scrollY_ + step);
        return 0;
      }
      case WM_LBUTTONDOWN:
        SetFocus(window);
        // Capture keeps the moves coming when the pointer leaves the window.
        SetCapture(window);
        preview->dragging_ = true;
        preview->dragFrom_ = at;
        return 0;
      case WM_MOUSEMOVE:
        if (preview->dragging_) {
          preview->ScrollTo(preview->scrollX_ - (at.x - preview->dragFrom_.x),
                            preview->scrollY_ - (at.y - preview->dragFrom_.y));
          // Each move adds only the distance since the last one.
          preview->dragFrom_ = at;
        }
        return 0;
      case WM_LBUTTONUP:
        if (preview->dragging_) ReleaseCapture();
        preview->dragging_ = false;
        return 0;
      // Ends the drag when another window takes the capture and no button release arrives here.
      case WM_CAPTURECHANGED: preview->dragging_ = false; return 0;
    }
    return DefWindowProcW(window, message, w, l);
  }
};

LRESULT PrintPreviewProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  return PrintPreviewWindow::Proc(window, message, w, l);
}

PrintPreview* PrintPreviewOf(HWND window) {
  WCHAR name[32] = {};
  // The class is checked before slot 0 is read, since another class may keep something else there
  // or have no extra bytes.
  if (!IsWindow(window) || !GetClassNameW(window, name, 32) || ks::wstring_view(name) != kPrintPreviewClass)
    return nullptr;
  return PrintPreviewWindow::Of(window);
}

}  // namespace ks::ui
