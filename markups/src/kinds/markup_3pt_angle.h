// KS_Markup3PtAngle (coclass KS_Markup3PtAngle, kind "3ptangle", type 3):
// the angle at a vertex between the directions to two points, the inner
// angle (flip on, the default) or the reflex one, in model coordinates.
// Drawn as two legs, an arc with two arrowheads and a leader to the label.
//
// Placing: picks of the first point, the vertex and the second point, then
// the label follows the mouse ray (a right click meanwhile switches inner
// and reflex) until the left button is released.
#pragma once

#include <vector>

#include "markups/iks_markup_3pt_angle.h"
#include "markups/src/markup_comm_interfaces.h"
#include "markups/src/markup_kind_dual.h"
#include "platform/com/comobject.h"

namespace ombra {

// Keeps two layers of state: the points and the label position with their set flags, and the
// values ComputeGeometry derives from them. The derived values are a cache without a dirty mark,
// so whoever changes a point or flip_ is responsible for the refresh.
class KS_Markup3PtAngle
    : public ks::ComObject<KS_Markup3PtAngle, KindDual<KS_Markup3PtAngle, IKS_Markup3PtAngle, BSTR>,
                           KS_MarkupCommInterfaces> {
 public:
  // Shared by screen drawing and print scanning, so that the arrowheads agree in both.
  static constexpr double kTaperSize = 0.9;

  KS_Markup3PtAngle();

  // KS_MarkupCommon
  void AddMenuItems() override;
  void PrepareMenu() override;
  void Recompute() override;
  bool MixParse(double t, IKsXmlNode* first, IKsXmlNode* second) override;
  bool Parse(IKsXmlNode* node) override;
  void GoMouseEditingTo(bool on) override;
  void GoEditingTo(bool on) override;
  short KindType() const override { return 3; }
  const char16_t* KindName() const override { return u"3ptangle"; }
  bool InitMarkup(IUnknown* graph, IUnknown* control, IUnknown* sg2) override;
  // Three points alone are not enough: until the label is placed too, a right click still means
  // flip and mouse moves still carry the label.
  bool IsComplete() override { return PointsSet() && placed_; }
  void DrawMarkup(IKSGraphics* renderer, bool force, LONG x, LONG y, LONG w, LONG h) override;
  void ScanMarkup(IKSGraphics* renderer, bool force, LONG x, LONG y, LONG w, LONG h, IUnknown* printEngine) override;
  void WriteXml(MarkupXmlWriter& out) override;
  // The kind takes no reference frame.
  void RecomputeIfRelative() override {}
  IUnknown* GetUnknown() override { return Identity(); }
  bool AttachFrame(IKS_ReferenceFrame*) override { return false; }
  bool PickMarkupPoint(IKSGraphics* renderer, LONG sx, LONG sy, double& x, double& y, double& z) override;
  bool Measures() const override { return true; }
  void ExtendLimits(GP_Point<double>& min, GP_Point<double>& max) override;
  bool EndAutocomplete() override { return true; }
  bool BeginAutocomplete() override;
  bool EvRButtonDown(LONG x, LONG y) override;
  bool EvLButtonUp(LONG x, LONG y) override;
  bool EvMouseMoveRay(const GP_Point<double>& start, const GP_UnitVector<double>& dir) override;
  bool EvPick(LONG id) override;

  // IKS_Markup3PtAngle (the shared members are KindDual's)
  HRESULT STDMETHODCALLTYPE get_text(BSTR* value) override { return KindOutText(value, labelText_); }
  HRESULT STDMETHODCALLTYPE get_PositionX(double* v) override { return KindOutDouble(v, position_.x); }
  HRESULT STDMETHODCALLTYPE get_PositionY(double* v) override { return KindOutDouble(v, position_.y); }
  HRESULT STDMETHODCALLTYPE get_PositionZ(double* v) override { return KindOutDouble(v, position_.z); }
  // The coordinate getters do not look at the set flags; a point that was never set reads as 0, 0,
  // 0.
  HRESULT STDMETHODCALLTYPE get_FirstX(double* v) override { return KindOutDouble(v, first_.x); }
  HRESULT STDMETHODCALLTYPE get_FirstY(double* v) override { return KindOutDouble(v, first_.y); }
  HRESULT STDMETHODCALLTYPE get_FirstZ(double* v) override { return KindOutDouble(v, first_.z); }
  HRESULT STDMETHODCALLTYPE get_SecondX(double* v) override { return KindOutDouble(v, second_.x); }
  HRESULT STDMETHODCALLTYPE get_SecondY(double* v) override { return KindOutDouble(v, second_.y); }
  HRESULT STDMETHODCALLTYPE get_SecondZ(double* v) override { return KindOutDouble(v, second_.z); }
  HRESULT STDMETHODCALLTYPE get_VertexX(double* v) override { return KindOutDouble(v, vertex_.x); }
  HRESULT STDMETHODCALLTYPE get_VertexY(double* v) override { return KindOutDouble(v, vertex_.y); }
  HRESULT STDMETHODCALLTYPE get_VertexZ(double* v) override { return KindOutDouble(v, vertex_.z); }
  HRESULT STDMETHODCALLTYPE get_AngleUnit(BSTR* value) override;
  HRESULT STDMETHODCALLTYPE put_AngleUnit(BSTR value) override;
  HRESULT STDMETHODCALLTYPE SetPosition(double x, double y, double z) override;
  HRESULT STDMETHODCALLTYPE SetFirstPoint(double x, double y, double z) override;
  HRESULT STDMETHODCALLTYPE SetSecondPoint(double x, double y, double z) override;
  HRESULT STDMETHODCALLTYPE SetVertexPoint(double x, double y, double z) override;
  HRESULT STDMETHODCALLTYPE SetFlipAngle(VARIANT_BOOL flip) override;
  HRESULT STDMETHODCALLTYPE GetFlipAngle(VARIANT_BOOL* flip) override { return KindOutBool(flip, flip_); }
  HRESULT STDMETHODCALLTYPE get_Relative(VARIANT_BOOL* value) override { return KindOutBool(value, false); }
  // Does nothing: the kind measures in model coordinates only.
  HRESULT STDMETHODCALLTYPE SetReferenceFrame(IDispatch*, VARIANT_BOOL* ok) override {
    // The refusal is reported through ok alone, as the call itself returns S_OK; callers have to
    // test ok, which may be null.
    if (ok) *ok = VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetReferenceFrame(IDispatch** frame) override {
    // A null frame with S_OK is the regular answer here, so callers must check the pointer before
    // using it.
    if (!frame) return E_POINTER;
    *frame = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ComputeAngle(double* angle) override;

  using KS_MarkupCommInterfaces::get_id;
  using KS_MarkupCommInterfaces::GetType;

  // In radians, up to pi for the inner angle and from pi to 2 pi for the reflex one. It is as
  // fresh as the last ComputeGeometry.
  double Theta() const { return theta_; }
  // A unit vector from the vertex into the measured opening, so it turns round when the angle
  // switches to reflex.
  const GP_Vector<double>& Bisector() const { return m_; }
  double ArcRadius() const { return r_; }
  // Built anew on each call from the cached directions and radius, so it needs a prior
  // ComputeGeometry with all points set.
  std::vector<GP_Point<double>> ArcPoints() const;

 private:
  // Holds whatever order the points came in, since automation may set them in another order than
  // picking does.
  bool PointsSet() const { return firstSet_ && secondSet_ && vertexSet_; }
  void ComputeGeometry();
  // force overrides only drawable_; a hidden markup, or one with opacity under 0.01, stays undrawn
  // even when forced.
  bool Shown(bool force) const { return (drawable_ || force) && opacity_ >= 0.01f && visible_; }
  void Tapers(IKSGraphics* renderer, IUnknown* printEngine);

  // In model coordinates. Each point counts only once its flag below is true.
  GP_Point<double> first_, second_, vertex_, position_;
  // The set flags are raised one by one and none is lowered in this class's own code. placed_ ends
  // the label's following of the mouse.
  bool firstSet_ = false, secondSet_ = false, vertexSet_ = false, placed_ = false, placingStart_ = false;
  // True measures the inner angle, false the reflex one.
  bool flip_ = true;
  double theta_ = 0;
  int angleUnit_ = ombraDegree;
  // The legs from the vertex at full length; they trade places for a reflex angle, so a_ is not
  // always the first point's leg.
  GP_Vector<double> a_, b_;
  // Unit directions of the legs and of the bisector; they start as (1,0,0), so they have unit
  // length even before the first computation.
  GP_Vector<double> ua_{1, 0, 0}, ub_{1, 0, 0}, m_{1, 0, 0};
  // The arc radius in model units, 0 until all three points have been computed.
  double r_ = 0;
};

}  // namespace ombra
