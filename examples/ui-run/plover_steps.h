// ui-run's steps on the 2D control: markups read from a file onto the
// shown page, the shown page listed, and the clipboard's data of a format
// written into a file.
//
//   ui_run::AddMarkupsFromFile(*plover, "notes.xml");   // each ks:MARKUP child of the root
//   ui_run::ListShownPage(*plover);                      // drawing, layer and markup lines
//   ui_run::WriteClipboard("Kestrane 2D Markup", "copied.xml");
//
// Each prints what went wrong and answers false on a failure.
#pragma once

#include <string>

#include "viewer2d/iplover.h"

namespace ui_run {

// A new blank page, shown: the 2D control without a document.
bool ShowBlankPage(IDispatch& control);
bool AddMarkupsFromFile(IPlover& plover, const std::string& path);
// "drawing ID VISIBLE<TAB>NAME", then its layers "layer ID DRAWING
// VISIBLE<TAB>NAME", then "markup ID KIND VISIBLE<TAB>TEXT<TAB>CHANGER<TAB>
// XTEXT<TAB>HREF" (KIND the UI library's kind code, VISIBLE 1 or 0).
bool ListShownPage(IPlover& plover);
// FORMAT: a registered name, CF_UNICODETEXT or CF_ENHMETAFILE; texts are
// written as UTF-8, a metafile as its EMF bytes. "wrote OUT".
bool WriteClipboard(const std::string& format, const std::string& out);

}  // namespace ui_run
