// The drop-down pickers the 2D viewer shows in a host window of its own:
// the colour picker ("Orvane.UI.ColorPicker": 40 named colours, and up to
// three text entries for no colour, a custom colour and a transparency),
// the line-weight picker ("Orvane.UI.LineWeightPicker") and the line-cap
// picker ("Orvane.UI.LineCapsPicker"). Each is a windowed ActiveX control
// that lays itself out at (2, 2) in its host window, hides that window
// when clicked and reports the choice by its event:
//
//   HWND host = CreateWindowExW(0, u"AtlAxWin71", u"Orvane.UI.ColorPicker", WS_CHILD | WS_VISIBLE, ...);
//   ks::ComPtr<IKsuiColorPicker> picker;       // AtlAxGetControl, then QueryInterface
//   picker->put_CustomText(ks::Bstr(u"More Colors...").Get());
//   picker->put_Color(RGB(255, 0, 0));          // selects "Red"
//   ... _IKsuiColorPickerEvents::PickedColor(colour) once the user clicks a cell ...
//
// A window travels as a 64-bit integer (hWnd). The stock properties put
// through the control's protocol (the property-notify sinks asked first).
// Events: PickedColor(OLE_COLOR, as VT_I4) 1 and Transparency(float) 2;
// PickedWeight(float) 1; PickedCaps(int begin, int end) 1.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/ole_control.h"
#include "platform/com/stock_properties.h"

// The caps of a line's ends, as the type library numbers them. In a
// namespace of the library's own: the 2D model's contract has a global
// LineCapStyle of other values.
namespace kestraneui {
// The fixed int underlying type keeps the enum four bytes wide across the COM boundary and lets it
// hold any int a caller passes, so a value outside the five named ones can reach a put method. The
// enum is unscoped, so outside the namespace an enumerator is written
// kestraneui::LineCapStyle_NoCap.
enum LineCapStyle : int {
  // The values have a gap, 2 and then 17 to 20, so a cap cannot serve directly as an index into a
  // list of five. They are part of the contract with clients, which may hold them as plain
  // numbers, so they must not be renumbered.
  LineCapStyle_NoCap = 2,
  LineCapStyle_Square = 17,
  LineCapStyle_Circle = 18,
  LineCapStyle_Diamond = 19,
  LineCapStyle_Arrow = 20,
};
}  // namespace kestraneui

// The no-colour value of the colour picker.
inline constexpr OLE_COLOR kKsuiNoColor = 0xFFFFFFFF;

