// OX_SceneGraph3: node operations, geometry queries, appearance and
// statuses by node GUID text.
#include <algorithm>

#include "platform/com/taskmem.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/scene/src/scene_values.h"

using orbis3d::Done;

namespace {

const WCHAR kSg3Root[] = u"0";

// Hands the graph a local copy of the 16 values, so the caller's matrix cannot change through the
// call's non-const pointer. The callers test m_sg3 first, because their lambdas dereference it.
template <class Call>
bool Sg3MatrixIn(const GP_Transform<double>& matrix, Call call) {
  double values[16];
  matrix.Get(values);
  int err = 1;
  return Done(call(values, &err), err);
}

}  // namespace

// A null or empty node stands for the root, whose id is asked from the graph. The caller must have
// checked m_sg3.
ks::Bstr OX_SceneGraph3::NodeOrRoot(const WCHAR* node) {
  if (node && node[0]) return ks::Bstr(node);
  ks::Bstr root;
  m_sg3->GetIdRoot(root.Out());
  return root;
}

// Takes bit 0x80 off the root and remembers that in m_selectionCleared, which lets
// ClearRootHighlight skip the walk next time. Whatever may bring the bit back has to reset the
// flag, as ApplyStatus and ResetFromCompare do. Needs a graph.
void OX_SceneGraph3::ClearSelectionBits() {
  int err = 1;
  m_sg3->RemoveEntityRenderMode(ks::Bstr(kSg3Root), 0, 0x80, &err);
  m_selectionCleared = true;
}

// Run before an appearance change that is not to be kept on top of the current one. The highlight
// bit goes first so that the pushed state does not contain it. Each call pushes one level and the
// setters using it do not pop, so PopRootVisualProperties is needed once per level. Needs a graph.
void OX_SceneGraph3::Preamble() {
  ClearSelectionBits();
  int err = 1;
  m_sg3->PushEntityVisualProperies(ks::Bstr(kSg3Root), 0, &err);
}

// Part of every shading change: walking the whole scene each time made a
// change of N parts take N walks.
bool OX_SceneGraph3::ClearRootHighlight() {
  // The result tells whether a graph is present, not whether the bit had to be removed.
  if (!m_sg3) return false;
  if (!m_selectionCleared) ClearSelectionBits();
  return true;
}

// Repairs each axis on its own: where low exceeds high, that axis becomes -1 to 1. Low (0, 5, 0)
// with high (10, 4, 0) gives X 0 to 10, Y -1 to 1 and Z 0 to 0, since equal values are not
// inverted and flat boxes survive. The HRESULT takes no part, so callers signal failure through
// the values they preset in the arrays.
void OX_SceneGraph3::ClampedBox(HRESULT, const float low[3], const float high[3], GP_Point<double>& minimum,
                                GP_Point<double>& maximum) {
  double lo[3], hi[3];
  for (int axis = 0; axis < 3; ++axis) {
    const bool inverted = low[axis] > high[axis];
    lo[axis] = inverted ? -1.0 : low[axis];
    hi[axis] = inverted ? 1.0 : high[axis];
  }
  minimum = GP_Point<double>(lo[0], lo[1], lo[2]);
  maximum = GP_Point<double>(hi[0], hi[1], hi[2]);
}

// --- structure ----------------------------------------------------------------

bool OX_SceneGraph3::RemoveByGuid(const WCHAR* node) {
  if (!m_sg3) return false;
  // More lenient than DeleteByGuid, which makes the same graph call: the HRESULT is ignored and an
  // err of 0 or above counts as success, so a call that leaves err alone passes.
  int err = 0;
  m_sg3->Remove(ks::Bstr(node), &err);
  return err >= 0;
}

bool OX_SceneGraph3::DeleteByGuid(const WCHAR* node) {
  int err = 1;
  return m_sg3 && Done(m_sg3->Remove(ks::Bstr(node), &err), err);
}

int OX_SceneGraph3::GetInternalIdFromGuid(const WCHAR* node, int element) {
  // An answer of -1 means there is no graph or the call wrote no id; its HRESULT is not examined.
  LONG entity = -1;
  if (m_sg3) m_sg3->GetInternalIdFromGuid(ks::Bstr(node), element, &entity);
  return int(entity);
}

ks::Bstr OX_SceneGraph3::GetGuidFromPath(const WCHAR* path) {
  ks::Bstr guid;
  // Starts at 0 because exactly 1 is required below: a call that never sets err yields the empty
  // text. A null string is also turned into empty text, so callers need no null test.
  int err = 0;
  if (m_sg3) m_sg3->GetNodeGUIDFromPath(ks::Bstr(path), guid.Out(), &err);
  return err == 1 && !guid.IsNull() ? guid : ks::Bstr(u"");
}

