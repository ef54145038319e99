#include "generated_city.h"

#include "chests/road_prizes_manager.h"
#include "engine/announcements/cross_promo.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/game_state.h"
#include "support/containers.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <unistd.h>

namespace city::bench {
namespace {

/// In megabytes, of the whole process, so they tell only while nothing else has run: the heap is what is resident of
/// it, and `in_use` what live records hold there; the rest of the heap is free memory that lies among them.
struct memory_figures {
    double resident = 0;
    double heap = 0;
    double in_use = 0;
};

memory_figures measure_memory()
{
    malloc_trim(0);
    memory_figures figures;
    double all_pages = 0;
    std::ifstream("/proc/self/statm") >> all_pages >> figures.resident;
    figures.resident *= getpagesize() / 1e6;
    std::ifstream maps("/proc/self/smaps");
    bool is_heap = false;
    for (std::string line; std::getline(maps, line);) {
        if (line.find("-") < line.find(' '))
            is_heap = line.ends_with(" [heap]");
        else if (double kilobytes = 0; is_heap && std::sscanf(line.c_str(), "Rss: %lf kB", &kilobytes) == 1)
            figures.heap += kilobytes / 1e3;
    }
    figures.in_use = static_cast<double>(mallinfo2().uordblks) / 1e6;
    return figures;
}

void memory(benchmark::State& state)
{
    for ([[maybe_unused]] auto each : state) {
        const generated_city city;
        const memory_figures figures = measure_memory();
        state.counters["resident_MB"] = figures.resident;
        state.counters["heap_MB"] = figures.heap;
        state.counters["heap_in_use_MB"] = figures.in_use;
        state.counters["objects"] = static_cast<double>(field().get_objects().size());
    }
}
BENCHMARK(memory)->Iterations(1)->Unit(benchmark::kMillisecond);

/// What the logic costs a frame in which nothing happens.
void idle_turn(benchmark::State& state)
{
    const generated_city city;
    for ([[maybe_unused]] auto each : state)
        city.next_frame();
}
BENCHMARK(idle_turn)->Unit(benchmark::kMicrosecond);

/// A command as a scenario's step sends it: the steps before `step` prepare, and the command that the step sends is
/// scheduled again in each round, a frame after the state as it was before the step.
struct command_case {
    std::string_view feature;
    std::string_view scenario;
    std::string_view step;
    std::string_view command;
    /// Puts back, before each round, what remembers the last round's command outside the state.
    void (*renew)(const wire_command& sent) = nullptr;
    /// Scripts the server's answer to the step's command and to each round's, where what the command needs before it
    /// lies outside the state and only the server's answer puts it back.
    std::string_view server_answer;
};

/// The board takes no roll while the token walks the last one: the player waits for it.
void await_token(const wire_command&)
{
    constexpr int longest_walk = 60 * 30;
    const road_prizes* component = get_road_prizes();
    const auto* manager =
        component ? dynamic_cast<const chests::road_prizes_manager*>(component->road_prizes_scripting) : nullptr;
    for (int frame = 0; manager && manager->are_dice_moving() && frame < longest_walk; ++frame)
        generated_city::next_frame();
}

/// The engine keeps its offers for the run: the offer that a round has paid is paid for the rest of it.
void unpay_offer(const wire_command& sent)
{
    cross_promo_manager* manager = get_cross_promo_manager();
    if (cross_promo_offer* offer = manager ? manager->find_offer(sent.params.text("offer_id")) : nullptr)
        offer->finished = offer->paid = false;
}

/// The costliest command of each feature.
constexpr command_case costliest_commands[] = {
    // Refused by the server, the cloud's reward waits for its video, and the same reward goes again.
    {"ads", "ads/pending_show.scenario", "tap video_btn", "pick_bubble", nullptr, "server refuse pick_bubble"},
    {"announcements", "announcements/cross_promo.scenario", "tap accept_button", "cross_promo_finish_offer",
        unpay_offer},
    {"boosters", "boosters/levels.scenario", "tap booster_level_cell_0/buy_btn", "booster_level_activate"},
    {"chests", "chests/road_prizes_paid_roll.scenario", "tap ui_road_prizes_dlg/buy_drop_btn", "road_prizes_roll_dice",
        await_token},
    {"clans_competitions", "clans_competitions/season_rewards_refused.scenario",
        "tap seasons_rewards_spinboard/1/take_reward_button", "cn_take_rewards_for_season"},
    {"competitions", "competitions/research/budget_launch.scenario", "tap launch_btn", "execute_budget_mission"},
    {"core", "tour/core.steps", "schedule move_to_room item_id=1 target_klass=island_cottage", "move_to_room"},
    {"craft", "craft/production/factory_force.scenario", "schedule craft_put_contract", "craft_put_contract"},
    {"events", "events/lost_island_main_building.scenario", "schedule replace item_id=7902", "replace"},
    {"furniture", "furniture/painting_workshop.scenario", "tap prepare_button", "put"},
    {"industry", "industry/petroleum_bubbles.scenario", "tap force", "force_pump"},
    {"map", "map/gsm_towers.scenario", "tap progress_with_btn/collect_button", "pick"},
    {"marketplace", "marketplace/global_purchases.scenario", "tap show_button", "marketplace_generate_list"},
    {"military", "military/orders_buy_missing.scenario", "wait 200ms", "military_complete_order"},
    {"neighborhood", "neighborhood/chest_bank_quest_points.scenario",
        "tap ui_generated_quests_dlg/quests_table/0/complete_button", "generated_quest_complete"},
    {"offers", "offers/escaped_items.scenario", "tap ok_button", "buy_robot"},
    {"spaceport", "spaceport/pad_faults.scenario", "tap launch_button", "put"},
    {"transport", "transport/bus_specialists.scenario", "tap start_btn", "produce_bus"},
    {"ui_common", "ui_common/chain_quest_craft.scenario", "tap goal_1/rewards_btn", "quest_goal_complete"},
    {"unique_buildings", "unique_buildings/collection.scenario", "tap board0/cell_3/buy_building_button", "create"},
};

/// Whether the command's rules ran and passed.
class command_outcome : public command_watcher {
public:
    command_outcome() { framework().cmd_processor().set_watcher(this); }
    command_outcome(const command_outcome&) = delete;
    ~command_outcome() override { framework().cmd_processor().set_watcher(nullptr); }

