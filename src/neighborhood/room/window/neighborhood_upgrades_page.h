#pragma once

#include "neighborhood/records/neighborhood_dialogs.h"
#include "neighborhood/room/window/room_tab.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
class vorn_clans_buildsite_cycled;
}

namespace city::neighborhood {

class neighborhood_manager;

/// The upgrades tab of the room building window: members put clan materials from their storage into the building's
/// current stage, unit by unit or all at once. It heads the page with the strip of the building's stages, and while
/// the stage of a last-stage building waits to be unlocked it shows the unlock panel in place of the materials.
class neighborhood_upgrades_page final : public room_tab {
public:
    /// One material of the current stage, kept from one refresh to the next.
    struct material_record {
        const city::object_info* object_info = nullptr;
        amount quantity = 0;  ///< Units the stage requires.
        amount collected = 0; ///< Units put in so far.

        amount lacking() const { return quantity - collected; }
    };

    explicit neighborhood_upgrades_page(room_tab_host& host) : m_host(host) {}

    widget init(std::string_view tag) override;
    void update() override;
    void notify(const notification& event) override;
    /// The stage unlock panel follows a changed role.
    void update_role();
    /// A stage unlock request has ended; a building at another position is ignored.
    void try_reset_request_on_unlock_skin(const game_object* object);

    const std::vector<material_record>& materials() const { return m_materials; }
    const std::string& request_object() const { return m_request_object; }

private:
    // The materials.
    void set_stage_totals(const game_object& building);
    void check_requires(const game_object& building);
    void update_materials(const game_object& building);
    void fill_material_cell(int index, const widget& cell);
    void apply_one(const material_record& record);
    void update_dialog_applied_material();
    void show_build_resource_object() const;
    void show_object_required() const;
    void update_apply_all_button(const game_object& building);
    void on_apply_all_button_click();
    void on_unactive_apply_all_button_click();

    // The stages strip.
    void layout_stages(const game_object& building);
    void fill_stage_cell(int index, const widget& cell);
    void update_progress_arrow_image() const;
    void write_stage_counter(const game_object& building) const;

    // The stage unlock panel.
    void draw_unlock_panel(const game_object& building);
    void draw_request_widgets(const game_object& building, bool can_unlock);
    void arm_unlock_button(const game_object& building);

    room_tab_host& m_host;
    widget m_page;
    std::optional<std::string> m_page_tag;
    neighborhood_manager* m_manager = nullptr;
    std::string m_shown_type; ///< The building's type when the window opened.

    // The materials list.
    std::vector<material_record> m_materials;
    std::map<std::string, material_record> m_records;
    std::string m_request_object;
    bool m_next_stage_enough_resource = true;
    int m_exhausted_area = 0;

    // The stages strip.
    int m_init_skins_idx = -1;
    std::string m_init_replaces;
    bool m_strip_laid_out = false;
    int m_current_stage_idx = 0;
    std::vector<const object_info*> m_build_line;
    int m_skins_idx = 0;
    bool m_last_stage = false;
    std::string m_caption_name;
    amount m_collected_material = 0;
    amount m_required_material = 0;
    widget m_current_arrow_image;
    rectangle m_init_arrow_image_rect;
};

/// An arrow image sized to `count` of `total` of its full width; one whose total is 0 is empty.
void set_progress_widget(const widget& arrow, const rectangle& full, amount count, amount total);

} // namespace city::neighborhood
