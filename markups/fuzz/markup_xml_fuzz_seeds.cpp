// Writes the seed corpus of the markup_xml fuzz target into the folder
// given: a scene of every markup kind, each with the children the kinds
// read (points, vectors, texts, colour, font, link, times), and the same
// scene with a state for each markup, written by the markups' own writer
// after a graph read them.
//
//   markup_xml_fuzz_seeds <folder>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "markups/host/ombra_host.h"
#include "markups/iks_markup.h"
#include "markups/src/markup_graph.h"
#include "markups/src/module_state.h"
#include "platform/com/apartment.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"

namespace {

// Each name serves twice, as the TYPE attribute of the element and as the name of its seed file,
// so it must be valid in both places.
constexpr const char* kTypes[] = {"note",      "distance",       "3ptangle",     "note2d",
                                  "vertex",    "3ptcircle",      "boundbox",     "massproperties",
                                  "sceneextents", "2ptdraftangle", "freeedge"};

// Every type gets the same children, so one body serves all kinds and a reader meets children it
// may not use. The values agree with each other: FIRST and SECOND lie 5 apart (3, 4, 0), and the 2
// by 3 by 4 box has volume 24, area 2 * (6 + 8 + 12) = 52 and centre 1, 1.5, 2. The type goes in
// unescaped.
std::string Element(const char* type, int n) {
  return std::string("<ks:MARKUP xmlns:ks=\"http://www.orvane.com/kestrane\" TYPE=\"") + type + "\" ID=\"m" +
         std::to_string(n) +
         "\" VISIBLE=\"True\" TRANSPARENCY=\"0.25\" UNITS=\" mm\" DECIMALS=\"2\">"
         "<ks:A HREF=\"http://example.com/?a=1&amp;b=2\"/><ks:COLOR LABEL=\"0.2 0.4 0.6\"/>"
         "<ks:FONT NAME=\"DejaVu Sans\" SIZE=\"12\"/><ks:XTEXT>{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\f0\\fs20 Hello}}"
         "</ks:XTEXT><ks:XLINE>second</ks:XLINE><ks:CREATOR>ann</ks:CREATOR>"
         "<ks:FIRST>0 0 0</ks:FIRST><ks:SECOND>3 4 0</ks:SECOND><ks:VERTEX>1 1 1</ks:VERTEX>"
         "<ks:POINT1>0 0 0</ks:POINT1><ks:POINT2>1 0 0</ks:POINT2><ks:POINT3>0 1 0</ks:POINT3>"
         "<ks:POINT>1 2 3</ks:POINT><ks:POINT3D>1 2 3</ks:POINT3D><ks:BASEVECTOR>1 0 0</ks:BASEVECTOR>"
         "<ks:UPVECTOR>0 1 0</ks:UPVECTOR><ks:DIRECTION>0 0 1</ks:DIRECTION><ks:POSITION>1 1 0</ks:POSITION>"
         "<ks:TEXT>a note</ks:TEXT><ks:RTFTEXT>{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\f0\\fs20 Rich \\'c3\\'a9}}</ks:RTFTEXT>"
         "<ks:MINPOINT>0 0 0</ks:MINPOINT><ks:MAXPOINT>2 3 4</ks:MAXPOINT><ks:POSITIONX>1 0 0</ks:POSITIONX>"
         "<ks:POSITIONY>0 1 0</ks:POSITIONY><ks:POSITIONZ>0 0 1</ks:POSITIONZ><ks:VOLUME>24</ks:VOLUME>"
         "<ks:SURFAREA>52</ks:SURFAREA><ks:CENTERMASS>1 1.5 2</ks:CENTERMASS>"
         "<ks:EDGEPOINTS><ks:POINT3D>0 0 0</ks:POINT3D><ks:POINT3D>1 0 0</ks:POINT3D></ks:EDGEPOINTS>"
         "</ks:MARKUP>";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: markup_xml_fuzz_seeds <folder>\n");
    return 2;
  }
  // The last argument 0 keeps a value already in the environment, so a caller can point the run at
  // another registry root.
  setenv("KESTRANE_REGISTRY_ROOT", KS_FUZZ_REGISTRY_ROOT, 0);
  ks::ComInit com;
  ombra::OmbraHost host;
  std::string error;
  if (!host.Start(64, 48, error)) {
    std::fprintf(stderr, "markup_xml_fuzz_seeds: the host does not start: %s\n", error.c_str());
    return 1;
  }
  std::string scene, states;
  int n = 0;
  for (const char* type : kTypes) {
    ks::ComPtr<IUnknown> read;
    // The number goes up before the read, so a type that does not read still uses up its ID. Such
    // a type is reported and left out, and the exit code can still be 0.
    if (host.Graph()->CreateMarkupXML(ks::Bstr::FromUtf8(Element(type, ++n)), read.Put()) != S_OK || !read) {
      std::fprintf(stderr, "markup_xml_fuzz_seeds: a %s markup does not read\n", type);
      continue;
    }
    ks::ComPtr<IKS_Markup> markup;
    read->QueryInterface(ks::IidOf<IKS_Markup>(), markup.PutVoid());
    ks::Bstr xml;
    // A markup that was read but cannot be written back ends the run, and scene.xml is then not
    // written.
    if (!markup || markup->GetXMLFragment(xml.Out()) != S_OK) return 1;
    const std::string text = xml.Utf8();
    scene += text;
    std::string state = text;
    // A state is the markup's element under the name the views give it.
    state.replace(0, state.find(' '), "<MK");
    // Counting from the last "</" leaves the children's closing tags alone. With the opening tag
    // cut at its first space, <ks:MARKUP ID="m1">...</ks:MARKUP> becomes <MK ID="m1">...</MK>,
    // attributes and children kept. Both cuts rely on the writer putting a space after the tag
    // name and closing the element with a tag of its own.
    state.replace(state.rfind("</"), std::string::npos, "</MK>");
    states += state;
    // The stream is a temporary, so the file is closed at the end of the statement. The folder
    // must exist beforehand, since ofstream creates no directories.
    std::ofstream(std::string(argv[1]) + "/" + type + ".xml", std::ios::binary) << "<SCENE>" << text << "</SCENE>";
  }
  std::ofstream(std::string(argv[1]) + "/scene.xml", std::ios::binary) << "<SCENE>" << scene << "</SCENE>";
  std::ofstream(std::string(argv[1]) + "/scene-states.xml", std::ios::binary)
      << "<SCENE>" << scene << states << "</SCENE>";
  return 0;
}
