/*
 * Keeps an immutable list as a shared vector of pointers to shared entries, so copying a list
 * copies one pointer. An edit copies the vector of pointers, changes the copy and passes it to
 * fromEntries, leaving the source list as it was. Iteration goes through view, which stands in an
 * empty vector when a list has none, and the iterators hide the extra pointer so that loops see
 * plain const values.
 */
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace kavro {

// The lists of a document. Each element is an immutable entry shared by every document version that
// holds it, so an edit that changes one clip copies pointers, not clips, and keeps the measurements
// (the encoded JSON size) cached on the entries it did not touch.
template <class T>
class SharedList {
    struct Entry {
        explicit Entry(T v) : value(std::move(v)) {}
        T value;
        // -1 marks an entry not yet measured. The field is mutable because entries are held as
        // const, and atomic because lists on different threads may share the entry.
        mutable std::atomic<std::int64_t> cachedBytes{-1};
    };
    using EntryPtr = std::shared_ptr<const Entry>;
    using Entries = std::vector<EntryPtr>;

public:
    // Wraps an iterator over the pointers. It refers to the vector, not to the list object, so it
    // stays valid while some list still holds that vector.
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        explicit const_iterator(typename Entries::const_iterator it) : it_(it) {}
        reference operator*() const { return (*it_)->value; }
        pointer operator->() const { return &(*it_)->value; }
        reference operator[](difference_type n) const { return it_[n]->value; }
        const_iterator& operator++() {
            ++it_;
            return *this;
        }
        const_iterator operator++(int) {
            auto old = *this;
            ++it_;
            return old;
        }
        const_iterator& operator--() {
            --it_;
            return *this;
        }
        const_iterator operator--(int) {
            auto old = *this;
            --it_;
            return old;
        }
        const_iterator& operator+=(difference_type n) {
            it_ += n;
            return *this;
        }
        const_iterator& operator-=(difference_type n) {
            it_ -= n;
            return *this;
        }
        friend const_iterator operator+(const_iterator a, difference_type n) { return a += n; }
        friend const_iterator operator+(difference_type n, const_iterator a) { return a += n; }
        friend const_iterator operator-(const_iterator a, difference_type n) { return a -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return a.it_ - b.it_;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.it_ == b.it_; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.it_ <=> b.it_; }

    private:
        typename Entries::const_iterator it_;
    };

    SharedList() = default;
    SharedList(std::vector<T> items) {  // NOLINT(google-explicit-constructor): lists read like vectors
        Entries entries;
        entries.reserve(items.size());
        // The atomic makes an entry neither copyable nor movable, so it is built in place behind
        // its pointer.
        for (auto& item : items) entries.push_back(std::make_shared<const Entry>(std::move(item)));
        entries_ = share(std::move(entries));
    }
    SharedList(std::initializer_list<T> items) : SharedList(std::vector<T>(items)) {}
    // Items whose measurements are known already (one per item), such as the length of the text
    // they were read from, so the first cachedMeasure of each costs nothing.
    SharedList(std::vector<T> items, const std::vector<std::int64_t>& measures)
        : SharedList(std::move(items)) {
        // Measures are matched to items by position. With fewer measures than items the rest stay
        // unmeasured; surplus ones are ignored.
        for (std::size_t i = 0; i < size() && i < measures.size(); ++i) {
            (*entries_)[i]->cachedBytes.store(measures[i], std::memory_order_relaxed);
        }
    }

    const_iterator begin() const { return const_iterator(view().begin()); }
    const_iterator end() const { return const_iterator(view().end()); }
    std::size_t size() const { return entries_ ? entries_->size() : 0; }
    bool empty() const { return size() == 0; }
    // i must be below size(): there is no check, and an empty list has no vector to index.
    const T& operator[](std::size_t i) const { return (*entries_)[i]->value; }
    std::vector<T> toVector() const { return std::vector<T>(begin(), end()); }

    // New lists that share every untouched entry with this one.
    SharedList replacedAt(std::size_t i, T value) const {
        // Copies pointers, not values; i must be an existing position.
        Entries entries = view();
        entries[i] = std::make_shared<const Entry>(std::move(value));
        return fromEntries(std::move(entries));
    }
    SharedList removedAt(std::size_t i) const {
        Entries entries = view();
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        return fromEntries(std::move(entries));
    }
    SharedList insertedAt(std::size_t i, T value) const {
        Entries entries = view();
        // i may equal size(), which is how appended adds at the end.
        entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(i),
                       std::make_shared<const Entry>(std::move(value)));
        return fromEntries(std::move(entries));
    }
    SharedList appended(T value) const { return insertedAt(size(), std::move(value)); }
    // `change` returns a replacement for an element, or nothing to keep (and share) it.
    SharedList transformed(const std::function<std::optional<T>(const T&)>& change) const {
        Entries entries = view();
        for (auto& entry : entries) {
            // A replacement starts unmeasured, while kept entries retain their cached value.
            if (auto replacement = change(entry->value))
                entry = std::make_shared<const Entry>(std::move(*replacement));
        }
        return fromEntries(std::move(entries));
    }
    SharedList filtered(const std::function<bool(const T&)>& keep) const {
        Entries entries;
        for (const auto& entry : view()) {
            if (keep(entry->value)) entries.push_back(entry);
        }
        return fromEntries(std::move(entries));
    }

    // A measurement of element i, computed once per entry and shared with every list that holds it.
    std::int64_t cachedMeasure(std::size_t i, const std::function<std::int64_t(const T&)>& measure) const {
        const Entry& entry = *(*entries_)[i];
        std::int64_t bytes = entry.cachedBytes.load(std::memory_order_relaxed);
        // Two threads may both find -1 and both measure; they store the same number as long as
        // measure depends on the value alone. There is one slot per entry, so callers must use the
        // same measurement throughout: a second kind would get the first one's result.
        if (bytes < 0) {
            bytes = measure(entry.value);
            entry.cachedBytes.store(bytes, std::memory_order_relaxed);
        }
        return bytes;
    }

    friend bool operator==(const SharedList& a, const SharedList& b) {
        // Copies of one list, and two empty lists, end here without a look at the elements.
        if (a.entries_ == b.entries_) return true;
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            // A shared entry counts as equal without calling T's ==, so comparing a list with the
            // result of its replacedAt calls it at most once.
            if ((*a.entries_)[i] != (*b.entries_)[i] && !(a[i] == b[i])) return false;
        }
        return true;
    }

private:
    static std::shared_ptr<const Entries> share(Entries entries) {
        // An empty list is stored as null, which gives emptiness a single form and lets two empty
        // lists compare equal by pointer.
        return entries.empty() ? nullptr : std::make_shared<const Entries>(std::move(entries));
    }
    static SharedList fromEntries(Entries entries) {
        SharedList list;
        list.entries_ = share(std::move(entries));
        return list;
    }
    const Entries& view() const {
        // Static, so the returned reference outlives the call, and begin() and end() of an empty
        // list come from the same vector.
        static const Entries none;
        return entries_ ? *entries_ : none;
    }

    std::shared_ptr<const Entries> entries_;
};

}  // namespace kavro
