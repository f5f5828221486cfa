/*
 * Places, edits, draws, prints and saves a text note whose label can be tied to a picked point by
 * a taper and a line. Three flags, pointSet_, positionSet_ and textSet_, carry the state: the
 * event handlers read them to find the current step, and the setters and Parse raise them
 * directly. Interactive placing runs in that order: a pick gives the point, mouse moves carry the
 * label until the button is released, then keys fill the text until Enter or a click. Changes
 * reach the label through Recompute, which picks the text to show. Plain and rich text are
 * alternatives, and plain text wins when both are present.
 */
#include "markups/src/kinds/markup_note.h"

#include <algorithm>
#include <array>

#include "markups/src/markup_draw_points.h"
#include "markups/src/markup_kind_xml.h"
#include "markups/src/markup_text.h"
#include "markups/src/markup_xml_writer.h"
#include "markups/src/module_state.h"
#include "markups/src/kinds/note_clipboard.h"
#include "markups/src/orbis_link.h"
#include "platform/ui/menu.h"
#include "viewer3d/ivel_vector_callback.h"

namespace ombra {

KS_MarkupNote::KS_MarkupNote() {
  stayFront_ = true;
  MarkChanged();
}

bool KS_MarkupNote::InitMarkup(IUnknown* graph, IUnknown* control, IUnknown*) {
  if (!CommonInit(graph, control)) return false;
  BuildContextMenu(u"3D Note");
  // The pick, mouse move and right button handlers refuse to work until the note is ready, so this
  // follows the common set-up and the menu.
  MarkReady();
  Recompute();
  return true;
}

void KS_MarkupNote::AddMenuItems() {
  // 500 is a menu position, not an identifier; the command EvRButtonDown compares with is
  // kEditNoteCommand.
  InsertMenuW(contextMenu_, 500, MF_BYPOSITION | MF_STRING, kEditNoteCommand, u"Edit Note");
}

void KS_MarkupNote::Recompute() {
  if (!label_) return;
  label_->SetAnchor(position_);
  // The cursor goes into shownText_ only, so it never reaches saved text: typing "ab" shows "ab|"
  // while text_ stays "ab". This test comes first so that the cursor also shows for an empty text.
  if (!textSet_ && positionSet_ && pointSet_) {
    shownText_ = text_ + u"|";  // typing: the cursor after the text
  } else if (!text_.empty()) {
    shownText_ = text_;
  } else if (!rich_.Empty()) {
    shownText_ = rich_.GetPlainText();
  } else if (!(textSet_ && positionSet_ && pointSet_)) {
    shownText_ = temporaryText_;
  }
  SetLabelText(shownText_);
  // The label shows the text whole up to its own limit (180 characters).
  label_->ShowText(shownText_.c_str());
  // Moves the box back by half its size to centre it on the anchor: 80 by 20 gives -40 and -10. It
  // must follow the text calls, since the box size depends on the text.
  label_->SetOffset(-(label_->GetBoxWidth() / 2), -(label_->GetBoxHeight() / 2));
  label_->SetProjectedDepth(!stayFront_);
  Notify();
}

// Placing.

void KS_MarkupNote::StartLabelFollow() {
  FollowMouseFrom(position_, point_);
}

bool KS_MarkupNote::BeginAutocomplete() {
  if (!control_) return false;
  // Resumes at the first step still missing: point, then label position, then text. A note without
  // a point skips the first.
  if (!pointSet_ && !withoutPoint_)
    OrbisLink(control_.Get()).PickingType(u"Points");
  else if (!positionSet_)
    StartLabelFollow();
  else if (!textSet_)
    GoEditing(VARIANT_TRUE);
  return true;
}

bool KS_MarkupNote::EvPick(LONG) {
  if (!ready_ || !control_) return false;
  double x = 0, y = 0, z = 0;
  if (!OrbisLink(control_.Get()).PickGetPoint(x, y, z)) return false;
  SetPoint(x, y, z);
  // A pick made when the label is already placed moves only the point; the label starts following
  // the mouse only if it has no position yet.
  if (!positionSet_ && HasAnchor()) StartLabelFollow();
  return true;
}

bool KS_MarkupNote::EvMouseMoveRay(const GP_Point<double>& start, const GP_UnitVector<double>& dir) {
  if (!ready_ || positionSet_ || lockPosition_) return false;
  // Keeps the label at its present distance from the ray's start, as the ray itself gives no
  // depth. A label 10 units away from start (0, 0, 0) goes to (10, 0, 0) for direction (1, 0, 0).
  // positionSet_ stays false, so further moves are accepted.
  const double depth = (position_ - start).Length();
  position_ = start + GP_Vector<double>(dir) * depth;
  editing_ = true;
  if (label_) label_->SetHighlighted(true);
  Recompute();
  return true;
}

bool KS_MarkupNote::EvLButtonUp(LONG, LONG) {
  if (!control_) return false;
  // This case returns at once, because ending the text can set textSet_, and the last block below
  // would then start moving the note with the same click.
  if (HasAnchor() && positionSet_ && !textSet_) {
    GoEditing(VARIANT_FALSE);  // typing ends
    return false;
  }
  bool ran = false;
  if (HasAnchor() && !positionSet_) {
    GoMouseEditing(VARIANT_FALSE);
    ran = true;
  }
  // The flags are tested afresh, so if the call above has just placed a label whose text is
  // already set, this block runs for the same release.
  if (HasAnchor() && positionSet_ && textSet_) {
    if (editing_)
      GoEditingTo(false);
    else
      GoMouseEditingTo(true);
    ran = true;
  }
  return ran;
}

bool KS_MarkupNote::EvRButtonDown(LONG x, LONG y) {
  if (!ready_ || !IsComplete()) return false;
  int command = 0;
  if (!TrackContextMenu(x, y, command) && command == kEditNoteCommand) {
    // Must be cleared before editing starts: EvKey refuses keys while the text counts as set, and
    // Recompute shows the cursor only when it does not.
    textSet_ = false;
    GoEditing(VARIANT_TRUE);
  }
  return true;
}

// Keys are taken only in the typing step, with anchor and position set and the text still open.
// Codes 8, 13 and 22 are backspace, Enter and Ctrl+V.
bool KS_MarkupNote::EvKey(LONG key) {
  if (!positionSet_ || !HasAnchor() || textSet_) return false;
  bool handled = false;
  if (key == 8) {
    // The test is needed because pop_back on an empty string is undefined.
    if (!text_.empty()) text_.pop_back();
    handled = true;
  } else if (key == 13) {
    GoEditing(VARIANT_FALSE);
    handled = true;
  } else if (key == 22) {
    handled = AppendClipboardText(text_);
  } else if (key >= 32 && key <= 255) {
    // The key value is used directly as the UTF-16 unit, so 233 gives é as in Latin-1.
    text_.push_back(static_cast<char16_t>(key));
    handled = true;
  } else if (key == 10) {
    text_ += u"\n\r";
  }
  // Key 3 and the keys not typed still refresh the label.
  Recompute();
  return handled;
}

void KS_MarkupNote::GoMouseEditingTo(bool on) { PlaceByMouse(on, positionSet_); }

void KS_MarkupNote::GoEditingTo(bool on) {
  // Ending with some plain text completes all three steps, before the recompute so that the cursor
  // disappears. With an empty text the flags stay as they were, and typing can go on.
  if (!on && HasAnchor() && !text_.empty()) pointSet_ = positionSet_ = textSet_ = true;
  EditingThenRecompute(on);
}

bool KS_MarkupNote::PickMarkupPoint(IKSGraphics* renderer, LONG sx, LONG sy, double& x, double& y, double& z) {
  // Only a complete note that is not displayed in 3D can be picked here, and the anchor point is
  // the only candidate.
  if (!renderer || displayIn3D_ || !ready_ || !IsComplete()) return false;
  return PickScreenPoint(renderer, std::array{point_}, sx, sy, x, y, z);
}

void KS_MarkupNote::ExtendLimits(GP_Point<double>& min, GP_Point<double>& max) {
  for (const GP_Point<double>* p : {&point_, &position_}) {
    min.x = std::min(min.x, p->x), min.y = std::min(min.y, p->y), min.z = std::min(min.z, p->z);
    max.x = std::max(max.x, p->x), max.y = std::max(max.y, p->y), max.z = std::max(max.z, p->z);
  }
}

// Drawing and printing.

void KS_MarkupNote::DrawMarkup(IKSGraphics* renderer, bool force, LONG, LONG, LONG, LONG) {
  if (!renderer || !Shown(force)) return;
  BeginDraw(renderer);
  if (pointSet_ && !withoutPoint_) {
    // Blending is switched on for the marker while the note is still being placed or typed.
    if (!positionSet_ || !textSet_) renderer->EnableRenderState(KSG_BLEND);
    DrawPointMarker(renderer, point_, lineColor_);
  }
  // editing_ lets the label and its line show while they follow the mouse, before positionSet_ is
  // raised.
  if (HasAnchor() && (positionSet_ || editing_)) {
    if (!withoutPoint_) {
      renderer->SetColor(alertColor_.Red(), alertColor_.Green(), alertColor_.Blue(), opacity_);
      // The taper returns where it ends, and the thin line continues from there to the label.
      const GP_Point<double> end = DrawTaper(renderer, point_, position_, kTaperSize, nullptr);
      renderer->SetColor(wideLineColor_.Red(), wideLineColor_.Green(), wideLineColor_.Blue(), opacity_);
      renderer->SetLineWidth(1.0f);
      renderer->BeginPrimitives(KSG_LINES);
      AddModelVertices(renderer, {end, position_});
      renderer->EndPrimitives();
    }
    DrawLabel(renderer);
  }
  EndDraw(renderer);
}

void KS_MarkupNote::ScanMarkup(IKSGraphics*, bool force, LONG, LONG, LONG, LONG, IUnknown* printEngine) {
  if (!printEngine) return;
  ks::ComPtr<IVel_VectorCallback> sink;
  if (FAILED(printEngine->QueryInterface(IID_IVel_VectorCallback, sink.PutVoid())) || !sink) return;
  // Only the taper and the line are printed here, so a note without a point has nothing to send.
  if (!Shown(force) || !HasAnchor() || !(positionSet_ || editing_) || withoutPoint_) return;
  const GP_Point<double> end = DrawTaper(nullptr, point_, position_, kTaperSize, printEngine);
  const double points[6] = {end.x, end.y, end.z, position_.x, position_.y, position_.z}, black[3] = {0, 0, 0};
  sink->AddPolyline(2, points, black, 0, 1);
}

// XML.

void KS_MarkupNote::WriteXml(MarkupXmlWriter& out) {
  WriteXmlHeader(out, false);
  out.SetAttribute("NTYPE", withoutPoint_ ? "NoPoint" : "WithPoint");
  if (!withoutPoint_) WriteKindPoint(out, "POINT", point_);
  WriteKindPoint(out, "POSITION", position_);
  out.BeginElement("TEXT");
  out.SetText(text_.c_str());
  out.EndElement();
  out.BeginElement("RTFTEXT");
  out.SetText(rich_.Source().c_str());
  out.EndElement();
  out.SetAttribute("DISPLAYIN3D", displayIn3D_ ? "true" : "false");
  WriteKindPoint(out, "BASEVECTOR", base_);
  WriteKindPoint(out, "UPVECTOR", up_);
}

bool KS_MarkupNote::Parse(IKsXmlNode* node) {
  ks::wstring shown = GetXmlAttributeText(node, u"DISPLAYIN3D");
  // Lowers ASCII letters only, so "False" and "FALSE" also switch the 3D display off. A missing
  // attribute leaves it on.
  for (char16_t& c : shown)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  displayIn3D_ = !(shown == u"false" || shown == u"0");
  withoutPoint_ = false;
  ParseCommon(node);
  if (GetXmlAttributeText(node, u"NTYPE") == u"NoPoint") withoutPoint_ = true;
  ForEachKindChild(node, [&](ks::wstring_view name, IKsXmlNode* child) {
    if (IsKindChild(name, u"POINT")) {
      if (ReadKindPoint(child, point_)) pointSet_ = true;
    } else if (IsKindChild(name, u"POSITION")) {
      if (ReadKindPoint(child, position_)) positionSet_ = true;
    } else if (IsKindChild(name, u"TEXT")) {
      ks::Bstr text;
      child->get_text(text.Out());
      text_ = ks::wstring(text.View());
      // Set even for an empty TEXT element. WriteXml writes one for rich notes too, so they count
      // as having text when read back.
      textSet_ = true;
    } else if (IsKindChild(name, u"RTFTEXT")) {
      ks::Bstr text;
      child->get_text(text.Out());
      rich_.SetSource(text.View());
    } else if (IsKindChild(name, u"BASEVECTOR")) {
      ReadKindPoint(child, base_);
    } else if (IsKindChild(name, u"UPVECTOR")) {
      ReadKindPoint(child, up_);
    }
  });
  // An incomplete element is refused, but the fields read so far have already replaced the old
  // ones.
  if (!IsComplete()) return false;
  // The label follows the element read, as for every kind.
  ShowParsed();
  // The fallback position for MixParse: the label's own, else the origin for a note without a
  // point, else the point.
  loadedPosition_ = positionSet_ ? position_ : withoutPoint_ ? GP_Point<double>() : point_;
  return true;
}

bool KS_MarkupNote::MixParse(double t, IKsXmlNode* first, IKsXmlNode* second) {
  return MixLabelPosition(t, first, second, loadedPosition_, position_);
}

// Automation.

HRESULT KS_MarkupNote::get_text(BSTR* value) {
  if (!value) return E_POINTER;
  *value = nullptr;
  // The output is nulled first, so a note with neither plain nor rich text returns a null string
  // with S_OK.
  return ks::Guarded([&] {
    if (!text_.empty()) {
      *value = ks::NewBstr(text_);
    } else if (!rich_.Empty()) {
      // A short form: texts of up to 26 characters whole, longer ones their first 25.
      const ks::wstring plain = rich_.GetPlainText();
      *value = ks::NewBstr(plain.size() <= 26 ? ks::wstring_view(plain) : ks::wstring_view(plain).substr(0, 25));
    }
    return S_OK;
  });
}

HRESULT KS_MarkupNote::SetPosition(double x, double y, double z) {
  return ks::Guarded([&] {
    position_ = GP_Point<double>(x, y, z);
    positionSet_ = true;
    // The label is refreshed only once the other parts exist, so a caller may set point, position
    // and text in any order.
    if (HasAnchor() && textSet_) Recompute();
    drawable_ = true;
    MarkChanged();
    return S_OK;
  });
}

HRESULT KS_MarkupNote::SetPoint(double x, double y, double z) {
  return ks::Guarded([&] {
    point_ = GP_Point<double>(x, y, z);
    pointSet_ = true;
    // Giving a point turns a note without a point back into one with a point.
    withoutPoint_ = false;
    if (textSet_ && positionSet_) Recompute();
    drawable_ = true;
    MarkChanged();
    return S_OK;
  });
}

HRESULT KS_MarkupNote::SetText(BSTR labelText) {
  return ks::Guarded([&] {
    text_ = ks::wstring(ks::BstrView(labelText));
    // Otherwise the old rich text would still be saved, and would show again as soon as the plain
    // text is empty.
    rich_.SetSource(u"");
    textSet_ = true;
    if (HasAnchor() && positionSet_) Recompute();
    MarkChanged();
    return S_OK;
  });
}

HRESULT KS_MarkupNote::SetWithoutPoint(VARIANT_BOOL withoutPoint) {
  withoutPoint_ = withoutPoint != 0;
  // Lets a note without a point pass the tests on pointSet_. Calling this with false later does
  // not clear the flag.
  if (withoutPoint_) pointSet_ = true;
  MarkChanged();
  return S_OK;
}

HRESULT KS_MarkupNote::SetTemporaryText(BSTR tmpText) {
  return ks::Guarded([&] {
    // Only stored here; the label takes it at the next Recompute, and only while the note is
    // unfinished and has no other text.
    temporaryText_ = ks::wstring(ks::BstrView(tmpText));
    MarkChanged();
    return S_OK;
  });
}

HRESULT KS_MarkupNote::SetRTFText(BSTR rtfText) {
  return ks::Guarded([&] {
    // Plain text has to go, since Recompute and get_text would prefer it to the new rich text.
    text_.clear();
    rich_.SetSource(ks::BstrView(rtfText));
    textSet_ = true;
    if (HasAnchor() && positionSet_) Recompute();
    MarkChanged();
    return S_OK;
  });
}

HRESULT KS_MarkupNote::SetPlane(double baseX, double baseY, double baseZ, double upX, double upY, double upZ) {
  return ks::Guarded([&] {
    base_ = GP_Point<double>(baseX, baseY, baseZ);
    up_ = GP_Point<double>(upX, upY, upZ);
    if (HasAnchor() && textSet_) Recompute();
    return S_OK;
  });
}

HRESULT KS_MarkupNote::DisplayIn3D(VARIANT_BOOL flag) {
  // Only VARIANT_TRUE, which is -1, switches this on; another non-zero value such as 1 switches it
  // off.
  displayIn3D_ = flag == VARIANT_TRUE;
  return S_OK;
}

}  // namespace ombra
