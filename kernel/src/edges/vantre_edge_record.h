// VantreEdgeRecord: one feature edge an element hands to its part's
// connectivity build: its two points (part coordinates) and the chain that
// took it, null until one does.
#pragma once

#include "kernel/src/math/vantre_vector.h"

class VantreEdgeNode;

struct VantreEdgeRecord {
  VantreVector first;
  VantreVector second;
  VantreEdgeNode* chain = nullptr;
};
