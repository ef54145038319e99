#pragma once

#include "engine/ui/dialog.h"
#include "spaceport/chain_descriptor.h"

#include <string>
#include <string_view>
#include <vector>

namespace city {
struct mission_config;
struct object_info;
struct rocket_config;
} // namespace city

namespace city::spaceport {

/// The rocket and the mission that the missions dialog shows first; either may be empty.
struct missions_dlg_params {
    std::string rocket_name;
    std::string mission_name;
};

enum class mission_status { complete = 1, in_progress = 2, not_complete = 3 };

/// One rocket of a line, as the dialog shows it.
struct rocket_data {
    const object_info* info = nullptr;
    std::vector<const mission_config*> missions;
    std::vector<std::string> prototypes_parts;
};

struct rocket_line_data {
    std::string icon_name;
    std::vector<rocket_data> rockets;
};

/// The chain's rocket lines with the rockets that have their records, and where the dialog opens: the last line and
/// rocket that match the rocket, or the rocket of the mission, in that order of priority; 0 and 0 without a match.
struct missions_model {
    std::vector<rocket_line_data> lines;
    int target_tab = 0;  ///< From 0.
    int target_page = 0; ///< From 0.
};
missions_model fill_missions_data(const chain_config& config, std::string_view rocket_name, std::string_view mission);

/// Every part of the prototype stands finished on the field; a rocket without parts counts as built.
bool is_built_prototype(const rocket_data& rocket);
/// The first quest tag of the prototype that the first part belongs to; "" when there is none.
std::string get_prototype_quest_tag(const rocket_data& rocket);

/// What a mission cell shows as its reward: the first positive item in key order, else the unlock of its first
/// prototype.
struct reward_object {
    std::string type; ///< An item, "coins", or "unlock_prototype".
    amount value = 0;
    const object_info* prototype_object_info = nullptr;
};
reward_object choose_reward(const mission_config& mission);

/// The missions of every rocket line of the chain: a tab for each line, a page for each of its rockets, and on each
/// page the rocket's three missions, done, available or locked.
class missions_dlg final : public dialog, public missions_dlg_params {
public:
    explicit missions_dlg(const chain_descriptor* chain) : m_chain(*chain) {}

private:
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void create_page(std::string_view page_name, const widget& page_container) override;
    void on_show_play_sound() override;
    void on_close_play_sound() override;

    void init_spinboard();
    void init_tabs();
    void on_tab_click(int line);
    const rocket_line_data* active_line() const;
    widget create_mission_page(const widget& parent, int index, const rectangle& rect, const rocket_data& rocket) const;
    widget create_mission_cell(const widget& parent, const rectangle& rect, const mission_config& mission,
        mission_status status, const std::string& prototype_quest_tag) const;

    const chain_descriptor& m_chain;
    missions_model m_model;
    int m_active_tab = 1;
    std::string m_playing_loop;
};

} // namespace city::spaceport
