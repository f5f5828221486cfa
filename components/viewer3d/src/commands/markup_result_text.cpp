/*
 * The kind is read through the interface common to the markups, then the same object is queried
 * again for the interface belonging to that kind, whose text is copied out. A failure at either
 * stage gives an empty string rather than an error, and the runner then shows the results pane
 * with that empty text.
 */
#include "components/viewer3d/src/commands/markup_result_text.h"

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
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"

namespace ksviewer {
namespace {

// A template because get_text is called through a different interface for each kind. The query
// also guards the cast: a markup that reports kind 2 but does not offer IKS_MarkupDistance yields
// an empty text.
template <class Face>
ks::wstring KindText(IUnknown* markup) {
  ks::ComPtr<Face> face;
  if (FAILED(markup->QueryInterface(ks::IidOf<Face>(), face.PutVoid())) || !face) return {};
  BSTR text = nullptr;
  if (FAILED(face->get_text(&text)) || !text) return {};
  // The view only borrows the characters, so they are copied before the string, which the caller
  // owns, is freed.
  ks::wstring result(ks::BstrView(text));
  SysFreeString(text);
  return result;
}

}  // namespace

ks::wstring MarkupResultText(IUnknown* markup) {
  if (!markup) return {};
  ks::ComPtr<IKS_Markup> common;
  if (FAILED(markup->QueryInterface(ks::IidOf<IKS_Markup>(), common.PutVoid())) || !common) return {};
  SHORT kind = 0;
  if (FAILED(common->type(&kind))) return {};
  switch (kind) {
    case 1: return KindText<IKS_MarkupNote>(markup);
    case 2: return KindText<IKS_MarkupDistance>(markup);
    case 3: return KindText<IKS_Markup3PtAngle>(markup);
    case 4: return KindText<IKS_MarkupNote2D>(markup);
    case 5: return KindText<IKS_MarkupVertex>(markup);
    case 6: return KindText<IKS_Markup3PtCircle>(markup);
    case 7: return KindText<IKS_MarkupBoundBox>(markup);
    case 8: return KindText<IKS_MarkupMassProperties>(markup);
    case 9: return KindText<IKS_Markup2PtDraftAngle>(markup);
    case 12: return KindText<IKS_MarkupFreeEdge>(markup);
    default: return {};
  }
}

}  // namespace ksviewer
