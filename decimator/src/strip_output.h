// The decimator's answer: the valid triangles of a model turned into the
// kernel's strip form by the kernel's own mesh code (welded points, corner
// normals in a normal table of the answer's own, strips of (point, normal)
// pairs), copied into arrays from the COM task allocator that the caller
// frees with CoTaskMemFree.
//
//   KSDecimatorAnswer out;
//   HRESULT hr = BuildStripArrays(model, out);   // S_OK, also when empty
//   out.Release(points, &count, normals, ...);    // hands the arrays over
#pragma once

#include "decimator/src/mesh_model.h"
#include "kernel/ks_decimator_answer.h"
#include "platform/base/winerror.h"

namespace polythin {

// The model's valid triangles, in model order, as strips. Nothing is
// produced (every array null, counts 0) when no triangle survives the
// kernel mesh's checks. E_OUTOFMEMORY, with nothing produced, when an
// array cannot be allocated.
HRESULT BuildStripArrays(const MeshModel& model, KSDecimatorAnswer& out);

}  // namespace polythin
