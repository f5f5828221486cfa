/*
 * Implements the space object that ties together the renderables, the annotation planes, the
 * user's coordinate systems and a kernel scene graph. Construction creates the graph and a node
 * for the space in it, and passes both to the renderables. Members that deal with annotations walk
 * the planes through ForEachPlane and ForEachAnnotation. Finalize completes the renderables and
 * then writes scene-graph node ids into the annotations' proxies; rendering and selection by node
 * look those ids up. A missing graph or plane collection is tolerated in most members, which then
 * do nothing.
 */
#include "import/sdk3d/src/structure/ks_3dspace.h"

#include <cstdio>
#include <string>

#include "import/sdk3d/src/structure/handover.h"
#include "kernel/vantre_ids.h"
#include "platform/com/com_guard.h"
#include "platform/com/safearray.h"
#include "platform/xml/dom.h"
#include "platform/xml/markup_element.h"
#include "platform/xml/markup_writer.h"
#include "renderer/iks_graphics.h"
#include "utility/vel_xml_namespace.h"
#include "viewer3d/iks_node.h"
#include "viewer3d/iks_reference_frame.h"
#include "viewer3d/iorbis.h"

// Only a missing renderables collection makes construction fail. Without a scene graph the space
// still comes up, with `spaceNode_` empty, which is why later members test both before calling the
// kernel.
HRESULT KS_3DSpace::FinalConstruct() {
  renderables_ = ks::MakeComObject<KS_Renderables>();
  if (!renderables_) return E_OUTOFMEMORY;
  ks::ComPtr<IUnknown> sg;
  CreateSceneGraph(sg.Put());
  if (sceneGraph_) {
    ks::Bstr root, node;
    int err = 0;
    sceneGraph_->GetIdRoot(root.Out());
    sceneGraph_->CreateAssembly(root, node.Out(), &err);
    spaceNode_ = node.Str();
    IKS_Set3DSpaceSGPrivate* p = renderables_.Get();
    // The collection gets the graph first and then the id of the space's node, which has a meaning
    // only within that graph.
    p->SetSG(sg.Get());
    p->AddDataSG(ks::Variant(node));
  }
  CreatePlanes();
  return S_OK;
}

KS_3DSpace::~KS_3DSpace() {
  planes_.Reset();
  // A caller may still hold a reference to the collection, so releasing it here need not destroy
  // it. Clearing it first makes it let go of its elements in any case.
  if (renderables_) static_cast<IKS_Renderables*>(renderables_.Get())->Clear();
  renderables_.Reset();
  frames_.clear();
}

// When creation fails `planes_` stays null. The walks treat that as a space without planes, and
// get_AnnotationPlanes answers E_FAIL.
void KS_3DSpace::CreatePlanes() {
  planes_.Reset();
  CoCreateInstance(CLSID_KS_AnnotationPlanes, nullptr, CLSCTX_ALL, ks::IidOf<IKS_AnnotationPlanes>(),
                   planes_.PutVoid());
}

HRESULT KS_3DSpace::get_Renderables(IKS_Renderables** out) {
  if (!out) return E_POINTER;
  *out = static_cast<IKS_Renderables*>(renderables_.Get());
  (*out)->AddRef();
  return S_OK;
}

HRESULT KS_3DSpace::get_Name(BSTR* out) {
  if (!out) return E_POINTER;
  *out = name_.Copy();
  return S_OK;
}

// The name is kept even when there is no scene graph; the node is renamed only when one exists,
// and the kernel's answer is not passed on.
HRESULT KS_3DSpace::put_Name(BSTR name) {
  name_ = ks::Bstr(ks::BstrView(name));
  if (sceneGraph_ && !spaceNode_.empty()) {
    int err = 0;
    sceneGraph_->SetNodeName(sdk3d::Text(spaceNode_), name_, &err);
  }
  return S_OK;
}

HRESULT KS_3DSpace::get_UnitMeasureMultiplier(double* out) {
  if (!out) return E_POINTER;
  *out = multiplier_;
  return S_OK;
}

HRESULT KS_3DSpace::put_UnitMeasureMultiplier(double m) {
  multiplier_ = m;
  if (!sceneGraph_ || spaceNode_.empty()) return S_OK;
  // A 4x4 matrix with the multiplier on the diagonal: with 25.4 the point (1, 2, 0) becomes (25.4,
  // 50.8, 0). Element 15 stays 1 so that the scale is not divided out again.
  double scale[16] = {};
  scale[0] = scale[5] = scale[10] = m;
  scale[15] = 1.0;
  int err = 0;
  return sceneGraph_->ApplyTransform(sdk3d::Text(spaceNode_), scale, &err);
}

