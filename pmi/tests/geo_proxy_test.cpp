// The geometry proxy: its saved link (GUID string and element id) and the
// one live object of the 3D importer object model it may hold, with real
// faces (IKS_Geometry) and part instances (IKS_Renderable) of that model.
#include <gtest/gtest.h>

#include "import/sdk3d/sdk3d_ids.h"
#include "import/sdk3d/sdk3d_interfaces.h"
#include "platform/com/com.h"
#include "pmi/src/annotations/ks_geo_proxy.h"

namespace {

class GeoProxyTest : public ::testing::Test {
 protected:
  ks::ComPtr<IUnknown> Make(const CLSID& clsid) {
    ks::ComPtr<IUnknown> object;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.PutVoid()), S_OK);
    return object;
  }
  ks::ComPtr<IUnknown> Geometry() {
    ks::ComPtr<IUnknown> out;
    EXPECT_EQ(proxy_->get_KS_Geometry(out.Put()), S_OK);
    return out;
  }
  ks::ComPtr<IUnknown> Renderable() {
    ks::ComPtr<IUnknown> out;
    EXPECT_EQ(proxy_->get_KS_Renderable(out.Put()), S_OK);
    return out;
  }
  // The identity of an object, to compare with what the proxy hands out.
  static IUnknown* Identity(IUnknown* object) {
    ks::ComPtr<IUnknown> id;
    object->QueryInterface(IID_IUnknown, id.PutVoid());
    return id.Get();
  }

  ks::ComInit com_;
  ks::ComPtr<pmi::KS_GeoProxy> proxy_ = ks::MakeComObject<pmi::KS_GeoProxy>();
  ks::ComPtr<IUnknown> face_ = Make(CLSID_KS_Face);
  ks::ComPtr<IUnknown> instance_ = Make(CLSID_KS_Partinstance);
};

TEST_F(GeoProxyTest, SavedLinkIsCopiedAndReadingChangesNothing) {
  ks::Bstr guid;
  LONG element = -1;
  ASSERT_EQ(proxy_->GetSGGeometryID(guid.Out(), &element), S_OK);
  EXPECT_TRUE(guid.IsNull());
  EXPECT_EQ(element, 0);

  ks::Bstr given(u"{0F6C-instance}");
  ASSERT_EQ(proxy_->PutSGGeometryID(given, 7), S_OK);
  ASSERT_EQ(proxy_->put_KS_Geometry(face_.Get()), S_OK);
  // A script reading the live objects must not unlink the proxy from its face.
  Geometry();
  Renderable();
  ASSERT_EQ(proxy_->GetSGGeometryID(guid.Out(), &element), S_OK);
  EXPECT_EQ(guid.Utf8(), "{0F6C-instance}");
  EXPECT_NE(guid.Get(), given.Get()) << "a copy each way";
  EXPECT_EQ(element, 7);

  ASSERT_EQ(proxy_->PutSGGeometryID(nullptr, 3), S_OK);
  ASSERT_EQ(proxy_->GetSGGeometryID(guid.Out(), &element), S_OK);
  EXPECT_TRUE(guid.IsNull());
  EXPECT_EQ(element, 3);
  EXPECT_EQ(proxy_->GetSGGeometryID(nullptr, &element), E_POINTER);
  EXPECT_EQ(proxy_->get_KS_Geometry(nullptr), E_POINTER);
}

// At most one live object: storing one drops the other; a null put drops
// only its own kind; an object of the wrong kind leaves the field null.
TEST_F(GeoProxyTest, HoldsAtMostOneLiveObject) {
  struct Step {
    const char* what;
    HRESULT (pmi::KS_GeoProxy::*put)(IUnknown*);
    IUnknown* argument;
    IUnknown* geometry;
    IUnknown* renderable;
  };
  IUnknown* face = Identity(face_.Get());
  IUnknown* instance = Identity(instance_.Get());
  const Step steps[] = {
      {"geometry: a face", &pmi::KS_GeoProxy::put_KS_Geometry, face_.Get(), face, nullptr},
      {"renderable: an instance", &pmi::KS_GeoProxy::put_KS_Renderable, instance_.Get(), nullptr, instance},
      {"geometry: null keeps the renderable", &pmi::KS_GeoProxy::put_KS_Geometry, nullptr, nullptr, instance},
      {"geometry: a face again", &pmi::KS_GeoProxy::put_KS_Geometry, face_.Get(), face, nullptr},
      {"renderable: null keeps the geometry", &pmi::KS_GeoProxy::put_KS_Renderable, nullptr, face, nullptr},
      {"renderable: a face is none", &pmi::KS_GeoProxy::put_KS_Renderable, face_.Get(), nullptr, nullptr},
  };
  for (const Step& s : steps) {
    ASSERT_EQ(((*proxy_).*s.put)(s.argument), S_OK) << s.what;
    ks::ComPtr<IUnknown> g = Geometry(), r = Renderable();
    EXPECT_EQ(g.Get(), s.geometry) << s.what;
    EXPECT_EQ(r.Get(), s.renderable) << s.what;
  }
  ASSERT_EQ(proxy_->put_KS_Geometry(face_.Get()), S_OK);
  ASSERT_EQ(proxy_->ReleaseGeometry(), S_OK);
  EXPECT_FALSE(Geometry());
  EXPECT_FALSE(Renderable());
}

}  // namespace
