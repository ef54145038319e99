#pragma once

#include "support/types.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace city {

class change_journal;
class game_clock;
class game_field;
class state_node;

enum vorn_city_room_id : int {
    vorn_city_tarvelund_room_none = -1,
    vorn_city_tarvelund_room_id = 0,
    vorn_city_mining_industry_room_id = 1,
    vorn_city_tourist_island_room_id = 2,
    vorn_city_spaceport_room_id = 3,
    vorn_city_las_tarvs_room_id = 4,
    vorn_city_winter_room_id = 5,
    vorn_city_room_id_count = 6,
};

enum vorn_country_owner { vorn_country_owner_me, vorn_country_owner_friend };

/// A reward of this name stands for the building material that the city needs at the moment.
constexpr std::string_view need_material_type = "need_material";

/// The player's counters. Outside local processing they are only read.
struct player_counters {
    amount coins = 0;
    amount gold = 0; ///< Tarvbucks.
    amount exp = 0;
    int level = 1;
    amount power = 0;
    amount max_power = 0;
    amount water = 0;
    amount max_water = 0;
    double tax = 0; ///< Per cent that leisure sites add to their income.

    bool operator==(const player_counters&) const = default;
};

/// A game request that the player has sent. Another of its kind waits until it expires.
struct sent_game_request {
    std::string name;
    std::string neighborhood_id;
    std::string friend_id;
    double expiry = 0; ///< In server seconds; a fraction of a second counts.

    bool operator==(const sent_game_request&) const = default;
};

/// Materials that another player sent, counted apart from the storage.
struct received_gift {
    std::string type_name;
    amount quantity = 0;
    std::string from_user_id;

    bool operator==(const received_gift&) const = default;
};

/// The city as it stands now, a running command's changes included.
class city_game : public player_counters {
public:
    explicit city_game(const game_clock& clock);
    ~city_game();

    /// They differ while the player visits another player's field.
    std::string user_id;
    std::string owner_id;
    std::string city_name;
    int room_id = vorn_city_tarvelund_room_id;
    /// The level of the field's owner: the player's own on his field.
    int owner_level = 1;
    /// The id that the server gave to the last command it answered.
    std::optional<std::int64_t> server_cmd_id;
    /// The player's home country; empty when it is not known.
    std::string country_name;
    /// The type name of the building material that the city needs most; empty when it needs none.
    std::string need_material;

    /// The type name itself, unless it is `need_material_type` and a material is needed.
    std::string resolve_need_material(std::string_view type_name) const;

    bool is_own_field() const { return user_id == owner_id; }
    vorn_country_owner get_country_owner() const
    {
        return is_own_field() ? vorn_country_owner_me : vorn_country_owner_friend;
    }

    game_field& get_field() { return *m_field; }
    change_journal& journal() { return *m_journal; }

    millis get_server_time_msec() const;
    std::int64_t get_server_time_sec() const { return get_server_time_msec() / ms_per_second; }
    /// The server time of the last state update, from which every `process_end` counts.
    millis get_update_timestamp() const { return m_update_timestamp; }
    /// While the field's timers count from an earlier moment (`times_counted_from`), the update timestamp is that
    /// moment; this is the update that they count to again once it ends.
    millis get_latest_update() const { return m_is_counting_from ? m_latest_update : m_update_timestamp; }
    bool is_counting_times_from() const { return m_is_counting_from; }
    /// How long ago the last update was: while the field's timers count from a command's processing time
    /// (`times_counted_from`), that moment is now for its rules, and none has passed.
    millis time_since_update() const { return m_is_counting_from ? 0 : get_server_time_msec() - m_update_timestamp; }
    /// A `process_end` as of now; below 0 once it has passed.
    millis time_left(millis process_end) const { return process_end - time_since_update(); }
    /// The same as of a moment of the server's clock: what a view drew at its last timer step.
    millis time_left_at(millis process_end, millis moment) const
    {
        return time_left(process_end) + get_server_time_msec() - moment;
    }

    /// The storage, by type name.
    const item_amounts& barn() const { return m_barn; }
    amount get_barn_items_count_by_type_name(std::string_view type_name) const;
    amount get_barn_items_count_by_type_id(object_type_id type_id) const;
    /// The stored items whose object info carries the quest tag, by type name.
    item_amounts get_barn_content_by_quest_tag(std::string_view tag) const;

    /// In the order in which they came.
    const std::vector<received_gift>& get_received_gifts() const { return m_received_gifts; }
    amount get_received_items_count_by_type_name(std::string_view type_name) const;

