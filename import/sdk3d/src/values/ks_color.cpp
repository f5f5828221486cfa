/*
 * Stores a colour as one packed 32-bit value and converts single channels to and from 0..1 by
 * shift and mask. A stored value clears the default flag; a refused one leaves both colour and
 * flag alone.
 */
#include "import/sdk3d/src/values/ks_color.h"

#include "import/sdk3d/src/values/colour.h"

KS_Color::KS_Color() : rgb_(sdk3d::RandomLightColour()) {}

HRESULT KS_Color::Channel(int shift, double* out) const {
  if (!out) return E_POINTER;
  *out = ((rgb_ >> shift) & 0xFF) / 255.0;
  return S_OK;
}

HRESULT KS_Color::SetChannel(int shift, double v) {
  // Written as a negated test so that NaN is refused too. Setting green to 0.5 turns 0x00FFFFFF
  // into 0x00FF7FFF.
  if (!(v >= 0.0 && v <= 1.0)) return S_OK;
  rgb_ = (rgb_ & ~(0xFFu << shift)) | (sdk3d::ChannelByte(v) << shift);
  isDefault_ = false;
  return S_OK;
}

HRESULT KS_Color::get_IsDefault(VARIANT_BOOL* out) {
  if (!out) return E_POINTER;
  *out = isDefault_ ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT KS_Color::get_rgb(ULONG* out) {
  if (!out) return E_POINTER;
  *out = rgb_;
  return S_OK;
}

HRESULT KS_Color::put_rgb(ULONG rgb) {
  rgb_ = rgb;
  isDefault_ = false;
  return S_OK;
}
