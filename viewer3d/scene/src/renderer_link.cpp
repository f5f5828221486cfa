/*
 * Gets the renderer by a late-bound property read on the control and then asks it for IKSGraphics;
 * a step that fails gives null, so callers have one check to make.
 */
#include "viewer3d/scene/src/renderer_link.h"

#include "platform/com/variant.h"

namespace orbis3d {

ks::ComPtr<IUnknown> ReadControlRenderer(IUnknown* control) {
  if (!control) return nullptr;
  ks::ComPtr<IDispatch> orbis;
  if (FAILED(control->QueryInterface(IID_IOrbis, orbis.PutVoid())) || !orbis) return nullptr;
  DISPPARAMS none{};
  ks::Variant value;
  if (FAILED(orbis->Invoke(kDispidKSGraphics, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, value.Out(), nullptr,
                           nullptr)))
    return nullptr;
  // The property may arrive as either interface kind; any other variant type, an empty one
  // included, gives null.
  if (value.vt == VT_DISPATCH) return ks::ComPtr<IUnknown>(value.pdispVal);
  if (value.vt == VT_UNKNOWN) return ks::ComPtr<IUnknown>(value.punkVal);
  return nullptr;
}

ks::ComPtr<IKSGraphics> ReadControlGraphics(IUnknown* control) {
  const ks::ComPtr<IUnknown> renderer = ReadControlRenderer(control);
  return renderer ? renderer.As<IKSGraphics>() : nullptr;
}

}  // namespace orbis3d