    bool on_local_processing(std::string_view) override { return m_is_processed = true; }
    void on_local_refusal(std::string_view, std::string_view why) override
    {
        m_is_refused = true;
        m_why = why;
    }
    void on_local_acceptance(std::string_view) override {}

    bool has_passed() const { return m_is_processed && !m_is_refused; }
    /// Why it did not pass.
    std::string failure() const
    {
        return m_is_refused ? fmt::format("the command was refused: {}", m_why) : "the command was not processed";
    }
    void forget() { m_is_processed = m_is_refused = false; }

private:
    bool m_is_processed = false;
    bool m_is_refused = false;
    std::string m_why;
};

/// A second of play.
constexpr int frames_after_load = 60;

/// Sorts what a load freed into the allocator's bins. A freed block waits unsorted until a request finds no block of
/// its own size, and such a request sorts at most ten thousand of them, so a load's freeing is paid for by the first
/// allocations after it: with 50,000 more objects, more than the command costs. A second of play allocates too little
/// to sort them all; a request of a size that no record has makes the allocator sort the next ten thousand.
void sort_freed_blocks()
{
    // Below the size for which the allocator maps memory of its own, which bypasses the bins.
    constexpr std::size_t unusual_size = 64 * 1'024;
    // Room for two million blocks; once none are left unsorted, a round costs a fraction of a microsecond.
    constexpr int rounds = 200;
    for (int round = 0; round < rounds; ++round) {
        void* const block = std::malloc(unusual_size);
        benchmark::DoNotOptimize(block);
        std::free(block);
    }
}

vorn_command again(const wire_command& sent)
{
    const bool is_native = contains(framework().cmd_processor().native_command_names(), sent.name);
    vorn_command command = is_native ? vorn_command::native(sent.name, sent.params)
                                     : vorn_scriptable_command(sent.name, sent.params, sent.room_id);
    command.item_id = sent.params.find_integer("item_id").value_or(0);
    command.server_dir = sent.server_dir;
    command.has_cmd_id = sent.has_cmd_id;
    return command;
}

/// From `schedule` to the changed state.
void costliest_command(benchmark::State& state, const command_case& subject)
{
    const generated_city city("", static_cast<int>(state.range(0)));
    const std::string scenario = fmt::format("scenarios/{}", subject.scenario);
    const std::optional<std::string> step = city.prepare_until(scenario, subject.step);
    if (!step)
        return state.SkipWithError("the scenario has no such step");
    const state_node before = framework().game_state().save();
    const std::size_t earlier = city.driver().server().received().size();
    const auto script_answer = [&] {
        if (!subject.server_answer.empty())
            city.prepare(subject.server_answer);
    };
    script_answer();
    city.prepare(*step, scenario);
    const auto& received = city.driver().server().received();
    const auto sent = std::find_if(received.begin() + static_cast<std::ptrdiff_t>(earlier), received.end(),
        [&](const wire_command& each) { return each.name == subject.command; });
    if (sent == received.end())
        return state.SkipWithError("the step did not send the command");
    const wire_command command = *sent;
    // Such as the goal that the step completes before the quest: what they leave may lie outside the state.
    const std::vector<wire_command> leading(received.begin() + static_cast<std::ptrdiff_t>(earlier), sent);

    command_outcome outcome;
    for ([[maybe_unused]] auto each : state) {
        framework().game_state().load(before);
        city.driver().settle();
        // As in play, time lies between a load and the player's next command: the command finds the running timers
        // to age, and the allocator has sorted out what the load freed.
        for (int frame = 0; frame < frames_after_load; ++frame)
            city.next_frame();
        sort_freed_blocks();
        for (const wire_command& each : leading) {
            schedule(again(each));
            city.driver().settle();
        }
        if (subject.renew)
            subject.renew(command);
        script_answer();
        outcome.forget();
        vorn_command scheduled = again(command);
        state.SetIterationTime(time_of([&] { schedule(std::move(scheduled)); }));
        if (!outcome.has_passed())
            return state.SkipWithError(outcome.failure().c_str());
        city.driver().settle();
    }
}

[[maybe_unused]] const bool are_registered = [] {
    for (const command_case& subject : costliest_commands)
        benchmark::RegisterBenchmark(fmt::format("costliest_command/{}/{}", subject.feature, subject.command).c_str(),
            costliest_command, subject)
            ->ArgName("further_idle_objects")
            ->Arg(0)
            ->Arg(50'000)
            ->Iterations(20)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

/// From the text of the generated city's whole state to a running city, beside the bare JSON parse of the same text.
void load_state(benchmark::State& state)
{
    const generated_city city;
    const std::string text = framework().game_state().save().to_json().dump();
    if (state_node::parse("state", text) != state_node::from_json("state", json_value::parse(text).value().view()))
        return state.SkipWithError("the text read straight into nodes differs from its parsed document");
    double parsing = 0;
    double loading = 0;
    for ([[maybe_unused]] auto each : state) {
        parsing += time_of([&] { benchmark::DoNotOptimize(json_value::parse(text)); });
        const double time = time_of([&] {
            city.load(text);
            city.next_frame();
        });
        loading += time;
        state.SetIterationTime(time);
    }
    state.counters["times_bare_parse"] = loading / parsing;
}
BENCHMARK(load_state)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace city::bench
