// The blocks of a scene description that belong to other objects: the free
// metadata (held as read), the markups (handed to the markup graph), the PMI
// (handed to the control's 3D space) and the reference frames. A block whose
// module cannot take it whole is kept as a copy, written back unchanged by
// the scene writer, with one log line: nothing of the document is lost.
#include <array>

#include "import/sdk3d/sdk3d_ids.h"
#include "import/sdk3d/sdk3d_interfaces.h"
#include "markups/iks_markup.h"
#include "markups/imarkup_graph.h"
#include "markups/ombra_ids.h"
#include "platform/com/activation.h"
#include "pmi/iks_pmi.h"
#include "pmi/pmi_ids.h"
#include "utility/vel_log.h"
#include "viewer3d/iks_reference_frame.h"
#include "viewer3d/scene/ox_loading_context.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/frames/ks_reference_frame.h"
#include "viewer3d/src/ox_3d_directory.h"

namespace {

constexpr LONG kHandOverBadScene = static_cast<LONG>(0xC0040258);
constexpr size_t kHandOverMaxPath = 260;

ks::wstring HandOverName(IKsXmlNode* node) {
  ks::Bstr name;
  node->get_nodeName(name.Out());
  return ks::wstring(ks::BstrView(name.Get()));
}

ks::wstring HandOverAttribute(IKsXmlNode* node, const WCHAR* name) {
  ks::ComPtr<IKsXmlElement> element;
  if (FAILED(node->QueryInterface(ks::IidOf<IKsXmlElement>(), element.PutVoid())) || !element) return ks::wstring();
  ks::Bstr value;
  if (element->getAttribute(ks::Bstr(name), value.Out()) != S_OK) return ks::wstring();
  return ks::wstring(ks::BstrView(value.Get()));
}

// The element children of `parent` in document order.
std::vector<ks::ComPtr<IKsXmlNode>> HandOverElements(IKsXmlNode* parent) {
  std::vector<ks::ComPtr<IKsXmlNode>> elements;
  ks::ComPtr<IKsXmlNode> child;
  parent->get_firstChild(child.Put());
  while (child) {
    LONG type = 0;
    if (SUCCEEDED(child->get_nodeType(&type)) && type == 1) elements.push_back(child);
    ks::ComPtr<IKsXmlNode> next;
    child->get_nextSibling(next.Put());
    child = std::move(next);
  }
  return elements;
}

bool HandOverCanCreate(const CLSID& clsid) {
  ks::ComPtr<IUnknown> object;
  return SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.PutVoid())) && object;
}

// The class the PMI reader makes for an annotation's TYPE; null for a TYPE
// it does not know (it would drop that annotation).
const CLSID* HandOverAnnotationClass(const ks::wstring& type) {
  static const std::array<std::pair<const char16_t*, const CLSID*>, 5> kKinds = {{
      {u"NOTE", &CLSID_KS_Note},
      {u"FCF", &CLSID_KS_FeatureControlFrame},
      {u"DATUM", &CLSID_KS_Datum},
      {u"DIMENSION", &CLSID_KS_Dimension},
      {u"SURFACEFINISH", &CLSID_KS_SurfaceFinish},
  }};
  for (const auto& [name, clsid] : kKinds)
    if (type == name) return clsid;
  return nullptr;
}

// What AddPMIFromMSXML would drop from this KS_3DSPACE element: empty when
// the PMI module can make its planes and every annotation in them.
ks::wstring HandOverPmiMissing(IKsXmlNode* space) {
  bool planeChecked = false;
  for (const ks::ComPtr<IKsXmlNode>& plane : HandOverElements(space)) {
    if (HandOverName(plane.Get()) != u"ANNOTATIONPLANE") continue;
    if (!planeChecked && !HandOverCanCreate(CLSID_KS_AnnotationPlane)) return u"the annotation plane class";
    planeChecked = true;
    for (const ks::ComPtr<IKsXmlNode>& markup : HandOverElements(plane.Get())) {
      if (HandOverName(markup.Get()) != u"PMIMARKUP") continue;
      const ks::wstring type = HandOverAttribute(markup.Get(), u"TYPE");
      const CLSID* clsid = HandOverAnnotationClass(type);
      if (!clsid) return u"an annotation of TYPE \"" + type + u"\"";
      if (!HandOverCanCreate(*clsid)) return u"the class of TYPE \"" + type + u"\"";
    }
  }
  return ks::wstring();
}

