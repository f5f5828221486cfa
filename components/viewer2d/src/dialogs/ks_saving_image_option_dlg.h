// The image-saving options dialog (template 151): before a BMP or JPEG
// export the user picks the image's size as width and height in pixels or
// as a resolution in dots per inch; the three stay linked so that the image
// covers the page's printable area (the page minus its margins). Only the
// resolution goes to the export.
//
//   KS_SavingImageOptionDlg dialog(owner, parentWindow);
//   dialog.SetFileName(path);
//   if (dialog.DoModal() == IDOK) plover->SaveAsBMP(ks::Bstr(path), dialog.Resolution(), &ok);
//
// Sizes stay within kMaxPixels a side: a typed size or resolution that
// would pass it is refused (the field gets the last accepted value back
// when it loses the focus), as the export could neither hold nor write such
// an image. Margins that leave no printable area disable the three fields
// and OK and show a line saying so.
#pragma once

#include <cstdint>

#include "platform/base/wstr.h"
#include "platform/ui/window.h"
#include "utility/ui/vel_dialog.h"

namespace ks2dviewer {

class KS_2DViewerOwner;

class KS_SavingImageOptionDlg : public VelDialog<KS_SavingImageOptionDlg> {
 public:
  static constexpr UINT kTemplate = 151;
  static constexpr int kFileNameLabel = 1013;
  static constexpr int kWidthField = 1015;
  static constexpr int kHeightField = 1014;
  static constexpr int kResolutionField = 1016;
  // The line that says the margins leave no printable area (hidden otherwise).
  static constexpr int kNoAreaLine = 1017;
  static constexpr UINT kPageUnreadableText = 1110;
  static constexpr float kStartResolution = 150.0f;
  static constexpr int kFieldLength = 10;
  static constexpr int64_t kMaxPixels = 20000;

  KS_SavingImageOptionDlg(KS_2DViewerOwner* owner, HWND parent);

  void SetFileName(const WCHAR* fileName) { m_fileName = fileName ? fileName : u""; }
  float Resolution() const { return m_resolution; }
  int32_t PixelWidth() const { return m_pixelWidth; }
  int32_t PixelHeight() const { return m_pixelHeight; }

  void OnInitDialog() override;

  void OnWidthChanged(LPARAM);
  void OnHeightChanged(LPARAM);
  void OnResolutionChanged(LPARAM);
  void OnWidthLeft(LPARAM);
  void OnHeightLeft(LPARAM);
  void OnResolutionLeft(LPARAM);

  // A length of the page in its unit, in inches (unknown units unchanged).
  static float ToInches(float length, long unit);

 private:
  // The page's printable width and height from the owner's control, in inches.
  void ReadPrintableArea();
  // A pixel size typed in one field: the others follow, unless the size
  // implies no resolution above 1 or passes the largest image.
  void OnSizeChanged(int field, float printableAlong, float printableAcross, int32_t* along, int32_t* across);
  void OnSizeLeft(int field, float printable, int32_t* accepted);
  bool Fits(double width, double height) const { return width <= kMaxPixels && height <= kMaxPixels; }
  // The field's leading integer as "%d" reads it; false when there is none.
  bool ReadField(int field, int64_t* value) const;
  void WriteField(int field, int64_t value);
  void WriteFields();
  HWND Field(int id) const { return GetDlgItem(m_hwnd, id); }

  HWND m_fileNameLabel = nullptr;
  HWND m_widthField = nullptr;
  HWND m_heightField = nullptr;
  HWND m_resolutionField = nullptr;
  KS_2DViewerOwner* m_owner;
  float m_printableWidth = 0;
  float m_printableHeight = 0;
  float m_resolution = kStartResolution;
  int32_t m_pixelWidth = 0;
  int32_t m_pixelHeight = 0;
  bool m_reacting = true;
  ks::wstring m_fileName;
};

}  // namespace ks2dviewer
