// KS_MarkupVertex (coclass KS_MarkupVertex, kind "vertex", type 5): the
// coordinates of one picked model point, in the attached frame when there
// is one, shown in a label with a leader and an arrowhead at the point and
// a point marker.
//
// Placing: one pick (IOrbis picking type "Points"), then the label follows
// the mouse ray at the label's distance from the eye until the left button
// is released.
#pragma once

#include "markups/iks_markup_vertex.h"
#include "markups/src/markup_comm_interfaces.h"
#include "markups/src/markup_kind_dual.h"
#include "platform/com/comobject.h"

namespace ombra {

class KS_MarkupVertex
    : public ks::ComObject<KS_MarkupVertex, KindDual<KS_MarkupVertex, IKS_MarkupVertex>, KS_MarkupCommInterfaces> {
 public:
  static constexpr double kArrowSize = 0.7;

  KS_MarkupVertex();

  // KS_MarkupCommon
  void AddMenuItems() override;
  void PrepareMenu() override { PrepareUnitMenu(); }
  void Recompute() override;
  bool MixParse(double t, IKsXmlNode* first, IKsXmlNode* second) override;
  bool Parse(IKsXmlNode* node) override;
  void GoMouseEditingTo(bool on) override;
  void GoEditingTo(bool on) override;
  short KindType() const override { return 5; }
  const char16_t* KindName() const override { return u"vertex"; }
  bool InitMarkup(IUnknown* graph, IUnknown* control, IUnknown* sg2) override;
  bool IsComplete() override { return pointSet_ && positionSet_; }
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

  // IKS_MarkupVertex (the shared members are KindDual's)
  HRESULT STDMETHODCALLTYPE get_text(BSTR* value) override { return KindOutText(value, labelText_); }
  HRESULT STDMETHODCALLTYPE get_unit(BSTR* value) override { return KindOutText(value, UnitSuffixText()); }
  HRESULT STDMETHODCALLTYPE put_unit(BSTR value) override;
  HRESULT STDMETHODCALLTYPE get_PositionX(double* v) override { return KindOutDouble(v, position_.x); }
  HRESULT STDMETHODCALLTYPE get_PositionY(double* v) override { return KindOutDouble(v, position_.y); }
  HRESULT STDMETHODCALLTYPE get_PositionZ(double* v) override { return KindOutDouble(v, position_.z); }
  HRESULT STDMETHODCALLTYPE get_PointX(double* v) override { return KindOutDouble(v, point_.x); }
  HRESULT STDMETHODCALLTYPE get_PointY(double* v) override { return KindOutDouble(v, point_.y); }
  HRESULT STDMETHODCALLTYPE get_PointZ(double* v) override { return KindOutDouble(v, point_.z); }
  HRESULT STDMETHODCALLTYPE SetPosition(double x, double y, double z) override;
  HRESULT STDMETHODCALLTYPE SetColor(double r, double g, double b) override;
  HRESULT STDMETHODCALLTYPE SetPoint(double x, double y, double z) override;
  HRESULT STDMETHODCALLTYPE get_Relative(VARIANT_BOOL* value) override { return KindOutBool(value, true); }
  HRESULT STDMETHODCALLTYPE SetReferenceFrame(IDispatch* frame, VARIANT_BOOL* ok) override {
    return KS_MarkupCommInterfaces::SetReferenceFrame(frame, ok);
  }
  HRESULT STDMETHODCALLTYPE GetReferenceFrame(IDispatch** frame) override;

  using KS_MarkupCommInterfaces::get_id;
  using KS_MarkupCommInterfaces::GetType;

  const GP_Point<double>& FramePoint() const { return framePoint_; }

 private:
  bool Shown(bool force) const { return (drawable_ || force) && opacity_ >= 0.01f && visible_; }
  // The label at the point, then the graph's mouse placing.
  void StartLabelFollow();

  GP_Point<double> point_, framePoint_, position_;
  bool pointSet_ = false, positionSet_ = false;
  GP_Point<double> loadedPosition_;
};

}  // namespace ombra
