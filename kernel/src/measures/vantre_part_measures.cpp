// VantrePart's measures: the enclosed volume with its centre of mass, the
// sampling precision, and the triangle corners the measures read.
#include <cmath>

#include "kernel/src/measures/vantre_projected_area.h"
#include "kernel/src/measures/vantre_volume_sampler.h"
#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/parts/vantre_part.h"

// Appends to out without clearing it. Ids count from 1, so elementId 3 picks elements_[2], while 0
// takes every element. An id past the end, or an element that is not a triangle mesh, adds
// nothing.
void VantrePart::CollectCorners(const VantreMatrix& m, int elementId, std::vector<VantreMeshVector>& out) {
  std::lock_guard lock(elementListLock_);
  for (size_t i = 0; i < elements_.size(); ++i) {
    if (elementId != 0 && size_t(elementId) != i + 1) continue;
    if (auto* mesh = dynamic_cast<VantreTriMesh*>(elements_[i].get())) mesh->CollectCorners(m, out);
  }
}

void VantrePart::MeshCorners(VantreBBox& box, std::vector<VantreMeshVector>& corners) {
  const VantreMatrix identity;
  std::lock_guard lock(elementListLock_);
  for (auto& e : elements_)
    if (auto* mesh = dynamic_cast<VantreTriMesh*>(e.get())) {
      // Loading comes first, before the box and corners are read from the mesh. Both are taken
      // under the identity matrix, so they share one frame, as the samplers need.
      mesh->EnsureLoaded();
      const VantreBBox meshBox = mesh->GetBoundBox(ks::wstring(), identity, 0, identity);
      if (!meshBox.IsEmpty()) box.Union(meshBox);
      mesh->CollectCorners(identity, corners);
    }
}

double VantrePart::ComputeVolume() {
  // A negative cachedVolume_ means stale; a volume of 0 is a valid cached result and is not
  // sampled again.
  if (cachedVolume_ >= 0.0) return cachedVolume_;
  VantreBBox box;
  std::vector<VantreMeshVector> corners;
  MeshCorners(box, corners);
  const VantreVolumeSample sample = SampleVolume(corners, box, volumeResolution_);
  // A sample without a centre leaves the previous centreOfMass_ in place.
  if (sample.hasCentre) centreOfMass_ = sample.centre;
  cachedVolume_ = sample.volume;
  return cachedVolume_;
}

double VantrePart::ProjectedSurfaceXY() {
  VantreBBox box;
  std::vector<VantreMeshVector> corners;
  MeshCorners(box, corners);
  return vantre::ProjectedAreaXY(corners, box, volumeResolution_, pointTolerance_);
}

VantreVector VantrePart::CenterOfMass(const VantreMatrix& m) {
  // The centre is only refreshed as a by-product of ComputeVolume, so a stale volume means a stale
  // centre.
  if (cachedVolume_ < 0.0) ComputeVolume();
  VantreVector centre = centreOfMass_;
  return centre.TransformPoint(m);
}

void VantrePart::SetVolumePrecision(float precision) {
  const float resolution = precision + 1.0f;
  // A change this small keeps the cached volume; a larger one resets it to -1 so that the next
  // query samples again. Precision 0 gives resolution 1.
  if (std::fabs(volumeResolution_ - resolution) < 0.00001f) return;
  volumeResolution_ = resolution;
  cachedVolume_ = -1.0;
}
