// The markup tests' fixture: COM up, the module's values reset, an
// in-process markup graph (so tests can look inside its markups) on the
// host that stands in for the 3D control, with the real kernel and renderer
// on an off-screen frame.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "markups/host/ombra_host.h"
#include "markups/iks_markup.h"
#include "markups/iks_markup_distance.h"
#include "markups/src/kinds/markup_distance.h"
#include "markups/src/markup_graph.h"
#include "markups/src/module_state.h"
#include "platform/com/com.h"
#include "viewer3d/ivel_vector_callback.h"

// A print engine that keeps what it is sent.
class KindPrintRecorder : public ks::ComObject<KindPrintRecorder, IVel_VectorCallback> {
 public:
  struct Line {
    std::vector<GP_Point<double>> points;
    int width;
  };
  HRESULT STDMETHODCALLTYPE AddPolyline(int n, const double* p, const double*, int, int width) override {
    Line line{{}, width};
    for (int i = 0; i < n; ++i) line.points.emplace_back(p[3 * i], p[3 * i + 1], p[3 * i + 2]);
    lines.push_back(std::move(line));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddText(const WCHAR*, const WCHAR*, int, const double*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetScale(float) override { return E_NOTIMPL; }
  std::vector<Line> lines;
};

class MarkupTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  void SetUp() override {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    ombra::ResetModuleState();
    graph = ks::MakeComObject<ombra::MarkupGraph>();
    std::string error;
    host = std::make_unique<ombra::OmbraHost>();
    ASSERT_TRUE(host->Start(kWidth, kHeight, error, graph.Get())) << error;
  }
  void TearDown() override {
    graph = nullptr;
    host.reset();
    CoUninitialize();
  }

  // A new distance made by the graph (initialised, not in the tree).
  ks::ComPtr<IKS_MarkupDistance> NewDistance() {
    ks::ComPtr<IUnknown> made;
    EXPECT_EQ(graph->CreateMarkup(ks::Bstr(u"distance"), &made), S_OK);
    ks::ComPtr<IKS_MarkupDistance> distance;
    if (made) made->QueryInterface(ks::IidOf<IKS_MarkupDistance>(), distance.PutVoid());
    return distance;
  }
  // A complete distance from a to b with its label at p, filed in the graph.
  ks::ComPtr<IKS_MarkupDistance> AddDistance(const GP_Point<double>& a, const GP_Point<double>& b,
                                             const GP_Point<double>& p, const char16_t* name = nullptr) {
    ks::ComPtr<IKS_MarkupDistance> d = NewDistance();
    if (!d) return d;
    d->SetFirstPoint(a.x, a.y, a.z);
    d->SetSecondPoint(b.x, b.y, b.z);
    d->SetPosition(p.x, p.y, p.z);
    if (name) d->put_id(ks::Bstr(name));
    VARIANT_BOOL res = VARIANT_FALSE;
    graph->InsertMarkup(d.Get(), &res);
    EXPECT_EQ(res, 1);
    return d;
  }
  // A new markup of the kind made by the graph (initialised, not in the tree).
  template <class I>
  ks::ComPtr<I> NewKind(const char16_t* kind) {
    ks::ComPtr<IUnknown> made;
    EXPECT_EQ(graph->CreateMarkup(ks::Bstr(kind), &made), S_OK) << ks::ToUtf8(kind);
    return As<I>(made.Get());
  }
  template <class Impl, class I>
  static Impl* ImplOf(I* m) {
    return static_cast<Impl*>(static_cast<ks::Dual<I>*>(m));
  }
  template <class I>
  static std::u16string TextOf(I* m) {
    ks::Bstr text;
    m->get_text(text.Out());
    return text.Str();
  }
  // What the markup prints (forced, whole frame).
  static std::vector<KindPrintRecorder::Line> Printed(IUnknown* markup) {
    ks::ComPtr<KindPrintRecorder> engine = ks::MakeComObject<KindPrintRecorder>();
    As<IKS_Markup2>(markup)->ScanGraphicData(VARIANT_TRUE, 0, 0, kWidth, kHeight,
                                             static_cast<IVel_VectorCallback*>(engine.Get()));
    return engine->lines;
  }
  // The element the markup writes, read back into a new one of its kind.
  template <class I>
  ks::ComPtr<I> RoundTrip(I* m, const char16_t* kind) {
    ks::Bstr xml;
    m->GetXML(xml.Out());
    ks::ComPtr<I> copy = NewKind<I>(kind);
    if (copy) {
      EXPECT_EQ(copy->loadXML(xml), S_OK) << ks::ToUtf8(xml.View());
    }
    return copy;
  }
  static ombra::KS_MarkupDistance* Impl(IKS_MarkupDistance* d) {
    return static_cast<ombra::KS_MarkupDistance*>(static_cast<ks::Dual<IKS_MarkupDistance>*>(d));
  }
  template <class I>
  static ks::ComPtr<I> As(IUnknown* u) {
    ks::ComPtr<I> out;
    if (u) u->QueryInterface(ks::IidOf<I>(), out.PutVoid());
    return out;
  }
  static std::u16string Text(IKS_MarkupDistance* d) {
    ks::Bstr text;
    d->get_text(text.Out());
    return text.Str();
  }
  LONG Count() {
    LONG n = 0;
    graph->get_Count(&n);
    return n;
  }
  bool Called(const std::string& call) const {
    for (const std::string& c : host->Calls())
      if (c == call) return true;
    return false;
  }

  ks::ComPtr<ombra::MarkupGraph> graph;
  std::unique_ptr<ombra::OmbraHost> host;
};
