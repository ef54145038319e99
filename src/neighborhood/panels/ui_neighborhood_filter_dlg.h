/*
 * Declares the dialog that edits clan search filters, with its limits, its working state and the
 * two repeat timers behind its arrows. The inherited parameters carry the search in and out, while
 * m_search holds the edits in between.
 */
#pragma once

#include "engine/ui/dialog.h"
#include "neighborhood/panels/neighborhood_hold_repeat.h"
#include "neighborhood/panels/neighborhood_panel_dialogs.h"

#include <string>
#include <string_view>
#include <vector>

namespace city::neighborhood::panels {

/// Narrows the clan search of the clan window: country, access type, member counts, minimum level and friends'
/// clans only. It edits a copy, and Search hands a copy back; it starts no search.
class ui_neighborhood_filter_dlg final : public dialog, public ui_neighborhood_filter_params {
public:
    static constexpr int minimum_players_limit = 1;
    // Range given to the hold for a level arrow, from which the step grows; it is not a level
    // limit.
    static constexpr int level_arrow_range = 300;
    static constexpr millis repeat_delay = 100;
    static constexpr millis slow_device_repeat_delay = 300;

private:
    /// One entry of the access-type list.
    struct type_row {
        // Value stored as the search's access type, not the row's position in the list.
        int index;
        std::string text;
    };

    void on_init_dialog() override;
    void on_timer(millis tick) override;
    void handle_touch(const touch_event& touch) override;

    void wire_arrows();
    void press(hold_repeat& hold, std::string_view arrow);
    void release(hold_repeat& hold);
    void repeat(std::string_view arrow, int counter);

    void on_min_dec_pressed();
    void on_min_inc_pressed();
    void on_max_dec_pressed();
    void on_max_inc_pressed();
    void on_min_level_dec_pressed(int step = 1);
    void on_min_level_inc_pressed(int step = 1);
    void update_min_users_widgets() const;
    void update_max_users_widgets() const;
    void update_min_level_widgets() const;
    void update_counters() const;
    void show_arrows(std::string_view counter, bool down, bool up) const;

    void draw_country();
    void draw_clan_type() const;
    void on_change_language(const std::string& value, int index);
    void on_change_type(const neighborhood_type_entry& entry);
    void on_country_pressed(const widget& anchor);
    void on_type_pressed(const widget& anchor);
    void place_picker(const widget& picker, std::string_view place_tag) const;

    void on_reset_button();
    void on_search_pressed();

    search_params m_search;
    // True once initialisation has found the manager and copied the search; reset does nothing
    // before that.
    bool m_has_search = false;
    // "All" first, then the manager's countries.
    std::vector<std::string> m_lang_table;
    // Position in m_lang_table counted from 1.
    int m_country_id = 1;
    std::vector<type_row> m_types_table;
    int m_max_users = 0;
    int m_required_level = 0;
    // Highest value the minimum level can be raised to.
    int m_search_max_of_min_level = 0;
    millis m_device_delta = repeat_delay;
    neighborhood::neighborhood_manager* m_manager = nullptr;
    // The callbacks capture this, so the holds are bound to this very object; a copied or moved
    // dialog would still have them call the old one.
    hold_repeat m_sum_button{repeat_delay, [this](std::string_view arrow, int counter) { repeat(arrow, counter); }};
    hold_repeat m_minus_button{repeat_delay, [this](std::string_view arrow, int counter) { repeat(arrow, counter); }};
    // Kept so that handle_touch can pass touches to the open picker.
    widget m_country_picker;
    widget m_type_picker;
};

} // namespace city::neighborhood::panels
