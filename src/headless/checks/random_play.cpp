#include "engine/ads/ad_monetization.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/model/journal.h"
#include "engine/model/object_factory.h"
#include "engine/platform/http.h"
#include "engine/scene/page.h"
#include "engine/ui/internal/widget_node.h"
#include "engine/ui/widget_look.h"
#include "engine/ui/windows.h"
#include "headless/checks/checks.h"
#include "headless/checks/document.h"
#include "headless/checks/random_player.h"
#include "headless/checks/trials.h"
#include "headless/finger.h"
#include "headless/scenario/player.h"
#include "headless/widget_path.h"
#include "support/containers.h"
#include "support/text.h"

#include <cinttypes>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace city::headless {
namespace {

/// What is below 0, by what an expectation would name: "gold", "barn stone".
item_amounts debts()
{
    item_amounts owed;
    for (const auto& [name, quantity] : game().barn())
        owed["barn " + name] = quantity;
    owed.insert({{"coins", game().coins}, {"gold", game().gold}, {"exp", game().exp}});
    std::erase_if(owed, [](const auto& each) { return each.second >= 0; });
    return owed;
}

/// Remembers the button whose tap has sent each command, by the step that sends it again: a command counts when it
/// goes out while the finger lifts, before the next turn, from a button that the touch reaches.
class tap_senders {
public:
    explicit tap_senders(const fake_server& server) : m_server(server) {}

    void before(const script_line& line)
    {
        if (line.words.size() != 2 || (line.words[0].text != "tap" && line.words[0].text != "try-tap"))
            return;
        const widget button = find_widget(line.words[1].text);
        if (!button || !button.node()->is_button() || !button.active() || finger::obstacle_to(button))
            return;
        // Tasks run first in a turn, in the order posted, and the server's answers are posted as the command goes out.
        framework().post([this, button, first = m_server.received().size()] {
            for (std::size_t each = first; each < m_server.received().size(); ++each) {
                const wire_command& command = m_server.received()[each];
                m_senders.insert_or_assign(random_player::send_again_step(command), sender{button, command.name});
            }
        });
    }

    /// Dead when no tap has sent it, or when that button is gone.
    widget sender_of(const std::string& step) const
    {
        const sender* found = find_in(m_senders, step);
        return found ? found->button : widget();
    }
    /// The command's name, of a step that a tap's command has given.
    std::string name_of(const std::string& step) const { return m_senders.at(step).name; }

private:
    struct sender {
        widget button;
        std::string name;
    };