    /// Room resources: points, the free room of a store, ... One that is not known is 0.
    amount get_resource(std::string_view name) const;
    std::optional<amount> get_resource_maximum(std::string_view name) const;
    /// The state lists it, or its object info is a surrogate. Any other name is an item of the storage.
    bool is_resource(std::string_view name) const;

    bool get_unlocker(std::string_view name) const;
    /// Whether anything has asked for the unlocker so far: a name that nothing asks for, and that no data names, opens
    /// nothing.
    bool is_unlocker_asked(std::string_view name) const;
    /// How many states and answers have spoken of the unlocker, a reload's too (a full state speaks of every one): an
    /// undo that finds this changed knows that the server has spoken of it since.
    std::int64_t get_unlocker_news(std::string_view name) const;

    /// Who works where: object id, as text, to job to user id.
    using staff_map = std::map<std::string, std::map<std::string, std::string>, std::less<>>;
    /// The same for every room: room, as text, to its staff.
    using staff_all_map = std::map<std::string, staff_map, std::less<>>;
    const staff_map& get_staff() const { return m_staff; }
    void set_staff(staff_map staff) { m_staff = std::move(staff); }
    const staff_all_map& get_staff_all() const { return m_staff_all; }
    void set_staff_all(staff_all_map staff) { m_staff_all = std::move(staff); }

    // Each change is undone when the command that made it fails.
    void set_barn_quantity(std::string_view type_name, amount quantity);
    void set_resource(std::string_view name, amount value);
    void set_resource_maximum(std::string_view name, std::optional<amount> maximum);
    void set_unlocker(std::string_view name, bool unlocked);

    /// As a server's answer gives them back: the storage gains that many, and the state counts as changed.
    void add_to_barn(std::string_view type_name, amount quantity);
    /// From the gifts of the type in the order in which they came; a gift that is used up goes. More than they hold
    /// is an error.
    void remove_items_from_received_gifts(std::string_view type_name, amount quantity);
    /// It takes the place of an earlier one of its kind.
    void add_sent_game_request(sent_game_request request);
    /// False while a request of that name to that neighborhood and friend has not expired.
    bool can_send_game_request(
        std::string_view name, std::string_view neighborhood_id, std::string_view friend_id) const;
    /// In the order of their names, clans and friends.
    std::vector<sent_game_request> sent_game_requests() const;

    /// Moves the update timestamp to now, with the field's timers; answers by how much.
    millis advance_update_timestamp();

    // The country node of the state document, apart from its field.
    enum class source { full_state, answer };
    void reset();
    /// An answer speaks of the field that its command was sent from: the room stays where the player stands.
    void parse(const state_node& country, source from = source::full_state);
    void store(state_node& country) const;

private:
    friend class times_counted_from;

    /// The field's timers count from the moment: what is looked up from now on is aged to it. What has been looked up
    /// so far is due from the moment before.
    void count_times_from(millis moment);
    void set_entry(item_amounts& table, std::string_view name, std::optional<amount> value);

    const game_clock& m_clock;
    millis m_update_timestamp;
    bool m_is_counting_from = false;
    millis m_latest_update = 0;
    item_amounts m_barn;
    item_amounts m_resources;
    item_amounts m_resource_maxima;
    item_amounts m_unlockers;
    mutable std::set<std::string, std::less<>> m_asked_unlockers;
    name_map<std::int64_t> m_unlocker_news;
    std::int64_t m_full_states = 0;
    std::vector<received_gift> m_received_gifts;
    /// By name, clan and friend, which a later request of its kind replaces: a list asks of each of its cells.
    using sent_request_key = std::tuple<std::string, std::string, std::string>;
    std::map<sent_request_key, sent_game_request> m_sent_game_requests;
    staff_map m_staff;
    staff_all_map m_staff_all;
    std::unique_ptr<change_journal> m_journal;
    std::unique_ptr<game_field> m_field;
};

/// While it lives, the field's timers count from a moment behind the update timestamp, as a command's rules do from
/// its processing time: what they look up is aged back to that moment, and what they write there, such as a
/// `process_end` of the plain length, ages on to the update timestamp when it ends, as if it had run since. A moment
/// that is not behind changes nothing.
class times_counted_from {
public:
    times_counted_from(city_game& game, millis moment);
    times_counted_from(const times_counted_from&) = delete;
    times_counted_from& operator=(const times_counted_from&) = delete;
    ~times_counted_from();

private:
    city_game& m_game;
    std::optional<millis> m_update;
    bool m_was_counting_from = false;
};

/// Short for `framework().game()`.
/// The population that a house adds, with the tax's per cent on top, rounded down.
amount get_population_with_tax_rate(amount population, double tax);
city_game& game();

} // namespace city
