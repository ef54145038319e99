#pragma once

/// What the marketplace's windows share besides the shared library's widget functions.
namespace city::marketplace {

/// The three steps of the marketplace: buy, sell, promote.
void show_marketplace_info_dlg();

} // namespace city::marketplace
