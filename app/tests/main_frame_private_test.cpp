// The private main frame as the components call it: the host callbacks,
// the events passed on to the Application object's sinks, the importer
// manager that is not built yet.
#include <tuple>

#include "app/src/frame/ks3_frame_window.h"
#include "app/src/shell/ks_main_frame_private.h"
#include "app/tests/app_fixture.h"
#include "platform/ui/window.h"
#include "testing/recording_sink.h"

namespace {

using kestrane::KS3_App;
using kestrane_test::AppTest;

class MainFramePrivateTest : public AppTest {
 protected:
  KS3_App& Start() {
    auto model = std::make_unique<kestrane_test::RecordingModel>(&log_);
    sink_ = ks::MakeComObject<ks::testing::RecordingSink>(IID_NULL);
    model->sinks.push_back(ks::ComPtr<IDispatch>(sink_.Get()));
    KS3_App& app = StartApp({u"kestrane"}, std::move(model));
    app.GetMainFrameUnknown().As(std::addressof(host_));
    app.GetMainFrameUnknown().As(std::addressof(events_));
    return app;
  }
  std::vector<std::string> log_;
  ks::ComPtr<ks::testing::RecordingSink> sink_;
  ks::ComPtr<IKS_AppPrivate> host_;
  ks::ComPtr<IKS_AppPrivateEvents> events_;
};

TEST_F(MainFramePrivateTest, HostCallbacksReachTheApplication) {
  RegisterSample(u"Home", u"0");
  RegisterDocuments();
  KS3_App& app = Start();
  ASSERT_TRUE(host_ && events_);
  LONG active = 0;
  EXPECT_EQ(host_->GetActiveComponent(&active), S_OK);
  EXPECT_EQ(active, 0);
  EXPECT_EQ(host_->SwitchActiveComponent(15), S_OK);
  host_->GetActiveComponent(&active);
  EXPECT_EQ(active, 15);
  EXPECT_EQ(host_->SwitchActiveComponent(42), S_OK);  // unknown: nothing changes
  host_->GetActiveComponent(&active);
  EXPECT_EQ(active, 15);

  VARIANT_BOOL done = VARIANT_FALSE;
  ks::Bstr add(u"AddNote"), note(u"first"), none(u"");
  EXPECT_EQ(host_->Perform(add.Get(), note.Get(), none.Get(), VARIANT_FALSE, &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);
  host_->GetActiveComponent(&active);
  EXPECT_EQ(active, 0);  // the taker became the active one
  EXPECT_EQ(host_->Perform(add.Get(), note.Get(), none.Get(), VARIANT_FALSE, nullptr), E_INVALIDARG);

  ks::ComPtr<IDispatch> component;
  EXPECT_EQ(host_->GetComponentByID(15, component.Put()), S_OK);
  EXPECT_NE(component.Get(), nullptr);
  EXPECT_EQ(host_->GetComponentByID(3, component.Put()), S_OK);
  EXPECT_EQ(component.Get(), nullptr);

  // The active component (the sample) has no "GetDocumentName": the name stays.
  BSTR name = nullptr;
  EXPECT_EQ(host_->GetCurrentFilename(&name), S_OK);
  EXPECT_EQ(name, nullptr);

  int appId = 0, build = 0, language = 0;
  EXPECT_EQ(host_->GetAppdetails(&appId, &build, &language), S_OK);
  EXPECT_EQ(std::make_tuple(appId, build, language), std::make_tuple(1, 1347, 1033));
  EXPECT_EQ(host_->GetAppdetails(nullptr, &build, &language), E_INVALIDARG);

  EXPECT_EQ(host_->SetBusy(VARIANT_TRUE), S_OK);
  EXPECT_TRUE(app.IsBusy());
  EXPECT_FALSE(IsWindowEnabled(app.GetFrameWindow()->GetHwnd()));
  EXPECT_EQ(host_->SetBusy(static_cast<VARIANT_BOOL>(1)), S_OK);  // only VARIANT_TRUE is busy
  EXPECT_FALSE(app.IsBusy());

  VARIANT_BOOL connected = VARIANT_TRUE;
  EXPECT_EQ(host_->InternetAvailable(&connected), S_OK);
  EXPECT_EQ(connected, VARIANT_FALSE);  // the download settings' default

  // No add-ins: nothing to turn on or set up.
  VARIANT_BOOL res = VARIANT_TRUE;
  ks::Bstr plugin(u"Some.Addin");
  EXPECT_EQ(host_->ActivatePlugin(plugin.Get(), VARIANT_TRUE, &res), S_OK);
  EXPECT_EQ(res, VARIANT_FALSE);
  EXPECT_EQ(host_->ConfigurePlugin(plugin.Get(), &res), S_OK);
  EXPECT_EQ(res, VARIANT_FALSE);
  EXPECT_EQ(Messages().back(), u"The add-in cannot show its settings.");
}

TEST_F(MainFramePrivateTest, PagesAndHistoryGoToTheModel) {
  RegisterSample(u"Home", u"0");
  Start();
  log_.clear();
  ks::Bstr verb(u"Open"), document(u"/d/a.3D"), title(u"a.3D"), none(u"(NoHistory)");
  EXPECT_EQ(host_->UpdateHistory(verb.Get(), document.Get(), title.Get()), S_OK);
  EXPECT_EQ(host_->UpdateHistory(verb.Get(), document.Get(), none.Get()), S_OK);
  EXPECT_EQ(host_->UpdateConfiguration(), S_OK);
  EXPECT_EQ(host_->ResetConfigDocs(), S_OK);
  EXPECT_EQ(log_, (std::vector<std::string>{"Recent /d/a.3D|a.3D", "Configuration", "Importers", "Exporters",
                                            "Plugins", "CopyStartPageFiles", "LoadRecentDocuments", "Configuration",
                                            "Importers", "Exporters", "Plugins", "WriteStartPageData"}));
}

TEST_F(MainFramePrivateTest, EventsArePassedOnWithTheirArguments) {
  RegisterSample(u"Home", u"0");
  Start();
  sink_->events.clear();
  // A sink that cancels: the flag comes back to the component.
  sink_->onEvent = [](DISPID id, DISPPARAMS* params) {
    if (id == 121) *params->rgvarg[0].pboolVal = VARIANT_TRUE;
  };
  ks::Bstr doc(u"doc-1"), url(u"http://x"), name(u"renamed");
  VARIANT_BOOL cancel = VARIANT_FALSE;
  EXPECT_EQ(events_->WorkspaceOpen(), S_OK);
  EXPECT_EQ(events_->DocumentRename(doc.Get(), name.Get()), S_OK);
  EXPECT_EQ(events_->DocumentReadProgress(40), S_OK);
  EXPECT_EQ(events_->DocumentBeforeNavigate(doc.Get(), url.Get(), &cancel), S_OK);
  EXPECT_EQ(events_->ItemPick(2, doc.Get()), S_OK);
  EXPECT_EQ(cancel, VARIANT_TRUE);
  ASSERT_EQ(sink_->Ids(), (std::vector<DISPID>{104, 115, 117, 121, 129}));
  const auto& rename = sink_->events[1].args;
  EXPECT_EQ(ks::BstrView(rename[0].bstrVal), u"doc-1");
  EXPECT_EQ(ks::BstrView(rename[1].bstrVal), u"renamed");
  EXPECT_EQ(sink_->events[2].args[0].vt, VT_I2);
  EXPECT_EQ(sink_->events[4].args[0].vt, VT_I4);
  EXPECT_EQ(sink_->events[4].args[0].lVal, 2);
  // A failing sink's code comes back.
  sink_->answer = E_ACCESSDENIED;
  EXPECT_EQ(events_->WorkspaceClose(), E_ACCESSDENIED);
}

TEST_F(MainFramePrivateTest, TheImporterManagerKnowsNoApplicationAndTheEndIsFinal) {
  RegisterSample(u"Home", u"0");
  KS3_App& app = Start();
  ks::ComPtr<IUnknown> importer;
  ks::Bstr file(u"/d/a.zzz");
  EXPECT_EQ(app.GetImporterManager()->GetImporter(file.Get(), importer.Put()), E_FAIL) << "no importer reads it";
  EXPECT_EQ(importer.Get(), nullptr);
  // The second main frame knows no application.
  ks::ComPtr<IKS_AppPrivate> detached;
  ASSERT_EQ(app.GetImporterManager()->QueryInterface(IID_IKS_AppPrivate, detached.PutVoid()), S_OK);
  EXPECT_EQ(detached->UpdateInterface(0), E_UNEXPECTED);
  app.Terminate();
  EXPECT_EQ(host_->UpdateInterface(0), E_UNEXPECTED);
  EXPECT_EQ(events_->WorkspaceOpen(), E_UNEXPECTED);
}

}  // namespace
