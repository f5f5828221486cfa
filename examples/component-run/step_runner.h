// Running component-run's steps on a hosted component and printing what
// each answered, one line a step:
//   perform VERB -> true|false      (post likewise)
//   check VERB -> true|false
//   ui-state VERB -> true|false
//   call MEMBER -> VALUE            (a text, a number, true|false, empty,
//                                    object, or error 0xXXXXXXXX)
//   paint OUT.png                   (the component window written)
//   click X,Y                       (dblclick, drag likewise)
//   key NAME
//   status TEXT                     (the component's status strip)
//   list/row, tree/item, bar, command, dialog, control lines (control_steps.h)
//   control-call, control-get, control-set, clipboard lines (viewer_control_steps.h)
// A member is called by name through the component's IDispatch, as a
// method or a property read, with ARG as its one text argument. After each
// step the host's loop runs until the thread is idle.
#pragma once

#include "examples/component-run/steps.h"
#include "components/host/component_host.h"

namespace component_run {

// False when a step could not be done: a picture not written (the reason
// on standard error), a control, dialog or command not there (a line
// saying so).
bool RunStep(component_host::ComponentHost& host, const Step& step);
// "status TEXT".
void PrintStatus(const component_host::ComponentHost& host);

}  // namespace component_run
