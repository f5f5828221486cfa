// ISceneGraph3 members that build triangle meshes in parts: BeginTriMesh,
// the single-triangle and bulk AddTriangle calls, EndTriMesh; and the
// corner colours and section capping of finished parts. The mesh only
// collects raw triangles until EndTriMesh, where the part welds and strips
// it and appends it to its elements.
#include <string>

#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/nodes/node_ids.h"
#include "kernel/src/nodes/vantre_part_instance.h"
#include "kernel/src/scene/com_guard.h"
#include "kernel/src/scene/scene_graph3.h"
#include "platform/com/errorinfo.h"

using vantre::Guarded;

namespace {

// Sets a refusal of the data apart from the other failures of a bulk call: 0 means no such part
// and -1 means the part has no mesh open.
constexpr int kBulkRefused = -3;
constexpr VARIANT_BOOL kHasNormals = VARIANT_TRUE;  // any other value means no normals

// The error object of a refused bulk call: its reason, as the caller's
// description text.
HRESULT ReportBulkRefusal(const std::string& reason) {
  std::u16string text(u"Triangles refused: ");
  // Each char becomes one UTF-16 unit, which is exact for ASCII text.
  text.append(reason.begin(), reason.end());
  return ks::ReportError(E_INVALIDARG, u"Vantre.SceneGraph", text.c_str(), IID_ISceneGraph3);
}

// Carries the flat argument list of a bulk call to the part in one struct, with Real as double or
// float to match the caller. Nothing is checked here: null arrays and zero counts pass through as
// they came, and the part's result says whether it took them.
template <typename Real>
VantreMeshBulkInput<Real> BulkInput(const Real* vertices, ULONG numVertices, const ULONG* vertexIndices,
                                    const Real* normals, ULONG numNormals, const ULONG* normalIndices,
                                    const Real* colours, ULONG numColors, ULONG numTriangles,
                                    VARIANT_BOOL hasNormals) {
  VantreMeshBulkInput<Real> in;
  in.vertices = vertices;
  in.vertexCount = numVertices;
  in.vertexIndices = vertexIndices;
  in.normals = normals;
  in.normalCount = numNormals;
  in.normalIndices = normalIndices;
  in.colours = colours;
  in.colourCount = numColors;
  in.triangleCount = numTriangles;
  // VARIANT_TRUE is -1 and the comparison is exact, so a caller passing 1 is treated as having no
  // normals.
  in.hasNormals = hasNormals == kHasNormals;
  return in;
}

}  // namespace

// Every outcome past the argument check in this body returns S_OK, so the caller must read
// errCode: 0 for an unknown part, -1 for one that is still building, 1 once the mesh is open. On
// success the part also becomes the current one, which lets FindMeshPart skip the search for the
// triangles that follow.
HRESULT CSceneGraph3::BeginTriMesh(int partID, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantrePart* part = FindPart(partID);
    if (!part) {
      *errCode = 0;
      return S_OK;
    }
    // Refused before anything is touched: the current part and the part's normal table stay as
    // they were.
    if (part->IsBuilding()) {
      *errCode = -1;
      return S_OK;
    }
    SetCurrentPart(part);
    // The grid is made on first need and only when absent, so a mesh begun while it stands does
    // not pay for it again.
    if (!normalTable_.GridBuilt()) normalTable_.BuildGrid();
    // The part receives the address of the scene's own table, not a table of its own, so parts
    // given it work against the same normals.
    part->SetNormalTable(&normalTable_);
    part->BeginTriMesh();
    NextVantreInternalId();
    *errCode = 1;
    return S_OK;
  });
}

// Looks the part up on each call and leaves the current part alone, unlike AddTriangle3P3N. A
// refusal is also reported differently: E_FAIL together with errCode 0 or -1, where
// AddTriangle3P3N returns S_OK with the same codes.
HRESULT CSceneGraph3::AddTriangle3P(int partID, float* p, int* errCode) {
  if (!p || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantrePart* part = FindPart(partID);
    if (!part || !part->meshOpen()) {
      *errCode = part ? -1 : 0;
      return E_FAIL;
    }
    part->AddTriangle3P(p);
    *errCode = 1;
    return S_OK;
  });
}

// On null, errCode already holds the reason and the caller only has to return. On success errCode
// is left for the caller to set, since the part may still refuse the data.
VantrePart* CSceneGraph3::FindMeshPart(int partID, int* errCode) {
  // The current part takes the call as is (it ignores triangles when no
  // mesh is open); one found by search must have a mesh open and becomes
  // the current part.
  if (IsCurrentPart(partID)) return currentPart_;
  VantrePart* part = FindPart(partID);
  if (!part || !part->meshOpen()) {
    *errCode = part ? -1 : 0;
    return nullptr;
  }
  // Reached only after the open-mesh check, so a failed search never replaces the current part.
  SetCurrentPart(part);
  return part;
}

HRESULT CSceneGraph3::AddTriangle3P3N(int partID, float* points, float* normals, int* errCode) {
  if (!points || !normals || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantrePart* part = FindMeshPart(partID, errCode);
    if (!part) return S_OK;
    part->AddTriangle3P3N(points, normals);
    *errCode = 1;
    return S_OK;
  });
}

// Finds its part as AddTriangle3P does, by search and without making it current, and likewise
// answers a refusal with E_FAIL.
HRESULT CSceneGraph3::AddTriangle3P4N(int partID, float* points, float* normals, float* triNorm, int* errCode) {
  if (!points || !normals || !triNorm || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantrePart* part = FindPart(partID);
    if (!part || !part->meshOpen()) {
      *errCode = part ? -1 : 0;
      return E_FAIL;
    }
    part->AddTriangle3P4N(points, normals, triNorm);
    *errCode = 1;
    return S_OK;
  });
}

