#include "pmi/src/kinds/ks_feature_control_frame.h"

#include <algorithm>
#include <memory>
#include <array>
#include <cmath>

#include "platform/com/bstr.h"
#include "platform/gdi/device_context.h"
#include "pmi/src/annotations/pmi_text_runs.h"
#include "pmi/src/kinds/ks_datums.h"
#include "pmi/src/pmi_guard.h"
#include "pmi/src/reading/pmi_xml.h"
#include "utility/vel_xml_serializer.h"

namespace pmi {
namespace {

constexpr char16_t kRowFamily[] = u"P22 GDT Frames";

struct Characteristic {
  FCFType type;
  std::u16string_view name;
  std::u16string_view glyphs;
};

// Each characteristic's name (its description and XML "TYPE") and the
// symbol that opens its row, followed by the box divider.
constexpr std::array<Characteristic, 14> kCharacteristics{{
    {FCFFlatness, u"Flatness", u"b\\"},
    {FCFStraightness, u"Straightness", u"a\\"},
    {FCFCircularity, u"Circularity", u"d\\"},
    {FCFCylindricity, u"Cylindricity", u"e\\"},
    {FCFLineProfile, u"Profile of a line", u"g\\"},
    {FCFSurfaceProfile, u"Profile of a surface", u"h\\"},
    {FCFAngularity, u"Angularity", u"i\\"},
    {FCFPerpendicularity, u"Perpendicularity", u"j\\"},
    {FCFParallelism, u"Parallelism", u"k\\"},
    {FCFPosition, u"Position", u"n\\"},
    {FCFConcentricity, u"Concentricity", u"o\\"},
    {FCFSymmetry, u"Symmetry", u"q\\"},
    {FCFCircularRunout, u"Circular runout", u"u\\"},
    {FCFTotalRunout, u"Total runout", u"v\\"},
}};

struct ModifierName {
  FCFModifier modifier;
  std::u16string_view name;
  std::u16string_view glyph;
};

// The names the file format knows; RFS is drawn but saved as "None".
constexpr std::array<ModifierName, 9> kModifiers{{
    {FCFMODMax, u"MAX", u"m"},
    {FCFMODMin, u"MIN", u"l"},
    {FCFMODProj, u"PROJ", u"p"},
    {FCFMODFree, u"FREE", u"f"},
    {FCFMODTfu, u"TFU", u"l"},
    {FCFMODTangent, u"TANGENT", u"t"},
    {FCFMODSt, u"ST", u"="},
    {FCFMODArrow, u"ARROW", u"l"},
    {FCFMODRFS, u"None", u"\u00DF"},
}};

const Characteristic* CharacteristicOf(FCFType type) {
  for (const Characteristic& c : kCharacteristics)
    if (c.type == type) return &c;
  return nullptr;
}

std::u16string CharacteristicName(FCFType type) {
  const Characteristic* c = CharacteristicOf(type);
  return std::u16string(c ? c->name : u"Unknown");
}

FCFType CharacteristicFromName(std::u16string_view name) {
  for (const Characteristic& c : kCharacteristics)
    if (c.name == name) return c.type;
  return FCFNoType;
}

const ModifierName* ModifierOf(FCFModifier modifier) {
  for (const ModifierName& m : kModifiers)
    if (m.modifier == modifier) return &m;
  return nullptr;
}

std::u16string ModifierNameOf(FCFModifier modifier) {
  const ModifierName* m = ModifierOf(modifier);
  return std::u16string(m ? m->name : u"None");
}

// RFS shares "None" with no modifier and so reads back as none.
FCFModifier ModifierFromName(std::u16string_view name) {
  for (const ModifierName& m : kModifiers)
    if (m.modifier != FCFMODRFS && m.name == name) return m.modifier;
  return FCFMODNone;
}

std::u16string_view ModifierGlyph(FCFModifier modifier) {
  const ModifierName* m = ModifierOf(modifier);
  return m ? m->glyph : u"";
}

std::u16string ValueTypeName(FCFValue value) {
  return value == FCFDiameter ? u"Diameter" : value == FCFRadius ? u"Radius" : u"None";
}

FCFValue ValueTypeFromName(std::u16string_view name) {
  return name == u"Diameter" ? FCFDiameter : name == u"Radius" ? FCFRadius : FCFNoValue;
}

char16_t ValueTypeGlyph(FCFValue value) { return value == FCFDiameter ? u'w' : value == FCFRadius ? u'r' : u'`'; }

// The frame font's character for a character of a value text.
char16_t MapValueCharacter(char16_t c) {
  switch (c) {
    case u',': return u'.';
    case u'\u2300': return u'w';
    case u'\u24BB': return u'f';
    case u'\u24C1': return u'l';
    case u'\u24C2': return u'm';
    case u'\u24C5': return u'p';
    case u'\u24C8': return u'\u00DF';
    case u'\u24C9': return u't';
    case u'\u24CA': return u'U';
    case u'\uF055': return u'=';
    case u'\uF056': return u')';
    default: return c;
  }
}

constexpr std::u16string_view kDatumNames[3] = {u"PRIMARYDATUM", u"SECONDARYDATUM", u"TERTIARYDATUM"};

}  // namespace

HRESULT KS_FeatureControlFrame::FinalConstruct() {
  auto datums = ks::MakeComObject<KS_Datums>();
  datums_ = ks::ComPtr<IKS_Datums>(datums.Get());
  return CreateCollaborators();
}

KS_FeatureControlFrame::Row* KS_FeatureControlFrame::RowAt(int rowNo) {
  return rowNo >= 0 && size_t(rowNo) < rows_.size() ? &rows_[size_t(rowNo)] : nullptr;
}

const KS_FeatureControlFrame::Row* KS_FeatureControlFrame::RowAt(int rowNo) const {
  return rowNo >= 0 && size_t(rowNo) < rows_.size() ? &rows_[size_t(rowNo)] : nullptr;
}

// The row members' rules: an out-of-range get gives 0 or null, an
// out-of-range put does nothing; every member answers S_OK.
#define KS_FCF_ROW_FIELD(Name, Type, member)                                   \
  HRESULT KS_FeatureControlFrame::get_##Name(int rowNo, Type* out) {           \
    if (!out) return E_POINTER;                                                \
    const Row* row = RowAt(rowNo);                                             \
    *out = row ? row->member : Type{};                                         \
    return S_OK;                                                               \
  }                                                                            \
  HRESULT KS_FeatureControlFrame::put_##Name(int rowNo, Type value) {          \
    if (Row* row = RowAt(rowNo)) row->member = value;                          \
    return S_OK;                                                               \
  }
