// The property map of an ActiveX control: the properties ks::ActiveXControl
// saves and loads with the control's extent ("_cx", "_cy", HIMETRIC), read
// and set through the control's own IDispatch by dispatch id, so a loaded
// value goes through the same put as a script's.
//
//   std::span<const ks::PersistedProperty> MyControl::PersistedProperties() const {
//     return ks::kPersistedStockProperties;
//   }
//
// IPersistStreamInit writes the control's state record (below);
// IPersistStorage keeps that record in the storage's stream "Contents";
// IPersistPropertyBag writes "_cx" and "_cy" (VT_UI4) and each property
// under its name, a font as "<name>.Name", ".Size" (points, VT_R8),
// ".Weight", ".Charset", ".Italic", ".Underline" and ".Strikethrough".
//
// The state record, little-endian: the tag "KSAX", version 1 (16 bits), the
// number of values (16 bits), the extent's cx and cy (32 bits each), then
// per value its name (16-bit length in UTF-16 units, at most 255, then the
// units), its VARTYPE (16 bits) and the value: VT_I2 and VT_BOOL 2 bytes,
// VT_I4, VT_UI4 and VT_R4 4, VT_R8 8, VT_BSTR a 32-bit length and the units,
// VT_EMPTY nothing (no font), VT_DISPATCH a font (size in CY, weight,
// charset, italic, underline and strikethrough as bytes, the name as a
// name). A load reads the whole record before it changes anything: a
// record of another tag or version answers STG_E_INVALIDHEADER, a record
// cut short or holding a value it cannot hold STG_E_DOCFILECORRUPT, each
// with an error object saying which. Names the map does not list are
// passed over (a record of another build of the control).
#pragma once

#include <span>

#include "platform/base/types.h"
#include "platform/com/stock_properties.h"

#define STG_E_INVALIDHEADER static_cast<HRESULT>(0x800300FBL)
#define STG_E_DOCFILECORRUPT static_cast<HRESULT>(0x80030109L)

namespace ks {

struct PersistedProperty {
  const char16_t* name;
  DISPID id;
};

// The stock properties a control with the whole stock set persists.
inline constexpr PersistedProperty kPersistedStockProperties[] = {
    {u"Appearance", DISPID_APPEARANCE},     {u"BackColor", DISPID_BACKCOLOR},
    {u"BackStyle", DISPID_BACKSTYLE},       {u"BorderColor", DISPID_BORDERCOLOR},
    {u"BorderStyle", DISPID_BORDERSTYLE},   {u"BorderVisible", DISPID_BORDERVISIBLE},
    {u"BorderWidth", DISPID_BORDERWIDTH},   {u"Font", DISPID_FONT},
};

}  // namespace ks