// Succeeds without an object, so a caller has to test the pointer and not the result.
HRESULT KS_3DSpace::get_Markups(IUnknown** out) {
  if (out) *out = nullptr;
  return S_OK;
}

// Visits the planes in order, counting from 1, and passes over those that cannot be fetched. The
// first failure a visitor returns ends the walk and becomes the result, which the searches by id
// use to stop early. The count is read once, so a visitor should not add or remove planes. The
// pointer is valid only during the visit; a visitor that keeps it must call AddRef.
template <class Visit>
HRESULT KS_3DSpace::ForEachPlane(Visit visit) {
  if (!planes_) return S_OK;
  LONG count = 0;
  if (const HRESULT hr = planes_->get_Count(&count); FAILED(hr)) return hr;
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IKS_AnnotationPlane> plane;
    if (FAILED(planes_->get_Item(i, plane.Put())) || !plane) continue;
    if (const HRESULT hr = visit(plane.Get()); FAILED(hr)) return hr;
  }
  return S_OK;
}

// Goes through the annotations plane by plane. A visitor's failure leaves the inner loop and,
// returned from the lambda, ends the walk over the planes as well. A plane that gives no
// annotation list counts as empty and the walk goes on.
template <class Visit>
HRESULT KS_3DSpace::ForEachAnnotation(Visit visit) {
  return ForEachPlane([&](IKS_AnnotationPlane* plane) -> HRESULT {
    ks::ComPtr<IKS_Annotations> annotations;
    if (FAILED(plane->get_Annotations(annotations.Put())) || !annotations) return S_OK;
    LONG count = 0;
    if (const HRESULT hr = annotations->get_Count(&count); FAILED(hr)) return hr;
    for (LONG i = 1; i <= count; ++i) {
      ks::ComPtr<IKS_Annotation> annotation;
      if (FAILED(annotations->get_Item(i, annotation.Put())) || !annotation) continue;
      if (const HRESULT hr = visit(annotation.Get()); FAILED(hr)) return hr;
    }
    return S_OK;
  });
}

HRESULT KS_3DSpace::get_AnnotationPlanes(IKS_AnnotationPlanes** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return planes_ ? planes_.CopyTo(out) : E_FAIL;
}

// An argument that is null or lacks the interface leaves the present collection in place and still
// answers S_OK.
HRESULT KS_3DSpace::put_AnnotationPlanes(IKS_AnnotationPlanes* planes) {
  ks::ComPtr<IKS_AnnotationPlanes> replacement;
  if (planes && SUCCEEDED(planes->QueryInterface(ks::IidOf<IKS_AnnotationPlanes>(), replacement.PutVoid()))) {
    planes_ = std::move(replacement);
  }
  return S_OK;
}

HRESULT KS_3DSpace::get_AnnotationPlanesColor(LONG* out) {
  if (!out) return E_POINTER;
  *out = options_.lAnnotationPlaneColor;
  return S_OK;
}

// Only stored; the planes receive it through `options_` when RenderPMI draws them.
HRESULT KS_3DSpace::put_AnnotationPlanesColor(LONG c) {
  options_.lAnnotationPlaneColor = c;
  return S_OK;
}

HRESULT KS_3DSpace::get_AnnotationsColor(LONG* out) {
  if (!out) return E_POINTER;
  *out = options_.lAnnotationColor;
  return S_OK;
}

HRESULT KS_3DSpace::put_AnnotationsColor(LONG c) {
  options_.lAnnotationColor = c;
  // Red is in the lowest byte, as in a COLORREF: 0x963264 gives 100, 50 and 150, that is about
  // 0.39, 0.20 and 0.59. Existing annotations get the colour at once; those added later see it
  // only through `options_` at drawing.
  const double r = (c & 0xFF) / 255.0, g = ((c >> 8) & 0xFF) / 255.0, b = ((c >> 16) & 0xFF) / 255.0;
  return ForEachAnnotation([&](IKS_Annotation* a) { return a->SetRGB(r, g, b); });
}

namespace {

// The PMI module's fragment members pass DOM nodes through IDispatch
// slots. Our DOM's nodes are not late-bound: the slot carries the node's
// interface pointer, which the receiver queries for IKsXmlNode.
ks::ComPtr<IKsXmlNode> NodeIn(IUnknown* p) {
  ks::ComPtr<IKsXmlNode> node;
  if (p) p->QueryInterface(ks::IidOf<IKsXmlNode>(), node.PutVoid());
  return node;
}

// The reference moves to the receiver, who has to release it. Since the object is no real
// IDispatch, only the three IUnknown methods may be called through the pointer; GetIDsOfNames or
// Invoke would land in unrelated methods.
IDispatch* AsDispatchSlot(ks::ComPtr<IKsXmlElement> element) {
  return reinterpret_cast<IDispatch*>(static_cast<IUnknown*>(element.Detach()));
}

}  // namespace

