#pragma once

namespace city {
class engine;
}

namespace city::chest_bank {

/// The chest bank: its manager as the mechanics "chest_bank", its command, its cell and its windows.
void register_chest_bank(engine& host);

} // namespace city::chest_bank
