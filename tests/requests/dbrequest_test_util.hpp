// Helpers of the tests of the database requests and of the request line.
#pragma once

#include "requests_test_util.hpp"
#include "sanitizer_builds.hpp"

#include "databases/db_test_util.hpp"

#include <zymbrel/databases/databases.hpp>
#include <zymbrel/groups/symbols.hpp>
#include <zymbrel/requests/database_request.hpp>
#include <zymbrel/requests/request_line.hpp>

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The tests name only the arguments they set ({.keepdb = true}); the others keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace dbreq {

// Every magnetic request reads the whole database: the sanitizer build samples the longer lists.
#if ZYML_TEST_ASAN
inline constexpr bool sanitized = true;
#else
inline constexpr bool sanitized = false;
#endif

// The first element of a list, or all of it.
template <class T>
std::vector<T> sample(std::initializer_list<T> all) {
    std::vector<T> v(all);
    if (sanitized && v.size() > 1) v.resize(1);
    return v;
}

inline std::string magnetic_dir() { return std::string(ZYML_SOURCE_DIR) + "/data/"; }
inline std::string superspace_dir() { return std::string(ZYML_TEST_DIR) + "/requests/fixtures/superspace/"; }

// A request with what it printed.
struct outcome {
    std::unique_ptr<zyml::spg_type> g;
    std::string out;
    int code = 0;
    std::string message;
};

struct dbase_args {
    std::optional<std::string_view> xyz_type;
    std::optional<std::string_view> setting;
    bool keepdb = false;
    std::optional<std::string_view> parent;
    std::optional<std::string_view> database_path;
    bool trn_to = false;
};

inline outcome finish(outcome o) {
    o.out = testing::internal::GetCapturedStdout();
    o.code = zyml::err_zyml.error_code;
    o.message = zyml::err_zyml.message;
    return o;
}

inline outcome dbase(std::string_view str, std::string_view mode, const dbase_args& a = {}) {
    outcome o;
    testing::internal::CaptureStdout();
    zyml::set_spacegroup_dbase(str, mode, o.g, a.xyz_type, a.setting, a.keepdb, a.parent, a.database_path, a.trn_to);
    return finish(std::move(o));
}

// A magnetic request on the shipped database.
inline outcome magnetic(std::string_view str, dbase_args a = {}) {
    const std::string dir = magnetic_dir();
    if (!a.database_path) a.database_path = dir;
    return dbase(str, "SHUBN", a);
}

// A superspace request on the hand-made database of these tests.
inline outcome superspace(std::string_view str, dbase_args a = {}) {
    const std::string dir = superspace_dir();
    if (!a.database_path) a.database_path = dir;
    return dbase(str, "SUPER", a);
}

inline outcome line(std::string_view str, bool setting, std::optional<std::string_view> path = std::nullopt) {
    outcome o;
    testing::internal::CaptureStdout();
    zyml::set_qolt_from_string(str, o.g, setting, path);
    return finish(std::move(o));
}

// The entry number of a BNS symbol in the shipped database (0 when absent).
inline int entry_of_bns(std::string_view bns) {
    zyml::read_magnetic_data(magnetic_dir());
    int found = 0;
    for (int n = 1; n <= zyml::magnetic_group_count() && found == 0; ++n)
        if (zyml::spacegroup_label_bns(n) == bns) found = n;
    zyml::deallocate_magnetic_dbase();
    return found;
}

// The augmented matrix of a setting symbol for the dimension d.
inline zyml::rational_matrix setting_matrix(std::string_view setting, int d) {
    zyml::rational_matrix s(d, d);
    zyml::get_mat_from_symb_int(setting, s);
    return s;
}

// The group `moved` is `old` in the setting S: every operator of `moved` taken back by S is an
// operator of `old` (modulo the old lattice), none is repeated, and the count grows with the
// volume of the new cell.
inline void expect_moved(const zyml::spg_type& old, const zyml::spg_type& moved, std::string_view setting) {
    using namespace zyml;
    const int d = old.d;
    ASSERT_EQ(moved.d, d);
    const rational_matrix s = setting_matrix(setting, d);
    ASSERT_EQ(err_zyml.error_code, 0) << setting;
    const rational_matrix s_inv = rational_inverse_matrix(s);
    rational_matrix p(d - 1, d - 1);
    for (int i = 1; i < d; ++i)
        for (int j = 1; j < d; ++j) p(i, j) = s(i, j);
    const rational volume = rational_determ(p);
    const auto old_ops = reqtest::op_set(old);
    const std::set<reqtest::op_key> old_set(old_ops.begin(), old_ops.end());
    const auto new_ops = reqtest::op_set(moved);
    const std::set<reqtest::op_key> new_set(new_ops.begin(), new_ops.end());
    EXPECT_EQ(new_set.size(), static_cast<std::size_t>(moved.multip)) << setting;
    for (int k = 0; k < moved.multip; ++k) {
        symm_oper_type back = moved.op[static_cast<std::size_t>(k)];
        back.mat = rational_matmul_matmat(rational_matmul_matmat(s, back.mat), s_inv);
        EXPECT_TRUE(old_set.count(reqtest::key_of(back)))
            << "operator " << k + 1 << " (" << moved.symb_op[static_cast<std::size_t>(k)] << ") in " << setting;
    }
    const rational expected = rational_multiply(volume, assign_rational_int(old.multip));
    EXPECT_TRUE(rational_eq(expected, assign_rational_int(moved.multip))) << setting;
}

inline std::string first_line(const std::string& s) { return s.substr(0, s.find('\n')); }

}  // namespace dbreq
