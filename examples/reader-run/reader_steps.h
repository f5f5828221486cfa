// reader-run's steps, run in order once the document's open has returned,
// each printing one line that begins with its name (Booleans 1 or 0):
//
//   --get NAME                 "get NAME VALUE": a property of Application
//   --command ID               "command ID executed": found by CommandBars.FindControl, executed
//   --update ID                "update ID enabled E visible V checked C"
//   --take ID                  "take ID": a sink takes the command over from now on
//   --add-button ID=CAPTION    "add-button ID type T": a button on bar 2
//   --unique-ids N             "unique-ids A B ...": N of GetUniqueCommandBarID
//   --verb NAME[=PARAMETERS]   "verb NAME result R": DoCommand
//   --call COMPONENT.MEMBER[=ARG,...]  "call COMPONENT.MEMBER VALUE": through Components.item
//   --workspace                "workspace FULLNAME"
//
// A step that fails prints "NAME ... failed 0xHRESULT" and makes the run end with 4.
#pragma once

#include <string>
#include <vector>

#include "app/iks_application.h"
#include "examples/reader-run/event_lines.h"

namespace reader_run {

struct Step {
  std::string name;  // without the dashes: "get", "command", ...
  std::string value;
};

// The step options' names that take a value, and the one that takes none.
bool IsStepWithValue(const std::string& option);
bool IsStepWithoutValue(const std::string& option);
// False (with the reason) for a value the step cannot read.
bool CheckStep(const Step& step, std::string& why);
// True when the step succeeded.
bool RunStep(IKSApplication& application, EventLines& events, const Step& step);

}  // namespace reader_run
