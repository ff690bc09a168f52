// A database read that an exception stops (here an allocation made to fail on the reading
// thread): it ends as a failure whose message names the exception, leaves the databases as a
// failed read leaves them, wakes every thread waiting for it with that failure, and a later call
// reads again. Every call that could block runs on a thread of its own and is waited for with a
// time limit. A thread that is to meet the failing read is known to wait for it (the library's
// counts of waiting threads) before the allocation throws. The suite's name ends in "Threads":
// tools/run_tests.sh runs it under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <zymbrel/databases/databases.hpp>
#include <zymbrel/foundation/globaldeps.hpp>

#include <internal/databases/magnetic_publication.hpp>
#include <internal/databases/superspace_blocks.hpp>

#include "db_test_util.hpp"
#include "failing_allocations.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace zyml;
using namespace dbtest;
using namespace std::chrono_literals;

namespace {

// Above the line buffer (64 KiB) and the stream buffer (256 KiB) that the magnetic readers take
// while opening their file, below the room that a load reserves for the operators of a file of
// megabytes: the first allocation to fail comes after the file is open.
constexpr std::size_t magnetic_threshold = std::size_t{1} << 20;
// Below the line buffer of the superspace readers: the opening of their first file fails, under the
// writer lock.
constexpr std::size_t superspace_threshold = std::size_t{32} << 10;
// A call that should return at once, or after a whole load of the shipped magnetic file.
constexpr auto prompt = 20s;
constexpr auto whole_load = 120s;

// What a call left on its thread.
struct outcome {
    bool database = false;  // it gave a database: returned one, or left one published
    int error_code = 0;
    std::string message;
    long failed_allocations = 0;
    bool met = true;  // the first failing allocation found its condition true
};

outcome outcome_of(bool database, long failed_allocations = 0, bool met = true) {
    return {database, err_zyml.error_code, err_zyml.message, failed_allocations, met};
}

// A call on a thread of its own. An exception that leaves the call becomes its outcome (error_code
// -1, the exception named). A call that does not return within its limit fails the test and ends
// the program at once: its thread waits for ever, and the program could not end normally.
class timed_call {
public:
    explicit timed_call(std::function<outcome()> call)
        : task_(std::make_shared<std::packaged_task<outcome()>>([call = std::move(call)] {
              try {
                  return call();
              } catch (const std::exception& e) {
                  return outcome{false, -1, std::string("an exception left the call: ") + e.what()};
              }
          })),
          result_(task_->get_future()),
          thread_([task = task_] { (*task)(); }) {}
    ~timed_call() {
        if (thread_.joinable()) thread_.join();
    }
    timed_call(const timed_call&) = delete;
    timed_call& operator=(const timed_call&) = delete;

