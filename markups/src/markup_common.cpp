/*
 * Holds the state of a markup and the steps the kinds build on: joining a graph and a control,
 * label and font, units, links, frames, hit tests, editing and placing. CommonInit comes first,
 * because it sets the graph link and the control and creates the label; most setters also work
 * before it, storing their value and skipping the missing label. Geometry is left to the kind: the
 * helpers change flags or positions, then call the virtual Recompute. MarkChanged only records
 * time and author, and Notify tells the control, so neither implies the other.
 */
#include "markups/src/markup_common.h"

#include <algorithm>
#include <cmath>

#include "markups/src/markup_graph.h"
#include "markups/src/markup_units.h"
#include "markups/src/module_state.h"
#include "markups/src/orbis_link.h"
#include "platform/base/environment.h"
#include "platform/com/com_guard.h"
#include "platform/gdi/gdi_objects.h"

namespace ombra {
namespace {

// GetObjectW returns the number of bytes it filled, so anything but the full structure counts as
// failure. The structure is cleared before the system font is tried, so no half-filled fields
// survive; if that fails too, the result is all zeros. Stock objects need no DeleteObject.
LOGFONTW DefaultFont() {
  LOGFONTW font{};
  HGDIOBJ stock = GetStockObject(DEFAULT_GUI_FONT);
  if (!stock || GetObjectW(stock, sizeof font, &font) != static_cast<int>(sizeof font)) {
    font = LOGFONTW{};
    stock = GetStockObject(SYSTEM_FONT);
    if (stock) GetObjectW(stock, sizeof font, &font);
  }
  return font;
}

// Clearing the whole array first removes the tail of a longer old name and supplies the
// terminator. A 40-character face keeps its first 31 characters.
void CopyFace(LOGFONTW& font, ks::wstring_view face) {
  const size_t n = std::min<size_t>(face.size(), LF_FACESIZE - 1);
  std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), u'\0');
  std::copy_n(face.data(), n, font.lfFaceName);
}

}  // namespace

// Read once: every change of every markup records it.
ks::wstring LogonName() {
  // The lambda runs once per process, and a failed lookup is kept as well: the name then stays
  // empty until the program ends.
  static const ks::wstring name = [] {
    WCHAR buffer[256] = {};
    DWORD size = 256;
    if (!GetUserNameW(buffer, &size)) return ks::wstring();
    return ks::wstring(ks::WView(buffer)).substr(0, 255);
  }();
  return name;
}

// Members are initialised in the order the class declares them, so created_ must stay declared
// before changed_, and creatorName_ before changerName_, as each second one copies the first.
KS_MarkupCommon::KS_MarkupCommon()
    : id_(TakeMarkupId()),
      created_(VelTime::Now()),
      changed_(created_),
      creatorName_(LogonName()),
      changerName_(creatorName_),
      font_(DefaultFont()) {
  ++Module().liveMarkups;
  // unitFactor_ is still -1 here, so this looks up the environment's factor. A factor that matches
  // no known unit gives code 1.
  const MarkupUnit* unit = UnitByFactor(FactorInUse());
  unit_ = unit ? unit->code : 1;
}

// The body runs while xtext_ and id_ are still alive, so the graph can drop its references to them
// before the members go.
KS_MarkupCommon::~KS_MarkupCommon() {
  DestroyMenus();
  if (MarkupGraph* graph = Graph()) {
    graph->ForgetXText(xtext_.get());
    graph->ForgetUserIds(id_);
  }
  --Module().liveMarkups;
}

// The lock keeps only the shared cell alive, not the graph it points to. Use the result at once
// and do not store it; it is null once the graph has gone.
MarkupGraph* KS_MarkupCommon::Graph() const {
  const std::shared_ptr<MarkupGraph*> graph = graph_.lock();
  return graph ? *graph : nullptr;
}

ks::ComPtr<IKSGraphics> KS_MarkupCommon::Renderer() const { return OrbisLink(control_.Get()).Graphics(); }

// Zero or a negative value means the markup has no factor of its own: -1 gives the environment's
// multiplier, 25.4 gives 25.4.
double KS_MarkupCommon::FactorInUse() const { return unitFactor_ > 0 ? unitFactor_ : Module().unitMultiplier; }

