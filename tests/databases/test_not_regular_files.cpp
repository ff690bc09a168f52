// Database files that are no regular files: a named pipe, a device, a socket or a directory under
// a database file's name is refused by name, before anything waits on it, and a database loaded
// before stays loaded; a symbolic link to a regular file is read. Every read runs in a child
// process with a deadline, so that a read that waits fails the test instead of hanging it.
#include <gtest/gtest.h>

#include <zymbrel/databases/magnetic_database.hpp>
#include <zymbrel/databases/superspace_database.hpp>
#include <zymbrel/foundation/globaldeps.hpp>

#include "db_test_util.hpp"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zyml;
using namespace dbtest;

namespace {

// What a read did in the child process.
struct outcome {
    bool returned = false;  // within the deadline
    int error_code = -1;
    std::string message;
    bool magnetic_loaded = false;  // a magnetic database is in memory after the read
    int magnetic_groups = 0;
    bool superspace_loaded = false;
};

// Runs the read in a child process (which inherits this process's databases) and waits for it
// for `limit` at most: a child still in the read then is killed.
outcome in_child(const std::function<void()>& read, std::chrono::seconds limit = std::chrono::seconds(30)) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    std::cout.flush();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        read();
        std::ostringstream report;
        report << err_zyml.error_code << ' ' << magnetic_dbase_allocated.load() << ' ' << magnetic_group_count() << ' '
               << ssg_dbase_allocated.load() << '\n'
               << err_zyml.message;
        const std::string text = report.str();
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = ::write(fds[1], text.data() + done, text.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string got;
    bool ended = false;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fds[0], POLLIN, 0};
        const int r = ::poll(&p, 1, static_cast<int>(left.count()));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        char buf[4096];
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ended = n == 0;  // the child has written everything
            break;
        }
        got.append(buf, static_cast<std::size_t>(n));
    }
    if (!ended) ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(fds[0]);
    outcome o;
    std::istringstream in(got);
    int loaded = 0, ssg = 0;
    if (!ended || !(in >> o.error_code >> loaded >> o.magnetic_groups >> ssg)) return o;
    o.returned = true;
    o.magnetic_loaded = loaded != 0;
    o.superspace_loaded = ssg != 0;
    in.get();  // the line end before the message
    std::getline(in, o.message, '\0');
    return o;
}

// What stands under a database file's name.
enum class kind { link_to_regular, named_pipe, link_to_device, directory, socket };

const char* kind_name(kind k) {
    switch (k) {
    case kind::link_to_regular: return "a link to a regular file";
    case kind::named_pipe: return "a named pipe";
    case kind::link_to_device: return "a link to /dev/null";
    case kind::directory: return "a directory";
    case kind::socket: return "a socket";
    }
    return "";
}

// Puts a thing of that kind at path in place of the regular file `regular` (for the link).
void make(kind k, const std::string& path, const std::string& regular) {
    std::error_code ec;
    fs::remove(path, ec);
    switch (k) {
    case kind::link_to_regular: fs::create_symlink(regular, path); break;
    case kind::named_pipe: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << std::strerror(errno); break;
    case kind::link_to_device: fs::create_symlink("/dev/null", path); break;
    case kind::directory: fs::create_directory(path); break;
    case kind::socket: {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        ASSERT_LT(path.size(), sizeof addr.sun_path);
        std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
        ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0) << std::strerror(errno);
        ::close(fd);  // the socket file stays
        break;
    }
    }
}

constexpr kind all_kinds[] = {kind::link_to_regular, kind::named_pipe, kind::link_to_device, kind::directory,
                              kind::socket};

}  // namespace

