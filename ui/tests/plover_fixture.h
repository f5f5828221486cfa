// The real 2D control for the UI library's 2D tests: in place in a window
// of its own, with a page to draw on, markups of every kind made from their
// ks:MARKUP text and drawings made from a metafile, each put on the page
// the control shows.
//
//   ksui_test::PloverHost host;  ASSERT_TRUE(host.Start());
//   ks::ComPtr<IPlvMarkup> m = host.AddMarkup(ksui_test::MarkupXml(u"MeasurementMarkup", u"distance"));
//   ks::ComPtr<IPlvDrawing> d = host.AddDrawing(u"Sheet 1", 100, 50);
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/com/bstr.h"
#include "platform/com/control_site.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/metafile_dc.h"
#include "platform/ui/clipboard.h"
#include "ui/tests/ui_fixture.h"
#include "viewer2d/iplover.h"
#include "viewer2d/iplv_doc_page.h"
#include "viewer2d/iplv_drawing.h"
#include "viewer2d/iplv_markup.h"
#include "viewer2d/iplv_shape_markup.h"
#include "viewer2d/plover_ids.h"

namespace ksui_test {

// A markup's text: TYPE and LTYPE as the document writes them, the points
// of a figure at (x, y) that every kind accepts.
inline std::u16string MarkupXml(const std::u16string& type, const std::u16string& kind, int x = 20, int y = 20) {
  const auto pt = [](int px, int py) { return u"<ks:PT>" + ks::ToUtf16(std::to_string(px) + " " + std::to_string(py)) + u"</ks:PT>"; };
  std::u16string points = pt(x, y) + pt(x + 30, y + 20) + pt(x + 10, y + 40) + pt(x + 40, y + 45);
  std::u16string text = type == u"TextMarkup" || type == u"ShapeMarkup" ? u"<ks:TEXT SIZE='12'>note</ks:TEXT>" : u"";
  return u"<ks:MARKUP xmlns:ks='http://www.orvane.com/kestrane' TYPE='" + type + u"' LTYPE='" + kind + u"'>" + text +
         u"<ks:POINTS>" + points + u"</ks:POINTS></ks:MARKUP>";
}

inline void ClearClipboard() {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  CloseClipboard();
}

// A small picture: a rectangle on a frame of w by h hundredths of a millimetre.
inline HENHMETAFILE TestPicture(int w = 4000, int h = 2000) {
  RECT frame{0, 0, w, h};
  HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
  Rectangle(recorder, 2, 2, 60, 30);
  return CloseEnhMetaFile(recorder);
}

class PloverHost {
 public:
  PloverHost() = default;
  PloverHost(const PloverHost&) = delete;
  PloverHost& operator=(const PloverHost&) = delete;
  ~PloverHost() {
    if (site_) site_->Detach();
    control.Reset();
    if (window_) DestroyWindow(window_);
  }
  bool Start() {
    window_ = NewTestWindow(u"plover");
    if (!window_ ||
        FAILED(CoCreateInstance(CLSID_Plover, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IPlover>(), control.PutVoid())))
      return false;
    site_ = ks::MakeComObject<ks::ControlSite>(window_, RECT{0, 0, 400, 300});
    site_->Attach(control.Get());
    Pump();
    ks::ComPtr<IPlvDocPages> pages;
    LONG count = 0;
    if (FAILED(control->get_Pages(pages.Put())) || !pages || FAILED(pages->get_Count(&count))) return false;
    if (count == 0) AddPage();
    return SUCCEEDED(control->DisplayPageNumber(1));
  }
  // A new page at the end; the shown page stays.
  void AddPage() {
    ks::ComPtr<IPlvDocPage> page;
    ASSERT_EQ(control->CreatePage(page.Put()), S_OK);
    ks::ComPtr<IPlvDocPages> pages;
    control->get_Pages(pages.Put());
    ASSERT_EQ(pages->Add(ks::Variant(static_cast<IDispatch*>(page.Get()))), S_OK);
  }
  ks::ComPtr<IPlvDocPage> Page(LONG number) {
    ks::ComPtr<IPlvDocPages> pages;
    control->get_Pages(pages.Put());
    ks::ComPtr<IPlvDocPage> page;
    if (pages) pages->get_Item(number, page.Put());
    return page;
  }
  ks::ComPtr<IPlvMarkups> Markups(LONG number) {
    ks::ComPtr<IPlvMarkups> markups;
    if (auto page = Page(number)) page->get_Markups(markups.Put());
    return markups;
  }
  ks::ComPtr<IPlvDrawings> Drawings(LONG number) {
    ks::ComPtr<IPlvDrawings> drawings;
    if (auto page = Page(number)) page->get_Drawings(drawings.Put());
    return drawings;
  }
  LONG Shown() {
    LONG number = 0;
    control->GetCurrentPageNumber(&number);
    return number;
  }
  // A markup made from its text and added to the shown page.
  ks::ComPtr<IPlvMarkup> AddMarkup(const std::u16string& xml) {
    ks::ComPtr<IDispatch> made;
    EXPECT_EQ(control->CreateMarkupXMLText(ks::Bstr(ks::wstring_view(xml)).Get(), made.Put()), S_OK);
    ks::ComPtr<IPlvMarkup> markup;
    if (made) made->QueryInterface(ks::IidOf<IPlvMarkup>(), markup.PutVoid());
    EXPECT_NE(markup, nullptr) << ks::ToUtf8(xml);
    if (!markup) return nullptr;
    EXPECT_EQ(Markups(Shown())->Add(ks::Variant(made.Get())), S_OK);
    return markup;
  }
  // A shape markup of the shape type (0-3, 100-102, 1000-1008).
  ks::ComPtr<IPlvMarkup> AddShape(int type) {
    ks::ComPtr<IPlvMarkup> shape = AddMarkup(MarkupXml(u"ShapeMarkup", u"rectangle"));
    if (shape) shape.As<IPlvShapeMarkup>()->put_type(type);
    return shape;
  }
  // A metafile drawing of the given name added to the shown page.
  ks::ComPtr<IPlvDrawing> AddDrawing(const std::u16string& name, int w = 4000, int h = 2000) {
    ks::ComPtr<IPloverPrivate> maker = control.As<IPloverPrivate>();
    ks::ComPtr<IKS_PaperSpace> made;
    EXPECT_EQ(maker->CreateDrawingHMETAFILE(TestPicture(w, h), nullptr, made.Put()), S_OK);
    ks::ComPtr<IPlvDrawing> drawing;
    if (made) made->QueryInterface(ks::IidOf<IPlvDrawing>(), drawing.PutVoid());
    EXPECT_NE(drawing, nullptr);
    if (!drawing) return nullptr;
    EXPECT_EQ(Drawings(Shown())->Add(ks::Variant(static_cast<IDispatch*>(made.Get()))), S_OK);
    drawing->SetName(ks::Bstr(ks::wstring_view(name)).Get());
    return drawing;
  }
  HWND Window() const { return window_; }

  ks::ComPtr<IPlover> control;

 private:
  HWND window_ = nullptr;
  ks::ComPtr<ks::ControlSite> site_;
};

inline LONG IdOf(IPlvMarkup* markup) {
  LONG id = 0;
  markup->GetID(&id);
  return id;
}
inline LONG IdOf(IPlvDrawing* drawing) {
  LONG id = 0;
  drawing->GetID(&id);
  return id;
}
inline bool Visible(IPlvDrawing* drawing) {
  VARIANT_BOOL visible = VARIANT_FALSE;
  drawing->GetVisible(&visible);
  return visible == VARIANT_TRUE;
}
inline bool Visible(IPlvMarkup* markup) {
  VARIANT_BOOL visible = VARIANT_FALSE;
  markup->GetVisible(&visible);
  return visible == VARIANT_TRUE;
}

}  // namespace ksui_test
