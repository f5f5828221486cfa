// A GDI+ metafile recorded to a file, of one of two kinds:
// - EmfTypeEmfOnly: the lines drawn on its Graphics are kept while
//   recording and written as plain EMF (ks::EmfWriter) when that Graphics
//   is destroyed (see Precision below);
// - EmfTypeEmfPlusDual: every call of its Graphics goes to the file at once
//   as EMF+ records followed by their plain EMF fallback, so a drawing of
//   any size needs no memory of its own; the file is complete when the
//   Graphics is destroyed. A frame rectangle (MetafileFrameUnitGdi, 0.01 mm)
//   and a description are written into the header.
// EmfTypeEmfPlusOnly answers NotImplemented.
//
//   HDC reference = CreateCompatibleDC(nullptr);
//   Gdiplus::Metafile file(u"/tmp/cut.emf", reference, Gdiplus::EmfTypeEmfOnly, nullptr,
//                          Gdiplus::MetafileFrameUnitGdi, nullptr);
//   if (file.GetLastStatus() != Gdiplus::Ok) ...          // file not created
//   {
//     Gdiplus::Graphics g(&file);
//     g.DrawLine(&pen, 0.25f, 0.5f, 1.0f, 2.0f);
//   }                                                     // file written here
//   bool complete = file.GetLastStatus() == Gdiplus::Ok;
//
// Precision: coordinates are floats in world units. The file stores lines
// in integer logical units, so the recording picks one power-of-two scale
// S for the whole file (the largest keeping every coordinate within 2^26)
// and writes a world transform of 1/S: playback shows one world unit as
// one device pixel while a model in metres keeps its sub-unit detail.
// Without a frame rectangle the frame follows the bounds of what was drawn,
// on the reference screen (96 pixels per inch). A dual file's fallback
// keeps a fixed 1/16 of a world unit (see EmfPlusRecording).
#pragma once

#include <memory>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/gdi/handles.h"
#include "platform/gdiplus/status.h"

namespace Gdiplus {

using REAL = float;

enum EmfType { EmfTypeEmfOnly = 3, EmfTypeEmfPlusOnly = 4, EmfTypeEmfPlusDual = 5 };

enum MetafileFrameUnit {
  MetafileFrameUnitPixel = 2,
  MetafileFrameUnitPoint = 3,
  MetafileFrameUnitInch = 4,
  MetafileFrameUnitDocument = 5,
  MetafileFrameUnitMillimeter = 6,
  MetafileFrameUnitGdi = 7,
};

struct RectF {
  REAL X = 0, Y = 0, Width = 0, Height = 0;
};
struct PointF {
  REAL X = 0, Y = 0;
};

class MetafileRecording;
class EmfPlusRecording;

class KS_PLATFORM_API Metafile {
 public:
  // Creates the file (UTF-16 path). A null reference DC gives
  // InvalidParameter; EMF+ only, or a frame rectangle or description on
  // an EMF-only file, NotImplemented; a frame in another unit than
  // MetafileFrameUnitGdi NotImplemented; a file that cannot be created
  // Win32Error.
  Metafile(const WCHAR* fileName, HDC referenceHdc, EmfType type = EmfTypeEmfPlusDual,
           const RectF* frameRect = nullptr, MetafileFrameUnit frameUnit = MetafileFrameUnitGdi,
           const WCHAR* description = nullptr);
  ~Metafile();
  Metafile(const Metafile&) = delete;
  Metafile& operator=(const Metafile&) = delete;

  // Ok while recording goes well and after a complete file was written.
  Status GetLastStatus() const { return status_; }

 private:
  friend class Graphics;
  std::unique_ptr<MetafileRecording> recording_;
  std::unique_ptr<EmfPlusRecording> dual_;
  Status status_ = Ok;
  bool recorded_ = false;  // a Graphics was made: one recording per file
};

}  // namespace Gdiplus
