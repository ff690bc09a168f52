// The words of a request line.
#include "request_parts.hpp"

#include <vector>

#include <zymbrel/foundation/globaldeps.hpp>

#include <internal/foundation/control_bytes.hpp>
#include <internal/foundation/trim.hpp>

#include "control_byte_refusal.hpp"
#include <internal/foundation/quoted_text.hpp>

namespace zyml::detail {

namespace {

enum class word { text, colons, shub, sup, trn_to };

struct piece {
    word kind;
    std::string_view text;
};

constexpr std::string_view prefix = "Request not read: ";

// The line cut into texts and the words "::", "shub", "sup" and "trn_to", in order.
std::vector<piece> pieces_of(std::string_view line) {
    static constexpr std::pair<std::string_view, word> words[] = {
        {"::", word::colons}, {"shub", word::shub}, {"sup", word::sup}, {"trn_to", word::trn_to}};
    std::vector<piece> out;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        const std::pair<std::string_view, word>* found = nullptr;
        for (const auto& w : words)
            if (line.substr(i, w.first.size()) == w.first) {
                found = &w;
                break;
            }
        if (found == nullptr) {
            ++i;
            continue;
        }
        if (i > start) out.push_back({word::text, line.substr(start, i - start)});
        out.push_back({found->second, line.substr(i, found->first.size())});
        i += found->first.size();
        start = i;
    }
    if (line.size() > start) out.push_back({word::text, line.substr(start)});
    return out;
}

bool is_keyword(word w) { return w == word::shub || w == word::sup; }

// The position in the line where piece k begins; the end of the line for k past the last piece.
std::size_t start_of(std::string_view line, const std::vector<piece>& pieces, std::size_t k) {
    return k < pieces.size() ? static_cast<std::size_t>(pieces[k].text.data() - line.data()) : line.size();
}

// The line from the start of piece `from` to the start of piece `to` (its end by default), trimmed.
std::string_view span(std::string_view line, const std::vector<piece>& pieces, std::size_t from,
                      std::size_t to = std::string_view::npos) {
    const std::size_t begin = start_of(line, pieces, from);
    return trim(line.substr(begin, start_of(line, pieces, to) - begin));
}

// A text of a message, cut after `longest` characters with "..." where it is longer.
std::string cut(std::string_view s, std::size_t longest) {
    if (s.size() <= longest) return std::string(s);
    return std::string(s.substr(0, longest)) + "...";
}

// The request in the order it is read: the group text (the texts before "::", or before
// "trn_to" in a line without "::"), "::", the first setting typed after it, the keyword and
// "trn_to".
std::string in_order(const std::vector<piece>& pieces) {
    bool has_colons = false;
    for (const piece& p : pieces) has_colons = has_colons || p.kind == word::colons;
    const word group_end = has_colons ? word::colons : word::trn_to;
    std::string group;
    std::string_view setting;
    std::string_view keyword;
    bool trn_to = false;
    bool in_group = true;
    for (const piece& p : pieces) {
        if (p.kind == group_end) in_group = false;
        if (p.kind == word::text && !is_blank(p.text)) {
            if (in_group) {
                if (!group.empty()) group.push_back(' ');
                group.append(trim(p.text));
            } else if (setting.empty()) {
                setting = trim(p.text);
            }
        }
        if (is_keyword(p.kind) && keyword.empty()) keyword = p.text;
        if (p.kind == word::trn_to) trn_to = true;
    }
    std::string s = cut(group, 20);
    if (!setting.empty() || !keyword.empty()) s.append(" ::");
    if (!setting.empty()) s.append(" ").append(cut(setting, 20));
    if (!keyword.empty()) s.append(" ").append(keyword);
    if (trn_to) s.append(" trn_to");
    return s;
}

bool refuse(std::string_view what, const std::vector<piece>& pieces) {
    set_failure(std::string(prefix) + std::string(what) + "; write " + quoted(in_order(pieces), 80));
    return false;
}

std::string lost(std::string_view text) { return quoted(text, 20); }

std::string after_trn_to(std::string_view text) {
    return lost(text) + " after \"trn_to\" would be lost, as \"trn_to\" ends the request";
}

}  // namespace

bool read_request_parts(std::string_view typed, request_parts& parts) {
    parts = request_parts{};
    if (refuse_control_byte(typed, prefix)) return false;
    const std::string line = tabs_as_blanks(typed);
    const std::vector<piece> pieces = pieces_of(line);

    std::size_t colons = pieces.size();
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i].kind == word::colons) {
            if (colons < pieces.size()) {
                const std::string_view after = span(line, pieces, i + 1);
                return refuse(after.empty() ? std::string("\"::\" stands twice, and one setting follows one \"::\"")
                                            : lost(after) +
                                                  " after a second \"::\" would be lost, as one setting follows one \"::\"",
                              pieces);
            }
            colons = i;
        }
    const bool has_colons = colons < pieces.size();

    // Before "::": the group text, which holds neither "trn_to" nor, in a line with "::", a keyword.
    std::size_t group_end = colons;  // the piece that ends the group text
    for (std::size_t i = 0; i < colons; ++i) {
        const piece& p = pieces[i];
        if (p.kind == word::trn_to && has_colons)
            return refuse(after_trn_to(span(line, pieces, i + 1)), pieces);
        if (is_keyword(p.kind) && has_colons) {
            const std::string_view setting = span(line, pieces, colons + 1);
            const std::string kw = quoted(p.text);
            return refuse(setting.empty() ? kw + " stands before \"::\" instead of after it"
                                          : "the setting " + lost(setting) + " would be lost, as " + kw +
                                                " stands before \"::\"",
                          pieces);
        }
        if (p.kind == word::trn_to) {
            // A line without "::": nothing but blanks may follow "trn_to".
            const std::string_view after = span(line, pieces, i + 1);
            if (!after.empty())
                return refuse(after_trn_to(after), pieces);
            parts.trn_to = true;
            group_end = i;
            break;
        }
    }
    parts.group_text = std::string(rtrim(std::string_view(line).substr(0, start_of(line, pieces, group_end))));
    parts.colons = has_colons;
    if (!has_colons) return true;

    // After "::": the setting, then at most one keyword, then at most "trn_to", then blanks.
    enum class at { setting, keyword, trn_to } state = at::setting;
    std::string_view keyword;
    for (std::size_t i = colons + 1; i < pieces.size(); ++i) {
        const piece& p = pieces[i];
        const bool blank_text = p.kind == word::text && is_blank(p.text);
        if (state == at::trn_to && !blank_text)
            return refuse(after_trn_to(span(line, pieces, i)), pieces);
        if (state == at::keyword && !blank_text && p.kind != word::trn_to) {
            std::size_t end = i;
            while (end < pieces.size() && pieces[end].kind != word::trn_to) ++end;
            return refuse(lost(span(line, pieces, i, end)) + " after " + quoted(keyword) +
                              " would be lost, as only \"trn_to\" may follow it",
                          pieces);
        }
        if (p.kind == word::text) {
            if (state == at::setting) parts.setting = std::string(trim(p.text));
        } else if (is_keyword(p.kind)) {
            keyword = p.text;
            state = at::keyword;
        } else if (p.kind == word::trn_to) {
            parts.trn_to = true;
            state = at::trn_to;
        }
    }
    parts.keyword = std::string(keyword);
    return true;
}

}  // namespace zyml::detail
