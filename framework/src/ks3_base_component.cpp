#include "framework/src/ks3_base_component.h"

#include "framework/ks3_client_message.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

#include "framework/src/enterprise/shared_client.h"
#include "framework/src/ks3_base_texts.h"
#include "platform/com/com_guard.h"
#include "platform/gdiplus/brush.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/pen.h"
#include "platform/gdiplus/text.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "utility/vel_app_management.h"
#include "utility/vel_error.h"
#include "utility/vel_language.h"
#include "utility/ui/vel_message_dlg.h"

namespace {

// Components of this module alive: the host's application adopted by
// their windows is let go with the last of them.
int g_liveComponents = 0;

BSTR CopyOfText(const WCHAR* text) {
  if (!text) return nullptr;
  BSTR copy = SysAllocString(text);
  if (!copy) throw std::bad_alloc();
  return copy;
}

// A BSTR's copy (its length, not its terminator, counts).
BSTR CopyOfBstr(BSTR text) {
  if (!text) return nullptr;
  BSTR copy = SysAllocStringLen(text, SysStringLen(text));
  if (!copy) throw std::bad_alloc();
  return copy;
}

// A registration value: decimal text read as atoi reads it (leading
// blanks, a sign, the digits up to the first other character; no digits
// give 0), held to the 32-bit range.
LONG DecimalValue(const WCHAR* text) {
  while (*text == u' ' || (*text >= u'\t' && *text <= u'\r')) ++text;
  const bool negative = *text == u'-';
  if (*text == u'-' || *text == u'+') ++text;
  long long value = 0;
  for (; *text >= u'0' && *text <= u'9'; ++text) {
    value = value * 10 + (*text - u'0');
    if (value > 2147483648LL) value = 2147483648LL;
  }
  if (negative) value = -value;
  return static_cast<LONG>(std::clamp(value, -2147483648LL, 2147483647LL));
}

// The framework's resource module in the interface language, which a
// component deliverable takes from the product's registration when its
// copy of the utility library has none yet.
VelResModule LoadBaseResources() {
  if (!VelGetUiLanguage()) VelSetUiLanguage(VelGetProductLanguageId(KS3_BaseComponent::kApplicationName));
  return VelResModule(KS3_BaseResources::kFileName);
}

// Runs body, whose exceptions end it without a word: the caller's results
// keep what was set before.
template <class Body>
void Quietly(Body&& body) {
  try {
    body();
  } catch (...) {
  }
}

// The component window's procedure: the framework's, and the host's query
// of the client message (ks3_client_message.h).
LRESULT CALLBACK ComponentWindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  static const UINT query = KS3_ClientMessageQuery();
  if (message != query) return VelWinBase::WindowProc(window, message, w, l);
  const auto* component =
      dynamic_cast<const KS3_BaseComponent*>(reinterpret_cast<VelWinBase*>(GetWindowLongPtrW(window, GWLP_USERDATA)));
  const ks::wstring_view text = ks::WView(component ? component->GetClientMessage() : nullptr);
  auto* buffer = reinterpret_cast<WCHAR*>(l);
  if (buffer && w > 0) {
    const size_t copied = std::min(text.size(), static_cast<size_t>(w) - 1);
    std::copy_n(text.data(), copied, buffer);
    buffer[copied] = u'\0';
  }
  return static_cast<LRESULT>(text.size());
}

}  // namespace

KS3_BaseComponent::KS3_BaseComponent(const WCHAR* name) : m_resources(LoadBaseResources()) {
  try {
    m_name = CopyOfText(name);
    ReadRegistration();
  } catch (...) {
    FreeTexts();
    throw;
  }
  ++g_liveComponents;
}

KS3_BaseComponent::~KS3_BaseComponent() {
  ReleaseSharedClient();
  if (--g_liveComponents == 0) VelApp::ReleaseAdopted();
  // The window, and with it timer 1002, goes before anything a parked verb
  // could reach.
  DestroyComponentWindow();
  m_statusMessage.reset();
  m_external.Reset();
  m_automation.Reset();
  m_mainFrame.Reset();
  FreeTexts();
}

void KS3_BaseComponent::FreeTexts() {
  SysFreeString(std::exchange(m_progId, nullptr));
  SysFreeString(std::exchange(m_dllName, nullptr));
  SysFreeString(std::exchange(m_clsidText, nullptr));
  SysFreeString(std::exchange(m_name, nullptr));
}

void KS3_BaseComponent::DestroyComponentWindow() {
  if (!m_hwnd) return;
  HWND window = m_hwnd;
  KillTimer(window, kVerbTimer);
  // Its last messages get default handling, not this half-destroyed object.
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  m_hwnd = nullptr;
  if (IsWindow(window)) DestroyWindow(window);
}

