// PlvMeasurementMarkup: the markup that measures what the user points at
// ("MeasurementMarkup"): distances with extension lines, dimension line,
// arrows and a label along the line; a circle's diameter or radius, an
// angle, the angle between two lines and a polygon's area with a free label
// and a leader. Values and label texts come from plv_measure_values.h.
//
//   ks::ComPtr<IDispatch> made = PlvCreateMarkup(control, u"measurement");
//   m->put_type(0);
//   m->OnLMouseDown(x, y, &complete) ...   // window pixels, through IPlvMarkup
//
// Built click by click: kinds 0-2 take two points, then the label (and the
// dimension line) follows the pointer until a third click; kinds 3 and 4
// take three points, kind 5 four and then the arc radius, kind 6 points up
// to a right click, double click or Escape; then the label. States: -1
// created, 0 start, 1 end, 2 further points, 10 complete, 11 and 12
// dragging the start or end, 13 a further point, 14 the label, the
// dimension line or the arc. Geometry is page millimetres (plv_measurement
// _draw.cpp draws, hit-tests and bounds it).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/comobject.h"
#include "platform/com/dispatchtable.h"
#include "platform/gdiplus/matrix.h"
#include "platform/gdiplus/text.h"
#include "viewer2d/iplv_drawing.h"
#include "viewer2d/iplv_measurement_markup.h"
#include "viewer2d/src/markups/plv_markup_base.h"
#include "viewer2d/src/markups/plv_measure_values.h"

