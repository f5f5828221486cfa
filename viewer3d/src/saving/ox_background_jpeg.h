// OX_DecodeBackgroundJpeg: a JPEG file decoded for the renderer's
// background picture: RGB, rows from the bottom (row 0 is the bottom of the
// picture), width x (height + 1) x 3 bytes allocated with new[] (the spare
// last row is left zero), as IKSGraphics::SetBackgroundImage takes it.
//
//   int w = 0, h = 0;
//   std::unique_ptr<BYTE[]> rgb = OX_DecodeBackgroundJpeg(file, &w, &h, ShowJpegMessage);
//   if (rgb) renderer->SetBackgroundImage(rgb.release(), w, h);   // the renderer owns it
//
// A picture without exactly three colour components (greyscale) is refused
// without a message; a damaged one hands the decoder's message (at most 200
// characters) to `report` and gives nothing. libjpeg's longjmp never leaves
// the decoder's own functions.
#pragma once

#include <memory>
#include <string>

#include "platform/base/types.h"

using OX_JpegReport = void (*)(const std::string& message);

std::unique_ptr<BYTE[]> OX_DecodeBackgroundJpeg(const std::string& path, int* width, int* height,
                                                OX_JpegReport report);
