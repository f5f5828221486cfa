// ISceneGraph3 members of the scene cross section (switching it on for the
// whole tree, saving its outlines) and of the model-compare view, which
// shows two versions of a model with one solid and one ghosted look.
#include <cstdio>

#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/scene/com_guard.h"
#include "kernel/src/scene/scene_graph3.h"
#include "platform/gdi/device_context.h"
#include "platform/gdiplus/graphics.h"
#include "utility/vel_com_error.h"
#include "utility/vel_xml_namespace.h"
#include "utility/vel_xml_serializer.h"

using vantre::Guarded;

namespace {

// Render bits of an element cut by its section plane.
constexpr uint32_t kSceneSectionBits = 0x40040;
// Render bits the compare looks replace.
constexpr uint32_t kCompareClearedBits = 0x8C31F;
constexpr uint32_t kSolidBits = 0xC002;
constexpr uint32_t kGhostBits = 0x2;
constexpr uint32_t kGhostEdges = 0x020202;
constexpr uint32_t kSolidMask = 0x23;  // external, internal, transparency
constexpr uint32_t kGhostMask = 0x27;  // and edges

void SetLookColours(VantreNode& node, uint32_t colour, bool solid) {
  if (solid)
    node.SetEntityColors(colour, colour, 0, 0, 0, 1.0f, kSolidMask);
  else
    node.SetEntityColors(colour, colour, kGhostEdges, 0, 0, 0.8f, kGhostMask);
}

void SetLookBits(VantreNode& node, bool solid) { node.ApplyRenderMode(solid ? kSolidBits : kGhostBits); }

}  // namespace

HRESULT CSceneGraph3::EnableSceneCrossSection(VARIANT_BOOL status) {
  return Guarded([&] {
    sceneSection_ = status == VARIANT_TRUE;
    if (sceneSection_)
      root_->ApplyRenderMode(kSceneSectionBits);
    else
      root_->RemoveRenderMode(kSceneSectionBits);
    SceneChanged();
    return S_OK;
  });
}

