// PickingType: what the next click picks, chosen by name. Some names are
// taken only in their listed spellings, others in any case; anything else
// picks nothing. Points, parts, markups and PMI draw the scene in plain
// shading while they are picked (points with the vertices shown, when the
// settings say so); going back to none from a code that collects picks
// empties them.
#include <algorithm>

#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"

namespace orbis3d::picking_detail {
namespace {

constexpr size_t kMaxNameLength = 240;
constexpr int kRootId = -1;
constexpr ULONG kVerticesRenderBit = 1024;
constexpr const WCHAR* kRootNode = u"0";

enum PickingCode {
  kNone = 0,
  kPoints = 1,
  kParts = 2,
  kMarkup = 4,
  kStraightEdges = 8,
  kArcs = 16,
  kEdges = 32,
  kPartPoints = 64,
  kScreenPoints = 128,
  kReferenceFrames = 256,
  kPmi = 512,
  kFreeFormEdge = 1024,
  kLastFreeFormEdge = 2048,
  kCoplanarFreeFormEdge = 4096,
};

struct Spelling {
  const char16_t* name;
  bool anyCase;  // else only this spelling, its lower- and its upper-case form
  int code;
};

// In the order they are compared.
constexpr Spelling kSpellings[] = {
    {u"None", false, kNone},
    {u"referenceframes", true, kReferenceFrames},
    {u"referenceframe", true, kReferenceFrames},
    {u"screenpoints", true, kScreenPoints},
    {u"partpoints", true, kPartPoints},
    {u"StraightEdges", false, kStraightEdges},
    {u"Arc", false, kArcs},
    {u"Edges", false, kEdges},
    {u"Points", false, kPoints},
    {u"Parts", false, kParts},
    {u"Markup", false, kMarkup},
    {u"Pmi", false, kPmi},
    {u"freeformedge", true, kFreeFormEdge},
    {u"lastfreeformedge", true, kLastFreeFormEdge},
    {u"coplanarfreeformedge", true, kCoplanarFreeFormEdge},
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
  return code == kNone || code == kPoints || code == kParts || code == kStraightEdges || code == kArcs ||
         code == kScreenPoints || code == kPmi;
}

}  // namespace

int PickingCodeOf(ks::wstring_view name) {
  name = name.substr(0, kMaxNameLength);
  for (const Spelling& spelling : kSpellings)
    if (Matches(name, spelling)) return spelling.code;
  return kNone;
}

}  // namespace orbis3d::picking_detail

namespace opd = orbis3d::picking_detail;

HRESULT Orbis::PickingType(BSTR pickTypeName) {
  if (EventsFrozen()) return S_OK;
  const int previous = input_.pickingType;
  const int code = opd::PickingCodeOf(ks::BstrView(pickTypeName));
  if (code == opd::kNone) {
    if (opd::CollectsPicks(previous)) {
      if (scene_) {
        scene_->SetOptionsShadeMode(opd::kRootId, 0);
        scene_->RemoveEntityRenderMode(opd::kRootNode, 0, opd::kVerticesRenderBit, false);
      }
      ClearPickResults();
    }
    pendingPick_ = 0;
  } else if (code == opd::kPoints) {
    if (scene_) {
      scene_->SetOptionsShadeMode(opd::kRootId, 0);
      if (settings_.verticesOnPicking) {
        scene_->SetOptionsShadeMode(opd::kRootId, 2);
        scene_->ApplyEntityRenderMode(opd::kRootNode, 0, opd::kVerticesRenderBit, false);
      } else {
        scene_->RemoveEntityRenderMode(opd::kRootNode, 0, opd::kVerticesRenderBit, false);
      }
    }
  } else if (code == opd::kParts || code == opd::kMarkup || code == opd::kPmi) {
    if (scene_) scene_->SetOptionsShadeMode(opd::kRootId, 0);
  }
  input_.pickingType = code;
  FastRedraw();
  UpdateCursor(mouse_.x, mouse_.y);
  return S_OK;
}
