// Reads the 2D part of a ".ksdemo" description: a file whose first
// statement after "ksdemo 1" is "sheet NAME" describes a drawing, built into
// a paper space of the 2D importer model:
//
//   sheet NAME                    the paper space
//   layer NAME [hidden]           a layer; the drawables below belong to it
//     polyline X Y X Y ...        a polyline through the points
//     arc CX CY R SX SY EX EY     an arc from S to E counter-clockwise
//     ellipse CX CY A B ANGLE     a whole ellipse, its major axis turned by ANGLE degrees
//     text X Y H TEXT...          a text from its baseline's left end; "\n" breaks a line
//
// A statement that does not parse ends the build with its line number.
#pragma once

#include <string>

#include "import/sdkapp/iks_2d_model.h"

namespace demo {

// "sheet" is the first statement.
bool LooksLikeDemoSheet(const std::string& path);

// Builds the file into `paper`; false with a message.
bool BuildDemoSheet(const std::string& path, IKS_PaperSpace& paper, std::string& message);

}  // namespace demo
