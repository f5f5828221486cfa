// Finished meshes against digests recorded from the straightforward
// implementations of welding, re-welding, smoothing and stripping: the
// vertices, the strips with their normals, the normal table and the edge
// classes of each fixture must stay bit for bit what they were. A change
// that alters any of them fails here with the fixture's name.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

#include "kernel/mesh/tests/mesh_fixtures.h"

using namespace mesh_fixtures;

namespace {

// Folds bytes one at a time into a 64-bit hash by xor and multiply, so both the values and the
// order they are added in count. Multi-byte values go in as they lie in memory, which ties the
// recorded digests to the machine's byte order.
struct Digest {
  uint64_t h = 1469598103934665603ull;
  void Add(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  void Add(uint32_t v) { Add(&v, sizeof v); }
  void Add(const VantreMeshVector& v) { Add(&v, sizeof v); }
};

// Counts go in ahead of the elements so that a moved strip boundary shows: strips of 3 and 4 pairs
// hash differently from 4 and 3, even with the same pairs in the same order. The mesh is not const
// because its triangle list must be restored before neighbours and flags can be read.
uint64_t DigestOf(VantreTriMeshData& mesh, const VantreNormalTable& table) {
  Digest d;
  for (const auto& v : mesh.Vertices()) d.Add(v);
  d.Add(static_cast<uint32_t>(mesh.StripCount()));
  for (size_t s = 0; s < mesh.StripCount(); ++s) {
    d.Add(static_cast<uint32_t>(mesh.Strip(s).size()));
    for (const auto& p : mesh.Strip(s)) d.Add(p.vertex), d.Add(p.normal);
  }
  for (const auto& n : table.Normals()) d.Add(n);
  mesh.EnsureConnectivity();
  for (const auto& t : mesh.Triangles()) {
    for (int e = 0; e < 3; ++e) d.Add(t.neighbour[e]);
    d.Add(static_cast<uint32_t>(t.flags));
  }
  return d.h;
}

// Moves every coordinate on its own, so two copies of one corner can end up 2 * amount apart on an
// axis: 4e-6 gives 8e-6, within the 1e-5 tolerance, while 0.02 gives 0.04, beyond 0.03. The fixed
// seed keeps the soup the same from run to run.
Soup Jittered(Soup s, float amount, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> u(-amount, amount);
  for (float& v : s) v += u(rng);
  return s;
}

Soup Joined(Soup a, const Soup& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A sheet standing in the plane x = 3, its rows folded every few columns.
Soup Wall(int cols, int rows) {
  Soup s = Sheet(cols, rows, 2.0f);
  for (size_t i = 0; i < s.size(); i += 3) {
    // Both are read first because x is overwritten below. The old x becomes z, raised by 0.05
    // where int(x * 7) is odd: 0.2 gives 1 and z = 0.25, 0.3 gives 2 and z = 0.3. The shift
    // depends on x alone, so corners that coincided still do.
    const float x = s[i], y = s[i + 1];
    s[i] = 3.0f;
    s[i + 1] = y;
    s[i + 2] = x + 0.05f * static_cast<float>(static_cast<int>(x * 7) % 2);
  }
  return s;
}

struct Case {
  const char* name;
  std::function<Soup()> soup;
  float tolerance;
  float reweld;     // 0: none
  float threshold;  // 0: keep the default
  uint64_t digest;
};

}  // namespace

TEST(MeshGolden, FinishedMeshesKeepTheirDigests) {
  const Case cases[] = {
      {"sheet", [] { return Sheet(40, 30, 1.0f); }, 1e-5f, 0, 0, 0xd898909e68aa0ff1},
      {"jittered sheet", [] { return Jittered(Sheet(40, 30, 1.0f), 4e-6f, 1); }, 1e-5f, 0, 0, 0x9c2417c673eee552},
      {"coarse jitter", [] { return Jittered(Sheet(30, 30, 30.0f), 0.02f, 2); }, 0.03f, 0, 0, 0x7547b0fc16f786eb},
      {"cube", Cube, 1e-13f, 0, 0, 0xa0e22ba5c9282da5},
      {"fan", [] { return Fan(300); }, 1e-13f, 0, 0, 0xc114e192c7ec5094},
      {"degenerate soup", [] { return SoupWithDegenerates(3000, 4); }, 1e-13f, 0, 0, 0x49b615e501742b3a},
      {"coarse soup", [] { return SoupWithDegenerates(3000, 5); }, 2.0f, 0, 0, 0x55b8360f7ba6a35e},
      {"reversed ribbon",
       [] {
         Soup s = Sheet(300, 2, 300.0f);
         Reverse(s, [](size_t t) { return t % 3 == 1; });
         return s;
       },
       1e-13f, 0, 0, 0x3b60929ba6e803c1},
      {"outlier", [] { return Joined(Sheet(30, 30, 1.0f), {1e6f, 1e6f, 0, 1e6f + 1, 1e6f, 0, 1e6f, 1e6f + 1, 0}); },
       1e-5f, 0, 0, 0x41de8478875a4586},
      {"large coordinates", [] { return Jittered(Sheet(30, 20, 5e4f), 0.004f, 3); }, 0.01f, 0, 0, 0xfbdc9ed0d232c7da},
      {"cell borders", [] { return Jittered(Sheet(20, 20, 10.0f), 0.01f, 6); }, 0.02f, 0, 0, 0x629f712326b9610f},
      {"re-welded sheet", [] { return Jittered(Sheet(40, 30, 1.0f), 0.004f, 7); }, 1e-5f, 0.01f, 0, 0x19f0c3c61d3e7b1c},
      {"re-welded wall", [] { return Jittered(Wall(40, 30), 0.003f, 8); }, 1e-5f, 0.008f, 0, 0xa3902586546ca14d},
      {"re-welded soup", [] { return SoupWithDegenerates(2000, 9); }, 1e-13f, 3.0f, 0, 0x8001121712c7269c},
      {"sharp threshold", [] { return Wall(30, 20); }, 1e-5f, 0, 10.0f, 0x865bf8d9f4cb0b8e},
  };
  for (const Case& c : cases) {
    // A new table for each case: the digest covers normal indices, which in a shared table would
    // depend on the cases run before.
    VantreNormalTable table;
    VantreTriMeshData mesh(&table);
    if (c.threshold != 0) mesh.SetThresholdAngle(c.threshold);
    mesh.BeginMesh();
    AddAll(mesh, c.soup());
    mesh.Finish(c.tolerance);
    // Set after Finish, so the wider tolerance acts on a mesh already welded at c.tolerance, not
    // on the raw soup.
    if (c.reweld != 0) mesh.SetPointTolerance(c.reweld);
    const uint64_t digest = DigestOf(mesh, table);
    EXPECT_EQ(digest, c.digest) << c.name << ": 0x" << std::hex << digest;
  }
}
