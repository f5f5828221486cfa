// The node object's looks: colours, transparency, display modes with their
// environment textures, element kinds, visibility, section membership and
// status, highlight, and the events and command records they raise.
#include <algorithm>
#include <cstdio>

#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/scene/src/scene_values.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/objects/ks_node.h"

namespace {

// The union of the bits in kDisplayModes and kSmoothMode (0x1F, 0x300, 0xC000 and 0x80000), so one
// removal clears whichever mode was set. A mode with a new bit must widen this mask, or that bit
// would outlive a switch to another mode.
constexpr ULONG kDisplayModeMask = 0x8C31F;
constexpr ULONG kShownBit = 0x1000;
constexpr ULONG kCutBit = 0x800;
// kCutBit together with 0x40. Cutting sets both, uncutting clears only kCutBit, and the queries
// test only kCutBit.
constexpr ULONG kSectionBits = 0x840;
constexpr ULONG kHighlightBit = 0x80;

// One display mode: the number scripts pass, the name written to the command record, the
// render-mode bits to set, and the environment texture, null for a mode that sets none.
struct NodeDisplayMode {
  SHORT mode;
  const char* name;
  ULONG bits;
  const char16_t* texture;
};
// Every other mode is "Smooth" (0x2); mode 0 hides.
constexpr NodeDisplayMode kDisplayModes[] = {
    {0, "Hide", 0, nullptr},
    {2, "WireFrames", 0x4, nullptr},
    {3, "TriangleMesh", 0x8, nullptr},
    {4, "HiddenLines", 0x10, nullptr},
    {5, "Dots", 0x100, nullptr},
    {6, "ShadedEdges", 0xC002, nullptr},
    {8, "FlatShading", 0x1, nullptr},
    {11, "Shiny", 0x200, u"KSDefault"},
    {12, "SurfaceAnalysis", 0x200, u"KSStripes"},
    {13, "ColorPerVertex", 0x80000, nullptr},
    {14, "Reflective", 0x200, u"KSReflective"},
};
constexpr NodeDisplayMode kSmoothMode = {1, "Smooth", 0x2, nullptr};

// The result refers to a constant with static lifetime, so callers may keep it. A number outside
// the table, such as 1, 7 or -3, gets the smooth entry.
const NodeDisplayMode& DisplayModeOf(SHORT mode) {
  for (const NodeDisplayMode& m : kDisplayModes)
    if (m.mode == mode) return m;
  return kSmoothMode;
}

// The render-mode bit of element kinds 1 (point sets), 2 (polylines) and
// 3 (triangle meshes); 0 for any other kind.
ULONG EntityKindBit(LONG kind) {
  switch (kind) {
    case 1: return 0x400000;
    case 2: return 0x200000;
    case 3: return 0x100000;
    default: return 0;
  }
}

// Caps each channel at 1: (1.5, 0.5, 1) becomes (1, 0.5, 1).
GL_Color ClampedColor(float r, float g, float b) {
  return GL_Color(std::min(r, 1.0f), std::min(g, 1.0f), std::min(b, 1.0f));
}

// Shared tail of the six colour getters, holding their null check; a getter has already run
// LoadLooks by the time a null pointer is refused.
HRESULT NodeLookRead(float value, float* out) {
  if (!out) return E_POINTER;
  *out = value;
  return S_OK;
}

}  // namespace

// Asks the kernel on each call, unlike the cached shadingFlags_, so it reflects changes made
// through other node objects too.
ULONG KS_Node::RenderMode() const {
  OX_SceneGraph3* scene = Scene();
  return scene ? scene->GetEntityRenderMode(Guid(), element_ != 0 ? element_ : 1) : OX_SceneGraph3::kDefaultRenderMode;
}

// --- colours ---------------------------------------------------------------------

HRESULT KS_Node::get_ExtColorBlue(float* value) {
  LoadLooks();
  return NodeLookRead(external_.Blue(), value);
}
HRESULT KS_Node::get_ExtColorGreen(float* value) {
  LoadLooks();
  return NodeLookRead(external_.Green(), value);
}
HRESULT KS_Node::get_ExtColorRed(float* value) {
  LoadLooks();
  return NodeLookRead(external_.Red(), value);
}
HRESULT KS_Node::get_IntColorBlue(float* value) {
  LoadLooks();
  return NodeLookRead(internal_.Blue(), value);
}
HRESULT KS_Node::get_IntColorGreen(float* value) {
  LoadLooks();
  return NodeLookRead(internal_.Green(), value);
}
HRESULT KS_Node::get_IntColorRed(float* value) {
  LoadLooks();
  return NodeLookRead(internal_.Red(), value);
}

HRESULT KS_Node::SetExtColor(float r, float g, float b) {
  // Loaded before the write: a load still pending would run at the next getter and could replace
  // the colour cached here.
  LoadLooks();
  external_ = ClampedColor(r, g, b);
  // The cached colour changes even without a scene, so the getters return it; the kernel call and
  // the event need the scene.
  if (OX_SceneGraph3* scene = Scene()) {
    scene->SetExternalColor(Guid(), element_, external_);
    FirePartChanged();
  }
  return S_OK;
}

