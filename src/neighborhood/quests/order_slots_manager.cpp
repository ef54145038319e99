// The order slots: their node, look-ups, prices and texts, the administration houses' drawings, and expiry.

#include "neighborhood/quests/order_slots_manager.h"

#include "core/city_utils.h"
#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/military/military_config.h"
#include "engine/model/bounds.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/model/journal.h"
#include "engine/model/object_factory.h"
#include "engine/model/rooms_api.h"
#include "engine/model/state_node.h"
#include "engine/neighborhood/clans_config.h"
#include "engine/neighborhood/generated_quests_config.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/scene/scene_view.h"
#include "neighborhood/quests/goal_images.h"
#include "neighborhood/quests/order_json.h"
#include "neighborhood/quests/quests_events.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::neighborhood {
namespace {

// The same node name serves the save handler and parse_slots_data, so a saved state is read back
// from where it was written.
constexpr std::string_view node_name = "neighborhood_order_slots";
// The type text of a slot. Port slots are matched by index and version, are erased when finished
// or cancelled, and are the ones update_slots expires; other slots stay in their list and are only
// freed.
constexpr std::string_view port_type = "port";
// The number of cells that update_orders_buildings switches on a house; slots sorted beyond the
// eighth are held but not drawn.
constexpr int drawn_cells = 8;

constexpr prefixed_error log_error{"[order_slots_manager] "};

// Judges by the configuration of the house standing in the field, not by its slots. An id that is
// not a number, or that no object in the field has, gives false, and update_data then merges that
// house like an ordinary one.
bool is_port_house(std::string_view house_id)
{
    const std::optional<std::int64_t> id = to_integer(house_id);
    const game_object* house = id ? game().get_field().get_object_by_id(*id) : nullptr;
    return house &&
        house->info().facet<neighborhood_order_house_info>().generated_quest_type == generated_quest_buildsite;
}

// Folds the ways of saying "nobody" (no field, an empty text, "0") into nullopt, so a slot fresh
// from the parse has a user_id only when someone holds it. Slots freed later by on_quest_complete
// or on_quest_cancel hold "0" instead, which is why order_is_pure tests for that as well.
std::optional<std::string> owner_of(json_view raw)
{
    std::optional<std::string> user = raw["user_id"].as_text();
    if (!user || user->empty() || *user == "0")
        return std::nullopt;
    return user;
}

order_goal read_goal(json_view raw)
{
    order_goal goal{
        .type = raw["t"].text(),
        .action = raw["a"].text(),
        .klass = raw["k"].text(),
        .count = raw["c"].integer(),
        .description = raw["d"].text(),
        .mechanic = raw["m"].text(),
    };
    // The room field is a single text, so an array is kept as its JSON dump, such as "[3,4]".
    // write_goal and get_goal_description parse that text to get the array back.
    if (const json_view rooms = raw["r"])
        goal.room = rooms.is_array() ? rooms.dump() : rooms.text();
    if (const json_view images = raw["i"])
        goal.images = order_json::read_images(images);
    return goal;
}

/// The order data of `data_text`: every object is read as goals, rewards and additional data, every number as the
/// duration.
void read_order_data(json_view data, order_slot& slot)
{
    // Applied to each top-level value. In a list such as [{"g": [...], "r": [...]}, 3600] the
    // object fills goals and rewards and the number sets the duration to 3600. Values of other
    // kinds are skipped, and when a part occurs twice the later one replaces the earlier.
    const auto read_value = [&slot](json_view value) {
        if (value.is_number()) {
            slot.duration = value.integer();
            return;
        }
        if (!value.is_object())
            return;
        if (const json_view goals = value["g"]) {
            // Emplaced before the loop, so goals from an earlier object are dropped and an empty
            // list still leaves the slot with a goals value.
            slot.goals.emplace();
            for (const json_view goal : goals.elements())
                slot.goals->push_back(read_goal(goal));
        }
        if (const json_view rewards = value["r"])
            slot.rewards = order_json::read_rewards(rewards);
        if (const json_view extra = value["d"]) {
            // Here -1 stands for "not given"; write_slot relies on it to leave such fields out of
            // the nested data.
            slot.item_id = extra["item_id"].integer(-1);
            slot.yml_id = extra["yml_id"].integer(-1);
            slot.complete_room = extra["complete_room"].integer(-1);
            slot.material_id = extra["material_id"].integer(-1);
            slot.order_index = extra["order_index"].integer(-1);
        }
    };
    // Both shapes are accepted: the values of a list, or the values of an object whose keys are
    // ignored.
    if (data.is_array())
        for (const json_view value : data.elements())
            read_value(value);
    else if (data.is_object())
        for (const auto& [key, value] : data.members())
            read_value(value);
}

// Builds a slot from one entry of the node; nullopt means that the slot should not be kept. The
// entry's expire_at counts seconds from now, while the slot holds an absolute server time: 600
// read at server time 1000 becomes 1600. An entry without it gets 0, which update_slots takes as
// never expiring.
std::optional<order_slot> create_slot_info(json_view raw, std::int64_t server_time)
{
    order_slot slot{
        .data_index = raw["data_index"].integer(),
        .data_version = raw["data_version"].integer(),
        .expire_time = raw["expire_at"] ? raw["expire_at"].integer() + server_time : 0,
        .updated_at = raw["updated_at"].integer(),
        .ready = raw["ready"].integer() == static_cast<int>(slot_ready_state::ready) ? slot_ready_state::ready
                                                                                     : slot_ready_state::wait,
        .type = raw["type"].text(),
        .user_id = owner_of(raw),
    };
    // The counters are kept as text too, because the value "-1" is a mark for the whole slot and
    // is tested below. A piece that is no number counts as 0, so the later counters keep their
    // positions.
    const std::string counters = raw["counters"].text();
    for (const std::string& piece : city_utils::split(counters))
        slot.counters.push_back(to_integer(piece).value_or(0));
    // The goals must be read before the "-1" case, which copies their counts. Text that does not
    // parse leaves the slot without goals, rewards and duration.
    if (const std::optional<json_value> data = json_value::parse(raw["data_text"].text()))
        read_order_data(data->view(), slot);

    // The mark drops a port slot altogether. A slot held by this player becomes ready. For the
    // rest the slot waits, with counters filled from the goals so that progress equals the total:
    // goals of 5 and 3 give counters 5 and 3, that is 8 of 8.
    if (counters == "-1") {
        if (slot.type == port_type)
            return std::nullopt;
        if (slot.user_id && *slot.user_id == game().user_id) {
            slot.ready = slot_ready_state::ready;
        } else {
            slot.ready = slot_ready_state::wait;
            slot.counters.clear();
            if (slot.goals)
                for (const order_goal& goal : *slot.goals)
                    slot.counters.push_back(goal.count);
        }
    }
    return slot;
}

/// A house's slots as an update merges into them: an arriving slot replaces the first one of its index (of its index
/// and version, for a port's), found through an index of the slots kept.
class merged_slots {
public:
    // The flags are sized from m_list and not from the parameter, which has been moved from by
    // then. This depends on m_list being declared before m_removed.
    explicit merged_slots(std::vector<order_slot> list) : m_list(std::move(list)), m_removed(m_list.size(), false)
    {
        // Several slots may share an index, so each index maps to a set of positions. The set is
        // ordered, which makes its first match the earliest slot in the list.
        for (std::size_t at = 0; at < m_list.size(); ++at)
            m_by_index[m_list[at].data_index].insert(at);
    }

