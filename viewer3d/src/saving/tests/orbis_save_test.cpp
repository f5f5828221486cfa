// Saving the scene: a .3D package reopened under its new name keeps every
// section; a failing step leaves the target as it was; SaveBinaries in
// both modes; U3D, STL, an exporter object and the saving options.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "exportmgr/iks_exporter.h"
#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/image_encoders.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/styles.h"
#include "testing/box_model.h"
#include "testing/fake_unknown.h"
#include "testing/golden.h"
#include "viewer3d/package/package_3d.h"
#include "viewer3d/src/ox_3d_directory.h"
#include "viewer3d/tests/orbis_fixture.h"

namespace {

using orbis_test::OrbisFixture;

// Drives the Orbis control through its saving calls against small scenes built from box files and
// checks the result on disk, in the fired events and in the control's own state. The fixture
// writes the boxes, loads a generated scene description through the control and can save the
// control's XML again for comparison. Free helpers build that description, read files whole and
// list package entries. Output goes to the fixture's scratch folder, so a scene has to be loaded
// before a test saves, and file names within one test must not clash.
constexpr LONG kSaveTestXmlFailed = static_cast<LONG>(0xC00402B2);
constexpr LONG kSaveTestUnsupported = static_cast<LONG>(0xC00402C6);

// Builds the scene text around one GEOMETRY element per name, so "box" gives ID "box" and file
// "box.qvm". The frame, the two views, the LATER element and the author are fixed, and the package
// round trip searches for them literally; changing their text here means changing the searches
// there.
std::string SaveTestScene(const std::vector<std::string>& geometries) {
  std::string scene =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<ks:OXSCENE xmlns:ks=\"http://www.orvane.com/kestrane\" INFO=\"Kestrane \" OX_BUILD=\"1347\">\n";
  for (const std::string& g : geometries) scene += "\t<ks:GEOMETRY ID=\"" + g + "\">" + g + ".qvm</ks:GEOMETRY>\n";
  scene +=
      "\t<ks:REFERENCEFRAME ID=\"3\"><ks:ORIGIN>0 0 1</ks:ORIGIN></ks:REFERENCEFRAME>\n"
      "\t<ks:PSTATE ID=\"Front\" START=\"true\"><ks:CAMERA><ks:PROJ>Perspective</ks:PROJ><ks:TARGET>0 0 0"
      "</ks:TARGET><ks:EYE>0 0 10</ks:EYE><ks:VUV>0 1 0</ks:VUV></ks:CAMERA></ks:PSTATE>\n"
      "\t<ks:PSTATE ID=\"Top\"><ks:CAMERA><ks:PROJ>Parallel</ks:PROJ><ks:TARGET>0 0 0</ks:TARGET>"
      "<ks:EYE>0 10 0</ks:EYE><ks:VUV>0 0 -1</ks:VUV></ks:CAMERA></ks:PSTATE>\n"
      "\t<ks:LATER WHAT=\"kept\"/>\n"
      "\t<ks:METADATA><ks:AUTHOR>ann</ks:AUTHOR></ks:METADATA>\n"
      "</ks:OXSCENE>\n";
  return scene;
}

// Binary mode keeps the bytes as they are on disk, which the byte-for-byte comparisons need. A
// file that cannot be opened reads as an empty string, not as an error.
std::string SaveTestRead(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A package that does not open or cannot be listed gives an empty list, so a broken package shows
// up as a missing entry in the calling test.
std::vector<std::string> SaveTestEntries(const std::string& package) {
  Package3D reader(ks::ToUtf16(package).c_str(), Package3D::kRead);
  std::vector<Package3D::EntryInfo> entries;
  std::vector<std::string> names;
  if (reader.IsOpen() && reader.ListEntries(entries))
    for (const auto& e : entries) names.push_back(e.name);
  return names;
}

bool SaveTestHas(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

class OrbisSave : public OrbisFixture {
 protected:
  // The base fixture is set up first. All three boxes are written for each test, though the
  // default scene refers to "box" only; "b2" and "b3" are there for the scene with several
  // geometries.
  void SetUp() override {
    OrbisFixture::SetUp();
    for (const char* name : {"box", "b2", "b3"}) ASSERT_TRUE(ks::testing::WriteBoxQvm(dir.File(std::string(name) + ".qvm")));
  }
  // Starts a control with error and message events switched on, as tests read both from the event
  // record. The mode has to be set before the import to affect it, and 0 leaves the control's own
  // default untouched. The result starts at -2, so an import that never writes it fails the check.
  Orbis* Load(const std::string& file, int openMode = 0) {
    Orbis* control = Start(u"errorevent:on;messageevent:on");
    if (openMode) control->SetOpenMode(openMode);
    LONG result = -2;
    EXPECT_EQ(control->SceneImportFile(ks::Bstr(ks::ToUtf16(file).c_str()), &result), S_OK);
    EXPECT_GE(result, 0) << file;
    return control;
  }
  Orbis* LoadScene(const std::vector<std::string>& geometries = {"box"}, int openMode = 0) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the import reads it.
    std::ofstream(dir.File("scene.xml"), std::ios::binary) << SaveTestScene(geometries);
    return Load(dir.File("scene.xml"), openMode);
  }
  std::string SceneXmlOf(Orbis* control) {
    VARIANT_BOOL saved = VARIANT_FALSE;
    // The counter gives each call a new file, written-0.xml, then written-1.xml, so a later save
    // cannot be mistaken for an earlier one within the same test.
    const std::string out = dir.File("written-" + std::to_string(written_++) + ".xml");
    control->SaveXML(ks::Bstr(ks::ToUtf16(out).c_str()), &saved);
    EXPECT_EQ(saved, VARIANT_TRUE);
    return SaveTestRead(out);
  }

  ks::testing::ScratchFolder dir;
  int written_ = 0;
};

TEST_F(OrbisSave, APackageReopenedUnderItsNewNameKeepsEverySection) {
  Orbis* control = LoadScene();
  // The Front view holds a captured kernel status, which travels as its file.
  LONG front = -1;
  control->ViewGetID(ks::Bstr(u"Front"), &front);
  VARIANT_BOOL captured = VARIANT_FALSE;
  control->ViewCaptureGeoState(front, nullptr, &captured);
  ASSERT_EQ(captured, VARIANT_TRUE);
  // Taken before the package is saved, since the save renames the geometry in the loaded scene as
  // well.
  const std::string before = SceneXmlOf(control);
  const std::string package = dir.File("part.3D");
  ASSERT_EQ(control->SceneSaveAs(ks::Bstr(ks::ToUtf16(package).c_str())), S_OK);
  EXPECT_TRUE(events.ErrorCodes().empty());
  const std::vector<ks::wstring> messages = events.Messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), u"part.3D Saved");
  ASSERT_EQ(control->SceneGeometries().size(), 1u);
  // Saving renames the only geometry after the package: box.qvm with ID "box" becomes part.QVM
  // with ID "part", in the live control and not just in the file.
  EXPECT_EQ(control->SceneGeometries()[0].fileName, u"part.QVM");
  EXPECT_EQ(control->SceneGeometries()[0].id, u"part");

