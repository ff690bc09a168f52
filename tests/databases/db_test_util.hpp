// Helpers of the database tests: temporary directories, files, environment and working
// directory that are put back afterwards, and places of the shipped data.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <sys/resource.h>

namespace dbtest {

namespace fs = std::filesystem;

inline std::string shipped_data_dir() { return std::string(ZYML_SOURCE_DIR) + "/data/"; }
inline std::string shipped_magnetic_file() { return shipped_data_dir() + "magnetic_data.txt"; }
inline std::string fixture_dir() { return std::string(ZYML_TEST_DIR) + "/databases/fixtures/"; }

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void write_file(const std::string& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// The shipped magnetic database text, read once per test program.
inline const std::string& shipped_magnetic_text() {
    static const std::string text = read_file(shipped_magnetic_file());
    return text;
}

// The longest line that the database readers accept, not counting its line end.
inline constexpr std::size_t line_limit = std::size_t{1} << 20;

// The line with blanks added up to `length` characters.
inline std::string padded_line(std::string line, std::size_t length) {
    if (line.size() < length) line.append(length - line.size(), ' ');
    return line;
}

// What a call costs: how far it raises the process's peak resident memory (in KiB). Its time is
// measured by the benchmarks; a call that never ends is stopped by the test's time-out.
struct call_cost {
    long peak_growth_kib;
};
template <class F>
call_cost cost_of(F&& f) {
    const auto peak = [] {
        rusage u{};
        ::getrusage(RUSAGE_SELF, &u);
        return u.ru_maxrss;
    };
    const long peak_before = peak();
    f();
    return {peak() - peak_before};
}

// A text with some of its lines (0-based) replaced and, optionally, only its first lines kept;
// cheap on a large text: the lines are found once and the result is built in one pass.
class edited_text {
public:
    explicit edited_text(const std::string& base) : base_(base) {
        for (std::size_t i = 0; i < base_.size();) {
            starts_.push_back(i);
            const std::size_t nl = base_.find('\n', i);
            i = nl == std::string::npos ? base_.size() : nl + 1;
        }
    }
    std::size_t size() const { return std::min(keep_, starts_.size()); }
    std::string line(std::size_t i) const {
        if (const auto it = edits_.find(i); it != edits_.end()) return it->second;
        const std::size_t end = i + 1 < starts_.size() ? starts_[i + 1] - 1 : base_.size();
        return base_.substr(starts_[i], end - starts_[i]);
    }
    void set(std::size_t i, std::string text) { edits_[i] = std::move(text); }
    void keep_lines(std::size_t n) { keep_ = n; }
    // Index of the first line, from `from` on, that begins with `prefix`.
    std::size_t find_line(const std::string& prefix, std::size_t from = 0) const {
        std::size_t at = from < starts_.size() ? starts_[from] : base_.size();
        while ((at = base_.find(prefix, at)) != std::string::npos) {
            if (at == 0 || base_[at - 1] == '\n')
                return static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), at) - starts_.begin()) - 1;
            ++at;
        }
        return std::string::npos;
    }
    std::string str() const {
        std::string out;
        out.reserve(base_.size() + 64);
        const std::size_t n = size();
        std::size_t i = 0;
        for (auto it = edits_.begin();; ++it) {
            const std::size_t stop = it == edits_.end() || it->first >= n ? n : it->first;
            if (stop > i) {  // lines i..stop-1 as they are
                const std::size_t to = stop < starts_.size() ? starts_[stop] : base_.size();
                out.append(base_, starts_[i], to - starts_[i]);
                if (out.back() != '\n') out += '\n';
            }
            if (stop == n) break;
            out += it->second;
            out += '\n';
            i = stop + 1;
        }
        return out;
    }

private:
    const std::string& base_;
    std::vector<std::size_t> starts_;
    std::map<std::size_t, std::string> edits_;
    std::size_t keep_ = std::string::npos;
};

// A fresh directory under the system's temporary directory, removed with everything in it.
class temp_dir {
public:
    temp_dir() {
        std::string pattern = (fs::temp_directory_path() / "zyml_db_XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        const char* made = ::mkdtemp(buf.data());
        EXPECT_NE(made, nullptr);
        path_ = made ? made : "";
    }
    ~temp_dir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    temp_dir(const temp_dir&) = delete;
    temp_dir& operator=(const temp_dir&) = delete;
    const std::string& path() const { return path_; }
    std::string slash() const { return path_ + "/"; }
    std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }
    void write(std::string_view name, std::string_view text) const { write_file(file(name), text); }

private:
    std::string path_;
};