ks::wstring KS_MarkupCommon::UnitSuffixText() const {
  if (!showUnit_) return {};
  return UnitSuffix(FactorInUse());
}

// All refusals come before the first assignment, so a failed call leaves the markup unchanged. A
// missing label_ marks the first initialisation and is tested twice, so the label must not be
// created before the second test. Later calls renew the links and the line colours only.
bool KS_MarkupCommon::CommonInit(IUnknown* graph, IUnknown* control) {
  if (!control || !graph) return false;
  ks::ComPtr<IKS_OrbisPrivate> orbisPrivate;
  if (FAILED(control->QueryInterface(ks::IidOf<IKS_OrbisPrivate>(), orbisPrivate.PutVoid())) || !orbisPrivate)
    return false;
  MarkupGraph* owner = MarkupGraph::FromUnknown(graph);
  if (!owner) return false;
  graph_ = owner->Link();
  control_ = orbisPrivate;
  const OrbisLink orbis(control);
  GL_Color background(0, 0, 0);
  orbis.BackgroundBottomColor(background);
  // The control's defaults apply to a new markup only: a markup initialised
  // again (inserted after it was read or set up) keeps its own.
  if (!label_) {
    orbis.MarkupFontColor(fontColor_);
    orbis.MarkupLabelColor(labelColor_);
    LONG places = decimals_;
    if (orbis.MarkupDecimalPlaces(places)) decimals_ = static_cast<int>(places);
  }
  // The weights add up to 1, so the result stays within 0 to 1 for channels in that range. White
  // gives 1.0 and yellow 0.8, both above 0.7, so the lines turn dark; mid grey gives 0.5 and gets
  // light lines.
  const double brightness = 0.4 * (background.Red() + background.Green()) + 0.2 * background.Blue();
  if (brightness > 0.7) {
    wideLineColor_ = GL_Color(0.3f, 0.3f, 0.5f);
    secondColor_ = GL_Color(0.1f, 0.1f, 0.3f);
  } else {
    wideLineColor_ = GL_Color(0.8f, 0.8f, 1.0f);
    secondColor_ = GL_Color(0.7f, 0.7f, 0.8f);
  }
  alertColor_ = GL_Color(1, 0, 0);
  if (!label_) {
    ks::wstring face = u"Arial";
    LONG height = 14;
    bool bold = false, italic = false;
    orbis.MarkupFontProperties(face, height, bold, italic);
    HDC context = nullptr;
    if (const ks::ComPtr<IKSGraphics> renderer = orbis.Graphics()) renderer->GetHDC(&context);
    InstallOmbraBitmaps();
    const GL_Color text = customFontColor_ ? customFont_ : fontColor_;
    const GL_Color fill = customLabelColor_ ? customLabel_ : labelColor_;
    label_ = std::make_unique<Ombra_Label>(context, face.c_str(), static_cast<int>(height), bold, italic, text, fill);
    CopyFace(font_, ks::wstring_view(face).substr(0, 32));
    font_.lfHeight = height;
    font_.lfWidth = 0;
    // ApplyLabelFont reads fontColor_, so a custom colour has to be stored here or the next font
    // change would lose it.
    fontColor_ = text;
    if (customLabelColor_) labelColor_ = customLabel_;
    // Link, frame and second line may have been set while there was no label to show them; they
    // are passed on now.
    label_->SetLinkLook(hasLink_);
    label_->SetFrameMark(referenceFrame_ != nullptr);
    if (showXLine_) label_->SetSecondLine(xline_.c_str());
  }
  return true;
}

// The flag is raised first, so that the kind's Recompute already finds the markup ready.
void KS_MarkupCommon::MarkReady() {
  ready_ = true;
  Recompute();
}

void KS_MarkupCommon::MarkChanged() {
  changed_ = VelTime::Now();
  changerName_ = LogonName();
}

void KS_MarkupCommon::Notify() {
  if (control_) control_->MarkupUpdated(id_);
}

void KS_MarkupCommon::SetLabelText(ks::wstring_view text) { labelText_ = ks::wstring(text.substr(0, kLabelTextLength - 1)); }

