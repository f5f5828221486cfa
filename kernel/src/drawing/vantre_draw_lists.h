// VantreDrawLists: what one collecting pass over the node tree drew, kept
// per scene so that later frames replay it without walking the tree.
//
// A collection pass walks the tree with a lists pointer; each part or
// element decides from its look where it goes (VantrePart::Draw and the
// element Draw operations) and records a VantreDrawEntry:
//   opaque       drawn during the pass as well;
//   translucent  meshes with opacity below 0.96, drawn after the pass;
//   onTop        bit 0x80 (highlighted), drawn over a cleared depth buffer;
//   redraw       meshes with bit 0x40, drawn once more after everything.
//
//   lists.Clear();                       // any change of what is drawn
//   root.Draw(r, I, I, 0, &lists, false);
//   lists.DrawTranslucent(r); lists.DrawOnTop(r); lists.DrawRedraw(r);
//   ...next frame: if (lists.Cached()) lists.Draw(r);
//
// Entries point at parts, elements and appearance records: they stay valid
// only because every change of the scene empties the lists (the scene's
// SceneChanged) before a part, element or appearance can go away.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kernel/src/math/vantre_bbox.h"
#include "kernel/src/math/vantre_matrix.h"
#include "kernel/src/parts/vantre_appearance.h"
#include "platform/base/wstr.h"

struct IKSGraphics;
class VantrePart;
class VantreBasicElement;
struct VantreCameraParams;

class VantreDrawEntry {
 public:
  VantreDrawEntry(VantrePart* part, VantreBasicElement* element, uint32_t drawFlag, const VantreBBox* box,
                  const VantreMatrix& transform, const ks::wstring& instance, const VantreAppearance* look);

  // The part (full detail) or the element, under the entry's matrix.
  void Draw(IKSGraphics& r) const;
  // Parts smaller than a fifth of the scene are measured on the screen:
  // left out at or below `threshold` pixels, coarser levels below five
  // and three times it. Everything else draws as Draw does.
  void DrawWithLod(IKSGraphics& r, float sceneSize, float threshold) const;
  void DrawSectionProfile(IKSGraphics& r) const;
  // Asks the cache for what Draw reads outside the entry (no effect on
  // what is drawn).
  void Prefetch() const;

  VantrePart* part() const { return part_; }
  VantreBasicElement* element() const { return element_; }
  const ks::wstring& instance() const { return instance_; }
  const VantreMatrix* transform() const { return transform_.get(); }
  const VantreAppearance* appearance() const { return appearance_; }
  const VantreBBox& box() const { return box_; }
  uint32_t drawFlag() const { return drawFlag_; }
  // A disabled entry draws nothing.
  void SetEnabled(bool on) { enabled_ = on; }

 private:
  void DrawAtLevel(IKSGraphics& r, int level) const;

  VantrePart* part_;
  VantreBasicElement* element_;
  VantreBBox box_;
  uint32_t drawFlag_;
  ks::wstring instance_;
  std::unique_ptr<VantreMatrix> transform_;  // none: identity
  // The element's look, or for a part drawn by one call its first mesh's.
  const VantreAppearance* appearance_;
  bool enabled_ = true;
};

class VantreDrawLists {
 public:
  enum List { kOpaque, kTranslucent, kOnTop, kRedraw };

  // The size threshold of interactive frames: 220 / screen pixels per mm.
  VantreDrawLists();

  void Clear();
  // Cached when any of the first three lists holds an entry.
  bool Cached() const;
  size_t Count(List list) const { return lists_[list].size(); }
  const std::vector<VantreDrawEntry>& Entries(List list) const { return lists_[list]; }
  float sizeThreshold() const { return sizeThreshold_; }

  // The transform is copied unless it is the identity; box may be null.
  void Add(List list, VantrePart* part, VantreBasicElement* element, uint32_t drawFlag, const VantreBBox* box,
           const VantreMatrix& transform, const ks::wstring& instance, const VantreAppearance* look);

  // Full replay: opaque, translucent, onTop (over a cleared depth buffer),
  // then redraw.
  void Draw(IKSGraphics& r) const;
  // Replay while the view moves: speed 0 is the full replay; otherwise
  // opaque and translucent go through the size-limited replay with the
  // threshold sizeThreshold x (speed / 20 + 1) (exactly sizeThreshold for 1).
  void Draw(IKSGraphics& r, const VantreBBox& sceneBox, const VantreCameraParams& camera, long speed) const;
  void DrawTranslucent(IKSGraphics& r) const { Replay(r, kTranslucent); }
  void DrawOnTop(IKSGraphics& r) const;
  void DrawRedraw(IKSGraphics& r) const { Replay(r, kRedraw); }

 private:
  void Replay(IKSGraphics& r, List list) const;

  std::vector<VantreDrawEntry> lists_[4];
  float sizeThreshold_;
};
