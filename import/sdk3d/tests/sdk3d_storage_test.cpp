// Triangle-mesh, polyline and point storage: precision, flags, the
// destructive hand-over, paging to the cache file and the memory guard.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "import/sdk3d/src/geometry/ks_points3d.h"
#include "import/sdk3d/src/geometry/ks_polyline3d.h"
#include "import/sdk3d/src/geometry/ks_trimesh_lod.h"
#include "import/sdk3d/src/storage/process_state.h"
#include "platform/base/clock.h"
#include "platform/base/memstatus.h"
#include "platform/com/errorinfo.h"
#include "platform/com/taskmem.h"
#include "testing/scratch_folder.h"

namespace {

// What GetTriangles handed out, copied and freed.
struct Handed {
  // Three doubles per entry, while the index lists below hold three entries per triangle, so the
  // two kinds of list can differ in length.
  std::vector<double> vertices, normals, colours;
  std::vector<ULONG> vi, ni, ci;
  ULONG triangles = 0;
  bool coloursNull = true;
};

// Empties the mesh as a side effect, so a test that needs several facts keeps one result instead
// of calling this twice. Each array belongs to the caller once GetTriangles returns.
Handed Take(IKS_TriMesh& mesh) {
  double *v = nullptr, *n = nullptr, *c = nullptr;
  // The counts start non-zero so that a zero seen afterwards must have been written by the call.
  ULONG nv = 9, nn = 9, nc = 9, nt = 9;
  ULONG *vi = nullptr, *ni = nullptr, *ci = nullptr;
  EXPECT_EQ(mesh.GetTriangles(&v, &nv, &vi, &n, &nn, &ni, &c, &nc, &ci, &nt), S_OK);
  Handed h;
  h.triangles = nt;
  // With no triangles the arrays are not read at all, and coloursNull keeps its initial true.
  if (nt) {
    h.vertices.assign(v, v + 3 * nv);
    h.normals.assign(n, n + 3 * nn);
    h.coloursNull = c == nullptr;
    if (c) h.colours.assign(c, c + 3 * nc);
    h.vi.assign(vi, vi + 3 * nt);
    h.ni.assign(ni, ni + 3 * nt);
    // Copied even when the colour array is null, because the colour indices are still expected to
    // be there, as zeros.
    h.ci.assign(ci, ci + 3 * nt);
  }
  for (void* p : {static_cast<void*>(v), static_cast<void*>(n), static_cast<void*>(c), static_cast<void*>(vi),
                  static_cast<void*>(ni), static_cast<void*>(ci)}) {
    // CoTaskMemFree accepts null, so an absent colour array or an empty hand-over needs no special
    // case.
    CoTaskMemFree(p);
  }
  return h;
}

// Memory load as /proc/meminfo would give it.
void FakeLoad(int percent) {
  // The total is fixed at 100000 kB, so each per cent is 1000 kB: a load of 81 leaves 19000 kB
  // available.
  ks::SetProcTextsForTesting("MemTotal: 100000 kB\nMemAvailable: " + std::to_string((100 - percent) * 1000) + " kB\n",
                             std::nullopt);
}

class Sdk3dStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset and the low load must come before the mesh is made, since constructing one under
    // high load switches the whole process to single precision.
    sdk3d::ResetProcessStateForTesting();
    FakeLoad(10);
    mesh = ks::MakeComObject<KS_TriMeshLOD>();
  }
  void TearDown() override { ks::SetProcTextsForTesting(std::nullopt, std::nullopt); }

  // An existing cache file of `size` bytes.
  ks::wstring CacheFile(size_t size = 0) {
    const std::string path = scratch.File("cache.bin");
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the path is returned.
    std::ofstream(path, std::ios::binary) << std::string(size, 'x');
    return ks::ToUtf16(path);
  }

  double tri[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  // Shares no coordinate with tri, so a value of 5 or 6 in a result can only come from the second
  // triangle.
  double tri2[9] = {5, 5, 5, 6, 5, 5, 5, 6, 5};
  double nrm[9] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
  double red[9] = {1, 0, 0, 1, 0, 0, 1, 0, 0};
  ks::ComPtr<KS_TriMeshLOD> mesh;
  ks::testing::ScratchFolder scratch;
};