int OX_SceneGraph3::GetChildrenCount(const WCHAR* node, int element) {
  // Elements from 1 upwards are answered with 0 without asking the graph. A failed call gives 0
  // too, so 0 does not prove that the node exists and is a leaf.
  if (!m_sg3 || element >= 1) return 0;
  LONG count = 0;
  int err = 1;
  return Done(m_sg3->GetChildrenCount(ks::Bstr(node), element, &count, &err), err) ? int(count) : 0;
}

int OX_SceneGraph3::GetNodeType(const WCHAR* node, int element) {
  // The value -1 stands for a missing graph or a failed query; type 0 is what IsAssemblyByGuid
  // takes as an assembly.
  int type = -1, err = 1;
  return m_sg3 && Done(m_sg3->GetNodeType(ks::Bstr(node), element, &type, &err), err) ? type : -1;
}

// A failed type query gives -1 and therefore reads as not an assembly.
bool OX_SceneGraph3::IsAssemblyByGuid(const WCHAR* node) { return GetNodeType(node, 0) == 0; }

bool OX_SceneGraph3::SetNodeNameByGuid(const WCHAR* node, const WCHAR* name) {
  int err = 1;
  return m_sg3 && Done(m_sg3->SetNodeName(ks::Bstr(node), ks::Bstr(name), &err), err);
}

bool OX_SceneGraph3::GetPropertyStringByGuid(const WCHAR* node, BSTR* text) {
  // The graph writes the BSTR straight into the caller's pointer, and by COM convention the caller
  // then frees it. The same goes for GetNodeName, GetFullNodeName and GetChildItem.
  int err = 1;
  return m_sg3 && Done(m_sg3->GetPropertyString(ks::Bstr(node), text, &err), err);
}

bool OX_SceneGraph3::SetPropertyStringByGuid(const WCHAR* node, const WCHAR* text) {
  int err = 1;
  return m_sg3 && Done(m_sg3->SetPropertyString(ks::Bstr(node), ks::Bstr(text), &err), err);
}

bool OX_SceneGraph3::GetNodeName(const WCHAR* node, int element, BSTR* name) {
  int err = 1;
  return m_sg3 && Done(m_sg3->GetNodeName(ks::Bstr(node), element, name, &err), err);
}

bool OX_SceneGraph3::GetFullNodeName(const WCHAR* node, BSTR* path) {
  int err = 1;
  return m_sg3 && Done(m_sg3->GetFullNodeName(ks::Bstr(node), path, &err), err);
}

bool OX_SceneGraph3::GetDrawingMatrix(const WCHAR* node, double matrix[16]) {
  int err = 0;
  return m_sg3 && Done(m_sg3->GetDrawingMatrix(ks::Bstr(node), matrix, &err), err);
}

bool OX_SceneGraph3::SetParent(const WCHAR* child, const WCHAR* parent) {
  int err = 1;
  return m_sg3 && Done(m_sg3->SetParent(ks::Bstr(child), ks::Bstr(parent), &err), err);
}

int OX_SceneGraph3::GetPartID(const WCHAR* node) {
  int part = -1, err = 1;
  return m_sg3 && Done(m_sg3->GetPartID(ks::Bstr(node), &part, &err), err) ? part : -1;
}

ks::Bstr OX_SceneGraph3::GetPartName(const WCHAR* node) {
  ks::Bstr name;
  int err = 1;
  // A null string is treated like a failed call, and both give empty text. GetAssemblyXML and
  // GetAssemblyStructureXML follow the same pattern.
  if (m_sg3 && Done(m_sg3->GetPartName(ks::Bstr(node), name.Out(), &err), err) && !name.IsNull()) return name;
  return ks::Bstr(u"");
}

bool OX_SceneGraph3::GetChildItem(const WCHAR* node, int index, BSTR* child, int& element) {
  int err = 1;
  return m_sg3 && Done(m_sg3->GetChildItem(ks::Bstr(node), index, child, &element, &err), err);
}

ks::Bstr OX_SceneGraph3::GetAssemblyXML(const WCHAR* node) {
  ks::Bstr xml;
  int err = 1;
  if (m_sg3 && Done(m_sg3->GetAssemblyXML(ks::Bstr(node), xml.Out(), &err), err) && !xml.IsNull()) return xml;
  return ks::Bstr(u"");
}

ks::Bstr OX_SceneGraph3::GetAssemblyStructureXML(const WCHAR* node) {
  ks::Bstr xml;
  int err = 1;
  if (m_sg3 && Done(m_sg3->GetAssemblyStructureXML(ks::Bstr(node), xml.Out(), &err), err) && !xml.IsNull())
    return xml;
  return ks::Bstr(u"");
}

// Three outcomes to tell apart: the text -1 without a graph, empty text when creation failed or
// gave no id, and otherwise the id of the new node. Success here is err above 0; the HRESULT is
// not examined.
ks::Bstr OX_SceneGraph3::CreateAssembly(const WCHAR* parent) {
  if (!m_sg3) return ks::Bstr(u"-1");
  ks::Bstr created;
  int err = 1;
  m_sg3->CreateAssembly(ks::Bstr(parent), created.Out(), &err);
  return err > 0 && !created.IsNull() ? created : ks::Bstr(u"");
}

