/*
 * Serves dialogs with the 3D control's views and reference frames: it classifies views, finds or
 * makes the named start view, picks a free frame name and fills a combo box with frames. A view
 * counts as the start view by its name, which IsStartView reads back from the control. The frame
 * functions begin at the collection FramesOf returns and treat null as having no frames. Failures
 * mostly end as false, -1 or a default, but IsPlaneModeView and GetReferenceFrameById raise when
 * their call on the control fails.
 */
#include "ui/src/helpers/views_and_frames.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "ui/src/settings/ksui_settings.h"
#include "utility/vel_com_error.h"
#include "utility/vel_res_string.h"
#include "viewer3d/iks_reference_frame.h"
#include "viewer3d/iorbis.h"

namespace ksui {

namespace {

constexpr LONG kFirstStandardView = 1;
constexpr LONG kLastStandardView = 26;
constexpr size_t kCandidateLength = 259;
constexpr UINT kWorldFrameName = 62;

// Cuts the text to length - 1 characters and always ends it: ten characters into a buffer of 8
// leave seven and the terminator.
void CopyBounded(ks::wstring_view text, WCHAR* out, size_t length) {
  if (!out || length == 0) return;
  const size_t count = std::min(text.size(), length - 1);
  std::copy_n(text.data(), count, out);
  out[count] = u'\0';
}

ks::ComPtr<IKS_ReferenceFrames> FramesOf(IOrbis* control) {
  ks::ComPtr<IKS_ReferenceFrames> frames;
  if (!control || FAILED(control->get_ReferenceFrames(frames.Put()))) frames.Reset();
  return frames;
}

ks::wstring FrameLabel(IKS_ReferenceFrame* frame, LONG id) {
  // Frame 0 is captioned from the resources in parentheses, not by the name the control holds for
  // it.
  if (id == 0) {
    const VelResString world(UiResourceModule(), kWorldFrameName);
    VelResString label;
    label.FormatPattern(u"(%1)", {world.Text()});
    return label.Str();
  }
  ks::Bstr name;
  frame->get_UserID(name.Out());
  return ks::wstring(name.View());
}

}  // namespace

bool IsPlaneModeView(IOrbis* control, LONG viewId) {
  // The control must not be null here, unlike in IsStartView.
  VARIANT_BOOL plane = VARIANT_FALSE;
  VelCheck(control->ViewGetPlaneMode(viewId, &plane), ks::IidOf<IOrbis>());
  return plane == VARIANT_TRUE;
}

bool IsStandardViewId(LONG id) { return id >= kFirstStandardView && id <= kLastStandardView; }

bool IsStartView(IOrbis* control, LONG viewId) {
  ks::Bstr name;
  if (!control || FAILED(control->ViewGetName(viewId, name.Out()))) return false;
  return name.View() == ks::wstring_view(kStartViewName);
}

LONG GetStartView(IOrbis* control) {
  if (!control) return -1;
  LONG id = -1;
  // A failed call or a negative id ends the walk.
  for (HRESULT hr = control->ViewGetFirst(&id); SUCCEEDED(hr) && id >= 0; hr = control->ViewGetNext(&id))
    if (IsStartView(control, id)) return id;
  // The 3D control leaves a view of this name out of its walk; one made
  // here is its start view, which it names.
  LONG marked = -1;
  if (SUCCEEDED(control->ViewGetStart(&marked)) && marked >= 0 && IsStartView(control, marked)) return marked;
  // Another view may have become the start view: the named one is found by
  // its name, not made a second time.
  LONG named = -1;
  if (SUCCEEDED(control->ViewGetID(ks::Bstr(kStartViewName).Get(), &named)) && named >= 0 &&
      IsStartView(control, named))
    return named;
  LONG created = -1;
  if (FAILED(control->NewView(&created)) || created < 0) return -1;
  control->ViewSetName(created, ks::Bstr(kStartViewName).Get(), &named);
  // The new view takes the start role only when the control reported no start view; one with
  // another name keeps its role.
  if (marked < 0) control->ViewSetAsStart(created, &named);
  return created;
}

void UniqueReferenceFrameName(IOrbis* control, const WCHAR* base, WCHAR* out, size_t length) {
  const ks::wstring_view baseName = base ? ks::wstring_view(base) : ks::wstring_view();
  // Written first so that the buffer holds a usable text even when the control has no frame
  // collection to check against.
  CopyBounded(baseName, out, length);
  ks::ComPtr<IKS_ReferenceFrames> frames = FramesOf(control);
  if (!frames) return;
  // The counter is unsigned so that it can step past INT_MAX and end the loop; an int could never
  // exceed that limit. With "Frame" and "Frame (1)" taken, the third round gives "Frame (2)".
  for (unsigned long i = 0; i <= static_cast<unsigned long>(INT_MAX); ++i) {
    ks::wstring candidate(baseName);
    if (i > 0) candidate += u" (" + ks::ToUtf16(std::to_string(i)) + u")";
    if (candidate.size() > kCandidateLength) candidate.resize(kCandidateLength);
    ks::ComPtr<IKS_ReferenceFrame> found;
    // Only a frame actually returned marks the name as taken; a failed lookup counts as free.
    if (SUCCEEDED(frames->GetFromUserID(ks::Bstr(candidate).Get(), found.Put())) && found) continue;
    CopyBounded(candidate, out, length);
    return;
  }
}

bool GetReferenceFrameById(IOrbis* control, LONG id, IKS_ReferenceFrame** frame) {
  if (!frame) return false;
  *frame = nullptr;
  ks::ComPtr<IKS_ReferenceFrames> frames = FramesOf(control);
  if (!frames) return false;
  const HRESULT hr = frames->GetFromID(id, frame);
  // An id the collection answers with an error raises; false is left for a missing collection or a
  // call that succeeds with no frame. A frame handed out is the caller's to release.
  if (FAILED(hr)) throw VelComError(hr, ks::IidOf<IKS_ReferenceFrames>());
  return *frame != nullptr;
}

void FillReferenceFrameCombo(IOrbis* control, HWND combo, LONG selectedId, LONG excludedId) {
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  ks::ComPtr<IKS_ReferenceFrames> frames = FramesOf(control);
  LONG count = 0;
  if (!frames || FAILED(frames->get_Count(&count))) return;
  // -1 asks for the active frame. With none active, or its id unreadable, the choice falls to 0,
  // the world frame.
  if (selectedId == -1) {
    ks::ComPtr<IKS_ReferenceFrame> active;
    LONG activeId = 0;
    if (SUCCEEDED(frames->GetActive(active.Put())) && active && FAILED(active->get_id(&activeId))) activeId = 0;
    selectedId = activeId;
  }
  LRESULT selectedIndex = -1;
  for (LONG index = 1; index <= count; ++index) {
    ks::ComPtr<IKS_ReferenceFrame> frame;
    if (FAILED(frames->get_Item(index, frame.Put())) || !frame) continue;
    LONG id = -1;
    if (FAILED(frame->get_id(&id))) id = -1;
    VARIANT_BOOL inScene = VARIANT_FALSE;
    frame->get_InScene(&inScene);
    // Frames outside the scene are not offered. An unreadable id stands as -1, so an excludedId of
    // -1 drops such a frame as well.
    if (inScene == VARIANT_FALSE || id == excludedId) continue;
    const ks::wstring label = FrameLabel(frame.Get(), id);
    const LRESULT at = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label.c_str()));
    if (at < 0) continue;
    // The id travels as item data, so a choice leads back to its frame without parsing the label.
    SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(id));
    if (id == selectedId) selectedIndex = at;
  }
  // When the wanted frame was skipped, the first entry is selected; in an empty box the message
  // has no effect.
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(selectedIndex >= 0 ? selectedIndex : 0), 0);
}

}  // namespace ksui
