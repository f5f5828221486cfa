/*
 * Turns the shown page into one print job: the dialog supplies the printer's device context, a
 * document is opened on it, and either the presenter's bitmap or the plain text fills its sheets.
 * That choice is made once, so a picture that fails midway aborts the job and does not fall back
 * to text. Both helpers start and end their own sheets and report failure as false, leaving
 * document and context to PrintPage.
 */
#include "platform/web/src/page_printing.h"

#include <algorithm>
#include <vector>

#include "platform/com/browser_host.h"
#include "platform/gdi/device_caps.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "platform/gdi/virtual_printer.h"
#include "platform/ui/print_dialog.h"

namespace ks::web {
namespace {

// The page's text, a line under the other, a new sheet when one is full.
bool PrintText(HDC dc, const std::u16string& text) {
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  // The negative height asks for a 10 point em size, not a cell height: at 600 dpi, 10 * 600 / 72
  // gives 83 device units.
  HFONT font = CreateFontW(-(10 * dpi / 72), 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, u"Liberation Sans");
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const int line = std::max(1, static_cast<int>(metrics.tmHeight + metrics.tmExternalLeading));
  const int margin = dpi / 2, bottom = GetDeviceCaps(dc, VERTRES) - margin;
  bool ok = StartPage(dc) > 0;
  int y = margin;
  // With <= a last empty line still counts, so empty text gives one blank sheet. For "ab", a line
  // break and "cd", `at` goes 0, 3, 6 and stops.
  for (size_t at = 0; ok && at <= text.size();) {
    const size_t end = std::min(text.find(u'\n', at), text.size());
    if (y + line > bottom) {
      ok = EndPage(dc) > 0 && StartPage(dc) > 0;
      y = margin;
    }
    TextOutW(dc, margin, y, text.c_str() + at, static_cast<int>(end - at));
    y += line;
    at = end + 1;
  }
  ok = ok && EndPage(dc) > 0;
  SelectObject(dc, old);
  DeleteObject(font);
  return ok;
}

// The presenter's picture of the page across the printable width.
bool PrintPicture(HDC dc, const std::vector<uint32_t>& pixels, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // Negative for rows top first, the order in which Snapshot delivers them.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) return false;
  std::copy(pixels.begin(), pixels.end(), static_cast<uint32_t*>(bits));
  HDC source = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(source, bitmap);
  const int pageWidth = GetDeviceCaps(dc, HORZRES), pageHeight = GetDeviceCaps(dc, VERTRES);
  const double scale = static_cast<double>(pageWidth) / width;
  // A 4800 by 6600 sheet and a picture 800 wide give scale 6 and 1100 rows a sheet, so 2500 rows
  // take three sheets. At least 1, or `top` would never advance.
  const int rowsPerSheet = std::max(1, static_cast<int>(pageHeight / scale));
  bool ok = true;
  for (int top = 0; ok && top < height; top += rowsPerSheet) {
    const int rows = std::min(rowsPerSheet, height - top);
    ok = StartPage(dc) > 0 &&
         StretchBlt(dc, 0, 0, pageWidth, static_cast<int>(rows * scale), source, 0, top, width, rows, SRCCOPY) &&
         EndPage(dc) > 0;
  }
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(bitmap);
  return ok;
}

}  // namespace

HRESULT PrintPage(HWND owner, const Page& page, PagePresenter* presenter) {
  PRINTDLGW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.Flags = PD_RETURNDC | PD_NOSELECTION;
  dialog.nCopies = 1;
  if (!PrintDlgW(&dialog)) return OLECMDERR_E_CANCELED;
  std::u16string title = page.Title();
  if (title.empty()) title = page.Url();
  DOCINFOW doc{sizeof doc, title.c_str(), nullptr, nullptr, 0};
  bool ok = StartDocW(dialog.hDC, &doc) > 0;
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  if (ok) {
    // The size checks also keep PrintPicture from dividing by a zero width.
    ok = presenter && presenter->Snapshot(pixels, width, height) && width > 0 && height > 0
             ? PrintPicture(dialog.hDC, pixels, width, height)
             : PrintText(dialog.hDC, page.Text());
    ok = ok ? EndDoc(dialog.hDC) > 0 : (AbortDoc(dialog.hDC), false);
  }
  DeleteDC(dialog.hDC);
  if (dialog.hDevMode) GlobalFree(dialog.hDevMode);
  return ok ? S_OK : E_FAIL;
}

}  // namespace ks::web
