// libFuzzer target of the XML the suite reads from files through
// platform/xml: each input is the text of both of the import manager's
// catalogues (the installed catalogue "KSTarnel.xml" and the known list
// "KSImporters.xml", in a private all-users folder), queried through the
// manager's members as a host does when it opens a file, and the same text
// loaded as a viewer scene whose PART states are applied to a kernel scene.
// A catalogue that does not load is an error code; nothing may crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "import/tarnel/src/import_manager.h"
#include "kernel/src/scene/scene_graph3.h"
#include "platform/com/com.h"
#include "platform/xml/dom.h"

namespace tarnel_xml_fuzz {

namespace fs = std::filesystem;

struct Setting {
  fs::path folder, common, probe;
  ks::ComPtr<tarnel::ImportManager2> manager;
  ks::ComPtr<CSceneGraph3> scene;
};

void Write(const fs::path& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) __builtin_trap();
}

// A private all-users folder and registry, a file to select an importer
// for, the manager, and a scene with a meshed part named "P".
Setting& Setup() {
  // Never destroyed: the folder is removed at exit, after static destructors.
  static Setting& s = *[] {
    Setting& made = *new Setting;
    const char* tmp = std::getenv("TMPDIR");
    made.folder = fs::path(tmp && *tmp ? tmp : "/tmp") / ("tarnel_xml_fuzz." + std::to_string(getpid()));
    made.common = made.folder / "Orvane" / "Common";
    fs::create_directories(made.common);
    fs::create_directories(made.folder / "registry");
    setenv("KESTRANE_COMMON_APPDATA", made.folder.c_str(), 1);
    setenv("KESTRANE_REGISTRY_ROOT", (made.folder / "registry").c_str(), 1);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(Setup().folder, ec);
    });
    made.probe = made.folder / "model.qvm";
    const uint8_t qvm[] = {0x01, 0x00, 0x01, 'Q', 'V', 'M', 0, 0, 0, 0, 3, 0, 3, 'Q', 'V', 'M'};
    Write(made.probe, qvm, sizeof qvm);
    const uint8_t empty[] = "<KSIMPORTERS/>";
    Write(made.common / "KSImporters.xml", empty, sizeof empty - 1);
    made.manager = ks::MakeComObject<tarnel::ImportManager2>();
    made.scene = ks::MakeComObject<CSceneGraph3>();
    ks::Bstr instance;
    int err = 0, part = 0, element = 0;
    made.scene->CreatePartInstance(ks::Bstr(u"0"), instance.Out(), &err);
    made.scene->SetNodeName(instance.Get(), ks::Bstr(u"P"), &err);
    made.scene->CreatePart(instance.Get(), &part, &err);
    const float tri[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    made.scene->BeginTriMesh(part, &err);
    made.scene->AddTriangle3P(part, const_cast<float*>(tri), &err);
    made.scene->EndTriMesh(part, &element, &err);
    return &made;
  }();
  return s;
}

void Catalogues(Setting& s) {
  ITarnel* m = s.manager.Get();
  ks::Bstr names, clsids, text, a, b, c, d, e;
  m->GetInstalledImporters(names.Out());
  m->getInstalledImportersCLSID(clsids.Out());
  // The first installed importer, if any, by name and class.
  const std::u16string list(ks::BstrView(names)), first = list.substr(0, list.find(u';'));
  const std::u16string allClsids(ks::BstrView(clsids)), clsid = allClsids.substr(0, allClsids.find(u';'));
  LONG id = 0;
  m->GetImporterID(ks::Bstr(first), &id);
  m->GetImpCLSIDFromName(ks::Bstr(first), text.Out());
  m->GetImporterNameFromCLSID(ks::Bstr(clsid), text.Out());
  m->GetImporterExtensions(ks::Bstr(first), text.Out());
  m->GetImportOption(ks::Bstr(first), ks::Bstr(u"Units"), text.Out());
  m->GetImporterOptions(ks::Bstr(clsid), text.Out());
  m->CLSIDGetByID(25, text.Out());
  m->ImporterInfoGetFromXMLByCLSID(ks::Bstr(clsid), a.Out(), b.Out(), c.Out(), d.Out(), e.Out());
  ks::Bstr ext(u".QVM");
  BSTR extension = ext.Get();
  m->CLSIDUserGetByExt(&extension, text.Out(), VARIANT_TRUE);
  m->GetImporterCLSIDFromFilePath(ks::Bstr(ks::ToUtf16(s.probe.string())), text.Out());
  // A changing member: load, change and save under the lock.
  VARIANT_BOOL done = VARIANT_FALSE;
  m->AddImporterExtension(ks::Bstr(first), ks::Bstr(u".FZ"), &done);
}

void SceneStates(Setting& s, const fs::path& file) {
  ks::ComPtr<IKsXmlDocument> doc;
  if (FAILED(KsXmlCreateDocument(doc.Put()))) __builtin_trap();
  VARIANT_BOOL ok = VARIANT_FALSE;
  doc->load(ks::Bstr(ks::ToUtf16(file.string())), &ok);
  if (ok != VARIANT_TRUE) return;
  ks::ComPtr<IKsXmlElement> root;
  doc->get_documentElement(root.Put());
  if (!root) return;
  VARIANT_BOOL applied = VARIANT_FALSE;
  s.scene->LoadSGStatusFromOXXmlScene(root.Get(), &applied);
}

}  // namespace tarnel_xml_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ks::ComInit com;
  tarnel_xml_fuzz::Setting& s = tarnel_xml_fuzz::Setup();
  const std::filesystem::path installed = s.common / "KSTarnel.xml";
  tarnel_xml_fuzz::Write(installed, data, size);
  tarnel_xml_fuzz::Write(s.common / "KSImporters.xml", data, size);
  tarnel_xml_fuzz::Catalogues(s);
  tarnel_xml_fuzz::SceneStates(s, s.common / "KSImporters.xml");
  return 0;
}
