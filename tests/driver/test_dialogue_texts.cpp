// The fixed texts of the dialogue: example block, coset line and processor-time lines.
#include "driver_test_util.hpp"


namespace {

using namespace zyml::kestrum;

TEST(DialogueTexts, ExampleBlock) {
    const std::string block = example_block();
    ASSERT_EQ(block.rfind("\n => Examples of input to the next question:\n\n", 0), 0u);
    std::vector<std::size_t> lengths;
    std::istringstream in(block.substr(std::string("\n => Examples of input to the next question:\n\n").size()));
    std::string line;
    while (std::getline(in, line)) lengths.push_back(line.size());
    // std::getline drops the line break, so these are widths without it, and the newline that
    // closes the block adds no fourteenth entry. A character added to or lost from any example
    // line changes its number here.
    const std::vector<std::size_t> expected = {88, 87, 89, 84, 108, 103, 120, 76, 85, 88, 78, 88, 88};
    EXPECT_EQ(lengths, expected);
    EXPECT_EQ(block.back(), '\n');
    EXPECT_NE(block.find("<-- Shubnikov group given in unified notation in non-stardard setting\n"), std::string::npos);
    EXPECT_NE(block.find("a non-standard giving the inverse tranformation\n"), std::string::npos);
}

TEST(DialogueTexts, CosetLine) {
    // The number in brackets is the count of representatives plus one for H itself: one
    // representative gives 2, right-aligned in three columns.
    EXPECT_EQ(coset_line("Pnma", "P2_1/c", {"-x+1/2,-y,z+1/2"}),
              "\n  Coset decomposition of  G: Pnma(  2) =  H(P2_1/c)  + {-x+1/2,-y,z+1/2} H\n\n");
    // The blanks after Pnma are dropped before the bracket, and three representatives give 3 + 1 =
    // 4.
    EXPECT_EQ(coset_line("Pnma  ", "P-1", {"-x,y,z", "x,-y,z", "x,y,-z"}),
              "\n  Coset decomposition of  G: Pnma(  4) =  H(P-1)  + {-x,y,z} H + {x,-y,z} H + {x,y,-z} H\n\n");
    // Blank symbols leave nothing between their neighbours.
    EXPECT_EQ(coset_line("", "", {"-x,-y,-z"}), "\n  Coset decomposition of  G: (  2) =  H()  + {-x,-y,-z} H\n\n");
    // An index beyond 999 fills its field with asterisks.
    const std::vector<std::string_view> many(1000, "x,y,z");
    // A thousand representatives give 1001, four digits for a field of three. The first 35
    // characters end with the asterisks, so the list after them is not compared.
    EXPECT_EQ(coset_line("G", "H", many).substr(0, 35), "\n  Coset decomposition of  G: G(***");
}

TEST(DialogueTexts, TimeLines) {
    EXPECT_EQ(request_time_line(0.25f), "CPU_TIME for this calculation:        0.250 seconds\n");
    // 75.5 s is one whole minute and 15.5 s over. No hours are split off, so 3600 s below stays 60
    // minutes.
    EXPECT_EQ(total_time_line(75.5f), "\nTotal CPU_TIME for this calculation:      1 minutes and       15.500 seconds\n");
    EXPECT_EQ(total_time_line(0.0f), "\nTotal CPU_TIME for this calculation:      0 minutes and        0.000 seconds\n");
    EXPECT_EQ(total_time_line(3600.0f), "\nTotal CPU_TIME for this calculation:     60 minutes and        0.000 seconds\n");
}

}  // namespace