    // Marks at most one slot as removed and leaves the list itself alone, so the positions stored
    // in m_by_index stay valid. An entry without an index or a version displaces nothing.
    void remove_old_item_slot(json_view raw)
    {
        if (!raw["data_index"] || !raw["data_version"])
            return;
        const std::int64_t version = raw["data_version"].integer();
        const bool is_port = raw["type"].text() == port_type;
        const auto bucket = m_by_index.find(raw["data_index"].integer());
        if (bucket == m_by_index.end())
            return;
        std::set<std::size_t>& kept = bucket->second;
        // An ordinary slot matches on its index alone, so a new version replaces the old one. A
        // port slot must match the version too: version 2 of index 4 leaves version 1 of index 4
        // in place.
        const auto found =
            std::ranges::find_if(kept, [&](std::size_t at) { return !is_port || m_list[at].data_version == version; });
        if (found == kept.end())
            return;
        m_removed[*found] = true;
        // Taking the position out of the set lets a second entry of the same index displace the
        // next slot instead of hitting the removed one again.
        kept.erase(found);
    }

    // Adds at the end, not in the place of the slot it replaces, and indexes the position first,
    // while the list size still equals it. A later entry of the same update can therefore displace
    // this one.
    void push_back(order_slot slot)
    {
        m_by_index[slot.data_index].insert(m_list.size());
        m_list.push_back(std::move(slot));
        m_removed.push_back(false);
    }

