#pragma once

namespace city {
class engine;
}

namespace city::neighborhood {

/// The emblem model and the clan's own windows: the main clan window with its pages, the create and edit window,
/// the emblem editor and the confirmation.
void register_dialogs(engine& host);

} // namespace city::neighborhood
