// Writing the scene description: the root, then the geometries, reference
// frames, markups, views, PMI and metadata sections, each from the object
// that owns it; a block that was kept unread goes back into its section as
// it was read.
#include "import/sdk3d/sdk3d_interfaces.h"
#include "markups/iks_markup.h"
#include "markups/imarkup_graph.h"
#include "utility/vel_com_error.h"
#include "utility/vel_error.h"
#include "utility/vel_xml_namespace.h"
#include "utility/vel_xml_serializer.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/loading/orbis_references.h"

namespace {

constexpr LONG kSceneWriteFailed = static_cast<LONG>(0xC00402B2);
constexpr int kSceneWriterBuild = 1347;
constexpr size_t kSceneWriterMaxName = 258;
constexpr size_t kSceneWriterMaxPath = 256;

// Null when the object is null or does not offer IKsXmlNode, so callers test the result before
// appending it.
ks::ComPtr<IKsXmlNode> SceneWriterNode(IUnknown* object) {
  ks::ComPtr<IKsXmlNode> node;
  if (object) object->QueryInterface(ks::IidOf<IKsXmlNode>(), node.PutVoid());
  return node;
}

}  // namespace

namespace orbis3d {

// KeepSceneBlock tags each kept block with this value while reading, and WriteKeptBlocks selects
// by it while saving. A new section therefore needs its own WriteKeptBlocks call in the write
// path, or the blocks tagged with it would not be saved. Unknown names fall to kOther for the same
// reason.
SceneSection SceneSectionOf(const ks::wstring& name) {
  if (name == u"ks:REFERENCEFRAME") return SceneSection::kFrames;
  if (name == u"ks:MARKUP" || name == u"MARKUP") return SceneSection::kMarkups;
  if (name == u"ks:PMIDATA") return SceneSection::kPmi;
  for (const char16_t* view : {u"ks:PSTATE", u"PSTATE", u"ks:VIEW", u"VIEW", u"ks:VIEWS", u"ks:PROPERTYSTATE",
                               u"PROPERTYSTATE"})
    if (name == view) return SceneSection::kViews;
  return SceneSection::kOther;
}

}  // namespace orbis3d

// Writes the kept blocks of one section in the order they were read. The comment goes out before
// the first match only, so a section without blocks leaves no heading. The result tells whether a
// block was written, even when comment is null; callers use it to avoid a second heading or to
// skip the live data.
bool Orbis::WriteKeptBlocks(VelXmlSerializer& out, orbis3d::SceneSection section, const WCHAR* comment) {
  bool commented = false;
  for (const auto& [its, block] : keptSceneBlocks_) {
    if (its != section) continue;
    if (comment && !commented) out.AddComment(comment);
    commented = true;
    out.AppendNode(block.Get());
  }
  return commented;
}

bool Orbis::WriteSceneGeometries(VelXmlSerializer& out) {
  out.AddComment(u"Geometries included into the scene");
  for (const orbis3d::OX_SceneGeometry& entry : sceneGeometries_) {
    if (!out.BeginElement(u"ks:GEOMETRY")) return false;
    out.SetAttribute(u"AssemblyRoot", u"false");
    // Empty or unset values leave their attribute out, so the saved element does not claim a value
    // the entry lacks.
    if (!entry.id.empty()) out.SetAttribute(u"ID", entry.id.c_str());
    if (!entry.shadingName.empty()) out.SetAttribute(u"SHADING", entry.shadingName.c_str());
    if (const auto& c = entry.exteriorColor) out.SetAttributeDouble3(u"EXTCOLOR", c->Red(), c->Green(), c->Blue());
    if (const auto& c = entry.interiorColor) out.SetAttributeDouble3(u"INTCOLOR", c->Red(), c->Green(), c->Blue());
    const ks::wstring name = entry.fileName.substr(0, kSceneWriterMaxName);
    // Folders are not saved: "parts/pump.QVM" is written as "pump.QVM".
    out.SetNodeText(ks::wstring(orbis3d::FileNamePart(name)).c_str());
    out.EndElement();
  }
  return true;
}

void Orbis::WriteSceneReferenceFrames(VelXmlSerializer& out) {
  // Starting from this result keeps the heading single when kept blocks and live frames are both
  // written.
  bool commented = WriteKeptBlocks(out, orbis3d::SceneSection::kFrames, u"Reference Frame List");
  // The world frame (id 0) is the control's own and is not written.
  for (const auto& frame : frameList_) {
    LONG id = 0;
    if (FAILED(frame->get_id(&id)) || id <= 0) continue;
    IDispatch* slot = nullptr;
    if (FAILED(frame->GetMSXMLFragment(&slot)) || !slot) continue;
    // The slot carries the fragment's IKsXmlNode.
    ks::ComPtr<IUnknown> fragment;
    // Attach takes over the reference the call handed out, without adding one, and releases it at
    // the end of this pass; a plain assignment would add a reference that nobody releases. The
    // slot is only typed as IDispatch, so it must be used through IUnknown and never called as a
    // dispatch object.
    fragment.Attach(reinterpret_cast<IUnknown*>(slot));
    ks::ComPtr<IKsXmlNode> node = SceneWriterNode(fragment.Get());
    if (!node) continue;
    if (!commented) out.AddComment(u"Reference Frame List");
    commented = true;
    out.AppendNode(node.Get());
  }
}

