#pragma once

#include "ads/ad_auction.h"
#include "ads/ad_statistics.h"
#include "engine/ads/ad_monetization.h"
#include "engine/model/kept_record.h"
#include "engine/module.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
class ad_mediator;
}

namespace city::ads {

/// The nine mechanics that may offer a rewarded video, in the order in which the manager walks them.
constexpr std::array<std::string_view, 9> mechanics_name = {"bubbles", "buildsites", "force_contracts",
    "chest_with_surprises", "road_prizes", "fortuna", "mine_tools", "shoot", "military_orders"};
constexpr std::string_view bubbles = "bubbles";
constexpr std::string_view buildsites = "buildsites";

/// Where a mechanic's video stands.
enum class video_status { not_requested = 1, time_out = 2, ready = 3, showing = 4, fail = 5, showed = 6 };

/// What the manager counts for one mechanic, for the whole run.
struct mechanic_state {
    amount view_count = 0;
    millis time = 0; ///< The earliest server time of the next view; 0 when none was set.
    bool parsed_data = false;
    std::vector<double> cooldowns; ///< Seconds since each recent view, as the state gave them.
    millis view_cooldown = -1;     ///< For the cloud: the delay to report next; -1 when not known.
};

/// What the manager knows of a mechanic's video: written through `ad_monetization_manager::change_video`.
struct video_state {
    video_status status = video_status::not_requested;
    std::string video_id;
    std::optional<ad_network> network;
    std::string placement_id;
    shown_video shown; ///< What the show last started was for.

    bool operator==(const video_state&) const = default;
};

/// Decides, mechanic by mechanic, whether a rewarded video may be offered now: views of the server day, the wait
/// after each view, the day's end at the server's midnight. It starts the ads service and the mediation module,
/// shows videos and pays their rewards through the reward commands. It never writes the state.
class ad_monetization_manager final : public listener, public ad_monetization_scripting {
public:
    /// Made when the game loads it: disabled without a mediation module or on a build older than ads.
    ad_monetization_manager();

    // What the engine and the mechanics call.
    void init() override;
    void deinit() override;
    void parse_game_state(const state_node& state) override;
    void on_timer(millis tick) override;
    std::optional<std::vector<std::string>> get_all_palcement_ids() const override;
    std::vector<ad_network> get_available_networks(std::optional<std::string_view> key = {}) const override;
    std::optional<std::string> get_mechanics_name(int type) const override;
    const ad_mechanic_info* get_mechanic_config(std::string_view name) const override;
    bool can_show_ad_for_mechanic(std::string_view name) const override;
    millis get_cooldown_for_mechanic(std::string_view name) override;
    void request_video(std::string_view name) override;
    bool is_available_video(std::string_view name) override;
    std::optional<shown_video> get_shown_video(std::string_view name) const override;
    void show_ad(ad_show_args args) override;
    void local_processing_complete(
        local_state& state, std::string_view name, std::string_view reward_type, amount reward_count) override;
    void show_error_window(std::string_view name) const override;
    void on_show_mechainc_for_user(std::string_view name) override;

    // The rest of the manager's table.
    std::optional<std::string> get_mechanics_name_by_placement(std::string_view placement) const;
    amount get_view_count(std::string_view name) const;
    mechanic_state* get_mechanics_state(std::string_view name);
    const video_state* get_video_state(std::string_view name) const;
    millis get_time_msec() const;
    std::string get_vn_placement_id(std::string_view name) const;
    static std::string get_mechanic_event_name(std::string_view name);
    void send_event(const std::string& event_id, int value) const;
    void lock_interface(bool flag);
    bool is_lock_interface() const { return m_is_locked; }
    void on_event_callback(const std::string& event_id, ad_network event_provider_type);
    void send_pick_bubble_cmd(ad_show_args args) const;
    void send_apply_materials_with_event_cmd(ad_show_args args) const;

    bool is_disabled() const { return m_disabled; }
    bool is_initialized() const { return m_initialized; }
    const std::vector<std::string>& vn_placements() const { return m_vn_placements; }
    const std::string& ab_test_group() const { return m_ab_test_group; }
    ad_mediator* mediator() const { return m_mediator; }
    ads_service* ads_mgr() const;
    ad_auction& auction() { return m_auction; }
    ad_statistics& statistics() { return m_statistics; }

private:
    void create();
    void read_cooldowns(const state_node& cooldowns);
    void pass_server_midnight(millis now);
    millis bubbles_cooldown(mechanic_state& state, const ad_mechanic_info& config, millis now);
    bool ask_network(std::string_view name, const std::string& placement, video_state& video);
    bool refuse_show(const ad_show_args& args, std::string_view reason) const;
    void on_show_success(
        const ad_show_args& args, const std::string& placement, ad_network network, const std::string& video_id);
    void on_show_error(
        const ad_show_args& args, const std::string& placement, ad_network network, const std::string& video_id);
    void on_show_skip(
        const ad_show_args& args, const std::string& placement, ad_network network, const std::string& video_id);
    /// The view counts as of `when`, the time of the reward's command: its next allowed time is then plus the cooldown.
    void count_view(std::string_view name, millis when);
    /// The state of the mechanic's video as the network reports it now.
    void set_status(std::string_view name, video_status status);
    /// Changes what the manager knows of the mechanic's video; outside a command it lands beneath the commands sent
    /// before it, and plays again as that change alone. A change that changes nothing lands nothing.
    void change_video(std::string_view name, std::string_view source, std::function<void(video_state&)> change);

    /// What a reward's command changes of a mechanic, and a state's cooldowns bring: its video (the one that a reward
    /// is for, as a reward that runs again reads it), its views, and the delay that the cloud reports next.
    struct mechanic_views {
        video_state video;
        amount view_count = 0;
        millis time = 0;
        millis view_cooldown = -1;

        bool operator==(const mechanic_views&) const = default;
    };
    kept_in_place<std::string, mechanic_views> m_views;

    ad_mediator* m_mediator = nullptr;
    bool m_disabled = false;
    bool m_initialized = false;
    std::string m_ab_test_group;
    millis m_next_midnight = -1;
    bool m_is_first_start = true;
    bool m_has_config = false;
    name_map<mechanic_state> m_states;
    name_map<video_state> m_videos;
    std::vector<std::string> m_vn_placements;
    millis m_timer_mark = 0;
    bool m_is_locked = false;
    millis m_lock_counter = 0;
    ad_auction m_auction{*this};
    ad_statistics m_statistics{*this};
};

/// The manager that the game hosts; null when it has none.
ad_monetization_manager* get_ad_monetization_manager();

} // namespace city::ads
