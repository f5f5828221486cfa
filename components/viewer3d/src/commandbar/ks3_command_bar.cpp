/*
 * Hosts the command bar control in a child window and keeps its buttons in step with the viewer
 * component. Creation makes the host window, loads the layout, sets the options, the split-button
 * faces and the unit, and connects the event sink last. From then on an update event asks the
 * component for a command's state and writes it to the button, and an execute event marks the
 * command as current and has the component run it. The helpers throw on a failed call; Create and
 * OnExecute catch and report, and the sink swallows what an update throws.
 */
#include "components/viewer3d/src/commandbar/ks3_command_bar.h"

#include <cstdint>
#include <string>

#include "components/viewer3d/src/commandbar/command_bar_kinds.h"
#include "components/viewer3d/src/component/ks3_viewer_component.h"
#include "components/viewer3d/src/units/viewer_length_units.h"
#include "components/viewer3d/src/viewer_texts.h"
#include "platform/com/activation.h"
#include "platform/com/ax_host_window.h"
#include "platform/com/bstr.h"
#include "platform/com/connectionpoint.h"
#include "platform/com/event_sink.h"
#include "platform/com/late_call.h"
#include "platform/registry/registry.h"
#include "platform/ui/kit/icommand_bars.h"
#include "platform/ui/kit/kit_classes.h"
#include "platform/ui/kit/kit_ids.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "utility/vel_app_management.h"
#include "utility/vel_com_error.h"
#include "utility/vel_reg_key.h"

namespace ksviewer {
namespace {

void Check(HRESULT hr) {
  if (FAILED(hr)) throw VelComError::WithErrorInfo(hr);
}
template <class T>
T* Required(const ks::ComPtr<T>& object) {
  if (!object) throw VelComError(E_POINTER);
  return object.Get();
}

// A property or method by dispatch id, as the option table names them.
void Put(IDispatch* object, DISPID id, const ks::Variant& value) {
  Check(ks::LateInvoke(object, id, DISPATCH_PROPERTYPUT, {value}, nullptr));
}
void Call(IDispatch* object, DISPID id, std::initializer_list<ks::Variant> args) {
  Check(ks::LateInvoke(object, id, DISPATCH_METHOD, args, nullptr));
}
ks::ComPtr<IDispatch> Object(IDispatch* object, DISPID id) {
  ks::Variant value;
  Check(ks::LateInvoke(object, id, DISPATCH_PROPERTYGET, {}, &value));
  if (value.vt != VT_DISPATCH || !value.pdispVal) throw VelComError(E_POINTER);
  return ks::ComPtr<IDispatch>(value.pdispVal);
}

LONG IdOf(ICommandBarControl* control) {
  LONG id = 0;
  Check(control->get_Id(&id));
  return id;
}

// A split button's face: the decimal command id in its parameter text.
int FaceOf(ICommandBarControl* control) {
  BSTR text = nullptr;
  Check(control->get_Parameter(&text));
  int id = 0;
  for (char16_t c : text ? ks::BstrView(text) : ks::wstring_view()) {
    // Text that is not a plain number gives 0, as does no text at all: "1043" is 1043, "10a3" is
    // 0. The bound is tested before the multiplication, so id stays at or below 1000000009 and
    // fits an int.
    if (c < u'0' || c > u'9' || id > 100000000) {
      id = 0;
      break;
    }
    id = id * 10 + (c - u'0');
  }
  SysFreeString(text);
  return id;
}

VARIANT_BOOL Bool(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

// A setting read as a decimal number: leading blanks, a sign, the digits
// up to the first other character (0 without any).
long DecimalOf(const WCHAR* text) {
  while (*text == u' ' || *text == u'\t') ++text;
  const bool negative = *text == u'-';
  if (*text == u'-' || *text == u'+') ++text;
  long value = 0;
  for (; *text >= u'0' && *text <= u'9' && value < 100000000; ++text) value = value * 10 + (*text - u'0');
  return negative ? -value : value;
}

}  // namespace

// The control's events: Execute 1 and Update 2 reach the bar, 3, 5 and 6
// are heard and left. A failure inside a handler goes no further.
class CommandBarSink final : public ks::EventSink<CommandBarSink, _DCommandBarsEvents> {
 public:
  static constexpr bool kApartmentThreaded = true;
  explicit CommandBarSink(KS3_CommandBar* bar) : m_bar(bar) {}
  // The control may keep its reference to the sink after the bar is gone; with the pointer
  // cleared, late events are answered S_OK and do nothing.
  void Forget() { m_bar = nullptr; }

