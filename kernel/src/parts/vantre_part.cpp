/*
 * Owns a part's geometry elements and spreads operations for one instance key over them. New
 * geometry is built outside the list: a Begin method creates the single element under
 * construction, the Add methods feed it, and the matching End method finishes it and hands it to
 * Append, or discards it when empty. Append gives it its 1-based id, which GetElement later
 * resolves. Changes to geometry also drop the render data and call GeometryChanged, while changes
 * to looks only reach the elements' appearance records.
 */
#include "kernel/src/parts/vantre_part.h"

#include <string>

#include "kernel/src/math/point_tolerance.h"
#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/parts/vantre_point_set.h"
#include "kernel/src/parts/vantre_polyline.h"

namespace {

// The interface names whole element kinds by type code + 3.
constexpr int kPartEntityTypeOffset = 3;

// With the element codes 0, 1 and 2 the interface types are 3 for meshes, 4 for polylines and 5
// for point sets. Only the low 16 bits count, read as signed, so 0x10004 also selects polylines.
bool IsOfEntityType(const VantreBasicElement& element, int entityType) {
  return element.GetElementType() + kPartEntityTypeOffset == static_cast<int16_t>(entityType & 0xFFFF);
}

}  // namespace

VantrePart::VantrePart(uint32_t id) : pointTolerance_(VantrePointTolerance()), id_(id) {}

VantrePart::~VantrePart() {
  // Background threads walk the element list, so StopConnectivity comes before the elements are
  // destroyed.
  StopConnectivity();
  std::lock_guard lock(elementListLock_);
  elements_.clear();
  underConstruction_.reset();
}

void VantrePart::ReleaseInstance(VantrePart* part) {
  // The release that brings the count to 0 deletes the part, so a caller must not use its pointer
  // afterwards. A null part is ignored.
  if (part && --part->instances_ == 0) delete part;
}

size_t VantrePart::ElementCount() const {
  std::lock_guard lock(elementListLock_);
  return elements_.size();
}

VantreBasicElement* VantrePart::GetElement(int elementId) const {
  std::lock_guard lock(elementListLock_);
  // With three elements the ids 1 to 3 are valid, and 0, -1 and 4 give null. The list keeps
  // ownership of the element returned.
  if (elementId < 1 || static_cast<size_t>(elementId) > elements_.size()) return nullptr;
  return elements_[elementId - 1].get();
}

bool VantrePart::IsBuilding() const {
  // One element can be under construction at a time, whatever its kind; the Begin methods refuse
  // while this is true.
  return meshOpen_ || polyLineOpen_ || pointSetOpen_ || underConstruction_ != nullptr;
}

bool VantrePart::BeginPolyLine() {
  if (IsBuilding()) return false;
  auto line = std::make_unique<VantrePolyLine>();
  line->Begin();
  underConstruction_ = std::move(line);
  polyLineOpen_ = 1;
  return true;
}

bool VantrePart::BeginPointSet() {
  if (IsBuilding()) return false;
  auto cloud = std::make_unique<VantrePointSet>();
  cloud->Begin();
  underConstruction_ = std::move(cloud);
  pointSetOpen_ = 1;
  return true;
}

bool VantrePart::BeginTriMesh() {
  // A mesh is constructed with the normal table, so AdoptNormalTable has to supply one before the
  // first mesh can be opened.
  if (IsBuilding() || !normalTable_) return false;
  auto mesh = std::make_unique<VantreTriMesh>(normalTable_);
  mesh->SetPointTolerance(pointTolerance_);
  // On failure the local pointer frees the mesh and the part stays idle, ready for another Begin.
  if (!mesh->Begin()) return false;
  underConstruction_ = std::move(mesh);
  meshOpen_ = 1;
  return true;
}

VantreTriMesh* VantrePart::OpenMesh() const {
  if (!meshOpen_ || !underConstruction_) return nullptr;
  // The cast relies on BeginTriMesh setting meshOpen_ together with a VantreTriMesh; the flag must
  // not be set for another kind of element.
  return static_cast<VantreTriMesh*>(underConstruction_.get());
}

void VantrePart::AddTriangle3P(const float p[9]) {
  // Triangles that arrive while no mesh is open are dropped silently.
  if (VantreTriMesh* mesh = OpenMesh()) mesh->data().AddTriangle3P(p);
}

