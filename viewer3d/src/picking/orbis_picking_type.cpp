// PickingType: what the next click picks, chosen by name. Some names are
// taken only in their listed spellings, others in any case; anything else
// picks nothing. Points, parts, markups and PMI draw the scene in plain
// shading while they are picked (points with the vertices shown, when the
// settings say so); going back to none from a code that collects picks
// empties them.
#include <algorithm>

#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/picking/orbis_picking_codes.h"

namespace orbis3d::picking_detail {
namespace {

constexpr size_t kMaxNameLength = 240;
constexpr int kRootId = -1;
constexpr ULONG kVerticesRenderBit = 1024;
constexpr const WCHAR* kRootNode = u"0";

struct Spelling {
  const char16_t* name;
  bool anyCase;  // else only this spelling, its lower- and its upper-case form
  int code;
};

// In the order they are compared.
constexpr Spelling kSpellings[] = {
    {u"None", false, orbis3d::kPickNone},
    {u"referenceframes", true, orbis3d::kPickReferenceFrames},
    {u"referenceframe", true, orbis3d::kPickReferenceFrames},
    {u"screenpoints", true, orbis3d::kPickScreenPoints},
    {u"partpoints", true, orbis3d::kPickPartPoints},
    {u"StraightEdges", false, orbis3d::kPickStraightEdges},
    {u"Arc", false, orbis3d::kPickArcs},
    {u"Edges", false, orbis3d::kPickEdges},
    {u"Points", false, orbis3d::kPickPoints},
    {u"Parts", false, orbis3d::kPickParts},
    {u"Markup", false, orbis3d::kPickMarkup},
    {u"Pmi", false, orbis3d::kPickPmi},
    {u"freeformedge", true, orbis3d::kPickFreeFormEdge},
    {u"lastfreeformedge", true, orbis3d::kPickLastFreeFormEdge},
    {u"coplanarfreeformedge", true, orbis3d::kPickCoplanarFreeFormEdge},
};

ks::wstring Cased(ks::wstring_view text, bool upper) {
  ks::wstring out(text);
  for (char16_t& c : out) {
    if (upper && c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
    if (!upper && c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  }
  return out;
}

bool Matches(ks::wstring_view name, const Spelling& spelling) {
  if (spelling.anyCase) return Cased(name, false) == spelling.name;
  return name == spelling.name || name == Cased(spelling.name, false) || name == Cased(spelling.name, true);
}

// The codes whose end (back to none) resets the shading and the picks.
bool CollectsPicks(int code) {
  using namespace orbis3d;
  return code == kPickNone || code == kPickPoints || code == kPickParts || code == kPickStraightEdges ||
         code == kPickArcs || code == kPickScreenPoints || code == kPickPmi;
}

}  // namespace

int PickingCodeOf(ks::wstring_view name) {
  name = name.substr(0, kMaxNameLength);
  for (const Spelling& spelling : kSpellings)
    if (Matches(name, spelling)) return spelling.code;
  return orbis3d::kPickNone;
}

}  // namespace orbis3d::picking_detail

namespace opd = orbis3d::picking_detail;

HRESULT Orbis::PickingType(BSTR pickTypeName) {
  if (EventsFrozen()) return S_OK;
  const int previous = input_.pickingType;
  const int code = opd::PickingCodeOf(ks::BstrView(pickTypeName));
  if (code == orbis3d::kPickNone) {
    if (opd::CollectsPicks(previous)) {
      if (scene_) {
        scene_->SetOptionsShadeMode(opd::kRootId, 0);
        scene_->RemoveEntityRenderMode(opd::kRootNode, 0, opd::kVerticesRenderBit, false);
      }
      ClearPickResults();
    }
    pendingPick_ = 0;
  } else if (code == orbis3d::kPickPoints) {
    if (scene_) {
      scene_->SetOptionsShadeMode(opd::kRootId, 0);
      if (settings_.verticesOnPicking) {
        scene_->SetOptionsShadeMode(opd::kRootId, 2);
        scene_->ApplyEntityRenderMode(opd::kRootNode, 0, opd::kVerticesRenderBit, false);
      } else {
        scene_->RemoveEntityRenderMode(opd::kRootNode, 0, opd::kVerticesRenderBit, false);
      }
    }
  } else if (code == orbis3d::kPickParts || code == orbis3d::kPickMarkup || code == orbis3d::kPickPmi) {
    if (scene_) scene_->SetOptionsShadeMode(opd::kRootId, 0);
  }
  input_.pickingType = code;
  FastRedraw();
  UpdateCursor(mouse_.x, mouse_.y);
  return S_OK;
}
