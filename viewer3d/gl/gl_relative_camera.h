// GL_RelativeCamera: the camera every viewport owns. Its standard views lie
// along the axes of a frame of its own (the current reference frame)
// instead of the world axes, and its view offsets are the target's
// coordinates in that frame.
//
//   GL_RelativeCamera camera(&worldCamera);     // copies the camera part
//   camera.SetFrame(referenceFrame.GetFrame());
//   camera.SetViewType(GL_Camera::kFront);      // looks along -Z of the frame
#pragma once

#include "viewer3d/gl/gl_camera.h"

class GL_RelativeCamera : public GL_Camera {
 public:
  explicit GL_RelativeCamera(const WCHAR* name = nullptr);
  // Copies the camera part of `camera` (null: defaults); the frame starts
  // as the world frame even when `camera` is relative.
  explicit GL_RelativeCamera(const GL_Camera* camera);

  bool IsRelative() const override;
  void SetViewType(int16_t code) override;
  double GetViewX() const override;
  double GetViewY() const override;

  void SetFrame(const GP_Frame<double>& frame);
  const GP_Frame<double>& GetReferenceFrame() const { return m_referenceFrame; }

 private:
  GP_Frame<double> m_referenceFrame;
};
