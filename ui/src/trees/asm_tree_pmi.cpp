// The PMI annotations of the 3D assembly tree: each annotation is listed
// below the item of the geometry its proxies name (a whole part instance
// when the tree is built, an element when its instance's elements are
// loaded), captioned with its description, with no check box, its state
// the annotation's visibility and the picture of its characteristic
// (72..85). A selected annotation item becomes the viewer's selected PMI; a
// right click on an annotation in the view selects its item, loading the
// elements of the part instance its first proxy names first.
#include "platform/base/wstr.h"
#include "platform/com/bstr.h"
#include "platform/ui/input_state.h"
#include "ui/src/helpers/flag_scope.h"
#include "ui/src/helpers/pmi_space.h"
#include "ui/src/trees/annotation_tree.h"
#include "ui/src/trees/asm_tree.h"
#include "utility/vel_com_error.h"

namespace ksui {
namespace {

// The proxies of an annotation; null for one without them.
ks::ComPtr<IKS_GeoProxys> ProxiesOf(IKS_Annotation* annotation) {
  ks::ComPtr<IKS_AnnotationPrivate> own;
  ks::ComPtr<IKS_GeoProxys> proxies;
  if (FAILED(annotation->QueryInterface(ks::IidOf<IKS_AnnotationPrivate>(), own.PutVoid())) || !own) return proxies;
  VelCheck(own->get_GeoProxys(proxies.Put()), ks::IidOf<IKS_AnnotationPrivate>());
  return proxies;
}

struct ProxyId {
  ks::wstring guid;
  LONG element = -1;
};

ProxyId IdOf(IKS_GeoProxy* proxy) {
  ProxyId id;
  ks::Bstr guid;
  VelCheck(proxy->GetSGGeometryID(guid.Out(), &id.element), ks::IidOf<IKS_GeoProxy>());
  id.guid = ks::wstring(guid.View());
  return id;
}

}  // namespace

void Ksui3DAsmTree::AttachAnnotations(ks::wstring_view filter) {
  ks::ComPtr<IKS_3DSpace> space = PmiSpaceOf(viewer_.Get());
  if (!space) return;
  ks::ComPtr<IKS_AnnotationPlanes> planes;
  VelCheck(space->get_AnnotationPlanes(planes.Put()), ks::IidOf<IKS_3DSpace>());
  LONG count = 0;
  if (planes) VelCheck(planes->get_Count(&count), ks::IidOf<IKS_AnnotationPlanes>());
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IKS_AnnotationPlane> plane;
    VelCheck(planes->get_Item(i, plane.Put()), ks::IidOf<IKS_AnnotationPlanes>());
    ks::ComPtr<IKS_Annotations> annotations;
    if (plane) VelCheck(plane->get_Annotations(annotations.Put()), ks::IidOf<IKS_AnnotationPlane>());
    LONG n = 0;
    if (annotations) VelCheck(annotations->get_Count(&n), ks::IidOf<IKS_Annotations>());
    for (LONG k = 1; k <= n; ++k) {
      ks::ComPtr<IKS_Annotation> annotation;
      VelCheck(annotations->get_Item(k, annotation.Put()), ks::IidOf<IKS_Annotations>());
      if (annotation) AttachAnnotation(annotation.Get(), filter);
    }
  }
}

// Whole instances count with no filter; an element only for the filter's
// instance (its GUID compared without case), found under the instance's own GUID.
void Ksui3DAsmTree::AttachAnnotation(IKS_Annotation* annotation, ks::wstring_view filter) {
  ks::ComPtr<IKS_GeoProxys> proxies = ProxiesOf(annotation);
  if (!proxies) return;
  LONG count = 0;
  VelCheck(proxies->get_Count(&count), ks::IidOf<IKS_GeoProxys>());
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IKS_GeoProxy> proxy;
    VelCheck(proxies->get_Item(i, proxy.Put()), ks::IidOf<IKS_GeoProxys>());
    if (!proxy) continue;
    const ProxyId id = IdOf(proxy.Get());
    TreeItem parent = 0;
    if (filter.empty() && id.element <= 0)
      parent = FindItem(id.guid, 0);
    else if (!filter.empty() && id.element >= 1 && ks::WCompareNoCase(filter, id.guid) == 0)
      parent = FindItem(filter, id.element);
    if (parent) AddAnnotationItem(annotation, parent);
  }
}

