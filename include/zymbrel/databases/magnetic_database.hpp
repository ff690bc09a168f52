// The magnetic space-group database: the 1651 magnetic space groups in BNS order, each in its
// BNS setting and, for type-4 groups, also in its OG setting, with the two tables of point
// operators (48 non-hexagonal, 24 hexagonal) to which the operator lists refer by number.
//
// Loading. read_magnetic_data reads "magnetic_data.txt", read_magnetic_binary its byte-stream
// form "magnetic_data.bin". Both find the directory by the same rule: database_path when given
// (no variable consulted); else the file in the working directory; else the directory named by
// the variable env_var (ZYMBREL_DB when env_var is absent; a blank env_var means the working
// directory); else $VORLANDE/Databases/. The file is read only when it is a regular file (or a
// link to one): anything else under its name (a named pipe, a device, a socket, a directory) is
// refused without waiting on it, "<tag>: The data base is not a regular file: <path>", as a
// failure before the file is open. Both check what they read (point-operator numbers
// within their table, denominators > 0, time inversions +1 or -1, magnetic types 1..4, counts
// within 0..capacity, every point operator's matrix equal to the rotation its xyz text writes)
// and on any failure after the file was opened leave no database in memory. Each entry is also
// checked, as soon as it is read, against itself and against the Shubnikov table at its place:
// its numbers, labels, symbols and magnetic type are the table's, its lattice holds the cell
// edges and the centrings of the table's lattice letter, its counts agree with what they count,
// its general position holds the operators of its BNS operator list (time inversion included,
// modulo whole cell translations and the centrings), and that list holds the table's generators.
// An entry that fails refuses the file: "entry 4 (P-1) of magnetic_data.txt: the general position
// holds -x,-y,-z,-1 (line 119), the operator list -x,-y,-z,+1 (line 113)". After the last entry
// only blank lines may follow in the text file, and nothing in the byte stream.
//
// Storage. The database is held compactly: one flat vector per kind of item (operators, lattice
// vectors, Wyckoff sites, Wyckoff positions) and, per group, where its lists lie in them. Every
// accessor below takes the 1-based numbers that users see: group g = 1..1651 (the BNS
// position, so litvin2it[g - 1] is the group's row in the Shubnikov table), operator k, lattice
// vector j, Wyckoff site s and position p. A number outside its range gives a shared record of
// zeros and blanks (an empty list for the span accessors), never a read past the storage; so does
// every accessor while no database is loaded. Nothing is parsed after the load: the accessors
// read stored integers and texts.
//
// Example, the operators of group g in its BNS setting, modulo lattice translations:
//
//     for (const mag_operator_type& op : mag_ops(g)) {
//         const int_mat3& r = mag_group(g).hexagonal ? point_op_hex_matrix(op.point_op)
//                                                    : point_op_matrix(op.point_op);
//         // translation op.trans[i] / op.trans_denom, time inversion op.timeinv
//     }
//
// and its centring translations: mag_lattice_vectors(g) from the fourth vector on, each
// num[i] / denom (the first three are the cell's basis). mag_op_rotation(g, k) gives r directly.
//
// The counts of a group's operator list, Wyckoff sites and per-site positions, multiplicities
// and letters are kept per setting: ops_count, wyckoff_site_count, wyckoff_pos_count,
// wyckoff_mult and wyckoff_label give the BNS block's values (the ones that go with the BNS
// lists); the _og_ accessors give the OG block's values.
#pragma once

#include <zymbrel/groups/symbols.hpp>  // int_mat3: [row][column]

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

// ---- Sizes and capacities -------------------------------------------------------------------

inline constexpr int magnetic_group_total = 1651;     // groups in a database file
inline constexpr int magnetic_point_op_total = 48;    // non-hexagonal point operators
inline constexpr int magnetic_point_op_hex_total = 24;  // hexagonal point operators
inline constexpr int magnetic_max_ops = 96;            // operators per group and setting
inline constexpr int magnetic_max_lattice_vectors = 6;
inline constexpr int magnetic_max_wyckoff_sites = 27;
inline constexpr int magnetic_max_wyckoff_positions = 96;  // positions per site

