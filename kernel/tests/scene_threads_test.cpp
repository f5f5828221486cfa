// The scene's background threads and mesh paging: cache records and their
// sharing, stale and lost records, and the scan thread and memory watcher
// driven by a test clock and fake memory figures.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "kernel/src/math/point_tolerance.h"
#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/paging/vantre_cache_files.h"
#include "kernel/src/parts/scene_point_tolerance.h"
#include "kernel/tests/eventually.h"
#include "kernel/tests/mesh_scene_fixture.h"
#include "platform/base/clock.h"
#include "platform/base/memstatus.h"
#include "testing/file_bytes.h"
#include "testing/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

std::vector<Triangle> Box(float x) { return BoxTriangles({x, 0, 0}, {x + 1, 1, 1}); }

// A finished mesh of the triangles on the table.
std::unique_ptr<VantreTriMesh> MakeMesh(VantreNormalTable& table, const std::vector<Triangle>& triangles) {
  auto mesh = std::make_unique<VantreTriMesh>(&table);
  EXPECT_TRUE(mesh->Begin());
  for (Triangle t : triangles) mesh->data().AddTriangle3P(t.data());
  mesh->Finish(1e-6f);
  return mesh;
}

struct Geometry {
  std::vector<VantreMeshVector> vertices;
  std::vector<VantreStripPair> pairs;
  size_t strips = 0;
  bool operator==(const Geometry& o) const {
    if (vertices.size() != o.vertices.size() || pairs != o.pairs || strips != o.strips) return false;
    for (size_t i = 0; i < vertices.size(); ++i)
      if (vertices[i].x != o.vertices[i].x || vertices[i].y != o.vertices[i].y || vertices[i].z != o.vertices[i].z)
        return false;
    return true;
  }
};

Geometry GeometryOf(VantreTriMesh& mesh) {
  mesh.EnsureLoaded();
  const auto pairs = mesh.data().StripPairs();
  return {mesh.data().Vertices(), {pairs.begin(), pairs.end()}, mesh.data().StripCount()};
}

// Bytes of a mesh's cache record.
uint64_t RecordSize(VantreTriMesh& mesh) {
  mesh.EnsureLoaded();
  uint64_t n = 4 + 12 * mesh.data().Vertices().size() + 4;
  for (size_t s = 0; s < mesh.data().StripCount(); ++s) n += 4 + 8 * mesh.data().Strip(s).size();
  return n;
}

uint64_t FileSize(const ks::wstring& name) { return fs::file_size(ks::ToUtf8(name)); }

TEST(PagingTest, MeshesShareOneFileAndComeBackWhole) {
  VantreNormalTable table;
  auto first = MakeMesh(table, Box(0));
  auto second = MakeMesh(table, BoxTriangles({0, 0, 0}, {2, 3, 4}));
  const Geometry a = GeometryOf(*first), b = GeometryOf(*second);
  const uint64_t firstSize = RecordSize(*first);
  VantreCacheFile file;
  ASSERT_TRUE(file.Create());
  first->PageOutToFile(file);
  second->PageOutToFile(file);
  EXPECT_TRUE(first->pagedOut() && second->pagedOut());
  EXPECT_TRUE(first->data().Vertices().empty());
  EXPECT_EQ(first->cacheOffset(), 0u);
  EXPECT_EQ(second->cacheOffset(), firstSize);
  EXPECT_EQ(second->cacheFile(), file.name());
  const uint64_t size = file.Size();
  EXPECT_EQ(size, firstSize + RecordSize(*second));

  // Reading pages in; paging out again writes nothing.
  EXPECT_TRUE(GeometryOf(*first) == a);
  EXPECT_TRUE(GeometryOf(*second) == b);
  first->PageOutToFile(file);
  EXPECT_TRUE(first->pagedOut());
  EXPECT_EQ(file.Size(), size);
  EXPECT_TRUE(GeometryOf(*first) == a);

  // A changed mesh writes a fresh record at the end.
  VantreMatrix shift;
  shift.Translate(5, 0, 0);
  first->Transform(shift);
  const Geometry moved = GeometryOf(*first);
  first->PageOutToFile(file);
  EXPECT_EQ(first->cacheOffset(), size);
  EXPECT_GT(file.Size(), size);
  EXPECT_TRUE(GeometryOf(*first) == moved);
  EXPECT_FLOAT_EQ(moved.vertices[0].x, a.vertices[0].x + 5);

  // Releasing one mesh leaves the shared file to the others.
  first->ReleaseData();
  EXPECT_TRUE(fs::exists(ks::ToUtf8(file.name())));
  second->PageOutToFile(file);
  EXPECT_TRUE(GeometryOf(*second) == b);
  file.Delete();
}

