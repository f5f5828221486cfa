/*
 * Turns the statements of a ksdemo file, line by line, into parts, faces, assemblies and instances
 * in a 3D space. BuildDemoModel checks the first line and feeds the others to one Builder, which
 * carries the state between lines: the parts by name, the part that takes faces, and the stack of
 * open assemblies. Order in the file therefore matters: a face needs an open part, and an instance
 * needs its part defined earlier. The first failing statement stops the build, and what was
 * already added to the space stays there.
 */
#include "examples/sample-importer/demo_model_builder.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "platform/com/comptr.h"
#include "platform/com/variant.h"

namespace demo {
namespace {

// Keeps the sizes in SetGrid within a 32-bit long: at 4096 cells a side there are 4097 * 4097 * 3
// = 50,356,227 coordinates and 4096 * 4096 * 6 = 100,663,296 indices.
constexpr long kMaxGrid = 4096;

// Takes a whole word or fails: "12mm" is refused because strtod stops at the "m". errno is zeroed
// first since strtod does not clear it on success. The comparison of value with itself refuses
// NaN, and the 1e12 limit refuses infinities.
bool ReadNumber(std::istringstream& in, double& value) {
  std::string word;
  if (!(in >> word)) return false;
  errno = 0;
  char* end = nullptr;
  value = std::strtod(word.c_str(), &end);
  return errno == 0 && end && *end == 0 && value == value && std::abs(value) < 1e12;
}

// Corners 0 to 3 lie at height 0 and 4 to 7 above them in the same order. With positive sizes each
// side lists its corners counter-clockwise seen from outside, in agreement with its normal, so a
// change to one table must be matched in the other.
void AddBox(IKS_TriMesh& face, double x, double y, double z) {
  const double c[8][3] = {{0, 0, 0}, {x, 0, 0}, {x, y, 0}, {0, y, 0}, {0, 0, z}, {x, 0, z}, {x, y, z}, {0, y, z}};
  const int sides[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}};
  const double normals[6][3] = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {1, 0, 0}, {-1, 0, 0}};
  for (int s = 0; s < 6; ++s) {
    const int* f = sides[s];
    // Splits the four-cornered side along the diagonal from its first to its third corner: {0, 3,
    // 2, 1} becomes 0 3 2 and 0 2 1.
    for (const std::array<int, 3>& t : {std::array{f[0], f[1], f[2]}, std::array{f[0], f[2], f[3]}}) {
      double v[9], n[9];
      for (int k = 0; k < 3; ++k) {
        std::memcpy(v + 3 * k, c[t[k]], sizeof(double) * 3);
        // All three corners get the side's own normal, which keeps the box's edges sharp in
        // shading.
        std::memcpy(n + 3 * k, normals[s], sizeof(double) * 3);
      }
      face.AddTriangleWithNormal(v, n);
    }
  }
}

// A size x size square at z = 0 of n x n cells, two triangles each, in one
// indexed call.
void SetGrid(IKS_TriMesh& face, double size, long n, double z) {
  // n cells need n + 1 points a side: n = 2 gives 9 points and 8 triangles.
  const long side = n + 1;
  std::vector<double> v(static_cast<size_t>(side * side * 3));
  for (long j = 0; j < side; ++j)
    for (long i = 0; i < side; ++i) {
      double* p = &v[static_cast<size_t>((j * side + i) * 3)];
      // size is a double, so the division is not an integer one: size 10, n 4 and i 1 give 2.5.
      p[0] = size * i / n;
      p[1] = size * j / n;
      p[2] = z;
    }
  std::vector<ULONG> vi;
  vi.reserve(static_cast<size_t>(n * n * 6));
  for (long j = 0; j < n; ++j)
    for (long i = 0; i < n; ++i) {
      // Points are numbered row by row. With n = 2 a row has 3 points, so the first cell has a =
      // 0, b = 1, c = 4, d = 3 and gives the triangles 0 1 4 and 0 4 3, counter-clockwise seen
      // from above like the normal.
      const auto a = static_cast<ULONG>(j * side + i), b = a + 1, c = a + static_cast<ULONG>(side) + 1,
                 d = a + static_cast<ULONG>(side);
      vi.insert(vi.end(), {a, b, c, a, c, d});
    }
  // Every corner refers to normal 0, the only one passed.
  std::vector<ULONG> ni(vi.size(), 0);
  double normal[3] = {0, 0, 1};
  face.SetTrianglesNormalsColors(v.data(), static_cast<ULONG>(side * side), vi.data(), normal, 1, ni.data(), nullptr,
                                 0, nullptr, static_cast<ULONG>(n * n * 2));
}

// Holds the build state for one file. The factory and the space are borrowed and must outlive it.
// After a false return, message() tells why, without file name or line number; BuildDemoModel adds
// those.
class Builder {
 public:
  Builder(IKS_EntityFactory& factory, IKS_3DSpace& space) : factory_(factory), space_(space) {}

