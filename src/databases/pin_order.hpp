// The rule of the database pins: the pins of a thread end in the reverse order of their start, on
// the thread that started them, as scopes do.
#pragma once

namespace zyml::detail {

// Stops the program: writes to standard error that a pin of the given kind ("magnetic_dbase_pin")
// ended out of order, naming the rule, and aborts. Reading on would use a database that the
// thread's pins no longer hold.
[[noreturn]] void pin_ended_out_of_order(const char* kind);

}  // namespace zyml::detail