void Ksui3DAsmTree::AddAnnotationItem(IKS_Annotation* annotation, TreeItem parent) {
  VARIANT_BOOL supported = VARIANT_FALSE;
  VelCheck(annotation->IsTypeSupported(&supported), ks::IidOf<IKS_Annotation>());
  if (supported != VARIANT_TRUE) return;
  ks::Bstr description;
  VelCheck(annotation->GetDescription(description.Out()), ks::IidOf<IKS_Annotation>());
  VARIANT_BOOL visible = VARIANT_FALSE;
  VelCheck(annotation->get_Visible(&visible), ks::IidOf<IKS_Annotation>());
  LONG id = 0;
  VelCheck(annotation->get_ID(&id), ks::IidOf<IKS_Annotation>());
  ks::ui::TreeItems& items = *Tree()->Items();
  const FlagScope updating(updating_);
  const TreeItem item = items.InsertItem(parent, 0, description.View());
  items.SetCellHasCheckBox(item, 0, false);
  items.SetCellState(item, 0, visible == VARIANT_TRUE ? 1 : 0);
  items.SetCellToolTip(item, 0, u"...");
  if (const int picture = CharacteristicPicture(description.View()); picture >= 0) items.SetCellImage(item, 0, picture);
  items.SetItemData(item, reinterpret_cast<intptr_t>(new AnnotationNodeData(id)));
  annotationItems_[id].push_back(item);
}

TreeItem Ksui3DAsmTree::FindAnnotationItem(LONG id) const {
  const auto found = annotationItems_.find(id);
  return found == annotationItems_.end() || found->second.empty() ? 0 : found->second.front();
}

void Ksui3DAsmTree::SelectAnnotationItem(LONG id, bool ensureVisible) {
  current_ = FindAnnotationItem(id);
  if (!current_) return;
  ks::ui::TreeItems& items = *Tree()->Items();
  items.SelectItem(current_, true);
  if (ensureVisible) items.EnsureVisible(current_);
}

void Ksui3DAsmTree::SelectAnnotationInViewer(LONG id) {
  ks::ComPtr<IKS_3DSpace> space = PmiSpaceOf(viewer_.Get());
  ks::ComPtr<IKS_Annotation> annotation = AnnotationById(space.Get(), id);
  if (annotation) VelCheck(space->SelectAnnotation(annotation.Get()), ks::IidOf<IKS_3DSpace>());
  VelCheck(viewer_->Refresh(), ks::IidOf<IOrbis>());
}

// The item of the annotation's first proxy is loaded first: for an element
// of an instance not yet expanded, the instance's elements (and their
// annotations) are read, as a right click on the element would.
void Ksui3DAsmTree::OnRClickOnAnnotation(LONG id) {
  try {
    if (GetKeyState(VK_CONTROL) >= 0) {
      const FlagScope updating(updating_);
      UnselectAll();
    }
    SuspendViewerDrawing(true);
    TreeItem item = 0;
    ks::ComPtr<IKS_Annotation> annotation = AnnotationById(PmiSpaceOf(viewer_.Get()).Get(), id);
    ks::ComPtr<IKS_GeoProxys> proxies = annotation ? ProxiesOf(annotation.Get()) : nullptr;
    LONG count = 0;
    if (proxies) VelCheck(proxies->get_Count(&count), ks::IidOf<IKS_GeoProxys>());
    ks::ComPtr<IKS_GeoProxy> first;
    for (LONG i = 1; i <= count && !first; ++i) VelCheck(proxies->get_Item(i, first.Put()), ks::IidOf<IKS_GeoProxys>());
    if (first) {
      const ProxyId proxy = IdOf(first.Get());
      if (proxy.element > 0)
        if (const TreeItem instance = FindItem(proxy.guid, 0)) OnExpandItem(instance);
      item = FindItem(proxy.guid, std::max<LONG>(proxy.element, 0));
    } else {
      item = FindAnnotationItem(id);
    }
    if (item) OnExpandItem(item);
    SelectAnnotationItem(id, true);
    if (!current_) SuspendViewerDrawing(false);  // nothing selected: no hand-over follows
  } catch (...) {
    SuspendViewerDrawing(false);
  }
}

}  // namespace ksui
