#include "engine/lost_island/lost_island_clouds_scripting.h"

#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"

namespace city {
namespace {

constexpr std::string_view clouds_key = "clouds";
constexpr std::int64_t seconds_per_day = 24 * 60 * 60;

void read_clouds(const state_node& state, const std::function<void(std::string)>& take)
{
    if (const state_node* country = state.get_country_node())
        if (const std::string* text = country->find_attribute(clouds_key))
            take(*text);
}

} // namespace

lost_island_clouds_scripting::lost_island_clouds_scripting(engine& host, lost_island_clouds_scripting_object& module)
    : scripting_object(module)
{
    host.game_state().add_handler({
        .name = std::string(clouds_key),
        .reset_data = [this] { assign(""); },
        .parse_game_state =
            [this](
                const state_node& state) { read_clouds(state, [this](std::string text) { assign(std::move(text)); }); },
        .parse_server_response =
            [this](const state_node& response) {
                read_clouds(response, [this](std::string text) { assign(std::move(text)); });
            },
        .save =
            [this](state_node& country) {
                const std::string text = scripting_object.get_clouds();
                if (text.empty())
                    country.remove_attribute(clouds_key);
                else
                    country.set_attribute(clouds_key, text);
            },
    });
}

clouds_local_state lost_island_clouds_scripting::get_local_state() const
{
    const std::int64_t now = game().get_server_time_sec();
    const std::int64_t into_day = ((now % seconds_per_day) + seconds_per_day) % seconds_per_day;
    return {.clouds = m_clouds, .server_time = now, .next_midnight = seconds_per_day - into_day};
}

void lost_island_clouds_scripting::store_clouds(local_state& state, std::string text)
{
    state.on_rollback([this, before = m_clouds] { assign(before); });
    assign(std::move(text));
}

void lost_island_clouds_scripting::register_script_handler(std::string_view name, timed_handler handler)
{
    framework().cmd_processor().add_lua_handler(name, std::move(handler));
}

void lost_island_clouds_scripting::assign(std::string text)
{
    m_clouds = std::move(text);
    scripting_object.set_clouds(m_clouds);
}

lost_island_clouds_scripting* get_lost_island_clouds_scripting()
{
    return framework().find_component<lost_island_clouds_scripting>();
}

void register_engine_lost_island_clouds(engine& host, lost_island_clouds_scripting_object& module)
{
    host.add_component<lost_island_clouds_scripting>(host, module);
    module.on_init_script();
}

} // namespace city
