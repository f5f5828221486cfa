// Small helpers the drawings and layers share: PlvQuery<I>(object), the
// object asked for I (null when it is null or does not answer);
// PlvDispatchVariant, a VT_DISPATCH VARIANT lending an object to a
// collection's Add; PlvAttributeText, an attribute of an element as a
// string (empty when missing).
//
//   if (ks::ComPtr<IPlvRaster> raster = PlvQuery<IPlvRaster>(drawable)) ...
//   layers->Add(PlvDispatchVariant(layer.Get()));
#pragma once

#include "platform/com/comptr.h"
#include <string>

#include "platform/com/bstr.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"
#include "viewer2d/src/documents/plv_xml_text.h"

namespace plover {

template <class I>
ks::ComPtr<I> PlvQuery(IUnknown* object) {
  ks::ComPtr<I> out;
  if (object) object->QueryInterface(ks::IidOf<I>(), out.PutVoid());
  return out;
}

inline VARIANT PlvDispatchVariant(IDispatch* object) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_DISPATCH;
  v.pdispVal = object;
  return v;
}

inline std::u16string PlvAttributeText(IKsXmlNode* element, const WCHAR* name) {
  return std::u16string(ks::BstrView(PlvGetXmlAttribute(element, name).Get()));
}

}  // namespace plover