#define KS_FCF_ROW_TEXT(Name, member)                                          \
  HRESULT KS_FeatureControlFrame::get_##Name(int rowNo, IKS_PMIText** out) {   \
    const Row* row = RowAt(rowNo);                                             \
    return HandOutText(row ? row->member.Get() : nullptr, out);                \
  }                                                                            \
  HRESULT KS_FeatureControlFrame::put_##Name(int rowNo, IKS_PMIText* text) {   \
    if (Row* row = RowAt(rowNo)) row->member = ks::ComPtr<IKS_PMIText>(text);  \
    return S_OK;                                                               \
  }
#define KS_FCF_TEXT(Name, member)                                              \
  HRESULT KS_FeatureControlFrame::get_##Name(IKS_PMIText** out) {              \
    return HandOutText(member.Get(), out);                                     \
  }                                                                            \
  HRESULT KS_FeatureControlFrame::put_##Name(IKS_PMIText* text) {              \
    member = ks::ComPtr<IKS_PMIText>(text);                                    \
    return S_OK;                                                               \
  }

KS_FCF_ROW_FIELD(type, FCFType, type)
KS_FCF_ROW_FIELD(ValueType, FCFValue, valueType)
KS_FCF_ROW_FIELD(Modifier, FCFModifier, modifier)
KS_FCF_ROW_TEXT(PrimaryRefDat, datums[0].text)
KS_FCF_ROW_FIELD(PrimaryRefMod, FCFModifier, datums[0].modifier)
KS_FCF_ROW_TEXT(SecondaryRefDat, datums[1].text)
KS_FCF_ROW_FIELD(SecondaryRefMod, FCFModifier, datums[1].modifier)
KS_FCF_ROW_TEXT(TertiaryRefDat, datums[2].text)
KS_FCF_ROW_FIELD(TertiaryRefMod, FCFModifier, datums[2].modifier)
KS_FCF_ROW_TEXT(Value, value)
KS_FCF_TEXT(AboveText, aboveText_)
KS_FCF_TEXT(BelowText, belowText_)
KS_FCF_TEXT(BeforeText, beforeText_)
KS_FCF_TEXT(AfterText, afterText_)
#undef KS_FCF_ROW_FIELD
#undef KS_FCF_ROW_TEXT
#undef KS_FCF_TEXT

HRESULT KS_FeatureControlFrame::GetRowCount(int* count) {
  if (!count) return E_POINTER;
  *count = int(rows_.size());
  return S_OK;
}

