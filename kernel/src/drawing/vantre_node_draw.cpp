// Drawing of the node tree: assemblies hand their matrices down, part
// instances push their drawing matrix and let their part draw.
#include <cmath>

#include "kernel/src/drawing/ksg_call.h"
#include "kernel/src/drawing/vantre_draw_lists.h"
#include "kernel/src/nodes/vantre_assembly.h"
#include "kernel/src/nodes/vantre_part_instance.h"
#include "platform/base/screen_metrics.h"

using vantre::Ksg;
using vantre::KsgMatrixBracket;
using vantre::ScreenDiagonal;

namespace {

// Instances whose screen box diagonal is below this are left out of
// dynamic frames: 220 divided by the screen's pixels per millimetre.
float CullingThreshold() {
  static const float threshold = 220.0f / ks::ScreenPixelsPerMillimetre();
  return threshold;
}


}  // namespace

void VantreAssembly::Draw(IKSGraphics& r, const VantreMatrix& t, const VantreMatrix& e, uint32_t mirrored,
                          VantreDrawLists* lists, bool dynamic) {
  VantreMatrix t1 = MatrixOrIdentity(Slot::kTransform);
  t1.Multiply(t);
  VantreMatrix e1 = MatrixOrIdentity(Slot::kExplode);
  e1.Multiply(e);
  const uint32_t m = this->mirrored() ? !mirrored : mirrored;
  for (VantreNode* child : children_) child->Draw(r, t1, e1, m, lists, dynamic);
}

void VantrePartInstance::Draw(IKSGraphics& r, const VantreMatrix& t, const VantreMatrix& e, uint32_t mirrored,
                              VantreDrawLists* lists, bool dynamic) {
  if (!part_) return;
  // S = (own transform x T) x (own explode x E).
  VantreMatrix s = MatrixOrIdentity(Slot::kTransform);
  s.Multiply(t);
  VantreMatrix explode = MatrixOrIdentity(Slot::kExplode);
  explode.Multiply(e);
  s.Multiply(explode);
  const VantreBBox& box = BoundingBox();
  // The box is kept in scene coordinates: it is measured before the
  // instance's matrix joins the renderer's.
  if (dynamic && !box.IsEmpty() && ScreenDiagonal(r, box) < CullingThreshold()) {
    KsgMatrixBracket bracket(r, s.m());
    bracket.Close();
    return;
  }
  KsgMatrixBracket bracket(r, s.m());
  const uint32_t m = this->mirrored() ? !mirrored : mirrored;
  part_->Draw(r, guidText(), s, m, box, lists, 0);
  bracket.Close();
}
