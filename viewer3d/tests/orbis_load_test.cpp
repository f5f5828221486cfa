// The 3D control's loading against the real kernel and importers: a QVM, a
// scene description, a .3D package, their failures and the hostile forms,
// the reference rules and the package rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/base/wintime.h"
#include "platform/ui/modal_script.h"
#include "testing/box_model.h"
#include "viewer3d/package/package_3d.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/scenexml/properties_file.h"
#include "viewer3d/src/control/orbis_process.h"
#include "viewer3d/src/loading/orbis_package_rules.h"
#include "viewer3d/src/loading/orbis_references.h"
#include "viewer3d/src/periphery/orbis_update_check.h"
#include "viewer3d/tests/orbis_fixture.h"
#include "viewer3d/views/ox_viewport.h"

namespace {

using orbis_test::OrbisFixture;

// Writes small documents into a scratch folder, imports them through the control and compares what
// the host gets back: the result of the call, the result carried by ImportModelCompleted, and the
// codes and texts of the Error events. A load that fails reports its cause first; scenes and
// packages add a closing code of their own after it. Events gather in one list across imports, so
// tests that import repeatedly clear it before they count. The last tests call the reference and
// package rules directly, without a control.
constexpr LONG kLoadMissingScene = static_cast<LONG>(0xC0040244);
// This value fits a LONG as it stands. The other three have the top bit set, so they need the cast
// and compare as negative numbers.
constexpr LONG kLoadPackageUnread = 0x406;
// Stands for a geometry that was refused or could not be read; a plain missing file reports code 0
// instead.
constexpr LONG kLoadGeometryUnread = static_cast<LONG>(0xC00403F2);
// Comes last when reading a scene description fails, after the code that names the cause.
constexpr LONG kLoadSceneUnread = static_cast<LONG>(0xC00403FC);

// The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
// closed before an import opens it. An existing file is replaced, which lets loops reuse one name.
void LoadTestWrite(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The text goes in unescaped, so callers pass well-formed markup with the ks prefix. The INFO
// value matters: with this one a geometry without an AssemblyRoot attribute becomes an assembly
// root, as the attribute test below shows.
std::string LoadTestScene(const std::string& geometries) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ks:OXSCENE xmlns:ks=\"urn:kestrane:scene\" INFO=\"Kestrane \">" +
         geometries + "</ks:OXSCENE>\n";
}

// A package of the files given (path in the scratch folder, added by name).
bool LoadTestPack(const std::string& package, const std::vector<std::string>& files) {
  Package3D pack(ks::ToUtf16(package).c_str(), Package3D::kCreate);
  if (!pack.IsOpen()) return false;
  for (const std::string& f : files)
    if (!pack.AddFileByName(ks::ToUtf16(f).c_str())) return false;
  // Closed before returning, so that the import that follows opens a finished package.
  pack.Close();
  return true;
}

// Imports through the control as a host would and reads the outcome from the recorded events. The
// helpers use -2 for "no answer", a value that no load outcome here takes: a root node is 0 or
// more, a failure -1, and a cancelled or refused request 0.
class OrbisLoad : public OrbisFixture {
 protected:
  // The style string switches Error events on; with them off a failed load would leave the error
  // list empty. Each call starts one more control, and their events land in the same list.
  Orbis* StartLoading() {
    Orbis* control = Start(u"errorevent:on");
    EXPECT_TRUE(control->IsInitialized());
    return control;
  }
  LONG Import(Orbis* control, const std::string& path) {
    // Filled beforehand so that an untouched result shows. The call itself returns S_OK even when
    // the load fails; the failure is in the result.
    LONG result = -2;
    EXPECT_EQ(control->SceneImportFile(ks::Bstr(ks::ToUtf16(path).c_str()), &result), S_OK);
    return result;
  }
  // The result ImportModelCompleted carried, or -2 when it did not come once.
  LONG Completed() const {
    // Counts since the last clear, so a matching value also proves that the event came exactly
    // once. After two imports without a clear in between this returns -2.
    if (events.Count(kOrbisEventImportModelCompleted) != 1) return -2;
    for (const auto& e : events.events)
      if (e.id == kOrbisEventImportModelCompleted) return e.args.at(0).lVal;
    return -2;
  }
  std::vector<ks::wstring> ErrorTexts() const {
    std::vector<ks::wstring> texts;
    for (const auto& e : events.events)
      if (e.id == kOrbisEventError) texts.emplace_back(ks::BstrView(e.args.at(1).bstrVal));
    return texts;
  }
  // Looks for a part of any text, because one failed load can raise several errors and only some
  // of them name the file.
  bool AnyErrorMentions(const std::string& text) const {
    for (const ks::wstring& t : ErrorTexts())
      if (ks::ToUtf8(t).find(text) != std::string::npos) return true;
    return false;
  }

