// What the descriptor and importer tests stand on: FrameworkTest's copy of
// the build's registry (Tarnel, the sample importer and the viewers are
// registered there), an all-users folder of this program whose importer
// catalogues each case writes, and Probe as the descriptors' owner.
//
// The catalogues: installed are the sample importer (KSDEMO, ".ksdemo"),
// the native one (QVM) and PROE (".prt", a class no server answers);
// known besides them is STEPX (".stpx"), which is not installed and whose
// download address, size and installer parameters a case chooses.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

#include "framework/src/documents/ks3_view_obj_descriptor.h"
#include "framework/tests/framework_fixture.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/window.h"
#include "utility/ui/vel_message_dlg.h"

inline constexpr char16_t kSampleImporterClsid[] = u"{A2DA5D43-9E35-4419-A7F8-2FB30E50E6AE}";
inline constexpr char16_t kStepxClsid[] = u"{6B0E3C1D-2F4A-4E5B-9C8D-7A6F5E4D3C2B}";

class DocumentsTest : public FrameworkTest {
 protected:
  DocumentsTest() {
    UseProgramCommonData();
    WriteCatalogues("https://downloads.example/stepx/setup.bin", "");
    probe = ks::MakeComObject<Probe>();
  }

  // The all-users folder of this program, set once before any import
  // manager is made: the managers stay loaded between cases and keep the
  // folder they found first.
  static const std::string& ProgramCommonData() {
    static const ks::testing::ScratchFolder folder;
    static const bool set = setenv("KESTRANE_COMMON_APPDATA", folder.path().c_str(), 1) == 0;
    EXPECT_TRUE(set);
    return folder.path();
  }
  static void UseProgramCommonData() { ProgramCommonData(); }
  static std::string CatalogueFolder() { return ProgramCommonData() + "/Orvane/Common"; }

  static void WriteCatalogues(const std::string& stepxUrl, const std::string& stepxParameters) {
    std::filesystem::create_directories(CatalogueFolder());
    std::ofstream(CatalogueFolder() + "/KSTarnel.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KSIMPORTERS>"
           "<IMPORTER NAME=\"KSDEMO\" CLSID=\"{A2DA5D43-9E35-4419-A7F8-2FB30E50E6AE}\"><EXT>.KSDEMO</EXT></IMPORTER>"
           "<IMPORTER NAME=\"PROE\" CLSID=\"{0C1D2E3F-4A5B-4C6D-8E7F-901A2B3C4D5E}\"><EXT>.PRT</EXT><EXT>.ASM</EXT>"
           "</IMPORTER>"
           "<IMPORTER NAME=\"QVM\" CLSID=\"{E5B0AE01-DB6F-4E8F-9644-6412EDED4057}\"><EXT>.QVM</EXT></IMPORTER>"
           "</KSIMPORTERS>\n";
    std::ofstream(CatalogueFolder() + "/KSImporters.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KSIMPORTERS xmlns=\"http://www.orvane.com/kestrane\">"
           "<IMPORTER ID=\"25\" NAME=\"QVM\" DISPLAYNAME=\"QVM Files\" CLSID=\"{E5B0AE01-DB6F-4E8F-9644-6412EDED4057}\">"
           "<EXT>.QVM</EXT></IMPORTER>"
           "<IMPORTER ID=\"90\" NAME=\"STEPX\" DISPLAYNAME=\"STEPX\" CLSID=\"{6B0E3C1D-2F4A-4E5B-9C8D-7A6F5E4D3C2B}\" "
           "INSTPARAMS=\""
        << stepxParameters << "\"><EXT>.STPX</EXT><DOWNLOAD SIZE=\"1200\">" << stepxUrl
        << "</DOWNLOAD><DESCRIPTION>STEP exchange files</DESCRIPTION></IMPORTER></KSIMPORTERS>\n";
  }

  // A file of the test's scratch folder with `text`.
  std::string Write(const std::string& name, const std::string& text = "x") {
    const std::string path = scratch.File(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
    return path;
  }

  // The descriptor CreateDescriptor makes of an open verb with these parameters.
  std::unique_ptr<KS3_ViewObjDescriptor> Create(std::initializer_list<std::u16string> parameters) {
    KS3_Task task;
    task.SetVerb(u"Open");
    for (const std::u16string& p : parameters) task.AddParameter(p.c_str());
    return std::unique_ptr<KS3_ViewObjDescriptor>(probe->CreateDescriptor(task));
  }

  // Presses the message dialog's button that shows `text` (its mnemonic mark aside).
  static void Press(HWND dialog, const char16_t* text) {
    for (int id = VelMessageDlg::kButton1; id <= VelMessageDlg::kButton4; ++id) {
      WCHAR caption[64] = {};
      GetDlgItemTextW(dialog, id, caption, 64);
      std::u16string shown(caption);
      std::erase(shown, u'&');
      if (shown == text) {
        SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
        return;
      }
    }
    ADD_FAILURE() << "no button " << ks::ToUtf8(text);
  }

  ks::ComPtr<Probe> probe;
};
