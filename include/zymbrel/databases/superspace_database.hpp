// The superspace-group database: Bravais classes of superspace groups (at most 322, with at most
// three modulation vectors each) and the superspace groups (at most 16697) that belong to them.
//
// Files, in the database directory (database_path when given, else the directory named by the
// variable env_var or ZYMBREL_DB, else $VORLANDE/Databases/; no working-directory step):
// "ssg_datafile.txt" (classes and groups), "class+group_pos.txt" (the line on which each class
// and group starts) and "SSG_Labels.txt" (group number, then the labels by which it may be named).
// The database itself does not come with this library. A file is read only when it is a regular
// file (or a link to one): anything else under its name (a named pipe, a device, a socket, a
// directory) is refused without waiting on it: "The database file is not a regular file: <path>".
//
// read_single_ssg reads every class and the one group asked for (keeping the groups read before);
// read_ssg_dbase reads the whole database. Storage is sized from what the files hold. A failed
// read leaves no database published (ssg_dbase_allocated false); so does a read that an exception
// stops (memory running out, say), whose message names the exception ("Superspace database: the
// read stopped on an exception: std::bad_alloc").
//
// Accessors take the 1-based numbers that users see: class c, group g (the group's number),
// operator k, modulation vector or star, centring vector j, condition j, and 1-based rows and
// columns. Anything not read, or outside its range, reads as 0 or as a blank text. With n the
// number of modulation vectors of a class, its groups' operators are (n + 4) x (n + 4) integer
// matrices: divided by their element (n + 4, n + 4) they give the rational augmented matrix
// (rotation block in rows and columns 1..n+3, translation in column n + 4).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zyml {

// ---- Capacities and text widths -------------------------------------------------------------

inline constexpr int ssg_max_classes = 322;
inline constexpr int ssg_max_groups = 16697;
inline constexpr int ssg_max_nmod = 3;          // modulation vectors per class
inline constexpr int ssg_max_stars = 3;
inline constexpr int ssg_max_centerings = 16;
inline constexpr int ssg_max_ops = 48;
inline constexpr int ssg_max_conditions = 50;
inline constexpr std::size_t class_nlabel_width = 5;
inline constexpr std::size_t class_label_width = 50;
inline constexpr std::size_t group_nlabel_width = 13;
inline constexpr std::size_t group_label_width = 60;

// ---- Records --------------------------------------------------------------------------------

struct ssg_class_type {
    int nmod = 0;                      // iclass_nmod: n
    int number = 0;                    // iclass_number
    int spacegroup = 0;                // iclass_spacegroup
    int nstars = 0;                    // iclass_nstars
    std::array<int, 3> nmodstar{};     // iclass_nmodstar
    std::string nlabel;                // class_nlabel
    std::string label;                 // class_label
    std::array<int, 27> qvec{};        // iclass_qvec(i, j, k) at (i-1) + 3 (j-1) + 9 (k-1)
    int ncentering = 0;                // iclass_ncentering
    std::vector<int> centering;        // iclass_centering: vector after vector, n + 4 entries each
    bool operator==(const ssg_class_type&) const = default;
};

struct ssg_group_type {
    int num = 0;                       // the group's number (its place in the file)
    int number = 0;                    // igroup_number
    int klass = 0;                     // igroup_class
    int spacegroup = 0;                // igroup_spacegroup
    std::string nlabel;                // group_nlabel
    std::string label;                 // group_label
    int dim = 0;                       // n + 4 of its class when it was read
    int nops = 0;                      // igroup_nops
    std::uint32_t first_op_value = 0;  // where its operators begin in op_values
    int nconditions = 0;               // igroup_nconditions (whole-database reader only)
    std::uint32_t first_condition_value = 0;  // where its conditions begin in condition_values
    bool operator==(const ssg_group_type&) const = default;
};

