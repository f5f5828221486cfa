// GL_Drawable: the base of every drawing object the 3D control hands to the
// renderer by pointer, plus the two module-wide scales all of them share.
//
// The renderer and the markup graph compile these same classes, so the field
// order and the order of virtual operations below are a layout contract:
// add nothing in the middle and keep the virtual order (destructor, SetState).
//
// The tag is pointer-sized: owners store identifiers in it, and labels store
// the device context they render their text with.
//
// Scales (one value per module that links the GL objects):
//   GL_GetUnitScale/GL_SetUnitScale  model units per display unit (1.0 at load)
//   GL_SetLabelScale/GL_ResetLabelScale  text-label size factor (1.0 at load)
#pragma once

#include "platform/base/types.h"

class GL_Drawable {
 public:
  // A positive scale becomes the module-wide unit scale; -1 leaves it.
  explicit GL_Drawable(double unitScale = -1.0);
  GL_Drawable(const GL_Drawable&) = default;
  GL_Drawable& operator=(const GL_Drawable&) = default;
  virtual ~GL_Drawable();
  virtual void SetState(int state);

  int GetState() const { return m_state; }
  INT_PTR GetTag() const { return m_tag; }
  void SetTag(INT_PTR tag) { m_tag = tag; }

 protected:
  int m_state = 0;      // drawing state bits, read by the renderer
  INT_PTR m_tag = 0;    // owner's identifier or device context
};

double GL_GetUnitScale();
void GL_SetUnitScale(float scale);
float GL_GetLabelScale();
bool GL_IsLabelScaleSet();
void GL_SetLabelScale(float scale);
void GL_ResetLabelScale();
