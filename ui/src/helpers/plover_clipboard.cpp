/*
 * Copies and pastes 2D markups and whole drawings through the clipboard. A markup travels as XML
 * in a private format with a metafile picture beside it, and only the XML is read back; a drawing
 * travels as a picture alone. Each paste creates the object, adds it to the current page, selects
 * it, and marks the context modified only if the page took it. The markup functions share
 * markupPasteOffset, which the drawing functions never touch. Guard objects close the clipboard
 * and unlock its memory on every return, including those after an exception.
 */
#include "ui/src/helpers/plover_clipboard.h"

#include <cstring>

#include "platform/base/global_memory.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/gdi/enh_metafile.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/cursor_icon.h"
#include "platform/xml/dom.h"
#include "ui/src/helpers/plover_lookups.h"
#include "utility/vel_com_error.h"

namespace ksui {

namespace {

// Shared by all viewers in the process; a markup copy sets it to zero and each markup that is
// moved after a paste adds to it.
double markupPasteOffset = 0.0;

// Closes the clipboard only if this object opened it, so a failed open does not close one held
// elsewhere.
class OpenedClipboard2D {
 public:
  explicit OpenedClipboard2D(const MenuContext* context) : opened_(OpenClipboard(OwnerWindowOf(context)) != FALSE) {}
  ~OpenedClipboard2D() {
    if (opened_) CloseClipboard();
  }
  OpenedClipboard2D(const OpenedClipboard2D&) = delete;
  OpenedClipboard2D& operator=(const OpenedClipboard2D&) = delete;
  bool Opened() const { return opened_; }

 private:
  bool opened_;
};

UINT MarkupFormat() { return RegisterClipboardFormatW(kMarkup2DClipboardFormat); }

// Unlike a function that reports failure by its result, this one throws, and the caller's catch
// turns that into false. Empty text is still stored, as a lone terminator.
void StoreMarkupText(UINT format, ks::wstring_view text) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() * sizeof(WCHAR) + sizeof(WCHAR));
  if (!block) throw VelComError(E_OUTOFMEMORY);
  auto* target = static_cast<WCHAR*>(GlobalLock(block));
  if (!text.empty()) std::memcpy(target, text.data(), text.size() * sizeof(WCHAR));
  target[text.size()] = u'\0';
  GlobalUnlock(block);
  // Ownership passes to the clipboard only when this succeeds; otherwise the block has to be freed
  // before throwing.
  if (!SetClipboardData(format, block)) {
    GlobalFree(block);
    throw VelComError(E_FAIL);
  }
}

// The block's text up to its terminator or its end, whichever comes first.
ks::wstring ReadMarkupBlockText(const WCHAR* source, size_t bytes) {
  // The block's size bounds the search and an odd trailing byte is dropped: 7 bytes give at most 3
  // characters. The block may be larger than its text, so the terminator still matters.
  const size_t characters = bytes / sizeof(WCHAR);
  size_t length = 0;
  while (length < characters && source[length] != u'\0') ++length;
  return ks::wstring(source, length);
}

// Keeps a clipboard block locked while its text is read. It unlocks but never frees, because the
// block belongs to the clipboard.
class LockedMarkupBlock {
 public:
  // A null block is accepted and leaves the data null, so callers test Text() before they use
  // Size().
  explicit LockedMarkupBlock(HGLOBAL block) : block_(block), data_(block ? GlobalLock(block) : nullptr) {}
  ~LockedMarkupBlock() {
    if (data_) GlobalUnlock(block_);
  }
  LockedMarkupBlock(const LockedMarkupBlock&) = delete;
  LockedMarkupBlock& operator=(const LockedMarkupBlock&) = delete;
  const WCHAR* Text() const { return static_cast<const WCHAR*>(data_); }
  size_t Size() const { return GlobalSize(block_); }

 private:
  HGLOBAL block_;
  void* data_;
};

// A new drawing of the clipboard's picture in `format`, or null.
ks::ComPtr<IKS_PaperSpace> DrawingFromPicture(IPloverPrivate* maker, UINT format) {
  ks::ComPtr<IKS_PaperSpace> made;
  if (format == CF_ENHMETAFILE) {
    auto held = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
    // The clipboard owns the handle it returns, so the drawing is made from a copy that does not
    // depend on the clipboard's contents.
    HENHMETAFILE copy = held ? CopyEnhMetaFileW(held, nullptr) : nullptr;
    if (!copy) return nullptr;
    if (FAILED(maker->CreateDrawingHMETAFILE(copy, nullptr, made.Put()))) return nullptr;
  } else {
    HANDLE held = GetClipboardData(CF_BITMAP);
    // Zero width and height keep the bitmap's own size.
    auto copy = held ? static_cast<HBITMAP>(CopyImage(held, IMAGE_BITMAP, 0, 0, 0)) : nullptr;
    if (!copy) return nullptr;
    if (FAILED(maker->CreateDrawingHBITMAP(copy, nullptr, made.Put()))) return nullptr;
  }
  return made;
}

}  // namespace

double Markup2DPasteOffset() { return markupPasteOffset; }