// COM clients call these methods by their position in the vtable. After the seven slots of
// IUnknown and IDispatch, put_BorderColor is slot 7 counted from 0 and put_Color is slot 16.
// Inserting, removing or reordering a method would make clients that are already built call the
// wrong one.
struct IKsuiColorPicker : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE put_BorderColor(OLE_COLOR colour) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BorderColor(OLE_COLOR* colour) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BorderStyle(LONG style) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BorderStyle(LONG* style) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BorderWidth(LONG width) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BorderWidth(LONG* width) = 0;
  // The out parameter is a LONGLONG even in a 32-bit process, where an HWND has only four bytes,
  // so the caller must supply eight bytes of storage and cast the result back. The trees' get_hWnd
  // takes a LONG_PTR instead, so the two are not interchangeable.
  virtual HRESULT STDMETHODCALLTYPE get_hWnd(LONGLONG* window) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BorderVisible(VARIANT_BOOL visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BorderVisible(VARIANT_BOOL* visible) = 0;
  // An OLE_COLOR built with RGB has red in the low byte: RGB(255, 0, 0) is 0x000000FF, not
  // 0xFF0000. kKsuiNoColor has all bits set, so it can never equal an RGB result, whose top byte
  // is 0.
  virtual HRESULT STDMETHODCALLTYPE put_Color(OLE_COLOR colour) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Color(OLE_COLOR* colour) = 0;
  // Transparency is a property apart from Color and has an event of its own, so a host that
  // follows both choices handles two events.
  virtual HRESULT STDMETHODCALLTYPE put_Transparency(float transparency) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Transparency(float* transparency) = 0;
  // By the BSTR rules of COM, the caller still owns the string it passes to a put method and frees
  // it afterwards, while a string returned by the matching get method belongs to the caller, who
  // releases it with SysFreeString.
  virtual HRESULT STDMETHODCALLTYPE put_CustomText(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CustomText(BSTR* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_NoColorText(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_NoColorText(BSTR* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_TransparencyText(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TransparencyText(BSTR* text) = 0;

 protected:
  // Protected and not virtual: nobody can delete a picker through this interface, whose lifetime
  // is governed by AddRef and Release, and the destructor adds no slot to the vtable.
  ~IKsuiColorPicker() = default;
};
// The IID stands for exactly this list of methods and signatures. A changed list needs a new GUID,
// or an old client would query successfully and then call through a layout it does not know.
KS_DECLARE_IID(IKsuiColorPicker, "{5F0A9907-274E-4B05-8711-0CE2F5A192F2}");
// A put and its get share one name and one DISPID, and Invoke tells them apart by its flags. The
// stock properties use the negative standard ids, such as -503 for BorderColor, so the picker's
// own can count from 1 without a clash. hWnd has only a get entry and is therefore read-only to
// scripts.
KS_DISPATCH_TABLE(IKsuiColorPicker,
  ks::DispPropPut<&IKsuiColorPicker::put_BorderColor>(u"BorderColor", DISPID_BORDERCOLOR),
  ks::DispPropGet<&IKsuiColorPicker::get_BorderColor>(u"BorderColor", DISPID_BORDERCOLOR),
  ks::DispPropPut<&IKsuiColorPicker::put_BorderStyle>(u"BorderStyle", DISPID_BORDERSTYLE),
  ks::DispPropGet<&IKsuiColorPicker::get_BorderStyle>(u"BorderStyle", DISPID_BORDERSTYLE),
  ks::DispPropPut<&IKsuiColorPicker::put_BorderWidth>(u"BorderWidth", DISPID_BORDERWIDTH),
  ks::DispPropGet<&IKsuiColorPicker::get_BorderWidth>(u"BorderWidth", DISPID_BORDERWIDTH),
  ks::DispPropGet<&IKsuiColorPicker::get_hWnd>(u"hWnd", DISPID_HWND),
  ks::DispPropPut<&IKsuiColorPicker::put_BorderVisible>(u"BorderVisible", DISPID_BORDERVISIBLE),
  ks::DispPropGet<&IKsuiColorPicker::get_BorderVisible>(u"BorderVisible", DISPID_BORDERVISIBLE),
  ks::DispPropPut<&IKsuiColorPicker::put_Color>(u"Color", 1),
  ks::DispPropGet<&IKsuiColorPicker::get_Color>(u"Color", 1),
  ks::DispPropPut<&IKsuiColorPicker::put_Transparency>(u"Transparency", 2),
  ks::DispPropGet<&IKsuiColorPicker::get_Transparency>(u"Transparency", 2),
  ks::DispPropPut<&IKsuiColorPicker::put_CustomText>(u"CustomText", 3),
  ks::DispPropGet<&IKsuiColorPicker::get_CustomText>(u"CustomText", 3),
  ks::DispPropPut<&IKsuiColorPicker::put_NoColorText>(u"NoColorText", 4),
  ks::DispPropGet<&IKsuiColorPicker::get_NoColorText>(u"NoColorText", 4),
  ks::DispPropPut<&IKsuiColorPicker::put_TransparencyText>(u"TransparencyText", 5),
  ks::DispPropGet<&IKsuiColorPicker::get_TransparencyText>(u"TransparencyText", 5))

struct _IKsuiColorPickerEvents : IDispatch {};
// Events reach the sink through IDispatch::Invoke by DISPID, which is why the struct adds no
// methods. Event 1 and the Color property's id 1 do not collide, since they belong to different
// interfaces. As a VT_I4, kKsuiNoColor reads as -1 and must be cast back to OLE_COLOR before
// comparing.
KS_DECLARE_IID(_IKsuiColorPickerEvents, "{46352AF9-295A-4496-8C81-48AE4CEBA907}");

// The first nine methods match those of the colour picker in order and signature, but there is no
// common base interface, so a change to the shared part has to be made in all three pickers.
struct IKsuiLineWeightPicker : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE put_BorderColor(OLE_COLOR colour) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BorderColor(OLE_COLOR* colour) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BorderStyle(LONG style) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BorderStyle(LONG* style) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BorderWidth(LONG width) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BorderWidth(LONG* width) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_hWnd(LONGLONG* window) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BorderVisible(VARIANT_BOOL visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BorderVisible(VARIANT_BOOL* visible) = 0;
  // The weight is single precision, so compare it with a tolerance: 0.35f widened to double is
  // about 0.34999999, not 0.35.
  virtual HRESULT STDMETHODCALLTYPE put_Weight(float weight) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Weight(float* weight) = 0;

 protected:
  ~IKsuiLineWeightPicker() = default;
};
KS_DECLARE_IID(IKsuiLineWeightPicker, "{D0B9E944-5DE6-42D7-BC94-60DAF0F92EEA}");
KS_DISPATCH_TABLE(IKsuiLineWeightPicker,
  ks::DispPropPut<&IKsuiLineWeightPicker::put_BorderColor>(u"BorderColor", DISPID_BORDERCOLOR),
  ks::DispPropGet<&IKsuiLineWeightPicker::get_BorderColor>(u"BorderColor", DISPID_BORDERCOLOR),
  ks::DispPropPut<&IKsuiLineWeightPicker::put_BorderStyle>(u"BorderStyle", DISPID_BORDERSTYLE),
  ks::DispPropGet<&IKsuiLineWeightPicker::get_BorderStyle>(u"BorderStyle", DISPID_BORDERSTYLE),
  ks::DispPropPut<&IKsuiLineWeightPicker::put_BorderWidth>(u"BorderWidth", DISPID_BORDERWIDTH),
  ks::DispPropGet<&IKsuiLineWeightPicker::get_BorderWidth>(u"BorderWidth", DISPID_BORDERWIDTH),
  ks::DispPropGet<&IKsuiLineWeightPicker::get_hWnd>(u"hWnd", DISPID_HWND),
  ks::DispPropPut<&IKsuiLineWeightPicker::put_BorderVisible>(u"BorderVisible", DISPID_BORDERVISIBLE),
  ks::DispPropGet<&IKsuiLineWeightPicker::get_BorderVisible>(u"BorderVisible", DISPID_BORDERVISIBLE),
  ks::DispPropPut<&IKsuiLineWeightPicker::put_Weight>(u"Weight", 1),
  ks::DispPropGet<&IKsuiLineWeightPicker::get_Weight>(u"Weight", 1))

struct _IKsuiLineWeightPickerEvents : IDispatch {};
// Event 1 here is PickedWeight, while the other pickers use 1 for their own events, so a sink that
// serves several pickers cannot tell them apart by DISPID alone.
KS_DECLARE_IID(_IKsuiLineWeightPickerEvents, "{947DF533-83F6-45B7-8AAE-CC9BA6698624}");

struct IKsuiLineCapsPicker : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE put_BorderColor(OLE_COLOR colour) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BorderColor(OLE_COLOR* colour) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BorderStyle(LONG style) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BorderStyle(LONG* style) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BorderWidth(LONG width) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BorderWidth(LONG* width) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_hWnd(LONGLONG* window) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BorderVisible(VARIANT_BOOL visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BorderVisible(VARIANT_BOOL* visible) = 0;
  // The two ends are set by separate calls, each with its own property, although a pick reports
  // both in one event.
  virtual HRESULT STDMETHODCALLTYPE put_Begin(kestraneui::LineCapStyle cap) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Begin(kestraneui::LineCapStyle* cap) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_End(kestraneui::LineCapStyle cap) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_End(kestraneui::LineCapStyle* cap) = 0;

 protected:
  ~IKsuiLineCapsPicker() = default;
};
KS_DECLARE_IID(IKsuiLineCapsPicker, "{2A8ECF4D-2A59-4216-B95F-F101406225B4}");
// Begin and End take ids 1 and 2. Late-bound clients may store these numbers, so a new property
// should take an unused id rather than shift them.
KS_DISPATCH_TABLE(IKsuiLineCapsPicker,
  ks::DispPropPut<&IKsuiLineCapsPicker::put_BorderColor>(u"BorderColor", DISPID_BORDERCOLOR),
  ks::DispPropGet<&IKsuiLineCapsPicker::get_BorderColor>(u"BorderColor", DISPID_BORDERCOLOR),
  ks::DispPropPut<&IKsuiLineCapsPicker::put_BorderStyle>(u"BorderStyle", DISPID_BORDERSTYLE),
  ks::DispPropGet<&IKsuiLineCapsPicker::get_BorderStyle>(u"BorderStyle", DISPID_BORDERSTYLE),
  ks::DispPropPut<&IKsuiLineCapsPicker::put_BorderWidth>(u"BorderWidth", DISPID_BORDERWIDTH),
  ks::DispPropGet<&IKsuiLineCapsPicker::get_BorderWidth>(u"BorderWidth", DISPID_BORDERWIDTH),
  ks::DispPropGet<&IKsuiLineCapsPicker::get_hWnd>(u"hWnd", DISPID_HWND),
  ks::DispPropPut<&IKsuiLineCapsPicker::put_BorderVisible>(u"BorderVisible", DISPID_BORDERVISIBLE),
  ks::DispPropGet<&IKsuiLineCapsPicker::get_BorderVisible>(u"BorderVisible", DISPID_BORDERVISIBLE),
  ks::DispPropPut<&IKsuiLineCapsPicker::put_Begin>(u"Begin", 1),
  ks::DispPropGet<&IKsuiLineCapsPicker::get_Begin>(u"Begin", 1),
  ks::DispPropPut<&IKsuiLineCapsPicker::put_End>(u"End", 2),
  ks::DispPropGet<&IKsuiLineCapsPicker::get_End>(u"End", 2))

struct _IKsuiLineCapsPickerEvents : IDispatch {};
// The two caps arrive as plain ints to be cast to LineCapStyle. Invoke passes arguments in
// reverse, so for PickedCaps(20, 17), an arrow at the beginning and a square at the end, rgvarg[0]
// holds 17 and rgvarg[1] holds 20.
KS_DECLARE_IID(_IKsuiLineCapsPickerEvents, "{53C96C1F-83C9-4288-951B-5380B30B4F4D}");
