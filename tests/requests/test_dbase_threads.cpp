// Concurrent use of the two databases: identifications, magnetic database requests and
// superspace database requests from eight threads at once, while the magnetic database is not
// yet loaded, is read again for requests, or is loaded and released over and over. Every answer
// must be the one the same call gives on one thread. tools/run_tests.sh runs this suite under
// ThreadSanitizer ("tsan" mode), as every suite whose name ends in "Threads".
#include "dbrequest_test_util.hpp"
#include "sanitizer_builds.hpp"

#include <internal/databases/magnetic_publication.hpp>

#include <zymbrel/analysis/identification.hpp>
#include <zymbrel/groups/groups.hpp>
#include <zymbrel/requests/spacegroup_request.hpp>

#include <atomic>
#include <chrono>
#include <functional>
#include <latch>
#include <string>
#include <thread>
#include <vector>

using namespace zyml;

namespace {

constexpr int thread_count = 8;

// What a call gave: its failure, the names and settings the identification or the request wrote,
// and the operators of the group.
struct answer {
    int error_code = 0;
    std::string message;
    std::vector<std::string> fields;
    std::vector<std::string> ops;
    bool operator==(const answer&) const = default;
};

answer answer_of(const spg_type* g) {
    answer a;
    a.error_code = err_zyml.error_code;
    a.message = err_zyml.message;
    if (!g) return a;
    a.fields = {g->bns_symbol,   g->og_symbol,     g->bns_label,         g->og_label,
                g->to_standard,  g->from_standard, g->uni_symbol,        g->pg_symbol,
                g->laue_symbol,  g->lattice_type,  g->crystal_system,    g->mag_pg_symbol,
                g->setting_text, g->spg_symbol,    g->centre_of_symmetry};
    for (int v : {g->shub_number, g->spg_number, g->mag_type, g->multip, g->numops, g->d})
        a.fields.push_back(std::to_string(v));
    if (const auto* ss = dynamic_cast<const superspacegroup_type*>(g)) {
        a.fields.push_back(ss->ssg_symbol);
        a.fields.push_back(ss->bravais_class);
        a.fields.push_back(ss->ssg_label);
    }
    a.ops = g->symb_op;
    return a;
}

// Groups given by generators, in their own settings and in the setting whose axes a, b, c are the
// old b, c, a: each of them names one magnetic group of the database.
const std::vector<std::string>& identification_texts() {
    static const std::vector<std::string> texts = [] {
        const std::vector<std::string> base = {
            "-x+1/2,-y,z+1/2;-x,y+1/2,-z;-x,-y,-z",
            "-x+1/2,y+1/2,z+1/2,-1;x,-y+1/2,z,1;x+1/2,y,-z+1/2,1",
            "x,y,z,-1;-x,-y,z;-x,y,-z;-x,-y,-z;x+1/2,y+1/2,z+1/2",
            "-y,x,z;-x,y,-z;-x,-y,-z;x+1/2,y+1/2,z+1/2;x,y,z,-1",
            "-y,x,z;-x,-y,-z;x,y,z+1/2,-1;-x,y,-z",
            "-x,-y,z;-x,y,-z;z,x,y;y,x,-z;-x,-y,-z;x,y+1/2,z+1/2;x+1/2,y,z+1/2",
            "x,y,z+1/2,-1",
            "-x,y+1/2,-z,-1;-x,-y,-z",
            "-y,x-y,z+1/3;-x,-y,-z,-1",
            "-y,x-y,z;y,x,-z,-1",
        };
        // The operator in the new coordinates (X, Y, Z) = (y, z, x): components 2, 3, 1 with x, y,
        // z written Z, X, Y.
        const auto moved = [](const std::string& text) {
            std::string out;
            std::size_t start = 0;
            while (start <= text.size()) {
                const std::size_t end = std::min(text.find(';', start), text.size());
                std::vector<std::string> parts;
                std::size_t p = start;
                while (p <= end) {
                    const std::size_t q = std::min(text.find(',', p), end);
                    parts.push_back(text.substr(p, q - p));
                    p = q + 1;
                }
                std::string op;
                for (int i : {1, 2, 0}) {
                    for (char& c : parts[static_cast<std::size_t>(i)]) c = c == 'x' ? 'Z' : c == 'y' ? 'X' : c == 'z' ? 'Y' : c;
                    op += (op.empty() ? "" : ",") + parts[static_cast<std::size_t>(i)];
                }
                if (parts.size() > 3) op += "," + parts[3];
                for (char& c : op) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                out += (out.empty() ? "" : ";") + op;
                start = end + 1;
            }
            return out;
        };
        std::vector<std::string> all = base;
        for (const std::string& t : base) all.push_back(moved(t));
        return all;
    }();
    return texts;
}

// Identification task k, by the three roads that reach it: identify_group on a built group,
// set_spacegroup_gen and set_qolt_from_string of the generator text.
answer identification(int k) {
    const std::string& text = identification_texts()[static_cast<std::size_t>(k) % identification_texts().size()];
    const std::string dir = dbreq::magnetic_dir();
    clear_error();
    if (k % 3 == 1) {
        std::unique_ptr<spg_type> g;
        set_spacegroup_gen(text, g, std::nullopt, nullptr, std::nullopt, dir);
        return answer_of(g.get());
    }
    if (k % 3 == 2) {
        std::unique_ptr<spg_type> g;
        set_qolt_from_string(text, g, false, dir);
        return answer_of(g.get());
    }
    spg_type g;
    spaceg_constructor_str(text, g);
    if (err_zyml.error_code != 0) return answer_of(nullptr);
    identify_group(g, dir);
    return answer_of(&g);
}

// Magnetic database requests: entries by number and by symbol, in their standard setting and
// moved.
answer magnetic_request(int k, bool keepdb) {
    static const char* const entries[] = {"Pn'ma", "1000", "Pn'ma :: b,c,a;1/4,0,0", "1651", "230 :: a-b,a+b,c;0,0,0",
                                          "Fm-3m :: -b,a,c;1/2,0,0"};
    const std::string dir = dbreq::magnetic_dir();
    const char* entry = entries[static_cast<std::size_t>(k) % std::size(entries)];
    clear_error();
    std::unique_ptr<spg_type> g;
    set_spacegroup_dbase(entry, "SHUBN", g, std::nullopt, std::nullopt, keepdb, std::nullopt, dir);
    return answer_of(g.get());
}

// Superspace database requests on the hand-made database of the request tests.
answer superspace_request(int k) {
    static const char* const entries[] = {"1", "2", "3", "P-1(abg)s", "5", "6", "4 :: a,b,c,d;1/4,0,0,0", "99999"};
    const std::string dir = dbreq::superspace_dir();
    clear_error();
    std::unique_ptr<spg_type> g;
    set_spacegroup_dbase(entries[static_cast<std::size_t>(k) % std::size(entries)], "SUPER", g, std::nullopt,
                         std::nullopt, k % 3 == 0, std::nullopt, dir);
    return answer_of(g.get());
}

// Runs the threads together (they wait for each other at the start) and joins them.
void run_together(int threads, const std::function<void(int)>& body) {
    std::latch start(threads);
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            start.arrive_and_wait();
            body(t);
        });
    for (auto& th : pool) th.join();
}

