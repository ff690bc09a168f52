// What keeps the operators of a database entry from being taken as a group, named: the message of
// a refused entry says why its operators could not be multiplied, not always that their numbers
// are too large.
#include "dbrequest_test_util.hpp"

#include <internal/requests/database_request_frame.hpp>

using namespace zyml;

namespace {

// Three operators of order 4, the identity and two pure translations, that make no group.
spg_type three_translations() {
    spg_type g;
    allocate_spacegroup(4, 3, g);
    g.op[1].mat(1, 4) = make_rational(1, 2);
    g.op[2].mat(2, 4) = make_rational(1, 2);
    return g;
}

}  // namespace

TEST(DbaseEntryFault, TheCauseOfOperatorsThatCannotBeMultiplied) {
    struct case_t {
        const char* name;
        void (*damage)(spg_type&);
        const char* fault;
    };
    const case_t cases[] = {
        {"no operator", [](spg_type& g) { g.multip = 0; }, "it lists no operator"},
        {"mixed orders", [](spg_type& g) { allocate_op(5, g.op[2]); }, "operators 1 and 3 are of different orders, 4 and 5"},
        {"no square matrix", [](spg_type& g) { g.op[1].mat = rational_matrix(4, 3); },
         "operator 2 is a 4 x 3 matrix, not an augmented one"},
        {"zero denominator", [](spg_type& g) { g.op[2].mat(2, 4) = rational{1, 0}; }, "operator 3 has a zero denominator"},
        // Three translations over large primes: their common denominator leaves 64 bits.
        {"numbers too large",
         [](spg_type& g) {
             g.op[0].mat(1, 4) = make_rational(1, 2147483647);
             g.op[1].mat(1, 4) = make_rational(1, 2147483629);
             g.op[2].mat(1, 4) = make_rational(1, 2147483587);
         },
         "its operators hold numbers too large to be multiplied exactly"},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        spg_type g = three_translations();
        EXPECT_EQ(detail::group_fault(g, "xyz", false), "the product of operators 2 and 3, x+1/2,y+1/2,z, is not in the list");
        c.damage(g);
        EXPECT_EQ(detail::group_fault(g, "xyz", false), c.fault);
    }
}