TEST(PagingTest, ABusyOrUnfinishedMeshIsPassedBy) {
  VantreNormalTable table;
  auto mesh = MakeMesh(table, Box(0));
  VantreCacheFile file;
  ASSERT_TRUE(file.Create());
  mesh->lock().Lock();
  mesh->PageOutToFile(file);
  mesh->lock().Unlock();
  EXPECT_FALSE(mesh->pagedOut());
  VantreTriMesh open(&table);
  ASSERT_TRUE(open.Begin());
  open.PageOutToFile(file);
  EXPECT_FALSE(open.pagedOut());
  open.Finish(1e-6f);
  EXPECT_EQ(file.Size(), 0u);
  // An empty mesh writes its two zero counts.
  VantreTriMesh empty(&table);
  empty.PageOutToFile(file);
  EXPECT_EQ(file.Size(), 8u);
  file.Delete();
}

TEST(PagingTest, AMissingShortOrForeignFileLeavesTheMeshEmptyAndWritersFail) {
  enum Damage { kDeleted, kTruncated, kForeign, kRecounted };
  for (Damage damage : {kDeleted, kTruncated, kForeign, kRecounted}) {
    SCOPED_TRACE(damage);
    VantreNormalTable table;
    auto mesh = MakeMesh(table, Box(0));
    VantreCacheFile file;
    ASSERT_TRUE(file.Create());
    mesh->PageOutToFile(file);
    const uint64_t size = file.Close();
    const std::string path = ks::ToUtf8(file.name());
    if (damage == kDeleted) fs::remove(path);
    if (damage == kTruncated) fs::resize_file(path, size - 5);
    if (damage == kForeign) {
      // Counts far beyond what the file holds.
      std::ofstream(path, std::ios::binary | std::ios::trunc).write("\xff\xff\xff\x7f\x01\x00\x00\x00", 8);
    }
    if (damage == kRecounted) {
      // The same size, but one vertex fewer and so every later count shifted.
      std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
      uint32_t v = 0;
      f.read(reinterpret_cast<char*>(&v), 4);
      --v;
      f.seekp(0);
      f.write(reinterpret_cast<const char*>(&v), 4);
    }
    mesh->EnsureLoaded();
    EXPECT_TRUE(mesh->data().Vertices().empty());
    EXPECT_EQ(mesh->data().StripCount(), 0u);
    EXPECT_TRUE(mesh->geometryLost());
    VantreRecordWriter out;
    mesh->WriteRecord(out);
    EXPECT_FALSE(out.Flush());
    file.Delete();
  }
}

TEST(PagingTest, AMeshOfManyStripsComesBackWhole) {
  // Apart triangles give a strip each: the record is far more pieces than
  // one system call moves.
  std::vector<Triangle> triangles;
  for (int i = 0; i < 700; ++i) {
    const float x = 3.0f * static_cast<float>(i);
    triangles.push_back({x, 0, 0, x + 1, 0, 0, x, 1, static_cast<float>(i % 5)});
  }
  VantreNormalTable table;
  auto mesh = MakeMesh(table, triangles);
  const Geometry before = GeometryOf(*mesh);
  ASSERT_GE(before.strips, 700u);
  VantreCacheFile file;
  ASSERT_TRUE(file.Create());
  mesh->PageOutToFile(file);
  EXPECT_EQ(file.Size(), RecordSize(*mesh));
  mesh->PageOutToFile(file);
  EXPECT_TRUE(mesh->pagedOut());
  EXPECT_TRUE(GeometryOf(*mesh) == before);
  EXPECT_FALSE(mesh->geometryLost());
  file.Delete();
}

TEST(PagingTest, NormalIndicesMovedWhileAwayAreShiftedAtPageIn) {
  VantreNormalTable table;
  auto mesh = MakeMesh(table, Box(0));
  const Geometry before = GeometryOf(*mesh);
  VantreCacheFile file;
  ASSERT_TRUE(file.Create());
  mesh->PageOutToFile(file);
  // The tree moves to a scene whose table already holds 7 normals.
  VantreNormalTable other;
  for (int i = 0; i < 7; ++i) other.Insert({1, 0, static_cast<float>(i)});
  const uint32_t offset = other.Merge(table);
  ASSERT_EQ(offset, 7u);
  mesh->AdoptNormalTable(&other, offset);
  Geometry after = GeometryOf(*mesh);
  ASSERT_EQ(after.pairs.size(), before.pairs.size());
  for (size_t i = 0; i < after.pairs.size(); ++i) EXPECT_EQ(after.pairs[i].normal, before.pairs[i].normal + 7);
  // The record is still current: paging out again writes nothing, and the
  // shift still holds when it comes back.
  const uint64_t size = file.Size();
  mesh->PageOutToFile(file);
  EXPECT_EQ(file.Size(), size);
  EXPECT_TRUE(GeometryOf(*mesh) == after);
  file.Delete();
}

