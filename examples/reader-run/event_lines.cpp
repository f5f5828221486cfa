/*
 * Prints the events of a reader and an application as text lines on standard output, one line for
 * an event with its arguments. Each source gets its own Sink, an IDispatch object advised on the
 * source's connection point, which looks up the event's name by DISPID and formats the arguments
 * with Text. Commands registered through EventLines::Take are also answered as handled by the
 * application's sink before the line is printed. Take therefore has an effect only after
 * ConnectApplication, and Disconnect ends both subscriptions.
 */
#include "examples/reader-run/event_lines.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "app/iks_application.h"
#include "app/iks_reader.h"
#include "platform/com/comobject.h"
#include "platform/com/connectionpoint.h"
#include "platform/com/variant.h"

namespace reader_run {
namespace {

const std::map<DISPID, const char*>& ApplicationNames() {
  // Built once and never destroyed before exit, as the sinks keep a reference to it. Ids without
  // an entry, such as 103, are received but not printed.
  static const std::map<DISPID, const char*> names{
      {101, "ComponentBeforeActivate"}, {102, "ComponentActivate"}, {104, "WorkspaceOpen"},
      {105, "WorkspaceBeforeClose"},    {106, "WorkspaceClose"},    {107, "WorkspaceBeforeSave"},
      {108, "WorkspaceSave"},           {109, "WorkspaceImport"},   {111, "DocumentAdd"},
      {112, "DocumentRemove"},          {113, "DocumentActivate"},  {114, "DocumentDeactivate"},
      {115, "DocumentRename"},          {116, "DocumentReorder"},   {117, "DocumentReadProgress"},
      {118, "DocumentWriteProgress"},   {119, "DocumentLoaded"},    {120, "DocumentNew"},
      {121, "DocumentBeforeNavigate"},  {122, "DocumentNavigate"},  {123, "MarkupComplete"},
      {124, "MouseAction"},             {125, "RClickAction"},      {126, "ItemAdd"},
      {127, "ItemDelete"},              {128, "ItemChange"},        {129, "ItemPick"},
      {130, "ItemSelect"},              {131, "ItemActivate"},      {132, "WindowActivate"},
      {133, "Quit"},                    {134, "CommandBarExecute"}, {136, "CommandBarBeforeExecute"}};
  return names;
}

const std::map<DISPID, const char*>& ReaderNames() {
  static const std::map<DISPID, const char*> names{{ksReaderControlInitialized, "ControlInitialized"},
                                                   {ksReaderControlUnloaded, "ControlUnloaded"},
                                                   {ksReaderUpdateTitle, "UpdateTitle"},
                                                   {ksReaderUpdateKestraneOfficeDlg, "UpdateKestraneOfficeDlg"}};
  return names;
}

std::string Text(const VARIANT& value) {
  VARIANT plain;
  VariantInit(&plain);
  const VARIANT* shown = &value;
  // A boolean passed by reference is read through its pointer; other references, and a null
  // pointer, print as "?".
  if (value.vt & VT_BYREF) {
    if ((value.vt & ~VT_BYREF) == VT_BOOL && value.pboolVal) return *value.pboolVal ? "1" : "0";
    return "?";
  }
  // Handled before the general conversion because VARIANT_TRUE is -1, while the lines show 1.
  if (value.vt == VT_BOOL) return value.boolVal ? "1" : "0";
  ks::Variant copy;
  if (FAILED(VariantChangeType(&copy, shown, 0, VT_BSTR)) || !copy.bstrVal) return "?";
  return ks::ToUtf8(ks::WView(copy.bstrVal));
}

}  // namespace

class EventLines::Sink final : public ks::ComObject<EventLines::Sink, IDispatch> {
 public:
  Sink(REFIID events, const std::map<DISPID, const char*>& names) : events_(events), names_(names) {}

  // A connection point asks its sink for the event interface's own IID. That dispinterface is
  // called through IDispatch, so the same pointer answers for it, with a reference added for the
  // caller.
  HRESULT QueryOtherInterface(REFIID riid, void** ppv) {
    if (riid != events_) return E_NOINTERFACE;
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  bool Connect(IUnknown* source) {
    ks::ComPtr<IConnectionPointContainer> points;
    if (!source || FAILED(source->QueryInterface(ks::IidOf<IConnectionPointContainer>(), points.PutVoid())) ||
        FAILED(points->FindConnectionPoint(events_, point_.Put())))
      return false;
    // The connection point holds a reference to this sink until Unadvise, so dropping EventLines'
    // pointer alone would not end the events.
    return SUCCEEDED(point_->Advise(static_cast<IDispatch*>(this), &cookie_));
  }
  void Disconnect() {
    if (point_) point_->Unadvise(cookie_);
    // Clearing the pointer makes a second Disconnect do nothing.
    point_ = nullptr;
  }
  void Take(LONG id) { taken_.push_back(id); }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    const UINT count = params ? params->cArgs : 0;
    // CommandBarBeforeExecute(ctrlID, handled): a taken id is handled here.
    if (id == ksEventCommandBarBeforeExecute && count == 2 && params->rgvarg[0].vt == (VT_BOOL | VT_BYREF)) {
      // Arguments arrive last first, so rgvarg[0] is `handled` and rgvarg[1] the command id. An id
      // that was not taken leaves `handled` as the source set it.
      ks::Variant command;
      if (SUCCEEDED(VariantChangeType(&command, &params->rgvarg[1], 0, VT_I4)) &&
          std::find(taken_.begin(), taken_.end(), command.lVal) != taken_.end())
        *params->rgvarg[0].pboolVal = VARIANT_TRUE;
    }
    const auto name = names_.find(id);
    if (name == names_.end()) return S_OK;
    std::string line("event ");
    line.append(name->second);
    // Counts down to restore the declared order. For a taken command 500 this prints "event
    // CommandBarBeforeExecute 500 1", the 1 being the answer just written.
    for (UINT i = count; i-- > 0;) {
      line.push_back(' ');
      line.append(Text(params->rgvarg[i]));
    }
    std::printf("%s\n", line.c_str());
    // Flushed for each event, so a program reading through a pipe sees the line at once.
    std::fflush(stdout);
    return S_OK;
  }

 private:
  IID events_;
  const std::map<DISPID, const char*>& names_;
  ks::ComPtr<IConnectionPoint> point_;
  DWORD cookie_ = 0;
  std::vector<LONG> taken_;
};

EventLines::EventLines() = default;
EventLines::~EventLines() { Disconnect(); }

bool EventLines::ConnectReader(IUnknown* reader) {
  reader_ = ks::MakeComObject<Sink>(DIID__IKSReaderEvents, ReaderNames());
  return reader_->Connect(reader);
}

bool EventLines::ConnectApplication(IUnknown* application) {
  application_ = ks::MakeComObject<Sink>(DIID__IKSApplicationEvents, ApplicationNames());
  return application_->Connect(application);
}

void EventLines::Take(LONG commandId) {
  // Only the application's sink is told, as it receives the command bar events; before
  // ConnectApplication the id is dropped.
  if (application_) application_->Take(commandId);
}

void EventLines::Disconnect() {
  // Unsubscribing comes before the pointers are cleared, since the cookie needed for it is kept in
  // the sink.
  if (reader_) reader_->Disconnect();
  if (application_) application_->Disconnect();
  reader_ = application_ = nullptr;
}

}  // namespace reader_run
