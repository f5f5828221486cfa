// KS_TriMeshLOD: a triangle mesh kept as a level of detail (its storage
// never tessellates).
#pragma once

#include "import/sdk3d/sdk3d_interfaces.h"
#include "import/sdk3d/src/geometry/level_of_detail.h"
#include "import/sdk3d/src/storage/trimesh_storage.h"
#include "platform/com/comobject.h"

class KS_TriMeshLOD : public ks::ComObject<KS_TriMeshLOD, ks::Dual<IKS_TriMesh>, sdk3d::LevelOfDetailImpl> {
 public:
  static constexpr bool kAggregatable = true;

  HRESULT STDMETHODCALLTYPE SetTrianglesNormalsColors(double* v, ULONG nv, ULONG* vi, double* n, ULONG nn, ULONG* ni,
                                                      double* c, ULONG nc, ULONG* ci, ULONG nt) override {
    return storage_.StoreTrianglesNormalsColors(v, nv, vi, n, nn, ni, c, nc, ci, nt);
  }
  HRESULT STDMETHODCALLTYPE AddTriangle(double* v) override { return storage_.StoreTriangle(v); }
  HRESULT STDMETHODCALLTYPE AddTriangleWithNormal(double* v, double* n) override {
    return storage_.StoreTriangleWithNormal(v, n);
  }
  HRESULT STDMETHODCALLTYPE AddTriangleWithNormalAndColor(double* v, double* n, double* c) override {
    return storage_.StoreTriangleWithNormalAndColor(v, n, c);
  }
  HRESULT STDMETHODCALLTYPE GetTriangles(double** v, ULONG* nv, ULONG** vi, double** n, ULONG* nn, ULONG** ni,
                                         double** c, ULONG* nc, ULONG** ci, ULONG* nt) override;
  HRESULT STDMETHODCALLTYPE get_HasColors(VARIANT_BOOL* out) override {
    if (!out) return E_POINTER;
    *out = storage_.HasColorsFlag();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_HasNormals(VARIANT_BOOL* out) override {
    if (!out) return E_POINTER;
    *out = storage_.HasNormalsFlag();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE FreeTriangles() override {
    storage_.FreeLists();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR fileName) override { return storage_.PageOut(fileName); }

  sdk3d::TriMeshStorage& storage() { return storage_; }

 private:
  sdk3d::TriMeshStorage storage_;
};

// Hands a storage's content to GetTriangles' ten outputs.
HRESULT HandOutTriangles(sdk3d::TriMeshStorage& storage, double** v, ULONG* nv, ULONG** vi, double** n, ULONG* nn,
                         ULONG** ni, double** c, ULONG* nc, ULONG** ci, ULONG* nt);
