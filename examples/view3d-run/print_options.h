// view3d-run's printing: --print OUT.pdf prints the start view with
// ScenePrint, the Print dialog answered with OUT.pdf on the virtual
// printer; --print-size WxH (millimetres; fit to page off), --print-dpi N
// and --print-vector (print type 0) set the control's print options first.
// --draw-emf OUT.emf draws the control into a metafile DC as a host does
// (IViewObject::Draw at the control's size) and prints
// "drew OUT.emf: N records, B bitmaps".
//
//   view3d_run::PrintRequest print;
//   if (!view3d_run::TakePrintOptions(argc, argv, print, error)) ...usage (2)...
//   int status = view3d_run::Print(*control, print);   // prints "printed OUT.pdf: result R"
//   status = view3d_run::DrawEmf(*control, print, width, height);
#pragma once

#include <string>

#include "viewer3d/iorbis.h"

namespace view3d_run {

struct PrintRequest {
  std::string pdf;
  float widthMm = 0, heightMm = 0;  // 0: fit to the page
  int dpi = 150;
  bool vector = false;
  std::string emf;  // --draw-emf
  bool Any() const { return !pdf.empty(); }
};

// Removes the print options from the arguments; false, with the reason,
// for a missing or malformed value or print settings without --print.
bool TakePrintOptions(int& argc, char** argv, PrintRequest& print, std::string& error);

// 0 when ScenePrint reported -1, else 1.
int Print(IOrbis& control, const PrintRequest& print);

// 0 when the metafile of the control's drawing at width x height was
// written, else 4 with the reason.
int DrawEmf(IOrbis& control, const PrintRequest& print, int width, int height);

}  // namespace view3d_run
