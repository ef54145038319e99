#pragma once

#include "engine/engine.h"
#include "engine/scene/metro_style_dialog.h"
#include "engine/scene/object_dialog_params.h"
#include "engine/scene/sound_map.h"
#include "engine/scene/upgrade_materials.h"
#include "engine/ui/dialog.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

class building_window_module;
class upgrade_panel;

struct metro_style_params : object_dialog_params {
    std::string mode;
};

/// The module behind a `metro_style_window`.
class metro_style_dlg : public dialog, public metro_style_params {
public:
    game_object* get_object() const;
    void update_dialog();
    void update_tab_captions();

    /// Starts the named module of that kind in the widget; null when there is none.
    template <class Kind>
    Kind* start_module(std::string_view name, const widget& place)
    {
        auto created = name.empty() ? nullptr : framework().modules().create<Kind>(name);
        Kind* module = created.get();
        if (module)
            adopt(std::move(created), place);
        return module;
    }

    callback end_dialog_callback;

private:
    struct tab {
        std::string page_name;
        std::string script;
    };

    dialog_init_arg get_dialog_init_arg() override;
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void create_page(std::string_view page_name, const widget& page_container) override;
    bool on_end_dialog() override;
    void notify_callback(const notification& event) override;
    void end_dialog() override { call_if_set(end_dialog_callback); }
    void on_show_play_sound() override;
    void on_close_play_sound() override { m_sounds.on_close(); }

    void add_tabs(game_object& object);
    /// The upgrade tab is there while the shown stage has a next one: a stage that a refusal or a state has put back
    /// may bring it, or take it away.
    void follow_upgrade_tab(const game_object& object);
    void add_tab_button(const tab& added) const;
    void add_info_button(game_object& object);
    void adopt(std::unique_ptr<building_window_module> module, const widget& place);
    void create_upgrade_page(game_object& object);
    void show_balance_of(upgrade_panel& panel);
    void update_balance() const;
    void on_field_changed();
    void rebuild_page();

    std::vector<tab> m_tabs;
    widget m_page;
    widget m_balance; ///< Of the upgrade page whose panel names a balance widget.
    const object_info* m_shown_stage = nullptr;
    upgrade_materials m_materials{*this};
    object_window_sounds m_sounds;
};

} // namespace city
