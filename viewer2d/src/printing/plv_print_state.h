// What a 2D control keeps for printing between calls: its print options
// object, the record of the last print dialog (the printer DC and device
// mode it chose), whether the next print shows the dialog, and the print
// region the print-region rubber band stores.
#pragma once

#include "platform/com/comptr.h"
#include "platform/ui/print_dialog.h"
#include "viewer2d/iks_plover_print_options.h"

namespace plover {

// A print region in page millimetres, (x0, y0)-(x1, y1).
struct PlvPrintRegion {
  float x0 = 0, y0 = 0, x1 = 100, y1 = 100;
};

struct PlvPrintState {
  PlvPrintState() = default;
  PlvPrintState(const PlvPrintState&) = delete;
  PlvPrintState& operator=(const PlvPrintState&) = delete;
  ~PlvPrintState() { ReleaseDialog(); }
  // Deletes the dialog's printer DC and frees its device mode.
  void ReleaseDialog();
  // True when the dialog's device mode holds the portrait orientation.
  bool DialogSaysPortrait() const;

  ks::ComPtr<IKSPloverPrintOptions> options;
  PRINTDLGW dialog{};
  bool dialogNeeded = true;
  PlvPrintRegion region;
};

}  // namespace plover
