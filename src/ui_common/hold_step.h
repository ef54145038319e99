#pragma once

namespace city {

/// The step of an accelerated press-and-hold repeat, `counter` being the number of this repeat in the hold (1 for the
/// first): one unit for the first four, then a growing share of the range's width, at least one unit.
int get_iter_step(int counter, int range);

} // namespace city