TEST(PagingTest, AStreamRecordFreesTheVerticesAloneAndReadsThemBack) {
  ks::testing::ScratchFolder dir;
  const std::string path = dir.File("stream.cache");
  VantreNormalTable table;
  auto mesh = MakeMesh(table, Box(0));
  const Geometry before = GeometryOf(*mesh);
  const size_t triangles = mesh->data().GetTriangleCount();
  std::FILE* stream = std::fopen(path.c_str(), "wb");
  ASSERT_NE(stream, nullptr);
  std::fputs("abc", stream);  // the record starts where the stream stands
  mesh->PageOutToStream(stream, ks::ToUtf16(path));
  EXPECT_TRUE(mesh->pagedOut());
  EXPECT_TRUE(mesh->data().Vertices().empty());
  EXPECT_EQ(mesh->data().StripCount(), before.strips);
  EXPECT_EQ(mesh->cacheOffset(), 3u);
  const uint64_t size = 3 + 4 + 12 * before.vertices.size() + 4 + 24 * triangles;
  EXPECT_EQ(fs::file_size(path), size);  // flushed
  // The first triangle: the strip's first three corners, normals first.
  const std::string bytes = ks::testing::FileBytes(path);
  uint32_t first[6];
  std::memcpy(first, bytes.data() + 3 + 4 + 12 * before.vertices.size() + 4, sizeof first);
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(first[c], before.pairs[c].normal);
    EXPECT_EQ(first[3 + c], before.pairs[c].vertex);
  }

  EXPECT_TRUE(GeometryOf(*mesh) == before);
  mesh->PageOutToStream(stream, ks::ToUtf16(path));
  EXPECT_EQ(fs::file_size(path), size);  // the record is still current
  EXPECT_TRUE(GeometryOf(*mesh) == before);
  std::fclose(stream);

  // A file cut short loses the vertices: the strips go too, as they would
  // name vertices that are not there.
  mesh->PageOutToStream(nullptr, ks::ToUtf16(path));
  EXPECT_FALSE(mesh->pagedOut());
  stream = std::fopen(path.c_str(), "ab");
  mesh->PageOutToStream(stream, ks::ToUtf16(path));
  std::fclose(stream);
  fs::resize_file(path, 3 + 4 + 12);
  mesh->EnsureLoaded();
  EXPECT_TRUE(mesh->geometryLost());
  EXPECT_TRUE(mesh->data().Vertices().empty());
  EXPECT_EQ(mesh->data().StripCount(), 0u);
}

TEST(CacheFileListTest, JoinedNamesRoundTripAndDeleteRemovesTheFiles) {
  ks::testing::ScratchFolder dir;
  const ks::wstring a = ks::ToUtf16(dir.File("a")), b = ks::ToUtf16(dir.File("b"));
  std::ofstream(ks::ToUtf8(a)) << "x";
  std::ofstream(ks::ToUtf8(b)) << "x";
  VantreCacheFileList list;
  list.AddJoined(a + u";;" + b + u";");
  EXPECT_EQ(list.Names(), (std::vector<ks::wstring>{a, b}));
  EXPECT_EQ(list.TakeJoined(), a + u";" + b + u";");
  EXPECT_TRUE(list.Names().empty());
  list.Add(a);
  list.DeleteAll();
  EXPECT_FALSE(fs::exists(ks::ToUtf8(a)));
  EXPECT_TRUE(fs::exists(ks::ToUtf8(b)));
}

TEST(CacheFileTest, RecordsOfManyPiecesGoOutAndComeBackInPlace) {
  // Pieces of 0 to 18 bytes, more of them than one call takes.
  std::vector<std::vector<std::byte>> data(700);
  std::vector<std::span<const std::byte>> out;
  uint64_t total = 0;
  for (size_t k = 0; k < data.size(); ++k) {
    data[k].resize(3 * (k % 7));
    for (size_t i = 0; i < data[k].size(); ++i) data[k][i] = std::byte(k * 31 + i);
    out.emplace_back(data[k]);
    total += data[k].size();
  }
  VantreCacheFile file;
  ASSERT_TRUE(file.Create());
  uint64_t first = 1, second = 0;
  ASSERT_TRUE(file.Append(out, first));
  const std::byte tail[3] = {std::byte(7), std::byte(8), std::byte(9)};
  const std::span<const std::byte> last[] = {tail};
  ASSERT_TRUE(file.Append(last, second));
  EXPECT_EQ(first, 0u);
  EXPECT_EQ(second, total);
  EXPECT_EQ(file.Size(), total + 3);

  VantreCacheReader in(file.name());
  EXPECT_TRUE(in.Holds(0, total + 3));
  EXPECT_TRUE(in.Holds(total + 3, 0));
  EXPECT_FALSE(in.Holds(1, total + 3));
  EXPECT_FALSE(in.Holds(total + 4, 0));
  std::vector<std::vector<std::byte>> back(data.size());
  std::vector<std::span<std::byte>> into;
  for (size_t k = 0; k < data.size(); ++k) {
    back[k].resize(data[k].size());
    into.emplace_back(back[k]);
  }
  ASSERT_TRUE(in.ReadAt(0, into));
  EXPECT_EQ(back, data);
  std::byte pair[2];
  const std::span<std::byte> short_read[] = {pair, pair};
  EXPECT_FALSE(in.ReadAt(total + 1, short_read));  // one byte past the end
  EXPECT_FALSE(VantreCacheReader(file.name() + u".gone").ReadAt(0, short_read));

  // Rewound, the file takes the next record over its start.
  file.Rewind();
  ASSERT_TRUE(file.Append(last, first));
  EXPECT_EQ(first, 0u);
  EXPECT_EQ(file.Size(), total + 3);
  file.Delete();
}

