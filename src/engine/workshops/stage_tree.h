#pragma once

#include "engine/scene/scriptable_game_object.h"

#include <string>
#include <string_view>
#include <vector>

namespace city {

class engine;
struct vorn_quest;

/// What a stage tree's type names: the achievement whose quests are its stages, and the picture of each reached-stage
/// count ("stage_textures"; past its end, the type's image with "_" and the count).
struct stage_tree_info {
    explicit stage_tree_info(json_view source);

    std::string stages_achievement;
    std::vector<std::string> stage_textures;
};

/// An object that grows in stages, each a quest that the engine counts: its stage is the number of those quests that
/// are ready or completed, and its picture is that stage's. Its stage drawings are parts of its picture that a class
/// switches.
class city_stage_tree_base : public vorn_building_base {
public:
    /// In the achievement's order; none when the type names no achievement.
    std::vector<const vorn_quest*> get_stages_achievements() const;
    int current_stage() const;
    std::string get_texture_name_by_progress_index(int index) const;
    void reload_textures() const;
    /// Switches one named drawing of the object, and tells the device when it changes (`device_effects`).
    void set_drawing_enabled(std::string_view name, bool enabled) const;

    std::string get_image_path() override { return get_texture_name_by_progress_index(current_stage()); }
};

constexpr std::string_view stage_tree_kind = "city_stage_tree_base";

void register_stage_tree(engine& host);

} // namespace city