  // False with message_ set.
  bool Statement(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    // Blank lines, comments and "uses" lines return before part_ is reset, so they may stand
    // between a part and its faces.
    if (!(in >> word) || word[0] == '#') return true;
    if (word == "uses") return true;  // a dependency, for IDependencyImporter: nothing to build
    if (word == "part") return Part(in);
    if (word == "box" || word == "square" || word == "grid") return Face(word, in);
    if (word == "nurbs") return NurbsFace(in);
    part_ = nullptr;  // faces follow their part directly
    if (word == "assembly") return Assembly(in);
    if (word == "end") return End();
    if (word == "instance") return Instance(in);
    return Fail("unknown statement '" + word + "'");
  }
  // An assembly still open here was never added to its parent, so its content would be missing
  // from the space.
  bool Finish() { return assemblies_.empty() || Fail("an assembly is not closed with 'end'"); }
  const std::string& message() const { return message_; }

 private:
  bool Fail(const std::string& why) {
    message_ = why;
    return false;
  }
  bool Part(std::istringstream& in) {
    std::string name;
    if (!(in >> name)) return Fail("a part needs a name");
    ks::ComPtr<IKS_Part> part;
    if (FAILED(factory_.CreatePart(part.Put()))) return Fail("the part could not be created");
    // The map's reference keeps the part alive while part_ points to it. A second part of the same
    // name takes the entry over, and later instances use the new one.
    parts_[name] = part;
    part_ = part.Get();
    return true;
  }
  bool Face(const std::string& kind, std::istringstream& in) {
    if (!part_) return Fail("a face outside a part");
    ks::ComPtr<IKS_TriMesh> face;
    if (FAILED(factory_.CreateFace(face.Put()))) return Fail("the face could not be created");
    double a = 0, b = 0, c = 0;
    if (kind == "box") {
      if (!ReadNumber(in, a) || !ReadNumber(in, b) || !ReadNumber(in, c)) return Fail("a box needs X Y Z");
      AddBox(*face, a, b, c);
    } else if (kind == "grid") {
      // The range is tested before the cast, so the cast cannot overflow. A count of 2.5 fails
      // because the cast turns it into 2.
      if (!ReadNumber(in, a) || !ReadNumber(in, b) || b < 1 || b > kMaxGrid || b != static_cast<long>(b))
        return Fail("a grid needs SIZE and a cell count N from 1 to 4096");
      SetGrid(*face, a, static_cast<long>(b), 0);
    } else {
      if (!ReadNumber(in, a)) return Fail("a square needs its height");
      // A square is a grid of a single cell, 50 wide, lifted to the height read.
      SetGrid(*face, 50, 1, a);
      std::string word, colour;
      if (in >> word) {
        char* end = nullptr;
        if (word != "colour" || !(in >> colour) || colour.size() != 6) return Fail("colour wants six hex digits");
        const auto rgb = static_cast<ULONG>(std::strtoul(colour.c_str(), &end, 16));
        // strtoul must have used up the word: "0000FF" gives 255, red in the BBGGRR order, while
        // "0000FG" stops at the "G" and fails.
        if (*end != 0) return Fail("colour wants six hex digits");
        ks::ComPtr<IKS_Material> material;
        if (FAILED(factory_.CreateMaterial2(rgb, rgb, 1.0f, material.Put())))
          return Fail("the material could not be created");
        face.As<IKS_Geometry>()->put_Material(material.Get());
      }
    }
    ks::ComPtr<IKS_Geometries> geometries;
    part_->get_Geometries(geometries.Put());
    return SUCCEEDED(geometries->Add(ks::Variant(static_cast<IUnknown*>(face.Get())))) ||
           Fail("the face could not be added");
  }
  // A flat X x Y patch at z = 0 as an exact bilinear surface without
  // triangles or trimming loops: the object model tessellates it over its
  // whole domain when the part is handed to the kernel.
  bool NurbsFace(std::istringstream& in) {
    if (!part_) return Fail("a face outside a part");
    double x = 0, y = 0;
    if (!ReadNumber(in, x) || !ReadNumber(in, y)) return Fail("a nurbs face needs X Y");
    ks::ComPtr<IKS_TriMesh> face;
    ks::ComPtr<IKS_NURBSSurface> surface;
    if (FAILED(factory_.CreateFace(face.Put())) || FAILED(factory_.CreateNURBSSurface(surface.Put())))
      return Fail("the NURBS face could not be created");
    // Degree 1 with two points in each direction takes 2 + 1 + 1 = 4 knots. Doubling the end knots
    // makes the patch reach its corner points, and equal weights keep it free of rational
    // distortion.
    double knots[4] = {0, 0, 1, 1}, weights[4] = {1, 1, 1, 1};
    _KS_PointStruct points[4] = {{0, 0, 0}, {0, y, 0}, {x, 0, 0}, {x, y, 0}};  // u rows of v points
    VARIANT_BOOL made = VARIANT_FALSE;
    surface->createSurface(1, 1, 4, 4, 2, 2, knots, knots, points, weights, &made);
    // made starts out false, so a call that fails without setting it counts as a refusal too.
    if (made != VARIANT_TRUE) return Fail("the NURBS surface was refused");
    face.As<IKS_Face>()->put_NurbsSurface(surface.Get());
    ks::ComPtr<IKS_Geometries> geometries;
    part_->get_Geometries(geometries.Put());
    return SUCCEEDED(geometries->Add(ks::Variant(static_cast<IUnknown*>(face.Get())))) ||
           Fail("the face could not be added");
  }
  bool Assembly(std::istringstream& in) {
    std::string name;
    if (!(in >> name)) return Fail("an assembly needs a name");
    ks::ComPtr<IKS_Assembly> assembly;
    if (FAILED(factory_.CreateAssembly(assembly.Put()))) return Fail("the assembly could not be created");
    assembly.As<IKS_Renderable>()->put_Name(ks::Bstr::FromUtf8(name));
    assemblies_.push_back(assembly);
    return true;
  }
  // An assembly joins its parent once its content is in place.
  bool End() {
    if (assemblies_.empty()) return Fail("'end' without an assembly");
    // The local reference keeps the assembly alive across the pop. The pop must precede Add, which
    // takes the last open assembly as the parent: with A and B open, ending B adds it to A, and
    // ending A adds it to the space.
    ks::ComPtr<IKS_Assembly> done = assemblies_.back();
    assemblies_.pop_back();
    return Add(static_cast<IUnknown*>(done.Get()));
  }
  bool Instance(std::istringstream& in) {
    std::string partName, name;
    double dx = 0, dy = 0, dz = 0;
    if (!(in >> partName >> name) || !ReadNumber(in, dx) || !ReadNumber(in, dy) || !ReadNumber(in, dz))
      return Fail("an instance needs PART NAME DX DY DZ");
    const auto part = parts_.find(partName);
    // parts_ fills as lines are read, so a part defined further down is not found.
    if (part == parts_.end()) return Fail("no part '" + partName + "' above");
    ks::ComPtr<IKS_Partinstance> instance;
    ks::ComPtr<IKS_Transform3D> transform;
    if (FAILED(factory_.CreatePartInstance(instance.Put())) || FAILED(factory_.CreateTransform3D(transform.Put())))
      return Fail("the instance could not be created");
    instance->put_Part(part->second.Get());
    ks::ComPtr<IKS_Renderable> renderable = instance.As<IKS_Renderable>();
    renderable->put_Name(ks::Bstr::FromUtf8(name));
    transform->Translate(dx, dy, dz);
    renderable->put_Transform(transform.Get());
    return Add(static_cast<IUnknown*>(instance.Get()));
  }
  // Puts the object into the innermost open assembly, or straight into the space when none is
  // open.
  bool Add(IUnknown* renderable) {
    ks::ComPtr<IKS_Renderables> into;
    if (assemblies_.empty())
      space_.get_Renderables(into.Put());
    else
      assemblies_.back()->get_Renderables(into.Put());
    return (into && SUCCEEDED(into->Add(ks::Variant(renderable)))) || Fail("the renderable could not be added");
  }