// A geometry ID that names one folder entry of the document's own folder.
bool HandOverPlainId(const ks::wstring& id) {
  return !id.empty() && id != u"." && id != u".." && id.find_first_of(u"/\\:") == ks::wstring::npos;
}

}  // namespace

namespace orbis3d {

SceneBlocks CollectSceneBlocks(IKsXmlElement* root) {
  SceneBlocks blocks;
  ks::ComPtr<IKsXmlNode> child;
  root->get_firstChild(child.Put());
  while (child) {
    LONG type = 0;
    if (SUCCEEDED(child->get_nodeType(&type)) && type == 1) {
      ks::wstring name = HandOverName(child.Get());
      if (name != u"ks:GEOMETRY" && name != u"GEOMETRY" && name != u"ks:PART" && name != u"PART")
        blocks.emplace_back(std::move(name), child);
    }
    ks::ComPtr<IKsXmlNode> next;
    child->get_nextSibling(next.Put());
    child = std::move(next);
  }
  return blocks;
}

}  // namespace orbis3d

void Orbis::KeepSceneBlock(IKsXmlNode* block, const ks::wstring& name, const ks::wstring& why) {
  ks::ComPtr<IKsXmlNode> copy;
  if (FAILED(block->cloneNode(VARIANT_TRUE, copy.Put())) || !copy) return;
  keptSceneBlocks_.push_back({orbis3d::SceneSectionOf(name), copy});
  VelLog().Information(u"Scene description", (u"<" + name + u"> kept unchanged: " + why + u".").c_str());
}

void Orbis::RecordNodeUserId(const ks::wstring& userId, long nodeId) {
  ks::wstring guid = u"0";  // the scene root
  if (nodeId > 0) {
    ks::Bstr path;
    if (!scene_->GetFullNodeName(int(nodeId), path.Out())) return;
    guid = ks::wstring(ks::BstrView(scene_->GetGuidFromPath(path.Get()).Get()));
  }
  if (!guid.empty()) nodeUserIds_[userId] = guid;
}

void Orbis::ApplyGeometryLook(long nodeId, const std::optional<GL_Color>& exterior,
                              const std::optional<GL_Color>& interior, float transparency) {
  if (!exterior && !interior && transparency < 0) return;
  // Colours live on the part instances: the node and every node below it.
  std::vector<int> nodes{int(nodeId)};
  for (size_t i = 0; i < nodes.size(); ++i)
    // Each assembly keeps one child cursor: the next child is asked of the parent.
    for (int child = scene_->GetFirstChild(nodes[i]); child > 0; child = scene_->GetNextChild(nodes[i]))
      nodes.push_back(child);
  for (const int node : nodes) {
    ks::Bstr path;
    if (node <= 0 || !scene_->GetFullNodeName(node, path.Out())) continue;
    const ks::Bstr guid = scene_->GetGuidFromPath(path.Get());
    if (ks::BstrView(guid.Get()).empty()) continue;
    if (exterior) scene_->SetColor(guid.Get(), 0, *exterior);
    if (interior) scene_->SetInternalColor(guid.Get(), 0, *interior);
    if (transparency >= 0) scene_->SetTransparency(guid.Get(), 0, transparency);
  }
}

bool Orbis::ReadSceneMetadata(const orbis3d::SceneBlocks& blocks) {
  for (const auto& [name, child] : blocks) {
    if (name != u"ks:METADATA") continue;
    heldMetadata_ = child;
    return true;
  }
  return false;
}

HRESULT Orbis::SceneGetMetadataXML(IUnknown** metaXML) {
  if (!metaXML) return E_POINTER;
  *metaXML = nullptr;
  if (heldMetadata_) heldMetadata_->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(metaXML));
  return S_OK;
}

