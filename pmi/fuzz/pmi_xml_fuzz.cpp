// libFuzzer target of the PMI a `.3D` document carries: each input is the
// text of an "ANNOTATIONPLANE" element, read by an annotation plane as the
// 3D importer's space reads it (its notes, feature control frames, datums,
// dimensions and surface finishes, with their leaders, proxies and texts).
// What was read is then used as a viewer uses it (named, described,
// measured) and written. A plane that read must write a fragment that a
// fresh plane reads again and writes the same (numbers to their last
// decimals): what a document saves it must open. Nothing may crash, hang,
// leak or read out of bounds.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/xml/dom.h"
#include "pmi/fuzz/pmi_classes_in_process.h"
#include "pmi/iks_pmi.h"
#include "pmi/pmi_ids.h"
#include "testing/same_saved_text.h"

namespace pmi_xml_fuzz {

namespace fs = std::filesystem;

// COM on this thread, once per process, and a private registry unless one
// is set (a class outside the PMI server, a reference frame, is looked up
// there and not found).
void Setup() {
  static const bool done = [] {
    const char* shm = "/dev/shm";
    const char* tmp = std::getenv("TMPDIR");
    static const fs::path folder = (fs::exists(shm) ? fs::path(shm) : fs::path(tmp && *tmp ? tmp : "/tmp")) /
                                   ("pmi_xml_fuzz." + std::to_string(getpid()));
    fs::create_directories(folder / "registry");
    setenv("KESTRANE_REGISTRY_ROOT", (folder / "registry").c_str(), 0);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(folder, ec);
    });
    static ks::ComInit com;
    return true;
  }();
  (void)done;
}

ks::ComPtr<IKsXmlElement> ParseElement(const std::string& text) {
  ks::ComPtr<IKsXmlDocument> doc;
  if (FAILED(KsXmlCreateDocument(doc.Put()))) __builtin_trap();
  VARIANT_BOOL ok = VARIANT_FALSE;
  doc->loadXML(ks::Bstr::FromUtf8(text).Get(), &ok);
  ks::ComPtr<IKsXmlElement> root;
  if (ok == VARIANT_TRUE) doc->get_documentElement(root.Put());
  return root;
}

// A DOM node in the IDispatch slot the importer's space passes it in.
IDispatch* Slot(IKsXmlNode* node) { return reinterpret_cast<IDispatch*>(static_cast<IUnknown*>(node)); }

ks::ComPtr<IKS_AnnotationPlane> NewPlane() {
  ks::ComPtr<IKS_AnnotationPlane> plane;
  if (FAILED(CoCreateInstance(CLSID_KS_AnnotationPlane, nullptr, CLSCTX_INPROC_SERVER,
                              ks::IidOf<IKS_AnnotationPlane>(), plane.PutVoid())) ||
      !plane)
    __builtin_trap();
  return plane;
}

// The markup the plane writes; empty when it writes none.
std::string Fragment(IKS_AnnotationPlane* plane) {
  IDispatch* slot = nullptr;
  if (plane->GetMSXMLFragment(&slot) != S_OK || !slot) return {};
  ks::ComPtr<IKsXmlNode> node;
  reinterpret_cast<IUnknown*>(slot)->QueryInterface(ks::IidOf<IKsXmlNode>(), node.PutVoid());
  reinterpret_cast<IUnknown*>(slot)->Release();
  ks::Bstr xml;
  if (!node || FAILED(node->get_xml(xml.Out()))) return {};
  return xml.Utf8();
}

// What a viewer asks of every annotation it lists and draws.
void Use(IKS_AnnotationPlane* plane) {
  ks::ComPtr<IKS_Annotations> annotations;
  LONG count = 0;
  if (FAILED(plane->get_Annotations(annotations.Put())) || !annotations || FAILED(annotations->get_Count(&count)))
    return;
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IKS_Annotation> annotation;
    if (FAILED(annotations->get_Item(i, annotation.Put())) || !annotation) continue;
    ks::Bstr type, description;
    annotation->GetTypeName(type.Out());
    annotation->GetDescription(description.Out());
    LONG geometries = 0;
    annotation->GetGeometriesCount(&geometries);
    _KS_PointStruct at{};
    annotation->get_Position(&at);
  }
  double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
  plane->GetBoundingLimits(&lo[0], &lo[1], &lo[2], &hi[0], &hi[1], &hi[2]);
}

// Stops the run with what was written and what came back, for the report.
[[noreturn]] void Differ(const std::string& written, const std::string& again) {
  std::fprintf(stderr, "pmi_xml fuzz: a plane saved\n%s\nsaves after reading it again\n%s\n", written.c_str(),
               again.c_str());
  __builtin_trap();
}

void Run(const uint8_t* data, size_t size) {
  Setup();
  // Registered for each input only, so that a test program replaying
  // inputs goes on with its classes as they were.
  const pmi_fuzz::InProcessPmiClasses classes;
  const ks::ComPtr<IKsXmlElement> root = ParseElement(std::string(reinterpret_cast<const char*>(data), size));
  if (!root) return;
  const ks::ComPtr<IKS_AnnotationPlane> plane = NewPlane();
  if (plane->LoadFromMSXML(Slot(root.Get())) != S_OK) return;
  Use(plane.Get());
  const std::string written = Fragment(plane.Get());
  if (written.empty()) __builtin_trap();  // a plane that read writes itself
  const ks::ComPtr<IKsXmlElement> again = ParseElement(written);
  if (!again) __builtin_trap();  // what it wrote is XML
  const ks::ComPtr<IKS_AnnotationPlane> reread = NewPlane();
  if (reread->LoadFromMSXML(Slot(again.Get())) != S_OK) __builtin_trap();  // and opens again
  // As saved, but for the last decimals of values the reader normalises.
  if (const std::string second = Fragment(reread.Get()); !ks::testing::SameSavedText(written, second))
    Differ(written, second);
}

}  // namespace pmi_xml_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pmi_xml_fuzz::Run(data, size);
  return 0;
}
