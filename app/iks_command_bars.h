// The main frame's menu bar and tool bars for scripts and add-ins:
// IKSCommandBars (the application's one collection of bars, reached by
// Application.CommandBars), IKSCommandBar (one bar), IKSCommandBarControls
// (a bar's controls), IKSCommandBarControl and its two kinds
// IKSCommandBarButton and IKSCommandBarPopup. Every interface is dual;
// each property reads or writes the frame's bars at once.
//
//   Set bar = Application.CommandBars.Add("Mine")
//   Set button = bar.Controls.Add(1, Application.GetUniqueCommandBarID(), "Go")
//   ' a click on it raises the Application event CommandBarExecute(id)
//
// Indexes count from 1: item(0) answers E_INVALIDARG, past the end E_FAIL.
// A button or popup a client creates by its class id wraps no control of
// the bars and answers the defaults (ID -1, texts null, flags false).
// Controls a script adds take ids of at most 29999 (kestrane_cmdid.h).
#pragma once

#include "platform/com/com.h"
#include "platform/com/dispatchtable.h"

struct IKSCommandBar;
struct IKSCommandBarControls;
struct IKSCommandBarControl;

enum KSControlType : int {
  ksControlTypeButton = 1,
  ksControlTypePopup = 2,
};

enum KSButtonStyle : int {
  ksStyleButtonDefault = 0,
  ksStyleButtonCaption = 1,
  ksStyleButtonIcon = 2,
  ksStyleButtonCaptionAndIcon = 3,
};

struct IKSCommandBars : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** enumerator) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, IKSCommandBar** bar) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) = 0;
  // Always null.
  virtual HRESULT STDMETHODCALLTYPE get_ActiveMenuBar(IKSCommandBar** bar) = 0;
  // -1 large tool bar images, 0 small; a write is kept for the user.
  virtual HRESULT STDMETHODCALLTYPE get_LargeIcons(VARIANT_BOOL* large) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_LargeIcons(VARIANT_BOOL large) = 0;
  // The first control found by a bar, in order; E_FAIL for none.
  virtual HRESULT STDMETHODCALLTYPE FindControl(VARIANT type, LONG id, VARIANT visible, VARIANT recursive,
                                                IKSCommandBarControl** control) = 0;
  virtual HRESULT STDMETHODCALLTYPE Add(BSTR name, IKSCommandBar** bar) = 0;

 protected:
  ~IKSCommandBars() = default;
};
KS_DECLARE_IID(IKSCommandBars, "{DD6EBEE4-14D0-11DA-B3A4-0013D4071C31}");

struct IKSCommandBar : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BarId(LONG* id) = 0;
  // The same collection on every call.
  virtual HRESULT STDMETHODCALLTYPE get_Controls(IKSCommandBarControls** controls) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Name(BSTR name) = 0;
  // The popup whose drop-down this is; null for the frame's bars.
  virtual HRESULT STDMETHODCALLTYPE get_Parent(IKSCommandBarControl** popup) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL visible) = 0;
  // A write answers E_NOTIMPL: a bar's width follows its controls.
  virtual HRESULT STDMETHODCALLTYPE get_Width(LONG* width) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Width(LONG width) = 0;
  // The bar's wrapper of the control found, looking into popups; E_FAIL for none.
  virtual HRESULT STDMETHODCALLTYPE FindControl(VARIANT type, LONG id, VARIANT visible, VARIANT recursive,
                                                IKSCommandBarControl** control) = 0;

 protected:
  ~IKSCommandBar() = default;
};
KS_DECLARE_IID(IKSCommandBar, "{DD6EBEE5-14D0-11DA-B3A4-0013D4071C31}");

struct IKSCommandBarControls : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** enumerator) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, IKSCommandBarControl** control) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) = 0;
  // The control whose Controls made this collection; null for a bar's.
  virtual HRESULT STDMETHODCALLTYPE get_Parent(IKSCommandBarControl** control) = 0;
  // Type 1 (button) or 2 (popup), an id of at most 29999, else E_INVALIDARG.
  virtual HRESULT STDMETHODCALLTYPE Add(VARIANT type, VARIANT id, VARIANT caption, VARIANT before,
                                        IKSCommandBarControl** control) = 0;

 protected:
  ~IKSCommandBarControls() = default;
};
KS_DECLARE_IID(IKSCommandBarControls, "{DD6EBEE6-14D0-11DA-B3A4-0013D4071C31}");

