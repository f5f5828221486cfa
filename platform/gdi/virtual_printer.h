// The virtual printer: a printer DC whose pages go into a PDF file through
// cairo's PDF surface, and the print job calls that drive it.
//
//   HDC printer = ks::gdi::CreateVirtualPrinterDC(u"/tmp/out.pdf", nullptr);
//   DOCINFOW doc{sizeof doc, u"Kestrane Print", nullptr, nullptr, 0};
//   if (StartDocW(printer, &doc) > 0 && StartPage(printer) > 0) {
//     ... draw in device pixels (600 dpi by default) ...
//     EndPage(printer);
//     EndDoc(printer);                          // the file appears here
//   }
//   DeleteDC(printer);
//
// The page is described by its capabilities (GetDeviceCaps: TECHNOLOGY
// DT_RASPRINTER, PHYSICALWIDTH/HEIGHT, PHYSICALOFFSETX/Y, HORZRES/VERTRES
// the printable area, LOGPIXELSX/Y). As on a real printer, device
// coordinates start at the corner of the printable area; a device pixel
// is 72 / dpi points on the PDF page. The document name becomes the PDF
// title. The PDF is written beside its target and renamed into place by
// EndDoc only; AbortDoc, or deleting the DC while a job runs, leaves no
// file. Drawing outside a page (before StartPage) fails.
//
// A recording printer DC has the same capabilities but keeps what is drawn
// (as vectors, pictures as pictures) instead of printing it; its device
// pixels start at the sheet's corner, as a print preview's page does. The
// recording is replayed at any scale, as often as wanted:
//
//   HDC page = ks::gdi::CreateRecordingPrinterDC(nullptr);   // A4, 600 dpi
//   ... the host draws its page ...
//   RECT shown{10, 10, 10 + 794, 10 + 1123};
//   ks::gdi::PlayRecordedPage(page, windowDc, shown);       // scaled into it
//   DeleteDC(page);
//
// A print preview that prints lets its host draw as it does for the page it
// shows: SetPrinterPageOrigin(printer, true) starts a virtual printer's
// device pixels at the sheet's corner too.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/gdi/handles.h"

struct DOCINFOW {
  int cbSize;
  LPCWSTR lpszDocName;
  LPCWSTR lpszOutput;
  LPCWSTR lpszDatatype;
  DWORD fwType;
};

// fwType: the application draws its page in bands (the virtual printer
// takes the page whole either way).
constexpr DWORD DI_APPBANDING = 0x00000001;

namespace ks::gdi {

// A page in millimetres with its resolution and the unprintable margin
// (physical offset) on each side, in inches.
struct VirtualPage {
  double widthMm = 210.0;
  double heightMm = 297.0;
  int dpi = 600;
  double offsetInches = 0.25;
};

// A printer DC writing to `outputPath`; `page` null means A4 portrait at
// 600 dpi with quarter-inch offsets. Null for a null or empty path or a
// page whose size or resolution is not positive (ERROR_INVALID_PARAMETER).
KS_PLATFORM_API HDC CreateVirtualPrinterDC(LPCWSTR outputPath, const VirtualPage* page);

// A recording printer DC of `page` (null: as above); null for a page that
// CreateVirtualPrinterDC refuses. It takes no print job (StartDocW fails).
KS_PLATFORM_API HDC CreateRecordingPrinterDC(const VirtualPage* page);
// Replays the recording's whole sheet onto `target`, scaled into
// `destination` (the target's device pixels), cut to it. False for a DC
// that is no recording, a bad target or an empty destination.
KS_PLATFORM_API bool PlayRecordedPage(HDC recording, HDC target, const RECT& destination);
// Where a virtual printer's device pixel (0, 0) lies: the printable
// corner (false, the default, as on a real printer) or the sheet's corner.
// False for a DC that is no virtual printer.
KS_PLATFORM_API bool SetPrinterPageOrigin(HDC printer, bool sheetCorner);

}  // namespace ks::gdi

// The job's id (> 0), or SP_ERROR (-1) for a DC that is no virtual printer
// or already prints a document, or when the file cannot be started.
// lpszOutput, when given, replaces the DC's output file for this job.
KS_PLATFORM_API int StartDocW(HDC dc, const DOCINFOW* doc);
// > 0 on success; SP_ERROR outside a document or inside a page.
KS_PLATFORM_API int StartPage(HDC dc);
KS_PLATFORM_API int EndPage(HDC dc);
// Finishes the file and moves it into place; SP_ERROR when a page is still
// open (the job is then aborted) or the file could not be written.
KS_PLATFORM_API int EndDoc(HDC dc);
KS_PLATFORM_API int AbortDoc(HDC dc);

constexpr int SP_ERROR = -1;
