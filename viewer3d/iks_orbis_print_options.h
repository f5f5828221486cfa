// The 3D viewer control's print options object KSOrbisPrintOptions: how the
// view is printed (vector or raster snapshot, raster resolution, printed
// size in millimetres, fit to page) and which comment lines go where on
// the page. Each control owns one and hands it out through
// IOrbis::GetPrintOptions; the print-options dialog reads and writes it.
//
//   ks::ComPtr<IKSOrbisPrintOptions> options;   // GetPrintOptions, then QueryInterface
//   options->SetOptions(1, 300, 180.0f, 120.0f, VARIANT_TRUE, VARIANT_FALSE, 0);
//   options->SetUserComment(VARIANT_TRUE, 1, 2);   // footer, right
//
// Every member answers S_OK and stores what it is given; the getters need
// all their out pointers (E_POINTER otherwise). Aspect and fit to page are
// true only for VARIANT_TRUE (-1); a comment shows only when its flag is
// -1. Locations 0 header, 1 footer; justifications 0 left, 1 centre,
// 2 right (other values are kept and put the comment in no slot).
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/guid.h"

inline constexpr CLSID CLSID_KSOrbisPrintOptions = ks::GuidLiteral("{6EF25383-6631-4E1C-BA1F-625785A3B42F}");
inline constexpr char16_t kKSOrbisPrintOptionsProgId[] = u"Orbis.PrintOptions.1";
inline constexpr char16_t kKSOrbisPrintOptionsVersionIndependentProgId[] = u"Orbis.PrintOptions";

struct IKSOrbisPrintOptions : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE GetFilenameComment(VARIANT_BOOL* show, int* location, int* justification) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetFilenameComment(VARIANT_BOOL show, int location, int justification) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDocnameComment(VARIANT_BOOL* show, int* location, int* justification) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetDocnameComment(VARIANT_BOOL show, int location, int justification) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDateTimeComment(VARIANT_BOOL* show, int* location, int* justification) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetDateTimeComment(VARIANT_BOOL show, int location, int justification) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetUserComment(VARIANT_BOOL* show, int* location, int* justification) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetUserComment(VARIANT_BOOL show, int location, int justification) = 0;
  // Print type 0 vector snapshot, any other raster; resolution in dots per
  // inch; width and height in millimetres whatever the units code says.
  virtual HRESULT STDMETHODCALLTYPE GetOptions(int* printType, int* resolution, float* width, float* height,
                                               VARIANT_BOOL* aspect, VARIANT_BOOL* fitToPage, int* units) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetOptions(int printType, int resolution, float width, float height,
                                               VARIANT_BOOL aspect, VARIANT_BOOL fitToPage, int units) = 0;

 protected:
  ~IKSOrbisPrintOptions() = default;
};
KS_DECLARE_IID(IKSOrbisPrintOptions, "{D6D11A48-3D27-4BC6-B40F-E7500BD96042}");
inline constexpr IID IID_IKSOrbisPrintOptions = ks::IidOf<IKSOrbisPrintOptions>();
KS_DISPATCH_TABLE(IKSOrbisPrintOptions,
                  ks::DispMethod<&IKSOrbisPrintOptions::GetFilenameComment>(u"GetFilenameComment", 1),
                  ks::DispMethod<&IKSOrbisPrintOptions::SetFilenameComment>(u"SetFilenameComment", 2),
                  ks::DispMethod<&IKSOrbisPrintOptions::GetDocnameComment>(u"GetDocnameComment", 3),
                  ks::DispMethod<&IKSOrbisPrintOptions::SetDocnameComment>(u"SetDocnameComment", 4),
                  ks::DispMethod<&IKSOrbisPrintOptions::GetDateTimeComment>(u"GetDateTimeComment", 5),
                  ks::DispMethod<&IKSOrbisPrintOptions::SetDateTimeComment>(u"SetDateTimeComment", 6),
                  ks::DispMethod<&IKSOrbisPrintOptions::GetUserComment>(u"GetUserComment", 7),
                  ks::DispMethod<&IKSOrbisPrintOptions::SetUserComment>(u"SetUserComment", 8),
                  ks::DispMethod<&IKSOrbisPrintOptions::GetOptions>(u"GetOptions", 9),
                  ks::DispMethod<&IKSOrbisPrintOptions::SetOptions>(u"SetOptions", 10))
