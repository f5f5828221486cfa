#include "viewer3d/scene/ox_scene_graph2.h"

#include <algorithm>
#include <cmath>

#include "kernel/iscenegraph3.h"
#include "kernel/vantre_ids.h"
#include "platform/com/activation.h"
#include "viewer3d/scene/src/renderer_link.h"
#include "viewer3d/scene/src/scene_values.h"

using orbis3d::Done;

OX_SceneGraph2::OX_SceneGraph2() { OX_SceneGraph2::CreateObjects(); }

OX_SceneGraph2::~OX_SceneGraph2() { OX_SceneGraph2::ReleaseObjects(); }

void OX_SceneGraph2::CreateObjects() {
  if (FAILED(CoCreateInstance(CLSID_SceneGraph3, nullptr, CLSCTX_ALL, IID_ISceneGraph2, m_sg2.PutVoid())) || !m_sg2)
    return;
  m_created = true;
  ResetScene();
}

void OX_SceneGraph2::ReleaseObjects() {
  m_cursors.Forget();
  importerManager = nullptr;
  drawingEnabled = false;
  if (m_sg2) {
    int root = 0, err = 1;
    m_sg2->GetIdRoot(&root);
    m_sg2->Remove(root, &err);
    m_sg2.Reset();
  }
}

int OX_SceneGraph2::Root() {
  int root = 0;
  if (m_sg2) m_sg2->GetIdRoot(&root);
  return root;
}

void OX_SceneGraph2::HandRendererTo(IUnknown* kernel) {
  if (!kernel) return;
  ks::ComPtr<ISceneGraph3> sg3;
  if (FAILED(kernel->QueryInterface(IID_ISceneGraph3, sg3.PutVoid())) || !sg3) return;
  const ks::ComPtr<IUnknown> renderer = orbis3d::ReadControlRenderer(m_control);
  if (renderer) sg3->SetKSGraphics(renderer.Get());
}

void OX_SceneGraph2::AttachControl(IUnknown* control) {
  m_control = control;
  HandRendererTo(m_sg2.Get());
}

// --- structure ----------------------------------------------------------------

bool OX_SceneGraph2::SaveGeometry(const WCHAR* fileName) {
  if (!m_sg2) return false;
  int err = 1;
  // True only when the kernel reports the file written.
  return Done(m_sg2->WriteQWDM(ks::Bstr(fileName), &err), err);
}

int OX_SceneGraph2::CreateAssembly(int parent) {
  if (!m_sg2) return -1;
  ks::Bstr name;
  int err = 1;
  m_sg2->GetNodeName(parent, name.Out(), &err);
  if (err == 0) return -1;
  int created = -1;
  m_sg2->CreateAssembly(&created);
  if (created < 1) return -1;
  err = 1;
  m_sg2->SetParent(created, parent, &err);
  return err != 0 ? created : -1;
}

bool OX_SceneGraph2::Remove(int id) {
  if (!m_sg2) return false;
  int err = 1;
  m_sg2->Remove(id, &err);
  return err != 0;
}

void OX_SceneGraph2::ResetScene() {
  m_cursors.Forget();
  if (m_sg2) {
    int err = 1;
    m_sg2->Remove(Root(), &err);
    SetCrossSectionEnabled(false);
  }
  drawingEnabled = false;
}

bool OX_SceneGraph2::IsPlanarModel() {
  if (!m_sg2) return false;
  LONG empty = 1;
  m_sg2->IsEmpty(&empty);
  if (empty) return false;
  GP_Point<double> low, high;
  GetBoundBox(-1, low, high);
  const double sx = high.x - low.x, sy = high.y - low.y, sz = high.z - low.z;
  const double d = std::sqrt(sx * sx + sy * sy);
  const double ratio = std::fabs(d) > 0.01 ? std::fabs(sz) / d : 1.0;
  return ratio < 0.01 && (std::fabs(sx) > 0.1 || std::fabs(sy) > 0.1);
}

// The integer-id link draws nothing: the scene is drawn through the GUID link.
void OX_SceneGraph2::Draw(double, IUnknown*) {}