// A scene made under a test clock, with fake memory figures.
class SceneThreadTest : public ::testing::Test {
 protected:
  static std::string Meminfo(uint64_t totalKb, uint64_t availableKb) {
    return "MemTotal: " + std::to_string(totalKb) + " kB\nMemAvailable: " + std::to_string(availableKb) +
           " kB\nSwapTotal: 0 kB\nSwapFree: 0 kB\n";
  }
  static std::string Status(uint64_t rssKb) {
    return "VmPeak: 1 kB\nVmSize: 1 kB\nVmHWM: 1 kB\nVmRSS: " + std::to_string(rssKb) + " kB\n";
  }
  void SetFigures(double load, uint64_t rssKb = 1000) {
    const uint64_t total = 16000000;
    ks::SetProcTextsForTesting(Meminfo(total, static_cast<uint64_t>(total * (1 - load))), Status(rssKb));
  }
  void TearDown() override { ks::SetProcTextsForTesting(std::nullopt, std::nullopt); }

  ks::wstring MeshInstance(const std::vector<Triangle>& triangles) {
    ks::Bstr guid;
    int err = 0, part = 0, element = 0;
    sg->CreatePartInstance(ks::Bstr(u"0"), guid.Out(), &err);
    sg->CreatePart(guid, &part, &err);
    sg->BeginTriMesh(part, &err);
    for (Triangle t : triangles) sg->AddTriangle3P(part, t.data(), &err);
    sg->EndTriMesh(part, &element, &err);
    return guid.Str();
  }
  std::vector<VantreTriMesh*> Meshes() {
    std::vector<VantreTriMesh*> meshes;
    sg->root().ForEachNode([&](VantreNode& n) {
      if (VantrePart* part = PartOf(&n))
        part->ForEachElement([&](VantreBasicElement& e) {
          if (auto* mesh = dynamic_cast<VantreTriMesh*>(&e)) meshes.push_back(mesh);
        });
    });
    return meshes;
  }
  // Lets the watcher run one cycle.
  void RunWatcherCycle() {
    const uint64_t before = sg->MemoryCycles();
    ASSERT_TRUE(Eventually([&] { return clock.Waiters() > 0; }));
    clock.Advance(7000);
    ASSERT_TRUE(Eventually([&] { return sg->MemoryCycles() > before; }));
  }
  std::array<float, 6> Box(const ks::wstring& node) {
    std::array<float, 6> box{};
    int err = 0;
    sg->GetBoundBox(ks::Bstr(node), box.data(), box.data() + 3, &err);
    return box;
  }

  ks::TestClock clock;
  ks::ScopedClock useClock{clock};
  ks::ComPtr<CSceneGraph3> sg = ks::MakeComObject<CSceneGraph3>();
};

TEST_F(SceneThreadTest, PagingTheWatcherPagesOutUnderPressureAndReadersPageBackIn) {
  SetFigures(0.9);
  const ks::wstring a = MeshInstance(BoxTriangles({0, 0, 0}, {1, 1, 1}));
  const ks::wstring b = MeshInstance(BoxTriangles({2, 0, 0}, {3, 2, 1}));
  const auto boxA = Box(a);
  ks::testing::ScratchFolder dir;
  const ks::wstring before = ks::ToUtf16(dir.File("before.qvm")), after = ks::ToUtf16(dir.File("after.qvm"));
  int err = 0;
  ASSERT_EQ(sg->WriteQWDM(ks::Bstr(before), &err), S_OK);
  ASSERT_EQ(err, 1);

  RunWatcherCycle();
  const std::vector<ks::wstring> files = sg->CacheFiles();
  ASSERT_EQ(files.size(), 1u);
  const std::vector<VantreTriMesh*> meshes = Meshes();
  ASSERT_EQ(meshes.size(), 2u);
  EXPECT_TRUE(meshes[0]->pagedOut() && meshes[1]->pagedOut());
  EXPECT_EQ(meshes[0]->cacheFile(), files[0]);
  EXPECT_NE(meshes[0]->cacheOffset(), meshes[1]->cacheOffset());

  // Every reader finds the geometry as it was.
  EXPECT_EQ(Box(a), boxA);
  ASSERT_EQ(sg->WriteQWDM(ks::Bstr(after), &err), S_OK);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(ks::testing::FileBytes(ks::ToUtf8(after)), ks::testing::FileBytes(ks::ToUtf8(before)));

  // The next cycle writes nothing new and makes no new file.
  const uint64_t size = FileSize(files[0]);
  RunWatcherCycle();
  EXPECT_EQ(sg->CacheFiles(), files);
  EXPECT_EQ(FileSize(files[0]), size);

  // The file goes with the last node.
  sg->Remove(ks::Bstr(a), &err);
  EXPECT_TRUE(fs::exists(ks::ToUtf8(files[0])));
  sg->Remove(ks::Bstr(b), &err);
  EXPECT_FALSE(fs::exists(ks::ToUtf8(files[0])));
  EXPECT_TRUE(sg->CacheFiles().empty());
}

}  // namespace

