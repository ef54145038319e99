#include "engine/road_prizes/road_prizes.h"

#include "engine/engine.h"
#include "engine/model/game_state.h"
#include "engine/model/object_factory.h"
#include "engine/model/state_node.h"
#include "engine/module.h"
#include "engine/platform/versions.h"
#include "engine/road_prizes/sprite_sheet.h"
#include "engine/ui/layouts.h"

namespace city {
namespace {

/// More boards, cells or rooms than any configuration needs is damaged data.
constexpr std::size_t most_entries = 100;

road_prizes_scripting* hosted()
{
    road_prizes* component = get_road_prizes();
    return component ? component->road_prizes_scripting : nullptr;
}

/// Hands the turn's tick to the hosted manager.
class road_prizes_host final : public listener {
public:
    void on_timer(millis tick) override
    {
        if (road_prizes_scripting* scripting = hosted())
            scripting->on_timer(tick);
    }
};

/// A cell is `{"coins": 300}`; one without a member has no prize.
std::optional<vorn_reward_item> read_cell(json_view cell)
{
    for (const auto& [name, quantity] : cell.members())
        return vorn_reward_item(std::string(name), quantity.integer());
    return std::nullopt;
}

} // namespace

road_prizes_config::road_prizes_config(json_view source)
    : level(source["level"].small()), version(source["version"].integer(-1)), title(source["title"].text()),
      cooldown(source["cooldown"].integer()), field_idx(source["field_idx"].small()),
      paid_roll_cost(source["paid_roll_cost"].integer())
{
    if (drop_rolls rolls = read_drop_rolls(source["roll_dice"]); !rolls.empty())
        roll_dice = std::move(rolls.front());
    for (const json_view board : source["fields"].elements()) {
        if (fields.size() == most_entries)
            break;
        // A cell without a prize keeps its place in the ring, so that the board stays the server's.
        std::vector<std::optional<vorn_reward_item>>& cells = fields.emplace_back();
        for (const json_view cell : board.elements()) {
            if (cells.size() == most_entries)
                break;
            cells.push_back(read_cell(cell));
        }
    }
    for (const json_view room : source["accessible_rooms"].elements())
        if (accessible_rooms.size() < most_entries && room.as_integer())
            accessible_rooms.push_back(room.small());
}

const road_prizes_config* get_road_prizes_config()
{
    return framework().object_factory().config<road_prizes_config>();
}

road_prizes* get_road_prizes()
{
    return framework().find_component<road_prizes>();
}

void register_road_prizes_host(engine& host, road_prizes_scripting& manager)
{
    road_prizes& component = host.add_component<road_prizes>();
    component.road_prizes_scripting = &manager;
    // A build that does not support the mechanics locks the feature.
    component.is_avaialable_by_version = host.version_provider().is_class_supported(road_prizes_attribute);
    host.game_state().add_handler({
        .name = std::string(road_prizes_attribute),
        .reset_data =
            [] {
                if (road_prizes_scripting* scripting = hosted())
                    scripting->reset_data();
            },
        .parse_game_state =
            [](const state_node& state) {
                if (road_prizes_scripting* scripting = hosted())
                    scripting->parse_game_state(state);
            },
        .parse_server_response =
            [](const state_node& response) {
                if (road_prizes_scripting* scripting = hosted())
                    scripting->parse_server_response(response);
            },
        .save =
            [](state_node& country) {
                const road_prizes_scripting* scripting = hosted();
                // Without a record there is nothing to keep; "{}" would read back as a record without keys.
                if (const std::string json = scripting ? scripting->get_road_prizes_json() : "";
                    !json.empty() && json != "{}")
                    country.set_attribute(road_prizes_attribute, json);
            },
    });
    host.modules().start(host.add_component<road_prizes_host>(), "road_prizes_host");
    register_road_prizes_widgets(host.json_ui_manager());
}

} // namespace city
