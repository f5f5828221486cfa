#include "kernel/src/meshes/vantre_tri_mesh.h"

#include "kernel/src/parts/element_points.h"
#include "kernel/src/parts/scene_point_tolerance.h"
#include "kernel/src/parts/scoped_element_lock.h"
#include "kernel/src/picking/vantre_mesh_pick_index.h"

using vantre::ScopedElementLock;

namespace {

constexpr uint32_t kFacesDisplayed = 0x100000;

// The 16 doubles of the matrix half, as the mesh layer takes them.
struct MatrixArray {
  explicit MatrixArray(const VantreMatrix& m) { m.GetArray(values, VantreMatrix::kMatrix); }
  double values[16];
};

}  // namespace

VantreTriMesh::VantreTriMesh(VantreNormalTable* table) : table_(table), data_(table) {
  lock().SetLoader(&VantreTriMesh::PageInHook, this);
}

VantreTriMesh::~VantreTriMesh() {
  // Other threads finish first; a build lock this thread holds (a mesh
  // opened and never finished) does not make it wait for itself.
  lock().LockForTeardown();
  ReleaseCacheFile();
}

void VantreTriMesh::WriteXml(const ks::wstring& key, int elementId, ks::wstring& out) {
  VantreBasicElement::WriteXml(key, elementId, out);
  out += u" type=\"TRIMESH\"></VantreBasicElement>";
}

void VantreTriMesh::ReleaseConnectivity() {
  if (data_.IsBuilding()) return;
  // Memory relief never waits: a mesh someone is using keeps its data.
  if (!lock().TryLock()) return;
  data_.ReleaseConnectivity();
  ResetPickIndex();
  lock().Unlock();
}

void VantreTriMesh::Transform(const VantreMatrix& m) {
  MatrixArray a(m);
  ScopedElementLock hold(lock());
  data_.Transform(a.values);
  ResetPickIndex();
  GeometryChanged();
}

void VantreTriMesh::AdoptNormalTable(VantreNormalTable* table, uint32_t offset) {
  if (data_.IsBuilding()) {
    // This thread holds the build lock; no table index exists yet.
    table_ = table;
    data_.RebaseNormals(table, 0);
    return;
  }
  // Paged-out strips are not brought back for this: the shift waits in
  // normalShift_ and is applied when they are read.
  lock().LockAsIs();
  table_ = table;
  data_.RebaseNormals(table, offset);
  if (lock().loadPending() || recordCurrent_) normalShift_ += offset;
  lock().Unlock();
}

void VantreTriMesh::RemapNormalIndices(const std::map<uint32_t, uint32_t>& map) {
  if (map.empty()) return;
  ScopedElementLock hold(lock());
  data_.RemapNormalIndices(map);
  GeometryChanged();
}

void VantreTriMesh::SetPointTolerance(float tolerance) {
  VantreBasicElement::SetPointTolerance(tolerance);
  ScopedElementLock hold(lock());
  data_.SetPointTolerance(tolerance);
  ResetPickIndex();
  GeometryChanged();
}

void VantreTriMesh::ReleaseData() {
  if (data_.IsBuilding()) return;
  ScopedElementLock hold(lock());
  const float tolerance = data_.PointToleranceSetting();
  data_ = VantreTriMeshData(table_);
  data_.SetPointTolerance(tolerance);
  ResetPickIndex();
  ReleaseCacheFile();
  GeometryChanged();
  lost_ = false;
  normalShift_ = 0;
  recordForm_ = RecordForm::kStrips;
}

double VantreTriMesh::GetArea(const VantreMatrix& m) {
  MatrixArray a(m);
  ScopedElementLock hold(lock());
  return data_.GetArea(a.values);
}

void VantreTriMesh::CollectCorners(const VantreMatrix& m, std::vector<VantreMeshVector>& out) {
  EnsureLoaded();
  MatrixArray a(m);
  ScopedElementLock hold(lock());
  data_.CollectTriangles(a.values, out);
}

void VantreTriMesh::Stripify() {
  ScopedElementLock hold(lock());
  data_.Stripify();
  ResetPickIndex();
  GeometryChanged();
}

VantreBBox VantreTriMesh::GetBoundBox(const ks::wstring& key, const VantreMatrix& m1, int,
                                      const VantreMatrix& m2) {
  VantreBBox box;
  if (!key.empty() && !vantre::ShowsKind(GetAppearance(key).RenderMode, kFacesDisplayed)) return box;
  // While building, this thread holds the lock and there are no vertices yet.
  if (data_.IsBuilding()) return box;
  if (data_.Vertices().empty()) EnsureLoaded();
  ScopedElementLock hold(lock());
  const auto compute = [&] {
    // Exact identities map every vertex to itself: the same box without
    // the arithmetic (a load's completion asks for every mesh's box).
    if (m1.IsExactIdentity() && m2.IsExactIdentity()) return vantre::IdentityMappedBox(data_.Vertices());
    for (const VantreMeshVector& v : data_.Vertices()) {
      const VantreVector q = vantre::MapPoint(VantreVector::Point(v.x, v.y, v.z), m1, m2);
      box.AddPoint(q.x, q.y, q.z);
    }
    return box;
  };
  // The part's surface pick asks for this box on every pick: big meshes
  // keep it with their pick index.
  if (m1.IsIdentity() && m2.IsIdentity())
    if (VantreMeshPickIndex* index = PickIndex()) return index->IdentityBox(data_, compute);
  return compute();
}

bool VantreTriMesh::Begin() {
  // A new angle rebuilds the strips of a finished mesh even when the mesh
  // then refuses to open: the pick index goes with the old strips.
  if (data_.SetThresholdAngle(VantreThresholdAngle())) DropPickIndex();
  if (!data_.BeginMesh()) return false;
  lock().Lock();
  holdsBuildLock_ = true;
  ResetPickIndex();
  return true;
}

void VantreTriMesh::Finish(float weldTolerance) {
  data_.Finish(weldTolerance);
  if (holdsBuildLock_) {
    ResetPickIndex();
    holdsBuildLock_ = false;
    lock().Unlock();
  }
}
