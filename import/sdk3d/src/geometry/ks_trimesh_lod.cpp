#include "import/sdk3d/src/geometry/ks_trimesh_lod.h"

HRESULT HandOutTriangles(sdk3d::TriMeshStorage& storage, double** v, ULONG* nv, ULONG** vi, double** n, ULONG* nn,
                         ULONG** ni, double** c, ULONG* nc, ULONG** ci, ULONG* nt) {
  if (!v || !nv || !vi || !n || !nn || !ni || !c || !nc || !ci || !nt) return E_POINTER;
  sdk3d::TrianglesOut out;
  const HRESULT hr = storage.TakeTriangles(out);
  *v = out.vertices;
  *nv = out.numVertices;
  *vi = out.vertexIndexes;
  *n = out.normals;
  *nn = out.numNormals;
  *ni = out.normalIndexes;
  *c = out.colours;
  *nc = out.numColours;
  *ci = out.colourIndexes;
  *nt = out.numTriangles;
  return hr;
}

HRESULT KS_TriMeshLOD::GetTriangles(double** v, ULONG* nv, ULONG** vi, double** n, ULONG* nn, ULONG** ni, double** c,
                                    ULONG* nc, ULONG** ci, ULONG* nt) {
  return HandOutTriangles(storage_, v, nv, vi, n, nn, ni, c, nc, ci, nt);
}