int OX_SceneGraph2::GetZero() { return 0; }

// The kernel answers an unknown node (error 0) and a node that is no
// assembly (error -2, its cursor untouched) without a child: asking its type
// first would cost a second look-up per child of a walk and change nothing.
int OX_SceneGraph2::GetFirstChild(int id) {
  if (!m_sg2) return -1;
  int child = -1, err = 1;
  m_sg2->GetFirstChild(id, &child, &err);
  const int found = err == 1 ? child : -1;
  m_cursors.Moved(id, found);
  return found;
}

int OX_SceneGraph2::GetNextChild(int id) {
  if (!m_sg2) return -1;
  int child = -1, err = 1;
  m_sg2->GetNextChild(id, &child, &err);
  const int found = err == 1 ? child : -1;
  m_cursors.Moved(id, found);
  return found;
}

int OX_SceneGraph2::GetChildAfter(int id, int child) {
  if (child == -1) return -1;
  if (m_cursors.LastHandedOut(id) == child) return GetNextChild(id);
  for (int found = GetFirstChild(id); found != -1; found = GetNextChild(id))
    if (found == child) return GetNextChild(id);
  return -1;
}

int OX_SceneGraph2::GetNodeIdFromPath(const WCHAR* path) {
  if (!m_sg2) return -1;
  int id = -1, err = 1;
  return Done(m_sg2->GetNodeIDFromPath(ks::Bstr(path), &id, &err), err) ? id : -1;
}

int OX_SceneGraph2::RemoveNode(int id) {
  if (!m_sg2) return -1;
  int err = 1;
  return Done(m_sg2->Remove(id, &err), err) ? id : -1;
}

int OX_SceneGraph2::Select(int id) {
  if (id == -1 || !m_sg2) return -1;
  int err = 1;
  return Done(m_sg2->SetSelected(id, 1, &err), err) ? id : -1;
}

int OX_SceneGraph2::Unselect(int id) {
  if (id == -1 || !m_sg2) return -1;
  int err = 1;
  return Done(m_sg2->SetSelected(id, 0, &err), err) ? id : -1;
}

int OX_SceneGraph2::CreateNamedAssembly(const WCHAR* name) {
  if (!m_sg2) return -1;
  const int root = Root();
  int created = -1, err = 1;
  m_sg2->CreateAssembly(&created);
  m_sg2->SetParent(created, root, &err);
  m_sg2->SetNodeName(created, ks::Bstr(name), &err);
  return created;
}

bool OX_SceneGraph2::SetParent(int child, int parent) {
  if (!m_sg2) return false;
  int err = 1;
  return Done(m_sg2->SetParent(child, parent, &err), err);
}

bool OX_SceneGraph2::IsAssemblyNode(int id) {
  if (id < 0 || !m_sg2) return false;
  int type = -1, err = 1;
  return Done(m_sg2->GetNodeType(id, &type, &err), err) && type == 0;
}

bool OX_SceneGraph2::GetNodeName(int id, BSTR* name) {
  if (!m_sg2) return false;
  int err = 1;
  return SUCCEEDED(m_sg2->GetNodeName(id, name, &err));
}

bool OX_SceneGraph2::GetFullNodeName(int id, BSTR* name) {
  if (!m_sg2) return false;
  int err = 1;
  return SUCCEEDED(m_sg2->GetFullNodeName(id, name, &err));
}

bool OX_SceneGraph2::GetPropertyString(int id, BSTR* text) {
  if (!m_sg2) return false;
  int err = 1;
  return Done(m_sg2->GetPropertyString(std::max(id, 0), text, &err), err);
}

bool OX_SceneGraph2::SetPropertyString(int id, const WCHAR* text) {
  if (!m_sg2) return false;
  int err = 1;
  return Done(m_sg2->SetPropertyString(std::max(id, 0), ks::Bstr(text), &err), err);
}

bool OX_SceneGraph2::SetNodeName(int id, const WCHAR* name) {
  if (!m_sg2) return false;
  int err = 1;
  return Done(m_sg2->SetNodeName(std::max(id, 0), ks::Bstr(name), &err), err);
}

