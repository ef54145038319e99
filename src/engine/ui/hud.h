#pragma once

#include "engine/plugged_interface.h"
#include "engine/ui/widget.h"
#include "support/lifetime.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

/// The HUD's own widgets, which rewards fly to. The counters' captions follow the game.
namespace hud_tags {

constexpr std::string_view storage = "barn_button";
constexpr std::string_view coins = "coins_button";
constexpr std::string_view gold = "bucks_button";
constexpr std::string_view experience = "exp_level";
constexpr std::string_view population = "tg_resource_population";
constexpr std::string_view craft_warehouse = "ButtonCraftWarehouse";
/// Followed by the name of the competition's event.
constexpr std::string_view competition_prefix = "competition_button_";

} // namespace hud_tags

enum class hud_place {
    toolbar,     ///< Along the lower edge, from the storage leftward: the buttons of mechanics.
    quest_panel, ///< Down the left edge: boosters.
    event_panel, ///< Down the right edge: competitions and offers.
};

/// A button that a feature keeps on the HUD. Its widget is made and filled on the first turn on which it is to show,
/// and from then on only hidden and shown. Every function may be left out.
struct hud_button {
    std::string tag;
    hud_place place = hud_place::toolbar;
    /// Asked every turn.
    std::function<bool()> is_shown;
    /// Gives the new widget its content and its action.
    std::function<void(const widget& button)> fill;
    /// Every turn while it shows.
    std::function<void(const widget& button)> update;
    /// After `fill` and on each change: a button is active on the player's own field.
    std::function<void(bool is_active)> set_active;
    /// The HUD has dropped the button's widget: it is removed, or the HUD shuts down.
    callback on_removed;
    /// Of an event panel button: lays the panel's buttons out in a row, given in order with the spacing between them.
    /// The row stands along the upper edge.
    std::function<void(const std::vector<widget>& buttons, double spacing)> arrange_row;
};

/// A room's own widgets in the top panel, in place of the engine's level bar: a progress bar and a resource counter.
/// The feature that has them plugs this in; each hook that answers false leaves the engine's own.
class custom_top_gui : public plugged_interface<custom_top_gui, "custom_top_gui"> {
public:
    virtual ~custom_top_gui() = default;

    virtual bool create_custom_progress_bar(const widget& parent) = 0;
    virtual bool update_custom_progress_bar(const widget& parent) = 0;
    virtual bool init_custom_avalble_resource(const widget& parent) = 0;
    virtual bool destroy_not_friend_custom_resources(const widget& parent) = 0;
    virtual void update_custom_resources() = 0;
    virtual void update_progress_bar() = 0;
};

/// The counters and buttons around the edge of the screen, behind every window.
class hud_service {
public:
    const widget& view() const { return m_view; }
    widget top_panel() const { return m_top_panel; }

    /// One of the same tag is replaced.
    void add_button(hud_button button);
    void remove_button(std::string_view tag);

    /// The country view's counter of unread chat messages, which asks `chat_unread_count`.
    void update_chat_counter_label() const;
    std::function<int()> chat_unread_count;
    /// Redraws the button that opens the premium currency's shop, whose look follows the running offers.
    void update_add_coins_button() const;
    /// The chat button's look; online at start.
    void set_chat_button_online();
    void set_chat_button_offline();
    bool is_chat_button_online() const { return m_is_chat_button_online; }

    void build();
    void update();
    void shut_down();

private:
    struct placed_button {
        hud_button source;
        widget view;
        std::optional<bool> is_active;
        bool is_removed = false;
    };

    void update_counters();
    /// On entering or leaving a room the custom widgets are made or taken away; after a change of the state they are
    /// refreshed.
    void update_custom_top_gui();
    void update_button(placed_button& button) const;
    void arrange() const;
    void arrange_event_row() const;

    widget m_view;
    widget m_top_panel;
    bool m_is_chat_button_online = true;
    std::vector<std::shared_ptr<placed_button>> m_buttons;
    std::optional<std::pair<int, std::string>>
        m_custom_place; ///< Room and owner that the custom widgets were made for.
    bool m_custom_refresh = false;
    lifetime m_life;
};

} // namespace city
