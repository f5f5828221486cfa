/*
 * Runs the main frame's commands and sets its controls' states from one constant table. Both entry
 * points take the kit control and its id from the event's object, offer the event to scripts, and
 * look up the row through an index built at load when no script has handled it. A click goes to
 * RunCommand, which follows the route the row names; an update goes to StateOf, which works out
 * the flags, and Write, which puts them on the control. Table and index stay constant, so state is
 * read afresh from the application each time.
 */
#include "app/src/commandbars/command_dispatch.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

#include "app/kestrane_cmdid.h"
#include "app/src/about/ks3_about_dialog.h"
#include "app/src/commandbars/help_topics.h"
#include "app/src/commandbars/kit_calls.h"
#include "app/src/commandbars/ks_command_bars.h"
#include "app/src/frame/ks3_frame_window.h"
#include "app/src/shell/ks3_app.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/ui/kit/icommand_bars.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

namespace kestrane {
namespace {

using R = CommandRun;
using G = CommandGroup;
using U = CommandRule;
using V = KS3_UiVerb;

constexpr V kNoVerb = V::Save;  // unread where the rule names no verb

// A row with R::kNone runs nothing but can still take a state, as the menus that depend on two
// verbs do. A row with G::kNone runs on a click, while its update only raises the script event.
constexpr CommandRow kCommands[] = {
    {CMDID_FILE_OPEN, R::kVerb, u"Open", u"", u"", 0, G::kB, U::kEnabled, kNoVerb, kNoVerb},
    {CMDID_OPEN_MENU, R::kVerb, u"Open", u"", u"", 0, G::kB, U::kEnabled, kNoVerb, kNoVerb},
    {CMDID_FILE_IMPORT, R::kVerb, u"Import", u"", u"", 0, G::kB, U::kVerb, V::Import, kNoVerb},
    {CMDID_FILE_SAVE, R::kActive, u"Save", nullptr, nullptr, 0, G::kB, U::kVerb, V::Save, kNoVerb},
    {CMDID_FILE_SAVEAS, R::kVerb, u"SaveAs", u"", nullptr, 0, G::kB, U::kVerb, V::SaveAs, kNoVerb},
    {CMDID_FILE_SAVECOPY, R::kVerb, u"SaveCopy", u"", nullptr, 0, G::kB, U::kVerb, V::SaveCopy, kNoVerb},
    {CMDID_FILE_CLOSEWORKSPACE, R::kVerb, u"CloseWorkspace", nullptr, nullptr, 0, G::kA, U::kVerb, V::CloseWorkspace,
     kNoVerb},
    {CMDID_FILE_EXPORT_BMP, R::kVerb, u"Export", u"BMP", u"", 0, G::kB, U::kVerb, V::ExportBMP, kNoVerb},
    {CMDID_FILE_EXPORT_JPEG, R::kVerb, u"Export", u"JPG", u"", 0, G::kB, U::kVerb, V::ExportJPG, kNoVerb},
    {CMDID_FILE_EXPORT_EMF, R::kVerb, u"Export", u"EMF", u"", 0, G::kB, U::kVerb, V::ExportEMF, kNoVerb},
    {CMDID_FILE_SECTIONTOEMF, R::kVerb, u"ExportSection", u"EMF", u"", 0, G::kB, U::kVerb, V::ExportSection,
     kNoVerb},
    {CMDID_FILE_SHARE, R::kVerb, u"ShareDocWizard", nullptr, nullptr, 0, G::kA, U::kVerb, V::SendMail, kNoVerb},
    {CMDID_FILE_EMAIL, R::kVerb, u"SendMail", nullptr, nullptr, 0, G::kB, U::kVerb, V::SendMail, kNoVerb},
    {CMDID_FILE_CHECKOUT, R::kVerb, u"CheckOut", nullptr, nullptr, 0, G::kB, U::kVerbShown, V::CheckOut, kNoVerb},
    {CMDID_FILE_CHECKIN, R::kVerb, u"CheckIn", nullptr, nullptr, 0, G::kB, U::kVerbShown, V::CheckIn, kNoVerb},
    {CMDID_EDIT_COPY, R::kActive, u"ClpCopy", nullptr, nullptr, 0, G::kB, U::kVerb, V::ClpCopy, kNoVerb},
    {CMDID_EDIT_PASTE, R::kActive, u"ClpPaste", nullptr, nullptr, 0, G::kB, U::kVerb, V::ClpPaste, kNoVerb},
    {CMDID_EDIT_COPYSNAPSHOT, R::kVerb, u"CopySnapshot", nullptr, nullptr, 0, G::kB, U::kVerb, V::CopySnapshot,
     kNoVerb},
    {CMDID_EDIT_COPYPASTESNAPSHOT, R::kVerb, u"CopyPasteSnapshot", nullptr, nullptr, 0, G::kB, U::kVerb,
     V::CopySnapshot, kNoVerb},
    {CMDID_EDIT_PASTESNAPSHOT, R::kVerb, u"PasteSnapshot", nullptr, nullptr, 0, G::kB, U::kVerb, V::PasteSnapshot,
     kNoVerb},
    {CMDID_SNAPSHOT_MENU, R::kNone, nullptr, nullptr, nullptr, 0, G::kB, U::kVerbOr, V::CopySnapshot,
     V::PasteSnapshot},
    {CMDID_DOCUMENTS_NEW_2D, R::kVerb, u"NewDoc2D", nullptr, nullptr, 0, G::kB, U::kVerb, V::NewDoc2D, kNoVerb},
    {CMDID_DOCUMENTS_NEW_3D, R::kVerb, u"NewDoc3D", nullptr, nullptr, 0, G::kB, U::kVerb, V::NewDoc3D, kNoVerb},
    {CMDID_DOCUMENTS_NEW_MENU, R::kNone, nullptr, nullptr, nullptr, 0, G::kB, U::kVerbOr, V::NewDoc2D, V::NewDoc3D},
    {CMDID_DOCUMENTS_ADD, R::kVerb, u"AddDoc", u"", nullptr, 0, G::kB, U::kVerb, V::AddDoc, kNoVerb},
    {CMDID_DOCUMENTS_REMOVE, R::kVerb, u"RemoveDoc", nullptr, nullptr, 0, G::kA, U::kVerb, V::RemoveDoc, kNoVerb},
    {CMDID_PRINT_DOCUMENT, R::kActive, u"Print", nullptr, nullptr, 0, G::kB, U::kVerb, V::Print, kNoVerb},
    {CMDID_PRINT_MENU, R::kActive, u"Print", nullptr, nullptr, 0, G::kB, U::kVerb, V::Print, kNoVerb},
    {CMDID_PRINT_REGION, R::kActive, u"PrintRegion", nullptr, nullptr, 0, G::kB, U::kVerb, V::PrintRegion, kNoVerb},
    {CMDID_PRINT_PREVIEW, R::kActive, u"PrintPreview", nullptr, nullptr, 0, G::kB, U::kVerb, V::PrintPreview,
     kNoVerb},
    {CMDID_OFFICE_MENU, R::kNone, nullptr, nullptr, nullptr, 0, G::kB, U::kVerbAnd, V::ExecImageDlg, V::ExecDataDlg},
    {CMDID_OFFICE_INSERT_IMAGE, R::kVerb, u"ExecImageDlg", nullptr, nullptr, 0, G::kB, U::kVerb, V::ExecImageDlg,
     kNoVerb},
    {CMDID_OFFICE_INSERT_DATA, R::kVerb, u"ExecDataDlg", nullptr, nullptr, 0, G::kB, U::kVerb, V::ExecDataDlg,
     kNoVerb},
    {CMDID_TOOLS_GOSTART, R::kVerb, u"GoStartPage", nullptr, nullptr, 0, G::kB, U::kEnabled, kNoVerb, kNoVerb},
    {CMDID_TOOLS_GOLIBRARY, R::kSwitch, nullptr, nullptr, nullptr, 5, G::kB, U::kEnabled, kNoVerb, kNoVerb},
    {CMDID_TOOLS_GOWORKSPACE, R::kSwitch, nullptr, nullptr, nullptr, 15, G::kB, U::kEnabled, kNoVerb, kNoVerb},
    {CMDID_TOOLS_OPTIONS, R::kSwitch, nullptr, nullptr, nullptr, 1000, G::kB, U::kEnabled, kNoVerb, kNoVerb},
    {CMDID_TOOLS_CONFIGURATION_MENU, R::kSwitch, nullptr, nullptr, nullptr, 1000, G::kB, U::kEnabled, kNoVerb,
     kNoVerb},
    {CMDID_TOOLS_3DOPTIONS, R::kVerb, u"GoViewerOptions", nullptr, nullptr, 0, G::kNone, U::kNone, kNoVerb, kNoVerb},
    {CMDID_TOOLS_2DOPTIONS, R::kVerb, u"Go2DViewerOptions", nullptr, nullptr, 0, G::kNone, U::kNone, kNoVerb,
     kNoVerb},
    {CMDID_TOOLS_GENERALOPTIONS, R::kVerb, u"GoAssociationsOptions", nullptr, nullptr, 0, G::kNone, U::kNone, kNoVerb,
     kNoVerb},
    {CMDID_TOOLS_IMPORTEROPTIONS, R::kVerb, u"GoImporters", nullptr, nullptr, 0, G::kNone, U::kNone, kNoVerb,
     kNoVerb},
    {CMDID_TOOLS_EXPORTSETTINGS, R::kCentre, u"ExportSettings", nullptr, nullptr, 0, G::kB, U::kEnabled, kNoVerb,
     kNoVerb},
    {CMDID_TOOLS_IMPORTSETTINGS, R::kCentre, u"ImportSettings", nullptr, nullptr, 0, G::kB, U::kEnabled, kNoVerb,
     kNoVerb},
    {CMDID_TOOLS_USERASSOCIATION, R::kCentre, u"UserAssociationGo", nullptr, nullptr, 0, G::kNone, U::kNone, kNoVerb,
     kNoVerb},
    {CMDID_TOOLS_STOP, R::kOwn, u"Stop", nullptr, nullptr, 0, G::kA, U::kVerb, V::Stop, kNoVerb},
    {CMDID_TOOLBARS_LARGE, R::kOwn, u"ToolbarsLarge", nullptr, nullptr, 0, G::kB, U::kLargeIcons, kNoVerb, kNoVerb},
    {CMDID_TOOLBARS_SMALL, R::kOwn, u"ToolbarsSmall", nullptr, nullptr, 0, G::kB, U::kSmallIcons, kNoVerb, kNoVerb},
    {CMDID_HELP_DYNAMICHELP, R::kActive, u"DisplayHelp", nullptr, nullptr, 0, G::kNone, U::kNone, kNoVerb, kNoVerb},
    {CMDID_HELP_HELPTOPICS, R::kOwn, u"HelpTopics", nullptr, nullptr, 0, G::kNone, U::kNone, kNoVerb, kNoVerb},
    {CMDID_HELP_HELPSEARCH, R::kOwn, u"HelpSearch", nullptr, nullptr, 0, G::kNone, U::kNone, kNoVerb, kNoVerb},
    {CMDID_HELP_INFORMATIONONKESTRANENET, R::kOwn, u"HelpKestraneNet", nullptr, nullptr, 0, G::kNone, U::kNone,
     kNoVerb, kNoVerb},
    {CMDID_APP_ABOUT, R::kOwn, u"About", nullptr, nullptr, 0, G::kNone, U::kNone, kNoVerb, kNoVerb},
    {CMDID_APP_EXIT, R::kOwn, u"Exit", nullptr, nullptr, 0, G::kNone, U::kNone, kNoVerb, kNoVerb},
};

// Null and u"" differ: null becomes a missing argument, u"" is sent as an empty text. The SaveAs
// row (u"", then null) sends one empty text and leaves the second argument out.
ks::Variant DispatchArgument(const WCHAR* text) { return text ? ks::Variant(text) : ks::Variant::Missing(); }

// False without an active component, otherwise what InvokeComponentMethod answers. Only the Stop
// command reads the result.
bool InvokeActive(KS3_App& app, const WCHAR* member) {
  if (!app.ActiveComponent()) return false;
  ks::Bstr name(member);
  return app.InvokeComponentMethod(name.Get(), nullptr, ks::Variant::Missing(), ks::Variant::Missing(),
                                   ks::Variant::Missing());
}

// Looks the member up by name and calls it without arguments. When the centre is absent or does
// not know the name, the click ends silently.
void InvokeCentre(KS3_App& app, const WCHAR* member) {
  ks::ComPtr<IDispatch> centre;
  // Attach takes over the reference it is given without adding one, so the ComPtr's release
  // balances it.
  centre.Attach(app.GetComponentDispatch(KS3_App::kControlCentreId));
  if (!centre) return;
  LPOLESTR name = const_cast<LPOLESTR>(member);
  DISPID id = DISPID_UNKNOWN;
  if (SUCCEEDED(centre->GetIDsOfNames(IID_NULL, &name, 1, 0, &id))) KitCall(centre.Get(), id, {});
}

void SetLargeIcons(KS3_App& app, bool large) {
  if (KSCommandBars* bars = CommandBarsOf(&app)) bars->put_LargeIcons(large ? VARIANT_TRUE : VARIANT_FALSE);
}

void CloseMainWindow(KS3_App& app) {
  HWND frame = app.GetFrameWindow() ? app.GetFrameWindow()->GetHwnd() : nullptr;
  if (!frame) return;
  // Posting lets the click's handler return before the window starts to close. Sending is the
  // fallback when the message cannot be queued, and then the close runs inside this call.
  if (!PostMessageW(frame, WM_CLOSE, 0, 0)) SendMessageW(frame, WM_CLOSE, 0, 0);
}

// The case is chosen by id and the row's member text is not read, so a new R::kOwn row needs a
// case here or its click does nothing.
void RunOwn(KS3_App& app, int32_t id) {
  switch (id) {
    case CMDID_TOOLS_STOP:
      // The component ends the busy state when it stops; one that cannot
      // be asked never would, and the frame would stay disabled.
      app.SetBusy(true, CMDID_TOOLS_STOP);
      if (!InvokeActive(app, u"Stop")) app.SetBusy(false, CMDID_TOOLS_STOP);
      break;
    case CMDID_TOOLBARS_LARGE:
      SetLargeIcons(app, true);
      break;
    case CMDID_TOOLBARS_SMALL:
      SetLargeIcons(app, false);
      break;
    case CMDID_HELP_HELPTOPICS:
    case CMDID_HELP_HELPSEARCH:
      ShowHelpTopic(app, kHelpWelcomeTopic);
      break;
    case CMDID_HELP_INFORMATIONONKESTRANENET:
      ShowHelpTopic(app, kHelpKestraneNetTopic);
      break;
    case CMDID_APP_ABOUT:
      ShowAboutDialog(app);
      break;
    case CMDID_APP_EXIT:
      CloseMainWindow(app);
      break;
    default:
      break;
  }
}

// Each route needs a case here. A route without one would run nothing and raise no event either,
// since OnCommandExecute raises CommandBarExecute itself only for R::kNone or an id without a row.
void RunCommand(KS3_App& app, const CommandRow& row) {
  switch (row.run) {
    case R::kVerb: {
      ks::Bstr verb(row.member);
      const ks::Variant first = DispatchArgument(row.arg1);
      // Arguments end at the first null, so arg2 counts only when arg1 is set. The BMP export
      // sends "BMP" and an empty text; NewDoc2D, with both null, sends only missing arguments.
      const ks::Variant second = row.arg1 ? DispatchArgument(row.arg2) : ks::Variant::Missing();
      app.ExecuteVerb(verb.Get(), nullptr, first, second, ks::Variant::Missing());
      break;
    }
    case R::kActive:
      InvokeActive(app, row.member);
      break;
    case R::kCentre:
      InvokeCentre(app, row.member);
      break;
    case R::kSwitch:
      // An absent component ends the command here, before the tab is touched, so the selected tab
      // and the active component stay in step.
      if (!app.FindComponent(row.target)) break;
      app.SelectComponentTab(row.target);
      app.SwitchToComponent(row.target);
      break;
    case R::kOwn:
      RunOwn(app, row.id);
      break;
    case R::kNone:
      break;
  }
}

// VARIANT_TRUE is -1, so a script's answer of 1 is brought to the standard value before it reaches
// the control.
VARIANT_BOOL Flag(bool on) { return on ? VARIANT_TRUE : VARIANT_FALSE; }

// The flags a rule writes and their values; a flag left empty stays as it is.
struct RuleState {
  std::optional<bool> enabled, visible, checked;
};

// Works out the flags without writing them. The result is empty for a rule that sets none, but
// also when there is nothing to ask: no bars for the icon rules, no active component for the verb
// rules. OnCommandUpdate then decides what an empty flag means for the row's group.
RuleState StateOf(KS3_App& app, const CommandRow& row) {
  switch (row.rule) {
    case U::kNone:
    case U::kEnabled:
      return {};
    case U::kLargeIcons:
    case U::kSmallIcons: {
      KSCommandBars* bars = CommandBarsOf(&app);
      if (!bars) return {};
      RuleState state;
      // The two icon commands are opposites. With large icons on, kLargeIcons compares true with
      // true and is checked, while kSmallIcons compares true with false and is not.
      state.checked = bars->LargeIcons() == (row.rule == U::kLargeIcons);
      return state;
    }
    default:
      break;
  }
  KS3_Component* active = app.ActiveComponent();
  if (!active) return {};
  bool on = active->CanPerformVerb(row.verb1);
  // The second verb is asked only when the first leaves the answer open. With verb1 possible and
  // verb2 not, kVerbOr enables and kVerbAnd disables; the remaining verb rules stop at verb1.
  if (row.rule == U::kVerbOr) on = on || active->CanPerformVerb(row.verb2);
  if (row.rule == U::kVerbAnd) on = on && active->CanPerformVerb(row.verb2);
  RuleState state;
  state.enabled = on;
  if (row.rule == U::kVerbShown) state.visible = on;
  return state;
}

// Enabled, then visible, then checked; false when a write fails: the
// event's handling ends there.
bool Write(ICommandBarControl* control, const RuleState& state) {
  // The test is whether a value is present, not what it is: an enabled flag holding false is still
  // written, as false.
  if (state.enabled && FAILED(control->put_Enabled(Flag(*state.enabled)))) return false;
  if (state.visible && FAILED(control->put_Visible(Flag(*state.visible)))) return false;
  return !state.checked || SUCCEEDED(control->put_Checked(Flag(*state.checked)));
}

// The kit's control interface of an event's control and its id; false
// for an object that is no kit control. The members are called through
// the interface: an update touches every control of the bars.
bool KitControlOf(IDispatch* object, ks::ComPtr<ICommandBarControl>& control, LONG& id) {
  // The order matters: control is only set once QueryInterface succeeds, and the && keeps get_Id
  // from being called through a null pointer.
  return object && SUCCEEDED(object->QueryInterface(ks::IidOf<ICommandBarControl>(), control.PutVoid())) &&
         SUCCEEDED(control->get_Id(&id));
}

// Each identifier between the table's least and greatest names its row
// (its position + 1, 0 for none), made once at load: every update looks
// one up.
struct CommandIndex {
  // The least identifier of the table, which belongs to slot 0.
  int32_t first = 0;
  std::vector<uint8_t> rows;
};

// For rows with ids 100, 104 and 102 in that order, first is 100 and rows is {1, 0, 3, 0, 2}. The
// size follows the spread of the ids, not their number, so one far-off id makes the index long.
CommandIndex MakeCommandIndex() {
  // A slot is one byte holding position + 1, with 0 kept for no row, so the table must stay small
  // enough for its last row to fit.
  static_assert(std::size(kCommands) < 255);
  CommandIndex made;
  const auto [least, most] = std::minmax_element(std::begin(kCommands), std::end(kCommands),
                                                 [](const CommandRow& a, const CommandRow& b) { return a.id < b.id; });
  made.first = least->id;
  made.rows.assign(static_cast<size_t>(most->id - least->id) + 1, 0);
  // Counting down lets earlier rows overwrite later ones. Testing before the decrement ends the
  // loop after row 0, where a >= 0 test on an unsigned counter would never fail.
  for (size_t row = std::size(kCommands); row-- > 0;)  // the first row of an identifier counts
    made.rows[static_cast<size_t>(kCommands[row].id - made.first)] = static_cast<uint8_t>(row + 1);
  return made;
}

// kCommands is constexpr and therefore ready before this initialiser runs.
const CommandIndex kCommandIndex = MakeCommandIndex();

inline const CommandRow* RowOf(int32_t id) {
  // The id comes from a control and may be any value, so the subtraction is done in 64 bits, where
  // it cannot overflow.
  const int64_t at = static_cast<int64_t>(id) - kCommandIndex.first;
  if (at < 0 || at >= static_cast<int64_t>(kCommandIndex.rows.size())) return nullptr;
  const uint8_t row = kCommandIndex.rows[static_cast<size_t>(at)];
  return row ? &kCommands[row - 1] : nullptr;
}

}  // namespace

// The span refers to static storage and stays valid for the whole run.
std::span<const CommandRow> CommandTable() { return kCommands; }

const CommandRow* FindCommand(int32_t id) { return RowOf(id); }

// CommandBarExecute is raised when a script claims the click or when the table has nothing to run,
// as for CMDID_SNAPSHOT_MENU, whose row is R::kNone. A built-in command that runs does not raise
// it.
void OnCommandExecute(KS3_App& app, IDispatch* object) {
  ks::ComPtr<ICommandBarControl> control;
  LONG id = 0;
  if (!KitControlOf(object, control, id)) return;
  VARIANT_BOOL handled = VARIANT_FALSE;
  app.Events().CommandBarBeforeExecute(id, &handled);
  if (handled != VARIANT_FALSE) {
    app.Events().CommandBarExecute(id);
    return;
  }
  const CommandRow* row = RowOf(id);
  if (row && row->run != R::kNone) {
    RunCommand(app, *row);
    return;
  }
  app.Events().CommandBarExecute(id);
}

void OnCommandUpdate(KS3_App& app, IDispatch* object) {
  ks::ComPtr<ICommandBarControl> control;
  LONG id = 0;
  if (!KitControlOf(object, control, id)) return;
  // Being a named object, this lasts until the function returns and so spans every event raised
  // below.
  const KS3_ApplicationEvents::Burst firing(app.Events());
  // Enabled starts as true, so a script that sets only handled leaves the control enabled.
  VARIANT_BOOL enabled = VARIANT_TRUE, handled = VARIANT_FALSE;
  app.Events().CommandBarBeforeUpdate(id, &enabled, &handled);
  if (handled != VARIANT_FALSE) {
    if (SUCCEEDED(control->put_Enabled(Flag(enabled != VARIANT_FALSE)))) app.Events().CommandBarUpdate(id);
    return;
  }
  // These two start hidden on each update no script handles and are shown again only by their
  // kVerbShown rule. Without an active component StateOf leaves visible empty, so they stay
  // hidden.
  if (id == CMDID_FILE_CHECKOUT || id == CMDID_FILE_CHECKIN)
    if (FAILED(control->put_Visible(VARIANT_FALSE))) return;
  const CommandRow* row = RowOf(id);
  const CommandGroup group = row ? row->group : G::kNone;
  if (group == G::kNone) {
    app.Events().CommandBarUpdate(id);
    return;
  }
  // Group A writes the rule, then tells the script; group B tells the
  // script first, then writes enabled with the rule's value (written once,
  // so a control the rule disables is not drawn enabled in between).
  if (group == G::kB) app.Events().CommandBarUpdate(id);
  // The row is not null here, as a null row gives G::kNone and has returned above. For group B the
  // script has already run, so the state takes in what its handler changed.
  RuleState state = StateOf(app, *row);
  // Covers U::kEnabled and verb rules without an active component, where the flag is empty. A
  // value the rule did give is kept, so a verb that cannot be performed still disables the
  // control.
  if (group == G::kB && !state.enabled) state.enabled = true;
  // Group A without an active component has nothing to write, yet Write answers true and the event
  // still goes out. Only a failed write holds it back.
  if (Write(control.Get(), state) && group == G::kA) app.Events().CommandBarUpdate(id);
}

}  // namespace kestrane
