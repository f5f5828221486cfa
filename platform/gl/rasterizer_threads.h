// The rasterizer threads of the software OpenGL driver for a process that
// draws one-shot pictures.
//
// Mesa's llvmpipe starts one rasterizer thread per core when it loads, and
// reads LP_NUM_THREADS once per process, at that moment, for another
// count. A program that draws one picture and exits (an image of a model,
// a converter's snapshot) declares its frame before its first OpenGL
// context; the layer then sets the count measured fastest for that frame
// (RasterizerThreadsFor) for the driver to read, and takes the variable
// out of the environment again once the driver has loaded:
//
//   int main() {
//     ks::gl::DeclareOneShotPicture({1024, 768, 0});   // before other threads and contexts
//     ... renderer, contexts, the frame ...
//   }
//
// The user's own LP_NUM_THREADS always wins; where Mesa will not load
// llvmpipe (a GPU's driver, softpipe, a driver forced by name) nothing is
// set; a process that declares nothing (an interactive viewer) keeps
// Mesa's count; a declaration once the driver has loaded changes nothing.
// The measurements behind the counts are in renderer/README.md.
#pragma once

#include <cstdint>

#include "platform/base/export.h"

namespace ks::gl {

// The picture a one-shot process draws: its frame in pixels and its
// triangles (0 when not known before the model is read).
struct OneShotFrame {
  int width = 0;
  int height = 0;
  uint64_t triangles = 0;
};

// Declares the picture; answers the count asked of llvmpipe (0: none).
// It sets an environment variable: call it before the process starts
// other threads.
KS_PLATFORM_API int DeclareOneShotPicture(const OneShotFrame& frame);

// The count that drew the frame fastest on `cores` cores (0: Mesa's own,
// one thread per core).
KS_PLATFORM_API int RasterizerThreadsFor(const OneShotFrame& frame, unsigned cores);

// The count this process asked of llvmpipe (0: none).
KS_PLATFORM_API int RasterizerThreadsAsked();

}  // namespace ks::gl
