/*
 * Records what a collecting pass found visible and replays it in a fixed order: opaque,
 * translucent, on top, redraw. Each entry pushes its own matrix, draws its part or element with a
 * null lists pointer, so that a replay records nothing again, and pops the matrix. While the view
 * moves, the opaque and translucent entries go through a size test that can coarsen or drop a
 * part; the other two lists are replayed in full.
 */
#include "kernel/src/drawing/vantre_draw_lists.h"

#include <algorithm>
#include <cmath>

#include "kernel/src/drawing/ksg_call.h"
#include "kernel/src/parts/vantre_basic_element.h"
#include "kernel/src/parts/vantre_part.h"
#include "platform/base/screen_metrics.h"

using vantre::Ksg;
using vantre::KsgMatrixBracket;
using vantre::ScreenDiagonal;

namespace {

// One shared identity for entries that store no matrix, so that the draw calls can take a
// reference in either case.
const VantreMatrix& Identity() {
  static const VantreMatrix identity;
  return identity;
}

// Entries lie in order, but the parts and looks they point at are spread
// over the heap: asking for them a few entries ahead overlaps the cache
// misses of a large scene instead of taking them one after the other.
constexpr size_t kPrefetchAhead = 8;

}  // namespace

VantreDrawEntry::VantreDrawEntry(VantrePart* part, VantreBasicElement* element, uint32_t drawFlag,
                                 const VantreBBox* box, const VantreMatrix& transform, const ks::wstring& instance,
                                 const VantreAppearance* look)
    : part_(part), element_(element), drawFlag_(drawFlag), instance_(instance), appearance_(look) {
  if (box) box_ = *box;
  // A null transform_ stands for the identity; it saves both the allocation and the matrix push on
  // replay.
  if (!transform.IsIdentity()) transform_ = std::make_unique<VantreMatrix>(transform);
}

// The part takes precedence over the element. A part with a recorded look is drawn by the single
// call, unless a coarser level is asked for and the part has levels of its own; then, as without a
// look, the part's Draw chooses by level.
void VantreDrawEntry::DrawAtLevel(IKSGraphics& r, int level) const {
  KsgMatrixBracket bracket(r, transform_ ? transform_->m() : nullptr);
  const VantreMatrix& m = transform_ ? *transform_ : Identity();
  // A part without levels of detail draws its own geometry at every level,
  // so its entry's one-call look serves the size-limited replay as well.
  if (part_ && appearance_ && (level == 0 || part_->levels().empty())) {
    part_->DrawSingleCall(r, instance_, m, drawFlag_, *appearance_);
  } else if (part_) {
    part_->Draw(r, instance_, m, drawFlag_, box_, nullptr, level);
  } else if (element_) {
    element_->Draw(r, instance_, drawFlag_, m, nullptr, appearance_);
  }
  // Closed by hand because the destructor pops nothing; without this call the matrix would stay on
  // the stack for the next entry.
  bracket.Close();
}

void VantreDrawEntry::Prefetch() const {
  if (part_) {
    __builtin_prefetch(part_);
    __builtin_prefetch(&part_->renderIndices());
  }
  if (element_) __builtin_prefetch(element_);
  if (appearance_) __builtin_prefetch(appearance_);
}

void VantreDrawEntry::Draw(IKSGraphics& r) const {
  if (enabled_) DrawAtLevel(r, 0);
}

void VantreDrawEntry::DrawWithLod(IKSGraphics& r, float sceneSize, float threshold) const {
  if (!enabled_) return;
  // The comparison is negated so that a scene of size zero also ends here: the quotient is then
  // infinite or NaN, and neither is below 0.2.
  if (box_.IsEmpty() || !part_ || !(box_.Diagonal() / sceneSize < 0.2f)) {
    DrawAtLevel(r, 0);
    return;
  }
  // The box is kept in scene coordinates, so it is projected before the
  // entry's own matrix is pushed.
  const double m = ScreenDiagonal(r, box_);
  if (m <= threshold) return;
  // With a threshold of 50 pixels, a diagonal of 260 draws level 0, 200 draws level 1, 120 draws
  // level 2, and 50 has already been left out above.
  DrawAtLevel(r, m > 5.0 * threshold ? 0 : m > 3.0 * threshold ? 1 : 2);
}

