/*
 * Stores a dimension's properties, draws its value text and reads and writes its XML. Drawing runs
 * from DrawContent or DrawCell through DrawPicture to ComposePicture, which hands the members to
 * ComposeValueText and gets back runs to draw one after another with a shared pen. The main value
 * record and fakeValue_ belong together, and put_MainValueData sets both. WriteContentXml and
 * ReadContentXml use the same name tables, so the two have to change together.
 */
#include "pmi/src/kinds/ks_dimension.h"

#include <array>

#include "platform/com/bstr.h"
#include "pmi/src/pmi_guard.h"
#include "pmi/src/reading/pmi_xml.h"
#include "utility/vel_xml_serializer.h"

namespace pmi {
namespace {

struct TypeName {
  DimensionType type;
  std::u16string_view name;
};

// The names are written to XML and matched exactly on reading, so renaming one makes stored
// dimensions of that type read as NoDimType. The order is free, but the count must match: a
// surplus entry would be blank and match an empty name.
constexpr std::array<TypeName, 16> kTypeNames{{
    {DimTypeDistance, u"Distance"},
    {DimTypeDistanceOffset, u"Distance offset"},
    {DimTypeLength, u"Length"},
    {DimTypeLengthCurvilinear, u"Length curvilinear"},
    {DimTypeAngle, u"Angle"},
    {DimTypeRadius, u"Radius"},
    {DimTypeRadiusTangent, u"Radius tangent"},
    {DimTypeRadiusCylinder, u"Radius cylinder"},
    {DimTypeRadiusEdge, u"Radius edge"},
    {DimTypeDiameter, u"Diameter"},
    {DimTypeDiameterTangent, u"Diameter tangent"},
    {DimTypeDiameterCylinder, u"Diameter cylinder"},
    {DimTypeDiameterEdge, u"Diameter edge"},
    {DimTypeDiameterCone, u"Diameter cone"},
    {DimTypeChamfer, u"Chamfer"},
    {DimTypeSlope, u"Slope"},
}};

struct OrientationNameOf {
  DimensionOrientation orientation;
  std::u16string_view name;
};

// NoOrientation has no entry: it is written through the fallback "None", which matches nothing on
// reading and so comes back as NoOrientation.
constexpr std::array<OrientationNameOf, 8> kOrientationNames{{
    {DimViewHorizontal, u"ViewHorizontal"},
    {DimViewVertical, u"ViewVertical"},
    {DimViewAngle, u"ViewAngle"},
    {DimParallel, u"Parallel"},
    {DimPerpendicular, u"Perpendicular"},
    {DimScreenHorizontal, u"ScreenHorizontal"},
    {DimScreenVertical, u"ScreenVertical"},
    {DimScreenAngle, u"ScreenAngle"},
}};

const WCHAR* TrueFalse(bool on) { return on ? u"true" : u"false"; }

void WriteExtremity(VelXmlSerializer& writer, const WCHAR* name, const DimExtremityData& extremity) {
  writer.BeginElement(name);
  writer.SetAttributeDouble(u"BLANKING", extremity.m_Blanking);
  writer.SetAttributeDouble(u"OVERRUN", extremity.m_Overrun);
  // Only VARIANT_TRUE itself, which is -1, counts as shown; another non-zero value is written as
  // "false".
  writer.SetAttribute(u"SHOW", TrueFalse(extremity.m_Show == VARIANT_TRUE));
  writer.EndElement();
}

void ReadExtremity(IKsXmlNode* node, std::u16string_view name, DimExtremityData* extremity) {
  ks::ComPtr<IKsXmlNode> child = FirstChildElement(node, name);
  // Without the element the extremity stays as it was; with it, m_Show is always set from the
  // text.
  if (!child) return;
  ReadAttributeDouble(child.Get(), u"BLANKING", &extremity->m_Blanking);
  ReadAttributeDouble(child.Get(), u"OVERRUN", &extremity->m_Overrun);
  extremity->m_Show = IsTrueText(ReadAttribute(child.Get(), u"SHOW")) ? VARIANT_TRUE : VARIANT_FALSE;
}

}  // namespace

std::u16string KS_Dimension::DimensionTypeName(DimensionType type) {
  for (const TypeName& t : kTypeNames)
    if (t.type == type) return std::u16string(t.name);
  return u"Dimension";
}

DimensionType KS_Dimension::DimensionTypeFromName(std::u16string_view name) {
  for (const TypeName& t : kTypeNames)
    if (t.name == name) return t.type;
  return NoDimType;
}

std::u16string KS_Dimension::OrientationName(DimensionOrientation orientation) {
  for (const OrientationNameOf& o : kOrientationNames)
    if (o.orientation == orientation) return std::u16string(o.name);
  return u"None";
}

DimensionOrientation KS_Dimension::OrientationFromName(std::u16string_view name) {
  for (const OrientationNameOf& o : kOrientationNames)
    if (o.name == name) return o.orientation;
  return NoOrientation;
}

// The plain members: a put stores the value as given, a get hands it back.
#define KS_DIMENSION_FIELD(Name, Type, member)            \
  HRESULT KS_Dimension::put_##Name(Type value) {          \
    member = value;                                       \
    return S_OK;                                          \
  }                                                       \
  HRESULT KS_Dimension::get_##Name(Type* out) {           \
    if (!out) return E_POINTER;                           \
    *out = member;                                        \
    return S_OK;                                          \
  }