  const std::vector<std::string> names = SaveTestEntries(package);
  for (const char* entry : {"part.QVM", "view3D.xml", "properties.xml"}) EXPECT_TRUE(SaveTestHas(names, entry)) << entry;
  EXPECT_TRUE(std::any_of(names.begin(), names.end(), [](const std::string& n) {
    // The suffix ".geostate" has 9 characters. The size test comes before substr because size() is
    // unsigned: a shorter name would wrap the start position round and make substr throw.
    return n.rfind("ox_", 0) == 0 && n.size() > 9 && n.substr(n.size() - 9) == ".geostate";
  })) << "the status file of the Front view";

  Orbis* reopened = Load(package);
  const std::string after = SceneXmlOf(reopened);
  for (const char* section : {"<ks:REFERENCEFRAME ID=\"3\"", "ID=\"Front\"", "ID=\"Top\"", "<ks:LATER WHAT=\"kept\"/>",
                              "<ks:AUTHOR>ann</ks:AUTHOR>", ">part.QVM</ks:GEOMETRY>"}) {
    EXPECT_NE(after.find(section), std::string::npos) << section << "\n" << after;
    // The geometry name is the one section that differs by design: the scene held box.qvm before
    // the save. The others must also be in the earlier XML, which proves they were kept and not
    // added by saving.
    if (std::string(section) != ">part.QVM</ks:GEOMETRY>") {
      EXPECT_NE(before.find(section), std::string::npos);
    }
  }
  // Reads both controls, so the first one must still be usable after Load has started the second.
  EXPECT_EQ(reopened->Views().size(), control->Views().size());
  LONG reopenedFront = -1;
  reopened->ViewGetID(ks::Bstr(u"Front"), &reopenedFront);
  ASSERT_TRUE(reopened->FindView(reopenedFront));
  // Finding the view is not enough: the captured status must have come back out of its package
  // entry and been attached to the view again.
  EXPECT_TRUE(reopened->FindView(reopenedFront)->HasEncodedGeometry());
}

