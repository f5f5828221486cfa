/*
 * Takes a text note from placing through typing to saving, with placed_ and textSet_ telling which
 * steps are done. Mouse moves turn window pixels into viewport fractions, and each draw turns them
 * back with its own rectangle, so a resized window needs no change to the note. Recompute derives
 * the label from the position, the text and the flags, which mouse, key, menu and automation calls
 * change. Position and text may come in either order.
 */
#include "markups/src/kinds/markup_note2d.h"

#include "markups/src/markup_graph.h"
#include "markups/src/markup_kind_xml.h"
#include "markups/src/markup_text.h"
#include "markups/src/markup_xml_writer.h"
#include "markups/src/module_state.h"
#include "markups/src/kinds/note_clipboard.h"
#include "platform/ui/menu.h"

namespace ombra {

KS_MarkupNote2D::KS_MarkupNote2D() {
  labelColor_ = Module().markupColors[0];
  stayFront_ = true;
  MarkChanged();
}

bool KS_MarkupNote2D::InitMarkup(IUnknown* graph, IUnknown* control, IUnknown*) {
  const bool initialised = CommonInit(graph, control);
  BuildContextMenu(u"2D Note");
  if (label_) {
    // The label's place is in window pixels, not a point of the scene.
    label_->SetAnchor(GP_Point<double>());
    label_->SetAnchored(false);
    label_->SetProjectedDepth(false);
  }
  MarkReady();
  return initialised;
}

void KS_MarkupNote2D::AddMenuItems() {
  InsertMenuW(contextMenu_, 500, MF_BYPOSITION | MF_STRING, kEditNoteCommand, u"Edit Note");
}

void KS_MarkupNote2D::Recompute() {
  ks::wstring shown;
  // The cursor goes into the shown text only, so text_ and the saved element stay without it: with
  // "ab" typed the label reads "ab|". The placeholder appears only before placing and while text_
  // is empty.
  if (placed_ && !textSet_)
    shown = text_ + u"|";  // typing: the cursor after the text
  else if (placed_ || !text_.empty())
    shown = text_;
  else
    shown = temporaryText_;
  SetLabelText(shown);
  if (!label_) return;
  label_->SetAnchor(GP_Point<double>(position_.x * viewportWidth_, position_.y * viewportHeight_, 0));
  label_->ShowText(shown.c_str());
  label_->SetProjectedDepth(false);
}

// Placing.

bool KS_MarkupNote2D::BeginAutocomplete() {
  if (!control_) return false;
  // Resumes at the first step still missing, so a note whose position came from automation goes
  // straight to typing.
  if (!placed_) {
    if (MarkupGraph* graph = Graph()) graph->EditCurrentByMouse();
  } else if (!textSet_) {
    GoEditing(VARIANT_TRUE);
  }
  return true;
}

bool KS_MarkupNote2D::EvSize(LONG, LONG, LONG w, LONG h) {
  viewportWidth_ = static_cast<int>(w);
  viewportHeight_ = static_cast<int>(h);
  return true;
}

bool KS_MarkupNote2D::EvMouseMove(LONG x, LONG y) {
  if (!ready_ || placed_ || lockPosition_) return false;
  // Before the viewport's size is known a fraction cannot be had: the note
  // stays where it is.
  if (viewportWidth_ <= 0 || viewportHeight_ <= 0) return false;
  // With the viewport at x 100 and 800 wide, a mouse at x 300 gives 0.25. The fraction is not
  // clamped, so a mouse outside the viewport gives a value below 0 or above 1.
  position_ = GP_Point<double>(double(x - viewportX_) / viewportWidth_, double(y - viewportY_) / viewportHeight_, 0);
  editing_ = true;
  if (label_) label_->SetHighlighted(true);
  Recompute();
  return true;
}

bool KS_MarkupNote2D::EvLButtonUp(LONG, LONG) {
  if (!control_) return false;
  if (placed_ && !textSet_) {
    GoEditing(VARIANT_FALSE);
    return true;
  }
  bool answer = false;
  if (!placed_) {
    GoMouseEditing(VARIANT_FALSE);
    answer = true;
  }
  if (IsComplete()) {
    if (editing_)
      GoEditingTo(false);
    else
      GoMouseEditingTo(true);  // a click on a finished note picks it up
    answer = true;
  }
  return answer;
}

bool KS_MarkupNote2D::EvRButtonDown(LONG x, LONG y) {
  if (!ready_ || !placed_ || !textSet_) return false;
  int command = 0;
  if (!TrackContextMenu(x, y, command) && command == kEditNoteCommand) {
    // EvKey takes keys only while textSet_ is false, so clearing it reopens the typing. text_ is
    // kept, and new characters go on its end.
    textSet_ = false;
    GoEditing(VARIANT_TRUE);
  }
  return true;
}

bool KS_MarkupNote2D::EvKey(LONG key) {
  if (!placed_ || textSet_) return false;
  bool handled = false;
  // 8, 13 and 22 are the control codes of backspace, Enter and Ctrl+V. Backspace counts as handled
  // even when there is nothing to remove.
  if (key == 8) {
    if (!text_.empty()) text_.pop_back();
    handled = true;
  } else if (key == 13) {
    GoEditing(VARIANT_FALSE);
    handled = true;
  } else if (key == 22) {
    handled = AppendClipboardText(text_);
  } else if (key >= 32 && key <= 122) {
    text_.push_back(static_cast<char16_t>(key));
    handled = true;
  }
  // Key 3 and the keys not typed still refresh the label.
  Recompute();
  return handled;
}

void KS_MarkupNote2D::GoMouseEditingTo(bool on) { PlaceByMouse(on, placed_); }

void KS_MarkupNote2D::GoEditingTo(bool on) {
  // Empty text does not end the typing: the flags stay as they were, so a note being typed remains
  // incomplete and EvKey goes on taking keys. They are set before the recompute, which would
  // otherwise still add the cursor.
  if (!on && !text_.empty()) placed_ = textSet_ = true;
  EditingThenRecompute(on);
}

void KS_MarkupNote2D::DrawMarkup(IKSGraphics* renderer, bool force, LONG x, LONG y, LONG w, LONG h) {
  // Every draw tells the viewport, also while the note is being placed and
  // not drawn: the control sends its size only when it changes.
  viewportX_ = static_cast<int>(x), viewportY_ = static_cast<int>(y);
  viewportWidth_ = static_cast<int>(w), viewportHeight_ = static_cast<int>(h);
  if (!renderer || !Shown(force)) return;
  BeginDraw(renderer);
  // The reverse of EvMouseMove: 0.25 in a viewport 800 wide at x 100 gives 300.
  if (label_) label_->SetAnchor(GP_Point<double>(position_.x * double(w) + x, position_.y * double(h) + y, 0));
  DrawLabel(renderer);
  EndDraw(renderer);
}

// XML.

void KS_MarkupNote2D::WriteXml(MarkupXmlWriter& out) {
  WriteXmlHeader(out, false);
  out.BeginElement("POSITION");
  out.SetText(FormatFixedUtf8(position_.x, 8) + " " + FormatFixedUtf8(position_.y, 8));
  out.EndElement();
  out.BeginElement("TEXT");
  out.SetText(text_.c_str());
  out.EndElement();
}

bool KS_MarkupNote2D::Parse(IKsXmlNode* node) {
  ParseCommon(node);
  bool children = false;
  ForEachKindChild(node, [&](ks::wstring_view name, IKsXmlNode* child) {
    children = true;
    if (IsKindChild(name, u"POSITION")) {
      double v[2];
      if (ReadKindNumbers(child, v, 2)) {
        position_ = GP_Point<double>(v[0], v[1], 0);
        placed_ = true;
      }
    } else if (IsKindChild(name, u"TEXT")) {
      ks::Bstr text;
      child->get_text(text.Out());
      text_ = ks::wstring(text.View());
      textSet_ = true;
    }
  });
  // The flags are not cleared before reading, so a position or text set earlier also counts.
  // Values read before a failure stay in the note.
  if (!children || !IsComplete()) return false;
  ShowParsed();
  loadedPosition_ = position_;
  return true;
}

bool KS_MarkupNote2D::MixParse(double t, IKsXmlNode* first, IKsXmlNode* second) {
  MixCommon(t, first, second);
  if (!first || !second) return false;
  // Only the first POSITION counts. A node without one leaves p alone, so both ends can fall back
  // to the place last parsed.
  auto fractionsOf = [](IKsXmlNode* node, GP_Point<double>& p) {
    bool found = false;
    ForEachKindChild(node, [&](ks::wstring_view name, IKsXmlNode* child) {
      double v[2];
      if (!found && IsKindChild(name, u"POSITION")) {
        found = true;
        if (ReadKindNumbers(child, v, 2)) p = GP_Point<double>(v[0], v[1], 0);
      }
    });
    return found;
  };
  GP_Point<double> from = loadedPosition_, to;
  fractionsOf(first, from);
  if (!fractionsOf(second, to)) to = loadedPosition_;
  // From 0.2 to 0.6 at t 0.25 gives 0.3.
  position_ = from + (to - from) * t;
  Recompute();
  return true;
}

// Automation.

HRESULT KS_MarkupNote2D::SetPosition(double x, double y) {
  return ks::Guarded([&] {
    position_ = GP_Point<double>(x, y, 0);
    placed_ = true;
    // The call that supplies the second of position and text does the recompute; SetText has the
    // matching test.
    if (textSet_) Recompute();
    drawable_ = true;
    MarkChanged();
    return S_OK;
  });
}

HRESULT KS_MarkupNote2D::SetText(BSTR labelText) {
  return ks::Guarded([&] {
    text_ = ks::wstring(ks::BstrView(labelText));
    // Unlike typing, this accepts an empty text as final.
    textSet_ = true;
    if (placed_) Recompute();
    drawable_ = true;
    MarkChanged();
    return S_OK;
  });
}

HRESULT KS_MarkupNote2D::SetTemporaryText(BSTR tmpText) {
  return ks::Guarded([&] {
    temporaryText_ = ks::wstring(ks::BstrView(tmpText));
    MarkChanged();
    return S_OK;
  });
}

}  // namespace ombra
