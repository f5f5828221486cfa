/*
 * Takes a markup from the clipboard into the scene in one pass: the format is chosen, the block is
 * copied out as text, the control builds the markup from it, and the markup is shifted and then
 * inserted. The kind number picks the one interface through which the position is read and set.
 * The running offset is a single process-wide number that carries over from paste to paste,
 * whichever control receives them.
 */
#include "components/viewer3d/src/clipboard/markup_paste.h"

#include "markups/iks_markup.h"
#include "markups/iks_markup_3pt_angle.h"
#include "markups/iks_markup_3pt_circle.h"
#include "markups/iks_markup_distance.h"
#include "markups/iks_markup_draft_angle.h"
#include "markups/iks_markup_mass_properties.h"
#include "markups/iks_markup_note.h"
#include "markups/iks_markup_vertex.h"
#include "platform/base/global_memory.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/ui/clipboard.h"
#include "viewer3d/iorbis.h"

namespace ksviewer {
namespace {

// Shared by every viewer component of the process.
double g_pasteOffset = 0.0;

// Reads the position through the kind's interface and moves the markup by
// the shift; false when the markup lacks that interface (nothing moves).
template <class Kind>
bool Shift(IUnknown* markup) {
  ks::ComPtr<Kind> kind;
  if (FAILED(markup->QueryInterface(ks::IidOf<Kind>(), kind.PutVoid())) || !kind) return false;
  double x = 0, y = 0, z = 0;
  kind->get_PositionX(&x);
  kind->get_PositionY(&y);
  kind->get_PositionZ(&z);
  // The shift contains the old offset, so pastes add up: a markup at (10, 20, 30) moves by 60 / 3
  // * 0.1 = 2 on the first paste, to (12, 22, 32), and the same block moves by 4 on the next.
  const double d = PasteShift(x, y, z, g_pasteOffset);
  g_pasteOffset = d;
  kind->SetPosition(x + d, y + d, z + d);
  return true;
}

}  // namespace

UINT NoteMarkupFormat() { return RegisterClipboardFormatW(kNoteMarkupFormat); }
UINT DimensionMarkupFormat() { return RegisterClipboardFormatW(kDimensionMarkupFormat); }

bool ClipboardHoldsMarkup() {
  return IsClipboardFormatAvailable(NoteMarkupFormat()) || IsClipboardFormatAvailable(DimensionMarkupFormat());
}

bool ReadMarkupBlock(const void* bytes, size_t size, ks::wstring* text) {
  if (!bytes || size % 2 != 0) return false;
  const auto* units = static_cast<const WCHAR*>(bytes);
  const size_t count = size / 2;
  // Units after the zero are ignored, because GlobalSize may report more than was asked for. A
  // zero in first place gives an empty text and true.
  for (size_t i = 0; i < count; ++i)
    if (units[i] == 0) {
      text->assign(units, i);
      return true;
    }
  return false;
}

double PasteShift(double x, double y, double z, double offset) {
  return (x + y + z) * 0.3333333333333333 * 0.1 + offset;
}

double PasteOffset() { return g_pasteOffset; }

void ShiftPastedMarkup(IUnknown* markup) {
  ks::ComPtr<IKS_Markup> common;
  SHORT kind = 0;
  if (!markup || FAILED(markup->QueryInterface(ks::IidOf<IKS_Markup>(), common.PutVoid())) || !common ||
      FAILED(common->type(&kind)))
    return;
  switch (kind) {
    case 1: Shift<IKS_MarkupNote>(markup); break;
    case 2: Shift<IKS_MarkupDistance>(markup); break;
    case 3: Shift<IKS_Markup3PtAngle>(markup); break;
    case 5: Shift<IKS_MarkupVertex>(markup); break;
    case 6: Shift<IKS_Markup3PtCircle>(markup); break;
    case 8: Shift<IKS_MarkupMassProperties>(markup); break;
    case 9: Shift<IKS_Markup2PtDraftAngle>(markup); break;
    default: break;  // pasted where the XML puts it
  }
}

bool PasteMarkup(IOrbis* control, HWND window, UINT format) {
  if (!control) return false;
  if (format == 0) {
    if (IsClipboardFormatAvailable(NoteMarkupFormat()))
      format = NoteMarkupFormat();
    else if (IsClipboardFormatAvailable(DimensionMarkupFormat()))
      format = DimensionMarkupFormat();
    else
      return false;
  }
  if (!OpenClipboard(window)) return false;
  bool result = false;
  HGLOBAL data = GetClipboardData(format);
  if (const void* locked = data ? GlobalLock(data) : nullptr) {
    // An exception must not leave here: the unlock and the close below have to run, or the
    // clipboard would stay open and other programs could not use it.
    try {
      ks::wstring text;
      ks::ComPtr<IUnknown> markup;
      if (ReadMarkupBlock(locked, GlobalSize(data), &text) &&
          SUCCEEDED(control->SceneCreateMarkupXML(ks::Bstr(text), markup.Put())) && markup) {
        // Moved before insertion, so the scene receives the markup at its final place.
        ShiftPastedMarkup(markup.Get());
        result = SUCCEEDED(control->SceneInsertMarkup(markup.Get()));
      }
    } catch (...) {
      result = false;
    }
    GlobalUnlock(data);
  }
  CloseClipboard();
  return result;
}

}  // namespace ksviewer