HRESULT KS_FeatureControlFrame::AddRow(int* rowNo) {
  if (!rowNo) return E_POINTER;
  return ks::Guarded([&] {
    rows_.emplace_back();
    *rowNo = int(rows_.size()) - 1;
    return S_OK;
  });
}

HRESULT KS_FeatureControlFrame::DeleteRow(int rowNo) {
  if (RowAt(rowNo)) rows_.erase(rows_.begin() + rowNo);
  return S_OK;
}

HRESULT KS_FeatureControlFrame::DatumLetter(int rowNo, int rank, BSTR* letter) {
  if (!letter) return E_POINTER;
  return ks::Guarded([&] {
    const Row* row = RowAt(rowNo);
    // A row out of range has no datum: its letter is empty.
    *letter = ks::NewBstr(row ? FirstLetterOf(row->datums[rank].text.Get()) : std::u16string());
    return S_OK;
  });
}

HRESULT KS_FeatureControlFrame::GetPrimaryReferenceDatumLetter(int iRow, BSTR* letter) {
  return DatumLetter(iRow, 0, letter);
}
HRESULT KS_FeatureControlFrame::GetSecondaryReferenceDatumLetter(int iRow, BSTR* letter) {
  return DatumLetter(iRow, 1, letter);
}
HRESULT KS_FeatureControlFrame::GetTertiaryReferenceDatumLetter(int iRow, BSTR* letter) {
  return DatumLetter(iRow, 2, letter);
}

std::u16string KS_FeatureControlFrame::ComposedRow(int rowNo) const {
  const Row* row = RowAt(rowNo);
  if (!row) return {};
  const Characteristic* characteristic = CharacteristicOf(row->type);
  std::u16string s(characteristic ? characteristic->glyphs : u"[");
  s += ValueTypeGlyph(row->valueType);
  for (int i = 0, n = TextRunCount(row->value.Get()); i < n; ++i) {
    std::u16string run = TextOfRun(row->value.Get(), i).substr(0, kMaxRowLength);
    std::transform(run.begin(), run.end(), run.begin(), MapValueCharacter);
    s += run;
  }
  s += ModifierGlyph(row->modifier);
  for (const DatumRef& datum : row->datums) {
    if (!datum.text) continue;
    s += u"``|`";
    for (int i = 0, n = TextRunCount(datum.text.Get()); i < n; ++i) s += TextOfRun(datum.text.Get(), i);
    s += ModifierGlyph(datum.modifier);
  }
  s += u']';
  std::erase(s, u' ');
  return s.substr(0, kMaxRowLength);
}

void KS_FeatureControlFrame::DrawPicture(Gdiplus::Graphics* graphics) {
  float y = 0;
  SetPenX(0);
  if (aboveText_) {
    DrawTextFragments(graphics, kSideTextSize, 0, aboveText_.Get(), true);
    y = kSideTextSize;
    SetPenX(0);
  }
  for (int i = 0; i < int(rows_.size()); ++i) {
    DrawTextRun(graphics, kRowFamily, kRowFontSize, y, ComposedRow(i), false);
    y += kRowHeight;
  }
  if (belowText_) {
    SetPenX(0);
    DrawTextFragments(graphics, kSideTextSize, y + 1, belowText_.Get(), true);
    SetPenX(0);
  }
}

void KS_FeatureControlFrame::DrawContent(Gdiplus::Graphics* graphics) {
  if (!graphics) return;
  graphics->ResetTransform();
  DrawPicture(graphics);
}

void KS_FeatureControlFrame::DrawCell(KS_AnnotationLabel& cell, double x, double y) {
  Gdiplus::Graphics* graphics = cell.GetDrawingSurface();
  if (!graphics) return;
  graphics->ResetTransform();
  graphics->SetPageUnit(Gdiplus::UnitPixel);
  graphics->TranslateTransform(float(-x), float(-y));
  DrawPicture(graphics);
  cell.FinishDrawing();
}

// The texts above and below give the width; the rows are not measured.
void KS_FeatureControlFrame::LayoutCells() {
  HDC dc = CreateCompatibleDC(nullptr);
  float w = 1.0f;
  {
    Gdiplus::Graphics graphics(dc);
    SetPenX(0);
    float y0 = 0;
    if (aboveText_) {
      DrawTextFragments(&graphics, kSideTextSize, 0, aboveText_.Get(), true);
      SetPenX(0);
      y0 = kSideTextSize;
    }
    if (belowText_) {
      DrawTextFragments(&graphics, kSideTextSize, y0 + 1, belowText_.Get(), true);
      if (PenX() > 1.0f) w = PenX();
    }
    SetPenX(0);
  }
  if (dc) DeleteDC(dc);
  SetGrid(int(std::ceil(w / 512)), 1);
}

