// The UI library's tests on two box parts "Left" and "Right" (the right
// one 10 along x) under the root of the real 3D control.
//
//   class KsuiPartMenu : public ksui_test::TwoBoxesTest { ... };
//   Node(guids[0]) ... control->...
#pragma once

#include <string>

#include "kernel/iscenegraph3.h"
#include "kernel/vantre_ids.h"
#include "platform/com/bstr.h"
#include "testing/box_model.h"
#include "testing/scratch_folder.h"
#include "ui/tests/ui_fixture.h"

namespace ksui_test {

// Two box parts "Left" and "Right" under the root, as a QVM file.
inline bool WriteTwoBoxesQvm(const std::string& path) {
  ks::ComPtr<ISceneGraph3> scene;
  // Needs COM initialized on the calling thread, and gives up with false when the scene graph
  // can't be created.
  if (FAILED(CoCreateInstance(CLSID_SceneGraph3, nullptr, CLSCTX_INPROC_SERVER, IID_ISceneGraph3, scene.PutVoid())))
    return false;
  int err = 0;
  for (const WCHAR* name : {u"Left", u"Right"}) {
    // An identity matrix whose elements 12 to 14 are the translation. Setting m[12] to 10
    // therefore moves "Right" 10 along x, while "Left" stays at the origin.
    double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    if (name[0] == u'R') m[12] = 10;
    ks::Bstr instance;
    int part = 0;
    scene->CreatePartInstanceWithProperties(ks::Bstr(u"0"), instance.Out(), ks::Bstr(name), nullptr, m, VARIANT_TRUE,
                                            &err);
    scene->CreatePart(instance, &part, &err);
    ks::testing::AddBoxMesh(scene.Get(), part);
  }
  // The steps above share err, so it is cleared for the write. The writer reports success as 1,
  // not 0.
  err = 0;
  scene->WriteQWDM(ks::Bstr(ks::ToUtf16(path)), &err);
  return err == 1;
}

class TwoBoxesTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(host_.Start());
    control = host_.control.Get();
    ASSERT_TRUE(WriteTwoBoxesQvm(dir_.File("boxes.qvm")));
    LONG result = -1;
    ASSERT_EQ(control->SceneImportFile(ks::Bstr(ks::ToUtf16(dir_.File("boxes.qvm"))).Get(), &result), S_OK);
    // Still -1 if the import set nothing.
    ASSERT_NE(result, -1);
    // Handles waiting messages before the scene tree is read.
    ksui_test::Pump();
    ks::ComPtr<IKS_Node> root;
    ASSERT_EQ(control->SceneGetRootNode(root.Put()), S_OK);
    ks::ComPtr<IKS_Node> node;
    for (int i = 0; i < 2; ++i) {
      ks::ComPtr<IDispatch> child;
      // The second part is reached from the first, so node must still hold the first one here and
      // is reset only afterwards, to take the new pointer.
      ASSERT_EQ(i == 0 ? root->GetFirstChild(child.Put()) : node->GetNextChild(child.Put()), S_OK);
      ASSERT_TRUE(child);
      node.Reset();
      ASSERT_EQ(child->QueryInterface(ks::IidOf<IKS_Node>(), node.PutVoid()), S_OK);
      ks::Bstr guid;
      LONG element = 0;
      node->GetPermanentID(guid.Out(), &element);
      guids[i] = ks::wstring(guid.View());
    }
    ASSERT_NE(guids[0], guids[1]);
  }
  ks::ComPtr<IKS_Node> Node(const ks::wstring& guid, LONG element = 0) {
    ks::ComPtr<IKS_Node> node;
    control->SceneGetKSNodeFromID(ks::Bstr(guid).Get(), element, node.Put());
    return node;
  }
  // The guid must name an existing node, since the result of Node is used unchecked.
  bool Hidden(const ks::wstring& guid) {
    VARIANT_BOOL hidden = VARIANT_FALSE;
    Node(guid)->IsHidden(&hidden);
    return hidden == VARIANT_TRUE;
  }
  HWND ControlWindow() const { return host_.Window(); }

  // Borrowed from host_, which keeps the control alive for the test.
  IOrbis* control = nullptr;
  // The permanent ids of the root's first two children, in child order.
  ks::wstring guids[2];
  ksui::MenuContext context;

 private:
  ksui_test::ControlHost host_;
  ks::testing::ScratchFolder dir_;
};

}  // namespace ksui_test
