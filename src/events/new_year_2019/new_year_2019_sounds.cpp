/*
 * Plays and preloads the location's samples from one table that pairs the name a caller uses with
 * the sample behind it, so both functions work on the same set.
 */
#include "events/new_year_2019/new_year_2019_sounds.h"

#include "core/sound/remote_music_player.h"
#include "engine/engine.h"
#include "engine/platform/resources.h"

namespace city::new_year::new_year_2019_sounds {
namespace {

using remote_music_player::association;

constexpr association sounds[] = {
    {"toy_attachment_v2", "ny2019/toy_attachment_v3"},
    {"sending_order", "ny2019/sending_order_v3"},
};

} // namespace

bool play_sample(std::string_view name)
{
    return remote_music_player::play_sample_association_impl(name, sounds);
}

void precache_samples()
{
    for (const association& sound : sounds) {
        // "toy_attachment_v2" is fetched here as "music/ny2019/toy_attachment_v3". A null or ready
        // resource is skipped.
        vorn_resource* resource =
            framework().resources_mgr().get_resource(resource_type_mp3, fmt::format("music/{}", sound.sample));
        if (resource && !resource->ready)
            resource->touch();
    }
}

} // namespace city::new_year::new_year_2019_sounds
