// The PMI document of a 3D space read and written, each beside libxml2
// doing the document-level work on the same text in the same run:
//   BM_ReadPmiXml/10000   10,000 notes on 100 planes (two leaders and a
//                         proxy each) parsed and read into a 3D space by
//                         AddPMIFromMSXML, against xmlReadMemory of the same
//                         text (counter libxml2_ratio; goal at most 4).
//   BM_WritePmiXml/10000  the same space written by GetPMIMSXMLFragment and
//                         serialised, against xmlDocDumpMemory of the
//                         parsed text (counter libxml2_ratio; goal at most 3);
//                         the first write, on pages the heap has not held
//                         yet, is timed apart (counter cold_ms).
// The peer runs first, as it would in a process of its own: after our runs
// its times depend on the heap they leave. Our runs free a tree of some
// 600,000 small nodes (the DOM the text was read into, the fragment
// written), which glibc merges only at the next large request; each of our
// runs settles the heap inside its own timing (bench/common/warm_heap.h).
// The 3D space and the PMI module come from the build's registry (run from
// the build's bin folder).
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <chrono>
#include <string>

#include "bench/common/brief_run.h"
#include "bench/common/warm_heap.h"
#include "import/sdk3d/sdk3d_ids.h"
#include "import/sdk3d/sdk3d_interfaces.h"
#include "platform/base/wstr.h"
#include "platform/com/bstr.h"
#include "platform/com/com.h"
#include "platform/xml/dom.h"
#include "pmi/iks_pmi.h"

