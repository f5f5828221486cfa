// The PMI module's costs a user waits for, each beside its peer in the same
// run:
//   BM_CollectionWalk/10000   Count and Item(i) over 10,000 leaders, against
//                             the same references walked in a std::vector with
//                             AddRef and Release (counter vector_ratio; goal
//                             at most 3).
//   BM_TextRuns/100000        Append then GetTextProperties of 100,000 runs,
//                             against copying the same strings into and out of
//                             std::u16strings (counter string_ratio; goal at
//                             most 4).
//   BM_ActivateObjects/60000  texts, leaders and proxies made by class id
//                             through activation, a third each (what opening a
//                             document of 10,000 annotations makes; goal under
//                             100 ms in all, counter total_ms), beside the same
//                             objects made by the module's class factories
//                             once they are in hand (counter factory_ms, and
//                             over_factory: how much the activation adds).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/common/brief_run.h"
#include "bench/common/warm_heap.h"
#include "platform/com/com.h"
#include "pmi/iks_pmi.h"
#include "pmi/pmi_ids.h"
#include "pmi/src/annotations/ks_leader.h"
#include "pmi/src/annotations/ks_leaders.h"
#include "pmi/src/annotations/ks_pmi_text.h"

namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Both sides hold the same leader objects and are filled before any clock starts. Each pass walks
// the collection, then the vector; only the first is reported as the iteration's time, and both
// are summed for the ratio.
void BM_CollectionWalk(benchmark::State& state) {
  const LONG n = static_cast<LONG>(state.range(0));
  ks::ComPtr<pmi::KS_Leaders> made = ks::MakeComObject<pmi::KS_Leaders>();
  std::vector<ks::ComPtr<IKS_Leader>> peer;
  for (LONG i = 0; i < n; ++i) {
    ks::ComPtr<pmi::KS_Leader> leader = ks::MakeComObject<pmi::KS_Leader>();
    made->Add(ks::Variant(leader->Identity()));
    peer.emplace_back(leader.Get());
  }
  IKS_Leaders* leaders = made.Get();  // reached as a caller reaches it
  double collection = 0, vector = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    LONG count = 0;
    leaders->get_Count(&count);
    // Item counts from 1, so the walk runs from 1 through count inclusive, unlike the zero-based
    // run index in BM_TextRuns.
    for (LONG i = 1; i <= count; ++i) {
      IKS_Leader* item = nullptr;
      leaders->get_Item(i, &item);
      benchmark::DoNotOptimize(item);
      // The reference handed out by get_Item is the caller's to release, so its cost belongs to
      // the walk.
      item->Release();
    }
    const double walked = Seconds(start);
    start = Clock::now();
    for (const ks::ComPtr<IKS_Leader>& item : peer) {
      IKS_Leader* p = item.Get();
      // Matches the reference taken and dropped for each item in the collection walk, which leaves
      // the cost of the calls as the difference.
      p->AddRef();
      benchmark::DoNotOptimize(p);
      p->Release();
    }
    const double copied = Seconds(start);
    state.SetIterationTime(walked);
    collection += walked, vector += copied;
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * n);
  // A ratio of summed times, so longer passes weigh more: passes of 30 and 50 against 10 and 30
  // give 80 / 40 = 2, not the mean of 3 and 1.67.
  state.counters["vector_ratio"] = collection / vector;
}

// Starting at 100000 keeps the number at six digits for n up to 900,000, so each text has 13
// characters and costs the same to copy.
std::vector<std::u16string> RunTexts(int n) {
  std::vector<std::u16string> texts;
  texts.reserve(n);
  for (int i = 0; i < n; ++i) {
    std::string t = "Run " + std::to_string(100000 + i) + " h7";  // past the short-string buffer
    // Widens each char to one UTF-16 unit, which is right only while the text stays ASCII.
    texts.emplace_back(t.begin(), t.end());
  }
  return texts;
}

void BM_TextRuns(benchmark::State& state) {
  ks::bench::WarmHeap warm;
  const int n = static_cast<int>(state.range(0));
  const std::vector<std::u16string> texts = RunTexts(n);
  const std::u16string font = u"Arial Unicode MS";
  std::vector<ks::Bstr> in;
  // The input BSTRs are made once, before timing, and both sides read their texts from them.
  for (const std::u16string& t : texts) in.emplace_back(t);
  const ks::Bstr fontIn(font);
  double text = 0, strings = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    {
      // The enclosing block ends before the clock is read, so releasing the text object counts as
      // part of its cost. The peer's block does the same with its vector.
      ks::ComPtr<pmi::KS_PMIText> runs = ks::MakeComObject<pmi::KS_PMIText>();
      IKS_PMIText* t = runs.Get();
      int index = 0;
      for (int i = 0; i < n; ++i) t->Append(in[i], fontIn, 3.5, &index);
      for (int i = 0; i < n; ++i) {
        BSTR s = nullptr, f = nullptr;
        double h = 0;
        t->GetTextProperties(i, &s, &f, &h);
        benchmark::DoNotOptimize(s);
        // Both strings belong to the caller. They start as null, which SysFreeString accepts, and
        // freeing them is timed like the destruction of the peer's two copies.
        SysFreeString(s);
        SysFreeString(f);
      }
    }
    const double withText = Seconds(start);
    start = Clock::now();
    {
      struct Copy {
        std::u16string text, font;
        int points;
      };
      // Grows without a reserve, so the peer's time includes moving its records as the vector
      // expands.
      std::vector<Copy> copies;
      for (int i = 0; i < n; ++i) copies.push_back({std::u16string(in[i].View()), font, 9});
      for (int i = 0; i < n; ++i) {
        std::u16string s = copies[i].text, f = copies[i].font;
        benchmark::DoNotOptimize(s.data());
        benchmark::DoNotOptimize(f.data());
      }
    }
    const double withStrings = Seconds(start);
    state.SetIterationTime(withText);
    text += withText, strings += withStrings;
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * n);
  state.counters["string_ratio"] = text / strings;
}

