// The header control ("SysHeader32"): a horizontal band of items, each with
// a text, a width, a format and item data, drawn as buttons; its parent
// places it with HDM_LAYOUT.
//
//   HDITEMW item{.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT, .cxy = 500, .pszText = const_cast<LPWSTR>(u"Folders")};
//   item.fmt = HDF_STRING;
//   SendMessageW(header, HDM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
//   RECT area{0, 0, 200, 300};
//   WINDOWPOS place{};
//   HDLAYOUT layout{&area, &place};
//   SendMessageW(header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
//   // place holds the header's rectangle, area what is left below it
//
// The band is as high as its font's line plus 6 pixels. With HDS_BUTTONS a
// click on an item sends HDN_ITEMCLICKW (NMHEADERW) to the parent; without
// it the items are plain labels.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/gdi/handles.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_types.h"

inline constexpr WCHAR WC_HEADERW[] = u"SysHeader32";

constexpr DWORD HDS_HORZ = 0x0000;
constexpr DWORD HDS_BUTTONS = 0x0002;

struct HDITEMW {
  UINT mask;
  int cxy;
  LPWSTR pszText;
  HBITMAP hbm;
  int cchTextMax;
  int fmt;
  LPARAM lParam;
  int iImage;
  int iOrder;
};
constexpr UINT HDI_WIDTH = 0x0001;
constexpr UINT HDI_TEXT = 0x0002;
constexpr UINT HDI_FORMAT = 0x0004;
constexpr UINT HDI_LPARAM = 0x0008;
constexpr int HDF_LEFT = 0x0000;
constexpr int HDF_RIGHT = 0x0001;
constexpr int HDF_CENTER = 0x0002;
constexpr int HDF_STRING = 0x4000;

struct HDLAYOUT {
  RECT* prc;
  WINDOWPOS* pwpos;
};

struct NMHEADERW {
  NMHDR hdr;
  int iItem;
  int iButton;
  HDITEMW* pitem;
};

constexpr UINT HDN_FIRST = static_cast<UINT>(-300);
constexpr UINT HDN_ITEMCLICKW = HDN_FIRST - 22;

constexpr UINT HDM_FIRST = 0x1200;
constexpr UINT HDM_GETITEMCOUNT = HDM_FIRST + 0;
constexpr UINT HDM_DELETEITEM = HDM_FIRST + 2;
// lParam an HDLAYOUT: its WINDOWPOS gets the header's place at the top of
// the rectangle, the rectangle keeps what is left; FALSE for a bad record.
constexpr UINT HDM_LAYOUT = HDM_FIRST + 5;
// wParam the index (past the end: appended); the new index, -1 on failure.
constexpr UINT HDM_INSERTITEMW = HDM_FIRST + 10;
constexpr UINT HDM_GETITEMW = HDM_FIRST + 11;
constexpr UINT HDM_SETITEMW = HDM_FIRST + 12;
