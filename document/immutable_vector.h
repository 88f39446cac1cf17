#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

namespace kavro {

// An unmodifiable list of small values, shared between copies: copying costs one reference count.
template <class T>
class ImmutableVector {
public:
    using const_iterator = typename std::vector<T>::const_iterator;

    ImmutableVector() = default;
    ImmutableVector(std::vector<T> items)  // NOLINT(google-explicit-constructor): lists read like vectors
        : items_(items.empty() ? nullptr : std::make_shared<const std::vector<T>>(std::move(items))) {}
    ImmutableVector(std::initializer_list<T> items) : ImmutableVector(std::vector<T>(items)) {}

    const_iterator begin() const { return view().begin(); }
    const_iterator end() const { return view().end(); }
    std::size_t size() const { return items_ ? items_->size() : 0; }
    bool empty() const { return size() == 0; }
    const T& operator[](std::size_t i) const { return (*items_)[i]; }
    const T& front() const { return items_->front(); }
    const T& back() const { return items_->back(); }
    const std::vector<T>& view() const { return items_ ? *items_ : emptyItems(); }
    std::vector<T> toVector() const { return view(); }

    friend bool operator==(const ImmutableVector& a, const ImmutableVector& b) {
        return a.items_ == b.items_ || a.view() == b.view();
    }

private:
    static const std::vector<T>& emptyItems() {
        static const std::vector<T> none;
        return none;
    }
    std::shared_ptr<const std::vector<T>> items_;
};

}  // namespace kavro
