/*
 * Keeps the print settings and the five comment placements in plain members behind COM getters and
 * setters. The setters accept any number: range checks are left to the code that prints, which
 * skips a comment whose slot is out of range. The comment accessors are generated by one macro and
 * share Read and Write.
 */
#include "viewer2d/src/printing/plover_print_options.h"

namespace plover {

HRESULT PloverPrintOptions::Read(const PlvPrintComment& comment, VARIANT_BOOL* show, int* location,
                                 int* justification) {
  // Tested before the first store, so a failed call leaves the caller's variables untouched.
  if (!show || !location || !justification) return E_POINTER;
  *show = comment.show;
  *location = comment.location;
  *justification = comment.justification;
  return S_OK;
}

HRESULT PloverPrintOptions::Write(PlvPrintComment& comment, VARIANT_BOOL show, int location, int justification) {
  // The show flag is kept as given: 1 reads back as 1, and the comment is not drawn, since drawing
  // tests for VARIANT_TRUE (-1).
  comment = {show, location, justification};
  return S_OK;
}

#define KS_PLOVER_PRINT_COMMENT(Name, field)                                                            \
  HRESULT PloverPrintOptions::Get##Name##Comment(VARIANT_BOOL* show, int* location, int* justification) { \
    return Read(field, show, location, justification);                                                  \
  }                                                                                                     \
  HRESULT PloverPrintOptions::Set##Name##Comment(VARIANT_BOOL show, int location, int justification) {    \
    return Write(field, show, location, justification);                                                 \
  }
KS_PLOVER_PRINT_COMMENT(Filename, fileName_)
KS_PLOVER_PRINT_COMMENT(Docname, docName_)
KS_PLOVER_PRINT_COMMENT(DateTime, dateTime_)
KS_PLOVER_PRINT_COMMENT(User, user_)
KS_PLOVER_PRINT_COMMENT(Scaling, scaling_)
#undef KS_PLOVER_PRINT_COMMENT

HRESULT PloverPrintOptions::GetOptions(int* printType, int* resolution, VARIANT_BOOL* blackAndWhite,
                                       VARIANT_BOOL* fitToPage, double* scale) {
  if (!printType || !resolution || !blackAndWhite || !fitToPage || !scale) return E_POINTER;
  *printType = printType_;
  *resolution = resolution_;
  *blackAndWhite = ks::ToVariantBool(blackAndWhite_);
  *fitToPage = ks::ToVariantBool(fitToPage_);
  *scale = scale_;
  return S_OK;
}

HRESULT PloverPrintOptions::SetOptions(int printType, int resolution, VARIANT_BOOL blackAndWhite,
                                       VARIANT_BOOL fitToPage, double scale) {
  printType_ = printType;
  resolution_ = resolution;
  // Here the flag is reduced to a bool, and 1 counts as false.
  blackAndWhite_ = blackAndWhite == VARIANT_TRUE;
  fitToPage_ = fitToPage == VARIANT_TRUE;
  // While fitToPage is set, ComputeFitScale overwrites this with the fitted scale at each print.
  scale_ = scale;
  return S_OK;
}

}  // namespace plover
