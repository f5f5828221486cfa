// KS_Markup3PtCircle (coclass KS_Markup3PtCircle, kind "3ptcircle", type 6):
// the circle through three picked points, labelled with its centre (in the
// attached frame when there is one) and its radius, diameter, circumference
// or the length of the arc through the points, in the markup's length unit.
// Drawn as the whole circle with a diameter, or only the arc with a radius.
// Points that admit no circle show "N/A" with the first point.
//
// Placing: three picks, then the label starts at the third point and follows
// the mouse ray (a right click meanwhile switches circle and arc).
#pragma once

#include "markups/iks_markup_3pt_circle.h"
#include "markups/src/kinds/circle_solver.h"
#include "markups/src/markup_comm_interfaces.h"
#include "markups/src/markup_kind_dual.h"
#include "platform/com/comobject.h"

namespace ombra {

class KS_Markup3PtCircle
    : public ks::ComObject<KS_Markup3PtCircle, KindDual<KS_Markup3PtCircle, IKS_Markup3PtCircle, BSTR>,
                           KS_MarkupCommInterfaces> {
 public:
  KS_Markup3PtCircle();

  // KS_MarkupCommon
  void AddMenuItems() override;
  void PrepareMenu() override;
  void Recompute() override;
  bool MixParse(double t, IKsXmlNode* first, IKsXmlNode* second) override;
  bool Parse(IKsXmlNode* node) override;
  void GoMouseEditingTo(bool on) override;
  void GoEditingTo(bool on) override;
  short KindType() const override { return 6; }
  const char16_t* KindName() const override { return u"3ptcircle"; }
  bool InitMarkup(IUnknown* graph, IUnknown* control, IUnknown* sg2) override;
  bool IsComplete() override { return PointsSet() && placed_; }
  void DrawMarkup(IKSGraphics* renderer, bool force, LONG x, LONG y, LONG w, LONG h) override;
  void ScanMarkup(IKSGraphics* renderer, bool force, LONG x, LONG y, LONG w, LONG h, IUnknown* printEngine) override;
  void WriteXml(MarkupXmlWriter& out) override;
  void RecomputeIfRelative() override;
  IUnknown* GetUnknown() override { return Identity(); }
  bool AttachFrame(IKS_ReferenceFrame* frame) override;
  bool PickMarkupPoint(IKSGraphics* renderer, LONG sx, LONG sy, double& x, double& y, double& z) override;
  bool Measures() const override { return true; }
  void ExtendLimits(GP_Point<double>& min, GP_Point<double>& max) override;
  bool EndAutocomplete() override { return true; }
  bool BeginAutocomplete() override;
  bool EvRButtonDown(LONG x, LONG y) override;
  bool EvLButtonUp(LONG x, LONG y) override;
  bool EvMouseMoveRay(const GP_Point<double>& start, const GP_UnitVector<double>& dir) override;
  bool EvPick(LONG id) override;

  // IKS_Markup3PtCircle (the shared members are KindDual's)
  HRESULT STDMETHODCALLTYPE get_text(BSTR* value) override { return KindOutText(value, labelText_); }
  HRESULT STDMETHODCALLTYPE get_unit(BSTR* value) override { return KindOutText(value, UnitSuffixText()); }
  HRESULT STDMETHODCALLTYPE put_unit(BSTR value) override;
  HRESULT STDMETHODCALLTYPE get_PositionX(double* v) override { return KindOutDouble(v, position_.x); }
  HRESULT STDMETHODCALLTYPE get_PositionY(double* v) override { return KindOutDouble(v, position_.y); }
  HRESULT STDMETHODCALLTYPE get_PositionZ(double* v) override { return KindOutDouble(v, position_.z); }
  HRESULT STDMETHODCALLTYPE get_Point1X(double* v) override { return KindOutDouble(v, p_[0].x); }
  HRESULT STDMETHODCALLTYPE get_Point1Y(double* v) override { return KindOutDouble(v, p_[0].y); }
  HRESULT STDMETHODCALLTYPE get_Point1Z(double* v) override { return KindOutDouble(v, p_[0].z); }
  HRESULT STDMETHODCALLTYPE get_Point2X(double* v) override { return KindOutDouble(v, p_[1].x); }
  HRESULT STDMETHODCALLTYPE get_Point2Y(double* v) override { return KindOutDouble(v, p_[1].y); }
  HRESULT STDMETHODCALLTYPE get_Point2Z(double* v) override { return KindOutDouble(v, p_[1].z); }
  HRESULT STDMETHODCALLTYPE get_Point3X(double* v) override { return KindOutDouble(v, p_[2].x); }
  HRESULT STDMETHODCALLTYPE get_Point3Y(double* v) override { return KindOutDouble(v, p_[2].y); }
  HRESULT STDMETHODCALLTYPE get_Point3Z(double* v) override { return KindOutDouble(v, p_[2].z); }
  HRESULT STDMETHODCALLTYPE SetPosition(double x, double y, double z) override;
  HRESULT STDMETHODCALLTYPE SetPoint1(double x, double y, double z) override { return SetPointAt(0, x, y, z); }
  HRESULT STDMETHODCALLTYPE SetPoint2(double x, double y, double z) override { return SetPointAt(1, x, y, z); }
  HRESULT STDMETHODCALLTYPE SetPoint3(double x, double y, double z) override { return SetPointAt(2, x, y, z); }
  HRESULT STDMETHODCALLTYPE SetCType(LONG type) override;
  HRESULT STDMETHODCALLTYPE GetCType(LONG* type) override;
  HRESULT STDMETHODCALLTYPE get_Relative(VARIANT_BOOL* value) override { return KindOutBool(value, true); }
  HRESULT STDMETHODCALLTYPE SetReferenceFrame(IDispatch* frame, VARIANT_BOOL* ok) override {
    return KS_MarkupCommInterfaces::SetReferenceFrame(frame, ok);
  }
  HRESULT STDMETHODCALLTYPE GetReferenceFrame(IDispatch** frame) override;
  HRESULT STDMETHODCALLTYPE ComputeRadius(double* radius) override;
  HRESULT STDMETHODCALLTYPE put_DisplayType(LONG value) override;
  HRESULT STDMETHODCALLTYPE get_DisplayType(LONG* value) override;

  using KS_MarkupCommInterfaces::get_id;
  using KS_MarkupCommInterfaces::GetType;

  bool NotAvailable() const { return notAvailable_; }
  const GP_Point<double>& Centre() const { return centre_; }
  double ArcLength() const { return arcLength_; }

 private:
  bool PointsSet() const { return pSet_[0] && pSet_[1] && pSet_[2]; }
  HRESULT SetPointAt(int i, double x, double y, double z);
  void ComputeCircle();
  void UpdateFrameCentre();
  bool Shown(bool force) const { return (drawable_ || force) && opacity_ >= 0.01f && visible_; }
  // The figure, to the renderer or to a print engine.
  void Figure(IKSGraphics* renderer, IUnknown* printEngine);

  GP_Point<double> p_[3];
  bool pSet_[3] = {false, false, false};
  GP_Point<double> position_;
  bool centreValid_ = false, placed_ = false, placingStart_ = false, drawArc_ = false;
  GP_Point<double> centre_, frameCentre_;
  double radius_ = 0, arcLength_ = 0;
  bool notAvailable_ = false;
  int displayType_ = ombraDiameter;
};

}  // namespace ombra
