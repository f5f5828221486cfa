// Observer of values of type T (window rectangles, transforms, prompts...).
//
// Derive from it and override Update; register with a VelObservable<T>,
// which calls Update of every observer in registration order. The result of
// the last observer is what VelObservable::NotifyObservers returns. Notify
// is the same call under the name some callers use.
#pragma once

template <class T>
class VelObserver {
 public:
  virtual ~VelObserver() = default;
  // Receives the changed value; does nothing by default.
  virtual bool Update(const T&) { return false; }
  bool Notify(const T& value) { return Update(value); }
};
