#pragma once

namespace city {

class engine;

/// The windows of the clan competitions and their pages.
void register_clans_competitions_dialogs(engine& host);

} // namespace city
