#pragma once

namespace city {
class engine;

/// The clan panel, the member table with its tooltip, the window of another clan, the search filter with its
/// pickers, the invitations of friends and the clan's small windows.
void register_panels(engine& host);

} // namespace city
