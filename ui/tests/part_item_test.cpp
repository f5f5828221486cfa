// The 3D part item on the real 3D control: its binding by node id and by
// instance and element, its errors, the owner window its popup stores, and
// the control refreshed after a handled popup choice only.
#include <gtest/gtest.h>

#include "platform/com/bstr.h"
#include "platform/ui/modal_script.h"
#include "testing/box_model.h"
#include "testing/scratch_folder.h"
#include "ui/src/dialogs/transform/part_transform_dialog.h"
#include "ui/src/items/part_item.h"
#include "ui/tests/ui_fixture.h"

namespace {

// Imports a one-box model into a live control and binds part items to that box in two ways, by
// node id and by instance with element. SetUp reads both keys from the root's first child, so the
// import has to succeed before anything else. The tests then run commands directly or through a
// scripted popup and check the item's part list, its result codes and the box's visibility. A
// popup also prepares the current node that later direct commands depend on.
class KsuiPartItem : public ksui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(host_.Start());
    control = host_.control.Get();
    ASSERT_TRUE(ks::testing::WriteBoxQvm(dir_.File("box.qvm")));
    LONG result = -1;
    ASSERT_EQ(control->SceneImportFile(ks::Bstr(ks::ToUtf16(dir_.File("box.qvm"))).Get(), &result), S_OK);
    ASSERT_NE(result, -1);
    ksui_test::Pump();
    ks::ComPtr<IKS_Node> root;
    ASSERT_EQ(control->SceneGetRootNode(root.Put()), S_OK);
    ks::ComPtr<IDispatch> child;
    ASSERT_EQ(root->get_ChildItem(0, child.Put()), S_OK);
    ASSERT_EQ(child->QueryInterface(ks::IidOf<IKS_Node>(), box.PutVoid()), S_OK);
    ks::Bstr id;
    LONG element = 0;
    box->GetPermanentID(id.Out(), &element);
    // Copied into an owned string because the Bstr ends with SetUp while the tests go on using the
    // id.
    guid = ks::wstring(id.View());
    box->get_id(&boxId);
  }
  LONGLONG Window() const { return static_cast<LONGLONG>(reinterpret_cast<intptr_t>(host_.Window())); }
  bool BoxHidden() {
    VARIANT_BOOL hidden = VARIANT_FALSE;
    box->IsHidden(&hidden);
    return hidden == VARIANT_TRUE;
  }

  IOrbis* control = nullptr;
  ks::ComPtr<IKS_Node> box;
  ks::wstring guid;
  LONG boxId = -1;

 private:
  ksui_test::ControlHost host_;
  ks::testing::ScratchFolder dir_;
};

