// Drawing of the line and point elements, and the section clip plane every
// element hands to the renderer.
#include "kernel/src/drawing/ksg_call.h"
#include "kernel/src/drawing/vantre_draw_lists.h"
#include "kernel/src/parts/vantre_point_set.h"
#include "kernel/src/parts/vantre_polyline.h"

using vantre::Ksg;
using vantre::KsgColour;
using vantre::Unpack;

namespace {

constexpr uint32_t kShown = 0x1000;
constexpr uint32_t kHighlighted = 0x80;
// Two bits, 0x40000 and 0x800; SectionOn asks for both, so one of them alone leaves the element
// uncut.
constexpr uint32_t kSection = 0x40800;
constexpr UINT kLineAttributes = KSG_CURRENT_ATTRIB | KSG_LINE_ATTRIB | KSG_LIGHTING_ATTRIB;  // 69

bool SectionOn(uint32_t f) { return (f & kSection) == kSection; }

// Highlighted yellow, else External (black for a white element while printing).
void LineColour(IKSGraphics& r, const VantreAppearance& a, uint32_t printing) {
  // The highlight is tested first, so it also wins while printing. The white test masks off the
  // top byte, which is no part of the colour.
  if (a.RenderMode & kHighlighted) {
    Ksg(r.AddColor(230.0f / 255.0f, 230.0f / 255.0f, 25.0f / 255.0f));
  } else if (printing && (a.External & 0xFFFFFF) == 0xFFFFFF) {
    Ksg(r.AddColor(0, 0, 0));
  } else {
    const KsgColour c = Unpack(a.External);
    Ksg(r.AddColor(c.r, c.g, c.b));
  }
}

// Records the element without part or box, so the size-limited replay draws it in full at any
// size. The entry keeps the address of the look, which therefore has to outlive the lists.
void Record(VantreDrawLists& lists, VantreBasicElement* e, uint32_t winding, const VantreMatrix& m,
            const ks::wstring& key, const VantreAppearance& a) {
  lists.Add((a.RenderMode & kHighlighted) ? VantreDrawLists::kOnTop : VantreDrawLists::kOpaque, nullptr, e,
            winding, nullptr, m, key, &a);
}

struct Stipple {
  USHORT pattern;
  int factor;
};

// Codes 2 and 15 hide their segment; codes past the table (and 3 to 10) are solid.
constexpr Stipple kStipples[22] = {
    {0xFFFF, 1}, {0x3333, 1}, {0, 0},      {0xFFFF, 1}, {0xFFFF, 1}, {0xFFFF, 1}, {0xFFFF, 1}, {0xFFFF, 1},
    {0xFFFF, 1}, {0xFFFF, 1}, {0xFFFF, 1}, {0xFFC0, 1}, {0xC630, 1}, {0xFC30, 2}, {0xC223, 2}, {0, 0},
    {0xEDB7, 2}, {0xFE38, 2}, {0xF924, 3}, {0xFF24, 2}, {0xF3C8, 2}, {0xFCCC, 4}};

}  // namespace

// Brings the section plane into the element's own coordinates through the inverse of m, and
// normalises again because that matrix may scale. The offset d makes n.x*x + n.y*y + n.z*z + d
// zero at the section point: normal (0, 0, 1) and point (0, 0, 5) give d = -5.
void VantreBasicElement::EnableClipPlane(IKSGraphics& r, const VantreMatrix& m) const {
  VantreVector n = sectionNormal_;
  n.TransformDirectionByInverse(m);
  n.Normalize();
  VantreVector p = sectionPoint_;
  p.TransformPointByInverse(m);
  const double d = -(static_cast<double>(n.x) * p.x + static_cast<double>(n.y) * p.y +
                     static_cast<double>(n.z) * p.z);
  Ksg(r.EnableClipPlane(n.x, n.y, n.z, d));
}

// Returns true for a hidden code and then leaves the renderer's pattern as it was, so the caller
// has to deal with that case itself.
bool VantrePolyLine::ApplyStipple(IKSGraphics& r, uint8_t code) {
  if (code == 2 || code == 15) return true;
  const Stipple s = code < 22 ? kStipples[code] : Stipple{0xFFFF, 1};
  Ksg(r.SetLineStipple(s.pattern, s.factor));
  return false;
}