// The text goes in before the box is measured, so the offset centres the new text: a box of 80 by
// 20 is shifted by (-40, -10).
void KS_MarkupCommon::PlaceLabel(const GP_Point<double>& anchor) {
  if (!label_) return;
  label_->SetAnchor(anchor);
  label_->ShowText(labelText_.c_str());
  label_->SetOffset(-(label_->GetBoxWidth() / 2), -(label_->GetBoxHeight() / 2));
  label_->SetProjectedDepth(!stayFront_);
}

void KS_MarkupCommon::SetUserName(ks::wstring_view name) { userId_ = ks::wstring(name); }

bool KS_MarkupCommon::SetUnitCode(int code) {
  const MarkupUnit* unit = UnitByCode(code);
  if (!unit) return false;
  unit_ = unit->code;
  unitFactor_ = unit->factor;
  return true;
}

// A factor of zero or less returns the markup to the environment's unit. An unmatched positive
// factor stays in use although the code becomes 1, so the code alone does not tell the factor.
void KS_MarkupCommon::SetUnitFactor(double factor) {
  unitFactor_ = factor;
  const MarkupUnit* unit = UnitByFactor(FactorInUse());
  unit_ = unit ? unit->code : 1;
}

// True promises a non-null string, which the caller then owns.
bool KS_MarkupCommon::WriteXmlText(BSTR* out) {
  const ks::ComPtr<IKsXmlNode> node = WriteElement();
  if (!node) return false;
  return SUCCEEDED(node->get_xml(out)) && *out;
}

void KS_MarkupCommon::ChangeLabelColor(const GL_Color& colour) {
  labelColor_ = colour;
  if (label_) label_->SetFillColor(colour);
  MarkChanged();
}

void KS_MarkupCommon::ApplyLabelFont() {
  if (!label_) return;
  label_->SetFont(font_);
  label_->SetTextColor(fontColor_);
}

// The tests come before BeginDrawLabel so that each begin is matched by its end. Fully faded,
// hidden or label-less markups cannot be hit.
bool KS_MarkupCommon::HitMarkup(LONG x, LONG y) {
  const ks::ComPtr<IKSGraphics> renderer = Renderer();
  if (!renderer || opacity_ < 0.01f || !visible_ || !label_) return false;
  renderer->BeginDrawLabel();
  const bool hit = label_->HitTest(x, y, 0xFFFF);
  renderer->EndDrawLabel();
  return hit;
}

bool KS_MarkupCommon::HitLabelLink(LONG x, LONG y) {
  const ks::ComPtr<IKSGraphics> renderer = Renderer();
  if (!renderer || !hasLink_ || opacity_ < 0.01f || !visible_ || !label_) return false;
  renderer->BeginDrawLabel();
  const bool hit = label_->HitTest(x, y, 0xFF);
  renderer->EndDrawLabel();
  return hit;
}

void KS_MarkupCommon::ChangeStayFront(bool on) {
  stayFront_ = on;
  if (label_) label_->SetProjectedDepth(!on);
  MarkChanged();
}

void KS_MarkupCommon::ChangeEditable(bool on) {
  editable_ = on;
  MarkChanged();
}

// There are three outcomes. A frame with a non-zero id that is in the scene is attached; one
// outside the scene is refused with false and the old frame stays; a null frame, a failing get_id
// or id 0 detaches and returns true.
bool KS_MarkupCommon::AttachFrame(IKS_ReferenceFrame* frame) {
  LONG id = 0;
  if (frame && SUCCEEDED(frame->get_id(&id)) && id != 0) {
    // Starts as false, so a get_InScene call that fails without writing counts as not in the
    // scene.
    VARIANT_BOOL inScene = VARIANT_FALSE;
    frame->get_InScene(&inScene);
    if (!inScene) return false;
    referenceFrame_ = frame;
    if (label_) label_->SetFrameMark(true);
    MarkChanged();
    return true;
  }
  referenceFrame_ = nullptr;
  if (label_) label_->SetFrameMark(false);
  MarkChanged();
  return true;
}

