// view3d-run's pick option: a picking type and a click, the result printed.
//
//   --pick TYPE@X,Y   PickingType(TYPE), a click at (X, Y) (client pixels
//                     from the top left), then "pick TYPE ID X Y Z": ID
//                     from the Pick event ("none" without one), X Y Z from
//                     PickGetPoint ("-" without a point). Repeatable; the
//                     picks run in the order given, after the script steps.
#pragma once

#include <string>
#include <vector>

#include "platform/com/com.h"
#include "viewer3d/iorbis.h"

namespace view3d_run {

struct PickRequest {
  std::string type;
  long x = 0, y = 0;
};

// Takes every --pick out of argv; false (with `error`) for a value that is
// not TYPE@X,Y with an integer X and Y.
bool TakePickOptions(int& argc, char** argv, std::vector<PickRequest>& picks, std::string& error);

// What the host heard of the Pick event since the last Reset.
struct PickEvents {
  bool fired = false;
  long id = 0;
  void Reset() { fired = false; }
};

// Runs the picks on the control and prints each; false when the control
// cannot be reached to click.
bool RunPicks(IOrbis& control, const std::vector<PickRequest>& picks, PickEvents& events);

}  // namespace view3d_run