namespace plover {

class PlvMeasurementMarkup final
    : public ks::ComObject<PlvMeasurementMarkup, ks::Dual<IPlvMeasurementMarkup, PlvMeasurementMarkup>,
                           PlvMarkupBase> {
 public:
  static constexpr float kPointsPerMillimetre = 2.8346457f;
  static constexpr float kInitialWidth = 0.225f;
  static constexpr uint32_t kInitialColour = 0xFFFF0000u;
  static constexpr int kMaxSetDecimals = 6;

  PlvMeasurementMarkup();

  // IPlvMeasurementMarkup
  HRESULT STDMETHODCALLTYPE get_ID(LONG* id) override;
  HRESULT STDMETHODCALLTYPE get_Width(float* width) override;
  HRESULT STDMETHODCALLTYPE put_Width(float width) override;
  HRESULT STDMETHODCALLTYPE get_WidthPt(float* points) override;
  HRESULT STDMETHODCALLTYPE put_WidthPt(float points) override;
  HRESULT STDMETHODCALLTYPE get_Color(ULONG* color) override;
  HRESULT STDMETHODCALLTYPE put_Color(ULONG color) override;
  HRESULT STDMETHODCALLTYPE get_StartCap(PlvMeasurementCapStyle* cap) override;
  HRESULT STDMETHODCALLTYPE put_StartCap(PlvMeasurementCapStyle cap) override;
  HRESULT STDMETHODCALLTYPE get_EndCap(PlvMeasurementCapStyle* cap) override;
  HRESULT STDMETHODCALLTYPE put_EndCap(PlvMeasurementCapStyle cap) override;
  HRESULT STDMETHODCALLTYPE put_type(LONG type) override;
  HRESULT STDMETHODCALLTYPE get_type(LONG* type) override;
  HRESULT STDMETHODCALLTYPE put_Transparency(float transparency) override;
  HRESULT STDMETHODCALLTYPE get_Transparency(float* transparency) override;
  HRESULT STDMETHODCALLTYPE get_text(BSTR* text) override;
  HRESULT STDMETHODCALLTYPE SetStartPos(float x, float y) override;
  HRESULT STDMETHODCALLTYPE SetEndPos(float x, float y) override;
  HRESULT STDMETHODCALLTYPE SetFont(BSTR face, float size, LONG style, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetFont(BSTR* face, LONG* size, LONG* style) override;
  HRESULT STDMETHODCALLTYPE GetDecimalPlaces(LONG* places) override;
  HRESULT STDMETHODCALLTYPE SetDecimalPlaces(LONG places, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SetShowUnit(VARIANT_BOOL show) override;
  HRESULT STDMETHODCALLTYPE GetShowUnit(VARIANT_BOOL* show) override;
  HRESULT STDMETHODCALLTYPE SetMeasurementUnit(LONG unit) override;
  HRESULT STDMETHODCALLTYPE GetMeasurementUnit(LONG* unit) override;
  HRESULT STDMETHODCALLTYPE MeasureLargerAngle(VARIANT_BOOL larger) override;
  HRESULT STDMETHODCALLTYPE GetMeasureLargerAngle(VARIANT_BOOL* larger) override;
  HRESULT STDMETHODCALLTYPE MeasureRadius(VARIANT_BOOL radius) override;
  HRESULT STDMETHODCALLTYPE GetMeasureRadius(VARIANT_BOOL* radius) override;
  HRESULT STDMETHODCALLTYPE DrawCircle(VARIANT_BOOL circle) override;
  HRESULT STDMETHODCALLTYPE GetDrawCircle(VARIANT_BOOL* circle) override;
  HRESULT STDMETHODCALLTYPE ComputeValue(double* value) override;
  HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* visible) override;
  HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL visible) override;

  // The kind's operations of the markup base.
  bool ResetCreation() override;
  bool OnPointerMove(Gdiplus::PointF p) override;
  bool OnLeftDown(Gdiplus::PointF p) override;
  bool OnLeftUp(Gdiplus::PointF p) override;
  bool OnRightUp(Gdiplus::PointF p) override;
  bool IsDefined() override;
  bool BeginEdit() override;
  bool EndEdit() override;
  bool OnKey(LONG c) override;
  bool OnDoubleClickAt(Gdiplus::PointF p) override { return OnRightUp(p); }
  void AfterInit() override;
  int HandleAtWindowPoint(int x, int y) override;
  bool HitTest(Gdiplus::PointF p) override;
  void Draw(Gdiplus::Graphics* surface) override;
  void DrawEditDecorations() override;
  void MoveToPoint(Gdiplus::PointF p) override;
  void MoveByOffset(float dx, float dy) override;
  void WriteKindXml(VelXmlSerializer& out) override;
  bool ReadKindXml(IKsXmlNode* element, IPlvContext* ctx) override;
  void UpdateBounds() override;
  void DrawHandles() override;
  Gdiplus::PointF TooltipAnchor() override;

  // What the tests and the benchmark read.
  int State() const { return state_; }
  Gdiplus::PointF Start() const { return start_; }
  Gdiplus::PointF End() const { return end_; }
  const std::vector<Gdiplus::PointF>& ExtraPoints() const { return extra_; }
  Gdiplus::PointF LabelPosition() const { return labelPosition_; }
  Gdiplus::PointF DimensionStart() const { return d1_; }
  Gdiplus::PointF DimensionEnd() const { return d2_; }
  Gdiplus::PointF Normal() const { return normal_; }
  const Gdiplus::RectF& LabelRectangle() const { return labelRect_; }
  bool ArrowsOutside() const { return arrowsOutside_; }
  bool GeometryComplete() const { return geometryComplete_; }
  bool LabelDrag() const { return labelDrag_; }
  float Offset() const { return offset_; }
  float Height() const { return height_; }
  float ArcDiameter() const { return arcDiameter_; }
  Gdiplus::PointF Centroid() const { return centroid_; }
  IPlvDrawing* MeasuredDrawing() const { return drawing_.Get(); }
  const std::u16string& MeasuredDrawingName() const { return drawingName_; }
  const Gdiplus::Pen& LinePen() const { return pen_; }
  // What the last measuring found, and the hit test's outline width.
  const PlvMeasureResult& Result() const { return result_; }
  float HitWidth() const { return pen_.GetWidth() * hitFactor_; }
  const Gdiplus::Matrix& LabelFrame() const { return labelMatrix_; }
  float ArcStart() const { return arcStart_; }
  float ArrowLength() const { return arrowLength_; }
  float ArcSweep() const { return arcSweep_; }
  const std::vector<Gdiplus::PointF>& Points() const { return points_; }
  // The label text of the current points.
  std::u16string Label();

 private:
  // The outline of the body for the hit test (hitOutline_).
  const Gdiplus::GraphicsPath& HitPath();
  // ---- construction (plv_measurement_markup.cpp)
  bool TwoPointKind() const { return kind_ >= PlvMeasureDistance && kind_ <= PlvMeasureDistanceY; }
  // The snap test: the grid point while snapping is on.
  Gdiplus::PointF Snapped(Gdiplus::PointF q);
  void TakeMeasuredDrawing(bool onlyWhenNone);
  bool CompleteStep();
  bool CompleteAndBound();
  void RecordDragOffsets(Gdiplus::PointF q);
  void FollowInLabelState(Gdiplus::PointF q);
  // Both components within half a snap step.
  bool Near(Gdiplus::PointF a, Gdiplus::PointF b) const;
  void FireUpdate();
  // The label text of the points last measured.
  std::u16string LabelText();
  void SetLineWidth(float width, float arrowSize);
  void ApplyCap(PlvMeasurementCapStyle cap, bool start, float arrowSize);
  float CapSizeRule() const { return width_ < 2 ? 4.0f : 2.5f; }
  // The unit multiplier of the kind's table; false for an id not listed.
  bool UnitMultiplierOf(LONG id, double* multiplier) const;

  // ---- drawing, hit tests and bounds (plv_measurement_draw.cpp)
  // The draw points of the state, the point array and the value.
  void Measure();
  // Kinds 0-2: the label base point, directions and dimension line ends.
  void LayoutDistance();
  // One segment with the stored caps, arrows where asked, and its shadow.
  void DrawSegment(Gdiplus::Graphics& g, Gdiplus::PointF p, Gdiplus::PointF q, bool arrowAtP, bool arrowAtQ);
  void DrawDistance(Gdiplus::Graphics& g);
  void DrawCircleKind(Gdiplus::Graphics& g);
  void DrawAngle(Gdiplus::Graphics& g);
  void DrawTwoLines(Gdiplus::Graphics& g);
  void DrawArea(Gdiplus::Graphics& g);
  // The free label with its underline and leader (kinds 3-6).
  void DrawLabel(Gdiplus::Graphics& g, bool leader);
  // The text at the label frame's origin; the frame kept in labelMatrix_.
  void DrawLabelText(Gdiplus::Graphics& g);
  void DrawMarker(Gdiplus::Graphics& g, Gdiplus::PointF p);
  void SetSizesFromPage();
  bool InsidePolygon(Gdiplus::PointF q) const;
  bool Shadows();
  float Pixels(float pixels) const;
  // The arc of kinds 4 and 5 from u toward v.
  void ArcAngles(Gdiplus::PointF u, Gdiplus::PointF v);
  void SetLabelFrame(Gdiplus::PointF anchor, float angle, Gdiplus::PointF shift);
  // Applies the label frame to the surface's transform, or takes it back.
  void ApplyLabelFrame(Gdiplus::Graphics& g, bool apply) const;
  Gdiplus::PointF LabelTarget() const;

  LONG kind_ = 0;
  Gdiplus::PointF start_{0, 0}, end_{0, 0};
  bool startSet_ = false, endSet_ = false;
  int state_ = -1;
  float width_ = kInitialWidth;
  std::vector<Gdiplus::PointF> extra_;
  bool list_ = false;
  int pointCount_ = 0;
  Gdiplus::PointF movingStart_{0, 0}, movingEnd_{0, 0};
  Gdiplus::PointF draw1_{0, 0}, draw2_{0, 0};
  int activeHandle_ = -1;
  Gdiplus::PointF pressed_{0, 0};
  Gdiplus::Pen pen_{Gdiplus::Color(kInitialColour), kInitialWidth};
  bool sizesDone_ = false, sizesFromPage_ = true;
  bool showUnit_ = true;
  bool freeLabel_ = false;
  bool geometryComplete_ = false;
  bool arcPlaced_ = false;
  int decimals_ = 2;
  float gap_ = 1.5f, overshoot_ = 2.0f, arrowLength_ = 8.0f;
  Gdiplus::StringFormat format_{0x2800};
  Gdiplus::SolidBrush textBrush_{Gdiplus::Color(kInitialColour)};
  std::unique_ptr<Gdiplus::Font> font_;
  float fontSize_ = 0;
  float offset_ = 0;
  float height_ = 10.0f;
  Gdiplus::PointF labelPosition_{0, 0};
  bool largerAngle_ = false, drawCircle_ = true;
  double multiplier_ = 1.0;
  bool measureRadius_ = false;
  PlvMeasurementCapStyle startCap_ = PlvMeasure_NoCap, endCap_ = PlvMeasure_NoCap;
  // Drawing state.
  float hitFactor_ = 5.0f, arcLimit_ = 30.0f, arcDiameter_ = 0;
  Gdiplus::PointF base_{0, 0}, along_{0, 0}, normal_{0, 0};
  Gdiplus::PointF d1_{0, 0}, d2_{0, 0};
  bool arrowsOutside_ = false;
  // The label frame: translated to the anchor, turned by the angle
  // (degrees), shifted along its own axes; kept as labelMatrix_.
  Gdiplus::PointF labelAnchor_{0, 0}, labelShift_{0, 0};
  float labelAngle_ = 0;
  Gdiplus::Matrix labelMatrix_;
  Gdiplus::Matrix labelInverse_;
  bool labelInverseValid_ = true;
  Gdiplus::RectF labelRect_{0, 0, 0, 0};
  // The text labelRect_ was measured for (cleared when the font changes).
  std::u16string measuredLabel_;
  Gdiplus::PointF labelHandle_{0, 0};
  float arcStart_ = 0, arcSweep_ = 0;
  Gdiplus::PointF centroid_{0, 0};
  // Kind 5: each line's point far from and near to the intersection.
  Gdiplus::PointF far_[2]{}, near_[2]{};
  bool boundsReady_ = false;
  std::vector<Gdiplus::PointF> points_;
  PlvMeasureResult result_;
  // The flattened outline the body's hit test strokes, kept with what it
  // was built from: it is built again only when that changes.
  struct HitOutline {
    std::array<float, 16> key{};
    std::vector<Gdiplus::PointF> points;
    bool built = false;
    Gdiplus::GraphicsPath path;
  };
  HitOutline hitOutline_;
  // Label drag and its offsets (along or label x, label y, across or radial).
  bool labelDrag_ = false;
  float dragAlong_ = 0, dragLabelY_ = 0, dragAcross_ = 0;
  bool snapped_ = false;
  Gdiplus::PointF snapPoint_{0, 0};
  ks::ComPtr<IPlvDrawing> drawing_;
  std::u16string drawingName_;
  Gdiplus::PointF lastAdded_{0, 0};
};

const ks::DispatchTable& KsDispatchTableOf(PlvMeasurementMarkup*);

}  // namespace plover
