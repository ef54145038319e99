#pragma once

#include "core/common_upgrade_panel.h"
#include "engine/scene/bubble.h"
#include "engine/scene/buildsite.h"

#include <optional>
#include <string>

namespace city {
class engine;
} // namespace city

namespace city::new_snowville {

/// A segment of the winter railroad: a buildsite whose stages take materials from Santa's mine, which the building
/// window does not sell.
class new_snowville_railroad_buildsite final : public vorn_buildsite_base {
public:
    std::string get_status_image_path_impl(int /*subobject*/) override { return "status_ready_to_build"; }
    std::string get_metro_style_upgrade_script() override { return "new_snowville_railroad_upgrade"; }
    bool fill_bubble_content_me(bubble_descriptor& bubble) override;
    std::string get_metro_style_dlg_code() override { return "without_buy_material_dlg"; }
};

/// The segment's pop-up: its layout alone.
class new_snowville_railroad_bubble final : public bubble {
public:
    void set_content() override;
};

/// The segment's upgrade tab: the stage beside the next, the experience that the next one gives, and the way to the
/// mine when materials are missing.
class new_snowville_railroad_upgrade final : public common_upgrade_panel {
public:
    new_snowville_railroad_upgrade()
        : common_upgrade_panel(
              {.layout = "new_snowville_railroad_upgrade", .info_button = upgrade_info_button::every_device})
    {
    }

    std::optional<std::string> get_balance_widget_script_name() override
    {
        return "new_snowville_railroad_upgrade_balance_widget";
    }
    std::optional<std::string> get_apply_button_text() override;
    void load_resource() override;
    void on_apply_all_material_disabled() override;

private:
    void fill_next_stage(const object_info& next) override;
    void info_button_action(const object_info& next) override;
};

/// In place of the window's balance: the stock of each material that the stage takes, and the way to the mine.
class new_snowville_railroad_upgrade_balance_widget final : public balance_widget_module {
public:
    void layout_controls() override;
    void update() override;

private:
    widget m_content;
};

/// The message that sends the player to Santa's mine for materials.
void show_go_to_mine_message();

void register_new_snowville_railroad(engine& host);

} // namespace city::new_snowville
