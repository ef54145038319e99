/*
 * Declares the one call that registers the contest's classes, windows and commands.
 */
#pragma once

namespace city {
class engine;
}

namespace city::competitions::contest {

void register_contest(engine& host);

} // namespace city::competitions::contest
