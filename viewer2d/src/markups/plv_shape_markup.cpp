/*
 * Turns mouse presses, property calls or an XML element into two corner points, and draws a
 * figure, a recoloured picture or a stamp in the rectangle they span. The corners are the source
 * of truth: UpdateBounds derives the box from them, and ShapeRectangle does so again at each
 * drawing of a complete shape, so code that moves the box must move the corners too. state_ steers
 * the mouse handlers and decides whether the preview points or the box are drawn. Colours are held
 * twice, in the pens and brushes for drawn figures and in remap entries for pictures, and setters
 * that change one must update the other.
 */
#include "viewer2d/src/markups/plv_shape_markup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/com/com_guard.h"
#include "utility/vel_resource_dll.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/documents/plv_xml_text.h"
#include "viewer2d/src/markups/plv_markup_elements.h"
#include "viewer2d/src/markups/plv_shape_artwork.h"
#include "viewer2d/src/markups/plv_text_element.h"

namespace plover {

namespace {

// 72 points to the inch over 25.4 millimetres; border widths are held in millimetres and converted
// only in the Pt accessors.
constexpr float kShapePointsPerMillimetre = 2.8346457f;
constexpr float kShapeCalloutTextShare = 0.8f;
// 12 points in millimetres (12 / 2.8346457), the font size used when the control offers no default
// font.
constexpr float kShapeFallbackMillimetres = 4.2333333f;

struct ShapeTypeName {
  int type;
  const char16_t* name;
};

// The names are the STYPE values in saved XML, used for both writing and reading, so changing one
// stops older documents from finding their type.
constexpr ShapeTypeName kShapeTypeNames[] = {
    {0, u"rectangle"},       {1, u"ellipse"},         {2, u"rrectangle"},       {3, u"irregular"},
    {100, u"cloud"},         {101, u"calloutleft"},   {102, u"calloutright"},   {1000, u"st_accepted"},
    {1001, u"st_approved"},  {1002, u"st_rejected"},  {1003, u"st_confidential"}, {1004, u"st_forrev"},
    {1005, u"st_received"},  {1006, u"st_draft"},     {1007, u"st_prelim"},     {1008, u"st_final"},
};

// Wider than the built-in range: type 1009 counts as a stamp, so it gets no text and its language
// is saved, yet DrawFigure has no picture for it and draws nothing.
bool ShapeIsStamp(int type) { return type > 999; }
bool ShapeIsBuiltInStamp(int type) { return type >= 1000 && type <= 1008; }

// The shadow's colour of a target: its RGB at a fifth of its alpha.
Gdiplus::Color ShapeShadowOf(Gdiplus::Color shadow, Gdiplus::Color target) {
  // The product is cut to a whole number: a target alpha of 160 gives 32, and 255 gives 51. The
  // target's own RGB is not used.
  return Gdiplus::Color(static_cast<BYTE>(target.GetAlpha() * 0.2), shadow.GetR(), shadow.GetG(), shadow.GetB());
}

// VARIANT_TRUE is -1, so a C++ bool, which converts to 1, cannot be passed on directly.
VARIANT_BOOL ShapeBool(bool b) { return b ? VARIANT_TRUE : VARIANT_FALSE; }

Gdiplus::Color ShapeWithAlpha(Gdiplus::Color c, uint8_t alpha) {
  return Gdiplus::Color(alpha, c.GetR(), c.GetG(), c.GetB());
}

std::u16string ShapeAttribute(IKsXmlNode* element, const WCHAR* name) {
  return std::u16string(ks::WView(PlvGetXmlAttribute(element, name).Get()));
}

}  // namespace

PlvShapeMarkup::PlvShapeMarkup() {
  SetKindName(u"ShapeMarkup");
  format_.SetAlignment(Gdiplus::StringAlignmentCenter);
  format_.SetLineAlignment(Gdiplus::StringAlignmentCenter);
}

PlvShapeMarkup::~PlvShapeMarkup() {
  // Balances the one Acquire made in AfterInit; a markup destroyed before AfterInit ran has
  // nothing to release.
  if (holdsArtwork_) PlvShapeArtwork::Release();
}

// ---- IPlvShapeMarkup

HRESULT PlvShapeMarkup::get_ID(LONG* id) {
  if (!id) return E_POINTER;
  *id = Id();
  return S_OK;
}

HRESULT PlvShapeMarkup::get_text(BSTR* text) {
  if (!text) return E_POINTER;
  *text = ks::NewBstr(text_);
  return S_OK;
}

HRESULT PlvShapeMarkup::put_type(int type) {
  // Compared before type_ is overwritten, so that setting the same type again keeps the stamp
  // picture already loaded.
  if (type != type_) ForgetStamp();
  type_ = type;
  Touch();
  return S_OK;
}

HRESULT PlvShapeMarkup::get_type(int* type) {
  if (!type) return E_POINTER;
  *type = type_;
  return S_OK;
}

// The shadow pen has to follow the border pen, or the outline and its shadow would differ in
// thickness.
void PlvShapeMarkup::SetBorderWidth(float width) {
  borderPen_.SetWidth(width);
  shadowPen_.SetWidth(width);
  Touch();
}

// The width arrives in page units and is stored multiplied by the control's unit: with a unit of
// 2, a width of 3 is stored as 6 and get_BorderWidth divides it back to 3. Without a control the
// factor is 1.
HRESULT PlvShapeMarkup::put_BorderWidth(float width) {
  CPlover* control = LiveControl();
  SetBorderWidth(static_cast<float>(width * (control ? control->PageUnit() : 1.0)));
  return S_OK;
}

HRESULT PlvShapeMarkup::get_BorderWidth(float* width) {
  if (!width) return E_POINTER;
  CPlover* control = LiveControl();
  *width = static_cast<float>(borderPen_.GetWidth() / (control ? control->PageUnit() : 1.0));
  return S_OK;
}

HRESULT PlvShapeMarkup::put_BorderWidthPt(float points) {
  SetBorderWidth(points / kShapePointsPerMillimetre);
  return S_OK;
}

HRESULT PlvShapeMarkup::get_BorderWidthPt(float* points) {
  if (!points) return E_POINTER;
  *points = borderPen_.GetWidth() * kShapePointsPerMillimetre;
  return S_OK;
}

HRESULT PlvShapeMarkup::get_BorderColor(LONG* color) {
  if (!color) return E_POINTER;
  *color = static_cast<LONG>(PlvColorrefOfArgb(borderPen_.GetColor().GetValue()));
  return S_OK;
}

HRESULT PlvShapeMarkup::put_BorderColor(LONG color) {
  borderPen_.SetColor(Gdiplus::Color(PlvArgbOfColorref(static_cast<uint32_t>(color))));
  // The cloud and callouts are pictures that never use borderPen_; their lines take this colour
  // through the remap entry.
  borderRemap_.newColor = borderPen_.GetColor();
  Touch();
  return S_OK;
}

HRESULT PlvShapeMarkup::get_BorderVisible(VARIANT_BOOL* visible) {
  if (!visible) return E_POINTER;
  *visible = ShapeBool(borderVisible_);
  return S_OK;
}

HRESULT PlvShapeMarkup::put_BorderVisible(VARIANT_BOOL visible) {
  borderVisible_ = visible == VARIANT_TRUE;
  Touch();
  return S_OK;
}

HRESULT PlvShapeMarkup::get_BorderTransparency(float* transparency) {
  if (!transparency) return E_POINTER;
  *transparency = PlvTransparencyOfAlpha(borderPen_.GetColor().GetAlpha());
  return S_OK;
}

HRESULT PlvShapeMarkup::put_BorderTransparency(float transparency) {
  borderPen_.SetColor(ShapeWithAlpha(borderPen_.GetColor(), PlvAlphaOfTransparency(transparency)));
  borderRemap_.newColor = borderPen_.GetColor();
  // The shadow entry keeps its RGB and takes a fifth of the new border alpha, so the shadow of a
  // picture fades along with its lines.
  borderShadowRemap_.newColor = ShapeShadowOf(borderShadowRemap_.newColor, borderPen_.GetColor());
  Touch();
  return S_OK;
}

HRESULT PlvShapeMarkup::get_BackgroundColor(LONG* color) {
  if (!color) return E_POINTER;
  *color = static_cast<LONG>(PlvColorrefOfArgb(background_.GetColor().GetValue()));
  return S_OK;
}

HRESULT PlvShapeMarkup::put_BackgroundColor(LONG color) {
  const Gdiplus::Color rgb(PlvArgbOfColorref(static_cast<uint32_t>(color)));
  // A COLORREF carries no transparency, so the brush's present alpha is put back; setting a colour
  // leaves an earlier put_BackgroundTransparency in force.
  background_.SetColor(ShapeWithAlpha(rgb, background_.GetColor().GetAlpha()));
  backgroundRemap_.newColor = background_.GetColor();
  Touch();
  return S_OK;
}

HRESULT PlvShapeMarkup::get_BackgroundVisible(VARIANT_BOOL* visible) {
  if (!visible) return E_POINTER;
  *visible = ShapeBool(backgroundVisible_);
  return S_OK;
}

HRESULT PlvShapeMarkup::put_BackgroundVisible(VARIANT_BOOL visible) {
  backgroundVisible_ = visible == VARIANT_TRUE;
  Touch();
  return S_OK;
}

HRESULT PlvShapeMarkup::get_BackgroundTransparency(float* transparency) {
  if (!transparency) return E_POINTER;
  *transparency = PlvTransparencyOfAlpha(background_.GetColor().GetAlpha());
  return S_OK;
}

HRESULT PlvShapeMarkup::put_BackgroundTransparency(float transparency) {
  background_.SetColor(ShapeWithAlpha(background_.GetColor(), PlvAlphaOfTransparency(transparency)));
  backgroundRemap_.newColor = background_.GetColor();
  backgroundShadowRemap_.newColor = ShapeShadowOf(backgroundShadowRemap_.newColor, background_.GetColor());
  Touch();
  return S_OK;
}

HRESULT PlvShapeMarkup::get_TextColor(LONG* color) {
  if (!color) return E_POINTER;
  *color = static_cast<LONG>(PlvColorrefOfArgb(textBrush_.GetColor().GetValue()));
  return S_OK;
}

HRESULT PlvShapeMarkup::put_TextColor(LONG color) {
  const Gdiplus::Color rgb(PlvArgbOfColorref(static_cast<uint32_t>(color)));
  textBrush_.SetColor(ShapeWithAlpha(rgb, textBrush_.GetColor().GetAlpha()));
  Touch();
  return S_OK;
}

HRESULT PlvShapeMarkup::put_TextTransparency(float transparency) {
  textBrush_.SetColor(ShapeWithAlpha(textBrush_.GetColor(), PlvAlphaOfTransparency(transparency)));
  Touch();
  return S_OK;
}

HRESULT PlvShapeMarkup::get_TextTransparency(float* transparency) {
  if (!transparency) return E_POINTER;
  *transparency = PlvTransparencyOfAlpha(textBrush_.GetColor().GetAlpha());
  return S_OK;
}

HRESULT PlvShapeMarkup::get_TextVisible(VARIANT_BOOL* visible) {
  if (!visible) return E_POINTER;
  *visible = ShapeBool(textVisible_);
  return S_OK;
}

HRESULT PlvShapeMarkup::put_TextVisible(VARIANT_BOOL visible) {
  textVisible_ = visible == VARIANT_TRUE;
  return S_OK;
}

HRESULT PlvShapeMarkup::SetText(BSTR text) {
  // A null string is stored as empty text. hasText_ still becomes true, but WriteKindXml skips
  // empty text, so a saved and reloaded shape comes back without any.
  text_ = text ? std::u16string(ks::WView(text)) : std::u16string();
  hasText_ = true;
  Touch();
  return S_OK;
}

// Failure is reported through res, not through the HRESULT: an unknown face or a font that cannot
// be built returns S_OK with res false, and the present font stays, since font_ is replaced only
// after the new one has proved good.
HRESULT PlvShapeMarkup::SetFont(BSTR face, LONG size, LONG style, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  const std::u16string name = face ? std::u16string(ks::WView(face)) : std::u16string();
  if (!PlvFontFamilyExists(name)) return S_OK;
  const Gdiplus::FontFamily family(name.c_str());
  auto font = std::make_unique<Gdiplus::Font>(&family, static_cast<float>(size / kPlvFontPointsPerMillimetre),
                                              static_cast<INT>(style), Gdiplus::UnitWorld);
  if (font->GetLastStatus() != Gdiplus::Ok) return S_OK;
  // faceName_ is handed to the XML font attributes beside font_, so a name kept from before must
  // not accompany the new font.
  faceName_.clear();
  font_ = std::move(font);
  Touch();
  if (res) *res = VARIANT_TRUE;
  return S_OK;
}

// Adding 0.5 before the cut to LONG rounds to the nearest point; a size that came back from
// millimetres as 11.9999 would otherwise be reported as 11. Without a font the face is empty and
// the numbers are 0.
HRESULT PlvShapeMarkup::GetFont(BSTR* face, LONG* size, LONG* style) {
  if (!face || !size || !style) return E_POINTER;
  *face = ks::NewBstr(font_ ? font_->FamilyName() : std::u16string());
  *size = font_ ? static_cast<LONG>(font_->GetSize() * kPlvFontPointsPerMillimetre + 0.5) : 0;
  *style = font_ ? font_->GetStyle() : 0;
  return S_OK;
}

HRESULT PlvShapeMarkup::SetLangID(short langID) {
  if (langID != language_) ForgetStamp();
  language_ = langID;
  return S_OK;
}

HRESULT PlvShapeMarkup::GetLangID(short* langID) {
  if (!langID) return E_POINTER;
  *langID = language_;
  return S_OK;
}

HRESULT PlvShapeMarkup::get_Visible(VARIANT_BOOL* visible) { return GetVisible(visible); }

HRESULT PlvShapeMarkup::put_Visible(VARIANT_BOOL visible) {
  SetVisibleQuietly(visible == VARIANT_TRUE);
  Touch();
  return S_OK;
}

// ---- creation and editing

void PlvShapeMarkup::AfterInit() {
  // The flag keeps a repeated call from acquiring the artwork twice, as the destructor releases it
  // once.
  if (!holdsArtwork_) {
    PlvShapeArtwork::Acquire();
    holdsArtwork_ = true;
  }
  // A font that is already set ends the method here, so the control's default text colour is not
  // applied either.
  if (font_) return;
  CPlover* control = LiveControl();
  const Gdiplus::Font* defaults = control ? control->Options().markupFont.get() : nullptr;
  if (defaults) font_ = PlvMakeWorldFont(defaults->FamilyName(), defaults->GetSize(), defaults->GetStyle());
  if (!font_) font_ = PlvMakeWorldFont(u"Arial", kShapeFallbackMillimetres, Gdiplus::FontStyleRegular);
  if (control) textBrush_.SetColor(Gdiplus::Color(control->Options().markupColor));
}

// Returns true while a corner is still to be placed. The mutual calls with BeginEdit cannot loop:
// this method calls it only when both corners are set, and then BeginEdit returns at once.
bool PlvShapeMarkup::ResetCreation() {
  if (firstSet_) {
    if (secondSet_) {
      BeginEdit();
      return false;
    }
    state_ = 1;
    return true;
  }
  state_ = 0;
  return true;
}

bool PlvShapeMarkup::BeginEdit() {
  if (IsDefined()) {
    state_ = 10;
    return true;
  }
  ResetCreation();
  return false;
}

bool PlvShapeMarkup::Near(Gdiplus::PointF a, Gdiplus::PointF b) const {
  CPlover* control = LiveControl();
  const float sx = control ? control->GetSnapStepX() : 0, sy = control ? control->GetSnapStepY() : 0;
  // Both distances must be under half a snap step: with a step of 5, a release 2 away is still the
  // same corner and one 2.5 away is not. With a step of 0 or no control nothing is near, not even
  // the same point.
  return std::fabs(a.X - b.X) < sx / 2 && std::fabs(a.Y - b.Y) < sy / 2;
}

bool PlvShapeMarkup::Complete() {
  state_ = 10;
  UpdateBounds();
  return true;
}

// Presses count only in states 0, 1 and 10, so a new markup in state -1 ignores the mouse until
// ResetCreation or BeginEdit has run.
bool PlvShapeMarkup::OnLeftDown(Gdiplus::PointF p) {
  switch (state_) {
    case 0:
      first_ = SnapPoint(p);
      firstSet_ = true;
      state_ = 1;
      return false;
    case 1:
      // Only the preview moves on this press; the second corner is fixed by the release, so it can
      // still be dragged into place.
      preview1_ = SnapPoint(p);
      return false;
    case 10: {
      pointer_ = SnapPoint(p);
      // The handle is looked up at the raw point, while the dragging works with the snapped one. A
      // result of -1 leaves the state at 10 and nothing is dragged.
      const int h = HandleAt(p);
      if (h == kBodyHandle) {
        SetActiveHandle(-1);
        state_ = 13;
        PlvBoundBox2D* box = Bounds();
        // Keeps the grabbed spot under the pointer: with the left edge at 10 and a press at 13 the
        // offset is 3, so moving the pointer to 20 puts the edge at 17.
        grabOffset_ = box ? Gdiplus::PointF{pointer_.X - box->MinX(), pointer_.Y - box->MinY()} : pointer_;
      } else if (h != -1) {
        SetActiveHandle(h);
        state_ = 12;
      }
      SetPreviousDragPoint(p);
      return false;
    }
    default:
      return false;
  }
}

bool PlvShapeMarkup::OnPointerMove(Gdiplus::PointF p) {
  const Gdiplus::PointF s = SnapPoint(p);
  switch (state_) {
    case 0:
      preview0_ = s;
      // Until a second corner exists both preview points travel together, which keeps the preview
      // rectangle empty.
      if (!secondSet_) preview1_ = s;
      break;
    case 1:
      preview1_ = s;
      if (!firstSet_) preview0_ = s;
      break;
    case 12:
      pointer_ = s;
      DragHandle(s.X, s.Y);
      break;
    case 13:
      pointer_ = s;
      MoveToPoint({s.X - grabOffset_.X, s.Y - grabOffset_.Y});
      break;
    default:
      break;
  }
  return false;
}

bool PlvShapeMarkup::OnLeftUp(Gdiplus::PointF p) {
  const Gdiplus::PointF s = SnapPoint(p);
  switch (state_) {
    case 0:
      // Reached when the release comes without a press having been handled in state 0, since such
      // a press already moves on to state 1.
      first_ = s;
      firstSet_ = true;
      if (secondSet_) return Complete();
      preview1_ = s;
      state_ = 1;
      return false;
    case 1:
      // A click on the first corner: the second comes with a later press.
      if (Near(p, first_)) return false;
      second_ = s;
      secondSet_ = true;
      // If the second corner was placed while the first is still missing, state 0 asks for the
      // first, and the release there completes the shape.
      if (firstSet_) return Complete();
      preview0_ = s;
      state_ = 0;
      return false;
    case 10:
      return true;
    case 12:
    case 13:
      state_ = 10;
      return true;
    default:
      return false;
  }
}

// ---- drawing

Gdiplus::RectF PlvShapeMarkup::ShapeRectangle() {
  // The corners may be placed in any direction, so the rectangle is normalised: (8, 3) and (2, 7)
  // give x 2, y 3, width 6 and height 4.
  if (state_ == 0 || state_ == 1) {
    const Gdiplus::PointF a = firstSet_ ? first_ : preview0_;
    const Gdiplus::PointF b = preview1_;
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::fabs(b.X - a.X), std::fabs(b.Y - a.Y)};
  }
  // Rebuilds the box from the corners, so a box changed without its corners would jump back here.
  UpdateBounds();
  PlvBoundBox2D* box = Bounds();
  if (!box) return {};
  return {box->MinX(), box->MinY(), box->MaxX() - box->MinX(), box->MaxY() - box->MinY()};
}

