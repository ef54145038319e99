#include "engine/city_data.h"
#include "engine/commands/asked_params.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/model/object_factory.h"
#include "engine/module.h"
#include "engine/platform/preferences.h"
#include "engine/quests/tutorial.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/internal/widget_node.h"
#include "engine/ui/windows.h"
#include "headless/fake_server.h"
#include "headless/finger.h"
#include "headless/game_driver.h"
#include "headless/scenario/condition.h"
#include "headless/scenario/steps.h"
#include "headless/scenario/subjects.h"
#include "headless/screen_printer.h"
#include "headless/widget_path.h"
#include "support/containers.h"

namespace city::headless {
namespace {

/// Whether what is expected is so, and what was seen: the reason when that is the wrong way round.
struct finding {
    bool holds;
    std::string seen;
};

struct question {
    scenario_player& player;
    std::string_view subject;
    step_arguments& arguments;
    transcript& lines;
    bool after_last_claim;
};

// On the transcript.

/// A piece that every text holds would test nothing.
std::string required_piece(step_arguments& arguments, std::string_view what)
{
    std::string text = arguments.word(what);
    if (text.empty())
        fail("{} is empty, and every line holds it", what);
    return text;
}

finding claim_line(const question& asked, const transcript::line_test& test, const transcript::line_test& is_related)
{
    if (const auto position = asked.lines.find(test, asked.after_last_claim)) {
        asked.lines.claim(*position);
        return {true, "there is the line: " + asked.lines.text_at(*position)};
    }
    const auto related = asked.lines.since_mark(is_related);
    if (related.empty())
        return {false, "there is no such line"};
    return {false, "there is no such line, or it is claimed or too early, among:\n  " + join(related, "\n  ")};
}

/// A condition said twice tests nothing more than once, and is a slip for another.
void require_said_once(std::vector<std::string>& said, const condition& each)
{
    std::string text = each.text();
    if (contains(said, text))
        fail("{} is said twice", text);
    said.push_back(std::move(text));
}

/// Whether the line holds the phrases in that order, each as whole words of the whole line.
bool has_phrases(std::string_view line, std::span<const std::string> phrases, std::size_t from = 0)
{
    if (phrases.empty())
        return true;
    const std::string& phrase = phrases.front();
    const std::size_t at = find_piece(line, phrase, from);
    return at != line.npos && has_phrases(line, phrases.subspan(1), at + phrase.size());
}

/// A condition on a name that no line of its kind has had by the end of the game, where such lines have come, and that
/// no command looks for, is a slip (`item_idd=`): in `expect not` it would test nothing. `!name` says that the name is
/// absent, and may name what only another way of sending the command gives.
void require_known_keys(
    const question& asked, const transcript::line_test& is_alike, const std::vector<condition>& conditions)
{
    std::vector<std::string> names;
    for (const condition& each : conditions)
        if (!each.is_absence() && !is_param_name_asked(each.name()) && !contains(names, each.name()))
            names.push_back(each.name());
    if (names.empty())
        return;
    const transcript& lines = asked.lines;
    asked.player.check_at_end([&lines, is_alike, names]() -> std::string {
        const auto alike = lines.every(is_alike);
        if (alike.empty())
            return "";
        std::vector<std::string> keys;
        for (const std::string& line : alike)
            for (const auto& [key, value] : pairs_in(line))
                if (!contains(keys, key))
                    keys.push_back(key);
        std::vector<std::string> unknown = names;
        std::erase_if(
            unknown, [&](const std::string& name) { return contains(keys, name) || is_param_name_asked(name); });
        if (unknown.empty())
            return "";
        return fmt::format("no such line of the game has {}=, as in: {}{}", join(unknown, "=, "), alike.front(),
            keys.empty() ? "" : "; their names are " + join(keys, " "));
    });
}

finding find_trace(const question& asked, const std::string& kind, const std::string& beginning)
{
    std::vector<std::string> phrases;
    std::vector<condition> conditions;
    std::vector<std::string> said;
    while (!asked.arguments.empty()) {
        std::string word = required_piece(asked.arguments, "a word");
        if (auto parsed = condition::parse(word)) {
            require_said_once(said, *parsed);
            conditions.push_back(std::move(*parsed));
        } else
            phrases.push_back(std::move(word));
    }
    const auto is_alike = [beginning, phrases](const log_line& line) {
        return is_trace_of(line, beginning) && has_phrases(line.text.substr(beginning.size()), phrases);
    };
    const auto matches = [&](const log_line& line) {
        if (!is_alike(line))
            return false;
        const property_list pairs = pairs_in(line.text);
        return std::ranges::all_of(conditions, [&](const condition& each) { return each.holds_in(pairs); });
    };
    require_known_keys(asked, is_alike, conditions);
    return claim_line(asked, matches, [&](const log_line& line) { return is_trace_of(line, kind); });
}

/// An event of a type that nothing knows: the quests' goals and the tutorial's steps wait for "TYPE:ACTION", where the
/// type is one of the city data or a tag that code gives and fires events of; the game must have fired one of that tag
/// by its end. (What the code does with each action is its own.)
void require_known_event(const question& asked, const std::string& kind, const std::string& event)
{
    const std::string tag = event.substr(0, event.find(':'));
    if (tutorial().awaits_event(event) ||
        (tag.size() < event.size() && (find_info(tag) || framework().data().mentions(tag))))
        return;
    const transcript& lines = asked.lines;
    asked.player.check_at_end([&lines, kind, event, tag]() -> std::string {
        const auto is_of_tag = [&](const log_line& line) {
            return is_trace_of(line, kind) &&
                (line.text.starts_with(kind + " " + tag + ":") || line.text.starts_with(kind + " " + event + " "));
        };
        if (!lines.every(is_of_tag).empty())
            return "";
        return fmt::format("nothing in the game fires or waits for the {} {}: no type or tag {}", kind, event, tag);
    });
}

/// A window that the game cannot have, a command that it cannot answer or an event that nothing fires is never seen:
/// in `expect not` it would test nothing. A manager that has started, or an opener that stands in for a window, may say
/// that it has opened too, and the server answers a travel.
void require_known_names(const question& asked, const std::string& kind, step_arguments ahead)
{
    const auto named = [&] { return !ahead.empty() && !condition::parse(ahead.next()); };
    const auto is_opener = [](std::string_view name) {
        return std::ranges::any_of(
            framework().dialogs().list_openers(), [&](const auto& opener) { return opener.first == name; });
    };
    if (kind == "opened" && named() && !framework().modules().has_started(ahead.next()) && !is_opener(ahead.next()))
        require_window_tag(ahead.next());
    if ((kind == "sent" || kind == "refused") && named())
        require_command_name(ahead.next());
    if (kind == "server" && (ahead.accept("confirmed") || ahead.accept("refused")) && named() &&
        ahead.next() != fake_server::travel_name)
        require_command_name(ahead.next());
    if ((kind == "quest_event" || kind == "tutorial_event") && named())
        require_known_event(asked, kind, ahead.next());
    if (kind == "notified" && named() && !is_provider_known(ahead.next()))
        asked.player.check_at_end([&lines = asked.lines, name = ahead.next()]() -> std::string {
            // A notification may be named by its event alone.
            const auto names_it = [&](const log_line& line) {
                return is_trace_of(line, "notified") && has_phrases(line.text, std::span(&name, 1));
            };
            if (is_provider_known(name) || !lines.every(names_it).empty())
                return "";
            return fmt::format("nothing in the game fires or listens to the provider or event {}", name);
        });
}

finding traced(const question& asked)
{
    const std::string kind =
        asked.subject == "trace" ? required_piece(asked.arguments, "the line's kind") : std::string(asked.subject);
    require_known_names(asked, kind, asked.arguments);
    return find_trace(asked, kind, kind);
}

/// A command's name stands directly after the kind, whatever its parameters hold.
finding command_traced(const question& asked)
{
    const std::string kind(asked.subject);
    if (asked.arguments.empty())
        return find_trace(asked, kind, kind);
    const std::string name = asked.arguments.word("");
    require_command_name(name);
    return find_trace(asked, kind, kind + " " + name);
}

finding any_line(const question& asked)
{
    const std::string piece = required_piece(asked.arguments, "the text");
    const auto is_wanted = [&](const log_line& line) { return is_trace_of(line, "") && holds_piece(line.text, piece); };
    return claim_line(asked, is_wanted, is_wanted);
}

std::string_view level_of(log_kind kind)
{
    switch (kind) {
    case log_kind::error: return "error";
    case log_kind::warning: return "warning";
    case log_kind::console:
    case log_kind::verbose: return "info";
    case log_kind::trace:
    case log_kind::fault: break;
    }
    return "";
}

/// `expect log [error|warning|info] PIECE`: a level before the piece names the kind of line.
finding logged(const question& asked)
{
    std::string level;
    for (const std::string_view each : {"error", "warning", "info"})
        if (asked.arguments.size() > 1 && asked.arguments.accept(each))
            level = each;
    if (level.empty() && asked.arguments.size() > 1)
        fail("{} is no level: error, warning or info", asked.arguments.next());
    const std::string piece = required_piece(asked.arguments, "the text");
    const auto is_alike = [&](const log_line& line) { return is_log_with(line, piece); };
    const auto is_wanted = [&](const log_line& line) {
        return is_alike(line) && (level.empty() || level_of(line.kind) == level);
    };
    return claim_line(asked, is_wanted, is_alike);
}

finding faulted(const question& asked)
{
    const auto faults = asked.lines.take_faults(required_piece(asked.arguments, "the text"));
    return {!faults.empty(), faults.empty() ? "there is no such fault" : faults.front()};
}

// On the game.

/// What a compared value is: any text, a whole number (a resource, which an overfull storage takes below 0), or a
/// count or money, which never is below 0.
enum class value_kind { text, whole_number, count };

finding compare(const question& asked, const text_value& actual, value_kind kind = value_kind::text)
{
    const condition wanted = condition::on_value(asked.arguments.word("the value"));
    if (kind == value_kind::whole_number)
        wanted.require_whole_number();
    if (kind == value_kind::count)
        wanted.require_count();
    return {wanted.holds_for(actual.text()), "it is " + actual.text()};
}

/// A saved attribute that is left out at its default may be missing, but one of a name that no node of the game's
/// state has had after a step, that the city data does not name and no command reads, is a slip (`item_idd=`), also
/// where the condition says that it is absent.
void require_possible_attribute(const question& asked, const std::string& name)
{
    if (asked.player.is_state_name_known(name))
        return;
    asked.player.check_at_end([&player = asked.player, name]() -> std::string {
        const state_node state = framework().game_state().save();
        if (player.is_state_name_known(name) || has_attribute_named(state, name) || has_node_named(state, name))
            return "";
        return unknown_attribute(name);
    });
}

/// What the step has named already, which a condition would only say again: an object's id or type, a widget's tag.
struct named_by_step {
    std::string_view name;
    std::string value;
    std::string_view what;
};

/// Which of the thing's properties count something, or are money, and are never below 0.
using count_test = std::function<bool(std::string_view name)>;

/// Without conditions: the thing is there. A name that it lacks is a slip unless `may_lack`.
finding compare(const question& asked, const property_list& properties, bool may_lack, const named_by_step& named = {},
    const count_test& is_count = {})
{
    std::vector<std::string> names;
    for (const auto& [name, value] : properties)
        names.push_back(name);

    finding result{true, "it is there"};
    std::vector<std::string> said;
    while (!asked.arguments.empty()) {
        const std::string word = asked.arguments.word("");
        const auto wanted = condition::parse(word);
        if (!wanted)
            fail("\"{}\" is no condition such as name=value", word);
        require_said_once(said, *wanted);
        if (!named.name.empty() && word == fmt::format("{}={}", named.name, named.value))
            fail("{} is the {} that the step names, and adds nothing", word, named.what);
        if (is_count && is_count(wanted->name()))
            wanted->require_count();
        const auto* actual = find_first(properties, [&](const auto& each) { return each.first == wanted->name(); });
        const std::string lack = fmt::format("it has no {}, only: {}", wanted->name(), join(names, " "));
        if (!actual && !may_lack)
            fail("{}", lack);
        // Absent or not, an attribute of a name that nothing has would test nothing.
        if (!actual)
            require_possible_attribute(asked, wanted->name());
        if (result.holds)
            result = {wanted->holds_in(properties),
                actual ? fmt::format("{} is \"{}\"", actual->first, actual->second) : lack};
    }
    return result;
}

template <auto Counter>
finding counter(const question& asked)
{
    return compare(asked, game().*Counter, value_kind::count);
}

finding stored(const question& asked)
{
    return compare(asked,
        game().get_barn_items_count_by_type_name(require_type_name(asked.arguments.word("the type name"))),
        value_kind::count);
}

/// A resource is never below 0, as a count, unless it is the free room of a store, which an overfull store takes
/// below 0; nor is any resource beyond the bounds of every quantity.
finding resource(const question& asked)
{
    const std::string name = require_type_name(asked.arguments.word("the resource"), true);
    const condition wanted = condition::on_value(asked.arguments.word("the value"));
    if (may_fall_below_zero(name))
        wanted.require_at_least(-largest_quantity, name);
    else
        wanted.require_at_least(0, name);
    const std::string actual = city::to_text(game().get_resource(name));
    return {wanted.holds_for(actual), "it is " + actual};
}

/// Read from the whole store, as a read by the game would count as the game's. One that the game neither reads nor
/// holds by the end tests nothing.
finding preference(const question& asked)
{
    const std::string group = asked.arguments.word("the group");
    const std::string key = asked.arguments.word("the key");
    const preference_store& store = framework().preferences();
    const auto* values = find_in(store.all(), group);
    const std::string* value = values ? find_in(*values, key) : nullptr;
    asked.player.check_at_end([group, key]() -> std::string {
        const preference_store& store = framework().preferences();
        const auto* values = find_in(store.all(), group);
        if (store.is_asked(group, key) || (values && values->contains(key)))
            return "";
        return fmt::format("nothing in the game reads or writes the preference {} {}", group, key);
    });
    return compare(asked, value ? *value : std::string());
}

finding object(const question& asked)
{
    const std::string name = asked.arguments.word("the object");
    if (asked.arguments.empty() && !find_named_object(name)) {
        // An id that no object has had: that it is missing tests nothing.
        if (const auto id = to_exact_integer(name))
            asked.player.check_at_end([&player = asked.player, id = *id]() -> std::string {
                if (player.has_seen_object(id))
                    return "";
                return fmt::format("no object of the game has had the id {}", id);
            });
        return {false, "there is no such object"};
    }
    game_object& found = require_named_object(name);
    // Named by its type, the object is the first of that type.
    const bool is_named_by_id = to_exact_integer(name).has_value();
    return compare(asked, properties_of(found), true,
        is_named_by_id ? named_by_step{"id", fmt::format("{}", found.id()), "object"}
                       : named_by_step{"type", name, "object"});
}

/// A node that the state lacks now must be one that it may have: the city data names it, or the game has saved one of
/// that name by its end (`country/boostrs` is a slip).
void require_possible_node(const question& asked, std::string_view path)
{
    std::string missing;
    for (std::string_view rest = path; !rest.empty();) {
        const std::string_view name = rest.substr(0, rest.find('/'));
        if (!find_saved_node(path.substr(0, name.end() - path.begin()))) {
            missing = name;
            break;
        }
        rest.remove_prefix(std::min(name.size() + 1, rest.size()));
    }
    if (missing.empty() || framework().data().mentions(missing))
        return;
    asked.player.check_at_end([missing, path = std::string(path)]() -> std::string {
        if (has_node_named(framework().game_state().save(), missing))
            return "";
        return fmt::format(
            "the state cannot have {}: neither the city data nor the game's saved state has a node {}", path, missing);
    });
}

finding saved_node(const question& asked)
{
    const std::string path = asked.arguments.word("the node");
    const auto node = find_saved_node(path);
    if (node)
        return compare(asked, properties_of(*node), true, {},
            [&path](std::string_view name) { return is_count_in_state(path, name); });
    if (!asked.arguments.empty())
        fail("the state has no such node");
    require_possible_node(asked, path);
    return {false, "the state has no such node"};
}

// On the screen.

finding window_open(const question& asked)
{
    const window front = framework().windows().get_active_modal_dialog();
    const std::string tag = asked.arguments.word_or("");
    if (!tag.empty())
        require_tag_of_window(tag);
    const widget found = tag.empty() ? front : framework().windows().find_window(tag);
    if (found)
        return {true, found.tag() + " is open"};
    return {false, front ? front.tag() + " is in front" : "no modal window is open"};
}

finding window_closed(const question& asked)
{
    const finding open = window_open(asked);
    return {!open.holds, open.seen};
}

finding text_shown(const question& asked)
{
    const std::string piece = required_piece(asked.arguments, "the text");
    std::vector<std::string> captions;
    for (const widget& each : subtree(require_widget(asked.arguments.word_or("@desktop")))) {
        if (each.caption().empty() || !is_shown(each))
            continue;
        if (holds_piece(each.caption(), piece))
            return {true, "it is shown in " + path_of(each)};
        captions.push_back(json_value(each.caption()).dump());
    }
    return {false, "the screen shows " + (captions.empty() ? "no text" : join(captions, " "))};
}

template <bool Shown>
finding visibility(const question& asked)
{
    const widget target = require_widget(asked.arguments.word("the path"));
    if (target == desktop())
        fail("the desktop is always shown: name a widget on it");
    const bool shown = is_shown(target);
    return {shown == Shown, shown ? "it is shown" : "it is hidden"};
}

/// A tap reaches it and it acts: an inactive button takes the tap only to say why it will not.
finding tappable(const question& asked)
{
    const widget target = require_widget(asked.arguments.word("the path"));
    if (const auto obstacle = finger::obstacle_to(target))
        return {false, *obstacle};
    if (target.node()->is_button() && !target.active())
        return {false, "it is an inactive button"};
    return {true, "it takes a tap"};
}

finding widget_with(const question& asked)
{
    const std::string path = asked.arguments.word("the path");
    if (asked.arguments.empty() && !find_widget(path))
        return {false, "there is no such widget"};
    const widget found = require_widget(path);
    // A path that ends in the tag has named it; a cell's number or a child's place has not.
    const std::string_view last = std::string_view(path).substr(path.rfind('/') + 1);
    const bool names_tag = last.substr(0, last.find('[')) == found.tag();
    return compare(asked, properties_of(found), false,
        names_tag ? named_by_step{"tag", found.tag(), "widget"} : named_by_step{},
        [](std::string_view name) { return name == "children"; });
}

struct expectation {
    std::string_view subject;
    finding (*examine)(const question& asked);
};

constexpr expectation expectations[] = {
    {"sent", command_traced},
    {"refused", command_traced},
    {"opened", traced},
    {"sound", traced},
    {"notified", traced},
    {"flight", traced},
    {"focus", traced},
    {"quest_event", traced},
    {"tutorial_event", traced},
    {"http", traced},
    {"trace", traced},
    {"line", any_line},
    {"log", logged},
    {"fault", faulted},

    {"coins", counter<&city_game::coins>},
    {"gold", counter<&city_game::gold>},
    {"exp", counter<&city_game::exp>},
    {"level", counter<&city_game::level>},
    {"room", counter<&city_game::room_id>},
    {"barn", stored},
    {"resource", resource},
    {"preference", preference},
    {"object", object},
    {"state", saved_node},

    {"window", window_open},
    {"closed", window_closed},
    {"text", text_shown},
    {"visible", visibility<true>},
    {"hidden", visibility<false>},
    {"tappable", tappable},
    {"widget", widget_with},
};

void expect(scenario_player& player, step_arguments& arguments)
{
    const bool after_last_claim = arguments.accept("then");
    const bool is_wanted = !arguments.accept("not");
    const std::string subject = arguments.word("what to expect");
    const auto* chosen = std::ranges::find(expectations, subject, &expectation::subject);
    if (chosen == std::end(expectations))
        fail("there is no such expectation; docs/scenarios.md lists them");

    const finding found = chosen->examine({player, subject, arguments, player.driver().lines(), after_last_claim});
    if (found.holds != is_wanted)
        fail("{}", found.seen);
}

constexpr step steps[] = {{"expect", step_kind::looks, expect}};

} // namespace

std::span<const step> expectation_steps()
{
    return steps;
}

} // namespace city::headless
