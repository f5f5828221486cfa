// Display texts of the shared helpers, from the UI resource module: length
// unit names (codes of IOrbis::GetUnit; any other code names millimetres)
// and the PMI classification of annotations.
//
//   WCHAR unit[64];  ksui::GetUnitName(12, unit, 64);       // "Inches"
//   BYTE code = ksui::GetPmiTypeCode(annotation);          // 1 for "geometric tolerance"
#pragma once

#include "platform/base/types.h"

struct IKS_Annotation;

namespace ksui {

inline constexpr BYTE kPmiUnknownType = 255;

// Empties the buffer, then copies at most `length` - 1 characters.
void GetUnitName(LONG code, WCHAR* buffer, size_t length);
// The type name without case: "Datum" 0, "Geometric Tolerance" 1,
// "Dimension" 2, "Note" 3, "Surface Finish" 4, anything else 255.
BYTE GetPmiTypeCode(IKS_Annotation* annotation);
// For a geometric tolerance, its characteristic's category (form,
// profile, orientation, location, runout or other); an empty buffer for
// other annotations.
void GetToleranceCategoryName(IKS_Annotation* annotation, WCHAR* buffer, size_t length);

}  // namespace ksui
