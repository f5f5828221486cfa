#include "platform/ui/kit/src/command_bars_control.h"

#include "platform/base/resources.h"
#include "platform/com/com_guard.h"
#include "platform/com/errorinfo.h"
#include "platform/ui/kit/kit_ids.h"
#include "platform/ui/kit/src/command_bar_objects.h"
#include "platform/ui/kit/src/command_bars_settings.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace ks::ui::kit {
namespace {

constexpr const OLECHAR* kCommandBarsSource = u"KsCommandBars";

// The module an argument of LoadCommandBars names: its whole value, or the
// low 32 bits of a handle a 32-bit VARIANT carried.
HMODULE NamedModule(const VARIANT& argument) {
  int64_t value = 0;
  if (!IntegerOf(argument, value)) return nullptr;
  if (HMODULE module = ResourceModuleNamed(static_cast<uint64_t>(value), false)) return module;
  const VARTYPE type = argument.vt & VT_TYPEMASK;
  const bool narrow = type != VT_I8 && type != VT_UI8 && type != VT_R8 && type != VT_CY;
  return narrow ? ResourceModuleNamed(static_cast<uint64_t>(value) & 0xFFFFFFFFu, true) : nullptr;
}

}  // namespace

CommandBarsControl::CommandBarsControl() : events_(AddConnectionPoint(IidOf<_DCommandBarsEvents>())) {}

CommandBarsControl::~CommandBarsControl() { LetGoOfModel(); }

const CLSID& CommandBarsControl::ControlClassId() const { return CLSID_KsCommandBars; }

const IID& CommandBarsControl::ControlEventsIid() const { return IidOf<_DCommandBarsEvents>(); }

void CommandBarsControl::LetGoOfModel() {
  if (model_) model_->SetEvents(nullptr);
  model_.reset();
  barsWindow_ = nullptr;
}

bool CommandBarsControl::ProcessWindowMessage(HWND window, UINT message, WPARAM, LPARAM l, LRESULT* result) {
  switch (message) {
    case WM_CREATE: {
      RECT client{};
      ::GetClientRect(window, &client);
      barsWindow_ = CreateWindowExW(0, kCommandBarsClass, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                    client.right, client.bottom, window, nullptr, nullptr, nullptr);
      model_ = CommandBarsOf(barsWindow_);
      if (!model_) {
        *result = -1;
        return true;
      }
      model_->SetEvents(this);
      *result = 0;
      return true;
    }
    case WM_SIZE:
      if (barsWindow_) MoveWindow(barsWindow_, 0, 0, LOWORD(l), HIWORD(l), TRUE);
      *result = 0;
      return true;
    case WM_DESTROY:
      LetGoOfModel();
      return false;
  }
  return false;
}

// ---- events

void CommandBarsControl::FireControl(DISPID event, CommandBarControl& control) {
  if (!events_.HasSinks()) return;  // no one to wrap the control for
  ComPtr<CommandBarsControl> keep(this);  // a sink may let the control go
  ComPtr<ICommandBarControl> face = WrapControl(control.shared_from_this());
  events_.FireDispatch(event, {Variant(static_cast<IDispatch*>(face.Get()))});
}

void CommandBarsControl::FireBar(DISPID event, CommandBar& bar) {
  if (!events_.HasSinks()) return;
  ComPtr<CommandBarsControl> keep(this);
  ComPtr<ICommandBar> face = WrapBar(bar.shared_from_this());
  events_.FireDispatch(event, {Variant(static_cast<IDispatch*>(face.Get()))});
}

void CommandBarsControl::OnExecute(CommandBarControl& control) { FireControl(kCbEventExecute, control); }
void CommandBarsControl::OnUpdate(CommandBarControl& control) { FireControl(kCbEventUpdate, control); }
void CommandBarsControl::OnControlRightClick(CommandBarControl& control) {
  FireControl(kCbEventControlRClick, control);
}
void CommandBarsControl::OnInitPopup(CommandBar& popup) { FireBar(kCbEventInitCommandsPopup, popup); }
void CommandBarsControl::OnBarVisibleChanged(CommandBar& bar) { FireBar(kCbEventToolBarVisibleChanged, bar); }
void CommandBarsControl::OnResize() {
  ComPtr<CommandBarsControl> keep(this);
  events_.FireDispatch(kCbEventResize);
}

// ---- members

HRESULT CommandBarsControl::get_Item(LONG index, ICommandBar** bar) {
  if (!bar) return E_POINTER;
  *bar = nullptr;
  if (!model_) return E_UNEXPECTED;
  std::shared_ptr<CommandBar> found = index > 0 ? model_->Item(static_cast<size_t>(index)) : nullptr;
  if (!found) return E_INVALIDARG;
  return HandOut(std::move(found), bar);
}

HRESULT CommandBarsControl::get_Count(LONG* count) {
  if (!count) return E_POINTER;
  *count = model_ ? static_cast<LONG>(model_->Count()) : 0;
  return model_ ? S_OK : E_UNEXPECTED;
}

