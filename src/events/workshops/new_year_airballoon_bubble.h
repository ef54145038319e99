#pragma once

#include "engine/model/game_object.h"
#include "engine/scene/bubble.h"
#include "engine/ui/dialog.h"
#include "support/throttle.h"
#include "ui_common/workshop_bubble.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace city {
class engine;
}

namespace city::new_year {

/// The airballoon's popup: how full it is, the toys loaded or under way, the trip's countdown, and the buttons to
/// send the load, take the rewards, speed the trip up and improve the airballoon. It is filled once, when it opens;
/// only the countdown and the speed-up price follow the time.
class new_year_airballoon_bubble final : public bubble {
public:
    static constexpr std::string_view name = "new_year_2020_airballoon_bubble";

    bool is_lock_interface() const { return m_lock_interface; }
    void set_lock_interface(bool lock) { m_lock_interface = lock; }

private:
    void set_content() override;
    void on_timer(millis tick) override;

    void init_resources_icons(const object_info& contract) const;
    void update_airballoon_widget(const game_object& object, amount loaded, amount capacity) const;
    void update_timer(const game_object& object) const;
    void fill_send(const game_object& object, amount loaded);
    void fill_force();
    void send_load(const object_info& contract, amount count);

    double m_process_end = 0; ///< Seconds of the trip left when the popup was filled.
    std::int64_t m_ticks_from_start = 0;
    tick_counter m_seconds;
    widget m_timer;
    /// What the force command takes, as the speed-up label last showed it: the most that its tap takes.
    force_price_label m_force_price{force_price_label::laid_out_caption{}};
    bool m_lock_interface = false;
};

struct airballoon_lock_put_params {
    std::optional<object_id> object;
    /// The quest tag of the object that OK shows.
    std::optional<std::string> fast_move_object;
};

/// Why the airballoon cannot go: nothing is loaded. OK shows the object that the seasonal configuration names.
class new_year2020_airballoon_lock_put_info final : public dialog, public airballoon_lock_put_params {
public:
    static constexpr std::string_view name = "new_year2020_airballoon_lock_put_info";

private:
    void on_init_dialog() override;
    void on_ok() const;
};

void register_new_year_airballoon_bubble(engine& host);

} // namespace city::new_year
