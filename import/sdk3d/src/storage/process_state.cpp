/*
 * Keeps the process-wide id counters, single-precision switch, generator state and load reading in
 * file-level variables and hands them out through small functions. The ids and the switch are
 * atomic, and only the reset for tests turns the switch off again.
 */
#include "import/sdk3d/src/storage/process_state.h"

#include <atomic>

#include "platform/base/clock.h"

namespace sdk3d {
namespace {

std::atomic<LONG> gRenderableIds{0};
std::atomic<LONG> gPartIds{0};
std::atomic<bool> gSinglePrecision{false};
uint32_t gAdditions = 0;
LoadReading gStorageLoad;

bool gSeeded = false;
uint32_t gRandState = 0;

// FILETIME units per second, and the seconds between 1601 and 1970.
constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kEpochDifference = 11644473600LL;

}  // namespace

LONG NextRenderableId() { return ++gRenderableIds; }
LONG NextPartId() { return gPartIds++; }

int WindowsRand() {
  if (!gSeeded) {
    gSeeded = true;
    gRandState = static_cast<uint32_t>(ks::CurrentClock().Now() / kTicksPerSecond - kEpochDifference);
  }
  // From state 1 the step gives 2745024, whose bits 16 to 30 are 41, the value returned.
  gRandState = gRandState * 214013u + 2531011u;
  return static_cast<int>((gRandState >> 16) & 0x7FFF);
}

bool SinglePrecision() { return gSinglePrecision.load(std::memory_order_relaxed); }
void UseSinglePrecision() { gSinglePrecision.store(true, std::memory_order_relaxed); }

uint32_t& AdditionCounter() { return gAdditions; }

LoadReading& StorageLoadReading() { return gStorageLoad; }

void ResetProcessStateForTesting(uint32_t seed) {
  gRenderableIds = 0;
  gPartIds = 0;
  gSinglePrecision = false;
  gAdditions = 0;
  gStorageLoad.at = 0;
  gStorageLoad.load = 0;
  // Marked as seeded so that the next draw starts from `seed` and not from the clock.
  gSeeded = true;
  gRandState = seed;
}

}  // namespace sdk3d