void KS3_BaseComponent::ReadRegistration() {
  if (!m_name) return;
  VelAppManagement applications;
  if (!applications.SelectApplication(kApplicationName, HKEY_LOCAL_MACHINE, KEY_READ)) return;
  VelRegKey component(applications.ApplicationKey(), m_name, KEY_READ);
  if (component.IsOpen()) {
    WCHAR value[kRegistrationValueLength + 1];
    auto read = [&](const WCHAR* name, BSTR& field) {
      if (component.QueryString(name, value, kRegistrationValueLength, u"")) {
        SysFreeString(field);
        field = CopyOfText(value);
      }
    };
    read(u"CLSID", m_clsidText);
    read(u"ProgID", m_progId);
    if (component.QueryString(u"ID", value, kRegistrationValueLength, u"")) m_id = DecimalValue(value);
    read(u"dll", m_dllName);
  }
  applications.CloseApplication();
}

HRESULT KS3_BaseComponent::Initialize(LONG* app, LONG* baseWin, IUnknown* mainFrame, IDispatch* pAutoApplication) {
  if (!app || !baseWin || !mainFrame) return E_INVALIDARG;
  // A second window would leave the first one naming this object.
  if (m_hwnd) return E_UNEXPECTED;
  DoInitialize(reinterpret_cast<VelApp*>(app), reinterpret_cast<VelWinBase*>(baseWin), mainFrame,
               pAutoApplication);
  return S_OK;
}

void KS3_BaseComponent::DoInitialize(VelApp* app, VelWinBase* baseWin, IUnknown* mainFrame,
                                     IDispatch* pAutoApplication) {
  try {
    VelRegisterFrameworkClasses(app->GetInstance());
    Create(app, kWindowTitle, baseWin, false);
    SetWindowLongPtrW(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ComponentWindowProc));
    m_mainFrame = mainFrame;
    m_automation = pAutoApplication;
    m_initialized = true;
    OnInitialize();
  } catch (const VelError& error) {
    Quietly([&] { ShowInitializationFailure(&error); });
  } catch (...) {
    Quietly([&] { ShowInitializationFailure(nullptr); });
  }
}

void KS3_BaseComponent::ShowInitializationFailure(const VelError* error) {
  const ks::wstring text = KS3_LoadText(m_resources, kInitializationFailedText, u"Component Initialization failed");
  if (error) {
    VelMessageDlg(static_cast<VelWinBase*>(nullptr), text.c_str(), nullptr, *error, kInitializationFailedStyle)
        .DoModal();
  } else {
    VelMessageDlg(static_cast<VelWinBase*>(nullptr), text.c_str(), nullptr, static_cast<const WCHAR*>(nullptr),
                  kInitializationFailedStyle)
        .DoModal();
  }
}

HRESULT KS3_BaseComponent::GetName(BSTR* pVal) {
  if (!pVal) return E_INVALIDARG;
  return ks::Guarded([&] {
    *pVal = CopyOfBstr(m_name);
    return S_OK;
  });
}

HRESULT KS3_BaseComponent::GetID(LONG* pVal) {
  if (!pVal) return E_INVALIDARG;
  *pVal = m_id;
  return S_OK;
}

HRESULT KS3_BaseComponent::GetProgId(BSTR* pVal) {
  if (!pVal) return E_INVALIDARG;
  return ks::Guarded([&] {
    *pVal = CopyOfBstr(m_progId);
    return S_OK;
  });
}

HRESULT KS3_BaseComponent::GetDllName(BSTR* pVal) {
  if (!pVal) return E_INVALIDARG;
  return ks::Guarded([&] {
    *pVal = CopyOfBstr(m_dllName);
    return S_OK;
  });
}

HRESULT KS3_BaseComponent::GetMainFrame(IUnknown** mainFrame) {
  if (!mainFrame) return E_INVALIDARG;
  *mainFrame = nullptr;
  if (!m_mainFrame) return E_FAIL;
  return ks::Guarded([&] { return m_mainFrame->QueryInterface(ks::IidOf<IUnknown>(), reinterpret_cast<void**>(mainFrame)); });
}

HRESULT KS3_BaseComponent::GetHWnd(HWND* hwnd) {
  if (!hwnd) return E_INVALIDARG;
  *hwnd = m_hwnd;
  return S_OK;
}

HRESULT KS3_BaseComponent::WindowAnchor(int anchorBits, int value) {
  Anchor(anchorBits, value);
  return S_OK;
}

