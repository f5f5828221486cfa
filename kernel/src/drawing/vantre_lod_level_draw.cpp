/*
 * Draws one level of detail by flattening its triangle strips into one indexed triangle list. The
 * renderer holds the positions and normals under a handle while the level keeps the indices, so
 * both have to come from the same build. Draw rebuilds them when the renderer no longer knows the
 * handle, then loads it, sets the material, draws and unloads.
 */
#include "kernel/src/drawing/ksg_call.h"
#include "kernel/src/meshes/vantre_lod_level.h"

using vantre::Ksg;
using vantre::KsgColour;
using vantre::Unpack;

void VantreLodLevel::BuildRenderHandle(IKSGraphics& r) {
  size_t n = 0;
  for (const VantreLodMesh& mesh : meshes_)
    for (const auto& strip : mesh.strips()) n += strip.size();
  std::vector<float> positions(3 * n), normals(3 * n);
  indices_.clear();
  // An upper bound: a strip of m corners gives m - 2 triangles, and none below three corners.
  indices_.reserve(3 * n);
  int32_t k = 0;
  for (const VantreLodMesh& mesh : meshes_) {
    const auto& vertices = mesh.vertices();
    for (const auto& strip : mesh.strips()) {
      size_t inStrip = 0;
      for (const VantreStripPair& pair : strip) {
        // A vertex index past the end yields a default vector instead of a read outside the array.
        const VantreMeshVector v = pair.vertex < vertices.size() ? vertices[pair.vertex] : VantreMeshVector();
        const VantreMeshVector& nv = table_->At(pair.normal);
        float* p = &positions[3 * static_cast<size_t>(k)];
        float* q = &normals[3 * static_cast<size_t>(k)];
        p[0] = v.x, p[1] = v.y, p[2] = v.z;
        q[0] = nv.x, q[1] = nv.y, q[2] = nv.z;
        // The count restarts with each strip while k runs on, so no triangle spans two strips. A
        // strip of corners 0 to 4 gives (0, 1, 2), (2, 1, 3) and (2, 3, 4).
        if (++inStrip >= 3) {
          // The first, third, ... triangle of a strip keeps the strip's
          // turn; the second, fourth, ... swap their first two corners.
          if ((inStrip - 3) % 2 == 0)
            indices_.insert(indices_.end(), {k - 2, k - 1, k});
          else
            indices_.insert(indices_.end(), {k - 1, k - 2, k});
        }
        ++k;
      }
    }
  }
  ULONG handle = 0;
  Ksg(r.CreateRenderHandle(renderHandle_, static_cast<UINT>(n), n ? positions.data() : nullptr,
                           static_cast<UINT>(n), n ? normals.data() : nullptr, &handle));
  renderHandle_ = handle;
}

void VantreLodLevel::Draw(IKSGraphics& r, uint32_t colour, float alpha) {
  VARIANT_BOOL valid = VARIANT_FALSE;
  Ksg(r.RenderHandleIsValid(renderHandle_, &valid));
  if (!valid) BuildRenderHandle(r);
  Ksg(r.LoadRenderHandle(renderHandle_));
  const KsgColour c = Unpack(colour);
  const float d[3] = {2 * c.r / 3, 2 * c.g / 3, 2 * c.b / 3};
  const float a[3] = {c.r / 3, c.g / 3, c.b / 3};
  Ksg(r.SetMaterialProperty(KSG_FRONT, KSG_DIFFUSE, d[0], d[1], d[2], alpha, 0.0f));
  Ksg(r.SetMaterialProperty(KSG_BACK, KSG_DIFFUSE, d[0], d[1], d[2], alpha, 0.0f));
  Ksg(r.SetMaterialProperty(KSG_FRONT, KSG_AMBIENT, a[0], a[1], a[2], alpha, 0.0f));
  Ksg(r.SetMaterialProperty(KSG_BACK, KSG_AMBIENT, a[0], a[1], a[2], alpha, 0.0f));
  Ksg(r.SetMaterialProperty(KSG_FRONT_AND_BACK, KSG_SPECULAR, 0.1f, 0.1f, 0.1f, 1.0f, 40.0f));
  Ksg(r.DrawTriangles(static_cast<int>(indices_.size()), indices_.data()));
  Ksg(r.UnloadRenderHandle(renderHandle_));
}