// Paints shadow, then background, then border, each over the one before. For types 0 to 2 only the
// outline casts a shadow, and only when the border is visible; drawingMode stops after that
// shadow.
void PlvShapeMarkup::DrawFigure(Gdiplus::Graphics* g, const Gdiplus::RectF& r, bool shadows, bool drawingMode) {
  const float o = shadowOffset_;
  const float x = r.X, y = r.Y, w = r.Width, h = r.Height;
  switch (type_) {
    case 0:
      if (shadows && borderVisible_) g->DrawRectangle(&shadowPen_, x + o, y + o, w, h);
      if (drawingMode) return;
      if (backgroundVisible_) g->FillRectangle(&background_, x, y, w, h);
      if (borderVisible_) g->DrawRectangle(&borderPen_, x, y, w, h);
      return;
    case 1:
      if (shadows && borderVisible_) g->DrawEllipse(&shadowPen_, x + o, y + o, w, h);
      if (drawingMode) return;
      if (backgroundVisible_) g->FillEllipse(&background_, x, y, w, h);
      if (borderVisible_) g->DrawEllipse(&borderPen_, x, y, w, h);
      return;
    case 2: {
      // The closed curve passes through these four points and swells outwards between them, hence
      // the inset of a tenth. A 100 by 50 shape at the origin has points (10, 5), (90, 5), (90,
      // 45) and (10, 45).
      const float a = w / 10, b = h / 10;
      Gdiplus::PointF pts[4] = {{x + a, y + b}, {x + w - a, y + b}, {x + w - a, y + h - b}, {x + a, y + h - b}};
      if (shadows && borderVisible_) {
        Gdiplus::PointF moved[4];
        for (int i = 0; i < 4; ++i) moved[i] = {pts[i].X + o, pts[i].Y + o};
        g->DrawClosedCurve(&shadowPen_, moved, 4);
      }
      if (drawingMode) return;
      if (backgroundVisible_) {
        Gdiplus::GraphicsPath path;
        path.AddClosedCurve(pts, 4);
        g->FillPath(&background_, &path);
      }
      if (borderVisible_) g->DrawClosedCurve(&borderPen_, pts, 4);
      return;
    }
    case 3: {
      // Points near the corners lie a twelfth in, those between them an eighth in and off centre,
      // so each side dents unevenly. A 120 by 120 shape at the origin starts (10, 10), (33, 15),
      // (110, 10), (105, 57).
      const float a = w / 12, b = h / 12, c = w / 8, d = h / 8;
      const Gdiplus::PointF pts[8] = {{x + a, y + b},
                                      {x + 0.4f * w - c, y + d},
                                      {x + w - a, y + b},
                                      {x + w - c, y + 0.6f * h - d},
                                      {x + w - a, y + h - b},
                                      {x + c + 0.6f * w, y + h - d},
                                      {x + a, y + h - b},
                                      {x + c, y + 0.4f * h - d}};
      g->DrawClosedCurve(&borderPen_, pts, 8);
      return;
    }
    case 100:
    case 101:
    case 102:
      if (shadows) DrawArtwork(g, {x + o, y + o, w, h}, true);
      if (!drawingMode) DrawArtwork(g, r, false);
      return;
    default:
      if (ShapeIsBuiltInStamp(type_) && !drawingMode) DrawStamp(g, r);
      return;
  }
}

