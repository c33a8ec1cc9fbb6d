#pragma once

namespace platform {

// The one live component of a kind in a run (`SlotMachine::instance` and the like), declared as
//   static inline thread_local platform::SingleInstance<T> instance;
// The component sets it at the moment it is described to (Awake, Start, OnEnable...) and
// clears it when it is destroyed, but only while it is still the one named, so a later copy
// that took over is not cleared by an earlier one going away. Nothing else can set it, so
// nothing can reach a component of an unloaded scene. Reads like a plain pointer.
template <class T>
class SingleInstance {
  public:
    constexpr SingleInstance() = default;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    void Set(T* self) { current_ = self; }
    void ClearIfStillMe(const T* self) {
        if (current_ == self) {
            current_ = nullptr;
        }
    }

    operator T*() const { return current_; }
    T* operator->() const { return current_; }
    T& operator*() const { return *current_; }

  private:
    T* current_ = nullptr;
};

}  // namespace platform
