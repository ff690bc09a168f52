// The e-glide rewriting of Hermann-Mauguin symbols and the magnetic point group of a BNS symbol.
#include <zymbrel/requests/symbol_conversions.hpp>

#include <zymbrel/foundation/strings.hpp>

#include <internal/foundation/trim.hpp>
#include "e_glide_symbols.hpp"

namespace zyml {

void transf_e_groups(std::string& str) {
    const std::string work = pack_string(u_case(str));
    const std::size_t e = work.find('E');
    if (e == std::string::npos) return;
    // 1-based positions, 0 when absent.
    auto pos = [](std::size_t p) { return p == std::string::npos ? 0 : static_cast<int>(p) + 1; };
    const int pos_e = pos(e);
    const int pos_2 = pos(work.find('2'));
    const int first_m = pos(work.find('M'));
    const int last_m = pos(work.rfind('M'));
    const char first = work.empty() ? ' ' : work[0];
    const char* replacement = nullptr;

    if (pos_2 > 0) {
        if (first_m > 0) {
            switch (first_m) {
                case 2: replacement = first == 'B' ? "B M A 2" : "C M 2 A"; break;
                case 3: replacement = first == 'A' ? "A B M 2" : "C 2 M B"; break;
                case 4: replacement = first == 'A' ? "A C 2 M" : "B 2 C M"; break;
                default: break;
            }
        } else {
            switch (pos_2) {
                case 2: replacement = first == 'B' ? "B 2 C B" : "C 2 C B"; break;
                case 3: replacement = first == 'A' ? "A C 2 A" : "C C 2 A"; break;
                case 4: replacement = first == 'A' ? "A B A 2" : "B B A 2"; break;
                default: break;
            }
        }
    } else if (first_m == 0) {
        switch (pos_e) {
            case 2: replacement = "A B A A"; break;
            case 3: replacement = "B B C B"; break;
            case 4: replacement = "C C C A"; break;
            default: break;
        }
    } else if (first_m != last_m) {
        switch (pos_e) {
            case 2: replacement = "A B M M"; break;
            case 3: replacement = "B M C M"; break;
            case 4: replacement = "C M M A"; break;
            default: break;
        }
    } else {
        switch (first_m) {
            case 2: replacement = first == 'C' ? "C M C A" : "B M A B"; break;
            // Group 64 in the ba-c setting: with or without an origin-choice suffix the symbol
            // names the table row "C C M B".
            case 3: replacement = first == 'C' ? "C C M B" : "A B M A"; break;
            default: break;
        }
    }
    if (replacement != nullptr) str = replacement;
}

std::string get_magpg_from_bns(std::string_view bns_symbol, int mag_type) {
    const std::string_view bns = detail::rtrim(bns_symbol);
    const std::size_t k = mag_type == 4 ? 3 : 1;  // first kept position, 0-based
    std::string result;
    if (bns.size() > k) {
        std::string work(bns);
        for (std::size_t i = k; i < bns.size(); ++i) {
            switch (bns[i]) {
                case 'a': case 'b': case 'c': case 'd': case 'e': case 'g': case 'n':
                    work[i] = 'm';
                    break;
                case '_':
                    work[i] = ' ';
                    if (i + 1 < work.size()) work[i + 1] = ' ';
                    break;
                default:
                    break;
            }
        }
        result = pack_string(std::string_view(work).substr(k));
    }
    if (mag_type == 4) result += "1'";
    return result;
}

}  // namespace zyml
