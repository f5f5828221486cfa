/*
 * Turns the placed part instances of an assembly into VRML text, version 1.0 or 2.0. The two world
 * functions walk the tree; for a visited instance VrmlGather pulls meshes through a VrmlMeshSink
 * and line runs through VrmlCollectLines, all in the part's own coordinates. The writer for the
 * version then places them: 1.0 writes the matrix as it is, 2.0 splits it into Transform fields
 * or, failing that, maps the coordinates themselves. Text passes through a VrmlText buffer whose
 * last piece reaches the record writer when the buffer object is destroyed.
 */
#include "kernel/src/exports/vantre_vrml_export.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kernel/ivantre_export_sink.h"
#include "kernel/src/exports/vantre_tree_export.h"
#include "kernel/src/parts/element_points.h"
#include "kernel/src/parts/vantre_part.h"
#include "kernel/src/parts/vantre_polyline.h"

namespace {

// One mesh element as the exporter hand-over gives it in array mode: its
// own coordinates, indexed corners and corner normals, and its colour.
struct VrmlMeshArrays {
  // Flat x, y, z triples. The index arrays count triples, not doubles, so index 2 starts at
  // element 6. Both index arrays have equal length and run corner by corner, three corners to a
  // triangle.
  std::vector<double> vertices, normals;
  std::vector<ULONG> vertexIndices, normalIndices;
  float rgb[3] = {0, 0, 0};  // 0..255
  float opacity = 1;
};

// The receiving end of VantreTriMesh::ExportToInterface, living on the
// stack for one element: array mode, untransformed.
class VrmlMeshSink final : public IVantreExportSink {
 public:
  VrmlMeshArrays mesh;
  // Set only once ElementArrays has copied a mesh; VrmlGather drops the element while it is false.
  bool filled = false;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    // The out pointer is cleared before the interface test, so a refused iid leaves null behind,
    // as COM requires.
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IDispatch && iid != IID_IVantreExportSink) return E_NOINTERFACE;
    *out = static_cast<IVantreExportSink*>(this);
    return S_OK;
  }
  // Not reference counted: the sink lives on its caller's stack.
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  // The constant answer means a release never destroys the sink, and a reference never keeps it
  // alive: the pointer is good only during the export call.
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  HRESULT STDMETHODCALLTYPE BeginElement(ULONG) override {
    // Colour and opacity go back to their defaults along with the arrays, so SetElementColor takes
    // effect only when it comes after this call.
    mesh = VrmlMeshArrays();
    filled = false;
    return S_OK;
  }
  // The flag is a VARIANT_BOOL, where -1 is true; the comma expression stores it and then answers
  // S_OK.
  HRESULT STDMETHODCALLTYPE GetArrayMode(short* flag) override { return *flag = -1, S_OK; }
  // Zero keeps the points in the part's own space. The writers place them by the instance matrix
  // later, so transformed points would be placed twice.
  HRESULT STDMETHODCALLTYPE GetTransformMode(short* flag) override { return *flag = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE SetElementColor(float red, float green, float blue, float opacity) override {
    mesh.rgb[0] = red, mesh.rgb[1] = green, mesh.rgb[2] = blue;
    mesh.opacity = opacity;
    return S_OK;
  }
  // The arrays carry no counts of vertices and normals: they reach as far
  // as the highest index.
  HRESULT STDMETHODCALLTYPE ElementArrays(double* vertices, ULONG* vertexIndices, double* normals,
                                          ULONG* normalIndices, unsigned char*, ULONG triangles) override {
    // An element without triangles or arrays is no error, it just leaves filled false. The test
    // must precede max_element, whose result on an empty range may not be dereferenced.
    if (triangles == 0 || !vertices || !vertexIndices || !normals || !normalIndices) return S_OK;
    const size_t corners = 3 * size_t{triangles};
    mesh.vertexIndices.assign(vertexIndices, vertexIndices + corners);
    mesh.normalIndices.assign(normalIndices, normalIndices + corners);
    // Corners 0,1,2, 2,1,3 have the highest index 3, so v is 4 and twelve doubles are copied. The
    // caller's arrays must reach that far; after the copy the mesh no longer depends on them.
    const size_t v = size_t{*std::max_element(vertexIndices, vertexIndices + corners)} + 1;
    const size_t n = size_t{*std::max_element(normalIndices, normalIndices + corners)} + 1;
    mesh.vertices.assign(vertices, vertices + 3 * v);
    mesh.normals.assign(normals, normals + 3 * n);
    filled = true;
    return S_OK;
  }
  // The sink asks for array mode (GetArrayMode), so the element arrives whole
  // through ElementArrays; the per-facet calls and the assembly, instance and
  // export brackets carry nothing this collector keeps, and are accepted.
  HRESULT STDMETHODCALLTYPE EndElement() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FacetNormal(float, float, float) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FacetVertex(float, float, float) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE BeginAssembly(BSTR, double*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EndAssembly() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE BeginExport(int) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EndExport() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE BeginFacet() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EndFacet() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE BeginPartInstance(BSTR, double*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EndPartInstance() override { return S_OK; }
};

// A shown polyline's runs of drawn segments as point lists.
struct VrmlLineRuns {
  // Holds all the polyline's points, even those no drawn segment touches, so an index here equals
  // the point's position in the polyline.
  std::vector<double> points;
  std::vector<int> indices;  // runs closed by -1
  uint32_t colour = 0;       // 0x00BBGGRR
};

// Line styles 2 and 15 are pen-up moves: the segment reaching such a point
// is not drawn.
bool VrmlHiddenSegment(uint8_t code) { return code == 2 || code == 15; }

// Walks the segments and joins neighbouring drawn ones into a run. Five points with only point 2
// hidden give 0, 1, -1, 2, 3, 4, -1: the segment 1 to 2 is left out, yet point 2 starts the next
// run. Answers false when the line is not shown or has no drawn segment; the caller then discards
// runs.
bool VrmlCollectLines(VantrePolyLine& line, const ks::wstring& key, VrmlLineRuns& runs) {
  constexpr uint32_t kLinesDisplayed = 0x200000;
  const VantreAppearance& look = line.GetAppearance(key);
  if (line.building() || !vantre::ShowsKind(look.RenderMode, kLinesDisplayed)) return false;
  const auto& points = line.points();
  // The smaller of the two counts bounds every read of points below.
  const size_t n = std::min<size_t>(line.pointCount(), points.size());
  runs.colour = look.External;
  bool open = false;
  // Written as i + 1 < n because n is unsigned: n - 1 would wrap round for an empty line.
  for (size_t i = 0; i + 1 < n; ++i) {
    if (VrmlHiddenSegment(points[i + 1].code)) {
      if (open) runs.indices.push_back(-1);
      open = false;
      continue;
    }
    // A run's start point is written only when the run opens; later segments add just their end
    // point.
    if (!open) runs.indices.push_back(static_cast<int>(i));
    runs.indices.push_back(static_cast<int>(i + 1));
    open = true;
  }
  if (open) runs.indices.push_back(-1);
  if (runs.indices.empty()) return false;
  for (size_t i = 0; i < n; ++i) {
    const VantreVector& p = points[i].point;
    runs.points.insert(runs.points.end(), {p.x, p.y, p.z});
  }
  return true;
}

// Text gathered in a buffer and handed to the file writer in large pieces.
class VrmlText {
 public:
  explicit VrmlText(VantreRecordWriter& out) : out_(out) {}
  // Hands over whatever is still buffered, so the record writer must outlive this object and has
  // the full text only after it is gone.
  ~VrmlText() { Flush(); }
  VrmlText(const VrmlText&) = delete;
  VrmlText& operator=(const VrmlText&) = delete;

  VrmlText& operator<<(const char* text) {
    buffer_ += text;
    // The check follows the append, so a piece can exceed 65536 bytes by up to the last text
    // added.
    if (buffer_.size() > (1u << 16)) Flush();
    return *this;
  }
  VrmlText& operator<<(const std::string& text) { return *this << text.c_str(); }
  // Nine significant digits: a float's value comes back exactly.
  VrmlText& Number(double v) {
    char text[32];
    // Tiny values become a plain 0, which also turns a negative zero into "0" instead of "-0".
    std::snprintf(text, sizeof text, "%.9g", std::fabs(v) < 1e-30 ? 0.0 : v);
    return *this << text;
  }
  // Three numbers apart by spaces.
  VrmlText& Numbers(const double* v) {
    Number(v[0]) << " ";
    Number(v[1]) << " ";
    return Number(v[2]);
  }
  void Flush() {
    if (!buffer_.empty()) out_.Bytes(buffer_.data(), buffer_.size());
    buffer_.clear();
  }

 private:
  VantreRecordWriter& out_;
  std::string buffer_;
};

// Separates the triples by commas with none after the last: six values give a comma after the
// first triple only. An empty list writes nothing.
void VrmlTriples(VrmlText& text, const std::vector<double>& values) {
  for (size_t i = 0; i + 2 < values.size(); i += 3) {
    text << "\t\t\t";
    text.Numbers(&values[i]) << (i + 3 < values.size() ? ",\r\n" : "\r\n");
  }
}

// Writes a triangle per line, closed by the -1 that ends a face in both VRML versions. Three
// ten-digit indices take 44 characters, which fits the 64-byte line.
template <class Index>
void VrmlFaceIndices(VrmlText& text, const std::vector<Index>& indices) {
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    char line[64];
    std::snprintf(line, sizeof line, "\t\t\t%lu, %lu, %lu, -1,\r\n", static_cast<unsigned long>(indices[i]),
                  static_cast<unsigned long>(indices[i + 1]), static_cast<unsigned long>(indices[i + 2]));
    text << line;
  }
}

// The -1 that closes a run also breaks the text line. The local string is passed on once it
// exceeds 4096 characters, so a long polyline does not pile up here.
void VrmlLineIndices(VrmlText& text, const std::vector<int>& indices) {
  std::string line = "\t\t\t";
  for (const int i : indices) {
    line += std::to_string(i) + (i < 0 ? ",\r\n\t\t\t" : ", ");
    if (line.size() > 4096) {
      text << line;
      line.clear();
    }
  }
  text << line << "\r\n";
}

// The colour of a material in 0..1 and VRML's transparency (1 - opacity;
// an opacity above 0.9 is opaque, as in the kernel's other exports).
std::string VrmlColour(const float rgb[3]) {
  // Channels come in as 0..255: 128 is written as 0.502.
  char text[64];
  std::snprintf(text, sizeof text, "%.4g %.4g %.4g", rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0);
  return text;
}
// An opacity of 0.25 gives 0.75 and 0.95 gives 0; the clamp turns a negative opacity into full
// transparency, 1.
double VrmlTransparency(float opacity) { return opacity > 0.9f ? 0.0 : 1.0 - std::clamp(opacity, 0.0f, 1.0f); }
// Red sits in the lowest byte: 0x00FF8000 gives 0, 128, 255. The result keeps the 0..255 range
// that VrmlColour divides down.
void VrmlColourOf(uint32_t packed, float rgb[3]) {
  rgb[0] = float(packed & 0xFF), rgb[1] = float((packed >> 8) & 0xFF), rgb[2] = float((packed >> 16) & 0xFF);
}

// What one placed instance holds to write: its meshes and line runs.
struct VrmlInstance {
  std::vector<VrmlMeshArrays> meshes;
  std::vector<VrmlLineRuns> lines;
  // An instance with lines alone is not empty: it is written, though it adds no triangles to the
  // count.
  bool Empty() const { return meshes.empty() && lines.empty(); }
  uint64_t Triangles() const {
    uint64_t n = 0;
    for (const auto& m : meshes) n += m.vertexIndices.size() / 3;
    return n;
  }
};

// Collects what one instance shows. The instance's guid text is the key for the look, so the same
// part can yield different content for different instances. The matrix is passed on to the export,
// but the sink declines transformed points, so the result still has to be placed by it.
VrmlInstance VrmlGather(VantrePartInstance& pi, VantrePart& part, const VantreMatrix& m) {
  VrmlInstance got;
  part.ForEachElement([&](VantreBasicElement& e) {
    if (e.GetElementType() == VantreBasicElement::kPolyLine) {
      VrmlLineRuns runs;
      if (VrmlCollectLines(static_cast<VantrePolyLine&>(e), pi.guidText(), runs)) got.lines.push_back(std::move(runs));
      return;
    }
    // A fresh sink per element keeps one element's arrays and filled flag from carrying over to
    // the next.
    VrmlMeshSink sink;
    e.ExportToInterface(&sink, pi.guidText(), m);
    if (sink.filled) got.meshes.push_back(std::move(sink.mesh));
  });
  return got;
}

// ---- VRML 1.0 ----------------------------------------------------------------

void VrmlWrite1Instance(VrmlText& text, const VrmlInstance& it, const VantreMatrix& m) {
  double values[16];
  m.GetArray(values, VantreMatrix::kMatrix);
  // In VRML 1.0 the transform nearest the geometry acts first, so points are placed in millimetres
  // and then scaled. A translation of 1000 thus ends as 1 metre; with the two nodes swapped it
  // would stay 1000.
  text << "\tSeparator {\r\n\t\tScale { scaleFactor 0.001 0.001 0.001 }\r\n\t\tMatrixTransform { matrix";
  for (const double v : values) {
    text << " ";
    text.Number(v);
  }
  text << " }\r\n";
  for (const VrmlMeshArrays& mesh : it.meshes) {
    // The inner Separator confines material, coordinates, normals and binding to this element; in
    // VRML 1.0 they would otherwise stay in force for the following ones.
    text << "\t\tSeparator {\r\n\t\tMaterial { diffuseColor " << VrmlColour(mesh.rgb) << " transparency ";
    text.Number(VrmlTransparency(mesh.opacity)) << " }\r\n\t\tCoordinate3 { point [\r\n";
    VrmlTriples(text, mesh.vertices);
    text << "\t\t] }\r\n\t\tNormal { vector [\r\n";
    VrmlTriples(text, mesh.normals);
    text << "\t\t] }\r\n\t\tNormalBinding { value PER_VERTEX_INDEXED }\r\n\t\tIndexedFaceSet {\r\n\t\tcoordIndex [\r\n";
    VrmlFaceIndices(text, mesh.vertexIndices);
    text << "\t\t]\r\n\t\tnormalIndex [\r\n";
    VrmlFaceIndices(text, mesh.normalIndices);
    text << "\t\t] }\r\n\t\t}\r\n";
  }
  for (const VrmlLineRuns& line : it.lines) {
    float rgb[3];
    VrmlColourOf(line.colour, rgb);
    text << "\t\tSeparator {\r\n\t\tMaterial { diffuseColor " << VrmlColour(rgb) << " emissiveColor "
         << VrmlColour(rgb) << " }\r\n\t\tCoordinate3 { point [\r\n";
    VrmlTriples(text, line.points);
    text << "\t\t] }\r\n\t\tIndexedLineSet { coordIndex [\r\n";
    VrmlLineIndices(text, line.indices);
    text << "\t\t] }\r\n\t\t}\r\n";
  }
  text << "\t}\r\n";
}

// ---- VRML 2.0 ----------------------------------------------------------------

// The drawing matrix as a Transform's fields, when it is a rotation with
// positive scales along its axes plus a translation.
struct VrmlPlacement {
  // A Transform applies scale first, then rotation, then translation. The axis has unit length and
  // the angle is in radians.
  double translation[3], axis[3], angle, scale[3];
};

// Row lengths become the scales, the normalised rows must form a right-handed perpendicular frame,
// and axis and angle are read from that frame. On false, out may be partly filled and must not be
// used.
bool VrmlDecompose(const VantreMatrix& m, VrmlPlacement& out) {
  const double* a = m.m();  // row j: where axis j goes
  double rows[3][3];
  for (int j = 0; j < 3; ++j) {
    const double s = std::sqrt(a[4 * j] * a[4 * j] + a[4 * j + 1] * a[4 * j + 1] + a[4 * j + 2] * a[4 * j + 2]);
    // Written as a negated test so that a NaN length is refused along with zero, before the
    // division.
    if (!(s > 0)) return false;
    out.scale[j] = s;
    for (int i = 0; i < 3; ++i) rows[j][i] = a[4 * j + i] / s;
  }
  const auto dot = [&](int p, int q) {
    return rows[p][0] * rows[q][0] + rows[p][1] * rows[q][1] + rows[p][2] * rows[q][2];
  };
  // For unit rows the dot product is the cosine between them, so a shear shows up here: rows
  // (1,0,0) and (0.1,1,0) give about 0.0995 and fail.
  if (std::fabs(dot(0, 1)) > 1e-9 || std::fabs(dot(0, 2)) > 1e-9 || std::fabs(dot(1, 2)) > 1e-9) return false;
  const double det = rows[0][0] * (rows[1][1] * rows[2][2] - rows[1][2] * rows[2][1]) -
                     rows[0][1] * (rows[1][0] * rows[2][2] - rows[1][2] * rows[2][0]) +
                     rows[0][2] * (rows[1][0] * rows[2][1] - rows[1][1] * rows[2][0]);
  // The scales are lengths and so positive, which leaves no place for a mirror's sign: a matrix
  // that negates x alone has scales 1,1,1 and determinant -1.
  if (det <= 0) return false;
  // The rotation in column form: r(i, j) = component i of where axis j goes.
  const auto r = [&](int i, int j) { return rows[j][i]; };
  // The trace of a rotation is 1 + 2 cos(angle). A quarter turn about z has trace 1, hence cosine
  // 0 and angle 1.5708. The clamp stops rounding from pushing the value past 1, where acos gives
  // NaN.
  const double cosine = std::clamp((r(0, 0) + r(1, 1) + r(2, 2) - 1) / 2, -1.0, 1.0);
  out.angle = std::acos(cosine);
  double axis[3] = {r(2, 1) - r(1, 2), r(0, 2) - r(2, 0), r(1, 0) - r(0, 1)};
  double length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
  // The difference vector has length 2 sin(angle), so it vanishes both for no turn and for a half
  // turn; the angle, near 0 or near 3.14, tells the two apart.
  if (length < 1e-9 && out.angle > 1.0) {
    // A half turn: r = 2 a a^T - I, so the largest diagonal entry gives
    // the safest component and its row the others.
    int k = 0;
    for (int i = 1; i < 3; ++i)
      if (r(i, i) > r(k, k)) k = i;
    // The diagonal sums to -1 at a half turn, so its largest entry is about -1/3 or more and ak
    // stays well above zero for the division below. A half turn about x has diagonal 1,-1,-1,
    // giving ak = 1 and the axis (1,0,0).
    const double ak = std::sqrt(std::max(0.0, (r(k, k) + 1) / 2));
    for (int i = 0; i < 3; ++i) axis[i] = i == k ? ak : r(k, i) / (2 * ak);
    length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
  }
  // Without a turn any axis will do; z is put in so that the division below does not meet a zero
  // length.
  if (length < 1e-12) {
    axis[0] = 0, axis[1] = 0, axis[2] = 1;
    length = 1;
    out.angle = 0;
  }
  for (int i = 0; i < 3; ++i) out.axis[i] = axis[i] / length;
  for (int i = 0; i < 3; ++i) out.translation[i] = a[12 + i];
  return true;
}

// The meshes and lines under a matrix no Transform holds: points mapped,
// normals by the inverse transpose, faces turned back where it mirrors.
void VrmlApply(VrmlInstance& it, const VantreMatrix& m) {
  // The instance is changed in place, so this may run only once on a gathered instance, and its
  // matrix must not be written as well.
  const double* a = m.m();
  double inv[16];
  m.GetArray(inv, VantreMatrix::kInverse);
  const auto point = [&](std::vector<double>& v) {
    for (size_t k = 0; k + 2 < v.size(); k += 3) {
      // All three coordinates are read before the first is overwritten, since each result needs
      // them all.
      const double x = v[k], y = v[k + 1], z = v[k + 2];
      for (int i = 0; i < 3; ++i) v[k + i] = x * a[i] + y * a[4 + i] + z * a[8 + i] + a[12 + i];
    }
  };
  for (VrmlMeshArrays& mesh : it.meshes) {
    point(mesh.vertices);
    for (size_t k = 0; k + 2 < mesh.normals.size(); k += 3) {
      const double x = mesh.normals[k], y = mesh.normals[k + 1], z = mesh.normals[k + 2];
      double n[3];
      // Row i of the inverse times the normal is the inverse transpose in this row layout. With x
      // stretched by 2, the normal (0.707,0.707,0) becomes (0.354,0.707,0), then (0.447,0.894,0)
      // at unit length, and stays perpendicular to its face.
      for (int i = 0; i < 3; ++i) n[i] = inv[4 * i] * x + inv[4 * i + 1] * y + inv[4 * i + 2] * z;
      const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
      // A zero normal is kept as it is rather than divided by its length.
      for (int i = 0; i < 3; ++i) mesh.normals[k + i] = length > 0 ? n[i] / length : n[i];
    }
    // Mirroring reverses the corner order as seen from outside, so 0,1,2 becomes 0,2,1. Both index
    // arrays are swapped alike to keep each normal with its corner.
    if (VantreMirrors(m)) {
      for (size_t k = 0; k + 2 < mesh.vertexIndices.size(); k += 3) {
        std::swap(mesh.vertexIndices[k + 1], mesh.vertexIndices[k + 2]);
        std::swap(mesh.normalIndices[k + 1], mesh.normalIndices[k + 2]);
      }
    }
  }
  for (VrmlLineRuns& line : it.lines) point(line.points);
}

void VrmlWrite2Instance(VrmlText& text, VrmlInstance& it, const VantreMatrix& m) {
  VrmlPlacement place{};
  text << "\t\tTransform {\r\n";
  if (VrmlDecompose(m, place)) {
    text << "\t\ttranslation ";
    text.Numbers(place.translation) << "\r\n\t\trotation ";
    text.Numbers(place.axis) << " ";
    text.Number(place.angle) << "\r\n\t\tscale ";
    text.Numbers(place.scale) << "\r\n";
  } else {
    // The Transform then carries no fields and so acts as the identity, leaving the mapped
    // coordinates where they are.
    VrmlApply(it, m);
  }
  text << "\t\tchildren [\r\n";
  for (const VrmlMeshArrays& mesh : it.meshes) {
    text << "\t\tShape {\r\n\t\tappearance Appearance { material Material { diffuseColor " << VrmlColour(mesh.rgb)
         << " transparency ";
    text.Number(VrmlTransparency(mesh.opacity)) << " } }\r\n";
    // With solid FALSE a viewer draws both sides of a face instead of culling the back.
    text << "\t\tgeometry IndexedFaceSet {\r\n\t\tsolid FALSE\r\n\t\tnormalPerVertex TRUE\r\n";
    text << "\t\tcoord Coordinate { point [\r\n";
    VrmlTriples(text, mesh.vertices);
    text << "\t\t] }\r\n\t\tnormal Normal { vector [\r\n";
    VrmlTriples(text, mesh.normals);
    text << "\t\t] }\r\n\t\tcoordIndex [\r\n";
    VrmlFaceIndices(text, mesh.vertexIndices);
    text << "\t\t]\r\n\t\tnormalIndex [\r\n";
    VrmlFaceIndices(text, mesh.normalIndices);
    text << "\t\t] } }\r\n";
  }
  for (const VrmlLineRuns& line : it.lines) {
    float rgb[3];
    VrmlColourOf(line.colour, rgb);
    // VRML 2.0 does not light line sets; without a Color node their colour comes from
    // emissiveColor.
    text << "\t\tShape {\r\n\t\tappearance Appearance { material Material { emissiveColor " << VrmlColour(rgb)
         << " } }\r\n\t\tgeometry IndexedLineSet {\r\n\t\tcoord Coordinate { point [\r\n";
    VrmlTriples(text, line.points);
    text << "\t\t] }\r\n\t\tcoordIndex [\r\n";
    VrmlLineIndices(text, line.indices);
    text << "\t\t] } }\r\n";
  }
  text << "\t\t] }\r\n";
}

}  // namespace

