#pragma once

#include "engine/scene/bubble.h"
#include "engine/scene/info_script.h"
#include "engine/ui/dialog.h"
#include "support/throttle.h"

#include <string>
#include <string_view>
#include <vector>

namespace city::industry {

/// The resources that a contract lacks, opened by the engine.
constexpr std::string_view not_enought_resources_name = "not_enought_resources";

struct not_enought_resources_params {
    std::vector<std::string> resources; ///< One or two type names.
    std::string contract_name;
};

/// Lists one or two resources that a contract lacks, each with a way to a building that produces it. The missing
/// counts follow the stock.
class not_enought_resources final : public dialog, public not_enought_resources_params {
public:
    void on_init_dialog() override;
    void notify_callback(const notification& event) override;

private:
    void fill_cells() const;

    bool m_filled = false;
};

/// Over a cargo ship that is away or waits for the next one: the countdown and a button that ends it for tarvbucks.
/// It goes when the ship no longer waits.
class ship_waiting_bubble final : public bubble {
public:
    void set_content() override;
    void on_timer(millis tick) override;
    void notify_callback(const notification& event) override;

private:
    void set_force_label() const;
    void on_force_pressed() const;

    second_countdown m_countdown;
    widget m_timer;
};

/// The recycling industry in three pictured steps.
class show_industrial_factory_info_dlg final : public info_script {
public:
    void info_button_action_callback(int room_id) override;
};

void register_cargo_side_windows(module_registry& modules);

} // namespace city::industry
