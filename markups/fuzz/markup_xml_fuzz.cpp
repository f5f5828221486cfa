// libFuzzer target of the markups a `.3D` document carries: each input is an
// XML document whose root holds markup elements ("ks:MARKUP" or "MARKUP")
// as the scene file holds them, and markup states ("MK", by the ID of a
// markup) as a saved view holds them. A fresh markup graph on a host with
// the real kernel and renderer reads the markups as the 3D control reads a
// scene (parsed, then inserted), applies the states, and is asked for its
// limits. Every markup it took must write a fragment that reads again and
// writes the same (numbers to their last decimals): what a document saves
// it must open. Nothing may crash, hang, leak or read out of bounds.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "markups/host/ombra_host.h"
#include "markups/iks_markup.h"
#include "markups/iombra_mkstate.h"
#include "markups/src/markup_graph.h"
#include "markups/src/module_state.h"
#include "platform/com/apartment.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/xml/dom.h"
#include "testing/same_saved_text.h"

namespace markup_xml_fuzz {

// The host, once per process, made before the first input: its kernel and
// renderer come from the build's registry, and what the GL driver sets up
// for itself is not taken for a leak of an input.
ombra::OmbraHost& Host() {
  static ombra::OmbraHost& host = *[] {
    setenv("KESTRANE_REGISTRY_ROOT", KS_FUZZ_REGISTRY_ROOT, 0);
    static ks::ComInit com;
    auto* made = new ombra::OmbraHost;
    std::string error;
    if (!made->Start(64, 48, error)) {
      std::fprintf(stderr, "markup_xml fuzz: the host does not start: %s\n", error.c_str());
      std::abort();
    }
    return made;
  }();
  return host;
}

std::u16string Name(IKsXmlNode* node) {
  ks::Bstr name;
  node->get_nodeName(name.Out());
  return std::u16string(name.View());
}

std::u16string Attribute(IKsXmlNode* node, const char16_t* name) {
  ks::ComPtr<IKsXmlElement> element;
  node->QueryInterface(ks::IidOf<IKsXmlElement>(), element.PutVoid());
  ks::Bstr value;
  if (element) element->getAttribute(ks::Bstr(name), value.Out());
  return std::u16string(value.View());
}

std::vector<ks::ComPtr<IKsXmlNode>> Children(IKsXmlNode* node) {
  std::vector<ks::ComPtr<IKsXmlNode>> children;
  ks::ComPtr<IKsXmlNode> child;
  node->get_firstChild(child.Put());
  while (child) {
    children.push_back(child);
    ks::ComPtr<IKsXmlNode> next;
    child->get_nextSibling(next.Put());
    child = std::move(next);
  }
  return children;
}

ks::Bstr Fragment(IUnknown* markup) {
  ks::ComPtr<IKS_Markup> m;
  markup->QueryInterface(ks::IidOf<IKS_Markup>(), m.PutVoid());
  ks::Bstr xml;
  if (!m || m->GetXMLFragment(xml.Out()) != S_OK || xml.IsNull()) __builtin_trap();  // a markup writes itself
  return xml;
}

// Stops the run with what was written and what came back, for the report.
[[noreturn]] void Differ(const char* what, const ks::Bstr& written, const std::string& again) {
  std::fprintf(stderr, "markup_xml fuzz: a markup saved\n%s\n%s\n%s\n", written.Utf8().c_str(), what, again.c_str());
  __builtin_trap();
}

ks::ComPtr<IMarkupGraph> NewGraph() {
  ombra::ResetModuleState();
  ks::ComPtr<IMarkupGraph> graph = ks::MakeComObject<ombra::MarkupGraph>();
  VARIANT_BOOL ok = VARIANT_FALSE;
  if (!graph || FAILED(graph->Init(Host().Control(), nullptr, &ok)) || !ok) __builtin_trap();
  return graph;
}

void Run(const uint8_t* data, size_t size) {
  Host();
  ks::ComPtr<IKsXmlDocument> doc;
  if (FAILED(KsXmlCreateDocument(doc.Put()))) __builtin_trap();
  VARIANT_BOOL parsed = VARIANT_FALSE;
  doc->loadXML(ks::Bstr::FromUtf8(std::string(reinterpret_cast<const char*>(data), size)).Get(), &parsed);
  ks::ComPtr<IKsXmlElement> root;
  if (parsed != VARIANT_TRUE || FAILED(doc->get_documentElement(root.Put())) || !root) return;

  const ks::ComPtr<IMarkupGraph> graph = NewGraph();
  std::vector<ks::ComPtr<IUnknown>> taken;
  const std::vector<ks::ComPtr<IKsXmlNode>> children = Children(root.As<IKsXmlNode>().Get());
  for (const auto& child : children) {
    const std::u16string name = Name(child.Get());
    if (name != u"ks:MARKUP" && name != u"MARKUP") continue;
    ks::ComPtr<IUnknown> markup;
    VARIANT_BOOL inserted = VARIANT_FALSE;
    if (SUCCEEDED(graph->XmlParseMarkup(child.Get(), markup.Put())) && markup &&
        SUCCEEDED(graph->InsertMarkup(markup.Get(), &inserted)) && inserted)
      taken.push_back(markup);
  }
  for (const auto& child : children) {
    if (Name(child.Get()) != u"MK") continue;
    const std::u16string id = Attribute(child.Get(), u"ID");
    ks::ComPtr<IUnknown> made;
    ks::ComPtr<IOmbra_MKState> state;
    if (id.empty() || FAILED(graph->xmlParseMkState(child.Get(), ks::Bstr(id), made.Put())) || !made ||
        FAILED(made->QueryInterface(ks::IidOf<IOmbra_MKState>(), state.PutVoid())) || !state)
      continue;
    graph->Apply(state.Get());
  }
  double lo[3], hi[3];
  graph->GetLimits(&lo[0], &lo[1], &lo[2], &hi[0], &hi[1], &hi[2]);

  std::vector<ks::Bstr> written;
  for (const auto& markup : taken) written.push_back(Fragment(markup.Get()));
  taken.clear();
  // Read again as a document opened afresh reads them.
  const ks::ComPtr<IMarkupGraph> again = NewGraph();
  for (const ks::Bstr& xml : written) {
    ks::ComPtr<IUnknown> read;
    VARIANT_BOOL inserted = VARIANT_FALSE;
    if (again->CreateMarkupXML(xml, read.Put()) != S_OK || !read ||
        FAILED(again->InsertMarkup(read.Get(), &inserted)) || !inserted)
      Differ("does not open again", xml, "");
    // The same but for the last decimals of values the reader normalises.
    if (const ks::Bstr second = Fragment(read.Get()); !ks::testing::SameSavedText(xml.Utf8(), second.Utf8()))
      Differ("saves after reading it again", xml, second.Utf8());
  }
}

}  // namespace markup_xml_fuzz

// The GL driver's rasterizer threads and fontconfig's cache hold what they
// allocate from thread-local storage, which the leak checker cannot scan
// here (the sanitizer tree runs without intercepting TLS look-ups), so
// their blocks would count as leaked after every input that draws a label.
extern "C" const char* __lsan_default_suppressions() { return "leak:swrast_dri.so\nleak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  markup_xml_fuzz::Host();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  markup_xml_fuzz::Run(data, size);
  return 0;
}
