// The views section of the scene description: 500 views of 100 explicit
// geometry entries each, read into the control (BM_ReadViews/500) and
// written from it (BM_WriteViews/500), against the XML layer alone on the
// same document in the same run: loading it and walking every element,
// attribute and text (read), or saving it (write). Goals: xml_ratio at
// most 4 (read) and at most 3 (write). The write also prints dom_ratio:
// against the XML layer building the same document element by element,
// saving it and letting it go, the floor of any writer over the DOM.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/common/bench_folder.h"
#include "bench/common/brief_run.h"
#include "bench/common/build_tree_environment.h"
#include "bench/common/host_window.h"
#include "platform/com/bstr.h"
#include "platform/com/com.h"
#include "platform/com/comobject.h"
#include "platform/com/control_site.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "utility/vel_xml_serializer.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/scenexml/xml_document.h"
#include "viewer3d/src/control/orbis.h"

namespace {

using Clock = std::chrono::steady_clock;

double ViewsXmlSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// One control hosted headless for the whole run, with 100 named nodes.
struct ViewsXmlSession {
  ViewsXmlSession() {
    // Set before the control exists, because its start-up depends on this environment.
    ks::bench::UseBuildTreeEnvironment();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    host = ks::bench::NewHostWindow(640, 480);
    control = ks::MakeComObject<Orbis>();
    site = ks::MakeComObject<ks::ControlSite>(host, RECT{0, 0, 640, 480});
    site->Attach(control->Identity());
    if (!control->IsInitialized() || !control->SceneLink()) {
      failure = "the control did not initialise";
      return;
    }
    // The names N0 to N99 match the ids //N0 to //N99 in the document's geometry entries, so each
    // entry refers to a node that exists. Change the two loops together.
    for (int i = 0; i < 100; ++i)
      control->SceneLink()->CreateNamedAssembly((u"N" + ks::ToUtf16(std::to_string(i))).c_str());
    document = folder.File("views.xml");
    std::ofstream out(document);
    out << "<?xml version='1.0'?><ks:OXSCENE xmlns:ks='http://www.orvane.com/kestrane'>";
    for (int v = 0; v < 500; ++v) {
      // The eye's last coordinate is v + 3, from 3 for V0 to 502 for V499, so no two views share a
      // camera.
      out << "<ks:PSTATE xmlns:ks='http://www.orvane.com/kestrane' ID='V" << v << "'><ks:CAMERA><ks:PROJ>Perspective"
          << "</ks:PROJ><ks:TARGET>0.00000000 0.00000000 0.00000000</ks:TARGET><ks:EYE>1.00000000 2.00000000 "
          << v + 3 << ".00000000</ks:EYE><ks:VUV>0.00000000 1.00000000 0.00000000</ks:VUV><ks:ZOOMFACTOR>1.00000000"
          << "</ks:ZOOMFACTOR></ks:CAMERA><ks:CREATOR>bench</ks:CREATOR><ks:LASTCHANGER>bench</ks:LASTCHANGER>"
          << "<ks:LASTCHANGETIME>Thu 01 15 10:00:00 2009</ks:LASTCHANGETIME><ks:CREATIONTIME>Thu 01 15 10:00:00 2009"
          << "</ks:CREATIONTIME><ks:GEOSTATE xmlns:ks='http://www.orvane.com/kestrane'>";
      // Each matrix is the identity with e in the thirteenth of its sixteen numbers, the first of
      // the last row, which moves node e by e along x. Over all views this makes 50,000 entries.
      for (int e = 0; e < 100; ++e)
        out << "<ks:GEOMETRY ID='//N" << e << "' TRANSPARENCY='0.25000000' HIDE='false' SHADING='Smooth' "
            << "EXTCOLOR='0.10000000 0.20000000 0.30000000'><ks:TMATRIX>1.0000 0.0000 0.0000 0.0000 0.0000 1.0000 "
            << "0.0000 0.0000 0.0000 0.0000 1.0000 0.0000 " << e << ".0000 0.0000 0.0000 1.0000</ks:TMATRIX>"
            << "</ks:GEOMETRY>";
      out << "</ks:GEOSTATE></ks:PSTATE>";
    }
    // The stream is local to the constructor, so it is flushed and closed on return, before Load
    // can open the file.
    out << "</ks:OXSCENE>";
  }

  // Parses the file into a new document on every call. Null comes back both when no document could
  // be created and when loading did not report success, since `ok` starts false.
  ks::ComPtr<IKsXmlDocument> Load() const {
    ks::ComPtr<IKsXmlDocument> doc;
    VARIANT_BOOL ok = VARIANT_FALSE;
    if (CreateXmlDocument(doc.Put())) doc->load(ks::Bstr(ks::ToUtf16(document).c_str()), &ok);
    return ok == VARIANT_TRUE ? doc : nullptr;
  }