    /// The slots kept, in the order they came.
    std::vector<order_slot> take()
    {
        // Moves the slots out of m_list, so the object is spent after this call.
        std::vector<order_slot> kept;
        kept.reserve(m_list.size());
        for (std::size_t at = 0; at < m_list.size(); ++at)
            if (!m_removed[at])
                kept.push_back(std::move(m_list[at]));
        return kept;
    }

private:
    // The list and the flags run in parallel, one flag to a slot; neither shrinks during a merge,
    // because m_by_index refers to their positions.
    std::vector<order_slot> m_list;
    std::vector<bool> m_removed;
    std::unordered_map<std::int64_t, std::set<std::size_t>> m_by_index;
};

json_value write_goal(const order_goal& goal)
{
    json_value written = json_value::object();
    written.set("t", goal.type).set("a", goal.action).set("k", goal.klass).set("c", goal.count);
    written.set("d", goal.description).set("m", goal.mechanic);
    // A goal without pictures stays without them.
    if (goal.images)
        written.set("i", order_json::write_images(*goal.images));
    // Undoes the dump made by read_goal: a text that parses as an array goes out as an array,
    // another one as plain text.
    if (const std::optional<json_value> rooms = json_value::parse(goal.room); rooms && rooms->view().is_array())
        written.set("r", *rooms);
    else
        written.set("r", goal.room);
    return written;
}

// The counterpart of create_slot_info. Times go out relative to `now`, since the reader adds its
// own server time: an expiry of 1600 saved at 1200 is written as 400.
json_value write_slot(const order_slot& slot, std::int64_t now)
{
    json_value written = json_value::object();
    written.set("data_index", slot.data_index).set("data_version", slot.data_version);
    written.set("updated_at", slot.updated_at).set("ready", static_cast<int>(slot.ready)).set("type", slot.type);
    // A freed slot ("0") reads back without a holder, so it is written without one.
    if (slot.user_id && !slot.user_id->empty() && *slot.user_id != "0")
        written.set("user_id", *slot.user_id);
    written.set("expire_at", slot.expire_time - now);
    if (!slot.counters.empty()) {
        std::vector<std::string> texts;
        for (const amount counter : slot.counters)
            texts.push_back(to_text(counter));
        written.set("counters", join(texts, ","));
    }
    json_value data = json_value::object();
    json_value goals = json_value::array();
    if (slot.goals)
        for (const order_goal& goal : *slot.goals)
            goals.push(write_goal(goal));
    data.set("g", std::move(goals));
    data.set("r", order_json::write_rewards(slot.rewards.value_or(std::vector<order_reward>{})));
    json_value extra = json_value::object();
    const std::pair<std::string_view, std::int64_t> extras[] = {{"item_id", slot.item_id}, {"yml_id", slot.yml_id},
        {"complete_room", slot.complete_room}, {"material_id", slot.material_id}, {"order_index", slot.order_index}};
    bool has_extra = false;
    // Each extra goes out at the top level even when it is -1, but into the nested data only when
    // it is set. The nested copy is the one that read_order_data reads.
    for (const auto& [key, value] : extras) {
        written.set(key, value);
        if (value != -1) {
            extra.set(key, value);
            has_extra = true;
        }
    }
    if (has_extra)
        data.set("d", std::move(extra));
    // The duration travels inside the data as well, where the parse reads it back.
    json_value data_list = json_value::array();
    data_list.push(std::move(data));
    if (slot.duration) {
        written.set("duration", *slot.duration);
        data_list.push(*slot.duration);
    }
    // The list is stored as a text inside the JSON, so the reader has to parse it a second time.
    written.set("data_text", data_list.dump());
    return written;
}

/// The room's name for a goal: from its slot's `room`, else from a quest goal's room list.
std::optional<std::string> room_name(json_view rooms)
{
    const json_view first = rooms.at(0);
    const std::optional<std::int64_t> room = first.as_integer();
    if (!room)
        return std::nullopt;
    // The room number is used as a position in this list, hence the range check; a number outside
    // it gives no name. Only the first room counts, so [2,5] is named after room 2. Line breaks in
    // the name become spaces, so that it fits inside a sentence.
    const std::vector<room_description> infos = framework().rooms_api().get_rooms_info();
    if (*room < 0 || *room >= static_cast<std::int64_t>(infos.size()))
        return std::nullopt;
    return replace_all(infos[static_cast<std::size_t>(*room)].name, "\n", " ");
}

// The common form of a slot's goal and a quest's goal, so that describe_goal serves both. The
// views borrow their texts from the goal, which must outlive the call; the room name is built on
// the spot and therefore owned.
struct goal_words {
    double count = 0;
    std::string_view klass;
    std::string_view description;
    std::string_view mechanic;
    std::optional<std::string> room;
};

// Makes the goal's sentence in steps: find the names of the target, fill the count, room and class
// fields, settle the plural, then fill the short name. The name comes from the military lines for
// "military_base", otherwise from the object's info, otherwise from a client string: mechanic
// "farm" with class "wheat" looks up "farm_wheat".
std::string describe_goal(const goal_words& goal)
{
    std::string name;
    std::string short_name;
    if (goal.mechanic != "military_base") {
        if (const object_info* info = find_info(goal.klass)) {
            name = info->description;
            short_name = info->short_description;
        } else if (!goal.mechanic.empty()) {
            name = get_client_string(fmt::format("{}_{}", goal.mechanic, goal.klass));
        }
    } else if (const auto* config = framework().object_factory().config<military_equipment_config>()) {
        for (const auto& [arms, branch] : config->military_info)
            for (const military_equipment_line& line : branch.lines_list)
                if (line.line_tag == goal.klass) {
                    name = get_client_string(line.name);
                    break;
                }
    }
    // Only an object's info supplies a short name; without one the full name stands in.
    if (short_name.empty())
        short_name = name;

    std::string text = get_client_string(goal.description);
    text = goal.room ? replace_fields(text, {{"count", goal.count}, {"room", *goal.room}, {"klass", name}})
                     : replace_fields(text, {{"count", goal.count}, {"klass", name}});
    text = framework().formats().format_plural_inner("count", to_whole(goal.count), text);
    // Looks for the first brace that has a colon somewhere after it and a closing brace after that
    // colon. Without such a brace the text is left as it is.
    const std::size_t open = [&text] {
        for (std::size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
            const std::size_t colon = text.find(':', at);
            if (colon != std::string::npos && text.find('}', colon) != std::string::npos)
                return at;
        }
        return std::string::npos;
    }();
    const std::size_t close = text.rfind('}');
    if (open != std::string::npos && close != std::string::npos && close > open) {
        // Turns the last colon before the final brace into an underscore, so
        // "{klass:short_description}" becomes "{klass_short_description}", the key that the
        // closing replace_fields fills.
        const std::size_t colon = text.rfind(':', close);
        if (colon != std::string::npos && colon > open)
            text[colon] = '_';
    }
    return replace_fields(text, {{"klass_short_description", short_name}});
}

} // namespace