// The shipped magnetic database with the twofold axis x+1/2,-y+1/2,-z+1/2,+1 of Pn'ma (entry
// 541) primed alike in its operator list and its general position (its moment matrix negated):
// the file agrees with itself and with the table, but the entry's operators make no group.
// Empty when the shipped lines are not the ones expected.
inline std::string magnetic_text_with_pnma_twofold_primed() {
    edited_text magnetic(shipped_magnetic_text());
    const std::size_t header = magnetic.find_line("62 443 \"62.443\"", 200);
    const std::size_t list = header + 3, twofold = header + 10;
    if (magnetic.line(list) != "1 0 0 0 1 1  2 1 1 1 2 1  27 0 1 0 2 1  28 1 0 1 2 1" ||
        magnetic.line(twofold) != "1 1 1 2 1 0 0 0 -1 0 0 0 -1 1 0 0 0 -1 0 0 0 -1")
        return {};
    magnetic.set(list, "1 0 0 0 1 1  2 1 1 1 2 -1  27 0 1 0 2 1  28 1 0 1 2 1");
    magnetic.set(twofold, "1 1 1 2 1 0 0 0 -1 0 0 0 -1 -1 0 0 0 1 0 0 0 1");
    return magnetic.str();
}

// The shipped magnetic database with the -1 of the general position of P-1 (entry 4, line 119)
// read as -1' (its moment matrix negated), while the entry's operator list keeps -1. Empty when
// the shipped line is not the one expected.
inline std::string magnetic_text_with_p_1_centre_primed() {
    edited_text magnetic(shipped_magnetic_text());
    if (magnetic.line(118) != "0 0 0 1 -1 0 0 0 -1 0 0 0 -1 1 0 0 0 1 0 0 0 1") return {};
    magnetic.set(118, "0 0 0 1 -1 0 0 0 -1 0 0 0 -1 -1 0 0 0 -1 0 0 0 -1");
    return magnetic.str();
}

// The shipped magnetic database with each of the given lines (from 1) swapped with the next one.
inline std::string magnetic_text_with_lines_swapped(std::initializer_list<std::size_t> lines) {
    edited_text magnetic(shipped_magnetic_text());
    for (const std::size_t line : lines) {
        const std::string first = magnetic.line(line - 1);
        magnetic.set(line - 1, magnetic.line(line));
        magnetic.set(line, first);
    }
    return magnetic.str();
}

// The superspace files of the directory `fixture` written into dir, with line `line` (from 1) of
// ssg_datafile.txt replaced by `to`. False, with nothing written, when that line does not read
// `from` (when given).
inline bool write_superspace_with_line(const temp_dir& dir, const std::string& fixture, std::size_t line,
                                       const std::string& to, std::optional<std::string> from = std::nullopt) {
    const std::string data = read_file(fixture + "ssg_datafile.txt");
    edited_text t(data);
    if (from && t.line(line - 1) != *from) return false;
    t.set(line - 1, to);
    for (const char* name : {"SSG_Labels.txt", "class+group_pos.txt"}) dir.write(name, read_file(fixture + name));
    dir.write("ssg_datafile.txt", t.str());
    return true;
}

// Sets or removes environment variables for the life of the object and puts them back after.
class env_guard {
public:
    env_guard() = default;
    env_guard(const env_guard&) = delete;
    env_guard& operator=(const env_guard&) = delete;
    ~env_guard() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }
    void set(const std::string& name, const std::string& value) {
        save(name);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    void unset(const std::string& name) {
        save(name);
        ::unsetenv(name.c_str());
    }

private:
    void save(const std::string& name) {
        const char* v = std::getenv(name.c_str());
        saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Moves into a directory for the life of the object.
class cwd_guard {
public:
    explicit cwd_guard(const std::string& dir) : old_(fs::current_path()) { fs::current_path(dir); }
    ~cwd_guard() {
        std::error_code ec;
        fs::current_path(old_, ec);
    }
    cwd_guard(const cwd_guard&) = delete;
    cwd_guard& operator=(const cwd_guard&) = delete;

private:
    fs::path old_;
};

// No database variable set and no database file in the working directory.
struct clean_environment {
    env_guard env;
    temp_dir cwd_dir;
    std::optional<cwd_guard> cwd;
    clean_environment() {
        env.unset("ZYMBREL_DB");
        env.unset("VORLANDE");
        cwd.emplace(cwd_dir.path());
    }
};

}  // namespace dbtest
