// Writes the seed corpus of the pmi_xml fuzz target into the folder given:
// planes of every annotation kind, with leaders, geometry proxies, texts
// of several runs, frames, rows and fields, each read by a plane and saved
// by the plane's own writer.
//
//   pmi_xml_fuzz_seeds <folder>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/xml/dom.h"
#include "pmi/fuzz/pmi_classes_in_process.h"
#include "pmi/iks_pmi.h"
#include "pmi/pmi_ids.h"

namespace {

// Shared by every markup below, so each annotation kind is read with the same children. The first
// leader has two points and the second, an empty LEADER element, has none; keeping that one puts a
// leader without points into the corpus.
constexpr const char* kLeaders =
    "<LEADERS><LEADER><POINT>1 2 3</POINT><POINT>4 5 6</POINT></LEADER><LEADER/></LEADERS>"
    "<GEOPROXYS><SURFACE GUID=\"{0A1B2C3D-0000-4000-8000-000000000001}\" ELEMENTID=\"5\"/></GEOPROXYS>";

// Wraps two runs in the named element: the first ends its line, the second does not. A height of
// 3.527 is ten points of 0.3527 mm; 5 is about 14.18 points, so it cannot be kept as whole points
// and is saved changed. The body goes in unescaped, so it must already be valid XML text.
std::string Text(const char* element, const char* body) {
  return std::string("<") + element + "><RTFFRAGMENT HEIGHT=\"3.527\" FONT=\"Arial\" EOL=\"true\">" + body +
         "</RTFFRAGMENT><RTFFRAGMENT HEIGHT=\"5\" FONT=\"Arial\" EOL=\"false\">B</RTFFRAGMENT></" + element + ">";
}

// `attributes` lands inside the start tag and `children` after the position and leaders. ID is 3
// for every markup, so the last sample holds three annotations with the same ID.
std::string Markup(const char* type, const std::string& attributes, const std::string& children) {
  return std::string("<PMIMARKUP ID=\"3\" TYPE=\"") + type +
         "\" VISIBLE=\"true\" FRAMETYPE=\"Rectangle\" ANCHORTYPE=\"MiddleCenter\" ORIENTATION=\"0.5\" R=\"1\" "
         "G=\"0\" B=\"0.5\" NUMLABELSX=\"2\" NUMLABELSY=\"1\" " +
         attributes + "><POSITION>10 20 0</POSITION>" + kLeaders + children + "</PMIMARKUP>";
}

std::string Plane(const std::string& annotations) {
  return "<ANNOTATIONPLANE ID=\"1\" VISIBLE=\"true\" SCALING=\"1.5\"><ORIGIN>0 0 0</ORIGIN><XVECTOR>1 0 0</XVECTOR>"
         "<YVECTOR>0 1 0</YVECTOR><PARTLINK GUID=\"{0A1B2C3D-0000-4000-8000-000000000002}\" ELEMENTID=\"2\"/>" +
         annotations + "</ANNOTATIONPLANE>";
}

// The order here gives the file numbers: the empty plane becomes plane-1.xml and the mixed plane
// plane-7.xml. A sample put in the middle renumbers those after it.
const std::string kSamples[] = {
    Plane(""),
    Plane(Markup("NOTE", "", Text("TEXTDATA", "Note"))),
    Plane(Markup("DATUM", "DATUMTYPE=\"Reference\" MODIFIER=\"Diameter\"", Text("TEXTDATA", "A"))),
    Plane(Markup("DIMENSION",
                 "MAINVALUETYPE=\"1\" DIMTYPE=\"Radius\" VALUE=\"12.25\" DIMORIENTATION=\"Parallel\" "
                 "SHOWVALUE=\"true\" REVERSAL=\"3\" ACCURACY=\"2\" OFFSET=\"0.5\"",
                 "<EXT1 BLANKING=\"1\" OVERRUN=\"2\" SHOW=\"true\"/><EXT2 BLANKING=\"0.5\" OVERRUN=\"0.25\" "
                 "SHOW=\"false\"/>" +
                     Text("BEFORETEXT", "R") + Text("AFTERTEXT", "max"))),
    Plane(Markup("FCF", "",
                 "<ROW TYPE=\"Position\" VALUETYPE=\"Diameter\" MODIFIER=\"MAX\">" + Text("VALUE", "0.1") +
                     "<PRIMARYDATUM MODIFIER=\"MIN\">" + Text("VALUE", "A") + "</PRIMARYDATUM></ROW>"
                     "<ROW TYPE=\"Flatness\" VALUETYPE=\"None\" MODIFIER=\"None\">" +
                     Text("VALUE", "0.05") + "</ROW>")),
    Plane(Markup("SURFACEFINISH", "LAY=\"Circular\" ROUGHNESS=\"MachiningRequired\" CONTACTAREA=\"SurfaceTexture\"",
                 Text("FIELD1", "1.6") + Text("FIELD4", "Ra"))),
    Plane(Markup("NOTE", "", Text("TEXTDATA", "one")) + Markup("DATUM", "DATUMTYPE=\"Target\"", "") +
          Markup("DIMENSION", "DIMTYPE=\"Linear\" VALUE=\"3\"", "")),
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pmi_xml_fuzz_seeds <folder>\n");
    return 2;
  }
  // Declared before `classes`, so it is destroyed after it: the class objects are revoked while
  // COM is still initialised on this thread.
  ks::ComInit com;
  const pmi_fuzz::InProcessPmiClasses classes;
  int written = 0;
  for (const std::string& sample : kSamples) {
    ks::ComPtr<IKsXmlDocument> doc;
    KsXmlCreateDocument(doc.Put());
    VARIANT_BOOL ok = VARIANT_FALSE;
    doc->loadXML(ks::Bstr::FromUtf8(sample).Get(), &ok);
    ks::ComPtr<IKsXmlElement> root;
    if (ok == VARIANT_TRUE) doc->get_documentElement(root.Put());
    ks::ComPtr<IKS_AnnotationPlane> plane;
    CoCreateInstance(CLSID_KS_AnnotationPlane, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_AnnotationPlane>(),
                     plane.PutVoid());
    IDispatch* slot = nullptr;
    // The tests run left to right, so root and plane are known to be set before they are used. The
    // root travels as an IUnknown in an IDispatch slot.
    if (!root || !plane ||
        plane->LoadFromMSXML(reinterpret_cast<IDispatch*>(static_cast<IUnknown*>(root.Get()))) != S_OK ||
        plane->GetMSXMLFragment(&slot) != S_OK || !slot) {
      std::fprintf(stderr, "pmi_xml_fuzz_seeds: sample %d does not read and write\n", written + 1);
      return 1;
    }
    ks::ComPtr<IKsXmlNode> node;
    reinterpret_cast<IUnknown*>(slot)->QueryInterface(ks::IidOf<IKsXmlNode>(), node.PutVoid());
    // The query above gave `node` its own reference, so the one that came with the slot is given
    // back here. The call goes through IUnknown because the slot need not hold a real IDispatch.
    reinterpret_cast<IUnknown*>(slot)->Release();
    ks::Bstr xml;
    if (!node || FAILED(node->get_xml(xml.Out()))) return 1;
    // The number goes up before it is used, so names start at 1. The folder must already exist,
    // since ofstream creates no directories; the temporary stream closes at the end of this
    // statement.
    std::ofstream(std::string(argv[1]) + "/plane-" + std::to_string(++written) + ".xml", std::ios::binary)
        << xml.Utf8();
  }
  return 0;
}
