// Ordered list of observers (not owned) that are told of changed values.
//
//   class Pane : public VelObserver<RECT> { bool Update(const RECT&) override; };
//   VelObservable<RECT> window;  window.AddObserver(&pane);
//   window.NotifyObservers(rect);   // pane.Update(rect), in list order
//
// An observer may detach itself or others while being notified: the
// notification walks a snapshot of the list. Destroying the observable
// empties the list without telling the observers.
#pragma once

#include <algorithm>
#include <vector>

#include "utility/vel_observer.h"

template <class T>
class VelObservable {
 public:
  VelObservable() = default;
  VelObservable(const VelObservable&) = default;
  VelObservable& operator=(const VelObservable&) = default;
  virtual ~VelObservable() = default;

  // Appends the observer (no duplicate check, as the list is in call order).
  void AddObserver(VelObserver<T>* observer) {
    if (observer) observers_.push_back(observer);
  }
  // Removes every registration of the observer.
  void RemoveObserver(VelObserver<T>* observer) { std::erase(observers_, observer); }
  void RemoveAllObservers() { observers_.clear(); }
  size_t ObserverCount() const { return observers_.size(); }

  // Calls Update of every observer in list order and returns the last
  // observer's result (false with no observers).
  bool NotifyObservers(const T& value) const {
    bool result = false;
    const std::vector<VelObserver<T>*> snapshot = observers_;
    for (VelObserver<T>* observer : snapshot)
      if (std::find(observers_.begin(), observers_.end(), observer) != observers_.end())
        result = observer->Update(value);
    return result;
  }

 private:
  std::vector<VelObserver<T>*> observers_;
};
