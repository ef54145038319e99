#pragma once

#include "engine/scene/action.h"
#include "support/geometry.h"
#include "ui_common/info_dlg_params.h"

#include <array>
#include <string_view>

namespace city {
struct chain_config;
}

namespace city::spaceport {

/// What tells the two chains apart. Every screen is written once and given the descriptor of its chain.
struct chain_descriptor {
    std::string_view mechanics;      ///< "spaceport" or "research_base".
    std::string_view config_section; ///< The configuration's member of "config".
    const chain_config* (*config)();
    std::string_view config_log_name; ///< How the logs name a missing configuration.

    /// The field object that shows the chain's missions.
    std::string_view research_center_tag;
    /// The dialog service that opens the missions dialog with a rocket and a mission.
    std::string_view show_mission_dlg_service;
    vorn_action show_mission_dlg_action;
    std::string_view research_center_bubble;
    std::string_view mission_dlg;
    /// The missions dialog plays the research centre's loop while it is open.
    bool mission_dlg_plays_center_loop = false;
    /// The missions dialog logs the rocket that it was opened for.
    bool mission_dlg_logs_rocket = false;

    std::string_view ready_for_build_image;
    std::string_view parts_for_more_than_one_image;
    std::string_view not_all_part_build_image;
    std::string_view standby_image_log_name;

    std::string_view utils_log_prefix; ///< Of the coins reward of a launch.
    std::string_view reward_info_dlg;  ///< The reward info window's module.
    std::string_view reward_info_missing_log;
    bool reward_info_logs_sorted = false;

    std::string_view info_title_key;
    std::string_view info_title;
    std::array<info_plate, 4> info_plates;

    std::string_view parts_factory_bubble;
    std::string_view parts_factory_locked_dlg;
    std::string_view parts_factory_upgrade;
    std::string_view parts_factory_upgrade_info;
    std::string_view parts_factory_upgrade_info_log_name;

    std::string_view launch_bubble;
    std::string_view prototype_bubble;
    std::string_view prototype_dlg;
    vorn_action prototype_dlg_action;
    std::string_view prototype_bubble_config_log; ///< How the prototype bubble names a missing configuration.
    /// The prototype window shows the mission plate's own picture.
    bool prototype_dlg_has_mission_plate = false;
    std::string_view mission_complete_dlg;
    std::string_view launch_tutorial_event;  ///< When a launch's result opens.
    std::string_view mission_complete_event; ///< For each mission that a launch accomplished.
    std::string_view mission_text_prefix;    ///< Of the result window's text keys.
    /// The result window shows the adviser and plays the pad's launch sample in place of the opening sound.
    bool result_has_adviser_and_sample = false;
    rectangle bubble_waiting_caption_rect_ipad;
    rectangle bubble_waiting_caption_rect_phone;

    std::string_view assembly_page;  ///< Also the page's log prefix and the start of its opening event.
    std::string_view assembly_event; ///< Its countdown, build and pick events are this followed by ":...".
    std::string_view parts_for_more_than_one_key;
    std::string_view need_more_parts_key;
    /// The caption of the finished rocket's notice; empty keeps the layout's.
    std::string_view assembled_caption_key;
    /// A part's sale keeps the assembly button inactive until it is answered.
    bool sale_locks_assembly_button = true;
    std::string_view assembly_bubble;
    std::string_view assembly_locked_dlg;
    std::string_view assembly_locked_dlg_layout;
};

const chain_descriptor& spaceport_chain();
const chain_descriptor& research_base_chain();
/// By the `config_name` of a chain object's info; null for an object of no chain.
const chain_descriptor* find_chain(std::string_view config_section);

} // namespace city::spaceport
