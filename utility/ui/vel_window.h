// The template step between VelWinBase and a concrete window class: each
// concrete window implements OnDraw, called for WM_PAINT with the paint DC.
#pragma once

#include "utility/ui/vel_win_base.h"

template <class T>
class VelWindow : public VelWinBase {
 public:
  explicit VelWindow(VelApp* app = nullptr) : VelWinBase(app) {}
  void OnDraw(HDC dc) override = 0;
};
