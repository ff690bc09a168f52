// Helpers of the tests of the program: runs of the built program on scripted input in an empty
// temporary directory, and the output of library calls captured as text.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/groups/operators.hpp>
#include <zymbrel/groups/records.hpp>
#include <zymbrel/groups/report.hpp>

#include <internal/driver/dialogue.hpp>
#include <internal/driver/kestrum.hpp>
#include <internal/driver/request_line.hpp>

namespace drvtest {

// The shipped magnetic database, for the runs "with the database" and for the library calls of
// the tests themselves.
inline const std::string data_dir = std::string(ZYML_SOURCE_DIR) + "/data/";
inline const bool data_dir_set = (setenv("ZYMBREL_DB", data_dir.c_str(), 1), unsetenv("VORLANDE"), true);

// Everything the calls of fn write to standard output.
inline std::string captured(const std::function<void()>& fn) {
    std::ostringstream out;
    auto* old = std::cout.rdbuf(out.rdbuf());
    fn();
    std::cout.rdbuf(old);
    return out.str();
}

inline std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct run_result {
    std::string out;
    std::string err;
    int status = -1;
    std::vector<std::string> files;  // names of the files the run left in its directory
    std::map<std::string, std::string> contents;  // what its regular files hold
    bool timed_out = false;                       // killed at its time limit
};

// How a run is set up.
struct run_options {
    bool with_db = false;      // ZYMBREL_DB names the shipped database
    std::string database_dir;  // otherwise, when not empty, ZYMBREL_DB names this directory
    // Called with the run's directory before the program starts.
    std::function<void(const std::filesystem::path&)> prepare;
    int time_limit = 0;        // seconds after which the program is killed (0: none)
};

// Runs the program on the input text in a new empty directory, with ZYMBREL_DB and VORLANDE
// unset, and ZYMBREL_DB set as the options say. A run killed at its time limit has status -1
// and timed_out set.
inline run_result run_kestrum(const std::string& input, const run_options& options) {
    const bool with_db = options.with_db;
    const auto& prepare = options.prepare;
    std::string templ = (std::filesystem::temp_directory_path() / "kestrum_run_XXXXXX").string();
    const char* made = mkdtemp(templ.data());
    EXPECT_NE(made, nullptr);
    const std::filesystem::path dir(templ);
    const std::filesystem::path io = dir.string() + ".io";
    if (prepare) prepare(dir);
    std::filesystem::create_directory(io);
    { std::ofstream(io / "in", std::ios::binary) << input; }
    const auto quoted = [](const std::string& text) {
        std::string q(1, '\'');
        q.append(text).push_back('\'');
        return q;
    };
    std::string cmd = "cd ";
    cmd.append(quoted(dir.string())).append(" && env -u ZYMBREL_DB -u VORLANDE ");
    if (with_db)
        cmd.append("ZYMBREL_DB=").append(quoted(data_dir)).append(" ");
    else if (!options.database_dir.empty())
        cmd.append("ZYMBREL_DB=").append(quoted(options.database_dir)).append(" ");
    if (options.time_limit > 0) cmd.append("timeout -s KILL ").append(std::to_string(options.time_limit)).append(" ");
    cmd.append(quoted(ZYML_KESTRUM)).append(" < ").append(quoted((io / "in").string()));
    cmd.append(" > ").append(quoted((io / "out").string())).append(" 2> ").append(quoted((io / "err").string()));
    const int raw = std::system(cmd.c_str());
    run_result r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (options.time_limit > 0 && r.status == 128 + SIGKILL) {  // timeout's status for a killed program
        r.status = -1;
        r.timed_out = true;
    }
    r.out = read_file(io / "out");
    r.err = read_file(io / "err");
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        r.files.push_back(e.path().filename().string());
        if (e.is_regular_file() && !e.is_symlink()) r.contents[r.files.back()] = read_file(e.path());
    }
    std::sort(r.files.begin(), r.files.end());
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(io);
    return r;
}

// With with_db, ZYMBREL_DB names db_dir (the shipped database unless given).
inline run_result run_kestrum(const std::string& input, bool with_db,
                              const std::function<void(const std::filesystem::path&)>& prepare = {},
                              const std::string& db_dir = data_dir) {
    return run_kestrum(input, run_options{false, with_db ? db_dir : std::string(), prepare, 0});
}

// A part of the input of a streamed run: the text, count times over.
struct input_part {
    std::string text;
    unsigned long long count = 1;
};

// A streamed run: what run_result holds, and the program's peak resident memory.
struct streamed_result : run_result {
    long peak_kib = 0;
};

