// The host's verbs: the ready wait, the verb table of DoPerform, whether a
// verb is taken (CanPerform) and enabled (GetUIState), and the extended
// verbs with VARIANT arguments.
#include "components/viewer3d/src/component/ks3_viewer_component.h"
#include "components/viewer3d/src/viewer_texts.h"
#include "framework/src/documents/ks3_link_analizer.h"
#include "framework/src/documents/ks3_view_obj_descriptor.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "viewer3d/iorbis.h"

namespace ksviewer {
namespace {

// These names must match the branches of SetVerb. SetVerb treats whatever it doesn't recognise as
// "SetDocPath", so a name added only here would replace the document.
bool IsSetVerb(const KS3_Task& task) {
  for (const WCHAR* verb : {u"SetUID", u"SetName", u"SetWorkspacePathName", u"SetWorkingFolder", u"SetDocPath"})
    if (task.Is(verb)) return true;
  return false;
}

bool IsOneOf(const KS3_Task& task, std::initializer_list<const WCHAR*> verbs) {
  for (const WCHAR* verb : verbs)
    if (task.Is(verb)) return true;
  return false;
}

ks::wstring FirstOf(KS3_Task& task) {
  ks::wstring first;
  task.FirstParameter(first);
  return first;
}

}  // namespace

// True once the control is ready, false when it can't become so any more. Dispatched messages may
// run other code of this component, even a close, so callers can't assume that state read before
// the wait still holds.
bool KS3_ViewerComponent::WaitUntilReady() {
  // The control raises ControlInitialized from its own timer: the thread's
  // messages run meanwhile, and the wait sleeps on the queue between them.
  // Without a control, or once Close let go of its events, nothing will
  // ever come.
  while (!m_ready) {
    // Tested on each turn, because a message dispatched below may have closed the view or released
    // the control.
    if (!m_orbis || m_closed) return false;
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        // PeekMessageW has taken WM_QUIT off the queue, so it is posted again for the outer
        // message loop; otherwise the application would miss its request to end.
        PostQuitMessage(static_cast<int>(msg.wParam));
        return false;
      }
      DispatchMessageW(&msg);
      // Goes back to test m_ready before sleeping. Falling through to WaitMessage could sleep
      // although the message just handled had made the control ready.
      continue;
    }
    WaitMessage();
  }
  return true;
}

// Stores what a "Set" verb brings, without needing a ready control. For the three text verbs a
// missing parameter is refused, while one that is present but empty clears the value.
bool KS3_ViewerComponent::SetVerb(KS3_Task& task) {
  ks::wstring first;
  const bool has = task.FirstParameter(first);
  if (task.Is(u"SetUID")) {
    if (!has) return false;
    m_uid = first;
    return true;
  }
  if (task.Is(u"SetName")) {
    if (!has) return false;
    m_name = first;
    if (m_orbis) m_orbis->SceneSetName(ks::Bstr(first));
    return true;
  }
  if (task.Is(u"SetWorkspacePathName")) {
    if (!has) return false;
    m_workspacePath = first;
    return true;
  }
  if (task.Is(u"SetWorkingFolder")) {
    ks::wstring path = first;
    // Adds a slash only where none ends the folder: with the uid "A7", both "C:/work" and
    // "C:/work/" give "C:/work/plv_A7.xml". An empty folder gets no slash, which leaves the
    // relative name "plv_A7.xml".
    if (!path.empty() && path.back() != u'/' && path.back() != u'\\') path += u'/';
    KS3_ViewObjDescriptor* descriptor = MakeDescriptorFromText(path + u"plv_" + m_uid + u".xml");
    if (!descriptor) return false;
    SetDocumentDescriptor(descriptor);
    return true;
  }
  // "SetDocPath": the descriptor parameters of an open verb.
  KS3_ViewObjDescriptor* descriptor = CreateDescriptor(task);
  // Returns before SetDocumentDescriptor, so parameters that yield no descriptor leave the current
  // document in place.
  if (!descriptor) return false;
  SetDocumentDescriptor(descriptor);
  return true;
}

bool KS3_ViewerComponent::DoPerform(KS3_Task& task, bool* retry) {
  ClearStatusText();
  if (retry) *retry = false;
  // "Set" verbs leave here, before the wait and without EndVerb, so a host can send them while the
  // control is still starting.
  if (IsSetVerb(task)) return SetVerb(task);
  if (!WaitUntilReady()) {
    // EndVerb also runs when the wait fails; after the "Set" verbs, each way out of this method
    // passes through it.
    EndVerb();
    return false;
  }
  bool result = true;
  try {
    result = RunVerb(task);
  } catch (...) {
    // A verb whose work failed has not done it: it answers false.
    result = false;
    ReportException(kTextVerbFailed);
  }
  EndVerb();
  return result;
}