void PlvShapeMarkup::DrawArtwork(Gdiplus::Graphics* g, const Gdiplus::RectF& r, bool shadow) {
  const Gdiplus::ColorMap& area = shadow ? backgroundShadowRemap_ : backgroundRemap_;
  const Gdiplus::ColorMap& line = shadow ? borderShadowRemap_ : borderRemap_;
  const Gdiplus::Color hidden(0x00000000u);
  // A hidden part is mapped to a fully transparent colour, because the picture is always drawn
  // whole. The table is built per drawing, which lets the visibility setters leave the remap
  // entries alone.
  const Gdiplus::ColorMap table[2] = {{area.oldColor, backgroundVisible_ ? area.newColor : hidden},
                                      {line.oldColor, borderVisible_ ? line.newColor : hidden}};
  Gdiplus::ImageAttributes remap;
  remap.SetRemapTable(2, table);
  PlvShapeArtwork::Draw(type_, g, r, &remap);
}

// Both fields go together: a picture left behind would still be drawn after a change to the
// built-in language, where nothing is loaded to replace it.
void PlvShapeMarkup::ForgetStamp() {
  stamp_.reset();
  stampLoaded_ = false;
}

void PlvShapeMarkup::DrawStamp(Gdiplus::Graphics* g, const Gdiplus::RectF& r) {
  if (!stampLoaded_) {
    // Set before the attempt, so that a missing module or picture is not looked for again at each
    // drawing; ForgetStamp allows a new try.
    stampLoaded_ = true;
    // A language of its own: that language's stamps module, when it has the
    // stamp; else, as for English, the module's own picture.
    if (language_ != 0 && language_ != kBuiltInLanguage)
      if (HMODULE stamps = VelLoadResourceDll(static_cast<LANGID>(language_), u"PlvStamps.dll"))
        stamp_ = PlvLoadResourceMetafile(stamps, PlvArtworkResource(type_));
  }
  if (stamp_) PlvDrawPicture(g, *stamp_, r, nullptr);
  else PlvShapeArtwork::Draw(type_, g, r);
}