  // Made anew for each test. GoogleTest runs TearDown before it destroys the fixture, so the
  // folder is still there while the controls are being stopped.
  ks::testing::ScratchFolder dir;
};

TEST_F(OrbisLoad, AQvmFileImportsOnTheLoadThreadAndCompletesWithItsRootNode) {
  ASSERT_TRUE(ks::testing::WriteBoxQvm(dir.File("box.qvm")));
  Orbis* control = StartLoading();
  const LONG root = Import(control, dir.File("box.qvm"));
  EXPECT_GE(root, 0);
  EXPECT_EQ(Completed(), root);
  EXPECT_TRUE(events.ErrorCodes().empty());
  // Read through the class, not the control: the last result is kept for the whole process.
  EXPECT_EQ(Orbis::LastLoadResult(), root);
  EXPECT_TRUE(control->IsSceneReady());
  // The flag is shared by the controls of the process. Left set, it would have the next request of
  // any of them refused.
  EXPECT_FALSE(orbis3d::OrbisProcess::Instance().loaderBusy.load());
  ASSERT_EQ(control->ImportedModels().size(), 1u);
  EXPECT_EQ(control->ImportedModels()[0].second, root);
  // Every viewport looks at the box's centre (2, 1, 0.5).
  ASSERT_FALSE(control->Viewports().empty());
  for (const auto& viewport : control->Viewports()) {
    const GP_Point<double>& target = viewport->GetCamera()->GetTarget();
    // Half of the box's 4 x 2 x 1 extent, which starts at the origin.
    EXPECT_NEAR(target.x, 2.0, 1e-6);
    EXPECT_NEAR(target.y, 1.0, 1e-6);
    EXPECT_NEAR(target.z, 0.5, 1e-6);
  }
  // A second request of the same control after the first ended runs again.
  const LONG again = Import(control, "file://" + dir.File("box.qvm"));
  EXPECT_GE(again, 0);
  EXPECT_EQ(control->ImportedModels().size(), 2u);
}

TEST_F(OrbisLoad, FailedLoadsReportEveryTextAndCompleteWithMinusOne) {
  Orbis* control = StartLoading();
  LoadTestWrite(dir.File("broken.qvm"), "not a qvm at all");
  struct Case {
    std::string path;
    LONG code;
    std::string text;
  };
  // A file that is not there gives code 0 and its full name, and a web address that cannot be
  // reached counts as missing as well. The broken file exists, so it gets as far as the reader and
  // brings the geometry code.
  const Case cases[] = {
      {dir.File("absent.qvm"), 0, "Missing File: " + dir.File("absent.qvm")},
      {"http://example.invalid/a.qvm", 0, "Missing File: http://example.invalid/a.qvm"},
      {dir.File("broken.qvm"), kLoadGeometryUnread, "Kestrane was not able to read"},
      {dir.File("absent.xml"), 0, "Missing File: " + dir.File("absent.xml")},  // the cache finds nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Completed accepts a single event only, so those of the previous case have to go.
    events.events.clear();
    EXPECT_EQ(Import(control, c.path), -1);
    EXPECT_EQ(Completed(), -1);
    ASSERT_FALSE(events.ErrorCodes().empty());
    EXPECT_EQ(events.ErrorCodes()[0], c.code);
    EXPECT_TRUE(AnyErrorMentions(c.text));
  }
  // A missing geometry file is found missing once its import failed; the
  // scene stays as the last good import left it.
  ASSERT_TRUE(ks::testing::WriteBoxQvm(dir.File("box.qvm")));
  EXPECT_GE(Import(control, dir.File("box.qvm")), 0);
  // Asserted before the failing import, so that the same check after it shows that drawing is on
  // again and was not left off by the failure.
  ASSERT_TRUE(control->SceneLink()->drawingEnabled);
  events.events.clear();
  EXPECT_EQ(Import(control, dir.File("absent.qvm")), -1);
  ASSERT_FALSE(events.ErrorCodes().empty());
  EXPECT_EQ(events.ErrorCodes()[0], 0);
  EXPECT_TRUE(control->SceneLink()->drawingEnabled);
}

TEST_F(OrbisLoad, AnEmptyNameIsACancelledDialogAndCloseLoadingCompletesWithZero) {
  Orbis* control = StartLoading();
  LONG result = -2;
  EXPECT_EQ(control->SceneImportFile(ks::Bstr(u""), &result), S_OK);
  EXPECT_EQ(result, 0);
  // A cancelled choice raises no completion; the host learns of it from the result 0 alone.
  EXPECT_EQ(events.Count(kOrbisEventImportModelCompleted), 0);
  // The test writes no such file, yet the call succeeds: it reports the end of a load with 0 and
  // takes the name as the current document.
  EXPECT_EQ(control->CloseLoading(ks::Bstr(u"/host/own.stp")), S_OK);
  EXPECT_EQ(Completed(), 0);
  EXPECT_EQ(control->CurrentDocument(), u"/host/own.stp");
}

TEST_F(OrbisLoad, ARequestWhileAnotherControlLoadsIsRefusedAndLeftPending) {
  ASSERT_TRUE(ks::testing::WriteBoxQvm(dir.File("box.qvm")));
  Orbis* first = StartLoading();
  Orbis* second = StartLoading();
  // StartLoad returns while the load is still running, unlike Import, which comes back with the
  // outcome. That leaves the loader busy for the two requests that follow.
  ASSERT_TRUE(first->StartLoad(dir.Wide("box.qvm").c_str()));
  EXPECT_FALSE(first->StartLoad(dir.Wide("box.qvm").c_str()));  // its own load runs
  // Asking again during its own load is turned down without being kept; only a request that meets
  // another control's load is marked pending.
  EXPECT_FALSE(first->LoadPending());
  EXPECT_EQ(Import(second, dir.File("box.qvm")), 0);  // refused: the parent's id
  EXPECT_TRUE(second->LoadPending());
  const DWORD until = GetTickCount() + 10000;
  // The completion arrives through the message loop, so the loop has to pump; the sleep leaves
  // time to the load thread. The deadline of 10 seconds turns a load that hangs into a failed
  // test.
  while (events.Count(kOrbisEventImportModelCompleted) == 0 && GetTickCount() < until) {
    Pump();
    Sleep(5);
  }
  // Both controls report into one list, so this also shows that the refused request raised no
  // completion of its own.
  EXPECT_GE(Completed(), 0);
  EXPECT_FALSE(orbis3d::OrbisProcess::Instance().loaderBusy.load());
  // With the loader free the same request goes through, and its success clears the pending mark.
  EXPECT_GE(Import(second, dir.File("box.qvm")), 0);
  EXPECT_FALSE(second->LoadPending());
}

TEST_F(OrbisLoad, DestroyingAControlWhileItLoadsWaitsForTheLoad) {
  ASSERT_TRUE(ks::testing::WriteBoxQvm(dir.File("box.qvm")));
  Orbis* control = StartLoading();
  ASSERT_TRUE(control->StartLoad(dir.Wide("box.qvm").c_str()));
  Stop(0);  // joins the thread before the kernel goes
  // Checked without pumping messages in between: had Stop only asked the thread to end, it could
  // still be running here.
  EXPECT_TRUE(control->LoadThreadDone());
  EXPECT_FALSE(orbis3d::OrbisProcess::Instance().loaderBusy.load());
}

TEST_F(OrbisLoad, ASceneDescriptionImportsItsGeometriesAndKeepsTheBlocksItCannotHandOver) {
  ASSERT_TRUE(ks::testing::WriteBoxQvm(dir.File("box.qvm")));
  // Awkward input on purpose: 1.5 lies above the colour range, "0,5" has a decimal comma, and the
  // part path matches no name in this scene. None of it may fail the load or raise an error.
  LoadTestWrite(dir.File("scene.xml"),
                LoadTestScene("<ks:GEOMETRY ID=\"first\" EXTCOLOR=\"1.5 0,5 0.25\">box.qvm</ks:GEOMETRY>"
                              "<ks:REFERENCEFRAME ID=\"3\"/><ks:PART PATH=\"/x\" HIDE=\"true\"/>"));
  Orbis* control = StartLoading();
  const LONG root = Import(control, dir.File("scene.xml"));
  EXPECT_GE(root, 0);
  EXPECT_EQ(Completed(), root);
  EXPECT_TRUE(events.ErrorCodes().empty());
}

// The deepest first descendant of `node`: the part instance a geometry's
// colours land on.
int LoadTestPartBelow(OX_SceneGraph3* scene, int node) {
  // Steps down through first children until there is none, which the scene reports with a value
  // not above 0. A node without children is returned itself.
  for (int child = scene->GetFirstChild(node); child > 0; child = scene->GetFirstChild(child)) node = child;
  return node;
}

// A geometry element's attributes: the entry the writer takes and what the
// kernel's part instance shows.
TEST_F(OrbisLoad, AGeometryElementsAttributesGoToItsEntryAndItsNode) {
  ASSERT_TRUE(ks::testing::WriteBoxQvm(dir.File("box.qvm")));
  // The attributes of one geometry element and what must come of them. A transparency of -1 means
  // that the entry carries none, and the part's own is then not looked at.
  struct Case {
    const char* attributes;
    const char* info;
    const char16_t* id;
    bool assemblyRoot;
    std::optional<std::array<float, 3>> exterior;
    float transparency;  // the entry's; the part's too when 0 or more
    int mode;
    const char16_t* shading;
  };
  // EXTCOLOR wins over COLOR, which serves as the exterior colour when it stands alone. A
  // transparency of 1.5 or -2 ends as 1.0, while exactly 1 leaves the entry at -1. An unknown
  // shading name becomes Smooth. NAME stands in for a missing ID, and without either the id is the
  // file name without its extension, "box". The last case differs in its INFO text, which alone
  // makes the geometry no assembly root.
  const Case cases[] = {
      {"ID=\"a\" COLOR=\"1 0 0\" EXTCOLOR=\"0 0 1\" TRANSPARENCY=\"1.5\" SHADING=\"WireFrames\"", "Kestrane ", u"a",
       true, std::array<float, 3>{0, 0, 1}, 1.0f, 2, u"WireFrames"},
      {"ID=\"b\" COLOR=\"0.5 0.25 1\" TRANSPARENCY=\"1\" SHADING=\"Bogus\"", "Kestrane ", u"b", true,
       std::array<float, 3>{0.5f, 0.25f, 1}, -1.0f, 1, u"Smooth"},
      {"NAME=\"c\" TRANSPARENCY=\"-2\" SHADING=\"Hide\"", "Kestrane ", u"c", true, std::nullopt, 1.0f, 1, u"Hide"},
      {"AssemblyRoot=\"false\" TRANSPARENCY=\"0.25\"", "Kestrane ", u"box", false, std::nullopt, 0.25f, 1, u""},
      {"ID=\"e\"", "Panoptic 4.0 Kestrane", u"e", false, std::nullopt, -1.0f, 1, u""},
  };
  // One control; each case starts from a new scene, with the list the writer takes emptied.
  Orbis* control = StartLoading();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    LoadTestWrite(dir.File("look.xml"), "<?xml version=\"1.0\"?><OXSCENE INFO=\"" + std::string(c.info) +
                                            "\"><GEOMETRY " + c.attributes + ">box.qvm</GEOMETRY></OXSCENE>");
    ASSERT_GE(Import(control, dir.File("look.xml")), 0);
    // Holds in every round because the release at the end of the loop empties the list.
    ASSERT_EQ(control->SceneGeometries().size(), 1u);
    const orbis3d::OX_SceneGeometry& entry = control->SceneGeometries()[0];
    EXPECT_EQ(entry.id, c.id);
    EXPECT_EQ(entry.assemblyRoot, c.assemblyRoot);
    EXPECT_FLOAT_EQ(entry.transparency, c.transparency);
    EXPECT_EQ(entry.displayMode, c.mode);
    EXPECT_EQ(entry.shadingName, c.shading);
    EXPECT_EQ(entry.fileName, u"box.qvm");
    OX_SceneGraph3* scene = control->SceneLink();
    // An assembly root gets a node of its own, named by the id. Otherwise the geometry hangs
    // directly below the scene root, node 0, though its id is registered in both cases.
    if (c.assemblyRoot) {
      ks::Bstr name;
      ASSERT_TRUE(scene->GetNodeName(int(entry.nodeId), name.Out()));
      EXPECT_EQ(name.View(), c.id) << "the assembly is named by the ID";
    } else {
      EXPECT_EQ(entry.nodeId, 0) << "under the scene root";
    }
    EXPECT_EQ(control->NodeUserIds().count(c.id), 1u);
    ks::Bstr path;
    // The look belongs to the part instance, not to the entry's node: walk down to the part, take
    // its full path, and turn that into the identifier that the colour and transparency queries
    // expect. From node 0 this finds the right part only because the scene holds a single box.
    ASSERT_TRUE(scene->GetFullNodeName(LoadTestPartBelow(scene, int(entry.nodeId)), path.Out()));
    const ks::Bstr part = scene->GetGuidFromPath(path.Get());
    GL_Color colour;
    if (c.exterior) {
      ASSERT_TRUE(entry.exteriorColor);
      ASSERT_TRUE(scene->GetExternalColor(part.Get(), 0, colour));
      EXPECT_NEAR(colour.Red(), (*c.exterior)[0], 1.0 / 255);  // 8 bits a channel
      EXPECT_NEAR(colour.Green(), (*c.exterior)[1], 1.0 / 255);  // 8 bits a channel
      EXPECT_NEAR(colour.Blue(), (*c.exterior)[2], 1.0 / 255);  // 8 bits a channel
    } else {
      EXPECT_FALSE(entry.exteriorColor);
    }
    float transparency = -1;
    if (c.transparency >= 0) {
      // The entry keeps the requested value while the part is capped: 1.0 in the entry reads back
      // as 0.95, and 0.25 stays 0.25.
      ASSERT_TRUE(scene->GetTransparency(part.Get(), 1, transparency));  // its first element
      // The kernel leaves a fully transparent part 5 % opaque.
      EXPECT_NEAR(transparency, std::min(c.transparency, 0.95f), 1e-3);
    }
    // Gives the next case an empty scene and list, so that index 0 and the walk from the root mean
    // that case's box.
    EXPECT_EQ(control->ReleaseAllData(), S_OK);
    EXPECT_TRUE(control->SceneGeometries().empty());
  }
}

