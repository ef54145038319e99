#pragma once

#include "support/types.h"

namespace city::offers {

/// "start_individual_offer": starts the individual offer on the server. Registered when the manager loads.
void individual_offer_cmd_init();
void run_individual_offer_cmd(callback on_success, callback on_error);

} // namespace city::offers