HRESULT KS3_BaseComponent::WindowShow(int nCmdShow) {
  return ks::Guarded([&] {
    Show(nCmdShow, true);
    OnShow(nCmdShow);
    OnShown(nCmdShow);
    return S_OK;
  });
}

HRESULT KS3_BaseComponent::WindowResize(int w, int h) {
  return ks::Guarded([&] {
    Update(RECT{0, 0, w, h});
    return S_OK;
  });
}

HRESULT KS3_BaseComponent::WindowDraw(HDC dc) {
  if (!dc) return E_INVALIDARG;
  return ks::Guarded([&] {
    OnDraw(dc);
    return S_OK;
  });
}

HRESULT KS3_BaseComponent::TranslateAcceleratorW(MSG* lpmsg) {
  if (!lpmsg) return S_FALSE;
  return ks::Guarded([&] { return TranslateAccel(lpmsg) ? S_OK : S_FALSE; });
}

HRESULT KS3_BaseComponent::Perform(BSTR Verb, BSTR parameter, VARIANT_BOOL async, VARIANT_BOOL* result) {
  if (!Verb || !result) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  Quietly([&] {
    KS3_Task task;
    task.SetVerb(Verb);
    task.ParseParameters(parameter);
    if (!CanPerform(task)) return;
    if (async == VARIANT_TRUE) {
      // Without a window there is no timer to run it from: not parked.
      if (!m_hwnd) return;
      m_pending = task;
      SetTimer(m_hwnd, kVerbTimer, kVerbDelay, nullptr);
      *result = VARIANT_TRUE;
      return;
    }
    bool retry = false;
    if (DoPerform(task, &retry)) *result = VARIANT_TRUE;
  });
  return S_OK;
}

void KS3_BaseComponent::OnTimer(UINT_PTR id) {
  if (id != kVerbTimer || !m_hwnd) return;
  if (!KillTimer(m_hwnd, kVerbTimer)) return;
  Quietly([&] {
    // A copy runs: the verb may park another one while it runs, which
    // replaces the pending verb and must not pull it from under this run.
    KS3_Task running = m_pending;
    bool retry = false;
    if (!DoPerform(running, &retry) && retry && m_hwnd) SetTimer(m_hwnd, kVerbTimer, kRetryDelay, nullptr);
  });
}

template <class Fill, class Ask>
HRESULT KS3_BaseComponent::Answer(BSTR verb, VARIANT_BOOL* result, Fill fill, Ask ask) {
  if (!verb || !result) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  Quietly([&] {
    KS3_Task task;
    task.SetVerb(verb);
    fill(task);
    *result = ask(task) ? VARIANT_TRUE : VARIANT_FALSE;
  });
  return S_OK;
}

HRESULT KS3_BaseComponent::PerformEx(BSTR verb, VARIANT* result, std::initializer_list<const VARIANT*> arguments) {
  if (!verb || !result) return E_INVALIDARG;
  Quietly([&] {
    KS3_Task task;
    task.SetVerb(verb);
    for (const VARIANT* argument : arguments) task.AddVariant(*argument);
    DoPerformEx(task, result);
  });
  return S_OK;
}

HRESULT KS3_BaseComponent::CheckPerform(BSTR Verb, BSTR parameter, VARIANT_BOOL* result) {
  return Answer(Verb, result, [&](KS3_Task& task) { task.ParseParameters(parameter); },
                [&](KS3_Task& task) { return CanPerform(task); });
}

HRESULT KS3_BaseComponent::CheckUIState(BSTR Verb, VARIANT_BOOL* result) {
  return Answer(Verb, result, [](KS3_Task&) {}, [&](KS3_Task& task) { return GetUIState(task); });
}

HRESULT KS3_BaseComponent::Perform2(BSTR Verb, VARIANT par, VARIANT* result) {
  return PerformEx(Verb, result, {&par});
}

HRESULT KS3_BaseComponent::CheckPerform2(BSTR Verb, VARIANT par, VARIANT_BOOL* result) {
  return Answer(Verb, result, [&](KS3_Task& task) { task.AddVariant(par); },
                [&](KS3_Task& task) { return CanPerformEx(task); });
}

HRESULT KS3_BaseComponent::Perform3(BSTR Verb, VARIANT par1, VARIANT par2, VARIANT* result) {
  return PerformEx(Verb, result, {&par1, &par2});
}

HRESULT KS3_BaseComponent::CheckPerform3(BSTR Verb, VARIANT par1, VARIANT par2, VARIANT_BOOL* result) {
  return Answer(Verb, result,
                [&](KS3_Task& task) {
                  task.AddVariant(par1);
                  task.AddVariant(par2);
                },
                [&](KS3_Task& task) { return CanPerformEx(task); });
}