// A file that is missing with a PATHTYPE lets the rest of the scene load;
// without one it fails the read (what was imported before stays).
TEST_F(OrbisLoad, AMissingFileFailsTheSceneOnlyWithoutAPathType) {
  ASSERT_TRUE(ks::testing::WriteBoxQvm(dir.File("box.qvm")));
  Orbis* control = StartLoading();
  // The attribute's presence decides: with it the missing file is reported and passed over,
  // without it the read of the scene fails as a whole.
  const std::pair<const char*, bool> cases[] = {{" PATHTYPE=\"RELATIVE\"", true}, {"", false}};
  for (const auto& [pathType, loads] : cases) {
    SCOPED_TRACE(pathType);
    LoadTestWrite(dir.File("two.xml"), LoadTestScene(std::string("<ks:GEOMETRY>box.qvm</ks:GEOMETRY><ks:GEOMETRY") +
                                                     pathType + ">gone.qvm</ks:GEOMETRY>"));
    events.events.clear();
    // The control keeps its models from round to round, so the check is on the growth by one box,
    // not on the total.
    const size_t before = control->ImportedModels().size();
    Import(control, dir.File("two.xml"));
    EXPECT_TRUE(AnyErrorMentions("gone.qvm"));
    // The box read before stays either way; only the read's outcome differs.
    EXPECT_EQ(control->ImportedModels().size(), before + 1);
    const std::vector<LONG> codes = events.ErrorCodes();
    // Counted over the whole list, since the missing file raises an error in both rounds and only
    // the closing scene code tells them apart.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), kLoadSceneUnread), loads ? 0 : 1);
  }
}

