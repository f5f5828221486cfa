// Reads a ".ksdemo" description and builds it through the importer
// application's entity factory into a 3D space, the way an SDK importer
// describes what it read. The text, one statement a line ("#" starts a
// comment), begins with the line "ksdemo 1":
//
//   part NAME                   a part; the faces below belong to it
//     box X Y Z                 a box of 12 triangles from the origin
//     square Z [colour BBGGRR]  a 50 x 50 square of 2 triangles at height Z
//     grid SIZE N               a SIZE x SIZE square of 2 N x N triangles
//     nurbs X Y                 an X x Y patch given as an exact NURBS surface
//   assembly NAME ... end       an assembly (nested ones allowed)
//   instance PART NAME DX DY DZ an instance of a part defined above, moved
//   uses FILE                   a file this one depends on (the rest of the
//                               line); the builders pass over it, the
//                               importer's IDependencyImporter lists it
//
// A statement that does not parse ends the build with its line number.
#pragma once

#include <string>

#include "import/sdkapp/iks_app.h"

namespace demo {

// The "ksdemo 1" first line.
bool LooksLikeDemoFile(const std::string& path);

// Builds the file into `space` through `factory`; false with a message.
bool BuildDemoModel(const std::string& path, IKS_EntityFactory& factory, IKS_3DSpace& space, std::string& message);

}  // namespace demo
