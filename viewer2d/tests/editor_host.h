// The markup and drawing editors driven by injected input: the input host
// with the editors' events named, markups and drawings put on the shown
// page, and a markup's or drawing's box read back in page millimetres.
#pragma once

#include <string>
#include <vector>

#include "viewer2d/tests/input_host.h"

namespace plover_test {

class EditorHost : public InputHost {
 protected:
  using Events = std::vector<std::u16string>;
  struct Box {
    double minX, minY, maxX, maxY;
  };
  // The events heard since the last call without the MouseAction texts.
  Events EditorEvents() {
    Events out;
    for (std::u16string& e : TakeEvents()) {
      if (e.rfind(u"MouseAction", 0) == 0) continue;
      out.push_back(std::move(e));
    }
    return out;
  }
  static std::u16string Text(long n) { return ks::ToUtf16(std::to_string(n)); }
  static std::u16string Named(const char16_t* name, long id) { return name + (u" " + Text(id)); }
  static std::u16string NamedAt(const char16_t* name, long id, POINT at) {
    return Named(name, id) + u" " + Text(at.x) + u" " + Text(at.y);
  }
  static std::u16string EventName(DISPID id) {
    switch (id) {
      case kPloverEventSelectionChange: return u"SelectionChange";
      case kPloverEventMarkupCreateComplete: return u"MarkupCreateComplete";
      case kPloverEventMarkupEditingComplete: return u"MarkupEditingComplete";
      case kPloverEventMarkupSelectionChange: return u"MarkupSelectionChange";
      case kPloverEventDoubleClickOnMarkup: return u"DoubleClickOnMarkup";
      case kPloverEventMarkupDeleted: return u"MarkupDeleted";
      case kPloverEventDrawingSelectionChange: return u"DrawingSelectionChange";
      case kPloverEventDoubleClickOnDrawing: return u"DoubleClickOnDrawing";
      case kPloverEventDrawingEditingComplete: return u"DrawingEditingComplete";
      default: return Name(id);
    }
  }
  // TakeEvents with the editors' names.
  Events TakeEvents() {
    Events out;
    for (const TextEventLog::Heard& e : texts_->heard) {
      std::u16string line = EventName(e.id);
      for (const std::u16string& a : e.args) line += u" " + a;
      out.push_back(line);
    }
    texts_->heard.clear();
    return out;
  }
  // A complete single line from (x0, y0) to (x1, y1), page millimetres.
  ks::ComPtr<IPlvMarkup> AddLine(float x0, float y0, float x1, float y1) {
    const std::string xml = "<ks:MARKUP xmlns:ks='urn:k' TYPE='LineMarkup' LTYPE='single'><ks:PEN WIDTH='0.5'/>"
                            "<ks:POINTS><ks:PT>" + std::to_string(x0) + " " + std::to_string(y0) +
                            "</ks:PT><ks:PT>" + std::to_string(x1) + " " + std::to_string(y1) +
                            "</ks:PT></ks:POINTS></ks:MARKUP>";
    ks::ComPtr<IDispatch> read;
    EXPECT_EQ(control_->CreateMarkupXMLText(ks::Bstr(ks::ToUtf16(xml).c_str()), read.Put()), S_OK);
    EXPECT_EQ(Markups()->Add(plover::PlvDispatchVariant(read.Get())), S_OK);
    Pump();
    return plover::PlvQuery<IPlvMarkup>(read.Get());
  }
  // CreateMarkup(kind) added to the page: the markup editor completes it.
  ks::ComPtr<IPlvMarkup> CreateInteractively(const char16_t* kind) {
    ks::ComPtr<IDispatch> made;
    EXPECT_EQ(control_->CreateMarkup(ks::Bstr(kind), made.Put()), S_OK);
    EXPECT_TRUE(made) << ks::ToUtf8(kind);
    if (!made) return nullptr;
    EXPECT_EQ(Markups()->Add(plover::PlvDispatchVariant(made.Get())), S_OK);
    Pump();
    return plover::PlvQuery<IPlvMarkup>(made.Get());
  }
  ks::ComPtr<IPlvMarkups> Markups() {
    ks::ComPtr<IPlvMarkups> markups;
    page_->get_Markups(markups.Put());
    return markups;
  }
  long MarkupCount() {
    LONG n = 0;
    Markups()->get_Count(&n);
    return n;
  }
  template <class T>
  static Box BoxOf(T* object) {
    ks::ComPtr<IKS_BoundingBox2D> box;
    Box b{0, 0, 0, 0};
    if (FAILED(object->GetBoundingBox(box.Put())) || !box) return b;
    box->get_MinX(&b.minX);
    box->get_MinY(&b.minY);
    box->get_MaxX(&b.maxX);
    box->get_MaxY(&b.maxY);
    return b;
  }
  template <class T>
  static long IdOf(T* object) {
    LONG id = -1;
    object->GetID(&id);
    return id;
  }
  void Type(const char16_t* text) {
    ks::ui::PostChars(window_, ks::wstring_view(text));
    Pump();
  }
  // Millimetres per window pixel.
  double MmPerPixel() { return 1.0 / control_->Camera().Dpm(); }

  ks::ComPtr<IPlvDocPage> page_;
};

}  // namespace plover_test