    outcome get(std::chrono::seconds limit, const std::string& what) {
        if (result_.wait_for(limit) != std::future_status::ready) {
            ADD_FAILURE() << what << " has not returned after " << limit.count() << " s";
            std::fflush(stdout);
            std::_Exit(1);
        }
        thread_.join();
        return result_.get();
    }

private:
    std::shared_ptr<std::packaged_task<outcome()>> task_;
    std::future<outcome> result_;
    std::thread thread_;
};

// A call whose allocations above `threshold` fail on its thread, the first once `throw_when`
// holds (at once when it is empty).
std::function<outcome()> armed_call(std::size_t threshold, std::function<bool()> call,
                                    std::function<bool()> throw_when = {}) {
    return [threshold, call = std::move(call), throw_when = std::move(throw_when)] {
        const failing_allocations fail(threshold, throw_when);
        clear_error();
        const bool database = call();
        return outcome_of(database, fail.failed(), fail.met());
    };
}

// A call that starts once an armed allocation has begun to fail (the count of them has passed
// `before`), to meet the armed call in the middle of its read.
std::function<outcome()> call_after_failure_begun(long before, std::function<bool()> call) {
    return [before, call = std::move(call)] {
        const auto deadline = std::chrono::steady_clock::now() + prompt;
        while (failing_allocations_begun.load() <= before) {
            if (std::chrono::steady_clock::now() > deadline) return outcome{false, -1, "no armed allocation failed"};
            std::this_thread::sleep_for(1ms);
        }
        clear_error();
        const bool database = call();
        return outcome_of(database);
    };
}

// An armed call and a call that meets it in its read: the armed allocation throws once
// `follower_waits` shows that the follower waits for the armed read.
struct armed_and_follower {
    long before = failing_allocations_begun.load();
    timed_call armed;
    timed_call follower;
    armed_and_follower(std::size_t threshold, std::function<bool()> call, std::function<bool()> next,
                       std::function<bool()> follower_waits)
        : armed(armed_call(threshold, std::move(call), std::move(follower_waits))),
          follower(call_after_failure_begun(before, std::move(next))) {}
};

// The failure that an armed call must end with: null, error_code 1, and a message that names the
// routine's reader and the exception.
void expect_exception_failure(const outcome& o, const std::string& reader) {
    EXPECT_GT(o.failed_allocations, 0) << "no allocation of the read was made to fail";
    EXPECT_TRUE(o.met) << "the other thread did not come to wait for the read";
    EXPECT_FALSE(o.database);
    EXPECT_EQ(o.error_code, 1);
    EXPECT_EQ(o.message.rfind(reader, 0), 0u) << o.message;
    EXPECT_NE(o.message.find("std::bad_alloc"), std::string::npos) << o.message;
}

}  // namespace

// One thread acquires the magnetic database while none is published and its load throws; a second
// thread acquires it meanwhile and waits for that load (the load throws once it does). Both get
// its failure, the second without reading the file, and nothing is published; an acquire
// afterwards loads the database.
TEST(LoadExceptionThreads, AnAcquireWhoseLoadThrowsWakesTheThreadsWaitingForIt) {
    const std::string dir = shipped_data_dir();
    deallocate_magnetic_dbase();
    const long opens_before = detail::magnetic_file_opens.load();
    const auto acquire = [dir] { return acquire_magnetic_dbase(dir) != nullptr; };
    armed_and_follower calls(magnetic_threshold, acquire, acquire, [] { return detail::magnetic_load_waiters.load() > 0; });
    const outcome loading = calls.armed.get(prompt, "the acquire whose load throws");
    const outcome waiting = calls.follower.get(prompt, "the acquire waiting for a load that throws");

    expect_exception_failure(loading, "Read_Magnetic_Data@SPACEG: ");
    EXPECT_FALSE(waiting.database);
    EXPECT_EQ(waiting.error_code, 1);
    EXPECT_EQ(waiting.message, loading.message);
    EXPECT_EQ(detail::magnetic_file_opens.load() - opens_before, 1) << "the waiting thread read the file itself";
    EXPECT_FALSE(magnetic_dbase_allocated);

    const outcome later = timed_call([&] {
        const magnetic_dbase_ptr db = acquire_magnetic_dbase(dir);
        return outcome_of(db && db->groups.size() == static_cast<std::size_t>(magnetic_group_total));
    }).get(whole_load, "the acquire after a load that threw");
    EXPECT_TRUE(later.database) << later.message;
    EXPECT_EQ(later.error_code, 0);
    EXPECT_TRUE(magnetic_dbase_allocated);
    deallocate_magnetic_dbase();
}

