// The state of a virtual printer DC: its page in device pixels and the
// PDF document of the job that runs, if any.
#pragma once

#include <cairo.h>

#include <string>

#include "platform/gdi/virtual_printer.h"

namespace ks::gdi {

struct PrinterJob {
  ~PrinterJob() { Abort(); }
  // Ends the PDF surface and removes the partial file.
  void Abort();

  int dpi = 600;
  int physicalWidth = 0, physicalHeight = 0;  // device pixels
  int offsetX = 0, offsetY = 0;
  double widthPoints = 0, heightPoints = 0;  // the PDF page
  std::string output;   // local path of the finished file
  std::string partial;  // where the job writes until EndDoc
  cairo_surface_t* pdf = nullptr;
  bool inPage = false;
  // A recording DC: its drawing is kept on a recording surface (the DC's
  // own) in device pixels from the sheet's corner; it prints no job.
  bool recording = false;
  // Device pixels from the sheet's corner instead of the printable one.
  bool sheetOrigin = false;
};

}  // namespace ks::gdi
