// KS_Face: one face of a part as a triangle mesh. Before its part reaches
// the kernel the face keeps its triangles in its storage; AddDataSG opens a
// mesh of the kernel part of its part instance and sends what is stored in
// one batch; triangles added while attached stream straight into the open
// mesh; Finalize closes it and colours the element with the chosen
// material (mask 0x23: external, internal, transparency).
//
// A face that holds a NURBS surface and no triangles is tessellated when its
// triangles are first needed (GetTriangles, or AddDataSG): attached, the
// triangles stream into the open kernel mesh one by one; detached, they land
// in the storage (face_tessellation.cpp).
#pragma once

#include <optional>

#include "import/sdk3d/sdk3d_interfaces.h"
#include "import/sdk3d/src/geometry/geometry_base.h"
#include "import/sdk3d/src/storage/trimesh_storage.h"
#include "kernel/iscenegraph3.h"
#include "platform/com/comobject.h"

class KS_Face : public ks::ComObject<KS_Face, ks::Dual<IKS_TriMesh>, ks::Dual<IKS_Face>, sdk3d::GeometryImpl,
                                     ks::Dual<IKS_Set3DSpaceSGPrivate>, IKS_TriMesh2> {
 public:
  static constexpr bool kAggregatable = true;
  KS_Face() : storage_(*this) {}

  // IKS_TriMesh
  HRESULT STDMETHODCALLTYPE SetTrianglesNormalsColors(double* v, ULONG nv, ULONG* vi, double* n, ULONG nn, ULONG* ni,
                                                      double* c, ULONG nc, ULONG* ci, ULONG nt) override {
    return storage_.StoreTrianglesNormalsColors(v, nv, vi, n, nn, ni, c, nc, ci, nt);
  }
  HRESULT STDMETHODCALLTYPE AddTriangle(double* v) override;
  HRESULT STDMETHODCALLTYPE AddTriangleWithNormal(double* v, double* n) override;
  HRESULT STDMETHODCALLTYPE AddTriangleWithNormalAndColor(double* v, double* n, double* c) override;
  HRESULT STDMETHODCALLTYPE GetTriangles(double** v, ULONG* nv, ULONG** vi, double** n, ULONG* nn, ULONG** ni,
                                         double** c, ULONG* nc, ULONG** ci, ULONG* nt) override;
  HRESULT STDMETHODCALLTYPE get_HasColors(VARIANT_BOOL* out) override;
  HRESULT STDMETHODCALLTYPE get_HasNormals(VARIANT_BOOL* out) override;
  HRESULT STDMETHODCALLTYPE FreeTriangles() override {
    storage_.FreeLists();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR fileName) override { return storage_.PageOut(fileName); }

  // IKS_Face
  HRESULT STDMETHODCALLTYPE get_NurbsSurface(IKS_NURBSSurface** out) override;
  HRESULT STDMETHODCALLTYPE put_NurbsSurface(IKS_NURBSSurface* surface) override;

  // IKS_Geometry: a per-instance material re-colours the element for the
  // instance of the last AddDataSG.
  HRESULT STDMETHODCALLTYPE put_PartInstanceMaterial(IKS_Partinstance* pi, IKS_Material* m) override;

  // IKS_Set3DSpaceSGPrivate
  HRESULT STDMETHODCALLTYPE SetSG(IUnknown* sg) override;
  HRESULT STDMETHODCALLTYPE AddDataSG(VARIANT parentID) override;
  HRESULT STDMETHODCALLTYPE SetMaterial(VARIANT material) override;
  HRESULT STDMETHODCALLTYPE Finalize() override;
  HRESULT STDMETHODCALLTYPE Remove() override { return S_OK; }  // the element goes with its part
  HRESULT STDMETHODCALLTYPE GetRenderableSGGUID(VARIANT* guid, VARIANT* elementId) override;

  // IKS_TriMesh2
  HRESULT STDMETHODCALLTYPE AddTriangles3Point3NormalFloat(float* v, ULONG nv, ULONG* vi, float* n, ULONG nn,
                                                           ULONG* ni, float* c, ULONG nc, ULONG* ci, ULONG nt,
                                                           VARIANT_BOOL hasNormals) override;
  HRESULT STDMETHODCALLTYPE AddTriangles3Point3NormalDouble(double* v, ULONG nv, ULONG* vi, double* n, ULONG nn,
                                                            ULONG* ni, double* c, ULONG nc, ULONG* ci, ULONG nt,
                                                            VARIANT_BOOL hasNormals) override;

  int elementId() const { return elementId_; }
  bool finalized() const { return finalized_; }

 private:
  class Storage : public sdk3d::TriMeshStorage {
   public:
    explicit Storage(KS_Face& face) : face_(face) {}

   protected:
    bool HasSurface() override { return face_.surface_ != nullptr; }
    HRESULT Tessellate() override { return face_.Tessellate(); }

   private:
    KS_Face& face_;
  };

  HRESULT Tessellate();
  bool Attached() const { return sceneGraph_ && partId_ != -1; }
  void LookUpPart();
  HRESULT SendStored();
  HRESULT ApplyMaterialColours();

  struct AppliedColours {
    ks::wstring instance;
    ULONG external, internal;
    float opacity;
    bool operator==(const AppliedColours&) const = default;
  };

  Storage storage_;
  std::optional<AppliedColours> applied_;
  ks::ComPtr<IUnknown> surface_;  // the IKS_NURBSSurface put on the face
  ks::ComPtr<ISceneGraph3> sceneGraph_;
  int elementId_ = -1;
  ks::ComPtr<IKS_Material> inheritedMaterial_;
  ks::wstring instanceGuid_;
  int partId_ = -1;
  bool finalized_ = false;
};
