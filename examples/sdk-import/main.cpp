// sdk-import: plays the host of an SDK import, as the 3D control does.
//
//   sdk-import FILE [--merge] [--write OUT] [--emf DIR]
//
// It creates a result and a KS_App, binds a fresh kernel scene (with
// --merge one already holding an assembly) and a stand-in control showing
// it, asks the import manager which importer reads FILE, creates that
// importer and calls Import. It prints the result's Succeeded and
// Description, then the counts of the scene the control shows, as
// qvm-dump prints them ("nodes N, parts P, triangles T"); --write writes
// that scene as QVM. An output that is FILE itself is refused, nothing
// written. A drawing (a sheet) is finalized into the scene as
// polylines; --emf also writes each of its layers' metafile (SaveToEmf)
// into DIR as <layer>.emf. Every server is found through the registry
// (KESTRANE_REGISTRY_ROOT=<build>/registry).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "examples/sample-importer/demo_sheet_builder.h"
#include "examples/sdk-import/stand_in_control.h"
#include "import/iks_importer.h"
#include "import/ipanoptic_import.h"
#include "import/quillon/quillon_ids.h"
#include "import/sdkapp/iks_2d_model.h"
#include "import/sdkapp/iks_app.h"
#include "import/sdkapp/ks_importersdk_ids.h"
#include "import/sdkapp/ksimporterapp_ids.h"
#include "import/tarnel/itarnel.h"
#include "import/tarnel/tarnel_ids.h"
#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/parts/vantre_part.h"
#include "kernel/src/scene/scene_graph3.h"
#include "kernel/vantre_ids.h"
#include "platform/base/path.h"
#include "platform/base/tempfile.h"
#include "platform/com/com.h"
#include "platform/com/errorinfo.h"
#include "platform/registry/registry_root.h"
#include "utility/vel_special_folders.h"

namespace {

int Fail(const std::string& why) {
  std::fprintf(stderr, "sdk-import: %s\n", why.c_str());
  return 1;
}

template <class I>
bool Create(const CLSID& clsid, const char* what, ks::ComPtr<I>& p) {
  if (SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<I>(), p.PutVoid()))) return true;
  std::fprintf(stderr, "sdk-import: %s\n", ks::NotRegisteredMessage(what).c_str());
  return false;
}

// A host scene that already holds one assembly.
bool AddAssembly(ISceneGraph3& scene) {
  ks::Bstr assembly, root;
  int err = 0;
  scene.CreateAssembly(ks::Bstr(u"0"), assembly.Out(), &err);
  scene.GetIdRoot(root.Out());
  return err == 1 && SUCCEEDED(scene.SetParent(assembly, root, &err)) && err == 1;
}

struct Counts {
  size_t nodes = 0, parts = 0, triangles = 0;
};

Counts Count(CSceneGraph3& scene) {
  Counts counts;
  std::set<VantrePart*> parts;
  scene.root().ForEachNode([&](VantreNode& node) {
    if (&node != &scene.root()) ++counts.nodes;
    if (node.GetNodeType() != VantreNode::kPartInstanceNode) return;
    VantrePart* part = static_cast<VantrePartInstance&>(node).part();
    if (part == nullptr || !parts.insert(part).second) return;
    part->ForEachElement([&](VantreBasicElement& e) {
      if (e.GetElementType() == VantreBasicElement::kTriMesh)
        counts.triangles += static_cast<VantreTriMesh&>(e).GetTriangleCount();
    });
  });
  counts.parts = parts.size();
  return counts;
}