bool KS3_ViewerComponent::RunVerb(KS3_Task& task) {
  bool handed = true;
  // The return value says whether the verb was one of the handover verbs, and `handed` holds that
  // verb's answer; the two must not be mixed up.
  if (RunHandoverVerb(task, &handed)) return handed;
  if (task.Is(u"New")) return StartNewDocument();
  if (task.Is(u"Navigate")) {
    // Starts as false, so navigating without a control answers false.
    VARIANT_BOOL answer = VARIANT_FALSE;
    if (m_orbis) m_orbis->Navigate(ks::Bstr(FirstOf(task)), &answer);
    return answer != VARIANT_FALSE;
  }
  if (task.Is(u"Import")) return ImportFromPath(FirstOf(task));
  if (task.Is(u"Open") || task.Is(u"OpenXML")) {
    // The current document is reset before the new path is tried, whether or not the open then
    // succeeds.
    ResetDocument();
    return OpenFromPath(FirstOf(task), false);
  }
  if (task.Is(u"Close")) {
    if (m_document) ResetDocument();
    // OnClose runs even when no document is held.
    OnClose();
    return true;
  }
  if (task.Is(u"DemandLoad")) {
    DemandLoadDocument();
    return true;
  }
  // An unknown verb answers true here, whereas GetUIState answers false for one.
  return true;
}

bool KS3_ViewerComponent::CanPerform(KS3_Task& task) {
  ClearStatusText();
  try {
    // Without a host these three verbs fall through to GetUIState, which lists none of them and so
    // answers false.
    if (IsOneOf(task, {u"OpenXML", u"Open", u"PrintFile"}) && Host()) {
      ks::wstring file;
      if (task.FirstParameter(file) && file == u"(REMOTE)") {
        task.NextParameter(file);
        ks::wstring further;
        // After "(REMOTE)" the last of the next two parameters names the file: "(REMOTE)", a, b
        // gives b, and "(REMOTE)", a gives a.
        if (task.NextParameter(further)) file = further;
      }
      KS3_LinkAnalizer analyser(this, file.c_str());
      const bool available = analyser.IsImporterAvailable(file.c_str());
      // Only "OpenXML" is refused for want of an importer; "Open" and "PrintFile" are taken either
      // way.
      return task.Is(u"OpenXML") ? available : true;
    }
    // "New" is taken here with no document open, though GetUIState shows it enabled only with one.
    if (IsSetVerb(task) || IsOneOf(task, {u"New", u"SaveXML", u"SaveBinaries", u"DemandLoad"})) return true;
  } catch (...) {
    ReportException(kTextVerbFailed);
  }
  // Also reached after an exception: the error is reported and the plain state decides.
  return GetUIState(task);
}

bool KS3_ViewerComponent::Is3DDocument(const KS3_ViewObjDescriptor* descriptor) const {
  return descriptor && (descriptor->IsNative() || descriptor->IsXmlScene() || descriptor->IsImporterAvailable());
}

bool KS3_ViewerComponent::GetUIState(KS3_Task& task) {
  if (IsOneOf(task, {u"CopySnapshot", u"CopyPasteSnapshot", u"CopyVectorSnapshot", u"CopyPasteVectorSnapshot",
                     u"DisplayHelp", u"Import", u"Close"}))
    return true;
  if (IsOneOf(task, {u"New", u"Stop", u"Print", u"PrintPreview"})) return m_document != nullptr;
  // True only when m_document is set, which is why the "Save" test below may dereference it after
  // checking this flag.
  const bool threeD = Is3DDocument(m_document.get());
  if (IsOneOf(task, {u"ExportBMP", u"ExportJPG", u"ExportU3D", u"ExportEMF", u"SendMail", u"SaveAs", u"ClpCopy",
                     u"Navigate", u"SavePreview"}))
    return threeD;
  if (task.Is(u"ExportSection")) {
    VARIANT_BOOL section = VARIANT_FALSE;
    if (threeD && m_orbis) m_orbis->SceneGetXSectionEnabled(&section);
    return section != VARIANT_FALSE;
  }
  if (task.Is(u"Save")) return threeD && !m_document->IsReadOnly();
  if (task.Is(u"ClpPaste")) return threeD && CanPasteMarkup();
  return false;
}

bool KS3_ViewerComponent::CanPerformEx(KS3_Task& task) {
  try {
    if (IsOneOf(task, {u"CopySnapshot", u"CopyVectorSnapshot", u"GetControl"})) return Host() != nullptr;
    return IsOneOf(task, {u"GetHasChanged", u"SetHasChanged"});
  } catch (...) {
    ReportException(kTextExtendedCheckFailed);
    return false;
  }
}

void KS3_ViewerComponent::DoPerformEx(KS3_Task& task, VARIANT* result) {
  // The caller must pass an initialised VARIANT, because VariantClear releases whatever it holds.
  // It is then set to a boolean false, so an early return or an exception leaves a valid answer.
  if (!result) return;
  VariantClear(result);
  result->vt = VT_BOOL;
  result->boolVal = VARIANT_FALSE;
  try {
    if (task.Is(u"GetControl")) {
      if (!m_orbis) return;
      ks::ComPtr<IDispatch> control;
      m_orbis->QueryInterface(IID_IDispatch, control.PutVoid());
      result->vt = VT_DISPATCH;
      // Detach hands the reference to the VARIANT, and the caller's VariantClear releases it.
      result->pdispVal = control.Detach();
    } else if (task.Is(u"GetHasChanged")) {
      result->boolVal = GetHasChangedFlag() ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (task.Is(u"SetHasChanged")) {
      const VARIANT& value = task.GetVariant(0);
      // Only a real VT_BOOL is accepted: a number such as VT_I4 1 changes nothing and answers
      // false.
      if (value.vt != VT_BOOL) return;
      MarkDocumentChanged(value.boolVal != VARIANT_FALSE);
      result->boolVal = VARIANT_TRUE;
    }
  } catch (...) {
    ReportException(kTextVerbFailed);
  }
}

}  // namespace ksviewer