HRESULT KS_3DSpace::GetPMIMSXMLFragment(IDispatch** node) {
  if (!node) return E_POINTER;
  *node = nullptr;
  return ks::Guarded([&]() -> HRESULT {
    // Written as text, each plane's markup spliced in as it comes: the
    // element is mostly serialised again, so its tree is built only when
    // something walks it.
    ks::xml::MarkupWriter out;
    char multiplier[64];
    // Written with eight decimals: 25.4 becomes 25.40000000.
    std::snprintf(multiplier, sizeof multiplier, "%4.8f", multiplier_);
    HRESULT hr = out.Begin(u"ks:KS_3DSPACE", kVelXmlNamespaceUri);
    if (SUCCEEDED(hr)) hr = out.Attribute(u"NAME", ks::BstrView(name_.Get()));
    if (SUCCEEDED(hr)) hr = out.AttributeAscii(u"UNITSMULTIPLIER", multiplier);
    if (FAILED(hr)) return hr;
    // The visitor always answers S_OK, so a plane that yields no fragment is left out and the
    // others still follow.
    ForEachPlane([&](IKS_AnnotationPlane* plane) -> HRESULT {
      IDispatch* fragment = nullptr;
      if (SUCCEEDED(plane->GetMSXMLFragment(&fragment)) && fragment) {
        // NodeIn takes a reference of its own, so the one received with the fragment can be
        // dropped right after. The order matters: releasing first could destroy the node before it
        // is queried.
        ks::ComPtr<IKsXmlNode> child = NodeIn(reinterpret_cast<IUnknown*>(fragment));
        reinterpret_cast<IUnknown*>(fragment)->Release();
        if (child) out.AppendNode(child.Get());
      }
      return S_OK;
    });
    out.End();
    ks::ComPtr<IKsXmlElement> root;
    hr = ks::xml::NewMarkupElement(out.Take(), /*documentElement=*/true, root.Put());
    if (FAILED(hr)) return hr;
    *node = AsDispatchSlot(std::move(root));
    return S_OK;
  });
}

// Reads the counterpart of GetPMIMSXMLFragment. The planes found are added to those already in the
// collection, while the name is replaced.
HRESULT KS_3DSpace::AddPMIFromMSXML(IDispatch* node) {
  ks::ComPtr<IKsXmlElement> element;
  if (node) reinterpret_cast<IUnknown*>(node)->QueryInterface(ks::IidOf<IKsXmlElement>(), element.PutVoid());
  if (!element) return E_INVALIDARG;
  return ks::Guarded([&]() -> HRESULT {
    // Name and multiplier are the document's own; neither reaches the kernel.
    ks::Bstr name, multiplier;
    element->getAttribute(ks::Bstr(u"NAME"), name.Out());
    name_ = ks::Bstr(ks::BstrView(name.Get()));
    if (element->getAttribute(ks::Bstr(u"UNITSMULTIPLIER"), multiplier.Out()) == S_OK) {
      double m = 0;
      // The old multiplier stays when the attribute is absent or does not start with a number.
      // Text after the number is ignored, so 25.4mm is read as 25.4.
      if (std::sscanf(multiplier.Utf8().c_str(), "%lf", &m) == 1) multiplier_ = m;
    }
    if (!planes_) return S_OK;
    ks::ComPtr<IKsXmlNode> child;
    element->get_firstChild(child.Put());
    while (child) {
      ks::Bstr childName;
      child->get_nodeName(childName.Out());
      // Other children are passed over; the comparison is exact, including case.
      if (ks::BstrView(childName.Get()) == u"ANNOTATIONPLANE") {
        ks::ComPtr<IKS_AnnotationPlane> plane;
        if (SUCCEEDED(CoCreateInstance(CLSID_KS_AnnotationPlane, nullptr, CLSCTX_INPROC_SERVER,
                                       ks::IidOf<IKS_AnnotationPlane>(), plane.PutVoid())) &&
            plane) {
          planes_->Add(ks::Variant(static_cast<IUnknown*>(plane.Get())));
          plane->LoadFromMSXML(reinterpret_cast<IDispatch*>(static_cast<IUnknown*>(child.Get())));
        }
      }
      ks::ComPtr<IKsXmlNode> next;
      child->get_nextSibling(next.Put());
      child = std::move(next);
    }
    return S_OK;
  });
}

