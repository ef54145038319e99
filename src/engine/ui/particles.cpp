/*
 * Stores groups of particle systems in a host control and counts how often they were started. The
 * widget handle changes that control, and `drawn` hands a copy of the groups and the count to
 * whatever draws them. Nothing here runs a particle: `play` only raises the count and writes the
 * trace lines.
 */
#include "engine/ui/particles.h"

#include "engine/log.h"
#include "engine/ui/internal/widget_control.h"
#include "engine/ui/layouts.h"
#include "support/text.h"

namespace city {
namespace {

/// The entries of systems that a host plays; a play starts them all, and each ends after its duration.
class particle_host_control final : public drawn_control<particle_host_look> {
public:
    std::vector<std::vector<particle_system_pex>> entries;
    int plays = 0;

    particle_host_look drawn() const override { return {.particle_entries = entries, .particle_plays = plays}; }
};

} // namespace

void particle_host_look::describe(property_list& properties) const
{
    properties.emplace_back("particle_entries", to_text(static_cast<int>(particle_entries.size())));
    properties.emplace_back("particle_plays", to_text(particle_plays));
}

std::optional<particle_source_pex> particle_source_pex::create(std::string text)
{
    // Text of nothing but white space counts as empty too, while accepted text is kept untrimmed.
    if (trimmed(text).empty())
        return std::nullopt;
    return particle_source_pex(std::move(text));
}

particle_host_widget::particle_host_widget(const widget& candidate)
    : widget(expect_control<particle_host_control>(candidate, "particle host"))
{
}

int particle_host_widget::create_particle(const particle_system_pex& system) const
{
    // Remains -1 if the change below is not carried out; `add_animation` ignores that number.
    int entry = -1;
    change_control<particle_host_control>(*this, [&](particle_host_control& host) {
        // The size before the push is the index of the new entry. Entries are only ever appended,
        // so a number once given stays valid.
        entry = static_cast<int>(host.entries.size());
        host.entries.push_back({system});
    });
    return entry;
}

particle_host_widget::self particle_host_widget::add_animation(int entry, const particle_system_pex& system) const
{
    return change_control<particle_host_control>(*this, [&](particle_host_control& host) {
        // The sign is tested before the cast, since a negative number would turn into a huge
        // index.
        if (entry >= 0 && entry < static_cast<int>(host.entries.size()))
            host.entries[static_cast<std::size_t>(entry)].push_back(system);
    });
}

particle_host_widget::self particle_host_widget::play() const
{
    return change_control<particle_host_control>(*this, [this](particle_host_control& host) {
        // A count rather than a flag lets two plays in a row be told apart.
        ++host.plays;
        for (const auto& entry : host.entries)
            for (const particle_system_pex& system : entry)
                trace("particles play {} duration={} emitter={},{}", tag(), to_text(system.duration),
                    to_text(system.emmiter.position.x), to_text(system.emmiter.position.y));
    });
}

void register_particle_host(layout_manager& layouts)
{
    layouts.add_widget_type<particle_host_control>("particle_soft_animation");
}

} // namespace city
