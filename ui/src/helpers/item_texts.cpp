/*
 * Maps unit codes, annotation type names and tolerance characteristics to resource string ids by
 * searching small constant tables, then loads the string into the caller's buffer. Both text
 * functions end in CopyResourceText. The tolerance path asks GetPmiTypeCode first, so a
 * description is read only from an annotation whose type code is 1.
 */
#include "ui/src/helpers/item_texts.h"

#include <utility>

#include "platform/base/wstr.h"
#include "platform/com/bstr.h"
#include "pmi/iks_pmi.h"
#include "ui/src/settings/ksui_settings.h"
#include "utility/vel_res_string.h"

namespace ksui {

namespace {

// The buffer is a valid empty string before the load starts; a null or zero-length buffer is left
// alone.
void CopyResourceText(UINT id, WCHAR* buffer, size_t length) {
  if (!buffer || length == 0) return;
  buffer[0] = u'\0';
  VelResString::Load(UiResourceModule(), id, buffer, static_cast<DWORD>(length));
}

// Codes 5 to 9 have no entry: 4 gives 78, 10 gives 79, and 7 falls through to 75, the id of code
// 1.
UINT UnitNameId(LONG code) {
  static const std::pair<LONG, UINT> kNames[] = {{0, 74},  {1, 75},  {2, 76},  {3, 77},  {4, 78},
                                                 {10, 79}, {11, 80}, {12, 81}, {13, 82}, {14, 83}};
  for (const auto& [unit, id] : kNames)
    if (unit == code) return id;
  return 75;
}

UINT ToleranceCategoryId(ks::wstring_view characteristic) {
  static const std::pair<ks::wstring_view, UINT> kCategories[] = {
      {u"Straightness", 118},      {u"Flatness", 118},      {u"Circularity", 118},          {u"Cylindricity", 118},
      {u"Profile of a line", 119}, {u"Profile of a surface", 119}, {u"Angularity", 90}, {u"Perpendicularity", 90},
      {u"Parallelism", 90},        {u"Position", 120},      {u"Concentricity", 120},        {u"Symmetry", 120},
      {u"Circular runout", 121},   {u"Total runout", 121}};
  // The whole name must match, without case: "FLATNESS" gives 118, while a name with extra words
  // or an empty one gives 122.
  for (const auto& [name, id] : kCategories)
    if (ks::WCompareNoCase(characteristic, name) == 0) return id;
  return 122;
}

}  // namespace

void GetUnitName(LONG code, WCHAR* buffer, size_t length) { CopyResourceText(UnitNameId(code), buffer, length); }

BYTE GetPmiTypeCode(IKS_Annotation* annotation) {
  ks::Bstr name;
  if (!annotation || FAILED(annotation->GetTypeName(name.Out()))) return kPmiUnknownType;
  // The position in this table is the returned code, so reordering entries changes what callers
  // receive.
  static const ks::wstring_view kTypes[] = {u"Datum", u"Geometric Tolerance", u"Dimension", u"Note",
                                            u"Surface Finish"};
  for (BYTE code = 0; code < std::size(kTypes); ++code)
    if (ks::WCompareNoCase(name.View(), kTypes[code]) == 0) return code;
  return kPmiUnknownType;
}

void GetToleranceCategoryName(IKS_Annotation* annotation, WCHAR* buffer, size_t length) {
  if (!buffer || length == 0) return;
  buffer[0] = u'\0';
  // This also covers a null annotation, whose code is 255, so the pointer can be used below.
  if (GetPmiTypeCode(annotation) != 1) return;
  ks::Bstr description;
  annotation->GetDescription(description.Out());
  CopyResourceText(ToleranceCategoryId(description.View()), buffer, length);
}

}  // namespace ksui
