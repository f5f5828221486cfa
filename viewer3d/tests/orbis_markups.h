// Distance markups of the control's own markup graph (the markup module the
// build registers) for the tests of what the control hands the graph: the
// unit it measures in and the markup states of its views.
//
//   IMarkupGraph* graph = orbis_test::MarkupGraphOf(control);
//   orbis_test::AddDistance(graph, u"m7", 2);           // filed as "m7"
//   EXPECT_EQ(orbis_test::FreshDistanceText(graph, 2000), u"D=2.00 m");
#pragma once

#include <string>

#include "markups/iks_markup_distance.h"
#include "markups/imarkup_graph.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "viewer3d/src/control/orbis.h"

namespace orbis_test {

// The control's markup graph, made on first use; null without the module.
inline IMarkupGraph* MarkupGraphOf(Orbis* control) {
  return control->CreateMarkupGraph() ? control->MarkupGraph() : nullptr;
}

// A distance of `length` along x, made by the graph (not filed), or null.
inline ks::ComPtr<IKS_MarkupDistance> NewDistance(IMarkupGraph* graph, double length) {
  ks::ComPtr<IUnknown> made;
  ks::ComPtr<IKS_MarkupDistance> distance;
  if (FAILED(graph->CreateMarkup(ks::Bstr(u"distance"), made.Put())) || !made ||
      FAILED(made->QueryInterface(ks::IidOf<IKS_MarkupDistance>(), distance.PutVoid())))
    return nullptr;
  distance->SetPosition(length / 2, 1, 0);
  distance->SetFirstPoint(0, 0, 0);
  distance->SetSecondPoint(length, 0, 0);
  return distance;
}

inline std::u16string TextOf(IKS_MarkupDistance* distance) {
  ks::Bstr text;
  if (distance) distance->get_text(text.Out());
  return text.Str();
}

// What a distance made now shows: the graph's unit at this moment (a
// markup takes the unit once, when first measured).
inline std::u16string FreshDistanceText(IMarkupGraph* graph, double length) {
  return TextOf(NewDistance(graph, length).Get());
}

// A distance filed in the graph under a user id, or null.
inline ks::ComPtr<IKS_MarkupDistance> AddDistance(IMarkupGraph* graph, const char16_t* id, double length) {
  ks::ComPtr<IKS_MarkupDistance> distance = NewDistance(graph, length);
  VARIANT_BOOL filed = VARIANT_FALSE;
  if (!distance || FAILED(distance->put_id(ks::Bstr(id))) || FAILED(graph->InsertMarkup(distance.Get(), &filed)) ||
      filed != 1)
    return nullptr;
  return distance;
}

}  // namespace orbis_test