// An id that is not found gives S_OK with a null pointer. The walk's result is discarded because
// E_ABORT there only means that the search ended early. With duplicate ids the first annotation in
// plane order wins.
HRESULT KS_3DSpace::GetAnnotationFromID(LONG id, IKS_Annotation** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  ForEachAnnotation([&](IKS_Annotation* a) -> HRESULT {
    LONG its = 0;
    if (SUCCEEDED(a->get_ID(&its)) && its == id) {
      // The walk releases its own reference once the visitor returns, so the caller needs one of
      // its own.
      a->AddRef();
      *out = a;
      return E_ABORT;  // found: stop visiting
    }
    return S_OK;
  });
  return S_OK;
}

// Works like GetAnnotationFromID: S_OK with null when no plane matches, and a reference for the
// caller when one does.
HRESULT KS_3DSpace::GetAnnotationPlaneFromID(LONG id, IKS_AnnotationPlane** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  ForEachPlane([&](IKS_AnnotationPlane* plane) -> HRESULT {
    LONG its = 0;
    if (SUCCEEDED(plane->get_ID(&its)) && its == id) {
      plane->AddRef();
      *out = plane;
      return E_ABORT;  // found: stop visiting
    }
    return S_OK;
  });
  return S_OK;
}

// Returns planes and annotations to the normal state, which also removes the highlight
// SelectAnnotationPlane gives. The planes come first, so a plane that fails leaves the annotations
// unchanged.
HRESULT KS_3DSpace::DeselectAllPMI() {
  if (const HRESULT hr = ForEachPlane([](IKS_AnnotationPlane* p) { return p->put_DisplayState(PMIDisplayNormal); });
      FAILED(hr)) {
    return hr;
  }
  return ForEachAnnotation([](IKS_Annotation* a) { return a->put_DisplayState(PMIDisplayNormal); });
}

HRESULT KS_3DSpace::SelectAnnotationPlane(IUnknown* target) {
  ks::ComPtr<IKS_AnnotationPlane> plane;
  // An argument that is no plane selects nothing.
  if (!target || FAILED(target->QueryInterface(ks::IidOf<IKS_AnnotationPlane>(), plane.PutVoid()))) return S_OK;
  // The plane is selected and its annotations are only highlighted. Earlier selections stay, so a
  // caller who wants a single selection calls DeselectAllPMI first. The plane is not checked
  // against this space's collection.
  if (const HRESULT hr = plane->put_DisplayState(PMIDisplaySelected); FAILED(hr)) return hr;
  ks::ComPtr<IKS_Annotations> annotations;
  if (FAILED(plane->get_Annotations(annotations.Put())) || !annotations) return S_OK;
  LONG count = 0;
  annotations->get_Count(&count);
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IKS_Annotation> a;
    if (SUCCEEDED(annotations->get_Item(i, a.Put())) && a) {
      if (const HRESULT hr = a->put_DisplayState(PMIDisplayPlaneHighlighted); FAILED(hr)) return hr;
    }
  }
  return S_OK;
}

HRESULT KS_3DSpace::SelectAnnotation(IUnknown* target) {
  ks::ComPtr<IKS_Annotation> selected;
  // An argument that is no annotation selects nothing.
  if (!target || FAILED(target->QueryInterface(ks::IidOf<IKS_Annotation>(), selected.PutVoid()))) return S_OK;
  if (const HRESULT hr = selected->put_DisplayState(PMIDisplaySelected); FAILED(hr)) return hr;
  // Looks through the annotations of all planes, since an associated one may lie on another plane.
  // Only those directly associated with the chosen annotation are selected; their own associations
  // are not followed.
  const HRESULT hr = ForEachAnnotation([&](IKS_Annotation* a) -> HRESULT {
    VARIANT_BOOL associated = VARIANT_FALSE;
    if (SUCCEEDED(selected->AreAnnotationsAssociated(a, &associated)) && associated == VARIANT_TRUE) {
      return a->put_DisplayState(PMIDisplaySelected);
    }
    return S_OK;
  });
  if (FAILED(hr)) return hr;
  ks::ComPtr<IKS_AnnotationPrivate> priv;
  if (SUCCEEDED(selected->QueryInterface(ks::IidOf<IKS_AnnotationPrivate>(), priv.PutVoid()))) {
    return priv->SelectGeoproxies();
  }
  return S_OK;
}