// Plain assignment would not do for members that own strings, since it would share the caller's
// BSTRs; those have their own puts and gets below.
KS_DIMENSION_FIELD(Offset, double, offset_)
KS_DIMENSION_FIELD(type, DimensionType, type_)
KS_DIMENSION_FIELD(Value, double, value_)
KS_DIMENSION_FIELD(Symbol, DimensionSymbol, symbol_)
KS_DIMENSION_FIELD(DualDispMode, DualDispMode, dualDispMode_)
KS_DIMENSION_FIELD(Score, DimensionScore, score_)
KS_DIMENSION_FIELD(ScoreGroup, DimScoreGroup, scoreGroup_)
KS_DIMENSION_FIELD(FrameGroup, DimFrameGroup, frameGroup_)
KS_DIMENSION_FIELD(AngleSector, DimAngleSector, angleSector_)
KS_DIMENSION_FIELD(Orientation, DimensionOrientation, orientation_)
KS_DIMENSION_FIELD(Position, DimensionPosition, textPosition_)
KS_DIMENSION_FIELD(TextBoxMode, TextBoxDispMode, textBoxMode_)
KS_DIMENSION_FIELD(ExtremityData1, DimExtremityData, extremity1_)
KS_DIMENSION_FIELD(ExtremityData2, DimExtremityData, extremity2_)
KS_DIMENSION_FIELD(FunnelData, DimFunnelData, funnel_)
KS_DIMENSION_FIELD(LineData, DimLineData, lineData_)
KS_DIMENSION_FIELD(FontSize, double, fontSize_)
KS_DIMENSION_FIELD(DimLineOffsetX, double, lineOffsetX_)
KS_DIMENSION_FIELD(DimLineOffsetY, double, lineOffsetY_)
#undef KS_DIMENSION_FIELD

HRESULT KS_Dimension::put_MainValueData(DimValueData value) {
  return ks::Guarded([&] {
    // The cut text is made first because that can throw, while the move after Assign cannot.
    // Record and fakeValue_ thus change together or not at all. Only fakeValue_ is cut; the record
    // keeps the whole string.
    std::u16string fake(ks::BstrView(value.m_pcFakeValue).substr(0, kMaxFakeValue));
    if (!mainValue_.Assign(value)) return E_OUTOFMEMORY;
    fakeValue_ = std::move(fake);
    return S_OK;
  });
}

HRESULT KS_Dimension::get_MainValueData(DimValueData* out) {
  if (!out) return E_POINTER;
  // The caller gets its own strings to free. The tolerance format may differ from the one put,
  // once a drawing has turned equal tolerances into plus-minus.
  return mainValue_.CopyTo(out) ? S_OK : E_OUTOFMEMORY;
}

HRESULT KS_Dimension::put_DualValueData(DimValueData value) {
  // No shortened fake text is kept beside this record, because ComposePicture reads the main one
  // alone.
  return dualValue_.Assign(value) ? S_OK : E_OUTOFMEMORY;
}

HRESULT KS_Dimension::get_DualValueData(DimValueData* out) {
  if (!out) return E_POINTER;
  return dualValue_.CopyTo(out) ? S_OK : E_OUTOFMEMORY;
}

HRESULT KS_Dimension::put_FontType(BSTR value) {
  if (!value) {
    fontName_.Reset();
    return S_OK;
  }
  // The copy is made before the old name is replaced, so running out of memory keeps the old one.
  ks::Bstr copy = ks::Bstr::Attach(SysAllocStringLen(value, SysStringLen(value)));
  if (copy.IsNull()) return E_OUTOFMEMORY;
  fontName_ = std::move(copy);
  return S_OK;
}

HRESULT KS_Dimension::get_FontType(BSTR* out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (fontName_.IsNull()) return S_OK;
  *out = fontName_.Copy();
  return *out ? S_OK : E_OUTOFMEMORY;
}

ValueTextPicture KS_Dimension::ComposePicture() {
  // The record goes in by mutable reference, so a drawing can change the tolerance format held in
  // mainValue_.
  return ComposeValueText({type_, value_, symbol_, Frame() != PMINoFrame, fakeValue_}, mainValue_.Get());
}

