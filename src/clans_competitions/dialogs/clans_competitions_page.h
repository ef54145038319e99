#pragma once

#include "engine/module.h"
#include "engine/ui/widget.h"
#include "support/throttle.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace city {
class dialog;
}

namespace city::chest_bank {
class chest_bank_manager;
}

namespace city::neighborhood {
class neighborhood_manager;
struct additional_view_param;
} // namespace city::neighborhood

/// What the clan competitions windows ask of the pages that they host, and what a table page does for the chest bank's
/// strip below it.
namespace city::clans_competitions {

/// What a host may pass a page beyond itself and the tab's tag. The tabbed window passes nothing.
struct page_init_args {
    std::optional<std::string> neighborhood_id; ///< The clan to scroll to.
    bool hide_state_button = false;             ///< Hides the own clan's button, for the long description plate.
    callback update_tab_callback;               ///< Runs at the start of every refresh of a page that refreshes.
};

/// A page of a clan competitions window, made by module name. The host drives it: `init` once, in tab order, then
/// showing and hiding, every tick unthrottled, every notification that it passes on, and `end_page` when it ends.
/// What a page does not need it leaves as it is here. Once ended, the page's guarded callbacks fall silent, so a late
/// answer of a manager changes nothing.
class clans_competitions_page : public hosted_module {
public:
    static constexpr std::string_view kind = "clans competitions page";

    /// The page's root: a child of the host covering it, built from the page's layout and tagged; a dead widget when
    /// the page cannot be built.
    virtual widget init(dialog& host, std::string_view tag, const page_init_args& args) = 0;
    /// After its root was shown.
    virtual void on_page_showed(dialog& /*host*/) {}
    /// After its root was hidden, before the next page shows.
    virtual void on_page_hided(dialog& /*host*/) {}
    /// The host refreshes all its pages.
    virtual void update() {}
    /// After a take-back, a run again or a change from outside: the page redraws what it shows from the records as
    /// they stand, keeping its scroll; it sends nothing.
    virtual void follow_records() {}
    /// The clan chest changed, by the chest's news or after a take-back, a run again or a change from outside: the
    /// page makes room for the chest's strip below its table, or takes it back; it sends nothing.
    virtual void follow_chest_bank() {}

    /// Once, when the host ends.
    void end_page();
    bool is_ended() const { return !m_page_life.is_alive(); }

    /// None while the page has no root.
    std::optional<std::string> get_tag() const;
    widget get_page() const { return m_root; }

    /// A callback that does nothing once the page has ended.
    template <class Fn>
    auto guard(Fn fn) const
    {
        return m_page_life.guard(std::move(fn));
    }

protected:
    /// Builds the root into the host and keeps it; a page that makes its content itself names no layout.
    widget create_root(const dialog& host, std::string_view layout, std::string_view tag);

private:
    virtual void on_end_page() {}

    widget m_root;
    lifetime m_page_life;
};

/// A page by module name; null, with a log line, for one that is not registered.
std::unique_ptr<clans_competitions_page> create_clans_competitions_page(std::string_view module_name);

/// A page's countdown to an end in server seconds, paced at 300 ms of the host's ticks: a late tick catches up by one
/// step. It shows the time left in its label, and tells `set_timer_visible` only when the time runs out or comes back.
class season_countdown {
public:
    static constexpr millis period = 300;

    void on_timer(
        millis tick, double end_date, const widget& date_time, const std::function<void(bool)>& set_timer_visible);
    std::optional<bool> is_timer_visible() const { return m_shown; }

private:
    tick_counter m_steps{period};
    std::optional<bool> m_shown;
};

/// How a table page gives up the height of its window's chest bank strip: while the chest bank is shown, the table's
/// plate rises by that height and both grow shorter by it; when it goes, they get it back. Each change happens once.
class chest_bank_room {
public:
    /// Measures the host's strip; a window without one gives up no room.
    void init(const widget& host, const widget& plate, const widget& table);
    /// As `need_show_chest_bank` says; the scroll shift of the change, 0 for none.
    double update();
    /// False when the room was already given up, or already given back.
    bool make_room();
    bool give_back();

    bool has_made_room() const { return m_made_room; }
    double height() const { return m_height; }
    /// What the table's scroll moves by with the last change: the room's height, up or down. Where the table's top
    /// held the scroll back as the room came back, giving it up again moves the scroll by as much as that did, so
    /// that the cells stand where they stood before.
    double scroll_shift() const { return m_scroll_shift; }

private:
    void apply(double shift) const;

    widget m_plate;
    widget m_table;
    double m_height = 0;
    bool m_made_room = false;
    double m_scroll_shift = 0;
    /// The scroll shift of the last give-back, until the room is given up again.
    std::optional<double> m_given_back_by;
};

class clans_competitions_manager;

/// What a table of clans stands on.
struct table_page_managers {
    clans_competitions_manager* competitions = nullptr;
    neighborhood::neighborhood_manager* neighborhoods = nullptr;
    chest_bank::chest_bank_manager* chest_bank = nullptr;
};

/// None when one is missing; `log_error` is told which.
std::optional<table_page_managers> find_table_page_managers(const std::function<void(std::string_view)>& log_error);

/// The clan window's view from a table of clans: two tabs, no world-top button, the members' competition points.
neighborhood::additional_view_param clan_view_params();

/// Redraws the table with its scroll moved by the delta, kept within the height of its cells.
void update_table_scrolled(const widget& table, double add_scroll_delta, bool animated);

} // namespace city::clans_competitions