TEST_F(OrbisSave, AFailingStepLeavesTheTargetByteForByte) {
  Orbis* control = LoadScene();
  const std::string package = dir.File("kept.3D");
  std::ofstream(package, std::ios::binary) << "an older package";
  // The scene description cannot be written where a folder has its name.
  ASSERT_TRUE(control->WorkFolder());
  // The name is appended directly, so the work folder's path has to end with a separator. A folder
  // of that name makes the write fail whatever the user's rights are.
  std::filesystem::create_directory(ks::ToUtf8(control->WorkFolder()->GetPath()) + "view3D.xml");
  // SceneSaveAs answers S_OK even when a step fails; the failure is seen only in the error event
  // and the unchanged target.
  ASSERT_EQ(control->SceneSaveAs(ks::Bstr(ks::ToUtf16(package).c_str())), S_OK);
  EXPECT_EQ(SaveTestRead(package), "an older package");
  // Compares the whole list, so a second error raised for the same failure would break the test
  // too.
  ASSERT_EQ(events.ErrorCodes(), std::vector<LONG>{kSaveTestXmlFailed});
  // Starts as true so that the false below can only come from the call.
  VARIANT_BOOL res = VARIANT_TRUE;
  EXPECT_EQ(control->orvSaveAs(ks::Bstr(ks::ToUtf16(package).c_str()), &res), S_OK);
  EXPECT_EQ(res, VARIANT_FALSE) << "orvSaveAs reports the real outcome";
  EXPECT_EQ(SaveTestRead(package), "an older package");
}

TEST_F(OrbisSave, NamesAreChosenByTheirExactExtension) {
  Orbis* control = LoadScene();
  // Mixed case is the point here: "Jpg" is refused with the unsupported error and no file, while
  // the all-lowercase "3d" further down is accepted as a package.
  const std::string odd = dir.File("odd.Jpg");
  control->SceneSaveAs(ks::Bstr(ks::ToUtf16(odd).c_str()));
  EXPECT_EQ(events.ErrorCodes(), std::vector<LONG>{kSaveTestUnsupported});
  EXPECT_FALSE(std::filesystem::exists(odd));
  const std::string lower = dir.File("lower.3d");
  VARIANT_BOOL res = VARIANT_FALSE;
  control->orvSaveAs(ks::Bstr(ks::ToUtf16(lower).c_str()), &res);
  EXPECT_EQ(res, VARIANT_TRUE);
  // The entry takes its base name from the package, but its extension is written in capitals even
  // when the package's own is lowercase.
  EXPECT_TRUE(SaveTestHas(SaveTestEntries(lower), "lower.QVM"));
}

TEST_F(OrbisSave, AShortNameAsksForOneAndACancelledDialogChangesNothing) {
  Orbis* control = LoadScene();
  ks::ui::ModalScript script;
  // The answer has to be queued before the save, because the dialog opens inside that call and
  // would otherwise have no reply waiting.
  script.Click(IDCANCEL);
  const size_t before = control->SceneGeometries().size();
  // Cancelling counts as a normal outcome: S_OK, no error event and the same geometries.
  EXPECT_EQ(control->SceneSaveAs(ks::Bstr(u"a")), S_OK);
  EXPECT_TRUE(events.ErrorCodes().empty());
  EXPECT_EQ(control->SceneGeometries().size(), before);
  EXPECT_FALSE(std::filesystem::exists(dir.File("a")));
}

