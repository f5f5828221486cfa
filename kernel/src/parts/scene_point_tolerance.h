// Process-wide settings of the kernel that elements read while they are
// built and finished:
// - the scene point tolerance (0 at load): set through ISceneGraph3's
//   SetPointTolerance; the tolerance within which an importer's point
//   added to a polyline or point set repeats the previous one (passed to the
//   comparison, never swapped into the global point tolerance);
// - the threshold angle in degrees (40 at load) for smooth edges.
// Both are atomics: any thread may read them while the interface sets them.
#pragma once

float VantreScenePointTolerance();
void SetVantreScenePointTolerance(float tolerance);

float VantreThresholdAngle();
void SetVantreThresholdAngle(float degrees);