// Every magnetic reading routine that an exception stops once its file is open: null (and
// error_code 1 with the exception named) for its caller, and the database published before it
// released, as a read that fails after opening its file releases it. The next acquire loads.
TEST(LoadExceptionThreads, AMagneticReadThatThrowsEndsAsAFailedRead) {
    temp_dir stream_dir;
    // Content never read: the room reserved for the operators of a file this size fails first.
    stream_dir.write("magnetic_data.bin", std::string(std::size_t{4} << 20, '\0'));
    const std::string dir = shipped_data_dir();
    const std::string stream = stream_dir.path();
    struct read_case {
        const char* name;
        const char* reader;
        bool published_before;  // acquire loads only when none is published
        std::function<bool()> call;
    };
    const std::vector<read_case> cases = {
        {"read_magnetic_data", "Read_Magnetic_Data@SPACEG: ", true,
         [dir] {
             read_magnetic_data(dir);
             return magnetic_dbase_allocated.load();
         }},
        {"read_magnetic_binary", "Read_Magnetic_Binary@SPACEG: ", true,
         [stream] {
             read_magnetic_binary(stream);
             return magnetic_dbase_allocated.load();
         }},
        {"load_magnetic_dbase", "Read_Magnetic_Data@SPACEG: ", true, [dir] { return load_magnetic_dbase(dir) != nullptr; }},
        {"acquire_magnetic_dbase", "Read_Magnetic_Data@SPACEG: ", false,
         [dir] { return acquire_magnetic_dbase(dir) != nullptr; }},
    };
    for (const read_case& c : cases) {
        SCOPED_TRACE(c.name);
        deallocate_magnetic_dbase();
        if (c.published_before) allocate_magnetic_dbase();
        const outcome o = timed_call(armed_call(magnetic_threshold, c.call)).get(prompt, c.name);
        expect_exception_failure(o, c.reader);
        EXPECT_FALSE(magnetic_dbase_allocated);
        EXPECT_EQ(magnetic_dbase_snapshot(), nullptr);

        const outcome later = timed_call([dir] { return outcome_of(acquire_magnetic_dbase(dir) != nullptr); })
                                  .get(whole_load, "the acquire after a read that threw");
        EXPECT_TRUE(later.database) << later.message;
    }
    deallocate_magnetic_dbase();
}

// Every superspace reading routine that an exception stops while it holds the writer lock: its
// failure names the exception, the database held before is released as a failed read releases
// it, and a read that waited for the lock meanwhile (the read throws once it does) goes on from
// there (so it holds its own group alone, not the database released).
TEST(LoadExceptionThreads, ASuperspaceReadThatThrowsEndsAsAFailedRead) {
    const std::string dir = fixture_dir() + "superspace/good/";
    struct read_case {
        const char* name;
        std::function<bool()> call;
    };
    const auto single = [dir](const char* spg) {
        return [dir, spg] {
            int num = -1;
            const superspace_dbase_ptr db = load_single_ssg(spg, num, dir);
            return db != nullptr || num != 0;
        };
    };
    const std::vector<read_case> cases = {
        {"load_single_ssg by number", single("2")},
        {"load_single_ssg by label", single("P-1(abg)0")},
        {"read_single_ssg",
         [dir] {
             int num = -1;
             read_single_ssg("2", num, dir);
             return num != 0;
         }},
        {"read_ssg_dbase",
         [dir] {
             read_ssg_dbase(dir);
             return false;  // what it publishes is seen after the read that follows it
         }},
    };
    const auto group_3 = [dir] {
        int num = 0;
        return load_single_ssg("3", num, dir) != nullptr && num == 3;
    };
    for (const read_case& c : cases) {
        SCOPED_TRACE(c.name);
        deallocate_ssg_dbase();
        read_ssg_dbase(dir);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        armed_and_follower calls(superspace_threshold, c.call, group_3,
                                 [] { return detail::ssg_writer_waiters.load() > 0; });
        const outcome failed = calls.armed.get(prompt, c.name);
        const outcome next = calls.follower.get(prompt, "the superspace read waiting for the writer lock");
        expect_exception_failure(failed, "Superspace database: ");
        EXPECT_TRUE(next.database) << next.message;
        const superspace_dbase_ptr held = superspace_dbase_snapshot();
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->groups.size(), 1u) << "the read after the failed one added to the database it should release";
        EXPECT_EQ(held->group_count, 0);
        EXPECT_EQ(ngroups, 0);
    }
    deallocate_ssg_dbase();
}