// The magnetic readers, through each way of finding the file: the explicit path, ZYMBREL_DB and the
// working directory, and the byte-stream reader. A refused file leaves the database loaded before
// in memory, as a file that is not there does.
TEST(NotRegularFiles, MagneticReaders) {
    struct reader_case {
        const char* name;
        const char* file;
        // The read, given the directory; the message's path, given the directory.
        std::function<void(const temp_dir&, env_guard&)> read;
        std::function<std::string(const temp_dir&)> path;
        const char* tag;
        bool working_directory = false;  // the file stands in the working directory
    };
    const reader_case readers[] = {
        {"text, explicit path", "magnetic_data.txt", [](const temp_dir& d, env_guard&) { read_magnetic_data(d.path()); },
         [](const temp_dir& d) { return d.file("magnetic_data.txt"); }, "Read_Magnetic_Data@SPACEG"},
        {"text, ZYMBREL_DB", "magnetic_data.txt",
         [](const temp_dir& d, env_guard& env) {
             env.set("ZYMBREL_DB", d.path());
             read_magnetic_data();
         },
         [](const temp_dir& d) { return d.file("magnetic_data.txt"); }, "Read_Magnetic_Data@SPACEG"},
        {"text, working directory", "magnetic_data.txt", [](const temp_dir&, env_guard&) { read_magnetic_data(); },
         [](const temp_dir&) { return std::string("magnetic_data.txt"); }, "Read_Magnetic_Data@SPACEG", true},
        {"byte stream, explicit path", "magnetic_data.bin",
         [](const temp_dir& d, env_guard&) { read_magnetic_binary(d.path()); },
         [](const temp_dir& d) { return d.file("magnetic_data.bin"); }, "Read_Magnetic_Binary@SPACEG"},
    };
    deallocate_magnetic_dbase();
    read_magnetic_data(shipped_data_dir());
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;

    for (const reader_case& r : readers) {
        for (const kind k : all_kinds) {
            // A directory in the working directory is passed over by the search (as before).
            if (r.working_directory && k == kind::directory) continue;
            // No byte-stream file is shipped to link to.
            if (std::string(r.file) == "magnetic_data.bin" && k == kind::link_to_regular) continue;
            SCOPED_TRACE(std::string(r.name) + ", " + kind_name(k));
            clean_environment env;
            temp_dir elsewhere;
            const temp_dir& dir = r.working_directory ? env.cwd_dir : elsewhere;
            make(k, dir.file(r.file), shipped_magnetic_file());
            const outcome o = in_child([&] { r.read(dir, env.env); });
            ASSERT_TRUE(o.returned) << "the read did not return";
            if (k == kind::link_to_regular) {
                EXPECT_EQ(o.error_code, 0) << o.message;
            } else {
                EXPECT_EQ(o.error_code, 1);
                EXPECT_EQ(o.message, std::string(r.tag) + ": The data base is not a regular file: " + r.path(dir));
            }
            EXPECT_TRUE(o.magnetic_loaded);
            EXPECT_EQ(o.magnetic_groups, 1651);
        }
    }
    deallocate_magnetic_dbase();
}

// The superspace readers, each of the three files in turn: the whole reader reads the data file
// alone, the single-group reader the label file only for a label.
TEST(NotRegularFiles, SuperspaceReaders) {
    struct reader_case {
        const char* file;
        const char* spg;  // the single-group reader with this request; nullptr: the whole reader
    };
    const reader_case readers[] = {
        {"ssg_datafile.txt", nullptr},
        {"ssg_datafile.txt", "2"},
        {"class+group_pos.txt", "2"},
        {"SSG_Labels.txt", "P-1(abg)0"},
    };
    const std::string good = fixture_dir() + "superspace/good/";
    for (const reader_case& r : readers) {
        for (const kind k : all_kinds) {
            SCOPED_TRACE(std::string(r.file) + " " + (r.spg ? r.spg : "(whole)") + ", " + kind_name(k));
            clean_environment env;
            temp_dir dir;
            for (const char* name : {"ssg_datafile.txt", "class+group_pos.txt", "SSG_Labels.txt"})
                dir.write(name, read_file(good + name));
            make(k, dir.file(r.file), good + r.file);
            int num = -1;
            const outcome o = in_child([&] {
                if (r.spg)
                    read_single_ssg(r.spg, num, dir.path());
                else
                    read_ssg_dbase(dir.path());
            });
            ASSERT_TRUE(o.returned) << "the read did not return";
            if (k == kind::link_to_regular) {
                EXPECT_EQ(o.error_code, 0) << o.message;
                EXPECT_TRUE(o.superspace_loaded);
            } else {
                EXPECT_EQ(o.error_code, 1);
                EXPECT_EQ(o.message, "The database file is not a regular file: " + dir.file(r.file));
                EXPECT_FALSE(o.superspace_loaded);
            }
        }
    }
}