namespace {

TEST_F(SceneThreadTest, ThreadReliefAloneBelowTheUpperThresholdsAndNothingForAnEmptyTree) {
  // An empty tree is never paged, whatever the figures.
  SetFigures(0.99);
  RunWatcherCycle();
  EXPECT_TRUE(sg->CacheFiles().empty());

  // A load of 0.80 and 1 GiB of working set: relief only.
  SetFigures(0.80, 1024 * 1024);
  MeshInstance(BoxTriangles({0, 0, 0}, {1, 1, 1}));
  VantreTriMesh& mesh = *Meshes().at(0);
  mesh.EnsureLoaded();
  mesh.data().EnsureConnectivity();
  ASSERT_FALSE(mesh.data().Triangles().empty());
  RunWatcherCycle();
  EXPECT_TRUE(sg->CacheFiles().empty());
  EXPECT_FALSE(mesh.pagedOut());
  EXPECT_TRUE(mesh.data().Triangles().empty());

  // With the working-set thresholds on (a 32-bit build's defaults), a
  // working set above 1.8 GiB pages out, whatever the load.
  VantreMemorySettings settings;
  settings.useWorkingSet = true;
  sg->SetMemorySettings(settings);
  SetFigures(0.10, 1900 * 1024);
  RunWatcherCycle();
  EXPECT_EQ(sg->CacheFiles().size(), 1u);
  EXPECT_TRUE(mesh.pagedOut());

  // The thresholds are settings. Each page-out below waits for the load
  // to fall below the threshold first.
  settings.pageLoad = 0.05f;
  settings.pageWorkingSet = 1e18;
  sg->SetMemorySettings(settings);
  SetFigures(0.01);
  RunWatcherCycle();
  SetFigures(0.10);
  // A page-out in which no mesh writes leaves no file behind.
  mesh.EnsureLoaded();
  RunWatcherCycle();
  EXPECT_EQ(sg->CacheFiles().size(), 1u);
  EXPECT_TRUE(mesh.pagedOut());
  // A changed mesh writes again, into the cycle's new file.
  VantreMatrix shift;
  shift.Translate(1, 0, 0);
  mesh.Transform(shift);
  SetFigures(0.01);
  RunWatcherCycle();
  SetFigures(0.10);
  RunWatcherCycle();
  ASSERT_EQ(sg->CacheFiles().size(), 2u);
  EXPECT_EQ(mesh.cacheFile(), sg->CacheFiles()[1]);
}

TEST_F(SceneThreadTest, PagingOncePerRiseOfTheLoadAndNeverForTheWorkingSetOf64Bits) {
  const ks::wstring a = MeshInstance(BoxTriangles({0, 0, 0}, {1, 1, 1}));
  VantreTriMesh& mesh = *Meshes().at(0);
  // A reader that needs the vertices; true when it had to page them in.
  const auto read = [&] {
    const bool away = mesh.pagedOut();
    float lo[3], hi[3];
    int err = 0;
    sg->GetElementBoundBox(ks::Bstr(a), 1, lo, hi, &err);
    EXPECT_EQ(hi[0], 1.0f);
    EXPECT_FALSE(mesh.pagedOut());
    return away;
  };
  if (sizeof(void*) == 8) {
    // A 2 GiB working set with the machine at 1 % load is no pressure.
    SetFigures(0.01, 2 * 1024 * 1024);
    RunWatcherCycle();
    EXPECT_FALSE(mesh.pagedOut());
  }
  // A load that rises past the threshold and stays there: one page-out,
  // and a reader between any two later cycles pays no page-in.
  SetFigures(0.9);
  RunWatcherCycle();
  EXPECT_TRUE(read());
  for (int cycle = 0; cycle < 3; ++cycle) {
    RunWatcherCycle();
    EXPECT_FALSE(read()) << "cycle " << cycle;
  }
  // Fallen below and risen again: paged out again.
  SetFigures(0.5);
  RunWatcherCycle();
  EXPECT_FALSE(read());
  SetFigures(0.9);
  RunWatcherCycle();
  EXPECT_TRUE(read());
}

TEST_F(SceneThreadTest, ThreadPolylinesBuiltOnTwoThreadsLeaveThePointToleranceOfMeshesAlone) {
  const float global = VantrePointTolerance();
  // A coarse scene tolerance, set as an importer sets it.
  ks::Bstr line;
  int err = 0, part = 0, element = 0;
  sg->CreatePartInstance(ks::Bstr(u"0"), line.Out(), &err);
  sg->CreatePart(line, &part, &err);
  sg->BeginPolyLine(part, &err);
  float p0[3] = {0, 0, 0}, p1[3] = {1, 0, 0};
  sg->AddPolyLinePoint(part, p0, &err);
  sg->AddPolyLinePoint(part, p1, &err);
  sg->EndPolyLine(part, &element, &err);
  ASSERT_EQ(element, 1);
  sg->SetPointTolerance(line.Get(), 0.5f, &err);
  ASSERT_EQ(err, 1);
  ASSERT_EQ(VantreScenePointTolerance(), 0.5f);

  // Two threads add many points to polylines of their own scenes while a
  // third ends meshes of one triangle 0.1 wide in a third scene: each mesh
  // must keep its triangle.
  std::atomic<int> building{2};
  const auto buildLines = [&] {
    auto scene = ks::MakeComObject<CSceneGraph3>();
    ks::Bstr guid;
    int e = 0, id = 0, el = 0;
    scene->CreatePartInstance(ks::Bstr(u"0"), guid.Out(), &e);
    scene->CreatePart(guid, &id, &e);
    for (int line = 0; line < 50; ++line) {
      scene->BeginPolyLine(id, &e);
      for (int i = 0; i < 2000; ++i) {
        float p[3] = {float(i), 0, 0};
        scene->AddPolyLinePoint(id, p, &e);
      }
      scene->EndPolyLine(id, &el, &e);
    }
    --building;
  };
  int welded = 0, ended = 0;
  const auto endMeshes = [&] {
    auto scene = ks::MakeComObject<CSceneGraph3>();
    ks::Bstr guid;
    int e = 0, id = 0;
    scene->CreatePartInstance(ks::Bstr(u"0"), guid.Out(), &e);
    scene->CreatePart(guid, &id, &e);
    while (building > 0 || ended == 0) {
      float t[9] = {0, 0, 0, 0.1f, 0, 0, 0, 0.1f, 0};
      int el = 0;
      scene->BeginTriMesh(id, &e);
      scene->AddTriangle3P(id, t, &e);
      scene->EndTriMesh(id, &el, &e);
      welded += el < 0;
      ++ended;
    }
  };
  std::thread first(buildLines), second(buildLines), third(endMeshes);
  first.join();
  second.join();
  third.join();
  EXPECT_EQ(welded, 0);
  EXPECT_EQ(VantrePointTolerance(), global);
  SetVantreScenePointTolerance(0.0f);
}

TEST_F(SceneThreadTest, ThreadTheTreeGoesToAnotherSceneWithItsCacheFiles) {
  SetFigures(0.9);
  const ks::wstring a = MeshInstance(BoxTriangles({0, 0, 0}, {1, 1, 1}));
  const auto box = Box(a);
  RunWatcherCycle();
  const std::vector<ks::wstring> files = sg->CacheFiles();
  ASSERT_EQ(files.size(), 1u);
  auto other = ks::MakeComObject<CSceneGraph3>();
  ASSERT_EQ(other->AddExistingSG(static_cast<ISceneGraph3*>(sg.Get())), S_OK);
  EXPECT_FALSE(sg->HasMemoryWatcher());
  EXPECT_TRUE(sg->CacheFiles().empty());
  EXPECT_EQ(other->CacheFiles(), files);
  sg.Reset();  // the giving scene leaves the files alone
  ASSERT_TRUE(fs::exists(ks::ToUtf8(files[0])));
  // The moved mesh comes back in its new scene, its normals shifted onto
  // the new table.
  std::array<float, 6> moved{};
  int err = 0;
  other->GetBoundBox(ks::Bstr(a), moved.data(), moved.data() + 3, &err);
  EXPECT_EQ(moved, box);
  other->ResetSceneGraph();
  EXPECT_FALSE(fs::exists(ks::ToUtf8(files[0])));
}

TEST_F(SceneThreadTest, ThreadScanBuildsChainsAndStopsWithTheScene) {
  EXPECT_FALSE(sg->HasScanThread());
  ks::Bstr guid;
  int err = 0, part = 0, element = 0;
  sg->CreatePartInstance(ks::Bstr(u"0"), guid.Out(), &err);
  sg->CreatePart(guid, &part, &err);
  sg->BeginPolyLine(part, &err);
  for (std::array<float, 3> p : {std::array<float, 3>{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}) sg->AddPolyLinePoint(part, p.data(), &err);
  sg->EndPolyLine(part, &element, &err);
  sg->StartScanThread();
  ASSERT_TRUE(sg->HasScanThread());
  ASSERT_TRUE(Eventually([&] { return sg->ScanPasses() > 0; }));
  VantrePart* built = PartOf(sg->FindNode(guid.View()));
  ASSERT_TRUE(built && built->edgeGraph());
  EXPECT_EQ(built->edgeGraph()->seeds().size(), 1u);
  // The thread rests on the clock now; destruction does not wait that out.
  ASSERT_TRUE(Eventually([&] { return clock.Waiters() >= 2; }));
  sg.Reset();
}

TEST_F(SceneThreadTest, ThreadEditsDuringAPassWhileDrawingIsBusyEndThePass) {
  // Many parts, each a build that waits while the scene is busy.
  std::vector<ks::wstring> instances;
  for (int i = 0; i < 3; ++i) {
    ks::Bstr guid;
    int err = 0, part = 0, element = 0;
    sg->CreatePartInstance(ks::Bstr(u"0"), guid.Out(), &err);
    sg->CreatePart(guid, &part, &err);
    sg->BeginPolyLine(part, &err);
    for (std::array<float, 3> p : {std::array<float, 3>{0, 0, 0}, {1, 0, 0}}) sg->AddPolyLinePoint(part, p.data(), &err);
    sg->EndPolyLine(part, &element, &err);
    instances.push_back(guid.Str());
  }
  VantreScanControl& control = sg->scanControl();
  control.Raise(control.busy);
  sg->StartScanThread();
  // The first part's build waits for the busy count.
  ASSERT_TRUE(Eventually([&] { return clock.Waiters() >= 2; }));
  // Removing a part under construction keeps it alive for the build.
  int err = 0;
  sg->Remove(ks::Bstr(instances[0]), &err);
  control.Lower(control.busy);
  ASSERT_TRUE(Eventually([&] { return sg->ScanPasses() > 0; }));
  // The change ended the pass: the parts after the first were not built.
  EXPECT_FALSE(PartOf(sg->FindNode(instances[1]))->edgeGraph());
  // The next pass covers the new tree.
  ASSERT_TRUE(Eventually([&] { return clock.Waiters() >= 2; }));
  clock.Advance(1000);
  ASSERT_TRUE(Eventually([&] { return sg->ScanPasses() > 1; }));
  EXPECT_TRUE(PartOf(sg->FindNode(instances[1]))->edgeGraph());
  EXPECT_TRUE(PartOf(sg->FindNode(instances[2]))->edgeGraph());
}

TEST_F(SceneThreadTest, ThreadAResetWhileABuildWaitsEndsTheBuildBeforeTheTreeAndItsNormalsGo) {
  // A mesh whose build reads the scene's normal table once it may go on;
  // its connectivity lists are dropped, as after a native read.
  MeshInstance(BoxTriangles({0, 0, 0}, {1, 1, 1}));
  for (VantreTriMesh* mesh : Meshes()) mesh->ReleaseConnectivity();
  VantreScanControl& control = sg->scanControl();
  control.Raise(control.busy);
  sg->StartScanThread();
  ASSERT_TRUE(Eventually([&] { return clock.Waiters() >= 2; }));
  // A reset while the interface is busy (as a native read that replaces the
  // scene is): the build must not go on over the emptied tables afterwards.
  EXPECT_EQ(sg->ResetSceneGraph(), S_OK);
  EXPECT_EQ(sg->root().GetChildrenCount(), 0);
  control.Lower(control.busy);
  // The scan thread lives on: a new part gets its chains at the next pass.
  const ks::wstring box = MeshInstance(BoxTriangles({5, 0, 0}, {6, 1, 1}));
  ASSERT_TRUE(Eventually([&] {
    clock.Advance(1000);
    VantrePart* part = PartOf(sg->FindNode(box));
    return part && part->edgeGraph() && !part->edgeGraph()->seeds().empty();
  }));
  sg.Reset();
}

// A jagged sheet of 2 n n triangles at x0: random heights give nearly every
// corner a normal of its own and many creases.
std::vector<Triangle> JaggedSheet(unsigned seed, int n, float x0) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> height(0.0f, 1.0f);
  std::vector<float> z((n + 1) * (n + 1));
  for (float& h : z) h = height(rng);
  const auto at = [&](int i, int j) { return std::array<float, 3>{x0 + i, float(j), z[i * (n + 1) + j]}; };
  std::vector<Triangle> out;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const std::array<float, 3> a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
      out.push_back({a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]});
      out.push_back({a[0], a[1], a[2], c[0], c[1], c[2], d[0], d[1], d[2]});
    }
  return out;
}

