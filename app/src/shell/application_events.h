// The events of the automation Application object, raised by the
// application itself (the component switches, 101 and 102) and on request
// of the host callback object, the reader control and the command bars:
// one operation per event. Each goes to every sink of the Application
// object (the automation model's), in connection order, as
// Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD) with the
// arguments last first: texts VT_BSTR, item kinds and control ids VT_I4,
// percentages VT_I2, flags VT_BOOL | VT_BYREF on the caller's variable.
// The first sink that fails ends the firing: its code is the answer and
// the description it gave becomes the thread's error information. With no
// sink every event answers S_OK.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/base/types.h"
#include "platform/com/variant.h"

namespace kestrane {

class KS3_AutomationModel;

enum KS3_ApplicationEventId : DISPID {
  kEventComponentBeforeActivate = 101,
  kEventComponentActivate = 102,
  kEventWorkspaceOpen = 104,
  kEventWorkspaceBeforeClose = 105,
  kEventWorkspaceClose = 106,
  kEventWorkspaceBeforeSave = 107,
  kEventWorkspaceSave = 108,
  kEventWorkspaceImport = 109,
  kEventDocumentAdd = 111,
  kEventDocumentRemove = 112,
  kEventDocumentActivate = 113,
  kEventDocumentDeactivate = 114,
  kEventDocumentRename = 115,
  kEventDocumentReorder = 116,
  kEventDocumentReadProgress = 117,
  kEventDocumentWriteProgress = 118,
  kEventDocumentLoaded = 119,
  kEventDocumentNew = 120,
  kEventDocumentBeforeNavigate = 121,
  kEventDocumentNavigate = 122,
  kEventMarkupComplete = 123,
  kEventMouseAction = 124,
  kEventRClickAction = 125,
  kEventItemAdd = 126,
  kEventItemDelete = 127,
  kEventItemChange = 128,
  kEventItemPick = 129,
  kEventItemSelect = 130,
  kEventItemActivate = 131,
  kEventCommandBarExecute = 134,
  kEventCommandBarUpdate = 135,
  kEventCommandBarBeforeExecute = 136,
  kEventCommandBarBeforeUpdate = 137,
};

class KS3_ApplicationEvents {
 public:
  explicit KS3_ApplicationEvents(const KS3_AutomationModel& model) : m_model(model) {}

