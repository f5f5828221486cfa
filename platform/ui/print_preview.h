// Our print-preview control: a window of class "KsPrintPreview" showing a
// host's document as printed pages on a grey ground, each with its shadow,
// zoomed from 10 to 400 percent, and printing it onto the virtual printer.
//
//   HWND w = CreateWindowExW(0, ks::ui::kPrintPreviewClass, nullptr, WS_CHILD | WS_VISIBLE,
//                            0, 0, 800, 600, parent, nullptr, nullptr, nullptr);
//   ks::ui::PrintPreview* preview = ks::ui::PrintPreviewOf(w);
//   preview->SetEvents(&sink);                   // RenderContent, CloseWanted, PageSetupWanted
//   preview->Zoom(0, 0, ks::ui::kZoomWholePage, -1.0, -1.0);
//
//   void Sink::OnRenderContent(ks::ui::PreviewRenderFunction function, int& lastPage, int) {
//     if (function != ks::ui::PreviewRenderFunction::kOnePage) return;
//     HDC dc = preview->RenderingInfo().hDC;     // the page's DC, or the printer's
//     ... draw the page in the DC's device pixels from the sheet's corner ...
//     lastPage = 0;                               // the document has this one page
//   }
//
// Pages: the host is asked for each page once per render, page 0 first,
// the next only while the host's last page lies beyond it (a host that
// never says leaves one page). A render follows the window's creation, a
// Restart and a printer set-up, from the thread's message loop; its page
// is drawn onto a recording printer DC (platform/gdi/virtual_printer.h)
// with the capabilities of the printer's settings (print_dialog.h), and
// every later paint, zoom or scroll replays the recording. PrintContents
// runs the Print dialog (PD_RETURNDC) and asks for every page again, onto
// the virtual printer's DC between StartDocW/StartPage and EndPage/EndDoc,
// its device pixels also from the sheet's corner; a page or job that fails
// aborts the document, so the PDF appears whole or not at all.
//
// Each render raises kStartDocument, kOnePage per page and kEndDocument;
// RenderingInfo() describes the page being asked while an event runs.
//
// Layout: pages flow left to right, PageGroups to a row (at most as many as
// there are pages), PageGap pixels apart and from the edges; PairPages
// puts page 0 alone on the right, as a book's first page. A page's screen
// size is its sheet at 96 dpi times the zoom. The six header and footer
// texts are written in the page's margins, with the lines below the header
// and above the footer when asked. The control's own tool bar (Toolbar;
// Print, Page Setup, Zoom In, Zoom Out, Close) raises PageSetupWanted and
// CloseWanted. Input: the wheel scrolls (with Shift across), the arrows
// and Page Up/Down too, a left drag pans. Everything runs on the window's
// thread. Readable headless: ZoomFactor, PagesAsked, LastPageCaps.
#pragma once

#include <vector>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/gdi/handles.h"
#include "platform/ui/window_types.h"

namespace ks::ui {

inline constexpr WCHAR kPrintPreviewClass[] = u"KsPrintPreview";

constexpr int kPreviewMinZoom = 10;
constexpr int kPreviewMaxZoom = 400;
// Zoom's factor for the zoom at which the page shows whole.
constexpr int kZoomWholePage = -1;
// The own tool bar's band and its commands.
constexpr int kPreviewToolbarHeight = 28;
constexpr int kPreviewToolbarId = 100;
enum PreviewToolbarCommand : int {
  kPreviewPrint = 1,
  kPreviewPageSetup = 2,
  kPreviewZoomIn = 3,
  kPreviewZoomOut = 4,
  kPreviewClose = 5,
};

enum class PreviewRenderFunction : int { kStartDocument = 1, kOnePage = 2, kEndDocument = 3 };
// Restart's kinds: every page drawn anew (and the zoom kept).
enum class PreviewRestart : int { kComplete = 0 };

// The page a RenderContent event asks for.
struct PreviewRenderingInfo {
  HDC hDC = nullptr;      // its DC: a recording of the sheet, or the printer's
  int page = -1;          // from 0
  bool printing = false;  // onto the printer
  SIZE physical{};        // the sheet in the DC's device pixels
  POINT offset{};         // its unprintable margin
  int dpi = 0;
};

// The capabilities of the last page drawn (GetDeviceCaps of its DC).
struct PreviewPageCaps {
  int physicalWidth = 0, physicalHeight = 0, offsetX = 0, offsetY = 0, dpi = 0;
  bool printing = false;
};

// What the host hears; each does nothing by default.
class KS_PLATFORM_API PrintPreviewEvents {
 public:
  virtual ~PrintPreviewEvents();
  virtual void OnCloseWanted();
  virtual void OnPageSetupWanted();
  // `lastPage` is the document's last page as known (-1 before the first
  // page); the host sets it. `visitedPage` is the page asked, -1 for the
  // document's start and end.
  virtual void OnRenderContent(PreviewRenderFunction function, int& lastPage, int visitedPage);
};

// A host's drawing function instead of the event: called as the event
// would be, with `data`; null hands pages to the events again.
using PreviewContentProvider = void (*)(void* data, PreviewRenderFunction function, int& lastPage, int visitedPage);

class KS_PLATFORM_API PrintPreview {
 public:
  struct Passkey {
   private:
    Passkey() = default;
    friend struct PrintPreviewWindow;
  };
  PrintPreview(Passkey, HWND window);
  ~PrintPreview();
  PrintPreview(const PrintPreview&) = delete;
  PrintPreview& operator=(const PrintPreview&) = delete;

