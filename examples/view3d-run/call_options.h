// view3d-run's script options: members of the control reached late-bound by
// name through IDispatch, as a page script reaches them.
//
//   --call MEMBER[=ARG,...]   a method; prints "MEMBER = RESULT"
//   --get NAME                a property; prints "NAME = VALUE"
//   --set NAME=VALUE          a property put; prints nothing
//   --menu NAME, --choose ID, --answer-file PATH   menus and dialogs (menu_options.h)
//
// An argument reads as an integer, a number, true or false, or else text.
// Results print booleans as true/false, objects as "object", a null or
// empty result as "null"; a failure prints "NAME: error 0xHHHHHHHH".
#pragma once

#include <string>
#include <vector>

#include "platform/com/com.h"

namespace view3d_run {

struct ScriptStep {
  enum class Kind { kCall, kGet, kSet, kMenu, kChoose, kAnswerFile };
  Kind kind;
  std::string name;
  std::vector<std::string> arguments;
};

// Takes the script options out of argv, in the order given; the other
// arguments close up. False (with `error` set) for an option without its
// value, a --set without "=" or a --choose without a command number.
bool TakeScriptOptions(int& argc, char** argv, std::vector<ScriptStep>& steps, std::string& error);

// Runs the steps on the control in order and prints each; false when one failed.
bool RunScript(IDispatch& control, const std::vector<ScriptStep>& steps);

}  // namespace view3d_run
