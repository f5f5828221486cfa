/*
 * Turns a workspace's dispatch calls into typed calls on the handlers of KS_MDWorkspace. Name
 * lookup and the argument count both read kEvents, so an event must stand there and in the switch
 * of Invoke to be delivered. Connect advises the sink on the workspace's connection point and
 * keeps the point, the cookie and the workspace, which Disconnect needs to undo it.
 */
#include "components/mdoc/src/md_workspace_events.h"

#include <array>

#include "components/mdoc/src/md_workspace.h"
#include "platform/base/wstr.h"
#include "platform/com/variant.h"

namespace mdoc {
namespace {

struct EventShape {
  DISPID id;
  const WCHAR* name;
  // The argument names, in order; null past the last.
  std::array<const WCHAR*, 2> arguments;
};

constexpr EventShape kEvents[] = {
    {kReadFileProgress, u"ReadFileProgress", {u"percentComplete", nullptr}},
    {kWriteFileProgress, u"WriteFileProgress", {u"percentComplete", nullptr}},
    {kWorksheetAdded, u"WorksheetAdded", {u"uid", nullptr}},
    {kWorksheetNew, u"WorksheetNew", {u"uid", nullptr}},
    {kWorksheetRemoved, u"WorksheetRemoved", {u"uid", nullptr}},
    {kWorksheetRenamed, u"WorksheetRenamed", {u"uid", u"newName"}},
    {kWorksheetMoved, u"WorksheetMoved", {u"uid", nullptr}},
};

const EventShape* ShapeOf(DISPID id) {
  for (const EventShape& shape : kEvents)
    if (shape.id == id) return &shape;
  return nullptr;
}

// Looks at the second name alone, so an event here has one or two arguments: WorksheetRenamed
// gives 2, WorksheetMoved gives 1.
UINT ArgumentCount(const EventShape& shape) { return shape.arguments[1] ? 2u : 1u; }

bool SameName(const WCHAR* a, const WCHAR* b) { return a && b && ks::WCompareNoCase(ks::WView(a), ks::WView(b)) == 0; }

}  // namespace

HRESULT KS_MDWorkspaceEventSink::QueryOtherInterface(REFIID riid, void** ppv) {
  // A source may ask for the event interface by its own id during Advise. It is a dispatch
  // interface, so the sink's IDispatch serves for it.
  if (riid != DIID__IWorkspaceEvents) return E_NOINTERFACE;
  *ppv = static_cast<IDispatch*>(this);
  AddRef();
  return S_OK;
}

bool KS_MDWorkspaceEventSink::Connect(IWorkspace* workspace) {
  // A sink keeps one connection. Dropping the earlier one first saves its cookie from being
  // overwritten, after which it could not be unadvised.
  Disconnect();
  ks::ComPtr<IConnectionPointContainer> points;
  if (!workspace ||
      FAILED(workspace->QueryInterface(ks::IidOf<IConnectionPointContainer>(), points.PutVoid())) || !points ||
      FAILED(points->FindConnectionPoint(DIID__IWorkspaceEvents, m_point.Put())) || !m_point)
    return false;
  if (FAILED(m_point->Advise(static_cast<IDispatch*>(this), &m_cookie))) {
    // Without a point, a later Disconnect does not call Unadvise with a cookie that was never
    // given.
    m_point = nullptr;
    return false;
  }
  m_source = workspace;
  return true;
}

void KS_MDWorkspaceEventSink::Disconnect() {
  // The point is moved out first, so a nested Disconnect during Unadvise finds none and does not
  // unadvise twice.
  ks::ComPtr<IConnectionPoint> point = std::move(m_point);
  if (point) point->Unadvise(m_cookie);
  m_cookie = 0;
  m_source = nullptr;
}

HRESULT KS_MDWorkspaceEventSink::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT KS_MDWorkspaceEventSink::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}

HRESULT KS_MDWorkspaceEventSink::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (!names || !ids || count == 0) return E_INVALIDARG;
  const EventShape* shape = nullptr;
  for (const EventShape& each : kEvents)
    if (SameName(names[0], each.name)) shape = &each;
  HRESULT answer = S_OK;
  ids[0] = shape ? shape->id : DISPID_UNKNOWN;
  if (!shape) answer = DISP_E_UNKNOWNNAME;
  // The argument names after the event's, by their position.
  for (UINT i = 1; i < count; ++i) {
    ids[i] = DISPID_UNKNOWN;
    // For WorksheetRenamed the name "newName" gives 1. The null second name of the other events
    // matches nothing, because SameName refuses null.
    for (DISPID position = 0; shape && position < 2; ++position)
      if (SameName(names[i], shape->arguments[position])) ids[i] = position;
    if (ids[i] == DISPID_UNKNOWN) answer = DISP_E_UNKNOWNNAME;
  }
  return answer;
}

HRESULT KS_MDWorkspaceEventSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result,
                                        EXCEPINFO*, UINT* argError) {
  if (result) VariantInit(result);
  const UINT count = params ? params->cArgs : 0;
  if (count > 2) return DISP_E_BADPARAMCOUNT;
  if (count > 0 && !params->rgvarg) return E_INVALIDARG;
  const EventShape* shape = ShapeOf(id);
  if (!shape) return DISP_E_MEMBERNOTFOUND;
  // Positional arguments, last first in the array.
  const bool progress = id == kReadFileProgress || id == kWriteFileProgress;
  ks::Variant arguments[2];
  for (UINT position = 0; position < count; ++position) {
    // With two arguments, position 0 (uid) is rgvarg[1] and position 1 (newName) is rgvarg[0].
    // argError reports this array index, not the position.
    VARIANT& given = params->rgvarg[count - 1 - position];
    const VARTYPE wanted = progress && position == 0 ? VT_I2 : VT_BSTR;
    // The conversion writes to a local copy, so the caller's arguments stay as they were.
    if (FAILED(VariantChangeType(&arguments[position], &given, 0, wanted))) {
      if (argError) *argError = count - 1 - position;
      return DISP_E_TYPEMISMATCH;
    }
  }
  // Checked after the conversions, so a call with a wrong type and a wrong count answers
  // DISP_E_TYPEMISMATCH.
  if (count != ArgumentCount(*shape)) return DISP_E_BADPARAMCOUNT;
  // After Forget a well-formed event still succeeds, so the source sees no failure.
  if (!m_handlers) return S_OK;
  const auto text = [&](int position) -> const WCHAR* {
    return arguments[position].bstrVal ? arguments[position].bstrVal : u"";
  };
  switch (id) {
    case kReadFileProgress: return m_handlers->OnReadFileProgress(arguments[0].iVal);
    case kWriteFileProgress: return m_handlers->OnWriteFileProgress(arguments[0].iVal);
    case kWorksheetAdded: return m_handlers->OnWorksheetAdded(text(0));
    case kWorksheetNew: return m_handlers->OnWorksheetNew(text(0));
    case kWorksheetRemoved: return m_handlers->OnWorksheetRemoved(text(0));
    case kWorksheetRenamed: return m_handlers->OnWorksheetRenamed(text(0), text(1));
    case kWorksheetMoved: return m_handlers->OnWorksheetMoved(text(0));
    default: return DISP_E_MEMBERNOTFOUND;
  }
}

}  // namespace mdoc
