// Concurrent use of the readers of generator lists and settings and of the changes of setting:
// iso_to_jones_notation, get_generators_from_str, inverse_setting, change_setting_spaceg and
// change_setting_generators from eight threads at once, each on its own arguments, accepted and
// refused texts interleaved. Every answer must be the one the same call gives on the main thread,
// failures included: each thread has its own error record. tools/run_tests.sh runs this suite
// under ThreadSanitizer ("tsan" mode), as every suite whose name ends in "Threads".
#include "requests_test_util.hpp"
#include "sanitizer_builds.hpp"

#include <zymbrel/requests/change_setting.hpp>

#include <atomic>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace zyml;

namespace {

constexpr int thread_count = 8;
#if ZYML_TEST_TSAN || ZYML_TEST_ASAN
constexpr int rounds = 100;  // the instrumented builds run the calls slowly
#else
constexpr int rounds = 400;
#endif

// What a call gave: its failure and the texts and numbers it wrote.
struct answer {
    int error_code = 0;
    std::string message;
    std::vector<std::string> texts;
    std::vector<int> numbers;
    bool operator==(const answer&) const = default;
};

// The answer of a call that wrote these texts and numbers, with the failure it left.
answer recorded(std::vector<std::string> texts, std::vector<int> numbers = {}) {
    answer a;
    a.error_code = err_zyml.error_code;
    a.message = err_zyml.message;
    a.texts = std::move(texts);
    a.numbers = std::move(numbers);
    return a;
}

// Each table holds accepted texts and refused ones (marked), so that a thread's failure and
// another thread's success happen at the same moment.
struct text_case {
    const char* text;
    bool refused;
};

const text_case bracketed_lists[] = {
    {"(x,y,-z)' (-x,y,z)", false},
    {"(-x+1/2,-y,z+1/2)(-x,y+1/2,-z)';(-x,-y,-z)", false},
    {"(x, y,-z) '\t;(-x,y,z)", false},
    {"(x,y,-z)'',(-x,y,z)", true},
    {"(x,y,-z,-1);(-x,y,z)", true},
    {"((x,y,z))", true},
    {"(x+1/2 4,-y,z)", true},
};

const text_case generator_lists[] = {
    {"x,-y,z;-x,y+1/2,-z", false},
    {"-x+1/2,-y,z+1/2;-x,y+1/2,-z;-x,-y,-z", false},
    {"(x,y,-z)' (-x,y,z)", false},
    {"x,y,z,-1;-x,-y,z;-x,y,-z", false},
    {"x1,x2,x3,x4;-x1,-x2,x3,x4+1/2", false},
    {"x+1/2 4,-y,z", true},
    {"x,-y,z;-x,y,-z,t", true},
    {"(x,y,-z)',(-x,y,z)", true},
};

struct setting_case {
    const char* setting;
    int d;
    bool refused;
};

const setting_case settings[] = {
    {"a,-c,b;1/2,0,0", 4, false},
    {"b,c,a;1/4,0,0", 4, false},
    {"a/2+b/2,-a/2+b/2,c;0,0,0", 4, false},
    {"a2,-a1,a3,a4;0,0,1/2,0", 5, false},
    {"y,z,x", 4, true},
    {"a,b,c,-1;0,0,0", 4, true},
    {"a,b,c;1/2,0", 4, true},
};

// Groups and the settings they are moved into: lattice translations, and axes that are none.
struct group_setting_case {
    const char* generators;
    const char* setting;
    bool refused;
};

const group_setting_case group_settings[] = {
    {"-x+1/2,-y,z+1/2;-x,y+1/2,-z;-x,-y,-z", "-c,b,a;0,0,0", false},
    {"-x+1/2,-y,z+1/2;-x,y+1/2,-z;-x,-y,-z", "2a,b,c;1/4,0,0", false},
    {"x,y,z,-1;-x,-y,z;-x,y,-z;x+1/2,y+1/2,z", "a/2+b/2,-a/2+b/2,c;0,0,0", false},
    {"-x,-y,z,-1;x+1/2,y,z,-1", "b,c,a;0,0,1/2", false},
    {"-x+1/2,-y,z+1/2;-x,y+1/2,-z;-x,-y,-z", "a,b/2,c;0,0,0", true},
    {"-x,-y,z;x+1/2,y,z,-1", "a/2,b,c;0,0,0", true},
    {"-x+1/2,-y,z+1/2;-x,y+1/2,-z;-x,-y,-z", "y,z,x", true},
    {"-x+1/2,-y,z+1/2;-x,y+1/2,-z;-x,-y,-z", "a,-b,c;0,0,0", true},
};

answer jones(int k) {
    std::string text = bracketed_lists[static_cast<std::size_t>(k) % std::size(bracketed_lists)].text;
    iso_to_jones_notation(text);
    return recorded({text});
}

answer generators(int k) {
    const char* text = generator_lists[static_cast<std::size_t>(k) % std::size(generator_lists)].text;
    clear_error();
    int d = 0, ngen = 0;
    bool time_given = false;
    std::vector<std::string> gen;
    get_generators_from_str(text, d, gen, ngen, &time_given);
    return recorded(gen, {d, ngen, time_given ? 1 : 0});
}

answer inverse(int k) {
    const setting_case& c = settings[static_cast<std::size_t>(k) % std::size(settings)];
    clear_error();
    const std::string back = inverse_setting(c.setting, c.d);
    return recorded({back});
}

answer moved_group(int k) {
    const group_setting_case& c = group_settings[static_cast<std::size_t>(k) % std::size(group_settings)];
    spg_type g = reqtest::group_of_text(c.generators);
    if (err_zyml.error_code != 0) return recorded({});
    change_setting_options options;
    options.write_standard_texts = k % 2 == 0;
    change_setting_spaceg(c.setting, g, options);
    answer a = recorded(g.symb_op, {g.multip, g.num_centrings, g.num_anti_translations});
    for (const std::string* t : {&g.setting_text, &g.to_standard_ssg, &g.generators_list, &g.from_standard,
                                 &g.to_standard, &g.centre_of_symmetry})
        a.texts.push_back(*t);
    return a;
}

answer moved_generators(int k) {
    const group_setting_case& c = group_settings[static_cast<std::size_t>(k) % std::size(group_settings)];
    std::vector<std::string> gen = reqtest::split(c.generators, ';');
    change_setting_generators(c.setting, static_cast<int>(gen.size()), gen);
    return recorded(gen);
}

// A routine's task k, its case k among as many cases as its table holds, and whether the table
// marks that case refused.
struct named_task {
    const char* name;
    answer (*run)(int);
    int cases;
    bool (*refused)(int);
};

template <const auto& table>
bool refused_case(int k) {
    return table[static_cast<std::size_t>(k) % std::size(table)].refused;
}

const named_task tasks[] = {
    {"iso_to_jones_notation", jones, static_cast<int>(std::size(bracketed_lists)), refused_case<bracketed_lists>},
    {"get_generators_from_str", generators, static_cast<int>(std::size(generator_lists)),
     refused_case<generator_lists>},
    {"inverse_setting", inverse, static_cast<int>(std::size(settings)), refused_case<settings>},
    {"change_setting_spaceg", moved_group, static_cast<int>(std::size(group_settings)), refused_case<group_settings>},
    {"change_setting_generators", moved_generators, static_cast<int>(std::size(group_settings)),
     refused_case<group_settings>},
};

}  // namespace

