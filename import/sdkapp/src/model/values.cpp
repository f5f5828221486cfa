/*
 * Stores the values behind transforms, bounding boxes, attributes and appearances and exposes them
 * through COM getters and setters. The transform does more than store: its scale, translate and
 * rotate setters build a matrix with its inverse and multiply it onto the current one, so calls
 * add up and their order matters. Strings are copied in and returned as new BSTRs. Setters that
 * reject a number still return S_OK.
 */
#include "import/sdkapp/src/model/values.h"

#include <cmath>
#include <cstring>

#include "platform/com/com_guard.h"

namespace sdkapp {

// Null gives no value, while a zero-length BSTR gives an empty string; BstrOf keeps the two apart
// on the way back.
OptionalText TextOf(BSTR text) {
  if (!text) return std::nullopt;
  return std::u16string(ks::BstrView(text));
}

BSTR BstrOf(const OptionalText& text) { return text ? ks::NewBstr(*text) : nullptr; }

// ---- KS_Transform -------------------------------------------------------

namespace {
void SetIdentityMatrix(double m[16]) {
  for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0 : 0.0;
}
}  // namespace

// The setters know the inverse in closed form, so passing it along spares a numeric inversion.
void KS_Transform::Compose(const double b[16], const double bInverse[16]) {
  GP_Transform<double> other;
  other.Set(b, bInverse);
  t_.Compose(other);
}

HRESULT KS_Transform::get_Matrix(double** mat) {
  if (!mat) return E_POINTER;
  // The nothrow form gives null instead of an exception, which must not cross the COM boundary; no
  // Guarded wraps this method.
  double* a = new (std::nothrow) double[16];
  if (!a) return E_INVALIDARG;
  t_.Get(a);
  *mat = a;
  return S_OK;
}

HRESULT KS_Transform::put_Matrix(double* mat) {
  if (!mat) return E_POINTER;
  t_.Set(mat);  // a singular matrix keeps the old inverse
  return S_OK;
}

// The matrix is fetched as a separate array before t_ changes, so a transform can be concatenated
// with itself. That array belongs to this method and is freed once other has been set from it.
HRESULT KS_Transform::Concatenate(IKS_Transform* xform) {
  if (!xform) return E_POINTER;
  double* x = nullptr;
  const HRESULT hr = xform->get_Matrix(&x);
  if (FAILED(hr)) return hr;
  if (!x) return E_POINTER;
  GP_Transform<double> other;  // identity inverse when x is singular
  other.Set(x);
  delete[] x;
  t_.Compose(other);
  return S_OK;
}

HRESULT KS_Transform::SetIdentity() {
  t_.SetIdentity();
  return S_OK;
}

// Multiplies onto the current scale: from identity, 2 followed by 3 scales by 6. Zero is skipped
// because it has no inverse to put in bi; 4 gives 0.25 there.
HRESULT KS_Transform::put_Scale_X(double s) {
  if (s == 0) return S_OK;
  double b[16], bi[16];
  SetIdentityMatrix(b), SetIdentityMatrix(bi);
  b[0] = s, bi[0] = 1 / s;
  Compose(b, bi);
  return S_OK;
}

HRESULT KS_Transform::put_Scale_Y(double s) {
  if (s == 0) return S_OK;
  double b[16], bi[16];
  SetIdentityMatrix(b), SetIdentityMatrix(bi);
  b[5] = s, bi[5] = 1 / s;
  Compose(b, bi);
  return S_OK;
}

HRESULT KS_Transform::get_Translate_X(double* out) {
  if (!out) return E_POINTER;
  *out = t_.Matrix()[12];
  return S_OK;
}

// Adds to the translation already there: from identity, 3 and then 4 make get_Translate_X return
// 7.
HRESULT KS_Transform::put_Translate_X(double t) {
  double b[16], bi[16];
  SetIdentityMatrix(b), SetIdentityMatrix(bi);
  b[12] = t, bi[12] = -t;
  Compose(b, bi);
  return S_OK;
}

HRESULT KS_Transform::get_Translate_Y(double* out) {
  if (!out) return E_POINTER;
  *out = t_.Matrix()[13];
  return S_OK;
}

HRESULT KS_Transform::put_Translate_Y(double t) {
  double b[16], bi[16];
  SetIdentityMatrix(b), SetIdentityMatrix(bi);
  b[13] = t, bi[13] = -t;
  Compose(b, bi);
  return S_OK;
}

// The angle is in radians, as std::cos and std::sin take it. A rotation's inverse is its
// transpose, so the two sines change sign in bi.
HRESULT KS_Transform::put_Rotate(double a) {
  double b[16], bi[16];
  SetIdentityMatrix(b), SetIdentityMatrix(bi);
  const double c = std::cos(a), s = std::sin(a);
  b[0] = c, b[1] = s, b[4] = -s, b[5] = c;
  bi[0] = c, bi[1] = -s, bi[4] = s, bi[5] = c;
  Compose(b, bi);
  return S_OK;
}

// ---- KS_BoundingBox2D ---------------------------------------------------

#define KS_BOX_GET(member, expr) \
  HRESULT KS_BoundingBox2D::member(double* out) { \
    if (!out) return E_POINTER;                   \
    *out = (expr);                                \
    return S_OK;                                  \
  }
// Corners come back as they were set, but the sizes are absolute: with x corners 5 and 2, get_MinX
// gives 5 and get_Width gives 3.
KS_BOX_GET(get_MinX, box_[0])
KS_BOX_GET(get_MinY, box_[1])
KS_BOX_GET(get_MaxX, box_[2])
KS_BOX_GET(get_MaxY, box_[3])
KS_BOX_GET(get_Width, std::fabs(box_[2] - box_[0]))
KS_BOX_GET(get_Height, std::fabs(box_[3] - box_[1]))
#undef KS_BOX_GET

HRESULT KS_BoundingBox2D::get_Area(double* out) {
  if (!out) return E_POINTER;
  double w = 0, h = 0;
  get_Width(&w);
  get_Height(&h);
  *out = w * h;
  return S_OK;
}

// Boxes that touch are not disjoint: x ranges 0 to 2 and 2 to 5 give a box of width 0 at x = 2. A
// disjoint pair leaves the new box at its zeros and also returns S_OK, so the result code does not
// tell the cases apart.
HRESULT KS_BoundingBox2D::Intersection(IKS_BoundingBox2D* box, IKS_BoundingBox2D** intersect) {
  if (!box || !intersect) return E_POINTER;
  *intersect = nullptr;
  return ks::Guarded([&] {
    ks::ComPtr<KS_BoundingBox2D> result = ks::MakeComObject<KS_BoundingBox2D>();
    if (!result) return E_OUTOFMEMORY;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    box->get_MinX(&minX);
    box->get_MinY(&minY);
    box->get_MaxX(&maxX);
    box->get_MaxY(&maxY);
    const bool disjoint = box_[0] > maxX || box_[2] < minX || box_[1] > maxY || box_[3] < minY;
    if (!disjoint) {
      double c[4] = {std::max(box_[0], minX), std::max(box_[1], minY), std::min(box_[2], maxX),
                     std::min(box_[3], maxY)};
      result->put_coords(c);
    }
    *intersect = static_cast<IKS_BoundingBox2D*>(result.Detach());
    return S_OK;
  });
}

// Reads four doubles in the order minX, minY, maxX, maxY, so the array must hold at least that
// many. Whether each minimum lies below its maximum is not checked.
HRESULT KS_BoundingBox2D::put_coords(double* coords) {
  if (!coords) return E_POINTER;
  std::memcpy(box_, coords, sizeof(box_));
  return S_OK;
}

// ---- KS_Attribute, KS_Attributes -----------------------------------------

HRESULT KS_Attribute::get_Name(BSTR* out) {
  if (!out) return E_POINTER;
  return ks::Guarded([&] {
    *out = BstrOf(name_);
    return S_OK;
  });
}
HRESULT KS_Attribute::put_Name(BSTR name) {
  return ks::Guarded([&] {
    name_ = TextOf(name);
    return S_OK;
  });
}
HRESULT KS_Attribute::get_value(BSTR* out) {
  if (!out) return E_POINTER;
  return ks::Guarded([&] {
    *out = BstrOf(value_);
    return S_OK;
  });
}
HRESULT KS_Attribute::put_value(BSTR value) {
  return ks::Guarded([&] {
    value_ = TextOf(value);
    return S_OK;
  });
}

HRESULT KS_Attributes::GetByName(BSTR Attribname, BSTR* value) {
  if (!value) return E_POINTER;
  *value = nullptr;
  return ks::Guarded([&] {
    const std::u16string_view wanted = ks::BstrView(Attribname);
    for (const ks::ComPtr<IKS_Attribute>& a : Snapshot()) {
      ks::Bstr name;
      if (FAILED(a->get_Name(name.Out())) || ks::BstrView(name.Get()) != wanted) continue;
      BSTR v = nullptr;
      // A match without a value does not end the search, so a later attribute of the same name can
      // answer. The BSTR passes to the caller and is not freed here.
      if (SUCCEEDED(a->get_value(&v)) && v) {
        *value = v;
        break;
      }
    }
    return S_OK;
  });
}

// ---- Appearances ---------------------------------------------------------

#define KS_GETSET(cls, member, type, field)               \
  HRESULT cls::get_##member(type* out) {                  \
    if (!out) return E_POINTER;                           \
    *out = field;                                         \
    return S_OK;                                          \
  }                                                       \
  HRESULT cls::put_##member(type value) {                 \
    field = value;                                        \
    return S_OK;                                          \
  }