void PlvShapeMarkup::DrawShapeText(Gdiplus::Graphics* g, const Gdiplus::RectF& r) {
  if (!hasText_ || !textVisible_ || ShapeIsStamp(type_) || state_ < 10 || !font_) return;
  // format_ centres the text vertically, so the height decides where it sits: a callout 50 high
  // gets a text area of 40, and its centre lies 20 below the top instead of 25.
  Gdiplus::RectF at = r;
  // The callouts' bubble stands above their tail.
  if (type_ == 101 || type_ == 102) at.Height = r.Height * kShapeCalloutTextShare;
  g->DrawString(text_.c_str(), static_cast<INT>(text_.size()), font_.get(), at, &format_, &textBrush_);
}

void PlvShapeMarkup::Draw(Gdiplus::Graphics* surface) {
  CPlover* control = LiveControl();
  Gdiplus::Graphics* g = surface ? surface : control ? control->GetGraphics() : nullptr;
  if (!Visible() || !g) return;
  // The control's option overrides the markup's flag; without a control the flag is passed its own
  // value.
  SwapShadowFlag(control ? control->Options().shadows : GetShadowFlag());
  // Shadows are left out while the camera is in transition, without touching the stored flag.
  const bool shadows = GetShadowFlag() && !(control && control->Camera().transition);
  const Gdiplus::RectF r = ShapeRectangle();
  const bool drawingMode = control && control->SelectionMode() == 1;
  // Paired with RestoreTransform below. DrawFigure returns from many places, so the pair belongs
  // here and no return may be added between them.
  ApplyRotation(g);
  DrawFigure(g, r, shadows, drawingMode);
  if (!drawingMode) DrawShapeText(g, r);
  RestoreTransform(g);
}

