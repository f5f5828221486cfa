// view3d-run's script options, run in the order given after the load: the
// late-bound members of the control (--call, --get, --set;
// examples/common/call_options.h) and the menus and dialogs (--menu NAME,
// --choose ID, --answer-file PATH; menu_options.h).
#pragma once

#include <string>
#include <vector>

#include "examples/common/call_options.h"
#include "platform/com/com.h"

namespace view3d_run {

struct ScriptStep {
  enum class Kind { kCall, kMenu, kChoose, kAnswerFile };
  Kind kind;
  std::string name;
  examples::CallStep call;  // kCall: the member call
};

// Takes the script options out of argv, in the order given; the other
// arguments close up. False (with `error` set) for an option without its
// value, a bad member call or a --choose without a command number.
bool TakeScriptOptions(int& argc, char** argv, std::vector<ScriptStep>& steps, std::string& error);

// Runs the steps on the control in order and prints each; false when one failed.
bool RunScript(IDispatch& control, const std::vector<ScriptStep>& steps);

}  // namespace view3d_run