HRESULT KS3_BaseComponent::WindowActivate(VARIANT_BOOL activate) {
  Quietly([&] { OnActivate(activate == VARIANT_TRUE); });
  return S_OK;
}

HRESULT KS3_BaseComponent::Dispatch(BSTR Verb, VARIANT* pvarReturn, VARIANT param1, VARIANT param2,
                                    VARIANT param3) {
  if (!Verb) return E_INVALIDARG;
  ks::ComPtr<IDispatch> self;
  if (FAILED(QueryInterface(IID_IDispatch, self.PutVoid())) || !self) return S_OK;
  // The arguments end at the first missing one; automation takes them last first.
  const VARIANT* given[] = {&param1, &param2, &param3};
  UINT count = 0;
  while (count < 3 && given[count]->vt != VT_ERROR) ++count;
  VARIANTARG arguments[3];
  for (UINT i = 0; i < count; ++i) arguments[i] = *given[count - 1 - i];
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR name = Verb;
  if (FAILED(self->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id))) return S_OK;
  DISPPARAMS params{count ? arguments : nullptr, nullptr, count, 0};
  ks::Variant scratch;
  // The member's answer replaces what the caller's VARIANT held.
  if (pvarReturn) VariantClear(pvarReturn);
  const HRESULT hr = self->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                                  pvarReturn ? pvarReturn : &scratch, nullptr, nullptr);
  return SUCCEEDED(hr) ? S_FALSE : S_OK;
}

HRESULT KS3_BaseComponent::PutExternalApplication(IDispatch* pAppVal) {
  // ComPtr takes the new reference before it lets the old one go.
  m_external = pAppVal;
  return S_OK;
}

void KS3_BaseComponent::DoPerformEx(KS3_Task&, VARIANT* result) {
  VariantClear(result);
  result->vt = VT_BOOL;
  result->boolVal = VARIANT_FALSE;
}

HRESULT KS3_BaseComponent::GetStatusText(BSTR* text) {
  if (!text) return E_INVALIDARG;
  return ks::Guarded([&] {
    *text = m_statusMessage ? ks::NewBstr(*m_statusMessage) : nullptr;
    return S_OK;
  });
}

void KS3_BaseComponent::ClearStatusText() { m_statusMessage = ks::wstring(); }

void KS3_BaseComponent::SetClientMessage(const WCHAR* text) {
  std::fill(std::begin(m_clientMessage), std::end(m_clientMessage), u'\0');
  const ks::wstring_view view = ks::WView(text);
  std::copy_n(view.data(), std::min(view.size(), kClientMessageLength), m_clientMessage);
  if (m_hwnd) InvalidateRect(m_hwnd, nullptr, TRUE);
}

void KS3_BaseComponent::DrawStatusStrip(Gdiplus::Graphics* graphics) {
  if (!graphics) return;
  const auto width = static_cast<Gdiplus::REAL>(GetWidth());
  const auto height = static_cast<Gdiplus::REAL>(GetHeight());
  const Gdiplus::SolidBrush back{Gdiplus::Color(m_backColor)};
  graphics->FillRectangle(&back, 0.0f, height - kStatusStripHeight, width, kStatusStripHeight);
  if (!m_clientMessage[0]) return;
  // Made once and kept, as the family is.
  static const Gdiplus::Font font(Gdiplus::FontFamily::GenericSansSerif(), 12.0f, Gdiplus::FontStyleRegular,
                                  Gdiplus::UnitPixel);
  const Gdiplus::SolidBrush ink{Gdiplus::Color(0xFF00000A)};
  Gdiplus::StringFormat format(Gdiplus::StringFormatFlagsNoWrap);
  format.SetAlignment(Gdiplus::StringAlignmentNear);
  format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  format.SetTrimming(Gdiplus::StringTrimmingEllipsisPath);
  const Gdiplus::RectF layout{5.0f, height - 25.0f, width - 10.0f, 20.0f};
  const Gdiplus::Pen outline(Gdiplus::Color(0xFFBEBEBE), 1.0f);
  graphics->DrawRectangle(&outline, layout.X, layout.Y, layout.Width, layout.Height);
  const Gdiplus::Pen light(Gdiplus::Color(0xFFDCDCDC), 1.0f);
  graphics->DrawLine(&light, 6.0f, height - 24.0f, width - 4.0f, height - 24.0f);
  graphics->DrawLine(&light, 6.0f, height - 24.0f, 6.0f, height - 4.0f);
  graphics->DrawString(m_clientMessage, -1, &font, layout, &format, &ink);
}

void KS3_BaseComponent::ReleaseSharedClient() { KS3_SharedClient::Instance().Release(); }
