// The 2D document file: the root, the page format, the metadata and the
// pages in order.
#include <cmath>

#include "platform/com/com_guard.h"
#include "platform/xml/fragment_scope.h"
#include "utility/vel_number_text.h"
#include "utility/vel_xml_namespace.h"
#include "utility/vel_xml_serializer.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/control/plv_messages.h"
#include "viewer2d/src/documents/plv_xml_text.h"
#include "viewer2d/src/drawings/plv_query.h"

namespace plover {

bool CPlover::WriteDocumentXml(const WCHAR* path) {
  try {
    const PlvLocalTimeMemo stamps;
    VelXmlSerializer out(path);
    ks::xml::FragmentScope fragments(out.GetDocument().Get());  // pages and their items build in the file's document
    if (!out.BeginElement(u"ks:PLVDOC", kVelXmlNamespaceUri)) return true;
    out.BeginElement(u"ks:PAGE_FORMAT");
    out.BeginElement(u"ks:UNITS");
    out.SetAttribute(u"DATA", u"millimeters");
    ks::Bstr unit;
    const bool wasReady = ready_;
    ready_ = true;  // the unit's name is the getter's, whatever the readiness
    GetUnitName(unit.Out());
    ready_ = wasReady;
    out.SetAttribute(u"API", ks::WView(unit.Get()).empty() ? u"" : unit.Get());
    out.EndElement();
    out.BeginElement(u"ks:WIDTH");
    out.SetNodeText(PlvFormatFixed3(pageWidth_).c_str());
    out.EndElement();
    out.BeginElement(u"ks:HEIGHT");
    out.SetNodeText(PlvFormatFixed3(pageHeight_).c_str());
    out.EndElement();
    out.BeginElement(u"ks:DPI");
    out.WriteInt(pageDpi_);
    out.EndElement();
    out.BeginElement(u"ks:GRID");
    out.SetNodeText((PlvFormatFixed3(gridX_) + u" " + PlvFormatFixed3(gridY_)).c_str());
    out.EndElement();
    out.BeginElement(u"ks:MARGINS");
    out.SetAttributeDouble(u"LEFT", marginLeft_);
    out.SetAttributeDouble(u"RIGHT", marginRight_);
    out.SetAttributeDouble(u"TOP", marginTop_);
    out.SetAttributeDouble(u"BOTTOM", marginBottom_);
    out.EndElement();
    out.EndElement();
    if (metadata_) out.AppendNode(metadata_.Get());
    for (const ks::ComPtr<IPlvDocPage>& page : pages_.Snapshot()) {
      ks::ComPtr<IUnknown> fragment;
      if (FAILED(page->GetMSXMLFragment(fragment.Put()))) continue;
      if (ks::ComPtr<IKsXmlNode> node = PlvQuery<IKsXmlNode>(fragment.Get())) out.AppendNode(node.Get());
    }
    out.EndElement();  // writes the file
  } catch (...) {
    // Write failures are not told to the caller.
  }
  return true;
}

bool CPlover::OpenXmlDocument(IKsXmlDocument* document, IPlvContext* context) {
  const PlvLocalTimeMemo stamps;
  progressText_ = u"Open Document";
  progress_ = 0.1;
  ks::ComPtr<IKsXmlElement> root;
  if (document) document->get_documentElement(root.Put());
  ks::ComPtr<IKsXmlNode> rootNode = root.As<IKsXmlNode>();
  if (!rootNode || PlvLocalName(rootNode.Get()) != u"PLVDOC") {
    ReportMessage(PlvMessage::kDocumentElementMissing);
    return false;
  }
  if (ks::ComPtr<IKsXmlNode> metadata = PlvFindChild(rootNode.Get(), u"ks:METADATA")) metadata_ = metadata;
  ks::ComPtr<IKsXmlNode> format = PlvFindChild(rootNode.Get(), u"ks:PAGE_FORMAT");
  if (!format || !ReadPageFormat(format.Get())) return false;
  progress_ = 0.2;
  std::vector<ks::ComPtr<IKsXmlNode>> pages;
  ks::ComPtr<IKsXmlNode> child;
  rootNode->get_firstChild(child.Put());
  while (child) {
    LONG type = 0;
    child->get_nodeType(&type);
    ks::Bstr name;
    child->get_nodeName(name.Out());
    if (type == KSXML_ELEMENT_NODE && ks::WView(name.Get()) == u"ks:PAGE") pages.push_back(child);
    ks::ComPtr<IKsXmlNode> next;
    child->get_nextSibling(next.Put());
    child = next;
  }
  for (const auto& page : pages) {
    progress_ += 0.8 / static_cast<double>(pages.size());
    if (!ReadPage(page.Get(), context)) return false;  // the pages read so far stay
  }
  return true;
}

bool CPlover::ReadPageFormat(IKsXmlNode* element) {
  if (PlvLocalName(element) != u"PAGE_FORMAT") return false;
  ks::ComPtr<IKsXmlNode> units = PlvFindChild(element, u"ks:UNITS");
  const bool wasReady = ready_;
  ready_ = true;  // the unit members themselves apply the file's unit
  if (units) SetUnitName(PlvGetXmlAttribute(units.Get(), u"API").Get());
  else SetUnit(1);
  ready_ = wasReady;

  if (ks::ComPtr<IKsXmlNode> dpi = PlvFindChild(element, u"ks:DPI")) {
    if (auto d = PlvReadNumber(PlvNodeText(dpi.Get())))
      put_PageDpi(std::isfinite(*d) && std::fabs(*d) < 2e9 ? static_cast<LONG>(*d) : 0);
  } else {
    put_PageDpi(300);
  }
  // The page size in millimetres as written; a text that is no number keeps
  // the size the control had.
  if (ks::ComPtr<IKsXmlNode> w = PlvFindChild(element, u"ks:WIDTH")) {
    if (auto v = PlvReadNumber(PlvNodeText(w.Get()))) pageWidth_ = static_cast<float>(*v);
  } else {
    pageWidth_ = 215.9f;
  }
  if (ks::ComPtr<IKsXmlNode> h = PlvFindChild(element, u"ks:HEIGHT")) {
    if (auto v = PlvReadNumber(PlvNodeText(h.Get()))) pageHeight_ = static_cast<float>(*v);
  } else {
    pageHeight_ = 279.4f;
  }
  if (ks::ComPtr<IKsXmlNode> grid = PlvFindChild(element, u"ks:GRID")) {
    const std::u16string text = PlvNodeText(grid.Get());
    size_t rest = 0;
    if (auto x = PlvReadNumber(text, &rest)) {
      gridX_ = static_cast<float>(*x);
      if (auto y = PlvReadNumber(wstring_view(text).substr(rest))) gridY_ = static_cast<float>(*y);
    }
  } else {
    gridX_ = gridY_ = 25.4f;
  }
  if (ks::ComPtr<IKsXmlNode> margins = PlvFindChild(element, u"ks:MARGINS")) {
    struct Side {
      const WCHAR* name;
      float* field;
    };
    const Side sides[] = {{u"LEFT", &marginLeft_}, {u"RIGHT", &marginRight_}, {u"TOP", &marginTop_},
                          {u"BOTTOM", &marginBottom_}};
    for (const Side& side : sides)
      if (auto v = PlvReadNumber(ks::WView(PlvGetXmlAttribute(margins.Get(), side.name).Get())))
        *side.field = static_cast<float>(*v);
  } else {
    marginLeft_ = marginRight_ = marginTop_ = marginBottom_ = 5;
  }
  pageFormatRead_ = true;
  return true;
}

bool CPlover::ReadPage(IKsXmlNode* element, IPlvContext* context) {
  if (PlvLocalName(element) != u"PAGE") return false;
  ks::ComPtr<IPlvDocPage> page;
  if (FAILED(CreatePage(page.Put())) || !page) return false;
  const std::u16string color = std::u16string(ks::BstrView(PlvGetXmlAttribute(element, u"COLOR").Get()));
  if (const std::optional<uint32_t> c = color.empty() ? std::nullopt : PlvReadColorref(color)) page->put_Color(*c);
  pages_.Append(page);
  ks::ComPtr<IPlvDrawings> drawings;
  ks::ComPtr<IPlvMarkups> markups;
  page->get_Drawings(drawings.Put());
  page->get_Markups(markups.Put());
  if (!drawings || !markups) return false;
  bool drawingsEnded = false;
  for (ks::ComPtr<IKsXmlNode> child = PlvFirstChild(element); child; child = PlvNextSibling(child.Get())) {
    const std::u16string name = PlvLocalName(child.Get());
    if (name == u"DRAWING" && !drawingsEnded) {
      ks::ComPtr<IKS_PaperSpace> drawing;
      CreateDrawingXML(child.Get(), context, drawing.Put());
      // The first drawing that cannot be read ends the drawings.
      if (!drawing) drawingsEnded = true;
      else drawings->Add(PlvDispatchVariant(drawing.Get()));
    }
  }
  for (ks::ComPtr<IKsXmlNode> child = PlvFirstChild(element); child; child = PlvNextSibling(child.Get())) {
    if (PlvLocalName(child.Get()) != u"MARKUP") continue;
    ks::ComPtr<IDispatch> markup;
    CreateMarkupXML(child.Get(), context, markup.Put());
    if (!markup) break;
    markups->Add(PlvDispatchVariant(markup.Get()));
  }
  ks::ComPtr<IPlvDocPagePrivate> working = PlvQuery<IPlvDocPagePrivate>(page.Get());
  for (ks::ComPtr<IKsXmlNode> child = PlvFirstChild(element); child; child = PlvNextSibling(child.Get()))
    if (working && PlvLocalName(child.Get()) == u"PLVSTATE") working->LoadXMLViewState(child.Get());
  return true;
}

}  // namespace plover
