/*
 * Takes a face's triangles to the kernel, through the storage while the face is detached and
 * directly once it is attached. SetSG has to come before AddDataSG, which finds the part, opens
 * the mesh and sends the stored batch; Finalize then ends the mesh and receives the element id
 * that colouring needs. partId_ and elementId_ are -1 until the kernel fills them in, and the add
 * methods choose their route by testing the part. Colours follow the chosen material and the
 * instance guid of the latest AddDataSG.
 */
#include "import/sdk3d/src/geometry/ks_face.h"

#include <vector>

#include "import/sdk3d/src/geometry/ks_trimesh_lod.h"
#include "import/sdk3d/src/structure/handover.h"

namespace {

constexpr ULONG kColourMask = 0x23;  // external, internal, transparency

void ToFloats(const double* d, float* f, int n) {
  for (int i = 0; i < n; ++i) f[i] = static_cast<float>(d[i]);
}

// The kernel takes colours per triangle corner; the storage keeps them
// indexed. Empty when an index falls outside the colours.
std::vector<double> CornerColours(const sdk3d::TrianglesOut& t) {
  std::vector<double> corners;
  if (!t.colours || !t.colourIndexes) return corners;
  // Widening to size_t keeps the product from wrapping in a 32-bit ULONG: 500 million triangles
  // need 4.5 billion doubles. Two triangles need 18.
  corners.reserve(9 * size_t{t.numTriangles});
  for (size_t c = 0; c < 3 * size_t{t.numTriangles}; ++c) {
    const ULONG index = t.colourIndexes[c];
    // One bad index drops the whole list, so SendStored passes no colours instead of reading past
    // the array. A good index 2 copies doubles 6 to 8.
    if (index >= t.numColours) return {};
    corners.insert(corners.end(), t.colours + 3 * size_t{index}, t.colours + 3 * size_t{index} + 3);
  }
  return corners;
}

}  // namespace

HRESULT KS_Face::AddTriangle(double* v) {
  if (!Attached()) return storage_.StoreTriangle(v);
  // Checked only on the attached path, where ToFloats reads nine doubles at once; the detached
  // path hands the pointer to the storage as it is.
  if (!v) return E_POINTER;
  float p[9];
  ToFloats(v, p, 9);
  int err = 0;
  return sceneGraph_->AddTriangle3P(partId_, p, &err);
}

HRESULT KS_Face::AddTriangleWithNormal(double* v, double* n) {
  if (!Attached()) return storage_.StoreTriangleWithNormal(v, n);
  if (!v || !n) return E_POINTER;
  float p[9], q[9];
  ToFloats(v, p, 9);
  ToFloats(n, q, 9);
  int err = 0;
  return sceneGraph_->AddTriangle3P3N(partId_, p, q, &err);
}

HRESULT KS_Face::AddTriangleWithNormalAndColor(double* v, double* n, double* c) {
  if (!Attached()) return storage_.StoreTriangleWithNormalAndColor(v, n, c);
  if (!v || !n || !c) return E_POINTER;
  // One triangle goes out as a batch of one. Corner k uses entry k of the vertices, the normals
  // and the colours, so the same index array serves all three.
  ULONG index[3] = {0, 1, 2};
  int err = 0;
  return sceneGraph_->AddTriangles3P3N(partId_, v, 3, index, n, 3, index, c, 3, index, 1, VARIANT_FALSE, &err);
}

HRESULT KS_Face::GetTriangles(double** v, ULONG* nv, ULONG** vi, double** n, ULONG* nn, ULONG** ni, double** c,
                              ULONG* nc, ULONG** ci, ULONG* nt) {
  return HandOutTriangles(storage_, v, nv, vi, n, nn, ni, c, nc, ci, nt);
}

HRESULT KS_Face::get_HasColors(VARIANT_BOOL* out) {
  if (!out) return E_POINTER;
  *out = storage_.HasColorsFlag();
  return S_OK;
}

HRESULT KS_Face::get_HasNormals(VARIANT_BOOL* out) {
  if (!out) return E_POINTER;
  *out = storage_.HasNormalsFlag();
  return S_OK;
}

HRESULT KS_Face::get_NurbsSurface(IKS_NURBSSurface** out) {
  if (!out) return E_POINTER;
  // Any interface pointer is an IUnknown pointer; the surface was put as one.
  IUnknown* s = surface_.Get();
  // The caller gets a reference of its own to release. With no surface the answer is still S_OK,
  // with a null pointer.
  if (s) s->AddRef();
  *out = reinterpret_cast<IKS_NURBSSurface*>(s);
  return S_OK;
}