// The peak resident memory (VmHWM, in KiB) of a running kestrum since it started; 0 while the
// process is not yet kestrum (before its exec) or no longer runs. Unlike the ru_maxrss of a child,
// it does not count the copy of the test program that the child was before its exec.
inline long peak_resident_kib(pid_t pid) {
    const std::string proc = "/proc/" + std::to_string(pid);
    std::string name;
    std::getline(std::ifstream(proc + "/comm"), name);
    if (name != "kestrum") return 0;
    std::ifstream status(proc + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// Runs the program in a new empty directory on input written into a pipe by a process of its
// own as it goes, so that an input of any size is never stored, with ZYMBREL_DB and VORLANDE
// unset (ZYMBREL_DB set to the shipped database when with_db). The program is killed after
// time_limit seconds (status -1, timed_out). Its peak memory is its own, not the test program's:
// read while it runs, every 10 ms.
inline streamed_result run_kestrum_streamed(const std::vector<input_part>& input, bool with_db, int time_limit) {
    namespace fs = std::filesystem;
    std::string templ = (fs::temp_directory_path() / "kestrum_run_XXXXXX").string();
    const char* made = mkdtemp(templ.data());
    EXPECT_NE(made, nullptr);
    const fs::path dir(templ);
    const fs::path io = dir.string() + ".io";
    fs::create_directory(io);
    const std::string out_path = (io / "out").string(), err_path = (io / "err").string();

    // The environment and the arguments of the program, made before the processes start.
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view v(*e);
        if (!v.starts_with("ZYMBREL_DB=") && !v.starts_with("VORLANDE=")) env.emplace_back(v);
    }
    if (with_db) env.push_back("ZYMBREL_DB=" + data_dir);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = ZYML_KESTRUM;
    char* argv[] = {program.data(), nullptr};

    int pipe_fds[2];
    EXPECT_EQ(::pipe(pipe_fds), 0);
    std::cout.flush();
    std::cerr.flush();
    const pid_t writer = ::fork();
    if (writer == 0) {
        ::close(pipe_fds[0]);
        for (const input_part& part : input) {
            // Whole repetitions of the text, about 64 KiB of them at a time.
            const unsigned long long per_block =
                part.text.empty() ? 1 : std::max<unsigned long long>(1, (std::size_t{1} << 16) / part.text.size());
            std::string block;
            for (unsigned long long i = 0; i < std::min(per_block, part.count); ++i) block += part.text;
            for (unsigned long long done = 0; done < part.count;) {
                const unsigned long long n = std::min(per_block, part.count - done);
                const std::size_t bytes = static_cast<std::size_t>(n) * part.text.size();
                for (std::size_t w = 0; w < bytes;) {
                    const ssize_t k = ::write(pipe_fds[1], block.data() + w, bytes - w);
                    if (k < 0 && errno == EINTR) continue;
                    if (k <= 0) ::_exit(0);  // the program has stopped reading
                    w += static_cast<std::size_t>(k);
                }
                done += n;
            }
        }
        ::_exit(0);
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t program_pid = ::fork();
    if (program_pid == 0) {
        const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || ::chdir(dir.c_str()) != 0 || ::dup2(pipe_fds[0], 0) < 0 || ::dup2(out, 1) < 0 ||
            ::dup2(err, 2) < 0)
            ::_exit(127);
        ::close(pipe_fds[0]);
        ::close(pipe_fds[1]);
        ::close(out);
        ::close(err);
        ::execve(argv[0], argv, envp.data());
        ::_exit(127);
    }
    ::close(pipe_fds[0]);
    ::close(pipe_fds[1]);

    streamed_result r;
    int raw = 0;
    rusage usage{};
    const auto deadline = start + std::chrono::seconds(time_limit);
    for (;;) {
        r.peak_kib = std::max(r.peak_kib, peak_resident_kib(program_pid));
        const pid_t done = ::wait4(program_pid, &raw, WNOHANG, &usage);
        if (done == program_pid || (done < 0 && errno != EINTR)) break;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(program_pid, SIGKILL);
            ::wait4(program_pid, &raw, 0, &usage);
            r.timed_out = true;
            break;
        }
        ::usleep(10000);
    }
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    r.status = !r.timed_out && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = read_file(io / "out");
    r.err = read_file(io / "err");
    for (const auto& e : fs::directory_iterator(dir)) r.files.push_back(e.path().filename().string());
    std::sort(r.files.begin(), r.files.end());
    fs::remove_all(dir);
    fs::remove_all(io);
    return r;
}

inline const std::string request_prompt =
    "\n => Introduce generators, HM or Hall symbol, or the number of a standard group as indicated above: ";