  void SetEvents(PrintPreviewEvents* events) { events_ = events; }
  void SetContentProviderCallback(PreviewContentProvider provider, void* data);

  int PageGapSize() const { return gap_; }
  void SetPageGapSize(int pixels);  // 0 to 100
  bool UseThemes() const { return themes_; }
  void SetUseThemes(bool themes);   // themed ground and shadow, else plain grey and black
  int PageRows() const { return rows_; }
  void SetPageRows(int rows);       // rows the whole-page zoom fits, 1 to 10
  int PageGroups() const { return groups_; }
  void SetPageGroups(int groups);   // pages to a row, 1 to 10
  bool PairPages() const { return pair_; }
  void SetPairPages(bool pair);
  bool Toolbar() const { return toolbar_ != nullptr; }
  void SetToolbar(bool shown);

  enum HeaderFooter : int { kHeaderLeft, kHeaderCenter, kHeaderRight, kFooterLeft, kFooterCenter, kFooterRight };
  const ks::wstring& Text(HeaderFooter which) const { return texts_[which]; }
  void SetText(HeaderFooter which, ks::wstring text);
  bool LineAboveFooter() const { return lineAboveFooter_; }
  void SetLineAboveFooter(bool line);
  bool LineBelowHeader() const { return lineBelowHeader_; }
  void SetLineBelowHeader(bool line);

  // Percent, clamped to 10..400; the point at the window's centre stays.
  int ZoomFactor() const { return zoom_; }
  void SetZoomFactor(int percent);
  // Zooms onto the page at (row, column) of the layout: kZoomWholePage fits
  // PageRows rows of pages into the window, else `factor` is the percent.
  // The centre distances (0 to 1 across the page, -1 its middle) name the
  // point of the page put at the window's centre.
  void Zoom(int row, int column, int factor, double centerX, double centerY);
  // Drops every page drawn and renders the document again.
  void Restart(PreviewRestart kind);
  // Prints every page; false when the dialog was cancelled or a page or the
  // job failed (no file then). `owner` is the dialog's owner; without
  // the dialog the job goes to the printer's default file.
  bool PrintContents(bool showDialog, HWND owner, bool allowCurrentPage);
  // The printer set-up dialog over `owner`; after OK the pages are drawn
  // anew on the new sheet. False when cancelled.
  bool PrinterSetup(HWND owner);
  const PreviewRenderingInfo& RenderingInfo() const { return info_; }

  // Headless reading.
  int PagesAsked() const { return pagesAsked_; }
  const PreviewPageCaps& LastPageCaps() const { return lastCaps_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  // A page's rectangle in client pixels (empty for a page not shown).
  RECT PageRect(int page) const;
  HWND Window() const { return window_; }

 private:
  friend struct PrintPreviewWindow;
  void RenderPreview();
  bool AskPage(HDC dc, int page, bool printing, int& lastPage);
  void Ask(PreviewRenderFunction function, int& lastPage, int page);
  void Paint(HDC dc, const RECT& dirty);
  void PaintTexts(HDC dc, const RECT& sheet) const;
  SIZE SheetPixels() const;  // a page at 100 percent
  SIZE PageSize() const;     // at the zoom
  int Columns() const;
  SIZE ContentSize() const;
  RECT View() const;         // the client less the own tool bar
  void ScrollTo(double x, double y);
  void Invalidate();

  HWND window_;
  HWND toolbar_ = nullptr;
  PrintPreviewEvents* events_ = nullptr;
  PreviewContentProvider provider_ = nullptr;
  void* providerData_ = nullptr;
  int gap_ = 10, rows_ = 1, groups_ = 1;
  bool themes_ = true, pair_ = false;
  ks::wstring texts_[6];
  bool lineAboveFooter_ = false, lineBelowHeader_ = false;
  int zoom_ = 100;
  double scrollX_ = 0, scrollY_ = 0;
  std::vector<HDC> pages_;   // recordings of the rendered pages
  int lastPage_ = -1;
  bool renderPending_ = false;
  bool rendering_ = false;
  PreviewRenderingInfo info_;
  int pagesAsked_ = 0;
  PreviewPageCaps lastCaps_;
  POINT dragFrom_{};
  bool dragging_ = false;
};

// The control of a "KsPrintPreview" window; null for any other window.
KS_PLATFORM_API PrintPreview* PrintPreviewOf(HWND window);

}  // namespace ks::ui
