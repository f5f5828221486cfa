// The sample exporter driven as the workspace and the 3D control drive an
// exporter: found through the export manager by extension, given the
// output file, and fed qvm-dump's sample by the kernel's Export. The file
// holds as many facets as the kernel's own STL export of the same scene,
// and admesh (when installed) reads it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "examples/sample-exporter/stl_exporter.h"
#include "exportmgr/iks_exporter.h"
#include "exportmgr/isendoff.h"
#include "exportmgr/sendoff_ids.h"
#include "import/ipanoptic_import.h"
#include "import/quillon/quillon_ids.h"
#include "kernel/src/scene/scene_graph3.h"
#include "platform/com/apartment.h"
#include "testing/file_bytes.h"
#include "testing/scratch_folder.h"

namespace {

// Reads the facet count a binary STL file states at byte 80, after its header, and checks it
// against the file's size: 2 facets must make 84 + 100 = 184 bytes. A missing or shorter file
// leaves the count at 0 and fails the size check, as it does not have 84 bytes.
uint32_t StlFacetCount(const std::string& path) {
  const std::string bytes = ks::testing::FileBytes(path);
  uint32_t count = 0;
  if (bytes.size() >= 84) std::memcpy(&count, bytes.data() + 80, 4);
  EXPECT_EQ(bytes.size(), 84 + 50 * size_t(count)) << path;
  return count;
}

// Gives each test a freshly imported scene, made from a sample file that qvm-dump writes into a
// scratch folder.
class SampleExporter : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string qvm = dir.File("sample.qvm");
    ASSERT_EQ(std::system((std::string(KESTRANE_BIN_DIR) + "/qvm-dump --write " + qvm).c_str()), 0);
    ks::ComPtr<IPanopticImport> importer;
    ASSERT_EQ(CoCreateInstance(CLSID_QVMParser, nullptr, CLSCTX_INPROC_SERVER, IID_IPanopticImport, importer.PutVoid()),
              S_OK);
    int err = 0, root = 0;
    // The importer must know the scene before Import, since that is the object the test exports
    // later.
    importer->SetPtr2SG(static_cast<ISceneGraph3*>(scene.Get()), &err);
    importer->SetQuietMode(1, &err);
    ASSERT_EQ(importer->Import(ks::Bstr(ks::ToUtf16(qvm)), &root, &err), S_OK);
    ASSERT_EQ(err, 0);
  }

  // Declared first so that COM is initialised before the scene is made and, as members are
  // destroyed in reverse, left only after the scene is released.
  ks::ComInit com;
  ks::testing::ScratchFolder dir;
  ks::ComPtr<CSceneGraph3> scene = ks::MakeComObject<CSceneGraph3>();
};

