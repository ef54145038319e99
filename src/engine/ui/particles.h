#pragma once

#include "engine/ui/widget_look.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace city {

class layout_manager;

/// A particle description, as the text of a ".pex" file of the bundle.
class particle_source_pex {
public:
    /// Nothing for an empty text.
    static std::optional<particle_source_pex> create(std::string text);

    const std::string& text() const { return m_text; }

private:
    explicit particle_source_pex(std::string text) : m_text(std::move(text)) {}

    std::string m_text;
};

/// What one burst of particles plays: its source, for how long, and from where in its host.
struct particle_system_pex {
    explicit particle_system_pex(particle_source_pex from) : source(std::move(from)) {}

    struct emitter {
        vector2 position;
    };

    particle_source_pex source;
    double duration = 0; ///< Seconds; -1 for no end.
    emitter emmiter;
};

/// What a particle host draws: its entries, each a group of systems that play together, in the order in which they
/// were created, and how often they were started. Each play starts every system of every entry anew, and each runs
/// for its duration. `describe` lists the number of entries and of plays.
struct particle_host_look {
    std::vector<std::vector<particle_system_pex>> particle_entries;
    int particle_plays = 0;

    void describe(property_list& properties) const;
};

/// A weak handle to a "particle_soft_animation", which plays particle systems over its widget. A play is the
/// transcript line "particles play", with each system's duration and emitter.
class particle_host_widget : public widget {
public:
    using self = const particle_host_widget&;

    particle_host_widget() = default;
    /// A widget of another type gives a dead handle, and is a fault.
    explicit particle_host_widget(const widget& candidate);

    /// A new entry for the system; its number, from 0.
    int create_particle(const particle_system_pex& system) const;
    /// Adds a system to an entry: it plays with the others of the entry.
    self add_animation(int entry, const particle_system_pex& system) const;
    self play() const;
};

void register_particle_host(layout_manager& layouts);

} // namespace city