// A part instance whose part holds one jagged mesh per seed.
ks::wstring JaggedPart(CSceneGraph3& scene, int meshes, int n) {
  ks::Bstr guid;
  int err = 0, part = 0, element = 0;
  scene.CreatePartInstance(ks::Bstr(u"0"), guid.Out(), &err);
  scene.CreatePart(guid, &part, &err);
  for (int m = 0; m < meshes; ++m) {
    scene.BeginTriMesh(part, &err);
    for (Triangle t : JaggedSheet(static_cast<unsigned>(m), n, static_cast<float>(m * (n + 2))))
      scene.AddTriangle3P(part, t.data(), &err);
    scene.EndTriMesh(part, &element, &err);
  }
  return guid.Str();
}

TEST_F(SceneThreadTest, ThreadImportsGrowTheNormalTableWhileTheScanBuildsReadsIt) {
  // The scan thread rebuilds each mesh's lists, classifying edges by the
  // corner normals of the scene's table, while the interface thread finishes
  // new meshes whose normals keep growing (and moving) that table.
  SetFigures(0.1);  // no memory relief drops the chains
  const ks::wstring big = JaggedPart(*sg, 8, 24);
  const VantreNormalTable& table = *PartOf(sg->FindNode(big))->normalTable();
  const size_t before = table.Count();
  sg->StartScanThread();
  const auto built = [&](CSceneGraph3& scene, const ks::wstring& node) {
    VantrePart* part = PartOf(scene.FindNode(node));
    return part && part->edgeGraph() && !part->edgeGraph()->seeds().empty();
  };
  // Until the chains are there and the table has grown (and so moved) a few
  // times over.
  for (int i = 0; i < 2000 && (!built(*sg, big) || table.Count() < 3 * before); ++i) {
    ks::Bstr guid;
    int err = 0, part = 0, element = 0;
    sg->CreatePartInstance(ks::Bstr(u"0"), guid.Out(), &err);
    sg->CreatePart(guid, &part, &err);
    sg->BeginTriMesh(part, &err);
    for (Triangle t : JaggedSheet(1000u + static_cast<unsigned>(i), 8, -20.0f)) sg->AddTriangle3P(part, t.data(), &err);
    sg->EndTriMesh(part, &element, &err);
    // Each import ends the pass under way once its part is built; the next
    // comes after the rest.
    clock.Advance(1000);
  }
  ASSERT_TRUE(Eventually([&] {
    clock.Advance(1000);
    return built(*sg, big);
  }));

  // The chains are those of the same part built with nothing else going on.
  auto quiet = ks::MakeComObject<CSceneGraph3>();
  const ks::wstring alone = JaggedPart(*quiet, 8, 24);
  quiet->StartScanThread();
  ASSERT_TRUE(Eventually([&] {
    clock.Advance(1000);
    return built(*quiet, alone);
  }));
  const auto ours = PartOf(sg->FindNode(big))->edgeGraph(), theirs = PartOf(quiet->FindNode(alone))->edgeGraph();
  EXPECT_EQ(ours->seeds().size(), theirs->seeds().size());
  EXPECT_EQ(ours->size(), theirs->size());
  sg.Reset();
  quiet.Reset();
}