namespace {

using XmlClock = std::chrono::steady_clock;
double XmlSeconds(XmlClock::time_point from) {
  return std::chrono::duration<double>(XmlClock::now() - from).count();
}

std::string Document(int notes) {
  const int planes = 100, perPlane = notes / planes;
  std::string text = "<ks:KS_3DSPACE xmlns:ks=\"http://www.orvane.com/kestrane\" NAME=\"bench\" "
                     "UNITSMULTIPLIER=\"1.00000000\">";
  for (int p = 0; p < planes; ++p) {
    text += "\n\t\t\t<ANNOTATIONPLANE ID=\"" + std::to_string(p + 1) +
            "\" VISIBLE=\"true\" SCALING=\"1.00000000\">\n\t\t\t\t<ORIGIN>0.00000000 0.00000000 " +
            std::to_string(p) +
            ".00000000</ORIGIN>\n\t\t\t\t<XVECTOR>1.00000000 0.00000000 0.00000000</XVECTOR>"
            "\n\t\t\t\t<YVECTOR>0.00000000 1.00000000 0.00000000</YVECTOR>";
    for (int n = 0; n < perPlane; ++n) {
      const std::string id = std::to_string(p * perPlane + n + 1);
      text += "\n\t\t\t\t<PMIMARKUP ID=\"" + id +
              "\" TYPE=\"NOTE\" VISIBLE=\"true\" FRAMETYPE=\"Rectangle\" ANCHORTYPE=\"TopLeft\" "
              "ORIENTATION=\"0.00000000\" R=\"1.00000000\" G=\"1.00000000\" B=\"1.00000000\" NUMLABELSX=\"1\" "
              "NUMLABELSY=\"1\">\n\t\t\t\t<POSITION>" +
              id + ".00000000 2.50000000 0.00000000</POSITION>\n\t\t\t\t<LEADERS>";
      for (int l = 0; l < 2; ++l)
        text += "\n\t\t\t\t\t<LEADER>\n\t\t\t\t\t\t<POINT>1.00000000 2.00000000 3.00000000</POINT>"
                "\n\t\t\t\t\t\t<POINT>4.00000000 5.00000000 6.00000000</POINT></LEADER>";
      text += "</LEADERS>\n\t\t\t\t<GEOPROXYS>\n\t\t\t\t\t<SURFACE GUID=\"{5D7B1C7E-9A3B-4C1D-8E2F-0123456789AB}\" "
              "ELEMENTID=\"" + id + "\"/></GEOPROXYS>\n\t\t\t\t<TEXTDATA>\n\t\t\t\t\t<RTFFRAGMENT HEIGHT=\"3.52700000\" "
              "FONT=\"Arial\" EOL=\"false\">Note " + id + "</RTFFRAGMENT></TEXTDATA></PMIMARKUP>";
    }
    text += "</ANNOTATIONPLANE>";
  }
  return text + "\n</ks:KS_3DSPACE>\n";
}

ks::ComPtr<IKS_3DSpace> NewSpace() {
  ks::ComPtr<IKS_3DSpace> space;
  CoCreateInstance(CLSID_KS_3DSpace, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_3DSpace>(), space.PutVoid());
  return space;
}

// The text parsed and read into a new space; the space.
ks::ComPtr<IKS_3DSpace> Read(const ks::Bstr& text) {
  ks::ComPtr<IKsXmlDocument> doc;
  KsXmlCreateDocument(doc.Put());
  VARIANT_BOOL ok = VARIANT_FALSE;
  doc->loadXML(text, &ok);
  ks::ComPtr<IKsXmlElement> root;
  doc->get_documentElement(root.Put());
  ks::ComPtr<IKS_3DSpace> space = NewSpace();
  if (space && root) space->AddPMIFromMSXML(reinterpret_cast<IDispatch*>(static_cast<IUnknown*>(root.Get())));
  return space;
}

size_t Write(IKS_3DSpace* space) {
  IDispatch* slot = nullptr;
  space->GetPMIMSXMLFragment(&slot);
  if (!slot) return 0;
  ks::ComPtr<IKsXmlNode> node;
  reinterpret_cast<IUnknown*>(slot)->QueryInterface(ks::IidOf<IKsXmlNode>(), node.PutVoid());
  reinterpret_cast<IUnknown*>(slot)->Release();
  ks::Bstr xml;
  if (node) node->get_xml(xml.Out());
  return ks::BstrView(xml.Get()).size();
}

xmlChar* Dump(xmlDocPtr doc) {
  xmlChar* out = nullptr;
  int size = 0;
  xmlDocDumpMemory(doc, &out, &size);
  return out;
}

xmlDocPtr Parse(const std::string& text) {
  return xmlReadMemory(text.data(), int(text.size()), nullptr, "UTF-8", XML_PARSE_NONET);
}

// The peer's runs, the first untimed (fresh pages), what each makes freed
// outside its timing: their total seconds.
template <class Make, class Drop>
double PeerSeconds(int64_t runs, const Make& make, const Drop& drop) {
  drop(make());
  ks::bench::SettleHeap();
  double seconds = 0;
  for (int64_t i = 0; i < runs; ++i) {
    const auto start = XmlClock::now();
    auto* made = make();
    seconds += XmlSeconds(start);
    drop(made);
    ks::bench::SettleHeap();
  }
  return seconds;
}

void BM_ReadPmiXml(benchmark::State& state) {
  ks::bench::WarmHeap warm;
  ks::ComInit com;
  const std::string text = Document(int(state.range(0)));
  const ks::Bstr wide(ks::ToUtf16(text));
  const double peer = PeerSeconds(state.max_iterations, [&] { return Parse(text); }, xmlFreeDoc);
  Read(wide);  // loads the servers outside the timing
  ks::bench::SettleHeap();
  double ours = 0;
  for (auto _ : state) {
    const auto start = XmlClock::now();
    ks::ComPtr<IKS_3DSpace> space = Read(wide);
    ks::bench::SettleHeap();  // merging the DOM the read freed is the read's
    const double read = XmlSeconds(start);
    benchmark::DoNotOptimize(space.Get());
    space = nullptr;
    ks::bench::SettleHeap();
    ours += read;
    state.SetIterationTime(read);
  }
  state.counters["libxml2_ratio"] = ours / peer;
}

void BM_WritePmiXml(benchmark::State& state) {
  ks::bench::WarmHeap warm;
  ks::ComInit com;
  const std::string text = Document(int(state.range(0)));
  ks::ComPtr<IKS_3DSpace> space = Read(ks::Bstr(ks::ToUtf16(text)));
  xmlDocPtr doc = Parse(text);
  ks::bench::SettleHeap();
  const double peer = PeerSeconds(state.max_iterations, [&] { return Dump(doc); }, xmlFree);
  xmlFreeDoc(doc);
  ks::bench::SettleHeap();
  auto start = XmlClock::now();
  Write(space.Get());
  ks::bench::SettleHeap();
  state.counters["cold_ms"] = XmlSeconds(start) * 1e3;
  double ours = 0;
  for (auto _ : state) {
    start = XmlClock::now();
    benchmark::DoNotOptimize(Write(space.Get()));
    ks::bench::SettleHeap();  // merging the fragment the write freed is the write's
    const double written = XmlSeconds(start);
    ours += written;
    state.SetIterationTime(written);
  }
  state.counters["libxml2_ratio"] = ours / peer;
}

}  // namespace

BENCHMARK(BM_ReadPmiXml)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(3));
BENCHMARK(BM_WritePmiXml)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(3));