  ks::bench::BenchFolder folder;
  std::string document;
  std::string failure;
  HWND host = nullptr;
  ks::ComPtr<Orbis> control;
  ks::ComPtr<ks::ControlSite> site;
};

// Both benchmarks share this session, so the views that reading leaves in the control are still
// there when writing begins.
ViewsXmlSession& ViewsXmlTheSession() {
  static ViewsXmlSession* session = new ViewsXmlSession;  // outlives the benchmarks
  return *session;
}

// Every element's name, attributes and text, depth first.
size_t ViewsXmlWalk(IKsXmlNode* node) {
  // Counts the node itself; the recursion adds its element descendants. For the generated document
  // the root's total is 1 + 500 x 212 = 106,001, as a view holds 12 elements of its own and two
  // for each of its 100 entries.
  size_t seen = 1;
  ks::Bstr name, text;
  node->get_nodeName(name.Out());
  ks::ComPtr<IKsXmlElement> element;
  if (SUCCEEDED(node->QueryInterface(ks::IidOf<IKsXmlElement>(), element.PutVoid())) && element) {
    LONG count = 0;
    element->get_attributeCount(&count);
    for (LONG i = 0; i < count; ++i) {
      ks::Bstr key, value;
      element->getAttributeAt(i, key.Out(), value.Out());
    }
  }
  ks::ComPtr<IKsXmlNodeList> children;
  node->get_childNodes(children.Put());
  LONG count = 0;
  if (children) children->get_length(&count);
  // Text is fetched only from a node with exactly one child. That covers leaves such as ks:TARGET,
  // and also ks:GEOMETRY, whose one child is its matrix; nodes with several children are passed
  // over.
  if (count == 1) node->get_text(text.Out());
  for (LONG i = 0; i < count; ++i) {
    ks::ComPtr<IKsXmlNode> child;
    children->get_item(i, child.Put());
    LONG type = 0;
    // Type 1 is an element in the DOM. Text nodes are not descended into, as their content was
    // read through the parent.
    if (child && SUCCEEDED(child->get_nodeType(&type)) && type == 1) seen += ViewsXmlWalk(child.Get());
  }
  return seen;
}

void BM_ReadViews(benchmark::State& state) {
  ViewsXmlSession& s = ViewsXmlTheSession();
  if (!s.failure.empty()) return state.SkipWithError(s.failure.c_str());
  double ours = 0, xml = 0;
  for (auto _ : state) {
    // Dropping the previous pass's views happens before the clock starts, so it is not charged to
    // reading, and the check after the loop sees the last pass alone.
    s.control->DiscardViews(false);
    Clock::time_point start = Clock::now();
    ks::ComPtr<IKsXmlDocument> doc = s.Load();
    ks::ComPtr<IKsXmlElement> root;
    if (doc) doc->get_documentElement(root.Put());
    if (root) s.control->ReadSceneViews(nullptr, root.Get());
    // The clock is read while `doc` is still held. It and `plain` are released at the end of the
    // iteration, so neither side pays for letting its document go.
    const double one = ViewsXmlSince(start);
    ours += one;
    state.SetIterationTime(one);
    start = Clock::now();
    ks::ComPtr<IKsXmlDocument> plain = s.Load();
    ks::ComPtr<IKsXmlElement> plainRoot;
    if (plain) plain->get_documentElement(plainRoot.Put());
    // The walk's count has no other use; handing it to DoNotOptimize keeps the compiler from
    // discarding the result.
    if (plainRoot) benchmark::DoNotOptimize(ViewsXmlWalk(plainRoot.Get()));
    xml += ViewsXmlSince(start);
  }
  // A run that read too few views would look fast, so it is reported as an error instead of a
  // ratio.
  if (s.control->Views().size() != 500) return state.SkipWithError("the views were not all read");
  state.counters["xml_ratio"] = xml > 0 ? ours / xml : 0;
  state.counters["xml_ms"] = 1000 * xml / double(state.iterations());
}
// The argument only labels the result: the body does not read it, and the document always holds
// 500 views.
BENCHMARK(BM_ReadViews)->Arg(500)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(5));