TEST_F(OrbisSave, ANameTooLongIsRefusedNotCut) {
  Orbis* control = LoadScene();
  // Pads with "n" to exactly 259 characters whatever the scratch folder's length: folder + (259 -
  // folder - 3) + 3 for ".3D". The longer name adds 4 and has 263, so its first 259 characters
  // spell this path.
  const std::string kept = dir.File("") + std::string(259 - dir.File("").size() - 3, 'n') + ".3D";
  const std::string longer = kept + "x.3D";  // cut at 259 characters, it would name `kept`
  ASSERT_EQ(kept.size(), 259u);
  // Unlike a failed step, a name that is too long is reported in the return value itself.
  EXPECT_EQ(control->SceneSaveAs(ks::Bstr(ks::ToUtf16(longer).c_str())), E_INVALIDARG);
  EXPECT_FALSE(std::filesystem::exists(kept));
  VARIANT_BOOL res = VARIANT_TRUE;
  control->orvSaveAs(ks::Bstr(ks::ToUtf16(longer).c_str()), &res);
  EXPECT_EQ(res, VARIANT_FALSE);
}

TEST_F(OrbisSave, BinariesGoBesideTheDestinationUnderTheModelName) {
  Orbis* control = LoadScene();
  std::filesystem::create_directory(dir.File("pkg"));
  VARIANT_BOOL res = VARIANT_FALSE;
  // A folder destination: the model's base name.
  control->SaveBinaries(ks::Bstr(ks::ToUtf16(dir.File("pkg/")).c_str()), &res);
  EXPECT_EQ(res, VARIANT_TRUE);
  // The model name comes from the loaded scene.xml, not from the geometry file box.qvm.
  EXPECT_TRUE(std::filesystem::exists(dir.File("pkg/scene.QVM")));
  // An .XML destination becomes the model name.
  control->orvSaveBinaries(ks::Bstr(ks::ToUtf16(dir.File("pkg/view3D.XML")).c_str()), &res);
  EXPECT_EQ(res, VARIANT_TRUE);
  EXPECT_TRUE(std::filesystem::exists(dir.File("pkg/view3D.QVM")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("pkg/view3D_PMI"))) << "no 3D space, no PMI folder";
  ASSERT_EQ(control->SceneGeometries().size(), 1u);
  // After the save the control resolves the geometry to the new copy, so later saves in this test
  // start from pkg/view3D.QVM and no longer from box.qvm.
  EXPECT_EQ(control->SceneGeometries()[0].resolvedPath, ks::ToUtf16(dir.File("pkg/view3D.QVM")));
  // The watermark picture goes beside them under the name "watermark".
  Gdiplus::Bitmap mark(8, 8);
  ASSERT_EQ(mark.Save(ks::ToUtf16(dir.File("mark.png")).c_str(), &Gdiplus::kPngEncoderClsid), Gdiplus::Ok);
  ASSERT_EQ(control->LoadWatermarkImage(ks::Bstr(ks::ToUtf16(dir.File("mark.png")).c_str())), S_OK);
  control->SaveBinaries(ks::Bstr(ks::ToUtf16(dir.File("pkg/")).c_str()), &res);
  EXPECT_EQ(res, VARIANT_TRUE);
  // Equal bytes show that the picture is copied as it is and not decoded and encoded again.
  EXPECT_EQ(SaveTestRead(dir.File("pkg/watermark.png")), SaveTestRead(dir.File("mark.png")));
  // A folder that is not there fails, and says so.
  control->SaveBinaries(ks::Bstr(ks::ToUtf16(dir.File("none/view3D.xml")).c_str()), &res);
  // The flag was true after the previous save, so false here shows that the failing call wrote it.
  EXPECT_EQ(res, VARIANT_FALSE);
}

