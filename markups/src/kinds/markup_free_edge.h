// KS_MarkupFreeEdge (coclass KS_MarkupFreeEdge, kind "freeedge", type name
// "FreeEdge", type 12): a free edge of the model, a chain of mesh edges
// that border one face only (the rim of a hole, a slot, an open sheet),
// measured by its length or, for a closed planar chain with CenterOfSlot
// on, by the centre of the area it encloses. The chain is drawn as a thick
// yellow polyline; a leader with an arrowhead runs from the label to the
// anchor (the chain's first point, or the centre). It is not printed.
//
// Placing: the control hands out the picked chain (IOrbis::PickGetEdge,
// picking "freeformedge" or "coplanarfreeformedge") and each further pick a
// chain joined to it (PickGetAttachedEdge, "lastfreeformedge") until the
// chain is complete; then the label follows the mouse ray until the left
// button is released. Read from its element the chain has no edge object.
#pragma once

#include <vector>

#include "markups/iks_markup_free_edge.h"
#include "markups/src/markup_comm_interfaces.h"
#include "markups/src/markup_kind_dual.h"
#include "platform/com/comobject.h"
#include "viewer3d/iks_free_edge.h"

namespace ombra {

class KS_MarkupFreeEdge
    : public ks::ComObject<KS_MarkupFreeEdge, KindDual<KS_MarkupFreeEdge, IKS_MarkupFreeEdge>,
                           KS_MarkupCommInterfaces> {
 public:
  static constexpr double kArrowSize = 0.6;

  KS_MarkupFreeEdge();

  // KS_MarkupCommon
  void AddMenuItems() override;
  void PrepareMenu() override { PrepareUnitMenu(); }
  void Recompute() override;
  bool MixParse(double t, IKsXmlNode* first, IKsXmlNode* second) override;
  bool Parse(IKsXmlNode* node) override;
  void GoMouseEditingTo(bool on) override;
  void GoEditingTo(bool on) override;
  short KindType() const override { return 12; }
  const char16_t* KindName() const override { return u"FreeEdge"; }
  bool InitMarkup(IUnknown* graph, IUnknown* control, IUnknown* sg2) override;
  bool IsComplete() override { return placed_ && ChainReady(); }
  void DrawMarkup(IKSGraphics* renderer, bool force, LONG x, LONG y, LONG w, LONG h) override;
  void ScanMarkup(IKSGraphics*, bool, LONG, LONG, LONG, LONG, IUnknown*) override {}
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

  // IKS_MarkupFreeEdge (the shared members are KindDual's)
  HRESULT STDMETHODCALLTYPE put_StayFront(VARIANT_BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_text(BSTR* value) override { return KindOutText(value, labelText_); }
  HRESULT STDMETHODCALLTYPE get_PositionX(double* v) override { return KindOutDouble(v, position_.x); }
  HRESULT STDMETHODCALLTYPE get_PositionY(double* v) override { return KindOutDouble(v, position_.y); }
  HRESULT STDMETHODCALLTYPE get_PositionZ(double* v) override { return KindOutDouble(v, position_.z); }
  HRESULT STDMETHODCALLTYPE get_PointX(double* v) override { return KindOutDouble(v, anchor_.x); }
  HRESULT STDMETHODCALLTYPE get_PointY(double* v) override { return KindOutDouble(v, anchor_.y); }
  HRESULT STDMETHODCALLTYPE get_PointZ(double* v) override { return KindOutDouble(v, anchor_.z); }
  HRESULT STDMETHODCALLTYPE get_EdgePoints(SAFEARRAY** points) override;
  HRESULT STDMETHODCALLTYPE get_DisplayType(KS_MarkupFreeEdgeDisplay* value) override;
  HRESULT STDMETHODCALLTYPE put_DisplayType(KS_MarkupFreeEdgeDisplay value) override;
  HRESULT STDMETHODCALLTYPE IsComplete(VARIANT_BOOL* complete) override;
  HRESULT STDMETHODCALLTYPE SetComplete() override;
  HRESULT STDMETHODCALLTYPE get_EdgeCoplanarity(VARIANT_BOOL* value) override { return KindOutBool(value, coplanar_); }
  HRESULT STDMETHODCALLTYPE put_EdgeCoplanarity(VARIANT_BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_CenterOfSlot(VARIANT_BOOL* value) override { return KindOutBool(value, centerOfSlot_); }
  HRESULT STDMETHODCALLTYPE put_CenterOfSlot(VARIANT_BOOL value) override;
  HRESULT STDMETHODCALLTYPE SetPosition(double x, double y, double z) override;
  HRESULT STDMETHODCALLTYPE get_Relative(VARIANT_BOOL* value) override { return KindOutBool(value, true); }
  HRESULT STDMETHODCALLTYPE SetReferenceFrame(IDispatch* frame, VARIANT_BOOL* ok) override {
    return KS_MarkupCommInterfaces::SetReferenceFrame(frame, ok);
  }
  HRESULT STDMETHODCALLTYPE GetReferenceFrame(IDispatch** frame) override;
  HRESULT STDMETHODCALLTYPE GetLength(double* length) override { return KindOutDouble(length, length_); }

  using KS_MarkupCommInterfaces::get_id;
  using KS_MarkupCommInterfaces::GetType;

  const std::vector<GP_Point<double>>& EdgePointList() const { return edgePoints_; }
  const GP_Point<double>& Anchor() const { return anchor_; }
  bool CentreValid() const { return centreValid_; }
  bool HasEdge() const { return edge_ != nullptr; }
  bool Placed() const { return placed_; }

 private:
  bool Shown(bool force) const { return (drawable_ || force) && opacity_ >= 0.01f && visible_; }
  bool EdgeComplete() const;
  bool EdgeClosed() const;
  // Without an edge: more than one point; with one: complete (and closed for a slot).
  bool ChainReady() const;
  // The edge's points replace the chain (an incomplete last triple is
  // dropped); false, the chain kept, when the edge gives none.
  bool ReadEdgePoints();
  // Length, anchor and (for a closed slot) the centre, then the label.
  void ComputeEdge();
  void UpdateFrameAnchor() { frameAnchor_ = ToFrame(anchor_); }
  // The label at the anchor, then the graph's mouse placing.
  bool StartLabelFollow();
  bool SetPickingType(const char16_t* name) const;

  KS_MarkupFreeEdgeDisplay displayType_ = ksLength;
  GP_Point<double> position_, anchor_, frameAnchor_;
  GP_Point<double> loadedPosition_;
  bool placed_ = false;
  std::vector<GP_Point<double>> edgePoints_;
  ks::ComPtr<IKS_FreeEdge> edge_;
  double length_ = 0;
  bool coplanar_ = false;
  bool centerOfSlot_ = false;
  bool centreValid_ = false;
};

}  // namespace ombra
