// The magnetic database in memory: its publication, allocation, release, the single load that
// threads finding none wait for, and the pins through which the accessors of a thread read one
// database.
#include <zymbrel/databases/magnetic_database.hpp>
#include <zymbrel/foundation/globaldeps.hpp>

#include "exception_failure.hpp"
#include "magnetic_publication.hpp"
#include "published_database.hpp"
#include "waiting_count.hpp"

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
std::atomic<int> magnetic_load_waiters{0};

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

struct magnetic_traits {
    using db_type = magnetic_dbase_type;
    using pin_type = magnetic_dbase_pin;
    static const db_type*& pinned() { return mag_pinned; }
    static std::atomic<const db_type*>& published() { return mag_published; }
    static const db_type& empty() { return empty_mag_dbase(); }
    static void published_now(const db_type* db) {
        magnetic_dbase_allocated.store(db != nullptr, std::memory_order_release);
    }
    static constexpr const char* pin_name = "magnetic_dbase_pin";
};
using magnetic = published_database<magnetic_traits>;

// Where load_magnetic_dbase wants the database that this thread's read installs.
constinit thread_local magnetic_dbase_ptr* install_capture = nullptr;

// The load that acquire_magnetic_dbase starts when it finds no database, and its outcome, which
// the threads that wait for it take as their own.
struct lazy_load {
    bool done = false;
    magnetic_dbase_ptr db;  // null when it failed
    // The loading thread's error record after a failure. Until the load puts it there, a failure
    // of its own: what the waiting threads take should the copy of the record itself fail.
    error_state_type failure{false, 1, "acquire_magnetic_dbase: the load ended without its outcome"};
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

// The end of the load that this thread runs, however it ends (an exception included): the load is
// marked done with the outcome put in it, so that a later call may load again, and the threads
// waiting for it are woken.
class lazy_load_end {
public:
    explicit lazy_load_end(std::shared_ptr<lazy_load> load) : load_(std::move(load)) {}
    ~lazy_load_end() {
        {
            const std::lock_guard lock(lazy_load_mutex());
            load_->done = true;
            running_load().reset();
        }
        lazy_load_done().notify_all();
    }
    lazy_load_end(const lazy_load_end&) = delete;
    lazy_load_end& operator=(const lazy_load_end&) = delete;

private:
    std::shared_ptr<lazy_load> load_;
};

// acquire_magnetic_dbase but for its exceptions.
magnetic_dbase_ptr acquire(std::optional<std::string_view> database_path) {
    if (const magnetic_dbase_pin* pin = magnetic::innermost_pin(); pin && pin->get()) return pin->get();
    if (magnetic_dbase_ptr db = magnetic::snapshot()) return db;
    std::unique_lock lock(lazy_load_mutex());
    if (magnetic_dbase_ptr db = magnetic::snapshot()) return db;
    if (const std::shared_ptr<lazy_load> load = running_load()) {
        // Another thread loads: its outcome is this call's, a failure included.
        const waiting_count waiting(magnetic_load_waiters);
        lazy_load_done().wait(lock, [&] { return load->done; });
        if (!load->db) err_zyml = load->failure;
        return load->db;
    }
    const auto load = std::make_shared<lazy_load>();
    running_load() = load;
    lock.unlock();
    const lazy_load_end end(load);
    magnetic_dbase_ptr db;
    exception_as_failure("acquire_magnetic_dbase", [&] {
        db = load_magnetic_dbase(database_path);
        return db != nullptr;
    });
    if (!db) {
        // A copy first: should it fail, the preset failure stays whole.
        error_state_type failure = err_zyml;
        const std::lock_guard guard(lazy_load_mutex());
        load->failure = std::move(failure);
    } else {
        const std::lock_guard guard(lazy_load_mutex());
        load->db = db;
    }
    return db;
}

}  // namespace

[[gnu::weak]] void magnetic_read_opened_hook() {}

std::weak_ptr<const magnetic_dbase_type> magnetic_read_opened() {
    ++magnetic_file_opens;
    magnetic_read_opened_hook();
    return magnetic::snapshot();
}

void finish_magnetic_read(bool ok, magnetic_dbase_type&& db, const std::weak_ptr<const magnetic_dbase_type>& replaced) {
    if (!ok) {
        magnetic::release(replaced);
        return;
    }
    magnetic_dbase_ptr fresh = magnetic::publish(std::move(db));
    if (install_capture) *install_capture = std::move(fresh);
}

}  // namespace detail

void allocate_magnetic_dbase() { detail::magnetic::allocate_empty(); }

void deallocate_magnetic_dbase() { detail::magnetic::unpublish(); }

void release_magnetic_dbase(const magnetic_dbase_ptr& db) { detail::magnetic::release(db); }

magnetic_dbase_ptr magnetic_dbase_snapshot() { return detail::magnetic::snapshot(); }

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
    magnetic_dbase_ptr db;
    detail::exception_as_failure("acquire_magnetic_dbase", [&] {
        db = detail::acquire(database_path);
        return true;
    });
    return db;
}

magnetic_dbase_pin::magnetic_dbase_pin(magnetic_dbase_ptr db)
    : db_(std::move(db)), previous_view_(detail::magnetic::pinned_view()), previous_(detail::magnetic::innermost_pin()) {
    detail::magnetic::start_pin(this, db_.get());
}

magnetic_dbase_pin::~magnetic_dbase_pin() { detail::magnetic::end_pin(this, previous_view_, previous_); }

const magnetic_dbase_type& magnetic_dbase() { return detail::mag_view(); }

}  // namespace zyml
