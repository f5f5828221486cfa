/*
 * Measures the box of a node, or of two corners read, along the axes of the attached frame, and
 * labels its three extents. ComputeBox fetches the box, PlaceLabels sets a label beside one edge
 * per axis, and Recompute rebuilds the texts, anchors and offsets from both. A label is movable on
 * its own: HitMarkup records which axis was hit, and the mouse methods act on that axis. The set_
 * flags say which labels have a position, and the markup is complete only when all three do.
 */
#include "markups/src/kinds/markup_bound_box.h"

#include <algorithm>
#include <cmath>

#include "markups/src/markup_graph.h"
#include "markups/src/markup_text.h"
#include "markups/src/markup_units.h"
#include "markups/src/module_state.h"
#include "markups/src/orbis_link.h"
#include "platform/com/com.h"
#include "platform/com/com_guard.h"
#include "platform/ui/menu.h"

namespace ombra {
namespace {

// Indexed by axis, in the same order as axisText_ and axisLabel_.
constexpr const char16_t* kBoundBoxPrefixes[] = {u"Dx=", u"Dy=", u"Dz="};

}  // namespace

KS_MarkupBoundBox::KS_MarkupBoundBox() {
  stayFront_ = true;
  MarkChanged();
}

bool KS_MarkupBoundBox::InitMarkup(IUnknown* graph, IUnknown* control, IUnknown*) {
  if (!CommonInit(graph, control)) return false;
  const OrbisLink orbis(control_.Get());
  const ks::ComPtr<IKSGraphics> renderer = orbis.Graphics();
  // The axis labels below are built with the renderer's device context, so there is no going on
  // without it.
  if (!renderer) return false;
  BuildContextMenu(u"Bound-Box");
  ks::wstring face = u"Arial";
  LONG height = 14;
  bool bold = false, italic = false;
  orbis.MarkupFontProperties(face, height, bold, italic);
  // The markup's own colours are the starting values that the control may replace.
  GL_Color text = fontColor_, fill = labelColor_;
  orbis.MarkupFontColor(text);
  orbis.MarkupLabelColor(fill);
  HDC context = nullptr;
  renderer->GetHDC(&context);
  for (auto& label : axisLabel_) {
    label = std::make_unique<Ombra_Label>(context, face.c_str(), static_cast<int>(height), bold, italic, text, fill);
    label->SetFont(font_);
    label->SetLinkLook(hasLink_);
  }
  if (label_) label_->SetFont(font_);
  // After the loop, because both setters pass the colour on to the axis labels, which must exist
  // by then. A custom colour wins over the common one.
  ChangeLabelColor(customLabelColor_ ? customLabel_ : labelColor_);
  SetLabelFontColor(customFontColor_ ? customFont_ : fontColor_);
  MarkReady();
  return true;
}

void KS_MarkupBoundBox::AddMenuItems() {
  BuildUnitMenu();
  InsertMenuW(contextMenu_, 500, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(unitMenu_), u"Units");
}

void KS_MarkupBoundBox::PrepareMenu() { PrepareUnitMenu(); }

// A label being dragged has its set_ flag lowered by GoMouseEditingTo, so the markup counts as
// incomplete for that time.
bool KS_MarkupBoundBox::IsComplete() { return computed_ && HasBox() && set_[0] && set_[1] && set_[2]; }

// Each index picks the minimum (0) or maximum (1) of its axis: Corner(1, 0, 0) is the largest x
// with the smallest y and z. The choice is made in frame coordinates and only then converted back.
GP_Point<double> KS_MarkupBoundBox::Corner(int i, int j, int k) const {
  return FromFrame(GP_Point<double>(i ? frameMax_.x : frameMin_.x, j ? frameMax_.y : frameMin_.y,
                                    k ? frameMax_.z : frameMin_.z));
}

// The edges for X and Y meet at Corner(1, 0, 0), and those for X and Z start at Corner(0, 0, 0).
// PlaceLabels puts its labels beside the middles of these same edges.
void KS_MarkupBoundBox::AxisEdge(int axis, GP_Point<double>& s, GP_Point<double>& t) const {
  if (axis == kAxisX) s = Corner(0, 0, 0), t = Corner(1, 0, 0);
  if (axis == kAxisY) s = Corner(1, 0, 0), t = Corner(1, 1, 0);
  if (axis == kAxisZ) s = Corner(0, 0, 0), t = Corner(0, 0, 1);
}

// The box of the node (or of the corners read), in the frame.
void KS_MarkupBoundBox::ComputeBox() {
  // With neither a node nor both corners there is nothing to measure, and the earlier state stays
  // untouched.
  if (!fromNode_ && !(minRead_ && maxRead_)) return;
  computed_ = false;
  if (fromNode_ && node_) {
    ks::ComPtr<IKS_Point> low, high;
    if (SUCCEEDED(ks::CreateInstance(CLSID_KS_Point, &low)) && SUCCEEDED(ks::CreateInstance(CLSID_KS_Point, &high)) &&
        low && high) {
      // Sentinels left by a node that answers nothing read as an empty box.
      low->set(1, 1, 1);
      high->set(-1, -1, -1);
      // Passing the frame makes the node answer in frame coordinates, which is why the results go
      // into frameMin_ and frameMax_.
      node_->GetMinMax(low.Get(), high.Get(), referenceFrame_.Get());
      GP_Point<double> a, b;
      low->get_x(&a.x), low->get_y(&a.y), low->get_z(&a.z);
      high->get_x(&b.x), high->get_y(&b.y), high->get_z(&b.z);
      // Untouched sentinels fail on all three axes, 1 against -1, so the previous frame box is
      // kept.
      if (a.x <= b.x || a.y <= b.y || a.z <= b.z) {
        frameMin_ = a;
        frameMax_ = b;
      }
      worldMin_ = FromFrame(frameMin_);
      worldMax_ = FromFrame(frameMax_);
    }
    node_->Deselect();
    geometryFromNode_ = true;
  } else if (minRead_ && maxRead_) {
    // Corners that were read are already in frame coordinates; only the world copies need
    // refreshing.
    worldMin_ = FromFrame(frameMin_);
    worldMax_ = FromFrame(frameMax_);
    geometryFromNode_ = false;
  }
  // Has to be raised before Recompute, which returns at once while it is false.
  computed_ = true;
  drawable_ = true;
  Recompute();
}

void KS_MarkupBoundBox::PlaceLabels(bool force) {
  // Labels of a box that does not come from a node keep the positions they were given.
  if (!fromNode_) return;
  const GP_Point<double>& a = frameMin_;
  const GP_Point<double>& b = frameMax_;
  if (!set_[kAxisX] || force) {
    // The gap is a tenth of the box's diagonal in the XY plane. A box from the origin to (30, 40,
    // 10) has d = 50, so the X label goes to (15, 0, -5).
    const double d = std::hypot(b.x - a.x, b.y - a.y);
    position_[kAxisX] = FromFrame(GP_Point<double>((a.x + b.x) / 2, a.y, a.z - 0.1 * d));
    set_[kAxisX] = true;
  }
  if (!set_[kAxisY] || force) {
    // The Y and Z labels take the diagonal in the YZ plane instead and move along x, outward from
    // the box on opposite sides.
    const double d = std::hypot(b.z - a.z, b.y - a.y);
    position_[kAxisY] = FromFrame(GP_Point<double>(b.x + 0.1 * d, (a.y + b.y) / 2, a.z));
    set_[kAxisY] = true;
  }
  if (!set_[kAxisZ] || force) {
    const double d = std::hypot(b.z - a.z, b.y - a.y);
    position_[kAxisZ] = FromFrame(GP_Point<double>(a.x - 0.1 * d, a.y, (a.z + b.z) / 2));
    set_[kAxisZ] = true;
  }
  loadedPosition_ = position_;
  Recompute();
}

void KS_MarkupBoundBox::Recompute() {
  if (!computed_) return;
  if (unitFactor_ <= 0) unitFactor_ = Module().unitMultiplier;
  const MarkupUnit* unit = UnitByFactor(unitFactor_);
  // The code follows from the factor, with 1 standing in when no unit has that factor.
  unit_ = unit ? unit->code : 1;
  const int decimals = std::clamp(decimals_, 0, 6);
  // Extents come from the frame box, so attaching a rotated frame can change all three numbers.
  const double extent[3] = {frameMax_.x - frameMin_.x, frameMax_.y - frameMin_.y, frameMax_.z - frameMin_.z};
  for (int axis = 0; axis < 3; ++axis) {
    ks::wstring number = FormatFixed(extent[axis] / unitFactor_, decimals);
    // "%4.Nf": at least four characters, padded on the left.
    if (number.size() < 4) number.insert(0, 4 - number.size(), u' ');
    axisText_[axis] = ks::wstring(kBoundBoxPrefixes[axis]) + number + UnitSuffixText();
    if (Ombra_Label* label = axisLabel_[axis].get()) {
      // A label may not exist before InitMarkup has built it; the text in axisText_ is kept all
      // the same.
      label->SetAnchor(position_[axis]);
      label->ShowText(axisText_[axis].c_str());
      // Half the width and height back from the anchor centres the label on its position. ShowText
      // comes first so that the size belongs to the new text.
      label->SetOffset(-(label->GetBoxWidth() / 2), -(label->GetBoxHeight() / 2));
      label->SetProjectedDepth(!stayFront_);
    }
  }
  const GP_Point<double>& a = frameMin_;
  const GP_Point<double>& b = frameMax_;
  // Each offset is the vector from the middle of the labelled edge to the label; ExtendLimits
  // relies on these.
  offset_[kAxisX] = position_[kAxisX] - FromFrame(GP_Point<double>((a.x + b.x) / 2, a.y, a.z));
  offset_[kAxisY] = position_[kAxisY] - FromFrame(GP_Point<double>(b.x, (a.y + b.y) / 2, a.z));
  offset_[kAxisZ] = position_[kAxisZ] - FromFrame(GP_Point<double>(a.x, a.y, (a.z + b.z) / 2));
  SetLabelText(u"[" + axisText_[0] + u"][" + axisText_[1] + u"][" + axisText_[2] + u"]");
}

void KS_MarkupBoundBox::MarkFrames() {
  for (auto& label : axisLabel_)
    if (label) label->SetFrameMark(referenceFrame_ != nullptr);
}

// Fetches the node's box again, for instance after the frame has moved. A markup without a node
// has nothing to fetch and is left alone.
void KS_MarkupBoundBox::RecomputeIfRelative() {
  if (!node_) return;
  ks::Bstr xml;
  // A node that can no longer describe itself is let go. The box and texts last computed stay, and
  // later calls return at the first test.
  if (FAILED(node_->GetAssemblyXML(xml.Out())) || xml.View().empty()) {
    node_ = nullptr;
    fromNode_ = false;
    return;
  }
  if (referenceFrame_) {
    // Starts as true, so a call that writes nothing keeps the frame.
    VARIANT_BOOL inScene = VARIANT_TRUE;
    referenceFrame_->get_InScene(&inScene);
    if (!inScene) referenceFrame_ = nullptr;
  }
  // After the scene test above, so that a dropped frame also loses its mark on the labels.
  MarkFrames();
  ComputeBox();
  // With a frame all labels are placed anew, including those moved by hand, as the edges may have
  // turned. Without one only missing labels are placed.
  PlaceLabels(referenceFrame_ != nullptr);
}

void KS_MarkupBoundBox::ChangeLabelColor(const GL_Color& colour) {
  labelColor_ = colour;
  if (label_) label_->SetFillColor(colour);
  for (auto& label : axisLabel_)
    if (label) label->SetFillColor(colour);
}

void KS_MarkupBoundBox::SetLabelFontColor(const GL_Color& colour) {
  fontColor_ = colour;
  if (label_) label_->SetTextColor(colour);
  for (auto& label : axisLabel_)
    if (label) label->SetTextColor(colour);
}

void KS_MarkupBoundBox::ApplyLabelFont() {
  // The base call below does not know the three axis labels, so they are updated here.
  for (auto& label : axisLabel_)
    if (label) label->SetFont(font_), label->SetTextColor(fontColor_);
  KS_MarkupCommon::ApplyLabelFont();
}

bool KS_MarkupBoundBox::HitMarkup(LONG x, LONG y) {
  const ks::ComPtr<IKSGraphics> renderer = Renderer();
  if (!renderer || opacity_ < 0.01f || !visible_) return false;
  renderer->BeginDrawLabel();
  int hit = -1;
  // Stops at the first label hit, so where labels overlap X goes before Y and Y before Z.
  for (int axis = 0; axis < 3 && hit < 0; ++axis)
    if (axisLabel_[axis] && axisLabel_[axis]->HitTest(x, y, 0xFFFF)) hit = axis;
  // Reached on a hit and on a miss alike, since the loop has no early return; it must always pair
  // with BeginDrawLabel.
  renderer->EndDrawLabel();
  if (hit < 0) return false;
  // The mouse methods move and highlight this axis. After a miss the earlier value stays.
  edited_ = hit;
  return true;
}

bool KS_MarkupBoundBox::PickMarkupPoint(IKSGraphics* renderer, LONG sx, LONG sy, double& x, double& y, double& z) {
  if (!ready_ || !IsComplete() || !renderer) return false;
  // Each row chooses minimum (0) or maximum (1) per axis, and the rows come in pairs of opposite
  // corners.
  static constexpr int kOrder[8][3] = {{0, 0, 0}, {1, 1, 1}, {0, 1, 0}, {1, 0, 1},
                                       {0, 0, 1}, {1, 1, 0}, {1, 0, 0}, {0, 1, 1}};
  std::array<GP_Point<double>, 8> corners;
  for (size_t i = 0; i < corners.size(); ++i) {
    const int* c = kOrder[i];
    corners[i] = GP_Point<double>(c[0] ? worldMax_.x : worldMin_.x, c[1] ? worldMax_.y : worldMin_.y,
                                  c[2] ? worldMax_.z : worldMin_.z);
  }
  return PickScreenPoint(renderer, corners, sx, sy, x, y, z);
}

void KS_MarkupBoundBox::ExtendLimits(GP_Point<double>& min, GP_Point<double>& max) {
  // Before completion a label may have no position, and its offset would stretch the limits for
  // nothing.
  if (!IsComplete()) return;
  const GP_Point<double>& w0 = worldMin_;
  const GP_Point<double>& w1 = worldMax_;
  auto lower = [&](const GP_Point<double>& p) {
    min.x = std::min(min.x, p.x), min.y = std::min(min.y, p.y), min.z = std::min(min.z, p.z);
  };
  auto raise = [&](const GP_Point<double>& p) {
    max.x = std::max(max.x, p.x), max.y = std::max(max.y, p.y), max.z = std::max(max.z, p.z);
  };
  lower(w0);
  raise(w1);
  // An offset can point either way along an axis, so the shifted point is tried against both
  // limits.
  lower(w0 + offset_[kAxisX]);
  raise(w0 + offset_[kAxisX]);
  lower(w0 + offset_[kAxisY]);
  raise(GP_Point<double>(w1.x, w0.y, w0.z) + offset_[kAxisY]);
  lower(w0 + offset_[kAxisZ]);
  raise(w0 + offset_[kAxisZ]);
  const GP_Point<double> far(w1.x + offset_[kAxisX].x, w1.y + offset_[kAxisY].y, w1.z + offset_[kAxisZ].z);
  lower(far);
  raise(far);
}

// Placing and editing.

void KS_MarkupBoundBox::TakeNode(IKS_Node* node) {
  node_ = node;
  // Has to precede ComputeBox and PlaceLabels, which both test it.
  fromNode_ = true;
  ComputeBox();
  // Lowered after the new box is known, so that PlaceLabels replaces every position left over from
  // an earlier node.
  set_ = {false, false, false};
  PlaceLabels(false);
  ShowParsed();
}

bool KS_MarkupBoundBox::BeginAutocomplete() {
  if (!control_) return false;
  // An existing box is kept and only the labels start over; picking a part is requested only when
  // there is none.
  if (HasBox()) {
    set_ = {false, false, false};
    PlaceLabels(false);
    Recompute();
    drawable_ = true;
    editing_ = false;
    deleted_ = false;
    return true;
  }
  node_ = nullptr;
  return OrbisLink(control_.Get()).PickingType(u"Parts");
}

bool KS_MarkupBoundBox::EvPick(LONG id) {
  // An id of -1 is turned away before the control is asked for a node.
  if (id == -1 || !control_) return false;
  const ks::ComPtr<IKS_Node> node = OrbisLink(control_.Get()).PickGetNode();
  if (!node) return false;
  TakeNode(node.Get());
  return true;
}

bool KS_MarkupBoundBox::EvMouseMoveRay(const GP_Point<double>& start, const GP_UnitVector<double>& dir) {
  if (!ready_) return false;
  if (edited_ < 0 || edited_ > 2) return false;
  double& depth = Module().boundBoxLabelDepth;
  // The first move of a drag measures how far the label is from the ray's start; later moves reuse
  // that distance. With the start at the origin and the label at (3, 0, 4) the depth is 5, so a
  // ray along z puts the label at (0, 0, 5). The depth is held in the module, not in this markup.
  if (restartDepth_) {
    depth = (position_[edited_] - start).Length();
    restartDepth_ = false;
  }
  position_[edited_] = start + GP_Vector<double>(dir) * depth;
  // EvLButtonUp acts only while this is true, so a release after a move ends the edit.
  editing_ = true;
  Recompute();
  return true;
}

bool KS_MarkupBoundBox::EvRButtonDown(LONG x, LONG y) {
  if (!IsComplete()) return false;
  int command = 0;
  TrackContextMenu(x, y, command);
  // The menu may have changed the unit or other settings, so the texts and ticks are refreshed
  // whatever was chosen.
  Recompute();
  PrepareMenu();
  return true;
}

bool KS_MarkupBoundBox::EvLButtonUp(LONG, LONG) {
  if (!editing_) return false;
  GoEditing(VARIANT_FALSE);
  return true;
}

void KS_MarkupBoundBox::GoMouseEditingTo(bool on) {
  Ombra_Label* label = edited_ >= 0 && edited_ <= 2 ? axisLabel_[edited_].get() : nullptr;
  if (on) {
    // Makes the next ray move measure the depth from the label's current position, so it does not
    // jump to the distance of an earlier drag.
    restartDepth_ = true;
    editing_ = true;
    if (label) label->SetHighlighted(true);
    // Lowering the flag makes IsComplete false during the drag; switching off raises it again.
    if (edited_ >= 0 && edited_ <= 2) set_[edited_] = false;
    drawable_ = false;
  } else {
    drawable_ = true;
    if (label) label->SetHighlighted(false);
    if (edited_ >= 0 && edited_ <= 2) set_[edited_] = true;
  }
}

void KS_MarkupBoundBox::GoEditingTo(bool on) {
  if (on) {
    editing_ = true;
    drawable_ = false;
    Recompute();
    return;
  }
  editing_ = false;
  // edited_ is tested before it is used as an index, since it need not name an axis.
  if (HasBox() && edited_ >= 0 && edited_ <= 2) {
    if (axisLabel_[edited_]) axisLabel_[edited_]->SetHighlighted(false);
    set_[edited_] = true;
  }
  drawable_ = true;
}

// Automation.

HRESULT KS_MarkupBoundBox::get_text(BSTR* value) {
  return KindOutText(value, u"[" + axisText_[0] + u"][" + axisText_[1] + u"][" + axisText_[2] + u"]");
}

HRESULT KS_MarkupBoundBox::get_unit(BSTR* value) { return KindOutText(value, UnitSuffixText()); }

HRESULT KS_MarkupBoundBox::put_unit(BSTR value) {
  return ks::Guarded([&] {
    // A name that matches no unit keeps the present one and still returns S_OK.
    if (const MarkupUnit* unit = UnitByXmlName(Limit(ks::BstrView(value), kAttributeLimit))) SetUnitCode(unit->code);
    Recompute();
    MarkChanged();
    return S_OK;
  });
}

HRESULT KS_MarkupBoundBox::get_XPositionX(double* value) { return KindOutDouble(value, position_[0].x); }
HRESULT KS_MarkupBoundBox::get_XPositionY(double* value) { return KindOutDouble(value, position_[0].y); }
HRESULT KS_MarkupBoundBox::get_XPositionZ(double* value) { return KindOutDouble(value, position_[0].z); }
HRESULT KS_MarkupBoundBox::get_YPositionX(double* value) { return KindOutDouble(value, position_[1].x); }
HRESULT KS_MarkupBoundBox::get_YPositionY(double* value) { return KindOutDouble(value, position_[1].y); }
HRESULT KS_MarkupBoundBox::get_YPositionZ(double* value) { return KindOutDouble(value, position_[1].z); }
HRESULT KS_MarkupBoundBox::get_ZPositionX(double* value) { return KindOutDouble(value, position_[2].x); }
HRESULT KS_MarkupBoundBox::get_ZPositionY(double* value) { return KindOutDouble(value, position_[2].y); }
HRESULT KS_MarkupBoundBox::get_ZPositionZ(double* value) { return KindOutDouble(value, position_[2].z); }

HRESULT KS_MarkupBoundBox::get_node(IUnknown** node) {
  if (!node) return E_POINTER;
  *node = nullptr;
  // The caller receives a reference of its own to release, or null with S_OK when there is no
  // node.
  if (node_) node_->QueryInterface(ks::IidOf<IUnknown>(), reinterpret_cast<void**>(node));
  return S_OK;
}

// Holds only for the present node: TakeNode lowers all the flags and places the labels itself, so
// positions have to be set after SetNode. Before there is a box, the position is stored and
// Recompute does nothing.
void KS_MarkupBoundBox::SetLabelPosition(int axis, double x, double y, double z) {
  position_[axis] = GP_Point<double>(x, y, z);
  set_[axis] = true;
  Recompute();
  MarkChanged();
}

// The general position call stands for the X label; Y and Z have calls of their own.
HRESULT KS_MarkupBoundBox::SetPosition(double x, double y, double z) { return SetXPosition(x, y, z); }

HRESULT KS_MarkupBoundBox::SetXPosition(double x, double y, double z) {
  // The comma runs the void call first and then makes S_OK the lambda's result.
  return ks::Guarded([&] { return SetLabelPosition(kAxisX, x, y, z), S_OK; });
}

HRESULT KS_MarkupBoundBox::SetYPosition(double x, double y, double z) {
  return ks::Guarded([&] { return SetLabelPosition(kAxisY, x, y, z), S_OK; });
}

HRESULT KS_MarkupBoundBox::SetZPosition(double x, double y, double z) {
  return ks::Guarded([&] { return SetLabelPosition(kAxisZ, x, y, z), S_OK; });
}

HRESULT KS_MarkupBoundBox::SetNode(IUnknown* node) {
  return ks::Guarded([&] {
    ks::ComPtr<IKS_Node> scene;
    if (node) node->QueryInterface(ks::IidOf<IKS_Node>(), scene.PutVoid());
    // Null, or an object that is not a scene node, leaves the current node and box in place, and
    // the call still returns S_OK.
    if (scene) {
      TakeNode(scene.Get());
      if (unitFactor_ <= 0) unitFactor_ = Module().unitMultiplier;
    }
    MarkChanged();
    return S_OK;
  });
}

HRESULT KS_MarkupBoundBox::SetColor(double r, double g, double b) {
  return ks::Guarded([&] {
    // The base version is named explicitly because this class has its own ChangeLabelColor. The
    // second call then hands the resulting labelColor_ to the axis labels.
    KS_MarkupCommon::ChangeLabelColor(GL_Color(float(r), float(g), float(b)));
    ChangeLabelColor(labelColor_);
    return S_OK;
  });
}

HRESULT KS_MarkupBoundBox::get_Relative(VARIANT_BOOL* value) {
  if (!value) return E_POINTER;
  *value = VARIANT_TRUE;
  return S_OK;
}

HRESULT KS_MarkupBoundBox::GetReferenceFrame(IDispatch** frame) {
  if (!frame) return E_POINTER;
  *frame = nullptr;
  // On success the frame comes with a reference the caller must release.
  if (referenceFrame_) referenceFrame_->QueryInterface(ks::IidOf<IDispatch>(), reinterpret_cast<void**>(frame));
  return S_OK;
}

}  // namespace ombra
