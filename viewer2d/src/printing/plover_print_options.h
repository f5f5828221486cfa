// PloverPrintOptions, the coclass of IKSPloverPrintOptions: the print
// options a 2D control makes for itself at construction and keeps for its
// life (iks_plover_print_options.h says what each member stores). The class
// is also creatable by its CLSID and ProgIDs, so that hosts may make a set
// of their own.
#pragma once

#include "platform/com/comobject.h"
#include "viewer2d/iks_plover_print_options.h"

namespace plover {

// One comment line's place: shown when `show` is -1; location 0 top,
// 1 bottom; justification 0 left, 1 centre, 2 right.
struct PlvPrintComment {
  VARIANT_BOOL show = VARIANT_TRUE;
  int location = 0;
  int justification = 0;
};

class PloverPrintOptions final : public ks::ComObject<PloverPrintOptions, IKSPloverPrintOptions> {
 public:
  HRESULT STDMETHODCALLTYPE GetFilenameComment(VARIANT_BOOL* show, int* location, int* justification) override;
  HRESULT STDMETHODCALLTYPE SetFilenameComment(VARIANT_BOOL show, int location, int justification) override;
  HRESULT STDMETHODCALLTYPE GetDocnameComment(VARIANT_BOOL* show, int* location, int* justification) override;
  HRESULT STDMETHODCALLTYPE SetDocnameComment(VARIANT_BOOL show, int location, int justification) override;
  HRESULT STDMETHODCALLTYPE GetDateTimeComment(VARIANT_BOOL* show, int* location, int* justification) override;
  HRESULT STDMETHODCALLTYPE SetDateTimeComment(VARIANT_BOOL show, int location, int justification) override;
  HRESULT STDMETHODCALLTYPE GetUserComment(VARIANT_BOOL* show, int* location, int* justification) override;
  HRESULT STDMETHODCALLTYPE SetUserComment(VARIANT_BOOL show, int location, int justification) override;
  HRESULT STDMETHODCALLTYPE GetScalingComment(VARIANT_BOOL* show, int* location, int* justification) override;
  HRESULT STDMETHODCALLTYPE SetScalingComment(VARIANT_BOOL show, int location, int justification) override;
  HRESULT STDMETHODCALLTYPE GetOptions(int* printType, int* resolution, VARIANT_BOOL* blackAndWhite,
                                       VARIANT_BOOL* fitToPage, double* scale) override;
  HRESULT STDMETHODCALLTYPE SetOptions(int printType, int resolution, VARIANT_BOOL blackAndWhite,
                                       VARIANT_BOOL fitToPage, double scale) override;

 private:
  static HRESULT Read(const PlvPrintComment& comment, VARIANT_BOOL* show, int* location, int* justification);
  static HRESULT Write(PlvPrintComment& comment, VARIANT_BOOL show, int location, int justification);

  int printType_ = 0;
  int resolution_ = 1;
  bool blackAndWhite_ = false;
  bool fitToPage_ = true;
  double scale_ = 1.0;
  PlvPrintComment fileName_{VARIANT_TRUE, 0, 0};
  PlvPrintComment docName_{VARIANT_TRUE, 0, 1};
  PlvPrintComment dateTime_{VARIANT_TRUE, 0, 2};
  PlvPrintComment user_{VARIANT_TRUE, 1, 0};
  PlvPrintComment scaling_{VARIANT_TRUE, 1, 2};
};

}  // namespace plover