struct superspace_dbase_type {
    std::vector<ssg_class_type> classes;    // classes 1..(number of classes declared by the file)
    std::vector<ssg_group_type> groups;     // in increasing number (the whole database: 1..group_count)
    int group_count = 0;                    // groups declared by the file (whole-database reader;
                                            // a single-group read keeps the one of the database it adds to)
    std::vector<int> op_values;             // each operator dim x dim, column by column
    std::vector<int> condition_values;      // each condition: (dim-1)^2 integers column by column,
                                            // then dim integers
    std::vector<int> pos_class;             // line of each class's first line
    std::vector<int> pos_group;             // line of each group's first line
    bool operator==(const superspace_dbase_type&) const = default;
};

// ---- State, allocation, reading -------------------------------------------------------------
//
// Concurrent use. The database held is one immutable object, shared by reference count; the
// readers build a new one aside (the single-group reader from a copy of the one held, adding its
// group) and publish it in place of the old one, and releasing only unpublishes. The readers run
// one at a time under the database's writer lock. So every routine of this header may be called
// from several threads at once; the accessors read the database this thread pins
// (superspace_dbase_pin), and without a pin the one published at the moment of the call: the
// references and spans they return stay valid while the pin lasts; without a pin only while no
// other thread reads, releases or replaces the database. err_zyml is per thread.
//
// Counts. nclasses and ngroups are the counts of the database published now, and change when
// another thread reads or releases. A loop over the classes or groups that the accessors read
// takes its bound from ssg_class_count and ssg_group_count, the counts of that same database
// (pinned or published):
//
//     const superspace_dbase_pin pin(superspace_dbase_snapshot());
//     for (int g = 1; g <= ssg_group_count(); ++g) { ... igroup_nops(g) ... }

extern std::atomic<int> nclasses;  // classes of the published database (declared by its file)
extern std::atomic<int> ngroups;   // group_count of the published database (0 when none)
// True while a database (or an allocated empty one) is published.
extern std::atomic<bool> ssg_dbase_allocated;

// An empty database with the flag set, when the flag is false; nothing otherwise.
void allocate_ssg_dbase();
// Releases (unpublishes) the database and clears the flag; nothing when the flag is false.
void deallocate_ssg_dbase();

// Reads every class and the group named by spg: its number (a free-format integer: "13232",
// " 13232 ", "13232 P..." all give 13232) or one of its labels in "SSG_Labels.txt" (the
// typed text less its trailing blanks equal to a whole label field of a line: a label that is
// the prefix of another finds its own group). num receives the group's number after a full
// read and is 0 after a failure.
void read_single_ssg(std::string_view spg, int& num, std::optional<std::string_view> database_path = std::nullopt,
                     std::optional<std::string_view> env_var = std::nullopt);

// Reads every class and every group with its operators and conditions from "ssg_datafile.txt";
// the line positions are those met while reading.
void read_ssg_dbase(std::optional<std::string_view> database_path = std::nullopt,
                    std::optional<std::string_view> env_var = std::nullopt);

// A reference to one database as held; it stays valid, and unchanged, while held.
using superspace_dbase_ptr = std::shared_ptr<const superspace_dbase_type>;

// read_single_ssg, returning the database that this call published (holding the group read,
// even when another thread has published another one since); null after a failure.
superspace_dbase_ptr load_single_ssg(std::string_view spg, int& num,
                                     std::optional<std::string_view> database_path = std::nullopt,
                                     std::optional<std::string_view> env_var = std::nullopt);

// The database published now; null when none is.
superspace_dbase_ptr superspace_dbase_snapshot();

// Unpublishes db (as deallocate_ssg_dbase) when it is the one published now; nothing otherwise.
void release_ssg_dbase(const superspace_dbase_ptr& db);

// Makes the accessors of this thread read the given database (an empty one for null) for the
// life of the object; the pin before it comes back at its end. Pins nest, as scopes do: a pin ends
// on the thread that started it, before every pin that this thread started before it. A pin that
// ends otherwise stops the program with a message on standard error naming the rule.
class superspace_dbase_pin {
public:
    explicit superspace_dbase_pin(superspace_dbase_ptr db);
    ~superspace_dbase_pin();
    superspace_dbase_pin(const superspace_dbase_pin&) = delete;
    superspace_dbase_pin& operator=(const superspace_dbase_pin&) = delete;
    const superspace_dbase_ptr& get() const { return db_; }

private:
    superspace_dbase_ptr db_;
    const superspace_dbase_type* previous_view_;
    const superspace_dbase_pin* previous_;
};