    const fake_server& m_server;
    std::map<std::string, sender, std::less<>> m_senders;
};

/// The button, or something that it is in, is disabled: it takes no input.
bool is_locked(const widget& button)
{
    for (widget outer = button; outer; outer = outer.get_parent())
        if (outer.disabled())
            return true;
    return false;
}

/// The window that the button is in, or the building window's page, is disabled as a whole: the way a window takes no
/// input while it animates. A button or a cell disabled on its own says what the window's rule would take.
bool is_window_locked(const widget& button)
{
    for (widget outer = button.get_parent(); outer; outer = outer.get_parent())
        if (outer.disabled() && (window(outer) || outer.scripting_object<page>()))
            return true;
    return false;
}

/// Shown, and inactive or in something disabled: the window says that it would not send.
bool holds_back(const widget& button)
{
    return button && is_shown(button) && (!button.active() || is_locked(button));
}

/// What the game holds beside its save, alone, on the paths by which `state_and_held` shows it.
state_node held_alone()
{
    state_node state("state");
    state.append(framework().game_state().held());
    return state;
}

/// A request outside the command channel as the trace tells it, with the moment it went out.
std::string timed_request(std::string_view line, millis at)
{
    return fmt::format("{} at {}", line, at);
}

/// What one game holds more often than the other.
std::set<std::string> counted_otherwise(const std::vector<std::string>& here, const std::vector<std::string>& there)
{
    std::map<std::string, int> counted;
    for (const std::string& each : here)
        ++counted[each];
    for (const std::string& each : there)
        --counted[each];
    std::set<std::string> apart;
    for (const auto& [each, more_here] : counted)
        if (more_here != 0)
            apart.insert(each);
    return apart;
}

/// The requests outside the command channel that one game made more often than the other, or at other moments: the
/// answers to those each hold what they were answered then. The requests come as `timed_request` gives them.
std::set<std::string> requests_made_otherwise(
    const std::vector<std::string>& here, const std::vector<std::string>& there)
{
    std::set<std::string> apart;
    for (const std::string& request : counted_otherwise(here, there))
        apart.insert(request.substr(0, request.rfind(" at ")));
    return apart;
}

/// The lines of a trace that begin so, in order: "http " for the requests outside the command channel, "travel " for
/// the travels that the player set out on.
std::vector<std::string> lines_of(std::span<const std::string> lines, std::string_view beginning)
{
    std::vector<std::string> found;
    std::ranges::copy_if(
        lines, std::back_inserter(found), [beginning](const std::string& line) { return line.starts_with(beginning); });
    return found;
}

/// The lines of the changes that a twin tells of.
std::vector<std::string> split_marks(const std::string& text)
{
    return text.empty() ? std::vector<std::string>() : split_keeping_empty(text, '\n');
}

/// Those that the answer, read as a state is, does not work out anew.
std::vector<std::string> changes_since(const state_node& before, const state_node& after)
{
    std::vector<std::string> changes = differences(before, after);
    std::erase_if(changes, is_worked_out_anew);
    return changes;
}

/// A command's verdict here, as a line to compare.
std::string describe(const std::optional<refusal_watch::outcome>& outcome)
{
    return outcome ? outcome->verdict : "not processed here";
}

/// An expectation that fails where the other game's verdict differs, so that the steps alone fail the same way.
std::string expectation_of(const std::string& name, const std::optional<refusal_watch::outcome>& outcome)
{
    if (!outcome)
        return fmt::format("expect not sent {}", as_word(name));
    if (outcome->verdict == "accepted")
        return fmt::format("expect not refused {}", as_word(name));
    return fmt::format("expect refused {} {}", as_word(name),
        json_value(outcome->verdict.substr(outcome->verdict.find(": ") + 2)).dump());
}

/// Of the differences between two saved states, those on any of these paths.
auto leaves_out(std::set<std::string> paths)
{
    return [paths = std::move(paths)](
               const std::string& change) { return paths.contains(change.substr(0, change.find(": "))); };
}

/// Whether the player stands on another field in one saved state than in the other.
bool stands_elsewhere(const state_node& one, const state_node& other)
{
    const state_node* one_country = one.find("country");
    const state_node* other_country = other.find("country");
    if (!one_country || !other_country)
        return one_country != other_country;
    return std::ranges::any_of(std::array<std::string_view, 3>{"owner_id", "room_id", "neighborhood_id"},
        [&](std::string_view name) { return one_country->get_attribute(name) != other_country->get_attribute(name); });
}

/// Of the differences between two states compared, those in a field left that one server alone keeps.
auto in_fields_kept_by_one_alone(const state_node& one, const state_node& other)
{
    const auto names = [](const state_node& state) {
        std::set<std::string> kept;
        if (const state_node* left = state.find("fields_left"))
            for (const state_node& field : left->get_childs_vector())
                kept.insert(std::string(field.get_name()));
        return kept;
    };
    const std::set<std::string> in_one = names(one);
    const std::set<std::string> in_other = names(other);
    std::vector<std::string> alone;
    std::ranges::set_symmetric_difference(in_one, in_other, std::back_inserter(alone));
    // Where one server keeps no field at all, the difference is of the whole.
    return [alone = std::move(alone)](const std::string& change) {
        return !alone.empty() &&
            (change.starts_with("/fields_left: ") || std::ranges::any_of(alone, [&](const std::string& name) {
                return change.starts_with("/fields_left/" + name + "/");
            }));
    };
}

/// The server's refusal in a sequence tells the money and the storage that the command has changed, as they were
/// before it. What it has changed elsewhere, the game takes back by itself: a field object's times, as the server
/// would tell them, have run on since.
state_node true_values_of(const state_node& before, const state_node& after)
{
    state_node answer("response");
    const state_node* old_country = before.find("country");
    const state_node* new_country = after.find("country");
    if (!old_country || !new_country)
        return answer;
    state_node& country = answer.child("country");
    for (const std::string_view counter : {"coins", "gold", "exp"})
        if (old_country->get_attribute(counter) != new_country->get_attribute(counter))
            country.set_attribute(counter, old_country->get_attribute(counter));
    for (const std::string_view table : {"barn", "resources"}) {
        const state_node* old_table = old_country->find(table);
        const state_node* new_table = new_country->find(table);
        const item_amounts old_amounts = old_table ? old_table->get_amounts() : item_amounts();
        item_amounts changed;
        for (const auto& [name, quantity] : new_table ? new_table->get_amounts() : item_amounts())
            if (find_in(old_amounts, name) == nullptr && quantity != 0)
                changed[name] = 0;
        for (const auto& [name, quantity] : old_amounts)
            if (!new_table || new_table->get_integer(name, 0) != quantity)
                changed[name] = quantity;
        if (!changed.empty())
            country.child(table).set_amounts(changed);
    }
    return answer;
}

/// The refusal tells an item that the player did not hold before the command as 0 of it, which the game keeps: 0 of an
/// item and none of it are the same amount.
bool is_none_either_way(std::string_view change)
{
    const bool is_amount = std::ranges::any_of(std::array<std::string_view, 2>{"/country/barn/", "/country/resources/"},
        [change](std::string_view table) { return change.starts_with(table); });
    return is_amount && (change.ends_with(": nothing became \"0\"") || change.ends_with(": \"0\" became nothing"));
}

/// The server's copy of a field holds an answer's objects as they came, and the game saves a cargo slot's `ok`, which
/// no order carries, as the 0 that it read: `.../slot/ok` for a ship's one slot, `.../slot/N/ok` for one of several.
/// Any other attribute that the game holds and the server's copy lacks is a difference, 0 or not, and so is one of
/// the server's that the game has lost.
bool is_left_out_and_read_as_0(std::string_view change)
{
    constexpr std::string_view read_as_0 = "/ok: nothing became \"0\"";
    if (!change.ends_with(read_as_0))
        return false;
    std::string_view path = change.substr(0, change.size() - read_as_0.size());
    if (const std::size_t last = path.rfind('/'); last != path.npos && last + 1 < path.size() &&
        std::ranges::all_of(path.substr(last + 1), [](char each) { return each >= '0' && each <= '9'; }))
        path = path.substr(0, last);
    return path.ends_with("/slot");
}

/// The field that the game saves, less the video clouds that its ad processor has placed since the player arrived: it
/// places them by itself, and the server never hears of them. A cloud that the server's copy holds is compared as any
/// other object.
state_node without_clouds_placed_here(const state_node& field, const state_node& kept)
{
    const ad_monetization* ads = find_ad_monetization();
    if (!ads)
        return field;
    std::set<std::string> kept_ids;
    for (const state_node& object : kept.get_childs_vector())
        if (object.get_name() == "object")
            kept_ids.insert(object.get_attribute("id"));
    const auto is_placed_here = [&](const state_node& child) {
        if (child.get_name() != "object" || kept_ids.contains(child.get_attribute("id")))
            return false;
        const auto id = to_exact_integer(child.get_attribute("id"));
        return id && ads->processor().has_placed(*id);
    };
    state_node trimmed(field.get_name());
    for (const auto& [name, value] : field.attributes())
        trimmed.set_attribute(name, value);
    for (const state_node& child : field.get_childs_vector())
        if (!is_placed_here(child))
            trimmed.append(child);
    return trimmed;
}

/// A command that has placed an object has taken its id, which a later one takes in the game that never sent it: the
/// fields would differ by that alone.
bool places_objects(const state_node& before, const state_node& after)
{
    const auto ids_of = [](const state_node& state) {
        std::set<std::string> ids;
        if (const state_node* field = state.find("country") ? state.find("country")->find("field") : nullptr)
            for (const state_node& object : field->get_childs_vector())
                if (object.get_name() == "object")
                    ids.insert(object.get_attribute("id"));
        return ids;
    };
    const std::set<std::string> old_ids = ids_of(before);
    return std::ranges::any_of(ids_of(after), [&](const std::string& id) { return !old_ids.contains(id); });
}

/// The expectations that a difference of the money or the storage makes, with the other game's value, so that the
/// steps alone fail the same way.
std::vector<std::string> expectations_of(const std::vector<std::string>& differences)
{
    std::vector<std::string> expectations;
    for (const std::string& line : differences) {
        const std::size_t colon = line.find(": ");
        const std::size_t became = line.find(" became ");
        if (colon == line.npos || became == line.npos)
            continue;
        const std::string path = line.substr(0, colon);
        const auto there = json_value::parse(line.substr(colon + 2, became - colon - 2));
        const std::string value = there && there->view().as_text() ? *there->view().as_text() : "0";
        if (path.starts_with("/country/barn/") && path.find('/', 14) == path.npos)
            expectations.push_back(fmt::format("expect barn {} {}", as_word(path.substr(14)), value));
        else if (path == "/country/coins" || path == "/country/gold" || path == "/country/exp")
            expectations.push_back(fmt::format("expect {} {}", path.substr(9), value));
    }
    return expectations;
}

/// The expectations that the first difference of the front windows makes (`window_differences`), with what the other
/// game shows, so that the steps alone fail there too: a caption or a button's activity that differs, a widget shown
/// only there, or else a caption shown only here.
std::vector<std::string> expectations_of_window(const std::vector<std::string>& differences)
{
    struct shown_line {
        std::string path;
        std::string caption;
        bool is_inactive = false;
    };
    std::vector<shown_line> here;
    std::vector<shown_line> there;
    for (std::string_view line : differences) {
        const bool is_here = line.starts_with("here: ");
        line.remove_prefix(is_here ? 6 : 7);
        const std::size_t colon = line.find(": ");
        if (colon == line.npos)
            continue;
        shown_line shown{std::string(line.substr(0, colon)), std::string(line.substr(colon + 2))};
        shown.is_inactive = shown.caption.ends_with(" [inactive]");
        if (shown.is_inactive)
            shown.caption.resize(shown.caption.size() - std::string_view(" [inactive]").size());
        (is_here ? here : there).push_back(std::move(shown));
    }
    const auto caption_of = [](const shown_line& shown) {
        return shown.caption.empty() ? std::string() : " caption=" + as_word(shown.caption);
    };
    const auto here_of = [&](const shown_line& shown) {
        return std::ranges::find(here, shown.path, &shown_line::path);
    };
    if (const auto both = std::ranges::find_if(there, [&](const auto& shown) { return here_of(shown) != here.end(); });
        both != there.end()) {
        const bool is_inactive_here = here_of(*both)->is_inactive;
        // A caption that is gone there is said as empty, which no piece can say.
        const bool has_lost_caption = both->caption.empty() && !here_of(*both)->caption.empty();
        return {fmt::format("expect widget {}{}{}", both->path,
            has_lost_caption ? std::string(" caption=\"\"") : caption_of(*both),
            is_inactive_here == both->is_inactive ? ""
                : both->is_inactive               ? " active=false"
                                                  : " active=true")};
    }
    if (!there.empty()) {
        std::vector<std::string> expectations{"expect visible " + there.front().path};
        if (!there.front().caption.empty())
            expectations.push_back(fmt::format("expect widget {}{}", there.front().path, caption_of(there.front())));
        return expectations;
    }
    const auto captioned = std::ranges::find_if(here, [](const shown_line& shown) { return !shown.caption.empty(); });
    if (captioned == here.end())
        return {};
    return {fmt::format("expect not widget {}{}", captioned->path, caption_of(*captioned))};
}

/// Whether the ad manager is showing the mechanic's video, which it must be for the video's reward to go out.
bool shows_video_of(mechanics_type mechanic)
{
    const ad_monetization* ads = find_ad_monetization();
    const ad_monetization_scripting* manager = ads ? ads->scripting_object() : nullptr;
    const auto name = manager ? manager->get_mechanics_name(static_cast<int>(mechanic)) : std::nullopt;
    return name && manager->is_showing_video(*name);
}

/// The commands that a manager sends on its own, and only while its condition holds: the reward of a video, at the
/// video's end. A refusal may rightly have moved the manager on, and then the game that never sent the command still
/// meets the condition where this one does not: such a command is sent again for comparison only while it holds.
struct sending_condition {
    std::string_view command;
    bool (*holds)();
};

constexpr sending_condition sending_conditions[] = {
    {"pick_bubble", [] { return shows_video_of(mechanics_type::bubbles); }},
    {"apply_materials_with_event", [] { return shows_video_of(mechanics_type::buildsites); }},
};

/// False for a command that its manager would not send now.
bool would_be_sent(std::string_view command)
{
    const auto found = std::ranges::find(sending_conditions, command, &sending_condition::command);
    return found == std::end(sending_conditions) || found->holds();
}

/// How much later each command went out here than the same command in the other game, where that differs: a window
/// that sends once the refusal has freed its record sends what it would have sent at once in a game that never sent
/// the refused command, and that is sound play.
std::set<millis> shifts_of(json_view there, json_view here)
{
    std::set<millis> shifts;
    const auto there_times = there.elements();
    const auto here_times = here.elements();
    for (std::size_t each = 0; each < std::min(there_times.size(), here_times.size()); ++each)
        if (const millis shift = here_times[each].integer() - there_times[each].integer();
            shift != 0 && there_times[each].integer() >= 0 && here_times[each].integer() >= 0)
            shifts.insert(shift);
    return shifts;
}

/// A difference "PATH: THERE became HERE" of two whole numbers: the path and both numbers; none for any other.
struct numbers_changed {
    std::string_view path;
    std::int64_t there = 0;
    std::int64_t here = 0;
};

std::optional<numbers_changed> numbers_of(std::string_view change)
{
    const std::size_t colon = change.find(": ");
    const std::size_t became = change.find(" became ", colon);
    if (colon == change.npos || became == change.npos)
        return std::nullopt;
    const auto number = [](std::string_view text) -> std::optional<std::int64_t> {
        const auto value = json_value::parse(text);
        const std::optional<std::string> plain = value ? value->view().as_text() : std::nullopt;
        return plain ? to_exact_integer(*plain) : std::nullopt;
    };
    const auto there = number(change.substr(colon + 2, became - colon - 2));
    const auto here = number(change.substr(became + 8));
    if (!there || !here)
        return std::nullopt;
    return numbers_changed{change.substr(0, colon), *there, *here};
}

/// A difference of a time that a command sent later wrote later by just that much, either way (a time at which
/// something ends, or how long it has left): in milliseconds, or in whole seconds for a moment of the server's clock,
/// which the shift may have carried over a second. Any other difference stays.
auto shifted_by(std::set<millis> shifts)
{
    return [shifts = std::move(shifts)](const std::string& change) {
        const std::optional<numbers_changed> numbers = numbers_of(change);
        if (shifts.empty() || !numbers)
            return false;
        // Seconds since the epoch, as the server's clock has them.
        constexpr std::int64_t moments = 1'000'000'000;
        const bool is_moment = std::min(numbers->there, numbers->here) >= moments;
        const std::int64_t moved = std::abs(numbers->here - numbers->there);
        return std::ranges::any_of(shifts, [&](millis shift) {
            shift = std::abs(shift);
            return moved == shift ||
                (is_moment && (moved == shift / ms_per_second || moved == (shift + ms_per_second - 1) / ms_per_second));
        });
    };
}

/// The oil that a working pumping station has pumped so far is counted from its time left: as the time runs on by
/// `ran` after the server's copy of the field told the station, the game counts it on by what the station's
/// throughput carries in that time, rounded up, and no more. A count gone back, or further on, stays a difference, and
/// so does any other. `field` is the game's field of the objects told at that moment, in the order of the comparison.
auto pumped_as_the_time_ran(const state_node& field, millis ran)
{
    return [&field, ran](const std::string& change) {
        constexpr std::string_view objects = "/object/", pumped = "/pumped_oil";
        const std::optional<numbers_changed> numbers = numbers_of(change);
        if (!numbers || !numbers->path.starts_with(objects) || !numbers->path.ends_with(pumped))
            return false;
        const std::string_view place = numbers->path.substr(objects.size());
        const std::optional<std::int64_t> index = to_exact_integer(place.substr(0, place.find_first_of(":/")));
        if (!index)
            return false;
        // The path counts the field's objects alone.
        const state_node* station = nullptr;
        std::int64_t each = 0;
        for (const state_node& child : field.get_childs_vector())
            if (child.get_name() == "object" && each++ == *index)
                station = &child;
        const std::optional<double> rate = station ? to_number(station->get_attribute("throughput")) : std::nullopt;
        if (!rate || *rate <= 0)
            return false;
        const double carried = std::ceil(to_seconds(ran) * *rate);
        const std::int64_t moved = numbers->here - numbers->there;
        return moved >= 0 && static_cast<double>(moved) <= carried;
    };
}

/// Lines that a command's every run writes: the events that tell its records changed, the quests' and tutorials' events
/// whose counts the state holds, and a refusal.
bool is_bookkeeping(std::string_view line)
{
    return std::ranges::any_of(
        std::array<std::string_view, 4>{"notified ", "quest_event ", "tutorial_event ", "refused "},
        [line](std::string_view kind) { return line.starts_with(kind); });
}

/// Whether the widget lies wholly outside what clips it, as a list's cell scrolled out of sight, which one list may
/// have made and kept and another, drawn again at the same place, not.
bool is_out_of_sight(const shown_widget& shown)
{
    if (!shown.clip)
        return false;
    const rectangle& clip = *shown.clip;
    const rectangle& rect = shown.screen_rect;
    return clip.width <= 0 || clip.height <= 0 || rect.x >= clip.x + clip.width || rect.x + rect.width <= clip.x ||
        rect.y >= clip.y + clip.height || rect.y + rect.height <= clip.y;
}

/// What the front window shows the player: its name, and each caption and button in it by its path, an inactive button
/// as such, but for what its lists hold out of sight. Empty where no window is open.
std::string front_window_shows()
{
    const window front = framework().windows().get_active_modal_dialog();
    if (!front)
        return "";
    std::string shows = front.node()->module ? front.node()->module->module_name() : path_of(front);
    for_each_shown(front, [&](const shown_widget& shown) {
        if ((!shown.caption.empty() || shown.is_button) && !is_out_of_sight(shown))
            shows += fmt::format("\n{}: {}{}", path_of(shown.handle), shown.caption,
                shown.is_button && !shown.look.active ? " [inactive]" : "");
    });
    return shows;
}

/// A step that schedules a command itself, rather than through a window of the game.
bool is_schedule(std::string_view step)
{
    if (step.starts_with("try "))
        step.remove_prefix(4);
    return step.starts_with("schedule ");
}

/// A step by which the player touches the game: a tap, a drag, the back button, a window opened, an object's action
/// chosen.
bool is_input(std::string_view step)
{
    if (step.starts_with("try "))
        step.remove_prefix(4);
    const std::string_view kind = step.substr(0, step.find(' '));
    return std::ranges::any_of(std::array<std::string_view, 10>{"tap", "try-tap", "tap-object", "drag", "press",
                                   "release", "move", "back", "open", "action"},
        [kind](std::string_view each) { return kind == each; });
}

/// A step by which the clans' chat brings a message.
bool is_chat_step(std::string_view step)
{
    if (step.starts_with("try "))
        step.remove_prefix(4);
    return step.starts_with("chat ");
}

/// A change from outside a command (`command_processor::land_outside`) that followed the player's input, as it first
/// ran: a record marked seen, a tutorial's event that a step waits for, a quest's event that counts. The paths are
/// those of the saved state and the held records that it changed.
struct outside_write {
    std::string source;
    std::set<std::string> paths;
};

/// What an input has come to: how it changed the front window, by the lines that went and came, the windows that it
/// opened and closed, the travel that it set out on, and the changes that it made from outside a command (`written`).
std::string input_came_to(const std::string& before, const std::string& after, std::span<const std::string> lines,
    std::span<const outside_write> written)
{
    std::vector<std::string> came;
    const std::vector<std::string> before_lines = split_keeping_empty(before, '\n');
    const std::vector<std::string> after_lines = split_keeping_empty(after, '\n');
    if (before_lines.front() != after_lines.front())
        came.push_back(fmt::format("front: {} became {}", before_lines.front(), after_lines.front()));
    const std::multiset<std::string> old_set(before_lines.begin() + 1, before_lines.end());
    const std::multiset<std::string> new_set(after_lines.begin() + 1, after_lines.end());
    std::vector<std::string> gone;
    std::ranges::set_difference(old_set, new_set, std::back_inserter(gone));
    for (const std::string& line : gone)
        came.push_back("went: " + line);
    std::vector<std::string> added;
    std::ranges::set_difference(new_set, old_set, std::back_inserter(added));
    for (const std::string& line : added)
        came.push_back("came: " + line);
    for (const std::string& line : lines)
        if (line.starts_with("opened ") || line.starts_with("closed ") || line.starts_with("travel "))
            came.push_back(line);
    for (const outside_write& each : written)
        came.push_back("wrote outside a command: " + each.source);
    return join(came, "\n");
}

/// A line of a window with its countdowns ("59:58", "01:28:31", "2d 05h") taken out: the text around them, and the
/// seconds that each may stand for, from the least to the most (a count of days and hours stands for a whole hour).
struct countdown_line {
    std::string shape;
    std::vector<std::pair<std::int64_t, std::int64_t>> times;
};

/// The countdown that begins at `at`, as the game's time format writes them: days and hours ("2d 05h"), or hours (or
/// minutes), minutes and seconds of 2 digits ("01:28:31", "59:58"). Gives its length in the line and its seconds.
std::optional<std::pair<std::size_t, std::pair<std::int64_t, std::int64_t>>> countdown_at(
    std::string_view line, std::size_t at)
{
    const auto is_digit = [&](std::size_t index) {
        return index < line.size() && line[index] >= '0' && line[index] <= '9';
    };
    const auto two_digits = [&](std::size_t index) { return (line[index] - '0') * 10 + (line[index + 1] - '0'); };
    std::size_t digits_end = at;
    while (is_digit(digits_end))
        ++digits_end;
    if (digits_end > at && line.substr(digits_end).starts_with("d ") && is_digit(digits_end + 2) &&
        is_digit(digits_end + 3) && digits_end + 4 < line.size() && line[digits_end + 4] == 'h') {
        std::int64_t days = 0;
        for (std::size_t index = at; index < digits_end; ++index)
            days = days * 10 + (line[index] - '0');
        const std::int64_t from = days * 86'400 + two_digits(digits_end + 2) * 3'600;
        return std::pair(digits_end + 5 - at, std::pair(from, from + 3'599));
    }
    const auto pair_at = [&](std::size_t index) { return is_digit(index) && is_digit(index + 1); };
    if (!pair_at(at) || at + 2 >= line.size() || line[at + 2] != ':' || !pair_at(at + 3))
        return std::nullopt;
    if (at + 5 < line.size() && line[at + 5] == ':' && pair_at(at + 6)) {
        const std::int64_t seconds = two_digits(at) * 3'600 + two_digits(at + 3) * 60 + two_digits(at + 6);
        return std::pair(std::size_t{8}, std::pair(seconds, seconds));
    }
    const std::int64_t seconds = two_digits(at) * 60 + two_digits(at + 3);
    return std::pair(std::size_t{5}, std::pair(seconds, seconds));
}

countdown_line read_countdowns(std::string_view line)
{
    countdown_line read;
    std::size_t rest = 0;
    for (std::size_t at = 0; at < line.size();) {
        const auto found = countdown_at(line, at);
        if (!found) {
            ++at;
            continue;
        }
        read.shape.append(line.substr(rest, at - rest)).append("{time}");
        read.times.push_back(found->second);
        at += found->first;
        rest = at;
    }
    read.shape.append(line.substr(rest));
    return read;
}

/// A line of a window with its premium prices ("Force {tb_icon}84", "{tb_icon} 6") taken out: the text around them,
/// and the prices.
struct priced_line {
    std::string shape;
    std::vector<amount> prices;
};

priced_line read_premium_prices(std::string_view line)
{
    constexpr std::string_view icon = "{tb_icon}";
    constexpr std::size_t most_digits = 18;
    priced_line read;
    std::size_t rest = 0;
    for (std::size_t at = line.find(icon); at != std::string_view::npos; at = line.find(icon, at)) {
        at += icon.size();
        std::size_t digits = at;
        while (digits < line.size() && line[digits] == ' ')
            ++digits;
        const std::size_t first = digits;
        amount price = 0;
        while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9' && digits - first < most_digits)
            price = price * 10 + (line[digits++] - '0');
        if (digits == first)
            continue;
        read.shape.append(line.substr(rest, first - rest)).append("{price}");
        read.prices.push_back(price);
        rest = at = digits;
    }
    read.shape.append(line.substr(rest));
    return read;
}

/// Times left that a force price may be drawn from, each as the seconds from and to that it may stand for.
using shown_countdowns = std::vector<std::pair<std::int64_t, std::int64_t>>;

/// Those that the countdowns of the two windows show, and those of the processes running on the field, which a window
/// may price without showing their countdown.
shown_countdowns times_left_to_price(const std::vector<std::string>& here, const std::vector<std::string>& there)
{
    shown_countdowns shown;
    for (const auto* lines : {&here, &there})
        for (const std::string& line : *lines)
            std::ranges::move(read_countdowns(line).times, std::back_inserter(shown));
    framework().game().get_field().read_objects_of_types([](const object_info&) { return true; },
        [&](const game_object& object) {
            if (const millis left = object.time_left(); object.process_end != 0 && left > 0)
                shown.emplace_back(left / ms_per_second, left / ms_per_second + 1);
        });
    return shown;
}

/// Whether two premium prices may be those of one force a second of time left apart, by one of the cost algorithms,
/// of a time left that a countdown of the window or a process on the field has: a fixed price (a purchase) that is off
/// by a step of some algorithm still differs, unless such a time left happens to cost about as much.
bool are_prices_a_second_apart(amount one, amount other, const shown_countdowns& countdowns)
{
    // A price and the countdown that it follows are each drawn up to a second from the time left, and the countdown
    // shows whole seconds.
    constexpr std::int64_t drawn_apart = 3;
    if (one == other)
        return true;
    const amount lower = std::min(one, other);
    const amount higher = std::max(one, other);
    return std::ranges::any_of(
        framework().object_factory().get_cost_algorithms(), [&](const cost_algorithm* algorithm) {
            return algorithm->may_cost_within(ms_per_second, one, other) &&
                std::ranges::any_of(countdowns, [&](const auto& seconds) {
                    return algorithm->get_cost(
                               std::max<std::int64_t>(seconds.first - drawn_apart, 0) * ms_per_second) <= lower &&
                        higher <= algorithm->get_cost((seconds.second + drawn_apart) * ms_per_second);
                });
        });
}

/// Two windows that count down to the same moment may show it a second apart: each window steps its countdown a
/// second at a time from the moment it was drawn, so one drawn anew (after a refusal, say) steps at other moments than
/// one that has been open all along, and between their steps the two differ by that one step. Two lines are the same
/// where all else is alike and each countdown is within that step of its counterpart; a countdown off by more (a time
/// written anew, a countdown that has stopped or that counts to another record's end) still differs. So may a premium
/// price that falls with the time left, by what one second changes it and no more, about the time left of one of the
/// windows' `countdowns`.
bool is_one_step_apart(const std::string& here, const std::string& there, const shown_countdowns& countdowns)
{
    constexpr std::int64_t countdown_step = 1;
    const priced_line here_priced = read_premium_prices(here);
    const priced_line there_priced = read_premium_prices(there);
    const countdown_line here_read = read_countdowns(here_priced.shape);
    const countdown_line there_read = read_countdowns(there_priced.shape);
    if ((here_read.times.empty() && here_priced.prices.empty()) || here_read.shape != there_read.shape)
        return false;
    return std::ranges::equal(here_read.times, there_read.times,
               [](const auto& one, const auto& other) {
                   return std::max(one.first, other.first) - std::min(one.second, other.second) <= countdown_step;
               }) &&
        std::ranges::equal(here_priced.prices, there_priced.prices,
            [&](amount one, amount other) { return are_prices_a_second_apart(one, other, countdowns); });
}

/// What the front window shows, and of its countdowns those that step on as the game turns with no time passing.
struct window_in_motion {
    std::string shown;
    std::set<std::string> moving; ///< By their shape (`countdown_line`).

    json_value to_json() const
    {
        json_value told = json_value::object();
        told.set("window", shown);
        json_value shapes = json_value::array();
        for (const std::string& shape : moving)
            shapes.push(shape);
        told.set("moving", std::move(shapes));
        return told;
    }

    static window_in_motion from_json(json_view told)
    {
        window_in_motion read{std::string(told["window"].text())};
        for (const json_view shape : told["moving"].elements())
            read.moving.emplace(shape.text());
        return read;
    }
};

/// The countdowns of a window that have moved from `shown` to `then` with no time passing: a window that has been
/// paused (the game in the background) catches up a second a turn, so what it shows then tells how many turns it has
/// played since, not how much time is left. They are known by their shape, which stays.
std::set<std::string> countdowns_in_motion(const std::string& shown, const std::string& then)
{
    const std::vector<std::string> lines_then = split_keeping_empty(then, '\n');
    std::set<std::string> shapes_then;
    for (const std::string& line : lines_then)
        if (countdown_line read = read_countdowns(line); !read.times.empty())
            shapes_then.insert(std::move(read.shape));
    std::set<std::string> moving;
    for (const std::string& line : split_keeping_empty(shown, '\n'))
        if (countdown_line read = read_countdowns(line); !read.times.empty() && shapes_then.contains(read.shape) &&
            std::ranges::find(lines_then, line) == lines_then.end())
            moving.insert(std::move(read.shape));
    return moving;
}

/// Long enough for the animation of a window that takes no input meanwhile (a fill, a flight of coins) to end.
constexpr millis input_lock_time = 3 * ms_per_second;

/// A copy settles at most this often for the countdowns of a paused window to catch up: with three turns or more to
/// a settling, a window paused for a quarter of an hour.
constexpr int most_settlings_to_catch_up = 300;

/// What a window shows with the countdowns of `moving` as they stand in `caught_up`, once they have caught up.
std::string with_countdowns_caught_up(
    const std::string& shown, const std::string& caught_up, const std::set<std::string>& moving)
{
    std::map<std::string, std::string> caught_up_by_shape;
    for (const std::string& line : split_keeping_empty(caught_up, '\n'))
        if (countdown_line read = read_countdowns(line); moving.contains(read.shape))
            caught_up_by_shape.emplace(std::move(read.shape), line);
    std::vector<std::string> lines = split_keeping_empty(shown, '\n');
    for (std::string& line : lines)
        if (const auto found = caught_up_by_shape.find(read_countdowns(line).shape); found != caught_up_by_shape.end())
            line = found->second;
    return join(lines, "\n");
}

/// Where the same window is in front in both games, what it shows here and not there ("here: LINE") and there and not
/// here ("there: LINE"), leaving out a countdown a step apart and one that is catching up after a pause in either game.
/// A window in front of only one (a refusal's message) is not compared.
std::vector<std::string> window_differences(const window_in_motion& here_seen, const window_in_motion& there_seen)
{
    const std::string& here = here_seen.shown;
    const std::string& there = there_seen.shown;
    const std::vector<std::string> here_lines = split_keeping_empty(here, '\n');
    const std::vector<std::string> there_lines = split_keeping_empty(there, '\n');
    if (here.empty() || there.empty() || here_lines.front() != there_lines.front() || here == there)
        return {};
    const std::multiset<std::string> here_set(here_lines.begin() + 1, here_lines.end());
    const std::multiset<std::string> there_set(there_lines.begin() + 1, there_lines.end());
    std::vector<std::string> only_here;
    std::ranges::set_difference(here_set, there_set, std::back_inserter(only_here));
    std::vector<std::string> only_there;
    std::ranges::set_difference(there_set, here_set, std::back_inserter(only_there));
    const auto is_catching_up = [&](const std::string& line) {
        const countdown_line read = read_countdowns(line);
        return !read.times.empty() && (here_seen.moving.contains(read.shape) || there_seen.moving.contains(read.shape));
    };
    std::erase_if(only_here, is_catching_up);
    std::erase_if(only_there, is_catching_up);
    const shown_countdowns countdowns = times_left_to_price(here_lines, there_lines);
    std::erase_if(only_here, [&](const std::string& line) {
        const auto counterpart = std::ranges::find_if(
            only_there, [&](const std::string& other) { return is_one_step_apart(line, other, countdowns); });
        if (counterpart == only_there.end())
            return false;
        only_there.erase(counterpart);
        return true;
    });
    std::vector<std::string> differ;
    for (const std::string& line : only_here)
        differ.push_back("here: " + line);
    for (const std::string& line : only_there)
        differ.push_back("there: " + line);
    return differ;
}

class random_game {
public:
    random_game(const game_setup& setup, trial_runner& trials, bool compares_windows)
        : m_setup(setup), m_trials(trials), m_compares_windows(compares_windows),
          m_driver(std::make_unique<game_driver>(watched(setup))), m_player(std::in_place, *m_driver),
          m_taps(m_driver->server())
    {
        m_player->on_step = [this](const script_line& line) { m_taps.before(line); };
    }

    ~random_game() { release_twin(); }

    scenario_player& player() { return *m_player; }

    /// The sequences throw dice of their own, so that the other steps are the same with them or without.
    void play(dice chance, dice sequences, int sequences_by_percent, int steps)
    {
        const item_amounts old_debts = debts();
        if (watch()) {
            play_noted("server refusals-carry-state");
            watch()->lets_through = [this](std::string_view name) { return stand_by(name); };
            framework().http_service().around_answers = [this](const vorn_net_param_scripting& request,
                                                            const std::function<void()>& answer) {
                const state_node before = held_alone();
                answer();
                // The request as the trace tells it, with the secrets that the lines hide.
                const std::string asked =
                    framework().log().masked(fmt::format("http {} {}", request.method, request.url));
                for (const std::string& change : differences(before, held_alone()))
                    m_held_written.push_back({asked, change.substr(0, change.find(": "))});
            };
        }
        random_player anybody(chance, m_driver->server(), m_driver->chat_server(), m_player->history());
        for (int number = 1; number <= steps; ++number) {
            if (watch() && std::cmp_less(sequences.below(100), sequences_by_percent) && can_begin_sequence()) {
                if (const int played = play_sequence(anybody, steps - number + 1); played > 0) {
                    number += played - 1;
                    check_debts(old_debts);
                    continue;
                }
            }
            const std::string step = anybody.next_step();
            const bool is_held_back = window_holds_back(step);
            if (is_held_back)
                play_noted("mark");
            const int processed = watch() ? watch()->processed_count() : 0;
            if (watch() && (is_held_back || !anybody.unlisted().empty()))
                watch()->keep_next_outcome();
            m_lines.clear();
            m_requests.clear();
            play_noted(step);
            if (m_is_twin)
                answer_as_twin();
            if (is_held_back)
                check_window_agrees(step);
            else if (watch() && !anybody.unlisted().empty())
                check_unlisted_refused(anybody.unlisted());
            if (watch() && watch()->processed_count() == processed + 1)
                check_as_if_never_sent();
            release_twin();
            check_debts(old_debts);
        }
    }

private:
    /// The server's answers in a sequence come this late, after all of its commands have gone out.
    static constexpr std::string_view answers_due = "2s";
    /// And the answers to what it asks over HTTP meanwhile, before them.
    static constexpr std::string_view outside_answers_due = "1s";

    void check_debts(const item_amounts& old_debts)
    {
        for (const auto& [subject, quantity] : debts()) {
            if (old_debts.contains(subject))
                continue;
            // So that the steps alone fail the same way: no minus sign, as a count below 0 is no condition to write.
            m_trials.note(fmt::format("expect not {} ~-", subject));
            fail("the player has {} {}", quantity, subject.substr(subject.find(' ') + 1));
        }
    }

    /// The setup, with the trace of each step kept.
    game_setup watched(game_setup setup)
    {
        setup.on_line = [this, outer = setup.on_line](const log_line& line) {
            if (outer)
                outer(line);
            if (line.kind != log_kind::trace)
                return;
            m_lines.push_back(line.text);
            if (line.text.starts_with("http "))
                m_requests.push_back(timed_request(line.text, framework().clock().server_time()));
            // What a command does as it runs again, beyond the events that tell its records changed and the quests'
            // and tutorials' events, whose counts are in the state.
            if (m_driver && game().journal().is_running_again() && !is_bookkeeping(line.text))
                m_run_again_lines.push_back(line.text);
            // The command reaches the server just after the line.
            if (m_driver && line.text.starts_with("sent "))
                m_sent_at[m_driver->server().received().size()] = framework().clock().server_time();
        };
        return setup;
    }

    refusal_watch* watch() const { return m_driver->refusals(); }

    /// Once the twin stands by, and until the refusal lands, each change from outside a command that follows the
    /// player's input is noted with what it changed: one made in the step of an input, as the game settles on it, or
    /// one that runs as an input began it (a posted task, an animation's end, a command's callbacks). What the turn
    /// makes of the game's records as time passes, or the chat's news, is no way of the player's, and is not noted:
    /// where the refused command has led it to write in one game alone, that is compared.
    void note_outside_writes()
    {
        watch()->hears_outside_write = [this](std::string_view source, bool is_done) {
            if (!is_done) {
                const bool follows_input = m_is_playing_input ||
                    (!framework().is_time_passing() && !is_chat_step(m_step));
                m_before_outside_writes.push_back(m_twin && m_sequence && !m_sequence->has_refusal_landed &&
                            follows_input
                        ? std::optional(state_and_held())
                        : std::nullopt);
                return;
            }
            if (m_before_outside_writes.empty())
                return;
            const std::optional<state_node> before = std::move(m_before_outside_writes.back());
            m_before_outside_writes.pop_back();
            if (!before)
                return;
            outside_write written{std::string(source), {}};
            for (const std::string& change : differences(*before, state_and_held()))
                written.paths.insert(change.substr(0, change.find(": ")));
            m_written_outside.push_back(std::move(written));
        };
    }

    void play_noted(const std::string& step)
    {
        m_trials.note(step);
        tell_step(step);
        try {
            m_player->play(step, "random step");
        } catch (const std::exception& failure) {
            // The twin must leave the report alone.
            if (m_is_twin) {
                write_all(m_twin->answers, fmt::format("!{}", failure.what()));
                std::quick_exit(EXIT_SUCCESS);
            }
            throw;
        }
    }

    /// A command that a tap has sent is sent again, while the button shows that its window would not send it: that
    /// button itself, made active, would send just that. A window that takes no input while it animates checks no
    /// rule, and gives its input back or closes by itself: where the button's window or page is locked so, only one
    /// that still holds back once the lock has had its time counts; one that is inactive, or disabled itself or in a
    /// disabled cell, is judged as it stands. A window may let its buttons go stale until something redraws them, and
    /// a tap on an inactive one may redraw it and send nothing: only a button that is still inactive after such a tap
    /// holds the command back.
    bool window_holds_back(const std::string& step) const
    {
        widget button = m_taps.sender_of(step);
        if (!watch() || !holds_back(button))
            return false;
        const std::string copy =
            fmt::format("the copy that tries whether the button that sent `{}` would send it", step);
        return !ask_a_copy(copy, [&] {
            watch()->lets_through = {};
            const std::string path = path_of(button);
            if (is_window_locked(button)) {
                m_driver->wait(input_lock_time);
                if (!button)
                    button = find_widget(path);
                if (!holds_back(button))
                    return std::string();
            }
            const std::size_t first = m_driver->server().received().size();
            const auto sends_it = [&] {
                const auto& received = m_driver->server().received();
                for (std::size_t each = first; each < received.size(); ++each)
                    if (random_player::send_again_step(received[each]) == step)
                        return true;
                return false;
            };
            if (!finger::obstacle_to(button)) {
                // The redrawn window may have put another button in its place.
                finger::tap(finger::aim_at(button));
                m_driver->settle();
                if (sends_it())
                    return std::string();
                if (!button)
                    button = find_widget(path);
                if (!holds_back(button))
                    return std::string();
            }
            button.set_active(true);
            for (widget outer = button; outer; outer = outer.get_parent())
                outer.set_disabled(false);
            button.run_action();
            return sends_it() ? std::string("it would") : std::string();
        }).empty();
    }

    void check_window_agrees(const std::string& step)
    {
        const auto& outcome = watch()->kept_outcome();
        if (!outcome || outcome->verdict != "accepted")
            return;
        const std::string name = m_taps.name_of(step);
        m_trials.note(fmt::format("expect refused {}", as_word(name)));
        m_trials.fail_trial(fmt::format("the window agrees: {} has been accepted while the button that sent it, "
                                        "{}, shows that it would not send it",
            name, path_of(m_taps.sender_of(step))));
    }

    /// A command whose record no sender lists must be refused.
    void check_unlisted_refused(const std::string& what)
    {
        const auto& outcome = watch()->kept_outcome();
        if (!outcome || outcome->verdict != "accepted")
            return;
        const std::string name = what.substr(0, what.find(' '));
        m_trials.note(fmt::format("expect refused {}", as_word(name)));
        m_trials.fail_trial(fmt::format("what no sender lists: {} has been accepted", what));
    }

    /// Before a command that the server will refuse at once, a copy of the game stands by: the same game, in which
    /// the command is left out as if it had never been sent, and which is given the same answer where the command would
    /// have gone out.
    bool stand_by(std::string_view name)
    {
        if (m_plan)
            return note_for_plan(name);
        if (m_sequence)
            return stand_by_in_sequence(name);
        // The game that sent the command sent nothing else in the step, as the check asks; the rest of the step runs
        // here without the command's local effects, and what it sends for want of them (a quest that the tap has
        // completed asking for its reward itself) is left out too.
        if (m_is_twin)
            return !m_is_in_left_out_step;
        if (m_twin || !m_driver->server().refuses_at_once(name))
            return true;
        if (!fork_twin()) {
            // The refusal tells what the server holds as it refuses, with what the answers before it have said since
            // the command went out: the twin hears just that, in its place.
            m_refusals_heard.clear();
            m_driver->server().on_answer = [this](const wire_command& command, const command_reply& reply) {
                if (!reply.is_success && reply.content)
                    m_refusals_heard.insert_or_assign(command.serial, *reply.content);
            };
            return true;
        }
        m_is_in_left_out_step = true;
        watch()->watch_left_out();
        hear_refusal_where_it_lands();
        return false;
    }

    /// In the twin, as it leaves the command out: the other game reads the refusal's values beneath what came from
    /// outside while the command was unanswered (the chat, a posted task), and plays that again on top, as of when it
    /// came. Heard here, where the command would have gone out, the values lie beneath all that in the twin too.
    void hear_refusal_where_it_lands()
    {
        const std::size_t end_of_position = m_question.find('\n');
        const std::size_t end_of_refusal = m_question.find('\n', end_of_position + 1);
        const std::optional<json_value> refusal = end_of_refusal == m_question.npos
            ? std::nullopt
            : json_value::parse(m_question.substr(end_of_position + 1, end_of_refusal - end_of_position - 1));
        if (!refusal)
            return;
        m_question.erase(end_of_position + 1, end_of_refusal - end_of_position);
        m_is_refusal_heard = true;
        // The same answer as the other game had, though to no command of its own.
        framework().game_state().apply_response(m_driver->server().hear_refusal_here(response_from(refusal->view())));
    }

    /// True in the twin, which has its question then: it ends at once when it is empty.
    bool fork_twin()
    {
        int to_twin[2];
        int from_twin[2];
        if (pipe(to_twin) != 0 || pipe(from_twin) != 0)
            fail("no pipe to a copy: {}", std::strerror(errno));
        std::fflush(nullptr);
        const pid_t copy = fork();
        if (copy < 0)
            fail("no process for a copy: {}", std::strerror(errno));
        if (copy == 0) {
            close(to_twin[1]);
            close(from_twin[0]);
            m_question = read_all(to_twin[0]);
            if (m_question.empty())
                std::quick_exit(EXIT_SUCCESS);
            m_trials.watch_copy();
            m_is_twin = true;
            m_twin = {0, -1, from_twin[1]};
            tell_step(m_step);
            return true;
        }
        close(to_twin[0]);
        close(from_twin[1]);
        m_twin = {copy, to_twin[1], from_twin[0]};
        return false;
    }

    // A sequence: before the answer to a command that the server will refuse, one to three more go out, and the
    // answers come together. A copy of the process first plays it out to find the steps and the values that the
    // refusal carries; then this game plays those steps, with a twin that leaves the refused command out and hears the
    // same answers to the rest. Both must then save the same.

    /// As the copy that plans a sequence finds them.
    struct plan {
        std::optional<state_node> before; ///< Of the last command that was to take the refusal.
        std::optional<state_node> after;
        bool awaits_after = false;
        std::int64_t processed = 0; ///< Commands processed in the sequence.
        std::int64_t refused = 0;   ///< Of those, the one that was to take the refusal.
    };

    struct sequence {
        std::vector<std::string> steps;
        std::size_t refusal = 0;        ///< The step that scripts the refusal.
        std::int64_t refused_place = 0; ///< Of the commands processed in the sequence, the refused one.
        std::int64_t processed = 0;
        std::size_t fork_point = 0; ///< Of the commands received, where the refused one comes.
        std::string refused;        ///< Its name, once the twin stands by.
        json_value answers = json_value::array();
        /// Each later command processed here: its name, and where the generators stood before it.
        json_value draws = json_value::array();
        std::map<std::int64_t, bool> verdicts; ///< Of those, by their place, whether each was accepted.
        // In the twin: what it is to hear and draw, in order.
        std::vector<json_view> to_hear;
        std::vector<json_view> to_draw;
        std::optional<json_value> question;
        bool diverged = false;
        /// Of each of the player's inputs since the twin stands by, what it has come to.
        std::vector<std::string> taps;
        /// A step has scheduled a command since the twin stands by, and sent it, as no window of the game does.
        bool sends_without_a_window = false;
        /// The server's refusal has come to the game: the twin's, where it was left out, when it came to the other.
        bool has_refusal_landed = false;
        /// One of the steps failed as the copy played them.
        bool fails = false;
        /// What ended the copy, where a crash, a sanitizer or a step that does not end did, or failed its last step:
        /// the steps are those that it had begun.
        std::string ended;
    };

    bool can_begin_sequence() const
    {
        const fake_server& server = m_driver->server();
        return !m_twin && !server.is_next_command_scripted() && framework().cmd_processor().unanswered_count() == 0;
    }

    bool note_for_plan(std::string_view name)
    {
        if (std::exchange(m_plan->awaits_after, false))
            m_plan->after = framework().game_state().save();
        if (m_driver->server().refuses_next(name)) {
            m_plan->before = framework().game_state().save();
            m_plan->awaits_after = true;
            m_plan->refused = m_plan->processed;
        }
        ++m_plan->processed;
        return true;
    }

    /// Plays the sequence out in a copy of the process: its steps, and what the refusal is to carry.
    std::optional<sequence> plan_sequence(random_player& anybody)
    {
        // Each step as the copy begins it, where a copy that ends on one leaves them.
        const std::unique_ptr<std::FILE, int (*)(std::FILE*)> begun(std::tmpfile(), std::fclose);
        if (!begun)
            fail("no temporary file: {}", std::strerror(errno));
        trial_runner::copy_end ended;
        const auto planned = m_trials.ask_a_copy(
            [&] {
                json_value steps = json_value::array();
                try {
                    return plan_out(anybody, steps, fileno(begun.get()));
                } catch (const std::exception& failure) {
                    // A step that fails as the copy plays it fails this game too: the steps up to it are played as they
                    // stand, so that the report tells them.
                    json_value failed = json_value::object();
                    failed.set("steps", std::move(steps));
                    failed.set("failed", failure.what());
                    return failed.view().dump();
                }
            },
            &ended);
        if (!planned)
            return steps_begun_by_a_copy_that_ended(fileno(begun.get()), std::move(ended.why));
        if (planned->empty())
            return std::nullopt;
        const auto plan = json_value::parse(*planned);
        if (!plan)
            return std::nullopt;
        sequence planned_sequence;
        planned_sequence.steps = (*plan)["steps"].texts();
        if (const json_view failed = (*plan)["failed"]; failed.is_text()) {
            planned_sequence.fails = true;
            planned_sequence.ended = fmt::format("the step failed there: {}", failed.text());
            return planned_sequence;
        }
        planned_sequence.refusal = static_cast<std::size_t>((*plan)["refusal"].integer());
        planned_sequence.refused_place = (*plan)["refused"].integer();
        std::string& refusal = planned_sequence.steps.at(planned_sequence.refusal);
        // The refusal carries what the plan has found, in the step itself, so that the report plays the same.
        refusal.insert(refusal.find("refuse") + 6, " " + (*plan)["values"].dump());
        return planned_sequence;
    }

    /// The steps that a copy had begun as it planned a sequence, where something ended it: this game plays them.
    static sequence steps_begun_by_a_copy_that_ended(int begun, std::string ended)
    {
        std::string lines(static_cast<std::size_t>(lseek(begun, 0, SEEK_CUR)), '\0');
        if (pread(begun, lines.data(), lines.size(), 0) != std::ssize(lines))
            fail("the steps of a sequence cannot be read: {}", std::strerror(errno));
        sequence played{.fails = true, .ended = std::move(ended)};
        for (const std::string& line : split_keeping_empty(lines, '\n'))
            if (const auto step = json_value::parse(line))
                played.steps.emplace_back(step->view().text());
        return played;
    }

    /// In the copy: plays the sequence out, noting its steps, each in `begun` too as it begins, and gives the plan,
    /// or nothing where none fits.
    std::string plan_out(random_player& anybody, json_value& steps, int begun)
    {
        m_plan = plan{};
        fake_server& server = m_driver->server();
        const auto play = [&](const std::string& step) {
            steps.push(step);
            write_all(begun, json_value(step).dump() + "\n");
            m_trials.watch_copy();
            m_player->play(step, "random step");
            if (std::exchange(m_plan->awaits_after, false))
                m_plan->after = framework().game_state().save();
        };
        const auto send = [&](const wire_command* after, const std::function<bool()>& done, int tries) {
            for (int tried = 0; tried < tries && !done(); ++tried)
                if (const std::string step = anybody.sending_step(after); !step.empty())
                    play(step);
            return done();
        };
        // The steps are played again with the refusal's values in place of the state before the command: an
        // answer that comes before they are all played would make the game go another way than here.
        bool is_answered_early = false;
        server.on_answer = [&](const wire_command&, const command_reply&) { is_answered_early = true; };
        const std::size_t first = server.received().size();
        const bool refuses_first = anybody.below(3) != 0;
        // What the game asks over HTTP meanwhile is answered while the commands are unanswered.
        if (anybody.below(2) == 0 && !server.is_next_request_scripted())
            play(fmt::format("http delay {}", outside_answers_due));
        std::int64_t refusal = std::ssize(steps.view().elements());
        play(refuses_first ? fmt::format("server refuse after {}", answers_due)
                           : fmt::format("server delay {}", answers_due));
        const auto sent_since = [&](std::size_t since, std::size_t count) {
            return [&server, since, count] { return server.received().size() >= since + count; };
        };
        if (!send(nullptr, sent_since(first, 1), 12))
            return std::string();
        std::size_t refused = first;
        if (!refuses_first) {
            refusal = std::ssize(steps.view().elements());
            refused = server.received().size();
            play("server refuse");
            if (!send(
                    &server.received()[first], [&] { return !server.is_next_command_scripted(); }, 8))
                return std::string();
        }
        if (!m_plan->before || !m_plan->after || server.received().size() <= refused)
            return std::string();
        const wire_command after = server.received()[refused];
        const std::size_t more = 1 + anybody.below(3);
        send(&after, sent_since(refused + 1, more), static_cast<int>(3 * more));
        // Now and then the player goes to another room before the answers come.
        if (anybody.below(4) == 0)
            if (const std::string step = anybody.travel(); !step.empty())
                play(step);
        // And the clans' chat brings what other members did.
        for (std::size_t changes = anybody.below(5); changes > 0; --changes)
            play(anybody.outside_change());
        if (is_answered_early)
            return std::string();
        play(fmt::format("wait {}", answers_due));
        json_value plan = json_value::object();
        plan.set("steps", std::move(steps));
        plan.set("refusal", refusal);
        plan.set("refused", m_plan->refused);
        if (places_objects(*m_plan->before, *m_plan->after))
            return std::string();
        plan.set("values", true_values_of(*m_plan->before, *m_plan->after).to_json());
        return plan.view().dump();
    }

    /// Plays a sequence, and gives the number of steps played: none when it has found none to play.
    int play_sequence(random_player& anybody, int steps_left)
    {
        std::optional<sequence> planned = plan_sequence(anybody);
        if (!planned || (!planned->fails && std::ssize(planned->steps) > steps_left))
            return 0;
        if (planned->fails) {
            // However few steps the game has left, it has begun them.
            for (const std::string& step : planned->steps)
                play_noted(step);
            // Played here, the steps may not end or fail the game as they did the copy: it fails all the same.
            m_trials.fail_trial(
                fmt::format("a copy that played these steps ended on the last of them: {}", planned->ended));
            return static_cast<int>(planned->steps.size());
        }
        m_sequence = std::move(planned);
        m_lines.clear();
        m_written_outside.clear();
        m_before_outside_writes.clear();
        note_outside_writes();
        m_requests.clear();
        m_run_again_lines.clear();
        m_held_written.clear();
        for (std::size_t index = 0; index < m_sequence->steps.size(); ++index) {
            play_in_sequence(m_sequence->steps[index], &random_game::play_noted);
            if (m_is_twin)
                answer_sequence_as_twin(index + 1);
        }
        check_sequence();
        check_field_as_the_server_keeps_it();
        release_twin();
        m_driver->server().on_answer = {};
        watch()->on_verdict = {};
        watch()->hears_outside_write = {};
        const int played = static_cast<int>(m_sequence->steps.size());
        m_sequence.reset();
        return played;
    }

    /// Once the twin stands by, each of the player's inputs is noted by what it has come to.
    void play_in_sequence(const std::string& step, void (random_game::*play)(const std::string&))
    {
        const bool notes_input = m_twin && is_input(step);
        const std::string shown = notes_input ? front_window_shows() : "";
        const std::size_t first_line = m_lines.size();
        const std::size_t first_written = m_written_outside.size();
        const std::size_t sent = m_driver->server().received().size();
        {
            const bool was_playing_input = std::exchange(m_is_playing_input, notes_input);
            (this->*play)(step);
            m_is_playing_input = was_playing_input;
        }
        // The refused command itself runs again in neither game: only what went out behind it counts.
        if (m_twin && is_schedule(step) &&
            m_driver->server().received().size() > std::max(sent, m_sequence->fork_point + 1))
            m_sequence->sends_without_a_window = true;
        if (notes_input)
            m_sequence->taps.push_back(fmt::format("{}\n{}", step,
                input_came_to(shown, front_window_shows(), std::span(m_lines).subspan(first_line),
                    std::span(m_written_outside).subspan(first_written))));
    }

    void play_unnoted(const std::string& step)
    {
        tell_step(step);
        m_player->play(step, "random step");
    }

    /// Each step as it begins: the twin tells the other game, which names it where the twin ends otherwise than of
    /// itself, and gives it the time that any step has before it counts as one that does not end.
    void tell_step(const std::string& step)
    {
        m_step = step;
        if (!m_is_twin)
            return;
        write_all(m_twin->answers, fmt::format("{}{}\n", twin_step, json_value(step).dump()));
        m_trials.watch_copy();
    }

    bool stand_by_in_sequence(std::string_view name)
    {
        sequence& playing = *m_sequence;
        auto& checks = framework().cmd_processor().get_objects_checks();
        if (m_is_twin) {
            // Each later command draws what it drew in the other game; one that was refused there changed nothing,
            // and is left out here too. Its refusal comes here when it came there, so the rest come in the same order,
            // whether a tap or the refusal's own steps sent them.
            if (playing.to_draw.empty() || playing.to_draw.front()["name"].text() != name) {
                playing.diverged = true;
                return true;
            }
            const json_view drawn = playing.to_draw.front();
            playing.to_draw.erase(playing.to_draw.begin());
            objects_checks::generators generators;
            if (std::sscanf(
                    drawn["draws"].text().c_str(), "%" SCNu64 " %" SCNu64, &generators.drop, &generators.number) == 2)
                checks.set_generators(generators);
            return drawn["accepted"].flag();
        }
        if (m_twin) {
            const auto generators = checks.get_generators();
            json_value processed = json_value::object();
            processed.set("name", name);
            processed.set("draws", fmt::format("{} {}", generators.drop, generators.number));
            playing.draws.push(std::move(processed));
            const std::int64_t place = std::ssize(playing.draws.view().elements()) - 1;
            watch()->on_verdict = [this, place](
                                      bool is_accepted) { m_sequence->verdicts.try_emplace(place, is_accepted); };
            return true;
        }
        fake_server& server = m_driver->server();
        if (!playing.refused.empty() || playing.processed++ != playing.refused_place || !server.refuses_next(name))
            return true;
        playing.refused = name;
        playing.fork_point = server.received().size();
        if (!fork_twin()) {
            server.on_answer = [this](const wire_command& command, const command_reply& reply) {
                json_value heard = json_value::object();
                heard.set("serial", command.serial);
                heard.set("name", command.name);
                heard.set("success", reply.is_success);
                if (!reply.is_success && command.name == m_sequence->refused) {
                    m_sequence->has_refusal_landed = true;
                    watch()->watch_refusal_steps(command.serial);
                }
                if (reply.content)
                    heard.set("content", reply.content->to_json());
                if (m_driver->server().answer_tells_as_sent())
                    heard.set("tells_as_sent", true);
                m_sequence->answers.push(std::move(heard));
            };
            return true;
        }
        // The twin: the server has this command's answer in its queue, and it hears the other game's answers.
        playing.question = json_value::parse(m_question);
        if (!playing.question)
            std::quick_exit(EXIT_SUCCESS);
        playing.to_hear = (*playing.question)["answers"].elements();
        playing.to_draw = (*playing.question)["draws"].elements();
        // Its refusal comes when it would have come to the other game, behind the answers sent before it: its error
        // callbacks run on what those and the player's inputs meanwhile have left, as they run there.
        const auto held = std::make_shared<std::int64_t>(0);
        server.leave_out(name, [this, held] {
            if (*held == 0)
                return;
            m_sequence->has_refusal_landed = true;
            framework().cmd_processor().on_answer({std::exchange(*held, 0), false, {}});
        });
        watch()->holds_next_left_out = [held](std::int64_t serial) { return *held = serial, true; };
        watch()->watch_left_out();
        server.answer_instead = [this](const wire_command& command) -> std::optional<fake_server::heard_reply> {
            sequence& heard = *m_sequence;
            if (heard.to_hear.empty() || heard.to_hear.front()["name"].text() != command.name) {
                heard.diverged = true;
                return std::nullopt;
            }
            const json_view answer = heard.to_hear.front();
            heard.to_hear.erase(heard.to_hear.begin());
            command_reply reply{.is_success = answer["success"].flag()};
            if (answer["content"])
                reply.content = response_from(answer["content"]);
            return fake_server::heard_reply{std::move(reply), answer["tells_as_sent"].flag()};
        };
        return false;
    }

    /// The twin has played the step in which it left the command out: it plays the rest, tells what it has sent and
    /// what it would save, and ends.
    [[noreturn]] void answer_sequence_as_twin(std::size_t next)
    {
        try {
            const sequence& playing = *m_sequence;
            for (std::size_t index = next; index < playing.steps.size(); ++index)
                play_in_sequence(playing.steps[index], &random_game::play_unnoted);
            json_value told = json_value::object();
            told.set("taps", json_value(join(playing.taps, "\n")));
            told.set("commands", json_value(join(sent_since(playing.fork_point), "\n")));
            told.set("times", sending_times_since(playing.fork_point));
            told.set("lines", join(m_lines, "\n"));
            told.set("written_outside", outside_writes_as_told());
            told.set("requests", join(m_requests, "\n"));
            json_value held_written = json_value::array();
            for (const held_write& written : m_held_written) {
                json_value each = json_value::object();
                each.set("request", written.request);
                each.set("path", written.path);
                held_written.push(std::move(each));
            }
            told.set("held_written", std::move(held_written));
            told.set("window", front_window_in_motion().to_json());
            told.set("diverged",
                playing.diverged || !playing.to_hear.empty() || !playing.to_draw.empty() ||
                    framework().cmd_processor().unanswered_count() != 0);
            told.set("state", state_as_compared().to_json());
            told.set("heard", game().journal().announcements_heard());
            told.set("marks", json_value(join(watch()->refusal_steps_of_what_the_player_sent(), "\n")));
            write_all(m_twin->answers, told.view().dump());
        } catch (const std::exception& failure) {
            write_all(m_twin->answers, fmt::format("!{}", failure.what()));
        }
        std::quick_exit(EXIT_SUCCESS);
    }

    json_value sending_times_since(std::size_t first) const
    {
        json_value times = json_value::array();
        for (std::size_t each = first; each < m_driver->server().received().size(); ++each)
            times.push(find_in(m_sent_at, each) ? *find_in(m_sent_at, each) : millis(-1));
        return times;
    }

    std::vector<std::string> sent_since(std::size_t first) const
    {
        std::vector<std::string> sent;
        const auto& received = m_driver->server().received();
        for (std::size_t each = first; each < received.size(); ++each)
            sent.push_back(random_player::send_again_step(received[each]));
        return sent;
    }

    /// Where the player has travelled to the field that he stands on, and no command's rules have changed it since, it
    /// is the server's copy of that room, times aside: what the answers to commands sent from another room say, they
    /// say of that room, and a refusal takes back nothing here.
    void check_field_as_the_server_keeps_it()
    {
        const std::optional<fake_server::kept_field> kept = m_driver->server().field_kept_here();
        if (!kept)
            return;
        const state_node state = framework().game_state().save();
        const state_node* field = state.find_in_country("field");
        const state_node here = without_clouds_placed_here(field ? *field : state_node("field"), kept->field);
        // Each object's times are compared as of the tick that the server's copy tells them at: the arrival's, or
        // that of an answer that told the object whole since; the field's own attributes go with the arrival.
        std::set<millis> ticks{kept->arrived_at};
        for (const auto& [id, tick] : kept->told_at)
            ticks.insert(tick);
        std::vector<std::string> changes;
        for (const millis tick : ticks) {
            const auto told_at = [&](const state_node& child) {
                const millis* told =
                    child.get_name() == "object" ? find_in(kept->told_at, child.get_attribute("id")) : nullptr;
                return told ? *told : kept->arrived_at;
            };
            // The game holds the field's objects by id, and the server's copy adds an answer's new ones at its end:
            // both are compared in the order of their ids.
            const auto as_of_tick = [&](const state_node& whole) {
                state_node part(whole.get_name());
                if (tick == kept->arrived_at)
                    for (const auto& [name, value] : whole.attributes())
                        part.set_attribute(name, value);
                std::vector<const state_node*> told;
                for (const state_node& child : whole.get_childs_vector())
                    if (told_at(child) == tick)
                        told.push_back(&child);
                std::ranges::stable_sort(told, std::less<>(), [](const state_node* child) {
                    return std::pair(child->get_name() == "object",
                        child->get_name() == "object" ? to_exact_integer(child->get_attribute("id")) : std::nullopt);
                });
                for (const state_node* child : told)
                    part.append(*child);
                return part;
            };
            const state_node here_as_told = as_of_tick(here);
            std::vector<std::string> found = differences(as_of_tick(kept->field), here_as_told);
            std::erase_if(found, shifted_by({framework().clock().tick() - tick}));
            std::erase_if(found, pumped_as_the_time_ran(here_as_told, framework().clock().tick() - tick));
            changes.insert(changes.end(), found.begin(), found.end());
        }
        std::erase_if(changes, is_left_out_and_read_as_0);
        if (changes.empty())
            return;
        m_trials.note("# The field here differs from the server's copy of it: " + join(changes, "\n# "));
        m_trials.fail_trial(fmt::format("the field of room {} that the player stands on is not the server's copy of "
                                        "it, though no command has changed it since he arrived",
            game().room_id));
    }

    /// What the game saves and holds, and the server's copies of the fields that the player has left: a refusal that
    /// came before he left has taken its command back from them too.
    state_node state_as_compared() const
    {
        state_node state = state_and_held();
        state.append(m_driver->server().fields_left());
        return state;
    }

    /// The refused command's effects must be gone and every other command's must stay: this game must save what the
    /// twin saves, which sent the rest and heard the same answers.
    void check_sequence()
    {
        sequence& played = *m_sequence;
        const auto& received = m_driver->server().received();
        if (!m_twin || played.refused.empty() || received.size() <= played.fork_point ||
            received[played.fork_point].name != played.refused)
            return;
        const wire_command refused = received[played.fork_point];
        json_value question = json_value::object();
        json_value answers = json_value::array();
        bool was_refused = false;
        for (const json_view answer : played.answers.view().elements()) {
            if (answer["serial"].integer() != refused.serial)
                answers.push(json_value(answer));
            else
                was_refused = !answer["success"].flag();
        }
        question.set("answers", std::move(answers));
        json_value draws = json_value::array();
        for (std::int64_t index = 0; const json_view processed : played.draws.view().elements()) {
            json_value each(processed);
            each.set("accepted", played.verdicts[index++]);
            draws.push(std::move(each));
        }
        question.set("draws", std::move(draws));
        const std::string told = ask_twin(question.view().dump(), played.refused);
        if (!was_refused || framework().cmd_processor().unanswered_count() != 0 || told.starts_with('!'))
            return;
        const auto there = json_value::parse(told);
        std::vector<std::string> later = sent_since(played.fork_point + 1);
        if (!there || (*there)["diverged"].flag() || (*there)["commands"].text() != join(later, "\n"))
            return;
        // A later command runs again in both games on what an earlier answer brings, as that answer lands beneath it:
        // one that is refused here as it runs again after the refusal, and holds there, is the game's own fault.
        const state_node there_state = state_node::from_json("state", (*there)["state"]);
        const state_node here_state = state_as_compared();
        std::vector<std::string> changes = differences(there_state, here_state);
        const std::vector<std::string> lines_there = split_keeping_empty((*there)["lines"].text(), '\n');
        // What the game holds beside its save is what the server answered to the requests that it made. A listener
        // asks on what a record shows: where the refused command had changed that record for the while, the two games
        // have asked for other lists, or at other moments, soundly, and each holds what it was answered. Only what the
        // answers to those requests wrote, in either game, is left to each; every other held record is compared, and so
        // is the save.
        std::erase_if(changes,
            leaves_out(held_written_by(
                requests_made_otherwise(m_requests, split_marks(std::string((*there)["requests"].text()))),
                (*there)["held_written"])));
        // Where an input of the player's has come to something else there and taken him on a travel in one game alone
        // (a button that the refused command showed), he has gone his own way, soundly: a field that one server alone
        // keeps is left out, and where he stands on another field then, nothing can be compared.
        const bool inputs_came_alike = (*there)["taps"].text() == join(played.taps, "\n");
        // Where they came otherwise, an input may have changed a record from outside a command in one game alone
        // before the refusal landed, or what it began may have (a Force that the refused command had turned to Start
        // here, whose animation finishes a tutorial's step there; a top window closed there alone, which marks its rows
        // seen): the player has gone his own way, and what such a change wrote, in either game, is no command's. What
        // the changes made alike in both wrote, what any wrote once the refusal had landed, and what the turn wrote as
        // time passed, is compared.
        if (!inputs_came_alike)
            std::erase_if(changes, leaves_out(written_outside_otherwise((*there)["written_outside"])));
        if (!inputs_came_alike && lines_of(lines_there, "travel ") != lines_of(m_lines, "travel ")) {
            if (stands_elsewhere(there_state, here_state))
                return;
            std::erase_if(changes, in_fields_kept_by_one_alone(there_state, here_state));
        }
        // What the refused command's own steps changed, both games have changed alike: there it is a mark all the same.
        std::ranges::copy(split_marks((*there)["marks"].text()), std::back_inserter(changes));
        std::erase_if(changes, is_none_either_way);
        // As for a single refusal, what the refused command's own steps changed is not compared where the game sent
        // it by itself as time passed; everything else is.
        std::erase_if(changes, leaves_out(watch()->refusal_steps_of_what_time_sent()));
        std::set<millis> shifts = shifts_of((*there)["times"], sending_times_since(played.fork_point + 1).view());
        // Its window counts down from a later time too; and where an input of the player's has come to something
        // else there (a tap that opened another window or message, or met a list or a button otherwise), the windows
        // have gone their own ways, soundly. So have they behind a command that a step scheduled, where the refusal has
        // redrawn something here: the game sends it only from a window, which redraws what shows its record on the
        // answer; there nothing does, while here the refusal's run again has shown it. A window that shows only what
        // commits leave is compared all the same.
        const bool compares_windows = m_compares_windows && shifts.empty() &&
            !(played.sends_without_a_window && is_redrawn_by_the_refusal(there->view())) && inputs_came_alike;
        std::erase_if(changes, shifted_by(std::move(shifts)));
        const std::vector<std::string> done_again = done_more_often(lines_there);
        const std::vector<std::string> shown_otherwise = compares_windows
            ? window_differences(front_window_in_motion(), window_in_motion::from_json((*there)["window"]))
            : std::vector<std::string>();
        if (changes.empty() && done_again.empty() && shown_otherwise.empty())
            return;
        // The first kind of difference that makes any expectation gives them: a state that differs in no money or
        // storage says nothing, and the line done again or the window still fails the steps alone.
        std::vector<std::string> expectations = expectations_of(changes);
        if (expectations.empty() && !done_again.empty())
            expectations = expectations_of_done_again(done_again.front(), lines_there);
        if (expectations.empty())
            expectations = expectations_of_window(shown_otherwise);
        if (!changes.empty())
            m_trials.note(
                "# The state here differs from that of the game that never sent it: " + join(changes, "\n# "));
        if (!done_again.empty())
            m_trials.note("# Done again as a command ran again, more often than in the game that never sent it: " +
                join(done_again, "\n# "));
        if (!shown_otherwise.empty())
            m_trials.note("# The front window shows otherwise here than in the game that never sent it: " +
                join(shown_otherwise, "\n# "));
        for (const std::string& expectation : expectations)
            m_trials.note(expectation);
        std::vector<std::string> names;
        for (std::size_t each = played.fork_point + 1; each < received.size(); ++each)
            names.push_back(received[each].name);
        m_trials.fail_trial(fmt::format("as if never sent: after the server refused {}, with {} sent behind it, "
                                        "the game does not {} what the same game that never sent it {}",
            refused.name, names.empty() ? std::string("nothing") : join(names, ", "),
            !changes.empty()          ? "save"
                : !done_again.empty() ? "do"
                                      : "show",
            !changes.empty()          ? "saves"
                : !done_again.empty() ? "does"
                                      : "shows"));
    }

    /// The changes from outside a command noted in this sequence, as the twin tells them.
    json_value outside_writes_as_told() const
    {
        json_value told = json_value::array();
        for (const outside_write& written : m_written_outside) {
            json_value each = json_value::object();
            each.set("source", written.source);
            json_value paths = json_value::array();
            for (const std::string& path : written.paths)
                paths.push(path);
            each.set("paths", std::move(paths));
            told.push(std::move(each));
        }
        return told;
    }

    /// The paths that the changes from outside a command wrote, here and in the twin, of each source that one game
    /// made more often than the other.
    std::set<std::string> written_outside_otherwise(json_view written_there) const
    {
        std::vector<std::string> sources_here;
        std::vector<std::string> sources_there;
        for (const outside_write& written : m_written_outside)
            sources_here.push_back(written.source);
        for (const json_view written : written_there.elements())
            sources_there.emplace_back(written["source"].text());
        const std::set<std::string> apart = counted_otherwise(sources_here, sources_there);
        std::set<std::string> paths;
        for (const outside_write& written : m_written_outside)
            if (apart.contains(written.source))
                paths.insert(written.paths.begin(), written.paths.end());
        for (const json_view written : written_there.elements())
            if (apart.contains(std::string(written["source"].text())))
                for (const json_view path : written["paths"].elements())
                    paths.emplace(path.text());
        return paths;
    }

    /// The held paths that the answers to these requests wrote, here and in the twin, which tells its own.
    std::set<std::string> held_written_by(const std::set<std::string>& requests, json_view written_there) const
    {
        std::set<std::string> paths;
        for (const held_write& written : m_held_written)
            if (requests.contains(written.request))
                paths.insert(written.path);
        for (const json_view written : written_there.elements())
            if (requests.contains(std::string(written["request"].text())))
                paths.emplace(written["path"].text());
        return paths;
    }

    /// Whether what shows a record has heard of more changes here than in the twin: the refusal's take-back and the
    /// run again of what came behind it have told it of theirs.
    static bool is_redrawn_by_the_refusal(json_view there)
    {
        return game().journal().announcements_heard() > there["heard"].integer();
    }

    /// What a command did as it ran again after the refusal (a command sent, a window opened, a word to a listener),
    /// of which this game's sequence holds more than the other game's: only its first run does that.
    std::vector<std::string> done_more_often(const std::vector<std::string>& there) const
    {
        std::vector<std::string> more;
        for (const std::string& line : std::set<std::string>(m_run_again_lines.begin(), m_run_again_lines.end()))
            if (std::ranges::count(m_lines, line) > std::ranges::count(there, line))
                more.push_back(line);
        return more;
    }

    /// The expectations that a line done more often here than there makes: it is claimed as often as the game that
    /// never sent the command wrote it since the last `mark`, and then no more, so that the steps alone fail there too.
    std::vector<std::string> expectations_of_done_again(
        const std::string& line, const std::vector<std::string>& there) const
    {
        const auto here_since_mark = m_driver->lines().since_mark(
            [&](const log_line& each) { return each.kind == log_kind::trace && each.text == line; });
        const auto more = std::ranges::count(m_lines, line) - std::ranges::count(there, line);
        std::string words;
        for (const std::string& word : split_keeping_empty(line, ' '))
            words += " " + as_word(word);
        std::vector<std::string> expectations(
            static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, std::ssize(here_since_mark) - more)),
            "expect trace" + words);
        expectations.push_back("expect not trace" + words);
        return expectations;
    }

    /// What the front window shows, and which of its countdowns a copy of the game sees step on as it settles, with
    /// no time passing. A countdown that a copy sees catch up and stand still is shown as it then stands, the time
    /// that it counts to, which the other game must show too; only one still catching up is left out.
    window_in_motion front_window_in_motion() const
    {
        window_in_motion seen{front_window_shows()};
        if (std::ranges::none_of(split_keeping_empty(seen.shown, '\n'),
                [](const std::string& line) { return !read_countdowns(line).times.empty(); }))
            return seen;
        const std::string told =
            ask_a_copy(fmt::format("the copy that lets the front window settle after `{}`", m_step), [this, &seen] {
                transcript& lines = m_driver->lines();
                const std::size_t from = lines.size();
                json_value then = json_value::object();
                std::string shown = seen.shown;
                for (int settling = 0; settling <= most_settlings_to_catch_up; ++settling) {
                    m_driver->settle();
                    std::string next = front_window_shows();
                    if (settling == 0)
                        then.set("settled", next);
                    if (countdowns_in_motion(shown, next).empty()) {
                        then.set("caught_up", std::move(next));
                        break;
                    }
                    shown = std::move(next);
                }
                // The turns are those that the game itself would take: a fault in them fails it as in a step.
                if (const auto faults = lines.take_faults("", from); !faults.empty())
                    fail("fault: {}", join(faults, "\n  fault: "));
                return then.view().dump();
            });
        const auto then = json_value::parse(told);
        if (!then)
            return seen;
        seen.moving = countdowns_in_motion(seen.shown, std::string(then->view()["settled"].text()));
        if (const json_view caught_up = then->view()["caught_up"]; !seen.moving.empty() && caught_up.is_text()) {
            seen.shown = with_countdowns_caught_up(seen.shown, std::string(caught_up.text()), seen.moving);
            seen.moving.clear();
        }
        return seen;
    }

    /// The twin has played on to the end of the step: it sends the command again, tells what that came to, and ends.
    [[noreturn]] void answer_as_twin()
    {
        try {
            objects_checks::generators generators;
            const std::size_t end_of_position = m_question.find('\n');
            if (std::sscanf(m_question.c_str(), "%" SCNu64 " %" SCNu64, &generators.drop, &generators.number) != 2)
                fail("no position of the generators");
            if (!m_is_refusal_heard || end_of_position == m_question.npos)
                fail("no refusal that the other game heard");
            m_question.erase(0, end_of_position + 1);
            framework().cmd_processor().get_objects_checks().set_generators(generators);
            m_is_in_left_out_step = false;
            const window_in_motion shown = front_window_in_motion();
            const std::string marks = json_value(join(watch()->refusal_steps_of_what_the_player_sent(), "\n")).dump();
            watch()->keep_next_outcome();
            tell_step(m_question);
            m_player->play(m_question, "random step");
            const std::optional<refusal_watch::outcome>& outcome = watch()->kept_outcome();
            write_all(m_twin->answers,
                shown.to_json().view().dump() + "\n" + marks + "\n" +
                    (outcome ? outcome->verdict + "\n" + outcome->state.to_json().dump() : ""));
        } catch (const std::exception& failure) {
            write_all(m_twin->answers, fmt::format("!{}", failure.what()));
        }
        std::quick_exit(EXIT_SUCCESS);
    }

    /// Asks a copy of the game, which `copy` names, and gives its answer. A copy that a crash, a sanitizer, a step that
    /// does not end or an error has ended fails the game, as this game's own would: it plays on from this game's
    /// state. In the twin, an error leaves it unable to tell, as one in its own steps does.
    std::string ask_a_copy(std::string_view copy, const std::function<std::string()>& body) const
    {
        trial_runner::copy_end ended;
        if (std::optional<std::string> answer = m_trials.ask_a_copy(body, &ended))
            return std::move(*answer);
        const std::string failure = fmt::format("{} ended: {}", copy, ended.why);
        if (!m_is_twin)
            m_trials.fail_trial(failure);
        // The twin leaves the report to the other game, which tells it.
        write_all(m_twin->answers,
            ended.is_error ? fmt::format("!{}", failure)
                           : fmt::format("{}{}\n", twin_copy_ended, json_value(failure).dump()));
        std::quick_exit(EXIT_SUCCESS);
    }

    /// Sends the twin its question, or nothing, and gives its answer, which begins with `!` where it cannot tell. A
    /// twin, or a copy that it has asked, that a crash, a sanitizer or a step that does not end has ended fails the
    /// game, as this game's own would: it plays on from this game's state, and the refused command has left nothing
    /// there.
    std::string ask_twin(const std::string& question, std::string_view refused)
    {
        write_all(m_twin->questions, question);
        close(std::exchange(m_twin->questions, -1));
        std::string answer = read_all(m_twin->answers);
        close(m_twin->answers);
        const pid_t process = std::exchange(m_twin, std::nullopt)->process;
        // The lines that the twin tells as it plays come before its answer.
        const auto told_after = [&answer](std::string_view mark) -> std::optional<std::string> {
            if (!answer.starts_with(mark))
                return std::nullopt;
            const std::size_t end = answer.find('\n');
            const auto told = json_value::parse(answer.substr(mark.size(), end - mark.size()));
            answer.erase(0, end == answer.npos ? answer.size() : end + 1);
            return told ? std::string(told->view().text()) : std::string();
        };
        std::string step;
        while (std::optional<std::string> next = told_after(twin_step))
            step = std::move(*next);
        const std::optional<std::string> copy_ended = told_after(twin_copy_ended);
        if (const std::optional<std::string> ended = trial_runner::end_of_copy(process))
            m_trials.fail_trial(
                fmt::format("the same game that never sent {} ended as it played `{}`: {}", refused, step, *ended));
        if (copy_ended)
            m_trials.fail_trial(fmt::format("the same game that never sent {}: {}", refused, *copy_ended));
        return answer;
    }

    void release_twin()
    {
        if (m_twin && m_twin->process > 0)
            ask_twin("", "");
        m_twin.reset();
        if (!m_sequence && !m_is_twin)
            m_driver->server().on_answer = {};
    }

    /// The step's one command went out, and the server refused it before anything else happened, with the state from
    /// before it: sent again, it must come to what it comes to in the twin, which never sent it.
    void check_as_if_never_sent()
    {
        const fake_server& server = m_driver->server();
        if (!m_twin || server.received().empty())
            return;
        const wire_command& refused = server.received().back();
        const auto is_mine = [&](const std::string& line, std::string_view beginning) {
            const std::string start = fmt::format("{} {}", beginning, refused.name);
            return line.starts_with(start) &&
                (line.size() == start.size() || line[start.size()] == ' ' || line[start.size()] == ':');
        };
        std::size_t processed = 0;
        std::size_t refusals = 0;
        for (const std::string& line : m_lines) {
            processed += line.starts_with("sent ") || line.starts_with("refused ");
            refusals += is_mine(line, "server refused");
        }
        const auto sent = std::ranges::find_if(m_lines, [&](const auto& line) { return is_mine(line, "sent"); });
        if (processed != 1 || refusals != 1 || sent == m_lines.end())
            return;
        // So is a travel begun once the command went out: here the refusal may come on the way, where the twin has
        // heard it before it set out.
        if (std::any_of(std::next(sent), m_lines.end(), [](const auto& line) { return line.starts_with("travel "); }))
            return;
        if (framework().clock().server_time() != watch()->server_time_before_last() ||
            watch()->last_refused_as_before() != refused.serial)
            return;
        // What the command has added, an answer in members to merge cannot take back: the check would tell of that.
        if (std::ranges::any_of(differences(watch()->state_before_last(), framework().game_state().save()),
                [](const std::string& change) { return change.find(": nothing became ") != std::string::npos; }))
            return;

        if (!would_be_sent(refused.name))
            return;
        const state_node* refusal = find_in(m_refusals_heard, refused.serial);
        if (!refusal)
            return;

        // A command that the game has sent by itself as time passed may have steps of its own on a refusal (a board
        // that empties its cooled-down places when its refresh fails): they run once in this game and never in the
        // twin, which never sent it, so what they changed is not compared. What the player has sent, or caused in a
        // later turn (a posted task, an animation's end, the answer to his command), is compared in full.
        const std::set<std::string> changed_by_refusal_steps = watch()->refusal_steps_of_what_time_sent();
        const std::string name = refused.name;
        const std::string step = random_player::send_again_step(refused);
        // An answer to a request of the game's own that the server gave in the step may reach the game once the command
        // has gone out, before its refusal, and reaches the twin, which hears the refusal at once, after it: what each
        // opened stacks otherwise, soundly.
        const bool answered_from_outside = std::ranges::any_of(m_lines, [](const std::string& line) {
            return line.starts_with("server confirmed http") || line.starts_with("server refused http");
        });
        const bool compares_windows = m_compares_windows && !answered_from_outside;
        const window_in_motion shown_here = compares_windows ? front_window_in_motion() : window_in_motion{};
        play_noted("mark");
        // What the command drew the first time is no mark of it: the twin draws what this game draws now.
        const auto generators = framework().cmd_processor().get_objects_checks().get_generators();
        watch()->keep_next_outcome();
        play_noted(step);
        const std::optional<refusal_watch::outcome> here = watch()->kept_outcome();
        // Where the twin cannot tell, there is nothing to compare.
        const std::string told = ask_twin(
            fmt::format("{} {}\n{}\n{}", generators.drop, generators.number, refusal->to_json().dump(), step), name);
        if (told.starts_with('!'))
            return;

        // The twin tells first what its front window shows, then what the refused command's own steps changed there,
        // then what the command came to there.
        const std::size_t end_of_window = told.find('\n');
        const std::size_t end_of_marks = told.find('\n', end_of_window + 1);
        if (end_of_window == told.npos || end_of_marks == told.npos)
            return;
        const auto shown_there = json_value::parse(told.substr(0, end_of_window));
        const auto marks_there = json_value::parse(told.substr(end_of_window + 1, end_of_marks - end_of_window - 1));
        const std::string outcome_there = told.substr(end_of_marks + 1);
        const std::size_t end_of_verdict = outcome_there.find('\n');
        std::optional<refusal_watch::outcome> there;
        if (!outcome_there.empty())
            there = refusal_watch::outcome{outcome_there.substr(0, end_of_verdict),
                state_node::from_json("state", json_value::parse(outcome_there.substr(end_of_verdict + 1))->view())};
        std::vector<std::string> changes =
            here && there ? changes_since(there->state, here->state) : std::vector<std::string>();
        std::erase_if(changes, leaves_out(changed_by_refusal_steps));
        // The twin has run the refused command's own steps as this game has: what they changed there is a mark.
        if (here && there && marks_there)
            for (std::string& mark : split_marks(marks_there->view().text()))
                if (!is_worked_out_anew(mark))
                    changes.push_back(std::move(mark));
        const std::vector<std::string> shown_otherwise = compares_windows
            ? window_differences(
                  shown_here, shown_there ? window_in_motion::from_json(shown_there->view()) : window_in_motion{})
            : std::vector<std::string>();
        if (describe(here) != describe(there)) {
            m_trials.note(fmt::format("# Never sent: {}", describe(there)));
            m_trials.note(expectation_of(name, there));
        } else if (!changes.empty()) {
            m_trials.note(
                "# The state here differs from that of the game that never sent it: " + join(changes, "\n# "));
            std::vector<std::string> expectations = expectations_of(changes);
            if (expectations.empty())
                expectations = expectations_of_window(shown_otherwise);
            for (const std::string& expectation : expectations)
                m_trials.note(expectation);
        } else if (!shown_otherwise.empty()) {
            m_trials.note("# The front window shows otherwise here than in the game that never sent it: " +
                join(shown_otherwise, "\n# "));
            for (const std::string& expectation : expectations_of_window(shown_otherwise))
                m_trials.note(expectation);
        } else {
            return;
        }
        if (describe(here) == describe(there) && changes.empty())
            m_trials.fail_trial(fmt::format("as if never sent: after the server refused {}, the front window does "
                                            "not show what it shows in the same game that never sent it",
                name));
        m_trials.fail_trial(fmt::format("as if never sent: after the server refused {}, sent again it does not "
                                        "come to what it comes to in the same game that never sent it ({})",
            name, describe(here)));
    }

    /// Begins each line by which the twin tells a step that it begins.
    static constexpr std::string_view twin_step = "step ";
    /// Begins the line by which the twin tells what has ended a copy that it asked, in place of its answer.
    static constexpr std::string_view twin_copy_ended = "copy ended ";

    struct twin {
        pid_t process = 0;
        int questions = -1;
        int answers = -1;
    };

    const game_setup m_setup;
    trial_runner& m_trials;
    const bool m_compares_windows;
    std::vector<std::string> m_lines; ///< The trace of the step being played.
    std::string m_step;               ///< The step being played.
    /// Of the sequence being played, once the twin stands by and until the refusal lands, the changes from outside a
    /// command that followed the player's input, as they first ran.
    std::vector<outside_write> m_written_outside;
    /// The state and held records as each change from outside a command began, where it is noted.
    std::vector<std::optional<state_node>> m_before_outside_writes;
    /// An input of the player's is being played in a sequence, once the twin stands by.
    bool m_is_playing_input = false;
    /// What the answers to the requests of the sequence being played wrote among the held records.
    struct held_write {
        std::string request; ///< As the trace tells it.
        std::string path;
    };
    std::vector<held_write> m_held_written;
    /// The requests outside the command channel since the sequence began, as `timed_request` gives them.
    std::vector<std::string> m_requests;
    std::map<std::size_t, millis> m_sent_at;    ///< Of each command received, by its place, the server's time.
    std::vector<std::string> m_run_again_lines; ///< Of the sequence being played.
    std::unique_ptr<game_driver> m_driver;
    std::optional<scenario_player> m_player;
    tap_senders m_taps;
    std::optional<twin> m_twin; ///< In the twin, only the end that it answers through.
    bool m_is_twin = false;
    bool m_is_in_left_out_step = false; ///< In the twin, until the step that left the command out has been played.
    bool m_is_refusal_heard = false;    ///< In the twin, once it has read the values of the other game's refusal.
    /// Where the generators stand, on the next line what the server's refusal carried in the other game, and then what
    /// the twin is to send again.
    std::string m_question;
    std::map<std::int64_t, state_node> m_refusals_heard; ///< Of each command refused in the step, what it carried.
    std::optional<sequence> m_sequence;
    std::optional<plan> m_plan; ///< In the copy that plans a sequence.
};

} // namespace