inline const std::string index_prompt =
    "\nIntroduce the index of subgroups (if = 0, no restriction, if < 0 no calculation): ";

// Request lines whose words stand where they would be lost, or that hold a control byte, with
// the message that refuses each after "Request not read: " (it quotes what would be lost and
// shows the request in the order it is read).
inline const std::pair<const char*, const char*> refused_request_lines[] = {
    {"541 :: shub -c,b,a;0,0,0",
     "\"-c,b,a;0,0,0\" after \"shub\" would be lost, as only \"trn_to\" may follow it; write \"541 :: -c,b,a;0,0,0 shub\""},
    {"541 :: shub trn_to -c,b,a;0,0,0",
     "\"-c,b,a;0,0,0\" after \"trn_to\" would be lost, as \"trn_to\" ends the request; write "
     "\"541 :: -c,b,a;0,0,0 shub trn_to\""},
    {"541 :: shub :: -c,b,a;0,0,0",
     "\"-c,b,a;0,0,0\" after a second \"::\" would be lost, as one setting follows one \"::\"; write "
     "\"541 :: -c,b,a;0,0,0 shub\""},
    // two settings: no order keeps both, so nothing is suggested
    {"541 :: a,b,c;0,0,0 shub :: -c,b,a;0,0,0",
     "\"-c,b,a;0,0,0\" after a second \"::\" would be lost, as one setting follows one \"::\""},
    {"541 :: shub foo", "\"foo\" after \"shub\" would be lost, as only \"trn_to\" may follow it; write \"541 :: foo shub\""},
    {"541 :: -c,b,a;0,0,0 shub foo", "\"foo\" after \"shub\" would be lost, as only \"trn_to\" may follow it"},
    {"62 :: trn_to -c,b,a;0,0,0",
     "\"-c,b,a;0,0,0\" after \"trn_to\" would be lost, as \"trn_to\" ends the request; write \"62 :: -c,b,a;0,0,0 trn_to\""},
    {"62 trn_to :: -c,b,a;0,0,0",
     "\":: -c,b,a;0,0,0\" after \"trn_to\" would be lost, as \"trn_to\" ends the request; write "
     "\"62 :: -c,b,a;0,0,0 trn_to\""},
    {"2 :: sup a2,-a1,a3,a4;0,0,1/2",
     "\"a2,-a1,a3,a4;0,0,1/2\" after \"sup\" would be lost, as only \"trn_to\" may follow it; write "
     "\"2 :: a2,-a1,a3,a4;0,0,1/2 sup\""},
    {"541 :: :: shub", "\"::\" stands twice, and one setting follows one \"::\"; write \"541 :: shub\""},
    {"541 :: ::", "\"::\" stands twice, and one setting follows one \"::\"; write \"541\""},
    {"1236 shub :: a,b,c;0,0,0",
     "the setting \"a,b,c;0,0,0\" would be lost, as \"shub\" stands before \"::\"; write \"1236 :: a,b,c;0,0,0 shub\""},
    {"shub Pnma :: a,b,c;0,0,0",
     "the setting \"a,b,c;0,0,0\" would be lost, as \"shub\" stands before \"::\"; write \"Pnma :: a,b,c;0,0,0 shub\""},
    {"1236 shub ::", "\"shub\" stands before \"::\" instead of after it; write \"1236 :: shub\""},
    {"62 :: -c,b,a;0,0,0 trn_to shub",
     "\"shub\" after \"trn_to\" would be lost, as \"trn_to\" ends the request; write \"62 :: -c,b,a;0,0,0 shub trn_to\""},
    {"1236 :: shub sup", "\"sup\" after \"shub\" would be lost, as only \"trn_to\" may follow it"},
    // A suggestion keeps each word in a role it can have: the group text stays the group text,
    // "shub" typed without "::" stays part of it, and the setting quoted is the setting alone.
    {"trn_to 62", "\"62\" after \"trn_to\" would be lost, as \"trn_to\" ends the request; write \"62 trn_to\""},
    {"1236 shub trn_to foo", "\"foo\" after \"trn_to\" would be lost, as \"trn_to\" ends the request"},
    {"Pn'ma sup :: -c,b,a;0,0,0 shub", "the setting \"-c,b,a;0,0,0\" would be lost, as \"sup\" stands before \"::\""},
    {"541 :: a :: b shub", "\"b\" after a second \"::\" would be lost, as one setting follows one \"::\""},
    {"trn_to :: a,b,c;0,0,0", "\":: a,b,c;0,0,0\" after \"trn_to\" would be lost, as \"trn_to\" ends the request"},
    {"Pnma trn_to a,b,c;0,0,0",
     "\"a,b,c;0,0,0\" after \"trn_to\" would be lost, as \"trn_to\" ends the request; write \"Pnma :: a,b,c;0,0,0 trn_to\""},
    {"541\t::\tshub\t-c,b,a;0,0,0\t",
     "\"-c,b,a;0,0,0\" after \"shub\" would be lost, as only \"trn_to\" may follow it; write \"541 :: -c,b,a;0,0,0 shub\""},
    {"P 3 2 1\x1b", "the control byte \\x1b stands in column 8 of the request; only blanks and tabs may stand between its words"},
    {"123 ::\r a,b,c;0,0,0", "the control byte \\x0d stands in column 7 of the request; only blanks and tabs may stand between its words"},
    // a long group text and setting are cut in the message
    {"x+1/2,-y+1/2,-z+1/2;-x+1/2,-y,z+1/2 :: shub a+b,a-b,c;1/2,1/4,1/2,1/8,1/16 trn_to",
     "\"a+b,a-b,c;1/2,1/4,1/...\" after \"shub\" would be lost, as only \"trn_to\" may follow it; write "
     "\"x+1/2,-y+1/2,-z+1/2;... :: a+b,a-b,c;1/2,1/4,1/... shub trn_to\""},
};

