// KS_Dimension (ProgID "PMI.KS_Dimension"): a dimension annotation. Its
// label is the value text picture (dimension_value_text.h): the texts
// before, above, after and below the value, the symbol, the value in its
// unit and number format and the tolerances. Its lines are laid out from
// the leaders when the rendering is set up (ks_dimension_layout.cpp): leader
// 1 and 2 give the extension lines of a linear dimension (point 0 on the
// dimension line, point 1 on the feature); an angle takes the arc's centre
// from leader 1 and the far ends from point 1 of leaders 2 and 3.
//
//   dimension->put_type(DimTypeDistance);
//   dimension->put_Value(25.4);
//   DimValueData data{};  data.accuracy = 2;
//   dimension->put_MainValueData(data);          // the strings are copied
//   leaders->Add(...); leaders->Add(...);
//   annotationPrivate->InitializeRendering(...);  // lays out once
#pragma once

#include <string>

#include "platform/com/comobject.h"
#include "pmi/iks_pmi.h"
#include "pmi/src/annotations/ks_annotation.h"
#include "pmi/src/kinds/dimension_value_text.h"

namespace pmi {

// What the layout derives from the leaders; points and vectors in the
// coordinates of the part instance carrying the plane.
struct DimensionLayout {
  Point d, e;  // extension 1, drawn from d to e
  Point g, h;  // extension 2
  Point c;     // the arc's centre (angles)
  Vector v1{1, 0, 0}, v2{1, 0, 0};
  Point a, b;  // the dimension line's ends
  Point t1, t2;  // ends of the outer lines when the arrows sit outside
  Vector v3{1, 0, 0};  // from b to a
  Vector n{1, 0, 0};   // −v3
  double arrowWidthFactor = 0;
  double arrowLengthFactor = 0;
  Point textLeaderStart, textLeaderEnd;
  double labelWidth = 0, labelHeight = 0;
  bool arrowsInside = false;
  bool textInside = false;
  // Too few leaders (or points) for the layout: no lines are drawn.
  bool geometryInvalid = false;
};

class KS_Dimension final : public ks::ComObject<KS_Dimension, ks::Dual<IKS_Dimension>, KS_Annotation> {
 public:
  static constexpr double kArrowLength = 2.4;
  static constexpr double kArrowWidth = 1.0;
  // Segments of an angle's arc.
  static constexpr int kArcSegments = 24;

  HRESULT FinalConstruct() { return CreateCollaborators(); }

  // The annotation's position and orientation share their names with the
  // dimension's own members.
  using KS_Annotation::get_Orientation;
  using KS_Annotation::get_Position;
  using KS_Annotation::put_Orientation;
  using KS_Annotation::put_Position;

  // IKS_Dimension
  HRESULT STDMETHODCALLTYPE put_Offset(double value) override;
  HRESULT STDMETHODCALLTYPE get_Offset(double* out) override;
  HRESULT STDMETHODCALLTYPE put_type(DimensionType value) override;
  HRESULT STDMETHODCALLTYPE get_type(DimensionType* out) override;
  HRESULT STDMETHODCALLTYPE put_Value(double value) override;
  HRESULT STDMETHODCALLTYPE get_Value(double* out) override;
  HRESULT STDMETHODCALLTYPE put_Symbol(DimensionSymbol value) override;
  HRESULT STDMETHODCALLTYPE get_Symbol(DimensionSymbol* out) override;
  HRESULT STDMETHODCALLTYPE put_DualDispMode(DualDispMode value) override;
  HRESULT STDMETHODCALLTYPE get_DualDispMode(DualDispMode* out) override;
  HRESULT STDMETHODCALLTYPE put_Score(DimensionScore value) override;
  HRESULT STDMETHODCALLTYPE get_Score(DimensionScore* out) override;
  HRESULT STDMETHODCALLTYPE put_ScoreGroup(DimScoreGroup value) override;
  HRESULT STDMETHODCALLTYPE get_ScoreGroup(DimScoreGroup* out) override;
  HRESULT STDMETHODCALLTYPE put_FrameGroup(DimFrameGroup value) override;
  HRESULT STDMETHODCALLTYPE get_FrameGroup(DimFrameGroup* out) override;
  HRESULT STDMETHODCALLTYPE put_AngleSector(DimAngleSector value) override;
  HRESULT STDMETHODCALLTYPE get_AngleSector(DimAngleSector* out) override;
  HRESULT STDMETHODCALLTYPE put_Orientation(DimensionOrientation value) override;
  HRESULT STDMETHODCALLTYPE get_Orientation(DimensionOrientation* out) override;
  HRESULT STDMETHODCALLTYPE put_Position(DimensionPosition value) override;
  HRESULT STDMETHODCALLTYPE get_Position(DimensionPosition* out) override;
  HRESULT STDMETHODCALLTYPE put_TextBoxMode(TextBoxDispMode value) override;
  HRESULT STDMETHODCALLTYPE get_TextBoxMode(TextBoxDispMode* out) override;
  HRESULT STDMETHODCALLTYPE put_ExtremityData1(DimExtremityData value) override;
  HRESULT STDMETHODCALLTYPE get_ExtremityData1(DimExtremityData* out) override;
  HRESULT STDMETHODCALLTYPE put_ExtremityData2(DimExtremityData value) override;
  HRESULT STDMETHODCALLTYPE get_ExtremityData2(DimExtremityData* out) override;
  HRESULT STDMETHODCALLTYPE put_FunnelData(DimFunnelData value) override;
  HRESULT STDMETHODCALLTYPE get_FunnelData(DimFunnelData* out) override;
  HRESULT STDMETHODCALLTYPE put_LineData(DimLineData value) override;
  HRESULT STDMETHODCALLTYPE get_LineData(DimLineData* out) override;
  HRESULT STDMETHODCALLTYPE put_MainValueData(DimValueData value) override;
  HRESULT STDMETHODCALLTYPE get_MainValueData(DimValueData* out) override;
  HRESULT STDMETHODCALLTYPE put_DualValueData(DimValueData value) override;
  HRESULT STDMETHODCALLTYPE get_DualValueData(DimValueData* out) override;
  HRESULT STDMETHODCALLTYPE put_FontType(BSTR value) override;
  HRESULT STDMETHODCALLTYPE get_FontType(BSTR* out) override;
  HRESULT STDMETHODCALLTYPE put_FontSize(double value) override;
  HRESULT STDMETHODCALLTYPE get_FontSize(double* out) override;
  HRESULT STDMETHODCALLTYPE put_DimLineOffsetX(double value) override;
  HRESULT STDMETHODCALLTYPE get_DimLineOffsetX(double* out) override;
  HRESULT STDMETHODCALLTYPE put_DimLineOffsetY(double value) override;
  HRESULT STDMETHODCALLTYPE get_DimLineOffsetY(double* out) override;

