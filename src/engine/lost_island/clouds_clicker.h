#pragma once

#include "engine/model/game_object.h"

#include <cstdint>
#include <string>

namespace city {

class engine;

/// The object types that can show a cloud of the clouds clicker: the object info's flag `clouds_enabled`.
struct clouds_clicker_info {
    explicit clouds_clicker_info(json_view source)
        : clouds_enabled(source["clouds_enabled"].flag()), bubble_offset(source["bubble_offset"].point())
    {
    }

    bool clouds_enabled = false;
    /// Where the cloud's bubble stands from the object.
    vector2 bubble_offset;
};

bool is_clouds_clicker(const object_info& info);

/// What a clicker object keeps of the cloud that it shows; saved with the object, so that a reload shows the same
/// clouds.
struct clouds_clicker_state : object_facet<clouds_clicker_state> {
    void parse(game_object& object, const state_node& node) override;
    void store(const game_object& object, state_node& node) const override;

    /// The slot of the cloud shown; negative while it shows none.
    std::int64_t cloud_index = -1;
    /// The version under which that cloud was made.
    std::string cloud_ver;
    /// Which of the room's captions the cloud shows, from 1; 0 or below before one is chosen.
    std::int64_t cloud_text_index = 0;
};

/// Gives every clicker object its cloud record.
void register_clouds_clicker_state(engine& host);

} // namespace city
