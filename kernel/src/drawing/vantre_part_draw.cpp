// Drawing of a part for one instance: its vertex buffer in the renderer,
// the capped section pass, the collection pass into the draw lists, the
// single-call path and the section quad.
#include <cmath>

#include "kernel/src/drawing/ksg_call.h"
#include "kernel/src/drawing/vantre_draw_lists.h"
#include "kernel/src/drawing/vantre_material.h"
#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/parts/vantre_part.h"

using vantre::Ksg;
using vantre::KsgColour;
using vantre::Unpack;

namespace {

// Both bits have to be set, so tests compare the masked value with the whole constant instead of
// checking for nonzero.
constexpr uint32_t kPartDrawSection = 0x40800;
// A plain mesh has both of these bits and none of those in kNotPlain, so a single triangle call
// can draw it.
constexpr uint32_t kPlainMeshBits = 0x1000 | 0x100000;
constexpr uint32_t kNotPlain = 0xFD | 0xA4700;

bool IsMesh(const VantreBasicElement& e) { return e.GetElementType() == VantreBasicElement::kTriMesh; }

// Whether the element's look lets it draw at all: shown, its type
// displayed and, for meshes, not fully transparent.
bool Visible(VantreBasicElement& e, const ks::wstring& key) {
  const VantreAppearance& a = e.GetAppearance(key);
  static constexpr uint32_t kTypeBits[3] = {0x100000, 0x200000, 0x400000};
  const int type = e.GetElementType();
  // The range check stands before the array lookup, so a type outside 0 to 2 is reported as not
  // visible and does not index past the table.
  if (!(a.RenderMode & VantreAppearance::kShown) || type < 0 || type > 2 || !(a.RenderMode & kTypeBits[type]))
    return false;
  return type != VantreBasicElement::kTriMesh || a.Transparency > 0.005f;
}

}  // namespace

// Marks the buffers as stale, so the next Draw or DrawSingleCall uploads them again. The elements
// hold spans into renderIndices_, so these are emptied before the array is freed; otherwise they
// would point at released memory.
void VantrePart::DropRenderData() {
  renderStale_ = true;
  for (auto& e : elements_) {
    e->SetRenderIndices({});
    // The picks' index goes with the geometry the handles were made of.
    if (auto* mesh = dynamic_cast<VantreTriMesh*>(e.get())) mesh->DropPickIndex();
  }
  renderIndices_.clear();
  renderIndices_.shrink_to_fit();
}

// Only stores the values. The flag makes Draw skip the capped section pass, even for a part that
// is fully sectioned.
void VantrePart::SetUseDisplayAcc(bool on, float accuracy, const VantreBBox& sceneBox) {
  displayAcc_ = on;
  accuracy_ = accuracy;
  accBox_ = sceneBox;
}

void VantrePart::SetCameraRecord(const VantreCameraParams* camera) {
  // The pointer is kept and handed to the elements, so the record must stay alive as long as they
  // may draw with it.
  camera_ = camera;
  for (auto& e : elements_) e->SetCameraRecord(camera);
}

// Looks at elements of all types, so one curve without the section bits is enough to turn off
// capping for the part. An empty part gives true, but Draw has returned before it asks.
bool VantrePart::AllSectioned(const ks::wstring& key) {
  for (auto& e : elements_)
    if ((e->GetRenderFlags(key) & kPartDrawSection) != kPartDrawSection) return false;
  return true;
}

// Tells whether the meshes can share one material and one DrawTriangles call. Their looks must
// equal that of the first mesh and be plain and opaque. Other elements are ignored because
// DrawWithRenderHandle draws them separately; a part without meshes gives true.
bool VantrePart::UniformForRenderHandle(const ks::wstring& key) {
  const VantreAppearance* reference = nullptr;
  for (auto& e : elements_) {
    if (!IsMesh(*e)) continue;
    const VantreAppearance& a = e->GetAppearance(key);
    if (!reference) reference = &a;
    if (!a.IsEqual(*reference)) return false;
    if ((a.RenderMode & kPlainMeshBits) != kPlainMeshBits || !(a.Transparency >= 0.999f) ||
        (a.RenderMode & kNotPlain))
      return false;
  }
  return true;
}

