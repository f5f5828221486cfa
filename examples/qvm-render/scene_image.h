// One frame of a scene drawn off-screen into an RGB image, as a viewer
// would draw a snapshot: the renderer (KSGraphicsLib.Renderer, from the
// registry) is initialised on a small headless window, then draws into a
// memory bitmap through its alternate rendering context (EGL surfaceless,
// no display). The view is the default background and lights with a
// perspective isometric camera fitted to the scene's bounding box; the
// kernel draws the scene through the renderer (Draw2 of the root).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kernel/iscenegraph3.h"
#include "platform/com/comptr.h"
#include "renderer/iks_graphics.h"
#include "viewer3d/gl/gl_camera.h"
#include "viewer3d/gl/gl_viewport.h"

// The view a frame was drawn with, for callers that need to know where a
// point of the scene lands in the image.
struct SceneView {
  double modelView[16] = {};   // OpenGL's column-major matrices
  double projection[16] = {};
  double eye[3] = {};
  int width = 0;
  int height = 0;

  // The pixel (column, row from the top) of scene point p.
  void Project(const double p[3], double& column, double& row) const;
};

// The frame body: begins the renderer's scene, sets up the viewport's
// world, hands the kernel the camera, updates and draws the root and closes
// world and scene. The renderer is started and draws into its alternate
// rendering context; the scene already draws through it.
bool DrawSceneFrame(ISceneGraph3& scene, IKSGraphics& renderer, GL_Viewport& viewport, std::string& error);

// A renderer started once on an off-screen target, the scene drawing
// through it, for drawing the same frame again and again:
//
//   OffscreenSceneFrames frames;
//   if (!frames.Start(scene, 1024, 768, error)) ...
//   while (...) frames.Draw(error);         // DrawSceneFrame
//   frames.CopyRgb(rgb);
//
// The camera is the isometric perspective one fitted to the scene's box.
// Stopping (or the destructor) takes the renderer off the scene.
class OffscreenSceneFrames {
 public:
  OffscreenSceneFrames();
  ~OffscreenSceneFrames();
  OffscreenSceneFrames(const OffscreenSceneFrames&) = delete;
  OffscreenSceneFrames& operator=(const OffscreenSceneFrames&) = delete;

  bool Start(ISceneGraph3& scene, int width, int height, std::string& error);
  bool Draw(std::string& error);
  // The camera the frames are drawn with (fitted by Start).
  GL_Camera* Camera() { return camera_.get(); }
  void Stop();
  // The last frame's pixels: height rows of width x 3 bytes, top row first.
  void CopyRgb(std::vector<uint8_t>& rgb) const;
  // The view the last frame was drawn with.
  void RecordView(SceneView& view) const;

 private:
  class Target;
  std::unique_ptr<Target> target_;
  ks::ComPtr<IKSGraphics> renderer_;
  ISceneGraph3* scene_ = nullptr;  // held by the caller while started
  std::unique_ptr<GL_Camera> camera_;
  std::unique_ptr<GL_Viewport> viewport_;
};

// `rgb` receives height rows of width x 3 bytes, top row first; `view`,
// when given, the view. Answers false with a one-line reason in `error`.
bool RenderSceneImage(ISceneGraph3& scene, int width, int height, std::vector<uint8_t>& rgb, std::string& error,
                      SceneView* view = nullptr);
