// ISceneGraph3::LoadSGStatusFromOXXmlScene: applies the part states the
// viewer keeps in its scene XML. Every PART element in the suite namespace
// directly under the given node names a node by its path and may set its
// visibility (HIDE), the opacity of its parts (TRANSPARENCY) and its
// drawing style (SHADING). Attribute names are exact; keyword values are
// compared without case; numbers are read the same in every locale.
#include <cctype>
#include <charconv>
#include <string>

#include "kernel/src/scene/com_guard.h"
#include "kernel/src/scene/scene_graph3.h"
#include "platform/xml/dom.h"
#include "utility/vel_xml_namespace.h"

using vantre::Guarded;

namespace {

constexpr uint32_t kShownBit = 0x1000;
constexpr uint32_t kStyleBits = 0x0008C31F;

struct ShadingKeyword {
  const char* name;
  uint32_t bits;
  const char16_t* texture;  // environment texture, or null
};

constexpr ShadingKeyword kShadings[] = {
    {"normal", 0x2, nullptr},          {"smooth", 0x2, nullptr},
    {"wireframes", 0x4, nullptr},      {"trianglemesh", 0x8, nullptr},
    {"hiddenlines", 0x10, nullptr},    {"dots", 0x100, nullptr},
    {"shadededges", 0xC002, nullptr},  {"flatshading", 0x1, nullptr},
    {"shiny", 0x200, u"KSDefault"},    {"surfaceanalysis", 0x200, u"KSStripes"},
    {"reflective", 0x200, u"KSReflective"},
};

bool SameWithoutCase(ks::wstring_view text, const char* keyword) {
  size_t i = 0;
  for (; keyword[i]; ++i) {
    if (i >= text.size() || text[i] > 0x7F ||
        std::tolower(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(keyword[i]))
      return false;
  }
  return i == text.size();
}

// Leading white space, then the longest decimal number; 0 when none (as
// the C runtime's conversion answers), whatever the process locale.
float ParseOpacity(ks::wstring_view text) {
  size_t start = 0;
  while (start < text.size() && (text[start] == u' ' || (text[start] >= u'\t' && text[start] <= u'\r'))) ++start;
  std::string ascii;
  for (size_t i = start; i < text.size() && text[i] < 0x80; ++i) ascii += static_cast<char>(text[i]);
  if (!ascii.empty() && ascii[0] == '+') ascii.erase(0, 1);
  double value = 0.0;
  std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  return static_cast<float>(value);
}

struct PartState {
  ks::wstring path, hide, shading, transparency;
};

// The element's attributes; the last of a repeated name counts.
HRESULT ReadPartState(IKsXmlNode& node, PartState& state) {
  ks::ComPtr<IKsXmlElement> element;
  HRESULT hr = node.QueryInterface(ks::IidOf<IKsXmlElement>(), element.PutVoid());
  if (FAILED(hr)) return hr;
  LONG count = 0;
  if (FAILED(hr = element->get_attributeCount(&count))) return hr;
  for (LONG i = 0; i < count; ++i) {
    ks::Bstr name, value;
    if (FAILED(hr = element->getAttributeAt(i, name.Out(), value.Out()))) return hr;
    const ks::wstring_view n = ks::BstrView(name);
    ks::wstring v(ks::BstrView(value));
    if (n == u"PATH") state.path = std::move(v);
    else if (n == u"HIDE") state.hide = std::move(v);
    else if (n == u"SHADING") state.shading = std::move(v);
    else if (n == u"TRANSPARENCY") state.transparency = std::move(v);
  }
  return S_OK;
}

void SetEnvironmentTexture(VantreNode& node, const ks::wstring& name) {
  node.ForEachNode([&](VantreNode& n) {
    if (VantrePartInstance* pi = AsPartInstance(&n); pi && pi->part()) pi->part()->SetEnvTexture(pi->guidText(), name);
  });
}

void ApplyShading(VantreNode& node, ks::wstring_view keyword) {
  if (SameWithoutCase(keyword, "hide")) {
    node.RemoveRenderMode(kShownBit);
    return;
  }
  for (const ShadingKeyword& k : kShadings) {
    if (!SameWithoutCase(keyword, k.name)) continue;
    node.RemoveRenderMode(kStyleBits);
    if (k.texture) SetEnvironmentTexture(node, k.texture);
    node.ApplyRenderMode(k.bits);
    return;
  }
}

}  // namespace

HRESULT CSceneGraph3::LoadSGStatusFromOXXmlScene(IUnknown* domNodeIU, VARIANT_BOOL* result) {
  if (result) *result = VARIANT_FALSE;
  if (!domNodeIU) return E_POINTER;
  return Guarded([&] {
    ks::ComPtr<IKsXmlNode> dom;
    HRESULT hr = domNodeIU->QueryInterface(ks::IidOf<IKsXmlNode>(), dom.PutVoid());
    if (FAILED(hr)) return hr;
    // "./ks:PART" with ks bound to the suite namespace, written so that it
    // needs no prefix binding on the caller's document.
    const ks::wstring query = ks::wstring(u"./*[local-name()='PART' and namespace-uri()='") + kVelXmlNamespaceUri +
                              u"']";
    ks::ComPtr<IKsXmlNodeList> parts;
    if (FAILED(hr = dom->selectNodes(ks::Bstr(query), parts.Put()))) return hr;
    LONG count = 0;
    if (FAILED(hr = parts->get_length(&count))) return hr;
    bool changed = false;
    for (LONG i = 0; i < count; ++i) {
      ks::ComPtr<IKsXmlNode> item;
      if (FAILED(hr = parts->get_item(i, item.Put()))) return hr;
      PartState state;
      if (FAILED(hr = ReadPartState(*item, state))) return hr;
      if (state.path.empty()) continue;
      ks::Bstr guid;
      int err = 0;
      GetNodeGUIDFromPath(ks::Bstr(state.path), guid.Out(), &err);
      VantreNode* node = err == 1 ? FindNode(ks::BstrView(guid)) : nullptr;
      if (!node) continue;
      if (SameWithoutCase(state.hide, "true")) node->RemoveRenderMode(kShownBit);
      else if (SameWithoutCase(state.hide, "false")) node->ApplyRenderMode(kShownBit);
      if (!state.transparency.empty())
        node->SetEntityColors(0, 0, 0, 0, 0, ParseOpacity(state.transparency), VantreBasicElement::kMaskTransparency);
      if (!state.shading.empty()) ApplyShading(*node, state.shading);
      changed = true;
    }
    if (changed) SceneChanged();
    if (result) *result = VARIANT_TRUE;
    return S_OK;
  });
}
