#include "app/host_commands.h"

// The sanitizers ask for these: stop a runaway allocation, and show the stack for every finding. The checks run two
// games at a time in each of many parallel tests, so the freed memory held back to catch a late use is kept small.
// A write played again long after the call that first made it (a change from outside, beneath a refusal) must not
// reach into that call's returned frame: the locals of a returned function stay poisoned, wherever the stack stands.
extern "C" const char* __asan_default_options()
{
    return "max_allocation_size_mb=1024:handle_abort=1:quarantine_size_mb=64:detect_stack_use_after_return=1";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}

int main(int argc, char** argv)
{
    return city::run_city_host(argc, argv);
}
