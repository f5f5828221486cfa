/*
 * Draws ids from one atomic counter; relaxed order suffices, as only uniqueness matters.
 */
#include "kernel/src/nodes/node_ids.h"

#include <atomic>

namespace {
std::atomic<uint32_t> g_lastInternalId{0};
}  // namespace

uint32_t NextVantreInternalId() { return g_lastInternalId.fetch_add(1, std::memory_order_relaxed) + 1; }
