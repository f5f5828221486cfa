#include "renderer/src/frames/gl_band.h"

// OpenGL comes last: it keeps the calling-convention markers the platform
// headers define.
#include <GL/gl.h>

namespace ksg {
namespace {

// Rows below the band being drawn; the renderer's objects live on one
// thread, and only an off-screen world sets it.
int bandRowsBelow = 0;

}  // namespace

void SetBandOffset(int rows) { bandRowsBelow = rows; }

int BandOffset() { return bandRowsBelow; }

void BandViewport(int x, int y, int width, int height) { glViewport(x, y - bandRowsBelow, width, height); }

void BandScissor(int x, int y, int width, int height) { glScissor(x, y - bandRowsBelow, width, height); }

void ReadBandViewport(int viewport[4]) {
  glGetIntegerv(GL_VIEWPORT, viewport);
  viewport[1] += bandRowsBelow;
}

}  // namespace ksg
