// The background grid of an orthographic standard view: lines parallel to
// the screen axes in three levels of spacing (finest dotted, middle thin,
// coarsest two pixels wide), each in its level's colour. The grid's layout
// (GL_Grid::ComputeLevels, run by GL_Viewport::UpdateGrid) comes first in
// the same frame; this draws it in eye coordinates of the orthographic
// projection, shifted by the camera's pan offsets, before the viewing
// transform is applied.
#pragma once

class GL_Viewport;

namespace ksg {

// Draws the viewport's grid when the viewport shows it, its ruler's grid
// switch is on and the layout ran; answers whether lines were drawn. Leaves
// depth writes on and line stipple off; restores everything else.
bool DrawGridLines(const GL_Viewport& viewport);

}  // namespace ksg
