// The component's status helpers on a component of the tests' own that
// carries the document state as the 2D viewer component does, hosted in
// the one-component host: the changed flag with and without a descriptor,
// one deferred refresh of the host per burst, the prompt texts and the
// ready text of the component's own language file.
#include <gtest/gtest.h>

#include <algorithm>

#include "components/viewer2d/src/documents/ks_2dview_local_obj_descriptor.h"
#include "components/viewer2d/src/status/ks_2dviewer_document_state.h"
#include "components/viewer2d/tests/viewer2d_fixture.h"
#include "framework/src/ks3_component_class.h"
#include "platform/com/dispatchtable.h"

// Gives the probe an interface identity of its own without adding members, which is why the
// dispatch table below lists just the base's. The protected destructor keeps callers from deleting
// through the interface pointer.
struct IStatusProbe : IKS_ComponentAutomation {
 protected:
  ~IStatusProbe() = default;
};
KS_DECLARE_IID(IStatusProbe, "{6A0D2E94-51B7-4C3E-9F28-D47B1C5E8A03}");
KS_DISPATCH_TABLE(IStatusProbe, KS_COMPONENT_AUTOMATION_MEMBERS)

namespace {

// Joins the component base to the document state under test. The hooks at the end pass the state's
// requests on to the real base, so the tests can see them as a client message or as a call on the
// host's main frame. The other overrides do nothing.
class StatusProbe final : public KS3_ComponentClass<StatusProbe, IStatusProbe>,
                          public ks2dviewer::KS_2DViewerDocumentState {
 public:
  static constexpr const WCHAR* kComponentName = u"StatusProbe";

  void OnDraw(HDC) override {}
  bool OnClose() override { return true; }
  void OnInitialize() override {}
  void OnShow(int) override {}
  void OnShown(int) override {}
  void OnActivate(bool) override {}
  bool DoPerform(KS3_Task&, bool*) override { return false; }
  bool CanPerform(KS3_Task&) override { return false; }
  bool GetUIState(KS3_Task&) override { return false; }
  // The document state is asked first and says whether the timer was its own; other timers go on
  // to the base. Without this call the delayed refresh would never be carried out.
  void OnTimer(UINT_PTR id) override {
    if (!OnDocumentStateTimer(id)) KS3_BaseComponent::OnTimer(id);
  }

 protected:
  HWND DocumentStateWindow() const override { return m_hwnd; }
  void ShowStatusText(const WCHAR* text) override { SetClientMessage(text); }
  void RefreshInterfaceState() override { RefreshHostInterface(); }
};

class ViewerStatus : public viewer2d_test::Viewer2DTest {
 protected:
  // The host adopts the probe before it starts. The language module has to be set before a test
  // asks for the ready text, which is read from it.
  void SetUp() override {
    probe = ks::MakeComObject<StatusProbe>();
    host.Adopt(probe.Get());
    ASSERT_EQ(host.Start(), S_OK);
    probe->SetLanguageModule(owner.module);
  }
  // Runs before the members are destroyed, so the host lets go while the probe's reference and COM
  // are still there.
  void TearDown() override { host.Release(); }
  // The main frame's call record keeps growing, so tests compare against a count taken beforehand
  // and not against zero.
  long Refreshes() const {
    const auto& calls = host.MainFrame()->Calls();
    return std::count(calls.begin(), calls.end(), "UpdateInterface 30");
  }

  component_host::ComponentHost host{200, 100};
  ks::ComPtr<StatusProbe> probe;
};

TEST_F(ViewerStatus, ABurstOfChangesRefreshesTheHostOnce) {
  const long before = Refreshes();
  probe->SetDocumentModified(true);
  EXPECT_FALSE(probe->IsDocumentModified()) << "no document: no flag";
  // With the call above this makes six changes, alternating between true and false, and all of
  // them together may cost one refresh.
  for (int i = 0; i < 5; ++i) probe->SetDocumentModified(i % 2 == 0);
  // No messages have been pumped since the first change, so a timer cannot have fired yet.
  EXPECT_EQ(Refreshes(), before) << "the refresh waits for the timer";
  component_host::ComponentHost::RunFor(600);
  EXPECT_EQ(Refreshes(), before + 1);
  component_host::ComponentHost::RunFor(400);
  EXPECT_EQ(Refreshes(), before + 1) << "the timer stopped at its first tick";
}

TEST_F(ViewerStatus, TheFlagLivesInTheCurrentDescriptor) {
  // The test hands the new descriptor over, does not delete it, and later reaches it through
  // CurrentDescriptor.
  probe->SetCurrentDescriptor(new ks2dviewer::KS_2DViewLocalObjDescriptor(u"plan"));
  EXPECT_FALSE(probe->IsDocumentModified()) << "opened, nothing changed";
  probe->SetDocumentModified(true);
  EXPECT_TRUE(probe->IsDocumentModified());
  EXPECT_TRUE(probe->CurrentDescriptor()->m_modified);
  probe->SetDocumentModified(false);
  EXPECT_FALSE(probe->IsDocumentModified());
  // The flag is set again before the descriptor goes; otherwise the last check would pass on the
  // false left from above.
  probe->SetDocumentModified(true);
  probe->SetCurrentDescriptor(nullptr);
  EXPECT_FALSE(probe->IsDocumentModified()) << "the document closed";
}

TEST_F(ViewerStatus, PromptsAndTheReadyTextReachTheStatusStrip) {
  probe->OnPromptText(u"Pick the first point");
  EXPECT_EQ(ks::wstring(probe->GetClientMessage()), u"Pick the first point");
  // A null text asks for the ready text. Calling it after a prompt shows that the old text is
  // replaced.
  probe->ShowClientMessage(nullptr);
  EXPECT_EQ(ks::wstring(probe->GetClientMessage()), u"Ready") << "text 402 of KS_2DViewerRes";
  probe->ShowClientMessage(u"Saving");
  EXPECT_EQ(ks::wstring(probe->GetClientMessage()), u"Saving");
}

}  // namespace