struct IKSCommandBarControl : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BeginGroup(VARIANT_BOOL* begin) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BeginGroup(VARIANT_BOOL begin) = 0;
  // A new collection on every call, with this control as its Parent.
  virtual HRESULT STDMETHODCALLTYPE get_Controls(IKSCommandBarControls** controls) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Caption(BSTR* caption) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Caption(BSTR caption) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Checked(VARIANT_BOOL* checked) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Checked(VARIANT_BOOL checked) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DescriptionText(BSTR* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DescriptionText(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Enabled(VARIANT_BOOL* enabled) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Enabled(VARIANT_BOOL enabled) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DefaultItem(VARIANT_BOOL* isDefault) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DefaultItem(VARIANT_BOOL isDefault) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ID(LONG* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IconId(LONG* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Index(LONG* index) = 0;
  // The bar whose Controls holds it; null when reached through a control's Controls.
  virtual HRESULT STDMETHODCALLTYPE get_Parent(IKSCommandBar** bar) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Tag(BSTR* tag) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Tag(BSTR tag) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TooltipText(BSTR* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_TooltipText(BSTR text) = 0;
  // KSControlType.
  virtual HRESULT STDMETHODCALLTYPE get_Type(LONG* type) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL visible) = 0;
  // Reads 0; a write is accepted and ignored.
  virtual HRESULT STDMETHODCALLTYPE get_Flags(LONG* flags) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Flags(LONG flags) = 0;
  // Runs the control as a click does; always succeeds.
  virtual HRESULT STDMETHODCALLTYPE Execute() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetFocus() = 0;

 protected:
  ~IKSCommandBarControl() = default;
};
KS_DECLARE_IID(IKSCommandBarControl, "{DD6EBEE7-14D0-11DA-B3A4-0013D4071C31}");

struct IKSCommandBarButton : IKSCommandBarControl {
  // KSButtonStyle, passed on unchanged.
  virtual HRESULT STDMETHODCALLTYPE get_Style(LONG* style) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Style(LONG style) = 0;
  // An IPicture object or a picture's path (VT_DISPATCH or VT_BSTR), else E_INVALIDARG.
  virtual HRESULT STDMETHODCALLTYPE put_Picture(VARIANT picture) = 0;
  // An icon handle (it stays the caller's); 0 gives E_INVALIDARG.
  virtual HRESULT STDMETHODCALLTYPE put_Icon(LONG icon) = 0;

 protected:
  ~IKSCommandBarButton() = default;
};
KS_DECLARE_IID(IKSCommandBarButton, "{DD6EBEE8-14D0-11DA-B3A4-0013D4071C31}");

struct IKSCommandBarPopup : IKSCommandBarControl {
  // The drop-down bar, the same object on every call; null without one.
  virtual HRESULT STDMETHODCALLTYPE get_CommandBar(IKSCommandBar** bar) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Style(LONG* style) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Style(LONG style) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Picture(VARIANT picture) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Icon(LONG icon) = 0;

 protected:
  ~IKSCommandBarPopup() = default;
};
KS_DECLARE_IID(IKSCommandBarPopup, "{DD6EBEE9-14D0-11DA-B3A4-0013D4071C31}");

#define KS_COMMAND_BAR_CONTROL_MEMBERS(I)                                                  \
  ks::DispPropGet<&I::get_Application>(u"Application", 1000),                              \
      ks::DispPropGet<&I::get_BeginGroup>(u"BeginGroup", 1),                               \
      ks::DispPropPut<&I::put_BeginGroup>(u"BeginGroup", 1),                               \
      ks::DispPropGet<&I::get_Controls>(u"Controls", 2),                                   \
      ks::DispPropGet<&I::get_Caption>(u"Caption", 3), ks::DispPropPut<&I::put_Caption>(u"Caption", 3), \
      ks::DispPropGet<&I::get_Checked>(u"Checked", 4), ks::DispPropPut<&I::put_Checked>(u"Checked", 4), \
      ks::DispPropGet<&I::get_DescriptionText>(u"DescriptionText", 5),                     \
      ks::DispPropPut<&I::put_DescriptionText>(u"DescriptionText", 5),                     \
      ks::DispPropGet<&I::get_Enabled>(u"enabled", 6), ks::DispPropPut<&I::put_Enabled>(u"enabled", 6), \
      ks::DispPropGet<&I::get_DefaultItem>(u"DefaultItem", 7),                             \
      ks::DispPropPut<&I::put_DefaultItem>(u"DefaultItem", 7),                             \
      ks::DispPropGet<&I::get_ID>(u"ID", 8), ks::DispPropGet<&I::get_IconId>(u"IconId", 9), \
      ks::DispPropGet<&I::get_Index>(u"Index", 10), ks::DispPropGet<&I::get_Parent>(u"Parent", 11), \
      ks::DispPropGet<&I::get_Tag>(u"Tag", 12), ks::DispPropPut<&I::put_Tag>(u"Tag", 12),  \
      ks::DispPropGet<&I::get_TooltipText>(u"TooltipText", 13),                            \
      ks::DispPropPut<&I::put_TooltipText>(u"TooltipText", 13),                            \
      ks::DispPropGet<&I::get_Type>(u"Type", 14), ks::DispPropGet<&I::get_Visible>(u"Visible", 15), \
      ks::DispPropPut<&I::put_Visible>(u"Visible", 15), ks::DispPropGet<&I::get_Flags>(u"Flags", 16), \
      ks::DispPropPut<&I::put_Flags>(u"Flags", 16), ks::DispMethod<&I::Execute>(u"Execute", 100), \
      ks::DispMethod<&I::SetFocus>(u"SetFocus", 101)

KS_DISPATCH_TABLE(IKSCommandBars, ks::DispPropGet<&IKSCommandBars::get__NewEnum>(u"_NewEnum", DISPID_NEWENUM),
                  ks::DispPropGet<&IKSCommandBars::get_Item>(u"item", DISPID_VALUE),
                  ks::DispPropGet<&IKSCommandBars::get_Count>(u"Count", 1),
                  ks::DispPropGet<&IKSCommandBars::get_Application>(u"Application", 1000),
                  ks::DispPropGet<&IKSCommandBars::get_ActiveMenuBar>(u"ActiveMenuBar", 2),
                  ks::DispPropGet<&IKSCommandBars::get_LargeIcons>(u"LargeIcons", 3),
                  ks::DispPropPut<&IKSCommandBars::put_LargeIcons>(u"LargeIcons", 3),
                  ks::DispMethod<&IKSCommandBars::FindControl>(u"FindControl", 101, 2),
                  ks::DispMethod<&IKSCommandBars::Add>(u"Add", 102))
KS_DISPATCH_TABLE(IKSCommandBar, ks::DispPropGet<&IKSCommandBar::get_Application>(u"Application", 1000),
                  ks::DispPropGet<&IKSCommandBar::get_BarId>(u"BarId", 1),
                  ks::DispPropGet<&IKSCommandBar::get_Controls>(u"Controls", 2),
                  ks::DispPropGet<&IKSCommandBar::get_Name>(u"Name", 3),
                  ks::DispPropPut<&IKSCommandBar::put_Name>(u"Name", 3),
                  ks::DispPropGet<&IKSCommandBar::get_Parent>(u"Parent", 4),
                  ks::DispPropGet<&IKSCommandBar::get_Visible>(u"Visible", 5),
                  ks::DispPropPut<&IKSCommandBar::put_Visible>(u"Visible", 5),
                  ks::DispPropGet<&IKSCommandBar::get_Width>(u"Width", 6),
                  ks::DispPropPut<&IKSCommandBar::put_Width>(u"Width", 6),
                  ks::DispMethod<&IKSCommandBar::FindControl>(u"FindControl", 101, 2))
KS_DISPATCH_TABLE(IKSCommandBarControls,
                  ks::DispPropGet<&IKSCommandBarControls::get__NewEnum>(u"_NewEnum", DISPID_NEWENUM),
                  ks::DispPropGet<&IKSCommandBarControls::get_Item>(u"item", DISPID_VALUE),
                  ks::DispPropGet<&IKSCommandBarControls::get_Count>(u"Count", 1),
                  ks::DispPropGet<&IKSCommandBarControls::get_Application>(u"Application", 1000),
                  ks::DispPropGet<&IKSCommandBarControls::get_Parent>(u"Parent", 2),
                  ks::DispMethod<&IKSCommandBarControls::Add>(u"Add", 100, 2))
KS_DISPATCH_TABLE(IKSCommandBarControl, KS_COMMAND_BAR_CONTROL_MEMBERS(IKSCommandBarControl))
KS_DISPATCH_TABLE(IKSCommandBarButton, KS_COMMAND_BAR_CONTROL_MEMBERS(IKSCommandBarButton),
                  ks::DispPropGet<&IKSCommandBarButton::get_Style>(u"Style", 201),
                  ks::DispPropPut<&IKSCommandBarButton::put_Style>(u"Style", 201),
                  ks::DispPropPut<&IKSCommandBarButton::put_Picture>(u"Picture", 202),
                  ks::DispPropPut<&IKSCommandBarButton::put_Icon>(u"Icon", 203))
KS_DISPATCH_TABLE(IKSCommandBarPopup, KS_COMMAND_BAR_CONTROL_MEMBERS(IKSCommandBarPopup),
                  ks::DispPropGet<&IKSCommandBarPopup::get_CommandBar>(u"CommandBar", 200),
                  ks::DispPropGet<&IKSCommandBarPopup::get_Style>(u"Style", 201),
                  ks::DispPropPut<&IKSCommandBarPopup::put_Style>(u"Style", 201),
                  ks::DispPropPut<&IKSCommandBarPopup::put_Picture>(u"Picture", 202),
                  ks::DispPropPut<&IKSCommandBarPopup::put_Icon>(u"Icon", 203))
#undef KS_COMMAND_BAR_CONTROL_MEMBERS
