/*
 * Keeps the properties of a text and, when finalized, turns its glyph outlines into polylines in
 * the scene graph. SetSG supplies the graph and AddDataSG then uses it to resolve the part of the
 * instance; both must come before Finalize, which fails without either. SetMaterial may add a
 * material that takes precedence over the object's own. Finalize does its work once, so property
 * changes made after it no longer reach the graph.
 */
#include "import/sdk3d/src/structure/ks_3dtext.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "import/sdk3d/helpers/qiu_3dtext.h"
#include "import/sdk3d/helpers/qiu_polylines_maker.h"
#include "import/sdk3d/src/structure/handover.h"
#include "import/sdk3d/src/values/ks_3dpoint.h"
#include "platform/com/bstr.h"
#include "platform/gdi/device_caps.h"
#include "platform/gdi/device_context.h"

namespace sdk3d {

LOGFONTW TextFont(const ks::wstring& face, double height) {
  LOGFONTW font{};
  // The cut leaves room for the terminator, which the zeroed structure already supplies.
  const size_t n = std::min(face.size(), static_cast<size_t>(LF_FACESIZE - 1));
  std::copy_n(face.begin(), n, font.lfFaceName);
  font.lfWeight = 100;
  font.lfCharSet = 1;
  HDC dc = CreateCompatibleDC(nullptr);
  const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
  if (dc) DeleteDC(dc);
  // trunc(height), kept inside int: a height beyond it gets the smallest font.
  const double whole = std::trunc(height);
  // NaN fails both comparisons and so also becomes 0; casting it to int would be undefined.
  const int h = whole >= INT_MIN && whole <= INT_MAX ? static_cast<int>(whole) : 0;
  const int scaled = MulDiv(h, dpi, 25);
  // MulDiv reports overflow as -1, and the INT_MAX / 2 bound keeps the doubling inside the range.
  // Both cases yield 0, which the next step raises to the minimum. At 96 dpi, height 10 gives
  // MulDiv 38 and lfHeight -76; height 5 gives 19 and -38, which becomes -60.
  LONG lfHeight = scaled == -1 || std::abs(static_cast<long long>(scaled)) > INT_MAX / 2 ? 0 : -2 * scaled;
  if (std::abs(static_cast<long long>(lfHeight)) < 60) lfHeight = -60;
  font.lfHeight = lfHeight;
  return font;
}

}  // namespace sdk3d

HRESULT KS_3DText::get_Text(BSTR* out) {
  if (!out) return E_POINTER;
  *out = sdk3d::Text(text_).Detach();
  return S_OK;
}

HRESULT KS_3DText::put_Text(BSTR text) {
  // A null string keeps the previous text.
  if (text) text_ = ks::wstring(ks::BstrView(text));
  return S_OK;
}

HRESULT KS_3DText::get_Font(BSTR* out) {
  if (!out) return E_POINTER;
  *out = sdk3d::Text(font_).Detach();
  return S_OK;
}

HRESULT KS_3DText::put_Font(BSTR font) {
  if (font) font_ = ks::wstring(ks::BstrView(font));
  return S_OK;
}

HRESULT KS_3DText::get_Height(double* out) {
  if (!out) return E_POINTER;
  *out = height_;
  return S_OK;
}

HRESULT KS_3DText::put_Height(double height) {
  height_ = height;
  return S_OK;
}

HRESULT KS_3DText::PointOut(const Triple& t, IKS_3DPoint** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  ks::ComPtr<KS_3DPoint> p = ks::MakeComObject<KS_3DPoint>();
  if (!p) return E_OUTOFMEMORY;
  p->put_x(t.x);
  p->put_y(t.y);
  p->put_z(t.z);
  *out = p.Detach();
  return S_OK;
}

