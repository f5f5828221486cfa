// Named coordinate systems become reference frames of the 3D viewer
// control; here fakes of the control's classes stand under their real
// class ids.
#include <vector>

#include "import/sdk3d/tests/sdk3d_fixture.h"
#include "viewer3d/iks_reference_frame.h"
#include "testing/fake_unknown.h"
#include "testing/fresh_registry.h"
#include "testing/scratch_folder.h"

namespace {

using ks::testing::NoDispatch;

// Replaces the viewer control's point, vector, frame and frame list classes with in-process fakes,
// so that what a space writes for a coordinate system can be read as plain data. The fixture
// registers the first three under the control's class ids; each FakeFrame created through them
// appends a FrameRecord to the vector behind gFrames and fills it from the points and vectors it
// is given. FakeFrameList is not registered: a test hands it to the space and reads how many items
// were added. gFrames must point to a vector before a frame is created, because the constructor
// uses it unchecked.
template <class I>
class FakeXyz : public ks::ComObject<FakeXyz<I>, NoDispatch<I>> {
 public:
  // The comma expression assigns first and then yields S_OK as the return value.
  HRESULT STDMETHODCALLTYPE get_x(double* out) override { return (*out = x, S_OK); }
  HRESULT STDMETHODCALLTYPE put_x(double v) override { return (x = v, S_OK); }
  HRESULT STDMETHODCALLTYPE get_y(double* out) override { return (*out = y, S_OK); }
  HRESULT STDMETHODCALLTYPE put_y(double v) override { return (y = v, S_OK); }
  HRESULT STDMETHODCALLTYPE get_z(double* out) override { return (*out = z, S_OK); }
  HRESULT STDMETHODCALLTYPE put_z(double v) override { return (z = v, S_OK); }
  HRESULT STDMETHODCALLTYPE set(double a, double b, double c) override { return (x = a, y = b, z = c, S_OK); }
  double x = 0, y = 0, z = 0;
};

// Lives outside the COM object, so a test can read what was written without holding a pointer to
// the frame.
struct FrameRecord {
  ks::wstring name;
  double origin[3] = {};
  double xAxis[3] = {};
};
// A class factory builds frames with the default constructor and can pass them nothing, so they
// find the test's vector through this global.
std::vector<FrameRecord>* gFrames = nullptr;

class FakeFrame : public ks::ComObject<FakeFrame, NoDispatch<IKS_ReferenceFrame>> {
 public:
  // The index is taken before the record is appended, so the first frame gets 0 and owns the
  // element that emplace_back then adds.
  FakeFrame() : index_(gFrames->size()) { gFrames->emplace_back(); }
  HRESULT STDMETHODCALLTYPE put_UserID(BSTR name) override { return (Me().name = ks::BstrView(name), S_OK); }
  HRESULT STDMETHODCALLTYPE SetOrigin(IKS_Point* p, IKS_ReferenceFrame* frame) override {
    if (frame) return E_INVALIDARG;  // the space gives world coordinates
    // The getters' results can be ignored because FakeXyz returns S_OK from all of them.
    p->get_x(&Me().origin[0]), p->get_y(&Me().origin[1]), p->get_z(&Me().origin[2]);
    return S_OK;
  }
  // The relative frame is ignored here, whereas SetOrigin refuses one.
  HRESULT STDMETHODCALLTYPE SetXAxis(IKS_Vector* v, IKS_ReferenceFrame*) override {
    v->get_x(&Me().xAxis[0]), v->get_y(&Me().xAxis[1]), v->get_z(&Me().xAxis[2]);
    return S_OK;
  }
  // The frame follows from its origin and x axis in these tests; the y axis is taken and dropped.
  HRESULT STDMETHODCALLTYPE SetYAxis(IKS_Vector*, IKS_ReferenceFrame*) override { return S_OK; }
  // Not used by the space.
  HRESULT STDMETHODCALLTYPE get_id(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_UserID(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Active(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Active(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_InScene(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Picked(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Picked(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetOrigin(IKS_ReferenceFrame*, IKS_Point**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetXAxis(IKS_ReferenceFrame*, IKS_Vector**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetYAxis(IKS_ReferenceFrame*, IKS_Vector**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetZAxis(IKS_ReferenceFrame*, IKS_Vector**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetZAxis(IKS_Vector*, IKS_ReferenceFrame*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Focus() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TransformPoint(IKS_Point*, IKS_Point**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TransformVector(IKS_Vector*, IKS_Vector**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AntitransformPoint(IKS_Point*, IKS_Point**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AntitransformVector(IKS_Vector*, IKS_Vector**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMSXMLFragment(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTxtXMLFragment(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetMSXMLFragment(IDispatch*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetTxtXMLFragment(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCreatorName(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetCreatorName(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetChangerName(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetChangerName(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FlipXAxis() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FlipYAxis() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FlipZAxis() override { return E_NOTIMPL; }

 private:
  // Looks the record up on each call instead of keeping a pointer, since a later frame's
  // emplace_back may reallocate the vector and move the earlier records.
  FrameRecord& Me() { return (*gFrames)[index_]; }
  size_t index_;
};

class FakeFrameList : public ks::ComObject<FakeFrameList, NoDispatch<IKS_ReferenceFrames>> {
 public:
  HRESULT STDMETHODCALLTYPE Add(VARIANT item) override {
    // The type must be exactly VT_DISPATCH; an item passed as VT_UNKNOWN or by reference is
    // refused and not counted.
    if (item.vt != VT_DISPATCH) return E_INVALIDARG;
    // Only the count is kept, with no reference to the item.
    ++added;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Item(LONG, IKS_ReferenceFrame**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Count(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Remove(VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Clear() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveByID(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetActive(IKS_ReferenceFrame**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFromID(LONG, IKS_ReferenceFrame**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFromUserID(BSTR, IKS_ReferenceFrame**) override { return E_NOTIMPL; }
  int added = 0;
};

class Sdk3dFramesTest : public Sdk3dTest {
 protected:
  void SetUp() override {
    // The base comes first because registering a class needs COM initialised on this thread.
    Sdk3dTest::SetUp();
    // Set before the frame class is registered, so no frame can be created through COM while the
    // pointer is null.
    gFrames = &frames;
    Register<FakeFrame>(CLSID_KS_ReferenceFrame);
    Register<FakeXyz<IKS_Point>>(CLSID_KS_Point);
    Register<FakeXyz<IKS_Vector>>(CLSID_KS_Vector);
  }
  void TearDown() override {
    // Revoked while COM is still initialised, and before gFrames is cleared, so that no factory
    // can build a frame without a vector.
    for (DWORD c : cookies) CoRevokeClassObject(c);
    gFrames = nullptr;
    Sdk3dTest::TearDown();
  }
  template <class T>
  void Register(REFCLSID clsid) {
    ks::ComPtr<IUnknown> factory;
    ASSERT_EQ(ks::ClassFactory<T>::GetClassObject(ks::IidOf<IUnknown>(), factory.PutVoid()), S_OK);
    DWORD cookie = 0;
    // A failed ASSERT returns here, so cookies holds only registrations that succeeded and
    // TearDown has to revoke.
    ASSERT_EQ(CoRegisterClassObject(clsid, factory.Get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie), S_OK);
    cookies.push_back(cookie);
  }
  // gtest builds a new fixture object for each test, so numbering and records start from empty.
  std::vector<FrameRecord> frames;
  std::vector<DWORD> cookies;
};

TEST_F(Sdk3dFramesTest, UnnamedSystemsAreNumberedAndAddedToTheScene) {
  ks::ComPtr<KS_3DSpace> space = Make<KS_3DSpace>();
  IKS_3DSpacePrivate* p = space.Get();
  const _KS_PointStruct origin{1, 2, 3}, x{1, 0, 0}, y{0, 1, 0};
  // A null name asks the space to make one: "CS " and a number counting from 0, so the third call
  // gives "CS 2".
  for (int i = 0; i < 3; ++i) ASSERT_EQ(p->AddCoordinateSystem(nullptr, origin, x, y), S_OK);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].name, u"CS 0");
  EXPECT_EQ(frames[2].name, u"CS 2");
  // The middle frame is checked for its values: origin z is 3 and the x axis has 1 in x.
  EXPECT_EQ(frames[1].origin[2], 3.0);
  EXPECT_EQ(frames[1].xAxis[0], 1.0);

  ks::ComPtr<FakeFrameList> list = ks::MakeComObject<FakeFrameList>();
  // The count is passed in and out. Starting at 5 shows that the space adds its three frames to
  // it, giving 8, and does not overwrite it with 3.
  LONG nCS = 5;
  ASSERT_EQ(p->AddCoordinateSystemsToScene(static_cast<IKS_ReferenceFrames*>(list.Get()), &nCS), S_OK);
  EXPECT_EQ(nCS, 8);
  EXPECT_EQ(list->added, 3);
}

TEST_F(Sdk3dFramesTest, WithoutTheControlNothingIsStored) {
  for (DWORD c : cookies) CoRevokeClassObject(c);
  // Emptied so that TearDown does not revoke the same cookies a second time.
  cookies.clear();
  // A registry without the control's classes (the build's has them).
  ks::testing::ScratchFolder empty;
  // Declared after the folder and so destroyed before it: the registry root is put back while its
  // file's folder still exists.
  ks::testing::ScopedRegistryRoot noControl(empty.File("registry"));
  ks::ComPtr<KS_3DSpace> space = Make<KS_3DSpace>();
  IKS_3DSpacePrivate* p = space.Get();
  // A missing control is not an error for the caller: the call reports S_OK although no frame
  // class can be created.
  EXPECT_EQ(p->AddCoordinateSystem(ks::Bstr(u"Base"), {}, {}, {}), S_OK);
  ks::ComPtr<FakeFrameList> list = ks::MakeComObject<FakeFrameList>();
  LONG nCS = 0;
  // The result is left unchecked; what counts is that nCS stays 0, so no stored frame was handed
  // over.
  p->AddCoordinateSystemsToScene(static_cast<IKS_ReferenceFrames*>(list.Get()), &nCS);
  EXPECT_EQ(nCS, 0);
}

}  // namespace