// The database as the accessors read it now (empty when none is).
const superspace_dbase_type& superspace_dbase();

// ---- Accessors ------------------------------------------------------------------------------

// The counts of the database that the accessors read: its classes, and the groups declared by
// its file (0 when it holds only groups of single-group reads, which are reached by number).
int ssg_class_count();
int ssg_group_count();

// Class c (1..ssg_class_count()) and group g; a shared blank record for numbers not held.
const ssg_class_type& ssg_class(int c);
const ssg_group_type& ssg_group(int g);

inline int iclass_nmod(int c) { return ssg_class(c).nmod; }
inline int iclass_number(int c) { return ssg_class(c).number; }
inline int iclass_spacegroup(int c) { return ssg_class(c).spacegroup; }
inline int iclass_nstars(int c) { return ssg_class(c).nstars; }
inline int iclass_nmodstar(int c, int s) { return s >= 1 && s <= 3 ? ssg_class(c).nmodstar[s - 1] : 0; }
inline std::string_view class_nlabel(int c) { return ssg_class(c).nlabel; }
inline std::string_view class_label(int c) { return ssg_class(c).label; }
// Element (i, j) of the 3 x 3 block of modulation vector k.
inline int iclass_qvec(int c, int i, int j, int k) {
    if (i < 1 || i > 3 || j < 1 || j > 3 || k < 1 || k > 3) return 0;
    return ssg_class(c).qvec[(i - 1) + 3 * (j - 1) + 9 * (k - 1)];
}
inline int iclass_ncentering(int c) { return ssg_class(c).ncentering; }
// Centring vector j of class c: n + 3 numerators and their denominator (entry n + 4).
std::span<const int> ssg_class_centering(int c, int j);
inline int iclass_centering(int c, int i, int j) {
    const auto v = ssg_class_centering(c, j);
    return i >= 1 && static_cast<std::size_t>(i) <= v.size() ? v[i - 1] : 0;
}

inline int igroup_number(int g) { return ssg_group(g).number; }
inline int igroup_class(int g) { return ssg_group(g).klass; }
inline int igroup_spacegroup(int g) { return ssg_group(g).spacegroup; }
inline std::string_view group_nlabel(int g) { return ssg_group(g).nlabel; }
inline std::string_view group_label(int g) { return ssg_group(g).label; }
inline int igroup_nops(int g) { return ssg_group(g).nops; }
// Operator k of group g: dim x dim integers, column by column (dim = n + 4 of its class).
std::span<const int> ssg_group_op(int g, int k);
// Element (i, j) (row, column) of operator k of group g.
inline int igroup_ops(int g, int k, int i, int j) {
    const int d = ssg_group(g).dim;
    const auto m = ssg_group_op(g, k);
    if (m.empty() || i < 1 || i > d || j < 1 || j > d) return 0;
    return m[static_cast<std::size_t>((i - 1) + d * (j - 1))];
}
inline int igroup_nconditions(int g) { return ssg_group(g).nconditions; }
// Condition j of group g: its (n + 3) x (n + 3) matrix (column by column) and its n + 4 integers.
std::span<const int> ssg_group_condition1(int g, int j);
std::span<const int> ssg_group_condition2(int g, int j);
inline int igroup_condition1(int g, int j, int r, int col) {
    const int d = ssg_group(g).dim - 1;
    const auto m = ssg_group_condition1(g, j);
    if (m.empty() || r < 1 || r > d || col < 1 || col > d) return 0;
    return m[static_cast<std::size_t>((r - 1) + d * (col - 1))];
}
inline int igroup_condition2(int g, int j, int i) {
    const auto v = ssg_group_condition2(g, j);
    return i >= 1 && static_cast<std::size_t>(i) <= v.size() ? v[i - 1] : 0;
}

// Line (from 1) of the first line of class c / group g in "ssg_datafile.txt"; 0 when not held.
int pos_class(int c);
int pos_group(int g);

}  // namespace zyml
