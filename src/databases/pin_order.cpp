// The stop of a pin that ends out of order.
#include "pin_order.hpp"

#include <cstdio>
#include <cstdlib>

namespace zyml::detail {

void pin_ended_out_of_order(const char* kind) {
    std::fprintf(stderr,
                 "zymbrel: a %s ended while a pin started after it on its thread was still in force, or on "
                 "another thread than the one that started it: pins must end in the reverse order of their "
                 "start, on their own thread (pins nest, as scopes do)\n",
                 kind);
    std::fflush(stderr);
    std::abort();
}

}  // namespace zyml::detail
