// The integer-id picks: a window position in a viewport becomes the
// kernel's pick arguments (orbis3d::BuildPickFrame), then one kernel pick.
#include <cmath>

#include "platform/com/taskmem.h"
#include "viewer3d/scene/ox_scene_graph2.h"
#include "viewer3d/scene/src/pick_frame.h"
#include "viewer3d/scene/src/pick_points.h"
#include "viewer3d/scene/src/renderer_link.h"
#include "viewer3d/scene/src/scene_values.h"

namespace {

// The pick frame of (x, y), when the link has a kernel, a control and a renderer.
bool Sg2Frame(ISceneGraph2* kernel, IUnknown* control, const GL_Viewport& viewport, int x, int y,
              orbis3d::PickFrame& frame) {
  if (!kernel) return false;
  const ks::ComPtr<IKSGraphics> renderer = orbis3d::ReadControlGraphics(control);
  return renderer && orbis3d::BuildPickFrame(*renderer, viewport, x, y, frame);
}

}  // namespace

bool OX_SceneGraph2::PickArc(int x, int y, const GL_Viewport& viewport, int& node, GP_Point<double>& centre,
                             OX_PointList& points) {
  orbis3d::PickFrame f;
  if (!Sg2Frame(m_sg2.Get(), m_control, viewport, x, y, f)) return false;
  long hit = 0;
  float picked[3] = {}, middle[3] = {};
  float* arc = nullptr;
  int found = -1, err = 1;
  const HRESULT hr = m_sg2->PickArc(f.eye, f.direction, f.screen, f.xs, f.ys, f.diagonal, &hit, picked, middle, &arc,
                                    &found, &err);
  const bool ok = SUCCEEDED(hr) && hit == 1;
  if (ok) {
    centre = orbis3d::PointOf(middle);
    orbis3d::AppendArcPoints(arc, points);
    node = found;
  }
  CoTaskMemFree(arc);
  return ok;
}

bool OX_SceneGraph2::PickSegment(int x, int y, const GL_Viewport& viewport, int& node, OX_PointList& points) {
  orbis3d::PickFrame f;
  if (!Sg2Frame(m_sg2.Get(), m_control, viewport, x, y, f)) return false;
  long hit = 0;
  float picked[3] = {}, start[3] = {}, end[3] = {};
  int found = -1, err = 1;
  const HRESULT hr = m_sg2->PickSegment(f.eye, f.direction, f.screen, f.xs, f.ys, f.diagonal, &hit, picked, start,
                                        end, &found, &err);
  if (FAILED(hr) || hit != 1) return false;
  points.push_back(orbis3d::PointOf(start));
  points.push_back(orbis3d::PointOf(picked));
  points.push_back(orbis3d::PointOf(end));
  node = found;
  return true;
}

bool OX_SceneGraph2::PickPartInstance(int x, int y, const GL_Viewport& viewport, int& node) {
  node = -1;
  orbis3d::PickFrame f;
  if (!Sg2Frame(m_sg2.Get(), m_control, viewport, x, y, f)) return false;
  lastPickPoint[0] = 1, lastPickPoint[1] = 0, lastPickPoint[2] = 0;
  long hit = 0;
  int found = -1, err = 1;
  const HRESULT hr = m_sg2->PickPartInstance2(f.rayStart, f.direction, f.screen, f.xs, f.ys, f.diagonal, &hit,
                                              lastPickPoint, lastPickNormal, &found, &err);
  if (!orbis3d::Done(hr, err)) return false;
  node = found;
  return true;
}

bool OX_SceneGraph2::PickPoint(int x, int y, const GL_Viewport& viewport, int& node, GP_Point<double>& point) {
  orbis3d::PickFrame f;
  if (!Sg2Frame(m_sg2.Get(), m_control, viewport, x, y, f)) return false;
  long contourHit = 0, surfaceHit = 0;
  float picked[3] = {};
  int found = -1, err = 1;
  if (crossSectionEnabled)
    m_sg2->PickCrossSectionPoint(f.eye, f.direction, f.screen, f.xs, f.ys, f.diagonal, &contourHit, picked, &found,
                                 &err);
  const HRESULT hr = m_sg2->PickPoint(f.eye, f.screen, f.xs, f.ys, f.diagonal, &surfaceHit, picked, &found, &err);
  if (FAILED(hr) || (contourHit != 1 && surfaceHit != 1)) return false;
  point = orbis3d::PointOf(picked);
  node = found;
  if (f.parallel) return true;

  long hit = 0;
  float surface[3] = {1, 0, 0};
  int covering = -1, code = 1;
  if (FAILED(m_sg2->PickPartInstance(f.eye, f.direction, f.screen, f.xs, f.ys, f.diagonal, &hit, surface, &covering,
                                     &code)))
    return false;
  // No surface under the cursor (the kernel reports a miss by its hit flag).
  if (code == 0 || hit == 0) return true;
  return orbis3d::NotHidden(f.eyePoint, point, orbis3d::PointOf(surface));
}

bool OX_SceneGraph2::IntersectRay(const GP_Point<double>& origin, const GP_Vector<double>& direction, int& node,
                                  GP_Point<double>& point, GP_UnitVector<double>& normal) {
  node = -1;
  if (!m_sg2) return false;
  float from[3] = {float(origin.x), float(origin.y), float(origin.z)};
  float along[3] = {float(direction.x), float(direction.y), float(direction.z)};
  VARIANT_BOOL hit = VARIANT_FALSE;
  int found = -1, err = 1;
  const HRESULT hr = m_sg2->IntersectRay(from, along, &hit, lastPickPoint, lastPickNormal, &found, &err);
  if (FAILED(hr) || hit != VARIANT_TRUE) return false;
  node = found;
  point = orbis3d::PointOf(lastPickPoint);
  normal = orbis3d::UnitOf(lastPickNormal);
  return true;
}

bool OX_SceneGraph2::PickSurfacePoint(int x, int y, const GL_Viewport& viewport, int& node, GP_Point<double>& point,
                                      GP_UnitVector<double>& normal) {
  if (!PickPartInstance(x, y, viewport, node)) return false;
  point = orbis3d::PointOf(lastPickPoint);
  normal = orbis3d::UnitOf(lastPickNormal);
  return true;
}
