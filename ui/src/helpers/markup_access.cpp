/*
 * Reads and moves 3D markups of different kinds without a common interface for text or position.
 * Each call reads the markup's kind code, picks the matching interface type in WithPositionedKind,
 * and runs a template helper that queries the markup for that interface. The null pointer given to
 * the action only carries a type and is never dereferenced. An unreadable kind becomes -1, which
 * matches no case, so nothing is read or moved.
 */
#include "ui/src/helpers/markup_access.h"

#include <type_traits>

#include "markups/iks_markup.h"
#include "markups/iks_markup_3pt_angle.h"
#include "markups/iks_markup_3pt_circle.h"
#include "markups/iks_markup_bound_box.h"
#include "markups/iks_markup_distance.h"
#include "markups/iks_markup_draft_angle.h"
#include "markups/iks_markup_free_edge.h"
#include "markups/iks_markup_mass_properties.h"
#include "markups/iks_markup_note.h"
#include "markups/iks_markup_note2d.h"
#include "markups/iks_markup_vertex.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/ui/clipboard.h"
#include "ui/src/helpers/markup_kind.h"

namespace ksui {

namespace {

template <class Kind>
size_t ReadKindText(IKS_Markup* markup, ks::wstring& text) {
  // The kind code alone is not relied on: if the query for the interface fails, the markup counts
  // as having no text.
  ks::ComPtr<Kind> kind = MarkupKindInterface<Kind>(markup);
  if (!kind) return 0;
  ks::Bstr value;
  // On failure the output is untouched; GetMarkupText has already cleared it.
  if (FAILED(kind->get_text(value.Out()))) return 0;
  text = ks::wstring(value.View());
  return text.size();
}

template <class Kind>
bool ReadKindPosition(IKS_Markup* markup, double& x, double& y, double& z) {
  ks::ComPtr<Kind> kind = MarkupKindInterface<Kind>(markup);
  if (!kind) return false;
  // The outputs already hold zeros from GetMarkupPosition, and true means that the interface was
  // found.
  kind->get_PositionX(&x);
  kind->get_PositionY(&y);
  kind->get_PositionZ(&z);
  return true;
}

template <class Kind>
void WriteKindPosition(IKS_Markup* markup, double x, double y, double z) {
  if (ks::ComPtr<Kind> kind = MarkupKindInterface<Kind>(markup)) kind->SetPosition(x, y, z);
}

// Calls `action` with a null pointer of the kind's interface type, for
// the kinds whose position the helpers move.
template <class Action>
bool WithPositionedKind(int kind, Action&& action) {
  // Codes 4 and 7 are left out because they have no position. GetMarkupText handles them itself,
  // so a new kind with text but no position belongs there, not here.
  switch (kind) {
    case 1: action(static_cast<IKS_MarkupNote*>(nullptr)); return true;
    case 2: action(static_cast<IKS_MarkupDistance*>(nullptr)); return true;
    case 3: action(static_cast<IKS_Markup3PtAngle*>(nullptr)); return true;
    case 5: action(static_cast<IKS_MarkupVertex*>(nullptr)); return true;
    case 6: action(static_cast<IKS_Markup3PtCircle*>(nullptr)); return true;
    case 8: action(static_cast<IKS_MarkupMassProperties*>(nullptr)); return true;
    case 9: action(static_cast<IKS_Markup2PtDraftAngle*>(nullptr)); return true;
    case 12: action(static_cast<IKS_MarkupFreeEdge*>(nullptr)); return true;
    default: return false;
  }
}

}  // namespace

int MarkupKind(IKS_Markup* markup) {
  SHORT kind = -1;
  if (!markup || FAILED(markup->type(&kind))) return -1;
  return kind;
}

size_t GetMarkupText(IKS_Markup* markup, ks::wstring& text) {
  text.clear();
  const int kind = MarkupKind(markup);
  size_t length = 0;
  if (kind == 4) return ReadKindText<IKS_MarkupNote2D>(markup, text);
  if (kind == 7) return ReadKindText<IKS_MarkupBoundBox>(markup, text);
  // The lambda is compiled once per kind; the type of its argument, with the pointer removed,
  // selects the interface. For a kind without a case it does not run and the length stays 0.
  WithPositionedKind(kind, [&](auto* type) { length = ReadKindText<std::remove_pointer_t<decltype(type)>>(markup, text); });
  return length;
}

bool GetMarkupPosition(IKS_Markup* markup, double& x, double& y, double& z) {
  x = y = z = 0;
  bool read = false;
  WithPositionedKind(MarkupKind(markup), [&](auto* type) {
    read = ReadKindPosition<std::remove_pointer_t<decltype(type)>>(markup, x, y, z);
  });
  return read;
}

void SetMarkupPosition(IKS_Markup* markup, double x, double y, double z) {
  WithPositionedKind(MarkupKind(markup), [&](auto* type) {
    WriteKindPosition<std::remove_pointer_t<decltype(type)>>(markup, x, y, z);
  });
}

UINT GetMarkupClipboardFormat(IKS_Markup* markup) {
  const int kind = MarkupKind(markup);
  // A null markup has kind -1 and so gets the dimension format. Registering the same name again
  // returns the same format id.
  return RegisterClipboardFormatW(kind == 1 || kind == 4 ? kNoteMarkupFormat : kDimensionMarkupFormat);
}

}  // namespace ksui
