// The 2D viewer component's document state: the descriptor of the open
// document (it owns it), the document's changed flag with a deferred
// refresh of the host's command states, and the running command's prompt
// texts shown in the status strip. A base of the component, which supplies
// its window, its status text and its refresh:
//
//   class KS_2DViewerComponent : ..., public KS_2DViewerDocumentState {
//     HWND DocumentStateWindow() const override { return m_hwnd; }
//     void ShowStatusText(const WCHAR* t) override { SetClientMessage(t); }
//     void RefreshInterfaceState() override { RefreshHostInterface(); }
//     void OnTimer(UINT_PTR id) override { if (!OnDocumentStateTimer(id)) KS3_BaseComponent::OnTimer(id); }
//   };
//   SetDocumentModified(true);   // one refresh 250 ms later, however many calls come meanwhile
#pragma once

#include "components/viewer2d/src/documents/ks_2dview_obj_descriptor.h"
#include "platform/base/types.h"
#include "platform/ui/window_types.h"
#include "utility/vel_pointer.h"

namespace ks2dviewer {

class KS_2DViewerDocumentState {
 public:
  static constexpr UINT_PTR kRefreshTimer = 1006;
  static constexpr UINT kRefreshDelay = 250;

  virtual ~KS_2DViewerDocumentState() = default;

  // Sets the changed flag of the current descriptor (none: no flag) and,
  // in every case, arms the refresh timer.
  void SetDocumentModified(bool modified);
  // False without a current descriptor.
  bool IsDocumentModified() const;
  // The running command's prompt becomes the status text.
  void OnPromptText(const WCHAR* text) { ShowStatusText(text); }
  // The component's timer handler passes each tick here first: the refresh
  // timer stops at its first tick and the interface is refreshed once;
  // false for any other timer.
  bool OnDocumentStateTimer(UINT_PTR id);

  // Takes the descriptor of a newly opened document (null when it closes);
  // the previous one is deleted.
  void SetCurrentDescriptor(KS_2DViewObjDescriptor* descriptor) { m_descriptor.reset(descriptor); }
  KS_2DViewObjDescriptor* CurrentDescriptor() const { return m_descriptor.get(); }

 protected:
  // The window that carries the refresh timer; null while there is none
  // (the refresh is then not scheduled).
  virtual HWND DocumentStateWindow() const = 0;
  virtual void ShowStatusText(const WCHAR* text) = 0;
  virtual void RefreshInterfaceState() = 0;

 private:
  VelPointer<KS_2DViewObjDescriptor> m_descriptor;
};

}  // namespace ks2dviewer