HRESULT KS_3DText::PointIn(IKS_3DPoint* p, Triple& t) {
  if (!p) return S_OK;
  // Reading starts from the current values, so a getter that writes nothing leaves its old
  // coordinate in place.
  Triple read = t;
  p->get_x(&read.x);
  p->get_y(&read.y);
  p->get_z(&read.z);
  t = read;
  return S_OK;
}

HRESULT KS_3DText::SetSG(IUnknown* sg) {
  if (!sg) return E_INVALIDARG;
  // An object without ISceneGraph2 leaves the pointer empty and the call still succeeds; the
  // failure shows up in Finalize.
  sceneGraph_.Reset();
  sg->QueryInterface(IID_ISceneGraph2, sceneGraph_.PutVoid());
  return S_OK;
}

HRESULT KS_3DText::AddDataSG(VARIANT parentID) {
  instanceGuid_ = sdk3d::GuidIn(parentID);
  // The part is looked up once: a later call replaces the stored GUID but keeps the part already
  // found.
  if (partId_ != -1 || !sceneGraph_) return S_OK;
  ks::ComPtr<ISceneGraph3> sg3;
  sceneGraph_->QueryInterface(IID_ISceneGraph3, sg3.PutVoid());
  if (!sg3) return E_NOINTERFACE;
  int err = 0;
  return sg3->GetPartOfPInstance(sdk3d::Text(instanceGuid_), &partId_, &err);
}

HRESULT KS_3DText::SetMaterial(VARIANT material) {
  // Dropped first, so after a failed call Finalize falls back to the object's own material.
  inheritedMaterial_.Reset();
  IUnknown* unk = material.vt == VT_UNKNOWN    ? material.punkVal
                  : material.vt == VT_DISPATCH ? static_cast<IUnknown*>(material.pdispVal)
                                               : nullptr;
  if (!unk) return E_INVALIDARG;
  return unk->QueryInterface(ks::IidOf<IKS_Material>(), inheritedMaterial_.PutVoid());
}

HRESULT KS_3DText::Finalize() {
  if (finalized_) return S_OK;
  finalized_ = true;  // a failing Finalize is not retried
  if (!sceneGraph_ || partId_ == -1) return E_FAIL;

  ks::ComPtr<IKS_Material> material = inheritedMaterial_ ? inheritedMaterial_ : OwnMaterial();
  Qiu_Color colour;  // style 0
  ks::ComPtr<IKS_Color> diffuse;
  if (material) material->get_ExternalDiffuseColor(diffuse.Put());
  if (diffuse) {
    double r = 0, g = 0, b = 0;
    diffuse->get_Red(&r);
    diffuse->get_Green(&g);
    diffuse->get_Blue(&b);
    colour.r = static_cast<float>(r), colour.g = static_cast<float>(g), colour.b = static_cast<float>(b);
  }

  const LOGFONTW font = sdk3d::TextFont(font_, height_);
  // The outliner's plane has the normal it is given and lays the glyphs'
  // up direction along normal x direction: the normal direction x view-up
  // puts the text in the plane of the direction and the view-up, upright
  // along the view-up.
  const GP_Vector<double> direction(direction_.x, direction_.y, direction_.z);
  const GP_Vector<double> viewUp(viewUp_.x, viewUp_.y, viewUp_.z);
  Qiu_3DText outline;
  // With the defaults, direction (1,0,0) x view-up (0,0,1) gives the normal (0,-1,0), and normal x
  // direction gives (0,0,1), the view-up again.
  if (!outline.Set(text_.c_str(), static_cast<int>(text_.size()), Qiu_Point(position_.x, position_.y, position_.z),
                   direction, direction.Cross(viewUp), height_, 1, font))
    return E_FAIL;

  ISceneGraph2* sg = sceneGraph_.Get();
  sg->AddRef();  // the maker adopts this reference
  Qiu_PolyLinesMaker maker(sg);
  maker.SetPart(partId_);
  maker.AddText(colour, outline);
  maker.Flush();
  return S_OK;
}