// Creates the assembly under the root and then names it. The return value comes from the creation
// step alone, so a rename that fails is not reported. Without a graph the result is a null string,
// not the text that CreateAssembly uses.
ks::Bstr OX_SceneGraph3::CreateNamedAssemblyByGuid(const WCHAR* name) {
  ks::Bstr created;
  if (!m_sg3) return created;
  int err = 1;
  m_sg3->CreateAssembly(ks::Bstr(kSg3Root), created.Out(), &err);
  m_sg3->SetNodeName(created, ks::Bstr(name), &err);
  return created;
}

bool OX_SceneGraph3::MirrorXY(const WCHAR* node) {
  int err = 1;
  return m_sg3 && Done(m_sg3->MirrorXY(ks::Bstr(node), &err), err);
}
bool OX_SceneGraph3::MirrorXZ(const WCHAR* node) {
  int err = 1;
  return m_sg3 && Done(m_sg3->MirrorXZ(ks::Bstr(node), &err), err);
}
bool OX_SceneGraph3::MirrorYZ(const WCHAR* node) {
  int err = 1;
  return m_sg3 && Done(m_sg3->MirrorYZ(ks::Bstr(node), &err), err);
}

bool OX_SceneGraph3::SetViewingType(const WCHAR* node, int16_t code) {
  int err = 1;
  return m_sg3 && Done(m_sg3->SetViewingType(ks::Bstr(node), 0, code, &err), err);
}

// --- boxes and measures -------------------------------------------------------

bool OX_SceneGraph3::GetExtents(const WCHAR* node, double& sizeX, double& sizeY, double& sizeZ) {
  // Gives the raw sizes with no repair of inverted axes, unlike GetBoundBox. When it returns false
  // the three outputs are untouched.
  float low[3] = {}, high[3] = {};
  int err = 1;
  if (!m_sg3 || !Done(m_sg3->GetBoundBox(ks::Bstr(node), low, high, &err), err)) return false;
  // Converting to double before subtracting keeps float rounding out of the difference.
  sizeX = double(high[0]) - low[0], sizeY = double(high[1]) - low[1], sizeZ = double(high[2]) - low[2];
  return true;
}

// The outputs are filled with the default box of -1 to 1 first, so they are usable even without a
// graph or with an empty scene. A caller cannot tell that default from a real box of the same
// size.
void OX_SceneGraph3::GetBoundBox(const WCHAR* node, GP_Point<double>& minimum, GP_Point<double>& maximum) {
  minimum = GP_Point<double>(-1, -1, -1);
  maximum = GP_Point<double>(1, 1, 1);
  if (!m_sg3 || IsEmptyScene()) return;
  // Inverted on purpose: if the call writes nothing, ClampedBox sees low above high on each axis
  // and falls back to -1 to 1. Zeros here would pass as a valid point at the origin. The two box
  // methods below preset their arrays likewise.
  float low[3] = {1, 1, 1}, high[3] = {-1, -1, -1};
  int err = 1;
  const HRESULT hr = m_sg3->GetBoundBox(ks::Bstr(node), low, high, &err);
  ClampedBox(hr, low, high, minimum, maximum);
}

void OX_SceneGraph3::GetBoundBoxRelativeFrame(const WCHAR* node, const double reference[16],
                                              GP_Point<double>& minimum, GP_Point<double>& maximum) {
  minimum = GP_Point<double>(-1, -1, -1);
  maximum = GP_Point<double>(1, 1, 1);
  if (!m_sg3 || IsEmptyScene()) return;
  double matrix[16];
  // The graph works on a copy, so the caller's const frame is not exposed to writes.
  std::copy_n(reference, 16, matrix);
  float low[3] = {1, 1, 1}, high[3] = {-1, -1, -1};
  int err = 1;
  const HRESULT hr = m_sg3->GetBoundBoxRelativeFrame(ks::Bstr(node), matrix, low, high, &err);
  ClampedBox(hr, low, high, minimum, maximum);
}

void OX_SceneGraph3::GetElementBoundBox(const WCHAR* node, int element, GP_Point<double>& minimum,
                                        GP_Point<double>& maximum) {
  minimum = GP_Point<double>(-1, -1, -1);
  maximum = GP_Point<double>(1, 1, 1);
  if (!m_sg3 || IsEmptyScene()) return;
  float low[3] = {1, 1, 1}, high[3] = {-1, -1, -1};
  int err = 1;
  const HRESULT hr = m_sg3->GetElementBoundBox(ks::Bstr(node), element, low, high, &err);
  ClampedBox(hr, low, high, minimum, maximum);
}

