#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace kavro {

// An unmodifiable list of small values, shared between copies: copying costs one reference count.
// A measurement of the list (its encoded size) is computed once and shared by every copy.
template <class T>
class ImmutableVector {
public:
    using const_iterator = typename std::vector<T>::const_iterator;

    ImmutableVector() = default;
    ImmutableVector(std::vector<T> items)  // NOLINT(google-explicit-constructor): lists read like vectors
        : items_(items.empty() ? nullptr : std::make_shared<const Storage>(std::move(items))) {}
    ImmutableVector(std::initializer_list<T> items) : ImmutableVector(std::vector<T>(items)) {}

    const_iterator begin() const { return view().begin(); }
    const_iterator end() const { return view().end(); }
    std::size_t size() const { return items_ ? items_->items.size() : 0; }
    bool empty() const { return size() == 0; }
    const T& operator[](std::size_t i) const { return items_->items[i]; }
    const T& front() const { return items_->items.front(); }
    const T& back() const { return items_->items.back(); }
    const std::vector<T>& view() const { return items_ ? items_->items : emptyItems(); }
    std::vector<T> toVector() const { return view(); }

    // `measure` of the list, remembered on the shared storage (an empty list is measured each time).
    template <class Measure>
    std::int64_t cachedMeasure(Measure measure) const {
        if (!items_) return measure(emptyItems());
        std::int64_t value = items_->measured.load(std::memory_order_relaxed);
        if (value < 0) {
            value = measure(items_->items);
            items_->measured.store(value, std::memory_order_relaxed);
        }
        return value;
    }

    friend bool operator==(const ImmutableVector& a, const ImmutableVector& b) {
        return a.items_ == b.items_ || a.view() == b.view();
    }

private:
    struct Storage {
        explicit Storage(std::vector<T> values) : items(std::move(values)) {}
        std::vector<T> items;
        mutable std::atomic<std::int64_t> measured{-1};
    };

    static const std::vector<T>& emptyItems() {
        static const std::vector<T> none;
        return none;
    }
    std::shared_ptr<const Storage> items_;
};

}  // namespace kavro
