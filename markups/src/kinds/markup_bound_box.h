// KS_MarkupBoundBox (coclass KS_MarkupBoundBox, kinds "boundbox" and
// "sceneextents", type 7): the bounding box of one scene node, taken in the
// attached reference frame when there is one (an oriented box), shown as
// the box's twelve edges, one dimension per axis and three labels with the
// extents along X, Y and Z. The node comes from a "Parts" pick or from
// SetNode; the element keeps the node's path and the box's two world
// corners, so a box can be shown again without its node.
#pragma once

#include <array>
#include <memory>

#include "markups/iks_markup_bound_box.h"
#include "markups/src/markup_comm_interfaces.h"
#include "markups/src/markup_kind_dual.h"
#include "platform/com/comobject.h"
#include "platform/com/dispatchtable.h"
#include "viewer3d/iks_node.h"

namespace ombra {

class KS_MarkupBoundBox
    : public ks::ComObject<KS_MarkupBoundBox, KindDual<KS_MarkupBoundBox, IKS_MarkupBoundBox>,
                           KS_MarkupCommInterfaces> {
 public:
  static constexpr double kArrowSize = 0.4;
  enum Axis : int { kAxisX = 0, kAxisY = 1, kAxisZ = 2 };

  KS_MarkupBoundBox();

  // KS_MarkupCommon
  void AddMenuItems() override;
  void PrepareMenu() override;
  void Recompute() override;
  bool MixParse(double t, IKsXmlNode* first, IKsXmlNode* second) override;
  bool Parse(IKsXmlNode* node) override;
  void GoMouseEditingTo(bool on) override;
  void GoEditingTo(bool on) override;
  short KindType() const override { return 7; }
  const char16_t* KindName() const override { return u"boundbox"; }
  bool InitMarkup(IUnknown* graph, IUnknown* control, IUnknown* sg2) override;
  bool IsComplete() override;
  void DrawMarkup(IKSGraphics* renderer, bool force, LONG x, LONG y, LONG w, LONG h) override;
  void ScanMarkup(IKSGraphics* renderer, bool force, LONG x, LONG y, LONG w, LONG h, IUnknown* printEngine) override;
  void WriteXml(MarkupXmlWriter& out) override;
  void RecomputeIfRelative() override;
  void ChangeLabelColor(const GL_Color& colour) override;
  void ApplyLabelFont() override;
  bool HitMarkup(LONG x, LONG y) override;
  IUnknown* GetUnknown() override { return Identity(); }
  bool PickMarkupPoint(IKSGraphics* renderer, LONG sx, LONG sy, double& x, double& y, double& z) override;
  bool Measures() const override { return true; }
  void ExtendLimits(GP_Point<double>& min, GP_Point<double>& max) override;
  bool EndAutocomplete() override { return true; }
  bool BeginAutocomplete() override;
  bool EvRButtonDown(LONG x, LONG y) override;
  bool EvLButtonUp(LONG x, LONG y) override;
  bool EvMouseMoveRay(const GP_Point<double>& start, const GP_UnitVector<double>& dir) override;
  bool EvPick(LONG id) override;

  // IKS_MarkupBoundBox (the shared members are KindDual's)
  HRESULT STDMETHODCALLTYPE get_text(BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_unit(BSTR* value) override;
  HRESULT STDMETHODCALLTYPE put_unit(BSTR value) override;
  HRESULT STDMETHODCALLTYPE get_XPositionX(double* value) override;
  HRESULT STDMETHODCALLTYPE get_XPositionY(double* value) override;
  HRESULT STDMETHODCALLTYPE get_XPositionZ(double* value) override;
  HRESULT STDMETHODCALLTYPE get_YPositionX(double* value) override;
  HRESULT STDMETHODCALLTYPE get_YPositionY(double* value) override;
  HRESULT STDMETHODCALLTYPE get_YPositionZ(double* value) override;
  HRESULT STDMETHODCALLTYPE get_ZPositionX(double* value) override;
  HRESULT STDMETHODCALLTYPE get_ZPositionY(double* value) override;
  HRESULT STDMETHODCALLTYPE get_ZPositionZ(double* value) override;
  HRESULT STDMETHODCALLTYPE get_node(IUnknown** node) override;
  HRESULT STDMETHODCALLTYPE SetPosition(double x, double y, double z) override;
  HRESULT STDMETHODCALLTYPE SetColor(double r, double g, double b) override;
  HRESULT STDMETHODCALLTYPE SetXPosition(double x, double y, double z) override;
  HRESULT STDMETHODCALLTYPE SetYPosition(double x, double y, double z) override;
  HRESULT STDMETHODCALLTYPE SetZPosition(double x, double y, double z) override;
  HRESULT STDMETHODCALLTYPE SetNode(IUnknown* node) override;
  HRESULT STDMETHODCALLTYPE get_Relative(VARIANT_BOOL* value) override;
  HRESULT STDMETHODCALLTYPE SetReferenceFrame(IDispatch* frame, VARIANT_BOOL* ok) override {
    return KS_MarkupCommInterfaces::SetReferenceFrame(frame, ok);
  }
  HRESULT STDMETHODCALLTYPE GetReferenceFrame(IDispatch** frame) override;

  using KS_MarkupCommInterfaces::GetType;
  using KS_MarkupCommInterfaces::get_id;

  // The text colour of the common label and of the three axis labels.
  void SetLabelFontColor(const GL_Color& colour);
  // Plain state for tests and the drawing.
  const GP_Point<double>& WorldMin() const { return worldMin_; }
  const GP_Point<double>& WorldMax() const { return worldMax_; }
  const GP_Point<double>& FrameMin() const { return frameMin_; }
  const GP_Point<double>& FrameMax() const { return frameMax_; }
  const GP_Point<double>& LabelPosition(int axis) const { return position_[axis]; }
  const GP_Vector<double>& LabelOffset(int axis) const { return offset_[axis]; }
  const ks::wstring& AxisText(int axis) const { return axisText_[axis]; }
  Ombra_Label* AxisLabel(int axis) const { return axisLabel_[axis].get(); }
  int EditedLabel() const { return edited_; }
  bool Computed() const { return computed_; }

 private:
  bool HasBox() const { return fromNode_ || (minRead_ && maxRead_); }
  bool Shown(bool force) const { return (drawable_ || force) && computed_ && opacity_ >= 0.01f && visible_; }
  void ComputeBox();
  void PlaceLabels(bool force);
  void TakeNode(IKS_Node* node);
  void SetLabelPosition(int axis, double x, double y, double z);
  // The corner (i, j, k) of the frame box, in world coordinates.
  GP_Point<double> Corner(int i, int j, int k) const;
  // The dimensioned edge of an axis, in world coordinates.
  void AxisEdge(int axis, GP_Point<double>& s, GP_Point<double>& t) const;
  void MarkFrames();

  bool computed_ = false;
  GP_Point<double> worldMin_, worldMax_;
  GP_Point<double> frameMin_, frameMax_;
  int edited_ = 0;
  std::array<ks::wstring, 3> axisText_;
  std::array<std::unique_ptr<Ombra_Label>, 3> axisLabel_;
  std::array<GP_Point<double>, 3> position_;
  std::array<GP_Point<double>, 3> loadedPosition_;
  bool restartDepth_ = false;
  std::array<GP_Vector<double>, 3> offset_;
  std::array<bool, 3> set_{};
  bool fromNode_ = false;
  ks::ComPtr<IKS_Node> node_;
  bool geometryFromNode_ = true;
  bool minRead_ = false;
  bool maxRead_ = false;
};

}  // namespace ombra
