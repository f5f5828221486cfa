/*
 * Hands out serial numbers atomically, counting up from 100.
 */
#include "viewer3d/views/ox_object.h"

#include <atomic>

namespace {
std::atomic<int> g_oxNextSerial{100};
}  // namespace

void OX_Object::AssignSerial() { m_serial = g_oxNextSerial.fetch_add(1); }