// The folders a geometry file is looked for in: a package's own entries,
// then the ORVANE_SEARCH_PATH folders (in their order); a local scene's
// folder first unless ORVANE_DEFAULT_SEARCH is "NO".
TEST_F(OrbisLoad, GeometryFilesAreFoundInTheSearchPathFolders) {
  // Three files of one name in different places, so that the resolved path shows which rule found
  // it. The one in "one" lies a level deeper and is reached only when subfolders are searched.
  std::filesystem::create_directories(dir.File("one/deep"));
  std::filesystem::create_directories(dir.File("two"));
  ASSERT_TRUE(ks::testing::WriteBoxQvm(dir.File("one/deep/found.qvm")));
  ASSERT_TRUE(ks::testing::WriteBoxQvm(dir.File("two/found.qvm")));
  ASSERT_TRUE(ks::testing::WriteBoxQvm(dir.File("found.qvm")));  // beside the scene and the package
  LoadTestWrite(dir.File("view3D.xml"), LoadTestScene("<ks:GEOMETRY>found.qvm</ks:GEOMETRY>"));
  ASSERT_TRUE(LoadTestPack(dir.File("search.3D"), {dir.File("view3D.xml")}));
  LoadTestWrite(dir.File("scene.xml"), LoadTestScene("<ks:GEOMETRY>found.qvm</ks:GEOMETRY>"));
  struct Case {
    const char* document;
    const char* searchPath;  // folders of the scratch folder, ";" between
    const char* defaultSearch;
    const char* subFolders;
    const char* found;  // "" when nothing may be read
  };
  // The package alone finds nothing, although the file lies beside it. With the two folders given,
  // "one" is walked first and yields one/deep; with subfolders off "one" has no direct match, so
  // "two" serves. A local scene takes the file next to it before any search folder, until the
  // default search is "NO". An empty value acts like a variable that is not set.
  const Case cases[] = {
      {"search.3D", "", "", "", ""},
      {"search.3D", "one;two", "", "", "one/deep/found.qvm"},
      {"search.3D", "one;two", "", "NO", "two/found.qvm"},
      {"scene.xml", "one;two", "", "NO", "found.qvm"},  // (the folder order of a walk is the file system's)
      {"scene.xml", "two;one", "NO", "", "two/found.qvm"},
  };
  Orbis* control = StartLoading();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.document) + " " + c.searchPath + " " + c.defaultSearch + " " + c.subFolders);
    std::string folders;
    // Cuts the list at each semicolon and puts the scratch folder in front of each name: "one;two"
    // becomes two full paths joined by a semicolon again. An empty list skips the loop and leaves
    // the variable empty.
    for (std::string rest = c.searchPath; !rest.empty();) {
      const size_t cut = rest.find(';');
      folders += (folders.empty() ? "" : ";") + dir.File(rest.substr(0, cut));
      rest = cut == std::string::npos ? "" : rest.substr(cut + 1);
    }
    setenv("ORVANE_SEARCH_PATH", folders.c_str(), 1);
    setenv("ORVANE_DEFAULT_SEARCH", c.defaultSearch, 1);
    setenv("ORVANE_SUB_FOLDERS", c.subFolders, 1);
    events.events.clear();
    const size_t before = control->ImportedModels().size();
    const LONG result = Import(control, dir.File(c.document));
    if (*c.found) {
      EXPECT_GE(result, 0);
      ASSERT_EQ(control->ImportedModels().size(), before + 1);
      // Both sides are brought to canonical form, because one file can be spelled in several ways,
      // for instance through a linked temporary folder. The last entry is the one this round
      // added.
      EXPECT_EQ(std::filesystem::weakly_canonical(ks::ToUtf8(control->SceneGeometries().back().resolvedPath)),
                std::filesystem::weakly_canonical(dir.File(c.found)));
    } else {
      EXPECT_EQ(result, -1);
      EXPECT_EQ(control->ImportedModels().size(), before);
      EXPECT_TRUE(AnyErrorMentions("the package holds no such entry"));
    }
  }
  // The variables belong to the process, so they would change where the following tests find their
  // files.
  for (const char* name : {"ORVANE_SEARCH_PATH", "ORVANE_DEFAULT_SEARCH", "ORVANE_SUB_FOLDERS"}) unsetenv(name);
}