double KS_FeatureControlFrame::GetTextHeight() {
  return rows_.empty() ? 1.0 : GetFirstFragmentHeight(rows_[0].value.Get());
}

void KS_FeatureControlFrame::RenderLeaderLines(IKSGraphics* renderer, const Point& cameraPosition) {
  KS_Annotation::RenderLeaderLines(renderer, cameraPosition);
  Point tip, from;
  if (!SingleLeaderEnds(&tip, &from)) return;
  DrawArrowHead(renderer, tip, NormalizedOrZero(tip - from), 2.4, 1.0, float(LabelFade(cameraPosition)));
}

std::u16string KS_FeatureControlFrame::GetKindDescription() {
  const FCFType first = rows_.empty() ? FCFNoType : rows_[0].type;
  for (const Row& row : rows_)
    if (row.type != first) return u"Geometrical Tolerance";
  return CharacteristicName(first);
}

bool KS_FeatureControlFrame::IsAssociatedWith(IKS_Annotation* other) {
  ks::Bstr typeName;
  if (FAILED(other->GetTypeName(typeName.Out())) || ks::BstrView(typeName.Get()) != u"Datum") return false;
  ks::ComPtr<IKS_DatumPrivate> datum;
  if (FAILED(other->QueryInterface(ks::IidOf<IKS_DatumPrivate>(), datum.PutVoid())) || !datum) return false;
  ks::Bstr letter;
  if (FAILED(datum->GetLetter(letter.Out())) || ks::BstrView(letter.Get()).empty()) return false;
  const std::u16string wanted(ks::BstrView(letter.Get()));
  for (const Row& row : rows_)
    for (const DatumRef& ref : row.datums)
      if (FirstLetterOf(ref.text.Get()) == wanted) return true;
  return false;
}

void KS_FeatureControlFrame::WriteContentXml(VelXmlSerializer& writer) {
  WriteTextXml(u"ABOVETEXT", aboveText_.Get(), writer);
  WriteTextXml(u"BELOWTEXT", belowText_.Get(), writer);
  WriteTextXml(u"BEFORETEXT", beforeText_.Get(), writer);
  WriteTextXml(u"AFTERTEXT", afterText_.Get(), writer);
  for (const Row& row : rows_) {
    writer.BeginElement(u"ROW");
    writer.SetAttribute(u"TYPE", CharacteristicName(row.type).c_str());
    writer.SetAttribute(u"VALUETYPE", ValueTypeName(row.valueType).c_str());
    writer.SetAttribute(u"MODIFIER", ModifierNameOf(row.modifier).c_str());
    WriteTextXml(u"VALUE", row.value.Get(), writer);
    for (int rank = 0; rank < 3; ++rank) {
      const DatumRef& datum = row.datums[rank];
      if (!datum.text) continue;
      writer.BeginElement(std::u16string(kDatumNames[rank]).c_str());
      writer.SetAttribute(u"MODIFIER", ModifierNameOf(datum.modifier).c_str());
      WriteTextXml(u"VALUE", datum.text.Get(), writer);
      writer.EndElement();
    }
    writer.EndElement();
  }
}

bool KS_FeatureControlFrame::ReadContentXml(IKsXmlNode* node) {
  ReadTextXml(node, u"ABOVETEXT", std::addressof(aboveText_));
  ReadTextXml(node, u"BELOWTEXT", std::addressof(belowText_));
  ReadTextXml(node, u"BEFORETEXT", std::addressof(beforeText_));
  ReadTextXml(node, u"AFTERTEXT", std::addressof(afterText_));
  ForEachChildNamed(node, u"ROW", [&](IKsXmlNode* child) {
    int r = 0;
    AddRow(&r);
    Row& row = rows_[size_t(r)];
    row.type = CharacteristicFromName(ReadAttribute(child, u"TYPE"));
    row.valueType = ValueTypeFromName(ReadAttribute(child, u"VALUETYPE"));
    row.modifier = ModifierFromName(ReadAttribute(child, u"MODIFIER"));
    ReadTextXml(child, u"VALUE", std::addressof(row.value));
    for (int rank = 0; rank < 3; ++rank) {
      ks::ComPtr<IKsXmlNode> datum = FirstChildElement(child, kDatumNames[rank]);
      if (!datum) continue;
      row.datums[rank].modifier = ModifierFromName(ReadAttribute(datum.Get(), u"MODIFIER"));
      ReadTextXml(datum.Get(), u"VALUE", std::addressof(row.datums[rank].text));
    }
  });
  return true;
}

}  // namespace pmi
