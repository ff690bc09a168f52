// A database as the threads share it: one immutable object published at a time (or none), the
// lock under which it changes, and the pins through which a thread reads one database of its
// choice. The magnetic and the superspace databases are each one of these, with a Traits class of
// their own; the class holds static members only (there is one database of each kind).
//
// Traits names what differs between them:
//   using db_type, pin_type;                       the database and its pin class
//   static const db_type*& pinned();               this thread's pinned view (null: none pinned)
//   static std::atomic<const db_type*>& published();  the published object, for lock-free reads
//   static const db_type& empty();                 what a pin of null reads
//   static void published_now(const db_type* db);  the flag (and counts) of the new publication,
//                                                  called under the lock
//   static constexpr const char* pin_name;         for the message of a pin ending out of order
//
// What the accessors of a thread read is not here: the pinned view, else the published object
// (loaded with acquire, against the release store of a publication), else the empty database.
// Each database reads it beside its accessors from the objects that its Traits name: the
// magnetic one in detail::mag_view(), inline in its public header, which does not see this
// internal template; the superspace one in superspace_storage.cpp.
#pragma once

#include "pin_order.hpp"

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

namespace zyml::detail {

template <class Traits>
class published_database {
public:
    published_database() = delete;

    using db_type = typename Traits::db_type;
    using pin_type = typename Traits::pin_type;
    using db_ptr = std::shared_ptr<const db_type>;

    // The database published now; null when none is.
    static db_ptr snapshot() {
        const std::lock_guard lock(mutex_);
        return owner_;
    }

    // Publishes db (moved into a new shared object) in place of the one before, and returns it.
    static db_ptr publish(db_type&& db) {
        db_ptr fresh = std::make_shared<const db_type>(std::move(db));
        db_ptr old;  // let go after the lock: the last holder frees a whole database
        const std::lock_guard lock(mutex_);
        old = publish_locked(fresh);
        return fresh;
    }

    // Publishes an empty database when none is published; nothing otherwise.
    static void allocate_empty() {
        db_ptr empty = std::make_shared<const db_type>();
        const std::lock_guard lock(mutex_);
        if (!owner_) publish_locked(std::move(empty));
    }

    // Unpublishes the database published now, if any.
    static void unpublish() {
        db_ptr old;
        const std::lock_guard lock(mutex_);
        if (owner_) old = publish_locked(nullptr);
    }

    // Unpublishes db when it is the one published now; nothing when another one, or none, is.
    static void release(const db_ptr& db) {
        db_ptr old;
        const std::lock_guard lock(mutex_);
        if (db && owner_ == db) old = publish_locked(nullptr);
    }

    // Unpublishes the database that `db` refers to when it still is the one published (not one
    // published since: the weak reference keeps its control block, so no later database can
    // share it).
    static void release(const std::weak_ptr<const db_type>& db) {
        db_ptr old;
        const std::lock_guard lock(mutex_);
        if (owner_ && !owner_.owner_before(db) && !db.owner_before(owner_)) old = publish_locked(nullptr);
    }

    // This thread's pinned view (null when no pin is in force) and the pin that started last and
    // has not ended (null when none): what a pin keeps, to put back at its end.
    static const db_type* pinned_view() { return Traits::pinned(); }
    static const pin_type* innermost_pin() { return innermost_; }

    // The start of `pin` on this thread: its accessors read db (the empty database for null).
    static void start_pin(const pin_type* pin, const db_type* db) {
        Traits::pinned() = db ? db : &Traits::empty();
        innermost_ = pin;
    }

    // The end of `pin`: the view and the innermost pin that were in force at its start come back.
    // A pin that is not the innermost one stops the program.
    static void end_pin(const pin_type* pin, const db_type* previous_view, const pin_type* previous) {
        if (innermost_ != pin) pin_ended_out_of_order(Traits::pin_name);
        Traits::pinned() = previous_view;
        innermost_ = previous;
    }

private:
    // Puts db in place of the published database (also when db is null) under the lock and
    // returns the one it replaces, to be let go outside the lock.
    static db_ptr publish_locked(db_ptr db) {
        db_ptr old = std::exchange(owner_, std::move(db));
        Traits::published().store(owner_.get(), std::memory_order_release);
        Traits::published_now(owner_.get());
        return old;
    }

    // The published database's owner; it, the published pointer and what published_now sets
    // change together under the mutex.
    static constinit inline std::mutex mutex_{};
    static constinit inline db_ptr owner_{};
    static constinit inline thread_local const pin_type* innermost_ = nullptr;
};

}  // namespace zyml::detail
