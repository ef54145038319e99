#pragma once

#include "engine/scene/bubble.h"
#include "engine/ui/dialog.h"
#include "ui_common/conveyor/assembly_bubble.h"
#include "ui_common/workshop_bubble.h"

#include <vector>

namespace city {
class game_object;
struct object_info;
} // namespace city

namespace city::furniture {

/// Over the painting workshop: the items in the storage and the button that opens its window; while it sells, the
/// set with its countdown and a force price that is asked again each second; once sold, the coins to pick.
class furniture_painting_workshop_bubble final : public conveyor::assembly_bubble {
public:
    furniture_painting_workshop_bubble() : assembly_bubble(force_sending::unscheduled) {}

    void set_content() override;

private:
    void add_standby(const game_object& object) override;
    void add_working(const game_object& object) override;
    void add_abandoned(const game_object& object) override;
    void fill_furniture_widget(const object_info* contract);
    void open_dialog() const;
    void on_pick_button_pressed() const;
};

/// Over either furniture workshop: the item in the making, its countdown, the force button, and the upgrade.
class furniture_workshop_bubble final : public bubble {
public:
    void set_content() override;
    void on_timer(millis tick) override;

private:
    stage_countdown m_countdown;
    force_price_label m_force_price{"Force {tb_icon}{value}"};
};

/// Tells the player that the painting workshop keeps a furniture workshop waiting, and shows where it is.
class furniture_workshop_pick_locked_dlg final : public dialog {
    void on_init_dialog() override;
};

/// The bubble's own rule for the painting workshop's set: the first contract whose items are all in the storage, and
/// every stored item of any contract, each type once.
struct bubble_items {
    std::vector<const object_info*> items;
    const object_info* target = nullptr;
};
bubble_items find_bubble_items(const game_object& painting_workshop);

} // namespace city::furniture