// What the readers call once their file is open, while a test holds the loads (null otherwise).
std::atomic<void (*)()> read_hold{nullptr};

// While it lives, every read of a magnetic database file, once the file is open, first waits until
// the threads besides the loading one all wait for the load, or a minute has passed.
class load_held_for_waiters {
public:
    load_held_for_waiters() {
        held_ = false;
        read_hold = &hold;
    }
    ~load_held_for_waiters() { read_hold = nullptr; }
    load_held_for_waiters(const load_held_for_waiters&) = delete;
    load_held_for_waiters& operator=(const load_held_for_waiters&) = delete;

    // Whether the other threads all waited for the load before it went on.
    bool held() const { return held_; }

private:
    static void hold() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (detail::magnetic_load_waiters.load() != thread_count - 1) {
            if (std::chrono::steady_clock::now() > deadline) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        held_ = true;
    }
    static inline std::atomic<bool> held_{false};
};

#if ZYML_TEST_TSAN || ZYML_TEST_ASAN
constexpr int rounds = 1;  // the instrumented builds read the database slowly
constexpr int rereads = 1;
constexpr int tasks_per_thread = 1;
#else
constexpr int rounds = 3;
constexpr int rereads = 10;
constexpr int tasks_per_thread = 2;
#endif

void expect_same(const std::vector<answer>& got, const std::vector<answer>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < got.size(); ++k)
        EXPECT_TRUE(got[k] == want[k]) << what << " " << k << ": " << got[k].message << " / " << want[k].message
                                       << (got[k].fields.empty() ? "" : " / " + got[k].fields[0]);
}

}  // namespace

// The readers' hook, in place of the library's own, which does nothing: it holds the load while a
// test asks for it.
void zyml::detail::magnetic_read_opened_hook() {
    if (void (*const hold)() = read_hold.load()) hold();
}

