// KS_MarkupDistance (coclass KS_MarkupDistance, kind "distance", type 2):
// the distance between two picked points, shown as a dimension with two
// extension lines, a dimension line with arrowheads, a leader to the label
// and optional connector lines. The value is the straight distance, its
// component along X, Y or Z of the attached frame, or the distance between
// two parallel centre lines.
//
// Placing: two picks (IOrbis picking type "Points"), then the label follows
// the mouse ray at a fixed depth until the left button is released.
#pragma once

#include "markups/iks_markup_distance.h"
#include "markups/src/markup_comm_interfaces.h"
#include "markups/src/markup_kind_dual.h"
#include "platform/com/comobject.h"
#include "platform/com/dispatchtable.h"

namespace ombra {

// The numeric values matter: they index kDTypeNames in the XML code, and Build tests the X, Y and
// Z entries as one contiguous range. A new kind belongs at the end, together with a name and a
// wider bound in WriteXml and Parse.
enum DistanceType : int { kDistanceNormal = 0, kDistanceAlongX, kDistanceAlongY, kDistanceAlongZ, kDistanceCenterLine };

// The picked points are kept in model coordinates, each with a flag telling whether it was set,
// and again as frame copies for the axis measurements. Whoever changes a model point must refresh
// the frame copies, and offset_ too if the midpoint or label moves, because Build draws from these
// derived values and not from position_.
class KS_MarkupDistance
    : public ks::ComObject<KS_MarkupDistance, KindDual<KS_MarkupDistance, IKS_MarkupDistance>,
                           KS_MarkupCommInterfaces> {
 public:
  static constexpr double kArrowSize = 0.4;

  KS_MarkupDistance();

  // KS_MarkupCommon
  void AddMenuItems() override;
  void PrepareMenu() override;
  void Recompute() override;
  bool MixParse(double t, IKsXmlNode* first, IKsXmlNode* second) override;
  bool Parse(IKsXmlNode* node) override;
  void GoMouseEditingTo(bool on) override;
  void GoEditingTo(bool on) override;
  short KindType() const override { return 2; }
  const char16_t* KindName() const override { return u"distance"; }
  bool InitMarkup(IUnknown* graph, IUnknown* control, IUnknown* sg2) override;
  // Parse accepts an element only when this holds. Drawing is more lenient: it also shows the
  // dimension without a set position while editing_ is on.
  bool IsComplete() override { return firstSet_ && secondSet_ && positionSet_; }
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

  // IKS_MarkupDistance (the shared members are KindDual's)
  HRESULT STDMETHODCALLTYPE get_text(BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_unit(BSTR* value) override;
  HRESULT STDMETHODCALLTYPE put_unit(BSTR value) override;
  HRESULT STDMETHODCALLTYPE get_PositionX(double* value) override;
  HRESULT STDMETHODCALLTYPE get_PositionY(double* value) override;
  HRESULT STDMETHODCALLTYPE get_PositionZ(double* value) override;
  HRESULT STDMETHODCALLTYPE get_FirstX(double* value) override;
  HRESULT STDMETHODCALLTYPE get_FirstY(double* value) override;
  HRESULT STDMETHODCALLTYPE get_FirstZ(double* value) override;
  HRESULT STDMETHODCALLTYPE get_SecondX(double* value) override;
  HRESULT STDMETHODCALLTYPE get_SecondY(double* value) override;
  HRESULT STDMETHODCALLTYPE get_SecondZ(double* value) override;
  HRESULT STDMETHODCALLTYPE get_DistanceType(BSTR* value) override;
  HRESULT STDMETHODCALLTYPE put_DistanceType(BSTR value) override;
  HRESULT STDMETHODCALLTYPE SetPosition(double x, double y, double z) override;
  HRESULT STDMETHODCALLTYPE SetFirstPoint(double x, double y, double z) override;
  HRESULT STDMETHODCALLTYPE SetSecondPoint(double x, double y, double z) override;
  HRESULT STDMETHODCALLTYPE GetDType(LONG* type) override;
  HRESULT STDMETHODCALLTYPE SetDType(LONG type) override;
  HRESULT STDMETHODCALLTYPE SetFirstConnector(double x, double y, double z) override;
  HRESULT STDMETHODCALLTYPE SetSecondConnector(double x, double y, double z) override;
  HRESULT STDMETHODCALLTYPE get_Relative(VARIANT_BOOL* value) override;
  HRESULT STDMETHODCALLTYPE SetReferenceFrame(IDispatch* frame, VARIANT_BOOL* ok) override {
    // The qualified call runs the inherited implementation; without the qualifier this override
    // would call itself.
    return KS_MarkupCommInterfaces::SetReferenceFrame(frame, ok);
  }
  HRESULT STDMETHODCALLTYPE GetReferenceFrame(IDispatch** frame) override;
  HRESULT STDMETHODCALLTYPE ComputeDistance(double* distance) override;
  HRESULT STDMETHODCALLTYPE SetCenterLineDirection(double x, double y, double z) override;
  HRESULT STDMETHODCALLTYPE CenterLineMeasurementPossible(VARIANT_BOOL* possible) override;

  using KS_MarkupCommInterfaces::GetType;
  using KS_MarkupCommInterfaces::get_id;

  // The raw measurement in model units (type 0 to 4); false for another type.
  bool Measure(double& value) const;
  int Type() const { return type_; }

 private:
  // a1 and a2 are the outer ends of the extension lines that start at first_ and second_; b1 and
  // b2 are the ends of the dimension line. The a points lie slightly beyond the b points, so the
  // extension lines overshoot the dimension line.
  struct Construction {
    GP_Point<double> a1, a2, b1, b2;
  };
  // Parse calls this after every point, direction or position element, but not after connectors,
  // which have no frame copy.
  void UpdateFrameValues();
  double CenterLineDistance() const;
  // Parse runs this for the centre line type only, after offset_ has been set from the label
  // position and Recompute has run.
  void CenterLineOffset();
  // The printing flag changes the result for the centre line type alone; the other types give the
  // same points on screen and on paper.
  Construction Build(bool printing) const;
  // Forcing overrides drawable_ only. An opacity of 0.005 or a cleared visible_ still hides the
  // markup, even when force is true.
  bool Shown(bool force) const { return (drawable_ || force) && opacity_ >= 0.01f && visible_; }
  void StartLabelFollow();

  GP_Point<double> first_, second_, position_;
  bool firstSet_ = false, secondSet_ = false, positionSet_ = false;
  bool directionSet_ = false;
  // Meaningful only while directionSet_ is true; WriteXml leaves the element out otherwise.
  GP_UnitVector<double> direction_;
  // Copies of the points above in the attached frame's coordinates. Build drops one component of
  // their differences, which gives the wanted axis only in that frame.
  GP_Point<double> frameFirst_, frameSecond_, framePosition_;
  GP_Vector<double> frameDirection_;
  // Far ends of the optional lines joined to first_ and second_; each is drawn, printed and saved
  // only if its own flag is set.
  GP_Point<double> firstConnector_, secondConnector_;
  bool firstConnectorSet_ = false, secondConnectorSet_ = false;
  int type_ = kDistanceNormal;
  bool restartDepth_ = false;
  GP_Point<double> midpoint_;
  // Vector from midpoint_ to the label. With points (0,0,0) and (10,0,0) and the label at (5,4,0),
  // midpoint_ is (5,0,0) and offset_ is (0,4,0).
  GP_Vector<double> offset_;
  // The label position as last read by Parse, taken before Recompute runs.
  GP_Point<double> loadedPosition_;
};

}  // namespace ombra
