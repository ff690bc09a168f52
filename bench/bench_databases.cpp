// Cost of loading the databases: wall time and the peak resident memory that the load adds.
//
// Each repetition runs in a child process of its own, so that every load starts from a process
// that has never held a database (no memory kept by the allocator from an earlier load): the
// child resets its peak-memory mark, records its resident size, loads, and reports the wall time,
// its own processor time (cpu_ms, less sensitive to a busy machine) and the rise of the peak.
// Five repetitions each; the median is among the aggregates.
//
//   BM_MagneticLoad          read_magnetic_data of data/magnetic_data.txt
//   BM_RawFileRead           the same file read into memory and its lines counted: the speed
//                            of the memory and the file system, for comparison
//   BM_MagneticLoadOverRawRead
//                            the two in turn per repetition; load_over_raw is their ratio
//   BM_SuperspaceSingleRead  read_single_ssg of one group of the hand-made test database
//   BM_SuperspaceSingleReadFullSize
//                            the same on a generated database of the full size (322 classes,
//                            16697 groups), reading its last group
//   BM_MagneticLineWithoutEnd, BM_SuperspaceLineWithoutEnd
//                            read_magnetic_data and read_ssg_dbase of a file of one line of a
//                            gigabyte without a line end (sparse), refused at the limit of a line
#include <benchmark/benchmark.h>

#include "child_process.hpp"

#include <zymbrel/databases/databases.hpp>
#include <zymbrel/foundation/globaldeps.hpp>


#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string source_root = std::filesystem::path(__FILE__).parent_path().parent_path().string();

using bench_child::child_result;
using bench_child::in_child;

void run(benchmark::State& state, const std::function<bool()>& work) {
    for (auto _ : state) {
        const child_result r = in_child(work);
        if (!r.ok) {
            state.SkipWithError(("load failed: " + zyml::err_zyml.message).c_str());
            break;
        }
        state.SetIterationTime(r.seconds);
        state.counters["peak_rss_added_MB"] = r.added_kb / 1024.0;
        state.counters["cpu_ms"] = r.cpu_seconds * 1e3;
    }
}

bool magnetic_load() {
    zyml::read_magnetic_data(source_root + "/data");
    return zyml::err_zyml.error_code == 0 && zyml::magnetic_group_count() == 1651;
}

bool raw_file_read() {
    std::FILE* f = std::fopen((source_root + "/data/magnetic_data.txt").c_str(), "rb");
    if (!f) return false;
    std::vector<char> buf(1 << 18);
    long lines = 0;
    std::size_t n = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0)
        for (std::size_t i = 0; i < n; ++i) lines += buf[i] == '\n';
    std::fclose(f);
    benchmark::DoNotOptimize(lines);
    return lines == 162294;
}

void BM_MagneticLoad(benchmark::State& state) { run(state, magnetic_load); }

void BM_RawFileRead(benchmark::State& state) { run(state, raw_file_read); }

// The two in turn, each in a fresh process of its own, so that both meet the same state of the
// machine: the time is the load's, load_over_raw the ratio of the two wall times.
void BM_MagneticLoadOverRawRead(benchmark::State& state) {
    for (auto _ : state) {
        const child_result raw = in_child(raw_file_read);
        const child_result load = in_child(magnetic_load);
        if (!raw.ok || !load.ok || raw.seconds <= 0) {
            state.SkipWithError("load or raw read failed");
            break;
        }
        state.SetIterationTime(load.seconds);
        state.counters["raw_ms"] = raw.seconds * 1e3;
        state.counters["load_over_raw"] = load.seconds / raw.seconds;
        state.counters["peak_rss_added_MB"] = load.added_kb / 1024.0;
    }
}

void BM_SuperspaceSingleRead(benchmark::State& state) {
    run(state, [] {
        int num = 0;
        zyml::read_single_ssg("65.1.1.1", num, source_root + "/tests/databases/fixtures/superspace/good");
        return zyml::err_zyml.error_code == 0 && num == 4;
    });
}