// Field widths of the texts (a longer text in the file is cut to its field; the stored text has
// no trailing blanks).
inline constexpr std::size_t point_op_label_width = 8;
inline constexpr std::size_t point_op_xyz_width = 10;
inline constexpr std::size_t nlabel_width = 12;              // nlabel_bns, nlabel_og
inline constexpr std::size_t spacegroup_label_width = 14;    // BNS and OG symbols
inline constexpr std::size_t spacegroup_label_unified_width = 27;

// ---- Records --------------------------------------------------------------------------------

// A point operator of one of the two tables.
struct mag_point_op_type {
    std::string label;   // point_op_label, e.g. "4z"
    std::string xyz;     // point_op_xyz, e.g. "-y,x,z"
    int_mat3 matrix{};   // point_op_matrix, [row][column]
    bool operator==(const mag_point_op_type&) const = default;
};

// An operator of a group's operator list (ops_bns_* or ops_og_*).
struct mag_operator_type {
    int point_op = 0;               // number of its rotation in the group's point-operator table
    std::array<int, 3> trans{};     // translation numerators
    int trans_denom = 0;            // their common denominator (> 0 once loaded)
    int timeinv = 0;                // +1 or -1
    bool operator==(const mag_operator_type&) const = default;
};

// A lattice vector (lattice_bns_vectors / lattice_og_vectors): numerators over a denominator.
// Vectors 1..3 of the BNS list are the unit cell's basis, vectors 4 and beyond its centrings.
struct mag_lattice_vector_type {
    std::array<int, 3> num{};
    int denom = 0;
    bool operator==(const mag_lattice_vector_type&) const = default;
};

// A Wyckoff site: position count, multiplicity, letter and where its positions lie.
struct mag_wyckoff_site_type {
    int pos_count = 0;
    int mult = 0;
    char label = ' ';
    std::uint32_t first_position = 0;  // index of its first position in the positions vector
    bool operator==(const mag_wyckoff_site_type&) const = default;
};

// A Wyckoff position: constant part (numerators over a denominator), coordinate part and
// magnetic-moment part (wyckoff_*_fract, _fract_denom, _xyz, _mag).
struct mag_wyckoff_position_type {
    std::array<int, 3> fract{};
    int fract_denom = 0;
    int_mat3 xyz{};
    int_mat3 mag{};
    bool operator==(const mag_wyckoff_position_type&) const = default;
};

// Where one setting's lists of a group lie in the flat vectors.
struct mag_setting_lists_type {
    std::uint32_t first_op = 0, op_count = 0;
    std::uint32_t first_vector = 0, vector_count = 0;
    std::uint32_t first_site = 0, site_count = 0;
    bool operator==(const mag_setting_lists_type&) const = default;
};

// Names, type and transformation of a group, and where its lists lie.
struct mag_group_type {
    std::array<int, 2> nlabelparts_bns{};
    std::string nlabel_bns;                // "62.441"
    std::string spacegroup_label_unified;
    std::string spacegroup_label_bns;
    std::array<int, 3> nlabelparts_og{};
    std::string nlabel_og;                 // "62.8.509"
    std::string spacegroup_label_og;
    int magtype = 0;                       // 1..4
    int_mat3 bnsog_point_op{};             // type 4 only: BNS-to-OG transformation
    std::array<int, 3> bnsog_origin{};     // type 4 only: origin shift numerators
    int bnsog_origin_denom = 0;            // type 4 only: their denominator
    bool hexagonal = false;                // BNS family 143..194: operators use the hexagonal table
    mag_setting_lists_type bns, og;        // og is empty unless magtype is 4
    bool operator==(const mag_group_type&) const = default;
};

enum class mag_setting { bns, og };