// KS_FillAppearance has two Style pairs, told apart by parameter type: FillStyle reaches fill_,
// LineStyle reaches line_.style. None of these values is range-checked.
KS_GETSET(KS_LineAppearance, Style, LineStyle, line_.style)
KS_GETSET(KS_LineAppearance, StartCap, LineCapStyle, line_.startCap)
KS_GETSET(KS_LineAppearance, EndCap, LineCapStyle, line_.endCap)
KS_GETSET(KS_FillAppearance, Style, FillStyle, fill_)
KS_GETSET(KS_FillAppearance, Style, LineStyle, line_.style)
KS_GETSET(KS_FillAppearance, StartCap, LineCapStyle, line_.startCap)
KS_GETSET(KS_FillAppearance, EndCap, LineCapStyle, line_.endCap)
KS_GETSET(KS_Text2DAppearance, PointHeight, double, pointHeight_)
KS_GETSET(KS_Text2DAppearance, Angle, double, angle_)
KS_GETSET(KS_Text2DAppearance, WidthScale, double, widthScale_)
#undef KS_GETSET

HRESULT KS_LineAppearance::get_Width(double* out) {
  if (!out) return E_POINTER;
  *out = line_.width;
  return S_OK;
}
HRESULT KS_LineAppearance::put_Width(double width) {
  // A negative or NaN width is dropped and the old one stays.
  if (width >= 0) line_.width = width;
  return S_OK;
}
HRESULT KS_LineAppearance::get_CustomDashPatternString(BSTR* out) {
  if (!out) return E_POINTER;
  return ks::Guarded([&] {
    *out = ks::NewBstr(dash_);
    return S_OK;
  });
}
HRESULT KS_LineAppearance::put_CustomDashPatternString(BSTR text) {
  return ks::Guarded([&] {
    // The text is stored first, so the style is unchanged if the copy throws. Even an empty text
    // selects the custom pattern, and a later put_Style changes the style without erasing the
    // text.
    dash_ = std::u16string(ks::BstrView(text));
    line_.style = CustomDashPattern;
    return S_OK;
  });
}

HRESULT KS_FillAppearance::get_Width(double* out) {
  if (!out) return E_POINTER;
  *out = line_.width;
  return S_OK;
}
HRESULT KS_FillAppearance::put_Width(double width) {
  if (width >= 0) line_.width = width;
  return S_OK;
}
// A fill appearance keeps no dash text: the caller's BSTR stays as it was,
// so its line style takes effect when it draws as a line appearance.
HRESULT KS_FillAppearance::get_CustomDashPatternString(BSTR* out) { return out ? S_OK : E_POINTER; }
// Ignored: a fill appearance keeps no dash text.
HRESULT KS_FillAppearance::put_CustomDashPatternString(BSTR) { return S_OK; }

HRESULT KS_Text2DAppearance::get_FontName(BSTR* out) {
  if (!out) return E_POINTER;
  return ks::Guarded([&] {
    *out = ks::NewBstr(font_);
    return S_OK;
  });
}
HRESULT KS_Text2DAppearance::put_FontName(BSTR name) {
  return ks::Guarded([&] {
    // No lookup happens here; a name without a matching family shows up when TextFontMillimetres
    // returns false.
    font_ = std::u16string(ks::BstrView(name));
    return S_OK;
  });
}

}  // namespace sdkapp