TEST_F(Sdk3dStorageTest, AddsSetFlagsDefaultsAndIndices) {
  VARIANT_BOOL colours = VARIANT_FALSE, normals = VARIANT_FALSE;
  mesh->get_HasColors(&colours);
  mesh->get_HasNormals(&normals);
  EXPECT_EQ(colours, VARIANT_TRUE);  // a fresh mesh
  EXPECT_EQ(normals, VARIANT_FALSE);

  mesh->AddTriangle(tri);
  mesh->get_HasColors(&colours);
  mesh->get_HasNormals(&normals);
  EXPECT_EQ(colours, VARIANT_FALSE);
  EXPECT_EQ(normals, VARIANT_FALSE);
  Handed h = Take(*mesh);
  ASSERT_EQ(h.triangles, 1u);
  EXPECT_EQ(h.vertices.size(), 9u);
  // One default normal serves all three corners. It is not computed from the triangle, which lies
  // in the z = 0 plane and would give (0, 0, 1).
  EXPECT_EQ(h.normals, (std::vector<double>{1, 0, 0}));
  EXPECT_TRUE(h.coloursNull);  // a triangle lacked colours
  EXPECT_EQ(h.ni, (std::vector<ULONG>{0, 0, 0}));
  EXPECT_EQ(Take(*mesh).triangles, 0u);  // the hand-over emptied it

  ks::ComPtr<KS_TriMeshLOD> coloured = ks::MakeComObject<KS_TriMeshLOD>();
  coloured->AddTriangleWithNormalAndColor(tri, nrm, red);
  coloured->AddTriangleWithNormalAndColor(tri2, nrm, red);
  coloured->get_HasNormals(&normals);
  EXPECT_EQ(normals, VARIANT_TRUE);
  h = Take(*coloured);
  // Corners are not merged: two triangles give six entries, and six colour entries too, although
  // every corner is the same red.
  EXPECT_EQ(h.vi, (std::vector<ULONG>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(h.ci, (std::vector<ULONG>{0, 1, 2, 3, 4, 5}));
  ASSERT_EQ(h.colours.size(), 18u);
  EXPECT_EQ(h.colours[0], 1.0);
  EXPECT_EQ(h.colours[1], 0.0);
}

TEST_F(Sdk3dStorageTest, ColoursAreKeptAsBytesAndHandedOutAsChannels) {
  ks::ComPtr<KS_TriMeshLOD> other = ks::MakeComObject<KS_TriMeshLOD>();
  // Each channel is a whole number over 255, so storing it as a byte loses nothing; the channels
  // differ so that a swapped order would show.
  double c[9] = {100 / 255.0, 50 / 255.0, 150 / 255.0, 100 / 255.0, 50 / 255.0, 150 / 255.0, 100 / 255.0,
                 50 / 255.0, 150 / 255.0};
  other->AddTriangleWithNormalAndColor(tri, nrm, c);
  const Handed h = Take(*other);
  // Tight enough to fail if the channel had passed through a float on its way out.
  EXPECT_NEAR(h.colours[0] * 255, 100, 1e-9);
  EXPECT_NEAR(h.colours[2] * 255, 150, 1e-9);
}

TEST_F(Sdk3dStorageTest, SetTrianglesKeepsEveryTriangleWithoutColours) {
  // Four corners of a square, cut into two triangles that share vertices 0 and 2. The shared
  // indices must come back as given.
  double v[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
  double n[3] = {0, 0, 1};
  ULONG vi[6] = {0, 1, 2, 0, 2, 3}, ni[6] = {};
  EXPECT_EQ(mesh->SetTrianglesNormalsColors(v, 4, vi, n, 1, ni, nullptr, 0, nullptr, 2), S_OK);
  const Handed h = Take(*mesh);
  EXPECT_EQ(h.triangles, 2u);
  EXPECT_EQ(h.vi, (std::vector<ULONG>{0, 1, 2, 0, 2, 3}));
  EXPECT_EQ(h.ci, (std::vector<ULONG>(6, 0)));
  // A null vertex array with a count of 4 is refused, whereas the null colours with a count of 0
  // were accepted above.
  EXPECT_EQ(mesh->SetTrianglesNormalsColors(nullptr, 4, vi, n, 1, ni, nullptr, 0, nullptr, 2), E_POINTER);
}

// One index past its list refuses the face at once, keeping what was stored,
// instead of the whole face vanishing at the hand-over.
TEST_F(Sdk3dStorageTest, AnIndexOutsideItsListIsRefusedAndStoresNothing) {
  double v[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
  double n[3] = {0, 0, 1};
  double c[3] = {1, 0, 0};
  ULONG good[6] = {0, 1, 2, 0, 2, 3}, zeros[6] = {};
  ASSERT_EQ(mesh->SetTrianglesNormalsColors(v, 4, good, n, 1, zeros, nullptr, 0, nullptr, 2), S_OK);
  // Each case has one bad index, equal to its list's count (4 of 4 vertices, 1 of 1 normals or
  // colours). It sits in the second triangle, so storing the first before checking the rest would
  // show up in the final comparison.
  struct Case {
    const char* what;
    ULONG vi[6], ni[6], ci[6];
  } cases[] = {
      {"vertex", {0, 1, 2, 0, 2, 4}, {}, {}},
      {"normal", {0, 1, 2, 0, 2, 3}, {0, 0, 0, 0, 1, 0}, {}},
      {"colour", {0, 1, 2, 0, 2, 3}, {}, {0, 0, 0, 0, 0, 1}},
  };
  for (Case& k : cases) {
    EXPECT_EQ(mesh->SetTrianglesNormalsColors(v, 4, k.vi, n, 1, k.ni, c, 1, k.ci, 2), E_INVALIDARG) << k.what;
  }
  EXPECT_EQ(Take(*mesh).vi, (std::vector<ULONG>{0, 1, 2, 0, 2, 3})) << "the refused calls changed the mesh";
}

TEST_F(Sdk3dStorageTest, SinglePrecisionIndexesTheVerticesAppendedForEachTriangle) {
  // Must precede the first triangle, as a mesh that already holds doubles does not change over.
  sdk3d::UseSinglePrecision();
  ks::ComPtr<KS_TriMeshLOD> floats = ks::MakeComObject<KS_TriMeshLOD>();
  floats->AddTriangle(tri);
  floats->AddTriangle(tri2);
  EXPECT_TRUE(floats->storage().InSinglePrecision());
  const Handed h = Take(*floats);
  EXPECT_EQ(h.vi, (std::vector<ULONG>{0, 1, 2, 3, 4, 5}));
  // Element 9 is the x of vertex 3, the second triangle's first corner. Both 5 and 1 are exact in
  // a float, so equality is fair.
  EXPECT_EQ(h.vertices[9], 5.0);
  // A mesh that already holds doubles keeps adding doubles.
  sdk3d::ResetProcessStateForTesting();
  mesh->AddTriangle(tri);
  sdk3d::UseSinglePrecision();
  mesh->AddTriangle(tri2);
  EXPECT_FALSE(mesh->storage().InSinglePrecision());
  // Memory above 80 per cent at construction turns the switch on for good.
  sdk3d::ResetProcessStateForTesting();
  FakeLoad(81);
  // The object is dropped at once; only the process-wide switch it turned on outlives it.
  ks::MakeComObject<KS_TriMeshLOD>();
  EXPECT_TRUE(sdk3d::SinglePrecision());
}

TEST_F(Sdk3dStorageTest, PagedMeshComesBackInSinglePrecisionBeforeNewTriangles) {
  // Starting with 7 bytes shows that the record is appended and that reading back works from an
  // offset other than zero.
  const ks::wstring file = CacheFile(7);
  mesh->AddTriangleWithNormalAndColor(tri, nrm, red);
  ASSERT_EQ(mesh->SaveDataOnCache(ks::Bstr(file)), S_OK);
  EXPECT_TRUE(mesh->storage().PagedOut());
  // The old 7 bytes stay and the record adds 136, giving 143. Nine coordinates as doubles would
  // need 72 bytes, more than any block here, so the file holds them in single precision.
  EXPECT_EQ(std::filesystem::file_size(ks::ToUtf8(file)), 7u + 4 + 36 + 4 + 36 + 4 + 36 + 4 + 12);
  mesh->AddTriangle(tri2);
  EXPECT_FALSE(mesh->storage().PagedOut());
  EXPECT_TRUE(mesh->storage().InSinglePrecision());
  const Handed h = Take(*mesh);
  ASSERT_EQ(h.triangles, 2u);
  // The paged triangle comes first and the new one follows it, so the read-back has to finish
  // before the addition is stored.
  EXPECT_EQ(h.vertices[3], 1.0);
  EXPECT_EQ(h.vertices[9], 5.0);
  EXPECT_EQ(h.vi, (std::vector<ULONG>{0, 1, 2, 3, 4, 5}));
}

TEST_F(Sdk3dStorageTest, CacheFileThatCannotTakeTheRecordLeavesTheMeshInMemory) {
  struct Case {
    const char* what;
    bool exists;
    size_t size;
  };
  // 104857601 is 100 * 1024 * 1024 + 1, one byte over the limit.
  for (const Case& c : {Case{"missing file", false, 0}, Case{"over 100 MiB", true, 104857601}}) {
    ks::ComPtr<KS_TriMeshLOD> m = ks::MakeComObject<KS_TriMeshLOD>();
    m->AddTriangle(tri);
    const ks::wstring file = c.exists ? CacheFile(c.size) : ks::ToUtf16(scratch.File("absent.bin"));
    // The result is S_OK although nothing was paged, so a caller cannot tell from it where the
    // data is; PagedOut() can.
    EXPECT_EQ(m->SaveDataOnCache(ks::Bstr(file)), S_OK) << c.what;
    EXPECT_FALSE(m->storage().PagedOut()) << c.what;
    EXPECT_EQ(Take(*m).triangles, 1u) << c.what;
  }
}

TEST_F(Sdk3dStorageTest, LostCacheFileDropsTheReadBack) {
  const ks::wstring file = CacheFile();
  mesh->AddTriangle(tri);
  mesh->SaveDataOnCache(ks::Bstr(file));
  std::filesystem::resize_file(ks::ToUtf8(file), 10);  // a short record
  EXPECT_EQ(mesh->AddTriangle(tri2), S_OK);
  // Neither the paged triangle nor tri2 is handed out, even though the addition returned S_OK.
  EXPECT_EQ(Take(*mesh).triangles, 0u);
}

// A clock whose sleeps free memory after a number of them.
class FreeingClock : public ks::TestClock {
 public:
  // A negative count moves away from zero with each sleep, so memory is never freed in the test.
  explicit FreeingClock(int sleepsUntilFree) : left_(sleepsUntilFree) {}
  void Sleep(DWORD ms) override {
    TestClock::Sleep(ms);
    ++sleeps;
    if (--left_ == 0) FakeLoad(75);
  }
  int sleeps = 0;

 private:
  int left_;
};

TEST_F(Sdk3dStorageTest, GuardWaitsForMemoryThenResumesOrFails) {
  FakeLoad(96);
  {
    FreeingClock clock(3);
    ks::ScopedClock use(clock);
    sdk3d::AdditionCounter() = 10001;
    const uint64_t before = clock.Ticks();
    EXPECT_EQ(mesh->AddTriangleWithNormal(tri, nrm), S_OK);
    EXPECT_EQ(clock.sleeps, 3);
    // Three sleeps over 30000 ticks make 10 seconds each.
    EXPECT_EQ(clock.Ticks() - before, 30000u);
    // After a wait the counter ends at 6001, against 1 when the load needs no waiting, as checked
    // at the end of this test.
    EXPECT_EQ(sdk3d::AdditionCounter(), 6001u);
  }
  // The first clock left the load at 75, so it has to be raised again.
  FakeLoad(96);
  {
    FreeingClock clock(-1);
    ks::ScopedClock use(clock);
    sdk3d::AdditionCounter() = 10001;
    EXPECT_EQ(mesh->AddTriangleWithNormal(tri2, nrm), E_OUTOFMEMORY);
    // The guard gives up after 30 sleeps, which at 10 seconds each is five minutes.
    EXPECT_EQ(clock.sleeps, 30);
    ks::ComPtr<IErrorInfo> info;
    // GetErrorInfo returns S_FALSE when no error object is set, so S_OK shows that the failed
    // addition left one.
    ASSERT_EQ(GetErrorInfo(0, info.Put()), S_OK);
    ks::Bstr text;
    info->GetDescription(text.Out());
    EXPECT_EQ(text.Str(), u"Not enough memory");
  }
  EXPECT_EQ(Take(*mesh).triangles, 1u);  // the refused triangle was not added
  // A load of 95 or less resets the counter without waiting.
  FakeLoad(95);
  sdk3d::AdditionCounter() = 10001;
  mesh->AddTriangleWithNormal(tri, nrm);
  EXPECT_EQ(sdk3d::AdditionCounter(), 1u);
}

TEST_F(Sdk3dStorageTest, PolylineHandsOverAndPagesPointSetKeeps) {
  ks::ComPtr<KS_Polyline3D> line = ks::MakeComObject<KS_Polyline3D>();
  double p[3] = {1, 2, 3}, q[3] = {4, 5, 6};
  line->AddPoint(p);
  const ks::wstring file = CacheFile(3);
  line->SaveDataOnCache(ks::Bstr(file));
  // 24 bytes are three full doubles: unlike the mesh, a polyline is paged without losing
  // precision.
  EXPECT_EQ(std::filesystem::file_size(ks::ToUtf8(file)), 3u + 4 + 24);
  line->AddPoint(q);
  // Generic because it serves both the polyline and the point set. An empty result gives an empty
  // range, and the array is freed here.
  auto read = [](auto& object) {
    double* pts = nullptr;
    ULONG n = 0;
    object.GetAllPoints(&pts, &n);
    std::vector<double> out(pts, pts + 3 * n);
    CoTaskMemFree(pts);
    return out;
  };
  EXPECT_EQ(read(*line), (std::vector<double>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(read(*line).empty());

  ks::ComPtr<KS_Points3D> points = ks::MakeComObject<KS_Points3D>();
  points->AddPoint(p);
  EXPECT_EQ(read(*points), (std::vector<double>{1, 2, 3}));
  // A second read returns the same point, whereas the polyline was empty after its first.
  EXPECT_EQ(read(*points), (std::vector<double>{1, 2, 3}));
}

TEST_F(Sdk3dStorageTest, PolylinePastA32BitOffsetStaysInMemory) {
  const ks::wstring file = CacheFile();
  // The end of the file, where a record would go, is at 4294967297, which does not fit in 32 bits.
  std::filesystem::resize_file(ks::ToUtf8(file), (uint64_t{1} << 32) + 1);  // sparse
  ks::ComPtr<KS_Polyline3D> line = ks::MakeComObject<KS_Polyline3D>();
  double p[3] = {1, 2, 3};
  line->AddPoint(p);
  EXPECT_EQ(line->SaveDataOnCache(ks::Bstr(file)), S_OK);
  // An unchanged size proves that not even part of a record was written.
  EXPECT_EQ(std::filesystem::file_size(ks::ToUtf8(file)), (uint64_t{1} << 32) + 1);
  double* pts = nullptr;
  ULONG n = 0;
  line->GetAllPoints(&pts, &n);
  EXPECT_EQ(n, 1u);
  CoTaskMemFree(pts);
}

TEST_F(Sdk3dStorageTest, ReductionRatioIgnoresMagnitudesAboveOne) {
  float ratio = 0;
  IKS_LevelOfDetail* lod = mesh.Get();
  lod->put_ReductionRatio(0.5f);
  // Set after a valid 0.5, so that the value read back shows the earlier ratio surviving, neither
  // replaced by 1.5 nor clamped to 1.
  lod->put_ReductionRatio(1.5f);
  lod->get_ReductionRatio(&ratio);
  EXPECT_EQ(ratio, 0.5f);
}

}  // namespace