// The whole database.
struct magnetic_dbase_type {
    std::vector<mag_point_op_type> point_ops;      // 48 once loaded
    std::vector<mag_point_op_type> point_ops_hex;  // 24 once loaded
    std::vector<mag_group_type> groups;            // 1651 once loaded, BNS order
    std::vector<mag_operator_type> ops;
    std::vector<mag_lattice_vector_type> vectors;
    std::vector<mag_wyckoff_site_type> sites;
    std::vector<mag_wyckoff_position_type> positions;
    bool operator==(const magnetic_dbase_type&) const = default;
};

// ---- State, allocation, loading -------------------------------------------------------------
//
// Concurrent use. A loaded database is one immutable object, shared by reference count.
//   - A read (read_magnetic_data, read_magnetic_binary, load_magnetic_dbase) builds a new object
//     aside while the database published before stays published and readable, and when the new
//     one is whole puts it in the old one's place in one step. So from the first load on a
//     database is published at every moment until something releases it: reading the file again
//     while one is published, however often, leaves no moment in which another thread finds none
//     and loads the file itself. While a read runs, the old and the new database are both in
//     memory. A read that fails after its file was opened (an exception that stops it included)
//     releases the database that was published when it opened the file (not one that another
//     thread published since).
//   - Releasing only unpublishes: a thread that pinned a database (magnetic_dbase_pin) keeps
//     reading that one, whole and unchanged, until its pin ends, and the memory goes when the
//     last holder lets go.
//   - acquire_magnetic_dbase reads the file only when no database is published. Threads that find
//     none at the same time wait for one load and all take its outcome: its database, or its
//     failure (null, with the load's message in their own err_zyml); none of them reads the file
//     again. A call made after that load has ended may load anew.
// So read_magnetic_data, read_magnetic_binary, load_magnetic_dbase, allocate_magnetic_dbase,
// deallocate_magnetic_dbase, release_magnetic_dbase, acquire_magnetic_dbase and
// magnetic_dbase_snapshot may be called from several threads at once, also while other threads
// read the database through the accessors (reads that run together each read the file, and the
// last to finish stays published). The accessors below read the database that this thread pins,
// and without a pin the one published at the moment of the call: the references they return stay
// valid while the pin lasts; without a pin only while no other thread releases or replaces the
// database. Work that reads the database through many accessor calls pins it first, and reads one
// database to its end whatever other threads read or release meanwhile. err_zyml is per thread.

// True while a database is published (after a successful read); acquire_magnetic_dbase reads the
// file only when it is false.
extern std::atomic<bool> magnetic_dbase_allocated;

// Publishes an empty database (and sets the flag) when none is; does nothing otherwise.
void allocate_magnetic_dbase();
// Unpublishes the database and sets the flag false; does nothing when none is published. The
// memory is given back once no pin holds the database any more.
void deallocate_magnetic_dbase();

// Reads "magnetic_data.txt". On success error_code is 0, the database read is published in place
// of the one before and the flag true. A failure before the file is open (no directory, no file,
// no regular file) leaves a database loaded earlier as it was; any later failure releases it.
// Messages name the file and the group or the point operator concerned. A read that an exception
// stops (memory running out, say) is a failure like the others, in the same place: its message
// names the exception ("Read_Magnetic_Data@SPACEG: the read stopped on an exception:
// std::bad_alloc").
void read_magnetic_data(std::optional<std::string_view> database_path = std::nullopt,
                        std::optional<std::string_view> env_var = std::nullopt);

// Reads "magnetic_data.bin": the same items as the text file, in the same order, as raw values
// (32-bit little-endian integers; texts of exactly their field width; matrices column by
// column). It allocates what it reads itself and checks it as the text reader does; the numbers
// of the point operators are read but not compared with their place.
void read_magnetic_binary(std::optional<std::string_view> database_path = std::nullopt,
                          std::optional<std::string_view> env_var = std::nullopt);

// A reference to one loaded database; it stays valid, and unchanged, while held.
using magnetic_dbase_ptr = std::shared_ptr<const magnetic_dbase_type>;

