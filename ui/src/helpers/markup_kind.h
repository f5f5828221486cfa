// A 3D markup's kind interface (IKS_MarkupDistance, IKS_MarkupNote, ...):
// null when the markup is null or of another kind; and the interface type
// of a kind code, for code that does the same on every kind.
//
//   if (auto note = ksui::MarkupKindInterface<IKS_MarkupNote>(markup)) note->get_Text(text.Out());
//   ksui::WithMarkupKindType(code, [&](auto* type) {
//     using Kind = std::remove_pointer_t<decltype(type)>;
//     if (auto kind = ksui::MarkupKindInterface<Kind>(markup)) kind->get_text(text.Out());
//   });
#pragma once

#include "markups/iks_markup.h"
#include "markups/iks_markup_3pt_angle.h"
#include "markups/iks_markup_3pt_circle.h"
#include "markups/iks_markup_bound_box.h"
#include "markups/iks_markup_distance.h"
#include "markups/iks_markup_draft_angle.h"
#include "markups/iks_markup_free_edge.h"
#include "markups/iks_markup_mass_properties.h"
#include "markups/iks_markup_note.h"
#include "markups/iks_markup_note2d.h"
#include "markups/iks_markup_vertex.h"
#include "platform/com/comptr.h"

namespace ksui {

template <class Kind>
ks::ComPtr<Kind> MarkupKindInterface(IKS_Markup* markup) {
  ks::ComPtr<Kind> kind;
  if (markup && FAILED(markup->QueryInterface(ks::IidOf<Kind>(), kind.PutVoid()))) kind.Reset();
  return kind;
}

// Calls `action` with a null pointer of the kind interface's type of the
// code (1 note, 2 distance, 3 three-point angle, 4 screen note, 5 vertex,
// 6 three-point circle, 7 bounding box, 8 mass properties, 9 two-point
// draft angle, 12 free edge); false, without a call, for another code.
template <class Action>
bool WithMarkupKindType(int code, Action&& action) {
  switch (code) {
    case 1: action(static_cast<IKS_MarkupNote*>(nullptr)); return true;
    case 2: action(static_cast<IKS_MarkupDistance*>(nullptr)); return true;
    case 3: action(static_cast<IKS_Markup3PtAngle*>(nullptr)); return true;
    case 4: action(static_cast<IKS_MarkupNote2D*>(nullptr)); return true;
    case 5: action(static_cast<IKS_MarkupVertex*>(nullptr)); return true;
    case 6: action(static_cast<IKS_Markup3PtCircle*>(nullptr)); return true;
    case 7: action(static_cast<IKS_MarkupBoundBox*>(nullptr)); return true;
    case 8: action(static_cast<IKS_MarkupMassProperties*>(nullptr)); return true;
    case 9: action(static_cast<IKS_Markup2PtDraftAngle*>(nullptr)); return true;
    case 12: action(static_cast<IKS_MarkupFreeEdge*>(nullptr)); return true;
    default: return false;
  }
}

}  // namespace ksui
