/*
 * Decodes a JPEG with libjpeg into an RGB buffer, flipped bottom-up. The entry function opens the
 * file into a state held on the heap, BackgroundJpegRun installs the error hooks and the jump
 * target, and BackgroundJpegBody reads the rows. A fatal error jumps back to BackgroundJpegRun,
 * which returns false; the state's destructor then frees whatever the decode had reached, so the
 * state must live outside the functions the jump crosses.
 */
#include "viewer3d/src/saving/ox_background_jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <new>

#include <jpeglib.h>

namespace {

// The picture sizes a background may have: no wider or higher than a texture.
constexpr JDIMENSION kBackgroundMaxSide = 16384;

// `mgr` must stay first: the hooks get a pointer to the jpeg_error_mgr and cast it to this type.
struct BackgroundJpegError {
  jpeg_error_mgr mgr;
  jmp_buf jump;
  OX_JpegReport report;
};

// The decoder's message: formatted by the library, cut to 200 characters.
void OX_JpegOutputMessage(j_common_ptr info) {
  char text[JMSG_LENGTH_MAX] = {};
  (*info->err->format_message)(info, text);
  std::string message(text);
  if (message.size() > 200) message.resize(200);
  auto* error = reinterpret_cast<BackgroundJpegError*>(info->err);
  if (error->report) error->report(message);
}

void OX_JpegErrorExit(j_common_ptr info) {
  OX_JpegOutputMessage(info);
  longjmp(reinterpret_cast<BackgroundJpegError*>(info->err)->jump, 1);
}

// What a decode holds; freed by its owner whichever way the decode ends.
struct BackgroundJpegState {
  jpeg_decompress_struct info{};
  BackgroundJpegError error{};
  bool created = false;
  FILE* file = nullptr;
  BYTE* pixels = nullptr;
  ~BackgroundJpegState() {
    if (created) jpeg_destroy_decompress(&info);
    if (file) std::fclose(file);
    delete[] pixels;
  }
};

// The decode itself, which libjpeg may leave by longjmp: it keeps no local
// that needs destroying (everything lives in `s`).
bool BackgroundJpegBody(BackgroundJpegState* s, int* width, int* height) {
  jpeg_stdio_src(&s->info, s->file);
  jpeg_read_header(&s->info, TRUE);
  // Set after jpeg_read_header, which chooses the default output colours, and before the start,
  // which uses them.
  s->info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&s->info);
  const JDIMENSION w = s->info.output_width, h = s->info.output_height;
  // libjpeg can turn greyscale into RGB, so three output components do not rule it out and the
  // file's own colour space is tested too.
  if (s->info.output_components != 3 || s->info.jpeg_color_space == JCS_GRAYSCALE || w == 0 || h == 0 ||
      w > kBackgroundMaxSide || h > kBackgroundMaxSide) {
    jpeg_abort_decompress(&s->info);
    return false;
  }
  const size_t stride = static_cast<size_t>(w) * 3;
  s->pixels = new (std::nothrow) BYTE[stride * (h + 1)]();
  if (!s->pixels) return false;
  while (s->info.output_scanline < h) {
    // Scanline 0 of a picture 48 rows high goes to row 47, and scanline 47 to row 0.
    JSAMPROW row = s->pixels + stride * (h - 1 - s->info.output_scanline);
    if (jpeg_read_scanlines(&s->info, &row, 1) != 1) {
      jpeg_abort_decompress(&s->info);
      return false;
    }
  }
  jpeg_finish_decompress(&s->info);
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return true;
}

bool BackgroundJpegRun(BackgroundJpegState* s, int* width, int* height, OX_JpegReport report) {
  // Fills in the standard hooks, so it must come before the two replacements below.
  s->info.err = jpeg_std_error(&s->error.mgr);
  s->error.mgr.error_exit = OX_JpegErrorExit;
  s->error.mgr.output_message = OX_JpegOutputMessage;
  s->error.report = report;
  if (setjmp(s->error.jump)) return false;
  jpeg_create_decompress(&s->info);
  s->created = true;
  return BackgroundJpegBody(s, width, height);
}

}  // namespace

std::unique_ptr<BYTE[]> OX_DecodeBackgroundJpeg(const std::string& path, int* width, int* height,
                                                OX_JpegReport report) {
  auto state = std::make_unique<BackgroundJpegState>();
  state->file = std::fopen(path.c_str(), "rb");
  if (!state->file || !BackgroundJpegRun(state.get(), width, height, report)) return nullptr;
  std::unique_ptr<BYTE[]> pixels(state->pixels);
  // The result owns the buffer now; left in place, the pointer would be freed by the state's
  // destructor as well.
  state->pixels = nullptr;
  return pixels;
}
