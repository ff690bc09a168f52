// Shared state of the library: the error record and the debug switch.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zyml {

inline constexpr std::size_t error_message_length = 180;

struct error_state_type {
    bool error_flag = false;
    int error_code = 0;
    // The text of the last failure, at most 180 characters, trailing blanks removed.
    std::string message;
    int extra_line_count = 0;
    std::array<std::string, 5> extra_lines{};
};

// The error record through which every failure of the library travels. Each thread has its own:
// a routine reports into the record of the thread that called it, so that threads working at
// once never see each other's failures.
//
// The contract: no routine throws. A failure sets error_code 1 and the message (set_error also
// raises error_flag; some warnings leave it down). The routines that can fail clear the record
// on entry, so the record tells about the last such call; test error_code right after it. Those
// that do not are p1_constructor, multiply_symm_oper, write_spacegroup_info, write_spacegroup_bin,
// read_symtrans_code and write_symtrans_code, get_generators_from_hall, the routines of
// <zymbrel/analysis/rotations.hpp>, get_mp_matrix, get_mc_matrix and identify_shubnikov_group,
// and the readers of three-dimensional texts (read_fract, get_vec_from_fracstr,
// get_vec_from_string, get_mat_from_symb, get_transf, whose prefixes go before a message already
// there): clear it with clear_error() before calling them.
// Helpers that only report (the rational arithmetic, the text readers below them) set the
// record and never clear it: a caller sees a failure of any step of its own work.
inline thread_local error_state_type err_zyml;
// Switches on the progress printing of the group analysis.
extern bool zyml_debug;

void clear_error();
void set_error(int code, std::string_view text);
// A failure written directly into the record: error_code = 1 and message = text as it stands
// (leading blanks kept, trailing blanks dropped, cut at 180 characters); error_flag is left alone.
// Both write every control byte of the text visibly, as "\x" and two hexadecimal digits ("\x0a"
// for a line feed, "\x1b" for ESC), and so does every byte from 0x80 on that is no part of a
// valid UTF-8 character or belongs to a C1 control: a text quoted in a message never brings a raw
// control byte into it.
void set_failure(std::string_view text);
// A failure of several lines: each line with its control bytes written visibly, as set_failure
// writes them, but with its blanks kept at both ends (set_failure drops a text's trailing blanks);
// the lines joined by line feeds, the only ones a message holds; the whole cut at 180 characters,
// then the blanks and line feeds at its very end dropped. error_flag is left alone.
void set_failure_lines(std::initializer_list<std::string_view> lines);
void set_zyml_debug(bool flag);
bool directory_exists(std::string_view path);

}  // namespace zyml
