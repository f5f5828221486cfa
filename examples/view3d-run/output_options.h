// view3d-run's outputs: the window size, the resolution, the image, the
// per-view images and the saved .3D document, taken from the arguments
// and written after a load.
//
//   view3d_run::Outputs outputs;
//   std::string error;
//   if (!view3d_run::TakeOutputOptions(argc, argv, outputs, error)) ...usage (2)...
//   ... load ...
//   int status = view3d_run::WriteOutputs(*control, outputs);   // 0, or 4 when one failed
//
// --size WxH (default 1024x768) is the host window and the image size;
// --dpi N the BMP and PNG resolution (0: none recorded). --image OUT takes
// .bmp (RasterSnapshot), .jpg or .jpeg (SnapshotForOffice) or .png (the
// same picture's pixels from IKS_SnapshotPixels, encoded with libpng);
// --views DIR writes DIR/view-<id>.<ext> for
// every view, <ext> that of --image (png without one), into a folder that
// exists (a missing one fails as an image into one does); --save OUT.3D calls
// SceneSaveAs. Each output prints "wrote FILE"; each appears whole or not
// at all, and a failed one leaves nothing behind.
#pragma once

#include <string>

#include "viewer3d/iorbis.h"

namespace view3d_run {

struct Outputs {
  int width = 1024;
  int height = 768;
  unsigned dpi = 0;
  std::string image;
  std::string viewsFolder;
  std::string package;

  bool Any() const { return !image.empty() || !viewsFolder.empty() || !package.empty(); }
  // Whether no output is the file `input` (which is only ever read).
  bool LeavesAlone(const std::string& input) const;
};

// Removes the output options from the arguments; false, with the reason,
// for a value that is missing or malformed, or an image type not written.
bool TakeOutputOptions(int& argc, char** argv, Outputs& outputs, std::string& error);

// Writes every output asked for; 0, or 4 when one of them failed.
int WriteOutputs(IOrbis& control, const Outputs& outputs);

}  // namespace view3d_run