TEST_F(KsuiPartItem, BindingsAndTheirErrors) {
  auto item = ks::MakeComObject<ksui::Ksui3DPartItem>();
  VARIANT_BOOL done = VARIANT_TRUE;
  EXPECT_EQ(item->TrackPopupMenu(Window()), E_FAIL) << "unbound";
  EXPECT_EQ(item->ExecuteCommand(CMD_PART_SHOW, &done), E_FAIL);
  // The output started as true, so the failed command must have cleared it.
  EXPECT_EQ(done, VARIANT_FALSE);
  EXPECT_EQ(item->SetPart(nullptr, 1), E_INVALIDARG);
  EXPECT_EQ(item->SetPart(control, -1), E_INVALIDARG);
  EXPECT_EQ(item->SetPartElement(nullptr, nullptr, 0), E_INVALIDARG);
  ksui_test::RecordingContext notAControl;
  EXPECT_EQ(item->SetPart(&notAControl, boxId), E_NOINTERFACE);
  EXPECT_FALSE(item->Commands());

  ASSERT_EQ(item->SetPart(control, boxId), S_OK);
  ASSERT_EQ(item->Commands()->Parts().size(), 1u);
  EXPECT_EQ(item->Commands()->Parts()[0].guid, guid);
  EXPECT_EQ(item->Commands()->Parts()[0].element, 0);
  // Each binding replaces the one before: the box bound above is gone from the list even though
  // this id finds nothing.
  ASSERT_EQ(item->SetPart(control, 999999), S_OK) << "an id without a node binds no part";
  EXPECT_TRUE(item->Commands()->Parts().empty());

  ASSERT_EQ(item->SetPartElement(control, ks::Bstr(guid).Get(), 5), S_OK);
  ASSERT_EQ(item->Commands()->Parts().size(), 1u);
  EXPECT_EQ(item->Commands()->Parts()[0].element, 5);
  // The null instance is stored as an empty id, and the call still succeeds.
  ASSERT_EQ(item->SetPartElement(control, nullptr, 0), S_OK) << "the pair is not checked";
  EXPECT_EQ(item->Commands()->Parts()[0].guid, u"");

  EXPECT_EQ(item->TrackPopupMenu(0), E_INVALIDARG);
  EXPECT_EQ(item->ExecuteCommand(static_cast<CMDID>(0), &done), E_INVALIDARG);
  EXPECT_EQ(item->ExecuteCommand(CMD_PART_SHOW, nullptr), E_INVALIDARG);
  // The item is bound but no popup has been shown yet, the one attempt above having been refused
  // for its zero window, so there is no current node to act on.
  EXPECT_EQ(item->ExecuteCommand(CMD_PART_SHOW, &done), E_POINTER) << "no refresh found a current node";
  EXPECT_EQ(item->ExecuteCommand(CMD_PART_COLOR_FRONT, &done), E_POINTER) << "the colour routine needs it too";
  EXPECT_EQ(item->ExecuteCommand(CMD_PART_TRANSFORM_ROTATE, &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE) << "the transform dialog opens, on no part";
  // Closes what the rotate command opened, so that no dialog lives on into later tests.
  ksui::DestroyDialogSingletons();
  EXPECT_EQ(item->ExecuteCommand(static_cast<CMDID>(12345), &done), S_OK);
  EXPECT_EQ(done, VARIANT_FALSE);
}

TEST_F(KsuiPartItem, ThePopupOwnsTheQuestionsAndRunsTheChoice) {
  auto item = ks::MakeComObject<ksui::Ksui3DPartItem>();
  ASSERT_EQ(item->SetPart(control, boxId), S_OK);
  EXPECT_EQ(item->Context().owner, nullptr);
  ksui_test::RecordingContext host;
  settings().SetAppContext(&host);
  ks::ui::ModalScript script;
  // Answers are queued for both popups below: the first picks show, the second picks delete and
  // says No to its question.
  script.ChooseMenuItem(CMD_PART_SHOW).ChooseMenuItem(CMD_PART_DELETE).AnswerMessageBox(IDNO);
  ASSERT_EQ(item->TrackPopupMenu(Window()), S_OK);
  EXPECT_EQ(item->Context().owner, reinterpret_cast<HWND>(static_cast<intptr_t>(Window())));
  EXPECT_TRUE(BoxHidden());
  ASSERT_EQ(host.popups.size(), 1u);
  // The text was recorded before the choice ran, so it still says "Hide" although the box is
  // hidden by now.
  EXPECT_NE(host.popups[0].find("344\tenabled,default\t&Hide Box"), std::string::npos) << host.popups[0];
  ASSERT_EQ(item->TrackPopupMenu(Window()), S_OK);
  ASSERT_EQ(script.MessageBoxes().size(), 1u);
  ks::ComPtr<IKS_Node> still;
  control->SceneGetKSNodeFromID(ks::Bstr(guid).Get(), 0, still.Put());
  EXPECT_TRUE(still) << "No keeps the part";
  VARIANT_BOOL done = VARIANT_FALSE;
  // Works without another popup because the earlier ones left a current node; the box was hidden,
  // so the same command now shows it.
  ASSERT_EQ(item->ExecuteCommand(CMD_PART_SHOW, &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);
  EXPECT_FALSE(BoxHidden());
}

}  // namespace
