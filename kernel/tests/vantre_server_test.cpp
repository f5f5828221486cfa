// The Vantre server as a client sees it: created by ProgID from the build's
// registry and driven early- and late-bound (its keys: tests/data/registration.txt).
#include <gtest/gtest.h>

#include <vector>

#include "kernel/iscenegraph2.h"
#include "kernel/iscenegraph3.h"
#include "kernel/vantre_ids.h"
#include "platform/com/apartment.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/com/dispatch.h"

namespace {

// CLSIDFromProgID then CoCreateInstance, as a client of the registry does.
HRESULT CreateByProgId(const char16_t* progId, ks::ComPtr<ISceneGraph3>& out) {
  CLSID clsid{};
  const HRESULT hr = CLSIDFromProgID(progId, &clsid);
  if (FAILED(hr)) return hr;
  return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_ISceneGraph3, out.PutVoid());
}

class VantreServerTest : public ::testing::Test {
 protected:
  ks::ComInit com;
};

TEST_F(VantreServerTest, CreatedByProgIdAndDrivenEarlyBound) {
  for (const char16_t* progId : {u"Vantre.SceneGraph3", u"Vantre.SceneGraph3.1"}) {
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(progId, &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_SceneGraph3);
  }
  ks::ComPtr<ISceneGraph3> sg;
  ASSERT_EQ(CreateByProgId(u"Vantre.SceneGraph3", sg), S_OK);
  ks::Bstr assembly, name;
  int err = 0;
  ASSERT_EQ(sg->CreateAssembly(ks::Bstr(u"0"), assembly.Out(), &err), S_OK);
  EXPECT_EQ(err, 1);
  sg->SetNodeName(assembly, ks::Bstr(u"Frame"), &err);
  sg->GetNodeName(assembly, 0, name.Out(), &err);
  EXPECT_EQ(name.Str(), u"Frame");

  // The class refuses aggregation.
  ks::ComPtr<IUnknown> inner;
  EXPECT_EQ(CoCreateInstance(CLSID_SceneGraph3, sg.Get(), CLSCTX_INPROC_SERVER, IID_IUnknown, inner.PutVoid()),
            CLASS_E_NOAGGREGATION);
}