// A copy of `from` under `parent` made by the DOM calls a writer makes:
// each element created, its attributes set, its text added, appended.
void ViewsXmlRebuild(IKsXmlDocument* doc, IKsXmlNode* from, IKsXmlNode* parent) {
  ks::Bstr name, uri;
  from->get_nodeName(name.Out());
  from->get_namespaceURI(uri.Out());
  ks::ComPtr<IKsXmlElement> made;
  // An element that cannot be created is left out together with everything below it.
  if (FAILED(doc->createElementNS(name.Get(), uri.Get(), made.Put())) || !made) return;
  ks::ComPtr<IKsXmlElement> element;
  if (SUCCEEDED(from->QueryInterface(ks::IidOf<IKsXmlElement>(), element.PutVoid())) && element) {
    LONG count = 0;
    element->get_attributeCount(&count);
    for (LONG i = 0; i < count; ++i) {
      ks::Bstr key, value;
      element->getAttributeAt(i, key.Out(), value.Out());
      made->setAttribute(key.Get(), value.Get());
    }
  }
  ks::ComPtr<IKsXmlNodeList> children;
  from->get_childNodes(children.Put());
  LONG count = 0;
  if (children) children->get_length(&count);
  for (LONG i = 0; i < count; ++i) {
    ks::ComPtr<IKsXmlNode> child;
    children->get_item(i, child.Put());
    LONG type = 0;
    if (!child || FAILED(child->get_nodeType(&type))) continue;
    // Whatever is not an element is copied as a text node, which suits the generated document
    // because it holds only elements and text.
    if (type == 1) {
      ViewsXmlRebuild(doc, child.Get(), made.Get());
    } else {
      ks::Bstr text;
      child->get_text(text.Out());
      ks::ComPtr<IKsXmlNode> node;
      if (SUCCEEDED(doc->createTextNode(text.Get(), node.Put())) && node) made->appendChild(node.Get(), nullptr);
    }
  }
  // The element is attached after its children are complete, so the tree is joined from the leaves
  // upwards. A null parent marks the root, which becomes the document element last of all.
  if (parent)
    parent->appendChild(made.Get(), nullptr);
  else
    doc->putref_documentElement(made.Get());
}

void BM_WriteViews(benchmark::State& state) {
  ViewsXmlSession& s = ViewsXmlTheSession();
  if (!s.failure.empty()) return state.SkipWithError(s.failure.c_str());
  // Reading normally leaves the 500 views behind; when a filter runs this benchmark alone, they
  // are loaded here, untimed.
  if (s.control->Views().size() != 500) {
    s.control->DiscardViews(false);
    ks::ComPtr<IKsXmlDocument> doc = s.Load();
    ks::ComPtr<IKsXmlElement> root;
    if (doc) doc->get_documentElement(root.Put());
    if (root) s.control->ReadSceneViews(nullptr, root.Get());
  }
  const std::u16string ourFile = ks::ToUtf16(s.folder.File("written.xml"));
  const std::u16string plainFile = ks::ToUtf16(s.folder.File("saved.xml"));
  // Loaded once, outside the timing. It serves both as the document saved unchanged and as the
  // source that is copied for the DOM figure.
  ks::ComPtr<IKsXmlDocument> plain = s.Load();
  if (!plain) return state.SkipWithError("the document could not be loaded");
  ks::ComPtr<IKsXmlElement> plainRoot;
  plain->get_documentElement(plainRoot.Put());
  const std::u16string builtFile = ks::ToUtf16(s.folder.File("built.xml"));
  double ours = 0, xml = 0, dom = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    {
      // The inner block ends the serializer's life before the clock is read, so anything its
      // destructor still has to do counts as writing.
      VelXmlSerializer out(ourFile.c_str());
      out.BeginElement(u"ks:OXSCENE", u"http://www.orvane.com/kestrane");
      s.control->WriteViewsXml(out);
      out.EndElement();
    }
    const double one = ViewsXmlSince(start);
    ours += one;
    state.SetIterationTime(one);
    start = Clock::now();
    // Saves a tree that already exists, so building it is not part of this figure; the next step
    // measures that as well.
    plain->save(ks::Bstr(plainFile.c_str()));
    xml += ViewsXmlSince(start);
    start = Clock::now();
    {
      // Declared inside the block so that releasing the whole tree is timed too, unlike in the
      // reading benchmark.
      ks::ComPtr<IKsXmlDocument> built;
      if (CreateXmlDocument(built.Put()) && built && plainRoot) {
        ViewsXmlRebuild(built.Get(), plainRoot.Get(), nullptr);
        built->save(ks::Bstr(builtFile.c_str()));
      }
    }
    dom += ViewsXmlSince(start);
  }
  // Totals of 600 ms for the control, 250 ms for the plain save and 500 ms for the rebuild would
  // give an xml_ratio of 2.4 and a dom_ratio of 1.2.
  state.counters["xml_ratio"] = xml > 0 ? ours / xml : 0;
  state.counters["xml_ms"] = 1000 * xml / double(state.iterations());
  state.counters["dom_ratio"] = dom > 0 ? ours / dom : 0;
  state.counters["dom_ms"] = 1000 * dom / double(state.iterations());
}
BENCHMARK(BM_WriteViews)->Arg(500)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(5));

}  // namespace