void order_slots_manager::on_init_script(engine& host)
{
    host.plug_in<order_slots_service>(this);
    // The save writes the whole map in the form that parse_slots_data reads.
    host.game_state().add_handler({
        .name = std::string(node_name),
        .reset_data = [this] { reset_data(); },
        .save = [this](state_node& country) { country.child(node_name).set_text(get_order_slots_json()); },
    });
}

void order_slots_manager::parse_game_state(const state_node& state, bool /*is_response*/)
{
    parse_slots_data(state);
}

// The node's "all" flag chooses between replacing all houses and merging into those held. The
// houses are redrawn even when the state has no such node, because the buildings they require may
// have changed.
void order_slots_manager::parse_slots_data(const state_node& state)
{
    if (const state_node* node = state.find_in_country(node_name)) {
        const std::optional<json_value> houses = json_value::parse(node->text());
        update_data(node->get_flag("all"), houses ? houses->view() : json_view(), game().get_server_time_sec());
    }
    update_orders_buildings();
}

// Works on a separate map and hands it to m_slots in one step. With `all` the map starts empty, so
// houses missing from the update disappear; otherwise it starts as a copy and houses not mentioned
// keep their slots.
void order_slots_manager::update_data(bool all, json_view houses, std::int64_t server_time)
{
    kept_map<std::string, std::vector<order_slot>>::map_type read;
    if (!all)
        read = m_slots.all();
    for (const auto& [house_id, raw_slots] : houses.members()) {
        std::vector<order_slot> old_list;
        // A port's old slots are not carried over even in a partial update: what arrives is its
        // complete list. An ordinary house brings its slots along, moved out of the copy, and the
        // entry is filled again after the loop.
        if (!all && !is_port_house(house_id))
            if (std::vector<order_slot>* old = find_in(read, house_id))
                old_list = std::move(*old);
        merged_slots list(std::move(old_list));
        for (const json_view raw : raw_slots.elements()) {
            if (!raw["data_index"])
                continue;
            // Removal comes before the parse and does not wait for its result, so an entry that
            // create_slot_info rejects still displaces the slot held.
            if (!all)
                list.remove_old_item_slot(raw);
            if (std::optional<order_slot> slot = create_slot_info(raw, server_time))
                list.push_back(std::move(*slot));
        }
        read.insert_or_assign(std::string(house_id), list.take());
    }
    // Only the houses that the node changes are written.
    m_slots.assign(std::move(read));
    update_next_update_time();
}

