// ui-run's steps on the 3D control's markups: markups read from a file
// into the scene, and the scene's markups listed in the graph's order.
//
//   ui_run::Add3DMarkupsFromFile(*orbis, "notes.xml");   // each ks:MARKUP child of the root
//   ui_run::List3DMarkups(*orbis);                        // "markup ID TYPE VISIBLE<TAB>TEXT"
//
// Each prints what went wrong and answers false on a failure.
#pragma once

#include <string>

#include "viewer3d/iorbis.h"

namespace ui_run {

// Each ks:MARKUP child of the file's root made by SceneCreateMarkupXML and
// put into the scene by SceneInsertMarkup; "markups-in FILE: N".
bool Add3DMarkupsFromFile(IOrbis& orbis, const std::string& path);
// "markup ID TYPE VISIBLE<TAB>TEXT": TYPE the kind code, VISIBLE 1 or 0,
// TEXT the kind's text property (empty where it has none).
bool List3DMarkups(IOrbis& orbis);

}  // namespace ui_run