// A database of the full size in the file layout: 322 classes (n = 1..3), 16697 groups of 4 to
// 48 operators, each group with two conditions; written once per run into a temporary directory.
const std::string& full_size_database() {
    static const std::string dir = [] {
        const std::string d = (std::filesystem::temp_directory_path() / "zyml_bench_ssg").string();
        std::filesystem::create_directories(d);
        std::ofstream data(d + "/ssg_datafile.txt"), pos(d + "/class+group_pos.txt"), labels(d + "/SSG_Labels.txt");
        std::vector<int> class_pos, group_pos, nmod;
        long line = 0;
        auto put = [&](const std::string& s) {
            data << s << '\n';
            ++line;
        };
        put("Generated superspace database of the full size");
        put("");
        put("");
        put("322");
        for (int c = 1; c <= 322; ++c) {
            const int n = 1 + c % 3;
            nmod.push_back(n);
            class_pos.push_back(static_cast<int>(line + 1));
            put(std::to_string(c) + " " + std::to_string(n) + " " + std::to_string(c) + " 1 1 " + std::to_string(n));
            std::ostringstream label;
            label << '"' << c << "\" \"class" << c << '"';
            put(label.str());
            std::string q;
            for (int i = 0; i < 9 * n; ++i) q += (i % 4 == 0 ? "1 " : "0 ");
            put(q);
            put("2");
            std::string cv;
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < n + 4; ++i) cv += (i == n + 3 ? "2 " : (j == 1 ? "1 " : "0 "));
            put(cv);
        }
        put("16697");
        for (int g = 1; g <= 16697; ++g) {
            const int c = 1 + g % 322, n = nmod[c - 1], d = n + 4, ops = 4 + g % 45;
            group_pos.push_back(static_cast<int>(line + 1));
            put(std::to_string(g) + " " + std::to_string(g) + " " + std::to_string(c) + " 1");
            std::ostringstream label;
            label << '"' << c << ".1.1." << g << "\" \"G" << g << '"';
            put(label.str());
            put(std::to_string(ops));
            for (int k = 0; k < ops; ++k) {
                std::string m;
                for (int col = 0; col < d; ++col)
                    for (int row = 0; row < d; ++row) m += (row == col ? (row == d - 1 ? "1 " : "-1 ") : "0 ");
                put(m);
            }
            put("2");
            std::string cond;
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < (n + 3) * (n + 3) + n + 4; ++i) cond += "0 ";
            put(cond);
        }
        pos << "positions\n";
        for (int p : class_pos) pos << p << ' ';
        pos << "\ngroups\n";
        for (int p : group_pos) pos << p << ' ';
        pos << '\n';
        labels << "labels\n";
        for (int g = 1; g <= 16697; ++g) labels << g << " " << 1 + g % 322 << ".1.1." << g << " G" << g << '\n';
        return d;
    }();
    return dir;
}

// A database file of one line of a gigabyte without a line end (a sparse file, written once per
// run): refused at the limit of a line, without reading on.
const std::string& endless_line_directory() {
    static const std::string dir = [] {
        const std::filesystem::path d = std::filesystem::temp_directory_path() / "zyml_bench_endless_line";
        std::filesystem::create_directories(d);
        for (const char* name : {"magnetic_data.txt", "ssg_datafile.txt"}) {
            std::ofstream(d / name).close();
            std::filesystem::resize_file(d / name, std::uintmax_t{1} << 30);
        }
        return d.string() + "/";
    }();
    return dir;
}

bool refused_at_the_line_limit() {
    return zyml::err_zyml.error_code == 1 &&
           zyml::err_zyml.message.find("line longer than 1048576 bytes") != std::string::npos;
}

void BM_MagneticLineWithoutEnd(benchmark::State& state) {
    const std::string& dir = endless_line_directory();
    run(state, [&dir] {
        zyml::read_magnetic_data(dir);
        return refused_at_the_line_limit();
    });
}

void BM_SuperspaceLineWithoutEnd(benchmark::State& state) {
    const std::string& dir = endless_line_directory();
    run(state, [&dir] {
        zyml::read_ssg_dbase(dir);
        return refused_at_the_line_limit();
    });
}

void BM_SuperspaceSingleReadFullSize(benchmark::State& state) {
    const std::string& dir = full_size_database();
    run(state, [&dir] {
        int num = 0;
        zyml::read_single_ssg("G16697", num, dir);
        return zyml::err_zyml.error_code == 0 && num == 16697 && zyml::igroup_nops(16697) == 4 + 16697 % 45;
    });
}

}  // namespace

BENCHMARK(BM_MagneticLoad)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawFileRead)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MagneticLoadOverRawRead)->Iterations(1)->Repetitions(9)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SuperspaceSingleRead)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SuperspaceSingleReadFullSize)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MagneticLineWithoutEnd)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SuperspaceLineWithoutEnd)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