check_result check_random_play(const game_setup& setup, const std::string& scenario, const check_options& options)
{
    const std::string path = json_value(std::filesystem::absolute(scenario).string()).dump();
    const std::int64_t steps_in_all =
        options.steps_in_all > 0 ? options.steps_in_all : std::int64_t(options.games) * options.steps;
    if (options.steps < 1)
        fail("a random game has at least one step");
    const int games = static_cast<int>((steps_in_all + options.steps - 1) / options.steps);
    const int end_seed = options.first_seed + games;
    const auto steps_of = [&](int seed) {
        return static_cast<int>(std::min<std::int64_t>(
            options.steps, steps_in_all - std::int64_t(seed - options.first_seed) * options.steps));
    };
    std::int64_t played = 0;
    trial_runner trials(/*looks_for_leaks=*/true);
    for (int first = options.first_seed; first < std::min(options.first_seed + 2, end_seed); ++first) {
        // The scenario may have been written for the other device, so its expectations do not count; the error lines
        // that they would claim, and those of the random steps, are left alone when the report is played.
        const std::string opening =
            fmt::format("device {}\nignore-errors\ntry include {}", first % 2 ? "phone" : "tablet", path);
        trials.run([&] {
            random_game game(setup, trials, options.compares_windows);
            game.player().play(opening, "the opening");
            game.player().driver().start();
            for (int seed = first; seed < end_seed; seed += 2) {
                played += steps_of(seed);
                if (trials.branch(fmt::format("Random play with seed {}", seed))) {
                    trials.note(opening);
                    return game.play(
                        dice(seed, scenario), dice(-seed, scenario), options.sequences_by_percent, steps_of(seed));
                }
            }
        });
    }
    return {fmt::format("{} random steps", played), trials.failures()};
}

} // namespace city::headless