int OX_SceneGraph2::GetPartID(int id) {
  if (!m_sg2) return -1;
  int part = -1, err = 1;
  return Done(m_sg2->GetPartID(RootFor(id), &part, &err), err) ? part : -1;
}

HRESULT OX_SceneGraph2::GetPartName(int id, BSTR* name) {
  if (!name) return E_POINTER;
  *name = nullptr;
  if (!m_sg2) {
    *name = SysAllocString(u"");
    return E_FAIL;
  }
  int err = 1;
  const HRESULT hr = m_sg2->GetPartName(RootFor(id), name, &err);
  if (!Done(hr, err) || !*name) {
    SysFreeString(*name);
    *name = SysAllocString(u"");
  }
  return hr;
}

// --- cross sections -----------------------------------------------------------

bool OX_SceneGraph2::SetCrossSectionPlane(int id, const GP_Point<double>& point, const GP_UnitVector<double>& normal) {
  m_planePoint = point;
  m_planeNormal = normal;
  m_planeCached = true;
  if (!m_sg2) return false;
  float p[4], n[4];
  orbis3d::ToFloats(point, p);
  orbis3d::ToFloats(normal, n);
  int err = 1;
  return Done(m_sg2->SetCrossSectionPlane(RootFor(id), p, n, &err), err);
}

bool OX_SceneGraph2::GetCrossSectionPlane(int id, GP_Point<double>& point, GP_UnitVector<double>& normal) {
  if (m_planeCached) {
    point = m_planePoint;
    normal = m_planeNormal;
    return true;
  }
  if (!m_sg2) return false;
  float p[4] = {}, n[4] = {};
  int err = 1;
  if (!Done(m_sg2->GetCrossSectionPlane(RootFor(id), p, n, &err), err)) return false;
  point = orbis3d::PointOf(p);
  normal = orbis3d::UnitOf(n);
  return true;
}

void OX_SceneGraph2::SetCrossSectionEnabled(bool flag) {
  crossSectionEnabled = flag;
  if (!m_sg2) return;
  int err = 1;
  m_sg2->SwitchCrossSectionPlane(0, flag ? 1 : 0, &err);
}

bool OX_SceneGraph2::IsNodeCrossSectioned(int id) {
  if (!m_sg2) return false;
  LONG status = 0;
  int err = 1;
  return Done(m_sg2->GetNodeCrossSectionStatus(id, &status, &err), err) && status != 0;
}

HRESULT OX_SceneGraph2::EnableNodeCrossSection(int id, bool flag) {
  if (!m_sg2) return E_FAIL;
  int err = 1;
  return m_sg2->EnableCrossSection(id, flag ? 1 : 0, &err);
}

void OX_SceneGraph2::EnableCrossSectionCapping(bool flag) {
  cappingEnabled = flag;
  if (!m_sg2) return;
  int err = 1;
  m_sg2->EnableCrossSectionCapping(0, flag ? 1 : 0, &err);
}

float OX_SceneGraph2::GetCrossSectionLength() {
  float length = 0;
  if (!m_sg2) return length;
  int err = 1;
  m_sg2->GetCrossSectionLength(Root(), &length, &err);
  return length;
}

// --- transforms ---------------------------------------------------------------

bool OX_SceneGraph2::TranslateExplode(int id, const GP_Vector<double>& v) {
  if (!m_sg2) return false;
  int err = 1;
  return Done(m_sg2->TranslateExplode(id, float(v.x), float(v.y), float(v.z), &err), err);
}

bool OX_SceneGraph2::RotateExplode(int id, const GP_UnitVector<double>& axis, double degrees) {
  return ApplyExplodeTransform(id, orbis3d::ExplodeRotation(axis, degrees));
}

namespace {

// Runs a kernel matrix call with a copy of the transform's 16 values.
template <class Call>
bool Sg2MatrixIn(const GP_Transform<double>& matrix, Call call) {
  double values[16];
  matrix.Get(values);
  int err = 1;
  return Done(call(values, &err), err);
}

template <class Call>
bool Sg2MatrixOut(GP_Transform<double>& matrix, Call call) {
  double values[16];
  matrix.Get(values);
  int err = 1;
  if (!Done(call(values, &err), err)) return false;
  matrix.Set(values);
  return true;
}

}  // namespace

