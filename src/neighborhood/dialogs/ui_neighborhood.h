#pragma once

#include "engine/ui/dialog.h"
#include "neighborhood/dialogs/neighborhood_clan_page.h"
#include "neighborhood/dialogs/neighborhood_levels_page.h"
#include "neighborhood/dialogs/neighborhood_search_page.h"
#include "neighborhood/records/neighborhood_dialogs.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city::neighborhood {
class clans_competitions_service;
}

namespace city::neighborhood::dialogs {

/// The player's main clan window: a start page for a player in no clan, the clan page of the viewed clan, the ladder
/// of clan levels and the clan search, behind tab buttons. A second one, opened from a search result on another clan,
/// shows that clan for joining.
class ui_neighborhood final : public dialog, public ui_neighborhood_params, public neighborhood_window {
public:
    enum class page_kind { start, levels, search, clan };

    /// A page of the window; its tab button is "tab_widget_" and its index.
    struct page {
        page_kind kind;
        int index = 0;
        std::string_view resource_name;
        std::string title; ///< Empty for a page that shares its button's title.
        widget content;
    };

    void update_dlg() override { refresh(false); }
    void show_clans_changed() override { refresh(true); }
    void ui_search_neighborhood() override;

    // What the pages use.
    void lock_interface(bool lock);
    bool is_lock_interface() const override { return m_neighborhood_lock; }
    void add_fake_modal_widget(const widget& popup) { m_modal_widget = popup; }
    void reset_modal_widgets() { m_modal_widget = {}; }
    void on_tab_action(page_kind kind);
    void update_tabs_visibility();
    void update_dlg_on_create_or_join_complete();
    void open_create_dialog();

    bool is_valid() const { return *m_is_valid; }
    /// What a callback that may come after the window has closed asks first.
    std::function<bool()> validity_test() const
    {
        return [flag = m_is_valid] { return *flag; };
    }
    /// The recorded tab button at that position.
    widget tab_button_widget(std::optional<int> position);
    bool is_second_viewing_dlg() const { return m_second_viewing_dlg; }
    bool is_version_2() const;
    bool is_page_shown(page_kind kind) const;
    neighborhood::neighborhood_manager& manager() const { return *m_manager; }
    page* find_page(page_kind kind);
    /// 1-based, in the page list of the layout in force.
    std::optional<int> position_of(page_kind kind) const;
    std::optional<page_kind> active_tab() const;

    neighborhood_clan_page& clan_page() { return m_clan_page; }

private:
    /// A tab button, recorded for the first page that uses it.
    struct tab_button {
        widget widget_btn;
        rectangle rect_original;
        widget pressed_image;
        widget not_pressed_image;
        widget title_label;
    };

    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void end_dialog() override;
    void notify_callback(const notification& event) override;
    void on_timer(millis tick) override;
    void handle_touch(const touch_event& touch) override;

    /// `keeps_place`: the member table and the results stay where the player has scrolled them.
    void refresh(bool keeps_place);
    bool find_other_main_window() const;
    void build_page_list();
    void init_tabs();
    void init_start_page();
    void init_common_top_button();
    void press_button(int index, bool pressed);
    tab_button* button_at(std::optional<int> position);
    void resize_button(tab_button& button, std::string_view template_tag);
    void restrict_tabs();

    neighborhood::neighborhood_manager* m_manager = nullptr;
    clans_competitions_service* m_competitions = nullptr;
    std::vector<page> m_pages;
    std::optional<std::size_t> m_active_tab;
    std::optional<int> m_active_tab_index;
    std::map<int, tab_button> m_tabs_btn_config;                   ///< By position.
    std::map<int, std::pair<widget, widget>> m_tab_widget_buttons; ///< By index: pressed, not pressed.
    bool m_second_viewing_dlg = false;
    bool m_neighborhood_lock = false;
    std::shared_ptr<bool> m_is_valid = std::make_shared<bool>(false);
    bool m_show_common_top_button = false;
    widget m_modal_widget;

    neighborhood_clan_page m_clan_page{*this};
    neighborhood_search_page m_search_page{*this};
    neighborhood_levels_page m_levels_page{*this};
};

} // namespace city::neighborhood::dialogs
