// KS_AnnotationPlane's "ANNOTATIONPLANE" element and the annotation factory:
// each "PMIMARKUP" child makes the annotation class its "TYPE" names.
#include <array>
#include <string_view>

#include "platform/com/activation.h"
#include "platform/com/variant.h"
#include "pmi/pmi_ids.h"
#include "pmi/src/planes/ks_annotation_plane.h"
#include "pmi/src/pmi_guard.h"
#include "pmi/src/reading/pmi_xml.h"
#include "pmi/src/reading/reading_factories.h"
#include "utility/vel_xml_serializer.h"
#include "viewer3d/iorbis.h"

namespace pmi {
namespace {

// One row ties a "TYPE" text to the class to create and the interface to ask of it. The iid is
// also the one reported when creation fails.
struct AnnotationKind {
  std::u16string_view type;
  CLSID clsid;
  IID iid;
};

// In the order the reader compares "TYPE" with them.
const std::array<AnnotationKind, 5> kKinds{{
    {u"NOTE", CLSID_KS_Note, ks::IidOf<IKS_Note>()},
    {u"FCF", CLSID_KS_FeatureControlFrame, ks::IidOf<IKS_FeatureControlFrame>()},
    {u"DATUM", CLSID_KS_Datum, ks::IidOf<IKS_Datum>()},
    {u"DIMENSION", CLSID_KS_Dimension, ks::IidOf<IKS_Dimension>()},
    {u"SURFACEFINISH", CLSID_KS_SurfaceFinish, ks::IidOf<IKS_SurfaceFinish>()},
}};

// The match is exact and case-sensitive, so "note" finds nothing. The result points into the
// constant table and stays valid. Null, also the answer to an empty type, makes ReadXml skip the
// child.
const AnnotationKind* KindOf(std::u16string_view type) {
  for (const AnnotationKind& kind : kKinds)
    if (kind.type == type) return &kind;
  return nullptr;
}

void WriteVector(VelXmlSerializer& writer, const WCHAR* name, const GP_3Dimensional<double>& v) {
  writer.BeginElement(name);
  writer.WriteDouble3(v.x, v.y, v.z);
  writer.EndElement();
}

// False means a missing element or an empty text. True does not promise a change: a text with too
// few numbers gives v its own values back. ReadXml ignores the result, so a vector that is not
// there keeps its current value.
bool ReadVector(IKsXmlNode* node, std::u16string_view name, GP_3Dimensional<double>* v) {
  double xyz[3] = {v->x, v->y, v->z};
  if (!ReadPointElement(node, name, xyz)) return false;
  v->x = xyz[0], v->y = xyz[1], v->z = xyz[2];
  return true;
}

// The returned reference belongs to the caller, which must Attach it. The slot is typed IDispatch
// but carries an IUnknown pointer, so it is cast back to IUnknown before a call. A null slot, or
// an object that does not answer IKsXmlNode, gives null.
IKsXmlNode* NodeOfSlot(IDispatch* slot) {
  ks::ComPtr<IKsXmlNode> node;
  if (slot) reinterpret_cast<IUnknown*>(slot)->QueryInterface(ks::IidOf<IKsXmlNode>(), node.PutVoid());
  return node.Detach();
}

}  // namespace

ks::ComPtr<IKsXmlNode> KS_AnnotationPlane::WriteXml(VelXmlSerializer& writer) {
  writer.BeginElement(u"ANNOTATIONPLANE");
  writer.SetAttributeInt(u"ID", int(id_));
  writer.SetAttribute(u"VISIBLE", visible_ ? u"true" : u"false");
  writer.SetAttributeDouble(u"SCALING", scale_);
  WriteVector(writer, u"ORIGIN", origin_);
  WriteVector(writer, u"XVECTOR", xAxis_);
  WriteVector(writer, u"YVECTOR", yAxis_);
  // The number -1 stands for no view. The view is written by name, which only the control can
  // supply, so without a control the attribute is left out.
  if (control_ && associatedView_ != -1) {
    ks::Bstr view;
    VelCheck(Orbis()->ViewGetName(associatedView_, view.Out()), ks::IidOf<IOrbis>());
    writer.SetAttribute(u"ORBISVIEW", std::u16string(ks::BstrView(view.Get())).c_str());
  }
  if (proxy_) {
    ks::Bstr guid;
    LONG element = 0;
    VelCheck(proxy_->GetSGGeometryID(guid.Out(), &element), ks::IidOf<IKS_GeoProxy>());
    writer.BeginElement(u"PARTLINK");
    writer.SetAttribute(u"GUID", std::u16string(ks::BstrView(guid.Get())).c_str());
    writer.SetAttributeInt(u"ELEMENTID", int(element));
    writer.EndElement();
  }
  // Two references are in play: the one GetMSXMLFragment hands out in slot, released here, and the
  // one NodeOfSlot adds, which fragment owns. Slot is released only after the query has secured
  // the second. An annotation that yields no node is left out without an error.
  ForEachAnnotation([&](IKS_Annotation* annotation) {
    IDispatch* slot = nullptr;
    VelCheck(annotation->GetMSXMLFragment(&slot), ks::IidOf<IKS_Annotation>());
    ks::ComPtr<IKsXmlNode> fragment;
    fragment.Attach(NodeOfSlot(slot));
    if (slot) reinterpret_cast<IUnknown*>(slot)->Release();
    if (fragment) writer.AppendNode(fragment.Get());
  });
  return writer.CloseElement();
}

// What the node lacks mostly keeps its present value: "ID", "SCALING" and the three vectors.
// "VISIBLE" differs, since any text but "true" or "TRUE", a missing one included, sets false.
// Annotations already in the collection stay, and the loaded ones are added after them.
void KS_AnnotationPlane::ReadXml(IKsXmlNode* node) {
  int id = int(id_);
  ReadAttributeInt(node, u"ID", &id);
  id_ = id;
  ReadAttributeBool(node, u"VISIBLE", &visible_);
  ReadAttributeDouble(node, u"SCALING", &scale_);
  ReadVector(node, u"ORIGIN", &origin_);
  ReadVector(node, u"XVECTOR", &xAxis_);
  ReadVector(node, u"YVECTOR", &yAxis_);
  const std::u16string view = ReadAttribute(node, u"ORBISVIEW");
  // The name is stored even without a control; a missing attribute replaces an earlier name with
  // an empty one. The lookup needs both a name and a control.
  viewName_ = ks::Bstr(view);
  if (!view.empty() && control_) FindViewByName();
  if (ks::ComPtr<IKsXmlNode> link = FirstChildElement(node, u"PARTLINK")) {
    // Without "ELEMENTID" the element id is 0.
    int element = 0;
    ReadAttributeInt(link.Get(), u"ELEMENTID", &element);
    const std::u16string guid = ReadAttribute(link.Get(), u"GUID");
    // A proxy the plane already has is reused and only given the new id.
    if (!proxy_ && (FAILED(CreateByClassId(CLSID_KS_GeoProxy, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_GeoProxy>(),
                                            proxy_.PutVoid())) ||
                    !proxy_))
      throw VelComError(E_POINTER, ks::IidOf<IKS_GeoProxy>());
    VelCheck(proxy_->PutSGGeometryID(ks::Bstr(guid), element), ks::IidOf<IKS_GeoProxy>());
  }
  ForEachChildNamed(node, u"PMIMARKUP", [&](IKsXmlNode* child) {
    const AnnotationKind* kind = KindOf(ReadAttribute(child, u"TYPE"));
    if (!kind) return;
    ks::ComPtr<IUnknown> made;
    // A kind whose class cannot be made ends the load here.
    if (FAILED(CreateByClassId(kind->clsid, CLSCTX_INPROC_SERVER, kind->iid, made.PutVoid())) || !made)
      throw VelComError(E_POINTER, kind->iid);
    // Without a collection the new object is released at the end of this call. Its class has still
    // been created by then, so a creation failure ends the load in this case too.
    if (!annotations_) return;
    // The annotation joins the collection, with this plane as its parent argument, before its own
    // content is read. A failure in the later calls throws out of the walk, and nothing here takes
    // back what was added.
    VelCheck(annotations_->Add(ks::Variant(made.Get()), this), ks::IidOf<IKS_Annotations>());
    ks::ComPtr<IKS_Annotation> annotation;
    VelCheck(made->QueryInterface(ks::IidOf<IKS_Annotation>(), annotation.PutVoid()), ks::IidOf<IKS_Annotation>());
    VelCheck(annotation->LoadFromMSXML(reinterpret_cast<IDispatch*>(static_cast<IUnknown*>(child))),
             ks::IidOf<IKS_Annotation>());
  });
}

HRESULT KS_AnnotationPlane::GetMSXMLFragment(IDispatch** out) {
  if (!out) return S_OK;
  *out = nullptr;
  return PmiGuarded([&] {
    // Written as text, the notes' markup spliced in as it comes.
    VelXmlSerializer writer(3, VelXmlSerializer::Streamed{});
    ks::ComPtr<IKsXmlNode> element = WriteXml(writer);
    // Detach passes the reference to the caller. The cast to IUnknown fixes which interface
    // pointer the slot carries, matching the cast in NodeOfSlot.
    if (element) *out = reinterpret_cast<IDispatch*>(static_cast<IUnknown*>(element.Detach()));
    return S_OK;
  });
}

HRESULT KS_AnnotationPlane::LoadFromMSXML(IDispatch* xmlNode) {
  ks::ComPtr<IKsXmlNode> node;
  node.Attach(NodeOfSlot(xmlNode));
  // A null or foreign object is refused before any member of the plane changes.
  if (!node) return E_INVALIDARG;
  return PmiGuarded([&] {
    ReadingFactories factories;  // one class object per class for the plane and its annotations
    ReadXml(node.Get());
    return S_OK;
  });
}

}  // namespace pmi
