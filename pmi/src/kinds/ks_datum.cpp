/*
 * Holds a datum's type, modifier and two texts and draws them as a framed letter or a split
 * circle. The type decides which text carries the letter, and Letter gives it both to callers and
 * to the test against geometric tolerances. DrawContent and DrawCell only prepare the surface and
 * leave the picture to DrawPicture, while RenderLeaderLines adds the triangle to the leader. The
 * XML pair stores the same four members.
 */
#include "pmi/src/kinds/ks_datum.h"

#include <memory>

#include "platform/com/bstr.h"
#include "pmi/src/annotations/pmi_text_runs.h"
#include "pmi/src/pmi_guard.h"
#include "pmi/src/reading/pmi_xml.h"
#include "utility/vel_xml_serializer.h"

namespace pmi {
namespace {

constexpr char16_t kTargetFamily[] = u"P22 GDT No Frames";
constexpr char16_t kLetterFamily[] = u"P22 GDT Frames";
constexpr float kCircleMiddle = KS_Datum::kCircleSide / 2;

}  // namespace

HRESULT KS_Datum::get_DatumType(DatumTyp* out) {
  if (!out) return E_POINTER;
  *out = type_;
  return S_OK;
}

HRESULT KS_Datum::put_DatumType(DatumTyp value) {
  type_ = value;
  return S_OK;
}

HRESULT KS_Datum::get_Target(TargetModifier* out) {
  if (!out) return E_POINTER;
  *out = target_;
  return S_OK;
}

HRESULT KS_Datum::put_Target(TargetModifier value) {
  target_ = value;
  return S_OK;
}

HRESULT KS_Datum::get_UpText(IKS_PMIText** out) { return HandOutText(upText_.Get(), out); }
HRESULT KS_Datum::get_DownText(IKS_PMIText** out) { return HandOutText(downText_.Get(), out); }

HRESULT KS_Datum::put_UpText(IKS_PMIText* text) {
  // The datum holds the caller's own text object, so later changes to its runs show in the next
  // drawing; null clears it.
  upText_ = ks::ComPtr<IKS_PMIText>(text);
  return S_OK;
}

HRESULT KS_Datum::put_DownText(IKS_PMIText* text) {
  downText_ = ks::ComPtr<IKS_PMIText>(text);
  return S_OK;
}

// A target keeps its size in the up text and its label in the down text, so a target labelled "A1"
// has the letter "A".
std::u16string KS_Datum::Letter() { return FirstLetterOf(type_ == TargetDatum ? downText_.Get() : upText_.Get()); }

HRESULT KS_Datum::GetLetter(BSTR* letter) {
  if (!letter) return E_POINTER;
  // Building the string can throw, and an exception must not leave a COM method.
  return ks::Guarded([&] {
    *letter = ks::NewBstr(Letter());
    return S_OK;
  });
}

// The up text wins whatever the type, and 1.0 stands in when no text is held. The leader's
// triangle is scaled by this height.
double KS_Datum::GetTextHeight() {
  if (upText_) return GetFirstFragmentHeight(upText_.Get());
  if (downText_) return GetFirstFragmentHeight(downText_.Get());
  return 1.0;
}

std::u16string KS_Datum::GetKindDescription() {
  const bool target = type_ == TargetDatum;
  IKS_PMIText* source = target ? downText_.Get() : upText_.Get();
  std::u16string description = target ? u"Datum Target" : u"Simple Datum";
  if (TextRunCount(source) > 0) description += u" (" + TextOfRun(source, 0) + u")";
  return description.substr(0, 255);
}

void KS_Datum::DrawCentred(Gdiplus::Graphics* graphics, const std::u16string& text, float y) {
  Gdiplus::FontFamily family(kTargetFamily);
  // The advance has to be measured with the font and size used for drawing. An advance of 20 puts
  // the pen at 44.8 - 10 = 34.8.
  SetPenX(kCircleMiddle - 0.5f * MeasureTextAdvance(graphics, family, Gdiplus::FontStyleRegular, kFontSize, text));
  DrawTextRun(graphics, kTargetFamily, kFontSize, y, text, false);
}

void KS_Datum::DrawPicture(Gdiplus::Graphics* graphics) {
  if (type_ == TargetDatum) {
    Gdiplus::Pen pen(Gdiplus::Color(0xFFFFFFFF), 2.5f);
    graphics->DrawEllipse(&pen, kCircleCorner, kCircleCorner, kCircleSide, kCircleSide);
    const float lineY = kCircleCorner + kCircleMiddle;
    graphics->DrawLine(&pen, kCircleCorner, lineY, kCircleCorner + kCircleSide, lineY);
    if (TextRunCount(upText_.Get()) > 0) {
      std::u16string size = TextOfRun(upText_.Get(), 0);
      if (target_ == TargetDiameter) size.insert(0, 1, u'w');
      DrawCentred(graphics, size, 0);
    }
    if (TextRunCount(downText_.Get()) > 0) DrawCentred(graphics, TextOfRun(downText_.Get(), 0), kCircleMiddle);
  } else if (type_ == ReferenceDatum && TextRunCount(upText_.Get()) > 0) {
    // The frame is text too: the bars and backquotes around the letter are drawn in the framing
    // font, with no separate shape.
    DrawTextRun(graphics, kLetterFamily, kFontSize, 0, u"|`" + TextOfRun(upText_.Get(), 0) + u"`|", false);
  }
}

void KS_Datum::DrawContent(Gdiplus::Graphics* graphics) {
  if (!graphics) return;
  graphics->ResetTransform();
  DrawPicture(graphics);
}

void KS_Datum::DrawCell(KS_AnnotationLabel& cell, double x, double y) {
  Gdiplus::Graphics* graphics = cell.GetDrawingSurface();
  if (!graphics) return;
  // TranslateTransform adds to the transform in place, so a shift left by an earlier drawing has
  // to be cleared first.
  graphics->ResetTransform();
  graphics->SetPageUnit(Gdiplus::UnitPixel);
  graphics->TranslateTransform(float(-x), float(-y));
  DrawPicture(graphics);
  cell.FinishDrawing();
}

Point KS_Datum::GetLeaderAttachPoint(const Point& leaderEnd) { return NearestCellAttachPoint(leaderEnd, 4); }

void KS_Datum::RenderLeaderLines(IKSGraphics* renderer, const Point& cameraPosition) {
  KS_Annotation::RenderLeaderLines(renderer, cameraPosition);
  Point a, b;
  // The triangle needs the two ends of a single leader; without them only the lines drawn by the
  // base class appear.
  if (!SingleLeaderEnds(&a, &b)) return;
  const float* c = DrawColour();
  const float alpha = float(LabelFade(cameraPosition)) * c[3];
  const Vector u = NormalizedOrZero(b - a);
  // A quarter turn about the annotation's normal gives the direction across the leader. Coinciding
  // ends give zero vectors, and the triangle shrinks to a point.
  const Vector p = NormalizedOrZero(Turned(u, NormalAxis(), -1.570796325));
  const double h = GetTextHeight() * GetPlaneScaleInverse();
  CheckGraphics(renderer->DisableRenderState(KSG_TEXTURE_2D));
  CheckGraphics(renderer->SetPolygonRasterMode(KSG_FRONT_AND_BACK, KSG_FILL));
  CheckGraphics(renderer->EnableRenderState(KSG_BLEND));
  // This blend pair expects colours already multiplied by alpha, as the loop below sends them:
  // white at alpha 0.5 goes out as 0.5 in all four components.
  CheckGraphics(renderer->SetBlendFunction(KSG_ONE, KSG_ONE_MINUS_SRC_ALPHA));
  CheckGraphics(renderer->BeginPrimitives(KSG_TRIANGLES));
  // The base is 3h wide and centred on a, and the tip lies 3h from a towards b: with h = 2 the
  // triangle is 6 wide and 6 long.
  for (const Point& v : {a - p * (1.5 * h), a + p * (1.5 * h), a + u * (3 * h)}) {
    CheckGraphics(renderer->SetColor(alpha * c[0], alpha * c[1], alpha * c[2], alpha));
    CheckGraphics(renderer->AddVertex(float(v.x), float(v.y), float(v.z)));
  }
  CheckGraphics(renderer->EndPrimitives());
}

bool KS_Datum::IsAssociatedWith(IKS_Annotation* other) {
  ks::Bstr typeName;
  if (FAILED(other->GetTypeName(typeName.Out()))) return false;
  const std::u16string letter = Letter();
  // An empty letter is refused here, as it would match an empty reference letter further down.
  if (letter.empty() || ks::BstrView(typeName.Get()) != u"Geometric Tolerance") return false;
  ks::ComPtr<IKS_FeatureControlFramePrivate> inner;
  ks::ComPtr<IKS_FeatureControlFrame> frame;
  if (FAILED(other->QueryInterface(ks::IidOf<IKS_FeatureControlFramePrivate>(), inner.PutVoid())) || !inner ||
      FAILED(other->QueryInterface(ks::IidOf<IKS_FeatureControlFrame>(), frame.PutVoid())) || !frame)
    return false;
  int rows = 0;
  frame->GetRowCount(&rows);
  using LetterOf = HRESULT (STDMETHODCALLTYPE IKS_FeatureControlFramePrivate::*)(int, BSTR*);
  const LetterOf ranks[] = {&IKS_FeatureControlFramePrivate::GetPrimaryReferenceDatumLetter,
                            &IKS_FeatureControlFramePrivate::GetSecondaryReferenceDatumLetter,
                            &IKS_FeatureControlFramePrivate::GetTertiaryReferenceDatumLetter};
  for (int i = 0; i < rows; ++i)
    for (LetterOf rank : ranks) {
      ks::Bstr got;
      // The whole reference letter is compared, and a rank whose letter cannot be read is passed
      // over, not treated as the end of the search.
      if (SUCCEEDED((inner.Get()->*rank)(i, got.Out())) && ks::BstrView(got.Get()) == letter) return true;
    }
  return false;
}

void KS_Datum::WriteContentXml(VelXmlSerializer& writer) {
  writer.SetAttribute(u"DATUMTYPE", type_ == ReferenceDatum ? u"Reference" : type_ == TargetDatum ? u"Target" : u"None");
  writer.SetAttribute(u"MODIFIER", target_ == TargetDiameter ? u"Diameter" : u"None");
  WriteTextXml(u"UPTEXT", upText_.Get(), writer);
  WriteTextXml(u"DOWNTEXT", downText_.Get(), writer);
}

bool KS_Datum::ReadContentXml(IKsXmlNode* node) {
  const std::u16string type = ReadAttribute(node, u"DATUMTYPE");
  // Unknown names become NoType, which is also how the writer's "None" reads back.
  type_ = type == u"Reference" ? ReferenceDatum : type == u"Target" ? TargetDatum : NoType;
  target_ = ReadAttribute(node, u"MODIFIER") == u"Diameter" ? TargetDiameter : NoModifier;
  ReadTextXml(node, u"UPTEXT", std::addressof(upText_));
  ReadTextXml(node, u"DOWNTEXT", std::addressof(downText_));
  return true;
}

}  // namespace pmi
