// Small builders shared by the analysis tests.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include <zymbrel/analysis/analysis.hpp>
#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/groups.hpp>
#include <zymbrel/hall/hall.hpp>
#include <zymbrel/rational/rational.hpp>
#include <zymbrel/tables/spacegroups.hpp>

namespace zyml_test {

using namespace zyml;

inline symm_oper_type op(const std::string& s) { return get_op_from_symb(s); }

// The 4 x 4 augmented matrix of an operator symbol (the routines read its leading 3 x 3 block).
inline rational_matrix mat(const std::string& s) { return op(s).mat; }

inline std::vector<symm_oper_type> ops_of(std::initializer_list<const char*> list) {
    std::vector<symm_oper_type> v;
    for (const char* s : list) v.push_back(op(s));
    return v;
}

// A group closed from a generator list ("x,y,z;-x,-y,z" ...); fails the test when it cannot be built.
inline spg_type group(const std::string& gens) {
    spg_type g;
    clear_error();
    spaceg_constructor_str(gens, g);
    EXPECT_EQ(err_zyml.error_code, 0) << gens << ": " << err_zyml.message;
    return g;
}

// A group from a Hall symbol.
inline spg_type hall_group(const std::string& hall) {
    std::vector<std::string> gen;
    int ngen = 0;
    clear_error();
    get_generators_from_hall(hall, gen, ngen);
    EXPECT_EQ(err_zyml.error_code, 0) << hall << ": " << err_zyml.message;
    spg_type g;
    spaceg_constructor_genv(gen, g);
    EXPECT_EQ(err_zyml.error_code, 0) << hall << ": " << err_zyml.message;
    return g;
}

// A record holding a bare operator list (not necessarily a group), acentric and primitive.
inline spg_type raw_list(const std::vector<symm_oper_type>& ops) {
    spg_type g;
    g.d = 4;
    g.multip = static_cast<int>(ops.size());
    g.op = ops;
    g.centred = 1;
    g.anti_centred = 1;
    g.num_centrings = 0;
    g.num_anti_translations = 0;
    return g;
}

inline rational r(std::int64_t n, std::int64_t d = 1) { return rational{n, d}; }

inline rational_vector ivec(std::initializer_list<std::int64_t> v) { return rational_vector::from_ints(v); }

inline std::vector<std::int64_t> ints(std::span<const rational> v) {
    std::vector<std::int64_t> out;
    for (const rational& x : v) {
        EXPECT_EQ(x.denominator, 1);
        out.push_back(x.numerator);
    }
    return out;
}

// A pending failure that a routine must not clear.
inline void plant_error() {
    clear_error();
    set_failure("earlier failure");
}
inline bool planted_error_survives() {
    return err_zyml.error_code == 1 && err_zyml.message == "earlier failure";
}

}  // namespace zyml_test
