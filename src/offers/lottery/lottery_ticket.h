#pragma once

#include "engine/commands/command.h"
#include "engine/module.h"
#include "engine/offers/lottery_ticket.h"
#include "engine/ui/dialog.h"
#include "support/geometry.h"
#include "support/throttle.h"

#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace city::offers {

constexpr std::string_view lottery_ticket_checker_name = "lottery_ticket_checker";

/// "start_lottery_ticket_action": starts the new version of the action. Registered when the checker loads.
void start_lottery_ticket_action_init();
vorn_scriptable_command create_start_lottery_ticket_action_cmd();

/// At every change of the game state: starts the action when it can be started, else queues its ticket window when
/// it runs and has not been shown for more than a day of its time left.
class lottery_ticket_checker final : public listener {
public:
    void change_game_state();

private:
    void start_lottery_ticket_action();
    void set_action_shown(bool shown) const;
    bool is_action_shown() const;

    bool m_is_starting = false;
};

/// The points of one stroke, from one end to the other, by whole steps along its longer side.
std::vector<vector2> scratch_line_points(vector2 from, vector2 to);
/// The nine strokes that scratch the ticket by themselves, in widget points of the device's ticket.
std::span<const std::pair<vector2, vector2>> scratch_strokes(bool is_tablet);

/// The ticket: the player scratches it open the first time after a start, later it opens scratched. It reveals the
/// bonus and leads to the tarvbucks shop; closing it unscratched plays the strokes first.
class lottery_ticket_dlg : public dialog, public lottery_ticket_dlg_params {
    void on_init_dialog() override;
    bool on_end_dialog() override;
    void on_timer(millis tick) override;

    void update_timer();
    void show_ruby_dlg();
    void scratch(bool animated, callback then);

    bool m_is_animating = false;
    bool m_is_cleaned = false;
    bool m_open_shop_at_close = true;
    /// A pass every 250 ms; after a pause the passes catch up.
    tick_counter m_timer{250};
};

} // namespace city::offers
