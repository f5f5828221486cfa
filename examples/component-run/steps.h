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
// given to the window under the point), --rclick X,Y (the right button), --key NAME (a key pressed in the
// component window: a letter or digit, F1-F12, RETURN, ESCAPE, TAB, SPACE,
// BACK, DELETE, INSERT, HOME, END, PRIOR, NEXT, UP, DOWN, LEFT, RIGHT, each
// after any of CTRL+, SHIFT+ and ALT+; case is ignored), --status (the
// text of the component's status strip), and over the window layer's
// common controls --list-views, --tree-views, --bar, --command ID[:INDEX],
// --dialog ACTION, --dialog-dump, --tree-select PATH, --row-select
// NAME[;NAME...], --row-activate NAME, --row-rclick NAME (empty: below the
// rows) and --column-click N (control_steps.h); on the control the
// component hands out and the clipboard --control-call MEMBER[:ARG,...],
// --control-get NAME, --control-set NAME:VALUE, --clipboard and
// --clipboard-put NAME:FILE (viewer_control_steps.h), --panes and --navbar
// (control_steps.h). Settings: --size WxH (the host's
// client size, 640x480 by default), --answers FILE (modal_lines.h) and
// --window (the host on the X display until SIGTERM). A step's value is
// split at its first ':' into the verb or member and its text; PARAMS keep
// their commas and quotes for the component's own parsing.
//
// Options are rows of kOptions (steps.cpp): a new step is a row, a kind and
// its case in RunStep.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

namespace component_run {

enum class StepKind {
  Perform, Post, Check, UiState, Call, Wait, Paint, Click, DoubleClick, Drag, Key, Status,
  ListViews, TreeViews, Bar, Command, Dialog, DialogDump, TreeSelect, RowSelect, RowActivate, RowRightClick,
  ColumnClick, ControlCall, ControlGet, ControlSet, Clipboard, ClipboardPut, Panes, NavBar, RightClick
};

struct Step {
  StepKind kind = StepKind::Perform;
  std::string name;      // the verb, member, output path or key name
  std::string argument;  // PARAMS or ARG; empty without ':'
  bool hasArgument = false;
  unsigned milliseconds = 0;  // --wait
  int points[4] = {};         // --click, --dblclick, --rclick (x, y), --drag (x1, y1, x2, y2), --command (id, index or -1)
  std::vector<WPARAM> keys;   // --key: the modifiers held, then the key
};

struct Command {
  std::string progId;
  int width = 640;
  int height = 480;
  std::string answers;  // --answers FILE; empty without
  bool window = false;  // --window
  std::vector<Step> steps;
};

// False with the reason for anything but PROGID followed by known options
// with their values.
bool ParseCommand(int argc, char** argv, Command& command, std::string& error);

extern const char kUsage[];

}  // namespace component_run