void VantrePart::AddTriangle3P3N(const float p[9], const float n[9]) {
  if (VantreTriMesh* mesh = OpenMesh()) mesh->data().AddTriangleWithNormals(p, n);
}

void VantrePart::AddTriangle3P4N(const float p[9], const float n[9], const float face[3]) {
  if (VantreTriMesh* mesh = OpenMesh()) mesh->data().AddTriangle3P4N(p, n, face);
}

VantreMeshInputResult VantrePart::AddTrianglesDouble(const VantreMeshBulkInput<double>& in) {
  VantreTriMesh* mesh = OpenMesh();
  // Without an open mesh the caller gets a value-initialised result and the input is not read.
  return mesh ? mesh->data().AddTrianglesDouble(in) : VantreMeshInputResult{};
}

VantreMeshInputResult VantrePart::AddTrianglesFloat(const VantreMeshBulkInput<float>& in) {
  VantreTriMesh* mesh = OpenMesh();
  return mesh ? mesh->data().AddTrianglesFloat(in) : VantreMeshInputResult{};
}

void VantrePart::EndTriMesh(int& elementId) {
  // The id is set first, so the caller sees -1 both when no mesh was open and when the finished
  // mesh has no triangles.
  elementId = -1;
  VantreTriMesh* mesh = OpenMesh();
  if (!mesh) return;
  mesh->Finish(VantrePointTolerance());
  if (mesh->GetTriangleCount() != 0) {
    cachedVolume_ = -1.0;
    Append(std::move(underConstruction_), elementId);
  }
  // After Append the pointer is already empty and this does nothing; for a mesh without triangles
  // it destroys the mesh.
  underConstruction_.reset();
  meshOpen_ = 0;
}

void VantrePart::AddPolyLinePoint(const float* xyz) {
  // The caller passes three readable floats. A point sent while no polyline is open is ignored.
  if (polyLineOpen_ && underConstruction_)
    static_cast<VantrePolyLine&>(*underConstruction_).AddPoint(xyz[0], xyz[1], xyz[2]);
}

void VantrePart::SetPolyLineStipple(int code) {
  if (polyLineOpen_ && underConstruction_) static_cast<VantrePolyLine&>(*underConstruction_).SetStipple(code);
}

void VantrePart::SetPolyLineColour(uint32_t colour) {
  // No instance has a look on a new line yet, so the element remembers the colour and applies it
  // when a key first gets its stack.
  if (polyLineOpen_ && underConstruction_) underConstruction_->SetOwnColour(colour);
}

void VantrePart::AddPointSetPoint(const float* xyz) {
  if (pointSetOpen_ && underConstruction_)
    static_cast<VantrePointSet&>(*underConstruction_).AddPoint(xyz[0], xyz[1], xyz[2]);
}

void VantrePart::Append(std::unique_ptr<VantreBasicElement> element, int& elementId) {
  // The list is walked by background threads: append under its lock.
  std::lock_guard lock(elementListLock_);
  element->SetCameraRecord(camera_);
  elements_.push_back(std::move(element));
  // The size after the push is the new element's 1-based id: the third element gets 3 and sits at
  // index 2, as GetElement expects.
  elementId = static_cast<int>(elements_.size());
  DropRenderData();
  GeometryChanged();
}

void VantrePart::EndPolyLine(int& elementId) {
  if (!polyLineOpen_ || !underConstruction_) return;
  auto& line = static_cast<VantrePolyLine&>(*underConstruction_);
  line.Finish();
  // The id is written only for a line with points; otherwise the caller's variable keeps its value
  // and the line is discarded.
  if (line.pointCount() != 0) {
    Append(std::move(underConstruction_), elementId);
    cachedVolume_ = -1.0;
  }
  underConstruction_.reset();
  polyLineOpen_ = 0;
}

void VantrePart::EndPointSet(int& elementId) {
  if (!pointSetOpen_ || !underConstruction_) return;
  auto& cloud = static_cast<VantrePointSet&>(*underConstruction_);
  cloud.Finish();
  // As with polylines, an empty set is discarded and elementId stays untouched.
  if (cloud.pointCount() != 0) {
    Append(std::move(underConstruction_), elementId);
    cachedVolume_ = -1.0;
  }
  underConstruction_.reset();
  pointSetOpen_ = 0;
}