// The array pointers are not tested here; the part judges them and gives a reason when it refuses.
// The colour index array is never read: only the colour values and their count reach the part. A
// refusal sets errCode to -3 and returns the HRESULT of the error report, so the reason travels
// with the call.
HRESULT CSceneGraph3::AddTriangles3P3N(int partID, double* VerticesCoordinates, ULONG numVertices,
                                       ULONG* TriangleVetexIndexes, double* NormalsCoordinates, ULONG numNormals,
                                       ULONG* TriangleNormalsIndexes, double* ColorsValues, ULONG numColors,
                                       ULONG* /*TriangleColorsIndexes*/, ULONG NumTriangles,
                                       VARIANT_BOOL hasNormals, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantrePart* part = FindMeshPart(partID, errCode);
    if (!part) return S_OK;
    const VantreMeshInputResult result = part->AddTrianglesDouble(
        BulkInput<double>(VerticesCoordinates, numVertices, TriangleVetexIndexes, NormalsCoordinates, numNormals,
                          TriangleNormalsIndexes, ColorsValues, numColors, NumTriangles, hasNormals));
    if (!result.ok) {
      *errCode = kBulkRefused;
      return ReportBulkRefusal(result.message);
    }
    *errCode = 1;
    return S_OK;
  });
}

// Follows the same path and gives the same codes as AddTriangles3P3N; only the number type and the
// part's entry point differ. A change to the refusal handling of one belongs in both.
HRESULT CSceneGraph3::AddTriangles3P3NFloat(int partID, float* VerticesCoordinates, ULONG numVertices,
                                            ULONG* TriangleVetexIndexes, float* NormalsCoordinates,
                                            ULONG numNormals, ULONG* TriangleNormalsIndexes, float* ColorsValues,
                                            ULONG numColors, ULONG* /*TriangleColorsIndexes*/, ULONG NumTriangles,
                                            VARIANT_BOOL hasNormals, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantrePart* part = FindMeshPart(partID, errCode);
    if (!part) return S_OK;
    const VantreMeshInputResult result = part->AddTrianglesFloat(
        BulkInput<float>(VerticesCoordinates, numVertices, TriangleVetexIndexes, NormalsCoordinates, numNormals,
                         TriangleNormalsIndexes, ColorsValues, numColors, NumTriangles, hasNormals));
    if (!result.ok) {
      *errCode = kBulkRefused;
      return ReportBulkRefusal(result.message);
    }
    *errCode = 1;
    return S_OK;
  });
}

// The part writes basicelemID itself, so a refused call leaves the caller's value as it was.
HRESULT CSceneGraph3::EndTriMesh(int partID, int* basicelemID, int* errCode) {
  if (!basicelemID || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantrePart* part = FindPart(partID);
    if (!part || !part->meshOpen()) {
      *errCode = part ? -1 : 0;
      return S_OK;
    }
    part->EndTriMesh(*basicelemID);
    // Without this, FindMeshPart would keep handing out the finished part without checking for an
    // open mesh. It is cleared even when another part was current; that one is found again by
    // search at its next call.
    SetCurrentPart(nullptr);
    SceneChanged();
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::SetFaceNurb(int /*partID*/, int /*basicelemID*/, IDispatch* /*KSNurb*/, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  *errCode = 0;
  return S_OK;
}

// Entity 0 colours the whole part, any other value one triangle mesh of it. The colours are set on
// the part, not on the instance named, so they hold for any other instance of that part too.
HRESULT CSceneGraph3::SetVerticesColor(BSTR nodeID, int entityId, ULONG* colorArray, ULONG numberOfColors,
                                       int* errCode) {
  if (!errCode) return E_INVALIDARG;
  *errCode = 0;
  // A null array is accepted only with a count of 0. Since errCode is cleared first, each early
  // return below reports 0 without setting it again.
  if (!colorArray && numberOfColors != 0) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (!node || node->GetNodeType() != VantreNode::kPartInstanceNode) return S_OK;
    VantrePart* part = static_cast<VantrePartInstance*>(node)->part();
    const uint32_t* colours = colorArray;
    if (entityId == 0) {
      if (part) part->SetVerticesColor(colours, numberOfColors);
    } else {
      // The cast gives null for an element of another kind, so such an id ends like an unknown
      // one: errCode 0 and no scene change.
      auto* mesh = part ? dynamic_cast<VantreTriMesh*>(part->GetElement(entityId)) : nullptr;
      if (!mesh || !mesh->SetTriangleColours(colours, numberOfColors)) return S_OK;
    }
    SceneChanged();
    *errCode = 1;
    return S_OK;
  });
}

// Applies to the whole subtree, so naming an assembly switches every part placed below it. A part
// met through several instances is set again to the same value.
HRESULT CSceneGraph3::EnableCrossSectionCapping(BSTR nodeID, LONG status, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (!node) {
      *errCode = -1;
      return S_OK;
    }
    node->ForEachNode([status](VantreNode& n) {
      // Leaves only this visit; the walk goes on to the remaining nodes.
      if (n.GetNodeType() != VantreNode::kPartInstanceNode) return;
      if (VantrePart* part = static_cast<VantrePartInstance&>(n).part())
        part->EnableCrossSectionCapping(static_cast<uint32_t>(status));
    });
    SceneChanged();
    *errCode = 1;
    return S_OK;
  });
}
