// The document structure of the 2D model: the page with its paper spaces
// (drawings), each paper space's layers, each layer's drawables, and the
// page's memory watch.
#pragma once

#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

#include "import/sdkapp/src/model/collection.h"
#include "import/sdkapp/src/model/values.h"

namespace sdkapp {

class KS_Layer : public ks::ComObject<KS_Layer, ks::Dual<IKS_Layer>> {
 public:
  KS_Layer();
  ~KS_Layer() override;
  HRESULT FinalConstruct();

  HRESULT STDMETHODCALLTYPE get_Name(BSTR* out) override;
  HRESULT STDMETHODCALLTYPE put_Name(BSTR name) override;
  HRESULT STDMETHODCALLTYPE get_Drawables(IKS_Drawables** out) override;
  HRESULT STDMETHODCALLTYPE get_Attributes(IKS_Attributes** out) override;
  HRESULT STDMETHODCALLTYPE get_Transform(IKS_Transform** out) override;
  HRESULT STDMETHODCALLTYPE put_Transform(IKS_Transform* xform) override;
  HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* out) override;
  HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL visible) override;
  HRESULT STDMETHODCALLTYPE get_ID(LONG* out) override;
  // The drawables in collection order through their IKS_PrivateDrawable,
  // shifted by the origin and flipped within Height; the layer's own
  // visibility and transform are not applied. S_OK also when no metafile
  // can be begun (nothing is written then).
  HRESULT STDMETHODCALLTYPE SaveToEmf(double Width, double Height, double originX, double originY,
                                      BSTR metaFileName) override;
  HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR fileName) override;

 private:
  OptionalText name_;
  ks::ComPtr<KS_Drawables> drawables_;
  ks::ComPtr<KS_Attributes> attributes_;
  ks::ComPtr<IKS_Transform> transform_;
  bool visible_ = true;
  LONG id_;
  double lastOriginX_ = 0, lastOriginY_ = 0, lastHeight_ = 0;
};

class KS_PaperSpace : public ks::ComObject<KS_PaperSpace, ks::Dual<IKS_PaperSpace>, IKS_PaperSpace2> {
 public:
  KS_PaperSpace();
  ~KS_PaperSpace() override;
  HRESULT FinalConstruct();

  HRESULT STDMETHODCALLTYPE get_Layers(IKS_Layers** out) override;
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* out) override;
  HRESULT STDMETHODCALLTYPE put_Name(BSTR name) override;
  HRESULT STDMETHODCALLTYPE get_Width(float* out) override;
  HRESULT STDMETHODCALLTYPE put_Width(float w) override;
  HRESULT STDMETHODCALLTYPE get_Height(float* out) override;
  HRESULT STDMETHODCALLTYPE put_Height(float h) override;
  HRESULT STDMETHODCALLTYPE get_ID(LONG* out) override;

  HRESULT STDMETHODCALLTYPE get_Position(_KS_PointStruct* out) override;
  HRESULT STDMETHODCALLTYPE put_Position(_KS_PointStruct p) override;
  HRESULT STDMETHODCALLTYPE get_Transformation(IKS_Transform** out) override;
  HRESULT STDMETHODCALLTYPE put_Transformation(IKS_Transform* xform) override;
  HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR fileName) override;

 private:
  ks::ComPtr<KS_Layers> layers_;
  OptionalText name_ = std::u16string();
  float width_ = 0, height_ = 0;
  LONG id_;
  _KS_PointStruct position_{};
  ks::ComPtr<IKS_Transform> transformation_;
};

// Whether the machine or this process is short of memory, from the
// platform's memory figures: a working set above 1.5 GiB, or more than 70 %
// of physical memory plus swap in use. (Windows reads the second figure as
// physical plus virtual memory; here the virtual total is the whole 128 TiB
// address space, so that share would never rise: physical memory and the
// page file together stand for it.) A figure that cannot be read adds no
// pressure.
bool MemoryPressure();

// The page owns its paper-space collection and a memory watch: a thread
// that, while memory is short, creates a cache file ("polyMesh" temporary
// name), asks every drawable reachable from the page to page its bulk data
// into it, and keeps the files that received data until the page goes.
//
// The watch thread calls the page's objects directly (no marshalling): the
// collections it walks guard their element vectors with their lock words,
// and the paging drawables (polygons, polyline makers) only try their own
// locks and skip a pass while the importer's thread holds them. It sleeps
// on the platform clock and wakes early when the page is destroyed, which
// waits for a pass in progress to finish.
class KS_Page : public ks::ComObject<KS_Page, ks::Dual<IKS_Page>> {
 public:
  static constexpr DWORD kFirstSleepMs = 1000;
  static constexpr DWORD kIntervalMs = 1000;
  static constexpr DWORD kQuickIntervalMs = 1;
  static constexpr uint64_t kQuickPassBytes = 1073741824;  // 1 GiB

  KS_Page();
  ~KS_Page() override;
  HRESULT FinalConstruct();

  HRESULT STDMETHODCALLTYPE get_Drawings(IKS_PaperSpaces** out) override;
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* out) override;
  HRESULT STDMETHODCALLTYPE put_Name(BSTR name) override;
  HRESULT STDMETHODCALLTYPE get_Width(float* out) override;
  HRESULT STDMETHODCALLTYPE put_Width(float w) override;
  HRESULT STDMETHODCALLTYPE get_Height(float* out) override;
  HRESULT STDMETHODCALLTYPE put_Height(float h) override;
  HRESULT STDMETHODCALLTYPE CreateDrawing(IKS_PaperSpace** out) override;

  // The cache files that received data, newest first.
  std::list<std::u16string> CacheFiles();
  // Paging passes made so far (a pass runs only under memory pressure).
  uint64_t Passes();
  // Checks of the memory figures made so far (each with its pass, if any).
  uint64_t Checks();
  // Stops the watch now (the page then pages nothing more).
  void StopWatch();

 private:
  void Watch();
  // One paging pass; returns the next interval.
  DWORD PagingPass();
  // Sleeps on the clock; false when a stop was requested.
  bool SleepFor(DWORD ms);

  ks::ComPtr<KS_PaperSpaces> drawings_;
  OptionalText name_ = std::u16string(u"Paper");
  float width_ = 0, height_ = 0;

  std::mutex mutex_;  // guards the fields below
  std::condition_variable wake_;
  bool stop_ = false;
  std::list<std::u16string> cacheFiles_;
  uint64_t passes_ = 0;
  uint64_t checks_ = 0;
  std::thread watch_;
};

}  // namespace sdkapp