// Ends the whole process when activation fails, so no pass can report the time of objects that
// were not made.
template <class I>
void Activate(const CLSID& clsid, std::vector<ks::ComPtr<IUnknown>>& into) {
  ks::ComPtr<I> p;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<I>(), p.PutVoid()))) {
    std::fprintf(stderr, "ks_pmi_bench: PMI is not registered; run it from a build's bin folder\n");
    std::exit(1);
  }
  into.emplace_back(p.Get());
}

// Fetches the class object once, so that later CreateInstance calls skip the class lookup that
// Activate repeats for each object.
ks::ComPtr<IClassFactory> FactoryOf(const CLSID& clsid) {
  ks::ComPtr<IClassFactory> factory;
  CoGetClassObject(clsid, CLSCTX_INPROC_SERVER, nullptr, ks::IidOf<IClassFactory>(), factory.PutVoid());
  return factory;
}

// Asks for the same interface and stores into the same vector as Activate, so the two timings
// differ by the route to the object.
template <class I>
void MakeWith(IClassFactory* factory, std::vector<ks::ComPtr<IUnknown>>& into) {
  ks::ComPtr<I> p;
  factory->CreateInstance(nullptr, ks::IidOf<I>(), p.PutVoid());
  into.emplace_back(p.Get());
}

void BM_ActivateObjects(benchmark::State& state) {
  ks::bench::WarmHeap warm;
  // Declared before the vector and the factories, so that their interface pointers are released
  // before this is destroyed.
  ks::ComInit com;
  const int n = static_cast<int>(state.range(0));
  std::vector<ks::ComPtr<IUnknown>> objects;
  // Room for the full count keeps reallocation out of both timings; clear() empties the vector but
  // keeps its capacity.
  objects.reserve(n);
  Activate<IKS_PMIText>(CLSID_KS_PMIText, objects);  // loads the server outside the timing
  objects.clear();
  const ks::ComPtr<IClassFactory> texts = FactoryOf(CLSID_KS_PMIText), leaders = FactoryOf(CLSID_KS_Leader),
                                  proxies = FactoryOf(CLSID_KS_GeoProxy);
  double total = 0, factories = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    // The count should divide by three: 60,000 makes 20,000 of each class, matching the items
    // reported below.
    for (int i = 0; i < n / 3; ++i) {
      Activate<IKS_PMIText>(CLSID_KS_PMIText, objects);
      Activate<IKS_Leader>(CLSID_KS_Leader, objects);
      Activate<IKS_GeoProxy>(CLSID_KS_GeoProxy, objects);
    }
    const double made = Seconds(start);
    // Releases the activated objects between the two timings, so neither side pays for it and the
    // factories start with an empty vector.
    objects.clear();
    start = Clock::now();
    for (int i = 0; i < n / 3; ++i) {
      MakeWith<IKS_PMIText>(texts.Get(), objects);
      MakeWith<IKS_Leader>(leaders.Get(), objects);
      MakeWith<IKS_GeoProxy>(proxies.Get(), objects);
    }
    const double direct = Seconds(start);
    objects.clear();
    state.SetIterationTime(made);
    total += made, factories += direct;
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * n);
  // Mean per pass in milliseconds: 0.4 s over 5 passes gives 80.
  state.counters["total_ms"] = total / double(state.iterations()) * 1e3;
  state.counters["factory_ms"] = factories / double(state.iterations()) * 1e3;
  // 1 would mean activation adds nothing; 1.25 means it takes a quarter longer than the factories.
  state.counters["over_factory"] = total / factories;
}

}  // namespace

// Manual time keeps the peer's half of each pass out of the reported figure. With no fixed
// iteration count here, the library chooses how many passes to run.
BENCHMARK(BM_CollectionWalk)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextRuns)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(10));
BENCHMARK(BM_ActivateObjects)
    ->Arg(60000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(ks::bench::Brief(5));

// Defines the program's main, so other benchmark files linked with this one may only register
// their benchmarks.
BENCHMARK_MAIN();