bool Orbis::ReadSceneReferenceFrames(const orbis3d::SceneBlocks& blocks) {
  bool any = false, made = true;
  for (const auto& [name, child] : blocks) {
    if (name != u"ks:REFERENCEFRAME") continue;
    // The class is this module's own: made here, so that the frames share
    // the control's id counter and link; without its registration the
    // frames stay as read, to be written back.
    if (!any) made = HandOverCanCreate(CLSID_KS_ReferenceFrame);
    any = true;
    ks::ComPtr<KS_ReferenceFrame> madeFrame = made ? ks::MakeComObject<KS_ReferenceFrame>() : nullptr;
    ks::ComPtr<IKS_ReferenceFrame> frame = madeFrame ? madeFrame.As<IKS_ReferenceFrame>() : nullptr;
    if (!frame) {
      made = false;
      KeepSceneBlock(child.Get(), u"ks:REFERENCEFRAME", u"the reference frame class is not registered");
      continue;
    }
    // The node slot carries the DOM node.
    frame->SetMSXMLFragment(reinterpret_cast<IDispatch*>(static_cast<IUnknown*>(child.Get())));
    if (ks::ComPtr<IKS_RefFramePrivate> face = frame.As<IKS_RefFramePrivate>()) face->Init(Identity());
    frameList_.push_back(frame);
  }
  if (!any || !made) return false;
  // The last frame marked active, else the first of the list, ends active.
  ks::ComPtr<IKS_ReferenceFrame> chosen;
  for (const auto& frame : frameList_) {
    VARIANT_BOOL active = VARIANT_FALSE;
    if (SUCCEEDED(frame->get_Active(&active)) && active == VARIANT_TRUE) chosen = frame;
  }
  if (!chosen && !frameList_.empty()) chosen = frameList_.front();
  if (chosen) {
    chosen->put_Active(VARIANT_FALSE);
    chosen->put_Active(VARIANT_TRUE);
  }
  return true;
}

void Orbis::ForgetSceneDescription() {
  sceneDocument_.Reset();
  sceneGeometries_.clear();
  keptSceneBlocks_.clear();
  ForgetSceneFrames();
  nodeUserIds_.clear();
}

bool Orbis::ReadSceneMarkups(const orbis3d::SceneBlocks& blocks) {
  bool result = true;
  for (const auto& [name, child] : blocks) {
    if (name != u"ks:MARKUP" && name != u"MARKUP") continue;
    if (!CreateMarkupGraph()) {
      KeepSceneBlock(child.Get(), name, u"the markup graph is not available");
      continue;
    }
    ks::ComPtr<IUnknown> markup;
    VARIANT_BOOL inserted = VARIANT_FALSE;
    if (FAILED(markupGraph_->XmlParseMarkup(child.Get(), markup.Put())) || !markup ||
        FAILED(markupGraph_->InsertMarkup(markup.Get(), &inserted)) || !inserted) {
      // Not in the graph: the element goes back as it was read.
      KeepSceneBlock(child.Get(), name, u"the markup graph did not take it");
      result = false;
    }
  }
  return result;
}

