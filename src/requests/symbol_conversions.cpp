// The e-glide rewriting of Hermann-Mauguin symbols and the magnetic point group of a BNS symbol.
#include <zymbrel/requests/symbol_conversions.hpp>

#include <algorithm>
#include <string_view>

#include <zymbrel/foundation/strings.hpp>

#include <internal/foundation/trim.hpp>
#include "e_glide_symbols.hpp"

namespace zyml {

namespace {

// The e-glide symbols of the International Tables (upper case, without blanks) and the older
// symbol under which the settings table lists the setting each one names. "Cmme", "Aemm" and
// "Bmem" (group 67) and "Ccce", "Aeaa" and "Bbeb" (group 68) each stand for two settings; they
// name the first of them.
struct e_glide_symbol {
    std::string_view e_form;
    std::string_view table_symbol;
};
constexpr e_glide_symbol e_glide_symbols[] = {
    // group 39
    {"AEM2", "A B M 2"}, {"BME2", "B M A 2"}, {"B2EM", "B 2 C M"},
    {"C2ME", "C 2 M B"}, {"CM2E", "C M 2 A"}, {"AE2M", "A C 2 M"},
    // group 41
    {"AEA2", "A B A 2"}, {"BBE2", "B B A 2"}, {"B2EB", "B 2 C B"},
    {"C2CE", "C 2 C B"}, {"CC2E", "C C 2 A"}, {"AE2A", "A C 2 A"},
    // group 64
    {"CMCE", "C M C A"}, {"CCME", "C C M B"}, {"AEMA", "A B M A"},
    {"AEAM", "A C A M"}, {"BBEM", "B B C M"}, {"BMEB", "B M A B"},
    // group 67
    {"CMME", "C M M A"}, {"AEMM", "A B M M"}, {"BMEM", "B M C M"},
    // group 68
    {"CCCE", "C C C A"}, {"AEAA", "A B A A"}, {"BBEB", "B B C B"},
};

}  // namespace

void transf_e_groups(std::string& str) {
    // A prime makes the text a magnetic symbol, which is never rewritten.
    if (str.find('\'') != std::string::npos) return;
    const std::string work = pack_string(u_case(str));
    // The symbol and its suffix (":1", ":R", ...), which the older symbol keeps.
    const std::size_t colon = std::min(work.find(':'), work.size());
    const std::string_view symbol = std::string_view(work).substr(0, colon);
    const std::string_view suffix = std::string_view(work).substr(colon);
    for (const e_glide_symbol& e : e_glide_symbols) {
        if (symbol != e.e_form) continue;
        std::string rewritten(e.table_symbol);
        rewritten.append(suffix);
        str = std::move(rewritten);
        return;
    }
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