HRESULT KS_Face::put_NurbsSurface(IKS_NURBSSurface* surface) {
  surface_ = reinterpret_cast<IUnknown*>(surface);
  return S_OK;
}

HRESULT KS_Face::put_PartInstanceMaterial(IKS_Partinstance*, IKS_Material* m) {
  if (!m) return S_OK;
  // The instance pointer plays no part: the material lands in the same slot SetMaterial fills, so
  // the later of the two calls wins. Before Finalize the colouring below answers E_FAIL, which is
  // dropped because Finalize colours the element itself.
  inheritedMaterial_ = m;
  ApplyMaterialColours();
  return S_OK;
}

HRESULT KS_Face::SetSG(IUnknown* sg) {
  if (!sg) return E_INVALIDARG;
  // An object without ISceneGraph3 leaves this pointer null and still gets S_OK; the failure shows
  // up as E_FAIL from AddDataSG.
  sceneGraph_.Reset();
  sg->QueryInterface(IID_ISceneGraph3, sceneGraph_.PutVoid());
  return S_OK;
}

void KS_Face::LookUpPart() {
  int err = 0;
  sceneGraph_->GetPartOfPInstance(sdk3d::Text(instanceGuid_), &partId_, &err);
}

HRESULT KS_Face::AddDataSG(VARIANT parentID) {
  if (!sceneGraph_) return E_FAIL;
  // Recorded before the finalized test, so that a later material change on a shared part colours
  // the instance named last.
  instanceGuid_ = sdk3d::GuidIn(parentID);
  // A further instance of a shared part shows the finished mesh already.
  if (finalized_) return S_OK;
  if (partId_ == -1) {
    LookUpPart();
    int err = 0;
    // Runs only in the call that finds the part, so repeating AddDataSG before Finalize does not
    // open a second mesh.
    if (partId_ != -1) sceneGraph_->BeginTriMesh(partId_, &err);
  }
  return SendStored();
}

HRESULT KS_Face::SendStored() {
  sdk3d::TrianglesOut t;
  HRESULT hr = storage_.TakeTriangles(t);
  // The count can be zero on success: a face with only a surface streams its triangles into the
  // open mesh while tessellating, which leaves no batch to send.
  if (SUCCEEDED(hr) && t.numTriangles > 0 && partId_ != -1) {
    std::vector<double> colours = CornerColours(t);
    const ULONG cornerColours = static_cast<ULONG>(colours.size() / 3);
    int err = 0;
    hr = sceneGraph_->AddTriangles3P3N(partId_, t.vertices, t.numVertices, t.vertexIndexes, t.normals, t.numNormals,
                                       t.normalIndexes, colours.empty() ? nullptr : colours.data(), cornerColours,
                                       t.colourIndexes, t.numTriangles, storage_.HasNormalsFlag(), &err);
  }
  // Freed only now because the send reads the arrays in t and the storage's normals flag. This
  // also runs after a failed send, so the batch is not offered again.
  storage_.FreeLists();
  t.Free();
  return hr;
}

HRESULT KS_Face::SetMaterial(VARIANT material) {
  inheritedMaterial_ = sdk3d::MaterialIn(material);
  // Before Finalize this answers E_FAIL, yet the material is kept and used when Finalize colours
  // the element.
  return ApplyMaterialColours();
}

HRESULT KS_Face::Finalize() {
  if (finalized_) return S_OK;
  if (!sceneGraph_ || partId_ == -1) return E_FAIL;
  int err = 0;
  const HRESULT hr = sceneGraph_->EndTriMesh(partId_, &elementId_, &err);
  // finalized_ stays false here, so a later call tries to end the mesh again.
  if (FAILED(hr)) return hr;
  // Has to be set before ApplyMaterialColours, which refuses to work on an unfinished face. The
  // colouring result is ignored: the mesh is complete either way.
  finalized_ = true;
  storage_.FreeLists();
  ApplyMaterialColours();
  return S_OK;
}

