// The context menus of the 3D view: for each right-clicked thing the UI
// library's object that serves it is made by ProgID, bound to the control
// and the thing, tracks its popup menu over the control's host window and
// is let go; the chosen command runs inside that object. While busy no
// menu opens, except that a markup's menu pending when a command started
// stops the command first. A target the scene no longer holds shows no
// menu; a failing binding or tracking raises a COM error carrying the
// object's interface, which the timer handlers report.
#include "components/viewer3d/src/component/ks3_viewer_component.h"
#include "import/sdk3d/sdk3d_interfaces.h"
#include "platform/com/activation.h"
#include "pmi/iks_pmi.h"
#include "ui/iksui_annotation_items.h"
#include "ui/iksui_markup_item.h"
#include "ui/iksui_menus.h"
#include "ui/iksui_ref_frame_items.h"
#include "ui/iksui_xsection_menu.h"
#include "ui/kestraneui_ids.h"
#include "utility/vel_com_error.h"
#include "viewer3d/iks_reference_frame.h"
#include "viewer3d/iorbis.h"

namespace ksviewer {
namespace {

void CheckMenu(HRESULT hr, const IID& iid) {
  if (FAILED(hr)) throw VelComError::WithErrorInfo(hr, iid);
}

template <class Face>
ks::ComPtr<Face> MakeMenuObject(const WCHAR* progId) {
  CLSID clsid{};
  CheckMenu(CLSIDFromProgID(progId, &clsid), ks::IidOf<Face>());
  ks::ComPtr<Face> object;
  CheckMenu(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, ks::IidOf<Face>(), object.PutVoid()), ks::IidOf<Face>());
  if (!object) throw VelComError(E_POINTER, ks::IidOf<Face>());
  return object;
}

// The popup tracked over the control's host window.
template <class Face>
void Track(Face* object, HWND host) {
  CheckMenu(object->TrackPopupMenu(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(host))), ks::IidOf<Face>());
}

}  // namespace

void KS3_ViewerComponent::ShowMarkupMenu(LONG markupId) {
  if (!m_orbis) return;
  if (IsBusy()) {
    StopCurrent();
    m_orbis->Refresh();
  }
  ks::ComPtr<IUnknown> markup;
  if (FAILED(m_orbis->SceneGetMarkup(markupId, markup.Put())) || !markup) return;
  auto item = MakeMenuObject<IKsui3DMarkupItem>(kKsui3DMarkupItemVersionIndependentProgId);
  CheckMenu(item->SetMarkup(m_orbis.Get(), markup.Get()), ks::IidOf<IKsui3DMarkupItem>());
  Track(item.Get(), m_controlHost);
}

// The control's annotation space, or null.
static ks::ComPtr<IKS_3DSpace> AnnotationSpaceOf(IOrbis* orbis) {
  ks::ComPtr<IDispatch> space;
  if (!orbis || FAILED(orbis->get_Scene3DSpace(space.Put())) || !space) return {};
  ks::ComPtr<IKS_3DSpace> face;
  space->QueryInterface(ks::IidOf<IKS_3DSpace>(), face.PutVoid());
  return face;
}

void KS3_ViewerComponent::ShowAnnotationMenu(LONG annotationId) {
  if (IsBusy()) return;
  ks::ComPtr<IKS_3DSpace> space = AnnotationSpaceOf(m_orbis.Get());
  ks::ComPtr<IKS_Annotation> annotation;
  if (!space || FAILED(space->GetAnnotationFromID(annotationId, annotation.Put())) || !annotation) return;
  auto item = MakeMenuObject<IKsui3DAnnotationItem>(kKsui3DAnnotationItemVersionIndependentProgId);
  CheckMenu(item->SetAnnotation(m_orbis.Get(), annotation.Get()), ks::IidOf<IKsui3DAnnotationItem>());
  Track(item.Get(), m_controlHost);
}

void KS3_ViewerComponent::ShowAnnotationPlaneMenu(LONG planeId) {
  if (IsBusy()) return;
  ks::ComPtr<IKS_3DSpace> space = AnnotationSpaceOf(m_orbis.Get());
  ks::ComPtr<IKS_AnnotationPlane> plane;
  if (!space || FAILED(space->GetAnnotationPlaneFromID(planeId, plane.Put())) || !plane) return;
  auto item = MakeMenuObject<IKsui3DAnnotationPlaneItem>(kKsui3DAnnotationPlaneItemVersionIndependentProgId);
  CheckMenu(item->SetAnnotationPlane(m_orbis.Get(), plane.Get()), ks::IidOf<IKsui3DAnnotationPlaneItem>());
  Track(item.Get(), m_controlHost);
}

void KS3_ViewerComponent::ShowFrameMenu(LONG frameId) {
  if (IsBusy() || !m_orbis) return;
  ks::ComPtr<IKS_ReferenceFrames> frames;
  ks::ComPtr<IKS_ReferenceFrame> frame;
  if (FAILED(m_orbis->get_ReferenceFrames(frames.Put())) || !frames || FAILED(frames->GetFromID(frameId, frame.Put())) ||
      !frame)
    return;
  auto item = MakeMenuObject<IKsui3DReferenceFrameItem>(kKsui3DRefFrameItemVersionIndependentProgId);
  CheckMenu(item->SetReferenceFrame(m_orbis.Get(), frameId), ks::IidOf<IKsui3DReferenceFrameItem>());
  Track(item.Get(), m_controlHost);
}

void KS3_ViewerComponent::ShowBackgroundMenu() {
  if (IsBusy() || !m_orbis) return;
  auto menu = MakeMenuObject<IKsuiBackgroundMenu>(kKsuiBackgroundMenuVersionIndependentProgId);
  CheckMenu(menu->SetViewer(m_orbis.Get()), ks::IidOf<IKsuiBackgroundMenu>());
  Track(menu.Get(), m_controlHost);
}

void KS3_ViewerComponent::ShowSectionMenu() {
  if (IsBusy() || !m_orbis) return;
  auto menu = MakeMenuObject<IKsuiXSectionMenu>(kKsuiXSectionMenuVersionIndependentProgId);
  CheckMenu(menu->SetViewer(m_orbis.Get()), ks::IidOf<IKsuiXSectionMenu>());
  Track(menu.Get(), m_controlHost);
}

}  // namespace ksviewer
