/*
 * Keeps the running state of the city: counters, amount tables keyed by name, gifts, sent requests
 * and the moment that the field's timers count from. The table setters go through set_entry, which
 * leaves an undo step in the journal before it writes, so that a failed command can be taken back;
 * reset writes to the members directly and leaves none. parse lays a state node over what is
 * already there, and store writes a node that parse can read. advance_update_timestamp and the
 * scoped times_counted_from shift the timers' moment, and both have the field review its timers
 * before the timestamp changes.
 */
#include "engine/model/game.h"

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/model/bounds.h"
#include "engine/model/field.h"
#include "engine/model/game_state.h"
#include "engine/model/journal.h"
#include "engine/model/object_factory.h"
#include "support/containers.h"

namespace city {
namespace {

// parse and store both walk this table, so a counter listed here is read and written under the
// same name. The level and the tax are not of type amount and are handled separately in both.
constexpr std::pair<std::string_view, amount player_counters::*> counter_attributes[] = {
    {"coins", &player_counters::coins},
    {"gold", &player_counters::gold},
    {"exp", &player_counters::exp},
    {"power", &player_counters::power},
    {"max_power", &player_counters::max_power},
    {"water", &player_counters::water},
    {"max_water", &player_counters::max_water},
};

// Answers with a copy, not a pointer into the table, so set_entry can keep the old value after the
// entry has been overwritten or erased.
std::optional<amount> find_amount(const item_amounts& table, std::string_view name)
{
    const amount* value = find_in(table, name);
    return value ? std::optional(*value) : std::nullopt;
}

// No value means no entry at all. That lets an undo step remove a name that was not in the table
// before the change.
void write_entry(item_amounts& table, const std::string& name, std::optional<amount> value)
{
    if (value)
        table[name] = *value;
    else
        table.erase(name);
}

// A node without the table gives an empty one, so the loops in parse then leave the current
// entries alone.
item_amounts read_table(const state_node& country, std::string_view name)
{
    const state_node* table = country.find(name);
    return table ? table->get_amounts() : item_amounts();
}

int read_small(const state_node& node, std::string_view name, int fallback)
{
    constexpr std::int64_t limit = 1'000'000;
    // The clamp comes before the cast because a 64-bit number may not fit an int: 5,000,000,000
    // becomes 1,000,000.
    return static_cast<int>(std::clamp(node.get_integer(name, fallback), -limit, limit));
}

} // namespace

// The field is handed a game still under construction. It is the last member declared, so the
// tables and the journal already exist when it is built, and they are still there when it is
// destroyed.
city_game::city_game(const game_clock& clock)
    : m_clock(clock), m_update_timestamp(clock.server_time()), m_journal(std::make_unique<change_journal>()),
      m_field(std::make_unique<game_field>(*this))
{
}

// Defined here because the header only declares the journal and the field, and unique_ptr needs
// their full types to delete them.
city_game::~city_game() = default;

std::string city_game::resolve_need_material(std::string_view type_name) const
{
    return type_name == need_material_type && !need_material.empty() ? need_material : std::string(type_name);
}

millis city_game::get_server_time_msec() const
{
    return m_clock.server_time();
}

amount city_game::get_barn_items_count_by_type_name(std::string_view type_name) const
{
    return find_amount(m_barn, type_name).value_or(0);
}

amount city_game::get_barn_items_count_by_type_id(object_type_id type_id) const
{
    const object_info* info = find_info(type_id);
    return info ? get_barn_items_count_by_type_name(info->type_name) : 0;
}

item_amounts city_game::get_barn_content_by_quest_tag(std::string_view tag) const
{
    item_amounts content;
    // An item whose type has no object info is left out, as there are no tags to ask.
    for (const auto& [type_name, quantity] : m_barn)
        if (const object_info* info = find_info(type_name); info && info->has_quest_tag(tag))
            content.emplace(type_name, quantity);
    return content;
}

amount city_game::get_resource(std::string_view name) const
{
    return find_amount(m_resources, name).value_or(0);
}

// An empty answer means that no maximum is set, which is not the same as a maximum of 0.
std::optional<amount> city_game::get_resource_maximum(std::string_view name) const
{
    return find_amount(m_resource_maxima, name);
}

bool city_game::is_resource(std::string_view name) const
{
    // Being listed is enough, whatever the value: set_resource keeps an entry of 0, so a resource
    // that is used up is still a resource.
    if (m_resources.contains(name) || m_resource_maxima.contains(name))
        return true;
    const object_info* info = framework().object_factory().get_surrogate_object_info_by_type_name(name);
    return info && info->is_surrogate;
}

bool city_game::get_unlocker(std::string_view name) const
{
    // Asking leaves a trace even though the method is const: the name goes into a mutable set that
    // is_unlocker_asked reads. Looking first avoids building a string for a name already noted.
    if (!m_asked_unlockers.contains(name))
        m_asked_unlockers.emplace(name);
    return m_unlockers.contains(name);
}

bool city_game::is_unlocker_asked(std::string_view name) const
{
    return m_asked_unlockers.contains(name);
}

std::int64_t city_game::get_unlocker_news(std::string_view name) const
{
    const auto found = m_unlocker_news.find(name);
    // After two full states and one mention in a node the answer is 3. reset leaves the count for
    // each name in place, so the sum never falls and a changed number is reliable news.
    return m_full_states + (found == m_unlocker_news.end() ? 0 : found->second);
}

void city_game::set_barn_quantity(std::string_view type_name, amount quantity)
{
    // The storage holds no entries of 0 or less: such a quantity erases the item, so barn() lists
    // just what is really there.
    set_entry(m_barn, type_name, quantity > 0 ? std::optional(bounded(quantity)) : std::nullopt);
}

void city_game::add_to_barn(std::string_view type_name, amount quantity)
{
    set_barn_quantity(type_name, get_barn_items_count_by_type_name(type_name) + bounded(quantity));
    framework().game_state().mark_changed(false);
}

void city_game::set_resource(std::string_view name, amount value)
{
    set_entry(m_resources, name, bounded(value));
}

void city_game::set_resource_maximum(std::string_view name, std::optional<amount> maximum)
{
    set_entry(m_resource_maxima, name, maximum);
}

void city_game::set_unlocker(std::string_view name, bool unlocked)
{
    // The presence of the entry is what get_unlocker tests; the 1 is only there for store to
    // write.
    set_entry(m_unlockers, name, unlocked ? std::optional<amount>(1) : std::nullopt);
}

amount city_game::get_received_items_count_by_type_name(std::string_view type_name) const
{
    amount count = 0;
    for (const received_gift& gift : m_received_gifts)
        if (gift.type_name == type_name)
            count = bounded_sum(count, gift.quantity);
    return count;
}

void city_game::remove_items_from_received_gifts(std::string_view type_name, amount quantity)
{
    // The whole demand is checked before anything changes, so a shortfall does not leave some
    // gifts already reduced.
    if (quantity < 0 || get_received_items_count_by_type_name(type_name) < quantity)
        fail("can't take {} of {} from the received gifts", quantity, type_name);
    // The undo step keeps a copy of the whole list, since gifts that are used up are erased and
    // their places in the order would be lost.
    m_journal->on_rollback([this, before = m_received_gifts] { m_received_gifts = before; });
    for (received_gift& gift : m_received_gifts) {
        if (gift.type_name != type_name)
            continue;
        // Taking 5 from gifts of 3 and 4 takes 3 from the first and 2 from the second, which keeps
        // 2. After that quantity is 0 and later gifts lose nothing.
        const amount taken = std::min(gift.quantity, quantity);
        gift.quantity -= taken;
        quantity -= taken;
    }
    std::erase_if(m_received_gifts, [](const received_gift& gift) { return gift.quantity <= 0; });
}

void city_game::add_sent_game_request(sent_game_request request)
{
    sent_request_key key{request.name, request.neighborhood_id, request.friend_id};
    const auto found = m_sent_game_requests.find(key);
    std::optional<sent_game_request> before;
    if (found != m_sent_game_requests.end())
        before = found->second;
    // The key is copied into the undo step here, before the last line moves it into the map. If no
    // earlier request was replaced, undoing erases the new one.
    m_journal->on_rollback([this, key, before = std::move(before)] {
        if (before)
            m_sent_game_requests.insert_or_assign(key, *before);
        else
            m_sent_game_requests.erase(key);
    });
    m_sent_game_requests.insert_or_assign(std::move(key), std::move(request));
}

bool city_game::can_send_game_request(
    std::string_view name, std::string_view neighborhood_id, std::string_view friend_id) const
{
    const auto found = m_sent_game_requests.find(
        sent_request_key{std::string(name), std::string(neighborhood_id), std::string(friend_id)});
    // A request whose expiry equals the current time no longer blocks the next one.
    return found == m_sent_game_requests.end() || found->second.expiry <= to_seconds(get_server_time_msec());
}

std::vector<sent_game_request> city_game::sent_game_requests() const
{
    return values_of(m_sent_game_requests);
}

void city_game::set_entry(item_amounts& table, std::string_view name, std::optional<amount> value)
{
    const std::string key(name);
    // The undo step may run long after the caller's string_view has gone, so it owns its key. The
    // table is held by reference and must be a member that outlives the journal. Changing 5 to 7
    // and then to 9 leaves steps for 5 and 7, which must run last first to get back to 5.
    m_journal->on_rollback([&table, key, before = find_amount(table, key)] { write_entry(table, key, before); });
    write_entry(table, key, value);
}

millis city_game::advance_update_timestamp()
{
    // The clock is read once, so the timestamp moves by exactly the delta that is returned, even
    // if time passes while the timers are reviewed. With the timestamp at 1000 and the clock at
    // 1600 that is 600.
    const millis delta = get_server_time_msec() - m_update_timestamp;
    m_field->review_timers();
    m_update_timestamp += delta;
    if (delta != 0)
        m_field->age_due_timers();
    return delta;
}

void city_game::count_times_from(millis moment)
{
    m_field->review_timers();
    m_update_timestamp = moment;
}

times_counted_from::times_counted_from(city_game& game, millis moment) : m_game(game)
{
    // m_update stays empty here, which tells the destructor that there is nothing to put back.
    if (moment >= game.get_update_timestamp())
        return;
    m_update = game.get_update_timestamp();
    // Only the outermost scope notes the real update. With the update at 1000, a scope at 400 and
    // another at 300 inside it, get_latest_update still answers 1000.
    if (!game.m_is_counting_from)
        game.m_latest_update = *m_update;
    game.count_times_from(moment);
    m_was_counting_from = std::exchange(game.m_is_counting_from, true);
}

times_counted_from::~times_counted_from()
{
    if (!m_update)
        return;
    // Scopes must end in the reverse order of their start: the inner one goes back to 400 with the
    // flag still set, the outer one to 1000 with the flag cleared.
    m_game.count_times_from(*m_update);
    m_game.m_is_counting_from = m_was_counting_from;
}

void city_game::reset()
{
    // Assigns only the base part, which puts the counters back to their defaults, the level to 1
    // among them.
    static_cast<player_counters&>(*this) = {};
    owner_id = user_id;
    country_name.clear();
    need_material.clear();
    city_name.clear();
    room_id = vorn_city_tarvelund_room_id;
    m_update_timestamp = get_server_time_msec();
    for (item_amounts* table : {&m_barn, &m_resources, &m_resource_maxima, &m_unlockers})
        table->clear();
    m_received_gifts.clear();
    m_sent_game_requests.clear();
    // A full state speaks of every unlocker: those it leaves out are locked.
    ++m_full_states;
}

void city_game::parse(const state_node& country, source from)
{
    // Has to be read before user_id changes. If the player is on his own field and the node brings
    // a new user_id but no owner_id, the owner follows the new id; on another player's field the
    // owner stays.
    const bool was_own_field = is_own_field();
    user_id = country.get_attribute("user_id", user_id);
    owner_id = country.get_attribute("owner_id", was_own_field ? user_id : owner_id);
    city_name = country.get_attribute("city_name", city_name);
    country_name = country.get_attribute("country_name", country_name);
    need_material = country.get_attribute("need_material", need_material);
    if (from == source::full_state)
        room_id = read_small(country, "room_id", room_id);
    level = read_small(country, "level", level);
    // On the player's own field the level just read wins over any owner_level in the node, so the
    // level has to be read first.
    owner_level = is_own_field() ? level : read_small(country, "owner_level", owner_level);
    for (const auto& [name, counter] : counter_attributes)
        this->*counter = country.get_integer(name, this->*counter);
    tax = country.get_number("tax", tax);

    // Entries are merged: a name that the node leaves out keeps its amount, and a barn quantity of
    // 0 removes the item.
    for (const auto& [name, quantity] : read_table(country, "barn"))
        set_barn_quantity(name, quantity);
    for (const auto& [name, value] : read_table(country, "resources"))
        set_resource(name, value);
    for (const auto& [name, maximum] : read_table(country, "resource_maxima"))
        set_resource_maximum(name, maximum);
    for (const auto& [name, unlocked] : read_table(country, "unlockers")) {
        set_unlocker(name, unlocked != 0);
        // Counted even when the value is the same as before, since it is the mention that matters
        // to get_unlocker_news.
        ++m_unlocker_news[name];
    }
    // Unlike the tables, a list that is present replaces the old one as a whole, so an empty one
    // clears the gifts. An absent list changes nothing.
    if (const state_node* gifts = country.find("received_gifts")) {
        m_received_gifts.clear();
        for (const state_node& gift : gifts->get_childs_vector()) {
            const amount quantity = bounded(gift.get_integer("quantity"));
            if (quantity > 0)
                m_received_gifts.push_back(
                    {gift.get_attribute("type_name"), quantity, gift.get_attribute("from_user_id")});
        }
    }
    if (const state_node* requests = country.find("sent_game_requests")) {
        m_sent_game_requests.clear();
        for (const state_node& request : requests->get_childs_vector()) {
            add_sent_game_request({request.get_attribute("name"), request.get_attribute("neighborhood_id"),
                request.get_attribute("friend_id"), request.get_number("expiry")});
        }
    }
}

void city_game::store(state_node& country) const
{
    country.set_attribute("user_id", user_id).set_attribute("owner_id", owner_id).set_attribute("city_name", city_name);
    country.set_attribute("country_name", country_name).set_attribute("need_material", need_material);
    country.set_attribute("room_id", room_id)
        .set_attribute("level", level)
        .set_attribute("owner_level", is_own_field() ? level : owner_level);
    for (const auto& [name, counter] : counter_attributes)
        country.set_attribute(name, this->*counter);
    // A tax of 0 is left out. parse then keeps the current tax, which is 0 after a reset.
    if (tax != 0)
        country.set_attribute("tax", tax);

    country.child("barn").set_amounts(m_barn);
    country.child("resources").set_amounts(m_resources);
    country.child("resource_maxima").set_amounts(m_resource_maxima);
    country.child("unlockers").set_amounts(m_unlockers);
    if (!m_received_gifts.empty()) {
        state_node& gifts = country.child("received_gifts");
        for (const received_gift& received : m_received_gifts) {
            state_node gift("gift");
            gift.set_attribute("type_name", received.type_name).set_attribute("quantity", received.quantity);
            gift.set_attribute("from_user_id", received.from_user_id);
            gifts.append(std::move(gift));
        }
    }
    if (m_sent_game_requests.empty())
        return;
    state_node& requests = country.child("sent_game_requests");
    for (const auto& [key, sent] : m_sent_game_requests) {
        state_node request("request");
        request.set_attribute("name", sent.name).set_attribute("neighborhood_id", sent.neighborhood_id);
        request.set_attribute("friend_id", sent.friend_id).set_attribute("expiry", sent.expiry);
        requests.append(std::move(request));
    }
}

city_game& game()
{
    return framework().game();
}

amount get_population_with_tax_rate(amount population, double tax)
{
    // The tax is floored before it is added: 105 people at 10 per cent give 10.5, so 10 more and
    // 115 in all.
    return population + static_cast<amount>(std::floor(static_cast<double>(population) * tax / 100));
}

} // namespace city
