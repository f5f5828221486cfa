// Members of a control reached late-bound by name through IDispatch, as a
// page script reaches them (view3d-run's and ui-run's --call, --get, --set).
//
//   --call MEMBER[=ARG,...]   a method; prints "MEMBER = RESULT"
//   --get NAME                a property; prints "NAME = VALUE"
//   --set NAME=VALUE          a property put; prints nothing
//
// An argument reads as an integer, a number, true or false, or else text.
// Results print booleans as true/false, objects as "object", a null or
// empty result as "null"; a failure prints "NAME: error 0xHHHHHHHH".
//
//   examples::CallStep step;
//   if (examples::IsCallOption(option) && !examples::ParseCallStep(option, value, step, error)) ...
//   examples::RunCallStep(*control, step);
#pragma once

#include <string>
#include <vector>

#include "platform/com/com.h"

namespace examples {

struct CallStep {
  enum class Kind { kCall, kGet, kSet };
  Kind kind;
  std::string name;
  std::vector<std::string> arguments;
};

bool IsCallOption(const std::string& option);
// The step of one option and its value; false (with `error` set) for a
// --set without "=", a --get with arguments or no member name.
bool ParseCallStep(const std::string& option, const std::string& value, CallStep& step, std::string& error);
// Runs the step on the object and prints it; false when it failed.
bool RunCallStep(IDispatch& target, const CallStep& step);

}  // namespace examples
