// Objects made by class id while a PMI document is read. A read makes
// some ten objects per annotation (the annotation, its collections, leaders,
// proxies, texts), and CoCreateInstance asks the registry for the class
// object of each: inside a ReadingFactories scope the class object of a
// class is asked for once and kept until the scope ends.
//
//   ReadingFactories scope;   // this thread, until it ends
//   CreateByClassId(CLSID_KS_Leader, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_Leader>(), leader.PutVoid());
//
// A scope opened inside another leaves the outer one in charge, so that
// one read keeps one set. Outside a scope CreateByClassId is CoCreateInstance. A class that cannot
// be had is asked for again at the next object: its failure is not kept.
#pragma once

#include <utility>
#include <vector>

#include "platform/com/comptr.h"
#include "platform/com/unknown.h"

namespace pmi {

class ReadingFactories {
 public:
  ReadingFactories();
  ReadingFactories(const ReadingFactories&) = delete;
  ReadingFactories& operator=(const ReadingFactories&) = delete;
  ~ReadingFactories();

  // The scope in charge on this thread; null outside any.
  static ReadingFactories* Current();
  // The class object of `clsid`, asked for on first use.
  HRESULT FactoryOf(REFCLSID clsid, DWORD context, IClassFactory** factory);

 private:
  std::vector<std::pair<CLSID, ks::ComPtr<IClassFactory>>> factories_;
  bool inCharge_;
};

// CoCreateInstance without an outer object, through the scope's class
// objects when one is open.
HRESULT CreateByClassId(REFCLSID clsid, DWORD context, REFIID iid, void** made);

}  // namespace pmi