TEST_F(OrbisLoad, SceneReaderErrorsCarryTheirCodes) {
  Orbis* control = StartLoading();
  struct Case {
    const char* name;
    std::string text;
    LONG code;
    const char* message;
  };
  const Case cases[] = {
      {"tiny.xml", "<a/>     ", static_cast<LONG>(0xC004024E), "XML Scene description is invalid (size check)."},
      {"root.xml", "<?xml version=\"1.0\"?><SCENE>x</SCENE>", static_cast<LONG>(0xC0040258),
       "Scene description XML parsing error. Missing <OXSCENE>."},
      {"bad.xml", "<?xml version=\"1.0\"?>\n<OXSCENE>\n<GEOMETRY>\n</OXSCENE>", static_cast<LONG>(0xC0040230),
       "Error: XML Syntax Error in line [4]\n"},
      {"empty.xml", "<?xml version=\"1.0\"?><OXSCENE></OXSCENE>", static_cast<LONG>(0xC004023A),
       "3D scene is empty (XML)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadTestWrite(dir.File(c.name), c.text);
    events.events.clear();
    EXPECT_EQ(Import(control, dir.File(c.name)), -1);
    // At least two, so that the first and the last code cannot be the same event: the cause comes
    // first, the scene code closes.
    ASSERT_GE(events.ErrorCodes().size(), 2u);
    EXPECT_EQ(events.ErrorCodes()[0], c.code);
    EXPECT_EQ(events.ErrorCodes().back(), kLoadSceneUnread);
    EXPECT_TRUE(AnyErrorMentions(c.message));
  }
}

TEST_F(OrbisLoad, APackageOpensFromItsOwnEntries) {
  ASSERT_TRUE(ks::testing::WriteBoxQvm(dir.File("model.qvm")));
  LoadTestWrite(dir.File("view3D.xml"), LoadTestScene("<ks:GEOMETRY ID=\"model\">model.qvm</ks:GEOMETRY>"));
  ASSERT_TRUE(orbis3d::WriteProperties(dir.Wide("properties.xml").c_str()));
  ASSERT_TRUE(LoadTestPack(dir.File("doc.3D"),
                           {dir.File("view3D.xml"), dir.File("model.qvm"), dir.File("properties.xml")}));
  // In place before the import, so that message boxes raised during it are recorded.
  ks::ui::ModalScript script;
  Orbis* control = StartLoading();
  const LONG root = Import(control, dir.File("doc.3D"));
  EXPECT_GE(root, 0);
  EXPECT_EQ(Completed(), root);
  EXPECT_TRUE(events.ErrorCodes().empty());
  EXPECT_TRUE(script.MessageBoxes().empty());  // version 1003: no warning

  // A package without a scene: the work folder's view3D.xml of the first is not its scene.
  ASSERT_TRUE(LoadTestPack(dir.File("noscene.3D"), {dir.File("model.qvm")}));
  events.events.clear();
  EXPECT_EQ(Import(control, dir.File("noscene.3D")), -1);
  // Exactly two, in this order: what is missing, then that the package could not be read.
  ASSERT_EQ(events.ErrorCodes().size(), 2u);
  EXPECT_EQ(events.ErrorCodes()[0], kLoadMissingScene);
  EXPECT_EQ(events.ErrorCodes()[1], kLoadPackageUnread);
  // The script counts over the whole test, and the first import raised no box, so this one comes
  // from the second.
  ASSERT_EQ(script.MessageBoxes().size(), 1u);
  EXPECT_EQ(script.MessageBoxes()[0].caption, u"Kestrane Open .3D Error");
}

// A package whose scene hides a node by its ks:PART and carries metadata:
// the kernel applies the status, the control holds the metadata.
TEST_F(OrbisLoad, APackageWithPartStatusAndMetadata) {
  ASSERT_TRUE(ks::testing::WriteBoxQvm(dir.File("model.qvm")));
  // The part path is built from the geometry's ID: "//model" names the assembly node that
  // ID="model" creates, and the same path finds the node again below.
  LoadTestWrite(dir.File("view3D.xml"),
                LoadTestScene("<ks:GEOMETRY ID=\"model\">model.qvm</ks:GEOMETRY>"
                              "<ks:PART PATH=\"//model\" HIDE=\"true\"/>"
                              "<ks:METADATA><ks:NOTE>kept</ks:NOTE></ks:METADATA>"));
  ASSERT_TRUE(orbis3d::WriteProperties(dir.Wide("properties.xml").c_str()));
  ASSERT_TRUE(LoadTestPack(dir.File("doc.3D"),
                           {dir.File("view3D.xml"), dir.File("model.qvm"), dir.File("properties.xml")}));
  Orbis* control = StartLoading();
  EXPECT_GE(Import(control, dir.File("doc.3D")), 0);
  EXPECT_TRUE(events.ErrorCodes().empty());
  EXPECT_FALSE(control->Overlay().InformationShown()) << "the \"Loading...\" overlay goes with the load";
  // Only the presence of the metadata is checked, not its content.
  ks::ComPtr<IUnknown> metadata;
  EXPECT_EQ(control->SceneGetMetadataXML(metadata.Put()), S_OK);
  EXPECT_TRUE(metadata);
  OX_SceneGraph3* scene = control->SceneLink();
  const int model = scene->GetNodeIdFromPath(u"//model");
  ASSERT_GT(model, 0);
  bool hidden = false;
  // The return value says that the node could be asked; whether it is hidden comes back in the
  // argument.
  ASSERT_TRUE(scene->IsHidden(model, hidden));
  EXPECT_TRUE(hidden);
}

TEST_F(OrbisLoad, NewerPackagesWarnUnlessQuiet) {
  ASSERT_TRUE(ks::testing::WriteBoxQvm(dir.File("model.qvm")));
  LoadTestWrite(dir.File("view3D.xml"), LoadTestScene("<ks:GEOMETRY>model.qvm</ks:GEOMETRY>"));
  // One above 1003, the newest version that opens without a warning. The package still loads; the
  // warning is all that is added.
  LoadTestWrite(dir.File("properties.xml"), "<?xml version=\"1.0\"?><PROPERTIES><VERSION3D>1004</VERSION3D></PROPERTIES>");
  ASSERT_TRUE(LoadTestPack(dir.File("new.3D"), {dir.File("view3D.xml"), dir.File("model.qvm"), dir.File("properties.xml")}));
  ks::ui::ModalScript script;
  Orbis* control = StartLoading();
  EXPECT_GE(Import(control, dir.File("new.3D")), 0);
  ASSERT_EQ(script.MessageBoxes().size(), 1u);
  EXPECT_EQ(script.MessageBoxes()[0].caption, u"Kestrane Version Check");
  // The box count runs on through the test, so it staying at 1 after this import and the next
  // shows that neither warned.
  control->SetOpenMode(orbis3d::kOrbisOpenModeQuiet);
  EXPECT_GE(Import(control, dir.File("new.3D")), 0);
  EXPECT_EQ(script.MessageBoxes().size(), 1u);
  // A user who accepted this process's update offer is not warned either.
  control->SetOpenMode(0);
  std::atomic<bool>& accepted = orbis3d::UpdateCheckFlags::Process().updateAccepted;
  accepted = true;
  EXPECT_GE(Import(control, dir.File("new.3D")), 0);
  // The flag is shared by the process; left set, it would silence the warning in the tests that
  // follow.
  accepted = false;
  EXPECT_EQ(script.MessageBoxes().size(), 1u);
}

// Reading properties.xml keeps its parse errors off the Error events and
// leaves the host's choice of error events as it was (not switched on).
TEST_F(OrbisLoad, AReadPackageVersionLeavesTheHostsErrorEventChoice) {
  ASSERT_TRUE(ks::testing::WriteBoxQvm(dir.File("model.qvm")));
  LoadTestWrite(dir.File("view3D.xml"), LoadTestScene("<ks:GEOMETRY>model.qvm</ks:GEOMETRY>"));
  // The closing PROPERTIES tag is left out on purpose, so reading the version runs into a parse
  // error even though the number itself is a current one.
  LoadTestWrite(dir.File("properties.xml"), "<?xml version=\"1.0\"?><PROPERTIES><VERSION3D>1003</VERSION3D>");
  ASSERT_TRUE(LoadTestPack(dir.File("doc.3D"), {dir.File("view3D.xml"), dir.File("model.qvm"), dir.File("properties.xml")}));
  // Both choices are needed: switching events on after the read would show only with "off",
  // switching them off only with "on".
  for (const bool eventsOn : {true, false}) {
    SCOPED_TRACE(eventsOn);
    Orbis* control = Start(eventsOn ? u"errorevent:on" : u"errorevent:off");
    events.events.clear();
    EXPECT_GE(Import(control, dir.File("doc.3D")), 0);  // read as version 435
    EXPECT_TRUE(events.ErrorCodes().empty()) << "the parse error is drawn, not sent";
    // A load that is sure to fail, as a probe: its error reaches the host exactly when the host
    // had asked for error events.
    EXPECT_EQ(Import(control, dir.File("absent.qvm")), -1);
    EXPECT_EQ(events.ErrorCodes().empty(), !eventsOn);
  }
}

TEST_F(OrbisLoad, HostileDocumentsAreRefusedAndReadNothingOutside) {
  // The file exists and can be read, so the references that climb out, name its full path or rely
  // on the package's own folder fail by the rule and not for want of a file.
  ASSERT_TRUE(ks::testing::WriteBoxQvm(dir.File("outside.qvm")));
  const std::string absolute = dir.File("outside.qvm");
  struct Case {
    const char* name;
    std::string reference;
  };
  const Case cases[] = {
      {"up.3D", "../outside.qvm"},
      {"abs.3D", absolute},
      {"unc.3D", "\\\\host\\share\\outside.qvm"},
      {"url.3D", "http://example.invalid/outside.qvm"},
      {"beside.3D", "outside.qvm"},  // beside the package only
  };
  Orbis* control = StartLoading();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadTestWrite(dir.File("view3D.xml"), LoadTestScene("<ks:GEOMETRY>" + c.reference + "</ks:GEOMETRY>"));
    // Only the scene goes in, so no entry of the package can satisfy the reference.
    ASSERT_TRUE(LoadTestPack(dir.File(c.name), {dir.File("view3D.xml")}));
    events.events.clear();
    EXPECT_EQ(Import(control, dir.File(c.name)), -1);
    ASSERT_FALSE(events.ErrorCodes().empty());
    EXPECT_EQ(events.ErrorCodes()[0], kLoadGeometryUnread);
    EXPECT_TRUE(AnyErrorMentions(c.reference));
  }
  // Checked after all the cases: none of them may have left a model behind.
  EXPECT_TRUE(control->ImportedModels().empty());

  // A local scene that includes itself.
  LoadTestWrite(dir.File("self.xml"), LoadTestScene("<ks:GEOMETRY>self.xml</ks:GEOMETRY>"));
  events.events.clear();
  EXPECT_EQ(Import(control, dir.File("self.xml")), -1);
  ASSERT_FALSE(events.ErrorCodes().empty());
  EXPECT_EQ(events.ErrorCodes()[0], kLoadGeometryUnread);
  // The text matters here, since the code is the same one that an unreadable geometry brings.
  EXPECT_TRUE(AnyErrorMentions("includes itself"));

  // One that includes its parent, and a chain nine scenes deep.
  LoadTestWrite(dir.File("parent.xml"), LoadTestScene("<ks:GEOMETRY>child.xml</ks:GEOMETRY>"));
  LoadTestWrite(dir.File("child.xml"), LoadTestScene("<ks:GEOMETRY>parent.xml</ks:GEOMETRY>"));
  // Writes deep0 to deep8, each naming the next: deep0 leads to deep1, and deep8 to deep9. The
  // last one names a readable box, so the depth is the only thing that can stop the chain.
  for (int level = 0; level < 9; ++level)
    LoadTestWrite(dir.File("deep" + std::to_string(level) + ".xml"),
                  LoadTestScene("<ks:GEOMETRY>deep" + std::to_string(level + 1) + ".xml</ks:GEOMETRY>"));
  LoadTestWrite(dir.File("deep9.xml"), LoadTestScene("<ks:GEOMETRY>outside.qvm</ks:GEOMETRY>"));
  const std::pair<const char*, const char*> nested[] = {{"parent.xml", "includes itself"},
                                                        {"deep0.xml", "nest deeper than 8 levels"}};
  for (const auto& [name, text] : nested) {
    SCOPED_TRACE(name);
    events.events.clear();
    EXPECT_EQ(Import(control, dir.File(name)), -1);
    ASSERT_FALSE(events.ErrorCodes().empty());
    EXPECT_EQ(events.ErrorCodes()[0], kLoadGeometryUnread);
    EXPECT_TRUE(AnyErrorMentions(text));
  }
  // The box at the end of the deep chain was not imported either.
  EXPECT_TRUE(control->ImportedModels().empty());
}