void PlvShapeMarkup::DrawEditDecorations() {
  if (SelectedFlag() && state_ >= 10) DrawHandles();
}

bool PlvShapeMarkup::HitTest(Gdiplus::PointF p) { return TurnedBoxHit(p); }

void PlvShapeMarkup::UpdateBounds() {
  PlvBoundBox2D* box = Bounds();
  // With a corner missing the box stays as it was, since an unset corner would stretch it to the
  // origin.
  if (!box || !IsDefined()) return;
  box->Set(std::min(first_.X, second_.X), std::min(first_.Y, second_.Y), std::max(first_.X, second_.X),
           std::max(first_.Y, second_.Y));
}

Gdiplus::PointF PlvShapeMarkup::TooltipAnchor() {
  PlvBoundBox2D* box = Bounds();
  if (!box) return second_;
  // These types anchor at the middle of the MaxY edge, the others at its MaxX end: for x from 10
  // to 50 that is 30 against 50. Without a box the second corner serves.
  const bool centred = type_ == 1 || type_ == 2 || (type_ >= 100 && type_ <= 102) || (type_ >= 1000 && type_ <= 1008);
  return {centred ? (box->MinX() + box->MaxX()) / 2 : box->MaxX(), box->MaxY()};
}

// ---- moving and growing