TEST_F(VantreServerTest, LateBoundCallsReachTheSameScene) {
  ks::ComPtr<ISceneGraph3> sg;
  ASSERT_EQ(CreateByProgId(u"Vantre.SceneGraph3", sg), S_OK);
  ks::ComPtr<IDispatch> disp;
  ASSERT_EQ(sg->QueryInterface(IID_ISceneGraph3Dispatch, disp.PutVoid()), S_OK);
  ASSERT_TRUE(disp);

  auto dispid = [&](const char16_t* name) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = DISPID_UNKNOWN;
    EXPECT_EQ(disp->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK) << ks::ToUtf8(name);
    return id;
  };

  // CreateAssembly("0", [out] newGuid) -> errCode as the result.
  BSTR created = nullptr;
  VARIANT args[2];
  VariantInit(&args[0]);
  args[0].vt = VT_BYREF | VT_BSTR;
  args[0].pbstrVal = &created;
  ks::Variant parent(u"0");
  args[1] = parent;
  DISPPARAMS params{args, nullptr, 2, 0};
  ks::Variant result;
  ASSERT_EQ(disp->Invoke(dispid(u"createassembly"), IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr,
                         nullptr),
            S_OK);
  EXPECT_EQ(result.vt, VT_I4);
  EXPECT_EQ(result.lVal, 1);
  ks::Bstr guid = ks::Bstr::Attach(created);
  ASSERT_EQ(guid.Length(), 38u);

  // The early-bound side sees the node the script made.
  ks::Bstr name;
  int err = 0;
  sg->GetNodeName(guid, 0, name.Out(), &err);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(name.Str(), u"No Name");

  // IsEmpty([out, retval] LONG) answers through the result.
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  ks::Variant empty;
  ASSERT_EQ(disp->Invoke(dispid(u"IsEmpty"), IID_NULL, 0, DISPATCH_METHOD, &none, &empty, nullptr, nullptr), S_OK);
  EXPECT_EQ(empty.lVal, 0);

  // CaptureStatus("0") -> the status id; DeleteStatus(id) -> VARIANT_TRUE.
  ks::Variant root(u"0");
  DISPPARAMS capture{&root, nullptr, 1, 0};
  ks::Variant statusId;
  ASSERT_EQ(disp->Invoke(dispid(u"CaptureStatus"), IID_NULL, 0, DISPATCH_METHOD, &capture, &statusId, nullptr,
                         nullptr),
            S_OK);
  ASSERT_EQ(statusId.vt, VT_I4);
  EXPECT_GE(statusId.lVal, 1);
  DISPPARAMS remove{&statusId, nullptr, 1, 0};
  ks::Variant deleted;
  ASSERT_EQ(disp->Invoke(dispid(u"DeleteStatus"), IID_NULL, 0, DISPATCH_METHOD, &remove, &deleted, nullptr, nullptr),
            S_OK);
  EXPECT_EQ(deleted.vt, VT_BOOL);
  EXPECT_EQ(deleted.boolVal, VARIANT_TRUE);

  // An enumeration argument and an interface result: OpenVantreStream of a
  // missing file answers a null stream.
  VARIANT open[2];
  ks::Variant flag(static_cast<LONG>(VantreStreamRead));
  ks::Variant missing(u"/no/such/file.qvm");
  open[0] = flag;
  open[1] = missing;
  DISPPARAMS openParams{open, nullptr, 2, 0};
  ks::Variant stream;
  ASSERT_EQ(disp->Invoke(dispid(u"OpenVantreStream"), IID_NULL, 0, DISPATCH_METHOD, &openParams, &stream, nullptr,
                         nullptr),
            S_OK);
  EXPECT_EQ(stream.vt, VT_DISPATCH);
  EXPECT_EQ(stream.pdispVal, nullptr);

  // Array members stay early-bound: a script cannot hand over 16 doubles.
  LPOLESTR arrayMember[] = {const_cast<LPOLESTR>(u"SetTransform")};
  DISPID arrayId = 0;
  EXPECT_EQ(disp->GetIDsOfNames(IID_NULL, arrayMember, 1, 0, &arrayId), DISP_E_UNKNOWNNAME);

  LPOLESTR unknown[] = {const_cast<LPOLESTR>(u"NoSuchMember")};
  DISPID id = 0;
  EXPECT_EQ(disp->GetIDsOfNames(IID_NULL, unknown, 1, 0, &id), DISP_E_UNKNOWNNAME);
}

// A script's view of ISceneGraph2: names through GetIDsOfNames, arguments
// in the caller's order (reversed into DISPPARAMS as automation passes
// them), [out] ints and strings by reference, the last out as the result.
class ScriptScene {
 public:
  explicit ScriptScene(IDispatch* disp) : disp_(disp) {}

  struct Arg {
    Arg(int v) : value(static_cast<LONG>(v)) {}  // NOLINT: a script's literal
    Arg(const char16_t* v) : value(v) {}           // NOLINT
    Arg(int* out) : outInt(out) {}                 // NOLINT
    Arg(BSTR* out) : outText(out) {}               // NOLINT
    ks::Variant value;
    int* outInt = nullptr;
    BSTR* outText = nullptr;
  };

