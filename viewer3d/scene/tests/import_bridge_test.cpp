// The import bridge: the four importer contracts with a fake importer
// each, the path limit, the legacy set-up, the messages, and the missing
// file. The SDK road runs on the real importer application and result
// objects; KSErr's result reports the result importer's outcome.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "import/iks_importer.h"
#include "import/ipanoptic_import.h"
#include "results/iks_error.h"
#include "results/iks_result.h"
#include "results/kserr_ids.h"
#include "testing/fresh_registry.h"
#include "testing/scratch_folder.h"
#include "utility/vel_error.h"
#include "viewer3d/scene/ox_importer_manager.h"
#include "viewer3d/scene/tests/scripted_kernel.h"

namespace {

// The IPanopticImport members, for the fakes that speak the legacy contract.
// With IKS_Importer among Extra they hide that interface's members of the
// same names, which the class deriving from it then defines (below).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
template <class... Extra>
class LegacyImporterOf : public ks::testing::FakeUnknown<IPanopticImport, Extra...> {
 public:
  // The default lies just above the limit of 5, so a plain fake is handed the scene graph.
  int version = 6;
  // Written to err by Import: 0 lets the import succeed, and 2 ends up in the message as "Scene
  // Graph error #2".
  int code = 0;
  int rootWritten = -1;   // -1: leaves the root alone
  int imports = 0;
  // Borrowed pointer without a reference. The tests only compare it with null.
  IUnknown* sceneGraph = nullptr;

