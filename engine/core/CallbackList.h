#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Trackable.h"

namespace engine {

/// Identity of the operation of a callback: a member function pointer, or a name given by the
/// subscriber. Two callbacks are equal when both their target and their operation are equal.
class OperationKey {
  public:
    OperationKey() : type_(typeid(void)) {}
    explicit OperationKey(std::string name) : type_(typeid(std::string)), name_(std::move(name)) {}

    template <class Method>
    static OperationKey Of(Method method) {
        static_assert(sizeof(Method) <= kMaxBytes, "member function pointer too large");
        OperationKey key;
        key.type_ = std::type_index(typeid(Method));
        std::memcpy(key.bytes_.data(), &method, sizeof(Method));
        return key;
    }

    bool operator==(const OperationKey& other) const {
        return type_ == other.type_ && bytes_ == other.bytes_ && name_ == other.name_;
    }

  private:
    static constexpr std::size_t kMaxBytes = 32;
    std::type_index type_;
    std::array<unsigned char, kMaxBytes> bytes_{};
    std::string name_;
};

namespace callback_detail {
/// Entries held by every callback list of the process together.
inline std::atomic<std::int64_t> heldEntries{0};
}  // namespace callback_detail

/// Entries held by every callback list of the process together, subscribers destroyed since
/// included: a long session must not see it grow from one level to the next.
inline std::size_t CallbackEntriesHeld() {
    return static_cast<std::size_t>(callback_detail::heldEntries.load(std::memory_order_relaxed));
}

/// An ordered list of (target, operation) callbacks.
/// - Add appends, also a duplicate.
/// - Remove takes out the most recently added equal entry (same target and operation); absent
///   entries are ignored.
/// - Raise calls the entries in subscription order over the list as it was when the raise
///   began; changes made during a raise take effect at the next one.
/// - An entry whose target (an engine object or component) has been destroyed is skipped.
template <class... Args>
class CallbackList {
  public:
    using Function = std::function<void(Args...)>;

    CallbackList() = default;
    // A copy shares the entries until either side changes them (see Writable).
    CallbackList(const CallbackList& other) : entries_(other.entries_) {
        Held(static_cast<std::int64_t>(Count()));
    }
    CallbackList& operator=(const CallbackList& other) {
        if (this != &other) {
            Held(-static_cast<std::int64_t>(Count()));
            entries_ = other.entries_;
            Held(static_cast<std::int64_t>(Count()));
        }
        return *this;
    }
    ~CallbackList() { Held(-static_cast<std::int64_t>(Count())); }

    /// Subscribes a member function of a target.
    template <class T, class R, class... Params>
    void Add(T* target, R (T::*method)(Params...)) {
        Append(target, OperationKey::Of(method),
               [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); });
    }
    template <class T, class R, class... Params>
    void Remove(T* target, R (T::*method)(Params...)) {
        RemoveEntry(target, OperationKey::Of(method));
    }

    /// Subscribes a function under a name chosen by the subscriber; the target and name identify
    /// it for removal. The target may be null for a callback that belongs to nothing.
    void Add(const void* target, const std::string& operation, Function function) {
        Append(target, OperationKey(operation), std::move(function), LifeOf(target));
    }
    void Remove(const void* target, const std::string& operation) {
        RemoveEntry(target, OperationKey(operation));
    }
    /// The same for a target that is an engine object or component: the entry is skipped once the
    /// target is destroyed.
    void Add(const Trackable* target, const std::string& operation, Function function) {
        Append(target, OperationKey(operation), std::move(function),
               target ? target->LifeToken() : std::weak_ptr<const void>());
    }
    void Remove(const Trackable* target, const std::string& operation) {
        RemoveEntry(target, OperationKey(operation));
    }

    void RemoveAll() {
        Held(-static_cast<std::int64_t>(Count()));
        if (entries_.use_count() > 1) {
            entries_ = std::make_shared<Entries>();
        } else {
            entries_->clear();
        }
    }

    void Raise(Args... args) const {
        const std::shared_ptr<const Entries> snapshot = entries_;
        for (const Entry& entry : *snapshot) {
            if (entry.tracked && entry.life.expired()) {
                continue;
            }
            entry.function(args...);
        }
    }

    std::size_t Count() const { return entries_->size(); }
    /// Entries whose target is not known to be destroyed (a target that is no engine object or
    /// component counts as alive).
    std::size_t LiveCount() const {
        std::size_t live = 0;
        for (const Entry& entry : *entries_) {
            live += entry.tracked && entry.life.expired() ? 0 : 1;
        }
        return live;
    }
    bool Empty() const { return entries_->empty(); }

  private:
    struct Entry {
        const void* target;
        OperationKey operation;
        Function function;
        bool tracked;
        std::weak_ptr<const void> life;
    };
    using Entries = std::vector<Entry>;

    static std::weak_ptr<const void> LifeOf(const void*) { return {}; }

    template <class T>
    void Append(T* target, OperationKey operation, Function function) {
        std::weak_ptr<const void> life;
        if constexpr (std::is_base_of_v<Trackable, T>) {
            life = static_cast<const Trackable*>(target)->LifeToken();
        }
        Append(static_cast<const void*>(target), std::move(operation), std::move(function),
               std::move(life));
    }

    void Append(const void* target, OperationKey operation, Function function,
                std::weak_ptr<const void> life) {
        const bool tracked = !life.expired();
        Writable().push_back(
            Entry{target, std::move(operation), std::move(function), tracked, std::move(life)});
        Held(1);
    }

    static void Held(std::int64_t change) {
        callback_detail::heldEntries.fetch_add(change, std::memory_order_relaxed);
    }

    void RemoveEntry(const void* target, const OperationKey& operation) {
        for (std::size_t i = entries_->size(); i-- > 0;) {
            const Entry& entry = (*entries_)[i];
            if (entry.target == target && entry.operation == operation) {
                Entries& entries = Writable();
                entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
                Held(-1);
                return;
            }
        }
    }

    /// The entries, to change in place. A raise in progress shares them as its snapshot; only
    /// then are they copied, so subscribing and unsubscribing outside a raise copies nothing.
    Entries& Writable() {
        if (entries_.use_count() > 1) {
            entries_ = std::make_shared<Entries>(*entries_);
        }
        return *entries_;
    }

    std::shared_ptr<Entries> entries_ = std::make_shared<Entries>();
};

}  // namespace engine
