// A GDI+ metafile recorded to a file, of one of two kinds:
// - EmfTypeEmfOnly: the lines drawn on its Graphics are kept while
//   recording and written as plain EMF (ks::EmfWriter) when that Graphics
//   is destroyed (see Precision below);
// - EmfTypeEmfPlusDual: every call of its Graphics goes to the file at once
//   as EMF+ records followed by their plain EMF fallback, so a drawing of
//   any size needs no memory of its own; the file is complete when the
//   Graphics is destroyed. A frame rectangle (MetafileFrameUnitGdi, 0.01 mm)
//   and a description are written into the header.
// - EmfTypeEmfPlusOnly: the same EMF+ records without their fallback; the
//   header's bounds are still those of what was drawn.
// A metafile made on a reference DC without a file name records into
// memory (EMF+ only or dual); once its Graphics is destroyed it holds the
// picture, for playback or GetHENHMETAFILE.
//
//   Gdiplus::Metafile picture(windowDc, Gdiplus::EmfTypeEmfPlusDual);
//   { Gdiplus::Graphics g(&picture); g.DrawLine(&pen, 0, 0, 10, 10); }
//   HENHMETAFILE h = picture.GetHENHMETAFILE();           // the caller deletes it
//
// A metafile read for playback (EMF, EMF+ dual or only, WMF with or
// without the placeable header) is drawn by Graphics::DrawImage or walked
// record by record by Graphics::EnumerateMetafile, whose callback hands
// each record to PlayRecord (graphics.h). Its width and height are the
// header bounds in pixels.
//
//   Gdiplus::Metafile picture(u"/docs/layer.emf");
//   if (picture.GetLastStatus() != Gdiplus::Ok) ...      // not read
//   graphics.DrawImage(&picture, Gdiplus::RectF{0, 0, 640, 480});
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
// in integer device units, without a world transform (readers drop one of
// a small scale), so the recording picks one power-of-two scale S for the
// whole file (the largest keeping every coordinate within 2^14, a range
// every reader handles): a model in metres keeps its sub-unit detail. Its
// frame is what was drawn in world units as pixels of the reference screen
// (96 pixels per inch), so readers show one world unit at a screen pixel's
// size whatever S is. A dual file's fallback
// keeps a fixed 1/16 of a world unit (see EmfPlusRecording).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/gdi/emf_player.h"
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
struct SizeF {
  REAL Width = 0, Height = 0;
};

// Record types as the enumeration hands them: EMF types as they are, EMF+
// from 0x4000, WMF functions plus 0x10000.
enum EmfPlusRecordType : int {
  EmfRecordTypeHeader = 1,
  EmfRecordTypeEOF = 14,
  EmfPlusRecordTypeHeader = 0x4001,
  EmfPlusRecordTypeEndOfFile = 0x4002,
  EmfPlusRecordTypeGetDC = 0x4004,
  WmfRecordTypeBase = 0x10000,
};

class MetafileRecording;
class EmfPlusRecording;
class MetafilePlayback;

class KS_PLATFORM_API Metafile {
 public:
  // Creates the file (UTF-16 path). A null reference DC gives
  // InvalidParameter; a frame rectangle or description on
  // an EMF-only file, NotImplemented; a frame in another unit than
  // MetafileFrameUnitGdi NotImplemented; a file that cannot be created
  // Win32Error.
  Metafile(const WCHAR* fileName, HDC referenceHdc, EmfType type = EmfTypeEmfPlusDual,
           const RectF* frameRect = nullptr, MetafileFrameUnit frameUnit = MetafileFrameUnitGdi,
           const WCHAR* description = nullptr);
  // Records into memory: EMF+ dual or only (EMF-only NotImplemented); a
  // null reference DC or another type InvalidParameter.
  Metafile(HDC referenceHdc, EmfType type = EmfTypeEmfPlusDual, const WCHAR* description = nullptr);
  // Reads a metafile for playback: from a file, or from bytes in memory
  // (copied; a stream read whole). A file that cannot be read gives
  // Win32Error, data that are no metafile or are damaged
  // UnknownImageFormat.
  explicit Metafile(const WCHAR* fileName);
  Metafile(const void* bytes, size_t size);
  // A copy of the handle's picture; the caller keeps the handle unless
  // `deleteEmf` is TRUE (then it is deleted once copied).
  Metafile(HENHMETAFILE metafile, BOOL deleteEmf);
  ~Metafile();
  Metafile(const Metafile&) = delete;
  Metafile& operator=(const Metafile&) = delete;

  // Ok while recording goes well and after a complete file was written;
  // for playback, Ok when the metafile was read.
  Status GetLastStatus() const { return status_; }

  // Playback: the header bounds in pixels (0 for a recording).
  UINT GetWidth() const;
  UINT GetHeight() const;
  // Playback: the picture's physical size in 0.01 mm, as GDI+ gives it: the
  // header's frame, or the bounds at the reference device's resolution
  // (WrongState for a recording or a metafile not read).
  Status GetPhysicalDimension(SizeF* size) const;
  // A copy for playback; null for a recording or a metafile not read.
  Metafile* Clone() const;
  // The picture as an enhanced-metafile handle the caller deletes (a WMF
  // comes out as EMF); the metafile is detached from it and unusable
  // afterwards (WrongState), as in GDI+. Null when it holds no picture.
  HENHMETAFILE GetHENHMETAFILE();
  // Plays one record handed to an enumeration callback onto the
  // enumeration's target: Ok when played, NotImplemented for a record
  // skipped (unknown or damaged), WrongState outside an enumeration.
  Status PlayRecord(EmfPlusRecordType type, UINT flags, UINT dataSize, const BYTE* data) const;
  // What the last DrawImage or enumeration played, passed over and skipped.
  ks::MetafileCounts GetPlayCounts() const;
  // The bytes read (empty for a recording), and the same picture as EMF
  // bytes (a WMF converted as SetWinMetaFileBits does; empty when it
  // cannot be).
  std::span<const uint8_t> GetBytes() const;
  std::vector<uint8_t> GetEmfBytes() const;

 private:
  friend class Graphics;
  // Starts an EMF+ recording (a null path: in memory), and ends it.
  void OpenEmfPlus(const std::string* path, EmfType type, const RectF* frameRect, const WCHAR* description);
  void EndEmfPlus();
  std::unique_ptr<MetafilePlayback> playback_;
  std::unique_ptr<MetafileRecording> recording_;
  std::unique_ptr<EmfPlusRecording> dual_;
  Status status_ = Ok;
  bool recorded_ = false;  // a Graphics was made: one recording per file
};

}  // namespace Gdiplus