// The output of a run cut at every request prompt (with the example block before it): piece 0 is
// what comes before the first block (nothing), piece i what request i printed; the last piece
// also holds the end of the run.
inline std::vector<std::string> requests_of(const std::string& out) {
    const std::string sep = zyml::kestrum::example_block() + request_prompt;
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = out.find(sep, start);
        if (at == std::string::npos) {
            pieces.push_back(out.substr(start));
            return pieces;
        }
        pieces.push_back(out.substr(start, at - start));
        start = at + sep.size();
    }
}

// The report the program prints for the group of a request: the request's dispatch, the inverse
// index and the report, in this process (whose database is the shipped one).
inline std::string report_of(const std::string& line) {
    return captured([&] {
        const auto req = zyml::kestrum::parse_request_line(line);
        zyml::kestrum::to_std = req && req->trn_to;
        std::unique_ptr<zyml::spg_type> g;
        if (req) zyml::kestrum::set_qolt(req->group_text, g, req->mode, req->setting);
        if (zyml::err_zyml.error_code != 0 || !g) {
            std::cout << "\n    " << zyml::err_zyml.message << '\n';
            return;
        }
        g->inv = zyml::get_inv_op(g->op);
        zyml::write_spacegroup_info(*g);
    });
}

// A number right-aligned in a field of the given width, with the given number of decimals.
inline bool number_field(std::string_view f, std::size_t width, std::size_t decimals) {
    if (f.size() != width) return false;
    const std::size_t first = f.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    f.remove_prefix(first);
    const std::size_t digits = decimals > 0 ? f.size() - decimals - 1 : f.size();
    if ((decimals > 0 && f.size() < decimals + 2) || digits == 0) return false;
    for (std::size_t i = 0; i < f.size(); ++i) {
        const bool point = decimals > 0 && i == digits;
        if (point ? f[i] != '.' : (f[i] < '0' || f[i] > '9')) return false;
    }
    return true;
}

inline bool is_total_line(std::string_view s) {
    const std::string_view head = "\nTotal CPU_TIME for this calculation: ";
    if (s.size() != head.size() + 6 + 13 + 12 + 9) return false;
    return s.substr(0, head.size()) == head && number_field(s.substr(head.size(), 6), 6, 0) &&
           s.substr(head.size() + 6, 13) == " minutes and " && number_field(s.substr(head.size() + 19, 12), 12, 3) &&
           s.substr(head.size() + 31) == " seconds\n";
}

inline bool is_request_time_line(std::string_view s) {
    const std::string_view head = "CPU_TIME for this calculation: ";
    return s.size() == head.size() + 12 + 9 && s.substr(0, head.size()) == head &&
           number_field(s.substr(head.size(), 12), 12, 3) && s.substr(head.size() + 12) == " seconds\n";
}

// The run ended by an empty line: status 0, nothing on standard error, and the last piece of
// the output is the total time line alone.
inline void expect_orderly_end(const run_result& r) {
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const auto pieces = requests_of(r.out);
    ASSERT_GE(pieces.size(), 2u);
    EXPECT_EQ(pieces.front(), "");
    EXPECT_TRUE(is_total_line(pieces.back())) << pieces.back();
}

inline std::size_t count_of(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

}  // namespace drvtest
