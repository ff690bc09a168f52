// The superspace database in memory: its publication, allocation, release, the pins through
// which the accessors of a thread read one database, and the lookups.
#include <zymbrel/databases/superspace_database.hpp>

#include "published_database.hpp"
#include "superspace_blocks.hpp"
#include "waiting_count.hpp"

#include <algorithm>
#include <mutex>

namespace zyml {

// Keeps one superspace database published for all threads and answers lookups in it. A reader
// fills a database of its own and hands it over whole; from then on view() gives the accessors the
// pinned database of their thread, else the published one, else an empty one. The global counts
// and flag follow the published database, not a pin. Lookups number from 1 and answer a number out
// of range with a blank record, an empty span or 0. References and spans point into the database
// viewed and last no longer than it does.
std::atomic<int> nclasses{0};
std::atomic<int> ngroups{0};
std::atomic<bool> ssg_dbase_allocated{false};

namespace {

// A static object, so the reference returned for a missing class stays valid for the whole run.
const ssg_class_type& blank_class() {
    static const ssg_class_type blank{};
    return blank;
}
const ssg_group_type& blank_group() {
    static const ssg_group_type blank{};
    return blank;
}
const superspace_dbase_type& empty_dbase() {
    static const superspace_dbase_type empty{};
    return empty;
}

// The pinned view of this thread (null when none) and the published database.
constinit thread_local const superspace_dbase_type* ssg_pinned = nullptr;
// A plain pointer that owns nothing.
std::atomic<const superspace_dbase_type*> ssg_published{nullptr};

// Ties the generic published_database to the pointers, the empty database and the counters of this
// file.
struct superspace_traits {
    using db_type = superspace_dbase_type;
    using pin_type = superspace_dbase_pin;
    static const db_type*& pinned() { return ssg_pinned; }
    static std::atomic<const db_type*>& published() { return ssg_published; }
    static const db_type& empty() { return empty_dbase(); }
    // The counts and the flag go with the database published.
    static void published_now(const db_type* db) {
        // The flag is stored last, with release order, so a thread that acquires it as true also
        // sees counts at least as new. A null db sets both counts to 0 and the flag to false.
        nclasses.store(db ? static_cast<int>(db->classes.size()) : 0);
        ngroups.store(db ? db->group_count : 0);
        ssg_dbase_allocated.store(db != nullptr, std::memory_order_release);
    }
    static constexpr const char* pin_name = "superspace_dbase_pin";
};
using superspace = detail::published_database<superspace_traits>;

// The database the accessors of this thread read: the pinned one, else the published one, else
// an empty one (as detail::mag_view() reads the magnetic database).
const superspace_dbase_type& view() {
    // The pin comes first, so a thread inside one keeps its database even when another is
    // published meanwhile.
    if (const superspace_dbase_type* p = ssg_pinned) return *p;
    const superspace_dbase_type* p = ssg_published.load(std::memory_order_acquire);
    return p ? *p : empty_dbase();
}

}  // namespace

namespace detail {

std::atomic<int> ssg_writer_waiters{0};

// The returned lock is built before `waiting` is destroyed, so the thread stays counted until it
// holds the mutex. The mutex is not recursive: a thread that holds the lock must not ask for it
// again.
std::unique_lock<std::mutex> take_ssg_writer_lock() {
    static std::mutex m;
    const waiting_count waiting(ssg_writer_waiters);
    return std::unique_lock(m);
}

superspace_dbase_ptr publish_ssg_dbase(superspace_dbase_type&& db) { return superspace::publish(std::move(db)); }

}  // namespace detail

void allocate_ssg_dbase() { superspace::allocate_empty(); }

void deallocate_ssg_dbase() { superspace::unpublish(); }

void release_ssg_dbase(const superspace_dbase_ptr& db) { superspace::release(db); }

superspace_dbase_ptr superspace_dbase_snapshot() { return superspace::snapshot(); }

// The outer view and pin are saved before start_pin replaces them. The parameter db has been moved
// from by then, so the pointer is taken from db_.
superspace_dbase_pin::superspace_dbase_pin(superspace_dbase_ptr db)
    : db_(std::move(db)), previous_view_(superspace::pinned_view()), previous_(superspace::innermost_pin()) {
    superspace::start_pin(this, db_.get());
}

// Hands back what the constructor saved, which lets pins nest: with B made inside A, the end of B
// returns the thread to A. The pinned view is thread-local, so a pin must end on its own thread,
// innermost first.
superspace_dbase_pin::~superspace_dbase_pin() { superspace::end_pin(this, previous_view_, previous_); }

const superspace_dbase_type& superspace_dbase() { return view(); }

int ssg_class_count() { return static_cast<int>(view().classes.size()); }
// A field of the database, not the size of groups.
int ssg_group_count() { return view().group_count; }

// c >= 1 is tested before the cast, as a negative c would turn into a huge index.
const ssg_class_type& ssg_class(int c) {
    const auto& v = view().classes;
    return c >= 1 && static_cast<std::size_t>(c) <= v.size() ? v[c - 1] : blank_class();
}

// Finds by number, not by place; a group that is not held gives the blank one.
const ssg_group_type& ssg_group(int g) {
    const ssg_group_type* grp = detail::find_ssg_group(view(), g);
    return grp ? *grp : blank_group();
}

// The vectors lie end to end, nmod + 4 values each: with nmod 2, vector 3 is the 6 values from
// index 12.
std::span<const int> ssg_class_centering(int c, int j) {
    const ssg_class_type& cls = ssg_class(c);
    if (j < 1 || j > cls.ncentering) return {};
    const auto width = static_cast<std::size_t>(cls.nmod + 4);
    return std::span<const int>(cls.centering).subspan(width * static_cast<std::size_t>(j - 1), width);
}

// Operators are dim * dim values each: with dim 5 and first_op_value 100, operator 2 starts at
// 125. The offset fits only the database grp came from, and a pin keeps both lookups on that one.
std::span<const int> ssg_group_op(int g, int k) {
    const ssg_group_type& grp = ssg_group(g);
    if (k < 1 || k > grp.nops) return {};
    const auto size = static_cast<std::size_t>(grp.dim) * static_cast<std::size_t>(grp.dim);
    return std::span<const int>(view().op_values)
        .subspan(grp.first_op_value + size * static_cast<std::size_t>(k - 1), size);
}

namespace {

// Where condition j of a group begins, and the sizes of its two parts.
std::span<const int> condition(int g, int j, bool second) {
    // The layout must match read_ssg_conditions. With dim 5 and a start of 0, condition 2 has its
    // first part at 21 to 36 and its second at 37 to 41.
    const ssg_group_type& grp = ssg_group(g);
    if (j < 1 || j > grp.nconditions) return {};
    const auto d = static_cast<std::size_t>(grp.dim);
    const std::size_t part1 = (d - 1) * (d - 1);
    const std::size_t start = grp.first_condition_value + (part1 + d) * static_cast<std::size_t>(j - 1);
    const auto all = std::span<const int>(view().condition_values);
    return second ? all.subspan(start + part1, d) : all.subspan(start, part1);
}

}  // namespace

std::span<const int> ssg_group_condition1(int g, int j) { return condition(g, j, false); }
std::span<const int> ssg_group_condition2(int g, int j) { return condition(g, j, true); }

// The line in the data file where the class starts; 0 means no position.
int pos_class(int c) {
    const auto& v = view().pos_class;
    return c >= 1 && static_cast<std::size_t>(c) <= v.size() ? v[c - 1] : 0;
}

int pos_group(int g) {
    const auto& v = view().pos_group;
    return g >= 1 && static_cast<std::size_t>(g) <= v.size() ? v[g - 1] : 0;
}

namespace detail {

// After a whole read group g lies at index g - 1 and the first test finds it. After single reads
// the list has gaps: with groups 3 and 8 held, 8 is past the size and the binary search finds it
// at index 1. That search needs groups sorted by num, which load_single_ssg keeps by inserting in
// order.
const ssg_group_type* find_ssg_group(const superspace_dbase_type& db, int g) {
    const auto& v = db.groups;
    if (g >= 1 && static_cast<std::size_t>(g) <= v.size() && v[g - 1].num == g) return &v[g - 1];
    const auto it = std::lower_bound(v.begin(), v.end(), g, [](const ssg_group_type& a, int n) { return a.num < n; });
    return it != v.end() && it->num == g ? &*it : nullptr;
}

}  // namespace detail

}  // namespace zyml
