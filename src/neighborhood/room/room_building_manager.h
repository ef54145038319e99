#pragma once

#include "engine/model/kept_record.h"
#include "neighborhood/services/room_services.h"

#include <optional>
#include <string_view>
#include <vector>

namespace city {
struct room_building_entry;
struct room_build_require;
} // namespace city

namespace city::neighborhood {

/// The clan room builds itself up: every building site of the room's map whose requirements are met and whose cell is
/// empty is created, one command per cell. It also keeps the clan's area limits, which cap how many area-bound
/// buildings each area of the room may hold.
class neighborhood_building_manager final : public room_building_service {
public:
    static constexpr std::string_view name = "neighborhood_building_manager";

    void on_update_building() override;
    void remove_lock_pos(int x, int y) override;
    void clear_lock_call_item_create_cmd() override { m_lock_call_item_create_cmd.clear(); }
    void parse_area_limits_data(const state_node& state) override;
    std::vector<area_limit> get_area_limits() const override;
    void update_area_limits(std::vector<area_limit> limits) override;
    bool check_area_limit_for_build_object(const game_object* object) const override;
    void culc_appearance_info() override;
    bool is_building_due(std::string_view klass, vector2 pos) const override;

    bool is_lock_item_create(vector2 pos) const;
    /// The cells whose create command went out; for tests.
    const std::vector<vector2>& create_locks() const { return m_lock_call_item_create_cmd; }

private:
    bool is_due(const room_building_entry& entry) const;
    bool check_requires(const room_building_entry& entry) const;
    bool check_require(const room_build_require& requirement) const;
    /// Nothing when the entry is not bound to an area that has a limit here; else whether a place is free.
    std::optional<bool> check_area_limit(const room_building_entry& entry) const;
    void complete_callback(vector2 pos);
    void error_callback(vector2 pos) const;

    std::vector<vector2> m_lock_call_item_create_cmd;
    /// By their place in the list as the state gives it, each limit a record of the journal: a command that fills
    /// an area puts that limit back with its refusal, unless a state or an answer has brought it anew.
    kept_map<std::size_t, area_limit> m_area_limits{"the room's area limits", unless_brought_anew{}};
};

/// The limits as the state's node writes them: a JSON list of {room_id, area, limit, used}.
std::vector<area_limit> parse_area_limits(std::string_view text);

} // namespace city::neighborhood
