#pragma once

namespace city::offers {

/// "starter_action_pack_start": starts the starter pack on the server. Registered when the manager loads.
void starter_pack_cmd_init();
void run_starter_pack_cmd();

} // namespace city::offers
