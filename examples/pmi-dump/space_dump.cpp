/*
 * Loads an XML file, hands its first 3D space element to a registered importer object, and prints
 * the planes and annotations that object then holds. DumpSpace runs the stages in a fixed order:
 * check the image folder, parse, import, list, write back, lay out and save images. The last
 * stages run only when their path in the request is not empty. Each failure ends the run through
 * SpaceFail, whose result is the exit status, so lines printed by an earlier stage stay printed.
 */
#include "examples/pmi-dump/space_dump.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "import/sdk3d/sdk3d_ids.h"
#include "import/sdk3d/sdk3d_interfaces.h"
#include "platform/base/wstr.h"
#include "platform/com/bstr.h"
#include "platform/com/com.h"
#include "platform/xml/dom.h"
#include "pmi/iks_pmi.h"

namespace {

int SpaceFail(const std::string& reason) {
  std::fprintf(stderr, "pmi-dump: %s\n", reason.c_str());
  return 1;
}

std::string Text(BSTR text) { return ks::ToUtf8(ks::BstrView(text)); }

// The first element of that name in document order.
ks::ComPtr<IKsXmlNode> FindElement(IKsXmlNode* node, std::u16string_view name) {
  // The node itself is not tested, only what lies below it. Each child is compared before its own
  // subtree is searched, and that subtree before the next sibling, which gives document order.
  ks::ComPtr<IKsXmlNode> child;
  node->get_firstChild(child.Put());
  while (child) {
    LONG type = 0;
    child->get_nodeType(&type);
    if (type == KSXML_ELEMENT_NODE) {
      ks::Bstr childName;
      child->get_nodeName(childName.Out());
      if (ks::BstrView(childName.Get()) == name) return child;
      if (auto found = FindElement(child.Get(), name)) return found;
    }
    ks::ComPtr<IKsXmlNode> next;
    child->get_nextSibling(next.Put());
    // The sibling is fetched first because this assignment releases the current child.
    child = std::move(next);
  }
  return nullptr;
}

// Item indexes start at 1: a count of 3 visits 1, 2 and 3, and a count of 0 visits nothing.
template <class Visit>
void ForEach(LONG count, const Visit& visit) {
  for (LONG i = 1; i <= count; ++i) visit(i);
}

void List(IKS_AnnotationPlanes* planes) {
  LONG count = 0;
  planes->get_Count(&count);
  ForEach(count, [&](LONG i) {
    ks::ComPtr<IKS_AnnotationPlane> plane;
    // Leaves the lambda only, so an item that cannot be fetched is skipped and the listing goes
    // on.
    if (FAILED(planes->get_Item(i, plane.Put())) || !plane) return;
    LONG id = 0, annotationCount = 0;
    VARIANT_BOOL visible = VARIANT_FALSE;
    ks::ComPtr<IKS_Annotations> annotations;
    plane->get_ID(&id);
    plane->get_Visible(&visible);
    // The count stays 0 when the collection cannot be had, which keeps the inner loop from using a
    // null pointer.
    if (SUCCEEDED(plane->get_Annotations(annotations.Put())) && annotations) annotations->get_Count(&annotationCount);
    std::printf("plane %ld visible %s annotations %ld\n", long(id), visible == VARIANT_TRUE ? "true" : "false",
                long(annotationCount));
    ForEach(annotationCount, [&](LONG k) {
      ks::ComPtr<IKS_Annotation> a;
      if (FAILED(annotations->get_Item(k, a.Put())) || !a) return;
      LONG aid = 0;
      ks::Bstr type, description;
      a->get_ID(&aid);
      a->GetTypeName(type.Out());
      a->GetDescription(description.Out());
      std::printf("  annotation %ld %s: %s\n", long(aid), Text(type.Get()).c_str(), Text(description.Get()).c_str());
    });
  });
}

// Looks at the folder's own entries, not its subfolders; a folder that cannot be opened counts as
// 0.
int CountImages(const std::string& folder) {
  int n = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.path().extension() == ".png") ++n;
  return n;
}

}  // namespace