// The answers on one thread first, as the tables mark them (accepted or refused); then eight
// threads, each going through all five routines many times, every thread starting at another
// case, so that at any moment the threads read different texts and some fail while others do not.
// The main thread's own failure, set before the threads start, is still there when they are done.
TEST(SettingTextThreads, ReadersAndChangesOfSettingFromEightThreads) {
    std::vector<std::vector<answer>> alone;
    for (const named_task& t : tasks) {
        std::vector<answer>& answers = alone.emplace_back();
        for (int k = 0; k < 2 * t.cases; ++k) answers.push_back(t.run(k));
    }
    for (std::size_t t = 0; t < std::size(tasks); ++t)
        for (int k = 0; k < tasks[t].cases; ++k)
            EXPECT_EQ(alone[t][static_cast<std::size_t>(k)].error_code, tasks[t].refused(k) ? 1 : 0)
                << tasks[t].name << " case " << k << ": " << alone[t][static_cast<std::size_t>(k)].message;

    clear_error();
    set_failure("the main thread's own failure");

    std::atomic<int> calls{0}, wrong{0};
    std::mutex first_wrong_lock;
    std::string first_wrong;
    std::latch start(thread_count);
    std::vector<std::thread> pool;
    for (int th = 0; th < thread_count; ++th)
        pool.emplace_back([&, th] {
            start.arrive_and_wait();
            for (int round = 0; round < rounds; ++round) {
                for (std::size_t t = 0; t < std::size(tasks); ++t) {
                    const int k = (th + round) % (2 * tasks[t].cases);
                    const answer got = tasks[t].run(k);
                    ++calls;
                    if (got == alone[t][static_cast<std::size_t>(k)]) continue;
                    if (wrong++ == 0) {
                        const std::lock_guard<std::mutex> lock(first_wrong_lock);
                        first_wrong = std::string(tasks[t].name) + " case " + std::to_string(k) + ": " +
                                      std::to_string(got.error_code) + " \"" + got.message + "\"";
                    }
                }
            }
        });
    for (std::thread& th : pool) th.join();

    EXPECT_EQ(wrong.load(), 0) << "first: " << first_wrong;
    EXPECT_EQ(calls.load(), thread_count * rounds * static_cast<int>(std::size(tasks)));
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_EQ(err_zyml.message, "the main thread's own failure");
}