double OX_SceneGraph3::GetVolume(const WCHAR* node, double precision) {
  if (!m_sg3) return -1.0;
  const ks::Bstr id(node);
  int err = 1;
  // The precision belongs to the node in the graph and must be accepted before measuring; if it is
  // refused, no volume is asked for. Nothing here puts the previous precision back.
  if (!Done(m_sg3->SetVolumePrecision(id, float(precision), &err), err)) return -1.0;
  double volume = -1.0;
  // The first call may have written err, so it is set back to 1 before it is used again.
  err = 1;
  // The value -1.0 marks failure, whichever of the two steps went wrong.
  return Done(m_sg3->GetVolume(id, &volume, &err), err) ? volume : -1.0;
}

bool OX_SceneGraph3::GetCenterOfMass(const WCHAR* node, double precision, float& x, float& y, float& z) {
  // Takes the same two steps as GetVolume, precision first and then the measure. The coordinates
  // are handed to the second call only, so a refused precision leaves them unchanged.
  if (!m_sg3) return false;
  const ks::Bstr id(node);
  int err = 1;
  if (!Done(m_sg3->SetVolumePrecision(id, float(precision), &err), err)) return false;
  err = 1;
  return Done(m_sg3->GetCenterOfMass(id, &x, &y, &z, &err), err);
}

double OX_SceneGraph3::GetFaceArea(const WCHAR* node, int element) {
  double area = -1.0;
  int err = 1;
  return m_sg3 && Done(m_sg3->GetFaceArea(ks::Bstr(node), element, &area, &err), err) ? area : -1.0;
}

void OX_SceneGraph3::GetClosestPoints(const WCHAR* first, const WCHAR* second, float p1[3], float p2[3], int& code) {
  if (m_sg3) m_sg3->GetClosestPoints(ks::Bstr(first), ks::Bstr(second), p1, p2, &code);
}

void OX_SceneGraph3::GetElementsClosestPoints(const WCHAR* first, int element1, const WCHAR* second, int element2,
                                              float p1[3], float p2[3], int& code) {
  // The interface wants a LONG, a different type from int, so the code travels through a local
  // both ways. Without a graph the caller's value comes back unchanged.
  LONG ec = code;
  if (m_sg3) m_sg3->GetElementsClosestPoints(ks::Bstr(first), element1, ks::Bstr(second), element2, p1, p2, &ec);
  code = int(ec);
}

// --- transforms ---------------------------------------------------------------

bool OX_SceneGraph3::TranslateExplode(const WCHAR* node, const GP_Vector<double>& v) {
  int err = 1;
  return m_sg3 && Done(m_sg3->TranslateExplode(ks::Bstr(node), float(v.x), float(v.y), float(v.z), &err), err);
}

bool OX_SceneGraph3::RotateExplode(const WCHAR* node, const GP_UnitVector<double>& axis, double degrees) {
  // The axis and angle become a matrix first, so a rotation takes the same graph call as
  // ApplyExplodeTransform, but without touching the mirror flag.
  if (!m_sg3) return false;
  const ks::Bstr id(node);
  return Sg3MatrixIn(orbis3d::ExplodeRotation(axis, degrees),
                     [&](double* m, int* e) { return m_sg3->ApplyExplodeTransform(id, m, e); });
}

bool OX_SceneGraph3::SetTransform(const WCHAR* node, const GP_Transform<double>& matrix) {
  if (!m_sg3) return false;
  const ks::Bstr id(node);
  return Sg3MatrixIn(matrix, [&](double* m, int* e) { return m_sg3->SetTransform(id, m, e); });
}

bool OX_SceneGraph3::ApplyTransform(const WCHAR* node, const GP_Transform<double>& matrix) {
  if (!m_sg3) return false;
  const ks::Bstr id(node);
  return Sg3MatrixIn(matrix, [&](double* m, int* e) { return m_sg3->ApplyTransform(id, m, e); });
}

bool OX_SceneGraph3::GetTransform(const WCHAR* node, GP_Transform<double>& matrix) {
  if (!m_sg3) return false;
  double values[16];
  // The buffer starts with the caller's matrix, so entries that the graph does not write keep
  // their old values. On failure the matrix itself is not changed.
  matrix.Get(values);
  int err = 1;
  if (!Done(m_sg3->GetTransform(ks::Bstr(node), values, &err), err)) return false;
  matrix.Set(values);
  return true;
}

bool OX_SceneGraph3::ApplyExplodeToNodeMatrix(const WCHAR* node) {
  int err = 1;
  return m_sg3 && Done(m_sg3->ApplyExplodeToNodeMatrix(ks::Bstr(node), &err), err);
}

bool OX_SceneGraph3::ApplyExplodeTransform(const WCHAR* node, const GP_Transform<double>& matrix, bool flip) {
  if (!m_sg3) return false;
  const ks::Bstr id(node);
  const bool applied = Sg3MatrixIn(matrix, [&](double* m, int* e) { return m_sg3->ApplyExplodeTransform(id, m, e); });
  int err = 1;
  // The mirror switch is requested whenever flip is set, whatever the transform returned; the
  // result speaks for the transform only. SetExplodeTransform ties the switch to success instead.
  if (flip) m_sg3->SwitchMirrorFlag(id, &err);
  return applied;
}

