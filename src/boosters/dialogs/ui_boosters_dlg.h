#pragma once

#include "boosters/boosters_dlg_params.h"
#include "engine/commands/command_processor.h"
#include "engine/ui/dialog.h"
#include "support/throttle.h"

#include <string>
#include <vector>

namespace city::boosters {

class boosters_manager;

/// One booster type: its items, each with a button that uses one, and the acceleration that they have built up.
class ui_boosters_dlg final : public dialog, public boosters_dlg_params {
    struct booster_row {
        std::string booster_class;
        std::string description;
        std::string image_name;
        amount counter = 0;
        /// What the activation's rules answered as the rows were last drawn.
        rule_verdict activation;
    };

    static constexpr millis progress_period = 300;

    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void on_timer(millis tick) override;
    void notify_callback(const notification& event) override;
    void offer_tutorial();
    void follow_tutorial();

    void update_data();
    /// Asks the activation's rules of each row, once a redraw.
    void review_rows();
    void update_rows();
    void fill_row(int index, const widget& cell);

    void update_progress(bool force);
    void show_running() const;
    void show_not_running() const;

    void on_apply(const booster_row& row, const widget& cell);
    void warn_of_overflow(const booster_row& row, const widget& cell);
    void activate(const booster_row& row, const widget& cell);
    void fly_to_acceleration(const booster_row& row, const widget& cell) const;
    void on_activated();

    const boosters_manager* m_manager = nullptr;
    std::vector<booster_row> m_rows;
    double m_maximum = 0;
    bool m_is_active = false;            ///< What the last progress update found.
    bool m_has_offered_tutorial = false; ///< Its tutorial began as the window opened.
    tick_throttle m_progress_updates{more_than(progress_period)};
};

} // namespace city::boosters
