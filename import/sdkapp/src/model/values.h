// The value objects of the 2D model: transforms, bounding boxes, attributes
// and appearances. They store what they are given and check almost nothing;
// arrays they hand out are new[] arrays the receiver frees with delete[].
#pragma once

#include <optional>
#include <string>

#include "import/sdkapp/iks_2d_model.h"
#include "import/sdkapp/src/model/collection.h"
#include "platform/com/comobject.h"
#include "utility/gp_transform.h"

namespace sdkapp {

// A name that keeps null apart from empty.
using OptionalText = std::optional<std::u16string>;
OptionalText TextOf(BSTR text);
// A new BSTR of the text, or null for none.
BSTR BstrOf(const OptionalText& text);

class KS_Transform : public ks::ComObject<KS_Transform, ks::Dual<IKS_Transform>> {
 public:
  HRESULT STDMETHODCALLTYPE get_Matrix(double** mat) override;
  HRESULT STDMETHODCALLTYPE put_Matrix(double* mat) override;
  HRESULT STDMETHODCALLTYPE Concatenate(IKS_Transform* xform) override;
  HRESULT STDMETHODCALLTYPE SetIdentity() override;
  HRESULT STDMETHODCALLTYPE put_Scale_X(double s) override;
  HRESULT STDMETHODCALLTYPE put_Scale_Y(double s) override;
  HRESULT STDMETHODCALLTYPE get_Translate_X(double* out) override;
  HRESULT STDMETHODCALLTYPE put_Translate_X(double t) override;
  HRESULT STDMETHODCALLTYPE get_Translate_Y(double* out) override;
  HRESULT STDMETHODCALLTYPE put_Translate_Y(double t) override;
  HRESULT STDMETHODCALLTYPE put_Rotate(double a) override;

  const GP_Transform<double>& Value() const { return t_; }

 private:
  // M := M x B, M^-1 := B^-1 x M^-1.
  void Compose(const double b[16], const double bInverse[16]);

  GP_Transform<double> t_;
};

class KS_BoundingBox2D
    : public ks::ComObject<KS_BoundingBox2D, ks::Dual<IKS_BoundingBox2D>, IKS_BoundingBoxInternal> {
 public:
  HRESULT STDMETHODCALLTYPE get_MinX(double* out) override;
  HRESULT STDMETHODCALLTYPE get_MaxX(double* out) override;
  HRESULT STDMETHODCALLTYPE get_MaxY(double* out) override;
  HRESULT STDMETHODCALLTYPE get_MinY(double* out) override;
  HRESULT STDMETHODCALLTYPE get_Width(double* out) override;
  HRESULT STDMETHODCALLTYPE get_Height(double* out) override;
  HRESULT STDMETHODCALLTYPE get_Area(double* out) override;
  HRESULT STDMETHODCALLTYPE Intersection(IKS_BoundingBox2D* box, IKS_BoundingBox2D** intersect) override;
  HRESULT STDMETHODCALLTYPE put_coords(double* coords) override;

  void Set(double minX, double minY, double maxX, double maxY) {
    box_[0] = minX, box_[1] = minY, box_[2] = maxX, box_[3] = maxY;
  }

 private:
  double box_[4] = {0, 0, 0, 0};  // minX, minY, maxX, maxY
};

class KS_Attribute : public ks::ComObject<KS_Attribute, ks::Dual<IKS_Attribute>> {
 public:
  static constexpr bool kAggregatable = true;
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* out) override;
  HRESULT STDMETHODCALLTYPE put_Name(BSTR name) override;
  HRESULT STDMETHODCALLTYPE get_value(BSTR* out) override;
  HRESULT STDMETHODCALLTYPE put_value(BSTR value) override;

 private:
  OptionalText name_, value_;
};

class KS_Attributes
    : public ks::ComObject<KS_Attributes, Collection2D<IKS_Attributes, IKS_Attribute, IEnumAttribute>> {
 public:
  ~KS_Attributes() override { Clear(); }
  // The first attribute named exactly Attribname (null counts as empty)
  // that has a value; S_OK and null when none has.
  HRESULT STDMETHODCALLTYPE GetByName(BSTR Attribname, BSTR* value) override;
};

