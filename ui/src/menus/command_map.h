// CommandMap: the base of every menu handler of the UI library. A handler
// is named after its menu resource ("BACKGROUND", "RULER", "PART" ...) and
// registers, in its constructor, each command's handler and state handler:
//
//   class RulerMenuCommands : public ksui::CommandMap {
//    public:
//     RulerMenuCommands() : CommandMap(u"RULER") {
//       Register(42942, [this] { SwitchGrid(); }, [this] { return GridState(); });
//     }
//   };
//   int chosen = commands.TrackPopup();          // 0 when none
//   if (chosen && commands.Execute(chosen)) ...  // the host first, then the handler
//
// A repeated id keeps its first registration. A command without a state
// handler has the all-zero state. TrackPopup builds the popup on the
// settings object's command-bars control, lets the host adjust it, shows it
// and answers the chosen id; any failure answers the id recorded so far.
// TreeCommandMap holds the same two maps for a tree's own commands, which
// it runs without offering them to the host.
#pragma once

#include <functional>
#include <map>

#include "platform/base/wstr.h"
#include "platform/com/dispatch.h"
#include "ui/src/menus/command_state.h"

namespace ksui {

// The position of the command bars' popup bars.
inline constexpr LONG kPopupBarPosition = 5;
// What ShowPopup is asked to do: return the chosen command.
inline constexpr LONG kTrackReturnCommand = 256;

class CommandMaps {
 public:
  using Handler = std::function<void()>;
  using StateHandler = std::function<CommandState()>;

  void AddExecute(LONG id, Handler handler) { execute_.emplace(id, std::move(handler)); }
  void AddState(LONG id, StateHandler state) { state_.emplace(id, std::move(state)); }
  // Both, the handler first; a null one is left out.
  void Register(LONG id, Handler handler, StateHandler state);
  // True when a handler ran.
  bool RunHandler(LONG id) const;
  CommandState StateOf(LONG id) const;

 private:
  std::map<LONG, Handler> execute_;
  std::map<LONG, StateHandler> state_;
};

class CommandMap {
 public:
  static constexpr size_t kMaxNameLength = 255;

  explicit CommandMap(ks::wstring_view name);
  virtual ~CommandMap();
  CommandMap(const CommandMap&) = delete;
  CommandMap& operator=(const CommandMap&) = delete;

  // After the menu was copied into the popup: add or change items.
  virtual void OnBeforePopup();
  // After the popup closed.
  virtual void OnAfterPopup();

  const ks::wstring& Name() const { return name_; }
  // The host first (KsuiRouteToHostContext), then the registered handler;
  // true when either handled it. A handler's error passes to the caller.
  bool Execute(LONG id);
  CommandState GetCommandState(LONG id) const { return maps_.StateOf(id); }
  // The chosen command id, 0 for none.
  int TrackPopup();
  // Enabled, checked, default item and caption of every button of a
  // controls collection, sub-popups included.
  void ApplyCommandStates(IDispatch* controls);

 protected:
  void Register(LONG id, CommandMaps::Handler handler, CommandMaps::StateHandler state) {
    maps_.Register(id, std::move(handler), std::move(state));
  }

 private:
  ks::wstring name_;
  CommandMaps maps_;
};

class TreeCommandMap : public CommandMaps {
 public:
  // Runs the registered handler; false when the id has none.
  bool Execute(LONG id) const { return RunHandler(id); }
  CommandState GetState(LONG id) const { return StateOf(id); }
};

}  // namespace ksui
