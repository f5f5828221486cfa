// PickerControl: what the three drop-down pickers share. A windowed
// ActiveX control with the border stock properties (BorderColor black,
// BorderStyle 1, BorderWidth 1, BorderVisible false, each put through the
// control's protocol and saved with the extent), hWnd, the border drawing and the fills of a hot or
// selected entry. A picker derives from it with its own interface:
//
//   class KsuiLineWeightPicker final : public PickerControl<KsuiLineWeightPicker, IKsuiLineWeightPicker> {
//     ...
//   };
//
// Every picker hides its parent window (the host's) on a click, and moves
// its window to (2, 2) in that parent; the palette of a palette device is
// never needed here (no device has one).
#pragma once

#include "platform/com/activex_control.h"
#include "platform/com/comobject.h"
#include "platform/com/stock_properties.h"
#include "platform/gdi/handles.h"

namespace ksui {

// The picker's display colours.
inline constexpr COLORREF kPickerBackground = 0xFFFFFF;
inline constexpr COLORREF kPickerHotFill = 0xC2EEFF;       // RGB(255, 238, 194)
inline constexpr COLORREF kPickerSelectedFill = 0x6FC0FF;  // RGB(255, 192, 111)

// The border stock properties as a picker starts with them.
struct PickerBorder {
  OLE_COLOR colour = 0;  // black
  LONG style = 1;
  LONG width = 1;
  VARIANT_BOOL visible = VARIANT_FALSE;
};

// Draws the border inside `client` when it is visible: style 1 a rectangle
// with a solid pen of the width and colour, style 2 a raised edge.
void DrawPickerBorder(HDC dc, const RECT& client, const PickerBorder& border);
// Fills `rect` with a colour.
void FillColour(HDC dc, const RECT& rect, COLORREF colour);
// Shrinks a rectangle by `by` on every side.
RECT Shrunk(const RECT& rect, int by);

template <class Derived, class Interface>
class PickerControl : public ks::ComObject<Derived, ks::Dual<Interface>, ks::ActiveXControl> {
 public:
  static constexpr bool kApartmentThreaded = true;

  HRESULT STDMETHODCALLTYPE put_BorderColor(OLE_COLOR colour) override {
    return this->PutStockProperty(DISPID_BORDERCOLOR, [&] { border_.colour = colour; });
  }
  HRESULT STDMETHODCALLTYPE get_BorderColor(OLE_COLOR* colour) override { return Give(colour, border_.colour); }
  HRESULT STDMETHODCALLTYPE put_BorderStyle(LONG style) override {
    return this->PutStockProperty(DISPID_BORDERSTYLE, [&] { border_.style = style; });
  }
  HRESULT STDMETHODCALLTYPE get_BorderStyle(LONG* style) override { return Give(style, border_.style); }
  HRESULT STDMETHODCALLTYPE put_BorderWidth(LONG width) override {
    return this->PutStockProperty(DISPID_BORDERWIDTH, [&] { border_.width = width; });
  }
  HRESULT STDMETHODCALLTYPE get_BorderWidth(LONG* width) override { return Give(width, border_.width); }
  HRESULT STDMETHODCALLTYPE get_hWnd(LONGLONG* window) override {
    return Give(window, static_cast<LONGLONG>(reinterpret_cast<intptr_t>(this->ControlWindow())));
  }
  HRESULT STDMETHODCALLTYPE put_BorderVisible(VARIANT_BOOL visible) override {
    return this->PutStockProperty(DISPID_BORDERVISIBLE, [&] { border_.visible = visible; });
  }
  HRESULT STDMETHODCALLTYPE get_BorderVisible(VARIANT_BOOL* visible) override { return Give(visible, border_.visible); }

 protected:
  // The border stock properties are saved with the extent.
  std::span<const ks::PersistedProperty> PersistedProperties() const override {
    static constexpr ks::PersistedProperty kBorder[] = {{u"BorderColor", DISPID_BORDERCOLOR},
                                                        {u"BorderStyle", DISPID_BORDERSTYLE},
                                                        {u"BorderVisible", DISPID_BORDERVISIBLE},
                                                        {u"BorderWidth", DISPID_BORDERWIDTH}};
    return kBorder;
  }
  template <class T, class V>
  static HRESULT Give(T* out, V value) {
    if (!out) return E_POINTER;
    *out = static_cast<T>(value);
    return S_OK;
  }
  const PickerBorder& Border() const { return border_; }

 private:
  PickerBorder border_;
};

}  // namespace ksui
