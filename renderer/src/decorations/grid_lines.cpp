#include "renderer/src/decorations/grid_lines.h"

#include "viewer3d/gl/gl_grid.h"
#include "viewer3d/gl/gl_viewport.h"

// OpenGL comes last: it keeps the calling-convention markers the platform
// headers define.
#include <GL/gl.h>

namespace ksg {
namespace {

// Rounding of the stepping must not drop a last line that lies just past it.
constexpr double kLastLineSlack = 0.0000001;
// The layout keeps a level to a few hundred lines; a step lost in the
// rounding of far-off coordinates must not loop for ever.
constexpr int kMaxLinesPerAxis = 10000;

void LevelStyle(int level) {
  switch (level) {
    case 0:
      glEnable(GL_LINE_STIPPLE);
      glLineStipple(1, 0xAAAA);
      glLineWidth(1);
      break;
    case 1:
      glDisable(GL_LINE_STIPPLE);
      glLineWidth(1);
      break;
    default: glLineWidth(2); break;
  }
}

void Line(const GL_Color& colour, int level, double x0, double y0, double x1, double y1, double z) {
  glColor4f(colour.Red(), colour.Green(), colour.Blue(), 1.0f);
  LevelStyle(level);
  glBegin(GL_LINES);
  glVertex3d(x0, y0, z);
  glVertex3d(x1, y1, z);
  glEnd();
}

}  // namespace

bool DrawGridLines(const GL_Viewport& viewport) {
  const GL_Grid& grid = viewport.GetGrid();
  if (!viewport.IsGridShown() || !viewport.GetRuler().IsGridShown() || !grid.AreLevelsReady()) return false;
  glPushAttrib(GL_CURRENT_BIT | GL_LIGHTING_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glTranslated(grid.GetOffsetX(), grid.GetOffsetY(), 0);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_LINE_STIPPLE);
  const double z = grid.GetMiddleDepth();
  for (int level = 0; level < GL_Grid::kLevels; ++level) {
    const double step = grid.GetStep(level);
    if (!(step > 0)) continue;  // a level without spacing would never end
    const GL_Color& colour = grid.GetLevelColor(level);
    int n = 0;
    for (double v = grid.GetFirstX(level); v <= grid.GetLastX(level) + kLastLineSlack && n < kMaxLinesPerAxis;
         v += step, ++n)
      Line(colour, level, v, grid.GetBottom(), v, grid.GetTop(), z);
    n = 0;
    for (double v = grid.GetFirstY(level); v <= grid.GetLastY(level) + kLastLineSlack && n < kMaxLinesPerAxis;
         v += step, ++n)
      Line(colour, level, grid.GetLeft(), v, grid.GetRight(), v, z);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_LINE_STIPPLE);
  glPopMatrix();
  glPopAttrib();
  return true;
}

}  // namespace ksg
