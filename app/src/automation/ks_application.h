// KSApplication: the main program's automation root (IKSApplication,
// "KestranePro.Application") and the source of its events
// (_IKSApplicationEvents). Each application object makes one while it is
// built (ks3_automation_model.h) and binds it to itself; one a client makes
// through the class factory binds to the process's running application
// when it is called, and answers E_FAIL while there is none; its events'
// connection point is then that application's own object's.
//
//   ks::ComPtr<KSApplication> made = ks::MakeComObject<KSApplication>();
//   made->Bind(&app);
//   made->Sinks();            // what the application's events are fired to
//
// Members act on the application and its frame, forward by member name to
// the multi-document component (id 15) or hand out the command bars.
// Names are looked up in any case, the accessor forms ("get_Visible",
// "put_Visible") too. Everything runs on the window thread.
#pragma once

#include <utility>
#include <vector>

#include "app/iks_application.h"
#include "app/src/automation/ks_application_events_point.h"
#include "platform/com/comobject.h"
#include "platform/com/comptr.h"
#include "platform/com/connectionpoint.h"
#include "platform/ui/window_types.h"

namespace kestrane {

class KS3_App;

class KSApplication final
    : public ks::ComObject<KSApplication, ks::Dual<IKSApplication>, IConnectionPointContainer> {
 public:
  static constexpr bool kApartmentThreaded = true;
  KSApplication() : m_events(this) {}

  void Bind(KS3_App* app) { m_app = app; }
  // The application forgets the object: its members answer E_FAIL.
  void Unbind();
  const std::vector<ks::ComPtr<IDispatch>>& Sinks() const { return m_events.Sinks(); }
  void EventsFiring(bool started) { m_events.Firing(started); }

  // Case-insensitive, and the accessor forms of the properties' names.
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override;

  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** points) override;
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;

  HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* visible) override;
  HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL visible) override;
  HRESULT STDMETHODCALLTYPE get_Components(IKSComponents** components) override;
  HRESULT STDMETHODCALLTYPE get_Build(BSTR* build) override;
  HRESULT STDMETHODCALLTYPE get_Version(BSTR* version) override;
  HRESULT STDMETHODCALLTYPE get_left(LONG* left) override;
  HRESULT STDMETHODCALLTYPE put_left(LONG left) override;
  HRESULT STDMETHODCALLTYPE get_top(LONG* top) override;
  HRESULT STDMETHODCALLTYPE put_top(LONG top) override;
  HRESULT STDMETHODCALLTYPE get_Width(LONG* width) override;
  HRESULT STDMETHODCALLTYPE put_Width(LONG width) override;
  HRESULT STDMETHODCALLTYPE get_Height(LONG* height) override;
  HRESULT STDMETHODCALLTYPE put_Height(LONG height) override;
  HRESULT STDMETHODCALLTYPE DoCommand(BSTR command, BSTR parameters, VARIANT_BOOL async,
                                      VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE StopCommand(VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE Open(BSTR fileName, BSTR fileType, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE Quit(VARIANT_BOOL saveChanges) override;
  HRESULT STDMETHODCALLTYPE DoCommand2(BSTR command, VARIANT parameter, VARIANT* result) override;
  HRESULT STDMETHODCALLTYPE get_ActiveComponent(IDispatch** component) override;
  HRESULT STDMETHODCALLTYPE get_Workspace(IKSReaderWorkspace** workspace) override;
  HRESULT STDMETHODCALLTYPE get_ActiveDocument(IKSReaderDocument** document) override;
  HRESULT STDMETHODCALLTYPE get_Language(BSTR* language) override;
  HRESULT STDMETHODCALLTYPE get_CommandBars(IKSCommandBars** bars) override;
  HRESULT STDMETHODCALLTYPE MoveWindow(LONG left, LONG top) override;
  HRESULT STDMETHODCALLTYPE ResizeWindow(LONG width, LONG height) override;
  HRESULT STDMETHODCALLTYPE FirstDocument(VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE GetDocument(VARIANT document, IKSReaderDocument** found) override;
  HRESULT STDMETHODCALLTYPE GotoDocument(VARIANT document, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE LastDocument(VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE NextDocument(VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE PrevDocument(VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE PrintOutDocument(VARIANT document) override;
  HRESULT STDMETHODCALLTYPE GetUniqueCommandBarID(LONG* id) override;
  HRESULT STDMETHODCALLTYPE HostDocumentViewer(VARIANT document, LONG parentWindow) override;
  HRESULT STDMETHODCALLTYPE OpenEx(BSTR fileName, BSTR fileType, KSOpenFlags flags, VARIANT_BOOL* result) override;

 private:
  // The bound application, else the running one; null without either.
  KS3_App* App() const;
  HWND Frame() const;
  // The frame's rectangle in its parent's client area (the screen for a top-level frame).
  bool FrameRect(RECT& rect) const;
  HRESULT PlaceFrame(const LONG* left, const LONG* top, const LONG* width, const LONG* height);
  // A member of the multi-document component by name; false on any failure.
  bool Forward(const WCHAR* member, std::initializer_list<VARIANT> args, VARIANT* result) const;
  HRESULT ForwardFlag(const WCHAR* member, std::initializer_list<VARIANT> args, VARIANT_BOOL* result) const;
  HRESULT OpenWith(const WCHAR* verb, BSTR fileName, BSTR fileType, const VARIANT* flags, VARIANT_BOOL* result);

  // The component last forwarded to, held so that its dispids stay its
  // own (and asked for again only once the application's components
  // changed), and the dispids of the members asked of it (by the member's text).
  mutable ks::ComPtr<IDispatch> m_forwardTarget;
  mutable unsigned m_forwardGeneration = 0;
  // Forwarded calls under way, and targets let go meanwhile (kept until
  // the outermost call ends: a call is made on the held target as it is).
  mutable int m_forwardDepth = 0;
  mutable std::vector<ks::ComPtr<IDispatch>> m_retiredTargets;
  void RetireForwardTarget() const;
  mutable std::vector<std::pair<const WCHAR*, DISPID>> m_forwardIds;
  KS3_App* m_app = nullptr;
  bool m_unbound = false;  // told the application went: the running one is not asked
  KSApplicationEventsPoint m_events;
};

}  // namespace kestrane
