#pragma once

#include "engine/ads/ads_service.h"
#include "engine/model/drop.h"
#include "engine/model/state_node.h"
#include "support/json.h"
#include "support/lifetime.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace city {

class local_state;

class engine;
class game_object;

/// The mechanics that may offer a rewarded video; a mechanic's placement is its number in three digits.
enum class mechanics_type {
    bubbles = 1,
    buildsites = 2,
    force_contracts = 3,
    chest_with_surprises = 4,
    road_prizes = 5,
    fortuna = 6,
    mine_tools = 7,
    shoot = 8,
    military_orders = 9,
};

/// The value of the event that a video of the mechanic is ready.
enum class ad_video_status_event { video_available = 1 };

constexpr std::string_view ad_monetization_provider = "ad_monetization_provider";

/// One mechanic's configuration, from "ad_monetization"/"mechanics" of the city data. Times are milliseconds.
struct ad_mechanic_info {
    explicit ad_mechanic_info(json_view source);

    std::string id;
    std::optional<int> available_level;
    amount max_count = 0;
    millis cooldown = 0;
    millis view_cooldown = 0;
    millis session_cooldown = 0;
    std::optional<amount> material_count;
    std::vector<vorn_reward_item> rewards;

    const std::vector<vorn_reward_item>& get_rewards() const { return rewards; }
};

class ad_monetization_config {
public:
    static constexpr std::string_view section = "ad_monetization";
    explicit ad_monetization_config(json_view source);

    /// Null for a mechanic that it does not know.
    const ad_mechanic_info* get_mechanic_info(std::string_view name) const;

private:
    name_map<ad_mechanic_info> m_mechanics;
};

/// Null when the city has no ad configuration.
const ad_monetization_config* get_ad_monetization_config();

/// What a mechanic hands to the manager's `show_ad`.
struct ad_show_args {
    std::string mechanic_name;
    callback error_callback;
    /// For the cloud: when its command completes; for a buildsite: with the network, when its command completes;
    /// for any other mechanic: with the video id, once the video has been watched.
    std::function<void(const std::string& value)> complete_callback;
    callback skipped_callback;
    object_id item_id = 0;
    std::string material_name;
    std::string widget_tag;
    // The manager fills these in before it sends the reward.
    std::string cooldown_event_id;
    ad_network provider_type = 0;
};

/// What a started show of a mechanic's video pays for, as its reward command names it: the view, the object (the cloud
/// or the buildsite) and, for a buildsite, the material.
struct shown_video {
    std::string cooldown_event_id;
    object_id item_id = 0;
    std::string material_name;

    bool operator==(const shown_video&) const = default;
};

/// The ad monetization manager, as the engine and the mechanics see it.
class ad_monetization_scripting {
public:
    virtual ~ad_monetization_scripting() = default;

    virtual void init() = 0;
    virtual void deinit() = 0;
    virtual void parse_game_state(const state_node& state) = 0;
    virtual std::optional<std::vector<std::string>> get_all_palcement_ids() const = 0;
    virtual std::vector<ad_network> get_available_networks(std::optional<std::string_view> key = {}) const = 0;
    virtual std::optional<std::string> get_mechanics_name(int type) const = 0;
    virtual const ad_mechanic_info* get_mechanic_config(std::string_view name) const = 0;
    virtual bool can_show_ad_for_mechanic(std::string_view name) const = 0;
    virtual millis get_cooldown_for_mechanic(std::string_view name) = 0;
    virtual void request_video(std::string_view name) = 0;
    virtual bool is_available_video(std::string_view name) = 0;
    /// The show of the mechanic's video that was started and has not yet paid its reward; none when there is none.
    /// The manager sends the mechanic's reward command only then, at the video's end, for what the show was for, and
    /// the command asks the same.
    virtual std::optional<shown_video> get_shown_video(std::string_view name) const = 0;
    bool is_showing_video(std::string_view name) const { return get_shown_video(name).has_value(); }
    virtual void show_ad(ad_show_args args) = 0;
    /// A reward command of the mechanic has paid its video's reward in `state`: the video has shown and the view
    /// counts, until the server refuses the command.
    virtual void local_processing_complete(
        local_state& state, std::string_view name, std::string_view reward_type, amount reward_count) = 0;
    virtual void show_error_window(std::string_view name) const = 0;
    virtual void on_show_mechainc_for_user(std::string_view name) = 0;
};

/// Locks the game's interface for as long as the manager says that it is locked.
class ad_monetization_native {
public:
    void lock_interface();
    /// Whether a touch may reach the game now.
    bool takes_input() const;

private:
    friend class ad_monetization;
    ad_monetization_scripting* m_scripting = nullptr;
    std::function<bool()> m_is_locked;
};

/// The field's part: it places the video clouds and waits while a video runs.
class ad_monetization_processor {
public:
    /// Every cloud shows its bubble at once, and the clouds fill none.
    bool show_all_bubble = false;

    /// Places a cloud on the player's own field, unless one stands there or he is on his way to another; its id, or 0.
    object_id place_cloud();
    /// A video has ended, whichever way.
    void resume_ad_mechanics();
    /// Whether the cloud of that id was placed here: the server never hears of the clouds.
    bool has_placed(object_id id) const { return m_placed.contains(id); }

private:
    std::set<object_id> m_placed;
};

/// The engine's ad monetization component: the ads service, the manager that it hosts, and the field's processor.
/// It keeps the state's "cooldowns" and "video_ab_test_group" for the save, as they came.
class ad_monetization {
public:
    /// The plugged-in ads service; null without one.
    ads_service* ads_mgr() const;
    ad_monetization_processor& processor() { return m_processor; }
    const ad_monetization_processor& processor() const { return m_processor; }
    ad_monetization_native& native() { return m_native; }

    /// The manager's script instance; null without one.
    ad_monetization_scripting* scripting_object() const { return m_scripting; }
    void set_scripting(ad_monetization_scripting* scripting, std::function<bool()> is_locked);

    void reset_state();
    void parse(const state_node& state);
    void save(state_node& country) const;

private:
    ad_monetization_processor m_processor;
    ad_monetization_native m_native;
    ad_monetization_scripting* m_scripting = nullptr;
    std::optional<std::string> m_ab_test_group;
    std::optional<state_node> m_cooldowns;
    lifetime m_life;

    friend void register_ad_monetization(engine& host);
};

/// The component, or null when ads are not part of the game.
ad_monetization* find_ad_monetization();

/// The component, its state handler and the cloud's kind.
void register_ad_monetization(engine& host);

} // namespace city
