/*
 * Holds the process-wide handle tables and, per thread, the current pair and the last failure
 * text. Both Find methods search by handle value and never follow an unknown one. They do not
 * lock, so the caller holds `lock` while it searches and uses the result.
 */
#include "platform/gl/src/layer_state.h"

#include "platform/gl/wgl.h"

namespace ks::gl {
namespace {
thread_local std::string lastFailure;
thread_local ThreadCurrent current;
}  // namespace

LayerState& LayerState::Get() {
  // Never destroyed, like the display it refers to.
  static LayerState* state = new LayerState;
  return *state;
}

Target* LayerState::Find(HDC dc) {
  if (!dc) return nullptr;
  if (auto it = bitmaps.find(dc); it != bitmaps.end()) return it->second.get();
  // A window's handle counts only between GetDC and the last ReleaseDC, although its target stays
  // in the table.
  for (auto& [window, target] : windows)
    if (WindowDC(target.get()) == dc && target->dcReferences > 0) return target.get();
  return nullptr;
}

RenderingContext* LayerState::Find(HGLRC context) {
  auto it = contexts.find(context);
  return it == contexts.end() ? nullptr : it->second.get();
}

ThreadCurrent& Current() { return current; }

void SetFailure(std::string text) { lastFailure = std::move(text); }

// The pointer is valid until the same thread records its next failure.
const char* LastFailure() { return lastFailure.c_str(); }

}  // namespace ks::gl
