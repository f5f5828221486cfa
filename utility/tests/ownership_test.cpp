/*
 * Checks when VelPointer deletes its object, how VelObservable calls its observers, and how
 * VelCriticalLock holds and frees a section. Base and Derived count destructor calls, and Recorder
 * logs each update, so the tests compare counts and sequences. The lock test uses a second thread,
 * because the owning thread could enter the section again.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "utility/vel_critical_lock.h"
#include "utility/vel_observable.h"
#include "utility/vel_pointer.h"

namespace {

// The counter belongs to the caller and must outlive the object, since the destructor writes to
// it.
struct Base {
  explicit Base(int* deaths_) : deaths(deaths_) {}
  virtual ~Base() { ++*deaths; }
  int* deaths;
};
// Deleting one of these through a Base pointer raises both counters; without the virtual
// destructor derivedDeaths would be missed.
struct Derived : Base {
  Derived(int* deaths_, int* derivedDeaths_) : Base(deaths_), derivedDeaths(derivedDeaths_) {}
  ~Derived() override { ++*derivedDeaths; }
  int* derivedDeaths;
};

TEST(VelPointer, DeletesThroughVirtualDestructorOnResetAndDestruction) {
  int deaths = 0, derived = 0;
  {
    VelPointer<Base> p(new Derived(&deaths, &derived));
    Base* same = p.get();
    p.reset(same);  // the same object is kept
    EXPECT_EQ(deaths, 0);
    // Assigning a raw pointer takes ownership and deletes the Derived held so far.
    p = new Base(&deaths);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(derived, 1);
    // The move leaves p empty, so the second object dies once and the final count is 2, not 3.
    VelPointer<Base> taken(std::move(p));
    EXPECT_FALSE(p);
    EXPECT_TRUE(taken);
  }
  EXPECT_EQ(deaths, 2);
}

struct Recorder : VelObserver<int> {
  Recorder(std::vector<int>* log_, int id_, bool answer_) : log(log_), id(id_), answer(answer_) {}
  bool Update(const int& v) override {
    // Packs observer and value into one number: observer 2 with value 7 logs 207.
    log->push_back(id * 100 + v);
    // Removes the observer while the subject is still going through its list.
    if (detach) detach->RemoveObserver(this);
    return answer;
  }
  std::vector<int>* log;
  int id;
  bool answer;
  VelObservable<int>* detach = nullptr;
};

TEST(VelObservable, NotifiesInOrderAndReturnsLastResult) {
  std::vector<int> log;
  Recorder a(&log, 1, true), b(&log, 2, false);
  VelObservable<int> subject;
  // Without observers the result is false.
  EXPECT_FALSE(subject.NotifyObservers(5));
  subject.AddObserver(&a);
  subject.AddObserver(&b);
  subject.AddObserver(&a);  // no duplicate check
  EXPECT_TRUE(subject.NotifyObservers(7));
  EXPECT_EQ(log, (std::vector<int>{107, 207, 107}));
  // One call removes both entries of a, which leaves b alone.
  subject.RemoveObserver(&a);
  EXPECT_FALSE(b.Notify(1));
  EXPECT_EQ(subject.ObserverCount(), 1u);
}

TEST(VelObservable, ObserverDetachingDuringNotificationIsSafe) {
  std::vector<int> log;
  VelObservable<int> subject;
  Recorder a(&log, 1, true), b(&log, 2, true);
  a.detach = &subject;
  b.detach = &subject;
  subject.AddObserver(&a);
  subject.AddObserver(&b);
  subject.NotifyObservers(1);
  // b is still called although a left the list during the same pass.
  EXPECT_EQ(log, (std::vector<int>{101, 201}));
  EXPECT_EQ(subject.ObserverCount(), 0u);
}

TEST(VelCriticalLock, ReentrantAndReleasedOnce) {
  VelCriticalSection section;
  {
    VelCriticalLock outer(section);
    VelCriticalLock inner(section);  // the owning thread may enter again
    inner.Release();
    // The second Release must do nothing. If it left the section again, it would use up the entry
    // of outer and the other thread could get in.
    inner.Release();
    EXPECT_FALSE(inner.IsHeld());
    std::atomic<bool> entered{false};
    std::thread other([&] {
      entered = section.TryEnter();
      if (entered) section.Leave();
    });
    other.join();
    EXPECT_FALSE(entered);  // still held by outer
  }
  std::atomic<bool> entered{false};
  std::thread other([&] {
    entered = section.TryEnter();
    if (entered) section.Leave();
  });
  other.join();
  EXPECT_TRUE(entered);
}

}  // namespace