// Empty text removes the window, other text creates or updates it. Without a control nothing
// happens, and no change is recorded.
void KS_MarkupCommon::SetXText(ks::wstring_view text) {
  if (!control_) return;
  if (text.empty()) {
    if (xtext_) {
      xtext_->Hide();
      // The graph is given the raw pointer while the object still exists; after the reset there
      // would be nothing left to identify it by.
      if (MarkupGraph* graph = Graph()) graph->ForgetXText(xtext_.get());
      xtext_.reset();
    }
  } else if (xtext_) {
    xtext_->SetText(text);
  } else {
    HWND window = nullptr;
    control_->GetWinHandle(&window);
    xtext_ = std::make_shared<Ombra_XText>(window, text);
    xtext_->SetText(text);
  }
  MarkChanged();
}

void KS_MarkupCommon::SetXLine(ks::wstring_view text) {
  showXLine_ = !text.empty();
  xline_ = ks::wstring(text.substr(0, 255));
  if (label_) label_->SetSecondLine(xline_.c_str());
}

void KS_MarkupCommon::SetHref(ks::wstring_view href) {
  href_ = ks::wstring(href);
  hasLink_ = !href_.empty();
  if (label_) label_->SetLinkLook(hasLink_);
}

// The answer says whether there is a link, not whether a page opened: it is true even without a
// control.
bool KS_MarkupCommon::FollowLink() {
  if (!hasLink_) return false;
  if (MarkupGraph* graph = Graph()) graph->HideXText();
  if (control_) {
    VARIANT flags{};
    flags.vt = VT_I4;
    flags.lVal = newWindow_;
    ks::Bstr target{ks::wstring_view(href_)};
    control_->JumpBrowserOn(target, &flags);
  }
  return true;
}

// Text that is not well-formed gives S_FALSE, which SUCCEEDED accepts, so callers must compare
// with S_OK. A missing root or a refusal by the kind's Parse gives E_FAIL. The previous document
// is released first, even if the new text then fails to load.
HRESULT KS_MarkupCommon::ParseXmlText(BSTR text) {
  xmlDocument_ = nullptr;
  HRESULT hr = KsXmlCreateDocument(&xmlDocument_);
  if (FAILED(hr) || !xmlDocument_) return FAILED(hr) ? hr : E_FAIL;
  VARIANT_BOOL ok = VARIANT_FALSE;
  hr = xmlDocument_->loadXML(text, &ok);
  if (FAILED(hr)) return hr;
  if (!ok) return S_FALSE;
  ks::ComPtr<IKsXmlElement> root;
  xmlDocument_->get_documentElement(&root);
  if (!root) return E_FAIL;
  return Parse(root.Get()) ? S_OK : E_FAIL;
}

// Any failure on the way returns the point unconverted, so the caller cannot tell it from a markup
// without a frame. The other three conversions behave alike.
GP_Point<double> KS_MarkupCommon::ToFrame(const GP_Point<double>& p) const {
  if (!referenceFrame_) return p;
  ks::ComPtr<IKS_Point> in, out;
  if (FAILED(ks::CreateInstance(CLSID_KS_Point, &in)) || !in) return p;
  in->set(p.x, p.y, p.z);
  if (FAILED(referenceFrame_->TransformPoint(in.Get(), &out)) || !out) return p;
  GP_Point<double> r;
  out->get_x(&r.x);
  out->get_y(&r.y);
  out->get_z(&r.z);
  return r;
}

GP_Point<double> KS_MarkupCommon::FromFrame(const GP_Point<double>& p) const {
  if (!referenceFrame_) return p;
  ks::ComPtr<IKS_Point> in, out;
  if (FAILED(ks::CreateInstance(CLSID_KS_Point, &in)) || !in) return p;
  in->set(p.x, p.y, p.z);
  if (FAILED(referenceFrame_->AntitransformPoint(in.Get(), &out)) || !out) return p;
  GP_Point<double> r;
  out->get_x(&r.x);
  out->get_y(&r.y);
  out->get_z(&r.z);
  return r;
}

GP_Vector<double> KS_MarkupCommon::ToFrame(const GP_Vector<double>& v) const {
  if (!referenceFrame_) return v;
  ks::ComPtr<IKS_Vector> in, out;
  if (FAILED(ks::CreateInstance(CLSID_KS_Vector, &in)) || !in) return v;
  in->set(v.x, v.y, v.z);
  if (FAILED(referenceFrame_->TransformVector(in.Get(), &out)) || !out) return v;
  GP_Vector<double> r;
  out->get_x(&r.x);
  out->get_y(&r.y);
  out->get_z(&r.z);
  return r;
}

