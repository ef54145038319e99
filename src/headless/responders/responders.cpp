#include "headless/responders/responders.h"

namespace city::headless {

void add_responders([[maybe_unused]] fake_server& server) {}

} // namespace city::headless
