/*
 * Provides printer DCs that write a PDF file or keep one sheet as a cairo recording. For a PDF,
 * StartDocW opens a partial file, StartPage lends its surface to the DC, EndPage emits the page
 * and takes the surface back, and EndDoc renames the finished file to its output name. A recording
 * DC has its surface from creation, takes no document, and is replayed by PlayRecordedPage. The
 * job held by the DC carries the state between these calls.
 */
#include "platform/gdi/virtual_printer.h"

#include <cairo-pdf.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

#include "platform/base/lasterror.h"
#include "platform/base/path.h"
#include "platform/base/wstr.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/src/gdi_table.h"
#include "platform/gdi/src/printer_job.h"

namespace ks::gdi {
namespace {

constexpr double kMmPerInch = 25.4;
std::atomic<int> g_nextJob{1};

PrinterJob* JobOf(HDC dc) {
  DcObject* found = FindDc(dc);
  return found ? found->printer.get() : nullptr;
}

// Drops the reference that StartPage took for the DC; the job keeps its own, so the PDF stays open
// for the next page.
void LeavePage(DcObject& dc) {
  if (dc.external) cairo_surface_destroy(std::exchange(dc.external, nullptr));
  dc.printer->inPage = false;
}

}  // namespace

// Does nothing without an open document, so a second call is harmless. Finishing closes the file
// before it is removed. Callers with an open page run LeavePage first, as this cannot reach the
// DC's reference.
void PrinterJob::Abort() {
  if (!pdf) return;
  cairo_surface_finish(pdf);
  cairo_surface_destroy(std::exchange(pdf, nullptr));
  std::remove(partial.c_str());
  inPage = false;
}

namespace {

// The job of a sheet, its sizes in device pixels; null (last error set)
// for a page no printer takes.
std::unique_ptr<PrinterJob> JobForPage(const VirtualPage* page) {
  // A null page takes the defaults of VirtualPage.
  const VirtualPage shape = page ? *page : VirtualPage{};
  const bool sized = shape.widthMm > 0 && shape.heightMm > 0 && shape.dpi > 0 && shape.dpi <= 4800 &&
                     shape.offsetInches >= 0 && shape.widthMm <= 5000 && shape.heightMm <= 5000;
  if (!sized) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto job = std::make_unique<PrinterJob>();
  job->dpi = shape.dpi;
  // A width of 210 mm is 210 / 25.4 * 72 = 595.3 points, and at 600 dpi 4961 pixels after
  // rounding.
  job->widthPoints = shape.widthMm / kMmPerInch * 72.0;
  job->heightPoints = shape.heightMm / kMmPerInch * 72.0;
  job->physicalWidth = static_cast<int>(std::lround(shape.widthMm / kMmPerInch * shape.dpi));
  job->physicalHeight = static_cast<int>(std::lround(shape.heightMm / kMmPerInch * shape.dpi));
  job->offsetX = job->offsetY = static_cast<int>(std::lround(shape.offsetInches * shape.dpi));
  // The offset applies on both sides, so twice its size must leave some of the sheet: at 4961
  // pixels wide, an offset of 2481 is refused.
  if (2 * job->offsetX >= job->physicalWidth || 2 * job->offsetY >= job->physicalHeight) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return job;
}

// A DC that takes the job: no memory DC, no bitmap of its own to select into.
HDC PrinterDcOf(std::unique_ptr<PrinterJob> job) {
  HDC dc = CreateCompatibleDC(nullptr);
  DcObject* found = FindDc(dc);
  if (!found) return nullptr;
  found->memory = false;
  if (found->ownBitmap) {
    // The DC no longer selects this bitmap, so its count goes down before it is unregistered; both
    // pointers are cleared so that none is left to a removed object.
    --found->ownBitmap->selections;
    Unregister(std::exchange(found->ownBitmap, nullptr));
    found->bitmap = nullptr;
  }
  found->printer = std::move(job);
  return dc;
}

}  // namespace

HDC CreateVirtualPrinterDC(LPCWSTR outputPath, const VirtualPage* page) {
  std::string local;
  if (!outputPath || !*outputPath || !ToLocalPathOrFail(outputPath, local)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::unique_ptr<PrinterJob> job = JobForPage(page);
  if (!job) return nullptr;
  job->output = std::move(local);
  return PrinterDcOf(std::move(job));
}

HDC CreateRecordingPrinterDC(const VirtualPage* page) {
  std::unique_ptr<PrinterJob> job = JobForPage(page);
  if (!job) return nullptr;
  job->recording = true;
  const cairo_rectangle_t sheet{0, 0, static_cast<double>(job->physicalWidth),
                                static_cast<double>(job->physicalHeight)};
  // The recording is bounded by the sheet in device pixels, the units PlayRecordedPage scales
  // from.
  cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &sheet);
  if (cairo_surface_status(recording) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(recording);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  HDC dc = PrinterDcOf(std::move(job));
  DcObject* found = FindDc(dc);
  // The surface has no owner until it is stored in the DC, so it is released here.
  if (!found) {
    cairo_surface_destroy(recording);
    return nullptr;
  }
  found->external = recording;
  return dc;
}

bool PlayRecordedPage(HDC recording, HDC target, const RECT& destination) {
  DcObject* from = FindDc(recording);
  DcObject* to = FindDc(target);
  const int width = destination.right - destination.left, height = destination.bottom - destination.top;
  if (!from || !from->printer || !from->printer->recording || !from->external || !to || width <= 0 || height <= 0)
    return false;
  cairo_surface_t* surface = to->Surface();
  if (!surface) return false;
  cairo_t* cr = cairo_create(surface);
  ApplyDeviceTransform(*to, cr);
  // The clip is set before the scaling, in the target's own units, so the picture cannot spill out
  // of the destination.
  cairo_rectangle(cr, destination.left, destination.top, width, height);
  cairo_clip(cr);
  cairo_translate(cr, destination.left, destination.top);
  // The shift above comes first and is therefore not scaled. A sheet of 5000 pixels played into a
  // width of 1000 gets a factor of 0.2.
  cairo_scale(cr, static_cast<double>(width) / from->printer->physicalWidth,
              static_cast<double>(height) / from->printer->physicalHeight);
  cairo_set_source_surface(cr, from->external, 0, 0);
  cairo_paint(cr);
  // The status goes away with the context, so it is read first.
  const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  return drawn;
}

bool SetPrinterPageOrigin(HDC printer, bool sheetCorner) {
  PrinterJob* job = JobOf(printer);
  if (!job || job->recording) return false;
  job->sheetOrigin = sheetCorner;
  return true;
}

}  // namespace ks::gdi

using namespace ks::gdi;

int StartDocW(HDC dc, const DOCINFOW* doc) {
  PrinterJob* job = JobOf(dc);
  // One document at a time: an open PDF must end or be aborted before the next starts.
  if (!job || job->pdf || job->recording) return SP_ERROR;
  std::string target = job->output;
  // An output name in the DOCINFOW replaces the one given at creation, and stays in the job for
  // later documents too.
  if (doc && doc->lpszOutput && *doc->lpszOutput && !ks::ToLocalPathOrFail(doc->lpszOutput, target)) return SP_ERROR;
  job->output = target;
  job->partial = target + ".part";
  cairo_surface_t* pdf = cairo_pdf_surface_create(job->partial.c_str(), job->widthPoints, job->heightPoints);
  if (cairo_surface_status(pdf) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(pdf);
    std::remove(job->partial.c_str());
    return SP_ERROR;
  }
  if (doc && doc->lpszDocName)
    cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_TITLE, ks::ToUtf8(ks::WView(doc->lpszDocName)).c_str());
  cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_CREATOR, "Kestrane virtual printer");
  // PDF units are points, so at 600 dpi a device pixel is 72 / 600 = 0.12 units.
  ks::gdi::SetDevicePixel(pdf, 72.0 / job->dpi);
  job->pdf = pdf;
  return g_nextJob++;
}

