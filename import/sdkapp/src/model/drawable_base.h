// What every drawable shares: its own bounding-box object (refreshed and
// handed out by BoundingBox get), its appearance (none, or the one put), and
// reading the appearance for drawing.
#pragma once

#include "import/sdkapp/iks_2d_model.h"
#include "import/sdkapp/src/model/emf_generator.h"
#include "import/sdkapp/src/model/values.h"
#include "platform/base/critsec.h"
#include "platform/com/comobject.h"

namespace sdkapp {

// Holds a critical section for a scope: entering it, or taking over an
// entry a successful TryEnterCriticalSection made.
struct AdoptEntry {};
inline constexpr AdoptEntry kAdopt{};
class SectionHold {
 public:
  explicit SectionHold(CRITICAL_SECTION& cs) : cs_(cs) { EnterCriticalSection(&cs_); }
  SectionHold(CRITICAL_SECTION& cs, AdoptEntry) : cs_(cs) {}
  ~SectionHold() { LeaveCriticalSection(&cs_); }
  SectionHold(const SectionHold&) = delete;
  SectionHold& operator=(const SectionHold&) = delete;

 private:
  CRITICAL_SECTION& cs_;
};

// The generator behind a SaveOnEmf argument; null when it is not one.
ks::ComPtr<IKS_EmfGenerator> GeneratorOf(IUnknown* emfGenerator);

// Applies an appearance (may be null) to the generator, in the order pen,
// colour, fill: the line values when it answers IKS_LineAppearance (else
// style, width and caps 0 and no dash text), its integer colour (black
// without appearance), the fill style when it answers IKS_FillAppearance
// (else 0).
void ApplyAppearance(IKS_Appearance* appearance, IKS_EmfGenerator* g);

// The box a drawable reports when it has nothing to cover.
inline constexpr double kEmptyBoxMin = 1e10;
inline constexpr double kEmptyBoxMax = -1e10;

template <class Derived, class Own>
class DrawableBase : public ks::ComObject<Derived, IKS_Drawable, IKS_PrivateDrawable, ks::Dual<Own>> {
 public:
  DrawableBase() : box_(ks::MakeComObject<KS_BoundingBox2D>()) {}

  HRESULT STDMETHODCALLTYPE get_Appearance(IKS_Appearance** out) override {
    if (!out) return E_POINTER;
    appearance_.CopyTo(out);
    return S_OK;
  }
  // Any appearance except null (arcs and texts ask for more).
  HRESULT STDMETHODCALLTYPE put_Appearance(IKS_Appearance* appearance) override {
    if (!appearance) return E_POINTER;
    appearance_ = appearance;
    return S_OK;
  }
  // Only polygons and polyline makers page data out.
  HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR) override { return E_NOTIMPL; }

 protected:
  // Stores the box in the drawable's own box object and hands it out.
  HRESULT HandOutBox(double minX, double minY, double maxX, double maxY, IKS_BoundingBox2D** out) {
    if (!out) return E_POINTER;
    if (!box_) return E_OUTOFMEMORY;
    box_->Set(minX, minY, maxX, maxY);
    *out = static_cast<IKS_BoundingBox2D*>(box_.Get());
    (*out)->AddRef();
    return S_OK;
  }
  // Puts an appearance that must answer I, else E_NOINTERFACE (also null).
  template <class I>
  HRESULT PutAppearanceAnswering(IKS_Appearance* appearance) {
    ks::ComPtr<I> probe;
    if (!appearance || FAILED(appearance->QueryInterface(ks::IidOf<I>(), probe.PutVoid()))) return E_NOINTERFACE;
    appearance_ = appearance;
    return S_OK;
  }

  ks::ComPtr<KS_BoundingBox2D> box_;
  ks::ComPtr<IKS_Appearance> appearance_;
};

}  // namespace sdkapp
