/*
 * Works on the 2D viewer's pages and on the clipboard: it shows a blank page, puts markups from an
 * XML file on the shown page, lists that page's drawings, layers and markups, and saves clipboard
 * data to a file. Adding and listing both start from the page that ShownPage finds, so a page has
 * to be displayed before either. The listing prints one tab-separated line per object, with texts
 * flattened to keep it so.
 */
#include "examples/ui-run/plover_steps.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/com/variant.h"
#include "platform/gdi/enh_metafile.h"
#include "platform/ui/clipboard.h"
#include "platform/xml/dom.h"
#include "viewer2d/iplv_doc_page.h"
#include "viewer2d/iplv_drawing.h"
#include "viewer2d/iplv_layer.h"
#include "viewer2d/iplv_line_markup.h"
#include "viewer2d/iplv_markup.h"
#include "viewer2d/iplv_measurement_markup.h"
#include "viewer2d/iplv_shape_markup.h"
#include "viewer2d/iplv_text_markup.h"

namespace ui_run {

namespace {

// Every failed step ends in a null page, which the callers test once and report.
ks::ComPtr<IPlvDocPage> ShownPage(IPlover& plover) {
  LONG number = 0;
  ks::ComPtr<IPlvDocPages> pages;
  ks::ComPtr<IPlvDocPage> page;
  if (FAILED(plover.GetCurrentPageNumber(&number)) || FAILED(plover.get_Pages(pages.Put())) || !pages ||
      FAILED(pages->get_Item(number, page.Put())))
    return nullptr;
  return page;
}

// Tabs and line breaks of a text printed as blanks, one line per object.
std::string Flat(ks::wstring_view text) {
  std::string out = ks::ToUtf8(text);
  // Replacing single bytes is sound in UTF-8: the bytes of a multi-byte character are all 0x80 or
  // above and cannot equal a tab or line break.
  for (char& c : out)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return out;
}

template <class Kind>
ks::ComPtr<Kind> KindOf(IPlvMarkup* markup) {
  ks::ComPtr<Kind> kind;
  // The result code is dropped because a failed query leaves the pointer null, and that is what
  // KindAndText tests.
  markup->QueryInterface(ks::IidOf<Kind>(), kind.PutVoid());
  return kind;
}

// The UI library's kind codes (Get2DMarkupKind): lines 1-3, text 4, shapes
// 5-11, stamps 12-20, measurements 21-27, 0 for none; and the text shown.
int KindAndText(IPlvMarkup* markup, ks::Bstr& text) {
  // The type name picks the interface to ask for. An unknown name falls through to 0 and leaves
  // the text empty.
  ks::Bstr name;
  markup->GetTypeName(name.Out());
  const ks::wstring_view type = name.View();
  if (type == u"LineMarkup") {
    LONG kind = -1;
    ks::ComPtr<IPlvLineMarkup> line = KindOf<IPlvLineMarkup>(markup);
    // The line's own types 0 to 2 become codes 1 to 3; starting from -1 keeps an unset type out of
    // that range.
    return line && SUCCEEDED(line->get_type(&kind)) && kind >= 0 && kind <= 2 ? 1 + kind : 0;
  }
  if (type == u"TextMarkup") {
    ks::ComPtr<IPlvTextMarkup> note = KindOf<IPlvTextMarkup>(markup);
    if (!note) return 0;
    note->get_text(text.Out());
    return 4;
  }
  if (type == u"ShapeMarkup") {
    ks::ComPtr<IPlvShapeMarkup> shape = KindOf<IPlvShapeMarkup>(markup);
    int kind = -1;
    if (!shape || FAILED(shape->get_type(&kind))) return 0;
    shape->get_text(text.Out());
    // The shape's types come in three separate blocks that are packed into adjoining codes: 0 to 3
    // become 5 to 8, 100 to 102 become 9 to 11, and 1000 to 1008 become 12 to 20, so 1003 gives
    // 15. A type in a gap, such as 4, gives 0, though its text has been read and is still listed.
    if (kind >= 0 && kind <= 3) return 5 + kind;
    if (kind >= 100 && kind <= 102) return 9 + kind - 100;
    if (kind >= 1000 && kind <= 1008) return 12 + kind - 1000;
    return 0;
  }
  if (type == u"MeasurementMarkup") {
    ks::ComPtr<IPlvMeasurementMarkup> measure = KindOf<IPlvMeasurementMarkup>(markup);
    LONG kind = -1;
    if (!measure || FAILED(measure->get_type(&kind))) return 0;
    measure->get_text(text.Out());
    // Types 0 to 6 become 21 to 27.
    return kind >= 0 && kind <= 6 ? 21 + kind : 0;
  }
  return 0;
}

void ListLayers(IPlvDrawing* drawing, LONG drawingId) {
  ks::ComPtr<IKS_PaperSpace> paper;
  ks::ComPtr<IKS_Layers> layers;
  LONG count = 0;
  // A drawing without a paper space or layers is no error; it simply has no layer lines.
  if (FAILED(drawing->QueryInterface(ks::IidOf<IKS_PaperSpace>(), paper.PutVoid())) || !paper ||
      FAILED(paper->get_Layers(layers.Put())) || !layers || FAILED(layers->get_Count(&count)))
    return;
  // The collection's items are numbered from 1, so the last index is count itself.
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IKS_Layer> layer;
    ks::ComPtr<IPlvLayer> working;
    if (FAILED(layers->get_Item(i, layer.Put())) || !layer ||
        FAILED(layer->QueryInterface(ks::IidOf<IPlvLayer>(), working.PutVoid())) || !working)
      continue;
    LONG id = 0;
    VARIANT_BOOL visible = VARIANT_FALSE;
    ks::Bstr name;
    working->GetID(&id);
    working->GetVisible(&visible);
    working->GetName(name.Out());
    // The drawing's id is repeated on each layer line, so a layer can be matched to its drawing
    // from that line alone.
    std::printf("layer %ld %ld %d\t%s\n", static_cast<long>(id), static_cast<long>(drawingId),
                visible == VARIANT_TRUE ? 1 : 0, Flat(name.View()).c_str());
  }
}

// The block's UTF-16 text up to its terminator or its end.
std::string BlockText(HGLOBAL block) {
  const auto* text = static_cast<const char16_t*>(GlobalLock(block));
  if (!text) return {};
  // GlobalSize counts bytes, and a block can be larger than its text. A block of 10 bytes holding
  // "ab" and a terminator gives 5 characters and a length of 2. The bound is tested before the
  // character is read, so a block without a terminator is not overrun.
  const size_t characters = GlobalSize(block) / 2;
  size_t length = 0;
  while (length < characters && text[length]) ++length;
  // Converted before the unlock, because the view points straight into the locked block.
  std::string out = ks::ToUtf8(ks::wstring_view(text, length));
  GlobalUnlock(block);
  return out;
}

}  // namespace