  HRESULT OnEvent(DISPID id, DISPPARAMS* params) {
    if (id == kCbEventResize || id == kCbEventControlRClick || id == kCbEventToolBarVisibleChanged) return S_OK;
    if (id != kCbEventExecute && id != kCbEventUpdate) return DISP_E_MEMBERNOTFOUND;
    if (!params || params->cArgs != 1) return DISP_E_BADPARAMCOUNT;
    const VARIANT& argument = params->rgvarg[0];
    if (argument.vt != VT_DISPATCH || !argument.pdispVal) return DISP_E_TYPEMISMATCH;
    if (!m_bar) return S_OK;
    ks::ComPtr<ICommandBarControl> control;
    if (FAILED(argument.pdispVal->QueryInterface(ks::IidOf<ICommandBarControl>(), control.PutVoid())) || !control)
      return DISP_E_TYPEMISMATCH;
    if (id == kCbEventExecute) {
      m_bar->OnExecute(control.Get());
      return S_OK;
    }
    try {
      m_bar->OnUpdate(control.Get());
    } catch (...) {
      // The control keeps the state it shows.
    }
    return S_OK;
  }

 private:
  KS3_CommandBar* m_bar;
};

KS3_CommandBar::KS3_CommandBar(VelWinBase* parent, KS3_ViewerComponent* component)
    : VelChildWindow(parent ? parent->GetApplication() : nullptr, kWindowName, parent, false),
      m_component(component) {
  SetWindowLongPtrW(GetHwnd(), GWL_STYLE, GetWindowLongPtrW(GetHwnd(), GWL_STYLE) | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
}

// Events are cut off first, so none reaches the bar while its pointers are being released; the
// controls and bars go before m_bars, from which they were obtained.
KS3_CommandBar::~KS3_CommandBar() {
  Unsubscribe();
  m_tools.clear();
  m_bar2.Reset();
  m_bar1.Reset();
  m_bars.Reset();
  m_globalSettings.Reset();
}

void KS3_CommandBar::Create() {
  try {
    CreateSteps();
  } catch (...) {
    if (m_component) m_component->ReportException(kTextCreateFailed);
  }
}

void KS3_CommandBar::CreateSteps() {
  // Runs once per process and the answer is kept: if AtlAxWinInit fails the first time, later bars
  // fail with E_FAIL too. It registers the window class that the host window below is created
  // with.
  static const bool kitReady = [] {
    ks::ui::kit::RegisterKitClasses();
    return AtlAxWinInit() != FALSE;
  }();
  if (!kitReady) throw VelComError(E_FAIL);
  Check(CoCreateInstance(CLSID_KsCommandBarsGlobalSettings, nullptr, CLSCTX_ALL,
                         ks::IidOf<ICommandBarsGlobalSettings>(), m_globalSettings.PutVoid()));
  RECT client{};
  GetClientRect(GetHwnd(), &client);
  m_host = CreateWindowExW(0, kAxHostWindowClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, client.right, client.bottom,
                           GetHwnd(), nullptr, nullptr, nullptr);
  if (!m_host) throw VelComError(E_FAIL);
  ks::ComPtr<IUnknown> unknown;
  ks::ComPtr<IAxWinHostWindow> hostWindow;
  Check(AtlAxGetHost(m_host, unknown.Put()));
  Check(unknown->QueryInterface(ks::IidOf<IAxWinHostWindow>(), hostWindow.PutVoid()));
  Check(hostWindow->CreateControl(kKsCommandBarsName, m_host, nullptr));
  Check(hostWindow->QueryControl(ks::IidOf<ICommandBars>(), m_bars.PutVoid()));
  Required(m_bars);
  ApplyOptions();
  ApplyLargeIconsSetting();
  // Needs the layout loaded by ApplyOptions, since both the popup and the command whose face it
  // takes are looked up in the bars. One missing popup ends the whole creation with E_POINTER.
  for (const SplitButton& button : kSplitButtons) {
    ks::ComPtr<ICommandBarControl> control = FindControl(button.popup);
    ks::ComPtr<ICommandBarPopup> popup;
    if (control) control->QueryInterface(ks::IidOf<ICommandBarPopup>(), popup.PutVoid());
    SetButtonFace(Required(popup), button.firstFace);
  }
  SelectStoredUnit();
  Check(m_bars->RecalcLayout());
  // Connected last, so the changes made during set-up do not come back as events to a half-built
  // bar.
  Subscribe();
}

// The fixed options, in the order the bars take them, then the layout's bars.
void KS3_CommandBar::ApplyOptions() {
  IDispatch* bars = m_bars.Get();
  Put(Object(bars, kCbToolTips).Get(), kToolTipsShowDescription, ks::Variant(false));
  const auto module = static_cast<int64_t>(reinterpret_cast<intptr_t>(ViewerResources()));
  Call(bars, kCbLoadCommandBars, {ks::Variant(int32_t{kLayout}), ks::Variant(module)});
  Put(bars, kCbVisualTheme, ks::Variant(int32_t{2}));
  Call(bars, kCbEnableCustomization, {ks::Variant(false)});
  Put(bars, kCbKeyboardCues, ks::Variant(int32_t{1}));
  const ks::ComPtr<IDispatch> options = Object(bars, kCbOptions);
  Put(options.Get(), kOptionsTextBelowIcons, ks::Variant(false));
  Put(options.Get(), kOptionsMenuAnimation, ks::Variant(false));
  Put(options.Get(), kOptionsShowFullMenus, ks::Variant(true));
  Put(Object(m_globalSettings.Get(), kGlobalPaintSettings).Get(), kPaintColorScheme, ks::Variant(int32_t{3}));
  Put(options.Get(), kOptionsToolTips, ks::Variant(true));
  // The layout must be loaded by now, because these two bars come from it. The first is hidden
  // below; the second is the tool bar whose controls UpdateAll and EnableAll walk.
  Check(m_bars->get_Item(1, m_bar1.Put()));
  Check(m_bars->get_Item(2, m_bar2.Put()));
  IDispatch* first = Required(m_bar1);
  Call(first, kBarModifyStyle, {ks::Variant(int32_t{0x400000}), ks::Variant(int32_t{0})});
  Put(first, kBarShowGripper, ks::Variant(false));
  Put(first, kBarCloseable, ks::Variant(false));
  Put(first, kBarVisible, ks::Variant(false));
  IDispatch* tools = Required(m_bar2);
  Call(tools, kBarModifyStyle, {ks::Variant(int32_t{0x400000}), ks::Variant(int32_t{0})});
  Put(tools, kBarShowGripper, ks::Variant(false));
  Put(tools, kBarCloseable, ks::Variant(false));
  Call(tools, kBarEnableDocking, {ks::Variant(int32_t{0x100000})});
}

// Large unless "LargeIcons" reads 0; left as the control has it when the
// product key does not open.
void KS3_CommandBar::ApplyLargeIconsSetting() {
  VelAppManagement apps;
  if (!apps.SelectApplication(kProductName, HKEY_CURRENT_USER, KEY_READ)) return;
  bool large = true;
  VelRegKey key(apps.ApplicationKey(), kSettingsKey, KEY_READ);
  if (key.IsOpen()) {
    WCHAR value[256] = {};
    key.QueryString(kLargeIconsValue, value, 256, u"1");
    large = DecimalOf(value) != 0;
  }
  ks::ComPtr<ICommandBarsOptions> options;
  Check(m_bars->get_Options(options.Put()));
  Check(Required(options)->put_LargeIcons(Bool(large)));
}

// Read at every update of the list (whoever changed it), straight from the
// current user's key: the list follows the stored unit.
int KS3_CommandBar::StoredUnitIndex() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kUnitsPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
  WCHAR value[261] = {};
  // One unit less than the buffer is offered, so the last one stays zero: a registry string need
  // not be stored with its terminator. A longer value makes the read fail and gives 0.
  DWORD type = 0, bytes = sizeof value - sizeof(WCHAR);
  const LSTATUS read = RegQueryValueExW(key, kUnitsValue, nullptr, &type, reinterpret_cast<BYTE*>(value), &bytes);
  RegCloseKey(key);
  if (read != ERROR_SUCCESS || type != REG_SZ) return 0;
  const ks::wstring_view stored(value);
  // The result is one more than the table's index, as the list counts from 1: the third unit gives
  // 3, and 0 is left to mean no known unit.
  for (int i = 0; i < 10; ++i)
    if (stored == ks::wstring_view(kLengthUnits[i].registryName)) return i + 1;
  return 0;
}

void KS3_CommandBar::SelectStoredUnit() {
  ks::ComPtr<ICommandBarControl> control = FindControl(kUnitsList);
  ks::ComPtr<ICommandBarComboBox> combo;
  if (control) control->QueryInterface(ks::IidOf<ICommandBarComboBox>(), combo.PutVoid());
  Required(combo);
  if (const int index = StoredUnitIndex()) Check(combo->put_ListIndex(index));
}

int KS3_CommandBar::GetHeight() const {
  if (!m_bar2 || !m_bars) return 0;
  ks::ComPtr<ICommandBarsOptions> options;
  VARIANT_BOOL large = VARIANT_TRUE;
  if (FAILED(m_bars->get_Options(options.Put())) || !options || FAILED(options->get_LargeIcons(&large))) return 0;
  return large ? kLargeHeight : kSmallHeight;
}

void KS3_CommandBar::SetLargeIcons(bool large) {
  ks::ComPtr<ICommandBarsOptions> options;
  Check(Required(m_bars)->get_Options(options.Put()));
  Check(Required(options)->put_LargeIcons(Bool(large)));
  Check(m_bars->RecalcLayout());
}

// Visits the bar's own controls, counted from 1, and not those inside drop-downs. The callback
// cannot end the walk early except by throwing.
template <class Each>
static void ForEachTopControl(ICommandBar* bar, Each each) {
  ks::ComPtr<ICommandBarControls> controls;
  Check(bar->get_Controls(controls.Put()));
  LONG count = 0;
  Check(Required(controls)->get_Count(&count));
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<ICommandBarControl> control;
    Check(controls->get_Item(i, control.Put()));
    each(Required(control));
  }
}

// The controls are collected once, on the first call, and the list is reused, so a control added
// to the bar later is not updated here.
void KS3_CommandBar::UpdateAll() {
  if (m_tools.empty())
    ForEachTopControl(Required(m_bar2), [&](ICommandBarControl* control) { m_tools.emplace_back(control); });
  for (const ks::ComPtr<ICommandBarControl>& control : m_tools) OnUpdate(control.Get());
}

// Switches the controls whatever their kind; the next update sets those with an update kind back
// to their command's state.
void KS3_CommandBar::EnableAll(bool enable) {
  ForEachTopControl(Required(m_bar2), [&](ICommandBarControl* control) { Check(control->put_Enabled(Bool(enable))); });
}

ks::ComPtr<ICommandBarControl> KS3_CommandBar::FindControl(int id) const {
  ks::ComPtr<ICommandBarControl> control;
  if (m_bars) m_bars->FindControl(ks::Variant(), id, ks::Variant(), ks::Variant(true), control.Put());
  return control;
}

void KS3_CommandBar::EnableCommand(int id, bool enable) {
  ks::ComPtr<ICommandBarControl> control = FindControl(id);
  Check(Required(control)->put_Enabled(Bool(enable)));
}

// The parameter text is what FaceOf later reads, so the picture and the command run by a click
// agree: for 1043 the text is "1043" and the face is that of control 1043.
void KS3_CommandBar::SetButtonFace(ICommandBarPopup* popup, int id) {
  if (!popup) throw VelComError(E_POINTER);
  Check(popup->put_Parameter(ks::Bstr(ks::ToUtf16(std::to_string(id)))));
  CopyButtonFace(popup, id);
  Check(Required(m_bars)->RecalcLayout());
}

// The face shows the command's picture (its own id's when it names none),
// its tip and its checked state.
void KS3_CommandBar::CopyButtonFace(ICommandBarPopup* popup, int id) {
  if (!popup) throw VelComError(E_POINTER);
  ks::ComPtr<ICommandBarControl> face = FindControl(id);
  Required(face);
  LONG icon = 0;
  Check(face->get_IconId(&icon));
  Check(popup->put_IconId(icon ? icon : id));
  BSTR tip = nullptr;
  Check(face->get_TooltipText(&tip));
  // The result is held back so the tip is freed even when the put fails.
  const HRESULT put = popup->put_TooltipText(tip);
  SysFreeString(tip);
  Check(put);
  VARIANT_BOOL checked = VARIANT_FALSE;
  Check(face->get_Checked(&checked));
  Check(popup->put_Checked(checked));
}

// Looks for the popup whose drop-down holds the command; a command that is in no drop-down gives
// null, which the callers take as no face to change.
ks::ComPtr<ICommandBarPopup> KS3_CommandBar::FindSplitButton(ICommandBar* bar, int id) {
  if (!bar) throw VelComError(E_POINTER);
  ks::ComPtr<ICommandBarPopup> found;
  ForEachTopControl(bar, [&](ICommandBarControl* control) {
    // The walk goes on after a match, so the remaining controls are skipped here and the first
    // popup found wins.
    if (found) return;
    LONG type = 0;
    Check(control->get_Type(&type));
    if (type < 2 || type > 4) return;
    ks::ComPtr<ICommandBarPopup> popup;
    if (FAILED(control->QueryInterface(ks::IidOf<ICommandBarPopup>(), popup.PutVoid())) || !popup) return;
    ks::ComPtr<ICommandBar> dropDown;
    Check(popup->get_CommandBar(dropDown.Put()));
    ks::ComPtr<ICommandBarControl> inside;
    Required(dropDown)->FindControl(ks::Variant(), id, ks::Variant(), ks::Variant(true), inside.Put());
    if (inside) found = popup;
  });
  return found;
}

void KS3_CommandBar::BeginCommand(int id) {
  m_currentCommand = id;
  // UpdateAll rewrites the enabled and checked states from the component, so it must come before
  // the two lines that force this command enabled and checked.
  UpdateAll();
  EnableCommand(id, true);
  Check(FindControl(id)->put_Checked(VARIANT_TRUE));
  ks::ComPtr<ICommandBarPopup> popup = FindSplitButton(m_bar2.Get(), id);
  if (popup && MovesItsFace(IdOf(popup.Get()))) {
    // Set after the command is checked, because the copied face includes the checked state.
    SetButtonFace(popup.Get(), id);
    Check(popup->put_Enabled(VARIANT_TRUE));
  }
}

// Without a control of the current command (none was begun from the bars)
// the lookups are skipped: the mark is cleared and the bars updated.
void KS3_CommandBar::EndCommand() {
  if (ks::ComPtr<ICommandBarControl> control = FindControl(m_currentCommand)) {
    // Unchecked before the face is copied, so the popup loses its mark as well.
    Check(control->put_Checked(VARIANT_FALSE));
    ks::ComPtr<ICommandBarPopup> popup = FindSplitButton(Required(m_bar2), m_currentCommand);
    if (popup && MovesItsFace(IdOf(popup.Get()))) {
      SetButtonFace(popup.Get(), m_currentCommand);
      Check(popup->put_Enabled(VARIANT_TRUE));
    }
  }
  m_currentCommand = -1;
  if (m_bar2) UpdateAll();
}

void KS3_CommandBar::OnUpdate(ICommandBarControl* control) {
  const LONG id = IdOf(control);
  const UpdateKind kind = UpdateKindOf(id);
  if (kind == UpdateKind::kNone) return;
  if (kind == UpdateKind::kUnits) {
    Check(control->put_Enabled(VARIANT_TRUE));
    // While a choice from the list is being executed, BeginCommand updates the whole bar; writing
    // the stored unit here would replace the user's choice before CommandOf reads it.
    if (m_executing) return;
    ks::ComPtr<ICommandBarComboBox> combo;
    if (FAILED(control->QueryInterface(ks::IidOf<ICommandBarComboBox>(), combo.PutVoid())) || !combo) return;
    if (const int index = StoredUnitIndex()) Check(combo->put_ListIndex(index));
    return;
  }
  const bool split = kind == UpdateKind::kSplit || kind == UpdateKind::kSplitLocked;
  // A split button is judged by the command it shows: popup 1080 with face 1043 takes the state of
  // command 1043.
  const KS3_ViewCommandState state = m_component->GetCommandState(split ? FaceOf(control) : static_cast<int>(id));
  const bool locked = (kind == UpdateKind::kDirectLocked || kind == UpdateKind::kSplitLocked) && m_component->IsTaskMode();
  Check(control->put_Checked(Bool(state.IsChecked())));
  // Task mode takes away only the enabled state; the checked mark stays as the command has it.
  Check(control->put_Enabled(Bool(state.IsAvailable() && !locked)));
  if (state.value == 0 && state.caption) {
    const ks::Bstr caption(*state.caption);
    Check(control->put_Caption(caption));
    Check(control->put_TooltipText(caption));
  }
}

int KS3_CommandBar::CommandOf(ICommandBarControl* control, int id) {
  if (IsSplitButton(id)) return FaceOf(control);
  if (id != kUnitsList) return id;
  ks::ComPtr<ICommandBarComboBox> combo;
  LONG index = 0;
  if (SUCCEEDED(control->QueryInterface(ks::IidOf<ICommandBarComboBox>(), combo.PutVoid())) && combo)
    combo->get_ListIndex(&index);
  // The list counts from 1, so index 1 gives 5001 and index 3 gives 5003. Without a combo box
  // behind the control the index stays 0 and the result is 5000, just below the first scale
  // command.
  return kFirstScaleCommand - 1 + static_cast<int>(index);
}

void KS3_CommandBar::OnExecute(ICommandBarControl* control) {
  try {
    // Comes before BeginCommand, which overwrites m_currentCommand, the id by which EndCommand
    // finds the control to uncheck.
    m_component->StopCurrent();
    const int id = IdOf(control);
    m_executing = true;
    try {
      BeginCommand(id);
    } catch (...) {
      // Without this reset a failed BeginCommand would leave the units list no longer following
      // the stored unit.
      m_executing = false;
      throw;
    }
    m_executing = false;
    m_component->RunCommand(CommandOf(control, id));
  } catch (...) {
    m_component->ReportException(kTextVerbFailed);
  }
}

void KS3_CommandBar::Subscribe() {
  if (!m_bars || m_cookie) return;
  ks::ComPtr<IConnectionPointContainer> points;
  Check(m_bars->QueryInterface(ks::IidOf<IConnectionPointContainer>(), points.PutVoid()));
  Check(Required(points)->FindConnectionPoint(ks::IidOf<_DCommandBarsEvents>(), m_point.Put()));
  m_sink = ks::MakeComObject<CommandBarSink>(this);
  // A refused connection does not end the creation: the bar stays, without events, and the fields
  // go back to their unconnected state.
  if (FAILED(Required(m_point)->Advise(static_cast<IDispatch*>(m_sink.Get()), &m_cookie))) {
    m_sink.Reset();
    m_point.Reset();
    m_cookie = 0;
  }
}

// Runs from both OnDestroy and the destructor; the cleared cookie and pointers make the second run
// do nothing. The sink is told to forget the bar before Unadvise, so an event that arrives in
// between finds no bar.
void KS3_CommandBar::Unsubscribe() {
  if (m_sink) m_sink->Forget();
  if (m_point && m_cookie) m_point->Unadvise(m_cookie);
  m_cookie = 0;
  m_point.Reset();
  m_sink.Reset();
}

void KS3_CommandBar::OnDestroy() { Unsubscribe(); }

void KS3_CommandBar::OnSize() {
  VelChildWindow::OnSize();
  RECT client{};
  GetClientRect(GetHwnd(), &client);
  // A size message can arrive before CreateSteps has made the host window or after that window is
  // destroyed.
  if (m_host && IsWindow(m_host)) MoveWindow(m_host, 0, 0, client.right, client.bottom, TRUE);
  NotifyObservers(client);
}

}  // namespace ksviewer