json_value order_slots_manager::get_xml_format_order_slots() const
{
    // Read once, so that the relative times of all slots share one base.
    const std::int64_t now = game().get_server_time_sec();
    json_value houses = json_value::object();
    for (const auto& [house_id, list] : m_slots) {
        json_value written = json_value::array();
        for (const order_slot& slot : list)
            written.push(write_slot(slot, now));
        houses.set(house_id, std::move(written));
    }
    return houses;
}

std::string order_slots_manager::get_order_slots_json() const
{
    return get_xml_format_order_slots().dump();
}

// Tells three cases apart: true, false, and nullopt for a type whose state was never set. Type
// "port" is kept under "order_port", and a missing type under "order_".
std::optional<bool> order_slots_manager::is_order_in_pending_by_type(std::optional<std::string_view> type) const
{
    const bool* flag = find_in(m_pending, "order_" + std::string(type.value_or("")));
    return flag ? std::optional(*flag) : std::nullopt;
}

void order_slots_manager::set_order_panding_state(std::string_view kind, bool state)
{
    m_pending["order_" + std::string(kind)] = state;
}

// Sets the flags to false but keeps their keys, so types set earlier answer false afterwards and
// not nullopt.
void order_slots_manager::reset_orders_pending_state()
{
    for (auto& [key, flag] : m_pending)
        flag = false;
}

// Index and version must both match, so a quest taken from an older version of a slot finds
// nothing. The pointer leads into the held list and should not be kept past a change of the slots.
const order_slot* order_slots_manager::find_order(
    std::string_view house_id, std::int64_t index, std::int64_t version) const
{
    if (house_id.empty()) {
        log_error("[get_order_by_item_and_index] item_id is nil");
        return nullptr;
    }
    const std::vector<order_slot>* list = m_slots.find(house_id);
    if (!list)
        return nullptr;
    const auto found = std::ranges::find_if(
        *list, [&](const order_slot& slot) { return slot.data_index == index && slot.data_version == version; });
    return found == list->end() ? nullptr : &*found;
}

// With `origin` the slot is reached through m_slots.write, which is the way to change it; without
// it the caller gets the held slot for reading.
order_slot* order_slots_manager::get_order_by_item_and_index(
    std::string_view house_id, std::int64_t index, std::int64_t version, bool origin)
{
    const order_slot* found = find_order(house_id, index, version);
    if (!found || !origin)
        // The service hands out one kind of pointer; a caller that only reads is given the slot as it is held.
        return const_cast<order_slot*>(found);
    const std::vector<order_slot>& list = *m_slots.find(house_id);
    // The position is taken before write is called, and the slot is then picked from the list that
    // write returns, so the result does not rest on the earlier pointer.
    const auto position = found - list.data();
    return &m_slots.write(std::string(house_id))[static_cast<std::size_t>(position)];
}

const order_slot* order_slots_manager::find_order_of_quest(const generated_quest* quest) const
{
    if (!quest) {
        log_error("[get_order_by_quest_info] quest is nil");
        return nullptr;
    }
    // A quest without an index or version searches for -1 in its place.
    return find_order(house_id_of(*quest), quest->order_index.value_or(-1), quest->order_version.value_or(-1));
}

// Looks the slot up first and calls write only on a match, so a quest without a slot causes no
// write. The caller's place is passed on to write.
order_slot* order_slots_manager::write_order_of_quest(const generated_quest& quest, code_place where)
{
    const std::string house = house_id_of(quest);
    const order_slot* found = find_order(house, quest.order_index.value_or(-1), quest.order_version.value_or(-1));
    if (!found)
        return nullptr;
    const auto position = found - m_slots.find(house)->data();
    return &m_slots.write(house, where)[static_cast<std::size_t>(position)];
}

std::optional<order_slot> order_slots_manager::get_order_copy_by_quest_info(const generated_quest* quest) const
{
    const order_slot* slot = find_order_of_quest(quest);
    return slot ? std::optional(*slot) : std::nullopt;
}

std::optional<std::vector<order_slot>> order_slots_manager::get_orders_by_item(
    std::optional<std::string_view> house_id) const
{
    if (!house_id) {
        log_error("[get_orders_by_item] item_id is nil");
        return std::nullopt;
    }
    const std::vector<order_slot>* list = m_slots.find(*house_id);
    return list ? std::optional(*list) : std::nullopt;
}

