// Opening documents: a QVM through the import manager and Quillon, scene
// descriptions and .3D packages through the control (the extension's case
// ignored), a file of the sample importer, a workspace scene named and
// loaded on demand, imports without a reset, the
// empty document, files no importer reads, a damaged QVM, and files
// dropped on the window.
#include <filesystem>
#include <fstream>

#include "components/viewer3d/tests/viewer_fixture.h"
#include "framework/src/documents/ks3_view_obj_descriptor.h"
#include "platform/ui/drop_files.h"
#include "viewer3d/iks_node.h"
#include "viewer3d/iorbis.h"

namespace {

using viewer_test::ViewerTest;

class ViewerOpen : public ViewerTest {};

TEST_F(ViewerOpen, QvmLoadsIntoTheControl) {
  Start();
  ASSERT_TRUE(Perform(u"Open", Quote(Grid("part.qvm"))));
  ASSERT_TRUE(component->HasDocument());
  EXPECT_TRUE(WaitFor([&] { return component->IsModelLoaded(); })) << "ImportModelCompleted came";
  SHORT frame = 0;
  component->GetOrbis()->get_ReferenceFrame(&frame);
  EXPECT_EQ(frame, 21) << "set once the model is loaded";
  EXPECT_EQ(Status(), "Ready");
  EXPECT_TRUE(answers.texts.empty());
}

// A scene description naming a grid beside it, as a package holds it.
void WriteScene(const std::string& file, const std::string& model) {
  std::ofstream(file) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<ks:OXSCENE xmlns:ks=\"http://www.orvane.com/kestrane\" INFO=\"Kestrane \">\n"
                         "<ks:GEOMETRY ID=\"grid\">"
                      << model << "</ks:GEOMETRY>\n</ks:OXSCENE>\n";
}

// Scenes and packages go to the control's own import, whatever the case of
// their extension (a scene once it is demanded); a file of another importer
// goes through the import manager as a QVM does.
TEST_F(ViewerOpen, ScenesPackagesAndOtherImportersLoadTheirModels) {
  const std::string folder = scratch.File("package");
  std::filesystem::create_directories(folder);
  std::filesystem::rename(Grid("grid.qvm"), folder + "/grid.qvm");
  WriteScene(folder + "/view3D.xml", "grid.qvm");
  const std::string package = scratch.File("doc.3D");
  const std::string pack = std::string(KESTRANE_BIN_DIR) + "/package3d pack '" + folder + "' '" + package + "'";
  ASSERT_EQ(std::system(pack.c_str()), 0);
  std::filesystem::copy_file(package, scratch.File("lower.3d"));
  std::filesystem::copy_file(folder + "/view3D.xml", folder + "/scene.XML");
  const std::string demo = scratch.File("bracket.ksdemo");
  std::ofstream(demo) << "ksdemo 1\npart Bracket\n  box 40 20 10\ninstance Bracket Bracket 0 0 0\n";
  Start();
  for (const std::string& file : {package, scratch.File("lower.3d"), folder + "/scene.XML", demo}) {
    ASSERT_TRUE(Perform(u"Open", Quote(file))) << file;
    // A scene description is a workspace's document: named, then loaded on demand.
    if (file.ends_with(".XML")) Viewer()->DemandLoad();
    EXPECT_TRUE(WaitFor([&] { return component->IsModelLoaded(); })) << file;
    ks::ComPtr<IKS_Node> root;
    ks::ComPtr<IDispatch> first;
    ASSERT_EQ(component->GetOrbis()->SceneGetRootNode(root.Put()), S_OK);
    root->GetFirstChild(first.Put());
    EXPECT_NE(first, nullptr) << file << ": the model's nodes";
    EXPECT_EQ(Status(), "Ready") << file;
  }
  EXPECT_TRUE(answers.texts.empty()) << answers.texts.front();
}

TEST_F(ViewerOpen, WorkspaceSceneWaitsForDemandLoad) {
  Start();
  // The working folder holds a blank: the host passes it in double quotes.
  const std::string folder = scratch.File("work dir");
  std::filesystem::create_directories(folder);
  // A scene description naming the grid, as a workspace writes it.
  const std::string grid = Grid("work dir/grid.qvm");
  WriteScene(folder + "/plv_{u1}.xml", "grid.qvm");
  Viewer()->SetUID(ks::Bstr(u"{u1}"));
  Viewer()->SetWorkingFolder(ks::Bstr(Quote(folder)));
  ASSERT_TRUE(component->HasDocument()) << "the working folder names the document";
  VARIANT_BOOL opened = VARIANT_FALSE;
  ASSERT_EQ(Viewer()->OpenXML(ks::Bstr(ks::ToUtf16(folder + "/plv_{u1}.xml")), &opened), S_OK);
  EXPECT_EQ(opened, VARIANT_TRUE);
  EXPECT_TRUE(component->IsDeferredLoad()) << "named, not loaded";
  Viewer()->DemandLoad();
  EXPECT_FALSE(component->IsDeferredLoad());
  EXPECT_TRUE(WaitFor([&] { return component->IsModelLoaded(); })) << "the scene of the quoted folder";
  EXPECT_EQ(Status(), "Ready");
  Viewer()->DemandLoad();
  EXPECT_FALSE(component->IsDeferredLoad()) << "a second DemandLoad does nothing";
  EXPECT_TRUE(component->HasDocument());
}

TEST_F(ViewerOpen, ImportKeepsTheSceneAndMarksTheDocumentChanged) {
  Start();
  ASSERT_TRUE(Perform(u"Open", Quote(Grid("first.qvm"))));
  VARIANT_BOOL changed = VARIANT_TRUE;
  Viewer()->GetHasChanged(&changed);
  EXPECT_EQ(changed, VARIANT_FALSE);
  VARIANT_BOOL imported = VARIANT_FALSE;
  Viewer()->Import(ks::Bstr(Quote(Grid("second, with a comma.qvm"))), &imported);
  EXPECT_EQ(imported, VARIANT_TRUE);
  Viewer()->GetHasChanged(&changed);
  EXPECT_EQ(changed, VARIANT_TRUE);
}

TEST_F(ViewerOpen, NewEmptiesTheControl) {
  Start();
  Viewer()->SetUID(ks::Bstr(u"{n1}"));
  ASSERT_TRUE(Perform(u"Open", Quote(Grid("part.qvm"))));
  ASSERT_TRUE(Perform(u"New"));
  EXPECT_FALSE(component->HasDocument());
  EXPECT_FALSE(Enabled(u"Print"));
  EXPECT_TRUE(Called("UpdateInterface 20"));
}

TEST_F(ViewerOpen, FilesNoImporterReadsFailWithTheirReason) {
  Start();
  const std::string unknown = scratch.File("drawing.nosuchformat");
  std::ofstream(unknown) << "not a model";
  EXPECT_FALSE(Perform(u"Open", Quote(unknown)));
  EXPECT_FALSE(component->HasDocument()) << "the failed document is dropped";
  EXPECT_EQ(Status(), "The document could not be opened.");
  ASSERT_FALSE(answers.texts.empty());
  EXPECT_EQ(answers.texts.back(), "No importer is installed for this kind of file.");

  // A QVM cut short: the control refuses it, the component stays usable.
  const std::string whole = Grid("whole.qvm");
  const std::string cut = scratch.File("cut.qvm");
  std::filesystem::copy_file(whole, cut);
  std::filesystem::resize_file(cut, std::filesystem::file_size(whole) / 3);
  Perform(u"Open", Quote(cut));
  component_host::ComponentHost::RunFor(600);
  EXPECT_FALSE(component->IsModelLoaded());
  EXPECT_TRUE(Perform(u"Open", Quote(whole)));
}

TEST_F(ViewerOpen, DroppedFilesGoToTheHostAsImports) {
  Start();
  const std::string good = Grid("dropped.qvm");
  const std::string quoted = scratch.File("say \"hi\".qvm");
  ASSERT_TRUE(ks::ui::PostDropFiles(Host().ComponentWindow(), {ks::ToUtf16(good), ks::ToUtf16(quoted)}, {10, 10}));
  component_host::ComponentHost::Pump();
  EXPECT_TRUE(Called("Perform Import \"" + good + "\""));
  EXPECT_NE(Status().find("say \"hi\".qvm"), std::string::npos) << "the skipped file is named: " << Status();
}

}  // namespace