  // --- hooks of the annotation ---
  void DrawContent(Gdiplus::Graphics* graphics) override;
  void DrawCell(KS_AnnotationLabel& cell, double x, double y) override;
  void LayoutCells() override { SetGrid(1, 1); }
  double GetSizeFactor() override { return 0.16499999999999998; }
  double GetTextHeight() override { return 1.0; }
  std::u16string GetTypeTag() override { return u"DIMENSION"; }
  Point GetLeaderAttachPoint(const Point&) override { return Position(); }
  void RenderLabels(IKSGraphics* renderer, const Point& cameraPosition, const Vector& cameraUp) override;
  void RenderLeaderLines(IKSGraphics* renderer, const Point& cameraPosition) override;
  void PlaceLabels(const Point& org, const Vector& xVector, const Vector& yVector) override;
  std::u16string GetKindName() override { return u"Dimension"; }
  std::u16string GetKindDescription() override { return DimensionTypeName(type_); }
  bool IsAssociatedWith(IKS_Annotation*) override { return false; }
  void ApplyOrientation() override {}
  void WriteContentXml(VelXmlSerializer& writer) override;
  bool ReadContentXml(IKsXmlNode* node) override;

  // --- state the tests and benchmarks read ---
  const DimensionLayout& Layout() const { return layout_; }
  // The stored text of the fake value (at most 255 characters).
  std::u16string FakeValueText() const { return fakeValue_; }
  // The picture the label shows, composed from the stored record (which
  // may turn its tolerance format, as drawing does).
  ValueTextPicture ComposePicture();

  // Names of the types and orientations in XML and descriptions.
  static std::u16string DimensionTypeName(DimensionType type);
  static DimensionType DimensionTypeFromName(std::u16string_view name);
  static std::u16string OrientationName(DimensionOrientation orientation);
  static DimensionOrientation OrientationFromName(std::u16string_view name);

 private:
  void DrawPicture(Gdiplus::Graphics* graphics, KS_AnnotationLabel* cell);
  // ks_dimension_layout.cpp
  void LinearLayout(const Vector& planeX);
  void AngleLayout();
  void SetOuterPoints();
  void PlaceText(const Vector& planeX);
  void EndLayout(bool angle);
  void PlaceTextLeader(bool angle);
  void DrawLine(IKSGraphics* renderer, const Point& from, const Point& to);
  void DrawTextLeader(IKSGraphics* renderer);
  void LinearDrawing(IKSGraphics* renderer, float fade);
  void AngleDrawing(IKSGraphics* renderer);

  double value_ = 0;
  DimensionSymbol symbol_ = NoSymbol;
  DimensionOrientation orientation_ = NoOrientation;
  TextBoxDispMode textBoxMode_ = Show;
  DimExtremityData extremity1_{};
  DimExtremityData extremity2_{};
  DimLineData lineData_{};
  OwnedValueData mainValue_;
  double offset_ = 0;
  ks::Bstr fontName_{u"Arial"};
  double fontSize_ = 0;
  double lineOffsetX_ = 0, lineOffsetY_ = 0;
  std::u16string fakeValue_;  // at most kMaxFakeValue characters
  DimensionType type_ = NoDimType;
  DimFunnelData funnel_{};
  DimAngleSector angleSector_ = NotSpecified;
  DimensionScore score_ = NoScore;
  DimScoreGroup scoreGroup_ = NoScoreGroup;
  DimFrameGroup frameGroup_ = NoFrameGroup;
  DualDispMode dualDispMode_ = DDNone;
  DimensionPosition textPosition_ = Auto;
  OwnedValueData dualValue_;
  DimensionLayout layout_;
};

}  // namespace pmi
