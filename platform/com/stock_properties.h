// The stock properties of an ActiveX control: their dispatch ids, the
// values a control keeps (with their defaults) and, on ks::ActiveXControl,
// the put protocol (PutStockProperty, PutStockFont):
//
//   HRESULT MyControl::put_BackColor(OLE_COLOR colour) {
//     return PutStockProperty(DISPID_BACKCOLOR, [&] { stock_.backColor = colour; });
//   }
//   HRESULT MyControl::putref_Font(IFontDisp* font) { return PutStockFont(font, true, stock_.font); }
//   HRESULT MyControl::put_Font(IFontDisp* font) { return PutStockFont(font, false, stock_.font); }   // a clone
//
// Unless events are frozen, a put first asks the property-notify sinks
// (OnRequestEdit; a refusal ends it with S_FALSE and stores nothing); then
// the value is stored, the sinks hear OnChanged (unless frozen), the
// control becomes dirty (IsDirty S_OK) and is redrawn. A control saves the
// values with its extent ("_cx" and "_cy") by listing them in its property
// map (persisted_properties.h, kPersistedStockProperties).
#pragma once

#include "platform/base/types.h"
#include "platform/com/comptr.h"
#include "platform/com/ole_control.h"
#include "platform/com/ole_font.h"

constexpr DISPID DISPID_BACKCOLOR = -501;
constexpr DISPID DISPID_BACKSTYLE = -502;
constexpr DISPID DISPID_BORDERCOLOR = -503;
constexpr DISPID DISPID_BORDERSTYLE = -504;
constexpr DISPID DISPID_BORDERWIDTH = -505;
constexpr DISPID DISPID_FONT = -512;
constexpr DISPID DISPID_HWND = -515;
constexpr DISPID DISPID_BORDERVISIBLE = -519;
constexpr DISPID DISPID_APPEARANCE = -520;

namespace ks {

struct StockProperties {
  OLE_COLOR backColor = 0x80000005;    // the system's window colour
  LONG backStyle = 1;                  // opaque
  OLE_COLOR borderColor = 0x80000006;  // the system's window frame colour
  LONG borderStyle = 0;                // none
  LONG borderWidth = 0;
  VARIANT_BOOL borderVisible = VARIANT_FALSE;
  SHORT appearance = 0;                // flat
  ComPtr<IFontDisp> font;
};

}  // namespace ks