void VantrePart::SetViewingType(const ks::wstring& key, uint16_t code) {
  for (auto& e : elements_) e->SetViewingType(key, code);
}

void VantrePart::SetRenderMode(const ks::wstring& key, uint32_t flags) {
  for (auto& e : elements_) e->AssignRenderFlags(key, flags);
}

void VantrePart::ApplyRenderMode(const ks::wstring& key, uint32_t bits) {
  for (auto& e : elements_) e->SetRenderFlags(key, bits);
}

void VantrePart::RemoveRenderMode(const ks::wstring& key, uint32_t bits) {
  for (auto& e : elements_) e->ClearRenderFlags(key, bits);
}

void VantrePart::ShowEntities(const ks::wstring& key, int entityType, bool visible) {
  for (auto& e : elements_) {
    // Elements of other kinds keep their flags, so hiding type 4 leaves the meshes as they were.
    if (!IsOfEntityType(*e, entityType)) continue;
    if (visible) {
      e->SetRenderFlags(key, VantreAppearance::kShown);
    } else {
      e->ClearRenderFlags(key, VantreAppearance::kShown);
    }
  }
}

bool VantrePart::GetEntityTypeRenderMode(const ks::wstring& key, int entityType, uint32_t& flags) {
  for (auto& e : elements_) {
    if (IsOfEntityType(*e, entityType)) {
      // The first element of the type answers for all of them; when there is none, flags is left
      // unchanged.
      flags = e->GetRenderFlags(key);
      return true;
    }
  }
  return false;
}

bool VantrePart::CheckRenderModeFlag(const ks::wstring& key, uint32_t bits, int& state) {
  // The caller starts with state at -1 and can carry it on to further parts. For elements set,
  // set, clear, the first turns state into 1, the second agrees and the third ends the walk with
  // false, state still 1. A part without elements agrees with whatever state came in.
  for (auto& e : elements_)
    if (!e->CheckRenderFlags(key, bits, state)) return false;
  return true;
}

VantreAppearance VantrePart::GetAppearance(const ks::wstring& key, int elementId) {
  VantreBasicElement* element = GetElement(elementId);
  // The result is a copy, so changes to it need SetElementAppearance to take effect. An unknown id
  // gives the default look.
  return element ? element->GetAppearance(key) : VantreAppearance();
}

void VantrePart::SetElementAppearance(const ks::wstring& key, int elementId, const VantreAppearance& record) {
  if (VantreBasicElement* element = GetElement(elementId)) element->SetTopAppearance(key, record);
}

void VantrePart::PushAppearance(const ks::wstring& key) {
  for (auto& e : elements_) e->PushAppearance(key);
}

void VantrePart::PopAppearance(const ks::wstring& key) {
  for (auto& e : elements_) e->PopAppearance(key);
}

void VantrePart::SetColors(const ks::wstring& key, uint32_t external, uint32_t internal, uint32_t edges,
                           uint32_t border, uint32_t background, float transparency, uint32_t mask) {
  for (auto& e : elements_) e->SetColors(key, external, internal, edges, border, background, transparency, mask);
}

void VantrePart::CopyColors(const ks::wstring& source, const ks::wstring& destination) {
  for (auto& e : elements_) e->CopyColorsToInstance(source, destination);
}

void VantrePart::MoveAppearance(const ks::wstring& oldKey, const ks::wstring& newKey) {
  for (auto& e : elements_) e->RekeyInstance(oldKey, newKey);
}

void VantrePart::SetEnvTexture(const ks::wstring& key, const ks::wstring& name) {
  envTexture_ = name;
  for (auto& e : elements_) e->SetTextureName(key, &name);
}

void VantrePart::SetPointTolerance(float tolerance) {
  // The value is kept as well as passed on, because BeginTriMesh hands it to meshes opened later.
  pointTolerance_ = tolerance;
  for (auto& e : elements_) e->SetPointTolerance(pointTolerance_);
  DropRenderData();  // a re-weld changes the vertices
  GeometryChanged();
}

void VantrePart::SetCrossSectionPlane(const VantreVector& point, const VantreVector& normal) {
  sectionPoint_ = point;
  sectionNormal_ = normal;
  // A plane makes the cut pickable; the elements still ask each instance
  // for its section bits.
  sectionPointPick_ = 1;
  for (auto& e : elements_) e->SetSectionPlane(point, normal);
}

