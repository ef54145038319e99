#pragma once

namespace city {

class engine;

/// The loading screen, the language choice, the consent window and the bundle downloader.
void register_startup(engine& host);

} // namespace city
