// KS_Color: a COLORREF with an is-default flag; a colour nobody set is a
// random light colour.
#pragma once

#include "import/sdk3d/sdk3d_interfaces.h"
#include "platform/com/comobject.h"

// Presents one packed colour both whole and as three channels from 0..1. The channel properties
// differ only in the shift they pass to the private helpers: 0 for red, 8 for green, 16 for blue.
// Since they all share rgb_, a channel written shows at once in get_rgb, and put_rgb changes what
// the channels read.
class KS_Color : public ks::ComObject<KS_Color, ks::Dual<IKS_Color>> {
 public:
  static constexpr bool kAggregatable = true;
  KS_Color();

  HRESULT STDMETHODCALLTYPE get_Red(double* out) override { return Channel(0, out); }
  HRESULT STDMETHODCALLTYPE put_Red(double v) override { return SetChannel(0, v); }
  HRESULT STDMETHODCALLTYPE get_Green(double* out) override { return Channel(8, out); }
  HRESULT STDMETHODCALLTYPE put_Green(double v) override { return SetChannel(8, v); }
  HRESULT STDMETHODCALLTYPE get_Blue(double* out) override { return Channel(16, out); }
  HRESULT STDMETHODCALLTYPE put_Blue(double v) override { return SetChannel(16, v); }
  HRESULT STDMETHODCALLTYPE get_IsDefault(VARIANT_BOOL* out) override;
  HRESULT STDMETHODCALLTYPE get_rgb(ULONG* out) override;
  HRESULT STDMETHODCALLTYPE put_rgb(ULONG rgb) override;

 private:
  HRESULT Channel(int shift, double* out) const;
  // Values outside 0..1 are ignored.
  HRESULT SetChannel(int shift, double v);

  uint32_t rgb_;
  bool isDefault_ = true;
};
