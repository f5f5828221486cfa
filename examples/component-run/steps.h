// component-run's command line: the ProgID first, then the settings and
// the steps, which run in the order given.
//
//   component_run::Command command;
//   std::string error;
//   if (!component_run::ParseCommand(argc, argv, command, error)) { usage; exit 2 }
//
// Steps: --perform VERB[:PARAMS] (synchronous), --post VERB[:PARAMS]
// (asynchronous), --check VERB, --ui-state VERB, --call MEMBER[:ARG],
// --wait MS, --paint OUT.png, --click X,Y, --dblclick X,Y and
// --drag X1,Y1,X2,Y2 (the left button in the component window's pixels,
// given to the window under the point). Settings: --size WxH (the host's
// client size, 640x480 by default). A step's value is split at its first ':'
// into the verb or member and its text; PARAMS keep their commas and
// quotes for the component's own parsing.
#pragma once

#include <string>
#include <vector>

namespace component_run {

enum class StepKind { Perform, Post, Check, UiState, Call, Wait, Paint, Click, DoubleClick, Drag };

struct Step {
  StepKind kind = StepKind::Perform;
  std::string name;      // the verb, member or output path
  std::string argument;  // PARAMS or ARG; empty without ':'
  bool hasArgument = false;
  unsigned milliseconds = 0;  // --wait
  int points[4] = {};         // --click, --dblclick (x, y) and --drag (x1, y1, x2, y2)
};

struct Command {
  std::string progId;
  int width = 640;
  int height = 480;
  std::vector<Step> steps;
};

// False with the reason for anything but PROGID followed by known options
// with their values.
bool ParseCommand(int argc, char** argv, Command& command, std::string& error);

extern const char kUsage[];

}  // namespace component_run
