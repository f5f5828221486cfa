// The command-bars control of the kit ("KsCommandBars"): the ActiveX face
// of the window layer's command bars (platform/ui/command_bars.h), driven
// through automation by the main frame, the components and the UI
// library, and the command bars' global settings.
//
//   hostWindow->CreateControl(kKsCommandBarsName, host, nullptr);          // ax_host_window.h
//   ks::ComPtr<ICommandBars> bars;  hostWindow->QueryControl(ks::IidOf<ICommandBars>(), bars.PutVoid());
//   bars->LoadCommandBars(ks::Variant(1000L), ks::Variant(moduleHandle));  // bar layout 1000
//   ks::ComPtr<ICommandBar> tools;  bars->get_Item(ks::Variant(2L), tools.Put());
//
// Members are reached by their dispatch ids, as the callers know them;
// every object is dual. A bar is one of the model's bars, its Controls the
// bar's controls; a control answers the common control interface and the
// one of its kind (button, popup for the three drop-down kinds, combo box,
// custom control). Objects stay valid while held: a control or bar taken
// out of the bars keeps its values. Events (_DCommandBarsEvents, sixteen):
// Execute(control) 1 when a control is clicked or chosen, Update(control)
// 2 once the thread is free after input or a command (at most every
// 100 ms) for every shown control and before a drop-down drops for its
// controls, Resize() 3 when the height the bars take changes,
// InitCommandsPopup(bar) 4 before a drop-down drops, ControlRClick(control)
// 5 on a right button release, ToolBarVisibleChanged(bar) 6; the other ten
// keep the interface's shape and are never raised here (no customization,
// docking, key bindings or floating bars).
//
// Handles: icons and windows fit in 32 bits and may come as any integer;
// a module handle is pointer-wide, and a 32-bit value names the loaded
// module whose handle has the same low 32 bits.
#pragma once

#include "platform/com/com.h"
#include "platform/com/dispatchtable.h"

struct ICommandBar;
struct ICommandBarControls;
struct ICommandBarControl;
struct ICommandBarsOptions;
struct ICommandBarsPaintSettings;
struct ICommandBarsToolTips;

enum KsCommandBarsDispId : DISPID {
  // The command-bars object.
  kCbItem = 0,
  kCbCount = 1,
  kCbAdd = 2,
  kCbVisualTheme = 5,
  kCbGetClientRect = 8,
  kCbRecalcLayout = 9,
  kCbSetIcon = 11,
  kCbOptions = 12,
  kCbLoadCommandBars = 15,
  kCbFindControl = 16,
  kCbToolTips = 25,
  kCbEnableCustomization = 26,
  kCbKeyboardCues = 30,
  kCbPaintSettings = 103,
  // A bar.
  kBarTitle = 1,
  kBarControls = 2,
  kBarPosition = 3,
  kBarVisible = 4,
  kBarShowPopup = 6,
  kBarEnableDocking = 8,
  kBarId = 10,
  kBarFindControl = 11,
  kBarDelete = 14,
  kBarCloseable = 15,
  kBarModifyStyle = 16,
  kBarWidth = 21,
  kBarShowGripper = 23,
  // A controls collection.
  kControlsItem = 0,
  kControlsCount = 1,
  kControlsAdd = 2,
  kControlsFind = 4,
  // A control.
  kControlControls = 1,
  kControlBeginGroup = 3,
  kControlCaption = 4,
  kControlDescription = 5,
  kControlId = 6,
  kControlIndex = 7,
  kControlParameter = 8,
  kControlTooltip = 10,
  kControlType = 11,
  kControlVisible = 12,
  kControlEnabled = 13,
  kControlChecked = 14,
  kControlIconId = 15,
  kControlDefaultItem = 17,
  kControlSetFocus = 21,
  kControlExecute = 22,
  kButtonStyle = 50,
  kPopupCommandBar = 50,
  kPopupStyle = 51,
  kComboAddItem = 51,
  kComboText = 59,
  kComboListIndex = 60,
  kCustomHandle = 50,
  // The options.
  kOptionsLargeIcons = 5,
  kOptionsMenuAnimation = 6,
  kOptionsShowFullMenus = 7,
  kOptionsTextBelowIcons = 11,
  kOptionsToolTips = 13,
  // The tool tips and the paint settings.
  kToolTipsShowDescription = 1,
  kPaintColorScheme = 3,
  // The global settings.
  kGlobalPaintSettings = 103,
  // Events.
  kCbEventExecute = 1,
  kCbEventUpdate = 2,
  kCbEventResize = 3,
  kCbEventInitCommandsPopup = 4,
  kCbEventControlRClick = 5,
  kCbEventToolBarVisibleChanged = 6,
};

