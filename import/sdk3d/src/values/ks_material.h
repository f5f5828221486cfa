// KS_Material: opacity and the external and internal diffuse colours of a
// part, part instance or geometry. A material nobody set is "default": a
// random light colour and IsDefault true, so the hand-over replaces it by
// an inherited material. Colour objects handed out stay held, so changes
// made through them show in the RGB values.
#pragma once

#include "import/sdk3d/sdk3d_interfaces.h"
#include "platform/com/comobject.h"
#include "platform/com/comptr.h"

class KS_Material : public ks::ComObject<KS_Material, ks::Dual<IKS_Material>> {
 public:
  static constexpr bool kAggregatable = true;
  KS_Material();

  HRESULT STDMETHODCALLTYPE get_Opacity(float* out) override;
  HRESULT STDMETHODCALLTYPE put_Opacity(float x) override;
  HRESULT STDMETHODCALLTYPE get_ExternalDiffuseColor(IKS_Color** out) override {
    return ColourObject(external_, out);
  }
  HRESULT STDMETHODCALLTYPE put_ExternalDiffuseColor(IKS_Color* c) override { return PutColour(external_, c); }
  HRESULT STDMETHODCALLTYPE get_InternalDiffuseColor(IKS_Color** out) override {
    return ColourObject(internal_, out);
  }
  HRESULT STDMETHODCALLTYPE put_InternalDiffuseColor(IKS_Color* c) override { return PutColour(internal_, c); }
  HRESULT STDMETHODCALLTYPE get_IsDefault(VARIANT_BOOL* out) override;
  HRESULT STDMETHODCALLTYPE get_ExternalDiffuseRGB(ULONG* out) override { return GetRgb(external_, out); }
  HRESULT STDMETHODCALLTYPE put_ExternalDiffuseRGB(ULONG rgb) override { return PutRgb(external_, rgb); }
  HRESULT STDMETHODCALLTYPE get_InternalDiffuseRGB(ULONG* out) override { return GetRgb(internal_, out); }
  HRESULT STDMETHODCALLTYPE put_InternalDiffuseRGB(ULONG rgb) override { return PutRgb(internal_, rgb); }

 private:
  struct Side {
    uint32_t rgb;
    ks::ComPtr<IKS_Color> object;  // null until first asked for
  };
  HRESULT ColourObject(Side& side, IKS_Color** out);
  HRESULT PutColour(Side& side, IKS_Color* c);
  HRESULT GetRgb(Side& side, ULONG* out);
  HRESULT PutRgb(Side& side, ULONG rgb);

  float opacity_ = 1.0f;
  Side external_;
  Side internal_;
  bool isDefault_ = true;
};
