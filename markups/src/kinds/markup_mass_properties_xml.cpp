// The mass properties' drawing, print and part of the markup element.
#include <algorithm>

#include "markups/src/kinds/markup_mass_properties.h"
#include "markups/src/markup_draw_points.h"
#include "markups/src/markup_text.h"
#include "markups/src/markup_xml_writer.h"
#include "markups/src/orbis_link.h"
#include "viewer3d/ivel_vector_callback.h"

namespace ombra {
namespace {

// The index is the PropertyType value, so the order must stay volume 0, surface 1, centre 2. Parse
// compares against the same spellings, so a name changed here alone would no longer be read back.
constexpr const char16_t* kMassPTypeNames[3] = {u"Volume", u"Surface", u"CenterMass"};

// Succeeds only when exactly count numbers come out of the text. The vector is overwritten on
// failure too, so callers index it only after a true result.
bool ReadMassNumbers(IKsXmlNode* node, size_t count, std::vector<double>& numbers) {
  ks::Bstr text;
  node->get_text(text.Out());
  numbers = ReadNumbers(text.View(), count);
  return numbers.size() == count;
}

// Matches a name with or without the "ks:" prefix, and is case-sensitive. For VOLUME, "ks:VOLUME"
// passes because 9 = 6 + 3 characters and the rest after the prefix is equal.
bool IsMassChild(ks::wstring_view name, ks::wstring_view bare) {
  return name == bare || (name.size() == bare.size() + 3 && name.substr(0, 3) == u"ks:" && name.substr(3) == bare);
}

// The position child of a state's element, if it has one.
bool MassPositionOf(IKsXmlNode* node, GP_Point<double>& p) {
  // The first POSITION child decides: if its text is not three numbers the search ends there. The
  // point is written only on success, so a caller may preset it with a fallback.
  ks::ComPtr<IKsXmlNode> child;
  node->get_firstChild(&child);
  while (child) {
    ks::Bstr name;
    child->get_nodeName(name.Out());
    std::vector<double> n;
    if (IsMassChild(name.View(), u"POSITION")) {
      if (!ReadMassNumbers(child.Get(), 3, n)) return false;
      p = GP_Point<double>(n[0], n[1], n[2]);
      return true;
    }
    ks::ComPtr<IKsXmlNode> next;
    child->get_nextSibling(&next);
    child = std::move(next);
  }
  return false;
}

}  // namespace

// The visibility test comes before BeginDraw, so that every BeginDraw here is matched by an
// EndDraw. With force, an incomplete markup is drawn as far as its flags allow.
void KS_MarkupMassProperties::DrawMarkup(IKSGraphics* renderer, bool force, LONG, LONG, LONG, LONG) {
  if (!Shown(force)) return;
  BeginDraw(renderer);
  if (IsComplete() || force) {
    if (hasNode_ || centreValid_) {
      renderer->SetColor(wideLineColor_.Red(), wideLineColor_.Green(), wideLineColor_.Blue(), opacity_);
      renderer->SetLineWidth(1.0f);
      renderer->BeginPrimitives(KSG_LINES);
      AddModelVertices(renderer, {centre_, position_});
      renderer->EndPrimitives();
    }
    if (computed_) {
      renderer->SetColor(lineColor_.Red(), lineColor_.Green(), lineColor_.Blue(), opacity_);
      DrawPointMarker(renderer, centre_, lineColor_);
      renderer->SetColor(alertColor_.Red(), alertColor_.Green(), alertColor_.Blue(), opacity_);
      // A null last argument sends the taper to the renderer; ScanMarkup calls the same helper
      // with a null renderer and the print engine instead.
      DrawTaper(renderer, centre_, position_, kArrowSize, nullptr);
      DrawLabel(renderer);
    }
  }
  EndDraw(renderer);
}

void KS_MarkupMassProperties::ScanMarkup(IKSGraphics*, bool force, LONG, LONG, LONG, LONG, IUnknown* printEngine) {
  if (!printEngine) return;
  ks::ComPtr<IVel_VectorCallback> sink;
  if (FAILED(printEngine->QueryInterface(IID_IVel_VectorCallback, sink.PutVoid())) || !sink) return;
  // Printing applies the same conditions as DrawMarkup, so both show the leader and taper in the
  // same states.
  if (!Shown(force) || !(IsComplete() || force)) return;
  if (hasNode_ || centreValid_) {
    const double points[6] = {centre_.x, centre_.y, centre_.z, position_.x, position_.y, position_.z};
    const double black[3] = {0, 0, 0};
    sink->AddPolyline(2, points, black, 0, 1);
  }
  if (computed_) DrawTaper(nullptr, centre_, position_, kArrowSize, printEngine);
}

void KS_MarkupMassProperties::WriteXml(MarkupXmlWriter& out) {
  WriteXmlHeader(out, true);
  out.SetAttributeInt("DECIMALS", decimals_);
  out.SetAttribute("SHOWUNIT", showUnit_ ? "true" : "false");
  // The range test keeps the index inside the three names; a type outside 0 to 2 is written as
  // Volume.
  out.SetAttribute("PTYPE", propertyType_ >= 0 && propertyType_ <= 2 ? kMassPTypeNames[propertyType_] : u"Volume");
  ks::Bstr path;
  if (node_) node_->get_Path(path.Out());
  out.BeginElement("GEOMETRY");
  out.SetText(path.Get() ? path.Get() : u"");
  out.EndElement();
  out.BeginElement("POSITION");
  out.SetText(FormatTripleUtf8(position_.x, position_.y, position_.z));
  out.EndElement();
  // Without computed values the element ends after the position, so no stale or zero numbers are
  // saved as results.
  if (!computed_) return;
  out.BeginElement("SURFAREA");
  out.SetText(FormatFixedUtf8(area_, 8));
  out.EndElement();
  out.BeginElement("VOLUME");
  // A volume that is not positive is saved as -1, which Parse does not count as read because it is
  // below 0.00001. The centre is then left out as well.
  out.SetText(volume_ > 0 ? FormatFixedUtf8(volume_, 8) : std::string("-1"));
  out.EndElement();
  if (volume_ > 0) {
    out.BeginElement("CENTERMASS");
    out.SetText(FormatTripleUtf8(centre_.x, centre_.y, centre_.z));
    out.EndElement();
  }
}

bool KS_MarkupMassProperties::Parse(IKsXmlNode* node) {
  // Taken before anything is read, because the fields that IsComplete tests change below.
  const bool wasComplete = IsComplete();
  ParseCommon(node);
  // Limits the decimals to 0 to 6, so 9 becomes 6 and -2 becomes 0. If no number can be read, the
  // current setting stays.
  if (const auto decimals = ReadInt(GetXmlAttributeText(node, u"DECIMALS"))) decimals_ = std::clamp(*decimals, 0, 6);
  showUnit_ = IsFalseText(GetXmlAttributeText(node, u"SHOWUNIT"), false) ? 0 : 1;
  const ks::wstring ptype = Limit(GetXmlAttributeText(node, u"PTYPE"), kAttributeLimit);
  // A missing type means volume, while an unknown word matches no branch and keeps the current
  // type.
  if (ptype.empty() || ptype == u"Volume")
    propertyType_ = kVolume;
  else if (ptype == u"Surface")
    propertyType_ = kSurface;
  else if (ptype == u"CenterMass")
    propertyType_ = kCenterOfMass;
  ks::ComPtr<IKsXmlNode> child;
  node->get_firstChild(&child);
  if (!child) return false;
  bool volumeRead = false, areaRead = false, centreRead = false;
  while (child) {
    ks::Bstr nameText;
    child->get_nodeName(nameText.Out());
    const ks::wstring name = Limit(nameText.View(), kAttributeLimit);
    std::vector<double> n;
    if (IsMassChild(name, u"GEOMETRY")) {
      // The ID attribute wins; the element's text, which is where WriteXml puts the path, is used
      // only when ID is empty.
      ks::wstring path = GetXmlAttributeText(child.Get(), u"ID");
      if (path.empty()) {
        ks::Bstr text;
        child->get_text(text.Out());
        path = ks::wstring(text.View());
      }
      if (!path.empty() && control_) {
        if (ks::ComPtr<IKS_Node> found = OrbisLink(control_.Get()).SceneGetNode(ks::Bstr(path))) {
          node_ = found;
          hasNode_ = true;
        }
      }
    } else if (IsMassChild(name, u"POSITION")) {
      // The comma joins both assignments under the if, so placed_ is set only together with a
      // position that was really read.
      if (ReadMassNumbers(child.Get(), 3, n)) position_ = GP_Point<double>(n[0], n[1], n[2]), placed_ = true;
    } else if (IsMassChild(name, u"VOLUME")) {
      if (ReadMassNumbers(child.Get(), 1, n)) volume_ = n[0], volumeRead = volume_ > 0.00001;
    } else if (IsMassChild(name, u"SURFAREA")) {
      if (ReadMassNumbers(child.Get(), 1, n)) area_ = n[0], areaRead = area_ > 0.00001;
    } else if (name == u"ks:CENTERMASS" || name == u"CENTERMASS" || IsMassChild(name, u"CENTER_OF_MASS")) {
      if (ReadMassNumbers(child.Get(), 3, n)) centre_ = GP_Point<double>(n[0], n[1], n[2]), centreRead = true;
    }
    ks::ComPtr<IKsXmlNode> next;
    child->get_nextSibling(&next);
    child = std::move(next);
  }
  // Without a node the markup can live on a saved centre alone. Area and volume become -1 and the
  // type becomes centre of mass, whatever the element said about them.
  if (!node_) {
    if (!centreRead) return false;
    computed_ = true;
    area_ = -1;
    volume_ = -1;
    centreValid_ = true;
    propertyType_ = kCenterOfMass;
  } else if (volumeRead && areaRead) {
    // Saved numbers are taken over without asking the scene only if volume, area and centre were
    // all read; when just the centre is missing, all values are computed again from the node.
    if (centreRead) {
      centreValid_ = true;
      computed_ = true;
    } else {
      Compute();
    }
  }
  // A label without a saved position starts at the centre.
  if (!placed_) position_ = centre_;
  // The label shows what was read, also for a markup read before it is filed.
  Recompute();
  if (wasComplete) Recompute();
  drawable_ = true;
  editing_ = false;
  deleted_ = false;
  // MixParse falls back on this position when a state has no readable POSITION.
  loadedPosition_ = position_;
  return true;
}

// Moves the label linearly between two states: from x = 2 to x = 10 with t = 0.25 gives 4. The
// common part is mixed even when a state is null, but the position then stays.
bool KS_MarkupMassProperties::MixParse(double t, IKsXmlNode* first, IKsXmlNode* second) {
  MixCommon(t, first, second);
  if (!first || !second) return false;
  GP_Point<double> from = loadedPosition_, to;
  // The result can be ignored, since from already holds the loaded position and is left alone on
  // failure.
  MassPositionOf(first, from);
  if (!MassPositionOf(second, to)) to = loadedPosition_;
  position_ = from + (to - from) * t;
  Recompute();
  return true;
}

}  // namespace ombra
