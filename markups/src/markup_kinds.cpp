/*
 * Maps kind names to a class id and a creation function through one static table. A lookup
 * normalizes the caller's name, scans the table in order and returns a pointer into it, which
 * stays valid for the life of the module and must not be freed. Creation happens only when the
 * caller invokes the entry's function.
 */
#include "markups/src/markup_kinds.h"

#include "markups/ombra_ids.h"
#include "markups/src/kinds/markup_3pt_angle.h"
#include "markups/src/kinds/markup_3pt_circle.h"
#include "markups/src/kinds/markup_bound_box.h"
#include "markups/src/kinds/markup_distance.h"
#include "markups/src/kinds/markup_draft_angle.h"
#include "markups/src/kinds/markup_free_edge.h"
#include "markups/src/kinds/markup_mass_properties.h"
#include "markups/src/kinds/markup_note.h"
#include "markups/src/kinds/markup_note2d.h"
#include "markups/src/kinds/markup_vertex.h"
#include "platform/com/comobject.h"

namespace ombra {
namespace {

// Each instantiation has the plain function signature that the table's create member takes.
template <class Kind>
HRESULT CreateKind(IUnknown** markup) {
  return ks::CreateComObject<Kind>(ks::IidOf<IUnknown>(), reinterpret_cast<void**>(markup));
}

// Names here must be lower case, since a lookup lowers only the caller's text. "sceneextents" and
// "boundbox" share one class, so a class id does not identify a single name.
const MarkupKind kMarkupKinds[] = {
    {u"note", &CLSID_KS_MarkupNote, CreateKind<KS_MarkupNote>},
    {u"distance", &CLSID_KS_MarkupDistance, CreateKind<KS_MarkupDistance>},
    {u"3ptangle", &CLSID_KS_Markup3PtAngle, CreateKind<KS_Markup3PtAngle>},
    {u"note2d", &CLSID_KS_MarkupNote2D, CreateKind<KS_MarkupNote2D>},
    {u"vertex", &CLSID_KS_MarkupVertex, CreateKind<KS_MarkupVertex>},
    {u"3ptcircle", &CLSID_KS_Markup3PtCircle, CreateKind<KS_Markup3PtCircle>},
    {u"boundbox", &CLSID_KS_MarkupBoundBox, CreateKind<KS_MarkupBoundBox>},
    {u"massproperties", &CLSID_KS_MarkupMassProperties, CreateKind<KS_MarkupMassProperties>},
    {u"sceneextents", &CLSID_KS_MarkupBoundBox, CreateKind<KS_MarkupBoundBox>},
    {u"2ptdraftangle", &CLSID_KS_Markup2PtDraftAngle, CreateKind<KS_Markup2PtDraftAngle>},
    {u"freeedge", &CLSID_KS_MarkupFreeEdge, CreateKind<KS_MarkupFreeEdge>},
};

}  // namespace

const MarkupKind* FindMarkupKind(ks::wstring_view name) {
  ks::wstring lower(name.substr(0, 259));
  // Only A to Z are folded, independent of locale: "Note2D" becomes "note2d" and matches.
  for (char16_t& c : lower)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  for (const MarkupKind& kind : kMarkupKinds)
    if (lower == kind.name) return &kind;
  return nullptr;
}

}  // namespace ombra
