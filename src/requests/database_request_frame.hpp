// What the two branches of the database request share: the request as the frame prepared it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <zymbrel/groups/records.hpp>

namespace zyml::detail {

struct dbase_request {
    std::string_view str;      // the entry as passed, "::" part included
    std::string entry;         // the entry text before "::"
    std::string setting;       // the setting to apply (meaningful when has_setting)
    bool has_setting = false;
    std::string xyz_typ = "xyz";
    bool keepdb = false;
    bool trn_to = false;
    std::optional<std::string_view> parent;
    std::optional<std::string_view> database_path;
};

// Calls f when the scope ends, on every road out of it: the end of a request that unpublishes the
// database it read.
template <class F>
class at_scope_end {
public:
    explicit at_scope_end(F f) : f_(std::move(f)) {}
    ~at_scope_end() { f_(); }
    at_scope_end(const at_scope_end&) = delete;
    at_scope_end& operator=(const at_scope_end&) = delete;

private:
    F f_;
};

// The magnetic branch: SpaceG is an initialised spg_type.
void magnetic_dbase_group(const dbase_request& q, spg_type& SpaceG);
// The superspace branch: SpaceG is an initialised superspacegroup_type.
void superspace_dbase_group(const dbase_request& q, superspacegroup_type& SpaceG);

// What keeps the operators op(1..multip) of a group built from a database entry from making a
// group: the identity, the inverse of each and the product of any two must be among them, modulo
// the lattice translations and with the time inversion counted, and none may stand twice. Empty
// when they make one. Operators are named by their numbers and their symbols in the notation
// xyz_typ, with the time-inversion item when time_items.
std::string group_fault(const spg_type& g, std::string_view xyz_typ, bool time_items);

// Refuses entry n of the database file `file`, whose label is `label`, for the fault found.
void refuse_entry(int n, std::string_view label, std::string_view file, std::string_view fault);

// The setting step both branches end with: with trn_to the typed setting is the transformation
// to the standard and the group is moved by its inverse. Writes the setting texts as the branch
// asks (magnetic: to_standard/from_standard; superspace: to_standard_ssg/from_standard) and
// leaves standard_setting false. Returns false when the change of setting failed.
bool apply_dbase_setting(const dbase_request& q, spg_type& SpaceG, bool superspace);

}  // namespace zyml::detail
