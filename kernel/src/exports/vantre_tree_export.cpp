/*
 * Walks the assembly tree once per export and hands each part instance to a callback with its
 * combined drawing matrix. Run keeps a stack with one entry per open assembly, and a node combines
 * its own placement with the top entry. The counting, STL and sink passes differ only in the
 * callbacks they set before calling Run; a callback left empty is skipped.
 */
#include "kernel/src/exports/vantre_tree_export.h"

#include <vector>

#include "kernel/ivantre_export_sink.h"
#include "kernel/src/parts/vantre_basic_element.h"
#include "platform/com/bstr.h"

namespace {

// Transform and explode stay separate down the tree because drawing takes all transforms before
// all explodes: for a child 2 under 1 it is (T2 T1)(E2 E1), which one running product could not
// give.
struct Placed {
  VantreMatrix transform;
  VantreMatrix explode;
  bool mirror = false;
};

}  // namespace

void VantrePlacedNodes::Run(VantreAssembly& root) const {
  std::vector<Placed> stack;
  const auto enter = [&](VantreNode& node) {
    Placed p;
    p.transform = node.MatrixOrIdentity(VantreNode::Slot::kTransform);
    p.explode = node.MatrixOrIdentity(VantreNode::Slot::kExplode);
    if (!stack.empty()) {
      p.transform.Multiply(stack.back().transform);
      p.explode.Multiply(stack.back().explode);
      p.mirror = stack.back().mirror;
    }
    // Flips rather than sets, so two mirrored nodes on one path cancel out.
    if (node.mirrored()) p.mirror = !p.mirror;
    VantreMatrix drawing = p.transform;
    drawing.Multiply(p.explode);
    if (node.GetNodeType() == VantreNode::kAssemblyNode) {
      if (&node != &root && enterAssembly) enterAssembly(static_cast<VantreAssembly&>(node), drawing);
      // The root is pushed although it is not reported: its matrices reach the children this way,
      // and leave pops once for every assembly.
      stack.push_back(p);
    } else if (VantrePartInstance* pi = AsPartInstance(&node); pi && pi->part() && instance) {
      instance(*pi, *pi->part(), drawing, p.mirror);
    }
    return VantreAssembly::Walk::kInto;
  };
  const auto leave = [&](VantreAssembly& assembly) {
    stack.pop_back();
    if (&assembly != &root && leaveAssembly) leaveAssembly(assembly);
  };
  VantreAssembly::WalkTree(root, enter, leave);
}

bool VantreMirrors(const VantreMatrix& matrix) {
  const double* m = matrix.m();
  const double det = m[0] * (m[5] * m[10] - m[6] * m[9]) - m[1] * (m[4] * m[10] - m[6] * m[8]) +
                     m[2] * (m[4] * m[9] - m[5] * m[8]);
  // A zero determinant (a flattened matrix) counts as not mirrored. Scaling x by -1 alone gives
  // -1, hence true.
  return det < 0;
}

uint64_t VantreCountStlTriangles(VantreAssembly& root) {
  uint64_t count = 0;
  VantrePlacedNodes walk;
  walk.instance = [&](VantrePartInstance& pi, VantrePart& part, const VantreMatrix&, bool) {
    part.ForEachElement([&](VantreBasicElement& e) {
      // The cast through uint32_t undoes the int return: a count of 3000000000 comes back negative
      // and would otherwise be sign-extended to a huge value.
      const auto n = static_cast<uint64_t>(static_cast<uint32_t>(e.CountStlTriangles(pi.guidText())));
      count = count > UINT64_MAX - n ? UINT64_MAX : count + n;
    });
  };
  walk.Run(root);
  return count;
}

uint64_t VantreWriteStlFacets(VantreAssembly& root, VantreRecordWriter& out) {
  uint64_t written = 0;
  VantrePlacedNodes walk;
  walk.instance = [&](VantrePartInstance& pi, VantrePart& part, const VantreMatrix& m, bool) {
    // Taken from the matrix itself, once per instance, and not from the walk's mirror flag, which
    // only counts mirrored nodes.
    const bool mirrors = VantreMirrors(m);
    part.ForEachElement([&](VantreBasicElement& e) { written += e.WriteStl(out, pi.guidText(), m, mirrors); });
  };
  walk.Run(root);
  return written;
}

namespace {

struct MatrixArg {
  explicit MatrixArg(const VantreMatrix& m) { m.GetArray(values, VantreMatrix::kMatrix); }
  double values[16];
};

}  // namespace

void VantreExportTree(VantreAssembly& root, IVantreExportSink& sink) {
  VantrePlacedNodes walk;
  walk.enterAssembly = [&](VantreAssembly& a, const VantreMatrix& m) {
    MatrixArg arg(m);
    sink.BeginAssembly(ks::Bstr(a.name()), arg.values);
  };
  walk.leaveAssembly = [&](VantreAssembly&) { sink.EndAssembly(); };
  walk.instance = [&](VantrePartInstance& pi, VantrePart& part, const VantreMatrix& m, bool) {
    MatrixArg arg(m);
    sink.BeginPartInstance(ks::Bstr(pi.name()), arg.values);
    part.ForEachElement([&](VantreBasicElement& e) { e.ExportToInterface(&sink, pi.guidText(), m); });
    sink.EndPartInstance();
  };
  walk.Run(root);
}