void KS_Dimension::DrawPicture(Gdiplus::Graphics* graphics, KS_AnnotationLabel* cell) {
  const ValueTextPicture picture = ComposePicture();
  SetPenX(picture.x0);
  // The text below the value returns to this x. In a framed picture it starts at 8; a text before
  // the value that advances the pen by 30 moves it to 38.
  float valueStart = picture.x0;
  for (const ValueTextRun& run : picture.runs) {
    if (run.fromValueStart) SetPenX(valueStart);
    if (!run.text.empty()) DrawTextRun(graphics, run.font, run.size, run.y, run.text, run.advance);
    if (run.marksValueStart) valueStart = PenX();
  }
  // (Measuring the ink is only needed for a frame to go around it.)
  if (cell && Frame() != PMINoFrame) {
    // This has to follow the loop, since the box is measured from the text already drawn on the
    // cell.
    const InkBox ink = cell->FindInkBoxOfSurface(false);
    DrawFrameShape(graphics, 8, 8, ink.left, ink.top, ink.width, ink.height);
  }
}

void KS_Dimension::DrawContent(Gdiplus::Graphics* graphics) {
  if (!graphics) return;
  graphics->ResetTransform();
  DrawPicture(graphics, nullptr);
}

void KS_Dimension::DrawCell(KS_AnnotationLabel& cell, double x, double y) {
  Gdiplus::Graphics* graphics = cell.GetDrawingSurface();
  if (!graphics) return;
  graphics->ResetTransform();
  graphics->SetPageUnit(Gdiplus::UnitPixel);
  // Moves the picture's point (x, y) to the cell's origin: a cell at x = 512 shows the picture
  // from 512 on.
  graphics->TranslateTransform(float(-x), float(-y));
  DrawPicture(graphics, &cell);
  cell.FinishDrawing();
}

void KS_Dimension::RenderLabels(IKSGraphics* renderer, const Point& cameraPosition, const Vector& cameraUp) {
  // The mode is checked at each rendering, so a change takes effect without drawing the label
  // again.
  if (textBoxMode_ == Show) KS_Annotation::RenderLabels(renderer, cameraPosition, cameraUp);
}

void KS_Dimension::WriteContentXml(VelXmlSerializer& writer) {
  const DimValueData& main = mainValue_.Get();
  writer.SetAttributeInt(u"MAINVALUETYPE", main.valueTyp);
  writer.SetAttribute(u"DIMTYPE", DimensionTypeName(type_).c_str());
  writer.SetAttributeDouble(u"VALUE", value_);
  writer.SetAttribute(u"DIMORIENTATION", OrientationName(orientation_).c_str());
  writer.SetAttribute(u"SHOWVALUE", TrueFalse(textBoxMode_ == Show));
  writer.SetAttributeInt(u"REVERSAL", lineData_.m_usReversal);
  writer.SetAttributeInt(u"ACCURACY", main.accuracy);
  writer.SetAttributeDouble(u"OFFSET", offset_);
  WriteExtremity(writer, u"EXT1", extremity1_);
  WriteExtremity(writer, u"EXT2", extremity2_);
}

bool KS_Dimension::ReadContentXml(IKsXmlNode* node) {
  DimValueData& main = mainValue_.Get();
  ReadAttributeInt(node, u"MAINVALUETYPE", &main.valueTyp);
  // Unlike the numbers, type and orientation are always replaced: a name outside the tables gives
  // NoDimType or NoOrientation, not the stored value.
  type_ = DimensionTypeFromName(ReadAttribute(node, u"DIMTYPE"));
  orientation_ = OrientationFromName(ReadAttribute(node, u"DIMORIENTATION"));
  ReadAttributeDouble(node, u"VALUE", &value_);
  // Absent numbers leave the stored ones; the writer always writes them.
  int reversal = lineData_.m_usReversal;
  ReadAttributeInt(node, u"REVERSAL", &reversal);
  // The range is tested on the int before narrowing: 65537 cast to short would be 1 and pass,
  // while here it becomes 0.
  lineData_.m_usReversal = short(reversal < 0 || reversal > 4 ? 0 : reversal);
  ReadAttributeInt(node, u"ACCURACY", &main.accuracy);
  // Formatting also takes a negative count as 0; correcting it here makes the record handed out
  // and the XML written later agree with the picture.
  if (main.accuracy < 0) main.accuracy = 0;
  ReadAttributeDouble(node, u"OFFSET", &offset_);
  ReadExtremity(node, u"EXT1", &extremity1_);
  ReadExtremity(node, u"EXT2", &extremity2_);
  textBoxMode_ = IsTrueText(ReadAttribute(node, u"SHOWVALUE")) ? Show : Hide;
  return true;
}

}  // namespace pmi