void VantrePolyLine::Draw(IKSGraphics& r, const ks::wstring& key, uint32_t winding, const VantreMatrix& m,
                          VantreDrawLists* lists, const VantreAppearance* look) {
  const VantreAppearance& a = look ? *look : GetAppearance(key);
  const uint32_t f = a.RenderMode;
  // Leaves before anything is pushed, which keeps the attribute stack balanced. The check for two
  // points also protects points_[1] and the unsigned n - 1 below.
  if (!(f & kShown) || !(f & 0x200000) || pointCount_ < 2 || points_.size() < 2) return;
  if (lists) {
    Record(*lists, this, winding, m, key, a);
    // Opaque entries are drawn by the collecting pass itself; on-top ones later.
    if (f & kHighlighted) return;
  }
  Ksg(r.PushAttributes(kLineAttributes));
  Ksg(r.EnableRenderState(KSG_LINE_STIPPLE));
  Ksg(r.DisableRenderState(KSG_LIGHTING));
  LineColour(r, a, printingStatus());
  Ksg(r.SetLineWidth(1.0f));
  if (SectionOn(f)) EnableClipPlane(r, m);
  // Strips: a change of code closes the strip at the changing point and
  // opens a new one there; a hidden code opens it one point later.
  Ksg(r.EnableRenderState(KSG_LINE_STIPPLE));
  Ksg(r.SetLineWidth(1.0f));
  const size_t n = points_.size();
  auto add = [&](size_t i) {
    const VantreVector& p = points_[i].point;
    Ksg(r.AddVertex(p.x, p.y, p.z));
  };
  // A segment takes the code of its end point, so the first pattern comes from point 1, not point
  // 0.
  if (ApplyStipple(r, points_[1].code)) Ksg(r.SetLineStipple(0, 1));
  Ksg(r.BeginPrimitives(KSG_LINE_STRIP));
  size_t i = 0;
  while (i < n - 1) {
    add(i);
    // Codes 0, 0, 1, 1 give a strip of points 0 and 1 in pattern 0, then one of points 1, 2 and 3
    // in pattern 1; point 1 is sent twice so that no gap opens.
    if (points_[i].code != points_[i + 1].code) {
      Ksg(r.EndPrimitives());
      if (ApplyStipple(r, points_[i + 1].code)) ++i;
      Ksg(r.BeginPrimitives(KSG_LINE_STRIP));
      add(i);
    }
    ++i;
  }
  // The loop normally ends at n - 1 with the last point still to be sent. After a hidden last
  // segment i is n and that point has already been added, so the test prevents a read past the
  // end.
  if (i <= n - 1) add(i);
  Ksg(r.EndPrimitives());
  // Any one of the bits 0x400, 0x100 and 0x20 is enough to mark the points as well, whatever their
  // codes.
  if (f & 0x520) {
    Ksg(r.SetPointSize(2.0f));
    Ksg(r.BeginPrimitives(KSG_POINTS));
    for (size_t k = 0; k < n; ++k) add(k);
    Ksg(r.EndPrimitives());
  }
  // The pushed attributes cover only the current, line and lighting groups, so the clip plane is
  // turned off by hand; otherwise it would go on cutting what is drawn next.
  if (SectionOn(f)) Ksg(r.DisableRenderState(KSG_CLIP_PLANE));
  Ksg(r.PopAttributes());
}

void VantrePointSet::Draw(IKSGraphics& r, const ks::wstring& key, uint32_t winding, const VantreMatrix& m,
                          VantreDrawLists* lists, const VantreAppearance* look) {
  const VantreAppearance& a = look ? *look : GetAppearance(key);
  const uint32_t f = a.RenderMode;
  if (!(f & kShown) || !(f & 0x400000) || !drawEnabled_ || points_.empty()) return;
  if (lists) {
    Record(*lists, this, winding, m, key, a);
    // A highlighted set is only recorded here; the on-top replay calls this method again without
    // lists and draws it.
    if (f & kHighlighted) return;
  }
  Ksg(r.PushAttributes(kLineAttributes));
  Ksg(r.DisableRenderState(KSG_LIGHTING));
  LineColour(r, a, printingStatus());
  if (SectionOn(f)) EnableClipPlane(r, m);
  Ksg(r.SetPointSize(1.0f));
  Ksg(r.BeginPrimitives(KSG_POINTS));
  for (const VantreVector& p : points_) Ksg(r.AddVertex(p.x, p.y, p.z));
  Ksg(r.EndPrimitives());
  if (SectionOn(f)) Ksg(r.DisableRenderState(KSG_CLIP_PLANE));
  Ksg(r.PopAttributes());
}
