// The control with qvm-dump's sample scene loaded, for the scene objects'
// tests: an assembly "Bracket assembly" of three part instances (two
// instances of one 12-triangle box part and a 128-triangle pin), walked
// into a small list of its nodes.
//
//   class MyTest : public orbis_test::SampleScene {};
//   TEST_F(MyTest, ...) { Orbis* c = LoadSample(); ... Instances()[2] ... }
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/com/bstr.h"
#include "testing/scratch_folder.h"
#include "viewer3d/iks_node.h"
#include "viewer3d/tests/orbis_fixture.h"

namespace orbis_test {

class SampleScene : public OrbisFixture {
 protected:
  // The control, initialised, with the sample loaded (null on failure).
  Orbis* LoadSample() {
    const std::string file = dir_.File("sample.qvm");
    const std::string write = std::string(KESTRANE_BIN_DIR) + "/qvm-dump --write '" + file + "' > /dev/null";
    if (std::system(write.c_str()) != 0) return nullptr;
    Orbis* control = Start(u"errorevent:on");
    LONG result = -1;
    if (FAILED(control->SceneImportFile(ks::Bstr(ks::ToUtf16(file)), &result)) || result < 0) return nullptr;
    return control;
  }
  // The root's first child (the assembly) and its children in order.
  static ks::ComPtr<IKS_Node> Child(IKS_Node* parent) {
    ks::ComPtr<IDispatch> child;
    if (!parent || FAILED(parent->GetFirstChild(child.Put())) || !child) return nullptr;
    return child.As<IKS_Node>();
  }
  static ks::ComPtr<IKS_Node> Next(IKS_Node* node) {
    ks::ComPtr<IDispatch> next;
    if (!node || FAILED(node->GetNextChild(next.Put())) || !next) return nullptr;
    return next.As<IKS_Node>();
  }
  static std::vector<ks::ComPtr<IKS_Node>> Children(IKS_Node* parent) {
    std::vector<ks::ComPtr<IKS_Node>> all;
    for (ks::ComPtr<IKS_Node> c = Child(parent); c; c = Next(c.Get())) all.push_back(c);
    return all;
  }
  static ks::Bstr GuidOf(IKS_Node* node) {
    ks::Bstr guid;
    LONG element = 0;
    node->GetPermanentID(guid.Out(), &element);
    return guid;
  }

  ks::testing::ScratchFolder dir_;
};

}  // namespace orbis_test