bool OX_SceneGraph2::SetExplodeTransform(int id, const GP_Transform<double>& m) {
  return m_sg2 && Sg2MatrixIn(m, [&](double* v, int* e) { return m_sg2->SetExplodeTransform(id, v, e); });
}
bool OX_SceneGraph2::GetExplodeTransform(int id, GP_Transform<double>& m) {
  return m_sg2 && Sg2MatrixOut(m, [&](double* v, int* e) { return m_sg2->GetExplodeTransform(id, v, e); });
}
bool OX_SceneGraph2::ApplyExplodeTransform(int id, const GP_Transform<double>& m) {
  return m_sg2 && Sg2MatrixIn(m, [&](double* v, int* e) { return m_sg2->ApplyExplodeTransform(id, v, e); });
}
bool OX_SceneGraph2::SetTransform(int id, const GP_Transform<double>& m) {
  return m_sg2 && Sg2MatrixIn(m, [&](double* v, int* e) { return m_sg2->SetTransform(id, v, e); });
}
bool OX_SceneGraph2::GetTransform(int id, GP_Transform<double>& m) {
  return m_sg2 && Sg2MatrixOut(m, [&](double* v, int* e) { return m_sg2->GetTransform(id, v, e); });
}
bool OX_SceneGraph2::ApplyTransform(int id, const GP_Transform<double>& m) {
  return m_sg2 && Sg2MatrixIn(m, [&](double* v, int* e) { return m_sg2->ApplyTransform(id, v, e); });
}

bool OX_SceneGraph2::ApplyExplodeToNodeMatrix(int id) {
  if (!m_sg2) return false;
  int err = 1;
  return Done(m_sg2->ApplyExplodeToNodeMatrix(id, &err), err);
}

bool OX_SceneGraph2::MirrorXY(int id) {
  int err = 1;
  return m_sg2 && Done(m_sg2->MirrorXY(std::max(id, 0), &err), err);
}
bool OX_SceneGraph2::MirrorXZ(int id) {
  int err = 1;
  return m_sg2 && Done(m_sg2->MirrorXZ(std::max(id, 0), &err), err);
}
bool OX_SceneGraph2::MirrorYZ(int id) {
  int err = 1;
  return m_sg2 && Done(m_sg2->MirrorYZ(std::max(id, 0), &err), err);
}

bool OX_SceneGraph2::SetThresholdAngle(double value) {
  int err = 1;
  return m_sg2 && SUCCEEDED(m_sg2->SetThresholdAngle(Root(), float(value), &err));
}

bool OX_SceneGraph2::SetPointTolerance(double value) {
  int err = 1;
  return m_sg2 && SUCCEEDED(m_sg2->SetPointTolerance(Root(), float(value), &err));
}

// --- boxes and measures -------------------------------------------------------

void OX_SceneGraph2::GetSceneBoundBox(GP_Point<double>& minimum, GP_Point<double>& maximum) {
  if (!m_sg2) return;
  LONG empty = 1;
  m_sg2->IsEmpty(&empty);
  if (empty) {
    minimum = GP_Point<double>(std::min(minimum.x, -1.0), std::min(minimum.y, -1.0), std::min(minimum.z, -1.0));
    maximum = GP_Point<double>(std::max(maximum.x, 1.0), std::max(maximum.y, 1.0), std::max(maximum.z, 1.0));
    return;
  }
  float low[3] = {}, high[3] = {};
  int err = 1;
  m_sg2->GetBoundBox(Root(), low, high, &err);
  double lo[3], hi[3];
  for (int axis = 0; axis < 3; ++axis) {
    const bool inverted = low[axis] > high[axis];
    lo[axis] = inverted ? -1.0 : low[axis];
    hi[axis] = inverted ? 1.0 : high[axis];
  }
  minimum = GP_Point<double>(lo[0], lo[1], lo[2]);
  maximum = GP_Point<double>(hi[0], hi[1], hi[2]);
}