void Orbis::WriteSceneMarkups(VelXmlSerializer& out) {
  bool commented = WriteKeptBlocks(out, orbis3d::SceneSection::kMarkups, u"Markup List");
  // This test comes after the kept blocks because those exist precisely when the graph could not
  // be created or refused a markup; returning earlier would lose them.
  if (!markupGraph_) return;
  ks::ComPtr<IUnknown> markup;
  // The graph holds the cursor, so nothing in the body may restart the walk. The step sits in the
  // loop header so that each continue below still moves on to the next markup.
  for (HRESULT hr = markupGraph_->GetFirst(markup.Put()); SUCCEEDED(hr) && markup;
       hr = markupGraph_->GetNext(markup.Put())) {
    ks::ComPtr<IKS_Markup2> writer = markup.As<IKS_Markup2>();
    if (!writer) continue;
    ks::ComPtr<IUnknown> fragment;
    if (FAILED(writer->GetXMLFragment(fragment.Put()))) continue;
    ks::ComPtr<IKsXmlNode> node = SceneWriterNode(fragment.Get());
    if (!node) continue;
    if (!commented) out.AddComment(u"Markup List");
    commented = true;
    out.AppendNode(node.Get());
  }
}

void Orbis::WriteSceneViews(VelXmlSerializer& out) {
  // The live views come first and kept spellings follow them; the heading text is passed on only
  // when views_ is empty.
  WriteViewsXml(out);
  // Elements of the views section in spellings the views reader does not take, as read.
  WriteKeptBlocks(out, orbis3d::SceneSection::kViews, views_.empty() ? u"View List" : nullptr);
}

// True also covers having nothing to write; false means that a ks:PMIDATA element could not be
// started.
bool Orbis::WriteScenePmiData(VelXmlSerializer& out) {
  out.AddComment(u"PMI data");
  // A block kept unread goes back as it was; the 3D space then holds none of it.
  if (WriteKeptBlocks(out, orbis3d::SceneSection::kPmi, nullptr)) return true;
  ks::ComPtr<IKS_3DSpace> space = space_ ? space_.As<IKS_3DSpace>() : nullptr;
  if (!space) return true;
  for (size_t i = 0; i < sceneGeometries_.size(); ++i) {
    IDispatch* slot = nullptr;
    if (FAILED(space->GetPMIMSXMLFragment(&slot)) || !slot) continue;
    // The slot carries the fragment's IKsXmlElement.
    ks::ComPtr<IUnknown> fragment;
    // Ownership passes as it does for the reference frames: the returned reference is taken over
    // here and released once per pass.
    fragment.Attach(reinterpret_cast<IUnknown*>(slot));
    ks::ComPtr<IKsXmlNode> node = SceneWriterNode(fragment.Get());
    if (!out.BeginElement(u"ks:PMIDATA")) return false;
    out.SetAttribute(u"LOCATION", u"embedded");
    if (node) out.AppendNode(node.Get());
    out.EndElement();
  }
  return true;
}

// Appends the element that ReadSceneMetadata held, with no parsing in between. False can simply
// mean that the scene had no metadata, so it is not by itself a save error.
bool Orbis::WriteSceneMetadata(VelXmlSerializer& out) {
  if (!heldMetadata_) return false;
  return out.AppendNode(heldMetadata_.Get());
}

// The section calls follow the order of SceneSection, with the geometries ahead of them and the
// metadata last. Each section must be written while the root is still open, since closing the root
// is what saves the document. Both exception types end here as false, so that SaveXML can report a
// failure in one place.
bool Orbis::WriteSceneXML(const WCHAR* path) {
  try {
    VelXmlSerializer out(path);
    if (!out.BeginElement(u"ks:OXSCENE", kVelXmlNamespaceUri)) return false;
    out.SetAttribute(u"INFO", u"Kestrane ");
    out.SetAttributeInt(u"OX_BUILD", kSceneWriterBuild);
    WriteSceneGeometries(out);
    WriteSceneReferenceFrames(out);
    WriteSceneMarkups(out);
    WriteSceneViews(out);
    WriteKeptBlocks(out, orbis3d::SceneSection::kOther, nullptr);
    WriteScenePmiData(out);
    WriteSceneMetadata(out);
    out.EndElement();  // writes the file
    return true;
  } catch (const VelComError&) {  // the DOM could not build or save it
    return false;
  } catch (const VelError&) {
    return false;
  }
}

// The outcome travels through result and the error report, not the HRESULT, which is S_OK even
// when the save failed. The result pointer may be null; otherwise it is set to false first and
// turns true only after WriteSceneXML succeeds.
HRESULT Orbis::SaveXML(BSTR destinationXmlFile, VARIANT_BOOL* result) {
  if (result) *result = VARIANT_FALSE;
  ks::wstring path(ks::BstrView(destinationXmlFile));
  if (path.size() > kSceneWriterMaxPath) path.resize(kSceneWriterMaxPath);
  // An empty path skips the writer and takes the same error branch as a failed write.
  if (!path.empty() && WriteSceneXML(path.c_str())) {
    if (result) *result = VARIANT_TRUE;
  } else {
    ReportError(kSceneWriteFailed, u"Kestrane cannot save. Error while writing XML scene description.");
  }
  return S_OK;
}