  // The component id in decimal.
  HRESULT ComponentBeforeActivate(int componentId);
  HRESULT ComponentActivate(int componentId);
  HRESULT WorkspaceOpen() { return Fire(kEventWorkspaceOpen, {}); }
  HRESULT WorkspaceBeforeClose(VARIANT_BOOL* cancel) { return Fire(kEventWorkspaceBeforeClose, {Flag(cancel)}); }
  HRESULT WorkspaceClose() { return Fire(kEventWorkspaceClose, {}); }
  HRESULT WorkspaceBeforeSave(VARIANT_BOOL* cancel) { return Fire(kEventWorkspaceBeforeSave, {Flag(cancel)}); }
  HRESULT WorkspaceSave() { return Fire(kEventWorkspaceSave, {}); }
  HRESULT WorkspaceImport() { return Fire(kEventWorkspaceImport, {}); }
  HRESULT DocumentAdd(BSTR id) { return FireText(kEventDocumentAdd, id); }
  HRESULT DocumentRemove(BSTR id) { return FireText(kEventDocumentRemove, id); }
  HRESULT DocumentActivate(BSTR id) { return FireText(kEventDocumentActivate, id); }
  HRESULT DocumentDeactivate(BSTR id) { return FireText(kEventDocumentDeactivate, id); }
  HRESULT DocumentRename(BSTR id, BSTR name) { return Fire(kEventDocumentRename, {Text(id), Text(name)}); }
  HRESULT DocumentReorder(BSTR id) { return FireText(kEventDocumentReorder, id); }
  HRESULT DocumentReadProgress(SHORT percent) { return Fire(kEventDocumentReadProgress, {ks::Variant(percent)}); }
  HRESULT DocumentWriteProgress(SHORT percent) { return Fire(kEventDocumentWriteProgress, {ks::Variant(percent)}); }
  HRESULT DocumentLoaded(BSTR id) { return FireText(kEventDocumentLoaded, id); }
  HRESULT DocumentNew(BSTR id) { return FireText(kEventDocumentNew, id); }
  HRESULT DocumentBeforeNavigate(BSTR id, BSTR url, VARIANT_BOOL* cancel) {
    return Fire(kEventDocumentBeforeNavigate, {Text(id), Text(url), Flag(cancel)});
  }
  HRESULT DocumentNavigate(BSTR url) { return FireText(kEventDocumentNavigate, url); }
  HRESULT MarkupComplete(BSTR id) { return FireText(kEventMarkupComplete, id); }
  HRESULT MouseAction(BSTR action, BSTR id) { return Fire(kEventMouseAction, {Text(action), Text(id)}); }
  HRESULT RClickAction(BSTR action, BSTR id) { return Fire(kEventRClickAction, {Text(action), Text(id)}); }
  HRESULT ItemAdd(int kind, BSTR id) { return Fire(kEventItemAdd, {Kind(kind), Text(id)}); }
  HRESULT ItemDelete(int kind, BSTR id) { return Fire(kEventItemDelete, {Kind(kind), Text(id)}); }
  HRESULT ItemChange(int kind, BSTR id) { return Fire(kEventItemChange, {Kind(kind), Text(id)}); }
  HRESULT ItemPick(int kind, BSTR id) { return Fire(kEventItemPick, {Kind(kind), Text(id)}); }
  HRESULT ItemSelect(int kind, BSTR id) { return Fire(kEventItemSelect, {Kind(kind), Text(id)}); }
  HRESULT ItemActivate(int kind, BSTR id) { return Fire(kEventItemActivate, {Kind(kind), Text(id)}); }
  // The bars' events are fired from their arguments as they are: an update
  // of the bars fires two for every control.
  HRESULT CommandBarExecute(LONG control) { return FireId(kEventCommandBarExecute, control); }
  HRESULT CommandBarUpdate(LONG control) { return FireId(kEventCommandBarUpdate, control); }
  HRESULT CommandBarBeforeExecute(LONG control, VARIANT_BOOL* handled);
  HRESULT CommandBarBeforeUpdate(LONG control, VARIANT_BOOL* enabled, VARIANT_BOOL* handled);

  // Fires `id` with the arguments in their declared order (at most four).
  HRESULT Fire(DISPID id, std::initializer_list<ks::Variant> args);

  // One firing around several events (the two of a control's update): the
  // model is told once that it starts and once that it ends, not at each.
  class Burst {
   public:
    explicit Burst(KS3_ApplicationEvents& events) : m_events(events) { m_events.Started(); }
    ~Burst() { m_events.Ended(); }
    Burst(const Burst&) = delete;
    Burst& operator=(const Burst&) = delete;

   private:
    KS3_ApplicationEvents& m_events;
  };

 private:
  static ks::Variant Text(BSTR text);
  static ks::Variant Kind(LONG value) { return ks::Variant(static_cast<int32_t>(value)); }
  static ks::Variant Flag(VARIANT_BOOL* flag);
  // One text, the caller's own BSTR handed to every sink as it is (an
  // argument a sink only reads): no copy for each firing.
  HRESULT FireText(DISPID id, BSTR text);
  // The control's id alone, then with one or two flags (never null).
  HRESULT FireId(DISPID id, LONG control) {
    VARIANT arg{};
    arg.vt = VT_I4;
    arg.lVal = control;
    return FireReversed(id, &arg, 1);
  }
  HRESULT FireFlag(DISPID id, LONG control, VARIANT_BOOL* flag);
  HRESULT FireFlags(DISPID id, LONG control, VARIANT_BOOL* first, VARIANT_BOOL* second);
  // Fires `id` with the arguments last first.
  HRESULT FireReversed(DISPID id, VARIANT* reversed, UINT count);

  // The model hears the outermost start and end only.
  void Started() {
    if (m_firings++ == 0) ModelFiring(true);
  }
  void Ended() {
    if (--m_firings == 0) ModelFiring(false);
  }
  void ModelFiring(bool started);

  const KS3_AutomationModel& m_model;
  int m_firings = 0;
};

}  // namespace kestrane
