#pragma once

#include <string_view>

/// The location's two downloadable samples.
namespace city::new_year::new_year_2019_sounds {

/// True when the sample played; one outside the map plays nothing.
bool play_sample(std::string_view name);
/// Starts the download of each sample that is not on the device yet.
void precache_samples();

} // namespace city::new_year::new_year_2019_sounds