void PlvShapeMarkup::Shift(float dx, float dy) {
  first_ = {first_.X + dx, first_.Y + dy};
  second_ = {second_.X + dx, second_.Y + dy};
  // Box and corners move by the same amount, so the next UpdateBounds finds the box already right.
  if (PlvBoundBox2D* box = Bounds()) box->Offset(dx, dy);
}

void PlvShapeMarkup::MoveToPoint(Gdiplus::PointF q) {
  PlvBoundBox2D* box = Bounds();
  if (!Editing() || !box) return;
  SuspendSnap(false);
  // q is where the box's minimum corner should land, so the shift is the difference from its
  // present place.
  Shift(q.X - box->MinX(), q.Y - box->MinY());
}

void PlvShapeMarkup::MoveByOffset(float dx, float dy) {
  if (!Editing()) return;
  SuspendSnap(false);
  Shift(dx, dy);
}

void PlvShapeMarkup::GrowBy(float dw, float dh) {
  PlvBoundBox2D* box = Bounds();
  if (!Editing() || !box) return;
  SuspendSnap(false);
  // The minimum corner stays put. On each axis, separately, the larger coordinate grows, whichever
  // corner holds it: (50, 10) and (10, 40) grown by 5 and 5 become (55, 10) and (10, 45). With
  // equal values the second corner moves.
  box->Set(box->MinX(), box->MinY(), box->MaxX() + dw, box->MaxY() + dh);
  (first_.X > second_.X ? first_.X : second_.X) += dw;
  (first_.Y > second_.Y ? first_.Y : second_.Y) += dh;
}