// Joins all reward maps into one. Amounts of the same type are not added up: the one read last
// stands.
std::map<std::string, amount, std::less<>> order_slots_manager::get_order_rewards(const order_slot* slot) const
{
    std::map<std::string, amount, std::less<>> result;
    if (slot && slot->rewards)
        for (const order_reward& reward : *slot->rewards)
            for (const auto& [type_id, quantity] : reward)
                result[type_id] = quantity;
    return result;
}

// Never negative: an expired slot and a null slot both give 0.
std::int64_t order_slots_manager::get_order_time_left(const order_slot* slot) const
{
    return slot ? std::max<std::int64_t>(0, slot->expire_time - game().get_server_time_sec()) : 0;
}

// A holder counts only while time is left. After the expiry the slot reports no owner even though
// its user_id is still set.
std::optional<std::string> order_slots_manager::get_order_owner(const order_slot* slot) const
{
    if (!slot || order_is_pure(slot) || get_order_time_left(slot) <= 0)
        return std::nullopt;
    return slot->user_id;
}

// True when nobody holds the slot. The "0" must be tested here because completing or cancelling a
// quest writes it into the slot.
bool order_slots_manager::order_is_pure(const order_slot* slot) const
{
    return !slot || !slot->user_id || slot->user_id->empty() || *slot->user_id == "0";
}

std::string_view order_slots_manager::get_quest_type(std::string_view slot_type)
{
    return slot_type == port_type ? generated_quest_buildsite : generated_quest_order;
}

millis order_slots_manager::get_config_cooldown_time(const order_slot* slot) const
{
    const generated_quests_config* config = get_generated_quests_config();
    const generated_quests_item* item =
        slot && config ? config->get_generated_quests_item(get_quest_type(slot->type)) : nullptr;
    return item ? item->cooldown_time : 0;
}

// The price follows the share of work left, times the first amount of the first reward, times the
// configured factor. With 4 of 10 done, an amount of 5 and a factor of 1.5 it is 0.6 * 5 * 1.5 =
// 4.5, rounded up to 5. If the slot has no rewards, or the configuration or progress is missing,
// the fixed price applies.
amount order_slots_manager::get_order_force_complete_price(const order_slot* slot) const
{
    constexpr amount no_price = 99;
    if (!slot || !slot->rewards || slot->rewards->empty())
        return no_price;
    const generated_quests_config* config = get_generated_quests_config();
    const generated_quests_item* item =
        config ? config->get_generated_quests_item(get_quest_type(slot->type)) : nullptr;
    auto [progress, total] = get_order_progress(slot);
    // The total is tested before it is used as a divisor; a slot without goals or counters has a
    // total of 0 and ends here.
    if (!item || total < 1)
        return no_price;
    // Counters may exceed the goals; without the cap the remaining share, and with it the price,
    // would turn negative.
    progress = std::min(progress, total);
    const order_reward& first = slot->rewards->front();
    const double quantity = first.empty() ? 0 : static_cast<double>(first.begin()->second);
    // Rounding to two digits before the ceiling keeps a tiny floating-point excess, such as
    // 3.0000000001, from raising the price to 4.
    return to_whole(std::ceil(ui_utils::round((total - progress) / total * quantity * item->force_price, 2)));
}

// Sums over all goals, as doubles so that callers can divide without losing the fraction. Counters
// 2 and 1 against goals of 5 and 3 give 3 of 8.
std::pair<double, double> order_slots_manager::get_order_progress(const order_slot* slot) const
{
    if (!slot || !slot->goals || slot->counters.empty())
        return {0, 0};
    double progress = 0;
    double total = 0;
    for (const amount counter : slot->counters)
        progress += static_cast<double>(counter);
    for (const order_goal& goal : *slot->goals)
        total += static_cast<double>(goal.count);
    return {progress, total};
}

std::string order_slots_manager::get_goal_description(const order_slot* slot) const
{
    if (!slot || !slot->goals || slot->goals->empty())
        return "";
    const order_goal& goal = slot->goals->front();
    // The room text may hold a dumped array, which is parsed back here; text that is no JSON
    // leaves the sentence without a room.
    const std::optional<json_value> rooms = json_value::parse(goal.room);
    return describe_goal({.count = static_cast<double>(goal.count),
        .klass = goal.klass,
        .description = goal.description,
        .mechanic = goal.mechanic,
        .room = rooms ? room_name(rooms->view()) : std::nullopt});
}

