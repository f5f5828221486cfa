// plover-run's printing: --print OUT.pdf prints the shown page with Print,
// the Print dialog answered with OUT.pdf on the virtual printer, and
// prints "printed OUT.pdf". The print options are set through
// GetPrintOptions first: --print-type vector|raster, --print-dpi N (the
// raster's resolution), --print-bw (pure black and white), --print-scale S
// (fit to page off) or fit (the default). --print-region X0,Y0,X1,Y1 (page
// units) selects the region with SelectPrintRegion and a drag of the left
// button, then prints it alone (UsePrintRegion). --print-paper a4|letter,
// with -landscape for the turned sheet, chooses the virtual printer's
// paper. --print-fit F calls PrintFitPage with the factor F (the same
// dialog answer) and prints "fit F: result R" instead of Print.
//
//   plover_run::PrintRequest print;
//   if (!plover_run::TakePrintOptions(argc, argv, print, error)) ...usage (2)...
//   plover_run::StagedOutput out(print.pdf);
//   int status = plover_run::Print(*control, print, out);   // 0, or 4 when nothing was printed
#pragma once

#include <string>

#include "examples/plover-run/staged_outputs.h"
#include "viewer2d/iplover.h"

namespace plover_run {

struct PrintRequest {
  std::string pdf;
  int type = 0;            // 0 vector, 1 raster
  int dpi = 150;
  bool blackAndWhite = false;
  double scale = 0;        // 0: fit to page
  bool region = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  short paper = 0, orientation = 0;  // 0: the printer's settings as they are
  bool fit = false;
  float fitFactor = 0;
  bool Any() const { return !pdf.empty(); }
};

// Removes the print options from the arguments; false, with the reason,
// for a missing or malformed value or print settings without --print.
bool TakePrintOptions(int& argc, char** argv, PrintRequest& print, std::string& error);

// 0 when the page was printed (PrintFitPage: its result 0) into the staged
// place and committed over print.pdf, else 4 with the reason.
int Print(IPlover& control, const PrintRequest& print, StagedOutput& out);

}  // namespace plover_run
