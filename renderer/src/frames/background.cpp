/*
 * Paints a viewport's background as one quad and resets its depth at the same time. ShadedCorners
 * picks or derives four corner colours for DrawShadedBackground, while DrawSolidBackground repeats
 * one colour; both end in DrawQuad. That replaces the current matrices and drawing state, so the
 * frame's own set-up has to follow it.
 */
#include "renderer/src/frames/background.h"

#include <GL/gl.h>

#include <algorithm>

namespace ksg {
namespace {

float Cap(float value) { return std::min(value, 1.0f); }

GL_Color Derive(const GL_Color& base, float (*rule)(float)) {
  return GL_Color(Cap(rule(base.Red())), Cap(rule(base.Green())), Cap(rule(base.Blue())));
}

// A base channel of 0.75 becomes 0.25 here, 0.5 at the top right, 0.9 at the bottom left and 1 at
// the bottom right.
float TopLeftRule(float c) { return c > 0.5f ? c - 0.5f : 0.0f; }
float TopRightRule(float c) { return c > 0.3f ? c - 0.25f : 0.05f; }
float BottomLeftRule(float c) { return c < 0.8f ? c + 0.15f : 0.95f; }
float BottomRightRule(float c) { return c < 0.6f ? c + 0.4f : 1.0f; }

void Colour(const GL_Color& c) { glColor4f(c.Red(), c.Green(), c.Blue(), 1.0f); }

// The state both backgrounds draw with, then the quad at depth -1 in the
// order (0, 1), (1, 1), (1, 0), (0, 0).
void DrawQuad(const BackgroundCorners& corners) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 1, 0, 1, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  // Under this projection z = -1 lands at the far end of the depth range, and GL_ALWAYS lets it
  // replace nearer depths already stored.
  glDepthFunc(GL_ALWAYS);
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glShadeModel(GL_SMOOTH);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
  glBegin(GL_QUADS);
  Colour(corners.topLeft);
  glVertex3f(0, 1, -1);
  Colour(corners.topRight);
  glVertex3f(1, 1, -1);
  Colour(corners.bottomRight);
  glVertex3f(1, 0, -1);
  Colour(corners.bottomLeft);
  glVertex3f(0, 0, -1);
  glEnd();
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  // Later geometry is depth-tested again; lighting and culling stay off.
  glDepthFunc(GL_LEQUAL);
}

}  // namespace

BackgroundCorners ShadedCorners(const GL_Color& base, const GL_Color& top, const GL_Color& bottom, bool autoSmooth,
                                bool oneColor) {
  if (oneColor && autoSmooth)
    return {Derive(base, TopLeftRule), Derive(base, TopRightRule), Derive(base, BottomRightRule),
            Derive(base, BottomLeftRule)};
  if (oneColor) return {base, base, base, base};
  return {top, top, bottom, bottom};
}

void DrawSolidBackground(const GL_Color& colour) { DrawQuad({colour, colour, colour, colour}); }

void DrawShadedBackground(const BackgroundCorners& corners) { DrawQuad(corners); }

}  // namespace ksg