TEST_F(OrbisSave, CollectModeCopiesTheListedFiles) {
  struct Case {
    std::vector<std::string> geometries;
  };
  // One geometry and several are separate cases because the naming differs: a single file takes
  // the model name, several get generated names.
  for (const Case& c : {Case{{"box"}}, Case{{"box", "b2", "b3"}}}) {
    // Open mode 1 makes the control list the geometry files, one per geometry, and SaveBinaries
    // then copies from that list.
    Orbis* control = LoadScene(c.geometries, 1);
    ASSERT_EQ(control->CollectedFiles().size(), c.geometries.size());
    // The count in the name, collect1 and collect3, keeps the two rounds apart, so the file count
    // below sees only its own copies.
    const std::string out = dir.File("collect" + std::to_string(c.geometries.size()));
    std::filesystem::create_directory(out);
    VARIANT_BOOL res = VARIANT_FALSE;
    control->SaveBinaries(ks::Bstr(ks::ToUtf16(out + "/").c_str()), &res);
    EXPECT_EQ(res, VARIANT_TRUE);
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(out)) files.push_back(e.path().filename().string());
    ASSERT_EQ(files.size(), c.geometries.size());
    if (c.geometries.size() == 1) {
      EXPECT_EQ(files[0], "scene.QVM");
    } else {
      // A braced GUID is 32 hex digits, 4 hyphens and 2 braces, 38 characters, and ".QVM" adds 4,
      // which makes 42.
      for (const std::string& f : files) EXPECT_EQ(f.size(), 38u + 4u) << f;  // "{GUID}.QVM"
    }
    // The copies are the listed files, byte for byte.
    std::vector<std::string> copies, sources;
    for (const std::string& f : files) copies.push_back(SaveTestRead(out + "/" + f));
    for (const std::string& g : c.geometries) sources.push_back(SaveTestRead(dir.File(g + ".qvm")));
    // Directory order is unspecified and generated names do not tell which source a copy came
    // from, so both sides are sorted by content before they are compared.
    std::sort(copies.begin(), copies.end());
    std::sort(sources.begin(), sources.end());
    EXPECT_EQ(copies, sources);
    EXPECT_EQ(control->SceneGeometries().size(), c.geometries.size());
  }
}

TEST_F(OrbisSave, U3DAndStlExportsReportWhatTheKernelWrote) {
  Orbis* control = LoadScene();
  VARIANT_BOOL res = VARIANT_FALSE;
  const std::string u3d = dir.File("a.u3d");
  control->SceneSaveAsU3D(ks::Bstr(ks::ToUtf16(u3d).c_str()), &res);
  EXPECT_EQ(res, VARIANT_TRUE);
  // The length 4 is needed because the signature ends in a zero byte; built from the literal
  // alone, the string would stop after "U3D".
  EXPECT_EQ(SaveTestRead(u3d).substr(0, 4), std::string("U3D\0", 4));
  // The two views become two view resources, named after them.
  const std::string bytes = SaveTestRead(u3d);
  EXPECT_NE(bytes.find("VR_Front"), std::string::npos);
  EXPECT_NE(bytes.find("VR_Top"), std::string::npos);
  control->SceneSaveAsU3D(ks::Bstr(ks::ToUtf16(dir.File("none/a.u3d")).c_str()), &res);
  EXPECT_EQ(res, VARIANT_FALSE);

  control->SceneExportSTL(ks::Bstr(ks::ToUtf16(dir.File("a.stl")).c_str()), &res);
  EXPECT_EQ(res, VARIANT_TRUE);
  // Binary STL has an 80-byte header and a 4-byte count, then 50 bytes per triangle: 12 floats of
  // 4 bytes and a 2-byte attribute. A box has 6 faces of 2 triangles, so 84 + 600 = 684 bytes.
  EXPECT_EQ(std::filesystem::file_size(dir.File("a.stl")), 84u + 12u * 50u) << "binary STL of the 12 box triangles";
}

TEST_F(OrbisSave, WithoutViewsTheU3DHasTheDefaultView) {
  // Loads the geometry file directly, without a scene description, so no Front or Top view is
  // defined.
  Orbis* control = Load(dir.File("box.qvm"));
  VARIANT_BOOL res = VARIANT_FALSE;
  control->SceneSaveAsU3D(ks::Bstr(ks::ToUtf16(dir.File("b.u3d")).c_str()), &res);
  EXPECT_EQ(res, VARIANT_TRUE);
  EXPECT_NE(SaveTestRead(dir.File("b.u3d")).find("Default View"), std::string::npos);
}