std::string order_slots_manager::get_goal_description(const generated_quest* quest) const
{
    if (!quest || !quest->goals || quest->goals->empty())
        return "";
    const generated_quest_goal& goal = quest->goals->front();
    std::optional<std::string> room;
    if (goal.room_ids) {
        // The ids are put into a JSON list so that room_name can serve both kinds of goal.
        json_value list = json_value::array();
        for (const json_value& id : *goal.room_ids)
            list.push(id);
        room = room_name(list.view());
    }
    return describe_goal({.count = goal.count,
        .klass = goal.klass,
        .description = goal.description,
        .mechanic = goal.mechanic,
        .room = room});
}

// Gives the yes or no for the same demand that order_required_buildings answers with a list of
// ids. A house without a configured list for this index asks for nothing and passes, while a null
// slot or house fails.
bool order_slots_manager::has_required_buildings(const order_slot* slot, const game_object* house) const
{
    if (!slot || !house)
        return false;
    const std::vector<order_requirement>* rows =
        house->info().facet<neighborhood_order_house_info>().get_orders_configs_list_by_idx(slot->data_index);
    if (!rows)
        return true;
    // Shared by all rows, so a building counts once for the whole order. If two rows ask for 1 and
    // 2 buildings of one stage, two buildings are not enough: the first row uses one and the
    // second finds only one more.
    std::set<object_id> counted;
    for (const order_requirement& row : *rows) {
        const game_field::object_list objects = game().get_field().get_objects_by_quest_tag(row.stage);
        if (static_cast<int>(objects.size()) < row.quantity)
            return false;
        int found = 0;
        for (const game_object* object : objects) {
            if (found >= row.quantity)
                break;
            if (counted.insert(object->id()).second)
                ++found;
        }
        if (found < row.quantity)
            return false;
    }
    return true;
}

// Slots whose time has run out are passed over, since get_order_owner already shows them as not
// held.
bool order_slots_manager::check_need_update_field_on_user_leaved(std::string_view user_id) const
{
    for (const auto& [house_id, list] : m_slots)
        for (const order_slot& slot : list)
            if (slot.user_id && *slot.user_id == user_id && get_order_time_left(&slot) > 0)
                return true;
    return false;
}

// Shows the pictures of the first goal only; a slot's goal may have no pictures at all, and then
// the parent stays as it is.
void order_slots_manager::fill_order_icons(widget& parent, const order_slot* order) const
{
    if (order && order->goals && !order->goals->empty() && order->goals->front().images)
        goal_images::fill_nested(parent, *order->goals->front().images, goal_images::texture_rule::gui_suffix);
}

void order_slots_manager::fill_order_icons(widget& parent, const generated_quest* order) const
{
    if (order && order->goals && !order->goals->empty())
        goal_images::fill_nested(parent, order->goals->front().images, goal_images::texture_rule::gui_suffix);
}

widget order_slots_manager::create_goal_image(
    const goal_image& image, widget& parent, bool ignore_resolution_postfix) const
{
    return goal_images::create_goal_image(
        image, parent, goal_images::texture_rule::gui_suffix, ignore_resolution_postfix);
}

// Brings the cell drawings of the order houses in line with their slots. The selected house is
// skipped, as are ids without an object in the field and houses of another quest type.
void order_slots_manager::update_orders_buildings()
{
    const game_object* selected = framework().scene_view().get_selected_object();
    for (const auto& [house_id, held] : m_slots) {
        const std::optional<std::int64_t> id = to_integer(house_id);
        game_object* house = id ? game().get_field().get_object_by_id(*id) : nullptr;
        if (!house || house == selected)
            continue;
        const auto& info = house->info().facet<neighborhood_order_house_info>();
        if (info.generated_quest_type != generated_quest_order)
            continue;
        // The cells show the slots by their number.
        std::vector<order_slot> list = held;
        // Sorts a copy, so the held list keeps its order. A cell shows the slot at that place
        // after sorting, not the slot of that number: indexes 3 and 7 fill cells 1 and 2, and the
        // others are empty.
        std::ranges::stable_sort(list, {}, &order_slot::data_index);
        for (int cell = 1; cell <= drawn_cells; ++cell) {
            const std::string prefix = "cell_" + std::to_string(cell) + "_";
            // All four states are switched off before one is switched on, so a cell never shows
            // two at once.
            for (const std::string_view state : {"empty", "normal", "busy", "locked"})
                house->set_drawing_enabled(prefix + std::string(state), false);
            const order_slot* slot = cell <= static_cast<int>(list.size()) ? &list[cell - 1] : nullptr;
            // The order of the tests sets the priority: a held slot is busy even when the
            // buildings it requires are missing, and only a free slot can be locked.
            const std::string_view state = !slot       ? "empty"
                : get_order_owner(slot)                ? "busy"
                : !has_required_buildings(slot, house) ? "locked"
                                                       : "normal";
            house->set_drawing_enabled(prefix + std::string(state), true);
        }
    }
}