// The colour every appearance carries: three floats, nominally 0 to 1.
template <class Derived, class... Bases>
class AppearanceBase : public ks::ComObject<Derived, IKS_Appearance, Bases...> {
 public:
  HRESULT STDMETHODCALLTYPE get_RGBColor(float** rgb) override {
    if (!rgb) return E_POINTER;
    float* a = new (std::nothrow) float[3];
    if (!a) return E_INVALIDARG;
    a[0] = rgb_[0], a[1] = rgb_[1], a[2] = rgb_[2];
    *rgb = a;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_RGBColor(float* rgb) override {
    if (!rgb) return E_POINTER;
    rgb_[0] = rgb[0], rgb_[1] = rgb[1], rgb_[2] = rgb[2];
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetIntRGBColor(int* r, int* g, int* b) override {
    if (!r || !g || !b) return E_POINTER;
    *r = static_cast<int>(rgb_[0] * 255.0f);
    *g = static_cast<int>(rgb_[1] * 255.0f);
    *b = static_cast<int>(rgb_[2] * 255.0f);
    return S_OK;
  }

 protected:
  float rgb_[3] = {1.0f, 1.0f, 1.0f};
};

// The outline values of a line or fill appearance.
struct LineValues {
  LineStyle style = Solid;
  double width = 0.0;
  LineCapStyle startCap = LineCapStyleNone;
  LineCapStyle endCap = LineCapStyleNone;
};

class KS_LineAppearance : public AppearanceBase<KS_LineAppearance, ks::Dual<IKS_LineAppearance>> {
 public:
  HRESULT STDMETHODCALLTYPE get_Style(LineStyle* out) override;
  HRESULT STDMETHODCALLTYPE put_Style(LineStyle style) override;
  HRESULT STDMETHODCALLTYPE get_Width(double* out) override;
  HRESULT STDMETHODCALLTYPE put_Width(double width) override;
  HRESULT STDMETHODCALLTYPE get_StartCap(LineCapStyle* out) override;
  HRESULT STDMETHODCALLTYPE put_StartCap(LineCapStyle cap) override;
  HRESULT STDMETHODCALLTYPE get_EndCap(LineCapStyle* out) override;
  HRESULT STDMETHODCALLTYPE put_EndCap(LineCapStyle cap) override;
  // Always a text, empty at first.
  HRESULT STDMETHODCALLTYPE get_CustomDashPatternString(BSTR* out) override;
  HRESULT STDMETHODCALLTYPE put_CustomDashPatternString(BSTR text) override;

 private:
  LineValues line_;
  std::u16string dash_;
};

// Also answers IKS_LineAppearance with its own outline values, so it can
// stand wherever a line appearance is asked for; it keeps no dash text.
class KS_FillAppearance : public AppearanceBase<KS_FillAppearance, ks::Dual<IKS_FillAppearance>,
                                                ks::Dual<IKS_LineAppearance>> {
 public:
  HRESULT STDMETHODCALLTYPE get_Style(FillStyle* out) override;
  HRESULT STDMETHODCALLTYPE put_Style(FillStyle style) override;
  HRESULT STDMETHODCALLTYPE get_Style(LineStyle* out) override;
  HRESULT STDMETHODCALLTYPE put_Style(LineStyle style) override;
  HRESULT STDMETHODCALLTYPE get_Width(double* out) override;
  HRESULT STDMETHODCALLTYPE put_Width(double width) override;
  HRESULT STDMETHODCALLTYPE get_StartCap(LineCapStyle* out) override;
  HRESULT STDMETHODCALLTYPE put_StartCap(LineCapStyle cap) override;
  HRESULT STDMETHODCALLTYPE get_EndCap(LineCapStyle* out) override;
  HRESULT STDMETHODCALLTYPE put_EndCap(LineCapStyle cap) override;
  // Leaves the caller's BSTR alone; the put is ignored.
  HRESULT STDMETHODCALLTYPE get_CustomDashPatternString(BSTR* out) override;
  HRESULT STDMETHODCALLTYPE put_CustomDashPatternString(BSTR text) override;

 private:
  FillStyle fill_ = Empty;
  LineValues line_;
};

class KS_Text2DAppearance : public AppearanceBase<KS_Text2DAppearance, ks::Dual<IKS_Text2DAppearance>> {
 public:
  HRESULT STDMETHODCALLTYPE get_FontName(BSTR* out) override;
  HRESULT STDMETHODCALLTYPE put_FontName(BSTR name) override;
  HRESULT STDMETHODCALLTYPE get_PointHeight(double* out) override;
  HRESULT STDMETHODCALLTYPE put_PointHeight(double height) override;
  HRESULT STDMETHODCALLTYPE get_Angle(double* out) override;
  HRESULT STDMETHODCALLTYPE put_Angle(double degrees) override;
  HRESULT STDMETHODCALLTYPE get_WidthScale(double* out) override;
  HRESULT STDMETHODCALLTYPE put_WidthScale(double scale) override;

 private:
  std::u16string font_ = u"Arial";
  double pointHeight_ = 2.0;
  double angle_ = 0.0;
  double widthScale_ = 1.0;
};

}  // namespace sdkapp
