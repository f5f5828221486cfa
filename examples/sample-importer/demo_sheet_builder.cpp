/*
 * Builds a drawing from the sheet statements: layers go into a paper space, and polylines, arcs,
 * ellipses and texts go into the layer named last. Both public functions start from Statements,
 * which strips comments and blank lines but keeps the line numbers for messages.
 * LooksLikeDemoSheet decides whether a file is a drawing at all, and BuildDemoSheet relies on that
 * answer, as it does not check the first line itself. A failing statement ends the build and
 * leaves what was added before it in the paper space.
 */
#include "examples/sample-importer/demo_sheet_builder.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <sstream>
#include <vector>

#include "import/sdkapp/ks_importersdk_ids.h"
#include "platform/base/wstr.h"
#include "platform/com/activation.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"

namespace demo {
namespace {

// False for a word that is not wholly a number, for values out of range and at the end of the
// line; the polyline loop uses the last case to stop.
bool ReadSheetNumber(std::istringstream& in, double& value) {
  std::string word;
  if (!(in >> word)) return false;
  errno = 0;
  char* end = nullptr;
  value = std::strtod(word.c_str(), &end);
  return errno == 0 && end && *end == 0 && std::isfinite(value) && std::abs(value) < 1e12;
}

// A failed creation shows only as an empty pointer, which callers have to test before use.
template <class I>
ks::ComPtr<I> Make(const CLSID& clsid) {
  ks::ComPtr<I> out;
  CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<I>(), out.PutVoid());
  return out;
}

bool Add(IKS_Layer& layer, IDispatch* drawable) {
  ks::ComPtr<IKS_Drawables> d;
  if (!drawable || FAILED(layer.get_Drawables(d.Put())) || !d) return false;
  VARIANT v;
  VariantInit(&v);
  // The VARIANT merely borrows the pointer: no reference is added for it, so it must not be
  // cleared with VariantClear, which would release one.
  v.vt = VT_DISPATCH;
  v.pdispVal = drawable;
  return SUCCEEDED(d->Add(v));
}

// The statements of the file without comments and blank lines, numbered.
std::vector<std::pair<int, std::string>> Statements(const std::string& path) {
  std::vector<std::pair<int, std::string>> out;
  std::ifstream in(path);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    // Cuts at a "#" anywhere in the line, so a name or a text cannot contain one.
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    // With a blank second line, the statement on the third is stored as number 3, at index 1.
    out.emplace_back(n, line);
  }
  return out;
}

}  // namespace

bool LooksLikeDemoSheet(const std::string& path) {
  const auto s = Statements(path);
  if (s.size() < 2 || s[0].second.rfind("ksdemo 1", 0) != 0) return false;
  // The first statement that is not a dependency ("uses FILE").
  for (size_t i = 1; i < s.size(); ++i) {
    std::istringstream in(s[i].second);
    std::string word;
    if (!(in >> word)) return false;
    if (word != "uses") return word == "sheet";
  }
  // Nothing but dependencies follows the first line, so the file is not taken for a drawing.
  return false;
}