TEST_F(SceneThreadTest, ThreadAWriteThatCompactsTheNormalsEndsTheWaitingBuildWhichComesBackWhole) {
  // A tree from another scene brings its normals along: the next write
  // compacts the table, holding the scan thread off while the meshes follow.
  const ks::wstring here = MeshInstance(BoxTriangles({0, 0, 0}, {1, 1, 1}));
  auto other = ks::MakeComObject<CSceneGraph3>();
  {
    ks::Bstr guid;
    int err = 0, part = 0, element = 0;
    other->CreatePartInstance(ks::Bstr(u"0"), guid.Out(), &err);
    other->CreatePart(guid, &part, &err);
    other->BeginTriMesh(part, &err);
    for (Triangle t : BoxTriangles({3, 0, 0}, {4, 1, 1})) other->AddTriangle3P(part, t.data(), &err);
    other->EndTriMesh(part, &element, &err);
  }
  ASSERT_EQ(sg->AddExistingSG(static_cast<ISceneGraph3*>(other.Get())), S_OK);
  ASSERT_TRUE(PartOf(sg->FindNode(here))->normalTable()->NeedsCompaction());
  // The first build waits while the scene is busy.
  VantreScanControl& control = sg->scanControl();
  control.Raise(control.busy);
  sg->StartScanThread();
  ASSERT_TRUE(Eventually([&] { return clock.Waiters() >= 2; }));
  ks::testing::ScratchFolder dir;
  int err = 0;
  ASSERT_EQ(sg->WriteQWDM(ks::Bstr(ks::ToUtf16(dir.File("merged.qvm"))), &err), S_OK);
  EXPECT_EQ(err, 1);
  EXPECT_FALSE(PartOf(sg->FindNode(here))->normalTable()->NeedsCompaction());
  control.Lower(control.busy);
  // Both boxes get their whole chains, the same for both.
  std::vector<VantrePart*> parts;
  sg->root().ForEachNode([&](VantreNode& n) {
    if (VantrePart* part = PartOf(&n)) parts.push_back(part);
  });
  ASSERT_EQ(parts.size(), 2u);
  ASSERT_TRUE(Eventually([&] {
    clock.Advance(1000);
    return std::all_of(parts.begin(), parts.end(), [](VantrePart* p) {
      return p->edgeGraph() && !p->edgeGraph()->seeds().empty();
    });
  }));
  EXPECT_EQ(parts[0]->edgeGraph()->size(), parts[1]->edgeGraph()->size());
  sg.Reset();
}

}  // namespace
