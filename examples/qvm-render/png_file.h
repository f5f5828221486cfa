// Writing an RGB image as a PNG file with libpng, all or nothing: the
// image goes to a temporary file beside the target, which replaces the
// target only once it is complete, so a failed write leaves no PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// `rgb` holds height rows of width x 3 bytes, the top row first. Answers
// false with the reason in `error`.
bool WritePngFile(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height,
                  std::string& error);
