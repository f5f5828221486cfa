/*
 * Decides whether a mesh edge lies on the outline by comparing the signs of its two face normals
 * along the view direction. The camera is brought into mesh coordinates, so vertices and normals
 * are used as stored. Border edges and unknown viewing types are answered before any normal is
 * computed.
 */
#include "kernel/src/edges/vantre_silhouette.h"

namespace vantre {

namespace {

double SilhouetteDot(const VantreVector& a, const VantreVector& b) {
  return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
}

// Left at its cross-product length, as only the sign of the dot product is read.
VantreVector FaceNormal(const VantreTriMeshData& data, const VantreTriangle& t) {
  const auto& v = data.Vertices();
  const VantreMeshVector &a = v[t.vertex[0]], &b = v[t.vertex[1]], &c = v[t.vertex[2]];
  VantreVector u = VantreVector::Point(b.x - a.x, b.y - a.y, b.z - a.z);
  u.CrossWith(VantreVector::Point(c.x - a.x, c.y - a.y, c.z - a.z));
  return u;
}

}  // namespace

bool IsSilhouetteEdge(const VantreTriMeshData& data, const VantreCameraParams* camera, const VantreMatrix& m,
                      const VantreTriangle& t, int i, uint16_t viewingType) {
  // Must come first: the neighbour indexes the triangle list below.
  if (t.neighbour[i] == VantreTriangle::kNoTriangle) return true;
  static const VantreCameraParams kNoCamera;
  const VantreCameraParams& cam = camera ? *camera : kNoCamera;
  VantreVector eye = cam.eye, target = cam.target;
  eye.TransformPointByInverse(m);
  target.TransformPointByInverse(m);
  const auto& v = data.Vertices();
  const VantreMeshVector &a = v[t.vertex[i]], &b = v[t.vertex[(i + 1) % 3]];
  VantreVector d;
  if (viewingType == 0) {
    d = VantreVector::Point((a.x + b.x) / 2 - eye.x, (a.y + b.y) / 2 - eye.y, (a.z + b.z) / 2 - eye.z);
  } else if (viewingType == 1) {
    d = target.Subtract(eye);
  } else {
    return false;
  }
  d.Normalize();
  const double p = SilhouetteDot(d, FaceNormal(data, t));
  const double q = SilhouetteDot(d, FaceNormal(data, data.Triangles()[t.neighbour[i]]));
  // Zero counts for both sides: 0.5 and 0 pass, 0.5 and 0.2 do not.
  return (p >= 0 && q <= 0) || (p <= 0 && q >= 0);
}

}  // namespace vantre
