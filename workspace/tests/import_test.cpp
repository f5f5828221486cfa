// Importing: the importer manager's answer decides who reads a CAD file;
// an SDK importer gets the workspace as its application and reports its
// progress and its outcome through it.
#include <vector>

#include "import/iks_importer.h"
#include "platform/com/errorinfo.h"
#include "import/tarnel/itarnel.h"
#include "import/tarnel/tarnel_ids.h"
#include "testing/environment_guard.h"
#include "import/sdkapp/iks_app.h"
#include "testing/fake_unknown.h"
#include "workspace/tests/real_viewers.h"
#include "workspace/tests/workspace_fixture.h"

namespace atelier3d_test {
namespace {

// A worksheet host that logs component creation and document opening. Its other members give fixed
// answers and leave no trace, so an empty log does not prove that nothing else was called.
class ViewerHost : public ks::testing::FakeUnknown<IWorksheetComponentMgr> {
 public:
  std::vector<std::string> calls;
  // Borrowed: the test that sets it must keep the viewer alive. While null, CreateComponent still
  // answers S_OK but hands out no component.
  IDispatch* viewer = nullptr;
  HRESULT STDMETHODCALLTYPE ActivateComponent(BSTR, BSTR, VARIANT_BOOL*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE CreateComponent(WorksheetType type, BSTR, IDispatch** out) override {
    calls.push_back("Create " + std::to_string(type));
    // The assignment inside the condition writes the out pointer even when there is no viewer. The
    // reference added here belongs to the caller.
    if ((*out = viewer)) viewer->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetComponent(BSTR, IDispatch** out) override {
    *out = nullptr;
    return E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE GetActiveComponentUID(BSTR*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE GetComponentUIDfromName(BSTR, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OpenDocument(BSTR, BSTR name, BSTR) override {
    calls.push_back("OpenDocument " + ks::ToUtf8(ks::BstrView(name)));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ImportDocument(BSTR, BSTR) override { return S_OK; }
  // A host stand-in with no component to update.
  HRESULT STDMETHODCALLTYPE UpdateComponent(BSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetDocSetting(BSTR, BSTR, BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetDocSetting(BSTR, BSTR, BSTR*, BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
};

// An importer that reports progress, hands over a document of no known
// kind (or a 3D space), and ends with the outcome the test sets; like the
// sample importer, it reports a failure the application recorded.
class ScriptedImporter : public ks::testing::FakeUnknown<IKS_Importer> {
 public:
  int resultCode = 0;
  bool handOverSpace = false;
  HRESULT STDMETHODCALLTYPE CheckFile(BSTR, IUnknown*) override { return S_OK; }
  // Plays one import in order: progress, document, then outcome. The application's own result is
  // read after FinalizeDocument, because handing the document over is what can make it record a
  // failure.
  HRESULT STDMETHODCALLTYPE Import(BSTR, IUnknown* application, IUnknown* result) override {
    ks::ComPtr<IKS_App> app;
    EXPECT_EQ(application->QueryInterface(ks::IidOf<IKS_App>(), app.PutVoid()), S_OK);
    app->SetImportingProgressMessage(ks::Bstr(u"Reading"));
    app->SetImportingProgressBar(0.25f);
    // Starts as an object with no document interface; the 3D space takes its place when the test
    // asks for one.
    ks::ComPtr<IUnknown> document(static_cast<ks::testing::FakeUnknown<IUnknown>*>(&nothing));
    if (handOverSpace) {
      EXPECT_EQ(app->CreateDocument(1, document.Put()), S_OK);
    }
    // S_OK is expected even for a document the workspace cannot load. That failure shows up in the
    // application's result below, not in this return value.
    EXPECT_EQ(app->FinalizeDocument(document.Get()), S_OK);
    ks::ComPtr<IKS_ImporterResult> outcome;
    result->QueryInterface(ks::IidOf<IKS_ImporterResult>(), outcome.PutVoid());
    ks::ComPtr<IKS_ImporterResult> recorded;
    app->get_Result(recorded.Put());
    int recordedCode = 0;
    // With no recorded result the code stays 0, which counts as no failure.
    if (recorded) recorded->get_ResultCode(&recordedCode);
    // The echo carries the plain code 1 and a text of its own, not the recorded code, so a test
    // can tell which of the two accounts the workspace kept.
    if (recordedCode) {
      outcome->put_ResultCode(1);
      outcome->put_Description(ks::Bstr(u"the application refused the model"));
    }
    // Comes after the echo, so a scripted outcome overwrites the echo's code and description when
    // both apply.
    if (resultCode) {
      outcome->put_ResultCode(resultCode);
      outcome->put_Title(ks::Bstr(u"Import failed"));
      outcome->put_Description(ks::Bstr(u"The file is damaged"));
    }
    // The call itself succeeds even when the import failed; the failure travels in the result
    // object.
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Setup(IUnknown*) override { return S_OK; }

 private:
  class Nothing : public ks::testing::FakeUnknown<IUnknown> {} nothing;
};

// A host's importer manager: it may say why it failed in the thread's
// error information, as the main program's does.
class Manager : public ks::testing::FakeUnknown<IWorkspaceImporterMgr> {
 public:
  IUnknown* importer = nullptr;
  // Returned whatever the out pointer holds, so a test can combine an importer with a failing
  // answer.
  HRESULT answer = S_OK;
  // The interface the error information is stamped with; null leaves the thread's error
  // information untouched.
  const GUID* reportAs = nullptr;
  HRESULT STDMETHODCALLTYPE GetImporter(BSTR, IUnknown** out) override {
    *out = importer;
    if (importer) importer->AddRef();
    if (reportAs) {
      ks::ComPtr<ICreateErrorInfo> info;
      CreateErrorInfo(info.Put());
      info->SetGUID(*reportAs);
      info->SetSource(const_cast<LPOLESTR>(u"Required Importer Unavailable"));
      info->SetDescription(const_cast<LPOLESTR>(u"The required importer is not installed."));
      info->SetHelpFile(const_cast<LPOLESTR>(u"Please download the appropriate importer."));
      ks::ComPtr<IErrorInfo> error;
      info->QueryInterface(ks::IidOf<IErrorInfo>(), error.PutVoid());
      // The thread's error slot takes its own reference, so the information outlives the local
      // pointers and can be read after GetImporter returns.
      SetErrorInfo(0, error.Get());
    }
    return answer;
  }
};

class Progress : public ks::testing::FakeUnknown<IWorkspaceProgress> {
 public:
  std::vector<std::string> calls;
  HRESULT STDMETHODCALLTYPE SetTitle(BSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetLine(ULONG line, BSTR text, VARIANT_BOOL compact) override {
    // The flag is printed as its number: VARIANT_FALSE gives 0 and VARIANT_TRUE gives -1.
    calls.push_back("Line " + std::to_string(line) + " " + ks::ToUtf8(ks::BstrView(text)) + " " + std::to_string(compact));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE UpdateProgress(ULONG done, ULONG total) override {
    calls.push_back("Progress " + std::to_string(done) + "/" + std::to_string(total));
    return S_OK;
  }
};

class PreciseProgress : public ks::testing::FakeUnknown<IWorkspaceProgress2> {
 public:
  std::vector<float> values;
  HRESULT STDMETHODCALLTYPE SetTitle(BSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetLine(ULONG, BSTR, VARIANT_BOOL) override { return S_OK; }
  // The whole-number road fails and records nothing, so a workspace that took it would leave the
  // list of values empty.
  HRESULT STDMETHODCALLTYPE UpdateProgress(ULONG, ULONG) override { return E_UNEXPECTED; }
  HRESULT STDMETHODCALLTYPE UpdateProgressPct(float value) override {
    values.push_back(value);
    return S_OK;
  }
};

class Atelier3DImport : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    Write(cad, "ksdemo 1");
    // An import manager catalogue of this test's own that knows ".ksdemo".
    std::filesystem::create_directories(root.File("common"));
    ks::ComPtr<ITarnel> tarnel;
    ASSERT_EQ(CoCreateInstance(CLSID_ImportManager2, nullptr, CLSCTX_INPROC_SERVER, IID_ITarnel, tarnel.PutVoid()), S_OK);
    VARIANT_BOOL done = VARIANT_FALSE;
    ASSERT_EQ(tarnel->Register(ks::Bstr(u"KSDemo"), ks::Bstr(u"{5D1D3B51-0000-4000-8000-00000000D3E0}"),
                               ks::Bstr(u".ksdemo"), &done), S_OK);
  }
  void TearDown() override {
    // The callbacks are members of this class and are destroyed before the base fixture's members,
    // so the workspace has to let go of them first.
    if (workspace) workspace->SetQuayCallbacks(nullptr, nullptr, nullptr);
    WorkspaceTest::TearDown();
  }
  // Set while the fixture is constructed, so the variable is in place before SetUp creates the
  // import manager and registers the importer.
  ks::testing::EnvironmentGuard common{"KESTRANE_COMMON_APPDATA", root.File("common").c_str()};
  const std::string cad = root.File("part.ksdemo");
  ViewerHost host;
  ks::ComPtr<IDispatch> orbis = MakeViewer(kOrbisProgId);
  Manager manager;
  ScriptedImporter importer;
  Progress progress;
  PreciseProgress precise;
};

TEST_F(Atelier3DImport, LeftToTheViewerWithoutAnSdkImporter) {
  host.viewer = orbis.Get();
  struct Case {
    bool withManager;
    IUnknown* answer;
  } cases[] = {{false, nullptr}, {true, nullptr}, {true, static_cast<IUnknown*>(static_cast<IKS_Importer*>(&importer)) }};
  class Legacy : public ks::testing::FakeUnknown<IUnknown> {} legacy;
  // The third case answers an object that is not an SDK importer: a successful answer with a
  // non-null pointer is not enough to take the file away from the viewer.
  cases[2].answer = &legacy;
  for (const auto& c : cases) {
    // Each round starts from a closed workspace and an empty log, so the same two calls are
    // expected every time.
    workspace->Close();
    host.calls.clear();
    manager.importer = c.answer;
    workspace->SetQuayCallbacks(&host, c.withManager ? &manager : nullptr, nullptr);
    ASSERT_TRUE(Open(cad, WorkspaceOpenFlagLoadComponents)) << ks::ToUtf8(LastError().title);
    const std::vector<std::string> expected = {"Create 5", "OpenDocument part"};
    EXPECT_EQ(host.calls, expected);
  }
  // The manager still hands out the last case's object, but a failing code ends the open. With no
  // error information set, that code is recorded as it stands.
  manager.answer = E_ACCESSDENIED;
  workspace->SetQuayCallbacks(&host, &manager, nullptr);
  EXPECT_FALSE(Open(cad, WorkspaceOpenFlagLoadComponents));
  EXPECT_EQ(LastError().code, E_ACCESSDENIED);
}

TEST_F(Atelier3DImport, AManagerFailureItExplainsIsRecordedAsTheHostsError) {
  workspace->SetQuayCallbacks(&host, &manager, nullptr);
  manager.answer = static_cast<HRESULT>(0xC0050007);
  manager.reportAs = &IID_IWorkspaceImporterMgr;
  EXPECT_FALSE(Open(cad, WorkspaceOpenFlagLoadComponents));
  // The manager's 0xC0050007 gives way to the host error code. The information's description
  // becomes the title and its help file text becomes the description; the source is not checked
  // here.
  EXPECT_EQ(LastError().code, static_cast<HRESULT>(0xC00C0065));
  EXPECT_EQ(LastError().title, u"The required importer is not installed.");
  EXPECT_EQ(LastError().description, u"Please download the appropriate importer.");
  // Error information of another interface is not the manager's account.
  manager.reportAs = &IID_IWorksheetComponentMgr;
  EXPECT_FALSE(Open(cad, WorkspaceOpenFlagLoadComponents));
  EXPECT_EQ(LastError().code, static_cast<HRESULT>(0xC0050007));
}

TEST_F(Atelier3DImport, SdkImporterReportsThroughTheWorkspace) {
  manager.importer = &importer;
  workspace->SetQuayCallbacks(&host, &manager, &progress);
  ASSERT_TRUE(Open(cad, WorkspaceOpenFlagLoadComponents)) << ks::ToUtf8(LastError().title);
  // The fraction 0.25 reaches this interface as 25 of 100.
  const std::vector<std::string> expected = {"Line 1 Reading 0", "Progress 25/100"};
  EXPECT_EQ(progress.calls, expected);
  EXPECT_TRUE(host.calls.empty());  // a document of no known kind makes no worksheet

  workspace->SetQuayCallbacks(&host, &manager, &precise);
  ASSERT_TRUE(Open(cad, WorkspaceOpenFlagLoadComponents));
  // The same progress slot now gets the fraction unscaled. 0.25 has an exact binary form, so
  // comparing floats for equality holds.
  EXPECT_EQ(precise.values, std::vector<float>{0.25f});

  importer.resultCode = 5;
  EXPECT_FALSE(Open(cad, WorkspaceOpenFlagLoadComponents));
  // The importer's own code 5 is not passed on: the host error code stands for it, and the
  // importer's description, not its title, becomes the recorded title.
  EXPECT_EQ(LastError().code, static_cast<HRESULT>(0xC00C0065));
  EXPECT_EQ(LastError().title, u"The file is damaged");
}

TEST_F(Atelier3DImport, TheWorkspacesOwnFailureWinsOverTheImportersEcho) {
  ks::ComPtr<IDispatch> plover = MakeViewer(kPloverProgId);
  host.viewer = plover.Get();  // a 3D space cannot go into the 2D control
  importer.handOverSpace = true;
  manager.importer = &importer;
  workspace->SetQuayCallbacks(&host, &manager, nullptr);
  EXPECT_FALSE(Open(cad, WorkspaceOpenFlagLoadComponents));
  // The importer's result code stays 0, so the sole outcome it writes is the echo with code 1. The
  // error recorded when the control refused the space must still be there after Import returns.
  EXPECT_EQ(LastError().code, E_NOINTERFACE);
}

}  // namespace
}  // namespace atelier3d_test
