// The tree passes of the kernel's exports: every node's drawing matrix
// (own transform and the ancestors', times own explode and the ancestors'),
// handed to callbacks in tree order, then the STL and exporter passes
// built on it. The walk uses a work stack, so trees deeper than the
// thread's stack are walked too.
//
//   VantrePlacedNodes walk;
//   walk.instance = [&](VantrePartInstance& pi, VantrePart& part, const VantreMatrix& m, bool mirror) {...};
//   walk.Run(root);
#pragma once

#include <cstdint>
#include <functional>

#include "kernel/mesh/vantre_record_writer.h"
#include "kernel/src/nodes/vantre_assembly.h"
#include "kernel/src/nodes/vantre_part_instance.h"

struct IVantreExportSink;

struct VantrePlacedNodes {
  // Each assembly below the root (the root itself is not reported), before
  // and after its children.
  std::function<void(VantreAssembly&, const VantreMatrix&)> enterAssembly;
  std::function<void(VantreAssembly&)> leaveAssembly;
  // Each part instance that holds a part; mirror is the combined mirror
  // flag of the instance and its ancestors.
  std::function<void(VantrePartInstance&, VantrePart&, const VantreMatrix&, bool mirror)> instance;

  void Run(VantreAssembly& root) const;
};

// True when m turns space inside out (negative determinant of its 3x3 part).
bool VantreMirrors(const VantreMatrix& m);

// Facets of the drawn instances; saturates at UINT64_MAX.
uint64_t VantreCountStlTriangles(VantreAssembly& root);
// Writes the facets of every drawn instance in scene coordinates; returns
// how many were written.
uint64_t VantreWriteStlFacets(VantreAssembly& root, VantreRecordWriter& out);
// The exporter pass: assemblies and part instances with their matrices,
// each drawn mesh handed over inside its instance.
void VantreExportTree(VantreAssembly& root, IVantreExportSink& sink);
