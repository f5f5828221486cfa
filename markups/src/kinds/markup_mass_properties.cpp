/*
 * Measures the volume, surface area and centre of mass of scene nodes and shows one of them as a
 * label. Compute measures the node held in node_ from scratch, while AddNode adds a further node
 * to the totals; computed_ records that a measurement has been made, and the automation getters
 * measure first when it is false. A volume_ or area_ of -1 means not available, which Recompute
 * shows as N/A. Stored values stay in model units, and the unit factor is applied when the text is
 * built. A pick goes through SetNode to Compute and then lets the label follow the mouse.
 */
#include "markups/src/kinds/markup_mass_properties.h"

#include <algorithm>
#include <array>

#include "markups/src/markup_graph.h"
#include "markups/src/markup_text.h"
#include "markups/src/markup_units.h"
#include "markups/src/module_state.h"
#include "markups/src/orbis_link.h"
#include "platform/base/wstr.h"
#include "platform/com/com.h"
#include "platform/com/com_guard.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/menu.h"

namespace ombra {
namespace {

// "%4.Nf": at least four characters, padded on the left.
ks::wstring MassNumber(double value, int decimals) {
  ks::wstring text = FormatFixed(value, decimals);
  // Short text is filled up and longer text is never cut: 5 without decimals gets three leading
  // spaces, while 12.50 stays as it is.
  if (text.size() < 4) text.insert(0, 4 - text.size(), u' ');
  return text;
}

// A null object or one that is not a point yields the default GP_Point, so callers need no error
// path of their own.
GP_Point<double> MassXyz(IUnknown* unknown) {
  GP_Point<double> p;
  ks::ComPtr<IKS_Point> point;
  if (unknown) unknown->QueryInterface(ks::IidOf<IKS_Point>(), point.PutVoid());
  if (point) point->get_x(&p.x), point->get_y(&p.y), point->get_z(&p.z);
  return p;
}

// Ignores case for the letters a to z alone; other characters, such as braces, must match exactly.
// The length test also keeps the loop inside b.
bool SameGuidText(ks::wstring_view a, ks::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'a' && x <= u'z') x = char16_t(x - u'a' + u'A');
    if (y >= u'a' && y <= u'z') y = char16_t(y - u'a' + u'A');
    if (x != y) return false;
  }
  return true;
}

// Shows the wait cursor while it lives.
class MassWaitCursor {
 public:
  // Keeps the cursor that was showing, so the destructor can put it back on whichever path the
  // measuring method returns.
  MassWaitCursor() : previous_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
  ~MassWaitCursor() { SetCursor(previous_); }
  // A copy would restore the cursor a second time, perhaps while the original still has work to
  // do.
  MassWaitCursor(const MassWaitCursor&) = delete;
  MassWaitCursor& operator=(const MassWaitCursor&) = delete;

 private:
  HCURSOR previous_;
};

}  // namespace

KS_MarkupMassProperties::KS_MarkupMassProperties() {
  labelColor_ = Module().markupColors[2];
  stayFront_ = true;
  MarkChanged();
}

bool KS_MarkupMassProperties::InitMarkup(IUnknown* graph, IUnknown* control, IUnknown*) {
  if (!CommonInit(graph, control)) return false;
  BuildContextMenu(u"Mass Properties");
  // Totals gathered by AddNode before this call set computed_ and are kept; an unconditional
  // Compute would replace them with the measures of node_ alone.
  if (!computed_) Compute();
  MarkReady();
  return true;
}

