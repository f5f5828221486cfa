// Writes the seed corpus of the XML fuzz target into the folder given:
// catalogues the import manager itself writes (an empty one, then
// importers registered with their extensions, options and a user
// association), the known list the suite ships, and viewer scenes of PART
// states as the viewer writes them through the XML layer.
//
//   tarnel_xml_fuzz_seeds <folder>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "import/tarnel/src/import_manager.h"
#include "platform/com/com.h"
#include "platform/xml/dom.h"
#include "platform/xml/native.h"

#ifndef KESTRANE_TARNEL_DATA_DIR
#error "the shipped known list's folder is needed"
#endif

namespace {

namespace fs = std::filesystem;

bool Copy(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  return !ec;
}

bool Catalogues(const fs::path& out) {
  const fs::path folder = fs::temp_directory_path() / ("tarnel_xml_seeds." + std::to_string(getpid()));
  const fs::path common = folder / "Orvane" / "Common";
  fs::create_directories(common);
  fs::create_directories(folder / "registry");
  setenv("KESTRANE_COMMON_APPDATA", folder.c_str(), 1);
  setenv("KESTRANE_REGISTRY_ROOT", (folder / "registry").c_str(), 1);
  bool ok = Copy(fs::path(KESTRANE_TARNEL_DATA_DIR) / "KSImporters.xml", out / "known-list.xml");
  {
    ks::ComPtr<tarnel::ImportManager2> m = ks::MakeComObject<tarnel::ImportManager2>();
    ks::Bstr names;
    m->GetInstalledImporters(names.Out());
    ok = ok && Copy(common / "KSTarnel.xml", out / "empty-catalogue.xml");
    VARIANT_BOOL done = VARIANT_FALSE;
    m->Register(ks::Bstr(u"QVM"), ks::Bstr(u"{E5B0AE01-DB6F-4E8F-9644-6412EDED4057}"), ks::Bstr(u".qvm.qwd"), &done);
    m->Register(ks::Bstr(u"PRT"), ks::Bstr(u"{11111111-2222-3333-4444-555555555555}"), ks::Bstr(u".prt.asm"), &done);
    m->SetImporterProperty(ks::Bstr(u"QVM"), ks::Bstr(u"Units"), ks::Bstr(u"mm"), &done);
    m->SetImporterOptions(ks::Bstr(u"{11111111-2222-3333-4444-555555555555}"), ks::Bstr(u"Tolerance=0.01;Mode=fast"));
    m->CLSIDUserAssocExtAdd(ks::Bstr(u".asm"), ks::Bstr(u"{11111111-2222-3333-4444-555555555555}"));
    ok = ok && done == VARIANT_TRUE && Copy(common / "KSTarnel.xml", out / "catalogue.xml");
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
  return ok;
}

// A viewer scene of PART states built through the DOM and saved as it
// saves them.
bool Scene(const fs::path& path) {
  ks::ComPtr<IKsXmlDocument> doc;
  if (FAILED(KsXmlCreateDocument(doc.Put()))) return false;
  VARIANT_BOOL ok = VARIANT_FALSE;
  doc->loadXML(ks::Bstr(u"<ks:Scene xmlns:ks='http://www.orvane.com/kestrane'/>"), &ok);
  ks::ComPtr<IKsXmlElement> root;
  doc->get_documentElement(root.Put());
  if (ok != VARIANT_TRUE || !root) return false;
  const char16_t* parts[][4] = {{u"//P", u"false", u"shiny", u" 0.5"}, {u"//P/Q", u"TRUE", u"HiddenLines", u"1e-3"}};
  for (const auto& p : parts) {
    ks::ComPtr<IKsXmlElement> part;
    doc->createElementNS(ks::Bstr(u"ks:PART"), ks::Bstr(u"http://www.orvane.com/kestrane"), part.Put());
    if (!part) return false;
    const char16_t* names[] = {u"PATH", u"HIDE", u"SHADING", u"TRANSPARENCY"};
    for (int i = 0; i < 4; ++i) part->setAttribute(ks::Bstr(names[i]), ks::Bstr(p[i]));
    ks::ComPtr<IKsXmlNode> added;
    root->appendChild(part.As<IKsXmlNode>().Get(), added.Put());
  }
  std::string bytes;
  if (FAILED(ks::xml::SaveToBytes(doc.Get(), bytes))) return false;
  std::ofstream(path, std::ios::binary) << bytes;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tarnel_xml_fuzz_seeds <folder>\n");
    return 2;
  }
  ks::ComInit com;
  const fs::path out = argv[1];
  const bool ok = Catalogues(out) && Scene(out / "scene.xml");
  if (!ok) std::fprintf(stderr, "tarnel_xml_fuzz_seeds: the seeds could not all be written\n");
  return ok ? 0 : 1;
}
