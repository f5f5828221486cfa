// A small modeless "please wait" dialog that becomes visible only when the
// operation it covers lasts longer than a delay, and closes when the object
// is destroyed.
//
//   {
//     VelWaitDialog wait(owner, u"Loading...", nullptr, nullptr, 2000);
//     ... long work that pumps messages ...
//   }   // never shown when the work took less than 2 s
//
// The delay is checked by timer 7171 every 100 ms on the creating thread,
// which must pump messages. A picture's pixels of the colour of its
// top-left pixel become transparent.
#pragma once

#include "platform/gdi/handles.h"
#include "utility/ui/vel_dialog.h"

class VelWaitDialog : public VelDialog<VelWaitDialog> {
 public:
  static constexpr UINT_PTR kTimerId = 7171;
  static constexpr UINT kTimerPeriod = 100;
  static constexpr int kMessageControl = 102;
  static constexpr int kPictureControl = 103;

  VelWaitDialog(HWND parent, const WCHAR* message, const WCHAR* caption, HBITMAP picture, DWORD delayMs);
  ~VelWaitDialog() override;

  void OnInitDialog() override;
  void OnTimer(UINT_PTR id) override;
  void OnDrawItem(int id, DRAWITEMSTRUCT* item) override;

  bool IsShown() const { return m_shown; }
  HBITMAP GetPicture() const { return m_picture; }

 private:
  WCHAR m_caption[260]{};
  WCHAR m_message[512]{};
  HFONT m_font = nullptr;
  DWORD m_delay;
  DWORD m_start;
  bool m_shown = false;
  HBITMAP m_picture = nullptr;
};
