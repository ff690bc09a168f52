// Generators of a group chosen by its Laue class.
#include "analysis_test_util.hpp"

using namespace zyml_test;

namespace {

std::vector<std::string> generators(const std::string& laue, const spg_type& g, bool* ok = nullptr) {
    std::array<symm_oper_type, 3> gens;
    // The count starts at -1 so that a call that leaves it unset yields an empty list, since the
    // loop below then runs zero times.
    int n = -1;
    const bool done = get_generators_l(laue, g.multip, g.op, gens, n);
    if (ok) *ok = done;
    std::vector<std::string> out;
    // Just the first n slots of the fixed array of three are turned into texts, as the slots past
    // the count carry no result.
    for (int i = 0; i < n; ++i) out.push_back(string_from_op(gens[static_cast<std::size_t>(i)]));
    return out;
}

using texts = std::vector<std::string>;

}  // namespace

TEST(LaueGenerators, ByLaueClass) {
    struct row {
        const char* laue;
        const char* gens;
        texts want;
    };
    // The wanted texts follow the order in which the generators are chosen, which need not be that
    // of the input. The mirrors x,y,-z and -x,y,z give their product, the twofold axis -x,y,-z,
    // first and then x,y,-z. The cubic rows put the twofold or fourfold operator before z,x,y, and
    // an inversion comes last. Blanks after the class name are accepted, as the last row shows.
    const row rows[] = {
        {"-1", "-x,-y,-z", {"-x,-y,-z,+1"}},
        {"-1", "x,y,z", {"x,y,z,+1"}},
        {"2/m", "-x,y,-z;-x,-y,-z", {"-x,y,-z,+1", "-x,-y,-z,+1"}},
        {"2/m", "x,y+1/2,-z", {"x,y+1/2,-z,+1"}},
        {"mmm", "-x,-y,z;-x,y,-z", {"-x,-y,z,+1", "-x,y,-z,+1"}},
        {"mmm", "-x,y,-z;-x,-y,z", {"-x,y,-z,+1", "-x,-y,z,+1"}},
        {"mmm", "x,y,-z;-x,y,z", {"-x,y,-z,+1", "x,y,-z,+1"}},
        {"mmm", "-x,-y,z;-x,y,-z;-x,-y,-z", {"-x,-y,z,+1", "-x,y,-z,+1", "-x,-y,-z,+1"}},
        {"4/m", "-y,x,z;-x,-y,-z", {"-y,x,z,+1", "-x,-y,-z,+1"}},
        {"4/m", "y,-x,-z", {"y,-x,-z,+1"}},
        {"4/mmm", "-y,x,z;x,-y,-z", {"-y,x,z,+1", "x,-y,-z,+1"}},
        {"4/mmm", "-y,x,z;-x,y,z", {"-y,x,z,+1", "-x,y,z,+1"}},
        {"-3", "-y,x-y,z;-x,-y,-z", {"-y,x-y,z,+1", "-x,-y,-z,+1"}},
        {"-3m", "-y,x-y,z;y,x,-z", {"-y,x-y,z,+1", "y,x,-z,+1"}},
        {"-3m", "-y,x-y,z;-y,-x,-z", {"-y,x-y,z,+1", "-y,-x,-z,+1"}},
        {"-3", "-y,x-y,z", {"-y,x-y,z,+1"}},
        {"6/mmm", "x-y,x,z;y,x,-z", {"x-y,x,z,+1", "-y,-x,-z,+1"}},
        {"6/m", "x-y,x,z;-x,-y,-z", {"x-y,x,z,+1", "-x,-y,-z,+1"}},
        {"m-3", "z,x,y;-x,-y,z;-x,y,-z", {"-x,-y,z,+1", "z,x,y,+1"}},
        {"m-3m", "z,x,y;-y,x,z;-x,-y,-z", {"-y,x,z,+1", "z,x,y,+1", "-x,-y,-z,+1"}},
        {"m-3m  ", "z,x,y;y,-x,-z", {"y,-x,-z,+1", "z,x,y,+1"}},
    };
    for (const row& c : rows) {
        // The flag starts at the opposite of the expected result, so a flag that is not written
        // fails the check.
        bool ok = false;
        EXPECT_EQ(generators(c.laue, group(c.gens), &ok), c.want) << c.laue << " " << c.gens;
        EXPECT_TRUE(ok);
        EXPECT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    }
}

TEST(LaueGenerators, Failures) {
    // This group does belong to 2/m, so the spelling of the class alone causes the failures: a
    // leading blank, a capital letter, an inner blank and an empty text.
    const spg_type mono = group("-x,y,-z;-x,-y,-z");
    for (const char* laue : {" 2/m", "2/M", "6/m m", ""}) {
        bool ok = true;
        EXPECT_TRUE(generators(laue, mono, &ok).empty()) << laue;
        EXPECT_FALSE(ok);
        EXPECT_EQ(err_zyml.message, "Get_Generators@SPACEG: Unknown Laue class");
    }
    // The list lacks what the class asks for first: no generator, and no inversion behind nothing.
    const spg_type mono_a = group("x,-y,-z;-x,-y,-z");
    // The group holds x,y,z, x,-y,-z, -x,-y,-z and -x,y,z. It has no threefold or fourfold axis
    // and no twofold axis along y or z, yet it does have an inversion, which must not be returned
    // alone.
    for (const char* laue : {"4/m", "mmm", "m-3m", "-3", "6/mmm"}) {
        bool ok = true;
        EXPECT_TRUE(generators(laue, mono_a, &ok).empty()) << laue;
        EXPECT_FALSE(ok);
        EXPECT_EQ(err_zyml.message, "Get_Generators@SPACEG: The operators do not hold the generators of the Laue class");
    }
    std::array<symm_oper_type, 3> gens;
    // A count other than zero shows that the failing call resets it.
    int n = 5;
    // The group has four operators, so a count of 9 must be refused.
    EXPECT_FALSE(get_generators_l("2/m", 9, mono.op, gens, n));
    EXPECT_EQ(n, 0);
    // A pending failure is cleared on entry.
    plant_error();
    EXPECT_TRUE(get_generators_l("2/m", mono.multip, mono.op, gens, n));
    EXPECT_EQ(err_zyml.error_code, 0);
}