HRESULT CSceneGraph3::IsSceneCrossSectionEnabled(VARIANT_BOOL* status) {
  if (!status) return E_INVALIDARG;
  *status = sceneSection_ ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

namespace {

// Every part instance with a part, depth first, with its drawing matrix
// (transforms, then explode transforms, from the instance up).
template <class Visit>
void ForEachDrawnInstance(VantreNode& root, Visit&& visit) {
  root.ForEachNode([&](VantreNode& n) {
    VantrePartInstance* instance = AsPartInstance(&n);
    if (!instance || !instance->part()) return;
    VantreMatrix drawing = instance->AccumulatedMatrix(VantreNode::Slot::kTransform);
    drawing.Multiply(instance->AccumulatedMatrix(VantreNode::Slot::kExplode));
    visit(*instance, *instance->part(), drawing);
  });
}

template <class Visit>
void ForEachMesh(VantrePart& part, Visit&& visit) {
  part.ForEachElement([&](VantreBasicElement& e) {
    if (auto* mesh = dynamic_cast<VantreTriMesh*>(&e)) visit(*mesh);
  });
}

// Writes the whole text to a new file; false when any of it failed.
bool WriteText(const std::string& path, const char* mode, const char* text) {
  std::FILE* f = std::fopen(path.c_str(), mode);
  if (!f) return false;
  const bool written = std::fputs(text, f) >= 0;
  return std::fclose(f) == 0 && written;
}

}  // namespace

// The simple outline list: no element kind supplies outline segments of its
// own, so the file holds its header and trailer only. errCode 1 only when
// both reached the file (UTF-8 name).
HRESULT CSceneGraph3::SaveCrossSection(BSTR filename, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  const std::string path = ks::ToUtf8(ks::BstrView(filename));
  const bool header = !path.empty() && WriteText(path, "w", "<?xml version=\"1.0\" ?>\n<CrossSection>\n");
  const bool trailer = header && WriteText(path, "a", "</CrossSection>\n");
  *errCode = trailer ? 1 : 0;
  return S_OK;
}

// result -1 only for a completely written file: the metafile was created,
// every pen and line recorded and the file closed.
HRESULT CSceneGraph3::SaveXSectionEMF(BSTR filename, VARIANT_BOOL* result) {
  if (!result) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  const ks::wstring name(ks::BstrView(filename));
  if (name.empty()) return S_OK;
  return Guarded([&] {
    HDC reference = CreateCompatibleDC(nullptr);
    bool complete = false;
    {
      Gdiplus::Metafile metafile(name.c_str(), reference, Gdiplus::EmfTypeEmfOnly, nullptr,
                                 Gdiplus::MetafileFrameUnitGdi, nullptr);
      if (metafile.GetLastStatus() == Gdiplus::Ok) {
        bool drawn = false;
        {
          Gdiplus::Graphics graphics(&metafile);
          if (graphics.GetLastStatus() == Gdiplus::Ok) {
            graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
            ForEachDrawnInstance(*root_, [&](VantrePartInstance& instance, VantrePart& part, const VantreMatrix& m) {
              ForEachMesh(part, [&](VantreTriMesh& mesh) { mesh.DrawSectionEmf(instance.guidText(), m, graphics); });
            });
            drawn = graphics.GetLastStatus() == Gdiplus::Ok;
          }
        }  // the recording ends and the file is written
        complete = drawn && metafile.GetLastStatus() == Gdiplus::Ok;
      }
    }
    if (reference) DeleteDC(reference);
    *result = complete ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  });
}

// "ks:xSec" (the suite's namespace, INFO "Vantre") holding one "ks:xSecPart"
// (uid, name) per part instance with a part, depth first, each with the
// "ks:segment" texts of its meshes. result -1 only when the file was saved.
HRESULT CSceneGraph3::SaveXSectionXML(BSTR filename, VARIANT_BOOL* result) {
  if (!result) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  const ks::wstring name(ks::BstrView(filename));
  if (name.empty()) return S_OK;
  return Guarded([&] {
    try {
      VelXmlSerializer out(name.c_str());
      if (!out.BeginElement(u"ks:xSec", kVelXmlNamespaceUri)) return S_OK;
      out.SetAttribute(u"xmlns:ks", kVelXmlNamespaceUri);
      out.SetAttribute(u"INFO", u"Vantre");
      ForEachDrawnInstance(*root_, [&](VantrePartInstance& instance, VantrePart& part, const VantreMatrix& m) {
        if (!out.BeginElement(u"ks:xSecPart")) return;
        out.SetAttribute(u"uid", instance.guidText().c_str());
        out.SetAttribute(u"name", instance.name().c_str());
        ForEachMesh(part, [&](VantreTriMesh& mesh) { mesh.WriteSectionXml(instance.guidText(), m, out); });
        out.EndElement();
      });
      out.EndElement();  // saves the file
    } catch (const VelComError&) {
      return S_OK;  // not saved
    }
    *result = VARIANT_TRUE;
    return S_OK;
  });
}

namespace {

// Both nodes get their colours, then both lose the replaced bits, then both
// get their own, so a node compared with itself keeps both looks' bits.
void ApplyPair(VantreNode& oldNode, VantreNode& newNode, bool oldSolid, uint32_t solidColour,
               uint32_t ghostColour) {
  SetLookColours(oldNode, oldSolid ? solidColour : ghostColour, oldSolid);
  SetLookColours(newNode, oldSolid ? ghostColour : solidColour, !oldSolid);
  oldNode.RemoveRenderMode(kCompareClearedBits);
  newNode.RemoveRenderMode(kCompareClearedBits);
  SetLookBits(oldNode, oldSolid);
  SetLookBits(newNode, !oldSolid);
}

}  // namespace

HRESULT CSceneGraph3::ShowMaterial(BSTR originalNode, BSTR newNode, uint32_t solidColour, uint32_t ghostColour,
                                   bool oldSolid, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    *errCode = 0;
    VantreNode* oldNode = FindNode(ks::BstrView(originalNode));
    VantreNode* nextNode = FindNode(ks::BstrView(newNode));
    if (!oldNode || !nextNode) return S_OK;
    if (!comparing_) {  // one saved look per node for the whole compare view
      oldNode->PushVisualProperties();
      nextNode->PushVisualProperties();
      comparing_ = true;
    }
    ApplyPair(*oldNode, *nextNode, oldSolid, solidColour, ghostColour);
    SceneChanged();
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::ShowAddedMaterial(BSTR originalNode, BSTR newNode, ULONG colorMaterial,
                                        ULONG colorUnchMaterial, int* errCode) {
  return ShowMaterial(originalNode, newNode, colorMaterial, colorUnchMaterial, true, errCode);
}

HRESULT CSceneGraph3::ShowRemovedMaterial(BSTR originalNode, BSTR newNode, ULONG colorMaterial,
                                          ULONG colorUnchMaterial, int* errCode) {
  return ShowMaterial(originalNode, newNode, colorMaterial, colorUnchMaterial, false, errCode);
}

HRESULT CSceneGraph3::SetCompareLook(BSTR nodeID, uint32_t colour, bool solid, bool emptyLists, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    *errCode = 0;
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (!node) return S_OK;
    SetLookColours(*node, colour, solid);
    node->RemoveRenderMode(kCompareClearedBits);
    SetLookBits(*node, solid);
    // The removed-material looks show at the next collecting draw.
    if (emptyLists) SceneChanged();
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::SetCompareAddedMaterialAdd(BSTR Node, ULONG colorMaterial, ULONG, int* errCode) {
  return SetCompareLook(Node, colorMaterial, true, true, errCode);
}

HRESULT CSceneGraph3::SetCompareAddedMaterialUnchange(BSTR Node, ULONG, ULONG colorUnchMaterial, int* errCode) {
  return SetCompareLook(Node, colorUnchMaterial, false, true, errCode);
}

HRESULT CSceneGraph3::SetCompareRemovedMaterialAdd(BSTR Node, ULONG, ULONG colorUnchMaterial, int* errCode) {
  return SetCompareLook(Node, colorUnchMaterial, false, false, errCode);
}

HRESULT CSceneGraph3::SetCompareRemovedMaterialUnchange(BSTR Node, ULONG colorMaterial, ULONG, int* errCode) {
  return SetCompareLook(Node, colorMaterial, true, false, errCode);
}

HRESULT CSceneGraph3::ResetFromCompare(BSTR node1, BSTR node2, int* ec) {
  if (!ec) return E_INVALIDARG;
  return Guarded([&] {
    if (comparing_) {
      for (BSTR id : {node1, node2})
        if (VantreNode* node = FindNode(ks::BstrView(id))) node->PopVisualProperties();
      comparing_ = false;
      SceneChanged();
    }
    *ec = 1;
    return S_OK;
  });
}