int StartPage(HDC dc) {
  DcObject* found = FindDc(dc);
  PrinterJob* job = found ? found->printer.get() : nullptr;
  if (!job || !job->pdf || job->inPage) return SP_ERROR;
  // The DC gets its own reference, which LeavePage drops.
  found->external = cairo_surface_reference(job->pdf);
  job->inPage = true;
  return 1;
}

int EndPage(HDC dc) {
  DcObject* found = FindDc(dc);
  PrinterJob* job = found ? found->printer.get() : nullptr;
  if (!job || !job->inPage) return SP_ERROR;
  // The page is emitted while the DC still holds the surface; the status read afterwards goes
  // through the job's reference.
  cairo_surface_show_page(job->pdf);
  LeavePage(*found);
  return cairo_surface_status(job->pdf) == CAIRO_STATUS_SUCCESS ? 1 : SP_ERROR;
}

int EndDoc(HDC dc) {
  DcObject* found = FindDc(dc);
  PrinterJob* job = found ? found->printer.get() : nullptr;
  if (!job || !job->pdf) return SP_ERROR;
  // Ending a document in the middle of a page is a failure, and the partial file is discarded.
  if (job->inPage) {
    LeavePage(*found);
    job->Abort();
    return SP_ERROR;
  }
  cairo_surface_finish(job->pdf);
  // Finishing writes the rest of the file, so write errors can show up only after it and must be
  // read before the surface is destroyed.
  const bool whole = cairo_surface_status(job->pdf) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(std::exchange(job->pdf, nullptr));
  // The output name is given to the file only once it is complete; otherwise the partial file is
  // removed.
  if (!whole || std::rename(job->partial.c_str(), job->output.c_str()) != 0) {
    std::remove(job->partial.c_str());
    return SP_ERROR;
  }
  return 1;
}

int AbortDoc(HDC dc) {
  DcObject* found = FindDc(dc);
  PrinterJob* job = found ? found->printer.get() : nullptr;
  if (!job || !job->pdf) return SP_ERROR;
  if (job->inPage) LeavePage(*found);
  job->Abort();
  return 1;
}
