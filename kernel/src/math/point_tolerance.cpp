/*
 * Holds one process-wide float behind relaxed atomic access, which keeps the value whole but
 * orders no other memory.
 */
#include "kernel/src/math/point_tolerance.h"

#include <atomic>

namespace {
std::atomic<float> g_pointTolerance{1e-13f};
}  // namespace

float VantrePointTolerance() { return g_pointTolerance.load(std::memory_order_relaxed); }

void SetVantrePointTolerance(float tolerance) { g_pointTolerance.store(tolerance, std::memory_order_relaxed); }

// The old value is read in the initialiser, before the body replaces it, so nested scopes unwind
// in turn.
ScopedVantrePointTolerance::ScopedVantrePointTolerance(float tolerance) : previous_(VantrePointTolerance()) {
  SetVantrePointTolerance(tolerance);
}

ScopedVantrePointTolerance::~ScopedVantrePointTolerance() { SetVantrePointTolerance(previous_); }
