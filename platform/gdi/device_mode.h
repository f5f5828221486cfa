// A printer's device mode (DEVMODEW, printer form): the paper, its
// orientation, the resolution and collation a print dialog hands back in
// its hDevMode block. dmFields says which members are set.
//
//   auto* mode = static_cast<const DEVMODEW*>(GlobalLock(pd.hDevMode));
//   const bool portrait = mode && (mode->dmFields & DM_ORIENTATION) && mode->dmOrientation == DMORIENT_PORTRAIT;
//   GlobalUnlock(pd.hDevMode);
//   GlobalFree(pd.hDevMode);   // the block belongs to the caller
#pragma once

#include "platform/base/types.h"

struct DEVMODEW {
  WCHAR dmDeviceName[32];
  WORD dmSpecVersion;
  WORD dmDriverVersion;
  WORD dmSize;
  WORD dmDriverExtra;
  DWORD dmFields;
  short dmOrientation;
  short dmPaperSize;
  short dmPaperLength;  // tenths of a millimetre
  short dmPaperWidth;
  short dmScale;
  short dmCopies;
  short dmDefaultSource;
  short dmPrintQuality;  // dots per inch across
  short dmColor;
  short dmDuplex;
  short dmYResolution;  // dots per inch down
  short dmTTOption;
  short dmCollate;
  WCHAR dmFormName[32];
};

constexpr DWORD DM_ORIENTATION = 0x00000001;
constexpr DWORD DM_PAPERSIZE = 0x00000002;
constexpr DWORD DM_PAPERLENGTH = 0x00000004;
constexpr DWORD DM_PAPERWIDTH = 0x00000008;
constexpr DWORD DM_COPIES = 0x00000100;
constexpr DWORD DM_PRINTQUALITY = 0x00000400;
constexpr DWORD DM_YRESOLUTION = 0x00002000;
constexpr DWORD DM_COLLATE = 0x00008000;

constexpr short DMORIENT_PORTRAIT = 1;
constexpr short DMORIENT_LANDSCAPE = 2;

constexpr short DMPAPER_LETTER = 1;
constexpr short DMPAPER_A4 = 9;

constexpr short DMCOLLATE_FALSE = 0;
constexpr short DMCOLLATE_TRUE = 1;