// The nodes below `node`, however deep.
int LoadTestCountBelow(OX_SceneGraph3* scene, int node) {
  int count = 0;
  std::vector<int> children;
  // GetNextChild takes the parent and not the last child, so the place in the walk is kept outside
  // this function. The children are therefore gathered before the recursion starts walks of its
  // own. The node itself is not counted: a leaf gives 0, a node with two leaves gives 2.
  for (int child = scene->GetFirstChild(node); child > 0; child = scene->GetNextChild(node)) children.push_back(child);
  for (const int child : children) count += 1 + LoadTestCountBelow(scene, child);
  return count;
}

// A file of an installed importer (the sample importer's frame) goes
// through the import manager and the importer application.
TEST_F(OrbisLoad, AnImportersFileIsReadThroughTheImporterApplication) {
  Orbis* control = StartLoading();
  const LONG root = Import(control, std::string(KESTRANE_SAMPLE_IMPORTER_DIR) + "/frame.ksdemo");
  EXPECT_GE(root, 0);
  // Prints the first error text when the check fails, as a code alone says little about a separate
  // application.
  EXPECT_TRUE(events.ErrorCodes().empty()) << ks::ToUtf8(ErrorTexts().empty() ? u"" : ErrorTexts()[0]);
  // Counted from node 0, the scene root, so the six nodes include whatever the import places above
  // the parts.
  EXPECT_EQ(LoadTestCountBelow(control->SceneLink(), 0), 6);
}

