#include "markups/src/markup_kinds.h"

#include "markups/ombra_ids.h"
#include "markups/src/markup_bound_box.h"
#include "markups/src/markup_distance.h"
#include "markups/src/markup_mass_properties.h"
#include "platform/com/comobject.h"

namespace ombra {
namespace {

HRESULT CreateDistance(IUnknown** markup) {
  return ks::CreateComObject<KS_MarkupDistance>(ks::IidOf<IUnknown>(), reinterpret_cast<void**>(markup));
}

HRESULT CreateBoundBox(IUnknown** markup) {
  return ks::CreateComObject<KS_MarkupBoundBox>(ks::IidOf<IUnknown>(), reinterpret_cast<void**>(markup));
}

HRESULT CreateMassProperties(IUnknown** markup) {
  return ks::CreateComObject<KS_MarkupMassProperties>(ks::IidOf<IUnknown>(), reinterpret_cast<void**>(markup));
}

const MarkupKind kMarkupKinds[] = {
    {u"note", &CLSID_KS_MarkupNote, nullptr},
    {u"distance", &CLSID_KS_MarkupDistance, CreateDistance},
    {u"3ptangle", &CLSID_KS_Markup3PtAngle, nullptr},
    {u"note2d", &CLSID_KS_MarkupNote2D, nullptr},
    {u"vertex", &CLSID_KS_MarkupVertex, nullptr},
    {u"3ptcircle", &CLSID_KS_Markup3PtCircle, nullptr},
    {u"boundbox", &CLSID_KS_MarkupBoundBox, CreateBoundBox},
    {u"massproperties", &CLSID_KS_MarkupMassProperties, CreateMassProperties},
    {u"sceneextents", &CLSID_KS_MarkupBoundBox, CreateBoundBox},
    {u"2ptdraftangle", &CLSID_KS_Markup2PtDraftAngle, nullptr},
    {u"freeedge", &CLSID_KS_MarkupFreeEdge, nullptr},
};

}  // namespace

const MarkupKind* FindMarkupKind(ks::wstring_view name) {
  ks::wstring lower(name.substr(0, 259));
  for (char16_t& c : lower)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  for (const MarkupKind& kind : kMarkupKinds)
    if (lower == kind.name) return &kind;
  return nullptr;
}

}  // namespace ombra