// Decides whether the part can enter the draw lists as one entry. The three flags describe the
// first element, so they speak for the part only when the result is true.
bool VantrePart::UniformForLists(const ks::wstring& key, bool& onTop, bool& translucent, bool& redraw) {
  onTop = translucent = redraw = false;
  if (elements_.empty()) return true;
  const VantreAppearance& first = elements_.front()->GetAppearance(key);
  const uint32_t flags = first.RenderMode;
  translucent = first.Transparency < 0.96f;
  onTop = (flags & 0x80) != 0;
  redraw = (flags & 0x40) != 0;
  for (size_t i = 1; i < elements_.size(); ++i) {
    const VantreAppearance& a = elements_[i]->GetAppearance(key);
    if (a.RenderMode != flags) return false;
    if (!translucent && a.Transparency < 0.96f) return false;
  }
  return true;
}

void VantrePart::UploadRenderArrays(IKSGraphics& r) {
  // Sizes are added up first so that the arrays are allocated once and the elements write one
  // after another.
  size_t n = 0, indexCount = 0;
  for (auto& e : elements_) {
    n += static_cast<size_t>(std::max(0, e->GetRenderVertexCount()));
    indexCount += e->GetRenderIndexCount();
  }
  if (n > 0) {
    // The index array is what stays: sized once, written in place (a kept
    // array of the right size is written again, the same indices); the
    // vertex arrays live only until the renderer has copied them.
    if (renderIndices_.size() != indexCount) {
      renderIndices_.clear();
      renderIndices_.shrink_to_fit();
      renderIndices_.resize(indexCount);
    }
    std::vector<float> vertices(3 * n), normals(3 * n);
    size_t c = 0, k = 0;
    for (auto& e : elements_) {
      const size_t first = k;
      e->FillRenderArrays(vertices, normals, c, renderIndices_, k);
      // k has moved past what this element wrote, so k - first is its index count. With 6 and 3
      // indices, the second element gets the span starting at 6 with length 3. The spans stay
      // valid until renderIndices_ is resized or cleared.
      e->SetRenderIndices(std::span<const int32_t>(renderIndices_).subspan(first, k - first));
    }
    ULONG handle = 0;
    // The old handle is passed in and the returned one replaces it, so the number may change and
    // the elements are told below.
    Ksg(r.CreateRenderHandle(renderHandle_, static_cast<UINT>(n), vertices.data(), static_cast<UINT>(n),
                             normals.data(), &handle));
    renderHandle_ = handle;
  } else {
    ULONG handle = 0;
    // A part without vertices still gets a handle, so the load and unload calls around the drawing
    // need no special case.
    Ksg(r.CreateRenderHandle(renderHandle_, 0, nullptr, 0, nullptr, &handle));
    renderHandle_ = handle;
  }
  // Reached only when the renderer accepted the data. A failed call raises before this, the part
  // stays stale, and the next draw uploads again.
  renderStale_ = false;
  for (auto& e : elements_) e->SetRenderHandle(renderHandle_);
}

void VantrePart::DrawWithRenderHandle(IKSGraphics& r, const ks::wstring& key, uint32_t winding,
                                      const VantreMatrix& m) {
  bool mesh = false;
  for (auto& e : elements_) {
    if (!IsMesh(*e)) continue;
    // The look of the first mesh serves for all of them, which is right only after
    // UniformForRenderHandle has given true.
    vantre::SetupMaterial(r, e->GetAppearance(key));
    mesh = true;
    break;
  }
  Ksg(r.SetTriangleWinding(winding ? KSG_CLOCKWISE : KSG_COUNTER_CLOCKWISE));
  if (mesh) Ksg(r.DrawTriangles(static_cast<int>(renderIndices_.size()), renderIndices_.data()));
  for (auto& e : elements_)
    if (!IsMesh(*e)) e->Draw(r, key, winding, m, nullptr, nullptr);
}

