#pragma once

#include "engine/ui/dialog.h"
#include "engine/ui/list.h"
#include "support/throttle.h"
#include "ui_common/reward_flight.h"

#include <string>
#include <string_view>
#include <vector>

namespace city {

/// A window with a strip of gifts. The player pages through it by the arrows or by holding a finger beside it, and the
/// gifts fly into the storage when it closes.
class gift_strip_dialog : public dialog {
protected:
    /// While a finger scrolls the strip, its cells are rebuilt this often.
    explicit gift_strip_dialog(millis rebuild_period) : m_rebuilds(more_than(rebuild_period)) {}

    void load_strip(std::string_view layout, list_delegate spinboard_delegate);
    list_widget spinboard() const { return list_widget(child("spinboard")); }
    void take_gifts() { m_flight.fly_tagged_or_close(flying_gifts()); }

    static void report_unknown_gift(std::string_view type_name);

private:
    /// Entry n is the type name that flies from `award_widget_tag(n)`.
    virtual std::vector<std::string> flying_gifts() const = 0;

    void handle_touch(const touch_event& touch) final;
    void on_timer(millis tick) final;
    bool on_end_dialog() final { return !m_flight.fly_tagged(flying_gifts()); }

    void turn_page(int step) const;

    int m_page_step = 0; ///< 0 while no finger is down.
    tick_throttle m_rebuilds;
    reward_flight m_flight{*this};
};

} // namespace city