namespace {

// A GUID text as 16 bytes; false when it does not parse.
bool ParseGuid(BSTR text, GUID* out) { return text && SUCCEEDED(CLSIDFromString(text, out)); }

// Whether one of the annotation's proxies names that node.
bool NamesNode(IKS_Annotation* a, const GUID& guid, LONG element) {
  ks::ComPtr<IKS_AnnotationPrivate> priv;
  ks::ComPtr<IKS_GeoProxys> list;
  LONG count = 0;
  if (FAILED(a->QueryInterface(ks::IidOf<IKS_AnnotationPrivate>(), priv.PutVoid())) ||
      FAILED(priv->get_GeoProxys(list.Put())) || !list || FAILED(list->get_Count(&count)))
    return false;
  // A proxy matches only if both the element id and the GUID agree. The id is compared first,
  // which saves parsing the text of proxies that differ there; a text that does not parse is no
  // match.
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IKS_GeoProxy> proxy;
    ks::Bstr text;
    LONG its = 0;
    GUID named{};
    if (SUCCEEDED(list->get_Item(i, proxy.Put())) && proxy && SUCCEEDED(proxy->GetSGGeometryID(text.Out(), &its)) &&
        its == element && ParseGuid(text.Get(), &named) && named == guid)
      return true;
  }
  return false;
}

}  // namespace

// Every annotation with a proxy naming the node's permanent id (GUIDs
// compared as 16 bytes, so their spelling does not matter) is selected.
HRESULT KS_3DSpace::SelectAssociatedAnnotations(IUnknown* target) {
  ks::ComPtr<IKS_Node> node;
  if (!target || FAILED(target->QueryInterface(ks::IidOf<IKS_Node>(), node.PutVoid())) || !node) return S_OK;
  ks::Bstr text;
  LONG element = 0;
  // A node that cannot give its id is an error for the caller, whereas an id that is no GUID just
  // selects nothing.
  if (const HRESULT hr = node->GetPermanentID(text.Out(), &element); FAILED(hr)) return hr;
  GUID guid{};
  if (!ParseGuid(text.Get(), &guid)) return S_OK;
  return ForEachAnnotation([&](IKS_Annotation* a) -> HRESULT {
    return NamesNode(a, guid, element) ? a->put_DisplayState(PMIDisplaySelected) : S_OK;
  });
}

HRESULT KS_3DSpace::GetPMIBoundingLimits(double* xmin, double* ymin, double* zmin, double* xmax, double* ymax,
                                         double* zmax) {
  if (!xmin || !ymin || !zmin || !xmax || !ymax || !zmax) return E_POINTER;
  // Each plane gets the same six pointers in turn, and nothing here sets starting values. With no
  // planes the caller's variables stay as they were, although the result is S_OK.
  return ForEachPlane(
      [&](IKS_AnnotationPlane* p) { return p->GetBoundingLimits(xmin, ymin, zmin, xmax, ymax, zmax); });
}

HRESULT KS_3DSpace::SaveDataOnCache(BSTR fileName) { return renderables_->SaveDataOnCache(fileName); }

HRESULT KS_3DSpace::get_SG(IUnknown** out) {
  if (!out) return S_OK;
  *out = nullptr;
  if (sceneGraph_) sceneGraph_->QueryInterface(ks::IidOf<IUnknown>(), reinterpret_cast<void**>(out));
  return S_OK;
}

// Drops the present graph before making a new one. The result is S_OK even if creation fails, so
// callers test `sceneGraph_` or the returned pointer, as FinalConstruct does.
HRESULT KS_3DSpace::CreateSceneGraph(IUnknown** out) {
  if (out) *out = nullptr;
  sceneGraph_.Reset();
  const HRESULT hr =
      CoCreateInstance(CLSID_SceneGraph3, nullptr, CLSCTX_INPROC_SERVER, IID_ISceneGraph3, sceneGraph_.PutVoid());
  if (SUCCEEDED(hr) && out) sceneGraph_->QueryInterface(ks::IidOf<IUnknown>(), reinterpret_cast<void**>(out));
  return S_OK;
}

HRESULT KS_3DSpace::ReleaseAnnotations() {
  if (!annotationsReleased_) {
    annotationsReleased_ = true;
    planes_.Reset();
  }
  // The space continues with a newly created collection and not with none. Whoever still holds the
  // old collection keeps it alive, but the space no longer uses it.
  CreatePlanes();
  return S_OK;
}

namespace {

// Runs `call` on the annotation's private face; an annotation without one is
// skipped.
template <class Call>
HRESULT OnPrivate(IKS_Annotation* a, Call call) {
  ks::ComPtr<IKS_AnnotationPrivate> priv;
  if (FAILED(a->QueryInterface(ks::IidOf<IKS_AnnotationPrivate>(), priv.PutVoid()))) return S_OK;
  return call(priv.Get());
}

}  // namespace

// Stops at the first annotation that fails and returns its error; the ones before it have already
// been written. The two loading members below stop in the same way.
HRESULT KS_3DSpace::SavePMIBinaries(BSTR path) {
  return ForEachAnnotation(
      [&](IKS_Annotation* a) { return OnPrivate(a, [&](IKS_AnnotationPrivate* p) { return p->SaveBinaries(path); }); });
}