uint64_t VantreWriteVrml1World(VantreAssembly& root, VantreRecordWriter& out) {
  VrmlText text(out);
  uint64_t triangles = 0;
  VantrePlacedNodes walk;
  walk.instance = [&](VantrePartInstance& pi, VantrePart& part, const VantreMatrix& m, bool) {
    const VrmlInstance it = VrmlGather(pi, part, m);
    if (it.Empty()) return;
    VrmlWrite1Instance(text, it, m);
    triangles += it.Triangles();
  };
  // The callback holds references to text and triangles, so the walk has to finish before they go
  // out of scope.
  walk.Run(root);
  return triangles;
}

uint64_t VantreWriteVrml2World(VantreAssembly& root, VantreRecordWriter& out) {
  VrmlText text(out);
  uint64_t triangles = 0;
  bool opened = false;
  VantrePlacedNodes walk;
  walk.instance = [&](VantrePartInstance& pi, VantrePart& part, const VantreMatrix& m, bool) {
    VrmlInstance it = VrmlGather(pi, part, m);
    if (it.Empty()) return;
    // The scaling Transform is opened at the first instance with content and shared by all later
    // ones, so a scene that shows nothing leaves no empty node.
    if (!opened) text << "\tTransform {\r\n\tscale 0.001 0.001 0.001\r\n\tchildren [\r\n";
    opened = true;
    VrmlWrite2Instance(text, it, m);
    triangles += it.Triangles();
  };
  walk.Run(root);
  // Closes the shared Transform only if it was opened, keeping the brackets balanced.
  if (opened) text << "\t] }\r\n";
  return triangles;
}