bool OX_SceneGraph3::SetExplodeTransform(const WCHAR* node, const GP_Transform<double>& matrix, bool flip) {
  if (!m_sg3) return false;
  const ks::Bstr id(node);
  const bool set = Sg3MatrixIn(matrix, [&](double* m, int* e) { return m_sg3->SetExplodeTransform(id, m, e); });
  int err = 1;
  // The switch follows only a matrix that was accepted, so a refused one leaves the mirror flag as
  // it was.
  if (set && flip) m_sg3->SwitchMirrorFlag(id, &err);
  return set;
}

bool OX_SceneGraph3::GetExplodeTransform(const WCHAR* node, GP_Transform<double>& matrix, bool& mirrored) {
  if (!m_sg3) return false;
  const ks::Bstr id(node);
  double values[16];
  matrix.Get(values);
  int err = 1;
  if (!Done(m_sg3->GetExplodeTransform(id, values, &err), err)) return false;
  matrix.Set(values);
  // The outcome of the flag query is not examined, so a query that writes nothing reads as not
  // mirrored. If the matrix query above fails, neither output is touched.
  VARIANT_BOOL flag = VARIANT_FALSE;
  err = 1;
  m_sg3->GetMirrorFlag(id, &flag, &err);
  mirrored = flag == VARIANT_TRUE;
  return true;
}

// --- appearance -----------------------------------------------------------------

bool OX_SceneGraph3::ReadEntityColors(const WCHAR* node, int element, ULONG& external, ULONG& internal,
                                      float& opacity) {
  // The graph returns five colours at once; edges, border and background are read into locals and
  // dropped. The other three go directly into the caller's variables, which the callers therefore
  // preset.
  ULONG edges = 0, border = 0, background = 0;
  int err = 1;
  return m_sg3 && Done(m_sg3->GetEntityColors(ks::Bstr(node), element, &external, &internal, &edges, &border,
                                              &background, &opacity, &err),
                       err);
}

bool OX_SceneGraph3::GetEntityColor(const WCHAR* node, int element, GL_Color& colour) {
  ULONG external = 0, internal = 0;
  float opacity = 1;
  // Element 0 is read as element 1, so a colour query for a whole node reports the colour of its
  // first element. GetEntityInternalColor does this too, while GetEntityTransparency passes 0 on
  // unchanged.
  if (!ReadEntityColors(node, element == 0 ? 1 : element, external, internal, opacity)) return false;
  colour = orbis3d::UnpackColor(external);
  return true;
}

bool OX_SceneGraph3::GetEntityInternalColor(const WCHAR* node, int element, GL_Color& colour) {
  ULONG external = 0, internal = 0;
  float opacity = 1;
  if (!ReadEntityColors(node, element == 0 ? 1 : element, external, internal, opacity)) return false;
  colour = orbis3d::UnpackColor(internal);
  return true;
}

bool OX_SceneGraph3::GetEntityTransparency(const WCHAR* node, int element, float& transparency) {
  ULONG external = 0, internal = 0;
  float opacity = 1;
  if (!ReadEntityColors(node, element, external, internal, opacity)) {
    // The output is written on failure as well, so a caller that ignores the result still has a
    // defined value.
    transparency = 1.0f;
    return false;
  }
  transparency = orbis3d::TransparencyOf(opacity);
  return true;
}

bool OX_SceneGraph3::PushRootVisualProperties() {
  // Goes through Preamble, so it also removes the highlight before pushing. The result is true
  // even without a graph.
  if (m_sg3) Preamble();
  return true;
}

bool OX_SceneGraph3::PopRootVisualProperties() {
  int err = 1;
  if (m_sg3) m_sg3->PopEntityVisualProperies(ks::Bstr(kSg3Root), 0, &err);
  m_selectionCleared = false;  // an older look comes back
  return true;
}

bool OX_SceneGraph3::SetEnvironmentTexture(const WCHAR* node, int element, const WCHAR* texture, bool keep) {
  if (!m_sg3) return false;
  // With keep false the highlight is cleared and the root state pushed first, so the change can be
  // popped later. With keep true it is added to the present level. ApplyEntityRenderMode and
  // RemoveEntityRenderMode read keep the same way.
  if (!keep) Preamble();
  int err = 1;
  return Done(m_sg3->SetEnvtexture(ks::Bstr(node), element, ks::Bstr(texture), &err), err);
}

bool OX_SceneGraph3::ApplyEntityRenderMode(const WCHAR* node, int element, ULONG bits, bool keep) {
  if (!m_sg3) return false;
  if (!keep) Preamble();
  // Must come after Preamble, which sets the flag to true. If bits hold 0x80, as 0xC0 does, the
  // highlight is about to return, and a flag left true would make ClearRootHighlight skip it.
  if (bits & 0x80) m_selectionCleared = false;
  int err = 1;
  return Done(m_sg3->ApplyEntityRenderMode(ks::Bstr(node), element, bits, &err), err);
}