bool ShowBlankPage(IDispatch& control) {
  ks::ComPtr<IPlover> plover;
  ks::ComPtr<IPlvDocPage> page;
  ks::ComPtr<IPlvDocPages> pages;
  if (FAILED(control.QueryInterface(ks::IidOf<IPlover>(), plover.PutVoid())) || !plover ||
      FAILED(plover->CreatePage(page.Put())) || !page || FAILED(plover->get_Pages(pages.Put())) || !pages ||
      FAILED(pages->Add(ks::Variant(static_cast<IDispatch*>(page.Get())))))
    return false;
  // Pages are numbered from 1, so this is the page just added when the collection was empty
  // before.
  return SUCCEEDED(plover->DisplayPageNumber(1));
}

bool AddMarkupsFromFile(IPlover& plover, const std::string& path) {
  ks::ComPtr<IKsXmlDocument> document;
  VARIANT_BOOL loaded = VARIANT_FALSE;
  if (FAILED(KsXmlCreateDocument(document.Put())) ||
      FAILED(document->load(ks::Bstr(ks::ToUtf16(path)).Get(), &loaded)) || loaded != VARIANT_TRUE) {
    std::printf("markups-in %s: not an XML file\n", path.c_str());
    return false;
  }
  ks::ComPtr<IKsXmlElement> root;
  ks::ComPtr<IPlvDocPage> page = ShownPage(plover);
  ks::ComPtr<IPlvMarkups> markups;
  if (!page || FAILED(page->get_Markups(markups.Put())) || !markups ||
      FAILED(document->get_documentElement(root.Put())) || !root) {
    std::printf("markups-in %s: no page or no root element\n", path.c_str());
    return false;
  }
  int added = 0;
  ks::ComPtr<IKsXmlNode> child;
  root->get_firstChild(child.Put());
  while (child) {
    ks::Bstr name;
    child->get_baseName(name.Out());
    if (name.View() == u"MARKUP") {
      ks::ComPtr<IDispatch> markup;
      // The viewer takes the XML node itself, not its text. The new markup belongs to no page
      // until Add puts it in the shown page's collection.
      if (FAILED(plover.CreateMarkupXML(child.Get(), markup.Put())) || !markup ||
          FAILED(markups->Add(ks::Variant(markup.Get())))) {
        std::printf("markups-in %s: markup %d was not made\n", path.c_str(), added + 1);
        return false;
      }
      ++added;
    }
    ks::ComPtr<IKsXmlNode> next;
    child->get_nextSibling(next.Put());
    child = next;
  }
  std::printf("markups-in %s: %d\n", path.c_str(), added);
  return true;
}