HRESULT KS_Node::SetIntColor(float r, float g, float b) {
  LoadLooks();
  internal_ = ClampedColor(r, g, b);
  if (OX_SceneGraph3* scene = Scene()) {
    scene->SetInternalColor(Guid(), element_, internal_);
    FirePartChanged();
  }
  return S_OK;
}

HRESULT KS_Node::SetXSectionColor(float r, float g, float b) {
  section_ = ClampedColor(r, g, b);
  if (OX_SceneGraph3* scene = Scene()) {
    scene->SetBorderColor(Guid(), element_, section_);
    FirePartChanged();
  }
  return S_OK;
}

HRESULT KS_Node::GetXSectionColorIntRGB(LONG* r, LONG* g, LONG* b) {
  if (!r || !g || !b) return E_POINTER;
  // Red sits in the low byte, then green, then blue: a packed 0x0080FF gives r 255, g 128, b 0.
  const ULONG packed = orbis3d::PackColor(section_);
  *r = static_cast<LONG>(packed & 0xFF);
  *g = static_cast<LONG>((packed >> 8) & 0xFF);
  *b = static_cast<LONG>((packed >> 16) & 0xFF);
  return S_OK;
}

// --- transparency ------------------------------------------------------------------

HRESULT KS_Node::get_Transparency(float* value) {
  if (!value) return E_POINTER;
  *value = 0;
  // Element 0 is read through element 1, while SetTransparency passes element 0 on as it is.
  // Without a scene the zero set above is the answer.
  if (OX_SceneGraph3* scene = Scene()) scene->GetTransparency(Guid(), element_ != 0 ? element_ : 1, *value);
  return S_OK;
}

HRESULT KS_Node::SetTransparency(float value) {
  OX_SceneGraph3* scene = Scene();
  if (!scene) return S_OK;
  // Values up to 0.05 snap to 0 and the top is 0.95: 0.03 gives 0, 0.5 stays, 1.0 gives 0.95.
  const float t = value <= 0.05f ? 0.0f : std::min(value, 0.95f);
  scene->SetTransparency(Guid(), element_, t);
  return S_OK;
}

// --- display mode --------------------------------------------------------------------

HRESULT KS_Node::get_ShadingMode(SHORT* mode) {
  if (!mode) return E_POINTER;
  LoadLooks();
  *mode = static_cast<SHORT>(shadingMode_);
  return S_OK;
}

HRESULT KS_Node::SetShadingMode(SHORT mode) {
  Orbis* control = Control();
  OX_SceneGraph3* scene = Scene();
  // Scene() is null when the control is gone, so this one test also covers the uses of control
  // below.
  if (!scene) return S_OK;
  const NodeDisplayMode& look = DisplayModeOf(mode);
  LoadLooks();
  // The number is kept as passed, not as matched: mode 7 draws and is recorded as "Smooth" but
  // reads back as 7.
  shadingMode_ = mode;
  scene->ClearRootHighlight();
  // The old mode's bits go first, since modes would otherwise add up: from 6 to 2, 0xC002 is
  // cleared before 0x4 is set.
  scene->RemoveEntityRenderMode(Guid(), element_, kDisplayModeMask, true);
  if (mode == 0) {
    scene->RemoveEntityRenderMode(Guid(), element_, kShownBit, true);
  } else {
    if (mode == 4) control->TurnGradientBackgroundOff();
    // Modes 11, 12 and 14 share bit 0x200 and differ only in this texture.
    if (look.texture) scene->SetEnvtexture(Guid(), element_, look.texture, false);
    scene->ApplyEntityRenderMode(Guid(), element_, look.bits, true);
  }
  control->Redraw(true, 0);
  // Read back after the bits have changed, so the cached flags hold what the kernel now reports.
  shadingFlags_ = RenderMode();
  control->RecordCommand(id_, "SHADING", look.name);
  FirePartChanged();
  return S_OK;
}

// Answers the cached flags without asking the kernel, so a call to Hide in between does not show
// here.
HRESULT KS_Node::get_ShadingFlags(ULONG* flags) {
  if (!flags) return E_POINTER;
  *flags = shadingFlags_;
  return S_OK;
}

HRESULT KS_Node::put_ShadingFlags(ULONG flags) {
  shadingFlags_ = flags;
  return S_OK;
}

// --- visibility -----------------------------------------------------------------------

HRESULT KS_Node::Hide(VARIANT_BOOL hide) {
  Orbis* control = Control();
  OX_SceneGraph3* scene = Scene();
  // Asks for a scene and a GUID, not for a kernel id, so a node whose id is -1 can still be hidden
  // or shown.
  if (!scene || !HasGuid()) return S_OK;
  // Only VARIANT_TRUE (-1) hides; any other value, 1 included, shows the node.
  const bool hidden = hide == VARIANT_TRUE;
  if (hidden) {
    scene->RemoveEntityRenderMode(Guid(), element_, kShownBit, true);
  } else {
    scene->ApplyEntityRenderMode(Guid(), element_, kShownBit, true);
  }
  control->RecordCommand(id_, "HIDE", hidden ? "true" : "false");
  FirePartChanged();
  control->Redraw(true, 63);
  return S_OK;
}