// Draws the cap: a quad in the section plane, large enough to cover the cut through the box. It is
// worked out in scene coordinates, where the box and the plane are kept.
void VantrePart::DrawSectionQuad(IKSGraphics& r, const VantreMatrix& m, const VantreBBox& box, uint32_t colour) {
  const double c[3] = {(box.minX + box.maxX) / 2.0, (box.minY + box.maxY) / 2.0, (box.minZ + box.maxZ) / 2.0};
  const double size = box.Diagonal();
  const VantreVector& p = sectionPoint_;
  const VantreVector& n = sectionNormal_;
  const double nn = double(n.x) * n.x + double(n.y) * n.y + double(n.z) * n.z;
  // Drops the box centre c onto the plane along the normal. Dividing by nn allows a normal that is
  // not of unit length: with n = (0,0,2), p = (0,0,5) and c = (0,0,1), t is 2 and the foot j is
  // (0,0,5). The normal must not be zero.
  const double t = -((n.x * c[0] + n.y * c[1] + n.z * c[2]) - (double(n.x) * p.x + double(n.y) * p.y + double(n.z) * p.z)) / nn;
  const double j[3] = {c[0] + t * n.x, c[1] + t * n.y, c[2] + t * n.z};
  const VantreVector reference = n.z < 0.9f   ? VantreVector::Point(0, 0, 1)
                                 : n.y < 0.9f ? VantreVector::Point(0, 1, 0)
                                 : n.x < 0.9f ? VantreVector::Point(1, 0, 0)
                                              : VantreVector::Point(0, 0, 1);
  const VantreVector a = VantreVector::Cross(n, reference);
  const VantreVector b = VantreVector::Cross(a, n);
  // This order walks round the quad. Jumping across it would give a crossed shape.
  const float signs[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};  // b+a, b-a, -b-a, a-b
  VantreVector corners[4];
  for (int k = 0; k < 4; ++k) {
    VantreVector d(signs[k][0] * b.x + signs[k][1] * a.x, signs[k][0] * b.y + signs[k][1] * a.y,
                   signs[k][0] * b.z + signs[k][1] * a.z);
    d.Normalize();
    corners[k] = VantreVector::Point(static_cast<float>(j[0] + size * d.x), static_cast<float>(j[1] + size * d.y),
                                     static_cast<float>(j[2] + size * d.z));
    // The instance's matrix is already in the renderer, so the corners go back through its inverse
    // to land at their scene positions.
    corners[k].TransformPointByInverse(m);
  }
  const KsgColour col = Unpack(colour);
  Ksg(r.SetColor(col.r, col.g, col.b, 1.0f));
  Ksg(r.BeginPrimitives(KSG_QUADS));
  for (const VantreVector& v : corners) Ksg(r.AddVertex(v.x, v.y, v.z));
  Ksg(r.EndPrimitives());
}

// Makes sure the buffer is current, loads it, and takes one of five paths: capped section,
// collecting into the lists, level of detail, one call for the part, or element by element. The
// handle is unloaded at the end of each of them.
void VantrePart::Draw(IKSGraphics& r, const ks::wstring& key, const VantreMatrix& m, uint32_t winding,
                      const VantreBBox& box, VantreDrawLists* lists, int mode) {
  if (elements_.empty()) return;
  VARIANT_BOOL valid = VARIANT_FALSE;
  Ksg(r.RenderHandleIsValid(renderHandle_, &valid));
  // A handle can be invalid for the renderer even though the geometry has not changed, so both
  // conditions lead to an upload.
  if (!valid || renderStale_) UploadRenderArrays(r);
  Ksg(r.LoadRenderHandle(renderHandle_));
  auto eachElement = [&](VantreDrawLists* into) {
    for (auto& e : elements_) e->Draw(r, key, winding, m, into, nullptr);
  };
  // Tested before the lists, so a capped part is drawn at once and gets no list entry, even in a
  // collecting pass.
  if (AllSectioned(key) && capping_ && !displayAcc_) {
    uint32_t colour = 0;
    bool first = true;
    Ksg(r.EnableCrossSectionStencilBuffer());
    for (auto& e : elements_) {
      if (!IsMesh(*e)) continue;
      if (first) colour = e->GetAppearance(key).External;
      first = false;
      auto& mesh = static_cast<VantreTriMesh&>(*e);
      mesh.SetSectionPass(true);
      // The hidden-line style reads this flag, so it must not stay set when drawing fails; it is
      // cleared and the error passed on.
      try {
        mesh.Draw(r, key, winding, m, nullptr, nullptr);
      } catch (...) {
        mesh.SetSectionPass(false);
        throw;
      }
      mesh.SetSectionPass(false);
    }
    // The meshes have to be in the stencil buffer before capping is switched on, because the quad
    // is then limited by what they left there. Elements that are not meshes wait until the stencil
    // is off.
    Ksg(r.EnableCrossSectionCapping());
    DrawSectionQuad(r, m, box, colour);
    Ksg(r.DisableCrossSectionStencilBuffer());
    for (auto& e : elements_)
      if (!IsMesh(*e)) e->Draw(r, key, winding, m, nullptr, nullptr);
  } else if (lists) {
    bool onTop = false, translucent = false, redraw = false;
    bool visible = false;
    for (auto& e : elements_) visible = visible || Visible(*e, key);
    if (!visible) {
      // Nothing of the part shows for this instance: no entry either.
    } else if (UniformForLists(key, onTop, translucent, redraw)) {
      // The redraw entry comes in addition to the one below, so such a part stands in two lists.
      if (redraw) lists->Add(VantreDrawLists::kRedraw, this, nullptr, winding, &box, m, key, nullptr);
      // As for single elements: translucent before on top, and only
      // opaque entries are drawn by the collecting pass itself (the others
      // are drawn once, after it).
      const auto list = translucent ? VantreDrawLists::kTranslucent
                        : onTop     ? VantreDrawLists::kOnTop
                                    : VantreDrawLists::kOpaque;
      // A part drawn by one call keeps the look it is drawn with in its
      // entry, so that replays skip the tests (the lists are emptied by
      // every change that could alter them).
      const bool single = UniformForRenderHandle(key);
      lists->Add(list, this, nullptr, winding, &box, m, key, single ? FirstMeshLook(key) : nullptr);
      if (list == VantreDrawLists::kOpaque) {
        if (single)
          DrawWithRenderHandle(r, key, winding, m);
        else
          eachElement(nullptr);
      }
    } else {
      // With differing looks the elements receive the lists themselves and are sorted one by one.
      eachElement(lists);
    }
  } else if (mode != 0 && !levels_.empty()) {
    DrawLod(r, mode, key, m);
  } else if (UniformForRenderHandle(key)) {
    DrawWithRenderHandle(r, key, winding, m);
  } else {
    eachElement(nullptr);
  }
  Ksg(r.UnloadRenderHandle(renderHandle_));
}

