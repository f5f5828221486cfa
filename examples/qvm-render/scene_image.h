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

// `rgb` receives height rows of width x 3 bytes, top row first. Answers
// false with a one-line reason in `error`.
bool RenderSceneImage(ISceneGraph3& scene, int width, int height, std::vector<uint8_t>& rgb, std::string& error);
