// One frame of a scene drawn off-screen into an RGB image, as a viewer
// would draw a snapshot: the renderer (KSGraphicsLib.Renderer, from the
// registry) is initialised on a small headless window, then draws into a
// memory bitmap through its alternate rendering context (EGL surfaceless,
// no display). The view is the default background and lights with a
// perspective isometric camera fitted to the scene's bounding box; the
// kernel draws the scene through the renderer (Draw2 of the root).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kernel/iscenegraph3.h"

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

// `rgb` receives height rows of width x 3 bytes, top row first; `view`,
// when given, the view. Answers false with a one-line reason in `error`.
bool RenderSceneImage(ISceneGraph3& scene, int width, int height, std::vector<uint8_t>& rgb, std::string& error,
                      SceneView* view = nullptr);