// An exporter that records the order of its calls.
class RecordingExporter final : public ks::testing::FakeUnknown<ks::testing::NoDispatch<IKS_3DExporter>> {
 public:
  std::string calls;
  // Lets a test choose what EndExport returns, to see how the control reports a failing end.
  HRESULT endAnswer = S_OK;
  HRESULT STDMETHODCALLTYPE BeginExport(LONG flags) override {
    // The flags become part of the record, so the expected "begin0" also checks that the control
    // passes 0.
    calls += "begin" + std::to_string(flags) + ";";
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EndExport() override {
    calls += "end;";
    return endAnswer;
  }
  HRESULT STDMETHODCALLTYPE GetExportInfo(IKS_ExportInfo** info) override {
    calls += "info;";
    *info = nullptr;
    // Success with a null object: the control has to cope with an exporter that has no info to
    // give. Progress and target below answer the same way.
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetProgress(IUnknown** progress) override {
    calls += "progress;";
    *progress = nullptr;
    return S_OK;
  }
  // These four leave no trace in the record, so a control that called one of them would not change
  // the expected string.
  HRESULT STDMETHODCALLTYPE get_FacetCount(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_LastError(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetExportOption(BSTR, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetExportOption(BSTR, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSceneTarget(IDispatch** target) override {
    calls += "target;";
    *target = nullptr;
    return S_OK;
  }
};

TEST_F(OrbisSave, AnExporterIsCalledByItsSlotsInOrder) {
  Orbis* control = LoadScene();
  RecordingExporter exporter;
  VARIANT_BOOL res = VARIANT_FALSE;
  control->SceneExport(&exporter, &res);
  // Compares the full sequence, so a missing, repeated or reordered call fails. EndExport comes
  // last, after the target was asked for, even though that target is null.
  EXPECT_EQ(exporter.calls, "begin0;info;progress;target;end;");
  EXPECT_EQ(res, VARIANT_TRUE);
  exporter.endAnswer = E_FAIL;
  control->SceneExport(&exporter, &res);
  // Only the answer of EndExport has changed, so its failure alone decides the reported result.
  EXPECT_EQ(res, VARIANT_FALSE);
}

TEST_F(OrbisSave, SavingOptionsTurnCompressionOff) {
  Orbis* control = LoadScene();
  EXPECT_TRUE(control->SavingOptionsInForce().compression);
  VARIANT_BOOL res = VARIANT_FALSE;
  control->SetSavingOptions(ks::Bstr(u"Compression:OFF"), &res);
  EXPECT_EQ(res, VARIANT_TRUE);
  EXPECT_FALSE(control->SavingOptionsInForce().compression);
  ks::Bstr text;
  control->get_SavingOptions(text.Out());
  // The text reads back as it was given, capitals included.
  EXPECT_EQ(ks::wstring(ks::BstrView(text.Get())), u"Compression:OFF");
  // The property takes the same text as SetSavingOptions. Lowercase "compression" and "yes" are
  // understood too, so neither key nor value depends on one spelling.
  control->put_SavingOptions(ks::Bstr(u"compression:yes"));
  EXPECT_TRUE(control->SavingOptionsInForce().compression);
  control->SceneSetName(ks::Bstr(u"pump"));
  EXPECT_EQ(control->SceneName(), u"pump");
}

TEST_F(OrbisSave, OutsideToolsAcceptThePackageAndItsXml) {
  // Both tools are probed through the shell; if either is missing the test is skipped, not failed.
  if (std::system("python3 -c 'import zipfile' 2>/dev/null") != 0 || std::system("command -v xmllint >/dev/null") != 0)
    GTEST_SKIP() << "python3 or xmllint missing";
  Orbis* control = LoadScene();
  const std::string package = dir.File("tools.3D");
  control->SceneSaveAs(ks::Bstr(ks::ToUtf16(package).c_str()));
  // testzip returns None when every entry's checksum is right. The script exits with True, which
  // is 1, if an entry is damaged, the archive comment is not 3Dv1.0 or tools.QVM is absent, and
  // with 0 otherwise.
  const std::string check = "python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); "
                            "sys.exit(z.testzip() is not None or z.comment != b'3Dv1.0' or "
                            "'tools.QVM' not in z.namelist())\" " + package;
  EXPECT_EQ(std::system(check.c_str()), 0);
  const std::string work = ks::ToUtf8(control->WorkFolder()->GetPath());
  // The XML files are checked in the work folder, where the save leaves them. With --noout xmllint
  // only parses, and it returns non-zero if either file is not well formed.
  EXPECT_EQ(std::system(("xmllint --noout " + work + "view3D.xml " + work + "properties.xml").c_str()), 0);
}

}  // namespace
