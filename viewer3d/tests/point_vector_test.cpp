// KS_Point and KS_Vector as callers reach them: by class id through the
// registry, aggregated, late-bound, and filled through the point's maker.
#include <gtest/gtest.h>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/com_guard.h"
#include "platform/com/comptr.h"
#include "testing/fake_unknown.h"
#include "viewer3d/iks_reference_frame.h"

namespace {

// Points and vectors are created by class id through CoCreateInstance and checked through their
// COM interfaces alone, so activation is tested along with the stored values, the late-bound names
// and aggregation. ReadXyz collects three coordinates into an XyzReading from either interface.
// Each test declares its ks::ComInit first, so that smart pointers declared after it release their
// objects before it is destroyed.
struct XyzReading {
  double x = -1, y = -1, z = -1;
};

// The getters' results are not checked: one that writes nothing leaves -1, which the caller's
// comparison then meets.
template <class I>
XyzReading ReadXyz(I* value) {
  XyzReading r;
  value->get_x(&r.x);
  value->get_y(&r.y);
  value->get_z(&r.z);
  return r;
}

TEST(PointVector, FreshObjectsReadZeroAndKeepWhatIsSet) {
  ks::ComInit com;
  ks::ComPtr<IKS_Point> point;
  ks::ComPtr<IKS_Vector> vector;
  ASSERT_EQ(CoCreateInstance(CLSID_KS_Point, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_Point>(), point.PutVoid()),
            S_OK);
  ASSERT_EQ(
      CoCreateInstance(CLSID_KS_Vector, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_Vector>(), vector.PutVoid()),
      S_OK);
  const XyzReading p0 = ReadXyz(point.Get()), v0 = ReadXyz(vector.Get());
  // Six zeros add up to 0, while getters that wrote nothing would give -6.
  EXPECT_EQ(p0.x + p0.y + p0.z + v0.x + v0.y + v0.z, 0.0);

  // The point is filled through a second interface of the same object, so the values set there
  // must show through IKS_Point.
  ks::ComPtr<IKS_PointMaker> maker = point.As<IKS_PointMaker>();
  ASSERT_TRUE(maker);
  maker->set(1, 2, 3);
  const XyzReading p = ReadXyz(point.Get());
  EXPECT_EQ(p.x, 1);
  EXPECT_EQ(p.y, 2);
  EXPECT_EQ(p.z, 3);
  vector->set(3, 4, 0);
  // A normalised 3, 4, 0 would read 0.6, 0.8, 0. Putting z alone must leave x and y as they were.
  vector->put_z(0);
  const XyzReading v = ReadXyz(vector.Get());
  EXPECT_EQ(v.x, 3) << "nothing normalises a vector";
  EXPECT_EQ(v.y, 4);
  EXPECT_FALSE(vector.As<IKS_PointMaker>());
}

TEST(PointVector, LateBoundNamesAndDispids) {
  ks::ComInit com;
  ks::ComPtr<IDispatch> point, vector;
  ASSERT_EQ(CoCreateInstance(CLSID_KS_Point, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, point.PutVoid()), S_OK);
  ASSERT_EQ(CoCreateInstance(CLSID_KS_Vector, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, vector.PutVoid()), S_OK);
  struct Name {
    IDispatch* object;
    const char16_t* name;
    DISPID id;
  };
  // The capital Z must still find id 3, so the lookup ignores case. The two classes give set
  // different ids, so a caller cannot carry one over to the other.
  for (const Name& n : {Name{point.Get(), u"x", 1}, Name{point.Get(), u"Z", 3}, Name{point.Get(), u"set", 0x60020006},
                        Name{vector.Get(), u"y", 2}, Name{vector.Get(), u"set", 100}}) {
    DISPID id = 0;
    LPOLESTR names[] = {const_cast<LPOLESTR>(n.name)};
    EXPECT_EQ(n.object->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
    EXPECT_EQ(id, n.id);
  }
}

// An outer object holds the inner unknown; the interfaces delegate to it.
TEST(PointVector, BothCanBeAggregated) {
  ks::ComInit com;
  for (const CLSID& clsid : {CLSID_KS_Point, CLSID_KS_Vector}) {
    ks::testing::FakeOuter outer;
    // COM requires IID_IUnknown when an outer object is passed: the outer needs the inner's own
    // unknown, the one that does not delegate.
    ASSERT_EQ(CoCreateInstance(clsid, &outer, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&outer.inner)),
              S_OK);
    ASSERT_TRUE(outer.inner);
    IDispatch* face = nullptr;
    ASSERT_EQ(outer.QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&face)), S_OK);
    IUnknown* identity = nullptr;
    face->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
    EXPECT_EQ(identity, static_cast<IUnknown*>(&outer)) << "the interfaces speak for the outer object";
    // These two references are counted by the outer object, since the interfaces delegate to it.
    // The inner unknown keeps its own count and is released last.
    identity->Release();
    face->Release();
    outer.inner->Release();
  }
}

}  // namespace