HRESULT KS_3DSpace::LoadPMIBinaries(BSTR path) {
  return ForEachAnnotation(
      [&](IKS_Annotation* a) { return OnPrivate(a, [&](IKS_AnnotationPrivate* p) { return p->LoadBinaries(path); }); });
}

HRESULT KS_3DSpace::LoadPMIBinariesFromStorage(IStorage* storage, BSTR path) {
  return ForEachAnnotation([&](IKS_Annotation* a) {
    return OnPrivate(a, [&](IKS_AnnotationPrivate* p) { return p->LoadBinariesFromStorage(storage, path); });
  });
}

namespace {

// The world matrix of the control's node of the plane's part link, as the
// renderer takes it; false for a plane without proxy or node.
bool PartMatrix(IOrbis* orbis, IKS_AnnotationPlanePrivate* plane, float matrix[16], HRESULT* failure) {
  // False has two meanings, told apart by `*failure`. If that is still a success code, the plane
  // has no usable matrix and is drawn in world coordinates; if it is a failure, RenderPMI gives up
  // and returns it. The missing proxy is therefore reported without touching `*failure`.
  ks::ComPtr<IKS_GeoProxy> proxy;
  if (FAILED(plane->get_GeometryProxy(proxy.Put())) || !proxy) return false;
  ks::Bstr guid;
  LONG element = 0;
  ks::ComPtr<IKS_Node> node;
  if (FAILED(*failure = proxy->GetSGGeometryID(guid.Out(), &element))) return false;
  if (FAILED(*failure = orbis->SceneGetKSNodeFromID(guid.Get(), element, node.Put())) || !node) return false;
  SAFEARRAY* values = nullptr;
  VARIANT_BOOL done = VARIANT_FALSE;
  if (FAILED(*failure = node->GetWorldTransformation(&values, &done)) || !values) return false;
  void* data = nullptr;
  // The element size and the length are checked before the data is read as 16 doubles. An array
  // that does not fit is treated like a missing matrix.
  const bool read = SafeArrayGetElemsize(values) == sizeof(double) && values->rgsabound[0].cElements >= 16 &&
                    SUCCEEDED(SafeArrayAccessData(values, &data));
  if (read) {
    for (int i = 0; i < 16; ++i) matrix[i] = float(static_cast<const double*>(data)[i]);
    SafeArrayUnaccessData(values);
  }
  // The array belongs to this function. It has to be unlocked before this point, because
  // SafeArrayDestroy refuses an array whose data is still being accessed.
  SafeArrayDestroy(values);
  return read;
}

}  // namespace

// Each plane draws itself and then its annotations, in order; a plane on a
// part draws under that part instance's world matrix, one without in world
// coordinates.
HRESULT KS_3DSpace::RenderPMI(_KS_PointStruct viewVector, _KS_PointStruct viewUpVector, IDispatch* control) {
  // With no plane, no control or no renderer there is nothing to draw, and the answer is S_OK.
  LONG planes = 0;
  if (!planes_ || FAILED(planes_->get_Count(&planes)) || planes < 1 || !control) return S_OK;
  ks::ComPtr<IOrbis> orbis;
  ks::ComPtr<IDispatch> graphics;
  ks::ComPtr<IKSGraphics> renderer;
  if (FAILED(control->QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid())) || !orbis ||
      FAILED(orbis->get_KSGraphics(graphics.Put())) || !graphics ||
      FAILED(graphics->QueryInterface(ks::IidOf<IKSGraphics>(), renderer.PutVoid())) || !renderer)
    return S_OK;
  return ForEachPlane([&](IKS_AnnotationPlane* plane) -> HRESULT {
    ks::ComPtr<IKS_AnnotationPlanePrivate> priv;
    if (FAILED(plane->QueryInterface(ks::IidOf<IKS_AnnotationPlanePrivate>(), priv.PutVoid()))) return S_OK;
    float matrix[16];
    HRESULT failure = S_OK;
    const bool pushed = PartMatrix(orbis.Get(), priv.Get(), matrix, &failure);
    if (FAILED(failure)) return failure;
    if (pushed) {
      if (const HRESULT hr = renderer->PushMatrix(KSG_MODELVIEW, matrix); FAILED(hr)) return hr;
    }
    // `drawn` carries the first failure through the rest of the visit: the annotations are drawn
    // only if the plane was, and the loop ends at the first one that fails.
    HRESULT drawn = priv->Render(viewVector, viewUpVector, options_);
    ks::ComPtr<IKS_Annotations> annotations;
    LONG count = 0;
    if (SUCCEEDED(drawn) && SUCCEEDED(plane->get_Annotations(annotations.Put())) && annotations)
      drawn = annotations->get_Count(&count);
    for (LONG i = 1; SUCCEEDED(drawn) && i <= count; ++i) {
      ks::ComPtr<IKS_Annotation> a;
      if (FAILED(annotations->get_Item(i, a.Put())) || !a) continue;
      drawn = OnPrivate(a.Get(), [&](IKS_AnnotationPrivate* p) { return p->Render(viewVector, viewUpVector, options_); });
    }
    // The matrix leaves the stack also when drawing failed.
    if (pushed) {
      const HRESULT popped = renderer->PopMatrix(KSG_MODELVIEW);
      // The result of the pop counts only if drawing succeeded, so an earlier error is not
      // overwritten.
      if (SUCCEEDED(drawn)) drawn = popped;
    }
    return drawn;
  });
}
namespace {

// Creates a point or vector object and gives it the coordinates. The result is null when the class
// cannot be created, and AddCoordinateSystem then leaves that part of the frame unset.
template <class I>
ks::ComPtr<I> ControlObject(REFCLSID clsid, const _KS_PointStruct& at) {
  ks::ComPtr<I> p;
  if (SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<I>(), p.PutVoid()))) {
    p->set(at.x, at.y, at.z);
  }
  return p;
}

}  // namespace

