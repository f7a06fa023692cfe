// The program's one form of replaceable behaviour. A module that calls
// something another module (or a test) must be able to replace declares a
// struct of std::function members, each with a neutral default, and one
// accessor:
//
//   struct ClockHooks {
//     std::function<int64_t()> steadyMs = [] { return int64_t{0}; };
//   };
//   ClockHooks& clockHooks();
//
// app/main/wiring.cpp installs the real implementations at start-up; a test
// swaps members inside a ScopedHooks, which puts the whole struct back when
// it goes out of scope.
#pragma once

namespace zk {

template <typename Hooks>
class ScopedHooks {
 public:
  explicit ScopedHooks(Hooks& hooks) : hooks_(hooks), saved_(hooks) {}
  ~ScopedHooks() { hooks_ = saved_; }
  ScopedHooks(const ScopedHooks&) = delete;
  ScopedHooks& operator=(const ScopedHooks&) = delete;

  Hooks* operator->() { return &hooks_; }

 private:
  Hooks& hooks_;
  Hooks saved_;
};

}  // namespace zk
