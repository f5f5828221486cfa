// The exchange exports (binary STL, VRML framing), the hand-over to an
// outside exporter and the viewer's PART states.
#include <algorithm>
#include <cmath>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "kernel/ivantre_export_sink.h"
#include "kernel/src/exports/vantre_vrml_framing.h"
#include "kernel/tests/qvm_fixture.h"
#include "platform/base/clock.h"
#include "platform/xml/dom.h"
#include "utility/vel_xml_namespace.h"

namespace {

struct Facet {
  float n[3];
  float p[3][3];
};

// The count and facets of a binary STL file; the header is checked here.
std::vector<Facet> ReadStl(const std::vector<uint8_t>& bytes, uint32_t* count = nullptr) {
  EXPECT_GE(bytes.size(), 84u);
  if (bytes.size() < 84) return {};
  const std::string text = "Orvane Kestrane Professional STL Export";
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + text.size()), text);
  for (size_t i = text.size(); i < 80; ++i) EXPECT_EQ(bytes[i], 0) << i;
  uint32_t n = 0;
  std::memcpy(&n, bytes.data() + 80, 4);
  if (count) *count = n;
  EXPECT_EQ(bytes.size(), 84 + 50 * size_t{n});
  std::vector<Facet> facets(n);
  for (uint32_t i = 0; i < n && 84 + 50 * (i + 1) <= bytes.size(); ++i) {
    std::memcpy(&facets[i], bytes.data() + 84 + 50 * i, 48);
    EXPECT_EQ(bytes[84 + 50 * i + 48] | bytes[84 + 50 * i + 49], 0);
  }
  return facets;
}

