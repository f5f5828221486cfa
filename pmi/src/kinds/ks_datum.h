// KS_Datum (ProgID "PMI.KS_Datum"): a datum annotation, either a datum
// feature symbol (ReferenceDatum: its letter framed in "P22 GDT Frames")
// or a datum target (TargetDatum: a circle split by a line, the size above
// and the label below in "P22 GDT No Frames"), tied to the model by a
// leader ending in a filled triangle. The picture fits one 512 × 256 cell.
// Changing the type or a text does not redraw: the picture is made when
// the rendering is set up.
//
//   datum->put_DatumType(ReferenceDatum);
//   datumPrivate->put_UpText(letterText);       // "A"
//   annotationPrivate->InitializeRendering(...);
#pragma once

#include <string>

#include "platform/com/comobject.h"
#include "pmi/iks_pmi.h"
#include "pmi/src/annotations/ks_annotation.h"

namespace pmi {

class KS_Datum final
    : public ks::ComObject<KS_Datum, ks::Dual<IKS_Datum>, ks::Dual<IKS_DatumPrivate>, KS_Annotation> {
 public:
  // The target's circle: its box's corner and side, in cell pixels.
  static constexpr float kCircleCorner = 3.5f;
  static constexpr float kCircleSide = 89.6f;
  static constexpr float kFontSize = 32.0f;

  HRESULT FinalConstruct() { return CreateCollaborators(); }

  // IKS_Datum
  HRESULT STDMETHODCALLTYPE get_DatumType(DatumTyp* out) override;
  HRESULT STDMETHODCALLTYPE put_DatumType(DatumTyp value) override;
  HRESULT STDMETHODCALLTYPE get_Target(TargetModifier* out) override;
  HRESULT STDMETHODCALLTYPE put_Target(TargetModifier value) override;
  // IKS_DatumPrivate
  HRESULT STDMETHODCALLTYPE get_UpText(IKS_PMIText** out) override;
  HRESULT STDMETHODCALLTYPE put_UpText(IKS_PMIText* text) override;
  HRESULT STDMETHODCALLTYPE get_DownText(IKS_PMIText** out) override;
  HRESULT STDMETHODCALLTYPE put_DownText(IKS_PMIText* text) override;
  HRESULT STDMETHODCALLTYPE GetLetter(BSTR* letter) override;

  void DrawContent(Gdiplus::Graphics* graphics) override;
  void DrawCell(KS_AnnotationLabel& cell, double x, double y) override;
  void LayoutCells() override { SetGrid(1, 1); }
  double GetSizeFactor() override { return type_ == TargetDatum ? 0.12499999999999999 : 0.205; }
  double GetTextHeight() override;
  std::u16string GetTypeTag() override { return u"DATUM"; }
  Point GetLeaderAttachPoint(const Point& leaderEnd) override;
  void RenderLeaderLines(IKSGraphics* renderer, const Point& cameraPosition) override;
  std::u16string GetKindName() override { return u"Datum"; }
  std::u16string GetKindDescription() override;
  bool IsAssociatedWith(IKS_Annotation* other) override;
  void WriteContentXml(VelXmlSerializer& writer) override;
  bool ReadContentXml(IKsXmlNode* node) override;

  // The letter GetLetter gives.
  std::u16string Letter();

 private:
  void DrawPicture(Gdiplus::Graphics* graphics);
  // A string centred on the circle's middle at height y.
  void DrawCentred(Gdiplus::Graphics* graphics, const std::u16string& text, float y);

  DatumTyp type_ = NoType;
  ks::ComPtr<IKS_PMIText> upText_;
  ks::ComPtr<IKS_PMIText> downText_;
  TargetModifier target_ = NoModifier;
};

}  // namespace pmi
