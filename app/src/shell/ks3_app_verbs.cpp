// KS3_App's verbs and member calls: the first component, in id order,
// that takes a verb (CheckPerform) or knows a member's name
// (GetIDsOfNames) is made the active one and does the work.
#include "app/src/components/ks3_component.h"
#include "app/src/frame/ks3_frame_window.h"
#include "app/src/shell/ks3_app.h"
#include "app/src/shell/wait_cursor.h"
#include "platform/ui/message_box.h"
#include "utility/ui/vel_message_dlg.h"

namespace kestrane {
namespace {

bool IsMissing(const VARIANT& argument) { return argument.vt == VT_ERROR; }

}  // namespace

bool KS3_App::Take(KS3_Component* entry, BSTR verb, BSTR parameters) {
  VARIANT_BOOL ok = VARIANT_FALSE;
  entry->CheckPerform(verb, parameters, &ok);
  return ok == VARIANT_TRUE;
}

void KS3_App::ShowNoTaker(BSTR verb) {
  const ks::wstring message = m_texts.Format(kTextNoComponentForVerb, {verb ? verb : u""});
  VelMessageBox(m_frame.get(), message.c_str(), nullptr, nullptr, MB_ICONERROR | MB_SETFOREGROUND);
}

bool KS3_App::Perform(BSTR verb, BSTR parameters, bool async) {
  WaitCursor busy;
  if (IsAppVerb(verb, parameters)) return PerformAppVerb(verb, parameters);
  for (const auto& [id, entry] : m_components)
    if (Take(entry.get(), verb, parameters)) return PerformOnComponent(id, verb, parameters, async);
  ShowNoTaker(verb);
  return false;
}

bool KS3_App::PerformOnComponent(int id, BSTR verb, BSTR parameters, bool async) {
  if (!SwitchComponent(id, false)) return false;
  SelectTab(id);
  VARIANT_BOOL result = VARIANT_FALSE;
  m_active->Perform(verb, parameters, async ? VARIANT_TRUE : VARIANT_FALSE, &result);
  return result == VARIANT_TRUE;
}

bool KS3_App::Perform2(BSTR verb, VARIANT parameter, VARIANT* result) {
  WaitCursor busy;
  for (const auto& [id, entry] : m_components) {
    VARIANT_BOOL ok = VARIANT_FALSE;
    entry->CheckPerform2(verb, parameter, &ok);
    if (ok == VARIANT_TRUE) return Perform2OnComponent(id, verb, parameter, result);
  }
  ShowNoTaker(verb);
  return false;
}

bool KS3_App::Perform2OnComponent(int id, BSTR verb, VARIANT parameter, VARIANT* result) {
  if (!SwitchComponent(id, false)) return false;
  SelectTab(id);
  return SUCCEEDED(m_active->Perform2(verb, parameter, result));
}

bool KS3_App::PerformOnActiveComponent(BSTR verb, BSTR parameters, bool async) {
  WaitCursor busy;
  if (!m_active || !Take(m_active, verb, parameters)) return false;
  VARIANT_BOOL result = VARIANT_FALSE;
  m_active->Perform(verb, parameters, async ? VARIANT_TRUE : VARIANT_FALSE, &result);
  return result == VARIANT_TRUE;
}

bool KS3_App::Perform2OnActiveComponent(BSTR verb, VARIANT parameter, VARIANT* result) {
  WaitCursor busy;
  if (!m_active) return false;
  VARIANT_BOOL ok = VARIANT_FALSE;
  m_active->CheckPerform2(verb, parameter, &ok);
  if (ok != VARIANT_TRUE) return false;
  m_active->Perform2(verb, parameter, result);
  return true;
}

bool KS3_App::PerformOnAllComponents(BSTR verb, BSTR parameters, bool async) {
  WaitCursor busy;
  for (const auto& [id, entry] : m_components) {
    if (!Take(entry.get(), verb, parameters)) continue;
    VARIANT_BOOL result = VARIANT_FALSE;
    entry->Perform(verb, parameters, async ? VARIANT_TRUE : VARIANT_FALSE, &result);
    if (result == VARIANT_FALSE) return false;
  }
  return true;
}

bool KS3_App::FindComponentForPerform(BSTR verb, BSTR parameters, int* id) {
  if (id) *id = 0;
  for (const auto& [key, entry] : m_components)
    if (Take(entry.get(), verb, parameters)) {
      if (id) *id = key;
      return true;
    }
  return false;
}

bool KS3_App::ExecuteVerb(BSTR name, VARIANT* result, VARIANT a1, VARIANT a2, VARIANT a3) {
  WaitCursor busy;
  int id = 0;
  if (FindComponentForVerb(name, &id)) return ExecuteVerbOnComponent(id, name, result, a1, a2, a3);
  ShowNoTaker(name);
  return false;
}

bool KS3_App::FindComponentForVerb(BSTR name, int* id) {
  for (const auto& [key, entry] : m_components) {
    ks::ComPtr<IDispatch> dispatch;
    dispatch.Attach(entry->GetDispatch());
    if (!dispatch) continue;
    LPOLESTR member = name;
    DISPID dispid = DISPID_UNKNOWN;
    dispatch->GetIDsOfNames(IID_NULL, &member, 1, LOCALE_USER_DEFAULT, &dispid);
    if (dispid != DISPID_UNKNOWN) {
      if (id) *id = key;
      return true;
    }
  }
  return false;
}

bool KS3_App::ExecuteVerbOnComponent(int id, BSTR name, VARIANT* result, VARIANT a1, VARIANT a2, VARIANT a3) {
  if (!SwitchComponent(id, false)) return false;
  SelectTab(id);
  return InvokeComponentMethod(name, result, a1, a2, a3);
}

bool KS3_App::InvokeComponentMethod(BSTR name, VARIANT* result, VARIANT a1, VARIANT a2, VARIANT a3) {
  WaitCursor busy;
  ks::ComPtr<IDispatch> dispatch;
  dispatch.Attach(GetActiveComponentDispatch());
  if (!dispatch) return false;
  // The leading arguments up to the first missing one, last first.
  const UINT count = IsMissing(a1) ? 0 : IsMissing(a2) ? 1 : IsMissing(a3) ? 2 : 3;
  VARIANT args[3] = {a3, a2, a1};
  DISPPARAMS params{count ? args + (3 - count) : nullptr, nullptr, count, 0};
  LPOLESTR member = name;
  DISPID dispid = DISPID_UNKNOWN;
  if (FAILED(dispatch->GetIDsOfNames(IID_NULL, &member, 1, LOCALE_USER_DEFAULT, &dispid))) return false;
  ks::Variant local;
  return SUCCEEDED(dispatch->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                                    result ? result : &local, nullptr, nullptr));
}

}  // namespace kestrane