// ---- XML

void PlvShapeMarkup::WriteKindXml(VelXmlSerializer& out) {
  // A type that is not in the table writes no STYPE, and ReadKindXml then leaves the type as it
  // finds it.
  for (const ShapeTypeName& t : kShapeTypeNames)
    if (t.type == type_) out.SetAttribute(u"STYPE", t.name);
  if (ShapeIsStamp(type_)) out.SetAttributeInt(u"LANGID", language_);
  out.SetAttribute(u"BORDER", borderVisible_ ? u"true" : u"false");
  out.SetAttribute(u"BACKGROUND", backgroundVisible_ ? u"true" : u"false");
  out.BeginElement(u"ks:PEN");
  PlvWritePen(out, borderPen_);
  out.EndElement();
  out.BeginElement(u"ks:BRUSH");
  PlvWriteBrush(out, background_);
  out.EndElement();
  out.BeginElement(u"ks:POINTS");
  PlvWritePoint(out, first_);
  PlvWritePoint(out, second_);
  out.EndElement();
  // The text has to stay the last element written, because a shape without text leaves the method
  // here.
  if (!hasText_ || text_.empty()) return;
  out.BeginElement(u"ks:TEXT");
  PlvWriteFontAttributes(out, font_.get(), format_, textVisible_, faceName_);
  PlvWriteColor(out, textBrush_.GetColor());
  PlvWriteTransparency(out, textBrush_.GetColor());
  out.AddText(text_.c_str());
  out.EndElement();
}

