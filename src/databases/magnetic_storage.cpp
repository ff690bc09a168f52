// The magnetic database in memory: its state, allocation and release.
#include <zymbrel/databases/magnetic_database.hpp>

namespace zyml {

bool magnetic_dbase_allocated = false;

namespace detail {

magnetic_dbase_type mag_dbase;

const mag_group_type& blank_mag_group() {
    static const mag_group_type blank{};
    return blank;
}
const mag_point_op_type& blank_mag_point_op() {
    static const mag_point_op_type blank{};
    return blank;
}
const mag_operator_type& blank_mag_operator() {
    static const mag_operator_type blank{};
    return blank;
}
const mag_lattice_vector_type& blank_mag_vector() {
    static const mag_lattice_vector_type blank{};
    return blank;
}
const mag_wyckoff_site_type& blank_mag_site() {
    static const mag_wyckoff_site_type blank{};
    return blank;
}
const mag_wyckoff_position_type& blank_mag_position() {
    static const mag_wyckoff_position_type blank{};
    return blank;
}

}  // namespace detail

void allocate_magnetic_dbase() {
    if (magnetic_dbase_allocated) return;
    detail::mag_dbase = magnetic_dbase_type{};
    magnetic_dbase_allocated = true;
}

void deallocate_magnetic_dbase() {
    if (!magnetic_dbase_allocated) return;
    // Swap with an empty database so that the memory is really given back.
    magnetic_dbase_type empty;
    std::swap(detail::mag_dbase, empty);
    magnetic_dbase_allocated = false;
}

const magnetic_dbase_type& magnetic_dbase() { return detail::mag_dbase; }

}  // namespace zyml
