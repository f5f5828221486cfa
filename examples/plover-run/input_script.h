// plover-run's --input: a file of input events, one a line, posted to the
// control's window and pumped one line at a time.
//
//   mode N             SelectionMode = N
//   create KIND        CreateMarkup(KIND), added to the shown page, which
//                      the markup editor completes with the mouse
//   press X Y [ctrl|shift|alt]...   left press; the keys stay held until
//                                   the next release
//   move X Y           pointer move (with the buttons held)
//   release X Y        left release
//   rpress X Y, rrelease X Y        the right button
//   dbl X Y            left double click
//   key C              one character (tab, backspace, enter and escape by name)
//   wheel N            N notches (negative: towards the user)
//   stop               Stop
//
// Blank lines and lines starting with # are skipped.
#pragma once

#include <string>

#include "platform/base/types.h"
#include "platform/ui/window_types.h"
#include "viewer2d/iplover.h"
#include "viewer2d/iplv_doc_page.h"

namespace plover_run {

// Runs the script; false with the file and line of the first bad line (or
// the unreadable file) in `why`.
bool RunInputScript(IPlover& control, IPlvDocPage& page, HWND window, const std::string& file, std::string& why);

}  // namespace plover_run