struct ICommandBars : IDispatch {
  // The bar at a 1-based index; E_INVALIDARG outside 1..Count.
  virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, ICommandBar** bar) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;
  // A new bar: position 0 docked at the top, 5 a popup bar (a context menu);
  // E_INVALIDARG for another position.
  virtual HRESULT STDMETHODCALLTYPE Add(BSTR name, LONG position, ICommandBar** bar) = 0;
  // 0 to 4; E_INVALIDARG outside (the bars keep one look).
  virtual HRESULT STDMETHODCALLTYPE get_VisualTheme(LONG* theme) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_VisualTheme(LONG theme) = 0;
  // The client area the docked bars leave free, as four [out] values.
  virtual HRESULT STDMETHODCALLTYPE GetClientRect(LONG* left, LONG* top, LONG* right, LONG* bottom) = 0;
  virtual HRESULT STDMETHODCALLTYPE RecalcLayout() = 0;
  // The button image of a command from an icon (kept by the caller); state
  // 0 only (disabled buttons are drawn faded), alpha as the icon has it.
  // E_INVALIDARG for a handle that is no icon or another state.
  virtual HRESULT STDMETHODCALLTYPE SetIcon(LONGLONG icon, LONG commandId, LONG state, VARIANT_BOOL alpha) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Options(ICommandBarsOptions** options) = 0;
  // Replaces the bars with a bar layout (1000, or a tree tool bar's id) of
  // a language module or of a module's resources; the two arguments come
  // in either order: the one that names a loaded module is the module.
  // E_INVALIDARG when neither does, E_FAIL (with the reason in the error
  // information) when the module holds no such layout or it is damaged.
  virtual HRESULT STDMETHODCALLTYPE LoadCommandBars(VARIANT first, VARIANT second) = 0;
  // The first control with the id in the bars, in order; null for none.
  // Type and visibility, when given, must match; recursive (the default)
  // looks into drop-downs.
  virtual HRESULT STDMETHODCALLTYPE FindControl(VARIANT type, LONG id, VARIANT visible, VARIANT recursive,
                                                ICommandBarControl** control) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ToolTips(ICommandBarsToolTips** toolTips) = 0;
  // Kept; the user may not rearrange bars here.
  virtual HRESULT STDMETHODCALLTYPE EnableCustomization(VARIANT_BOOL enable) = 0;
  // 0 hidden, 1 always, 2 while Alt is held (kept; mnemonics are drawn).
  virtual HRESULT STDMETHODCALLTYPE get_KeyboardCues(LONG* cues) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_KeyboardCues(LONG cues) = 0;
  // The process's paint settings, as the global settings give them.
  virtual HRESULT STDMETHODCALLTYPE get_PaintSettings(ICommandBarsPaintSettings** settings) = 0;
};
KS_DECLARE_IID(ICommandBars, "{1616DC35-B997-432B-AB4F-439341A769E5}");

struct ICommandBar : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Title(BSTR* title) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Title(BSTR title) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Controls(ICommandBarControls** controls) = 0;
  // 0 docked at the top, 5 a popup bar (a drop-down is one).
  virtual HRESULT STDMETHODCALLTYPE get_Position(LONG* position) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL visible) = 0;
  // Shows the bar as a screen menu at (x, y) on the screen (omitted: at the
  // cursor). With TPM_RETURNCMD (256) in flags the chosen control's id is
  // returned and nothing is executed; without it the chosen control is
  // executed too. 0 when nothing is chosen.
  virtual HRESULT STDMETHODCALLTYPE ShowPopup(VARIANT flags, VARIANT x, VARIANT y, LONG* chosen) = 0;
  // Kept; every bar docks at the top here.
  virtual HRESULT STDMETHODCALLTYPE EnableDocking(LONG flags) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BarID(LONG* id) = 0;
  // As ICommandBars::FindControl within this bar.
  virtual HRESULT STDMETHODCALLTYPE FindControl(VARIANT type, LONG id, VARIANT visible, VARIANT recursive,
                                                ICommandBarControl** control) = 0;
  // Takes the bar out of the bars; E_FAIL for a drop-down, which goes with
  // its popup control.
  virtual HRESULT STDMETHODCALLTYPE Delete() = 0;
  // Kept; no bar floats here.
  virtual HRESULT STDMETHODCALLTYPE get_Closeable(VARIANT_BOOL* closeable) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Closeable(VARIANT_BOOL closeable) = 0;
  // Style bits added and removed (kept for the caller).
  virtual HRESULT STDMETHODCALLTYPE ModifyStyle(LONG add, LONG remove) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Width(LONG* width) = 0;
  // The dotted handle at a tool bar's left end.
  virtual HRESULT STDMETHODCALLTYPE get_ShowGripper(VARIANT_BOOL* show) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ShowGripper(VARIANT_BOOL show) = 0;
};
KS_DECLARE_IID(ICommandBar, "{4C1E7A52-93D6-4E0B-A8F1-3B62D05C9E17}");