// The database published now; null when none is.
magnetic_dbase_ptr magnetic_dbase_snapshot();

// Unpublishes db (as deallocate_magnetic_dbase) when it is the one published now; does nothing
// when another one, or none, is.
void release_magnetic_dbase(const magnetic_dbase_ptr& db);

// read_magnetic_data, returning the database that this call read and published (even when
// another thread has published another one since); null, with err_zyml set, on a failure.
magnetic_dbase_ptr load_magnetic_dbase(std::optional<std::string_view> database_path = std::nullopt,
                                       std::optional<std::string_view> env_var = std::nullopt);

// The database to read: the one this thread pins, else the published one, else the one that
// read_magnetic_data(database_path) loads now. Threads that find none at the same time wait for
// one load (the first one's path) and take its outcome: its database, or null with a copy of the
// loading thread's error record in their own err_zyml when it fails; they do not read the file
// again. A call that starts after that load has ended finds a database or loads anew. However
// the load ends, an exception included, the threads waiting for it are woken with its outcome.
magnetic_dbase_ptr acquire_magnetic_dbase(std::optional<std::string_view> database_path = std::nullopt);

// Makes the accessors of this thread read the given database (an empty one for null) for the
// life of the object; the pin before it comes back at its end. Pins nest, as scopes do: a pin ends
// on the thread that started it, before every pin that this thread started before it. A pin that
// ends otherwise (one held by a pointer and reset while a later pin is in force, or destroyed on
// another thread) stops the program with a message on standard error naming the rule.
class magnetic_dbase_pin {
public:
    explicit magnetic_dbase_pin(magnetic_dbase_ptr db);
    ~magnetic_dbase_pin();
    magnetic_dbase_pin(const magnetic_dbase_pin&) = delete;
    magnetic_dbase_pin& operator=(const magnetic_dbase_pin&) = delete;
    const magnetic_dbase_ptr& get() const { return db_; }

private:
    magnetic_dbase_ptr db_;
    const magnetic_dbase_type* previous_view_;
    const magnetic_dbase_pin* previous_;
};

// The database that the accessors read now (empty when none is).
const magnetic_dbase_type& magnetic_dbase();

namespace detail {
// The database pinned on this thread (null when none), and the published one.
extern constinit thread_local const magnetic_dbase_type* mag_pinned;
extern std::atomic<const magnetic_dbase_type*> mag_published;
const magnetic_dbase_type& empty_mag_dbase();
inline const magnetic_dbase_type& mag_view() {
    if (const magnetic_dbase_type* p = mag_pinned) return *p;
    const magnetic_dbase_type* p = mag_published.load(std::memory_order_acquire);
    return p ? *p : empty_mag_dbase();
}
const mag_group_type& blank_mag_group();
const mag_point_op_type& blank_mag_point_op();
const mag_operator_type& blank_mag_operator();
const mag_lattice_vector_type& blank_mag_vector();
const mag_wyckoff_site_type& blank_mag_site();
const mag_wyckoff_position_type& blank_mag_position();
}  // namespace detail

// ---- Point-operator tables ------------------------------------------------------------------

// Non-hexagonal point operator n (1..48) and hexagonal point operator n (1..24).
inline const mag_point_op_type& point_op(int n) {
    const auto& v = detail::mag_view().point_ops;
    return n >= 1 && static_cast<std::size_t>(n) <= v.size() ? v[n - 1] : detail::blank_mag_point_op();
}
inline const mag_point_op_type& point_op_hex(int n) {
    const auto& v = detail::mag_view().point_ops_hex;
    return n >= 1 && static_cast<std::size_t>(n) <= v.size() ? v[n - 1] : detail::blank_mag_point_op();
}
inline const int_mat3& point_op_matrix(int n) { return point_op(n).matrix; }
inline const int_mat3& point_op_hex_matrix(int n) { return point_op_hex(n).matrix; }
inline std::string_view point_op_label(int n) { return point_op(n).label; }
inline std::string_view point_op_xyz(int n) { return point_op(n).xyz; }
inline std::string_view point_op_hex_label(int n) { return point_op_hex(n).label; }
inline std::string_view point_op_hex_xyz(int n) { return point_op_hex(n).xyz; }

