// KS_FeatureControlFrame (ProgID "PMI.KS_FCF"): a geometric tolerance, one
// or more rows each composed as one string of the "P22 GDT Frames" font
// (whose characters draw the boxes and symbols): the characteristic, the
// value's sign, the value, its modifier and up to three datum references,
// with optional texts above and below. The before and after texts are kept
// and saved, not drawn. A single leader ends in an arrow head.
//
//   int row = 0;
//   framePrivate->AddRow(&row);
//   frame->put_type(row, FCFPosition);
//   frame->put_PrimaryRefDat(row, datumText);   // "A"
#pragma once

#include <string>
#include <vector>

#include "platform/com/comobject.h"
#include "pmi/iks_pmi.h"
#include "pmi/src/annotations/ks_annotation.h"

namespace pmi {

class KS_FeatureControlFrame final
    : public ks::ComObject<KS_FeatureControlFrame, ks::Dual<IKS_FeatureControlFrame>,
                           ks::Dual<IKS_FeatureControlFramePrivate>, KS_Annotation> {
 public:
  static constexpr float kRowFontSize = 32.0f;
  static constexpr float kRowHeight = 31.0f;
  static constexpr float kSideTextSize = 22.4f;
  // A composed row holds at most this many characters; longer ones are cut.
  static constexpr size_t kMaxRowLength = 255;

  HRESULT FinalConstruct();

  // IKS_FeatureControlFrame
  HRESULT STDMETHODCALLTYPE get_type(int rowNo, FCFType* out) override;
  HRESULT STDMETHODCALLTYPE put_type(int rowNo, FCFType value) override;
  HRESULT STDMETHODCALLTYPE get_ValueType(int rowNo, FCFValue* out) override;
  HRESULT STDMETHODCALLTYPE put_ValueType(int rowNo, FCFValue value) override;
  HRESULT STDMETHODCALLTYPE get_Modifier(int rowNo, FCFModifier* out) override;
  HRESULT STDMETHODCALLTYPE put_Modifier(int rowNo, FCFModifier value) override;
  HRESULT STDMETHODCALLTYPE get_PrimaryRefDat(int rowNo, IKS_PMIText** out) override;
  HRESULT STDMETHODCALLTYPE put_PrimaryRefDat(int rowNo, IKS_PMIText* text) override;
  HRESULT STDMETHODCALLTYPE get_PrimaryRefMod(int rowNo, FCFModifier* out) override;
  HRESULT STDMETHODCALLTYPE put_PrimaryRefMod(int rowNo, FCFModifier value) override;
  HRESULT STDMETHODCALLTYPE get_SecondaryRefDat(int rowNo, IKS_PMIText** out) override;
  HRESULT STDMETHODCALLTYPE put_SecondaryRefDat(int rowNo, IKS_PMIText* text) override;
  HRESULT STDMETHODCALLTYPE get_SecondaryRefMod(int rowNo, FCFModifier* out) override;
  HRESULT STDMETHODCALLTYPE put_SecondaryRefMod(int rowNo, FCFModifier value) override;
  HRESULT STDMETHODCALLTYPE get_TertiaryRefDat(int rowNo, IKS_PMIText** out) override;
  HRESULT STDMETHODCALLTYPE put_TertiaryRefDat(int rowNo, IKS_PMIText* text) override;
  HRESULT STDMETHODCALLTYPE get_TertiaryRefMod(int rowNo, FCFModifier* out) override;
  HRESULT STDMETHODCALLTYPE put_TertiaryRefMod(int rowNo, FCFModifier value) override;
  HRESULT STDMETHODCALLTYPE GetRowCount(int* count) override;
  // IKS_FeatureControlFramePrivate
  HRESULT STDMETHODCALLTYPE get_Value(int rowNo, IKS_PMIText** out) override;
  HRESULT STDMETHODCALLTYPE put_Value(int rowNo, IKS_PMIText* text) override;
  HRESULT STDMETHODCALLTYPE get_AboveText(IKS_PMIText** out) override;
  HRESULT STDMETHODCALLTYPE put_AboveText(IKS_PMIText* text) override;
  HRESULT STDMETHODCALLTYPE get_BelowText(IKS_PMIText** out) override;
  HRESULT STDMETHODCALLTYPE put_BelowText(IKS_PMIText* text) override;
  HRESULT STDMETHODCALLTYPE get_BeforeText(IKS_PMIText** out) override;
  HRESULT STDMETHODCALLTYPE put_BeforeText(IKS_PMIText* text) override;
  HRESULT STDMETHODCALLTYPE get_AfterText(IKS_PMIText** out) override;
  HRESULT STDMETHODCALLTYPE put_AfterText(IKS_PMIText* text) override;
  HRESULT STDMETHODCALLTYPE AddRow(int* rowNo) override;
  HRESULT STDMETHODCALLTYPE DeleteRow(int rowNo) override;
  HRESULT STDMETHODCALLTYPE GetPrimaryReferenceDatumLetter(int iRow, BSTR* letter) override;
  HRESULT STDMETHODCALLTYPE GetSecondaryReferenceDatumLetter(int iRow, BSTR* letter) override;
  HRESULT STDMETHODCALLTYPE GetTertiaryReferenceDatumLetter(int iRow, BSTR* letter) override;

  void DrawContent(Gdiplus::Graphics* graphics) override;
  void DrawCell(KS_AnnotationLabel& cell, double x, double y) override;
  void LayoutCells() override;
  double GetSizeFactor() override { return 0.205; }
  double GetTextHeight() override;
  std::u16string GetTypeTag() override { return u"FCF"; }
  Point GetLeaderAttachPoint(const Point& leaderEnd) override { return NearestCellAttachPoint(leaderEnd, 2); }
  void RenderLeaderLines(IKSGraphics* renderer, const Point& cameraPosition) override;
  std::u16string GetKindName() override { return u"Geometric Tolerance"; }
  std::u16string GetKindDescription() override;
  bool IsAssociatedWith(IKS_Annotation* other) override;
  void WriteContentXml(VelXmlSerializer& writer) override;
  bool ReadContentXml(IKsXmlNode* node) override;

  // Row `row` as the one string drawn for it ("" out of range).
  std::u16string ComposedRow(int row) const;
  // The datum collection made with the frame.
  IKS_Datums* Datums() const { return datums_.Get(); }

 private:
  struct DatumRef {
    ks::ComPtr<IKS_PMIText> text;
    FCFModifier modifier = FCFMODNone;
  };
  struct Row {
    ks::ComPtr<IKS_PMIText> value;
    FCFType type = FCFNoType;
    FCFValue valueType = FCFNoValue;
    FCFModifier modifier = FCFMODNone;
    DatumRef datums[3];
  };
  Row* RowAt(int rowNo);
  const Row* RowAt(int rowNo) const;
  HRESULT DatumLetter(int rowNo, int rank, BSTR* letter);
  void DrawPicture(Gdiplus::Graphics* graphics);

  ks::ComPtr<IKS_Datums> datums_;
  ks::ComPtr<IKS_PMIText> aboveText_;
  ks::ComPtr<IKS_PMIText> beforeText_;
  ks::ComPtr<IKS_PMIText> afterText_;
  ks::ComPtr<IKS_PMIText> belowText_;
  std::vector<Row> rows_;
};

}  // namespace pmi
