/*
 * Implements a text box that is placed with the pointer, typed in place, then moved, resized,
 * drawn and stored as XML. state_ drives it: 1 waits for the pointer, 2 follows it, 3 takes
 * typing, 10 is complete, 12 drags a handle and 13 drags the whole box. The pointer and key
 * handlers return true when such a step completes the markup or ends a drag. Until autoSize_ is
 * cleared by a handle drag or an XML load, the box is measured again from text and font before
 * each drawing and saving; afterwards the box itself decides the size.
 */
#include "viewer2d/src/markups/plv_text_markup.h"

#include <algorithm>
#include <cmath>

#include "platform/com/com_guard.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/documents/plv_xml_text.h"
#include "viewer2d/src/markups/plv_markup_elements.h"
#include "viewer2d/src/markups/plv_text_element.h"

namespace plover {

namespace {

// While the user types, the caret is kept as the last unit of text_ itself, so it is measured and
// drawn like the rest. OnLeftUp and OnKey take it off again when typing ends.
constexpr char16_t kTextCaret = u'|';
// Shadow offsets in window pixels: the first applies in state 10, the second in the other states
// that are drawn.
constexpr float kTextShadowComplete = 1.5f;
constexpr float kTextShadowEditing = 2.0f;
// 12 points, when neither a file nor the options give a size.
constexpr float kTextFallbackMillimetres = 4.2333333f;

// VARIANT_TRUE is -1, so a plain cast of a bool would give 1, which the setters below, comparing
// with VARIANT_TRUE, would take as false.
VARIANT_BOOL TextBool(bool b) { return b ? VARIANT_TRUE : VARIANT_FALSE; }

Gdiplus::Color TextWithAlpha(Gdiplus::Color c, uint8_t alpha) {
  return Gdiplus::Color(alpha, c.GetR(), c.GetG(), c.GetB());
}

// The colour of a COLORREF with the alpha of `keep`.
Gdiplus::Color TextKeepAlpha(ULONG colorref, Gdiplus::Color keep) {
  // A COLORREF carries no alpha, so without this a colour change would lose the transparency set
  // earlier. Red, 0x000000FF, with a kept alpha of 128 gives ARGB 0x80FF0000.
  return TextWithAlpha(Gdiplus::Color(PlvArgbOfColorref(colorref)), keep.GetAlpha());
}

// A null BSTR counts as an empty string, as is usual in COM. The result is a copy, so the caller's
// string is not held on to.
std::u16string TextOfBstr(BSTR text) { return text ? std::u16string(ks::WView(text)) : std::u16string(); }

const char16_t* TextFlag(bool on) { return on ? u"true" : u"false"; }

}  // namespace

PlvTextMarkup::PlvTextMarkup() { SetKindName(u"TextMarkup"); }

// ---- IPlvTextMarkup

HRESULT PlvTextMarkup::get_ID(LONG* id) {
  if (!id) return E_POINTER;
  *id = Id();
  return S_OK;
}

HRESULT PlvTextMarkup::get_text(BSTR* text) {
  // The string handed out is a new BSTR, which by COM rules the caller frees.
  if (!text) return E_POINTER;
  *text = ks::NewBstr(text_);
  return S_OK;
}

HRESULT PlvTextMarkup::get_PositionX(float* x) {
  if (!x) return E_POINTER;
  *x = position_.X;
  return S_OK;
}

HRESULT PlvTextMarkup::get_PositionY(float* y) {
  if (!y) return E_POINTER;
  *y = position_.Y;
  return S_OK;
}

HRESULT PlvTextMarkup::get_Color(ULONG* color) {
  if (!color) return E_POINTER;
  *color = PlvColorrefOfArgb(textBrush_.GetColor().GetValue());
  return S_OK;
}

HRESULT PlvTextMarkup::put_Color(ULONG color) {
  textBrush_.SetColor(TextKeepAlpha(color, textBrush_.GetColor()));
  Touch();
  return S_OK;
}

HRESULT PlvTextMarkup::get_BackgroundColor(ULONG* color) {
  if (!color) return E_POINTER;
  *color = PlvColorrefOfArgb(background_.GetColor().GetValue());
  return S_OK;
}

HRESULT PlvTextMarkup::put_BackgroundColor(ULONG color) {
  background_.SetColor(TextKeepAlpha(color, background_.GetColor()));
  Touch();
  return S_OK;
}

HRESULT PlvTextMarkup::get_BorderColor(ULONG* color) {
  if (!color) return E_POINTER;
  *color = PlvColorrefOfArgb(borderPen_.GetColor().GetValue());
  return S_OK;
}

HRESULT PlvTextMarkup::put_BorderColor(ULONG color) {
  borderPen_.SetColor(Gdiplus::Color(PlvArgbOfColorref(color)));
  Touch();
  return S_OK;
}

// Gives text, border and background one common alpha. The separate transparency setters can make
// the three differ again, and get_Transparency then reports that of the text.
HRESULT PlvTextMarkup::put_Transparency(float transparency) {
  const uint8_t alpha = PlvAlphaOfTransparency(transparency);
  textBrush_.SetColor(TextWithAlpha(textBrush_.GetColor(), alpha));
  borderPen_.SetColor(TextWithAlpha(borderPen_.GetColor(), alpha));
  background_.SetColor(TextWithAlpha(background_.GetColor(), alpha));
  Touch();
  return S_OK;
}

HRESULT PlvTextMarkup::get_Transparency(float* transparency) { return get_TextTransparency(transparency); }

HRESULT PlvTextMarkup::get_BorderVisible(VARIANT_BOOL* visible) {
  if (!visible) return E_POINTER;
  *visible = TextBool(borderVisible_);
  return S_OK;
}

HRESULT PlvTextMarkup::put_BorderVisible(VARIANT_BOOL visible) {
  // Only VARIANT_TRUE switches the border on; any other value, 1 included, switches it off. The
  // other VARIANT_BOOL setters here compare the same way.
  borderVisible_ = visible == VARIANT_TRUE;
  Touch();
  return S_OK;
}

HRESULT PlvTextMarkup::get_BackgroundVisible(VARIANT_BOOL* visible) {
  if (!visible) return E_POINTER;
  *visible = TextBool(backgroundVisible_);
  return S_OK;
}

HRESULT PlvTextMarkup::put_BackgroundVisible(VARIANT_BOOL visible) {
  backgroundVisible_ = visible == VARIANT_TRUE;
  Touch();
  return S_OK;
}

// Takes page millimetres. The shadow pen gets the same width so that the two pens stay matched;
// both public width setters come through here for that reason.
void PlvTextMarkup::SetBorderWidth(float width) {
  borderPen_.SetWidth(width);
  shadowPen_.SetWidth(width);
  Touch();
}

HRESULT PlvTextMarkup::put_BorderWidth(float width) {
  CPlover* control = LiveControl();
  // The caller's width is in the control's page unit and PageUnit() is the factor to the stored
  // width. With a factor of 10, a width of 0.05 is stored as 0.5, and get_BorderWidth divides it
  // back. Without a live control the factor is 1.
  SetBorderWidth(static_cast<float>(width * (control ? control->PageUnit() : 1.0)));
  return S_OK;
}

HRESULT PlvTextMarkup::get_BorderWidth(float* width) {
  if (!width) return E_POINTER;
  CPlover* control = LiveControl();
  *width = static_cast<float>(borderPen_.GetWidth() / (control ? control->PageUnit() : 1.0));
  return S_OK;
}

HRESULT PlvTextMarkup::put_BorderWidthPt(float points) {
  // The pen holds millimetres: 1.5 points is stored as about 0.53.
  SetBorderWidth(static_cast<float>(points / kPlvFontPointsPerMillimetre));
  return S_OK;
}

HRESULT PlvTextMarkup::get_BorderWidthPt(float* points) {
  if (!points) return E_POINTER;
  *points = static_cast<float>(borderPen_.GetWidth() * kPlvFontPointsPerMillimetre);
  return S_OK;
}

HRESULT PlvTextMarkup::get_Visible(VARIANT_BOOL* visible) { return GetVisible(visible); }

HRESULT PlvTextMarkup::put_Visible(VARIANT_BOOL visible) {
  SetVisibleQuietly(visible == VARIANT_TRUE);
  Touch();
  return S_OK;
}

HRESULT PlvTextMarkup::get_BorderTransparency(float* transparency) {
  if (!transparency) return E_POINTER;
  *transparency = PlvTransparencyOfAlpha(borderPen_.GetColor().GetAlpha());
  return S_OK;
}

HRESULT PlvTextMarkup::put_BorderTransparency(float transparency) {
  borderPen_.SetColor(TextWithAlpha(borderPen_.GetColor(), PlvAlphaOfTransparency(transparency)));
  Touch();
  return S_OK;
}

HRESULT PlvTextMarkup::get_BackgroundTransparency(float* transparency) {
  if (!transparency) return E_POINTER;
  *transparency = PlvTransparencyOfAlpha(background_.GetColor().GetAlpha());
  return S_OK;
}

HRESULT PlvTextMarkup::put_BackgroundTransparency(float transparency) {
  background_.SetColor(TextWithAlpha(background_.GetColor(), PlvAlphaOfTransparency(transparency)));
  Touch();
  return S_OK;
}

// Replaces the text alone. textSet_ and state_ stay as they are, so ResetCreation still treats the
// text as not yet entered, unlike after SetText.
HRESULT PlvTextMarkup::SetAutoCompleteText(BSTR text) {
  text_ = TextOfBstr(text);
  return S_OK;
}

HRESULT PlvTextMarkup::SetText(BSTR text) {
  text_ = TextOfBstr(text);
  // Marks the text as given, so a later placement click goes straight to state 10 instead of
  // starting to type. A null or empty string counts as given too.
  textSet_ = true;
  state_ = 10;
  Touch();
  return S_OK;
}

HRESULT PlvTextMarkup::SetPosition(float x, float y) {
  // For a screen-space markup TextRectangle reads these as fractions of the window, so 0.5, 0.5
  // centres the box. Otherwise they are page coordinates, with y one font size below the top of an
  // automatically sized box.
  position_ = {x, y};
  positionSet_ = true;
  Touch();
  return S_OK;
}

// Takes the size in points. An unknown family or a font that cannot be made leaves the old font in
// place and still returns S_OK, so the caller learns of the failure only through `res`. There is
// no fallback to Arial here, unlike PlvMakeWorldFont.
HRESULT PlvTextMarkup::SetFont(BSTR face, float size, LONG style, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  const std::u16string name = TextOfBstr(face);
  if (!PlvFontFamilyExists(name)) return S_OK;
  const Gdiplus::FontFamily family(name.c_str());
  auto font = std::make_unique<Gdiplus::Font>(&family, static_cast<float>(size / kPlvFontPointsPerMillimetre),
                                              static_cast<INT>(style), Gdiplus::UnitWorld);
  if (font->GetLastStatus() != Gdiplus::Ok) return S_OK;
  // A name left from an XML file would win over the font's own family in PlvWriteFontAttributes,
  // so it is cleared for the new font to be the one saved.
  faceName_.clear();
  font_ = std::move(font);
  Touch();
  if (res) *res = VARIANT_TRUE;
  // During typing the box is brought up to date at once, since the same text has another extent in
  // the new font.
  if (state_ == 3) UpdateBounds();
  return S_OK;
}

// Reports the size rounded to whole points, so a font set at 10.4 points reads back as 10. Without
// a font the name is empty and both numbers are 0.
HRESULT PlvTextMarkup::GetFont(BSTR* face, LONG* size, LONG* style) {
  if (!face || !size || !style) return E_POINTER;
  *face = ks::NewBstr(font_ ? font_->FamilyName() : std::u16string());
  *size = font_ ? static_cast<LONG>(font_->GetSize() * kPlvFontPointsPerMillimetre + 0.5) : 0;
  *style = font_ ? font_->GetStyle() : 0;
  return S_OK;
}

HRESULT PlvTextMarkup::put_TextTransparency(float transparency) {
  textBrush_.SetColor(TextWithAlpha(textBrush_.GetColor(), PlvAlphaOfTransparency(transparency)));
  Touch();
  return S_OK;
}

HRESULT PlvTextMarkup::get_TextTransparency(float* transparency) {
  if (!transparency) return E_POINTER;
  *transparency = PlvTransparencyOfAlpha(textBrush_.GetColor().GetAlpha());
  return S_OK;
}

HRESULT PlvTextMarkup::put_ScreenSpace(VARIANT_BOOL on) {
  screenSpace_ = on == VARIANT_TRUE;
  Touch();
  return S_OK;
}

HRESULT PlvTextMarkup::get_ScreenSpace(VARIANT_BOOL* on) {
  if (!on) return E_POINTER;
  *on = TextBool(screenSpace_);
  return S_OK;
}

// ---- placement and typing

void PlvTextMarkup::AfterInit() {
  // A font that is already there means the markup was set up before, and its text colour must not
  // be overwritten by the option below either.
  if (font_) return;
  CPlover* control = LiveControl();
  const Gdiplus::Font* defaults = control ? control->Options().markupFont.get() : nullptr;
  if (defaults) {
    // Builds a font of its own from the option's family, size and style, in world units, because
    // font_ owns its object and the options keep theirs. If that fails, Arial is tried.
    const Gdiplus::FontFamily family(defaults->FamilyName().c_str());
    auto copy = std::make_unique<Gdiplus::Font>(&family, defaults->GetSize(), defaults->GetStyle(),
                                                Gdiplus::UnitWorld);
    if (copy->GetLastStatus() == Gdiplus::Ok) font_ = std::move(copy);
  }
  if (!font_) font_ = PlvMakeWorldFont(u"Arial", kTextFallbackMillimetres, Gdiplus::FontStyleRegular);
  if (control) textBrush_.SetColor(Gdiplus::Color(control->Options().markupColor));
}

// Goes to the first step of creation still missing, position before text, and returns true while
// there is one. With both given it passes to BeginEdit and returns false.
bool PlvTextMarkup::ResetCreation() {
  if (!positionSet_) {
    state_ = 1;
    return true;
  }
  if (!textSet_) {
    state_ = 3;
    return true;
  }
  BeginEdit();
  return false;
}

bool PlvTextMarkup::BeginEdit() {
  if (IsDefined()) {
    state_ = 10;
    return true;
  }
  // ResetCreation calls back into BeginEdit once both flags are set, so IsDefined() must hold by
  // then, or the two would call each other without end.
  ResetCreation();
  return false;
}

bool PlvTextMarkup::OnPointerMove(Gdiplus::PointF p) {
  switch (state_) {
    case 1:
      // The first move only wakes the markup up; placement_ follows from the next move on. Draw
      // shows nothing in state 1, so the box does not appear before the pointer has arrived.
      state_ = 2;
      break;
    case 2:
      placement_ = SnapPoint(p);
      break;
    case 12:
      pointer_ = SnapPoint(p);
      DragHandle(pointer_.X, pointer_.Y);
      break;
    case 13:
      pointer_ = SnapPoint(p);
      // Keeps the grabbed point under the pointer. A box with its corner at 10, 20 grabbed at 14,
      // 23 has the offset 4, 3; with the pointer at 30, 40 the corner goes to 26, 37.
      MoveToPoint({pointer_.X - dragOffset_.X, pointer_.Y - dragOffset_.Y});
      break;
    default:
      break;
  }
  return false;
}

bool PlvTextMarkup::OnLeftDown(Gdiplus::PointF p) {
  SetPreviousDragPoint(p);
  // A drag can start only from these two states, so a press during placing or typing changes
  // nothing here; those steps are finished by OnLeftUp.
  if (state_ != -1 && state_ != 10) return false;
  pointer_ = SnapPoint(p);
  // The handle is looked up at the raw point, while the drag itself works from the snapped one.
  const int h = HandleAt(p);
  if (h == -1) return false;
  if (h == kBodyHandle) {
    SetActiveHandle(-1);
    state_ = 13;
    PlvBoundBox2D* box = Bounds();
    // Measured from the snapped point, as OnPointerMove does, so that the box does not jump when
    // the drag begins.
    dragOffset_ = box ? Gdiplus::PointF{pointer_.X - box->MinX(), pointer_.Y - box->MinY()} : Gdiplus::PointF{0, 0};
    return false;
  }
  SetActiveHandle(h);
  // From now on the size is the user's. With autoSize_ left on, the next UpdateBounds would
  // replace the dragged box by the measured one.
  autoSize_ = false;
  state_ = 12;
  return false;
}

bool PlvTextMarkup::OnLeftUp(Gdiplus::PointF p) {
  SetPreviousDragPoint(p);
  switch (state_) {
    case 2:
      // Until this click UpdateBounds lays the box out at placement_; setting positionSet_ makes
      // it use position_ instead.
      placement_ = position_ = SnapPoint(p);
      positionSet_ = true;
      if (textSet_) {
        state_ = 10;
        return true;
      }
      state_ = 3;
      // Typing starts with the caret alone, and whatever text_ held before is dropped.
      text_.assign(1, kTextCaret);
      return false;
    // A click while typing finishes the text just as Enter does, and the caret must come off first
    // so that it does not become part of it.
    case 3:
      textSet_ = true;
      if (!text_.empty()) text_.pop_back();
      state_ = 10;
      return true;
    case 12:
    case 13:
      state_ = 10;
      return true;
    default:
      return false;
  }
}

// Edits the end of the text and returns true when Enter completes it. The caret is taken off first
// and put back while typing goes on: "ab|" with c becomes "ab", "abc", then "abc|", and with
// backspace "ab", "a", then "a|". Enter leaves "ab" and state 10. The empty checks let a backspace
// on no text pass without effect.
bool PlvTextMarkup::OnKey(LONG c) {
  if (state_ != 3) return false;
  const auto unit = static_cast<char16_t>(c & 0xFFFF);
  if (!text_.empty()) text_.pop_back();
  if (unit == 8) {
    if (!text_.empty()) text_.pop_back();
  } else if (unit == 13) {
    state_ = 10;
    textSet_ = true;
  } else {
    text_.push_back(unit);
  }
  if (state_ == 3) {
    text_.push_back(kTextCaret);
    return false;
  }
  return true;
}

// ---- layout and drawing

void PlvTextMarkup::UpdateBounds() {
  CPlover* control = LiveControl();
  PlvBoundBox2D* box = Bounds();
  if (!control || !box || !font_ || !autoSize_ || !control->GetGraphics()) return;
  Gdiplus::PointF origin = positionSet_ ? position_ : placement_;
  // The position lies one font size below the top of the box: with y at 40 and a size of 4 the
  // layout starts at 36. ReadKindXml adds the size back, so the two must stay in step.
  origin.Y -= font_->GetSize();
  // The layout rectangle has no width or height, so GDI+ does not wrap the text. Centred or far
  // alignment would spread the result around the origin instead of starting at it.
  format_.SetAlignment(Gdiplus::StringAlignmentNear);
  format_.SetLineAlignment(Gdiplus::StringAlignmentNear);
  Gdiplus::RectF measured;
  if (Gdiplus::MeasureString(text_.c_str(), static_cast<INT>(text_.size()), font_.get(),
                             Gdiplus::RectF{origin.X, origin.Y, 0, 0}, &format_, &measured) != Gdiplus::Ok)
    return;
  box->Set(measured.X, measured.Y, measured.X + measured.Width, measured.Y + measured.Height);
}

// Needs a box, which Draw checks before calling.
Gdiplus::RectF PlvTextMarkup::TextRectangle() const {
  PlvBoundBox2D* box = Bounds();
  const float w = box->MaxX() - box->MinX(), h = box->MaxY() - box->MinY();
  CPlover* control = LiveControl();
  if (screenSpace_ && control) {
    const PlvCamera& camera = control->Camera();
    // Here the position is a fraction of the window and marks the centre of the box. In a window
    // of 800 by 600, position 0.5, 0.25 and a box of 100 by 20 give the left edge 350 and the top
    // 140.
    return {camera.WindowWidth() * position_.X - w / 2, camera.WindowHeight() * position_.Y - h / 2, w, h};
  }
  return {box->MinX(), box->MinY(), w, h};
}

void PlvTextMarkup::DrawText(Gdiplus::Graphics* g, const Gdiplus::RectF& at, const Gdiplus::Brush* brush) {
  g->DrawString(text_.c_str(), static_cast<INT>(text_.size()), font_.get(), at, &format_, brush);
}

// Draws background, shadow, text and border in that order, so that each lies over the one before.
// A given surface is used in preference to the control's graphics.
void PlvTextMarkup::Draw(Gdiplus::Graphics* surface) {
  CPlover* control = LiveControl();
  Gdiplus::Graphics* g = surface ? surface : control ? control->GetGraphics() : nullptr;
  if (!Visible() || state_ <= 1 || !g || !font_) return;
  SwapShadowFlag(control ? control->Options().shadows : GetShadowFlag());
  const bool shadows = GetShadowFlag() && !(control && control->Camera().transition);
  // The box must be current before TextRectangle reads it, since text, font or position may have
  // changed since the last drawing.
  UpdateBounds();
  if (!Bounds()) return;
  Gdiplus::Matrix saved;
  g->GetTransform(&saved);
  // A screen-space rectangle is already in window pixels, so the page transform must not act on
  // it. The saved transform is put back at the end for whatever is drawn next.
  if (screenSpace_) g->ResetTransform();
  ApplyRotation(g);
  const Gdiplus::RectF rect = TextRectangle();
  if (backgroundVisible_) g->FillRectangle(&background_, rect.X, rect.Y, rect.Width, rect.Height);
  // A box that no longer fits its text closely shows the text in its middle. UpdateBounds leaves
  // format_ alone in this case, so the setting lasts.
  if (!autoSize_) {
    format_.SetAlignment(Gdiplus::StringAlignmentCenter);
    format_.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  }
  if (shadows && textVisible_ && control) {
    // The shadow is a fixed number of window pixels off, at any zoom.
    const float off = state_ == 10 ? kTextShadowComplete : kTextShadowEditing;
    // The corner goes to window pixels, is moved there and comes back to page coordinates. Where
    // one page unit covers 3 pixels, an offset of 1.5 pixels becomes 0.5 units.
    const Gdiplus::PointF corner = control->Camera().PaperToScreen({rect.X, rect.Y});
    const Gdiplus::PointF moved = control->Camera().ScreenToPaper({corner.X + off, corner.Y + off});
    DrawText(g, {moved.X, moved.Y, rect.Width, rect.Height}, &shadowBrush_);
  }
  if (textVisible_ && !(control && control->SelectionMode() == 1)) DrawText(g, rect, &textBrush_);
  if (borderVisible_) g->DrawRectangle(&borderPen_, rect.X, rect.Y, rect.Width, rect.Height);
  RestoreTransform(g);
  g->SetTransform(&saved);
}

void PlvTextMarkup::DrawEditDecorations() {
  // States from 10 up are the complete markup and its two drags, so no handles appear during
  // placing or typing.
  if (SelectedFlag() && state_ >= 10) DrawHandles();
}

bool PlvTextMarkup::HitTest(Gdiplus::PointF p) { return TurnedBoxHit(p); }

// The middle of the box's MaxY edge, or the plain position when there is no box.
Gdiplus::PointF PlvTextMarkup::TooltipAnchor() {
  PlvBoundBox2D* box = Bounds();
  if (!box) return position_;
  return {(box->MinX() + box->MaxX()) / 2, box->MaxY()};
}

// ---- moving and growing

void PlvTextMarkup::Shift(float dx, float dy) {
  position_ = {position_.X + dx, position_.Y + dy};
  placement_ = position_;
  if (PlvBoundBox2D* box = Bounds()) box->Offset(dx, dy);
}

void PlvTextMarkup::MoveToPoint(Gdiplus::PointF q) {
  PlvBoundBox2D* box = Bounds();
  if (!Editing() || !box) return;
  SuspendSnap(false);
  // `q` is the target for the box's minimum corner, not for position_; passing on the difference
  // keeps the distance between the two.
  Shift(q.X - box->MinX(), q.Y - box->MinY());
}

void PlvTextMarkup::MoveByOffset(float dx, float dy) {
  if (!Editing()) return;
  SuspendSnap(false);
  Shift(dx, dy);
}

void PlvTextMarkup::GrowBy(float dw, float dh) {
  PlvBoundBox2D* box = Bounds();
  if (!Editing() || !box) return;
  SuspendSnap(false);
  // The minimum corner stays fixed and only the far sides move; negative values shrink the box.
  box->Set(box->MinX(), box->MinY(), box->MaxX() + dw, box->MaxY() + dh);
  position_.Y += dh;
  placement_.Y = position_.Y;
}

// ---- XML

void PlvTextMarkup::WriteKindXml(VelXmlSerializer& out) {
  // Brings the box up to date first, because its two corners are what the file stores in place of
  // the position.
  UpdateBounds();
  PlvBoundBox2D* box = Bounds();
  out.BeginElement(u"ks:POINTS");
  PlvWritePoint(out, box ? Gdiplus::PointF{box->MinX(), box->MinY()} : position_);
  PlvWritePoint(out, box ? Gdiplus::PointF{box->MaxX(), box->MaxY()} : position_);
  out.EndElement();
  // These belong to the markup's own element, where ReadKindXml looks for them, so they are set
  // with ks:POINTS closed and ks:PEN not yet begun.
  out.SetAttribute(u"BORDER", TextFlag(borderVisible_));
  out.SetAttribute(u"BACKGROUND", TextFlag(backgroundVisible_));
  out.SetAttribute(u"SCREENSPACE", TextFlag(screenSpace_));
  out.BeginElement(u"ks:PEN");
  PlvWritePen(out, borderPen_);
  out.EndElement();
  out.BeginElement(u"ks:BRUSH");
  PlvWriteBrush(out, background_);
  out.EndElement();
  out.BeginElement(u"ks:TEXT");
  PlvWriteFontAttributes(out, font_.get(), format_, textVisible_, faceName_);
  PlvWriteColor(out, textBrush_.GetColor());
  PlvWriteTransparency(out, textBrush_.GetColor());
  out.AddText(text_.c_str());
  out.EndElement();
}

// Needs a ks:TEXT element and at least two readable points, and returns false without them. Fields
// read up to that moment keep their new values.
bool PlvTextMarkup::ReadKindXml(IKsXmlNode* element, IPlvContext*) {
  ks::ComPtr<IKsXmlNode> text = PlvFindChild(element, u"ks:TEXT");
  ks::ComPtr<IKsXmlNode> points = PlvFindChild(element, u"ks:POINTS");
  ks::ComPtr<IKsXmlNode> pen = PlvFindChild(element, u"ks:PEN");
  ks::ComPtr<IKsXmlNode> brush = PlvFindChild(element, u"ks:BRUSH");
  // Border and background are on unless the attribute says false, so a missing one means visible.
  // SCREENSPACE works the other way round and is off when missing.
  borderVisible_ = ks::WView(PlvGetXmlAttribute(element, u"BORDER").Get()) != u"false";
  backgroundVisible_ = ks::WView(PlvGetXmlAttribute(element, u"BACKGROUND").Get()) != u"false";
  // The BSTR is kept in a local because the view into it is used in the following statements.
  const ks::Bstr screen = PlvGetXmlAttribute(element, u"SCREENSPACE");
  const std::u16string_view screenWord = ks::WView(screen.Get());
  screenSpace_ = !screenWord.empty() && screenWord != u"false";
  if (!text) return false;
  CPlover* control = LiveControl();
  const Gdiplus::Font* defaults = control ? control->Options().markupFont.get() : nullptr;
  // A SIZE that cannot be used falls back to the size of the options' markup font, or to 12 points
  // without one.
  PlvReadTextElement(text.Get(), {font_, format_, textBrush_, faceName_, textVisible_, text_},
                     defaults ? defaults->GetSize() : kTextFallbackMillimetres);
  textSet_ = true;
  if (brush) {
    PlvReadBrush(brush.Get(), background_);
    if (pen) PlvReadPen(pen.Get(), borderPen_);
    // The pen was read directly, not through SetBorderWidth, so the shadow pen has to be matched
    // here.
    shadowPen_.SetWidth(borderPen_.GetWidth());
  }
  // The box comes from the file, and measuring the text again must not replace it.
  autoSize_ = false;
  std::vector<Gdiplus::PointF> read;
  if (points) {
    for (ks::ComPtr<IKsXmlNode> child = PlvFirstChild(points.Get()); child; child = PlvNextSibling(child.Get()))
      if (PlvLocalName(child.Get()) == u"PT")
        if (std::optional<Gdiplus::PointF> q = PlvReadPoint(child.Get())) read.push_back(*q);
  }
  PlvBoundBox2D* box = Bounds();
  if (read.size() < 2 || !box) return false;
  box->Set(read[0].X, read[0].Y, read[1].X, read[1].Y);
  // The reverse of the step in UpdateBounds: a first point of 10, 20 and a font size of 4 give the
  // position 10, 24. The font must therefore have been read before this.
  position_ = {read[0].X, read[0].Y + (font_ ? font_->GetSize() : 0)};
  placement_ = position_;
  positionSet_ = true;
  state_ = 10;
  return true;
}

// Maps names and ids to the methods for calls through IDispatch. The getter and setter of a
// property share one id, and a property with only a getter is read-only. Clients may have bound to
// the ids, so existing ones must keep their meaning and a new member needs an unused one. The
// table is static and built once, on the first call.
const ks::DispatchTable& KsDispatchTableOf(PlvTextMarkup*) {
  static const ks::DispEntry entries[] = {
      ks::DispPropGet<&PlvTextMarkup::get_ID>(u"ID", 1),
      ks::DispPropGet<&PlvTextMarkup::get_text>(u"text", 2),
      ks::DispPropGet<&PlvTextMarkup::get_PositionX>(u"PositionX", 3),
      ks::DispPropGet<&PlvTextMarkup::get_PositionY>(u"PositionY", 4),
      ks::DispPropGet<&PlvTextMarkup::get_Color>(u"Color", 5),
      ks::DispPropPut<&PlvTextMarkup::put_Color>(u"Color", 5),
      ks::DispPropGet<&PlvTextMarkup::get_BackgroundColor>(u"BackgroundColor", 6),
      ks::DispPropPut<&PlvTextMarkup::put_BackgroundColor>(u"BackgroundColor", 6),
      ks::DispPropGet<&PlvTextMarkup::get_BorderColor>(u"BorderColor", 7),
      ks::DispPropPut<&PlvTextMarkup::put_BorderColor>(u"BorderColor", 7),
      ks::DispPropPut<&PlvTextMarkup::put_Transparency>(u"Transparency", 8),
      ks::DispPropGet<&PlvTextMarkup::get_Transparency>(u"Transparency", 8),
      ks::DispPropGet<&PlvTextMarkup::get_BorderVisible>(u"BorderVisible", 9),
      ks::DispPropPut<&PlvTextMarkup::put_BorderVisible>(u"BorderVisible", 9),
      ks::DispPropGet<&PlvTextMarkup::get_BackgroundVisible>(u"BackgroundVisible", 10),
      ks::DispPropPut<&PlvTextMarkup::put_BackgroundVisible>(u"BackgroundVisible", 10),
      ks::DispPropPut<&PlvTextMarkup::put_BorderWidth>(u"BorderWidth", 11),
      ks::DispPropGet<&PlvTextMarkup::get_BorderWidth>(u"BorderWidth", 11),
      ks::DispPropPut<&PlvTextMarkup::put_BorderWidthPt>(u"BorderWidthPt", 12),
      ks::DispPropGet<&PlvTextMarkup::get_BorderWidthPt>(u"BorderWidthPt", 12),
      ks::DispPropGet<&PlvTextMarkup::get_Visible>(u"Visible", 14),
      ks::DispPropPut<&PlvTextMarkup::put_Visible>(u"Visible", 14),
      ks::DispPropGet<&PlvTextMarkup::get_BorderTransparency>(u"BorderTransparency", 15),
      ks::DispPropPut<&PlvTextMarkup::put_BorderTransparency>(u"BorderTransparency", 15),
      ks::DispPropGet<&PlvTextMarkup::get_BackgroundTransparency>(u"BackgroundTransparency", 16),
      ks::DispPropPut<&PlvTextMarkup::put_BackgroundTransparency>(u"BackgroundTransparency", 16),
      ks::DispMethod<&PlvTextMarkup::SetAutoCompleteText>(u"SetAutoCompleteText", 1001),
      ks::DispMethod<&PlvTextMarkup::SetText>(u"SetText", 1002),
      ks::DispMethod<&PlvTextMarkup::SetPosition>(u"SetPosition", 1003),
      ks::DispMethod<&PlvTextMarkup::SetFont>(u"SetFont", 1004),
      ks::DispMethod<&PlvTextMarkup::GetFont>(u"GetFont", 1005),
      ks::DispPropPut<&PlvTextMarkup::put_TextTransparency>(u"TextTransparency", 13),
      ks::DispPropGet<&PlvTextMarkup::get_TextTransparency>(u"TextTransparency", 13),
      ks::DispPropPut<&PlvTextMarkup::put_ScreenSpace>(u"ScreenSpace", 17),
      ks::DispPropGet<&PlvTextMarkup::get_ScreenSpace>(u"ScreenSpace", 17),
  };
  static const ks::DispatchTable table(entries, u"text markup");
  return table;
}

}  // namespace plover