// ---- Groups ---------------------------------------------------------------------------------

// Number of groups loaded (0 when none).
inline int magnetic_group_count() { return static_cast<int>(detail::mag_view().groups.size()); }

// Group g (1..1651).
inline const mag_group_type& mag_group(int g) {
    const auto& v = detail::mag_view().groups;
    return g >= 1 && static_cast<std::size_t>(g) <= v.size() ? v[g - 1] : detail::blank_mag_group();
}

inline std::string_view nlabel_bns(int g) { return mag_group(g).nlabel_bns; }
inline std::array<int, 2> nlabelparts_bns(int g) { return mag_group(g).nlabelparts_bns; }
inline std::string_view spacegroup_label_bns(int g) { return mag_group(g).spacegroup_label_bns; }
inline std::string_view spacegroup_label_unified(int g) { return mag_group(g).spacegroup_label_unified; }
inline std::string_view nlabel_og(int g) { return mag_group(g).nlabel_og; }
inline std::array<int, 3> nlabelparts_og(int g) { return mag_group(g).nlabelparts_og; }
inline std::string_view spacegroup_label_og(int g) { return mag_group(g).spacegroup_label_og; }
inline int magtype(int g) { return mag_group(g).magtype; }
inline const int_mat3& bnsog_point_op(int g) { return mag_group(g).bnsog_point_op; }
inline std::array<int, 3> bnsog_origin(int g) { return mag_group(g).bnsog_origin; }
inline int bnsog_origin_denom(int g) { return mag_group(g).bnsog_origin_denom; }

// ---- Lists of a group by setting (0-based spans: element k - 1 is item k) ---------------------

inline const mag_setting_lists_type& mag_lists(int g, mag_setting setting) {
    const mag_group_type& grp = mag_group(g);
    return setting == mag_setting::og ? grp.og : grp.bns;
}
inline std::span<const mag_operator_type> mag_ops(int g, mag_setting setting = mag_setting::bns) {
    const auto& l = mag_lists(g, setting);
    return std::span<const mag_operator_type>(detail::mag_view().ops).subspan(l.first_op, l.op_count);
}
inline std::span<const mag_lattice_vector_type> mag_lattice_vectors(int g, mag_setting setting = mag_setting::bns) {
    const auto& l = mag_lists(g, setting);
    return std::span<const mag_lattice_vector_type>(detail::mag_view().vectors).subspan(l.first_vector, l.vector_count);
}
inline std::span<const mag_wyckoff_site_type> mag_wyckoff_sites(int g, mag_setting setting = mag_setting::bns) {
    const auto& l = mag_lists(g, setting);
    return std::span<const mag_wyckoff_site_type>(detail::mag_view().sites).subspan(l.first_site, l.site_count);
}
// Positions of site s (1-based) of group g.
inline std::span<const mag_wyckoff_position_type> mag_wyckoff_positions(int g, int s,
                                                                        mag_setting setting = mag_setting::bns) {
    const auto sites = mag_wyckoff_sites(g, setting);
    if (s < 1 || static_cast<std::size_t>(s) > sites.size()) return {};
    const mag_wyckoff_site_type& site = sites[s - 1];
    return std::span<const mag_wyckoff_position_type>(detail::mag_view().positions)
        .subspan(site.first_position, static_cast<std::size_t>(site.pos_count));
}

// ---- Counts (BNS block) and their OG counterparts ---------------------------------------------

