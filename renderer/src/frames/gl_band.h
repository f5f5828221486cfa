// Off-screen pictures drawn a band at a time (ks::gl::SetBitmapBand): the
// surface OpenGL draws into holds only the band, so every viewport, scissor
// box and pixel read moves down by the band's first row, and the renderer
// keeps the whole picture's coordinates everywhere else (the world's
// viewport size, screen-space drawing, projected label anchors).
//
//   ksg::SetBandOffset(ks::gl::BitmapBandOf(memoryDC));   // Start of an off-screen world
//   ksg::BandViewport(x, y, w, h);                        // glViewport(x, y - offset, w, h)
//   GLint v[4]; ksg::ReadBandViewport(v);                  // the viewport in picture coordinates
//   ksg::SetBandOffset(0);                                 // its Stop
#pragma once

namespace ksg {

void SetBandOffset(int rows);
int BandOffset();
void BandViewport(int x, int y, int width, int height);
void BandScissor(int x, int y, int width, int height);
// GL_VIEWPORT in the picture's coordinates.
void ReadBandViewport(int viewport[4]);

}  // namespace ksg
