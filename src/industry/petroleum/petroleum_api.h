#pragma once

#include "support/types.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace city {
class game_object;
}

namespace city::industry {

/// The stage tags of the pumping station and of a pipeline part, stage n at position n - 1.
extern const std::array<std::string_view, 3> petroleum_pumping_station_stage_quest_tag_vector;
extern const std::array<std::string_view, 3> pipeline_stage_quest_tag_vector;

/// A pipeline part that carries no stage tag on a complete pipeline.
constexpr int untagged_pipeline_stage = 100;

/// How far the pumping station and the pipeline are built. Each window computes on a fresh record whenever it builds
/// its view, so that a station or a pipeline improved meanwhile shows its new stage. Computed again, a record keeps
/// what the computation does not find: the station stage stays when no tag matches, and on a complete pipeline the
/// lowest stage only falls.
struct petroleum_stages {
    void get_petrolium_station_pipeline_stage(const game_object& station);

    /// Both stand at their last stage.
    bool is_complete() const;

    int pumping_object_current_stage = 0;
    /// 0 while the pipeline is not complete.
    int low_pipeline_stage = untagged_pipeline_stage;
    std::vector<std::string> petroleum_pumping_station_stage_type_name_vector;
    std::vector<std::string> pipeline_stage_type_name_vector;
};

constexpr int petroleum_stage_count = 3;

/// Leads the player to the next pipeline part that lacks the stage tag, or to one that a quest still waits for.
void improve_pipeline(std::string_view quest_tag);
/// Leads the player to the first pipeline part at that stage ("stage0") that can be improved; none, nothing happens.
void build_pipeline(std::string_view stage);

/// The rate at which the station pumps, in units a second: its own, or the pipeline's where that is lower. 0 when
/// either is no number.
double get_pumping_throughput(const game_object& station);

game_object* get_petroleum_pumping_station();
game_object* get_petroleum_drilling_station();

/// Closes every modal window and moves the map to the object.
void focus_object(const game_object& object);

} // namespace city::industry