// The unit cube [0,1]^3 as 12 outward triangles.
void AddCube(CSceneGraph3& scene, int part, float size = 1.0f) {
  const float c[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  const int tri[12][3] = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                          {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
  int err = 0, element = 0;
  scene.BeginTriMesh(part, &err);
  for (const auto& t : tri) {
    float p[9];
    for (int k = 0; k < 3; ++k)
      for (int a = 0; a < 3; ++a) p[3 * k + a] = c[t[k]][a] * size;
    scene.AddTriangle3P(part, p, &err);
  }
  scene.EndTriMesh(part, &element, &err);
  ASSERT_EQ(err, 1);
}

// Every facet's stored normal points away from the centre, agrees with
// its corner order, and the signed volume is the cube's.
void ExpectClosedOutward(const std::vector<Facet>& facets, const float centre[3], double volume) {
  double v = 0;
  for (const Facet& f : facets) {
    double e1[3], e2[3], cross[3], mid[3];
    for (int a = 0; a < 3; ++a) {
      e1[a] = f.p[1][a] - f.p[0][a];
      e2[a] = f.p[2][a] - f.p[0][a];
      mid[a] = (f.p[0][a] + f.p[1][a] + f.p[2][a]) / 3 - centre[a];
    }
    cross[0] = e1[1] * e2[2] - e1[2] * e2[1];
    cross[1] = e1[2] * e2[0] - e1[0] * e2[2];
    cross[2] = e1[0] * e2[1] - e1[1] * e2[0];
    EXPECT_GT(cross[0] * f.n[0] + cross[1] * f.n[1] + cross[2] * f.n[2], 0);
    EXPECT_GT(mid[0] * f.n[0] + mid[1] * f.n[1] + mid[2] * f.n[2], 0);
    EXPECT_NEAR(std::sqrt(f.n[0] * f.n[0] + f.n[1] * f.n[1] + f.n[2] * f.n[2]), 1.0, 1e-5);
    v += (f.p[0][0] * (f.p[1][1] * f.p[2][2] - f.p[1][2] * f.p[2][1]) -
          f.p[0][1] * (f.p[1][0] * f.p[2][2] - f.p[1][2] * f.p[2][0]) +
          f.p[0][2] * (f.p[1][0] * f.p[2][1] - f.p[1][1] * f.p[2][0])) / 6;
  }
  EXPECT_NEAR(v, volume, 1e-4);
}

class ExportTest : public QvmTest {
 protected:
  VARIANT_BOOL ExportStl(const ks::wstring& path) {
    VARIANT_BOOL err = static_cast<VARIANT_BOOL>(42);
    EXPECT_EQ(sg->ExportSTL(ks::Bstr(path), &err), S_OK);
    return err;
  }
  std::string Text(const ks::wstring& path) {
    const auto bytes = FileBytes(path);
    return std::string(bytes.begin(), bytes.end());
  }
  // Runs a program of the system when it is installed: false when not.
  static bool Installed(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
  }
};

TEST_F(ExportTest, EmptySceneIsHeaderAndZeroCount) {
  const ks::wstring path = PathOf("empty.stl");
  EXPECT_EQ(ExportStl(path), VARIANT_TRUE);
  uint32_t count = 1;
  EXPECT_TRUE(ReadStl(FileBytes(path), &count).empty());
  EXPECT_EQ(count, 0u);
}

TEST_F(ExportTest, CubeAndMirroredCubeFaceOutInSceneCoordinates) {
  const ks::wstring plain = Instance(RootGuid());
  AddCube(*sg, CreatePart(plain));
  const ks::wstring mirrored = Instance(RootGuid());
  AddCube(*sg, CreatePart(mirrored));
  int err = 0;
  sg->Translate(ks::Bstr(mirrored), 5, 0, 0, &err);
  sg->MirrorYZ(ks::Bstr(mirrored), &err);  // x -> -x after the move: [-6, -5]
  const ks::wstring path = PathOf("cubes.stl");
  ASSERT_EQ(ExportStl(path), VARIANT_TRUE);
  const auto facets = ReadStl(FileBytes(path));
  ASSERT_EQ(facets.size(), 24u);
  float box[2][3] = {{1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}};
  for (size_t i = 12; i < 24; ++i)
    for (const auto& p : facets[i].p)
      for (int a = 0; a < 3; ++a) box[0][a] = std::min(box[0][a], p[a]), box[1][a] = std::max(box[1][a], p[a]);
  // Which instance comes first is the tree's order; find the mirrored half.
  const bool mirroredFirst = box[0][0] > -1;
  const std::vector<Facet> a(facets.begin(), facets.begin() + 12), b(facets.begin() + 12, facets.end());
  const float unit[3] = {0.5f, 0.5f, 0.5f}, moved[3] = {-5.5f, 0.5f, 0.5f};
  ExpectClosedOutward(mirroredFirst ? b : a, unit, 1.0);
  ExpectClosedOutward(mirroredFirst ? a : b, moved, 1.0);

  if (Installed("admesh")) {
    const std::string report = ks::ToUtf8(PathOf("admesh.txt"));
    const std::string cmd = "admesh '" + ks::ToUtf8(path) + "' > '" + report + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::string text = Text(PathOf("admesh.txt"));
    // admesh exits 0 whatever it found: its report says what it had to mend.
    const auto field = [&](const std::string& name) {
      const size_t at = text.find(name);
      return at == std::string::npos ? -1.0 : std::atof(text.c_str() + text.find(':', at) + 1);
    };
    EXPECT_EQ(field("Number of facets"), 24) << text;
    for (const char* name : {"Normals fixed", "Facets reversed", "Backwards edges", "Degenerate facets"})
      EXPECT_EQ(field(name), 0) << name << "\n" << text;
    EXPECT_NEAR(field("Volume"), 2.0, 1e-5) << text;
  }
}

TEST_F(ExportTest, OnlyDrawnInstancesAreCounted) {
  struct Case {
    const char* what;
    bool hide;
    float opacity;
    uint32_t count;
  };
  for (const Case& c : {Case{"shown", false, 0.5f, 12}, Case{"hidden", true, 1.0f, 0},
                        Case{"nearly clear", false, 0.005f, 0}, Case{"at the limit", false, 0.01f, 12}}) {
    sg->ResetSceneGraph();
    const ks::wstring instance = Instance(RootGuid());
    AddCube(*sg, CreatePart(instance));
    int err = 0;
    sg->SetEntityColors(ks::Bstr(instance), 0, 0xFF, 0, 0, 0, 0, c.opacity, 32, &err);
    if (c.hide) sg->RemoveEntityRenderMode(ks::Bstr(instance), 0, 0x1000, &err);
    const ks::wstring path = PathOf("drawn.stl");
    ASSERT_EQ(ExportStl(path), VARIANT_TRUE) << c.what;
    uint32_t count = 0;
    EXPECT_EQ(ReadStl(FileBytes(path), &count).size(), c.count) << c.what;
  }
}

TEST_F(ExportTest, AFileThatCannotBeWrittenGivesZeroAndLeavesNothing) {
  AddCube(*sg, CreatePart(Instance(RootGuid())));
  const ks::wstring path = PathOf("missing/x.stl");
  EXPECT_EQ(ExportStl(path), VARIANT_FALSE);
  EXPECT_EQ(sg->WriteVRML(ks::Bstr(path)), HRESULT_FROM_WIN32(ERROR_WRITE_FAULT));
  EXPECT_EQ(sg->WriteVRML_2(ks::Bstr(path)), HRESULT_FROM_WIN32(ERROR_WRITE_FAULT));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "missing"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 0);
}

TEST_F(ExportTest, VrmlFramesAreByteExact) {
  const ks::wstring one = PathOf("one.wrl");
  ASSERT_EQ(sg->WriteVRML(ks::Bstr(one)), S_OK);
  EXPECT_EQ(Text(one), "#VRML V1.0 ascii\n\r\nSeparator {\r\n}\r\n");

  VantreBBox box;
  box.AddPoint(-1000, -500, 0);
  box.AddPoint(1000, 500, 10);
  const std::string two = vantre::Vrml2Header(box, u"", "12/15/26") + vantre::Vrml2Trailer();
  EXPECT_EQ(two,
            "#VRML V2.0 utf8\r\nWorldInfo {\r\n\tinfo \"Panoptic export VRML 2.0,\r\n\t\tOrvane, Inc.\r\n"
            "\t\tAuthor: \r\n\t\tDate: 12/15/26\"\r\n}\r\n"
            "Transform\r\n{\r\n\ttranslation 0.000 0.000 0\r\n\tchildren\r\n\t[\r\n\tViewpoint {\r\n"
            "\t\tposition 0 -2.000 4.472\r\n\t\torientation 1 0 0 0.421\r\n\t\t}\r\n\t]\r\n}\r\n"
            "Group\r\n{\r\nchildren\r\n\t[\r\n\t]\r\n}\r\n");
}

TEST_F(ExportTest, Vrml2FileCarriesTheClockDateAndParses) {
  AddCube(*sg, CreatePart(Instance(RootGuid())), 2000);
  ks::TestClock clock;  // 2024-01-01
  ks::ScopedClock use(clock);
  const ks::wstring path = PathOf("two.wrl");
  ASSERT_EQ(sg->WriteVRML_2(ks::Bstr(path)), S_OK);
  const std::string text = Text(path);
  EXPECT_NE(text.find("\t\tDate: 01/01/24\"\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\ttranslation 1.000 1.000 0\r\n"), std::string::npos) << text;
  if (Installed("tovrmlx3d")) {
    for (const ks::wstring& file : {path, PathOf("one.wrl")}) {
      if (file == PathOf("one.wrl")) sg->WriteVRML(ks::Bstr(file));
      const std::string err = ks::ToUtf8(PathOf("stderr.txt"));
      const std::string cmd = "tovrmlx3d '" + ks::ToUtf8(file) + "' > /dev/null 2> '" + err + "'";
      EXPECT_EQ(std::system(cmd.c_str()), 0);
      EXPECT_EQ(Text(PathOf("stderr.txt")), "") << ks::ToUtf8(file);
    }
  }
}

// The triangles of every IndexedFaceSet in a VRML or X3D text: the "-1"
// ends of its coordIndex list, classic ([ ... ]) or XML ('...' or "...").
size_t FaceSetTriangles(const std::string& text) {
  size_t triangles = 0;
  for (size_t at = text.find("IndexedFaceSet"); at != std::string::npos; at = text.find("IndexedFaceSet", at + 1)) {
    if (at > 0 && text[at - 1] == '/') continue;  // an XML closing tag
    const size_t field = text.find("coordIndex", at);
    if (field == std::string::npos) break;
    const size_t open = text.find_first_of("[\"'", field);
    if (open == std::string::npos) break;
    const size_t close = text.find(text[open] == '[' ? ']' : text[open], open + 1);
    const std::string list = text.substr(open + 1, close - open - 1);
    for (size_t k = list.find("-1"); k != std::string::npos; k = list.find("-1", k + 2)) ++triangles;
  }
  return triangles;
}

// Two cubes (one turned and moved, one mirrored) and a polyline: both VRML
// files carry every triangle and the line, and the outside reader reads
// them back to the same count.
TEST_F(ExportTest, VrmlFilesCarryTheMeshesAndLinesOfEveryInstance) {
  const ks::wstring turned = Instance(RootGuid()), mirrored = Instance(RootGuid()), lines = Instance(RootGuid());
  AddCube(*sg, CreatePart(turned));
  AddCube(*sg, CreatePart(mirrored), 2.0f);
  int err = 0;
  sg->RotateZ(ks::Bstr(turned), 0.5f, &err);
  sg->Translate(ks::Bstr(turned), 5, 1, 0, &err);
  sg->MirrorYZ(ks::Bstr(mirrored), &err);
  const int linePart = CreatePart(lines);
  sg->BeginPolyLine(linePart, &err);
  float points[3][3] = {{0, 0, 3}, {4, 0, 3}, {4, 4, 3}};
  for (float* p : points) sg->AddPolyLinePoint(linePart, p, &err);
  int element = 0;
  sg->EndPolyLine(linePart, &element, &err);

  const ks::wstring one = PathOf("world1.wrl"), two = PathOf("world2.wrl");
  ASSERT_EQ(sg->WriteVRML(ks::Bstr(one)), S_OK);
  ASSERT_EQ(sg->WriteVRML_2(ks::Bstr(two)), S_OK);
  for (const ks::wstring& file : {one, two}) {
    const std::string text = Text(file);
    EXPECT_EQ(FaceSetTriangles(text), 24u) << ks::ToUtf8(file);
    EXPECT_NE(text.find("IndexedLineSet"), std::string::npos) << ks::ToUtf8(file);
    EXPECT_NE(text.find("diffuseColor"), std::string::npos) << ks::ToUtf8(file);
  }
  if (!Installed("tovrmlx3d")) GTEST_SKIP() << "tovrmlx3d is not installed";
  for (const auto& [file, options] : {std::pair{one, ""}, std::pair{two, " --encoding xml"}}) {
    const std::string out = ks::ToUtf8(PathOf("read.x3d")), err = ks::ToUtf8(PathOf("stderr.txt"));
    const std::string cmd = "tovrmlx3d '" + ks::ToUtf8(file) + "'" + options + " > '" + out + "' 2> '" + err + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << Text(PathOf("stderr.txt"));
    EXPECT_EQ(Text(PathOf("stderr.txt")), "") << ks::ToUtf8(file);
    EXPECT_EQ(FaceSetTriangles(Text(PathOf("read.x3d"))), 24u) << ks::ToUtf8(file);
  }
}

// --- hand-over -------------------------------------------------------------

// Both interfaces share one IDispatch, so the fake answers for itself.
class RecordingSink : public IVantreExportSink, public IVantreExportAssembly {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (riid == IID_IUnknown || riid == ks::IidOf<IDispatch>() || riid == IID_IVantreExportSink)
      *ppv = static_cast<IVantreExportSink*>(this);
    else if (riid == IID_IVantreExportAssembly && withAssembly)
      *ppv = static_cast<IVantreExportAssembly*>(this);
    else
      return *ppv = nullptr, E_NOINTERFACE;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  bool withAssembly = true;
  short arrayFlag = 0, transformFlag = 0;
  std::vector<std::string> calls;

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE BeginElement(ULONG t) override { return Say("element " + std::to_string(t)); }
  HRESULT STDMETHODCALLTYPE GetArrayMode(short* a) override {
    *a = arrayFlag;
    return Say("array?");
  }
  HRESULT STDMETHODCALLTYPE GetTransformMode(short* b) override {
    *b = transformFlag;
    return Say("transform?");
  }
  HRESULT STDMETHODCALLTYPE ElementArrays(double* v, ULONG* vi, double* n, ULONG* ni, unsigned char* c,
                                          ULONG t) override {
    EXPECT_TRUE(v && vi && n && ni);
    EXPECT_EQ(c, nullptr);
    ULONG maxVertex = 0, maxNormal = 0;
    for (ULONG i = 0; i < 3 * t; ++i) maxVertex = std::max(maxVertex, vi[i]), maxNormal = std::max(maxNormal, ni[i]);
    return Say("arrays " + std::to_string(t) + " v<=" + std::to_string(maxVertex) + " n<=" +
               std::to_string(maxNormal));
  }
  HRESULT STDMETHODCALLTYPE EndElement() override { return Say("end element"); }
  HRESULT STDMETHODCALLTYPE FacetNormal(float x, float y, float z) override { return Say("n", x, y, z); }
  HRESULT STDMETHODCALLTYPE FacetVertex(float x, float y, float z) override { return Say("v", x, y, z); }
  HRESULT STDMETHODCALLTYPE BeginAssembly(BSTR name, double* m) override {
    return Say("assembly " + ks::ToUtf8(ks::BstrView(name)) + " tx " + std::to_string(int(m[12])));
  }
  HRESULT STDMETHODCALLTYPE EndAssembly() override { return Say("end assembly"); }
  HRESULT STDMETHODCALLTYPE SetElementColor(float r, float g, float b, float a) override {
    return Say("colour", r, g, b, a);
  }
  HRESULT STDMETHODCALLTYPE BeginExport(int t) override { return Say("begin " + std::to_string(t)); }
  HRESULT STDMETHODCALLTYPE EndExport() override { return Say("end"); }
  HRESULT STDMETHODCALLTYPE BeginFacet() override { return Say("facet"); }
  HRESULT STDMETHODCALLTYPE EndFacet() override { return Say("end facet"); }
  HRESULT STDMETHODCALLTYPE BeginPartInstance(BSTR name, double* m) override {
    return Say("instance " + ks::ToUtf8(ks::BstrView(name)) + " tx " + std::to_string(int(m[12])));
  }
  HRESULT STDMETHODCALLTYPE EndPartInstance() override { return Say("end instance"); }
  HRESULT STDMETHODCALLTYPE SetAssemblyXml(BSTR xml) override {
    return Say(ks::BstrView(xml).empty() ? "xml empty" : "xml");
  }

 private:
  HRESULT Say(const std::string& s) {
    calls.push_back(s);
    return S_OK;
  }
  HRESULT Say(const char* what, float a, float b, float c, float d = -1) {
    char text[96];
    std::snprintf(text, sizeof text, d == -1 ? "%s %g %g %g" : "%s %g %g %g %g", what, a, b, c, d);
    return Say(text);
  }
};

class HandOverTest : public ExportTest {
 protected:
  // One assembly "A" moved by 10 in x holding instance "I" with one triangle.
  void SetUp() override {
    const ks::wstring a = Assembly(RootGuid());
    int err = 0;
    sg->SetNodeName(ks::Bstr(a), ks::Bstr(u"A"), &err);
    sg->Translate(ks::Bstr(a), 10, 0, 0, &err);
    const ks::wstring i = Instance(a);
    sg->SetNodeName(ks::Bstr(i), ks::Bstr(u"I"), &err);
    Mesh(*sg, CreatePart(i), 0, 0);
    sg->SetEntityColors(ks::Bstr(i), 0, 0x0000FF, 0, 0, 0, 0, 0.5f, 33, &err);
  }
  std::vector<std::string> Run(short arrayFlag, short transformFlag) {
    RecordingSink sink;
    sink.arrayFlag = arrayFlag;
    sink.transformFlag = transformFlag;
    int err = 0;
    EXPECT_EQ(sg->Export(static_cast<IVantreExportSink*>(&sink), &err), S_OK);
    EXPECT_EQ(err, 1);
    return sink.calls;
  }
};

TEST_F(HandOverTest, ArrayModeHandsTheMeshOnceInModelCoordinates) {
  const std::vector<std::string> want = {"xml",         "begin 1",     "assembly A tx 10", "instance I tx 10",
                                         "element 1",   "array?",      "colour 255 0 0 0.5", "transform?",
                                         "arrays 1 v<=2 n<=0", "end element", "end instance", "end assembly", "end"};
  EXPECT_EQ(Run(-1, 0), want);
}

TEST_F(HandOverTest, FacetModeIsTransformedOnlyWhenAsked) {
  const std::vector<std::string> head = {"xml", "begin 1", "assembly A tx 10", "instance I tx 10",
                                         "element 1", "array?", "colour 255 0 0 0.5", "transform?", "facet",
                                         "n 0 0 1"};
  const std::vector<std::string> tail = {"end facet", "end element", "end instance", "end assembly", "end"};
  // The mesh may start a triangle at any corner: the corners come
  // rotated so that the first named here leads.
  auto canonical = [](std::vector<std::string> calls, const std::string& first) {
    const auto v = std::find(calls.begin(), calls.end(), first);
    if (v != calls.end() && v - calls.begin() >= 10) std::rotate(calls.begin() + 10, v, calls.begin() + 13);
    return calls;
  };
  auto expect = [&](std::vector<std::string> corners) {
    std::vector<std::string> all = head;
    all.insert(all.end(), corners.begin(), corners.end());
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
  };
  EXPECT_EQ(canonical(Run(0, -1), "v 10 0 0"), expect({"v 10 0 0", "v 11 0 0", "v 10 1 0"}));
  EXPECT_EQ(canonical(Run(-1, -1), "v 10 0 0"), expect({"v 10 0 0", "v 11 0 0", "v 10 1 0"}));
  EXPECT_EQ(canonical(Run(0, 0), "v 0 0 0"), expect({"v 0 0 0", "v 1 0 0", "v 0 1 0"}));
}

TEST_F(HandOverTest, NoExporterLeavesMinusOneAndNoAssemblyInterfaceStillExports) {
  int err = 0;
  EXPECT_EQ(sg->Export(nullptr, &err), S_OK);
  EXPECT_EQ(err, -1);
  RecordingSink sink;
  sink.withAssembly = false;
  EXPECT_EQ(sg->Export(static_cast<IVantreExportSink*>(&sink), &err), S_OK);
  EXPECT_EQ(err, 1);
  ASSERT_FALSE(sink.calls.empty());
  EXPECT_EQ(sink.calls.front(), "begin 1");
}

// --- viewer PART states ----------------------------------------------------------

class SceneStateTest : public ExportTest {
 protected:
  void SetUp() override {
    instance = Instance(RootGuid());
    int err = 0;
    sg->SetNodeName(ks::Bstr(instance), ks::Bstr(u"P"), &err);
    Mesh(*sg, CreatePart(instance), 0);
  }
  // Loads <ks:Scene> with the given PART elements and applies it.
  VARIANT_BOOL Apply(const std::string& parts) {
    ks::ComPtr<IKsXmlDocument> doc;
    EXPECT_EQ(KsXmlCreateDocument(doc.Put()), S_OK);
    VARIANT_BOOL ok = VARIANT_FALSE;
    const std::string xml = "<ks:Scene xmlns:ks='" + ks::ToUtf8(kVelXmlNamespaceUri) + "'>" + parts + "</ks:Scene>";
    doc->loadXML(ks::Bstr(ks::ToUtf16(xml)), &ok);
    EXPECT_EQ(ok, VARIANT_TRUE);
    ks::ComPtr<IKsXmlElement> root;
    doc->get_documentElement(root.Put());
    VARIANT_BOOL result = VARIANT_FALSE;
    EXPECT_EQ(sg->LoadSGStatusFromOXXmlScene(root.Get(), &result), S_OK);
    return result;
  }
  VantreAppearance Look() { return dynamic_cast<VantrePartInstance&>(Node(*sg, instance)).part()->GetAppearance(instance, 1); }

  ks::wstring instance;
};

TEST_F(SceneStateTest, AttributesAndKeywords) {
  const uint32_t start = Look().RenderMode;
  struct Case {
    const char* part;
    bool shown;
    uint32_t setBits, clearedBits;
    const char16_t* texture;
  };
  const Case cases[] = {
      {"<ks:PART PATH='//P' HIDE='TRUE'/>", false, 0, 0, nullptr},
      {"<ks:PART PATH='//P' HIDE='false'/>", true, 0, 0, nullptr},
      {"<ks:PART PATH='//P' Hide='true'/>", true, 0, 0, nullptr},       // names are exact
      {"<ks:PART PATH='//Q' HIDE='true'/>", true, 0, 0, nullptr},       // no such node
      {"<ks:PART HIDE='true'/>", true, 0, 0, nullptr},                 // no path
      {"<PART PATH='//P' HIDE='true'/>", true, 0, 0, nullptr},          // not in the suite namespace
      {"<ks:PART PATH='//P' SHADING='Shiny'/>", true, 0x200, 0x8C11F, u"KSDefault"},
      {"<ks:PART PATH='//P' SHADING='wireframes'/>", true, 0x4, 0x8C31B, nullptr},
      {"<ks:PART PATH='//P' SHADING='Reflective'/>", true, 0x200, 0x8C11F, u"KSReflective"},
      {"<ks:PART PATH='//P' SHADING='hide'/>", false, 0, 0, nullptr},
      {"<ks:PART PATH='//P' SHADING='plaid'/>", true, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    int err = 0;
    sg->SetEntityRenderMode(ks::Bstr(instance), 0, start | 0x1000, &err);
    EXPECT_EQ(Apply(c.part), VARIANT_TRUE) << c.part;
    const VantreAppearance look = Look();
    EXPECT_EQ((look.RenderMode & 0x1000) != 0, c.shown) << c.part;
    EXPECT_EQ(look.RenderMode & c.setBits, c.setBits) << c.part;
    EXPECT_EQ(look.RenderMode & c.clearedBits, 0u) << c.part;
    if (!c.setBits) {
      EXPECT_EQ(look.RenderMode | 0x1000, start | 0x1000) << c.part;
    }
    if (c.texture) {
      EXPECT_EQ(look.EnvTexture, c.texture) << c.part;
    }
  }
}

TEST_F(SceneStateTest, TransparencyIsReadTheSameInAnyLocale) {
  const uint32_t colour = Look().External;
  const char* saved = std::setlocale(LC_NUMERIC, nullptr);
  const std::string before = saved ? saved : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // a decimal comma, where installed
  EXPECT_EQ(Apply("<ks:PART PATH='//P' TRANSPARENCY=' 0.5'/>"), VARIANT_TRUE);
  std::setlocale(LC_NUMERIC, before.c_str());
  EXPECT_FLOAT_EQ(Look().Transparency, 0.5f);
  EXPECT_EQ(Look().External, colour);
  EXPECT_EQ(Apply(""), VARIANT_TRUE);
  EXPECT_FLOAT_EQ(Look().Transparency, 0.5f);
}

TEST_F(SceneStateTest, ANodeWithoutTheDomInterfaceIsRefused) {
  VARIANT_BOOL result = VARIANT_TRUE;
  EXPECT_EQ(sg->LoadSGStatusFromOXXmlScene(nullptr, &result), E_POINTER);
  EXPECT_EQ(sg->LoadSGStatusFromOXXmlScene(static_cast<ISceneGraph3*>(sg.Get()), &result), E_NOINTERFACE);
  EXPECT_EQ(result, VARIANT_FALSE);
}

}  // namespace