bool ListShownPage(IPlover& plover) {
  ks::ComPtr<IPlvDocPage> page = ShownPage(plover);
  ks::ComPtr<IPlvDrawings> drawings;
  ks::ComPtr<IPlvMarkups> markups;
  if (!page || FAILED(page->get_Drawings(drawings.Put())) || FAILED(page->get_Markups(markups.Put())) || !drawings ||
      !markups) {
    std::printf("list2d: no page is shown\n");
    return false;
  }
  LONG count = 0;
  drawings->get_Count(&count);
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IPlvDrawing> drawing;
    // An item that cannot be fetched is left out and the rest are still listed.
    if (FAILED(drawings->get_Item(i, drawing.Put())) || !drawing) continue;
    LONG id = 0;
    VARIANT_BOOL visible = VARIANT_FALSE;
    ks::Bstr name;
    drawing->GetID(&id);
    drawing->GetVisible(&visible);
    drawing->GetName(name.Out());
    std::printf("drawing %ld %d\t%s\n", static_cast<long>(id), visible == VARIANT_TRUE ? 1 : 0,
                Flat(name.View()).c_str());
    // Called inside the loop so that the layers follow directly under their drawing's line.
    ListLayers(drawing.Get(), id);
  }
  markups->get_Count(&count);
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IPlvMarkup> markup;
    if (FAILED(markups->get_Item(i, markup.Put())) || !markup) continue;
    LONG id = 0;
    VARIANT_BOOL visible = VARIANT_FALSE;
    ks::Bstr text, changer, extra, link;
    markup->GetID(&id);
    markup->GetVisible(&visible);
    // Called ahead of the printf because it also fills text, and the order in which a call's
    // arguments are evaluated is not fixed.
    const int kind = KindAndText(markup.Get(), text);
    markup->GetChangerName(changer.Out());
    markup->GetXText(extra.Out());
    markup->GetHREF(link.Out());
    std::printf("markup %ld %d %d\t%s\t%s\t%s\t%s\n", static_cast<long>(id), kind, visible == VARIANT_TRUE ? 1 : 0,
                Flat(text.View()).c_str(), Flat(changer.View()).c_str(), Flat(extra.View()).c_str(),
                Flat(link.View()).c_str());
  }
  return true;
}

bool WriteClipboard(const std::string& format, const std::string& out) {
  // The two standard formats have fixed numbers. Any other name is registered, which gives the
  // number already in use if another program registered the same name.
  const UINT number = format == "CF_UNICODETEXT"   ? CF_UNICODETEXT
                      : format == "CF_ENHMETAFILE" ? CF_ENHMETAFILE
                                                   : RegisterClipboardFormatW(ks::ToUtf16(format).c_str());
  if (!number || !OpenClipboard(nullptr)) {
    std::printf("clipboard %s: the clipboard cannot be read\n", format.c_str());
    return false;
  }
  // The handle stays the clipboard's property: it is not freed here, and its contents must be
  // copied out before CloseClipboard.
  HGLOBAL data = GetClipboardData(number);
  std::string bytes;
  if (data && number == CF_ENHMETAFILE) {
    const auto picture = static_cast<HENHMETAFILE>(data);
    // The first call, with no buffer, answers the size in bytes; the second fills the buffer of
    // that size.
    std::vector<BYTE> emf(GetEnhMetaFileBits(picture, 0, nullptr));
    GetEnhMetaFileBits(picture, static_cast<UINT>(emf.size()), emf.data());
    bytes.assign(emf.begin(), emf.end());
  } else if (data) {
    // Every format but the metafile is read as UTF-16 text and ends up in the file as UTF-8.
    bytes = BlockText(data);
  }
  CloseClipboard();
  // Tested only after closing, so the clipboard is released whether or not it held the format.
  // Only the handle's null state is used by now.
  if (!data) {
    std::printf("clipboard %s: nothing of that format\n", format.c_str());
    return false;
  }
  // Binary mode keeps line-end bytes as they are, which a metafile depends on. If the file did not
  // open, the write fails as well, so the one check below covers both.
  std::ofstream file(out, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file.good()) {
    std::printf("clipboard %s: %s cannot be written\n", format.c_str(), out.c_str());
    return false;
  }
  std::printf("wrote %s\n", out.c_str());
  return true;
}

}  // namespace ui_run