  IKS_EntityFactory& factory_;
  IKS_3DSpace& space_;
  std::map<std::string, ks::ComPtr<IKS_Part>> parts_;
  // Borrowed from parts_; null when no part is open for faces.
  IKS_Part* part_ = nullptr;
  std::vector<ks::ComPtr<IKS_Assembly>> assemblies_;
  std::string message_;
};

}  // namespace

// Only the start of the line is compared, so a carriage return after it does no harm.
bool LooksLikeDemoFile(const std::string& path) {
  std::ifstream in(path);
  std::string first;
  return std::getline(in, first) && first.rfind("ksdemo 1", 0) == 0;
}

bool BuildDemoModel(const std::string& path, IKS_EntityFactory& factory, IKS_3DSpace& space, std::string& message) {
  std::ifstream in(path);
  std::string line;
  if (!std::getline(in, line) || line.rfind("ksdemo 1", 0) != 0) {
    message = path + ": not a ksdemo file";
    return false;
  }
  Builder builder(factory, space);
  // Counting starts at 2 because the first line was read above; messages thus carry the line
  // number in the file.
  for (int number = 2; std::getline(in, line); ++number) {
    if (!builder.Statement(line)) {
      message = path + ":" + std::to_string(number) + ": " + builder.message();
      return false;
    }
  }
  if (!builder.Finish()) {
    message = path + ": " + builder.message();
    return false;
  }
  return true;
}

}  // namespace demo
