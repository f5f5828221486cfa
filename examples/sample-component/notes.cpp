/*
 * Keeps a list of text notes, draws them as lines in a window and changes them on verbs, a key
 * press or closing. Verbs with text parameters run through DoPerform, and AddNote with a single
 * VARIANT argument runs through DoPerformEx; both work on m_notes, which NoteCount, Note and
 * OnDraw read. Changes to the list are followed by ShowCount, which renews the client message and
 * tells the host, so a new way of changing the list must call it too.
 */
#include "examples/sample-component/notes.h"

#include <string>

#include "app/iks_app_private.h"
#include "platform/com/com_guard.h"
#include "platform/gdiplus/brush.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/text.h"
#include "platform/ui/messages.h"

namespace sample_component {

HRESULT Notes::NoteCount(LONG* count) {
  if (!count) return E_INVALIDARG;
  *count = static_cast<LONG>(m_notes.size());
  return S_OK;
}

HRESULT Notes::Note(LONG index, BSTR* text) {
  if (!text) return E_INVALIDARG;
  *text = nullptr;
  // With two notes, 0 and 1 pass and 2 is refused; the caller's text is already null by then.
  if (index < 0 || static_cast<size_t>(index) >= m_notes.size()) return E_INVALIDARG;
  return ks::Guarded([&] {
    *text = ks::NewBstr(m_notes[static_cast<size_t>(index)]);
    return S_OK;
  });
}

bool Notes::CanPerform(KS3_Task& task) {
  return task.Is(u"AddNote") || task.Is(u"Clear") || task.Is(u"Retry") || task.Is(u"Close");
}

bool Notes::DoPerform(KS3_Task& task, bool* retry) {
  if (task.Is(u"AddNote")) {
    ks::wstring note;
    bool added = false;
    for (bool more = task.FirstParameter(note); more; more = task.NextParameter(note)) {
      m_notes.push_back(note);
      added = true;
    }
    // Without parameters the list is unchanged, so neither the message nor the host is troubled.
    if (added) ShowCount();
    return added;
  }
  if (task.Is(u"Clear")) {
    m_notes.clear();
    ShowCount();
    return true;
  }
  if (task.Is(u"Retry")) {
    // From 2 the counter goes to 1 and then 0, with a retry asked each time. The third call finds
    // 0, sets it back to 2 for the next round and adds the note.
    if (m_retriesLeft > 0) {
      --m_retriesLeft;
      *retry = true;
      return false;
    }
    m_retriesLeft = kRetriesAsked;
    m_notes.push_back(u"retried");
    ShowCount();
    return true;
  }
  if (task.Is(u"Close")) return OnClose();
  return false;
}

void Notes::DoPerformEx(KS3_Task& task, VARIANT* result) {
  // Passing this test means there is exactly one argument, which makes GetVariant(0) below valid.
  // Other tasks, and an argument that has no text form, go to the base class.
  if (!CanPerformEx(task)) {
    KS3_BaseComponent::DoPerformEx(task, result);
    return;
  }
  ks::Variant text;
  if (FAILED(VariantChangeType(&text, &task.GetVariant(0), 0, VT_BSTR))) {
    KS3_BaseComponent::DoPerformEx(task, result);
    return;
  }
  m_notes.emplace_back(ks::BstrView(text.bstrVal));
  ShowCount();
  // Releases what the result held before its type tag is overwritten; afterwards a string in it
  // could no longer be freed.
  VariantClear(result);
  result->vt = VT_I4;
  result->lVal = static_cast<LONG>(m_notes.size());
}

bool Notes::OnClose() {
  m_notes.clear();
  ShowCount();
  return true;
}

bool Notes::TranslateAccel(MSG* msg) {
  if (msg->message != WM_KEYDOWN || msg->wParam != VK_INSERT) return false;
  m_notes.push_back(u"inserted");
  ShowCount();
  return true;
}

void Notes::ShowCount() {
  if (m_notes.empty()) {
    SetClientMessage(nullptr);
  } else {
    const std::string count = std::to_string(m_notes.size()) + (m_notes.size() == 1 ? " note" : " notes");
    SetClientMessage(ks::ToUtf16(count).c_str());
  }
  ks::ComPtr<IKS_AppPrivate> host;
  if (IUnknown* mainFrame = GetMainFrameObject())
    if (SUCCEEDED(mainFrame->QueryInterface(IID_IKS_AppPrivate, host.PutVoid())) && host) {
      // Stays -1 for the host if GetID does not fill it in.
      LONG id = -1;
      GetID(&id);
      host->UpdateInterface(id);
    }
}

void Notes::OnDraw(HDC dc) {
  HDC buffer = BeginBufferedPaint(dc);
  {
    // The inner block destroys the Graphics, which draws on the buffer, before EndBufferedPaint
    // ends that buffer.
    Gdiplus::Graphics graphics(buffer);
    graphics.Clear(Gdiplus::Color(0xFFFFFFFF));
    static const Gdiplus::Font font(Gdiplus::FontFamily::GenericSansSerif(), 14.0f, Gdiplus::FontStyleRegular,
                                    Gdiplus::UnitPixel);
    const Gdiplus::SolidBrush ink{Gdiplus::Color(0xFF000000)};
    Gdiplus::StringFormat format(Gdiplus::StringFormatFlagsNoWrap);
    format.SetTrimming(Gdiplus::StringTrimmingEllipsisPath);
    const auto width = static_cast<Gdiplus::REAL>(GetWidth() - 2 * kMargin);
    for (size_t i = 0; i < m_notes.size(); ++i) {
      const Gdiplus::RectF line{static_cast<Gdiplus::REAL>(kMargin),
                                static_cast<Gdiplus::REAL>(kMargin + kLineHeight * static_cast<int>(i)), width,
                                static_cast<Gdiplus::REAL>(kLineHeight)};
      // Note i spans 10 + 20 * i to 30 + 20 * i, so the third takes 50 to 70. The first line that
      // would reach into the strip ends the drawing; the notes from there on stay in the list,
      // undrawn.
      if (line.Y + line.Height > GetHeight() - kStatusStripHeight) break;
      graphics.DrawString(m_notes[i].c_str(), -1, &font, line, &format, &ink);
    }
    DrawStatusStrip(&graphics);
  }
  EndBufferedPaint(dc);
}

}  // namespace sample_component