void KS_MarkupMassProperties::AddMenuItems() {
  // Creates unitMenu_ before its handle is inserted below. The ids 210, 220 and 230 are mapped to
  // property types in EvRButtonDown.
  BuildUnitMenu();
  InsertMenuW(contextMenu_, 10, MF_BYPOSITION | MF_STRING, 210, u"Volume");
  InsertMenuW(contextMenu_, 20, MF_BYPOSITION | MF_STRING, 220, u"Surface Area");
  InsertMenuW(contextMenu_, 21, MF_BYPOSITION | MF_STRING, 230, u"Center Of Mass");
  InsertMenuW(contextMenu_, 30, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
  InsertMenuW(contextMenu_, 500, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(unitMenu_), u"Units");
}

void KS_MarkupMassProperties::PrepareMenu() { PrepareUnitMenu(); }

int KS_MarkupMassProperties::PrecisionLevel() const {
  const MarkupGraph* graph = Graph();
  // Without a graph the level is 1, which also makes the precision in AddNode exactly 1.
  return graph ? graph->VolumePrecision() : 1;
}

// On failure middle is left untouched, so callers that pass centre_ keep its earlier value.
bool KS_MarkupMassProperties::BoxMiddle(IKS_Node* node, GP_Point<double>& middle) const {
  if (!node) return false;
  ks::ComPtr<IDispatch> low, high;
  if (FAILED(node->get_MinPoint(low.Put())) || FAILED(node->get_MaxPoint(high.Put())) || !low || !high) return false;
  middle = GP_Point<double>::Middle(MassXyz(low.Get()), MassXyz(high.Get()));
  return true;
}

// Looks for a point on the node's own mesh by casting rays from the given point along both senses
// of each axis. The first direction that meets this node wins, even if a later one would hit
// nearer.
bool KS_MarkupMassProperties::MeshPoint(const GP_Point<double>& from, GP_Point<double>& hit) const {
  if (!control_ || !node_) return false;
  ks::Bstr guid;
  LONG element = 0;
  if (FAILED(node_->GetPermanentID(guid.Out(), &element))) return false;
  const OrbisLink orbis(control_.Get());
  static constexpr double kDirections[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const auto& d : kDirections) {
    ks::ComPtr<IKS_Point> start;
    ks::ComPtr<IKS_Vector> direction;
    if (FAILED(ks::CreateInstance(CLSID_KS_Point, &start)) || FAILED(ks::CreateInstance(CLSID_KS_Vector, &direction)) ||
        !start || !direction)
      return false;
    start->set(from.x, from.y, from.z);
    direction->set(d[0], d[1], d[2]);
    GP_Point<double> at;
    ks::ComPtr<IKS_Node> found;
    // A miss, like a hit on another node, just moves on to the next direction.
    if (!orbis.SceneIntersectWithRay(start.Get(), direction.Get(), at, found) || !found) continue;
    ks::Bstr foundGuid;
    LONG foundElement = -1;
    if (FAILED(found->GetPermanentID(foundGuid.Out(), &foundElement))) continue;
    // A node is identified by the GUID and the element number together, so both must agree.
    if (foundElement == element && SameGuidText(foundGuid.View(), guid.View())) {
      hit = at;
      return true;
    }
  }
  return false;
}

// Measures node_ anew and discards earlier results. Without a node it returns with computed_ still
// false, so a later request tries again.
void KS_MarkupMassProperties::Compute() {
  computed_ = false;
  centreValid_ = false;
  if (!hasNode_ || !node_) return;
  // Created after the early return, so the wait cursor appears just when there is something to
  // measure.
  const MassWaitCursor wait;
  double area = 0;
  // A failed call and an area of zero are both stored as -1, which the label shows as N/A.
  area_ = SUCCEEDED(node_->GetSurfaceArea(&area)) && area > 0 ? area : -1;
  const double precision = PrecisionLevel();
  KS_NodeType type = ksNodeTypeError;
  node_->get_NodeType(&type);
  if (type == ksTriangleMesh) {
    // A triangle mesh is given no volume here. centre_ becomes the middle of its box, moved onto
    // the mesh if a ray finds it; centreValid_ stays false, so the label gives no centre of mass,
    // but centre_ still serves as the start for placing and as the pick point.
    volume_ = -1;
    GP_Point<double> middle;
    if (BoxMiddle(node_.Get(), middle)) {
      centre_ = middle;
      GP_Point<double> hit;
      if (MeshPoint(middle, hit)) centre_ = hit;
    }
  } else if (type != ksPolyline && type != ksPointset) {
    double volume = 0;
    // Written as !(volume > 0) so that a NaN is refused along with zero and negative values. The
    // box middle then stands in for the centre and the label switches to the surface area.
    if (FAILED(node_->GetVolume(precision, &volume)) || !(volume > 0)) {
      volume_ = -1;
      BoxMiddle(node_.Get(), centre_);
      centreValid_ = true;
      propertyType_ = kSurface;
    } else {
      volume_ = volume;
      ks::ComPtr<IDispatch> centre;
      if (FAILED(node_->GetCenterOfMass(precision, centre.Put())) || !centre) {
        // Without its centre the volume is given up too, and the label reads N/A for both.
        volume_ = -1;
      } else {
        centre_ = MassXyz(centre.Get());
        centreValid_ = true;
      }
    }
  }
  // Set even when single measures failed, so that the getters do not repeat a costly measurement
  // with the same outcome.
  computed_ = true;
}

// The centre is weighted by volume whenever the markup already holds a
// valid centre of a positive volume; a markup without one takes the new
// centre as it is (a real centre at the origin counts as a centre).
void KS_MarkupMassProperties::AddNode(IKS_Node* node) {
  if (!node) return;
  // The first node becomes the one the markup holds; later ones contribute to the totals without
  // replacing it.
  if (!node_) node_ = node;
  // Has to be taken before the lines below clear centreValid_ and before volume_ becomes the new
  // total.
  const bool weigh = hasNode_ && centreValid_ && volume_ > 0;
  hasNode_ = true;
  computed_ = false;
  centreValid_ = false;
  const MassWaitCursor wait;
  double area = 0;
  const bool areaOk = SUCCEEDED(node->GetSurfaceArea(&area));
  // An area of -1 persists: once one node has failed, further nodes cannot turn the total into a
  // partial sum. Otherwise 10 and 5 give 15.
  area_ = areaOk && area_ >= 0 && area_ + area > 0 ? area_ + area : -1;
  // Flattens the precision level for several nodes: 1 stays 1, 3 becomes 1.4 and 6 becomes 2,
  // where Compute uses the level itself.
  const double precision = PrecisionLevel() * 0.2 + 0.8;
  // Turns the -1 marker into 0, so that it is not added to the sum as a volume.
  const double previous = volume_ > 0 ? volume_ : 0;
  double volume = 0;
  if (FAILED(node->GetVolume(precision, &volume)) || !(previous + volume > 0)) {
    volume_ = -1;
    BoxMiddle(node_.Get(), centre_);
    centreValid_ = true;
    propertyType_ = kSurface;
  } else {
    volume_ = previous + volume;
    ks::ComPtr<IDispatch> centre;
    if (FAILED(node->GetCenterOfMass(precision, centre.Put())) || !centre) {
      volume_ = -1;
    } else {
      const GP_Point<double> c = MassXyz(centre.Get());
      if (!weigh) {
        centre_ = c;
      } else {
        // The share of the earlier nodes in the new total, which is above zero here. With 2 before
        // and 6 added, w is 0.25, so centres at x = 0 and x = 4 combine to 0.75 * 4 + 0.25 * 0 =
        // 3.
        const double w = previous / volume_;
        centre_ = GP_Point<double>((1 - w) * c.x + w * centre_.x, (1 - w) * c.y + w * centre_.y,
                                   (1 - w) * c.z + w * centre_.z);
      }
      centreValid_ = true;
    }
  }
  computed_ = true;
}

void KS_MarkupMassProperties::Recompute() {
  // The factor divides all the measures below, so it must be positive before they are formatted.
  if (unitFactor_ <= 0) unitFactor_ = Module().unitMultiplier;
  const MarkupUnit* unit = UnitByFactor(unitFactor_);
  unit_ = unit ? unit->code : 1;
  const double f = unitFactor_;
  const int decimals = std::clamp(decimals_, 0, 6);
  ks::wstring text;
  switch (propertyType_) {
    case kVolume:
      // A volume is divided by the cube of the factor, an area by its square and a coordinate by
      // the factor itself: with factor 10, a volume of 5000 shows as 5 and an area of 500 also as
      // 5.
      text = volume_ > 0 ? u"Volume = " + MassNumber(volume_ / (f * f * f), decimals) : ks::wstring(u"Volume = N/A ");
      text += UnitSuffixText() + u"\u00B3";
      break;
    case kSurface:
      text = area_ > 0 ? u"Surface = " + MassNumber(area_ / (f * f), decimals) + u" " : ks::wstring(u"Surface = N/A ");
      text += UnitSuffixText() + u"\u00B2";
      break;
    case kCenterOfMass:
      text = centreValid_ ? u"Center Of Mass = [" + MassNumber(centre_.x / f, decimals) + u"," +
                                MassNumber(centre_.y / f, decimals) + u"," + MassNumber(centre_.z / f, decimals) + u"]"
                          : ks::wstring(u"Center Of Mass = N/A ");
      text += UnitSuffixText();
      break;
    default:
      // SetPType accepts any number, and one outside the three known types leaves the present text
      // standing.
      text = labelText_;
      break;
  }
  SetLabelText(text);
  if (label_) {
    label_->SetAnchor(position_);
    label_->ShowText(labelText_.c_str());
    label_->SetOffset(-(label_->GetBoxWidth() / 2), 0);
    label_->SetProjectedDepth(!stayFront_);
  }
}

bool KS_MarkupMassProperties::PickMarkupPoint(IKSGraphics* renderer, LONG sx, LONG sy, double& x, double& y,
                                              double& z) {
  if (!ready_ || !computed_ || !renderer) return false;
  return PickScreenPoint(renderer, std::array{centre_}, sx, sy, x, y, z);
}

void KS_MarkupMassProperties::ExtendLimits(GP_Point<double>& min, GP_Point<double>& max) {
  auto include = [&](const GP_Point<double>& p) {
    min.x = std::min(min.x, p.x), min.y = std::min(min.y, p.y), min.z = std::min(min.z, p.z);
    max.x = std::max(max.x, p.x), max.y = std::max(max.y, p.y), max.z = std::max(max.z, p.z);
  };
  include(position_);
  // The centre counts when there is a positive volume; for a surface or a mesh the box grows by
  // the label position alone.
  if (volume_ > 0) include(centre_);
}

// Placing.

void KS_MarkupMassProperties::StartPlacing() {
  // A label that already has its place is not sent back to the centre.
  if (placed_) return;
  FollowMouseFrom(position_, centre_);
}

bool KS_MarkupMassProperties::BeginAutocomplete() {
  const OrbisLink orbis(control_.Get());
  if (!orbis) return false;
  if (hasNode_) {
    // Measuring comes first because StartPlacing starts the label at centre_.
    if (!computed_) Compute();
    StartPlacing();
    return true;
  }
  node_ = nullptr;
  orbis.PickingType(u"Parts");
  return true;
}

bool KS_MarkupMassProperties::EvPick(LONG id) {
  if (id == -1) return false;
  const OrbisLink orbis(control_.Get());
  if (!orbis) return false;
  const ks::ComPtr<IKS_Node> node = orbis.PickGetNode();
  // Measures at once, so centre_ is up to date when StartPlacing uses it below.
  SetNode(node.Get());
  if (!node_) return false;
  node_->Deselect();
  StartPlacing();
  return true;
}

bool KS_MarkupMassProperties::EvMouseMoveRay(const GP_Point<double>& start, const GP_UnitVector<double>& dir) {
  if (!ready_ || placed_ || lockPosition_) return false;
  // The distance from the ray's start is kept, so the label swings around that point and gets
  // neither nearer nor farther.
  const double d = (position_ - start).Length();
  position_ = start + GP_Vector<double>(dir) * d;
  editing_ = true;
  if (label_) label_->SetHighlighted(true);
  Recompute();
  return true;
}

bool KS_MarkupMassProperties::EvRButtonDown(LONG x, LONG y) {
  if (!IsComplete()) return false;
  int command = 0;
  if (!TrackContextMenu(x, y, command)) {
    // Commands other than the three properties give -1, which leaves the property type alone.
    const int type = command == 210 ? kVolume : command == 220 ? kSurface : command == 230 ? kCenterOfMass : -1;
    if (type >= 0) {
      propertyType_ = type;
      if (control_) control_->MarkupComplete(GetUnknown());
    }
  }
  Recompute();
  return true;
}

bool KS_MarkupMassProperties::EvLButtonUp(LONG, LONG) {
  if (!control_) return false;
  return EndPlacingOnRelease(placed_);
}

void KS_MarkupMassProperties::GoMouseEditingTo(bool on) { PlaceByMouse(on, placed_); }

void KS_MarkupMassProperties::GoEditingTo(bool on) {
  // Ending the editing fixes the label, provided a node has been measured; otherwise the markup
  // stays unplaced.
  if (!on && hasNode_ && computed_) placed_ = true;
  EditingThenRecompute(on);
}

// Automation.

HRESULT KS_MarkupMassProperties::get_text(BSTR* value) { return KindOutText(value, labelText_); }

HRESULT KS_MarkupMassProperties::get_PositionX(double* value) { return KindOutDouble(value, position_.x); }
HRESULT KS_MarkupMassProperties::get_PositionY(double* value) { return KindOutDouble(value, position_.y); }
HRESULT KS_MarkupMassProperties::get_PositionZ(double* value) { return KindOutDouble(value, position_.z); }

HRESULT KS_MarkupMassProperties::get_node(IUnknown** node) {
  if (!node) return E_POINTER;
  *node = nullptr;
  if (node_) node_->QueryInterface(ks::IidOf<IUnknown>(), reinterpret_cast<void**>(node));
  return S_OK;
}

HRESULT KS_MarkupMassProperties::SetPosition(double x, double y, double z) {
  return ks::Guarded([&] {
    position_ = GP_Point<double>(x, y, z);
    placed_ = true;
    // The offset is taken from the centre, so it relies on centre_ as last measured.
    labelOffset_ = position_ - centre_;
    Recompute();
    drawable_ = true;
    MarkChanged();
    return S_OK;
  });
}

HRESULT KS_MarkupMassProperties::SetNode(IUnknown* node) {
  return ks::Guarded([&] {
    ks::ComPtr<IKS_Node> scene;
    if (node) node->QueryInterface(ks::IidOf<IKS_Node>(), scene.PutVoid());
    // An object without the IKS_Node interface is ignored: the former node and its measures stay,
    // and the call still returns S_OK. An accepted node replaces totals built up by AddNode.
    if (scene) {
      node_ = scene;
      hasNode_ = true;
      Compute();
    }
    MarkChanged();
    return S_OK;
  });
}

HRESULT KS_MarkupMassProperties::SetPType(LONG type) {
  propertyType_ = static_cast<int>(type);
  MarkChanged();
  Recompute();
  return S_OK;
}

HRESULT KS_MarkupMassProperties::GetPType(LONG* type) {
  if (!type) return E_POINTER;
  *type = propertyType_;
  return S_OK;
}

HRESULT KS_MarkupMassProperties::get_Relative(VARIANT_BOOL* value) {
  if (!value) return E_POINTER;
  *value = VARIANT_FALSE;
  return S_OK;
}

// The markup measures in world coordinates only: a frame is refused.
HRESULT KS_MarkupMassProperties::SetReferenceFrame(IDispatch*, VARIANT_BOOL* ok) {
  if (ok) *ok = VARIANT_FALSE;
  return S_OK;
}

HRESULT KS_MarkupMassProperties::GetReferenceFrame(IDispatch** frame) {
  if (!frame) return E_POINTER;
  *frame = nullptr;
  return S_OK;
}

// Measures on first need, then answers from the stored value. The result is -1 when no volume
// could be found, so callers must test the number and not just the HRESULT.
HRESULT KS_MarkupMassProperties::ComputeVolume(double* volume) {
  if (!volume) return E_POINTER;
  if (!computed_) Compute();
  return KindOutDouble(volume, volume_);
}

HRESULT KS_MarkupMassProperties::ComputeSurfaceArea(double* area) {
  if (!area) return E_POINTER;
  if (!computed_) Compute();
  return KindOutDouble(area, area_);
}

HRESULT KS_MarkupMassProperties::ComputeCenterofMassX(double* x) {
  if (!x) return E_POINTER;
  if (!computed_) Compute();
  // This may be the middle of the node's box rather than a centre of mass, when no volume could be
  // measured.
  return KindOutDouble(x, centre_.x);
}

HRESULT KS_MarkupMassProperties::ComputeCenterofMassY(double* y) {
  if (!y) return E_POINTER;
  if (!computed_) Compute();
  return KindOutDouble(y, centre_.y);
}

HRESULT KS_MarkupMassProperties::ComputeCenterofMassZ(double* z) {
  if (!z) return E_POINTER;
  if (!computed_) Compute();
  return KindOutDouble(z, centre_.z);
}

HRESULT KS_MarkupMassProperties::ComputeMultiNodeProperties(IUnknown* node) {
  return ks::Guarded([&] {
    ks::ComPtr<IKS_Node> scene;
    if (node) node->QueryInterface(ks::IidOf<IKS_Node>(), scene.PutVoid());
    // Adds to the totals where SetNode would start afresh, so passing the same node twice counts
    // it twice.
    if (scene) AddNode(scene.Get());
    return S_OK;
  });
}

}  // namespace ombra