// Tests a single render mode, where GetVisibilityStatus looks over the subtree. An unbound node or
// one without a GUID counts as not hidden.
HRESULT KS_Node::IsHidden(VARIANT_BOOL* hidden) {
  if (!hidden) return E_POINTER;
  *hidden = Bound() && HasGuid() && (RenderMode() & kShownBit) == 0 ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// 1 or 0 when the bit agrees over the node (an element: its own bit), -1
// when the subtree is mixed or the kernel cannot tell.
int KS_Node::BitOverNode(ULONG bit) const {
  // An element has no subtree, so this path never answers -1; without a scene it tests the
  // kernel's default mode.
  if (element_ != 0) return (RenderMode() & bit) != 0 ? 1 : 0;
  int value = 0;
  OX_SceneGraph3* scene = Scene();
  if (!scene || !scene->CheckNodeRenderModeFlag(Guid(), bit, value)) return -1;
  return value == 1 ? 1 : 0;
}

HRESULT KS_Node::GetVisibilityStatus(KS_VisibilityStatus* status) {
  if (!status) return E_POINTER;
  // An unresolved node takes the same -1 as a mixed subtree and so reports partial visibility.
  const int shown = Resolved() ? BitOverNode(kShownBit) : -1;
  *status = shown == -1 ? ksPartialVisibility : shown == 1 ? ksVisible : ksHidden;
  return S_OK;
}

// --- cross-section -------------------------------------------------------------------------

HRESULT KS_Node::SetXSection(VARIANT_BOOL cut) {
  // Resolved() implies a live control, which the redraw at the end relies on.
  OX_SceneGraph3* scene = Resolved() ? Scene() : nullptr;
  if (!scene) return S_OK;
  // The section widget and its menu item come with the section tools.
  if (cut == VARIANT_TRUE) {
    scene->ApplyEntityRenderMode(Guid(), element_, kSectionBits, false);
  } else {
    scene->RemoveEntityRenderMode(Guid(), element_, kCutBit, false);
  }
  FirePartChanged();
  Control()->Redraw(true, 0);
  return S_OK;
}

HRESULT KS_Node::GetXSection(VARIANT_BOOL* cut) {
  if (!cut) return E_POINTER;
  *cut = Resolved() && (RenderMode() & kCutBit) != 0 ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT KS_Node::GetXSectionStatus(KS_XSectionStatus* status) {
  if (!status) return E_POINTER;
  // As with visibility, unresolved and mixed nodes both report ksPartial.
  const int cut = Resolved() ? BitOverNode(kCutBit) : -1;
  *status = cut == -1 ? ksPartial : cut == 1 ? ksMaterialCut : ksMaterialShown;
  return S_OK;
}

// --- element kinds and highlight ---------------------------------------------------------

HRESULT KS_Node::SetDisplayEntityes(LONG entityType, VARIANT_BOOL show) {
  OX_SceneGraph3* scene = Scene();
  if (!scene || !HasGuid()) return S_OK;
  // An unknown kind yields bit 0 and changes no render mode, but the part event below is still
  // raised.
  if (const ULONG bit = EntityKindBit(entityType)) {
    if (show == VARIANT_TRUE) {
      scene->ApplyEntityRenderMode(Guid(), element_, bit, true);
    } else {
      scene->RemoveEntityRenderMode(Guid(), element_, bit, true);
    }
  }
  FirePartChanged();
  return S_OK;
}

HRESULT KS_Node::GetDisplayEntityes(LONG entityType, VARIANT_BOOL* shown) {
  if (!shown) return E_POINTER;
  *shown = VARIANT_TRUE;
  const ULONG bit = EntityKindBit(entityType);
  if (!bit || !Bound() || !HasGuid()) return S_OK;
  // Only a definite 0 answers FALSE; a mixed subtree (-1) keeps the TRUE set above, as do unknown
  // kinds and unbound nodes.
  if (BitOverNode(bit) == 0) *shown = VARIANT_FALSE;
  return S_OK;
}

HRESULT KS_Node::Hilight(VARIANT_BOOL on) {
  Orbis* control = Control();
  OX_SceneGraph3* scene = Scene();
  if (!scene) return S_OK;
  if (on == VARIANT_TRUE) {
    scene->ApplyEntityRenderMode(Guid(), element_, kHighlightBit, true);
  } else {
    scene->RemoveEntityRenderMode(Guid(), element_, kHighlightBit, true);
  }
  // Listeners get the caller's value unchanged, after the kernel's bit has been updated. No redraw
  // is requested here.
  control->Events().Fire_HilightedPart(Guid(), element_, on);
  return S_OK;
}
