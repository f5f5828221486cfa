// view3d-run's --tree option: the loaded scene walked late-bound, as a
// script walks it, from SceneGetRootNode with GetFirstChild and
// GetNextChild. One line per node below the root,
//   node DEPTH KIND NAME          (KIND: the node's NodeType value)
// "triangles N" under each part instance (its GetTriangles), and last
//   tree nodes N, parts P, triangles T
// counted as qvm-dump counts them: the root left out, each part (by
// GetPartID) once.
//
//   bool tree = TakeTreeOption(argc, argv);
//   int status = PrintTree(*control);   // 0, or 1 when a call failed
#pragma once

#include "platform/com/dispatch.h"

// Removes "--tree" from the arguments; true when it was there.
bool TakeTreeOption(int& argc, char** argv);

int PrintTree(IDispatch& control);