void OX_SceneGraph2::GetBoundBox(int id, GP_Point<double>& minimum, GP_Point<double>& maximum) {
  minimum = GP_Point<double>(-1, -1, -1);
  maximum = GP_Point<double>(1, 1, 1);
  if (!m_sg2) return;
  LONG empty = 1;
  m_sg2->IsEmpty(&empty);
  if (empty) return;
  float low[3] = {}, high[3] = {};
  int err = 1;
  m_sg2->GetBoundBox(id == -1 ? Root() : id, low, high, &err);
  minimum = orbis3d::PointOf(low);
  maximum = orbis3d::PointOf(high);
}

void OX_SceneGraph2::GetBoundBoxRelativeFrame(int id, const double reference[16], GP_Point<double>& minimum,
                                              GP_Point<double>& maximum) {
  minimum = GP_Point<double>(-1, -1, -1);
  maximum = GP_Point<double>(1, 1, 1);
  if (!m_sg2) return;
  LONG empty = 1;
  m_sg2->IsEmpty(&empty);
  if (empty) return;
  double matrix[16];
  std::copy_n(reference, 16, matrix);
  float low[3] = {}, high[3] = {};
  int err = 1;
  m_sg2->GetBoundBoxRelativeFrame(id == -1 ? Root() : id, matrix, low, high, &err);
  minimum = orbis3d::PointOf(low);
  maximum = orbis3d::PointOf(high);
}

double OX_SceneGraph2::GetVolume(int id, double precision) {
  if (!m_sg2) return -1.0;
  int err = 1;
  if (!Done(m_sg2->SetVolumePrecision(id, float(precision), &err), err)) return -1.0;
  double volume = -1.0;
  err = 1;
  return Done(m_sg2->GetVolume(id, &volume, &err), err) ? volume : -1.0;
}

bool OX_SceneGraph2::GetCenterOfMass(int id, double precision, float& x, float& y, float& z) {
  if (!m_sg2) return false;
  int err = 1;
  if (!Done(m_sg2->SetVolumePrecision(id, float(precision), &err), err)) return false;
  err = 1;
  return Done(m_sg2->GetCenterOfMass(id, &x, &y, &z, &err), err);
}

double OX_SceneGraph2::GetSurfaceArea(int id) {
  if (!m_sg2) return -1.0;
  double area = -1.0;
  int err = 1;
  return Done(m_sg2->GetSurfaceArea(id, &area, &err), err) ? area : -1.0;
}

bool OX_SceneGraph2::GetBoundBoxSize(int id, double& sizeX, double& sizeY, double& sizeZ) {
  if (!m_sg2) return false;
  float low[3] = {}, high[3] = {};
  int err = 1;
  if (!Done(m_sg2->GetBoundBox(id, low, high, &err), err)) return false;
  sizeX = double(high[0]) - low[0], sizeY = double(high[1]) - low[1], sizeZ = double(high[2]) - low[2];
  return true;
}

// --- appearance ----------------------------------------------------------------

bool OX_SceneGraph2::EnableDrawing(int id, bool flag) {
  int err = 1;
  return m_sg2 && Done(m_sg2->EnableDrawing(RootFor(id), flag ? 1 : 0, &err), err);
}

bool OX_SceneGraph2::IsDrawingEnabled(int id, bool& enabled) {
  if (!m_sg2) return false;
  LONG status = 0;
  int err = 1;
  if (!Done(m_sg2->IsDrawingEnable(RootFor(id), &status, &err), err)) return false;
  enabled = status == 1;
  return true;
}

bool OX_SceneGraph2::Hide(int id, bool hidden) { return EnableDrawing(id, !hidden); }

bool OX_SceneGraph2::IsHidden(int id, bool& hidden) {
  bool enabled = false;
  if (!IsDrawingEnabled(id, enabled)) return false;
  hidden = !enabled;
  return true;
}

bool OX_SceneGraph2::SetTransparency(int id, float transparency) {
  int err = 1;
  return m_sg2 && Done(m_sg2->SetTransparency(RootFor(id), orbis3d::OpacityOf(transparency), &err), err);
}