HRESULT KS_Face::ApplyMaterialColours() {
  if (!finalized_ || instanceGuid_.empty()) return E_FAIL;
  ks::ComPtr<IKS_Material> m = sdk3d::ChooseMaterial(OwnMaterial().Get(), inheritedMaterial_.Get());
  // Nothing to colour counts as success, unlike the E_FAIL above for a call that comes too early.
  if (!sceneGraph_ || elementId_ == -1 || !m) return S_OK;
  ULONG external = 0, internal = 0;
  float opacity = 1.0f;
  m->get_ExternalDiffuseRGB(&external);
  m->get_InternalDiffuseRGB(&internal);
  m->get_Opacity(&opacity);
  // The element shared by every instance of the part has these colours already.
  const AppliedColours now{instanceGuid_, external, internal, opacity};
  // The instance is part of the comparison: the same colours for a second instance are sent again,
  // while repeating them for that instance is skipped.
  if (applied_ && *applied_ == now) return S_OK;
  int err = 0;
  const HRESULT hr = sceneGraph_->SetEntityColors(sdk3d::Text(instanceGuid_), elementId_, external, internal, 0, 0, 0,
                                                  opacity, kColourMask, &err);
  // Remembered only on success, so a failed call is repeated next time.
  if (SUCCEEDED(hr)) applied_ = now;
  return hr;
}

HRESULT KS_Face::GetRenderableSGGUID(VARIANT* guid, VARIANT* elementId) {
  // Asking for the element ends an open mesh, so this belongs after the last triangle. While there
  // is no element id, 0 is written in place of -1.
  Finalize();
  sdk3d::WriteRenderableGuid(instanceGuid_, elementId_ == -1 ? 0 : elementId_, guid, elementId);
  return S_OK;
}

HRESULT KS_Face::AddTriangles3Point3NormalFloat(float* v, ULONG nv, ULONG* vi, float* n, ULONG nn, ULONG* ni,
                                                float*, ULONG, ULONG*, ULONG nt, VARIANT_BOOL) {
  if (sceneGraph_ && partId_ == -1 && !instanceGuid_.empty()) LookUpPart();
  if (nt == 0) return S_OK;
  if (!v || !vi || !n || !ni) return E_POINTER;
  // A finalized face still counts as attached, but its mesh has ended, so its new triangles go to
  // the storage below.
  if (!finalized_ && Attached()) {
    // The kernel's float form takes the position of a point's first value.
    std::vector<ULONG> vertexAt(vi, vi + 3 * size_t{nt}), normalAt(ni, ni + 3 * size_t{nt});
    // Scaled in copies, leaving the caller's arrays untouched: point 2 becomes 6, where its x
    // value sits.
    for (ULONG& i : vertexAt) i *= 3;
    for (ULONG& i : normalAt) i *= 3;
    int err = 0;
    return sceneGraph_->AddTriangles3P3NFloat(partId_, v, nv, vertexAt.data(), n, nn, normalAt.data(), nullptr, 0,
                                              nullptr, nt, VARIANT_TRUE, &err);
  }
  HRESULT hr = S_OK;
  for (size_t t = 0; t < nt; ++t) {
    double p[9], q[9];
    for (int k = 0; k < 3; ++k) {
      const ULONG pv = vi[3 * t + k], pn = ni[3 * t + k];
      // Tested before the floats are read. Triangles ahead of the bad one have already been stored
      // and stay there.
      if (pv >= nv || pn >= nn) return E_INVALIDARG;
      for (int a = 0; a < 3; ++a) {
        // For triangle 2, corner 1, the index comes from vi[7] and the point fills p[3] to p[5].
        p[3 * k + a] = v[3 * size_t{pv} + a];
        q[3 * k + a] = n[3 * size_t{pn} + a];
      }
    }
    hr = storage_.StoreTriangleWithNormal(p, q);
    if (FAILED(hr)) return hr;
  }
  return hr;
}

HRESULT KS_Face::AddTriangles3Point3NormalDouble(double* v, ULONG nv, ULONG* vi, double* n, ULONG nn, ULONG* ni,
                                                 double* c, ULONG nc, ULONG* ci, ULONG nt, VARIANT_BOOL) {
  if (sceneGraph_ && partId_ == -1 && !instanceGuid_.empty()) LookUpPart();
  if (!finalized_ && Attached()) {
    int err = 0;
    // This form takes the point indexes unscaled, unlike the float form above.
    return sceneGraph_->AddTriangles3P3N(partId_, v, nv, vi, n, nn, ni, nullptr, 0, nullptr, nt, VARIANT_TRUE, &err);
  }
  return storage_.StoreTrianglesNormalsColors(v, nv, vi, n, nn, ni, c, nc, ci, nt);
}
