// The values the markup module keeps once per process: the environment's
// unit multiplier, the next markup id, the first-draw flag, the three markup
// colours of the control, the label printing scale and flag, the label
// depths the markups of a kind share and the extra-text tool counter. Tests reset
// them with ResetModuleState.
#pragma once

#include "viewer3d/gl/gl_color.h"

namespace ombra {

struct ModuleState {
  double unitMultiplier = 1.0;
  int nextMarkupId = 1;
  // Markups alive in the process: the id counter restarts only when none is.
  int liveMarkups = 0;
  bool firstDrawPending = true;
  GL_Color markupColors[3] = {{0.1f, 0.4f, 0.4f}, {0.2f, 0.3f, 0.6f}, {0.3f, 0.1f, 0.3f}};
  float printingScale = 1.0f;
  bool printing = false;
  double distanceLabelDepth = 0.0;
  // The drag depth each angle and circle kind shares among its markups.
  double draftAngleLabelDepth = 0.0;
  double angleLabelDepth = 0.0;
  double circleLabelDepth = 0.0;
  int xtextToolCounter = 0;
};

ModuleState& Module();
// Back to the values at load (also the label scale of the drawing objects).
void ResetModuleState();
// A new markup's id (then the counter moves on).
int TakeMarkupId();
// Restarts the id counter at 1 unless a markup still lives.
void RestartMarkupIds();

}  // namespace ombra
