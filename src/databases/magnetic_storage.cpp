// The magnetic database in memory: its publication, allocation, release, the single load that
// threads finding none wait for, and the pins through which the accessors of a thread read one
// database.
#include <zymbrel/databases/magnetic_database.hpp>
#include <zymbrel/foundation/globaldeps.hpp>

#include "magnetic_publication.hpp"
#include "pin_order.hpp"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>

namespace zyml {

std::atomic<bool> magnetic_dbase_allocated{false};

namespace detail {

constinit thread_local const magnetic_dbase_type* mag_pinned = nullptr;
std::atomic<const magnetic_dbase_type*> mag_published{nullptr};
std::atomic<long> magnetic_file_opens{0};

const magnetic_dbase_type& empty_mag_dbase() {
    static const magnetic_dbase_type empty{};
    return empty;
}

const mag_group_type& blank_mag_group() {
    static const mag_group_type blank{};
    return blank;
}
const mag_point_op_type& blank_mag_point_op() {
    static const mag_point_op_type blank{};
    return blank;
}
const mag_operator_type& blank_mag_operator() {
    static const mag_operator_type blank{};
    return blank;
}
const mag_lattice_vector_type& blank_mag_vector() {
    static const mag_lattice_vector_type blank{};
    return blank;
}
const mag_wyckoff_site_type& blank_mag_site() {
    static const mag_wyckoff_site_type blank{};
    return blank;
}
const mag_wyckoff_position_type& blank_mag_position() {
    static const mag_wyckoff_position_type blank{};
    return blank;
}

namespace {

// The published database, its owner and the flag change together under this lock.
std::mutex& state_mutex() {
    static std::mutex m;
    return m;
}
magnetic_dbase_ptr& published_owner() {
    static magnetic_dbase_ptr p;
    return p;
}
// Where load_magnetic_dbase wants the database that this thread's read installs.
constinit thread_local magnetic_dbase_ptr* install_capture = nullptr;
// The pin of this thread that started last and has not ended (null when none).
constinit thread_local const magnetic_dbase_pin* innermost_pin = nullptr;

// Puts db in place of the published database (also when db is null) under the lock and returns
// the one it replaces, to be let go outside the lock.
magnetic_dbase_ptr publish_locked(magnetic_dbase_ptr db) {
    magnetic_dbase_ptr old = std::exchange(published_owner(), std::move(db));
    mag_published.store(published_owner().get(), std::memory_order_release);
    magnetic_dbase_allocated.store(published_owner() != nullptr, std::memory_order_release);
    return old;
}

// The load that acquire_magnetic_dbase starts when it finds no database, and its outcome, which
// the threads that wait for it take as their own.
struct lazy_load {
    bool done = false;
    magnetic_dbase_ptr db;      // null when it failed
    error_state_type failure;   // the loading thread's error record after a failure
};
std::mutex& lazy_load_mutex() {
    static std::mutex m;
    return m;
}
std::condition_variable& lazy_load_done() {
    static std::condition_variable cv;
    return cv;
}
// The load under way (null when none is); guarded by lazy_load_mutex.
std::shared_ptr<lazy_load>& running_load() {
    static std::shared_ptr<lazy_load> p;
    return p;
}

}  // namespace

std::weak_ptr<const magnetic_dbase_type> magnetic_read_opened() {
    ++magnetic_file_opens;
    const std::lock_guard lock(state_mutex());
    return published_owner();
}

void finish_magnetic_read(bool ok, magnetic_dbase_type&& db, const std::weak_ptr<const magnetic_dbase_type>& replaced) {
    magnetic_dbase_ptr fresh;
    if (ok) {
        fresh = std::make_shared<const magnetic_dbase_type>(std::move(db));
        if (install_capture) *install_capture = fresh;
    }
    magnetic_dbase_ptr old;  // let go after the lock: the last holder frees a whole database
    const std::lock_guard lock(state_mutex());
    if (ok) {
        old = publish_locked(std::move(fresh));
    } else if (const magnetic_dbase_ptr& now = published_owner();
               now && !now.owner_before(replaced) && !replaced.owner_before(now)) {
        // The database published when the file was opened, if it still is (not one that another
        // thread published since). The weak reference keeps its control block, so no later
        // database can share it.
        old = publish_locked(nullptr);
    }
}

}  // namespace detail

void allocate_magnetic_dbase() {
    magnetic_dbase_ptr empty = std::make_shared<const magnetic_dbase_type>();
    const std::lock_guard lock(detail::state_mutex());
    if (detail::published_owner()) return;
    detail::publish_locked(std::move(empty));
}

void deallocate_magnetic_dbase() {
    magnetic_dbase_ptr old;  // let go after the lock: the last holder frees a whole database
    const std::lock_guard lock(detail::state_mutex());
    old = detail::publish_locked(nullptr);
}

void release_magnetic_dbase(const magnetic_dbase_ptr& db) {
    magnetic_dbase_ptr old;
    const std::lock_guard lock(detail::state_mutex());
    if (db && detail::published_owner() == db) old = detail::publish_locked(nullptr);
}

magnetic_dbase_ptr magnetic_dbase_snapshot() {
    const std::lock_guard lock(detail::state_mutex());
    return detail::published_owner();
}

magnetic_dbase_ptr load_magnetic_dbase(std::optional<std::string_view> database_path,
                                       std::optional<std::string_view> env_var) {
    magnetic_dbase_ptr loaded;
    struct capture_scope {
        magnetic_dbase_ptr* previous;
        explicit capture_scope(magnetic_dbase_ptr* to) : previous(std::exchange(detail::install_capture, to)) {}
        ~capture_scope() { detail::install_capture = previous; }
    } scope(&loaded);
    read_magnetic_data(database_path, env_var);
    if (err_zyml.error_code != 0) loaded.reset();
    return loaded;
}

magnetic_dbase_ptr acquire_magnetic_dbase(std::optional<std::string_view> database_path) {
    if (const magnetic_dbase_pin* pin = detail::innermost_pin; pin && pin->get()) return pin->get();
    if (magnetic_dbase_ptr db = magnetic_dbase_snapshot()) return db;
    std::unique_lock lock(detail::lazy_load_mutex());
    if (magnetic_dbase_ptr db = magnetic_dbase_snapshot()) return db;
    if (const std::shared_ptr<detail::lazy_load> load = detail::running_load()) {
        // Another thread loads: its outcome is this call's, a failure included.
        detail::lazy_load_done().wait(lock, [&] { return load->done; });
        if (!load->db) err_zyml = load->failure;
        return load->db;
    }
    const auto load = std::make_shared<detail::lazy_load>();
    detail::running_load() = load;
    lock.unlock();
    magnetic_dbase_ptr db = load_magnetic_dbase(database_path);
    lock.lock();
    load->db = db;
    if (!db) load->failure = err_zyml;
    load->done = true;
    detail::running_load().reset();
    lock.unlock();
    detail::lazy_load_done().notify_all();
    return db;
}

magnetic_dbase_pin::magnetic_dbase_pin(magnetic_dbase_ptr db)
    : db_(std::move(db)), previous_view_(detail::mag_pinned), previous_(detail::innermost_pin) {
    detail::mag_pinned = db_ ? db_.get() : &detail::empty_mag_dbase();
    detail::innermost_pin = this;
}

magnetic_dbase_pin::~magnetic_dbase_pin() {
    if (detail::innermost_pin != this) detail::pin_ended_out_of_order("magnetic_dbase_pin");
    detail::mag_pinned = previous_view_;
    detail::innermost_pin = previous_;
}

const magnetic_dbase_type& magnetic_dbase() { return detail::mag_view(); }

}  // namespace zyml
