// The words of a request line.
#include "request_parts.hpp"

#include <optional>
#include <vector>

#include <zymbrel/foundation/globaldeps.hpp>

#include <internal/foundation/control_bytes.hpp>
#include <internal/foundation/quoted_text.hpp>
#include <internal/foundation/trim.hpp>

#include "control_byte_refusal.hpp"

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

bool is_filled_text(const piece& p) { return p.kind == word::text && !is_blank(p.text); }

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

// The text of piece k when it is a text, trimmed; empty otherwise.
std::string_view text_at(const std::vector<piece>& pieces, std::size_t k) {
    return k < pieces.size() && pieces[k].kind == word::text ? trim(pieces[k].text) : std::string_view();
}

// A text of a message, cut after `longest` characters with "..." where it is longer.
std::string cut(std::string_view s, std::size_t longest) {
    if (s.size() <= longest) return std::string(s);
    return std::string(s.substr(0, longest)) + "...";
}

// The request in the order it is read, each word in a role it can have: the texts before "::"
// stay the group text, a text after it is the setting, the database keyword and "trn_to" follow.
// In a line without "::" the line up to "trn_to" is the group text as typed ("shub" and "sup"
// included), and a text after "trn_to" is the setting, or the group text when there was none.
// No such order (two settings, two different database keywords, no group text, or a setting or
// keyword that would need a "::" after a group text holding "shub" or "sup"): nothing.
std::optional<std::string> in_order(std::string_view line, const std::vector<piece>& pieces, const request_lead& lead) {
    bool has_colons = false;
    for (const piece& p : pieces) has_colons = has_colons || p.kind == word::colons;
    std::string group;
    std::vector<std::string_view> settings;
    std::string_view keyword;
    bool two_keywords = false;
    bool trn_to = false;
    bool word_in_group = false;
    const auto add_group = [&](std::string_view t) {
        t = trim(t);
        if (t.empty()) return;
        if (!group.empty()) group.push_back(' ');
        group.append(t);
    };
    const auto add_keyword = [&](std::string_view k) {
        if (keyword.empty())
            keyword = k;
        else if (keyword != k)
            two_keywords = true;
    };
    std::size_t k = 0;
    if (!has_colons) {
        // The group text as typed, up to the first "trn_to" (a line without "::" is refused only
        // for what follows it).
        while (k < pieces.size() && pieces[k].kind != word::trn_to) {
            word_in_group = word_in_group || is_keyword(pieces[k].kind);
            ++k;
        }
        add_group(span(line, pieces, 0, k));
    }
    // A leading keyword stands for its word after "::": it is not written again there, but
    // another database keyword typed after it leaves no order.
    const std::string_view lead_keyword = has_colons ? lead.keyword : std::string_view();
    bool before_colons = has_colons;
    for (; k < pieces.size(); ++k) {
        const piece& p = pieces[k];
        if (p.kind == word::colons) before_colons = false;
        if (is_keyword(p.kind)) add_keyword(p.text);
        if (p.kind == word::trn_to) trn_to = true;
        if (!is_filled_text(p)) continue;
        if (before_colons || (!has_colons && group.empty()))
            add_group(p.text);
        else
            settings.push_back(trim(p.text));
    }
    two_keywords = two_keywords || (!lead_keyword.empty() && !keyword.empty() && keyword != lead_keyword);
    const bool needs_colons = !settings.empty() || !keyword.empty() || !lead_keyword.empty();
    if (two_keywords || settings.size() > 1 || group.empty() || (needs_colons && word_in_group)) return std::nullopt;
    std::string s;
    if (!lead.typed.empty()) s.append(lead.typed).push_back(' ');
    s.append(cut(group, 20));
    if (needs_colons) s.append(" ::");
    if (!settings.empty()) s.append(" ").append(cut(settings.front(), 20));
    if (!keyword.empty()) s.append(" ").append(keyword);
    if (trn_to) s.append(" trn_to");
    return s;
}

