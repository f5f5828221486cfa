#include "platform/gdi/virtual_printer.h"

#include <cairo-pdf.h>

#include <atomic>
#include <cmath>
#include <cstdio>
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

void LeavePage(DcObject& dc) {
  if (dc.external) cairo_surface_destroy(std::exchange(dc.external, nullptr));
  dc.printer->inPage = false;
}

}  // namespace

void PrinterJob::Abort() {
  if (!pdf) return;
  cairo_surface_finish(pdf);
  cairo_surface_destroy(std::exchange(pdf, nullptr));
  std::remove(partial.c_str());
  inPage = false;
}

HDC CreateVirtualPrinterDC(LPCWSTR outputPath, const VirtualPage* page) {
  const VirtualPage shape = page ? *page : VirtualPage{};
  std::string local;
  const bool sized = shape.widthMm > 0 && shape.heightMm > 0 && shape.dpi > 0 && shape.dpi <= 4800 &&
                     shape.offsetInches >= 0 && shape.widthMm <= 5000 && shape.heightMm <= 5000;
  if (!outputPath || !*outputPath || !sized || !ToLocalPathOrFail(outputPath, local)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto job = std::make_unique<PrinterJob>();
  job->dpi = shape.dpi;
  job->widthPoints = shape.widthMm / kMmPerInch * 72.0;
  job->heightPoints = shape.heightMm / kMmPerInch * 72.0;
  job->physicalWidth = static_cast<int>(std::lround(shape.widthMm / kMmPerInch * shape.dpi));
  job->physicalHeight = static_cast<int>(std::lround(shape.heightMm / kMmPerInch * shape.dpi));
  job->offsetX = job->offsetY = static_cast<int>(std::lround(shape.offsetInches * shape.dpi));
  if (2 * job->offsetX >= job->physicalWidth || 2 * job->offsetY >= job->physicalHeight) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  job->output = std::move(local);
  HDC dc = CreateCompatibleDC(nullptr);
  DcObject* found = FindDc(dc);
  // A printer is no memory DC: it has no bitmap of its own to select into.
  found->memory = false;
  if (found->ownBitmap) {
    --found->ownBitmap->selections;
    Unregister(std::exchange(found->ownBitmap, nullptr));
    found->bitmap = nullptr;
  }
  found->printer = std::move(job);
  return dc;
}

}  // namespace ks::gdi

using namespace ks::gdi;

int StartDocW(HDC dc, const DOCINFOW* doc) {
  PrinterJob* job = JobOf(dc);
  if (!job || job->pdf) return SP_ERROR;
  std::string target = job->output;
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
  ks::gdi::SetDevicePixel(pdf, 72.0 / job->dpi);
  job->pdf = pdf;
  return g_nextJob++;
}

int StartPage(HDC dc) {
  DcObject* found = FindDc(dc);
  PrinterJob* job = found ? found->printer.get() : nullptr;
  if (!job || !job->pdf || job->inPage) return SP_ERROR;
  found->external = cairo_surface_reference(job->pdf);
  job->inPage = true;
  return 1;
}

int EndPage(HDC dc) {
  DcObject* found = FindDc(dc);
  PrinterJob* job = found ? found->printer.get() : nullptr;
  if (!job || !job->inPage) return SP_ERROR;
  cairo_surface_show_page(job->pdf);
  LeavePage(*found);
  return cairo_surface_status(job->pdf) == CAIRO_STATUS_SUCCESS ? 1 : SP_ERROR;
}

int EndDoc(HDC dc) {
  DcObject* found = FindDc(dc);
  PrinterJob* job = found ? found->printer.get() : nullptr;
  if (!job || !job->pdf) return SP_ERROR;
  if (job->inPage) {
    LeavePage(*found);
    job->Abort();
    return SP_ERROR;
  }
  cairo_surface_finish(job->pdf);
  const bool whole = cairo_surface_status(job->pdf) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(std::exchange(job->pdf, nullptr));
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
