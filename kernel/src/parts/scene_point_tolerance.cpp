/*
 * Keeps two independent process-wide settings in atomics; each setter stores its value as given,
 * and the next read from any thread returns a whole float.
 */
#include "kernel/src/parts/scene_point_tolerance.h"

#include <atomic>

namespace {
std::atomic<float> g_scenePointTolerance{0.0f};
std::atomic<float> g_thresholdAngle{40.0f};
}  // namespace

float VantreScenePointTolerance() { return g_scenePointTolerance.load(); }
void SetVantreScenePointTolerance(float tolerance) { g_scenePointTolerance.store(tolerance); }

float VantreThresholdAngle() { return g_thresholdAngle.load(); }
void SetVantreThresholdAngle(float degrees) { g_thresholdAngle.store(degrees); }
