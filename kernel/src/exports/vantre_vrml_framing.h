// The scene-level text of the kernel's VRML 1.0 and 2.0 files: what opens
// and closes the world around the nodes' own text. Line ends are written as
// they stand ("\r\n" is two bytes; files are written in binary).
//
//   std::string text = vantre::Vrml2Header(root.BoundingBox(), u"", date);
//   text += ...nodes...;
//   text += vantre::Vrml2Trailer();
#pragma once

#include <string>

#include "kernel/src/math/vantre_bbox.h"
#include "platform/base/wstr.h"

namespace vantre {

std::string Vrml1Header();
std::string Vrml1Trailer();
// box: the scene's box (coordinates in mm; the file's in m); author: the
// scene's author text; date: "MM/DD/YY". The world info closes before the
// Transform, so readers accept the file.
std::string Vrml2Header(const VantreBBox& box, ks::wstring_view author, const std::string& date);
std::string Vrml2Trailer();
// Today's local date from the process clock, "MM/DD/YY".
std::string VrmlDateToday();

}  // namespace vantre
