/*
 * Keeps one stack of looks per instance key and routes the per-instance operations through it.
 * Stack finds or creates the entry for a key, GetAppearance hands out its top record, and the
 * setters, flag tests and copy operations work on that record. A query such as GetRenderFlags can
 * therefore add an entry for a key not seen before.
 */
#include "kernel/src/parts/vantre_basic_element.h"

#include <cstdio>
#include <string>

#include "kernel/src/parts/scene_point_tolerance.h"

namespace {

constexpr uint32_t kDarkestGrey = 0x282828;
constexpr uint32_t kSectionPair = 0x40000 | 0x800;

// No entity colour is darker than the grey 0x282828.
uint32_t LightenDark(uint32_t colour) {
  // The test needs all three channels below 0x28: 0x272727 becomes 0x282828, while 0x000028 stays
  // because its red reaches the limit. Bits 24-31 play no part in the test.
  const bool dark = (colour & 0xFF) < 0x28 && ((colour >> 8) & 0xFF) < 0x28 && ((colour >> 16) & 0xFF) < 0x28;
  return dark ? kDarkestGrey : colour;
}

ks::wstring Decimal(int n) {
  const std::string digits = std::to_string(n);
  return ks::wstring(digits.begin(), digits.end());
}

}  // namespace

VantreBasicElement::~VantreBasicElement() { ReleaseCacheFile(); }

void VantreBasicElement::WriteXml(const ks::wstring& key, int elementId, ks::wstring& out) {
  // A key without an entry gets the defaults here, and 0x703802 contains kShown (0x1000), so it is
  // written as visible.
  const bool shown = (GetAppearance(key).RenderMode & VantreAppearance::kShown) != 0;
  // The start tag is left open after Visible; the closing bracket is not written here.
  out += u"<VantreBasicElement ElementID=\"";
  out += Decimal(elementId);
  out += u"\" Visible=\"";
  out += shown ? u"true" : u"false";
  out += u"\"";
}

void VantreBasicElement::SetPointTolerance(float tolerance) { SetVantreScenePointTolerance(tolerance); }

VantreBBox VantreBasicElement::GetBoundBox(const ks::wstring&, const VantreMatrix&, int, const VantreMatrix&) {
  return VantreBBox();
}

void VantreBasicElement::ReleaseData() { ReleaseCacheFile(); }

void VantreBasicElement::ReleaseCacheFile() {
  cacheFile_.clear();
}

VantreAppearanceStack& VantreBasicElement::Stack(const ks::wstring& key) {
  auto it = appearances_.find(key);
  if (it == appearances_.end()) {
    it = appearances_.emplace(key, VantreAppearanceStack(1)).first;
    // Only the fresh stack is coloured here; existing ones got the colour in SetOwnColour.
    if (hasOwnColour_) it->second.back().External = ownColour_;
  }
  return it->second;
}

void VantreBasicElement::SetOwnColour(uint32_t colour) {
  hasOwnColour_ = true;
  ownColour_ = colour;
  // Records below the top keep their External, so a later pop brings the earlier colour back.
  for (auto& [key, stack] : appearances_) stack.back().External = colour;
}

// The reference stays valid while other keys are added, but not once PopAppearance drops this
// record or RekeyInstance erases the key.
VantreAppearance& VantreBasicElement::GetAppearance(const ks::wstring& key) { return Stack(key).back(); }

size_t VantreBasicElement::StackDepth(const ks::wstring& key) const {
  auto it = appearances_.find(key);
  return it == appearances_.end() ? 0 : it->second.size();
}

void VantreBasicElement::PushAppearance(const ks::wstring& key) {
  auto it = appearances_.find(key);
  if (it == appearances_.end()) {
    // The first push for an unknown key gives depth 1, the second depth 2.
    Stack(key);
    return;
  }
  it->second.push_back(it->second.back());
}

void VantreBasicElement::PopAppearance(const ks::wstring& key) {
  VantreAppearanceStack& stack = Stack(key);
  if (stack.size() > 1) stack.pop_back();
}

void VantreBasicElement::SetTopAppearance(const ks::wstring& key, const VantreAppearance& record) {
  GetAppearance(key) = record;
}

void VantreBasicElement::SetColors(const ks::wstring& key, uint32_t external, uint32_t internal, uint32_t edges,
                                   uint32_t border, uint32_t background, float opacity, uint32_t mask) {
  VantreAppearance& top = GetAppearance(key);
  if (mask & kMaskExternal) top.External = LightenDark(external);
  if (mask & kMaskInternal) top.Internal = LightenDark(internal);
  if (mask & kMaskEdges) top.Edges = LightenDark(edges);
  if (mask & kMaskBorder) top.Border = LightenDark(border);
  if (mask & kMaskBackground) top.Background = LightenDark(background);
  if (mask & kMaskTransparency) top.Transparency = opacity;
}

void VantreBasicElement::SetViewingType(const ks::wstring& key, uint16_t code) {
  GetAppearance(key).ViewingType = code;
}

void VantreBasicElement::AssignRenderFlags(const ks::wstring& key, uint32_t flags) {
  GetAppearance(key).RenderMode = flags;
}

void VantreBasicElement::SetRenderFlags(const ks::wstring& key, uint32_t bits) {
  GetAppearance(key).RenderMode |= bits;
}

void VantreBasicElement::ClearRenderFlags(const ks::wstring& key, uint32_t bits) {
  GetAppearance(key).RenderMode &= ~bits;
}

uint32_t VantreBasicElement::GetRenderFlags(const ks::wstring& key) { return GetAppearance(key).RenderMode; }

// One set bit out of several in the mask is enough to count as set.
bool VantreBasicElement::CheckRenderFlags(const ks::wstring& key, uint32_t bits, int& state) {
  const bool set = (GetRenderFlags(key) & bits) != 0;
  if (state == -1) {
    state = set ? 1 : 0;
    return true;
  }
  return set == (state == 1);
}

bool VantreBasicElement::TestRenderFlagPair(const ks::wstring& key) {
  // Both bits are required: the default 0x703802 has 0x800 but not 0x40000, so it answers false.
  return (GetRenderFlags(key) & kSectionPair) == kSectionPair;
}

void VantreBasicElement::SetTextureName(const ks::wstring& key, const ks::wstring* name) {
  GetAppearance(key).EnvTexture = name ? *name : ks::wstring();
}

void VantreBasicElement::CopyColorsToInstance(const ks::wstring& source, const ks::wstring& destination) {
  const VantreAppearance from = GetAppearance(source);
  // The zeros are placeholders for values the mask leaves out.
  SetColors(destination, from.External, from.Internal, 0, 0, 0, from.Transparency,
            kMaskExternal | kMaskInternal | kMaskTransparency);
}

void VantreBasicElement::RekeyInstance(const ks::wstring& oldKey, const ks::wstring& newKey) {
  if (appearances_.empty()) return;
  auto old = appearances_.find(oldKey);
  if (old == appearances_.end()) {
    Stack(newKey);
    return;
  }
  // Without this exit the erase below would remove the look just stored.
  if (oldKey == newKey) return;
  // The look is copied and the old entry later erased by key, because adding newKey may rehash the
  // map and invalidate the iterator.
  const VantreAppearance current = old->second.back();
  GetAppearance(newKey) = current;
  appearances_.erase(oldKey);
}

void VantreBasicElement::SetSectionPlane(const VantreVector& point, const VantreVector& normal) {
  sectionPoint_ = point;
  sectionNormal_ = normal;
}
