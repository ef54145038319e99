#pragma once

#include "engine/transport/research_items.h"
#include "engine/ui/widget.h"
#include "support/lifetime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

class research_book;

/// The transport window's controller over the player's researches and train drawings. Starting, finishing and drawing
/// go to the server as commands; when one has been answered, the window hears of it through its update callback.
class transport_controller {
public:
    transport_controller(research_book& book, std::string transport_type);

    /// The vehicle type that the window was opened for.
    const std::string transport_type;

    /// The window's balance shows the currency that research is paid in.
    void set_correct_balance_widget_type(const widget& parent) const;
    void set_update_dialog_callabck(callback on_update) { m_on_update = std::move(on_update); }
    /// A command that the window sent waits for its answer, which the window will hear of.
    bool is_waiting_for_answer() const { return m_unanswered > 0; }

    std::vector<research_item> get_research_items() const { return fill_research(transport_type); }
    /// In the order of the configuration.
    std::vector<research_item> fill_research(std::string_view type) const;

    void start_research(const research_item& item);
    /// Takes the price; short of it, the player is told so and the window hears back all the same.
    void force_research(const research_item& item);
    amount research_force_price(const research_item& item) const;
    millis research_in_progress_time(const research_item& item) const;
    /// Of one level, in seconds.
    std::int64_t research_length_time(const research_item& item) const;
    /// The research is complete, or can be started right now.
    bool is_heed_highlight(const research_item& item) const;
    bool has_progress_research(std::string_view type) const;

    /// The level of the research that gives the unlocker, as a research of its own: it is complete once the unlocker's
    /// level is, and can be started only when it is the next. None for anything that no research gives.
    std::optional<research_item> get_research_by_contract_name(std::string_view contract, std::string_view ref) const;
    bool research_done(const research_item& item) const;

    /// The drawing behind the unlocker; none for an unlocker that is no drawing.
    std::optional<craft_item> fill_craft(std::string_view ref) const;
    void produce_craft(std::string_view ref);
    /// `action` is a train's contract followed by ":create": its factory's contracts, or the shop for one.
    void goto_factory_to_produce(std::string_view action) const;

    std::optional<amount> get_passangers_productivity(std::string_view train) const;
    std::optional<amount> get_income_coins(std::string_view train) const;
    std::optional<amount> get_max_stops(std::string_view train) const;

private:
    research_item make_item(const transport_research_config::research& research) const;
    void send(std::string_view command, std::string_view name, std::string_view value);

    research_book& m_book;
    callback m_on_update;
    int m_unanswered = 0;
    lifetime m_life;
};

} // namespace city
