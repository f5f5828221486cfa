// The 3D control's events: the ready flag, loads that completed, document
// changes, the control's mouse-action reports and their prompts, the
// cross-section status line, links, completed markups, right-clicks and
// errors; and how the component reports a failure of its own.
#include <cstdio>

#include "components/viewer3d/src/component/ks3_viewer_component.h"
#include "components/viewer3d/src/documents/document_link.h"
#include "components/viewer3d/src/events/control_error_texts.h"
#include "components/viewer3d/src/events/mouse_actions.h"
#include "components/viewer3d/src/units/viewer_length_units.h"
#include "components/viewer3d/src/viewer_texts.h"
#include "framework/src/documents/ks3_view_obj_descriptor.h"
#include "markups/iks_markup.h"
#include "platform/base/environment.h"
#include "platform/base/shell_execute.h"
#include "platform/ui/styles.h"
#include "results/iks_error.h"
#include "utility/ui/vel_message_dlg.h"
#include "utility/vel_com_error.h"
#include "utility/vel_error.h"
#include "viewer3d/iorbis.h"

namespace ksviewer {
namespace {

constexpr UINT kReportStyle = 0x10010;
constexpr size_t kLastErrorLength = 4095;

// Argument `i` (in written order) of an event.
const VARIANT* Argument(DISPPARAMS* params, UINT i) {
  // A missing argument gives null, which the helpers below turn into -1 or an empty text.
  if (!params || i >= params->cArgs) return nullptr;
  // DISPPARAMS stores arguments last first: with two arguments, written argument 0 is rgvarg[1]
  // and argument 1 is rgvarg[0].
  return &params->rgvarg[params->cArgs - 1 - i];
}

// Accepts whatever type converts to a 32-bit integer. A missing or unconvertible argument gives
// -1, so callers cannot tell it from a real -1.
LONG LongOf(DISPPARAMS* params, UINT i) {
  const VARIANT* v = Argument(params, i);
  ks::Variant number;
  if (!v || FAILED(VariantChangeType(&number, v, 0, VT_I4))) return -1;
  return number.lVal;
}

// Takes a string passed by value or by reference and converts nothing: a number, a null string or
// a missing argument gives an empty text.
ks::wstring TextOf(DISPPARAMS* params, UINT i) {
  const VARIANT* v = Argument(params, i);
  if (v && v->vt == VT_BSTR && v->bstrVal) return ks::wstring(ks::BstrView(v->bstrVal));
  if (v && v->vt == (VT_BSTR | VT_BYREF) && v->pbstrVal && *v->pbstrVal)
    return ks::wstring(ks::BstrView(*v->pbstrVal));
  return {};
}

// Only these schemes leave the component for the desktop's launcher, as
// the control itself allows (viewer3d/src/periphery/orbis_hyperlink_target.h).
bool MayLaunch(const ks::wstring& url) {
  for (const char16_t* scheme : {u"http://", u"https://", u"mailto:"}) {
    const ks::wstring_view s(scheme);
    if (url.size() <= s.size()) continue;
    bool same = true;
    for (size_t i = 0; i < s.size() && same; ++i) {
      char16_t c = url[i];
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
      same = c == s[i];
    }
    if (same) return true;
  }
  return false;
}

}  // namespace

// Entry point for what the control's sink delivers. Menus on single items and the error dialog are
// not opened here: the event stores its data in members and arms a timer, so the control's call
// returns first. A further event of the same kind before the timer runs replaces the stored data.
void KS3_ViewerComponent::OnControlEvent(DISPID id, DISPPARAMS* params) {
  switch (id) {
    case kOrbisEventPick:
      OnCommandPick(LongOf(params, 0));
      return;
    case kOrbisEventImportModelCompleted:
      // A negative or unreadable number means the import did not succeed, and the component keeps
      // its state.
      if (LongOf(params, 0) < 0) return;
      m_modelLoaded = true;
      if (m_orbis) m_orbis->put_ReferenceFrame(21);
      AttachNavigationBar();
      RefreshBar();
      NotifyHost();
      return;
    case kOrbisEventControlInitialized:
      // LoadIfReady refuses every load until this event has come.
      m_ready = true;
      return;
    case kOrbisEventMarkupComplete: {
      // Anything but a plain object argument is passed on as null, which OnMarkupComplete accepts.
      const VARIANT* markup = Argument(params, 0);
      OnMarkupComplete(markup && markup->vt == VT_DISPATCH ? markup->pdispVal : nullptr);
      return;
    }
    case kOrbisEventMarkupDelete:
    case kOrbisEventFrameRemovedFromScene:
      // Unlike the update events further down, this marks the document even when no model is
      // loaded.
      MarkDocumentChanged(true);
      return;
    case kOrbisEventMouseAction:
      OnMouseAction(TextOf(params, 0));
      return;
    case kOrbisEventError:
      // Codes such as 0xC00401F4 are negative as a LONG; the cast restores the unsigned form the
      // text table is searched with. An unreadable code becomes 0xFFFFFFFF, which the table does
      // not hold, so the control's own text is shown.
      m_controlErrorCode = static_cast<uint32_t>(LongOf(params, 0));
      m_controlErrorText = TextOf(params, 1);
      ArmTimer(kControlErrorTimer, kControlErrorDelay);
      return;
    case kOrbisEventBeforeNavigate: {
      const VARIANT* cancel = Argument(params, 1);
      // Stands in when the event brings no usable cancel flag, so OnBeforeNavigate can write
      // through its pointer without a test.
      VARIANT_BOOL ignored = VARIANT_FALSE;
      OnBeforeNavigate(TextOf(params, 0),
                       cancel && cancel->vt == (VT_BOOL | VT_BYREF) && cancel->pboolVal ? cancel->pboolVal : &ignored);
      return;
    }
    case kOrbisEventUpdatePart:
    case kOrbisEventUpdateMarkup:
    case kOrbisEventUpdatePMI:
    case kOrbisEventUpdateAnnotationPlane:
    case kOrbisEventReferenceFrameChanged:
    case kOrbisEventViewCameraChanged:
    case kOrbisEventViewGeoStateChanged:
    case kOrbisEventViewXSectionAdded:
    case kOrbisEventViewCameraRemoved:
    case kOrbisEventViewGeoStateRemoved:
    case kOrbisEventViewXSectionRemoved:
    case kOrbisEventUpdatePartElement:
    case kOrbisEventPartTransformed:
      // These events also come from building or emptying a scene; only changes to a completed
      // model count as edits.
      if (m_modelLoaded) MarkDocumentChanged(true);
      return;
    // While busy a right-click is dropped.
    case kOrbisEventRClickOnPartElement:
      if (IsBusy()) return;
      m_pendingElementGuid = TextOf(params, 0);
      m_pendingElement = static_cast<int>(LongOf(params, 1));
      ArmTimer(kElementMenuTimer, kMenuDelay);
      return;
    case kOrbisEventRClickOnMarkup:
      if (IsBusy()) return;
      m_pendingMarkup = static_cast<int>(LongOf(params, 0));
      ArmTimer(kMarkupMenuTimer, kMenuDelay);
      return;
    case kOrbisEventRClickOnAnnotation:
      if (IsBusy()) return;
      m_pendingAnnotation = static_cast<int>(LongOf(params, 0));
      ArmTimer(kAnnotationMenuTimer, kMenuDelay);
      return;
    case kOrbisEventRClickOnAnnotationPlane:
      if (IsBusy()) return;
      m_pendingAnnotationPlane = static_cast<int>(LongOf(params, 0));
      ArmTimer(kAnnotationPlaneMenuTimer, kMenuDelay);
      return;
    case kOrbisEventRClickOnReferenceFrame:
      if (IsBusy()) return;
      m_pendingFrame = static_cast<int>(LongOf(params, 0));
      ArmTimer(kFrameMenuTimer, kMenuDelay);
      return;
    case kOrbisEventRClick:
      MenuGuarded([&] { ShowBackgroundMenu(); });
      return;
    case kOrbisEventRClickOnXSection:
      MenuGuarded([&] { ShowSectionMenu(); });
      return;
    default:
      // The rest are heard and left.
      return;
  }
}

void KS3_ViewerComponent::OnMouseAction(const ks::wstring& name) {
  const MouseActionEffect effect = MouseActionOf(name);
  switch (effect.kind) {
    case MouseActionKind::kNone:
      return;
    case MouseActionKind::kAbort:
      // The command is ended first, so that the prompt is set last and remains what the user
      // reads.
      AbortCommand();
      Update(ViewerText(effect.prompt));
      return;
    case MouseActionKind::kMode:
      // Only follows the control, which has already switched; nothing is sent back to it.
      m_navigationMode = effect.mode;
      SetStatusText(nullptr);
      return;
    case MouseActionKind::kButtonUp:
      // The running command gets the button-up while the selection still stands, since everything
      // is deselected right after.
      if (IsBusy()) OnCommandButtonUp();
      if (m_orbis) {
        m_orbis->SceneDeselectAllNodes();
        m_orbis->SceneDeselectAllPMI();
      }
      return;
    case MouseActionKind::kSectionLine:
      ShowSectionStatusLine();
      return;
    case MouseActionKind::kSectionOn:
      ShowSectionStatusLine();
      NotifyHost();
      return;
    case MouseActionKind::kSectionOff: {
      if (m_orbis) {
        LONG view = 0;
        // The view stays 0 if the call does not write it, so rotating is the fallback; any other
        // view gets panning.
        m_orbis->ViewportGetView(-1, &view);
        VARIANT_BOOL done = VARIANT_FALSE;
        m_orbis->SetMouseAction(ks::Bstr(view == 0 ? u"ROTATE" : u"PAN"), &done);
      }
      SetStatusText(nullptr);
      NotifyHost();
      return;
    }
    case MouseActionKind::kSectionCapping:
      NotifyHost();
      return;
  }
}

// Shows the cross-section length in the control's current unit, with three decimals. The stored
// length is divided by the unit's factor: if the length were 50 and the factor 25.4, the line
// would read 1.969.
void KS3_ViewerComponent::ShowSectionStatusLine() {
  if (!m_orbis) return;
  // The value used when the control does not report a unit.
  LONG unit = 1;
  double length = 0;
  m_orbis->GetUnit(&unit);
  m_orbis->SceneGetXSectionLength(&length);
  WCHAR name[16] = {};
  // One less than the buffer, whose zeroed last element keeps the name terminated.
  GetUnitName(static_cast<unsigned>(unit), name, 15);
  char line[256];
  // The line is put together in UTF-8 and turned back into UTF-16 for the status bar; snprintf
  // cuts it at 255 bytes and terminates it.
  std::snprintf(line, sizeof line, "%s %.3f %s", ks::ToUtf8(ViewerText(kTextSectionLength)).c_str(),
                length / GetUnitFactor(static_cast<unsigned>(unit)), ks::ToUtf8(ks::WView(name)).c_str());
  SetStatusText(ks::ToUtf16(line).c_str());
}

// Decides who follows a link. One that starts with "#" is left to the control, and everything else
// is cancelled there: a "[" link activates another document of the workspace, an allowed scheme
// goes to the desktop, and the rest is refused in the status line.
void KS3_ViewerComponent::OnBeforeNavigate(const ks::wstring& url, VARIANT_BOOL* cancel) {
  *cancel = VARIANT_FALSE;
  if (url.size() > kLinkLength) {
    // Only the first 64 characters are quoted, because the link itself may be of any length.
    SetStatusText(ViewerFormat(kTextTooLong, url.substr(0, 64).c_str()).c_str());
    *cancel = VARIANT_TRUE;
    return;
  }
  // Must stand before the cancel flag is set, as this is the one kind of link the control still
  // navigates itself. An empty link passes this test and is refused at the end.
  if (!url.empty() && url[0] == u'#') return;
  *cancel = VARIANT_TRUE;
  if (!url.empty() && url[0] == u'[') {
    ks::wstring name, rest;
    // The result is not looked at: for a malformed link both texts are empty, and the lookup runs
    // with an empty name.
    ParseDocumentLink(url, name, rest);
    ActivateLinkedDocument(name, rest);
    return;
  }
  if (!MayLaunch(url)) {
    SetStatusText(ViewerFormat(kTextLinkRefused, url.c_str()).c_str());
    return;
  }
  ShellExecuteW(GetHwnd(), u"open", url.c_str(), nullptr, nullptr, SW_SHOW);
}

// Marks the document as changed, gives the markup to a running command and then stamps it with the
// user's name. A markup that lacks an interface is accepted, but any other query failure is
// thrown.
void KS3_ViewerComponent::OnMarkupComplete(IDispatch* markup) {
  ks::ComPtr<IKS_Markup> first;
  if (markup) {
    const HRESULT hr = markup->QueryInterface(ks::IidOf<IKS_Markup>(), first.PutVoid());
    if (FAILED(hr) && hr != E_NOINTERFACE) throw VelComError(hr);
  }
  MarkDocumentChanged(true);
  // The command gets its markup even when no document is held; only the naming below needs one.
  if (IsBusy()) OnCommandMarkup(markup);
  if (!m_document || !markup) return;
  ks::ComPtr<IKS_Markup2> second;
  const HRESULT hr = markup->QueryInterface(ks::IidOf<IKS_Markup2>(), second.PutVoid());
  if (FAILED(hr) && hr != E_NOINTERFACE) throw VelComError(hr);
  // Markups without the second interface have no place for the names and are left as they are.
  if (!second) return;
  // The creator is the user of this computer (the framework's descriptors
  // keep the server's logon user only for server documents).
  WCHAR user[255] = {};
  // One less than the buffer, so the terminator always fits. If the name cannot be read, both
  // names are set to an empty text.
  DWORD size = 254;
  if (!GetUserNameW(user, &size)) user[0] = 0;
  second->SetCreatorName(ks::Bstr(user));
  second->SetChangerName(ks::Bstr(user));
}

// The control's text is exchanged for the language module's where there is one, and the dialog
// blocks until it is closed.
void KS3_ViewerComponent::ShowControlError(uint32_t code, const ks::wstring& text) {
  const ks::wstring details = ControlErrorText(code, text);
  VelMessageDlg(this, ViewerText(kTextControlError).c_str(), ViewerText(kTextErrorTitle).c_str(), details.c_str(),
                kReportStyle)
      .DoModal();
}

// --- reporting ---

void KS3_ViewerComponent::RecordException(const VelError* vel, const VelComError* com) {
  // Without an error object nothing is recorded; ReportException still shows its dialog.
  if (!m_lastError) return;
  if (vel) {
    m_lastError->put_Title(ks::Bstr(vel->GetMessage()));
    m_lastError->put_Description(ks::Bstr(vel->GetDetails()));
    m_lastError->put_Code(static_cast<INT>(E_FAIL));
    return;
  }
  // With neither kind of exception given, the record carries E_FAIL and the system's message for
  // it.
  const HRESULT code = com ? com->Error() : E_FAIL;
  m_lastError->put_Code(static_cast<INT>(code));
  // The description the failing object supplied is preferred, and the general message of the code
  // fills in when it is empty.
  const ks::wstring title = com && !com->Description().empty() ? com->Description() : VelComError(code).ErrorMessage();
  m_lastError->put_Title(ks::Bstr(title.substr(0, 1024)));
  // Uses m_lastErrorText, so ReportException may clear that only after the record has been made.
  m_lastError->put_Description(ks::Bstr(m_lastErrorText));
}

void KS3_ViewerComponent::ReportException(UINT id) { ReportException(ViewerText(id).c_str()); }

// Call this only from within a catch block. It rethrows the current exception to learn its type,
// records it and shows a dialog with the details that type offers.
void KS3_ViewerComponent::ReportException(const WCHAR* text) {
  const ks::wstring message(ks::WView(text));
  const ks::wstring title = ViewerText(kTextErrorTitle);
  try {
    // With no exception being handled, this statement would end the process through
    // std::terminate.
    throw;
  } catch (const VelError& error) {
    RecordException(&error, nullptr);
    VelMessageDlg(this, message.c_str(), title.c_str(), error, kReportStyle).DoModal();
  } catch (const VelComError& error) {
    RecordException(nullptr, &error);
    VelMessageDlg(this, message.c_str(), title.c_str(), error, kReportStyle).DoModal();
  } catch (...) {
    RecordException(nullptr, nullptr);
    // An unknown exception has no details of its own, so the dialog takes them from the record
    // just made, or shows none without an error object.
    if (m_lastError)
      VelMessageDlg(this, message.c_str(), title.c_str(), *m_lastError, kReportStyle).DoModal();
    else
      VelMessageDlg(this, message.c_str(), title.c_str(), static_cast<const WCHAR*>(nullptr), kReportStyle).DoModal();
  }
  // Cleared last, so that the text of this failure cannot turn up in the record of the next.
  m_lastErrorText.clear();
}

}  // namespace ksviewer
