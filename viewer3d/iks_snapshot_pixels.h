// IKS_SnapshotPixels: the 3D viewer control's raster snapshot handed to an
// in-process caller as pixels instead of written to a file, for a host that
// encodes the picture itself (view3d-run's PNG files): no BMP is written to a
// temporary file and read back.
//
//   class Encoder : public ks::ComObject<Encoder, IKS_SnapshotPixelSink> {
//     HRESULT STDMETHODCALLTYPE TakePixels(ULONG w, ULONG h, const BYTE* pixels) override { ... }
//   };
//   ks::ComPtr<IKS_SnapshotPixels> snapshots = control.As<IKS_SnapshotPixels>();
//   VARIANT_BOOL drawn = VARIANT_FALSE;
//   snapshots->SnapshotPixels(1024, 768, encoder.Get(), &drawn);
//
// The picture is the one RasterSnapshot writes at the same size (drawn with
// the snapshot-for-documents flag on).
#pragma once

#include "platform/com/guid.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"

struct IKS_SnapshotPixelSink : IUnknown {
  // `height` rows of `width` pixels of 4 bytes (blue, green, red, unused),
  // the lowest row first; valid during the call only. S_OK when taken.
  virtual HRESULT STDMETHODCALLTYPE TakePixels(ULONG width, ULONG height, const BYTE* pixels) = 0;

 protected:
  ~IKS_SnapshotPixelSink() = default;
};
KS_DECLARE_IID(IKS_SnapshotPixelSink, "{5B0C3E7A-91D4-4F62-A8E1-6C2D7B94F0A3}");

struct IKS_SnapshotPixels : IUnknown {
  // Draws the view off-screen at width x height (1 to 16384 a side) and
  // hands the pixels to `sink`: *drawn VARIANT_TRUE when the picture was
  // drawn and the sink took it; VARIANT_FALSE for a size refused or a
  // failed drawing (nothing reaches the sink) or a sink that did not answer
  // S_OK. E_POINTER without a sink or a result.
  virtual HRESULT STDMETHODCALLTYPE SnapshotPixels(ULONG width, ULONG height, IKS_SnapshotPixelSink* sink,
                                                   VARIANT_BOOL* drawn) = 0;

 protected:
  ~IKS_SnapshotPixels() = default;
};
KS_DECLARE_IID(IKS_SnapshotPixels, "{C41F8D26-3A7B-4E09-B5D2-0E8A6F13C97B}");