struct ICommandBarControls : IDispatch {
  // E_INVALIDARG outside 1..Count.
  virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, ICommandBarControl** control) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;
  // A control of type 1 button, 2 popup, 3 button popup, 4 split button
  // popup, 5 combo box or 7 custom control, inserted before the 1-based
  // index `before` (omitted, -1 or past the end: last); `temporary` is kept.
  // E_INVALIDARG for another type; E_FAIL on a collection that is no bar's.
  virtual HRESULT STDMETHODCALLTYPE Add(LONG type, LONG id, BSTR caption, VARIANT before, VARIANT temporary,
                                        ICommandBarControl** control) = 0;
  virtual HRESULT STDMETHODCALLTYPE Find(VARIANT type, LONG id, VARIANT visible, VARIANT recursive,
                                         ICommandBarControl** control) = 0;
};
KS_DECLARE_IID(ICommandBarControls, "{8A3F60D9-2C41-4B7E-95E8-D17B4A0C63F2}");

struct ICommandBarControl : IDispatch {
  // A drop-down kind's controls; an empty collection for the other kinds.
  virtual HRESULT STDMETHODCALLTYPE get_Controls(ICommandBarControls** controls) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BeginGroup(VARIANT_BOOL* begin) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BeginGroup(VARIANT_BOOL begin) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Caption(BSTR* caption) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Caption(BSTR caption) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DescriptionText(BSTR* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DescriptionText(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Id(LONG* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Id(LONG id) = 0;
  // Its place in its bar, from 1; 0 once taken out.
  virtual HRESULT STDMETHODCALLTYPE get_Index(LONG* index) = 0;
  // The caller's text (a split button's current command, a tag).
  virtual HRESULT STDMETHODCALLTYPE get_Parameter(BSTR* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Parameter(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TooltipText(BSTR* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_TooltipText(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Type(LONG* type) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Enabled(VARIANT_BOOL* enabled) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Enabled(VARIANT_BOOL enabled) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Checked(VARIANT_BOOL* checked) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Checked(VARIANT_BOOL checked) = 0;
  // The command id whose image it shows (0: its own id).
  virtual HRESULT STDMETHODCALLTYPE get_IconId(LONG* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_IconId(LONG id) = 0;
  // The default item of a drop-down, drawn bold.
  virtual HRESULT STDMETHODCALLTYPE get_DefaultItem(VARIANT_BOOL* isDefault) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DefaultItem(VARIANT_BOOL isDefault) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetFocus() = 0;
  // Raises Execute for the control, as choosing it does.
  virtual HRESULT STDMETHODCALLTYPE Execute() = 0;
};
KS_DECLARE_IID(ICommandBarControl, "{1FC5479A-9E07-4079-924A-4CB1C11FC700}");

struct ICommandBarButton : ICommandBarControl {
  // 0 default, 1 caption, 2 icon, 3 caption and icon; E_INVALIDARG outside.
  virtual HRESULT STDMETHODCALLTYPE get_Style(LONG* style) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Style(LONG style) = 0;
};
KS_DECLARE_IID(ICommandBarButton, "{324B467B-1E0F-446D-B92B-BEDBEF77302F}");

struct ICommandBarPopup : ICommandBarControl {
  // Its drop-down bar.
  virtual HRESULT STDMETHODCALLTYPE get_CommandBar(ICommandBar** bar) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Style(LONG* style) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Style(LONG style) = 0;
};
KS_DECLARE_IID(ICommandBarPopup, "{09028A35-789A-40D9-B564-7577DA549319}");

struct ICommandBarComboBox : ICommandBarControl {
  // Inserts before the 1-based index (omitted: last).
  virtual HRESULT STDMETHODCALLTYPE AddItem(BSTR text, VARIANT index) = 0;
  // The text shown; an entry's text also selects that entry.
  virtual HRESULT STDMETHODCALLTYPE get_Text(BSTR* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Text(BSTR text) = 0;
  // The selected entry from 1, 0 for none; E_INVALIDARG past the list.
  virtual HRESULT STDMETHODCALLTYPE get_ListIndex(LONG* index) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ListIndex(LONG index) = 0;
};
KS_DECLARE_IID(ICommandBarComboBox, "{F09F389C-1A6F-478C-8C8D-38C067A2BC1F}");

struct ICommandBarControlCustom : ICommandBarControl {
  // The window shown in the control's place (it stays the caller's).
  virtual HRESULT STDMETHODCALLTYPE get_Handle(LONGLONG* window) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Handle(LONGLONG window) = 0;
};
KS_DECLARE_IID(ICommandBarControlCustom, "{A5CE0F75-CB1F-40FD-B073-4BC151A5205F}");

struct ICommandBarsOptions : IDispatch {
  // 24-pixel images and 35-pixel tool bars, else 16 and 27.
  virtual HRESULT STDMETHODCALLTYPE get_LargeIcons(VARIANT_BOOL* large) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_LargeIcons(VARIANT_BOOL large) = 0;
  // Kept; menus open at once here.
  virtual HRESULT STDMETHODCALLTYPE get_MenuAnimation(VARIANT_BOOL* animate) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_MenuAnimation(VARIANT_BOOL animate) = 0;
  // Kept; every item always shows here.
  virtual HRESULT STDMETHODCALLTYPE get_ShowFullMenus(VARIANT_BOOL* show) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ShowFullMenus(VARIANT_BOOL show) = 0;
  // Kept; captions stand beside icons here.
  virtual HRESULT STDMETHODCALLTYPE get_TextBelowIcons(VARIANT_BOOL* below) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_TextBelowIcons(VARIANT_BOOL below) = 0;
  // A control's tooltip while the pointer rests on it.
  virtual HRESULT STDMETHODCALLTYPE get_ToolTips(VARIANT_BOOL* show) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ToolTips(VARIANT_BOOL show) = 0;
};
KS_DECLARE_IID(ICommandBarsOptions, "{C7D5E2A8-4F13-46B9-B0E6-72A98D1F54C3}");

struct ICommandBarsToolTips : IDispatch {
  // A tooltip shows the control's description below its text.
  virtual HRESULT STDMETHODCALLTYPE get_ShowDescription(VARIANT_BOOL* show) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ShowDescription(VARIANT_BOOL show) = 0;
};
KS_DECLARE_IID(ICommandBarsToolTips, "{5B9E04C6-D83A-4F21-8E7D-A6C13F92B08E}");

// The process's paint settings, shared by the command bars and the
// shortcut bars and their global settings: the colour scheme number is
// kept (one look is drawn).
struct ICommandBarsPaintSettings : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_ColorScheme(LONG* scheme) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ColorScheme(LONG scheme) = 0;
};
KS_DECLARE_IID(ICommandBarsPaintSettings, "{E2A6B93F-07C8-4D51-9F3A-C45E81D7206B}");

// The command bars' global settings (made in-process by its class id).
struct ICommandBarsGlobalSettings : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_PaintSettings(ICommandBarsPaintSettings** settings) = 0;
};
KS_DECLARE_IID(ICommandBarsGlobalSettings, "{B35325E8-B754-47E1-B01E-35B8FC723EB0}");

struct _DCommandBarsEvents : IDispatch {};
KS_DECLARE_IID(_DCommandBarsEvents, "{151FF694-1D1A-4AFA-8DFF-8798A2181226}");

// The tables are defined once, in the kit (src/command_bars_tables.cpp).
const ks::DispatchTable& KsDispatchTableOf(ICommandBars*);
const ks::DispatchTable& KsDispatchTableOf(ICommandBar*);
const ks::DispatchTable& KsDispatchTableOf(ICommandBarControls*);
const ks::DispatchTable& KsDispatchTableOf(ICommandBarControl*);
const ks::DispatchTable& KsDispatchTableOf(ICommandBarButton*);
const ks::DispatchTable& KsDispatchTableOf(ICommandBarPopup*);
const ks::DispatchTable& KsDispatchTableOf(ICommandBarComboBox*);
const ks::DispatchTable& KsDispatchTableOf(ICommandBarControlCustom*);
const ks::DispatchTable& KsDispatchTableOf(ICommandBarsOptions*);
const ks::DispatchTable& KsDispatchTableOf(ICommandBarsToolTips*);
const ks::DispatchTable& KsDispatchTableOf(ICommandBarsPaintSettings*);
const ks::DispatchTable& KsDispatchTableOf(ICommandBarsGlobalSettings*);
