// The command dispatch of the main frame: what a click on a control of the
// command bars runs (OnCommandExecute) and the state each control takes
// (OnCommandUpdate), offered first to scripts through the Application
// object's events CommandBarBeforeExecute and CommandBarBeforeUpdate.
//
//   OnCommandExecute(app, kitControl);   // the kit's Execute event
//   OnCommandUpdate(app, kitControl);    // the kit's Update event
//
// The control is asked for the kit's control interface (ICommandBarControl,
// platform/ui/kit/icommand_bars.h; an object without it is passed over):
// the identifier is its Id, states are written to its Visible, Enabled and
// Checked (dispatch ids 6, 12, 13 and 14), through the interface. Most
// commands are verbs on the hosted components: searched by member name
// (ExecuteVerb), sent to the active component, sent to the control centre
// (id 1000) without switching to it, or a switch of the active component.
// A failing read or write ends the event's handling; a handler's outcome
// is never examined. Everything runs on the window thread.
#pragma once

#include <span>

#include "app/src/components/ks3_component.h"
#include "platform/com/dispatch.h"

namespace kestrane {

class KS3_App;

void OnCommandExecute(KS3_App& app, IDispatch* control);
void OnCommandUpdate(KS3_App& app, IDispatch* control);

// How a command runs.
enum class CommandRun : int {
  kNone,     // no handler: scripts hear CommandBarExecute
  kVerb,     // the first component knowing the member, made active
  kActive,   // the active component's member, no search, no switch
  kCentre,   // the control centre's member, its tab left as it is
  kSwitch,   // the component `target` made active
  kOwn,      // the application itself
};
// When Update sets the state, and how.
enum class CommandGroup : int { kNone, kA, kB };
enum class CommandRule : int {
  kNone,          // the state is left as it is
  kEnabled,       // enabled (group B enables it first)
  kVerb,          // enabled := the active component's CheckUIState(verb)
  kVerbOr,        // either verb
  kVerbAnd,       // both verbs
  kVerbShown,     // enabled and visible := verb
  kLargeIcons,    // checked := LargeIcons
  kSmallIcons,    // checked := not LargeIcons
};

struct CommandRow {
  int32_t id;
  CommandRun run;
  const WCHAR* member;  // the verb, or the member called; the own handler's name
  // Arguments up to the first null; u"" an empty text.
  const WCHAR* arg1;
  const WCHAR* arg2;
  int target;  // the component of a switch
  CommandGroup group;
  CommandRule rule;
  KS3_UiVerb verb1;
  KS3_UiVerb verb2;
};

// Every identifier with a handler or a state rule, in the table's order.
std::span<const CommandRow> CommandTable();
// The row of an identifier; null for one with neither.
const CommandRow* FindCommand(int32_t id);

}  // namespace kestrane