bool OX_SceneGraph3::RemoveEntityRenderMode(const WCHAR* node, int element, ULONG bits, bool keep) {
  if (!m_sg3) return false;
  if (!keep) Preamble();
  int err = 1;
  return Done(m_sg3->RemoveEntityRenderMode(ks::Bstr(node), element, bits, &err), err);
}

ULONG OX_SceneGraph3::GetEntityRenderMode(const WCHAR* node, int element) {
  ULONG bits = kDefaultRenderMode;
  int err = 1;
  // The default is returned explicitly, because a failing call may already have written to bits.
  // Callers cannot tell this answer from a node that really has the default mode.
  if (!m_sg3 || !Done(m_sg3->GetEntityRenderMode(ks::Bstr(node), element, &bits, &err), err))
    return kDefaultRenderMode;
  return bits;
}

bool OX_SceneGraph3::CheckNodeRenderModeFlag(const WCHAR* node, ULONG flag, int& value) {
  if (!m_sg3) return false;
  // The search starts from the caller's value and works on a local, so value changes only when the
  // graph answers VARIANT_TRUE. Neither the HRESULT nor err is consulted.
  int found = value, err = 1;
  VARIANT_BOOL result = VARIANT_FALSE;
  m_sg3->CheckNodeRenderModeFlag(ks::Bstr(node), flag, &found, &result, &err);
  if (result != VARIANT_TRUE) return false;
  value = found;
  return true;
}

bool OX_SceneGraph3::ShowEntities(const WCHAR* node, int entityType, bool visible) {
  int err = 1;
  return m_sg3 && Done(m_sg3->ShowEntities(ks::Bstr(node), entityType, visible ? VARIANT_TRUE : VARIANT_FALSE, &err),
                       err);
}

bool OX_SceneGraph3::AreEntitiesShown(const WCHAR* node, int entityType) {
  // Visibility is bit 0x1000 in the mode of that entity type. A missing graph or a failed query
  // reads as not shown.
  ULONG bits = 0;
  int err = 1;
  return m_sg3 && Done(m_sg3->GetEntityTypeRenderMode(ks::Bstr(node), entityType, &bits, &err), err) &&
         (bits & 0x1000) != 0;
}

void OX_SceneGraph3::ShowCrossSectionProfile(bool show) {
  // Both branches pass keep as false, so each call pushes a level on the root, whether showing or
  // hiding. Bit 0x40 is the one that IsCrossSectionProfileShown reads back.
  if (show)
    ApplyEntityRenderMode(kSg3Root, 0, 0x40, false);
  else
    RemoveEntityRenderMode(kSg3Root, 0, 0x40, false);
}

bool OX_SceneGraph3::IsCrossSectionProfileShown() {
  int value = 0;
  // Needs both an answer from the graph and a value of 1; value starts at 0, so silence counts as
  // hidden.
  return CheckNodeRenderModeFlag(kSg3Root, 0x40, value) && value == 1;
}

bool OX_SceneGraph3::SetTransparency(const WCHAR* node, int element, float transparency) {
  if (!m_sg3) return false;
  const ks::Bstr id = NodeOrRoot(node);
  Preamble();
  int err = 1;
  // The colour slots are zero and mask 0x20 goes with the opacity. The caller's transparency is
  // converted because the graph stores opacity.
  return Done(m_sg3->SetEntityColors(id, element, 0, 0, 0, 0, 0, orbis3d::OpacityOf(transparency), 0x20, &err), err);
}

bool OX_SceneGraph3::SetColor(const WCHAR* node, int element, const GL_Color& colour) {
  if (!m_sg3) return false;
  const ks::Bstr id = NodeOrRoot(node);
  Preamble();
  const ULONG packed = orbis3d::PackColor(colour);
  int err = 1;
  // The same colour fills the external, edge and border slots, sent with mask 0x01. The slots
  // follow the order in ReadEntityColors.
  return Done(m_sg3->SetEntityColors(id, element, packed, 0, packed, packed, 0, 1.0f, 0x01, &err), err);
}

bool OX_SceneGraph3::SetInternalColor(const WCHAR* node, int element, const GL_Color& colour) {
  if (!m_sg3) return false;
  const ks::Bstr id = NodeOrRoot(node);
  Preamble();
  int err = 1;
  // The colour sits in the second slot, internal, and is sent with mask 0x02.
  return Done(m_sg3->SetEntityColors(id, element, 0, orbis3d::PackColor(colour), 0, 0, 0, 1.0f, 0x02, &err), err);
}

bool OX_SceneGraph3::SetBorderColor(const WCHAR* node, int element, const GL_Color& colour) {
  if (!m_sg3) return false;
  const ks::Bstr id = NodeOrRoot(node);
  Preamble();
  int err = 1;
  const HRESULT hr = m_sg3->SetEntityColors(id, element, 0, 0, 0, orbis3d::PackColor(colour), 0, 1.0f, 0x08, &err);
  // The mode change has its own code, so it cannot overwrite the one from the colour call. Bit
  // 0x10000 is applied even if the colour was refused, and the method succeeds only if both steps
  // did.
  int modeErr = 1;
  m_sg3->ApplyEntityRenderMode(id, element, 0x10000, &modeErr);
  return SUCCEEDED(hr) && modeErr == 1;
}