// Gives the look that DrawWithRenderHandle would use. The pointer is not owned and must stay valid
// as long as a list entry holds it; without a mesh it is null.
const VantreAppearance* VantrePart::FirstMeshLook(const ks::wstring& key) {
  for (auto& e : elements_)
    if (IsMesh(*e)) return &e->GetAppearance(key);
  return nullptr;
}

// Draws a part whose look was already found uniform, using the look passed in and repeating no
// tests. The handle is checked again because it may have become stale or invalid since then.
void VantrePart::DrawSingleCall(IKSGraphics& r, const ks::wstring& key, const VantreMatrix& m, uint32_t winding,
                                const VantreAppearance& look) {
  VARIANT_BOOL valid = VARIANT_FALSE;
  Ksg(r.RenderHandleIsValid(renderHandle_, &valid));
  if (!valid || renderStale_) UploadRenderArrays(r);
  Ksg(r.LoadRenderHandle(renderHandle_));
  vantre::SetupMaterial(r, look);
  Ksg(r.SetTriangleWinding(winding ? KSG_CLOCKWISE : KSG_COUNTER_CLOCKWISE));
  Ksg(r.DrawTriangles(static_cast<int>(renderIndices_.size()), renderIndices_.data()));
  if (elements_.size() > 1)
    for (auto& e : elements_)
      if (!IsMesh(*e)) e->Draw(r, key, winding, m, nullptr, nullptr);
  Ksg(r.UnloadRenderHandle(renderHandle_));
}

void VantrePart::DrawLod(IKSGraphics& r, int mode, const ks::wstring& key, const VantreMatrix& m) {
  bool shown = false;
  for (auto& e : elements_) shown = shown || (e->GetRenderFlags(key) & VantreAppearance::kShown);
  if (!shown || levels_.empty()) return;
  // There is a first element here, since shown can be true only if the loop above met one.
  const VantreAppearance& first = elements_.front()->GetAppearance(key);
  const uint32_t colour = first.External;
  const float opacity = first.Transparency;
  if (AllSectioned(key)) {
    VantreVector p = sectionPoint_;
    p.TransformPointByInverse(m);
    VantreVector n = sectionNormal_;
    n.TransformDirectionByInverse(m);
    n.Normalize();
    // The last argument is the plane's constant in mesh coordinates, -5 for normal (0,0,1) through
    // (0,0,5). Normal and point must both have gone through the inverse matrix before it is
    // formed.
    Ksg(r.EnableClipPlane(n.x, n.y, n.z, -(double(n.x) * p.x + double(n.y) * p.y + double(n.z) * p.z)));
  }
  // Mode 2 asks for the second level and falls back to the first when there is just one; other
  // modes use the first.
  VantreLodLevel& level = (mode == 2 && levels_.size() > 1) ? levels_[1] : levels_[0];
  level.Draw(r, colour, opacity);
}