int DumpSpace(const SpaceDumpRequest& request) {
  // Checked before the input is read, so a wrong folder is reported before anything is listed or
  // written.
  if (!request.images.empty()) {
    struct stat st{};
    if (stat(request.images.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
      return SpaceFail("no folder " + request.images + " to write the images into");
  }
  // Declared ahead of every ComPtr here, so it is destroyed after they have released their
  // objects.
  ks::ComInit com;
  ks::ComPtr<IKsXmlDocument> doc;
  if (FAILED(KsXmlCreateDocument(doc.Put()))) return SpaceFail("no XML document could be made");
  VARIANT_BOOL loaded = VARIANT_FALSE;
  // The flag decides, not the returned HRESULT; it starts false, so a load that never sets it
  // counts as failed.
  doc->load(ks::Bstr(ks::ToUtf16(request.input)), &loaded);
  if (loaded != VARIANT_TRUE) {
    LONG line = 0;
    ks::Bstr why;
    doc->getParseError(&line, why.Out());
    return SpaceFail(request.input + " cannot be read: line " + std::to_string(line) + ": " + Text(why.Get()));
  }
  ks::ComPtr<IKsXmlNode> element = FindElement(doc.Get(), u"ks:KS_3DSPACE");
  if (!element) return SpaceFail(request.input + " holds no ks:KS_3DSPACE element");
  ks::ComPtr<IKS_3DSpace> space;
  if (FAILED(CoCreateInstance(CLSID_KS_3DSpace, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_3DSpace>(),
                              space.PutVoid())))
    return SpaceFail("the 3D importer model is not registered (KESTRANE_REGISTRY_ROOT)");
  // Asked for before the import, so an unregistered PMI module gets its own message. The same
  // pointer is listed and laid out later.
  ks::ComPtr<IKS_AnnotationPlanes> planes;
  if (FAILED(space->get_AnnotationPlanes(planes.Put())) || !planes) return SpaceFail("the PMI module is not registered");
  // The parameter's type is IDispatch, but the pointer passed is the element's IUnknown, cast
  // without a conversion.
  if (const HRESULT hr = space->AddPMIFromMSXML(reinterpret_cast<IDispatch*>(static_cast<IUnknown*>(element.Get())));
      FAILED(hr))
    return SpaceFail(request.input + " cannot be read into a 3D space (error " + std::to_string(hr) + ")");
  List(planes.Get());
  if (!request.output.empty()) {
    IDispatch* slot = nullptr;
    ks::ComPtr<IKsXmlNode> fragment;
    if (SUCCEEDED(space->GetPMIMSXMLFragment(&slot)) && slot) {
      // The slot is treated as a plain IUnknown again. QueryInterface takes a reference of its
      // own, so the one that came with the slot is released here; if the query fails, fragment
      // stays null and the test below reports it.
      reinterpret_cast<IUnknown*>(slot)->QueryInterface(ks::IidOf<IKsXmlNode>(), fragment.PutVoid());
      reinterpret_cast<IUnknown*>(slot)->Release();
    }
    ks::ComPtr<IKsXmlDocument> out;
    // A node has no save of its own here, so the document that owns the fragment is what gets
    // written.
    if (!fragment || FAILED(fragment->get_ownerDocument(out.Put())) || !out ||
        FAILED(out->save(ks::Bstr(ks::ToUtf16(request.output)))))
      return SpaceFail("cannot write " + request.output);
  }
  if (!request.images.empty()) {
    if (FAILED(planes->InitializePMIData(nullptr, nullptr))) return SpaceFail("the annotations could not be laid out");
    // Images already in the folder are subtracted: with 5 before and 8 after, it prints 3.
    const int before = CountImages(request.images);
    ks::ComPtr<IKS_3DSpacePrivate> inner;
    space->QueryInterface(ks::IidOf<IKS_3DSpacePrivate>(), inner.PutVoid());
    if (!inner || FAILED(inner->SavePMIBinaries(ks::Bstr(ks::ToUtf16(request.images) + u"/"))))
      return SpaceFail("cannot write the images into " + request.images);
    std::printf("images %d\n", CountImages(request.images) - before);
  }
  return 0;
}