bool OX_SceneGraph3::SetVerticesColor(const WCHAR* node, int element, ULONG* colours, ULONG count) {
  // Assemblies, type 0, are refused here. An unknown type of -1 goes on, and the graph call
  // decides. Unlike the other colour setters this one does not run Preamble, so there is no level
  // to pop.
  if (!m_sg3 || GetNodeType(node, 0) == 0) return false;
  int err = 1;
  return Done(m_sg3->SetVerticesColor(ks::Bstr(node), element, colours, count, &err), err);
}

bool OX_SceneGraph3::GetElementTriangles(const WCHAR* node, int element, double** vertices, ULONG** vertexIndices,
                                         double** normals, ULONG** normalIndices, ULONG** colours,
                                         ULONG& triangleCount) {
  if (!m_sg3 || GetNodeType(node, 0) == 0) return false;
  int err = 1;
  triangleCount = 0;
  const HRESULT hr = m_sg3->GetElementTriangles(ks::Bstr(node), element, vertices, vertexIndices, normals,
                                                normalIndices, colours, &triangleCount, &err);
  // An element without triangles counts as failure even when the call itself succeeded. The count
  // is zeroed only after the checks above, so an early refusal leaves the caller's value as it
  // was.
  return Done(hr, err) && triangleCount != 0;
}

bool OX_SceneGraph3::ShowAddedMaterial(const WCHAR* first, const WCHAR* second, ULONG colour, ULONG unchanged) {
  int err = 1;
  return m_sg3 && Done(m_sg3->ShowAddedMaterial(ks::Bstr(first), ks::Bstr(second), colour, unchanged, &err), err);
}
bool OX_SceneGraph3::ShowRemovedMaterial(const WCHAR* first, const WCHAR* second, ULONG colour, ULONG unchanged) {
  int err = 1;
  return m_sg3 && Done(m_sg3->ShowRemovedMaterial(ks::Bstr(first), ks::Bstr(second), colour, unchanged, &err), err);
}
bool OX_SceneGraph3::SetCompareAddedMaterialAdd(const WCHAR* node, ULONG colour, ULONG unchanged) {
  int err = 1;
  return m_sg3 && Done(m_sg3->SetCompareAddedMaterialAdd(ks::Bstr(node), colour, unchanged, &err), err);
}
bool OX_SceneGraph3::SetCompareAddedMaterialUnchange(const WCHAR* node, ULONG colour, ULONG unchanged) {
  int err = 1;
  return m_sg3 && Done(m_sg3->SetCompareAddedMaterialUnchange(ks::Bstr(node), colour, unchanged, &err), err);
}
bool OX_SceneGraph3::SetCompareRemovedMaterialAdd(const WCHAR* node, ULONG colour, ULONG unchanged) {
  int err = 1;
  return m_sg3 && Done(m_sg3->SetCompareRemovedMaterialAdd(ks::Bstr(node), colour, unchanged, &err), err);
}
bool OX_SceneGraph3::SetCompareRemovedMaterialUnchange(const WCHAR* node, ULONG colour, ULONG unchanged) {
  int err = 1;
  return m_sg3 && Done(m_sg3->SetCompareRemovedMaterialUnchange(ks::Bstr(node), colour, unchanged, &err), err);
}

void OX_SceneGraph3::ResetFromCompare(const WCHAR* first, const WCHAR* second) {
  // The reset may restore an earlier look with the highlight in it, so the flag can no longer be
  // relied on.
  m_selectionCleared = false;
  int err = 1;
  if (m_sg3) m_sg3->ResetFromCompare(ks::Bstr(first), ks::Bstr(second), &err);
}

// --- cross-section plane --------------------------------------------------------

bool OX_SceneGraph3::SetCrossSectionPlane(const WCHAR* node, const GP_Point<double>& point,
                                          const GP_UnitVector<double>& normal) {
  // The plane is remembered before the graph is involved, so GetCrossSectionPlane can return it
  // without a graph or after a refused call. It is kept in double, while the graph receives
  // floats, so reading it back loses no precision.
  m_planePoint = point;
  m_planeNormal = normal;
  m_planeCached = true;
  if (!m_sg3) return false;
  float p[4], n[4];
  orbis3d::ToFloats(point, p);
  orbis3d::ToFloats(normal, n);
  int err = 1;
  return Done(m_sg3->SetCrossSectionPlane(NodeOrRoot(node), p, n, &err), err);
}