HRESULT KS_3DSpace::AddCoordinateSystem(BSTR name, _KS_PointStruct origin, _KS_PointStruct xVec,
                                        _KS_PointStruct yVec) {
  ks::wstring text(ks::BstrView(name));
  // An unnamed system is numbered by the frames stored so far, named ones included: with two
  // already there it becomes CS 2. Names are cut to 255 characters.
  if (text.empty()) text = ks::ToUtf16("CS " + std::to_string(frames_.size()));
  if (text.size() > 255) text.resize(255);
  ks::ComPtr<IKS_ReferenceFrame> frame;
  if (FAILED(CoCreateInstance(CLSID_KS_ReferenceFrame, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_ReferenceFrame>(),
                              frame.PutVoid()))) {
    // The frame is dropped, yet the caller gets S_OK, so success does not prove that a system was
    // added.
    return S_OK;
  }
  frame->put_UserID(sdk3d::Text(text));
  if (auto p = ControlObject<IKS_Point>(CLSID_KS_Point, origin)) frame->SetOrigin(p.Get(), nullptr);
  if (auto v = ControlObject<IKS_Vector>(CLSID_KS_Vector, xVec)) frame->SetXAxis(v.Get(), nullptr);
  if (auto v = ControlObject<IKS_Vector>(CLSID_KS_Vector, yVec)) frame->SetYAxis(v.Get(), nullptr);
  // Kept here until AddCoordinateSystemsToScene hands the frames to a scene's list.
  frames_.push_back(frame);
  return S_OK;
}

HRESULT KS_3DSpace::AddCoordinateSystemsToScene(IUnknown* refFrames, LONG* nCS) {
  ks::ComPtr<IKS_ReferenceFrames> list;
  if (!refFrames || FAILED(refFrames->QueryInterface(ks::IidOf<IKS_ReferenceFrames>(), list.PutVoid()))) {
    return E_INVALIDARG;
  }
  for (auto& frame : frames_) {
    list->Add(ks::Variant(static_cast<IDispatch*>(frame.Get())));
    // The counter is raised, not set, so the caller must initialise it: a value of 5 and two
    // frames give 7. The frames stay stored, and a second call adds them again.
    if (nCS) ++*nCS;
  }
  return S_OK;
}