GP_Vector<double> KS_MarkupCommon::FromFrame(const GP_Vector<double>& v) const {
  if (!referenceFrame_) return v;
  ks::ComPtr<IKS_Vector> in, out;
  if (FAILED(ks::CreateInstance(CLSID_KS_Vector, &in)) || !in) return v;
  in->set(v.x, v.y, v.z);
  if (FAILED(referenceFrame_->AntitransformVector(in.Get(), &out)) || !out) return v;
  GP_Vector<double> r;
  out->get_x(&r.x);
  out->get_y(&r.y);
  out->get_z(&r.z);
  return r;
}

// Changes flags and highlight only; the caller decides whether a Recompute follows.
void KS_MarkupCommon::EnterEditing() {
  editing_ = true;
  if (label_) label_->SetHighlighted(true);
  drawable_ = false;
}

void KS_MarkupCommon::LeaveEditing() {
  editing_ = false;
  if (label_) label_->SetHighlighted(false);
  drawable_ = true;
}

void KS_MarkupCommon::EditingThenRecompute(bool on) {
  if (on)
    EnterEditing();
  else
    LeaveEditing();
  Recompute();
}

void KS_MarkupCommon::EditingRecomputedOnEntry(bool on) {
  if (!on) {
    LeaveEditing();
    return;
  }
  EnterEditing();
  Recompute();
}

// Switching off sets drawable_ alone; editing_ and the highlight stay as they were, unlike after
// LeaveEditing.
void KS_MarkupCommon::PlaceByMouse(bool on, bool& placed) {
  placed = !on;
  if (on)
    EnterEditing();
  else
    drawable_ = true;
  Recompute();
}

// Goes through the virtual GoEditingTo, so whatever the kind does at the end of an edit runs too.
bool KS_MarkupCommon::EndEditingOnRelease() {
  if (!control_ || !editing_) return false;
  GoEditingTo(false);
  return true;
}

void KS_MarkupCommon::FollowMouseFrom(GP_Point<double>& position, const GP_Point<double>& at) {
  position = at;
  if (MarkupGraph* graph = Graph()) graph->EditCurrentByMouse();
}

HRESULT KS_MarkupCommon::PlaceLabelAt(GP_Point<double>& position, bool& placed, double x, double y, double z) {
  return ks::Guarded([&] {
    position = GP_Point<double>(x, y, z);
    placed = true;
    // If this throws, the markup has its new position but is not yet marked drawable, and no
    // change is recorded.
    Recompute();
    drawable_ = true;
    MarkChanged();
    return S_OK;
  });
}

// The first match wins, not the nearest, so the order of the points is their priority. A point
// projected to (100.5, 50) is hit from (102, 50), 1.5 pixels away, but not from (103, 50). The
// result is the model point, not the pixel, and a miss leaves x, y and z untouched.
bool KS_MarkupCommon::PickScreenPoint(IKSGraphics* renderer, std::span<const GP_Point<double>> points, LONG sx,
                                      LONG sy, double& x, double& y, double& z) {
  for (const GP_Point<double>& p : points) {
    double px = 0, py = 0, pz = 0;
    renderer->GetScreenCoordinates(p.x, p.y, p.z, &px, &py, &pz);
    if (std::fabs(px - sx) < 2 && std::fabs(py - sy) < 2) {
      x = p.x, y = p.y, z = p.z;
      return true;
    }
  }
  return false;
}

void KS_MarkupCommon::MoveLabelAlongRay(GP_Point<double>& position, const GP_Point<double>& start,
                                        const GP_UnitVector<double>& dir, double& depth, bool& restart,
                                        double factor) {
  if (restart) {
    // Must be measured before position is overwritten. With start (0, 0, 10), position (0, 0, 2)
    // and factor 0.5 the depth is 4, so direction (0, 0, -1) puts the label at (0, 0, 6). Later
    // moves reuse that depth until restart is set again.
    depth = factor * (position - start).Length();
    restart = false;
  }
  position = start + GP_Vector<double>(dir) * depth;
  editing_ = true;
  if (label_) label_->SetHighlighted(true);
  Recompute();
}

}  // namespace ombra
