/*
 * Walks the control's scene tree through late-bound IDispatch calls and prints a line for each
 * node reached, then the totals. PrintTree fetches the root and hands it to WalkChildren, which
 * goes depth first and gathers the sums in one TreeCounts. A single ok flag runs through the calls
 * and is only ever cleared, so one failure ends the walk at every level and turns the exit status
 * to 1.
 */
#include "examples/view3d-run/tree_walk.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "examples/common/arguments.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/com/variant.h"

namespace {

constexpr LONG kPartInstance = 1;

// Calls `name` on `object` by name; `outs` VARIANTs are passed by reference
// after `ins`. The result, or VT_EMPTY when the call failed (ok false).
ks::Variant TreeCall(IDispatch* object, const char16_t* name, WORD flags, bool& ok,
                     std::vector<ks::Variant>* outs = nullptr) {
  ks::Variant result;
  DISPID id = 0;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  std::vector<VARIANT> args;
  if (outs) {
    // Arguments go last first.
    for (size_t i = outs->size(); i > 0; --i) {
      // Each reference points into outs, which must not be resized before Invoke returns. With six
      // outs, args[0] refers to outs[5] and args[5] to outs[0].
      VARIANT ref;
      VariantInit(&ref);
      ref.vt = VT_BYREF | VT_VARIANT;
      ref.pvarVal = &(*outs)[i - 1];
      args.push_back(ref);
    }
  }
  DISPPARAMS params{args.data(), nullptr, static_cast<UINT>(args.size()), 0};
  if (!object || FAILED(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id)) ||
      FAILED(object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, &result, nullptr, nullptr)))
    ok = false;
  return result;
}

// Null for any other type or a null pointer, which is what ends the sibling loop in WalkChildren.
ks::ComPtr<IDispatch> TreeObject(const ks::Variant& v) {
  return v.vt == VT_DISPATCH && v.pdispVal ? ks::ComPtr<IDispatch>(v.pdispVal) : nullptr;
}

// A value that does not convert gives -1, which matches no part instance and fails the triangles >
// 0 test.
LONG TreeNumber(const ks::Variant& v) {
  ks::Variant as;
  return SUCCEEDED(VariantChangeType(&as, &v, 0, VT_I4)) ? as.lVal : -1;
}

struct TreeCounts {
  size_t nodes = 0, parts = 0, triangles = 0;
  std::set<LONG> seenParts;
};

void WalkChildren(IDispatch* parent, int depth, TreeCounts& counts, bool& ok) {
  for (ks::ComPtr<IDispatch> child = TreeObject(TreeCall(parent, u"GetFirstChild", DISPATCH_METHOD, ok)); child && ok;
       child = TreeObject(TreeCall(child.Get(), u"GetNextChild", DISPATCH_METHOD, ok))) {
    const LONG kind = TreeNumber(TreeCall(child.Get(), u"NodeType", DISPATCH_PROPERTYGET, ok));
    const ks::Variant name = TreeCall(child.Get(), u"Name", DISPATCH_PROPERTYGET, ok);
    std::printf("node %d %ld %s\n", depth, static_cast<long>(kind),
                name.vt == VT_BSTR ? ks::ToUtf8(ks::BstrView(name.bstrVal)).c_str() : "");
    ++counts.nodes;
    if (kind == kPartInstance) {
      std::vector<ks::Variant> outs(6);
      TreeCall(child.Get(), u"GetTriangles", DISPATCH_METHOD, ok, &outs);
      const LONG triangles = TreeNumber(outs[5]);
      std::printf("triangles %ld\n", static_cast<long>(triangles));
      const LONG part = TreeNumber(TreeCall(child.Get(), u"GetPartID", DISPATCH_METHOD, ok));
      // A part placed twice counts once: two instances of 12 triangles print 12 each but add one
      // part and 12 triangles. An instance without triangles leaves its part id unrecorded.
      if (triangles > 0 && counts.seenParts.insert(part).second) {
        ++counts.parts;
        counts.triangles += static_cast<size_t>(triangles);
      }
    }
    WalkChildren(child.Get(), depth + 1, counts, ok);
  }
}

}  // namespace

bool TakeTreeOption(int& argc, char** argv) {
  return examples::TakeFlag(argc, argv, "--tree");
}

int PrintTree(IDispatch& control) {
  bool ok = true;
  ks::ComPtr<IDispatch> root = TreeObject(TreeCall(&control, u"SceneGetRootNode", DISPATCH_METHOD, ok));
  if (!root) {
    std::fprintf(stderr, "view3d-run: the scene has no root node\n");
    return 1;
  }
  TreeCounts counts;
  WalkChildren(root.Get(), 1, counts, ok);
  // After a failed walk the totals still appear, covering the nodes reached so far.
  std::printf("tree nodes %zu, parts %zu, triangles %zu\n", counts.nodes, counts.parts, counts.triangles);
  std::fflush(stdout);
  if (!ok) std::fprintf(stderr, "view3d-run: a node call failed during the walk\n");
  return ok ? 0 : 1;
}
