// KS_Markup2PtDraftAngle (coclass KS_Markup2PtDraftAngle, kind
// "2ptdraftangle", type 9): the angle between the direction from a second
// picked point (the vertex) to a first one and one of the six signed axes,
// of the model or of an attached reference frame. Drawn as the measured leg,
// the axis leg in the axis's colour, an arc with an arrowhead and a leader
// to the label.
//
// Placing: two picks, then the label follows the mouse ray (a right click
// meanwhile cycles the axis) until the left button is released.
#pragma once

#include "markups/iks_markup_draft_angle.h"
#include "markups/src/markup_comm_interfaces.h"
#include "markups/src/markup_kind_dual.h"
#include "platform/com/comobject.h"

namespace ombra {

// Holds three layers of state: the picked points in model space, their copies in the frame, and
// the geometry derived from those copies. ComputeGeometry and UpdateFramePoints are the bridge
// between them, and the drawing side reads the derived layer through ArcPoints, so a changed input
// shows only after they have run.
class KS_Markup2PtDraftAngle
    : public ks::ComObject<KS_Markup2PtDraftAngle, KindDual<KS_Markup2PtDraftAngle, IKS_Markup2PtDraftAngle, BSTR>,
                           KS_MarkupCommInterfaces> {
 public:
  static constexpr double kTaperSize = 0.8;

  KS_Markup2PtDraftAngle();

  // KS_MarkupCommon
  void AddMenuItems() override;
  void PrepareMenu() override;
  void Recompute() override;
  bool MixParse(double t, IKsXmlNode* first, IKsXmlNode* second) override;
  bool Parse(IKsXmlNode* node) override;
  void GoMouseEditingTo(bool on) override;
  void GoEditingTo(bool on) override;
  short KindType() const override { return 9; }
  const char16_t* KindName() const override { return u"2PtDraftAngle"; }
  bool InitMarkup(IUnknown* graph, IUnknown* control, IUnknown* sg2) override;
  // placed_ becomes true when editing ends with both points set or when a position is given
  // through PlaceLabelAt, so two picks alone do not complete the markup.
  bool IsComplete() override { return firstSet_ && secondSet_ && placed_; }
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

  // IKS_Markup2PtDraftAngle (the shared members are KindDual's)
  HRESULT STDMETHODCALLTYPE get_text(BSTR* value) override { return KindOutText(value, labelText_); }
  HRESULT STDMETHODCALLTYPE get_PositionX(double* v) override { return KindOutDouble(v, position_.x); }
  HRESULT STDMETHODCALLTYPE get_PositionY(double* v) override { return KindOutDouble(v, position_.y); }
  HRESULT STDMETHODCALLTYPE get_PositionZ(double* v) override { return KindOutDouble(v, position_.z); }
  HRESULT STDMETHODCALLTYPE get_FirstX(double* v) override { return KindOutDouble(v, first_.x); }
  HRESULT STDMETHODCALLTYPE get_FirstY(double* v) override { return KindOutDouble(v, first_.y); }
  HRESULT STDMETHODCALLTYPE get_FirstZ(double* v) override { return KindOutDouble(v, first_.z); }
  HRESULT STDMETHODCALLTYPE get_SecondX(double* v) override { return KindOutDouble(v, second_.x); }
  HRESULT STDMETHODCALLTYPE get_SecondY(double* v) override { return KindOutDouble(v, second_.y); }
  HRESULT STDMETHODCALLTYPE get_SecondZ(double* v) override { return KindOutDouble(v, second_.z); }
  HRESULT STDMETHODCALLTYPE get_AngleUnit(BSTR* value) override;
  HRESULT STDMETHODCALLTYPE put_AngleUnit(BSTR value) override;
  HRESULT STDMETHODCALLTYPE SetPosition(double x, double y, double z) override;
  HRESULT STDMETHODCALLTYPE SetColor(double r, double g, double b) override;
  HRESULT STDMETHODCALLTYPE SetFirstPoint(double x, double y, double z) override;
  HRESULT STDMETHODCALLTYPE SetSecondPoint(double x, double y, double z) override;
  HRESULT STDMETHODCALLTYPE SetDirection(BSTR direction) override;
  HRESULT STDMETHODCALLTYPE SetFlipAngle(VARIANT_BOOL flip) override;
  HRESULT STDMETHODCALLTYPE GetFlipAngle(VARIANT_BOOL* flip) override;
  HRESULT STDMETHODCALLTYPE GetDirection(BSTR* direction) override;
  // Reports true even with no frame attached; GetReferenceFrame tells whether there is one.
  HRESULT STDMETHODCALLTYPE get_Relative(VARIANT_BOOL* value) override { return KindOutBool(value, true); }
  // Passes on to the shared implementation by its qualified name; an unqualified call would
  // recurse.
  HRESULT STDMETHODCALLTYPE SetReferenceFrame(IDispatch* frame, VARIANT_BOOL* ok) override {
    return KS_MarkupCommInterfaces::SetReferenceFrame(frame, ok);
  }
  HRESULT STDMETHODCALLTYPE GetReferenceFrame(IDispatch** frame) override;
  HRESULT STDMETHODCALLTYPE ComputeAngle(double* angle) override;

  using KS_MarkupCommInterfaces::get_id;
  using KS_MarkupCommInterfaces::GetType;

  // Index into the six signed axes: 0 to 2 are X, Y, Z and 3 to 5 their negatives.
  int Direction() const { return direction_; }
  int AngleUnit() const { return angleUnit_; }
  // Unit direction halfway between the legs before conversion to model space, or the fallback
  // vector when they point opposite ways.
  const GP_Vector<double>& Bisector() const { return modelM_; }
  double ArcRadius() const { return r_; }
  // The arc's vertices as drawn and printed.
  std::vector<GP_Point<double>> ArcPoints() const;

 private:
  // Has to run after a change of either point or of the frame, and before ComputeGeometry.
  void UpdateFramePoints();
  // Refreshes the vectors, axis end and radius but not the label, so callers follow it with
  // Recompute when the text has to change.
  void ComputeGeometry();
  // force stands in for drawable_ alone; a markup that is invisible or below 0.01 opacity stays
  // hidden.
  bool Shown(bool force) const { return (drawable_ || force) && opacity_ >= 0.01f && visible_; }
  // Lets setters be called in any order while the markup is being built: until the second point
  // and the label are in place, the label is not remade.
  void RecomputeWhenPlaced() {
    if (secondSet_ && placed_) Recompute();
  }

  // Model coordinates: second_ is the vertex of the angle and the centre of the arc, and position_
  // is the label's place.
  GP_Point<double> first_, second_, position_;
  int direction_ = ombraDirX;
  // Mirrors direction_ > 2. The menu reads it to keep the sign when another axis is chosen.
  bool flip_ = false;
  int angleUnit_ = ombraDegree;
  bool firstSet_ = false, secondSet_ = false, placed_ = false, placingStart_ = false;
  // The first two are in frame coordinates, but axisEnd_ is already converted to model space, so
  // it can be compared with first_ and second_ in ExtendLimits.
  GP_Point<double> frameFirst_, frameSecond_, axisEnd_;
  // Keeps its last value when direction_ is out of range, so it starts as a valid unit axis.
  GP_Vector<double> frameAxis_{1, 0, 0};
  // Directions of the measured leg, the axis and the bisector in model space. They start as X so
  // that the angle is defined, as 0, before any geometry is computed.
  GP_Vector<double> modelU_{1, 0, 0}, modelA_{1, 0, 0}, modelM_{1, 0, 0};
  // Arc radius, 0.3 times the shorter leg, so the arc stays well inside both legs; 0 until both
  // points differ.
  double r_ = 0;
};

}  // namespace ombra
