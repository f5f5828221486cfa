// Process-wide settings of the kernel that elements read while they are
// built and finished:
// - the scene point tolerance (0 at load): set through ISceneGraph3's
//   SetPointTolerance; swapped in as the global point tolerance while an
//   importer's point is added to a polyline or point set;
// - the threshold angle in degrees (40 at load) for smooth edges.
// Both are atomics: any thread may read them while the interface sets them.
#pragma once

float VantreScenePointTolerance();
void SetVantreScenePointTolerance(float tolerance);

float VantreThresholdAngle();
void SetVantreThresholdAngle(float degrees);
