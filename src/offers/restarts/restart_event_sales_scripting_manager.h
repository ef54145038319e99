#pragma once

#include "engine/model/kept_record.h"

#include "engine/module.h"
#include "engine/offers/restart_events.h"

namespace city::offers {

/// A planned sale of an event that takes part in restarts. Times are absolute server milliseconds once read.
struct restart_event_sale {
    std::string si;  ///< The sale id in the sales configuration.
    std::string en;  ///< The event that the sale is bound to.
    double sd = 0;   ///< The window's start.
    double ed = 0;   ///< The window's end.
    double nrte = 0; ///< No start when no more than this is left until `ed`.

    bool operator==(const restart_event_sale&) const = default;

    /// The window is open at `now`, and more than `nrte` is left of it.
    bool is_startable_at(double now) const { return sd - now <= 0 && ed - now > nrte; }
};

/// Starts, after each change of the game state, at most one of the planned sales of restarted events on the server,
/// when its event runs, the sale is configured and not yet running, and enough of its window is left.
class restart_event_sales_scripting_manager final : public listener, public restart_event_sales_scripting_object {
public:
    void parse_game_state(const state_node& state) override;
    std::string store_game_state() const override;
    void reset() override;
    void change_game_state() override;

    const std::vector<restart_event_sale>& get_restart_event_sales() const { return m_restart_event_sales; }
    void set_restart_event_sales(std::vector<restart_event_sale> sales,
        code_place where = {})
    {
        m_restart_event_sales.set(std::move(sales), where);
    }
    bool validate_event_sale(std::string_view event_name, const std::string& sale_id) const;
    /// The start conditions but the mark of a start in flight: the event runs, and its sale is known and not active.
    /// What the start command checks again.
    static bool is_event_sale_startable(std::string_view event_name, const std::string& sale_id);
    void do_start_event_sale(const std::string& sale_id, std::size_t index, double seconds_left);

private:
    /// The server's list, less the sales started: what an answer brings anew since a start stays.
    kept_record<std::vector<restart_event_sale>> m_restart_event_sales{"the planned sales of restarted events",
        unless_brought_anew{}};
    /// True while a start command for the sale is in flight, and after a failed one.
    std::map<std::string, bool, std::less<>> m_processing_sales;
};

/// The manager that the game's component hosts; null without one.
restart_event_sales_scripting_manager* get_restart_event_sales_manager();

} // namespace city::offers
