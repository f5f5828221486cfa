// The markup tests' fixture: COM up, the module's values reset, an
// in-process markup graph (so tests can look inside its markups) on the
// host that stands in for the 3D control, with the real kernel and renderer
// on an off-screen frame.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "markups/host/ombra_host.h"
#include "markups/iks_markup.h"
#include "markups/iks_markup_distance.h"
#include "markups/src/markup_distance.h"
#include "markups/src/markup_graph.h"
#include "markups/src/module_state.h"
#include "platform/com/com.h"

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