bool OX_SceneGraph2::GetTransparency(int id, float& transparency) {
  float opacity = 1.0f;
  int err = 1;
  if (!m_sg2 || !Done(m_sg2->GetTransparency(RootFor(id), &opacity, &err), err)) {
    transparency = 1.0f;
    return false;
  }
  transparency = orbis3d::TransparencyOf(opacity);
  return true;
}

bool OX_SceneGraph2::SetShadeMode(int id, int mode) {
  if (mode == -1 || !m_sg2) return false;
  const int node = RootFor(id);
  int err = 1;
  if (mode == 0) {
    m_sg2->EnableDrawing(node, 0, &err);
    return true;
  }
  const WCHAR* texture = mode == 11 ? u"KSDefault" : mode == 12 ? u"KSStripes" : mode == 14 ? u"KSReflective" : nullptr;
  if (texture) m_sg2->SetEnvtexture(node, ks::Bstr(texture), &err);
  const int sent = mode == 8 ? 0 : mode == 12 ? 11 : mode;
  return Done(m_sg2->SetShadeMode(node, sent, &err), err);
}

bool OX_SceneGraph2::GetShadeMode(int id, int& mode) {
  if (!m_sg2) return false;
  const int node = RootFor(id);
  int kernelMode = 0, err = 1;
  HRESULT hr = m_sg2->GetShadeMode(node, &kernelMode, &err);
  int16_t m = int16_t(kernelMode);
  if (m == 11 || m == 14) {
    ks::Bstr texture;
    hr = m_sg2->GetEnvtexture(node, texture.Out(), &err);
    if (texture == ks::wstring_view(u"KSStripes")) m = 12;
    else if (texture == ks::wstring_view(u"KSReflective")) m = 14;
  }
  if (!Done(hr, err)) return false;
  mode = m == 0 ? 8 : m;
  return true;
}

bool OX_SceneGraph2::SetColor(int id, const GL_Color& c) {
  if (!m_sg2) return false;
  const int node = RootFor(id);
  int err = 1;
  m_sg2->SetExternalColor(node, c.Red(), c.Green(), c.Blue(), &err);
  m_sg2->SetBorderColor(node, c.Red(), c.Green(), c.Blue(), &err);
  return Done(m_sg2->SetEdgeColor(node, c.Red(), c.Green(), c.Blue(), &err), err);
}

bool OX_SceneGraph2::GetColor(int id, GL_Color& c) {
  if (!m_sg2) return false;
  float r = 0, g = 0, b = 0;
  int err = 1;
  if (!Done(m_sg2->GetExternalColor(RootFor(id), &r, &g, &b, &err), err)) return false;
  c.Set(r, g, b);
  return true;
}

bool OX_SceneGraph2::SetInternalColor(int id, const GL_Color& c) {
  int err = 1;
  return m_sg2 && Done(m_sg2->SetInternalColor(RootFor(id), c.Red(), c.Green(), c.Blue(), &err), err);
}

bool OX_SceneGraph2::GetInternalColor(int id, GL_Color& c) {
  if (!m_sg2) return false;
  float r = 0, g = 0, b = 0;
  int err = 1;
  if (!Done(m_sg2->GetInternalColor(RootFor(id), &r, &g, &b, &err), err)) return false;
  c.Set(r, g, b);
  return true;
}

bool OX_SceneGraph2::SetOptionsShadeMode(int id, int mode) {
  if (id == -1 || id == 0) optionsShadeMode = mode;
  if (!m_sg2) return false;
  int err = 1;
  return Done(m_sg2->SetOptionsShadeMode(RootOrZeroFor(id), mode, &err), err);
}

bool OX_SceneGraph2::GetOptionsShadeMode(int id, int& mode) {
  if (id == -1 || id == 0) {
    mode = optionsShadeMode;
    return true;
  }
  int err = 1;
  return m_sg2 && Done(m_sg2->GetOptionsShadeMode(id, &mode, &err), err);
}

bool OX_SceneGraph2::SetViewingType(int id, int16_t code) {
  int err = 1;
  return m_sg2 && Done(m_sg2->SetViewingType(RootOrZeroFor(id), code, &err), err);
}