bool OX_SceneGraph3::GetCrossSectionPlane(const WCHAR* node, GP_Point<double>& point, GP_UnitVector<double>& normal) {
  // The remembered plane wins over the graph, and node plays no part in that case. The graph is
  // asked only when no plane has been set through this object.
  if (m_planeCached) {
    point = m_planePoint;
    normal = m_planeNormal;
    return true;
  }
  if (!m_sg3) return false;
  float p[4] = {}, n[4] = {};
  int err = 1;
  if (!Done(m_sg3->GetCrossSectionPlane(NodeOrRoot(node), p, n, &err), err)) return false;
  point = orbis3d::PointOf(p);
  normal = orbis3d::UnitOf(n);
  return true;
}

// --- statuses and exports -------------------------------------------------------

int OX_SceneGraph3::CaptureStatus(const WCHAR* node) {
  if (!m_sg3) return 0;
  int err = 1;
  // Taken off before the capture, so that the stored status does not carry the highlight of the
  // moment.
  m_sg3->RemoveEntityRenderMode(ks::Bstr(kSg3Root), 0, 0x80, &err);
  // A call that writes no number leaves -1, whereas a missing graph returned 0 above.
  int status = -1;
  m_sg3->CaptureStatus(ks::Bstr(node), &status);
  return status;
}

bool OX_SceneGraph3::ApplyStatus(int status) {
  // A stored status may contain bit 0x80, so the flag is dropped before it is applied.
  // Interpolating and loading do the same.
  m_selectionCleared = false;
  VARIANT_BOOL result = VARIANT_FALSE;
  if (m_sg3) m_sg3->ApplyStatus(status, &result);
  return result == VARIANT_TRUE;
}

bool OX_SceneGraph3::ApplyInterpolatedStatus(int initial, int final, float t) {
  m_selectionCleared = false;
  VARIANT_BOOL result = VARIANT_FALSE;
  // The value t is passed on as given; no range is enforced here.
  if (m_sg3) m_sg3->ApplyInterpolatedStatus(initial, final, t, &result);
  return result == VARIANT_TRUE;
}

bool OX_SceneGraph3::DeleteStatus(int status) {
  VARIANT_BOOL result = VARIANT_FALSE;
  if (m_sg3) m_sg3->DeleteStatus(status, &result);
  return result == VARIANT_TRUE;
}

bool OX_SceneGraph3::SaveStatusOnFile(int status, const WCHAR* fileName) {
  VARIANT_BOOL result = VARIANT_FALSE;
  // The graph takes the file name before the status, the reverse of this method's parameters.
  if (m_sg3) m_sg3->SaveStatusOnFile(ks::Bstr(fileName), status, &result);
  return result == VARIANT_TRUE;
}

int OX_SceneGraph3::LoadStatusFromFile(const WCHAR* fileName) {
  m_selectionCleared = false;
  if (!m_sg3) return 0;
  int status = -1;
  VARIANT_BOOL result = VARIANT_FALSE;
  m_sg3->LoadStatusFromFile(ks::Bstr(fileName), &status, &result);
  // Three outcomes: 0 without a graph, -1 when loading failed, and otherwise the number of the
  // loaded status. LoadStatusFromStorage answers alike.
  return result == VARIANT_TRUE ? status : -1;
}

int OX_SceneGraph3::LoadStatusFromStorage(IStorage* storage, const WCHAR* fileName) {
  m_selectionCleared = false;
  if (!m_sg3) return 0;
  int status = -1;
  VARIANT_BOOL result = VARIANT_FALSE;
  m_sg3->LoadStatusFromStorage(storage, ks::Bstr(fileName), &status, &result);
  return result == VARIANT_TRUE ? status : -1;
}

bool OX_SceneGraph3::LoadStatusFromScene(IUnknown* sceneNode) {
  m_selectionCleared = false;
  VARIANT_BOOL result = VARIANT_FALSE;
  if (m_sg3) m_sg3->LoadSGStatusFromOXXmlScene(sceneNode, &result);
  return true;
}

bool OX_SceneGraph3::SaveCrossSectionEMF(const WCHAR* fileName) {
  // Starts as false, so a missing graph, or a call that fails before writing it, is reported as
  // failure. The XML and STL exports rely on the same preset.
  VARIANT_BOOL result = VARIANT_FALSE;
  if (m_sg3) m_sg3->SaveXSectionEMF(ks::Bstr(fileName), &result);
  return result == VARIANT_TRUE;
}

bool OX_SceneGraph3::SaveCrossSectionXML(const WCHAR* fileName) {
  VARIANT_BOOL result = VARIANT_FALSE;
  if (m_sg3) m_sg3->SaveXSectionXML(ks::Bstr(fileName), &result);
  return result == VARIANT_TRUE;
}

bool OX_SceneGraph3::Export(IDispatch* exporter) {
  int err = 1;
  return m_sg3 && Done(m_sg3->Export(exporter, &err), err);
}

bool OX_SceneGraph3::ExportSTL(const WCHAR* fileName) {
  VARIANT_BOOL result = VARIANT_FALSE;
  if (m_sg3) m_sg3->ExportSTL(ks::Bstr(fileName), &result);
  return result == VARIANT_TRUE;
}