// Eight threads identify groups while no database is loaded: one of them loads it, the others
// wait for that load and read the same database.
TEST(Threads, IdentificationsStartedWithoutADatabaseShareOneLoad) {
    deallocate_magnetic_dbase();
    std::vector<answer> alone;
    for (int k = 0; k < 2 * thread_count; ++k) alone.push_back(identification(k));
    for (const answer& a : alone) ASSERT_EQ(a.error_code, 0) << a.message;

    for (int round = 0; round < rounds; ++round) {
        deallocate_magnetic_dbase();
        ASSERT_FALSE(magnetic_dbase_allocated);
        std::vector<answer> together(alone.size());
        std::vector<const magnetic_dbase_type*> seen(thread_count);
        run_together(thread_count, [&](int t) {
            for (int k = t; k < static_cast<int>(together.size()); k += thread_count)
                together[static_cast<std::size_t>(k)] = identification(k);
            seen[static_cast<std::size_t>(t)] = acquire_magnetic_dbase().get();
        });
        expect_same(together, alone, "identification");
        for (const magnetic_dbase_type* p : seen) EXPECT_EQ(p, seen[0]) << "the database was loaded more than once";
    }
    deallocate_magnetic_dbase();
}

// Two threads make magnetic database requests with keepdb (each reads the file again and
// publishes what it read) while six identify.
TEST(Threads, DatabaseRequestsWithKeepdbBesideIdentifications) {
    std::vector<answer> requests_alone, identifications_alone;
    for (int k = 0; k < 2; ++k) requests_alone.push_back(magnetic_request(k + 2, true));
    for (int k = 0; k < 2 * thread_count; ++k) identifications_alone.push_back(identification(k));
    for (const answer& a : requests_alone) ASSERT_EQ(a.error_code, 0) << a.message;

    deallocate_magnetic_dbase();
    std::vector<answer> requests(2), identifications(identifications_alone.size());
    run_together(thread_count, [&](int t) {
        if (t % 4 == 0) {
            const int k = t / 4;
            requests[static_cast<std::size_t>(k)] = magnetic_request(k + 2, true);
        } else {
            const int slot = t - t / 4 - 1;  // 0..5
            for (int k = slot; k < static_cast<int>(identifications.size()); k += thread_count - 2)
                identifications[static_cast<std::size_t>(k)] = identification(k);
        }
    });
    expect_same(requests, requests_alone, "request");
    expect_same(identifications, identifications_alone, "identification");
    EXPECT_TRUE(magnetic_dbase_allocated);
    EXPECT_EQ(magnetic_group_count(), magnetic_group_total);
    deallocate_magnetic_dbase();
}

// One thread loads and releases the database again and again, and makes requests without keepdb
// (which release what they read), while seven threads identify.
TEST(Threads, LoadsAndReleasesBesideIdentifications) {
    std::vector<answer> alone;
    for (int k = 0; k < 2 * (thread_count - 1); ++k) alone.push_back(identification(k));
    const answer request_alone = magnetic_request(2, false);
    ASSERT_EQ(request_alone.error_code, 0) << request_alone.message;

    std::vector<answer> together(alone.size());
    std::vector<answer> loader_requests;
    std::atomic<int> loader_failures{0};
    std::atomic<bool> identifying{true};
    std::atomic<int> finished{0};
    run_together(thread_count, [&](int t) {
        if (t == 0) {
            int cycle = 0;
            do {
                read_magnetic_data(dbreq::magnetic_dir());
                if (err_zyml.error_code != 0) ++loader_failures;
                // Published for a moment (identifications start on it), then released under them.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                deallocate_magnetic_dbase();
                if (cycle++ % 2 == 0) loader_requests.push_back(magnetic_request(2, false));
            } while (identifying.load());
            return;
        }
        for (int k = t - 1; k < static_cast<int>(together.size()); k += thread_count - 1)
            together[static_cast<std::size_t>(k)] = identification(k);
        if (++finished == thread_count - 1) identifying = false;
    });
    expect_same(together, alone, "identification");
    EXPECT_EQ(loader_failures.load(), 0);
    for (const answer& a : loader_requests) EXPECT_TRUE(a == request_alone) << a.message;
    deallocate_magnetic_dbase();
}

// Eight threads make superspace requests, with and without keepdb, on the hand-made database:
// each group read is added to the database held, or the database is released, while the others
// read theirs.
TEST(Threads, SuperspaceRequestsFromEightThreads) {
    constexpr int tasks = 3 * thread_count;
    deallocate_ssg_dbase();
    std::vector<answer> alone;
    for (int k = 0; k < tasks; ++k) alone.push_back(superspace_request(k));
    EXPECT_EQ(alone[0].error_code, 0) << alone[0].message;
    EXPECT_EQ(alone[7].error_code, 1);  // no group 99999: failures interleave with answers

    deallocate_ssg_dbase();
    std::vector<answer> together(tasks);
    run_together(thread_count, [&](int t) {
        for (int k = t; k < tasks; k += thread_count) together[static_cast<std::size_t>(k)] = superspace_request(k);
    });
    expect_same(together, alone, "superspace request");
    deallocate_ssg_dbase();
}

