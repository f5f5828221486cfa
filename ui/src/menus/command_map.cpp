/*
 * Keeps the handlers of a menu's commands by id and runs the popup that offers them. TrackPopup
 * creates a temporary bar, fills it from the resource named by the map, sets each button from its
 * state handler, shows it and returns the chosen id without running it. The caller then passes
 * that id to Execute. Errors inside TrackPopup end there, whereas those of a handler run by
 * Execute reach the caller.
 */
#include "ui/src/menus/command_map.h"

#include <algorithm>

#include "platform/com/comptr.h"
#include "platform/com/variant.h"
#include "platform/ui/kit/icommand_bars.h"
#include "ui/src/menus/late_bound.h"
#include "ui/src/menus/resource_menu.h"
#include "ui/src/settings/ksui_settings.h"
#include "utility/vel_com_error.h"

namespace ksui {

namespace {
// Dispatch ids count per object, so equal numbers do not clash: 2 is Add on the bars but Controls
// on one bar, and 14 is Delete on a bar but Checked on a control.
constexpr DISPID kCommandBarsAdd = 2;
constexpr DISPID kBarControls = 2;
constexpr DISPID kBarShowPopup = 6;
constexpr DISPID kBarDelete = 14;
constexpr DISPID kControlsCount = 1;
constexpr DISPID kControlsItem = 0;
constexpr DISPID kControlType = 11;
constexpr DISPID kControlId = 6;
constexpr DISPID kControlCaption = 4;
constexpr DISPID kControlEnabled = 13;
constexpr DISPID kControlChecked = 14;
constexpr DISPID kControlDefaultItem = 17;
constexpr DISPID kPopupCommandBar = 50;
constexpr LONG kButtonType = 1;
constexpr LONG kPopupType = 2;

// Deletes the popup bar on every way out of TrackPopup.
class PopupBarGuard {
 public:
  explicit PopupBarGuard(ks::ComPtr<IDispatch> bar) : bar_(std::move(bar)) {}
  ~PopupBarGuard() {
    try {
      Invoke(bar_.Get(), kBarDelete, DISPATCH_METHOD);
    } catch (...) {
      // A bar that cannot be deleted goes with its control.
    }
  }
  PopupBarGuard(const PopupBarGuard&) = delete;
  PopupBarGuard& operator=(const PopupBarGuard&) = delete;

 private:
  ks::ComPtr<IDispatch> bar_;
};
}  // namespace

HWND OwnerWindowOf(const MenuContext* context) {
  if (context && context->owner) return context->owner;
  // Only settings that already exist are consulted; without them the answer is null.
  KsuiSettings* settings = KsuiSettings::Existing();
  return settings ? settings->GetMainWindow() : nullptr;
}

void CommandMaps::Register(LONG id, Handler handler, StateHandler state) {
  // An empty function must stay out of the maps: RunHandler and StateOf call whatever they find,
  // and calling an empty std::function throws.
  if (handler) AddExecute(id, std::move(handler));
  if (state) AddState(id, std::move(state));
}

bool CommandMaps::RunHandler(LONG id) const {
  const auto found = execute_.find(id);
  if (found == execute_.end()) return false;
  found->second();
  return true;
}

CommandState CommandMaps::StateOf(LONG id) const {
  const auto found = state_.find(id);
  return found == state_.end() ? CommandState() : found->second();
}

CommandMap::CommandMap(ks::wstring_view name) : name_(name.substr(0, std::min(name.size(), kMaxNameLength))) {}

CommandMap::~CommandMap() = default;

void CommandMap::OnBeforePopup() {}

void CommandMap::OnAfterPopup() {}

bool CommandMap::Execute(LONG id) {
  if (KsuiRouteToHostContext(id)) return true;
  return maps_.RunHandler(id);
}

int CommandMap::TrackPopup() {
  int chosen = 0;
  // Declared outside the try block, so its destructor runs after PopupBarGuard has deleted the
  // bar, also when an exception was caught.
  struct ContextResourcesReset {
    ~ContextResourcesReset() {
      if (KsuiSettings::GetInstance().UseContextResources()) ResetContextResources();
    }
  } resetOnEveryWayOut;
  try {
    ks::ComPtr<IDispatch> bars = KsuiGetContextCommandBars();
    if (!bars) throw VelComError(E_FAIL);
    ks::ComPtr<IDispatch> bar =
        CallObject(bars.Get(), kCommandBarsAdd, {ks::Variant(u"Popup"), ks::Variant(kPopupBarPosition)},
                   DISPATCH_METHOD);
    PopupBarGuard deleteBar(bar);
    const ks::ComPtr<IDispatch> controls = GetObject(bar.Get(), kBarControls);
    LoadResourceMenu(name_, controls.Get());
    OnBeforePopup();
    // The states come after OnBeforePopup so that items added there get theirs too, and before the
    // host's turn so that its adjustments are not overwritten. A state handler that throws here
    // means no popup and the answer 0.
    ApplyCommandStates(controls.Get());
    KsuiHostPreTrackMenu(bar.Get());
    ks::Variant missing;
    // An error variant with this code is Automation's way to leave out an optional argument; both
    // arguments after the flag are passed so.
    missing.vt = VT_ERROR;
    missing.scode = DISP_E_PARAMNOTFOUND;
    ks::Variant result = Invoke(bar.Get(), kBarShowPopup, DISPATCH_METHOD,
                                {ks::Variant(kTrackReturnCommand), missing, missing});
    // The id is recorded before OnAfterPopup, so a throw from that hook does not lose the choice.
    // A result that cannot become a LONG leaves 0.
    if (SUCCEEDED(VariantChangeType(&result, &result, 0, VT_I4))) chosen = result.lVal;
    OnAfterPopup();
  } catch (...) {
    // Nothing chosen beyond what was recorded.
  }
  return chosen;
}

void CommandMap::ApplyCommandStates(IDispatch* controls) {
  const LONG count = GetLong(controls, kControlsCount);
  // The collection is indexed from 1, so a count of 3 visits items 1, 2 and 3.
  for (LONG index = 1; index <= count; ++index) {
    ks::ComPtr<IDispatch> control = GetObject(controls, kControlsItem, {ks::Variant(index)});
    const LONG type = GetLong(control.Get(), kControlType);
    if (type == kButtonType) {
      // A button whose id has no state handler gets the default state, and is thereby set enabled
      // and unchecked.
      const CommandState state = GetCommandState(GetLong(control.Get(), kControlId));
      Put(control.Get(), kControlEnabled, ks::Variant(state.Enabled()));
      Put(control.Get(), kControlChecked, ks::Variant(state.Checked()));
      Put(control.Get(), kControlDefaultItem, ks::Variant(state.IsDefault()));
      if (state.Caption()) Put(control.Get(), kControlCaption, ks::Variant(state.Caption()));
    } else if (type == kPopupType) {
      ks::ComPtr<IDispatch> popup;
      if (FAILED(control->QueryInterface(ks::IidOf<ICommandBarPopup>(), popup.PutVoid())) || !popup)
        throw VelComError(E_NOINTERFACE, ks::IidOf<ICommandBarPopup>());
      ks::ComPtr<IDispatch> bar = GetObject(popup.Get(), kPopupCommandBar);
      // The temporary collection lives until the whole statement ends, so the raw pointer stays
      // valid through the recursion.
      ApplyCommandStates(GetObject(bar.Get(), kBarControls).Get());
    }
  }
}

}  // namespace ksui
