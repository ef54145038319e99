#pragma once

#include "engine/scene/bubble.h"
#include "support/throttle.h"

#include <optional>
#include <string>
#include <string_view>

namespace city {

/// The price on a working object's force button: what its force command takes (`get_contract_force_cost`, the work
/// left at normal speed, which a booster makes no cheaper to buy), and the most that a tap takes.
class force_price_label {
public:
    /// A label whose own laid-out caption is its text: the price takes the place of its `{value}`, with no icon.
    struct laid_out_caption {};

    /// `default_text` is the label's text where no translation has it.
    explicit force_price_label(std::string_view default_text = "Force  {tb_icon}{value}") : m_default_text(default_text)
    {
    }
    explicit force_price_label(laid_out_caption) : m_laid_out(true) {}

    void show(const widget& label, const game_object& object);
    /// Whether a tap may force now. Where the price has risen since it was shown, the label shows the new one and the
    /// tap forces nothing: the player saw less.
    bool holds(const game_object& object);
    amount shown() const { return m_shown; }

private:
    std::string_view m_default_text;
    bool m_laid_out = false;
    /// The laid-out caption, read the first time the label shows a price.
    std::optional<std::string> m_template;
    widget m_label;
    amount m_shown = 0;
};

/// Whether the rules of a force of the object's running contract take it now, asked once at the tap. Short of gold,
/// the player is led to the shop's "not enough" window instead.
bool ask_force(const game_object& object);

/// What the bubbles of workshops begin with: the layout (the one with "_non_upgrade" behind its name when the
/// workshop's next stage is no buildsite), the workshop's name in "caption", "upgrade_button" into the upgrade page
/// and "force_button", which forces the contract for at most the price that `price` shows, where `ask_force` takes
/// it. Null, with a log line, when the bubble has no object.
const game_object* fill_workshop_bubble_head(
    const bubble& owner, std::string_view layout, std::string_view log_name, force_price_label& price);

/// The countdown of a working object's stage in a bubble, a step each second while the object works. A force label
/// shows the price of forcing the time that is left, written again at each step.
class stage_countdown {
public:
    void start(const game_object& object, const widget& timer, const widget& force_label = {});
    void on_timer(millis tick, const game_object* object);
    /// As `force_price_label::holds`, for the force label given to `start`.
    bool price_holds(const game_object& object) { return m_price.holds(object); }

private:
    void show_force_price(const game_object& object);

    second_countdown m_countdown;
    widget m_timer;
    widget m_force_label;
    force_price_label m_price;
};

} // namespace city