// The scene as QVM at `path`, read back through the native importer into a
// scene of this program, so its nodes can be counted.
bool CountThroughFile(ISceneGraph3& shown, const ks::wstring& path, Counts& counts) {
  int err = 0;
  if (FAILED(shown.WriteQWDM(ks::Bstr(path), &err)) || err != 1) return false;
  ks::ComPtr<IPanopticImport> reader;
  if (!Create(CLSID_QVMParser, "Quillon.QVMParser", reader)) return false;
  ks::ComPtr<CSceneGraph3> scene = ks::MakeComObject<CSceneGraph3>();
  int root = 0;
  reader->SetPtr2SG(static_cast<ISceneGraph3*>(scene.Get()), &err);
  reader->SetQuietMode(0, &err);
  err = -100;
  if (FAILED(reader->Import(ks::Bstr(path), &root, &err)) || err != 0) return false;
  counts = Count(*scene);
  return true;
}

// Builds the drawing again into a paper space of its own and writes each
// layer's metafile into the folder as <layer>.emf.
bool WriteLayerMetafiles(const std::string& file, const std::string& folder) {
  ks::ComPtr<IKS_PaperSpace> paper;
  if (FAILED(CoCreateInstance(CLSID_KS_PaperSpace, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_PaperSpace>(),
                              paper.PutVoid())))
    return false;
  std::string message;
  if (!demo::BuildDemoSheet(file, *paper, message)) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return false;
  }
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  ks::ComPtr<IKS_Layers> layers;
  paper->get_Layers(layers.Put());
  LONG count = 0;
  if (layers) layers->get_Count(&count);
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IKS_Layer> layer;
    layers->get_Item(i, layer.Put());
    if (!layer) return false;
    ks::Bstr name;
    layer->get_Name(name.Out());
    const std::string path = (std::filesystem::path(folder) / (name.Utf8() + ".emf")).string();
    if (ks::IsSameLocalFile(file, path)) {
      std::fprintf(stderr, "sdk-import: %s: is the input file; refusing to overwrite it\n", path.c_str());
      return false;
    }
    if (FAILED(layer->SaveToEmf(297, 210, 0, 0, ks::Bstr::FromUtf8(path))) || !std::filesystem::exists(path))
      return false;
    std::printf("emf %s\n", path.c_str());
  }
  layers->Clear();
  return true;
}

constexpr const char* kCatalogueHint =
    " (KESTRANE_COMMON_APPDATA names the all-users data folder; a build registers its importers under "
    "<build>/appdata)";

// What the import manager's selection outcome means.
std::string SelectionOutcome(HRESULT outcome) {
  switch (outcome) {
    case 2: return "its importer cannot be created";
    case 8: return "its importer refused the file";
    case 16: return "no installed importer claims the file";
    case 32: return "its importer is not installed";
    case 64: return "the file cannot be opened";
    case -2: return "several importers claim the file and none recognises its content";
    default: return "selection outcome " + std::to_string(outcome);
  }
}

// Empty while the installed-importer catalogue is where the import manager
// reads it; else which folder or file is missing, and how to point at the
// one a build registers its importers into.
std::string MissingCatalogue(std::string& catalogue) {
  if (!VelSpecialFoldersReady()) VelInitSpecialFolders(u"Kestrane Professional", false);
  const std::string folder = ks::ToUtf8(VelGetCommonFolder());
  std::error_code error;
  if (folder.empty())
    return "the all-users data folder is not known: " + ks::ToUtf8(VelGetSpecialFoldersError()) + kCatalogueHint;
  if (!std::filesystem::is_directory(folder, error))
    return "the importer catalogue folder " + folder + " does not exist" + kCatalogueHint;
  catalogue = (std::filesystem::path(folder) / "KSTarnel.xml").string();
  if (!std::filesystem::is_regular_file(catalogue, error))
    return "the importer catalogue " + catalogue + " does not exist" + kCatalogueHint;
  return {};
}

