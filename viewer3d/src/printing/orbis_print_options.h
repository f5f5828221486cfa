// OrbisPrintOptions, the coclass KSOrbisPrintOptions: the print options a
// control keeps for its printed pages (iks_orbis_print_options.h). The
// control creates its own; the class is also creatable by its ProgIDs so
// that every ProgID the server registers makes its class.
#pragma once

#include "platform/com/comobject.h"
#include "viewer3d/iks_orbis_print_options.h"

namespace orbis3d {

// One comment line's place on the page.
struct PrintComment {
  VARIANT_BOOL show = VARIANT_TRUE;
  int location = 0;       // 0 header, 1 footer
  int justification = 0;  // 0 left, 1 centre, 2 right
};

}  // namespace orbis3d

class OrbisPrintOptions final : public ks::ComObject<OrbisPrintOptions, ks::Dual<IKSOrbisPrintOptions>> {
 public:
  HRESULT STDMETHODCALLTYPE GetFilenameComment(VARIANT_BOOL* show, int* location, int* justification) override;
  HRESULT STDMETHODCALLTYPE SetFilenameComment(VARIANT_BOOL show, int location, int justification) override;
  HRESULT STDMETHODCALLTYPE GetDocnameComment(VARIANT_BOOL* show, int* location, int* justification) override;
  HRESULT STDMETHODCALLTYPE SetDocnameComment(VARIANT_BOOL show, int location, int justification) override;
  HRESULT STDMETHODCALLTYPE GetDateTimeComment(VARIANT_BOOL* show, int* location, int* justification) override;
  HRESULT STDMETHODCALLTYPE SetDateTimeComment(VARIANT_BOOL show, int location, int justification) override;
  HRESULT STDMETHODCALLTYPE GetUserComment(VARIANT_BOOL* show, int* location, int* justification) override;
  HRESULT STDMETHODCALLTYPE SetUserComment(VARIANT_BOOL show, int location, int justification) override;
  HRESULT STDMETHODCALLTYPE GetOptions(int* printType, int* resolution, float* width, float* height,
                                       VARIANT_BOOL* aspect, VARIANT_BOOL* fitToPage, int* units) override;
  HRESULT STDMETHODCALLTYPE SetOptions(int printType, int resolution, float width, float height,
                                       VARIANT_BOOL aspect, VARIANT_BOOL fitToPage, int units) override;

 private:
  static HRESULT Read(const orbis3d::PrintComment& comment, VARIANT_BOOL* show, int* location, int* justification);
  static HRESULT Write(orbis3d::PrintComment& comment, VARIANT_BOOL show, int location, int justification);

  int printType_ = 1;
  int resolution_ = 150;
  float width_ = 0.0f;
  float height_ = 0.0f;
  bool aspect_ = true;
  bool fitToPage_ = true;
  int units_ = 0;
  orbis3d::PrintComment fileName_{VARIANT_TRUE, 0, 0};
  orbis3d::PrintComment docName_{VARIANT_TRUE, 0, 1};
  orbis3d::PrintComment dateTime_{VARIANT_TRUE, 0, 2};
  orbis3d::PrintComment user_{VARIANT_TRUE, 1, 1};
};
