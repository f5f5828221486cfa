/*
 * Keeps one process-wide backend pointer in an atomic; the pointer is not owned, and null means
 * none is set.
 */
#include "platform/ui/display_backend.h"

#include <atomic>

namespace ks::ui {
namespace {
std::atomic<DisplayBackend*> g_backend{nullptr};
}  // namespace

DisplayBackend::~DisplayBackend() = default;

void SetDisplayBackend(DisplayBackend* backend) { g_backend = backend; }
DisplayBackend* CurrentDisplayBackend() { return g_backend; }

}  // namespace ks::ui
