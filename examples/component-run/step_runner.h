// Running component-run's steps on a hosted component and printing what
// each answered, one line a step:
//   perform VERB -> true|false      (post likewise)
//   check VERB -> true|false
//   ui-state VERB -> true|false
//   call MEMBER -> VALUE            (a text, a number, true|false, empty,
//                                    object, or error 0xXXXXXXXX)
//   paint OUT.png                   (the component window written)
// A member is called by name through the component's IDispatch, as a
// method or a property read, with ARG as its one text argument.
#pragma once

#include "examples/component-run/steps.h"
#include "components/host/component_host.h"

namespace component_run {

// False when a step could not be done (a picture not written); the
// reason is on standard error.
bool RunStep(component_host::ComponentHost& host, const Step& step);

}  // namespace component_run
