#include "events/lost_island/clouds/lost_island_clouds_scripting_manager.h"

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/lost_island/clouds_clicker.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/rooms_api.h"
#include "engine/quests/quest_requires.h"
#include "engine/quests/quests_processor.h"
#include "events/lost_island/clouds/clouds_commands.h"
#include "events/lost_island/clouds/clouds_state.h"
#include "support/text.h"

namespace city::lost_island {
namespace {

constexpr std::string_view handler_name = "lost_island_clouds";

} // namespace

void lost_island_clouds_scripting_manager::on_init_script()
{
    lost_island_clouds_scripting* host = get_lost_island_clouds_scripting();
    if (!host)
        return;
    cloud_generate_cmd_init();
    host->register_script_handler(handler_name,
        {
            .get_process_end = [this] { return process_end_to_play(); },
            .process_end_update = [this](millis delta) { main_process_end_update(delta); },
            .run_tick_command = [this](millis moment) { main_run_tick_command(moment); },
        });
}

void lost_island_clouds_scripting_manager::set_clouds(std::string_view text, std::optional<millis> counted)
{
    const double before = countdown();
    clouds_record& record = m_record.write();
    record.clouds = parse_clouds(text);
    if (!record.clouds && !text.empty())
        errlog("[lost_island_clouds] can't parse node clouds, node not exsist");
    start_countdown(record, before, counted);
}

void lost_island_clouds_scripting_manager::set_clouds_var(std::optional<json_value> clouds)
{
    const double before = countdown();
    clouds_record& record = m_record.write();
    record.clouds = std::move(clouds);
    start_countdown(record, before, 0);
}

double lost_island_clouds_scripting_manager::countdown() const
{
    const json_view countdown = m_record->clouds ? (*m_record->clouds)["dt"] : json_view();
    return countdown.is_number() ? countdown.number() : 0;
}

void lost_island_clouds_scripting_manager::start_countdown(
    clouds_record& record, double before, std::optional<millis> counted)
{
    // A record that leaves the countdown where it stood, as a pick that frees a slot does, lets it run on: one at
    // its last second is not taken for one at rest. One that sets it anew, even to the figure that it shows, or to
    // one second while it rests, starts it again.
    const json_view dt = record.clouds ? (*record.clouds)["dt"] : json_view();
    const double left = dt.is_number() ? dt.number() : 0;
    if (!counted && left > 0 && left == before)
        return;
    record.countdown_from = left;
    record.counted = left > 0 ? std::max<millis>(counted.value_or(0), 0) : 0;
    // One set as of an earlier moment, by a command that runs again, has run since: the count goes on from there, so
    // that one used up meanwhile rests and one at its last second runs it out, which its text alone can't tell.
    if (record.counted > 0)
        record.clouds->set("dt", countdown_after(record.countdown_from, record.counted));
}

void lost_island_clouds_scripting_manager::count_off(clouds_record& record, millis passed)
{
    // One that came at one second runs that second out first; one used up rests.
    const json_view dt = record.clouds ? (*record.clouds)["dt"] : json_view();
    if (!dt.is_number() || dt.number() <= 0 || record.countdown_from <= 0)
        return;
    record.counted += std::max<millis>(passed, 0);
    record.clouds->set("dt", countdown_after(record.countdown_from, record.counted));
}

std::string lost_island_clouds_scripting_manager::get_clouds() const
{
    return m_record->clouds ? m_record->clouds->dump() : "";
}

bool lost_island_clouds_scripting_manager::get_clouds_fp() const
{
    return m_record->clouds && (*m_record->clouds)["fp"].number() != 0;
}

bool lost_island_clouds_scripting_manager::has_countdown_run_out() const
{
    return countdown() > 0 && countdown_has_run_out(m_record->countdown_from, m_record->counted);
}

millis lost_island_clouds_scripting_manager::main_get_process_end() const
{
    // On the way to another field no cloud is asked for the island being left; the countdown runs on, and falls due
    // again should the player stay.
    return m_record->clouds && !framework().rooms_api().is_travelling() ? countdown_millis(m_record->clouds->view()) : 0;
}

std::optional<millis> lost_island_clouds_scripting_manager::countdown_end() const
{
    // The count goes on past the end, so that how long ago it was stays known. It has counted up to the latest update,
    // also while the timers count from an earlier moment, as a change from outside plays again as of when it came.
    if (countdown() <= 0 || m_record->countdown_from <= 0)
        return std::nullopt;
    return game().get_latest_update() + to_whole(std::round(m_record->countdown_from * ms_per_second)) -
        m_record->counted;
}

millis lost_island_clouds_scripting_manager::process_end_to_play() const
{
    const millis shown = main_get_process_end();
    const std::optional<millis> end = countdown_end();
    if (shown == 0 || !has_countdown_run_out() || !end || end == m_record->end_ticked)
        return shown;
    const millis left = *end - game().get_update_timestamp();
    return left == 0 ? -run_out : left;
}

void lost_island_clouds_scripting_manager::main_process_end_update(millis delta)
{
    if (countdown() <= 0 || m_record->countdown_from <= 0)
        return;
    count_off(m_record.write(), delta);
}

void lost_island_clouds_scripting_manager::main_run_tick_command(millis time_to_process_tick)
{
    // An end rests once its tick has left the countdown where it stood: it made no cloud, or its cloud was refused.
    // One whose cloud a take-back has undone, that no longer fits as it runs again, comes again as of that end.
    const std::optional<millis> end = has_countdown_run_out() ? countdown_end() : std::nullopt;
    if (!m_record->clouds || !is_clouds_room(m_record->clouds->view(), game().room_id))
        return rest_at(end);
    if (!(*m_record->clouds)["cfg"]) {
        errlog("[lost_island_clouds] cfg == nil");
        return rest_at(end);
    }
    if (!cloud_generate(time_to_process_tick, end))
        rest_at(end);
}

void lost_island_clouds_scripting_manager::rest_at(std::optional<millis> end)
{
    if (m_record->end_ticked == end)
        return;
    // As time passes or an answer comes, outside the commands: kept in their order, so that a take-back beneath it
    // brings back the mark that went with the countdown it puts back. Played again on a countdown that no longer ends
    // there, it leaves the mark as that countdown came.
    framework().cmd_processor().land_outside("the clouds' countdown rests", [this, end] {
        if (m_record->end_ticked != end && (!end || countdown_end() == end))
            m_record.write().end_ticked = end;
    });
}

std::optional<std::vector<std::string>> lost_island_clouds_scripting_manager::get_cloud_messages() const
{
    if (!m_record->clouds) {
        errlog("[lost_island_clouds] get_cloud_messages: there is no clouds state");
        return std::nullopt;
    }
    const json_view section = get_clouds_active_version_object((*m_record->clouds)["r"].integer(-1));
    if (!section) {
        errlog("[lost_island_clouds] get_cloud_messages: could not find active object in the 'clouds'.");
        return std::nullopt;
    }
    return section["messages"].texts();
}

json_view lost_island_clouds_scripting_manager::get_clouds_active_version_object(std::int64_t room_id) const
{
    if (!m_record->clouds)
        return {};
    if (!(*m_record->clouds)["cfg"]) {
        errlog("[lost_island_clouds] cfg == nil");
        return {};
    }
    return room_section(m_record->clouds->view(), clouds_version(m_record->clouds->view()), room_id);
}

std::optional<cloud_generate_item> lost_island_clouds_scripting_manager::find_cloud_generate_item(
    std::int64_t room_id) const
{
    if (!m_record->clouds)
        return std::nullopt;
    const json_view section = get_clouds_active_version_object(room_id);
    if (!section) {
        errlog("[lost_island_clouds] could not find active object in the 'clouds'.");
        return std::nullopt;
    }
    const std::vector<json_view> slots = (*m_record->clouds)["c"].elements();
    const std::int64_t max_clouds = section["max_clouds"].integer();
    if (is_over_max_clouds(m_record->clouds->view(), section)) {
        vrblog("lost_island_clouds", "maximum of clouds reached. Command cloud_generate not issued.");
        return std::nullopt;
    }

    std::vector<std::int64_t> eligible;
    std::int64_t position = 1;
    for (const json_view reward : section["rewards"].elements()) {
        const std::unique_ptr<vorn_quest> reward_quest =
            make_requires_quest(position, fmt::format("_clouds_{}", position));
        if (load_requires_from_yaml(reward["requires"].dump(), *reward_quest) &&
            quests_processor().check_requires(*reward_quest))
            eligible.push_back(position);
        ++position;
    }
    if (eligible.empty()) {
        vrblog("lost_island_clouds", "there is no passed raward requires. Command cloud_generate not issued.");
        return std::nullopt;
    }
    objects_checks& checks = framework().cmd_processor().get_objects_checks();
    const std::int64_t drawn = eligible[checks.random_integer(1, std::ssize(eligible)) - 1];

    const auto free = std::ranges::find_if(slots, is_free_slot);
    std::int64_t index = std::ssize(slots);
    if (free != slots.end()) {
        index = free - slots.begin();
    } else if (std::ssize(slots) == max_clouds) {
        vrblog("lost_island_clouds", "cannot find place for new cloud. Command cloud_generate not issued.");
        return std::nullopt;
    }
    return cloud_generate_item{.cloud_index = index, .reward_index = drawn - 1};
}

bool lost_island_clouds_scripting_manager::cloud_generate(
    std::optional<millis> time_to_process_tick, std::optional<millis> end)
{
    const std::optional<cloud_generate_item> choice = find_cloud_generate_item((*m_record->clouds)["r"].integer(-1));
    if (!choice)
        return false;
    const std::string version = clouds_version(m_record->clouds->view());
    vorn_scriptable_command command = create_cloud_generate_cmd(version, choice->cloud_index, choice->reward_index);
    if (time_to_process_tick)
        command.time_to_process = time_to_process_tick;
    const std::int64_t index = choice->cloud_index;
    command.append_complete_callback([this, version, index] { on_cloud_generate_complete(version, index); });
    command.append_error_callback([this, end] {
        errlog("[lost_island_clouds] cloud_generate failed");
        rest_at(end);
    });
    framework().cmd_processor().schedule(std::move(command), 0);
    return true;
}

void lost_island_clouds_scripting_manager::on_cloud_generate_complete(const std::string& version, std::int64_t index)
{
    std::vector<game_object*> free;
    for (game_object* object : field().get_objects()) {
        const clouds_clicker_state* clicker = object->facet<clouds_clicker_state>();
        if (clicker && clicker->cloud_index < 0)
            free.push_back(object);
    }
    if (free.empty())
        return;
    objects_checks& checks = framework().cmd_processor().get_objects_checks();
    const object_id chosen = free[checks.random_integer(1, std::ssize(free)) - 1]->id();
    // The answer's callback lands the cloud beneath the commands in flight, on the object drawn now: a refusal of
    // one of them leaves it there.
    framework().cmd_processor().land_outside("a cloud comes", [chosen, version, index] {
        game_object* object = field().get_object_by_id(chosen);
        const clouds_clicker_state* free_one = object ? object->facet<clouds_clicker_state>() : nullptr;
        if (!free_one || free_one->cloud_index >= 0)
            return;
        auto& clicker = *field().touch(*object).facet<clouds_clicker_state>();
        clicker.cloud_ver = version;
        clicker.cloud_index = index;
        field().mark_changed(chosen);
    });
}

lost_island_clouds_scripting_manager* get_clouds_manager()
{
    lost_island_clouds_scripting* host = get_lost_island_clouds_scripting();
    return host ? dynamic_cast<lost_island_clouds_scripting_manager*>(&host->scripting_object) : nullptr;
}

} // namespace city::lost_island
