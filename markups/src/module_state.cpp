/*
 * Keeps the module's values in one static built at the first Module() call; a reset restores
 * everything except the count of living markups.
 */
#include "markups/src/module_state.h"

#include "viewer3d/gl/gl_drawable.h"

namespace ombra {

ModuleState& Module() {
  static ModuleState state;
  return state;
}

void ResetModuleState() {
  const int live = Module().liveMarkups;
  Module() = ModuleState{};
  Module().liveMarkups = live;
  GL_SetLabelScale(1.0f);
}

int TakeMarkupId() { return Module().nextMarkupId++; }

void RestartMarkupIds() {
  if (Module().liveMarkups == 0) Module().nextMarkupId = 1;
}

}  // namespace ombra