void VantreDrawEntry::DrawSectionProfile(IKSGraphics& r) const {
  if (!enabled_) return;
  KsgMatrixBracket bracket(r, transform_ ? transform_->m() : nullptr);
  const VantreMatrix& m = transform_ ? *transform_ : Identity();
  if (part_) {
    part_->ForEachElement([&](VantreBasicElement& e) { e.DrawSectionProfile(r, instance_, m); });
  } else if (element_) {
    element_->DrawSectionProfile(r, instance_, m);
  }
  bracket.Close();
}

VantreDrawLists::VantreDrawLists() : sizeThreshold_(220.0f / ks::ScreenPixelsPerMillimetre()) {}

void VantreDrawLists::Clear() {
  for (auto& list : lists_) list.clear();
}

bool VantreDrawLists::Cached() const {
  return !lists_[kOpaque].empty() || !lists_[kTranslucent].empty() || !lists_[kOnTop].empty();
}

void VantreDrawLists::Add(List list, VantrePart* part, VantreBasicElement* element, uint32_t drawFlag,
                          const VantreBBox* box, const VantreMatrix& transform, const ks::wstring& instance,
                          const VantreAppearance* look) {
  lists_[list].emplace_back(part, element, drawFlag, box, transform, instance, look);
}

void VantreDrawLists::Replay(IKSGraphics& r, List list) const {
  const std::vector<VantreDrawEntry>& entries = lists_[list];
  for (size_t i = 0; i < entries.size(); ++i) {
    // The bound keeps the look-ahead inside the list: of 10 entries, only the first two prefetch,
    // asking for entries 8 and 9.
    if (i + kPrefetchAhead < entries.size()) entries[i + kPrefetchAhead].Prefetch();
    entries[i].Draw(r);
  }
}

void VantreDrawLists::DrawOnTop(IKSGraphics& r) const {
  // With nothing on top the depth buffer is not cleared, so the redraw list that follows still
  // meets the depths of the scene.
  if (lists_[kOnTop].empty()) return;
  Ksg(r.PushAttributes(KSG_DEPTH_BUFFER_ATTRIB));
  Ksg(r.ClearBuffer(KSG_DEPTH_BUFFER));
  Replay(r, kOnTop);
  Ksg(r.PopAttributes());
}

void VantreDrawLists::Draw(IKSGraphics& r) const {
  Replay(r, kOpaque);
  Replay(r, kTranslucent);
  DrawOnTop(r);
  DrawRedraw(r);
}

void VantreDrawLists::Draw(IKSGraphics& r, const VantreBBox& sceneBox, const VantreCameraParams&,
                           long speed) const {
  if (speed == 0) {
    Draw(r);
    return;
  }
  // Speed 1 is a case of its own because the formula would give 1.05 times the threshold; speed 2
  // gives 1.1 times and speed 20 twice the threshold.
  const float threshold =
      speed == 1 ? sizeThreshold_ : (static_cast<float>(speed) / 20.0f + 1.0f) * sizeThreshold_;
  const float sceneSize = sceneBox.Diagonal();
  for (List list : {kOpaque, kTranslucent}) {
    const std::vector<VantreDrawEntry>& entries = lists_[list];
    for (size_t i = 0; i < entries.size(); ++i) {
      if (i + kPrefetchAhead < entries.size()) entries[i + kPrefetchAhead].Prefetch();
      entries[i].DrawWithLod(r, sceneSize, threshold);
    }
  }
  DrawOnTop(r);
  DrawRedraw(r);
}