void OX_SceneGraph2::SetBackgroundColor(float red, float green, float blue) {
  if (!m_sg2) return;
  int err = 1;
  m_sg2->SetBackgroundColor(Root(), std::min(red, 1.0f), std::min(green, 1.0f), std::min(blue, 1.0f), &err);
}

void OX_SceneGraph2::SetVertexVisible(int id, bool flag) {
  int err = 1;
  if (m_sg2) m_sg2->SetVertexVisible(id, flag ? 1 : 0, &err);
}
void OX_SceneGraph2::SwitchPointSetVisibility(int id, bool flag) {
  int err = 1;
  if (m_sg2) m_sg2->SwitchPointSetVisibility(id, flag ? 1 : 0, &err);
}
void OX_SceneGraph2::SwitchWireFrameVisibility(int id, bool flag) {
  int err = 1;
  if (m_sg2) m_sg2->SwitchWireFrameVisibility(id, flag ? 1 : 0, &err);
}
void OX_SceneGraph2::SwitchTriMeshVisibility(int id, bool flag) {
  int err = 1;
  if (m_sg2) m_sg2->SwitchTriMeshVisibility(id, flag ? 1 : 0, &err);
}

bool OX_SceneGraph2::GetVertexVisibility(int id) {
  LONG status = 0;
  int err = 1;
  if (m_sg2) m_sg2->GetVertexVisibility(id, &status, &err);
  return status == 1;
}
bool OX_SceneGraph2::GetNodePointSetVisibility(int id) {
  LONG status = 0;
  int err = 1;
  if (m_sg2) m_sg2->GetNodePointSetVisibility(id, &status, &err);
  return status == 1;
}
bool OX_SceneGraph2::GetNodeWireFrameVisibility(int id) {
  LONG status = 0;
  int err = 1;
  if (m_sg2) m_sg2->GetNodeWireFrameVisibility(id, &status, &err);
  return status == 1;
}
bool OX_SceneGraph2::GetNodeSurfaceVisibility(int id) {
  LONG status = 0;
  int err = 1;
  if (m_sg2) m_sg2->GetNodeSurfaceVisibility(id, &status, &err);
  return status == 1;
}

// --- camera, drawing hand-overs, exports ----------------------------------------

void OX_SceneGraph2::SetCamera(const GL_Viewport& viewport) {
  const GL_Camera* camera = viewport.GetCamera();
  if (!camera) return;
  // Locals, not module buffers: two controls on two threads never share them.
  float eye[4], target[4], up[4];
  orbis3d::ToFloats(camera->GetEye(), eye);
  orbis3d::ToFloats(camera->GetTarget(), target);
  orbis3d::ToFloats(camera->GetUp(), up);
  if (m_sg2) {
    int err = 1;
    m_sg2->SetCamera(eye, target, up, &err);
    m_sg2->SetZoomFactor(float(camera->GetZoom()), &err);
  }
  TrackCameraDistance((camera->GetTarget() - camera->GetEye()).Length());
}

bool OX_SceneGraph2::ScanGraphicData(IUnknown* sink, int mode) {
  if (!m_sg2) return false;
  int err = 1;
  m_sg2->ScanGraphicData(Root(), mode, sink, &err);
  return true;
}

HRESULT OX_SceneGraph2::ClearTextures() {
  if (!m_sg2) return E_FAIL;
  int err = 1;
  return m_sg2->ClearTextures(&err);
}

void OX_SceneGraph2::ForceHiddenLineDrawing(bool flag) {
  int err = 1;
  if (m_sg2) m_sg2->ForceHiddenLineDrawing(flag ? VARIANT_TRUE : VARIANT_FALSE, &err);
}

bool OX_SceneGraph2::ExportU3D(const WCHAR* fileName, float* views, unsigned long viewCount, bool compression) {
  return m_sg2 &&
         m_sg2->ExportU3D(ks::Bstr(fileName), views, viewCount, compression ? VARIANT_TRUE : VARIANT_FALSE) == S_OK;
}