bool refuse(std::string_view what, std::string_view line, const std::vector<piece>& pieces, const request_lead& lead) {
    std::string message = std::string(prefix) + std::string(what);
    if (const std::optional<std::string> order = in_order(line, pieces, lead)) message += "; write " + quoted(*order, 80);
    set_failure(message);
    return false;
}

std::string lost(std::string_view text) { return quoted(text, 20); }

std::string after_trn_to(std::string_view text) {
    return lost(text) + " after \"trn_to\" would be lost, as \"trn_to\" ends the request";
}

std::string database_of(std::string_view keyword) { return keyword == "sup" ? "superspace" : "magnetic"; }

}  // namespace

bool request_control_byte_refused(std::string_view line) { return refuse_control_byte(line, prefix); }

bool read_request_parts(std::string_view typed, request_parts& parts, const request_lead& lead) {
    parts = request_parts{};
    if (refuse_control_byte(typed, prefix)) return false;
    const std::string line = tabs_as_blanks(typed);
    const std::vector<piece> pieces = pieces_of(line);
    const auto no = [&](std::string_view what) { return refuse(what, line, pieces, lead); };

    std::size_t colons = pieces.size();
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i].kind == word::colons) {
            if (colons < pieces.size()) {
                const std::string_view after = text_at(pieces, i + 1);
                return no(after.empty() ? std::string("\"::\" stands twice, and one setting follows one \"::\"")
                                        : lost(after) + " after a second \"::\" would be lost, as one setting follows one \"::\"");
            }
            colons = i;
        }
    const bool has_colons = colons < pieces.size();

    // Before "::": the group text, which holds neither "trn_to" nor, in a line with "::", a keyword.
    std::size_t group_end = colons;  // the piece that ends the group text
    for (std::size_t i = 0; i < colons; ++i) {
        const piece& p = pieces[i];
        if (p.kind == word::trn_to && has_colons) return no(after_trn_to(span(line, pieces, i + 1)));
        if (is_keyword(p.kind) && has_colons) {
            const std::string_view setting = text_at(pieces, colons + 1);
            const std::string kw = quoted(p.text);
            return no(setting.empty() ? kw + " stands before \"::\" instead of after it"
                                      : "the setting " + lost(setting) + " would be lost, as " + kw + " stands before \"::\"");
        }
        if (p.kind == word::trn_to) {
            // A line without "::": nothing but blanks may follow "trn_to".
            const std::string_view after = span(line, pieces, i + 1);
            if (!after.empty()) return no(after_trn_to(after));
            parts.trn_to = true;
            group_end = i;
            break;
        }
    }
    parts.group_text = std::string(rtrim(std::string_view(line).substr(0, start_of(line, pieces, group_end))));
    if (!has_colons) {
        // A leading database keyword adds its word to the group text, where it names no database.
        if (!lead.keyword.empty() && parts.group_text.find(lead.keyword) == std::string::npos)
            parts.group_text.append("  ").append(lead.keyword);
        return true;
    }

    // After "::": the setting, then at most one keyword, then at most "trn_to", then blanks.
    enum class at { setting, keyword, trn_to } state = at::setting;
    std::string_view keyword;
    for (std::size_t i = colons + 1; i < pieces.size(); ++i) {
        const piece& p = pieces[i];
        const bool blank_text = p.kind == word::text && is_blank(p.text);
        if (state == at::trn_to && !blank_text) return no(after_trn_to(span(line, pieces, i)));
        if (state == at::keyword && !blank_text && p.kind != word::trn_to) {
            std::size_t end = i;
            while (end < pieces.size() && pieces[end].kind != word::trn_to) ++end;
            return no(lost(span(line, pieces, i, end)) + " after " + quoted(keyword) +
                      " would be lost, as only \"trn_to\" may follow it");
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
    if (!lead.keyword.empty() && !keyword.empty() && keyword != lead.keyword)
        return no(quoted(lead.typed) + " asks for the " + database_of(lead.keyword) + " database and " + quoted(keyword) +
                  " for the " + database_of(keyword) + " database, and a request reads one database");
    parts.keyword = std::string(keyword.empty() ? lead.keyword : keyword);
    return true;
}

}  // namespace zyml::detail
