// Loading of the magnetic database from its byte-stream file "magnetic_data.bin".
#include <zymbrel/databases/magnetic_database.hpp>

#include "free_format_reader.hpp"
#include "magnetic_loader.hpp"
#include "magnetic_publication.hpp"
#include "regular_file.hpp"

#include <zymbrel/foundation/format.hpp>
#include <zymbrel/foundation/globaldeps.hpp>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace zyml {

namespace {

// The values of the stream file: 32-bit little-endian integers and texts of their field width,
// read through a block buffer.
class stream_source {
public:
    ~stream_source() { close(); }
    // Opens a regular file (or a link to one); false when it cannot be opened or is no regular
    // file (not_regular_file()).
    bool open(const std::string& path) {
        close();
        opening_ = detail::open_regular_file(path, file_, size_);
        if (opening_ != detail::file_opening::opened) return false;
        buffer_.resize(1 << 18);
        return true;
    }
    bool not_regular_file() const { return opening_ == detail::file_opening::not_regular; }
    void close() {
        if (file_) std::fclose(file_);
        file_ = nullptr;
        buffer_.clear();
        buffer_.shrink_to_fit();
    }
    long long file_size() const { return size_; }

    detail::read_status begin() {
        mark_ = offset_;
        return detail::read_status::ok;
    }
    void end() {}
    detail::read_status int_item(int& v) {
        unsigned char b[4];
        const detail::read_status s = bytes(b, 4);
        if (s != detail::read_status::ok) return s;
        const std::uint32_t u = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                                static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
        v = static_cast<std::int32_t>(u);
        return s;
    }
    detail::read_status int_items(int* v, std::size_t n) {
        last_items_ = offset_;
        for (std::size_t i = 0; i < n; ++i) {
            const detail::read_status s = int_item(v[i]);
            if (s != detail::read_status::ok) return s;
        }
        return detail::read_status::ok;
    }
    detail::read_status text_item(std::string& v, std::size_t width) {
        char b[64];
        const detail::read_status s = bytes(b, width);
        if (s != detail::read_status::ok) return s;
        std::size_t n = width;
        while (n > 0 && b[n - 1] == ' ') --n;
        v.assign(b, n);
        return s;
    }
    std::string where() const { return ", byte " + fmt_i(offset_, 0); }
    long long mark() const { return mark_; }
    long long last_items() const { return last_items_; }
    static constexpr const char* unit = "byte";
    // After the last value: the offset of the first byte that follows, 0 when none does.
    detail::read_status trailing(long long& mark) {
        unsigned char b = 0;
        const long long at = offset_;
        const detail::read_status s = bytes(&b, 1);
        mark = s == detail::read_status::ok ? at : 0;
        return s == detail::read_status::end_of_file ? detail::read_status::ok : s;
    }

private:
    detail::read_status bytes(void* dst, std::size_t n) {
        auto* out = static_cast<unsigned char*>(dst);
        while (n > 0) {
            if (begin_ == end_) {
                end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
                begin_ = 0;
                if (end_ == 0)
                    return std::ferror(file_) ? detail::read_status::read_error : detail::read_status::end_of_file;
            }
            const std::size_t k = std::min(n, end_ - begin_);
            std::memcpy(out, buffer_.data() + begin_, k);
            begin_ += k;
            offset_ += static_cast<long long>(k);
            out += k;
            n -= k;
        }
        return detail::read_status::ok;
    }

    std::FILE* file_ = nullptr;
    std::vector<unsigned char> buffer_;
    std::size_t begin_ = 0, end_ = 0;
    long long offset_ = 0;
    long long mark_ = 0;
    long long last_items_ = 0;
    long long size_ = 0;
    detail::file_opening opening_ = detail::file_opening::not_opened;
};

}  // namespace

void read_magnetic_binary(std::optional<std::string_view> database_path, std::optional<std::string_view> env_var) {
    clear_error();
    static constexpr std::string_view tag = "Read_Magnetic_Binary@SPACEG";
    stream_source src;
    std::string path;
    if (!detail::open_magnetic_file(src, tag, "magnetic_data.bin", database_path, env_var, path)) return;
    // Built aside: the database published now stays until this read ends (a full read replaces
    // it, a failure releases it).
    detail::read_opened_magnetic_file(tag, [&](magnetic_dbase_type& staged) {
        detail::magnetic_loader<stream_source> loader(src, staged, std::string(tag), path, false);
        const bool ok = loader.load(src.file_size(), {24, 16, 9, 88});
        src.close();
        return ok;
    });
}

}  // namespace zyml
