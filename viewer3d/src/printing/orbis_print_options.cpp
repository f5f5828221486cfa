/*
 * Holds the print settings in plain fields behind pairs of getters and setters. The four comment
 * pairs all pass through Read and Write, while the page settings have a pair of their own. Setters
 * accept any value without a range check, so whoever uses the numbers must check them, as Place
 * does before it draws a comment. Getters fill either all their outputs or, if one pointer is
 * null, none.
 */
#include "viewer3d/src/printing/orbis_print_options.h"

namespace {

// VARIANT_TRUE is -1, so a bool simply converted would give 1 and fail a comparison with
// VARIANT_TRUE.
VARIANT_BOOL AsVariantBool(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

}  // namespace

HRESULT OrbisPrintOptions::Read(const orbis3d::PrintComment& comment, VARIANT_BOOL* show, int* location,
                                int* justification) {
  if (!show || !location || !justification) return E_POINTER;
  *show = comment.show;
  *location = comment.location;
  *justification = comment.justification;
  return S_OK;
}

HRESULT OrbisPrintOptions::Write(orbis3d::PrintComment& comment, VARIANT_BOOL show, int location, int justification) {
  // Stores show as given, so a 1 is read back as 1.
  comment = {show, location, justification};
  return S_OK;
}

HRESULT OrbisPrintOptions::GetFilenameComment(VARIANT_BOOL* show, int* location, int* justification) {
  return Read(fileName_, show, location, justification);
}
HRESULT OrbisPrintOptions::SetFilenameComment(VARIANT_BOOL show, int location, int justification) {
  return Write(fileName_, show, location, justification);
}
HRESULT OrbisPrintOptions::GetDocnameComment(VARIANT_BOOL* show, int* location, int* justification) {
  return Read(docName_, show, location, justification);
}
HRESULT OrbisPrintOptions::SetDocnameComment(VARIANT_BOOL show, int location, int justification) {
  return Write(docName_, show, location, justification);
}
HRESULT OrbisPrintOptions::GetDateTimeComment(VARIANT_BOOL* show, int* location, int* justification) {
  return Read(dateTime_, show, location, justification);
}
HRESULT OrbisPrintOptions::SetDateTimeComment(VARIANT_BOOL show, int location, int justification) {
  return Write(dateTime_, show, location, justification);
}
HRESULT OrbisPrintOptions::GetUserComment(VARIANT_BOOL* show, int* location, int* justification) {
  return Read(user_, show, location, justification);
}
HRESULT OrbisPrintOptions::SetUserComment(VARIANT_BOOL show, int location, int justification) {
  return Write(user_, show, location, justification);
}

HRESULT OrbisPrintOptions::GetOptions(int* printType, int* resolution, float* width, float* height,
                                      VARIANT_BOOL* aspect, VARIANT_BOOL* fitToPage, int* units) {
  if (!printType || !resolution || !width || !height || !aspect || !fitToPage || !units) return E_POINTER;
  *printType = printType_;
  *resolution = resolution_;
  *width = width_;
  *height = height_;
  *aspect = AsVariantBool(aspect_);
  *fitToPage = AsVariantBool(fitToPage_);
  *units = units_;
  return S_OK;
}

HRESULT OrbisPrintOptions::SetOptions(int printType, int resolution, float width, float height, VARIANT_BOOL aspect,
                                      VARIANT_BOOL fitToPage, int units) {
  printType_ = printType;
  resolution_ = resolution;
  width_ = width;
  height_ = height;
  // Only VARIANT_TRUE counts as true. Unlike a comment's show, a 1 passed here is read back as
  // VARIANT_FALSE.
  aspect_ = aspect == VARIANT_TRUE;
  fitToPage_ = fitToPage == VARIANT_TRUE;
  units_ = units;
  return S_OK;
}