bool Orbis::ReadScenePmiData(OX_LoadingContext* context, const orbis3d::SceneBlocks& blocks) {
  for (const auto& [name, child] : blocks) {
    if (name != u"ks:PMIDATA") continue;
    if (!space_) {
      ks::ComPtr<IKS_3DSpace> space;
      if (FAILED(CoCreateInstance(CLSID_KS_3DSpace, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_3DSpace>(),
                                  space.PutVoid())) ||
          !space) {
        ReportError(kHandOverBadScene, u"Could not create 3DSpace (xmlParsePMIData).");
        return false;
      }
      space_ = space.As<IUnknown>();
    }
    ks::ComPtr<IKsXmlNode> fragment;
    if (HandOverAttribute(child.Get(), u"LOCATION") == u"embedded") {
      for (const ks::ComPtr<IKsXmlNode>& inner : HandOverElements(child.Get()))
        if (HandOverName(inner.Get()) == u"ks:KS_3DSPACE") {
          fragment = inner;
          break;
        }
    }
    if (!fragment) {
      ReportError(kHandOverBadScene, u"Could not get the KS_3DSPACE node (xmlParsePMIData).");
      return false;
    }
    // AddPMIFromMSXML answers S_OK and drops every plane and annotation it
    // cannot make: such a block stays as read, with its _PMI folder.
    ks::ComPtr<IKS_3DSpace> space = space_.As<IKS_3DSpace>();
    ks::ComPtr<IKS_AnnotationPlanes> planes;
    if (!space || FAILED(space->get_AnnotationPlanes(planes.Put())) || !planes) {
      KeepSceneBlock(child.Get(), u"ks:PMIDATA", u"the PMI module is not registered");
      continue;
    }
    if (const ks::wstring missing = HandOverPmiMissing(fragment.Get()); !missing.empty()) {
      KeepSceneBlock(child.Get(), u"ks:PMIDATA", u"the PMI module cannot make " + missing);
      continue;
    }
    // The slot carries the element as the 3D space reads it (an IKsXmlElement).
    space->AddPMIFromMSXML(reinterpret_cast<IDispatch*>(static_cast<IUnknown*>(fragment.Get())));
    const ks::wstring id = context->GetName();
    ks::ComPtr<IKS_3DSpacePrivate> binaries = space_.As<IKS_3DSpacePrivate>();
    if (!binaries || !HandOverPlainId(id)) continue;
    if (context->GetStorage()) {
      binaries->LoadPMIBinariesFromStorage(context->GetStorage(), ks::Bstr(id.c_str()));
    } else if (!sceneStack_.empty()) {
      const ks::wstring& document = sceneStack_.back();
      const size_t cut = document.find_last_of(u"/\\");
      const ks::wstring folder = cut == ks::wstring::npos ? ks::wstring() : document.substr(0, cut + 1);
      const ks::wstring path = folder + id + u"_PMI/";
      if (path.size() <= kHandOverMaxPath) binaries->LoadPMIBinaries(ks::Bstr(path.c_str()));
    }
  }
  InitializePMIData();
  return true;
}

// Each plane and annotation is linked to the control and prepared for
// drawing; one that cannot be reached or refuses is skipped, so that the
// others still draw.
HRESULT Orbis::InitializePMIData() {
  ks::ComPtr<IKS_3DSpace> space = space_.As<IKS_3DSpace>();
  ks::ComPtr<IKS_AnnotationPlanes> planes;
  LONG planeCount = 0;
  if (!space || FAILED(space->get_AnnotationPlanes(planes.Put())) || !planes || FAILED(planes->get_Count(&planeCount)))
    return S_OK;
  for (LONG i = 1; i <= planeCount; ++i) {
    ks::ComPtr<IKS_AnnotationPlane> plane;
    if (FAILED(planes->get_Item(i, plane.Put())) || !plane) continue;
    ks::ComPtr<IKS_AnnotationPlanePrivate> inside = plane.As<IKS_AnnotationPlanePrivate>();
    _KS_PointStruct origin{}, baseX{}, baseY{};
    if (!inside || FAILED(inside->SetOrbisLink(Identity())) || FAILED(inside->GetPlane(&origin, &baseX, &baseY))) {
      VelLog().Warning(u"PMI", u"An annotation plane could not be prepared for drawing.");
      continue;
    }
    ks::ComPtr<IKS_Annotations> annotations;
    LONG count = 0;
    if (SUCCEEDED(plane->get_Annotations(annotations.Put())) && annotations) annotations->get_Count(&count);
    for (LONG j = 1; j <= count; ++j) {
      ks::ComPtr<IKS_Annotation> annotation;
      if (FAILED(annotations->get_Item(j, annotation.Put())) || !annotation) continue;
      ks::ComPtr<IKS_AnnotationPrivate> note = annotation.As<IKS_AnnotationPrivate>();
      _KS_PointStruct position{};
      if (!note || FAILED(note->SetOrbisLink(Identity())) || FAILED(annotation->get_Position(&position)) ||
          FAILED(note->InitializeRendering(position, baseX, baseY, PMIAlignAuto, PMIAlignAuto)))
        VelLog().Warning(u"PMI", u"An annotation could not be prepared for drawing.");
    }
    if (FAILED(inside->InitializeRendering()))
      VelLog().Warning(u"PMI", u"An annotation plane could not be prepared for drawing.");
  }
  pmiInitialized_ = true;
  return S_OK;
}
