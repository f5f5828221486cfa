// What the layer and drawing tests share: a sited control (DrawableHost)
// with an event log, a fake page (a drawing on it is ready; selections are
// recorded) and a fake storage context that resolves names in a folder.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/bstr.h"
#include "platform/com/com_guard.h"
#include "platform/com/comobject.h"
#include "platform/xml/dom.h"
#include "testing/fake_unknown.h"
#include "viewer2d/iplover.h"
#include "viewer2d/iplv_context.h"
#include "viewer2d/iplv_doc_page.h"
#include "viewer2d/plv_doc_page_not_implemented.h"
#include "viewer2d/iplv_drawing.h"
#include "viewer2d/tests/drawable_fixture.h"
#include "viewer2d/tests/plover_event_sink.h"

namespace plover_test {

// The root element of an XML text.
inline ks::ComPtr<IKsXmlNode> ParsedRoot(const std::u16string& text) {
  ks::ComPtr<IKsXmlDocument> doc;
  EXPECT_EQ(KsXmlCreateDocument(doc.Put()), S_OK);
  VARIANT_BOOL ok = VARIANT_FALSE;
  doc->loadXML(ks::Bstr(ks::wstring_view(text)).Get(), &ok);
  EXPECT_EQ(ok, VARIANT_TRUE) << ks::ToUtf8(text);
  ks::ComPtr<IKsXmlElement> root;
  doc->get_documentElement(root.Put());
  return root.As<IKsXmlNode>();
}

// The events the control fires: dispid and the first argument (an id).
struct HeardEvent {
  DISPID id;
  LONG objectId;
  std::u16string text;
};

class EventLog final : public PloverEventSink<EventLog> {
 public:
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    HeardEvent e{id, 0, {}};
    // Arguments arrive reversed: the id is the last one.
    if (params->cArgs >= 1) e.objectId = params->rgvarg[params->cArgs - 1].lVal;
    if (params->cArgs >= 2 && params->rgvarg[0].vt == VT_BSTR) e.text = ks::WView(params->rgvarg[0].bstrVal);
    heard.push_back(e);
    return S_OK;
  }
  std::vector<DISPID> Ids() const {
    std::vector<DISPID> ids;
    for (const HeardEvent& e : heard) ids.push_back(e.id);
    return ids;
  }
  std::vector<HeardEvent> heard;
};

// A page that holds nothing: a drawing attached to it becomes ready; the
// selections handed to it are recorded.
class FakePage final
    : public ks::PlvDocPageNotImplemented<
          ks::testing::FakeUnknown<ks::testing::NoDispatch<IPlvDocPage>, IPlvDocPagePrivate>> {
 public:
  HRESULT STDMETHODCALLTYPE SetSelectedDrawing(IPlvDrawing* drawing, VARIANT_BOOL* res) override {
    selections.push_back(drawing);
    *res = drawing ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  // The page's share of the fast-map budget; unset (0), the page answers
  // E_NOTIMPL.
  HRESULT STDMETHODCALLTYPE GetFastMapResolution(float* res) override {
    if (fastMapResolution <= 0) return E_NOTIMPL;
    *res = fastMapResolution;
    return S_OK;
  }

  std::vector<IPlvDrawing*> selections;
  float fastMapResolution = 0;
};

// A context of a local document in `folder` (ending with a separator).
class FakeContext final : public ks::testing::FakeUnknown<IPlvContext> {
 public:
  explicit FakeContext(std::u16string folder) : folder_(std::move(folder)) {}
  HRESULT STDMETHODCALLTYPE SetURLContext() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetLocalContext() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetLANContext() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetService(BSTR, BSTR, BSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetBasePath(BSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetDrive(BSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetHostName(BSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE CreateFullPath(BSTR name, BSTR* full) override {
    *full = ks::NewBstr(folder_ + std::u16string(ks::BstrView(name)));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetStorageContext(IStorage*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetStorageContext(IStorage** storage) override {
    *storage = nullptr;
    return S_OK;
  }

 private:
  std::u16string folder_;
};

class DocumentHost : public DrawableHost {
 protected:
  void SetUp() override {
    DrawableHost::SetUp();
    log_ = ks::MakeComObject<EventLog>();
    ks::ComPtr<IConnectionPoint> point;
    ASSERT_EQ(control_->FindConnectionPoint(ks::IidOf<_IPloverEvents>(), point.Put()), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(static_cast<IDispatch*>(log_.Get()), &cookie), S_OK);
    ASSERT_TRUE(WriteTestPng(scratch_.File("red.png"), 40, 20, {}, 96));
    ASSERT_TRUE(WriteBytes(scratch_.File("lines.emf"),
                           EmfBytes({0, 0, 99, 49}, {0, 0, 2645, 1322})
                               .Record(27, {0, 0})      // MoveToEx
                               .Record(54, {99, 49})    // LineTo
                               .Finish()));
  }
  std::u16string Path(const char* name) { return ks::ToUtf16(scratch_.File(name)); }
  // The scratch folder with its closing separator.
  std::u16string Folder() {
    std::u16string f = ks::ToUtf16(scratch_.File(""));
    if (f.empty() || f.back() != u'/') f += u'/';
    return f;
  }

  ks::ComPtr<EventLog> log_;
  FakePage page_;
};

}  // namespace plover_test
