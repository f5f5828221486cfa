/*
 * Keeps class objects for one thread, so that making many objects of a class asks COM for its
 * factory once. The outermost scope puts itself in a thread-local pointer; CreateByClassId finds
 * it there, makes the object through the kept factory, and falls back to CoCreateInstance when no
 * scope is open.
 */
#include "pmi/src/reading/reading_factories.h"

#include "platform/com/activation.h"

namespace pmi {
namespace {

thread_local ReadingFactories* factoriesInCharge = nullptr;

}  // namespace

ReadingFactories::ReadingFactories() : inCharge_(!factoriesInCharge) {
  if (inCharge_) factoriesInCharge = this;
}

ReadingFactories::~ReadingFactories() {
  if (inCharge_) factoriesInCharge = nullptr;
}

ReadingFactories* ReadingFactories::Current() { return factoriesInCharge; }

HRESULT ReadingFactories::FactoryOf(REFCLSID clsid, DWORD context, IClassFactory** factory) {
  *factory = nullptr;
  for (auto& [id, kept] : factories_) {
    // The copied pointer adds a reference for the caller, and the list keeps its own until the
    // scope ends.
    if (id == clsid) {
      *factory = ks::ComPtr<IClassFactory>(kept).Detach();
      return S_OK;
    }
  }
  ks::ComPtr<IClassFactory> made;
  const HRESULT hr = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory, made.PutVoid());
  if (FAILED(hr)) return hr;
  if (!made) return E_NOINTERFACE;
  factories_.emplace_back(clsid, made);
  *factory = made.Detach();
  return S_OK;
}

HRESULT CreateByClassId(REFCLSID clsid, DWORD context, REFIID iid, void** made) {
  ReadingFactories* scope = ReadingFactories::Current();
  if (!scope) return CoCreateInstance(clsid, nullptr, context, iid, made);
  if (!made) return E_POINTER;
  *made = nullptr;
  ks::ComPtr<IClassFactory> factory;
  const HRESULT hr = scope->FactoryOf(clsid, context, factory.Put());
  if (FAILED(hr)) return hr;
  return factory->CreateInstance(nullptr, iid, made);
}

}  // namespace pmi
