// The PMI's links back to the control. Annotation planes and annotations
// keep a reference to the control that set them up; the control drops
// those links when its window goes, so that its last release can come (a
// new set-up links them again).
//
//   ks::ComPtr<IDispatch> space;  get_Scene3DSpace(space.Put());
//   OrbisUnlinkPmi(space.Get());
#pragma once

#include "platform/com/unknown.h"

// Every plane and annotation of the 3D space `space` unlinked; nothing for
// a null argument or one that is no 3D space.
void OrbisUnlinkPmi(IUnknown* space);