bool Copy2DMarkupToClipboard(MenuContext* context, IPlvMarkup* markup) {
  markupPasteOffset = 0.0;
  if (!markup) return false;
  OpenedClipboard2D clipboard(context);
  if (!clipboard.Opened()) return false;
  EmptyClipboard();
  try {
    ks::ComPtr<IUnknown> fragment;
    VelCheck(markup->GetMSXMLFragment(fragment.Put()), ks::IidOf<IPlvMarkup>());
    ks::ComPtr<IKsXmlNode> node;
    // A fragment that is missing or is no XML node is skipped without failing the copy; the
    // picture is still offered.
    if (fragment && SUCCEEDED(fragment->QueryInterface(ks::IidOf<IKsXmlNode>(), node.PutVoid())) && node) {
      ks::Bstr xml;
      VelCheck(node->get_xml(xml.Out()), ks::IidOf<IKsXmlNode>());
      StoreMarkupText(MarkupFormat(), xml.View());
    }
    HENHMETAFILE picture = nullptr;
    VelCheck(markup->GetMetafile(&picture), ks::IidOf<IPlvMarkup>());
    // An accepted picture belongs to the clipboard and must not be deleted here. A refused one is
    // deleted, and the copy still counts as done.
    if (picture && !SetClipboardData(CF_ENHMETAFILE, picture)) DeleteEnhMetaFile(picture);
  } catch (...) {
    return false;
  }
  return true;
}

bool Paste2DMarkupFromClipboard(MenuContext* context, IPlover* viewer, UINT format) {
  const UINT markupFormat = MarkupFormat();
  if (!IsClipboardFormatAvailable(markupFormat) || !viewer) return false;
  OpenedClipboard2D clipboard(context);
  // Only 0 or the private format is accepted; asking for a picture format here fails even if the
  // clipboard holds one.
  if (!clipboard.Opened() || (format != 0 && format != markupFormat)) return false;
  // Declared after the clipboard guard, so it is destroyed first and the block is unlocked before
  // the clipboard closes.
  LockedMarkupBlock block(GetClipboardData(markupFormat));
  if (!block.Text()) return false;
  bool added = false;
  try {
    const ks::wstring xml = ReadMarkupBlockText(block.Text(), block.Size());
    ks::ComPtr<IDispatch> created;
    VelCheck(viewer->CreateMarkupXMLText(ks::Bstr(xml).Get(), created.Put()), ks::IidOf<IPlover>());
    ks::ComPtr<IPlvMarkup> markup;
    if (!created || FAILED(created->QueryInterface(ks::IidOf<IPlvMarkup>(), markup.PutVoid())) || !markup)
      return false;
    // The step is fixed, whatever the markup's position: the first paste after a copy moves it by
    // 0.1 in both directions, the second by 0.2, each measured from the position in the copied
    // XML.
    markupPasteOffset += 0.1;
    const auto offset = static_cast<float>(markupPasteOffset);
    VelCheck(markup->MoveBy(offset, offset), ks::IidOf<IPlvMarkup>());
    // The markup is already moved when it joins the page, and it is selected only afterwards.
    added = AddMarkupToCurrentPage(viewer, markup.Get());
    VARIANT_BOOL selected = VARIANT_FALSE;
    VelCheck(markup->Select(VARIANT_TRUE, &selected), ks::IidOf<IPlvMarkup>());
  } catch (...) {
    return false;
  }
  if (added && context) context->modified = true;
  return added;
}

bool Copy2DDrawingToClipboard(MenuContext* context, IPlvDrawing* drawing) {
  if (!drawing) return false;
  OpenedClipboard2D clipboard(context);
  if (!clipboard.Opened()) return false;
  EmptyClipboard();
  HENHMETAFILE picture = nullptr;
  if (FAILED(drawing->GetMetafile(&picture))) return false;
  // The drawing hands over a picture of its own: it goes to the clipboard as it is.
  if (picture && !SetClipboardData(CF_ENHMETAFILE, picture)) DeleteEnhMetaFile(picture);
  return true;
}

bool Paste2DDrawingFromClipboard(MenuContext* context, IPlover* viewer, UINT format) {
  // With no format given, the metafile is preferred to the bitmap when both are present.
  if (format == 0) {
    if (IsClipboardFormatAvailable(CF_ENHMETAFILE))
      format = CF_ENHMETAFILE;
    else if (IsClipboardFormatAvailable(CF_BITMAP))
      format = CF_BITMAP;
    else
      return false;
  }
  // Checked before the clipboard is opened, so an unsupported format or a null viewer never takes
  // hold of it.
  if (!viewer || (format != CF_ENHMETAFILE && format != CF_BITMAP)) return false;
  OpenedClipboard2D clipboard(context);
  if (!clipboard.Opened()) return false;
  bool added = false;
  try {
    ks::ComPtr<IPloverPrivate> maker;
    // Making drawings from pictures needs the viewer's private interface; a viewer without it
    // cannot paste them.
    if (FAILED(viewer->QueryInterface(ks::IidOf<IPloverPrivate>(), maker.PutVoid())) || !maker) return false;
    ks::ComPtr<IKS_PaperSpace> made = DrawingFromPicture(maker.Get(), format);
    ks::ComPtr<IPlvDrawing> drawing;
    // One test covers both a picture that gave no drawing and a result that lacks the drawing
    // interface needed for the page.
    if (!made || FAILED(made->QueryInterface(ks::IidOf<IPlvDrawing>(), drawing.PutVoid())) || !drawing) return false;
    added = AddDrawingToCurrentPage(viewer, drawing.Get());
    VARIANT_BOOL selected = VARIANT_FALSE;
    VelCheck(drawing->Select(VARIANT_TRUE, &selected), ks::IidOf<IPlvDrawing>());
  } catch (...) {
    return false;
  }
  // The context may be null; the result then still tells whether the drawing was added.
  if (added && context) context->modified = true;
  return added;
}

}  // namespace ksui