void VantrePart::ScaleGeometry(float sx, float sy, float sz) {
  VantreMatrix scale;
  scale.Scale(sx, sy, sz);
  // The stored coordinates themselves are changed, so a further call scales what this one left
  // behind.
  for (auto& e : elements_) e->Transform(scale);
  // The cached volume belongs to the old size, so it goes back to -1.0 as it does when an element
  // is added.
  cachedVolume_ = -1.0;
  DropRenderData();
  GeometryChanged();
}

void VantrePart::SetUseVertexArray(uint8_t flag) {
  for (auto& e : elements_) e->SetUseVertexArray(flag);
}

void VantrePart::SetPrintingStatus(uint32_t status) {
  for (auto& e : elements_) e->SetPrintingStatus(status);
}

VantreBBox VantrePart::GetBoundBox(const ks::wstring& key, const VantreMatrix& m1, int flag,
                                   const VantreMatrix& m2) {
  VantreBBox result;
  for (auto& e : elements_) result.Union(e->GetBoundBox(key, m1, flag, m2));
  return result;
}

VantreBBox VantrePart::GetElementBoundBox(const ks::wstring& key, int flag, int elementId) {
  VantreBasicElement* element = GetElement(elementId);
  return element ? element->GetBoundBox(key, VantreMatrix(), flag, VantreMatrix()) : VantreBBox();
}

double VantrePart::GetArea(const VantreMatrix& m, int elementId) {
  // Id 0 stands for the whole part and sums its elements; another id picks one element, and an
  // unknown one has area 0.
  if (elementId != 0) {
    VantreBasicElement* element = GetElement(elementId);
    return element ? element->GetArea(m) : 0.0;
  }
  double sum = 0.0;
  for (auto& e : elements_) sum += e->GetArea(m);
  return sum;
}

double VantrePart::GetCrossSectionLength(const ks::wstring& key, const VantreMatrix& m) {
  float sum = 0.0f;
  // Each length is narrowed to float before it is added, so the returned double carries single
  // precision.
  for (auto& e : elements_) sum += static_cast<float>(e->GetCrossSectionLength(key, m));
  return sum;
}

int VantrePart::CountStlTriangles(const ks::wstring& key) {
  int sum = 0;
  for (auto& e : elements_) sum += e->CountStlTriangles(key);
  return sum;
}

void VantrePart::ReleaseConnectivity() {
  std::lock_guard lock(elementListLock_);
  for (auto& e : elements_) e->ReleaseConnectivity();
}

void VantrePart::AdoptNormalTable(VantreNormalTable* table, uint32_t offset) {
  std::lock_guard lock(elementListLock_);
  // The part remembers the table too, since BeginTriMesh gives it to new meshes.
  normalTable_ = table;
  // The base element also answers the mesh type code, so ask for the class.
  for (auto& e : elements_)
    if (auto* mesh = dynamic_cast<VantreTriMesh*>(e.get())) mesh->AdoptNormalTable(table, offset);
  // A mesh still being built is not in the list, so the loop above does not reach it.
  if (VantreTriMesh* open = OpenMesh()) open->AdoptNormalTable(table, offset);
  for (auto& level : levels_) level.AdoptNormalTable(table, offset);
}

void VantrePart::RemapNormalIndices(const std::map<uint32_t, uint32_t>& map) {
  std::lock_guard lock(elementListLock_);
  for (auto& e : elements_)
    if (auto* mesh = dynamic_cast<VantreTriMesh*>(e.get())) mesh->RemapNormalIndices(map);
  // The levels hold normal indices of their own and need the same map as the listed meshes.
  for (auto& level : levels_) level.RemapNormalIndices(map);
}

void VantrePart::WriteXml(const ks::wstring& key, ks::wstring& out) {
  // The id is printed as a signed number: 0xFFFFFFFF appears as -1.
  const std::string id = std::to_string(static_cast<int>(id_));
  out += u"<VantrePart PartID=\"";
  out += ks::wstring(id.begin(), id.end());
  out += u"\">";
  int elementId = 1;
  // Counting from 1 in list order gives the same ids that GetElement accepts.
  for (auto& e : elements_) e->WriteXml(key, elementId++, out);
  out += u"</VantrePart>";
}