HRESULT CommandBarsControl::Add(BSTR name, LONG position, ICommandBar** bar) {
  if (!bar) return E_POINTER;
  *bar = nullptr;
  if (!model_) return E_UNEXPECTED;
  if (position != static_cast<LONG>(CommandBarPosition::kTop) && position != static_cast<LONG>(CommandBarPosition::kPopup))
    return ReportError(E_INVALIDARG, kCommandBarsSource, u"A bar stands at the top (0) or is a popup bar (5)");
  return Guarded([&] {
    return HandOut(model_->AddBar(ks::wstring(BstrView(name)), static_cast<CommandBarPosition>(position)), bar);
  });
}

HRESULT CommandBarsControl::get_VisualTheme(LONG* theme) {
  if (!theme) return E_POINTER;
  if (!model_) return E_UNEXPECTED;
  *theme = model_->Theme();
  return S_OK;
}

HRESULT CommandBarsControl::put_VisualTheme(LONG theme) {
  if (!model_) return E_UNEXPECTED;
  return model_->SetTheme(theme) ? S_OK : ReportError(E_INVALIDARG, kCommandBarsSource, u"Themes are 0 to 4");
}

HRESULT CommandBarsControl::GetClientRect(LONG* left, LONG* top, LONG* right, LONG* bottom) {
  if (!left || !top || !right || !bottom) return E_POINTER;
  if (!model_) return E_UNEXPECTED;
  const RECT free = model_->FreeClientRect();
  *left = free.left;
  *top = free.top;
  *right = free.right;
  *bottom = free.bottom;
  return S_OK;
}

HRESULT CommandBarsControl::RecalcLayout() {
  if (!model_) return E_UNEXPECTED;
  model_->RecalcLayout();
  return S_OK;
}

HRESULT CommandBarsControl::SetIcon(LONGLONG icon, LONG commandId, LONG state, VARIANT_BOOL) {
  if (!model_) return E_UNEXPECTED;
  if (state != 0)
    return ReportError(E_INVALIDARG, kCommandBarsSource, u"Only the normal image (state 0) is kept: "
                                                         u"disabled buttons are drawn faded");
  if (!model_->SetIcon(commandId, reinterpret_cast<HICON>(static_cast<intptr_t>(icon))))
    return ReportError(E_INVALIDARG, kCommandBarsSource, u"The handle is no icon");
  return S_OK;
}

HRESULT CommandBarsControl::get_Options(ICommandBarsOptions** options) {
  if (!options) return E_POINTER;
  *options = nullptr;
  if (!model_) return E_UNEXPECTED;
  *options = MakeComObject<KitOptions>(model_).Detach();
  return *options ? S_OK : E_OUTOFMEMORY;
}

HRESULT CommandBarsControl::LoadCommandBars(VARIANT first, VARIANT second) {
  if (!model_) return E_UNEXPECTED;
  HMODULE module = NamedModule(first);
  const VARIANT* idArgument = &second;
  if (!module) {
    module = NamedModule(second);
    idArgument = &first;
  }
  if (!module)
    return ReportError(E_INVALIDARG, kCommandBarsSource, u"Neither argument names a loaded module with resources");
  int64_t id = 0;
  if (!IntegerOf(*idArgument, id) || id < 1 || id > 0xFFFF)
    return ReportError(E_INVALIDARG, kCommandBarsSource, u"The bar layout's id is not a number from 1 to 65535");
  return Guarded([&] {
    std::string why;
    if (!model_->LoadLayout(module, static_cast<int>(id), &why))
      return ReportError(E_FAIL, kCommandBarsSource, ks::ToUtf16(why).c_str());
    return S_OK;
  });
}

HRESULT CommandBarsControl::FindControl(VARIANT type, LONG id, VARIANT visible, VARIANT recursive,
                                        ICommandBarControl** control) {
  if (!control) return E_POINTER;
  *control = nullptr;
  if (!model_) return E_UNEXPECTED;
  const FindArguments find = ReadFindArguments(type, visible, recursive);
  if (!find.valid) return E_INVALIDARG;
  return HandOut(model_->FindControl(id, find.type, find.visible, find.recursive), control);
}

HRESULT CommandBarsControl::get_ToolTips(ICommandBarsToolTips** toolTips) {
  if (!toolTips) return E_POINTER;
  *toolTips = nullptr;
  if (!model_) return E_UNEXPECTED;
  *toolTips = MakeComObject<KitToolTips>(model_).Detach();
  return *toolTips ? S_OK : E_OUTOFMEMORY;
}

HRESULT CommandBarsControl::EnableCustomization(VARIANT_BOOL enable) {
  if (!model_) return E_UNEXPECTED;
  model_->EnableCustomization(enable != VARIANT_FALSE);
  return S_OK;
}

HRESULT CommandBarsControl::get_KeyboardCues(LONG* cues) {
  if (!cues) return E_POINTER;
  if (!model_) return E_UNEXPECTED;
  *cues = model_->KeyboardCues();
  return S_OK;
}

HRESULT CommandBarsControl::put_KeyboardCues(LONG cues) {
  if (!model_) return E_UNEXPECTED;
  if (cues < 0 || cues > 2) return ReportError(E_INVALIDARG, kCommandBarsSource, u"Keyboard cues are 0 to 2");
  model_->SetKeyboardCues(cues);
  return S_OK;
}

HRESULT CommandBarsControl::get_PaintSettings(ICommandBarsPaintSettings** settings) {
  return HandOutPaintSettings(settings);
}

}  // namespace ks::ui::kit