// A relative reference resolves against the host's root path (cut after its
// last separator) when one was given, else against the current folder.
TEST_F(OrbisLoad, ARelativeReferenceResolvesAgainstTheRootPathOrTheCurrentFolder) {
  std::filesystem::create_directories(dir.File("sub"));
  ASSERT_TRUE(ks::testing::WriteBoxQvm(dir.File("sub/box.qvm")));
  // The current folder belongs to the whole process, so it is kept here and put back at the end
  // for the tests that follow.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.File("sub"));
  struct Case {
    const char* rootPath;  // null: none given
    const char* reference;
    bool loads;
  };
  // With the current folder at sub, "box.qvm" is found and "sub/box.qvm" would mean
  // sub/sub/box.qvm. "page.htm" has no separator, so the cut leaves no folder to start from. "/"
  // points to the top of the file system, where there is no box. "ROOT/page.htm" is cut to the
  // scratch folder and "ROOT/sub/" stays whole, so its closing separator matters. The last case
  // shows that a local reference may climb with "..", which a package's may not.
  const Case cases[] = {
      {nullptr, "box.qvm", true},              // the current folder
      {nullptr, "sub/box.qvm", false},
      {"page.htm", "sub/box.qvm", false},      // a root path without a folder
      {"/", "box.qvm", false},
      {"ROOT/page.htm", "sub/box.qvm", true},  // ROOT: the scratch folder
      {"ROOT/sub/", "box.qvm", true},
      {"ROOT/sub/", "../sub/box.qvm", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rootPath ? c.rootPath : "(none)") + " " + c.reference);
    // A new control for each case, so that no root path is left over from an earlier one.
    Orbis* control = StartLoading();
    if (c.rootPath) {
      std::string root = c.rootPath;
      // Searching backwards from position 0 can match only at the start, so this tests for the
      // prefix.
      if (root.rfind("ROOT/", 0) == 0) root = dir.File(root.substr(5));
      control->SetRootPath(ks::Bstr(ks::ToUtf16(root).c_str()));
    }
    EXPECT_EQ(Import(control, c.reference) >= 0, c.loads);
  }
  std::filesystem::current_path(before);
}

