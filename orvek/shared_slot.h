// One process-wide object (a client, a pool) that any thread may use while the controlling
// thread replaces or frees it. A user takes a reference for the length of its call; taking the
// object away only empties the slot, and whoever lets go of the last reference frees it. So a
// send that started before a destroy finishes on a live client, and a replaced pool is freed
// only once no submit still holds it.
#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace orvek {

template <typename T>
class SharedSlot {
public:
    // The present object for the length of a call, or nullptr.
    std::shared_ptr<T> Get() const {
        std::lock_guard lock(mutex_);
        return object_;
    }
    // Empties the slot; the caller holds what was in it.
    std::shared_ptr<T> Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(object_, nullptr);
    }
    // Fills the slot; what was in it is handed back to the caller.
    std::shared_ptr<T> Put(std::shared_ptr<T> object) {
        std::lock_guard lock(mutex_);
        return std::exchange(object_, std::move(object));
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<T> object_;
};

}  // namespace orvek
