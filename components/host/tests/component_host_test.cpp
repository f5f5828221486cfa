// The one-component host: the workspace's component manager its main
// frame answers (documents by name, activation, settings kept in memory),
// the host calls recorded with their arguments, and the activation of the
// component when it starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "components/host/component_host.h"
#include "examples/sample-component/sample_component_ids.h"
#include "platform/com/apartment.h"
#include "platform/com/bstr.h"
#include "testing/fresh_registry.h"
#include "testing/scratch_folder.h"

namespace {

class ComponentHostTest : public ::testing::Test {
 protected:
  ComponentHostTest() {
    if (const char* build = std::getenv("KESTRANE_REGISTRY_ROOT")) ks::testing::CopyRegistry(build, scratch.File("registry"));
    registry.emplace(scratch.File("registry"));
  }
  bool Called(const std::string& call) const {
    const auto& calls = host.MainFrame()->Calls();
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }

  ks::testing::ScratchFolder scratch;
  std::optional<ks::testing::ScopedRegistryRoot> registry;
  ks::ComInit com;
  component_host::ComponentHost host{320, 240};
};

TEST_F(ComponentHostTest, ComponentManagerKnowsDocumentsByNameAndActivatesThem) {
  ASSERT_EQ(host.Create(kNotesVersionIndependentProgId), S_OK) << "the sample component is registered";
  ASSERT_EQ(host.Start(), S_OK);
  component_host::HostMainFrame* frame = host.MainFrame();
  frame->SetComponentUID(u"{own}");
  frame->AddDocument(u"{other}", u"Bracket");
  ks::ComPtr<IWorksheetComponentMgr> manager;
  ASSERT_EQ(frame->QueryInterface(IID_IWorksheetComponentMgr, manager.PutVoid()), S_OK);

  ks::Bstr uid;
  manager->GetComponentUIDfromName(ks::Bstr(u"Bracket"), uid.Out());
  EXPECT_EQ(ks::ToUtf8(uid.View()), "{other}");
  manager->GetComponentUIDfromName(ks::Bstr(u"Nothing"), uid.Out());
  EXPECT_TRUE(uid.View().empty());

  VARIANT_BOOL activated = VARIANT_FALSE;
  manager->ActivateComponent(ks::Bstr(u"{other}"), ks::Bstr(u"view1"), &activated);
  EXPECT_EQ(activated, VARIANT_TRUE);
  manager->GetActiveComponentUID(uid.Out());
  EXPECT_EQ(ks::ToUtf8(uid.View()), "{other}");
  manager->ActivateComponent(ks::Bstr(u"{gone}"), nullptr, &activated);
  EXPECT_EQ(activated, VARIANT_FALSE);

  ks::ComPtr<IDispatch> component;
  EXPECT_EQ(manager->GetComponent(ks::Bstr(u"{own}"), component.Put()), S_OK);
  EXPECT_NE(component, nullptr);
  EXPECT_EQ(manager->GetComponent(ks::Bstr(u"{other}"), component.Put()), E_INVALIDARG);
  EXPECT_TRUE(Called("ActivateComponent {other} view1"));
}

TEST_F(ComponentHostTest, DocumentSettingsAreKeptByDocumentAndName) {
  ks::ComPtr<IWorksheetComponentMgr> manager;
  ASSERT_EQ(host.MainFrame()->QueryInterface(IID_IWorksheetComponentMgr, manager.PutVoid()), S_OK);
  VARIANT_BOOL found = VARIANT_TRUE;
  ks::Bstr value;
  manager->GetDocSetting(ks::Bstr(u"{a}"), ks::Bstr(u"SplitbarPos"), value.Out(), ks::Bstr(u"0"), &found);
  EXPECT_EQ(ks::ToUtf8(value.View()), "0") << "the default while never set";
  EXPECT_EQ(found, VARIANT_FALSE);
  manager->SetDocSetting(ks::Bstr(u"{a}"), ks::Bstr(u"SplitbarPos"), ks::Bstr(u"300"), &found);
  manager->GetDocSetting(ks::Bstr(u"{a}"), ks::Bstr(u"SplitbarPos"), value.Out(), ks::Bstr(u"0"), &found);
  EXPECT_EQ(ks::ToUtf8(value.View()), "300");
  EXPECT_EQ(found, VARIANT_TRUE);
  manager->GetDocSetting(ks::Bstr(u"{b}"), ks::Bstr(u"SplitbarPos"), value.Out(), ks::Bstr(u"0"), &found);
  EXPECT_EQ(ks::ToUtf8(value.View()), "0") << "another document's settings are its own";
  EXPECT_TRUE(Called("SetDocSetting {a} SplitbarPos 300"));
}

TEST_F(ComponentHostTest, HostCallsAreRecordedWithTheirArguments) {
  component_host::HostMainFrame* frame = host.MainFrame();
  frame->SetCurrentFilename(u"/data/part.qvm");
  frame->UpdateInterface(20);
  frame->UpdateHistory(ks::Bstr(u"Export"), ks::Bstr(u"/out/a.bmp"), ks::Bstr(u"a.bmp"));
  ks::Bstr name;
  EXPECT_EQ(frame->GetCurrentFilename(name.Out()), S_OK);
  EXPECT_EQ(ks::ToUtf8(name.View()), "/data/part.qvm");
  EXPECT_EQ(frame->Calls(), (std::vector<std::string>{"UpdateInterface 20", "UpdateHistory Export /out/a.bmp a.bmp",
                                                      "GetCurrentFilename"}));
}

}  // namespace
