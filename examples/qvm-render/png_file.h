// Writing an RGB image as a PNG file with libpng, all or nothing: the
// image goes to a temporary file beside the target, which replaces the
// target only once it is complete, so a failed write leaves no PNG.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// `rgb` holds height rows of width x 3 bytes, the top row first. Answers
// false with the reason in `error`.
bool WritePngFile(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height,
                  std::string& error);

// The same with the rows given one at a time, the top row first: `row(y,
// out)` fills width x 3 bytes (false, with `error` set, to give up), so a
// large image never needs to be whole in memory. `dpi` (0: none) is
// recorded as the image's resolution.
using PngRowSource = std::function<bool(int y, uint8_t* out, std::string& error)>;
bool WritePngRows(const std::string& path, int width, int height, unsigned dpi, const PngRowSource& row,
                  std::string& error);