void order_slots_manager::on_quest_complete(const generated_quest* quest)
{
    if (!quest)
        return log_error("[on_quest_complete] quest is nil");
    const std::string house = house_id_of(*quest);
    // Tested before write is called, so a house without slots causes no write.
    if (!m_slots.contains(house))
        return;
    std::vector<order_slot>* list = &m_slots.write(house);
    const std::int64_t index = quest->order_index.value_or(-1);
    const std::int64_t version = quest->order_version.value_or(-1);
    std::erase_if(*list, [&](order_slot& slot) {
        if (slot.data_index != index || slot.data_version != version)
            return false;
        // A port's slot ends with its quest. An ordinary one stays in its place, marked ready and
        // without a holder, until an update replaces it.
        if (slot.type == port_type)
            return true;
        slot.ready = slot_ready_state::ready;
        slot.user_id = "0";
        return false;
    });
}

// Unlike completion, this leaves the ready state of an ordinary slot untouched and only frees it;
// a port's slot is erased here too.
void order_slots_manager::on_quest_cancel(const generated_quest* quest)
{
    if (!quest)
        return log_error("[on_quest_cancel] quest is nil");
    const std::string house = house_id_of(*quest);
    if (!m_slots.contains(house))
        return;
    std::vector<order_slot>* list = &m_slots.write(house);
    const auto found = std::ranges::find_if(*list, [&](const order_slot& slot) {
        return slot.data_index == quest->order_index.value_or(-1) &&
            slot.data_version == quest->order_version.value_or(-1);
    });
    if (found == list->end())
        return;
    if (found->type == port_type)
        list->erase(found);
    else
        found->user_id = "0";
}

void order_slots_manager::on_notify(const notification& event)
{
    if (event.is(city::events::country_game_state_changed))
        update_orders_buildings();
}

// Runs the update once the planned moment has passed; -1 means that no slot has an expiry ahead.
// The interval check comes first, so most of the work is skipped between its due times.
void order_slots_manager::on_timer(millis tick)
{
    if (!m_seconds.is_due(tick))
        return;
    if (m_next_update_time != -1 && m_next_update_time < game().get_server_time_msec())
        update_slots();
}

void order_slots_manager::update_slots()
{
    // The clock is no command: what it ends lands beneath the commands in flight.
    framework().cmd_processor().land_outside("the port orders' expiry", [this] {
        const std::int64_t now = game().get_server_time_sec();
        // Only a port slot that has a holder and an expiry can lapse; an expire_time of 0 means no
        // limit. Ordinary slots stay in the list, and their holder is hidden by get_order_owner.
        const auto expired = [now](const order_slot& slot) {
            return slot.type == port_type && slot.user_id && slot.expire_time > 0 && slot.expire_time - now <= 0;
        };
        // The houses are gathered first, so m_slots is not written while it is being walked, and
        // houses with nothing expired are not written at all.
        std::vector<std::string> houses;
        for (const auto& [house_id, list] : m_slots)
            if (std::ranges::any_of(list, expired))
                houses.push_back(house_id);
        for (const std::string& house : houses)
            std::erase_if(m_slots.write(house), expired);
    });
    // The next moment is planned after the removal and before the event, so handlers, which are
    // called synchronously, meet the finished state.
    update_next_update_time();
    framework().notify_center().fire_event(quests_events::order_slots_updated, call_sync);
}

// Plans the timer for the slot that ends soonest. Slots already past are ignored, as they would
// otherwise make the timer fire again and again: with -5, 30 and 120 seconds left, the moment is
// 30 seconds ahead. Ordinary slots count too, because their end also changes what is shown.
void order_slots_manager::update_next_update_time()
{
    const std::int64_t now = game().get_server_time_sec();
    std::optional<std::int64_t> nearest;
    for (const auto& [house_id, list] : m_slots)
        for (const order_slot& slot : list)
            if (const std::int64_t left = slot.expire_time - now; left >= 0 && (!nearest || left < *nearest))
                nearest = left;
    m_next_update_time = nearest ? game().get_server_time_msec() + bounded_msec(*nearest) : -1;
}

// Gives null after logging when the component is not registered, so callers must test the result.
order_slots_manager* get_order_slots_manager()
{
    auto* manager = framework().find_component<order_slots_manager>();
    if (!manager)
        errlog("[order_slots_manager] order_slots_scripting is nil");
    return manager;
}

} // namespace city::neighborhood
