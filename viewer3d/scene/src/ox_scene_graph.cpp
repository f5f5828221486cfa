#include "viewer3d/scene/ox_scene_graph.h"

#include <algorithm>
#include <atomic>

namespace {

// Shared by every scene link of the process; a torn read is impossible and
// the value is only an estimate, so no lock.
std::atomic<uint32_t> g_lastDrawDuration{0};

}  // namespace

namespace orbis3d {
uint32_t LastDrawDuration() { return g_lastDrawDuration.load(std::memory_order_relaxed); }
void SetLastDrawDuration(uint32_t milliseconds) { g_lastDrawDuration.store(milliseconds, std::memory_order_relaxed); }
}  // namespace orbis3d

// A non-positive scale leaves the module's unit scale alone.
OX_SceneGraph::OX_SceneGraph() : GL_Drawable(-1.0) {}

OX_SceneGraph::~OX_SceneGraph() { appliedPropertyStates.clear(); }

void OX_SceneGraph::ResetDrawTimes() {
  for (OX_DrawTime& slot : drawTimes) slot = OX_DrawTime{};
}

void OX_SceneGraph::SetDynamicDrawing(bool flag) {
  dynamicDrawing = flag;
  if (lodMode || drawState == 7) return;
  drawState = flag ? 0 : 1;
  ResetDrawTimes();
}

void OX_SceneGraph::SetFrameRate(int framesPerSecond) {
  if (framesPerSecond == 0) framesPerSecond = 10;
  // A negative rate has no meaning; it is taken as its size.
  frameBudget = 1000u / static_cast<uint32_t>(framesPerSecond < 0 ? -framesPerSecond : framesPerSecond);
  for (int level = 0; level < 4; ++level) drawTimes[level].count = 0;
}

int OX_SceneGraph::ChooseLevel() const {
  const double budget = frameBudget;
  int k = kLevels - 1;
  while (k > 0) {
    const double mean = drawTimes[k].mean;
    if (budget < mean || mean < 0) break;
    const double slower = drawTimes[k - 1].mean;
    if (budget == mean || budget >= slower) {
      --k;
      continue;
    }
    // mean < budget < slower: keep the faster level only when the budget is
    // clearly nearer to it and the slower one is measured well enough.
    if (drawTimes[k - 1].count > 1 && budget - mean < 0.9 * (slower - budget)) break;
    --k;
  }
  return k;
}

void OX_SceneGraph::TrackCameraDistance(double distance) {
  cameraDistance = distance;
  double& reference = referenceCameraDistance;
  if (distance - reference > 0.5 * reference) {
    ResetDrawTimes();
    reference = distance;
  }
  if (distance < reference) reference = distance;
}

void OX_SceneGraph::SetErrorText(const WCHAR* text) {
  size_t length = 0;
  if (text)
    while (length < kErrorTextSize - 1 && text[length]) ++length;
  std::copy(text, text + length, errorText);
  errorText[length] = 0;
}
