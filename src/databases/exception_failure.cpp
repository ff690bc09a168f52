// The failure recorded for an exception that stops a database read.
#include "exception_failure.hpp"

#include <zymbrel/foundation/globaldeps.hpp>

#include <exception>
#include <string>

namespace zyml::detail {

void record_exception(std::string_view tag) noexcept {
    err_zyml.error_code = 1;
    try {
        std::string what = "an exception of an unknown type";
        try {
            throw;
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        set_failure(std::string(tag) + ": the read stopped on an exception: " + what);
    } catch (...) {
        // No memory even for the message: the failure stands without one.
        err_zyml.message.clear();
    }
}

}  // namespace zyml::detail