TEST_F(SampleExporter, TheRegisteredExporterWritesTheScenesFacets) {
  // The exporter of ".stl", as the workspace finds it.
  ks::ComPtr<ISendoff> manager;
  ASSERT_EQ(CoCreateInstance(CLSID_ExportManager, nullptr, CLSCTX_INPROC_SERVER, IID_ISendoff, manager.PutVoid()),
            S_OK);
  ks::Bstr info;
  ASSERT_EQ(manager->GetExporterInfoFromExt(ks::Bstr(u".stl"), info.Out()), S_OK);
  const ks::wstring text = info.Str();
  EXPECT_EQ(text, u"STL:" + ks::FormatGuid(CLSID_KSSampleStlExporter) + u";");
  CLSID clsid{};
  // The text is "STL:", a braced GUID of 38 characters and ";". The semicolon is at 42, so 42 - 4
  // cuts out just the GUID, braces included, as CLSIDFromString needs it.
  ASSERT_EQ(CLSIDFromString(text.substr(4, text.find(u';') - 4).c_str(), &clsid), S_OK);
  ks::Bstr extensions;
  manager->GetExporterExtensions(ks::Bstr(ks::FormatGuid(clsid)), extensions.Out());
  EXPECT_EQ(extensions.Str(), u".STL;");

  ks::ComPtr<IUnknown> object;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown, object.PutVoid()), S_OK);
  ks::ComPtr<IKS_Exporter> exporter = object.As<IKS_Exporter>();
  ASSERT_TRUE(exporter);
  // The exporter does not write a scene by itself; it has to be fed through the pass below.
  EXPECT_FALSE(object.As<IKS_ExporterSelfContained>());
  const std::string out = dir.File("scene.stl");
  VARIANT_BOOL accepted = VARIANT_FALSE;
  ASSERT_EQ(exporter->SetOutputFile(ks::Bstr(ks::ToUtf16(out)), &accepted), S_OK);
  EXPECT_EQ(accepted, VARIANT_TRUE);

  ks::ComPtr<IKS_3DExporter> pass = object.As<IKS_3DExporter>();
  ASSERT_TRUE(pass);
  // Must come before GetExportInfo and GetSceneTarget, which answer null until BeginExport has
  // made their objects.
  ASSERT_EQ(pass->BeginExport(0), S_OK);
  ks::ComPtr<IKS_ExportInfo> description;
  ASSERT_EQ(pass->GetExportInfo(description.Put()), S_OK);
  ASSERT_TRUE(description);
  EXPECT_EQ(description->put_SceneName(ks::Bstr(u"sample")), S_OK);
  ks::ComPtr<IUnknown> progress;
  EXPECT_EQ(pass->GetProgress(progress.Put()), S_OK);
  ks::ComPtr<IDispatch> target;
  ASSERT_EQ(pass->GetSceneTarget(target.Put()), S_OK);
  ASSERT_TRUE(target);
  int err = 0;
  // Export drives the sink's own BeginExport and EndExport, so the file is complete before the
  // pass is ended.
  ASSERT_EQ(scene->Export(target.Get(), &err), S_OK);
  // Export reports success as 1 here, unlike Import, whose err is expected to be 0.
  EXPECT_EQ(err, 1);
  EXPECT_EQ(pass->EndExport(), S_OK);

  const std::string reference = dir.File("kernel.stl");
  VARIANT_BOOL written = VARIANT_FALSE;
  // The kernel's own writer serves as the yardstick: the counts must agree, though the bytes are
  // not compared.
  scene->ExportSTL(ks::Bstr(ks::ToUtf16(reference)), &written);
  const uint32_t facets = StlFacetCount(out);
  EXPECT_GT(facets, 0u);
  EXPECT_EQ(facets, StlFacetCount(reference));
  LONG counted = 0;
  // Asked after EndExport on purpose: the sink is dropped by then, and the exporter must still
  // know the count.
  pass->get_FacetCount(&counted);
  EXPECT_EQ(counted, LONG(facets));
  if (std::system("command -v admesh > /dev/null") == 0) {
    // The space after the number keeps a count of 12 from matching 120. The pipeline's status is
    // that of grep, so 0 means the line was found.
    const std::string check = "admesh " + out + " | grep -q 'Number of facets *: *" + std::to_string(facets) + " '";
    EXPECT_EQ(std::system(check.c_str()), 0) << check;
  }
}

// Makes the exporter directly, without the export manager, and skips SetOutputFile, so BeginExport
// finds an empty name.
TEST_F(SampleExporter, APassWithoutAnOutputFileIsRefused) {
  ks::ComPtr<sample_exporter::KSSampleStlExporter> exporter = ks::MakeComObject<sample_exporter::KSSampleStlExporter>();
  EXPECT_EQ(exporter->BeginExport(0), E_UNEXPECTED);
  ks::ComPtr<IDispatch> target;
  // The refusal came before a sink was made: the call succeeds, but hands out null.
  EXPECT_EQ(exporter->GetSceneTarget(target.Put()), S_OK);
  EXPECT_FALSE(target);
  ks::Bstr why;
  exporter->get_LastError(why.Out());
  EXPECT_EQ(why.Str(), u"no output file was given");
}

}  // namespace
