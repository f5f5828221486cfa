/*
 * Reads the print arguments into a PrintRequest, then carries that request out on a control that
 * already shows its page. TakePrintOptions takes its own arguments out of argv, so the caller must
 * run it before its own parser, which rejects names it does not know. Print works in a fixed
 * order: paper, print options, region, the scripted dialog answer, and last the print call that
 * opens the dialog. The PDF goes to the staged path and reaches its target only through
 * PrintCommitted.
 */
#include "examples/plover-run/print_options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "examples/common/arguments.h"
#include "platform/base/wstr.h"
#include "platform/com/comptr.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/styles.h"
#include "viewer2d/iks_plover_print_options.h"

namespace plover_run {
namespace {

// The whole text must be one number within low and high, both included. Without the test for empty
// text, "" would pass as 0 wherever the range holds 0, as it does for --print-fit. NaN fails both
// comparisons and is refused.
bool ParseNumber(const std::string& text, double low, double high, double& value) {
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return !text.empty() && end && *end == 0 && value >= low && value <= high;
}

bool ParseRegion(const std::string& text, PrintRequest& print) {
  char tail = 0;
  // The trailing %c catches leftovers: "0,0,10,5" converts four items and passes, "0,0,10,5mm"
  // converts five and fails.
  if (std::sscanf(text.c_str(), "%f,%f,%f,%f%c", &print.x0, &print.y0, &print.x1, &print.y1, &tail) != 4)
    return false;
  return print.x1 > print.x0 && print.y1 > print.y0;
}

bool ParsePaper(const std::string& text, PrintRequest& print) {
  const struct {
    const char* name;
    short paper, orientation;
  } papers[] = {{"a4", DMPAPER_A4, DMORIENT_PORTRAIT},
                {"letter", DMPAPER_LETTER, DMORIENT_PORTRAIT},
                {"a4-landscape", DMPAPER_A4, DMORIENT_LANDSCAPE},
                {"letter-landscape", DMPAPER_LETTER, DMORIENT_LANDSCAPE}};
  for (const auto& p : papers)
    if (text == p.name) {
      print.paper = p.paper;
      print.orientation = p.orientation;
      return true;
    }
  return false;
}

// Returns once the queue is empty, so it handles what is already posted, and what that handling
// posts, without waiting for more.
void PumpPrintMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// The window point of a page point, from the control's own mapping of
// three window points (the view is not turned by plover-run).
POINT WindowPoint(IPlover& control, float x, float y) {
  ks::ComPtr<IPloverPrivate> inner = ks::ComPtr<IPlover>(&control).As<IPloverPrivate>();
  float ox = 0, oy = 0, ux = 0, uy = 0, vx = 0, vy = 0;
  if (!inner) return POINT{0, 0};
  inner->ScreenToPaper(0, 0, &ox, &oy);
  inner->ScreenToPaper(100, 0, &ux, &uy);
  inner->ScreenToPaper(0, 100, &vx, &vy);
  // Page units per window pixel on each axis. With ox = 10 and ux = 60, sx is 0.5, and page x = 30
  // falls on window x = (30 - 10) / 0.5 = 40. A negative step, where page y grows upwards, works
  // the same way.
  const float sx = (ux - ox) / 100, sy = (vy - oy) / 100;
  // A mapping that does not change across 100 pixels would make the divisions below divide by
  // zero.
  if (sx == 0 || sy == 0) return POINT{0, 0};
  return POINT{static_cast<LONG>((x - ox) / sx), static_cast<LONG>((y - oy) / sy)};
}

// The print region dragged with the left button in the control's window.
void DragRegion(IPlover& control, const PrintRequest& print) {
  ks::ComPtr<IPloverPrivate> inner = ks::ComPtr<IPlover>(&control).As<IPloverPrivate>();
  HWND window = nullptr;
  if (inner) inner->GetWinHandle(&window);
  // The selection mode has to be on before the drag arrives, or the control would take the mouse
  // messages as ordinary input.
  control.SelectPrintRegion();
  const POINT a = WindowPoint(control, print.x0, print.y0), b = WindowPoint(control, print.x1, print.y1);
  ks::ui::PostMouse(window, WM_MOUSEMOVE, a.x, a.y);
  ks::ui::PostMouse(window, WM_LBUTTONDOWN, a.x, a.y, MK_LBUTTON);
  ks::ui::PostMouse(window, WM_MOUSEMOVE, b.x, b.y, MK_LBUTTON);
  ks::ui::PostMouse(window, WM_LBUTTONUP, b.x, b.y);
  // The mouse messages are only posted so far. They must be dispatched here, so that the region
  // exists before UsePrintRegion turns it on.
  PumpPrintMessages();
  control.UsePrintRegion(VARIANT_TRUE);
}

// Without an options object this returns quietly, and printing goes on with the settings the
// control has.
void SetOptions(IPlover& control, const PrintRequest& print) {
  ks::ComPtr<IUnknown> unknown;
  if (FAILED(control.GetPrintOptions(unknown.Put())) || !unknown) return;
  ks::ComPtr<IKSPloverPrintOptions> options = unknown.As<IKSPloverPrintOptions>();
  if (!options) return;
  // This is the fit of --print-scale, not print.fit, which stands for --print-fit. The scale 0
  // means fit to page, and 1.0 is then passed in its place.
  const bool fit = print.scale <= 0;
  options->SetOptions(print.type, print.dpi, print.blackAndWhite ? VARIANT_TRUE : VARIANT_FALSE,
                      fit ? VARIANT_TRUE : VARIANT_FALSE, fit ? 1.0 : print.scale);
}

}  // namespace

bool TakePrintOptions(int& argc, char** argv, PrintRequest& print, std::string& error) {
  std::string type, dpi, scale, region, paper, fit;
  bool hasPrint = false, hasType = false, hasDpi = false, hasScale = false, hasRegion = false, hasPaper = false;
  if (!examples::TakeValue(argc, argv, "--print", print.pdf, hasPrint) ||
      !examples::TakeValue(argc, argv, "--print-type", type, hasType) ||
      !examples::TakeValue(argc, argv, "--print-dpi", dpi, hasDpi) ||
      !examples::TakeValue(argc, argv, "--print-scale", scale, hasScale) ||
      !examples::TakeValue(argc, argv, "--print-region", region, hasRegion) ||
      !examples::TakeValue(argc, argv, "--print-paper", paper, hasPaper) ||
      !examples::TakeValue(argc, argv, "--print-fit", fit, print.fit)) {
    error = "a print option lacks its value";
    return false;
  }
  print.blackAndWhite = examples::TakeFlag(argc, argv, "--print-bw");
  // Checked before the values, so a stray print setting is reported as such even when its value is
  // malformed too.
  if ((hasType || hasDpi || hasScale || hasRegion || hasPaper || print.fit || print.blackAndWhite) && !hasPrint)
    return error = "the --print-… options go with --print", false;
  // PrintRequest::Any goes by the file name alone, so an empty one would silently skip the
  // printing.
  if (hasPrint && print.pdf.empty()) return error = "--print lacks its file", false;
  if (hasType && type != "vector" && type != "raster") return error = "--print-type takes vector or raster", false;
  print.type = type == "raster" ? 1 : 0;
  double n = 0;
  if (hasDpi) {
    // The cast back to int refuses fractions: 150 passes, 150.5 becomes 150 and differs.
    if (!ParseNumber(dpi, 1, 4800, n) || n != static_cast<int>(n))
      return error = "--print-dpi takes a whole number from 1 to 4800: " + dpi, false;
    print.dpi = static_cast<int>(n);
  }
  // The word "fit" leaves print.scale at its default 0, which SetOptions reads as fit to page.
  if (hasScale && scale != "fit") {
    if (!ParseNumber(scale, 0.001, 1000, n))
      return error = "--print-scale takes fit or a number from 0.001 to 1000", false;
    print.scale = n;
  }
  // The assignment inside the test records the region as given only when it parses.
  if (hasRegion && !(print.region = ParseRegion(region, print)))
    return error = "--print-region takes X0,Y0,X1,Y1 with X0 < X1 and Y0 < Y1", false;
  if (hasPaper && !ParsePaper(paper, print))
    return error = "--print-paper takes a4, letter, a4-landscape or letter-landscape", false;
  if (print.fit) {
    if (!ParseNumber(fit, -1000, 1000, n)) return error = "--print-fit takes a number", false;
    print.fitFactor = static_cast<float>(n);
  }
  return true;
}

namespace {

// The printed file over its target; 0, or 4 when it cannot be put there.
int PrintCommitted(const PrintRequest& print, StagedOutput& out) {
  if (!out.Commit()) {
    std::fprintf(stderr, "plover-run: %s could not be written\n", print.pdf.c_str());
    return 4;
  }
  std::printf("printed %s\n", print.pdf.c_str());
  std::fflush(stdout);
  return 0;
}

}  // namespace

int Print(IPlover& control, const PrintRequest& print, StagedOutput& out) {
  // Paper 0 leaves the printer's settings alone. Otherwise the current resolution is carried over,
  // so only sheet and orientation change.
  if (print.paper) ks::ui::SetPrinterSettings({print.paper, print.orientation, ks::ui::GetPrinterSettings().dpi});
  SetOptions(control, print);
  if (print.region) DragRegion(control, print);
  const ks::wstring target = ks::ToUtf16(out.Path());
  ks::ui::ModalScript answer;
  // The answer must be in place before either print call below, since the dialog is modal and
  // would otherwise wait for a user. The lambda holds target by reference, so both stay alive
  // until Print returns.
  answer.Inspect([&](HWND dialog) { SetDlgItemTextW(dialog, kPrintOutputField, target.c_str()); }).Click(IDOK);
  if (print.fit) {
    ks::ComPtr<IPloverPrivate> inner = ks::ComPtr<IPlover>(&control).As<IPloverPrivate>();
    int result = 0;
    if (inner) inner->PrintFitPage(VARIANT_FALSE, static_cast<float>(print.dpi), print.fitFactor, &result);
    std::printf("fit %g: result %d\n", static_cast<double>(print.fitFactor), result);
    std::fflush(stdout);
    if (result != 0) {
      std::fprintf(stderr, "plover-run: nothing was printed\n");
      return 4;
    }
    return PrintCommitted(print, out);
  }
  // Starts false, so a call that fails without setting it counts as not printed.
  VARIANT_BOOL printed = VARIANT_FALSE;
  control.Print(VARIANT_FALSE, static_cast<float>(print.dpi), &printed);
  if (printed != VARIANT_TRUE) {
    std::fprintf(stderr, "plover-run: nothing was printed to %s\n", print.pdf.c_str());
    return 4;
  }
  return PrintCommitted(print, out);
}

}  // namespace plover_run
