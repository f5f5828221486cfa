// Test fixture of the import manager: each test gets a fresh all-users
// folder (the catalogues' home) and its own ImportManager2, created through
// the build's registry; the server is unloaded after each test so the next
// one finds its folders afresh. Helpers read and write the two catalogue
// files and read the errors of the last result.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "import/tarnel/itarnel.h"
#include "import/tarnel/tarnel_ids.h"
#include "platform/com/apartment.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "results/iks_result.h"
#include "testing/environment_guard.h"
#include "testing/file_bytes.h"
#include "testing/scratch_folder.h"

inline constexpr char16_t kQvmClsid[] = u"{E5B0AE01-DB6F-4E8F-9644-6412EDED4057}";

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

struct LastError {
  INT code = 0;
  std::u16string title;
};

class TarnelTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(common); }
  void TearDown() override {
    manager_.Reset();
    CoFreeUnusedLibraries();
  }

  ITarnel* Manager() {
    if (!manager_) {
      EXPECT_EQ(CoCreateInstance(CLSID_ImportManager2, nullptr, CLSCTX_INPROC_SERVER, IID_ITarnel, manager_.PutVoid()),
                S_OK);
    }
    return manager_.Get();
  }

  std::string CataloguePath() const { return common + "/KSTarnel.xml"; }
  std::string Catalogue() const { return ks::testing::FileBytes(CataloguePath()); }
  void WriteCatalogue(const std::string& body) { WriteText(CataloguePath(), body); }
  // A catalogue of the given IMPORTER/USERASSOC elements.
  void WriteCatalogueOf(const std::string& children) {
    WriteCatalogue("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KSIMPORTERS>" + children + "</KSIMPORTERS>\n");
  }
  // The known-importer list, before the first Manager() call.
  void WriteKnownList(const std::string& importers) {
    WriteText(common + "/KSImporters.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KSIMPORTERS xmlns=\"http://www.orvane.com/kestrane\">" +
                  importers + "</KSIMPORTERS>\n");
  }
  void CopyShippedKnownList() {
    const auto shipped = std::filesystem::path(KESTRANE_TEST_DATA_DIR).parent_path().parent_path() / "data";
    std::filesystem::copy_file(shipped / "KSImporters.xml", common + "/KSImporters.xml",
                               std::filesystem::copy_options::overwrite_existing);
  }

  void Register(const char16_t* name, const char16_t* clsid, const char16_t* extensions) {
    VARIANT_BOOL done = VARIANT_FALSE;
    ASSERT_EQ(Manager()->Register(ks::Bstr(name), ks::Bstr(clsid), ks::Bstr(extensions), &done), S_OK);
    ASSERT_EQ(done, VARIANT_TRUE);
  }

  // The errors GetLastResult hands out (and so clears).
  std::vector<LastError> TakeErrors() {
    std::vector<LastError> errors;
    ks::ComPtr<IUnknown> unknown;
    EXPECT_EQ(Manager()->GetLastResult(unknown.Put()), S_OK);
    auto result = unknown.As<IKSResult>();
    if (!result) return errors;
    ks::ComPtr<IKSErrors> list;
    result->get_Errors(list.Put());
    LONG count = 0;
    list->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
      ks::ComPtr<IUnknown> item;
      list->Item(i, item.Put());
      auto error = item.As<IKSError>();
      LastError e;
      error->get_Code(&e.code);
      ks::Bstr title, module;
      error->get_Title(title.Out());
      error->get_ModuleName(module.Out());
      EXPECT_EQ(module.Str(), u"Importer Manager");
      e.title = title.Str();
      errors.push_back(e);
    }
    return errors;
  }

  ks::testing::ScratchFolder scratch_;
  const std::string folder = scratch_.path();
  const std::string common = folder + "/Orvane/Common";
  ks::testing::EnvironmentGuard commonAppData_{"KESTRANE_COMMON_APPDATA", folder.c_str()};
  ks::ComInit com;

 private:
  ks::ComPtr<ITarnel> manager_;
};