inline int ops_count(int g) { return static_cast<int>(mag_group(g).bns.op_count); }
inline int ops_og_count(int g) { return static_cast<int>(mag_group(g).og.op_count); }
inline int lattice_bns_vectors_count(int g) { return static_cast<int>(mag_group(g).bns.vector_count); }
inline int lattice_og_vectors_count(int g) { return static_cast<int>(mag_group(g).og.vector_count); }
inline int wyckoff_site_count(int g) { return static_cast<int>(mag_group(g).bns.site_count); }
inline int wyckoff_og_site_count(int g) { return static_cast<int>(mag_group(g).og.site_count); }

inline const mag_wyckoff_site_type& mag_wyckoff_site(int g, int s, mag_setting setting = mag_setting::bns) {
    const auto sites = mag_wyckoff_sites(g, setting);
    return s >= 1 && static_cast<std::size_t>(s) <= sites.size() ? sites[s - 1] : detail::blank_mag_site();
}
inline int wyckoff_pos_count(int g, int s) { return mag_wyckoff_site(g, s).pos_count; }
inline int wyckoff_mult(int g, int s) { return mag_wyckoff_site(g, s).mult; }
inline char wyckoff_label(int g, int s) { return mag_wyckoff_site(g, s).label; }
inline int wyckoff_og_pos_count(int g, int s) { return mag_wyckoff_site(g, s, mag_setting::og).pos_count; }
inline int wyckoff_og_mult(int g, int s) { return mag_wyckoff_site(g, s, mag_setting::og).mult; }
inline char wyckoff_og_label(int g, int s) { return mag_wyckoff_site(g, s, mag_setting::og).label; }

// ---- Single items by 1-based numbers --------------------------------------------------------

// Operator k of group g: point_op, trans, trans_denom, timeinv (ops_bns_* / ops_og_*).
inline const mag_operator_type& mag_op(int g, int k, mag_setting setting = mag_setting::bns) {
    const auto ops = mag_ops(g, setting);
    return k >= 1 && static_cast<std::size_t>(k) <= ops.size() ? ops[k - 1] : detail::blank_mag_operator();
}
inline const mag_operator_type& ops_bns(int g, int k) { return mag_op(g, k, mag_setting::bns); }
inline const mag_operator_type& ops_og(int g, int k) { return mag_op(g, k, mag_setting::og); }

// The rotation matrix of operator k of group g, from the hexagonal table for hexagonal groups
// and from the other table for the rest.
inline const int_mat3& mag_op_rotation(int g, int k, mag_setting setting = mag_setting::bns) {
    const int n = mag_op(g, k, setting).point_op;
    return mag_group(g).hexagonal ? point_op_hex_matrix(n) : point_op_matrix(n);
}

// Lattice vector j of group g (lattice_bns_vectors / lattice_og_vectors with their denominators).
inline const mag_lattice_vector_type& mag_lattice_vector(int g, int j, mag_setting setting = mag_setting::bns) {
    const auto v = mag_lattice_vectors(g, setting);
    return j >= 1 && static_cast<std::size_t>(j) <= v.size() ? v[j - 1] : detail::blank_mag_vector();
}
inline const mag_lattice_vector_type& lattice_bns_vector(int g, int j) { return mag_lattice_vector(g, j); }
inline const mag_lattice_vector_type& lattice_og_vector(int g, int j) {
    return mag_lattice_vector(g, j, mag_setting::og);
}

// Position p of site s of group g (wyckoff_bns_* / wyckoff_og_*).
inline const mag_wyckoff_position_type& mag_wyckoff_position(int g, int s, int p,
                                                             mag_setting setting = mag_setting::bns) {
    const auto pos = mag_wyckoff_positions(g, s, setting);
    return p >= 1 && static_cast<std::size_t>(p) <= pos.size() ? pos[p - 1] : detail::blank_mag_position();
}
inline const mag_wyckoff_position_type& wyckoff_bns_position(int g, int s, int p) {
    return mag_wyckoff_position(g, s, p);
}
inline const mag_wyckoff_position_type& wyckoff_og_position(int g, int s, int p) {
    return mag_wyckoff_position(g, s, p, mag_setting::og);
}

}  // namespace zyml
