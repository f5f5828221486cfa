// How the multi-document component fails: workspace errors raised with the
// text that explains their code, and reported errors shown and kept in the
// component's last-error object.
#include <algorithm>
#include <iterator>

#include "components/mdoc/src/mdoc_component.h"
#include "utility/vel_com_error.h"
#include "utility/vel_error.h"
#include "utility/ui/vel_message_dlg.h"

namespace mdoc {
namespace {

// The workspace's codes in the order of the texts that explain them (3001 on).
constexpr uint32_t kWorkspaceCodes[] = {
    0xC00C0064, 0xC00C0065, 0xC00C0066, 0xC00C0067, 0xC00C0068, 0xC00C0069, 0xC00C006A, 0xC00C006B, 0xC00C006C,
    0xC00C006D, 0xC00C00C8, 0x800C00C9, 0x800C00CA, 0xC00C00CB, 0xC00C00CC, 0xC00C00CD, 0xC00C00CE, 0xC00C012C,
    0xC00C012D, 0xC00C012E, 0xC00C012F, 0xC00C0190, 0xC00C0191, 0xC00C01F4, 0xC00C01F5, 0xC00C01F6, 0xC00C01F7,
    0xC00C01F8, 0xC00C01F9, 0xC00C01FA, 0xC00C0258, 0xC00C0259, 0xC00C025A,
};

// The text of a workspace code, empty when the code has none.
ks::wstring MappedText(INT code) {
  const auto* found = std::find(std::begin(kWorkspaceCodes), std::end(kWorkspaceCodes), static_cast<uint32_t>(code));
  if (found == std::end(kWorkspaceCodes)) return {};
  return MDocText(kTextFirstWorkspaceError + static_cast<UINT>(found - std::begin(kWorkspaceCodes)), 255);
}

ks::wstring ErrorTextOf(BSTR text, size_t limit = ks::wstring::npos) {
  ks::wstring value = text ? ks::wstring(ks::BstrView(text)) : ks::wstring();
  if (value.size() > limit) value.resize(limit);
  return value;
}

}  // namespace

void KS_MDocComponent::RaiseWorkspaceError(UINT messageId, IWorkspace* workspace) {
  RaiseWorkspaceError(MDocText(messageId).c_str(), workspace);
}

void KS_MDocComponent::RaiseWorkspaceError(const WCHAR* message, IWorkspace* workspace) {
  const ks::wstring text(ks::WView(message));
  VARIANT_BOOL failed = VARIANT_FALSE;
  ks::ComPtr<IKSError> error;
  if (workspace) workspace->get_ErrorState(&failed);
  if (failed == VARIANT_TRUE) workspace->get_LastError(error.Put());
  if (failed != VARIANT_TRUE || !error) throw VelError(text.c_str());
  INT code = 0;
  ks::Bstr title, description;
  error->get_Code(&code);
  error->get_Title(title.Out());
  error->get_Description(description.Out());
  const ks::wstring mapped = MappedText(code);
  if (!text.empty()) {
    if (!mapped.empty()) throw VelError(mapped.c_str(), ErrorTextOf(title.Get(), 255).c_str());
    throw VelError(ErrorTextOf(title.Get()).c_str());
  }
  const ks::wstring titleText = ErrorTextOf(title.Get());
  const ks::wstring descriptionText = ErrorTextOf(description.Get());
  if (!titleText.empty() && !descriptionText.empty()) throw VelError(titleText.c_str(), descriptionText.c_str());
  // Neither a message nor both texts of the error: what there is, else the
  // explanation of the code, else that the document could not be opened.
  if (!titleText.empty()) throw VelError(titleText.c_str());
  if (!descriptionText.empty()) throw VelError(descriptionText.c_str());
  throw VelError(mapped.empty() ? MDocText(kTextCannotOpen).c_str() : mapped.c_str());
}

void KS_MDocComponent::StoreError(HRESULT code, const ks::wstring& title, const ks::wstring& description) {
  if (!m_lastError) return;
  m_lastError->put_Code(static_cast<INT>(code));
  m_lastError->put_Title(ks::Bstr(title).Get());
  m_lastError->put_Description(ks::Bstr(description).Get());
}

void KS_MDocComponent::ReportError(const WCHAR* message) {
  const ks::wstring caption = MDocText(kTextReportCaption);
  try {
    throw;
  } catch (const VelComError& error) {
    const ks::wstring title = error.Description().empty() ? error.ErrorMessage() : error.Description();
    StoreError(error.Error(), title, u"");
    VelMessageDlg(this, message, caption.c_str(), error, 0).DoModal();
  } catch (const VelError& error) {
    StoreError(E_FAIL, ks::wstring(ks::WView(error.GetMessage())), ks::wstring(ks::WView(error.GetDetails())));
    VelMessageDlg(this, message, caption.c_str(), error, 0).DoModal();
  } catch (...) {
    const VelComError unknown(E_FAIL);
    StoreError(E_FAIL, unknown.ErrorMessage(), u"");
    if (m_lastError)
      VelMessageDlg(this, message, caption.c_str(), *m_lastError.Get(), 0).DoModal();
    else
      VelMessageDlg(this, message, caption.c_str(), unknown, 0).DoModal();
  }
}

void KS_MDocComponent::ReportErrorById(UINT messageId) {
  const ks::wstring message = MDocText(messageId);
  const ks::wstring caption = MDocText(kTextReportCaption);
  constexpr UINT kStopInFront = 0x10010;
  try {
    throw;
  } catch (const VelComError& error) {
    const ks::wstring title = error.Description().empty() ? error.ErrorMessage() : error.Description();
    StoreError(error.Error(), title, u"");
    VelMessageDlg(this, message.c_str(), caption.c_str(), error, kStopInFront).DoModal();
  } catch (const VelError& error) {
    StoreError(E_FAIL, ks::wstring(ks::WView(error.GetMessage())), ks::wstring(ks::WView(error.GetDetails())));
    VelMessageDlg(this, message.c_str(), caption.c_str(), error, kStopInFront).DoModal();
  } catch (...) {
    const VelComError unknown(E_FAIL);
    StoreError(E_FAIL, unknown.ErrorMessage(), u"");
    VelMessageDlg(this, message.c_str(), caption.c_str(), unknown, kStopInFront).DoModal();
  }
}

}  // namespace mdoc