namespace {

// The kernel node (instance GUID, element id) of the entity the proxy names
// through `get`, when that entity answers both interfaces; false otherwise.
template <class A, class B>
bool NodeNamed(IKS_GeoProxy* proxy, HRESULT (STDMETHODCALLTYPE IKS_GeoProxy::*get)(IUnknown**), ks::Variant& guid,
               ks::Variant& element) {
  // A and B serve only as a test of what kind of entity it is; the pointers themselves are not
  // used further.
  ks::ComPtr<IUnknown> entity;
  if (FAILED((proxy->*get)(entity.Put())) || !entity) return false;
  ks::ComPtr<A> a;
  ks::ComPtr<B> b;
  if (FAILED(entity->QueryInterface(ks::IidOf<A>(), a.PutVoid())) ||
      FAILED(entity->QueryInterface(ks::IidOf<B>(), b.PutVoid()))) {
    return false;
  }
  auto sg = sdk3d::ProtocolOf(entity.Get());
  // The type check matters because GetRenderableSGGUID can succeed without a GUID:
  // WriteRenderableGuid leaves the variant alone when the node has none. Callers may thus use
  // `bstrVal` after a true answer.
  return sg && SUCCEEDED(sg->GetRenderableSGGUID(&guid, &element)) && guid.vt == VT_BSTR;
}

// A plane whose proxy already names a node comes from a reloaded document.
bool AlreadyLinked(IKS_AnnotationPlane* first) {
  ks::ComPtr<IKS_AnnotationPlanePrivate> priv;
  ks::ComPtr<IKS_GeoProxy> proxy;
  if (FAILED(first->QueryInterface(ks::IidOf<IKS_AnnotationPlanePrivate>(), priv.PutVoid())) ||
      FAILED(priv->get_GeometryProxy(proxy.Put())) || !proxy) {
    return false;
  }
  ks::Bstr guid;
  LONG element = 0;
  // A text of two characters or fewer counts as no link.
  return SUCCEEDED(proxy->GetSGGeometryID(guid.Out(), &element)) && ks::BstrView(guid).size() > 2;
}

void LinkPlane(IKS_AnnotationPlane* plane) {
  ks::ComPtr<IKS_AnnotationPlanePrivate> priv;
  ks::ComPtr<IKS_GeoProxy> proxy;
  if (SUCCEEDED(plane->QueryInterface(ks::IidOf<IKS_AnnotationPlanePrivate>(), priv.PutVoid())) &&
      SUCCEEDED(priv->get_GeometryProxy(proxy.Put())) && proxy) {
    ks::Variant guid, element;
    // Only a renderable that is also an assembly is linked to a plane, and with element id 0,
    // since the node as a whole is meant.
    if (NodeNamed<IKS_Renderable, IKS_Assembly>(proxy.Get(), &IKS_GeoProxy::get_KS_Renderable, guid, element)) {
      proxy->PutSGGeometryID(guid.bstrVal, 0);
    }
  }
}

void LinkAnnotation(IKS_Annotation* annotation) {
  ks::ComPtr<IKS_AnnotationPrivate> priv;
  if (FAILED(annotation->QueryInterface(ks::IidOf<IKS_AnnotationPrivate>(), priv.PutVoid()))) return;
  priv->GetSGGeoIdFromGeoProxy();
  ks::ComPtr<IKS_GeoProxys> proxies;
  if (FAILED(priv->get_GeoProxys(proxies.Put())) || !proxies) return;
  LONG count = 0;
  proxies->get_Count(&count);
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IKS_GeoProxy> proxy;
    if (FAILED(proxies->get_Item(i, proxy.Put())) || !proxy) continue;
    ks::Variant guid, element;
    // A face is tried first, because it carries an element id within its node. Only if the proxy
    // names no such face is the whole renderable linked, with element id 0.
    if (NodeNamed<IKS_Geometry, IKS_Face>(proxy.Get(), &IKS_GeoProxy::get_KS_Geometry, guid, element)) {
      proxy->PutSGGeometryID(guid.bstrVal, element.vt == VT_I4 ? element.lVal : 0);
    } else if (NodeNamed<IKS_Renderable, IKS_Renderable>(proxy.Get(), &IKS_GeoProxy::get_KS_Renderable, guid,
                                                         element)) {
      proxy->PutSGGeometryID(guid.bstrVal, 0);
    }
  }
}

}  // namespace

void KS_3DSpace::LinkPmi() {
  if (!planes_) return;
  ks::ComPtr<IKS_AnnotationPlane> first;
  LONG count = 0;
  if (FAILED(planes_->get_Count(&count)) || count < 1) return;
  // The first plane speaks for the whole space: if it already names a node, no plane or annotation
  // is linked again, and the stored ids are kept.
  if (SUCCEEDED(planes_->get_Item(1, first.Put())) && first && AlreadyLinked(first.Get())) return;
  // Both visitors answer S_OK whatever happens, so one plane or annotation that cannot be linked
  // does not keep the rest from it.
  ForEachPlane([](IKS_AnnotationPlane* plane) {
    LinkPlane(plane);
    return S_OK;
  });
  ForEachAnnotation([](IKS_Annotation* a) {
    LinkAnnotation(a);
    return S_OK;
  });
}

HRESULT KS_3DSpace::Finalize() {
  // The renderables go first because LinkPmi asks the entities for their node GUIDs; an entity
  // that has none at that time would leave its proxy unlinked. Neither step's outcome reaches the
  // caller.
  static_cast<IKS_Set3DSpaceSGPrivate*>(renderables_.Get())->Finalize();
  LinkPmi();
  return S_OK;
}
