#pragma once

namespace city {
class engine;
}

namespace city::competitions::research {

/// The additional missions of the research competitions, their commands and windows, and the clover of luck.
void register_research(engine& host);

} // namespace city::competitions::research
