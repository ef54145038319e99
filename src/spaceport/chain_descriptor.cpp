/*
 * Holds the fixed data by which the spaceport and the research base differ, and finds a chain by
 * the name of its configuration section. Each chain is one constant built inside its own function
 * and handed out by reference, so callers asking for the same chain share one object. The screens
 * keep that reference and read names, flags and actions from it while they work. The configuration
 * itself is not stored: the config member holds a function, which the screens call when they need
 * it and whose result they test for null.
 */
#include "spaceport/chain_descriptor.h"

#include "engine/boosters/production_chain.h"
#include "engine/spaceport/chain_objects.h"

namespace city::spaceport {

// The static is built on the first call and lives until the program ends, which lets a bubble or
// dialog keep a plain reference to it. The language guards the first initialisation, so two
// threads calling at once still get one object.
const chain_descriptor& spaceport_chain()
{
    // Designated initialisers must follow the order in which the struct declares its members. A
    // member left out takes its default or a zero value: sale_locks_assembly_button would become
    // true, a text empty, and config a null pointer, which the screens call without a test. The
    // texts are views that own nothing, so they must come from literals or constants that last as
    // long as the static; a view of a temporary string would dangle.
    static const chain_descriptor chain{
        .mechanics = "spaceport",
        .config_section = spaceport_config::section,
        .config = get_spaceport_config,
        .config_log_name = "spaceport_config",
        .research_center_tag = "space_research_center",
        .show_mission_dlg_service = "show_spaceships_mission_dlg",
        .show_mission_dlg_action = action_show_spaceships_mission_dlg,
        .research_center_bubble = "space_research_center_bubble",
        .mission_dlg = "space_mission_dlg",
        .mission_dlg_plays_center_loop = false,
        .mission_dlg_logs_rocket = true,
        .ready_for_build_image = "rocket_loading_status_construction",
        .parts_for_more_than_one_image = "rocket_loading_status_no_construction",
        .not_all_part_build_image = "status_standby",
        .standby_image_log_name = "get_rocket_assembly_standby_status_image",
        .utils_log_prefix = "[get_contract_coins_reward]",
        .reward_info_dlg = "space_mission_reward_info_dlg",
        .reward_info_missing_log = "[space_mission_info_dlg] error: rewards is nil !",
        .reward_info_logs_sorted = true,
        .info_title_key = "*CitySpaceportInfoCaption",
        .info_title = "Space port",
        .info_plates = {{
            {"*CitySpaceportInfoCell0", "Build spaceship factories", "space_info_1"},
            {"*CitySpaceportInfoCell1", "Build and launch rockets", "space_info_2"},
            {"*CitySpaceportInfoCell2", "Complete missions", "space_info_3"},
            {"*CitySpaceportInfoCell3", "Conquer space!", "space_info_4"},
        }},
        .parts_factory_bubble = "spaceships_parts_factory_bubble",
        .parts_factory_locked_dlg = "spaceships_parts_factory_locked_dlg",
        .parts_factory_upgrade = "spaceships_parts_factory_upgrade",
        .parts_factory_upgrade_info = "spaceships_parts_factory_upgrade_info",
        .parts_factory_upgrade_info_log_name = "spaceships_parts_upgrade_info",
        .launch_bubble = "spaceport_bubble",
        .prototype_bubble = "spacecraft_prototype_bubble",
        .prototype_dlg = "spacecraft_prototype_dlg",
        .prototype_dlg_action = action_show_spacecraft_prototype_dlg,
        .prototype_bubble_config_log = "spaceport_config",
        .prototype_dlg_has_mission_plate = false,
        .mission_complete_dlg = space_mission_complete_dlg_name,
        .launch_tutorial_event = "cargo_rocket_launching_pad:launch_rocket",
        .mission_complete_event = "spaceport_launching_pad:start_spaceport_mission",
        .mission_text_prefix = "*CitySpaceport",
        .result_has_adviser_and_sample = false,
        .bubble_waiting_caption_rect_ipad = {3, 35, 269, 36},
        .bubble_waiting_caption_rect_phone = {3, 28, 192, 24},
        .assembly_page = "spaceport_rocket_assembly_page",
        .assembly_event = "cargo_rocket_assembly_factory",
        .parts_for_more_than_one_key = "*CitySpacePortPartsForMoreThanOne_",
        .need_more_parts_key = "*CitySpacePortNeedMorePartsName_",
        .assembled_caption_key = "",
        .sale_locks_assembly_button = true,
        .assembly_bubble = "space_rocket_assembly_bubble",
        .assembly_locked_dlg = "space_rocket_assembly_factory_locked_dlg",
        .assembly_locked_dlg_layout = "space_rocket_assembly_factory_locked_dlg",
    };
    return chain;
}

// Some pairs of fields are equal in one chain and differ in the other, so they cannot be merged.
// Here config_log_name is "research_base_config" while prototype_bubble_config_log is
// "research_config", though both are "spaceport_config" for the spaceport. The reverse holds for
// the upgrade info window and its log name, which differ for the spaceport alone.
const chain_descriptor& research_base_chain()
{
    // The six flags are the opposite of the spaceport's, so code that reads one takes a different
    // branch for each chain. Changing a flag here leaves the spaceport's screens as they are.
    static const chain_descriptor chain{
        .mechanics = "research_base",
        .config_section = research_base_config::section,
        .config = get_research_base_config,
        .config_log_name = "research_base_config",
        .research_center_tag = "research_center",
        .show_mission_dlg_service = "show_research_mission_dlg",
        .show_mission_dlg_action = action_show_research_mission_dlg,
        .research_center_bubble = "research_research_science_center_bubble",
        .mission_dlg = "research_mission_dlg",
        .mission_dlg_plays_center_loop = true,
        .mission_dlg_logs_rocket = false,
        .ready_for_build_image = "tech_loading_status_construction",
        .parts_for_more_than_one_image = "tech_loading_status_no_construction",
        .not_all_part_build_image = "status_standby",
        .standby_image_log_name = "get_research_assembly_standby_status_image",
        .utils_log_prefix = "[research_base_utils:get_contract_coins_reward]",
        .reward_info_dlg = "research_mission_reward_info_dlg",
        .reward_info_missing_log = "[research_mission_reward_info_dlg] error: rewards is nil !",
        .reward_info_logs_sorted = false,
        .info_title_key = "*CityResearchBaseInfoCaption",
        .info_title = "Research base",
        .info_plates = {{
            {"*CityResearchBaseInfoCell0", "Build factories scientific equipment", "research_base_info_1"},
            {"*CityResearchBaseInfoCell1", "Collect and submit equipment to the expedition", "research_base_info_2"},
            {"*CityResearchBaseInfoCell2", "Complete missions", "research_base_info_3"},
            {"*CityResearchBaseInfoCell3", "Develop science and learn about the world!", "research_base_info_4"},
        }},
        .parts_factory_bubble = "research_parts_factory_bubble",
        .parts_factory_locked_dlg = "research_parts_factory_locked_dlg",
        .parts_factory_upgrade = "research_parts_factory_upgrade",
        .parts_factory_upgrade_info = "research_parts_factory_upgrade_info",
        .parts_factory_upgrade_info_log_name = "research_parts_factory_upgrade_info",
        .launch_bubble = "research_launching_bubble",
        .prototype_bubble = "research_prototype_bubble",
        .prototype_dlg = "research_prototype_dlg",
        .prototype_dlg_action = action_show_research_prototype_dlg,
        .prototype_bubble_config_log = "research_config",
        .prototype_dlg_has_mission_plate = true,
        .mission_complete_dlg = research_mission_complete_dlg_name,
        .launch_tutorial_event = "atmospheric_sounders_launching_pad:launch_rocket",
        .mission_complete_event = "research_launching_pad:start_research_mission",
        .mission_text_prefix = "*CityResearch",
        .result_has_adviser_and_sample = true,
        .bubble_waiting_caption_rect_ipad = {5, 35, 265, 36},
        .bubble_waiting_caption_rect_phone = {4, 28, 192, 24},
        .assembly_page = "research_assembly_page",
        .assembly_event = "atmospheric_sounders_assembly_factory",
        .parts_for_more_than_one_key = "*CityResearchBaseForMoreThanOne_",
        .need_more_parts_key = "*CityResearchBaseNeedMorePartsName_",
        .assembled_caption_key = "*CityResearchBaseEquipmentBuilt",
        .sale_locks_assembly_button = false,
        .assembly_bubble = "research_assembly_bubble",
        .assembly_locked_dlg = "research_assembly_factory_locked_dlg",
        .assembly_locked_dlg_layout = "research_assembly_factory_locked_dlg",
    };
    return chain;
}

// Compares the text of the name with the two sections and returns the address of a shared static,
// which the caller must not delete. The bubbles and dialogs dereference the pointer in their
// constructors, so the null of an unknown name has to be caught before a screen is made.
const chain_descriptor* find_chain(std::string_view config_section)
{
    if (config_section == spaceport_config::section)
        return &spaceport_chain();
    // A further chain would need its own test here, since a section that is not compared yields
    // null.
    return config_section == research_base_config::section ? &research_base_chain() : nullptr;
}

} // namespace city::spaceport