// One thread reads the file again and again while six identify groups and one watches what is
// published. Each read builds its database aside and puts it in place of the old one in one step,
// so a database is published at every moment after the first load and no identification finds
// none and loads the file itself.
TEST(Threads, RereadsReplaceThePublishedDatabaseWithoutAGap) {
    constexpr int identifying = thread_count - 2;
    std::vector<answer> alone;
    for (int k = 0; k < tasks_per_thread * identifying; ++k) alone.push_back(identification(k));
    for (const answer& a : alone) ASSERT_EQ(a.error_code, 0) << a.message;

    // The identifications alone loaded the database (or found one): the first load is behind.
    ASSERT_TRUE(magnetic_dbase_allocated);
    const long opens_before = detail::magnetic_file_opens.load();

    std::vector<answer> together(alone.size());
    std::atomic<int> reader_failures{0}, wrong_answers{0};
    std::atomic<long> checks{0}, none_published{0};
    std::atomic<bool> rereading{true};
    run_together(thread_count, [&](int t) {
        if (t == 0) {
            for (int r = 0; r < rereads; ++r) {
                read_magnetic_data(dbreq::magnetic_dir());
                if (err_zyml.error_code != 0) ++reader_failures;
            }
            rereading = false;
        } else if (t == 1) {
            long n = 0, gaps = 0;
            while (rereading.load()) {
                ++n;
                if (!magnetic_dbase_allocated.load()) ++gaps;
            }
            checks = n;
            none_published = gaps;
        } else {
            // Each identifying thread goes over its share of the tasks for as long as the reads go on.
            const int slot = t - 2;
            do {
                for (int k = slot; k < static_cast<int>(alone.size()); k += identifying) {
                    answer a = identification(k);
                    if (!(a == alone[static_cast<std::size_t>(k)])) ++wrong_answers;
                    together[static_cast<std::size_t>(k)] = std::move(a);
                }
            } while (rereading.load());
        }
    });
    expect_same(together, alone, "identification");
    EXPECT_EQ(wrong_answers.load(), 0);
    EXPECT_EQ(reader_failures.load(), 0);
    EXPECT_GT(checks.load(), 0);
    EXPECT_EQ(none_published.load(), 0) << "of " << checks.load() << " checks found no database published";
    EXPECT_EQ(detail::magnetic_file_opens.load() - opens_before, rereads) << "the identifications loaded the file";
    deallocate_magnetic_dbase();
}

// Eight threads ask for the database at once while none is published and the file is cut short:
// one load runs, and the threads that waited for it get its failure without reading the file
// again. The load is held, once it has opened the file, until the seven other threads wait for
// it, so that every one of them meets it however the threads are scheduled. A call after they
// have all returned tries again.
TEST(Threads, ThreadsWaitingForAFailingLoadGetItsFailure) {
    dbtest::edited_text lines(dbtest::shipped_magnetic_text());
    lines.keep_lines(lines.size() - 3);  // the file ends inside its last group: a load reads nearly all
    const std::string text = lines.str();
    dbtest::temp_dir dir;
    const std::string message_part = "the file ends early in group 1651";

    deallocate_magnetic_dbase();
    const long opens_before = detail::magnetic_file_opens.load();
    std::vector<answer> got(thread_count);
    std::vector<char> null(thread_count);  // not vector<bool>: each thread writes its own element
    dbtest::write_file(dir.file("magnetic_data.txt"), text);
    {
        const load_held_for_waiters hold;
        run_together(thread_count, [&](int t) {
            clear_error();
            null[static_cast<std::size_t>(t)] = acquire_magnetic_dbase(dir.path()) == nullptr;
            got[static_cast<std::size_t>(t)] = answer_of(nullptr);
        });
        EXPECT_TRUE(hold.held()) << "the threads besides the loading one did not all come to wait for the load";
    }
    EXPECT_EQ(detail::magnetic_file_opens.load() - opens_before, 1);
    for (int t = 0; t < thread_count; ++t) {
        EXPECT_TRUE(null[static_cast<std::size_t>(t)]) << t;
        EXPECT_EQ(got[static_cast<std::size_t>(t)].error_code, 1) << t;
        EXPECT_NE(got[static_cast<std::size_t>(t)].message.find(message_part), std::string::npos)
            << t << ": " << got[static_cast<std::size_t>(t)].message;
        EXPECT_EQ(got[static_cast<std::size_t>(t)].message, got[0].message) << t;
    }
    EXPECT_FALSE(magnetic_dbase_allocated);

    // Read again, with the same failure.
    clear_error();
    EXPECT_EQ(acquire_magnetic_dbase(dir.path()), nullptr);
    EXPECT_NE(err_zyml.message.find(message_part), std::string::npos) << err_zyml.message;
    EXPECT_EQ(detail::magnetic_file_opens.load() - opens_before, 2);
}