int Run(const std::string& file, bool merge, const std::string& out, const std::string& emf) {
  if (!out.empty() && ks::IsSameLocalFile(file, out)) return Fail(out + ": is the input file; refusing to overwrite it");
  ks::ComPtr<ITarnel> manager;
  ks::ComPtr<IKS_ImporterResult> result;
  ks::ComPtr<IKS_App> app;
  ks::ComPtr<ISceneGraph3> scene;
  if (!Create(CLSID_ImportManager2, "Tarnel.ImportManager2", manager) ||
      !Create(CLSID_KS_ImporterResult, "KS_ImporterSDK.KS_ImporterResult", result) ||
      !Create(CLSID_KS_App, "KSImporterApp.KS_App", app) || !Create(CLSID_SceneGraph3, "Vantre.SceneGraph3", scene))
    return 1;
  if (merge && !AddAssembly(*scene)) return Fail("the host scene's assembly could not be made");

  ks::Bstr clsidText;
  const HRESULT outcome = manager->GetImporterCLSIDFromFilePath(ks::Bstr::FromUtf8(file), clsidText.Out());
  CLSID clsid{};
  if (outcome != 0 || clsidText.IsNull() || FAILED(CLSIDFromString(clsidText, &clsid))) {
    std::string catalogue;
    if (outcome == 64) return Fail(file + ": no importer reads it (" + SelectionOutcome(outcome) + ")");
    if (const std::string missing = MissingCatalogue(catalogue); !missing.empty()) return Fail(missing);
    if (outcome == 16)
      return Fail(file + ": no importer installed in " + catalogue + " claims the file" + kCatalogueHint);
    return Fail(file + ": no importer reads it (" + SelectionOutcome(outcome) + ")");
  }
  ks::ComPtr<IKS_Importer> importer;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_Importer>(), importer.PutVoid())))
    return Fail(file + ": the importer " + clsidText.Utf8() + " is no SDK importer");

  auto control = ks::MakeComObject<StandInControl>(static_cast<IUnknown*>(scene.Get()));
  ks::ComPtr<IKS_AppInternal> host = app.As<IKS_AppInternal>();
  int modelRoot = -1;
  host->setSceneGraph(scene.Get());
  host->setRootNode(0, &modelRoot);
  host->SetOrbis(static_cast<IKS_OrbisPrivate*>(control.Get()));
  importer->Import(ks::Bstr::FromUtf8(file), app.Get(), result.Get());

  VARIANT_BOOL succeeded = VARIANT_FALSE;
  ks::Bstr description;
  result->get_Succeeded(&succeeded);
  result->get_Description(description.Out());
  std::printf("Succeeded %s\nDescription \"%s\"\n", succeeded == VARIANT_TRUE ? "true" : "false",
              description.Utf8().c_str());

  ks::ComPtr<ISceneGraph3> shown;
  if (control->scene()) control->scene()->QueryInterface(ks::IidOf<ISceneGraph3>(), shown.PutVoid());
  if (!shown) return Fail("the control shows no kernel scene");
  const ks::wstring path = ks::ToUtf16(out.empty() ? ks::TempFolder() + "sdk-import.qvm" : out);
  Counts c;
  const bool counted = CountThroughFile(*shown, path, c);
  if (out.empty()) std::remove(ks::ToUtf8(path).c_str());
  if (!counted) return Fail("the shown scene could not be written and read back");
  std::printf("nodes %zu, parts %zu, triangles %zu\n", c.nodes, c.parts, c.triangles);
  if (!emf.empty() && demo::LooksLikeDemoSheet(file) && !WriteLayerMetafiles(file, emf))
    return Fail("the layers' metafiles could not be written into " + emf);
  return succeeded == VARIANT_TRUE ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  ks::ComInit com;
  std::string file, out, emf;
  bool merge = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--merge") == 0) {
      merge = true;
    } else if (std::strcmp(argv[i], "--write") == 0 && i + 1 < argc) {
      out = argv[++i];
    } else if (std::strcmp(argv[i], "--emf") == 0 && i + 1 < argc) {
      emf = argv[++i];
    } else if (file.empty() && argv[i][0] != '-') {
      file = argv[i];
    } else {
      file.clear();
      break;
    }
  }
  if (file.empty()) {
    std::fprintf(stderr, "usage: sdk-import FILE [--merge] [--write OUT] [--emf DIR]\n");
    return 2;
  }
  return Run(file, merge, out, emf);
}
