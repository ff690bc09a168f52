// The superspace database in memory: its state, allocation, release and lookups.
#include <zymbrel/databases/superspace_database.hpp>

#include "superspace_blocks.hpp"

#include <algorithm>

namespace zyml {

int nclasses = 0;
int ngroups = 0;
bool ssg_dbase_allocated = false;

namespace detail {
superspace_dbase_type ssg_dbase;
}

namespace {

const ssg_class_type& blank_class() {
    static const ssg_class_type blank{};
    return blank;
}
const ssg_group_type& blank_group() {
    static const ssg_group_type blank{};
    return blank;
}

}  // namespace

void allocate_ssg_dbase() {
    if (ssg_dbase_allocated) return;
    detail::ssg_dbase = superspace_dbase_type{};
    nclasses = 0;
    ngroups = 0;
    ssg_dbase_allocated = true;
}

void deallocate_ssg_dbase() {
    if (!ssg_dbase_allocated) return;
    superspace_dbase_type empty;
    std::swap(detail::ssg_dbase, empty);
    nclasses = 0;
    ngroups = 0;
    ssg_dbase_allocated = false;
}

const superspace_dbase_type& superspace_dbase() { return detail::ssg_dbase; }

const ssg_class_type& ssg_class(int c) {
    const auto& v = detail::ssg_dbase.classes;
    return c >= 1 && static_cast<std::size_t>(c) <= v.size() ? v[c - 1] : blank_class();
}

const ssg_group_type& ssg_group(int g) {
    const ssg_group_type* grp = detail::find_ssg_group(detail::ssg_dbase, g);
    return grp ? *grp : blank_group();
}

std::span<const int> ssg_class_centering(int c, int j) {
    const ssg_class_type& cls = ssg_class(c);
    if (j < 1 || j > cls.ncentering) return {};
    const auto width = static_cast<std::size_t>(cls.nmod + 4);
    return std::span<const int>(cls.centering).subspan(width * static_cast<std::size_t>(j - 1), width);
}

std::span<const int> ssg_group_op(int g, int k) {
    const ssg_group_type& grp = ssg_group(g);
    if (k < 1 || k > grp.nops) return {};
    const auto size = static_cast<std::size_t>(grp.dim) * static_cast<std::size_t>(grp.dim);
    return std::span<const int>(detail::ssg_dbase.op_values)
        .subspan(grp.first_op_value + size * static_cast<std::size_t>(k - 1), size);
}

namespace {

// Where condition j of a group begins, and the sizes of its two parts.
std::span<const int> condition(int g, int j, bool second) {
    const ssg_group_type& grp = ssg_group(g);
    if (j < 1 || j > grp.nconditions) return {};
    const auto d = static_cast<std::size_t>(grp.dim);
    const std::size_t part1 = (d - 1) * (d - 1);
    const std::size_t start = grp.first_condition_value + (part1 + d) * static_cast<std::size_t>(j - 1);
    const auto all = std::span<const int>(detail::ssg_dbase.condition_values);
    return second ? all.subspan(start + part1, d) : all.subspan(start, part1);
}

}  // namespace

std::span<const int> ssg_group_condition1(int g, int j) { return condition(g, j, false); }
std::span<const int> ssg_group_condition2(int g, int j) { return condition(g, j, true); }

int pos_class(int c) {
    const auto& v = detail::ssg_dbase.pos_class;
    return c >= 1 && static_cast<std::size_t>(c) <= v.size() ? v[c - 1] : 0;
}

int pos_group(int g) {
    const auto& v = detail::ssg_dbase.pos_group;
    return g >= 1 && static_cast<std::size_t>(g) <= v.size() ? v[g - 1] : 0;
}

namespace detail {

const ssg_group_type* find_ssg_group(const superspace_dbase_type& db, int g) {
    const auto& v = db.groups;
    if (g >= 1 && static_cast<std::size_t>(g) <= v.size() && v[g - 1].num == g) return &v[g - 1];
    const auto it = std::lower_bound(v.begin(), v.end(), g, [](const ssg_group_type& a, int n) { return a.num < n; });
    return it != v.end() && it->num == g ? &*it : nullptr;
}

}  // namespace detail

}  // namespace zyml
