// IOrvSaving: the saving interface every viewer control of the suite answers
// (the 3D control and the 2D control), so that a host saves whichever
// control it holds the same way. A vtable interface: each member reports
// its outcome in its VARIANT_BOOL and returns S_OK unless an argument is bad.
#pragma once

#include "platform/com/guid.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"

struct IOrvSaving : IUnknown {
  // Saves the document as a package at fileName.
  virtual HRESULT STDMETHODCALLTYPE orvSaveAs(BSTR fileName, VARIANT_BOOL* res) = 0;
  // Writes the document's binary files (images, models) into the folder.
  virtual HRESULT STDMETHODCALLTYPE orvSaveBinaries(BSTR destinationFolder, VARIANT_BOOL* res) = 0;
  // Writes the document's description file at fileName.
  virtual HRESULT STDMETHODCALLTYPE orvSaveXML(BSTR fileName, VARIANT_BOOL* res) = 0;

 protected:
  ~IOrvSaving() = default;
};
KS_DECLARE_IID(IOrvSaving, "{8830C965-8F77-4D6D-86D8-F73906065529}");
