// An exception that stops a database read, reported as every failure of the library is: in the
// error record of the thread, with error_code 1 and a message, never by throwing on.
#pragma once

#include <string_view>

namespace zyml::detail {

// Records the exception being handled (to be called in a catch block) as a failure: error_code 1
// and the message "<tag>: the read stopped on an exception: <what it says>", the tag naming the
// reader as its other messages do ("Read_Magnetic_Data@SPACEG"). Never throws: when even the
// message cannot be made, the record keeps error_code 1 with an empty message.
void record_exception(std::string_view tag) noexcept;

// Runs step, which returns true or, on a failure, false with the error record set, and returns
// what it returns; an exception that leaves step is recorded (record_exception) and gives false.
template <class Step>
bool exception_as_failure(std::string_view tag, Step&& step) {
    try {
        return step();
    } catch (...) {
        record_exception(tag);
        return false;
    }
}

}  // namespace zyml::detail