  // Returns S_OK even when `code` is set, so a failure reaches the link through err alone.
  HRESULT STDMETHODCALLTYPE Import(BSTR, int* root, int* err) override {
    ++imports;
    if (rootWritten >= 0) *root = rootWritten;
    *err = code;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetPointTolerance(float, int*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetPrecisionFactor(float, int*) override { return S_OK; }
  // Here err is 1, while a successful Import writes 0, so the two outputs do not follow one
  // convention.
  HRESULT STDMETHODCALLTYPE GetVersion(int* v, int* err) override {
    *v = version, *err = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Setup(int*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetDescription(BSTR*, int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetQuietMode(LONG, int*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetLogDir(BSTR, int*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetPtr2SG(IUnknown* sg, int*) override {
    sceneGraph = sg;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CheckFile(BSTR, int*) override { return S_OK; }
};
#pragma GCC diagnostic pop
using LegacyImporter = LegacyImporterOf<>;

// Its contract takes the parent node as an argument. The fixed root 40 differs from the parent 3,
// so a test can tell which of the two came back.
class ParentedImporter : public ks::testing::FakeUnknown<IPanopticImport2> {
 public:
  // Stays -1 until Import runs, which no parent used by these tests equals.
  int parentSeen = -1;
  HRESULT STDMETHODCALLTYPE Import(BSTR, int parent, int* root, int* err) override {
    parentSeen = parent;
    *root = 40;
    *err = 0;
    return S_OK;
  }
};

// Fills the result the host hands over: code and description.
class SdkAndLegacyImporter : public LegacyImporterOf<IKS_Importer> {
 public:
  int resultCode = 0;
  const char16_t* description = u"";
  int sdkImports = 0;
  HRESULT STDMETHODCALLTYPE CheckFile(BSTR, int*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE CheckFile(BSTR, IUnknown*) override { return S_OK; }
  // Forwards to the base so that a legacy call still raises `imports`; the SDK test relies on that
  // counter staying 0.
  HRESULT STDMETHODCALLTYPE Import(BSTR file, int* root, int* err) override {
    return LegacyImporterOf<IKS_Importer>::Import(file, root, err);
  }
  HRESULT STDMETHODCALLTYPE Import(BSTR, IUnknown* app, IUnknown* result) override {
    ++sdkImports;
    ks::ComPtr<IKS_ImporterResult> report;
    // Without an application, or with a result object of another kind, it fails before any code or
    // description is written.
    if (!app || FAILED(result->QueryInterface(ks::IidOf<IKS_ImporterResult>(), report.PutVoid()))) return E_FAIL;
    report->put_ResultCode(resultCode);
    report->put_Description(ks::Bstr(description));
    return resultCode ? E_FAIL : S_OK;   // the bridge reads the result, not this
  }
  HRESULT STDMETHODCALLTYPE Setup(IUnknown*) override { return S_OK; }
  using LegacyImporterOf<IKS_Importer>::Setup;
};

// Answers with a KSErr result whose Success is `success` (3 by a fatal error).
class ResultImporter : public ks::testing::FakeUnknown<IKS_Importer2> {
 public:
  bool fatal = false;
  bool noResult = false;
  // The root is derived from the parent, so parent 3 gives 4. It is written before the outcome is
  // decided, even when the import then fails.
  HRESULT STDMETHODCALLTYPE Import(BSTR, int parent, int* root, IUnknown** result) override {
    *root = parent + 1;
    // Returns before `fatal` is looked at and leaves the result pointer as the caller set it.
    if (noResult) return S_OK;
    ks::ComPtr<IKSResult> outcome;
    CoCreateInstance(CLSID_KSResult, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKSResult>(), outcome.PutVoid());
    if (!outcome) return E_FAIL;
    if (fatal) {
      ks::ComPtr<IKSError> error;
      CoCreateInstance(CLSID_KSError, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKSError>(), error.PutVoid());
      error->put_Type(1);
      outcome->AddError(error.Get());
    }
    // CopyTo adds the caller's reference; the local pointer drops its own on return.
    return outcome.CopyTo(result);
  }
  HRESULT STDMETHODCALLTYPE Reserved2() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetExtendedDescription(BSTR*) override { return E_NOTIMPL; }
};

struct ImportBridge : ScriptedSceneLink {
  // The temporary stream is closed at the end of the statement, so the file is on disk before the
  // test body runs. ImportFileWithImporter needs it to exist.
  ImportBridge() {
    std::ofstream(model) << "model";
  }
  // Parent node 3 is fixed here, which explains the 3 and 4 expected as roots below.
  int Import(IUnknown* importer, const std::string& path) {
    return link.ImportFileWithImporter(ks::ToUtf16(path).c_str(), nullptr, 3, importer);
  }
  // This fake reaches IUnknown through two interfaces, so the conversion would be ambiguous. The
  // cast chooses the IKS_Importer side.
  int Import(SdkAndLegacyImporter& importer, const std::string& path) {
    return Import(static_cast<IKS_Importer*>(&importer), path);
  }
  std::u16string Error() const { return link.errorText; }
  // Expected("x") gives the quoted model path after "Cannot import", a line break, then x.
  std::u16string Expected(const std::string& tail) const { return u"Cannot import \"" + ks::ToUtf16(model) + u"\"\n" + ks::ToUtf16(tail); }

  // Must stay declared before `model`, whose initialiser reads the folder's path.
  ks::testing::ScratchFolder folder;
  const std::string model = folder.path() + "/model.xyz";
};

TEST_F(ImportBridge, PathsLongerThan260CharactersAreRefusedBeforeAnyImporter) {
  LegacyImporter importer;
  int root = -5;
  const std::u16string tooLong(261, u'a'), longest(260, u'a');
  // Calls ImportWithImporter directly, because these names exist on no disk and
  // ImportFileWithImporter would stop at the missing file.
  EXPECT_EQ(link.ImportWithImporter(&importer, nullptr, tooLong.c_str(), 3, root), -1);
  EXPECT_EQ(Error(), u"Cannot import \"" + tooLong + u"\"\nThe name cannot ecseed 260 characters\n");
  EXPECT_EQ(importer.imports, 0);
  EXPECT_EQ(importer.sceneGraph, nullptr);
  EXPECT_EQ(link.ImportWithImporter(&importer, nullptr, longest.c_str(), 3, root), 0);
  EXPECT_EQ(importer.imports, 1);
  EXPECT_EQ(root, 3);   // the importer wrote none: the parent
}

TEST_F(ImportBridge, OnlyLegacyImportersAboveVersion5GetTheSceneGraph) {
  struct Case {
    int version;
    bool handed;
  };
  // Versions 5 and 6 stand on both sides of the limit. The import succeeds in both cases, so the
  // hand-over alone differs.
  for (const Case c : {Case{5, false}, Case{6, true}}) {
    LegacyImporter importer;
    importer.version = c.version;
    importer.rootWritten = 9;
    EXPECT_EQ(Import(&importer, model), 9);
    EXPECT_EQ(importer.sceneGraph != nullptr, c.handed) << c.version;
  }
}

TEST_F(ImportBridge, LegacyErrorNumbersBecomeMessagesAndSuccessEnablesDrawing) {
  LegacyImporter failing;
  failing.code = 2;
  // Set beforehand so that the later EXPECT_FALSE shows the failed import switching drawing off.
  link.drawingEnabled = true;
  EXPECT_EQ(Import(&failing, model), -1);
  EXPECT_EQ(Error(), Expected("An error occured while importing geometric data\nScene Graph error #2"));
  EXPECT_FALSE(link.drawingEnabled);

  LegacyImporter working;
  working.rootWritten = 21;
  // Drops the calls of the failed import, so the checks below see those of the working one.
  kernel.calls.clear();
  EXPECT_EQ(Import(&working, model), 21);
  EXPECT_TRUE(link.drawingEnabled);
  EXPECT_TRUE(kernel.Called("EnableCrossSection"));          // the new root follows the section
  EXPECT_TRUE(kernel.Called("EnableSceneCrossSection"));
  EXPECT_FALSE(link.lodMode);                                  // the kernel has no levels
}

TEST_F(ImportBridge, TheParentedContractGetsTheParentNode) {
  ParentedImporter importer;
  EXPECT_EQ(Import(&importer, model), 40);
  EXPECT_EQ(importer.parentSeen, 3);
}

TEST_F(ImportBridge, AnImporterOfBothContractsTakesTheSdkRoadAfterTheLegacySetUp) {
  SdkAndLegacyImporter importer;
  EXPECT_EQ(Import(importer, model), 3);   // finalised nothing: the root stays the parent
  EXPECT_EQ(importer.sdkImports, 1);
  EXPECT_EQ(importer.imports, 0);
  EXPECT_NE(importer.sceneGraph, nullptr);  // set up as a version-6 legacy importer first
}

TEST_F(ImportBridge, AFailedSdkImportReportsTheResultsDescription) {
  SdkAndLegacyImporter importer;
  importer.resultCode = 7;
  importer.description = u"The file has no header";
  EXPECT_EQ(Import(importer, model), -1);
  EXPECT_EQ(Error(), Expected("The file has no header"));
  EXPECT_FALSE(link.drawingEnabled);
}

TEST_F(ImportBridge, TheResultContractFailsOnSuccess3Only) {
  ResultImporter importer;
  EXPECT_EQ(Import(&importer, model), 4);
  importer.noResult = true;
  EXPECT_EQ(Import(&importer, model), 4);
  EXPECT_TRUE(link.lodMode);   // no result: the level mode stays on
  // Has to be reset before `fatal` is tried, since the fake returns early without a result.
  importer.noResult = false;
  importer.fatal = true;
  EXPECT_EQ(Import(&importer, model), -1);
  EXPECT_EQ(Error(), Expected("An error occured while importing geometric data\nScene Graph error #3"));
}

TEST_F(ImportBridge, AMissingFileTouchesNeitherTheImporterNorTheErrorText) {
  LegacyImporter importer;
  link.SetErrorText(u"earlier");
  link.drawingEnabled = true;
  EXPECT_EQ(Import(&importer, folder.path() + "/absent.qvm"), -1);
  EXPECT_EQ(importer.imports, 0);
  // The importer lives on the stack and starts without references, so 0 shows that none is left
  // held.
  EXPECT_EQ(importer.refs(), 0u);
  EXPECT_EQ(Error(), u"earlier");
  EXPECT_FALSE(link.drawingEnabled);
}

// Offers an interface that is none of the four contracts, so the link finds no way to call it.
TEST_F(ImportBridge, AnImporterOfNoContractFailsWithoutAMessage) {
  class NoContract : public ks::testing::FakeUnknown<IPanopticExtImport> {
    HRESULT STDMETHODCALLTYPE GetBuildNumber(int*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetID(int*) override { return E_NOTIMPL; }
  } strange;
  link.SetErrorText(u"");
  EXPECT_EQ(Import(&strange, model), -1);
  EXPECT_EQ(Error(), u"");
}

TEST_F(ImportBridge, AFileNoImporterKnowsReachesTheCallerAsAnError) {
  OX_ImporterManager importers;
  // Stops the test here if the manager is absent, since the steps below need it.
  ASSERT_TRUE(importers.IsCreated());   // Tarnel from the build registry
  link.SetImporterManager(&importers);
  // ImportFile reports this case by throwing, unlike the import by id below, which returns -1.
  try {
    link.ImportFile(ks::ToUtf16(model).c_str(), nullptr, 0);
    FAIL() << "no error";
  } catch (const VelError& error) {
    EXPECT_EQ(std::u16string(error.GetMessage()), u"Connection with the Importer is not available");
  }
  // The older manager is no part of the suite: its queries fail.
  int id = 0;
  EXPECT_FALSE(importers.GetFirstImporter(id));
  // The failed query overwrites the 0 with -1.
  EXPECT_EQ(id, -1);
  EXPECT_EQ(link.ImportFileById(ks::ToUtf16(model).c_str(), nullptr, 0, 1), -1);
}

// Starts from an empty registry and has no scripted link, so the test builds its own.
struct ImportBridgeWithoutApplication : ks::testing::FreshRegistryWithCom {};

TEST_F(ImportBridgeWithoutApplication, AnSdkImporterFailsWithAMessage) {
  OX_SceneGraph3 link;   // the fresh registry knows neither kernel nor importer application
  SdkAndLegacyImporter importer;
  int root = 0;
  // The path need not exist: this entry point gets as far as asking for the importer application.
  EXPECT_EQ(link.ImportWithImporter(static_cast<IKS_Importer*>(&importer), nullptr, u"/m/a.xyz", 0, root), -1);
  EXPECT_EQ(std::u16string(link.errorText), u"Cannot import \"/m/a.xyz\"\nThe importer application is not available");
  EXPECT_EQ(importer.sdkImports, 0);
}

}  // namespace
