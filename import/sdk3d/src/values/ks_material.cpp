/*
 * Holds two colour sides, each a plain RGB value plus a colour object made on first request. Once
 * a side has its object, GetRgb reads from it and PutRgb writes to both, so a holder of the object
 * sees the new RGB.
 */
#include "import/sdk3d/src/values/ks_material.h"

#include "import/sdk3d/src/values/colour.h"
#include "import/sdk3d/src/values/ks_color.h"

KS_Material::KS_Material() {
  // One draw serves both sides, so an untouched material starts with the same colour outside and
  // inside.
  external_.rgb = internal_.rgb = sdk3d::RandomLightColour();
}

HRESULT KS_Material::get_Opacity(float* out) {
  if (!out) return E_POINTER;
  *out = opacity_;
  return S_OK;
}

HRESULT KS_Material::put_Opacity(float x) {
  // The upper bound leaves room for float rounding just above 1, and such a value is stored
  // unclamped. NaN fails the test and is not stored.
  if (x >= 0.0f && x <= 1.00001f) opacity_ = x;
  isDefault_ = false;
  return S_OK;
}

HRESULT KS_Material::ColourObject(Side& side, IKS_Color** out) {
  if (!out) return S_OK;
  if (!side.object) {
    ks::ComPtr<KS_Color> colour = ks::MakeComObject<KS_Color>();
    if (!colour) return E_OUTOFMEMORY;
    side.object = colour.Get();
    // put_rgb would clear the new object's own default flag, so it is skipped while the material
    // is still default.
    if (!isDefault_) side.object->put_rgb(side.rgb);
  }
  return side.object.CopyTo(out);
}

HRESULT KS_Material::PutColour(Side& side, IKS_Color* c) {
  if (!c) return S_OK;
  ULONG rgb = 0;
  const HRESULT hr = c->get_rgb(&rgb);
  if (FAILED(hr)) return hr;
  side.rgb = rgb;
  isDefault_ = false;
  return S_OK;
}

HRESULT KS_Material::get_IsDefault(VARIANT_BOOL* out) {
  if (!out) return S_OK;
  if (!external_.object && !internal_.object) {
    *out = isDefault_ ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  VARIANT_BOOL answer = VARIANT_TRUE;
  if (external_.object) external_.object->get_IsDefault(&answer);
  if (answer == VARIANT_TRUE && internal_.object) internal_.object->get_IsDefault(&answer);
  *out = answer;
  return S_OK;
}

HRESULT KS_Material::GetRgb(Side& side, ULONG* out) {
  if (!out) return E_POINTER;
  if (side.object) return side.object->get_rgb(out);
  *out = side.rgb;
  return S_OK;
}

HRESULT KS_Material::PutRgb(Side& side, ULONG rgb) {
  if (side.object) side.object->put_rgb(rgb);
  side.rgb = rgb;
  isDefault_ = false;
  return S_OK;
}
