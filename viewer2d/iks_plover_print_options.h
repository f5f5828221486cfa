// The 2D drawing control's print options (coclass PloverPrintOptions,
// CLSID_PloverPrintOptions in plover_ids.h): how the current page is
// printed (vector through a metafile or raster at a resolution, pure black
// and white, fit to the printable area or a fixed scale) and where the five
// comment lines go. Each control owns one and hands it out through
// IPlover::GetPrintOptions; hosts and the print-options dialog read and
// fill it.
//
//   ks::ComPtr<IUnknown> unknown;
//   control->GetPrintOptions(unknown.Put());
//   ks::ComPtr<IKSPloverPrintOptions> options = unknown.As<IKSPloverPrintOptions>();
//   options->SetOptions(1, 300, VARIANT_TRUE, VARIANT_FALSE, 0.5);   // raster, 300 dpi, black and white, 1 : 2
//   options->SetScalingComment(VARIANT_TRUE, 1, 2);                    // bottom right
//
// Every member stores or returns what it is given and answers S_OK; a
// getter given a null pointer answers E_POINTER and writes nothing. Print
// type 0 is vector, any other raster. A comment shows only when its flag is
// -1; location 0 is the top edge, 1 the bottom; justification 0 left,
// 1 centre, 2 right; other values are kept and place the comment nowhere.
// SetOptions keeps the two flags as (argument is -1); GetOptions gives them
// back as -1 or 0.
#pragma once

#include "platform/com/guid.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"

struct IKSPloverPrintOptions : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetFilenameComment(VARIANT_BOOL* show, int* location, int* justification) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetFilenameComment(VARIANT_BOOL show, int location, int justification) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDocnameComment(VARIANT_BOOL* show, int* location, int* justification) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetDocnameComment(VARIANT_BOOL show, int location, int justification) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDateTimeComment(VARIANT_BOOL* show, int* location, int* justification) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetDateTimeComment(VARIANT_BOOL show, int location, int justification) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetUserComment(VARIANT_BOOL* show, int* location, int* justification) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetUserComment(VARIANT_BOOL show, int location, int justification) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetScalingComment(VARIANT_BOOL* show, int* location, int* justification) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetScalingComment(VARIANT_BOOL show, int location, int justification) = 0;
  // Resolution in dots per inch (raster print); scale = printed size / page size.
  virtual HRESULT STDMETHODCALLTYPE GetOptions(int* printType, int* resolution, VARIANT_BOOL* blackAndWhite,
                                               VARIANT_BOOL* fitToPage, double* scale) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetOptions(int printType, int resolution, VARIANT_BOOL blackAndWhite,
                                               VARIANT_BOOL fitToPage, double scale) = 0;

 protected:
  ~IKSPloverPrintOptions() = default;
};
KS_DECLARE_IID(IKSPloverPrintOptions, "{B0554D8E-ACB3-4BA1-B4C3-941A1F02D33D}");
