#pragma once

#include "engine/scene/metro_style_dlg.h"
#include "engine/scene/sound_map.h"
#include "neighborhood/records/neighborhood_dialogs.h"
#include "neighborhood/room/window/room_tab.h"

#include <memory>
#include <string>
#include <string_view>

namespace city::neighborhood {

class neighborhood_upgrades_page;

/// The window of a building of the clan room, with at most two tabs: the orders of an order house ("build") and the
/// upgrades of a building that has a next stage ("apply"). The page to open first is the parameters' `mode`.
class city_clans_metro_style_dlg_module final : public dialog,
                                                public metro_style_params,
                                                public room_tab_host,
                                                public room_building_window {
public:
    city_clans_metro_style_dlg_module();
    ~city_clans_metro_style_dlg_module() override;

    game_object* object() const override;
    void set_object(const game_object& object) override;
    window dialog() const override { return host(); }
    const hosted_module& owner() const override { return *this; }
    void update_dialog() override;
    void set_tab_caption(std::string_view page_name, std::string_view caption) override;
    void lock_content() override;
    void unlock_content() override;
    bool is_lock_interface() const override { return m_is_dialog_locked; }
    void update_role() override;
    void try_reset_request_on_unlock_skin(game_object& object) override;

    /// Takes the lock only when it is free and `lock` is true; every other call releases it.
    void lock_interface(bool lock);

private:
    struct page {
        std::string_view name;
        int index;
        bool hidden = false;
        widget view;
    };

    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void create_page(std::string_view page_name, const widget& page_container) override;
    void notify_callback(const notification& event) override;
    void on_timer(millis tick) override;
    void end_dialog() override;
    void handle_touch(const touch_event& touch) override;
    void on_show_play_sound() override;
    void on_close_play_sound() override;

    bool decide_tabs(const game_object& building);
    std::string orders_caption(const game_object& building) const;
    void hide_missing_tab(const page& tab);

    page m_build{"build", 0};
    page m_apply{"apply", 1};
    std::unique_ptr<room_tab> m_orders;
    std::unique_ptr<neighborhood_upgrades_page> m_upgrades;
    bool m_is_dialog_locked = false;
    millis m_tick_threshold = 0;
    /// The order houses' music, asked by its name while the window is shown.
    std::unique_ptr<sound_map> m_sounds;
    std::string m_sound_loop;
};

} // namespace city::neighborhood