  // The member's result (its last out parameter) as an integer.
  LONG Call(const char16_t* name, std::vector<Arg> args) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = DISPID_UNKNOWN;
    EXPECT_EQ(disp_->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK) << ks::ToUtf8(name);
    std::vector<VARIANT> rg(args.size());
    std::vector<LONG> ints(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
      VARIANT& v = rg[args.size() - 1 - i];
      VariantInit(&v);
      if (args[i].outInt) {
        v.vt = VT_BYREF | VT_I4;
        v.plVal = &ints[i];
      } else if (args[i].outText) {
        v.vt = VT_BYREF | VT_BSTR;
        v.pbstrVal = args[i].outText;
      } else {
        v = args[i].value;
      }
    }
    DISPPARAMS params{rg.data(), nullptr, static_cast<UINT>(rg.size()), 0};
    ks::Variant result;
    const HRESULT hr = disp_->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
    for (size_t i = 0; i < args.size(); ++i)
      if (args[i].outInt) *args[i].outInt = ints[i];
    last = hr;
    return result.vt == VT_I4 ? result.lVal : -12345;
  }
  HRESULT last = S_OK;

 private:
  IDispatch* disp_;
};

TEST_F(VantreServerTest, ScriptWalkOfTheIdInterface) {
  CLSID clsid{};
  ASSERT_EQ(CLSIDFromProgID(u"Vantre.SceneGraph3", &clsid), S_OK);
  ks::ComPtr<ISceneGraph2> g2;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_ISceneGraph2, g2.PutVoid()), S_OK);
  // The plain IDispatch is the default interface's.
  ks::ComPtr<IDispatch> disp;
  ASSERT_EQ(g2->QueryInterface(IID_IDispatch, disp.PutVoid()), S_OK);
  EXPECT_EQ(static_cast<void*>(disp.Get()), static_cast<void*>(g2.Get()));
  ScriptScene script(disp.Get());

  const LONG root = script.Call(u"GetIdRoot", {});
  EXPECT_EQ(root, 0);
  const LONG frame = script.Call(u"CreateAssembly", {});
  EXPECT_EQ(script.Call(u"SetParent", {frame, root}), 1);
  EXPECT_EQ(script.Call(u"SetNodeName", {frame, u"Frame"}), 1);
  const LONG bolt = script.Call(u"CreatePartInstance", {});
  EXPECT_EQ(script.Call(u"SetParent", {bolt, frame}), 1);
  EXPECT_EQ(script.Call(u"SetNodeName", {bolt, u"Bolt"}), 1);
  EXPECT_EQ(script.Call(u"SetUserName", {bolt, u"Alice"}), 1);
  const LONG part = script.Call(u"CreatePart", {});
  EXPECT_EQ(script.Call(u"SetPart", {bolt, part}), 1);
  EXPECT_EQ(script.Call(u"BeginTriMesh", {part}), 1);
  // Corner arrays stay early-bound.
  float corners[9] = {0, 0, 0, 2, 0, 0, 0, 3, 0};
  int err = 0;
  ASSERT_EQ(g2->AddTriangle3P(part, corners, &err), S_OK);
  EXPECT_EQ(script.Call(u"EndTriMesh", {part}), 1);
  // EndTriMesh brought the root's box up to date.
  float lo[3], hi[3];
  ASSERT_EQ(g2->GetBoundBox(root, lo, hi, &err), S_OK);
  EXPECT_EQ(hi[0], 2.0f);
  EXPECT_EQ(hi[1], 3.0f);

  int found = 0;
  EXPECT_EQ(script.Call(u"GetNodeIDFromPath", {u"//Frame/Bolt", &found}), 1);
  EXPECT_EQ(found, bolt);
  EXPECT_EQ(script.Call(u"GetNodeIDFromName", {root, u"Bolt", &found}), 1);
  EXPECT_EQ(found, bolt);
  int type = -1;
  EXPECT_EQ(script.Call(u"GetNodeType", {bolt, &type}), 1);
  EXPECT_EQ(type, 1);
  BSTR name = nullptr;
  EXPECT_EQ(script.Call(u"GetFirstUsername", {root, &name}), 1);
  EXPECT_EQ(ks::Bstr::Attach(name).Str(), u"Alice");
  name = nullptr;
  EXPECT_EQ(script.Call(u"GetNextUsername", {&name}), -1);
  EXPECT_EQ(name, nullptr);
  // A missing node: code 0, and the failure reaches the script.
  script.Call(u"GetParent", {999999});
  EXPECT_TRUE(FAILED(script.last));
}

}  // namespace
