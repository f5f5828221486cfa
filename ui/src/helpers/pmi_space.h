// The PMI of a 3D control: its 3D space (IOrbis::Scene3DSpace asked for
// IKS_3DSpace) and its planes and annotations by id.
//
//   ks::ComPtr<IKS_3DSpace> space = ksui::PmiSpaceOf(orbis);    // null without one
//   ks::ComPtr<IKS_Annotation> note = ksui::AnnotationById(space.Get(), 27);
#pragma once

#include "import/sdk3d/sdk3d_interfaces.h"
#include "platform/com/comptr.h"
#include "viewer3d/iorbis.h"

namespace ksui {

inline ks::ComPtr<IKS_3DSpace> PmiSpaceOf(IOrbis* viewer) {
  ks::ComPtr<IKS_3DSpace> space;
  ks::ComPtr<IDispatch> object;
  if (!viewer || FAILED(viewer->get_Scene3DSpace(object.Put())) || !object) return space;
  if (FAILED(object->QueryInterface(ks::IidOf<IKS_3DSpace>(), space.PutVoid()))) space.Reset();
  return space;
}

// Null when the space has no such annotation or plane.
inline ks::ComPtr<IKS_Annotation> AnnotationById(IKS_3DSpace* space, LONG id) {
  ks::ComPtr<IKS_Annotation> annotation;
  if (!space || FAILED(space->GetAnnotationFromID(id, annotation.Put()))) annotation.Reset();
  return annotation;
}
inline ks::ComPtr<IKS_AnnotationPlane> PlaneById(IKS_3DSpace* space, LONG id) {
  ks::ComPtr<IKS_AnnotationPlane> plane;
  if (!space || FAILED(space->GetAnnotationPlaneFromID(id, plane.Put()))) plane.Reset();
  return plane;
}

}  // namespace ksui