TEST(OrbisLoadReferences, KindsRelativeAndRemoteReferences) {
  struct Case {
    const char16_t* path;
    int kind;
    bool relative;
    bool remote;
    const char16_t* afterRemote;
  };
  // The kind follows the last extension in either case: 1 for a scene, 2 for a package, 0 for the
  // rest, so "a.xml.bak" is 0. A bare ".3d" has no name before the dot and is 0 too. The remote
  // column is true for full local paths as well as for addresses; in this table it is the opposite
  // of relative.
  const Case cases[] = {
      {u"/data/a.qvm", 0, false, true, u"/data/a.qvm"},
      {u"/data/scene.XML", 1, false, true, u"/data/scene.XML"},
      {u"/data/pkg.3d", 2, false, true, u"/data/pkg.3d"},
      {u"/data/a.xml.bak", 0, false, true, u"/data/a.xml.bak"},
      {u".3d", 0, true, false, u".3d"},
      {u"parts/b.qvm", 0, true, false, u"parts/b.qvm"},
      {u"C:\\m\\a.qvm", 0, false, true, u"C:\\m\\a.qvm"},
      {u"\\\\host\\s\\a.qvm", 0, false, true, u"\\\\host\\s\\a.qvm"},
      {u"http://h/m/a.3D", 2, false, true, u"http://h/m/a.3D"},
      {u"file:///tmp/a.qvm", 0, false, true, u"file:///tmp/a.qvm"},
      {u"file://", 0, false, true, u"file://"},
      {u"file:relative/a.qvm", 0, false, true, u"file:relative/a.qvm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ks::ToUtf8(c.path));
    EXPECT_EQ(orbis3d::DocumentKind(c.path), c.kind);
    EXPECT_EQ(orbis3d::IsRelativeReference(c.path, false), c.relative);
    // A copy goes in and is compared afterwards, because the call could rewrite its argument; in
    // these cases it leaves the path unchanged.
    ks::wstring path = c.path;
    EXPECT_EQ(orbis3d::IsRemoteReference(path), c.remote);
    EXPECT_EQ(path, c.afterRemote);
  }
  // The same path that counts as relative above does not once it is read inside a storage.
  EXPECT_FALSE(orbis3d::IsRelativeReference(u"parts/b.qvm", true));  // inside a storage
}

TEST(OrbisLoadReferences, OnlyPlainNamesStayInsideAPackage) {
  for (const char16_t* ok : {u"a.qvm", u"sub/a.qvm", u"sub\\a.qvm"}) EXPECT_TRUE(orbis3d::IsPackageLocalReference(ok));
  // Refused by form and not by where the path would end: "./a.qvm" and "a//b.qvm" stay inside the
  // package, yet an empty or dotted step is enough to turn them down.
  for (const char16_t* refused : {u"", u"/etc/a.qvm", u"\\a.qvm", u"..\\a.qvm", u"sub/../../a.qvm", u"./a.qvm",
                                  u"C:\\a.qvm", u"http://h/a.qvm", u"\\\\h\\s\\a.qvm", u"a//b.qvm"})
    EXPECT_FALSE(orbis3d::IsPackageLocalReference(refused)) << ks::ToUtf8(refused);
  const std::vector<ks::wstring> entries = orbis3d::PackageEntryPaths({"view3D.xml", "\\parts\\b.qvm", "a.QVM"});
  // Backslashes become slashes and a leading one is dropped, while the case of the letters is
  // kept.
  EXPECT_EQ(entries, (std::vector<ks::wstring>{u"view3D.xml", u"parts/b.qvm", u"a.QVM"}));
  // The search ignores case and accepts either separator, but it returns the entry as stored,
  // which is the spelling to open it by. An empty string means that there is no such entry.
  EXPECT_EQ(orbis3d::FindPackageEntry(entries, u"VIEW3D.XML"), u"view3D.xml");
  EXPECT_EQ(orbis3d::FindPackageEntry(entries, u"parts\\b.qvm"), u"parts/b.qvm");
  EXPECT_EQ(orbis3d::FindPackageEntry(entries, u"other/b.qvm"), u"parts/b.qvm");  // by file name
  EXPECT_EQ(orbis3d::FindPackageEntry(entries, u"c.qvm"), u"");
}

TEST(OrbisLoadPackageRules, SpaceAndVersion) {
  constexpr uint64_t kKb = 1024;
  struct Case {
    uint64_t freeBytes, packageBytes;
    LONG code;
    const char16_t* text;
  };
  // The numbers fit a need of three times the package size: 400 Kb asks for 1200 Kb, so 1100 is
  // refused and 1200 is enough, and 2 GiB asks for 6 where 5 are free. With 999 Kb free even an
  // empty package is refused, under the other code. The texts give sizes in units of 1024 bytes,
  // so 5 GiB reads 5242880Kb.
  const Case cases[] = {
      {999 * kKb, 0, orbis3d::kOrbisPackageDiskFull, u"Insufficient disk space = 999Kb "},
      {1100 * kKb, 400 * kKb, orbis3d::kOrbisPackageTooLarge,
       u"Large file (400Kb). Insufficient disk space to uncompress = 1100Kb."},
      {1200 * kKb, 400 * kKb, 0, u""},
      // 5 GiB free: 32 bits would wrap to 1 GiB and refuse a 600 MB package.
      {5ull << 30, 600ull << 20, 0, u""},
      {5ull << 30, 2ull << 30, orbis3d::kOrbisPackageTooLarge,
       u"Large file (2097152Kb). Insufficient disk space to uncompress = 5242880Kb."},
  };
  for (const Case& c : cases) {
    ks::wstring text;
    EXPECT_EQ(orbis3d::CheckPackageSpace(c.freeBytes, c.packageBytes, text), c.code);
    // An accepted package has to leave the text empty.
    EXPECT_EQ(text, c.text);
  }
  EXPECT_FALSE(orbis3d::PackageVersionWarns(1003, false, 0));
  EXPECT_TRUE(orbis3d::PackageVersionWarns(1004, false, 0));
  EXPECT_TRUE(orbis3d::PackageVersionWarns(-1, false, 0));  // compared unsigned
  // The accepted update offer and the quiet mode each suffice alone to silence the warning for
  // 1004.
  EXPECT_FALSE(orbis3d::PackageVersionWarns(1004, true, 0));
  EXPECT_FALSE(orbis3d::PackageVersionWarns(1004, false, orbis3d::kOrbisOpenModeQuiet));
}

}  // namespace