bool BuildDemoSheet(const std::string& path, IKS_PaperSpace& paper, std::string& message) {
  const auto statements = Statements(path);
  ks::ComPtr<IKS_Layers> layers;
  if (FAILED(paper.get_Layers(layers.Put())) || !layers) {
    message = "the paper space has no layers";
    return false;
  }
  ks::ComPtr<IKS_Layer> layer;
  // Index 0 is the "ksdemo 1" line.
  for (size_t i = 1; i < statements.size(); ++i) {
    const auto& [number, text] = statements[i];
    std::istringstream in(text);
    std::string word;
    in >> word;
    // Returns false so that a branch can set the message and leave in one statement.
    const auto fail = [&, n = number](const std::string& why) {
      message = "line " + std::to_string(n) + ": " + why;
      return false;
    };
    if (word == "sheet") {
      std::string name;
      if (!(in >> name)) return fail("a sheet needs a name");
      paper.put_Name(ks::Bstr::FromUtf8(name));
    } else if (word == "layer") {
      std::string name, flag;
      if (!(in >> name)) return fail("a layer needs a name");
      layer = Make<IKS_Layer>(CLSID_KS_Layer);
      if (!layer) return fail("no layer could be made");
      layer->put_Name(ks::Bstr::FromUtf8(name));
      if ((in >> flag) && flag == "hidden") layer->put_Visible(VARIANT_FALSE);
      VARIANT v;
      VariantInit(&v);
      v.vt = VT_DISPATCH;
      v.pdispVal = layer.Get();
      // The layer joins the paper space while still empty; later drawables reach it through the
      // layer pointer, which stays until the next "layer" line.
      if (FAILED(layers->Add(v))) return fail("the layer could not be added");
    } else if (!layer) {
      // Tested ahead of the drawables because their branches dereference layer.
      return fail("\"" + word + "\" before any layer");
    } else if (word == "polyline") {
      ks::ComPtr<IKS_Polyline2D> line = Make<IKS_Polyline2D>(CLSID_KS_Polyline2D);
      double x, y;
      int points = 0;
      // Reads points in pairs: "0 0 10 0 10 5" adds three, while "0 0 10" fails because the second
      // point has no y.
      while (line && ReadSheetNumber(in, x)) {
        if (!ReadSheetNumber(in, y)) return fail("a point needs x and y");
        line->Add({x, y, 0});
        ++points;
      }
      if (points < 2 || !Add(*layer, line.Get())) return fail("a polyline needs two points");
    } else if (word == "arc") {
      double v[7];
      // Filled in the order of the statement: "arc 0 0 5 5 0 0 5" is the quarter circle of radius
      // 5 around the origin from (5, 0) to (0, 5).
      for (double& d : v)
        if (!ReadSheetNumber(in, d)) return fail("an arc needs CX CY R SX SY EX EY");
      ks::ComPtr<IKS_Arc2D> arc = Make<IKS_Arc2D>(CLSID_KS_Arc2D);
      if (!arc) return fail("no arc could be made");
      arc->put_Origin({v[0], v[1], 0});
      arc->put_Radius(v[2]);
      arc->put_StartPoint({v[3], v[4], 0});
      arc->put_EndPoint({v[5], v[6], 0});
      if (!Add(*layer, arc.Get())) return fail("the arc could not be added");
    } else if (word == "ellipse") {
      double v[5];
      for (double& d : v)
        if (!ReadSheetNumber(in, d)) return fail("an ellipse needs CX CY A B ANGLE");
      ks::ComPtr<IKS_Ellipse2D> e = Make<IKS_Ellipse2D>(CLSID_KS_Ellipse2D);
      if (!e) return fail("no ellipse could be made");
      // Radians for cos and sin only; the axis angle below is passed on in degrees. "ellipse 10 20
      // 4 2 90" starts at (10, 24), the end of its turned major axis.
      const double turn = v[4] * std::numbers::pi / 180;
      const _KS_PointStruct start{v[0] + v[2] * std::cos(turn), v[1] + v[2] * std::sin(turn), 0};
      e->put_Origin({v[0], v[1], 0});
      e->put_MajorRadius(v[2]);
      e->put_MinorRadius(v[3]);
      e->put_MajorAxisAngle(v[4]);
      e->put_StartPoint(start);
      // Start and end are the same point, which stands for the whole ellipse.
      e->put_EndPoint(start);
      if (!Add(*layer, e.Get())) return fail("the ellipse could not be added");
    } else if (word == "text") {
      double x, y, h;
      if (!ReadSheetNumber(in, x) || !ReadSheetNumber(in, y) || !ReadSheetNumber(in, h)) return fail("a text needs X Y H TEXT");
      std::string rest;
      std::getline(in, rest);
      // getline leaves the blank after the height at the front; leading blanks are dropped, those
      // inside the text stay.
      const size_t first = rest.find_first_not_of(' ');
      rest = first == std::string::npos ? "" : rest.substr(first);
      std::string lines;
      for (size_t i = 0; i < rest.size(); ++i) {
        // Turns a backslash followed by "n" into one line break and skips both characters; any
        // other backslash is kept. The length test keeps a backslash at the very end from being
        // paired with a character beyond the text.
        if (rest[i] == '\\' && i + 1 < rest.size() && rest[i + 1] == 'n') {
          lines.push_back('\n');
          ++i;
        } else {
          lines.push_back(rest[i]);
        }
      }
      rest = std::move(lines);
      ks::ComPtr<IKS_Text2D> t = Make<IKS_Text2D>(CLSID_KS_Text2D);
      ks::ComPtr<IKS_Text2DAppearance> look = Make<IKS_Text2DAppearance>(CLSID_KS_Text2DAppearance);
      if (!t || !look) return fail("no text could be made");
      t->put_Text(ks::Bstr::FromUtf8(rest));
      t->put_Origin({x, y, 0});
      look->put_FontName(ks::Bstr(u"Arial"));
      look->put_PointHeight(h);
      ks::ComPtr<IKS_Appearance> appearance;
      look->QueryInterface(ks::IidOf<IKS_Appearance>(), appearance.PutVoid());
      ks::ComPtr<IKS_Drawable> drawable;
      t->QueryInterface(ks::IidOf<IKS_Drawable>(), drawable.PutVoid());
      // If either interface is missing, the text is still added, but without this font and height.
      if (drawable && appearance) drawable->put_Appearance(appearance.Get());
      if (!Add(*layer, t.Get())) return fail("the text could not be added");
    } else if (word == "uses") {
      // A dependency, for IDependencyImporter: nothing to draw.
    } else {
      return fail("unknown statement \"" + word + "\"");
    }
  }
  return true;
}

}  // namespace demo
