// Reading the BNS and OG number labels of the magnetic groups.
#include "number_label.hpp"

#include <zymbrel/tables/spgr_symbols.hpp>

#include <internal/foundation/trim.hpp>

namespace zyml::detail {

int number_before_point(std::string_view label) {
    const std::string_view number = trim(label.substr(0, label.find('.')));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) return 0;
    int value = 0;
    return read_free_int(number, value) ? value : 0;  // fails only beyond 32 bits
}

}  // namespace zyml::detail
