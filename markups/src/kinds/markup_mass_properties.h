// KS_MarkupMassProperties (coclass KS_MarkupMassProperties, kind
// "massproperties", type 8): one mass property of a scene node (volume,
// surface area or centre of mass) computed by the scene through the node
// object, shown in a label with a leader from the centre. Further nodes can
// be summed in (ComputeMultiNodeProperties): volumes and areas add, the
// centres are weighted by volume.
//
// Placing: a "Parts" pick, then the label follows the mouse ray from the
// centre until the left button is released.
#pragma once

#include "markups/iks_markup_mass_properties.h"
#include "markups/src/markup_comm_interfaces.h"
#include "markups/src/markup_kind_dual.h"
#include "platform/com/comobject.h"
#include "platform/com/dispatchtable.h"
#include "viewer3d/iks_node.h"

namespace ombra {

class KS_MarkupMassProperties
    : public ks::ComObject<KS_MarkupMassProperties, KindDual<KS_MarkupMassProperties, IKS_MarkupMassProperties>,
                           KS_MarkupCommInterfaces> {
 public:
  static constexpr double kArrowSize = 0.6;
  enum PropertyType : int { kVolume = 0, kSurface = 1, kCenterOfMass = 2 };

  KS_MarkupMassProperties();

  // KS_MarkupCommon
  void AddMenuItems() override;
  void PrepareMenu() override;
  void Recompute() override;
  bool MixParse(double t, IKsXmlNode* first, IKsXmlNode* second) override;
  bool Parse(IKsXmlNode* node) override;
  void GoMouseEditingTo(bool on) override;
  void GoEditingTo(bool on) override;
  short KindType() const override { return 8; }
  const char16_t* KindName() const override { return u"massproperties"; }
  bool InitMarkup(IUnknown* graph, IUnknown* control, IUnknown* sg2) override;
  bool IsComplete() override { return computed_ && placed_ && (hasNode_ || centreValid_); }
  void DrawMarkup(IKSGraphics* renderer, bool force, LONG x, LONG y, LONG w, LONG h) override;
  void ScanMarkup(IKSGraphics* renderer, bool force, LONG x, LONG y, LONG w, LONG h, IUnknown* printEngine) override;
  void WriteXml(MarkupXmlWriter& out) override;
  void RecomputeIfRelative() override { Recompute(); }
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

  // IKS_MarkupMassProperties (the shared members are KindDual's)
  HRESULT STDMETHODCALLTYPE get_text(BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_PositionX(double* value) override;
  HRESULT STDMETHODCALLTYPE get_PositionY(double* value) override;
  HRESULT STDMETHODCALLTYPE get_PositionZ(double* value) override;
  HRESULT STDMETHODCALLTYPE get_node(IUnknown** node) override;
  HRESULT STDMETHODCALLTYPE SetPosition(double x, double y, double z) override;
  HRESULT STDMETHODCALLTYPE SetNode(IUnknown* node) override;
  HRESULT STDMETHODCALLTYPE SetPType(LONG type) override;
  HRESULT STDMETHODCALLTYPE GetPType(LONG* type) override;
  HRESULT STDMETHODCALLTYPE get_Relative(VARIANT_BOOL* value) override;
  HRESULT STDMETHODCALLTYPE SetReferenceFrame(IDispatch* frame, VARIANT_BOOL* ok) override;
  HRESULT STDMETHODCALLTYPE GetReferenceFrame(IDispatch** frame) override;
  HRESULT STDMETHODCALLTYPE ComputeVolume(double* volume) override;
  HRESULT STDMETHODCALLTYPE ComputeSurfaceArea(double* area) override;
  HRESULT STDMETHODCALLTYPE ComputeCenterofMassX(double* x) override;
  HRESULT STDMETHODCALLTYPE ComputeCenterofMassY(double* y) override;
  HRESULT STDMETHODCALLTYPE ComputeCenterofMassZ(double* z) override;
  HRESULT STDMETHODCALLTYPE ComputeMultiNodeProperties(IUnknown* node) override;

  using KS_MarkupCommInterfaces::GetType;
  using KS_MarkupCommInterfaces::get_id;

  double Volume() const { return volume_; }
  double Area() const { return area_; }
  const GP_Point<double>& Centre() const { return centre_; }
  bool CentreValid() const { return centreValid_; }
  int PType() const { return propertyType_; }

 private:
  // One node's values (SetNode, Init, placing, reading).
  void Compute();
  // Sums a further node into the values.
  void AddNode(IKS_Node* node);
  // The middle of the node's box; false when the node answers none.
  bool BoxMiddle(IKS_Node* node, GP_Point<double>& middle) const;
  // The first hit of the six axis rays from the box middle on the node itself.
  bool MeshPoint(const GP_Point<double>& from, GP_Point<double>& hit) const;
  int PrecisionLevel() const;
  bool Shown(bool force) const { return (drawable_ || force) && opacity_ >= 0.01f && visible_; }
  void StartPlacing();

  bool computed_ = false;
  double area_ = 0;
  double volume_ = 0;
  GP_Point<double> centre_;
  int propertyType_ = kVolume;
  GP_Point<double> position_;
  GP_Vector<double> labelOffset_;
  GP_Point<double> loadedPosition_;
  bool placed_ = false;
  bool hasNode_ = false;
  bool centreValid_ = false;
  ks::ComPtr<IKS_Node> node_;
};

}  // namespace ombra
