#pragma once

#include "announcements/rating_window_item.h"
#include "engine/announcements/native_rating.h"
#include "engine/module.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace city {
class state_node;
}

namespace city::announcements {

/// The prompt groups.
namespace rating_groups {
constexpr std::string_view undecided = "";
constexpr std::string_view test = "test"; ///< The in-game window everywhere.
constexpr std::string_view work = "work"; ///< The system's review window where there is one, else the in-game window.
constexpr std::string_view none = "none"; ///< No prompt.
} // namespace rating_groups

/// Asks the player to rate the application at the moments that the rating events map names: at most once a run, and
/// never again once a rating has been sent from the in-game window. The scripting object of the native rating
/// component; reached through `get_rating_manager`.
class rating_manager final : public listener {
public:
    /// Event id to value key to moment, by provider id.
    using filter = std::map<std::string, std::map<std::string, std::map<std::string, rating_event_item>>>;

    /// Builds the filter from the rating events map, once, as the module loads.
    void init();
    void notify_callback(const notification& event) override;
    void parse_game_state(const state_node& /*state*/) {}

    /// The moment that the filter holds for the event: the one for every value first. Null when an argument is
    /// missing, the filter is not built or nothing matches.
    const rating_event_item* get_event_item(std::optional<std::string_view> provider_id,
        std::optional<std::string_view> event_id, std::optional<std::string_view> value) const;

    bool initialized = false;
    std::string group{rating_groups::undecided};
    bool already_showed = false; ///< In this run.
    std::int64_t fake_rate_sended = 0;
    /// Second steps: the moment that waits, by the token of the event that it waits for.
    std::map<std::string, rating_event_item> next_events;
    filter cascade_filter;

private:
    void init_group();
    void handle_event(const notification& event, std::string_view value);
    void show_rate_window(const rating_event_item& event_item, std::string_view value);
    bool queue_rating_window(const rating_event_item& event_item, std::string_view value);
    void mark_shown();
};

/// `n`, and `data` only for a moment that needs it: its own text, else the event's value.
rating_window_item convert_event_item(const rating_event_item& event_item, std::string_view value);
/// "provider,event,value".
std::string rating_event_token(std::string_view provider_id, std::string_view event_id, std::string_view value);
/// The system's review window: an "ios" platform from version 10.3 on.
bool can_show_ios_native_window();
/// The first part of a version and a tenth of the second: "10.3.1" is 10.3, "10.10" is 11. 0 for no text.
double get_float_from_str(std::optional<std::string_view> text);
/// The group that the test mode gives to the player's id: one in ten hashes to "test".
std::string_view test_mode_group(std::int64_t user_id);

rating_manager* get_rating_manager();

void register_rating_manager(engine& host);

} // namespace city::announcements