bool PlvShapeMarkup::ReadKindXml(IKsXmlNode* element, IPlvContext*) {
  const std::u16string stype = ShapeAttribute(element, u"STYPE");
  // Type and language are assigned directly below, past put_type and SetLangID, so the loaded
  // stamp has to be dropped here.
  ForgetStamp();
  for (const ShapeTypeName& t : kShapeTypeNames)
    if (stype == t.name) type_ = t.type;
  if (ShapeIsStamp(type_)) {
    const std::optional<double> lang = PlvReadNumber(ShapeAttribute(element, u"LANGID"));
    // The range is checked before the cast, as converting a double too large for int is undefined.
    // A missing, unreadable or too large LANGID falls back to 1033.
    language_ = lang && std::isfinite(*lang) && std::fabs(*lang) < 65536
                    ? static_cast<short>(static_cast<int>(*lang))
                    : kBuiltInLanguage;
  }
  // Only the exact word "false" hides the border; a missing attribute or another spelling shows
  // it. The background follows the same rule.
  borderVisible_ = ShapeAttribute(element, u"BORDER") != u"false";
  backgroundVisible_ = ShapeAttribute(element, u"BACKGROUND") != u"false";
  ks::ComPtr<IKsXmlNode> text = PlvFindChild(element, u"ks:TEXT");
  // Without a text element text_ keeps its old content, but this flag stops it from being drawn or
  // written.
  hasText_ = text != nullptr;
  if (text) {
    CPlover* control = LiveControl();
    const Gdiplus::Font* defaults = control ? control->Options().markupFont.get() : nullptr;
    PlvReadTextElement(text.Get(), {font_, format_, textBrush_, faceName_, textVisible_, text_},
                       defaults ? defaults->GetSize() : kShapeFallbackMillimetres);
  }
  if (ks::ComPtr<IKsXmlNode> pen = PlvFindChild(element, u"ks:PEN")) {
    PlvReadPen(pen.Get(), borderPen_);
    // PlvReadPen fills borderPen_ without going through SetBorderWidth, so the shadow pen's width
    // is matched here.
    shadowPen_.SetWidth(borderPen_.GetWidth());
  }
  if (ks::ComPtr<IKsXmlNode> brush = PlvFindChild(element, u"ks:BRUSH")) PlvReadBrush(brush.Get(), background_);
  std::vector<Gdiplus::PointF> read;
  if (ks::ComPtr<IKsXmlNode> points = PlvFindChild(element, u"ks:POINTS")) {
    for (ks::ComPtr<IKsXmlNode> child = PlvFirstChild(points.Get()); child; child = PlvNextSibling(child.Get()))
      if (PlvLocalName(child.Get()) == u"PT")
        if (std::optional<Gdiplus::PointF> q = PlvReadPoint(child.Get())) read.push_back(*q);
  }
  // Children that are not PT and points that cannot be read are skipped, and points after the
  // second are ignored. On failure the type, text, pen and brush read above keep their new values.
  if (read.size() < 2) return false;
  first_ = read[0];
  second_ = read[1];
  // Must come before UpdateBounds, which does nothing until both corners count as set.
  firstSet_ = secondSet_ = true;
  state_ = 10;
  // The pen and brush were read directly, so the picture colours are brought into line with them
  // here.
  backgroundRemap_.newColor = background_.GetColor();
  backgroundShadowRemap_.newColor = ShapeShadowOf(backgroundShadowRemap_.newColor, background_.GetColor());
  borderRemap_.newColor = borderPen_.GetColor();
  UpdateBounds();
  return true;
}

}  // namespace plover
