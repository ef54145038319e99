#include "engine/model/field.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/bounds.h"
#include "engine/model/journal.h"
#include "engine/model/object_factory.h"
#include "engine/platform/effects.h"
#include "engine/scene/object_classes.h"
#include "support/containers.h"
#include "support/text.h"

namespace city {
namespace {

object_class_registry& classes()
{
    return framework().object_classes();
}

} // namespace

game_object* game_field::get_object_by_id(object_id id)
{
    game_object* object = find_untouched(id);
    return object ? &touch(*object) : nullptr;
}

game_field::object_list game_field::get_objects_by_quest_tag(std::string_view tag)
{
    object_list tagged;
    for (const object_info* info : framework().object_factory().get_object_info_by_quest_tag(tag))
        if (const object_list* objects = find_in(m_by_type_name, info->type_name))
            tagged.insert(tagged.end(), objects->begin(), objects->end());
    std::ranges::sort(tagged, {}, &game_object::id);
    return touch_all(std::move(tagged));
}

game_field::object_list game_field::get_objects_with_max_count_tag(std::string_view tag)
{
    if (tag.empty())
        return {};
    return get_objects_of_types([&](const object_info& info) { return info.max_count_tag == tag; });
}

game_field::object_list game_field::listed_of_types(const std::function<bool(const object_info&)>& test) const
{
    object_list chosen;
    for (const auto& [info, count] : m_listed_records) {
        if (!test(*info))
            continue;
        const object_list& objects = m_by_type_name.at(info->type_name);
        if (count == objects.size())
            chosen.insert(chosen.end(), objects.begin(), objects.end());
        else
            std::ranges::copy_if(objects, std::back_inserter(chosen),
                [record = info](const game_object* object) { return &object->info() == record; });
    }
    std::ranges::sort(chosen, {}, &game_object::id);
    return chosen;
}

game_field::object_list game_field::get_objects_of_types(const std::function<bool(const object_info&)>& test)
{
    return touch_all(listed_of_types(test));
}

game_field::object_list game_field::get_objects_of_kind(std::string_view kind)
{
    const object_class_registry& classes = framework().object_classes();
    return get_objects_of_types([&](const object_info& info) { return classes.is_kind_of(info.kind, kind); });
}

game_object* game_field::find_object_of_types(const std::function<bool(const object_info&)>& test)
{
    game_object* first = nullptr;
    for (const auto& [info, count] : m_listed_records) {
        const object_list& objects = m_by_type_name.at(info->type_name);
        if ((first && objects.front()->id() > first->id()) || !test(*info))
            continue;
        game_object* const earliest = count == objects.size()
            ? objects.front()
            : *std::ranges::find(objects, info, [](const game_object* object) { return &object->info(); });
        if (!first || earliest->id() < first->id())
            first = earliest;
    }
    return first ? &touch(*first) : nullptr;
}

game_field::object_list game_field::get_objects_by_type_name(std::string_view type_name)
{
    const object_list* objects = find_in(m_by_type_name, type_name);
    return objects ? touch_all(*objects) : object_list();
}

game_object* game_field::find_object_by_quest_tag(std::string_view tag)
{
    game_object* first = nullptr;
    for (const object_info* info : framework().object_factory().get_object_info_by_quest_tag(tag))
        if (game_object* object = find_object_by_type_name(info->type_name);
            object && (!first || object->id() < first->id()))
            first = object;
    return first;
}

game_object* game_field::find_object_by_type_name(std::string_view type_name)
{
    const object_list* objects = find_in(m_by_type_name, type_name);
    return objects && !objects->empty() ? &touch(*objects->front()) : nullptr;
}

game_object* game_field::get_object_by_origin(vector2 cell)
{
    for (const auto& [id, object] : m_objects)
        if (object->position == cell)
            return &touch(*object);
    return nullptr;
}

game_field::object_list game_field::get_objects()
{
    object_list all;
    for (const auto& [id, object] : m_objects)
        all.push_back(&touch(*object));
    return all;
}

void game_field::read_objects_of_types(
    const std::function<bool(const object_info&)>& types, const std::function<void(const game_object&)>& read)
{
    for (game_object* object : listed_of_types(types)) {
        catch_up(*object);
        read(*object);
    }
}

game_object* game_field::find_object_of_types_that(
    const std::function<bool(const object_info&)>& types, const std::function<bool(const game_object&)>& test)
{
    for (game_object* object : listed_of_types(types)) {
        catch_up(*object);
        if (test(*object))
            return &touch(*object);
    }
    return nullptr;
}

std::vector<object_id> game_field::object_ids() const
{
    return keys_of(m_objects);
}

game_object* game_field::object_by_position(vector2 cell)
{
    for (const auto& [id, object] : m_objects)
        if (object->position == cell)
            return &touch(*object);
    return nullptr;
}

game_object* game_field::find_untouched(object_id id) const
{
    const auto* found = find_in(m_objects, id);
    return found ? found->get() : nullptr;
}

game_object& game_field::touch(game_object& object)
{
    catch_up(object);
    put_under_review(object);
    change_journal& journal = m_game.journal();
    if (journal.is_open() && std::exchange(object.m_journal_stamp, journal.stamp()) != journal.stamp()) {
        // With the moment its timers were due, so that one that had stopped does not age for the time it ran.
        journal.on_rollback_of_looked_up(
            [this, held = holder(object), restore = object.make_restorer(), due_at = object.m_due_at] {
                if (game_object* still = held()) {
                    restore();
                    ++still->m_take_backs;
                    set_due_at(*still, due_at);
                    put_under_review(*still);
                }
            });
    }
    return object;
}

object_likeness game_field::likeness_of(game_object& object)
{
    catch_up(object);
    return object_likeness(object.copy_data(), object.m_take_backs);
}

bool game_field::holds_as(game_object& object, object_likeness& then)
{
    catch_up(object);
    // The copy runs where its data says so, as the review of the timers would have it run.
    game_object& copy = *then.m_copy;
    const millis now = m_game.get_update_timestamp();
    if (const millis delta = now - std::exchange(copy.m_aged_to, now); delta != 0 && copy.next_change())
        copy.age(delta);
    if (!copy.holds_data_of(object))
        return false;
    // Whatever a take-back put back is what the copy holds: the changes heard from now on are kept up with again.
    then.m_take_backs = object.m_take_backs;
    return true;
}

void game_field::keep_up(game_object& object, object_likeness& then)
{
    if (then.m_take_backs == object.m_take_backs)
        then = likeness_of(object);
}

game_field::object_list game_field::touch_all(object_list objects)
{
    for (game_object* object : objects)
        touch(*object);
    return objects;
}

game_object& game_field::create_object(const object_info& info, const state_node& node, std::optional<object_id> id)
{
    if (id && m_objects.contains(*id))
        fail("the field already has an object with id {}", *id);
    const auto object = std::make_shared<game_object>(id.value_or(m_last_id + 1), info);
    object->m_aged_to = m_game.get_update_timestamp();
    fit_facets(*object);
    object->adopt(classes().instantiate_scriptable_game_object(*object));
    if (m_game.journal().is_open()) {
        m_game.journal().on_rollback([this, object, last_id = m_last_id] {
            if (find_untouched(object->id()) != object.get())
                return;
            detach(*object);
            dismiss(object);
            // Taken back later, after others have been made.
            m_last_id = m_objects.empty() ? last_id : std::max(last_id, bounded(m_objects.rbegin()->first));
        });
    }
    m_last_id = std::max(m_last_id, bounded(object->id()));
    attach(object);

    run_hook("on_create", [&] { object->m_script->on_create(); });
    object->parse(node);
    run_hook("on_added_on_field", [&] { object->m_script->on_added_on_field(); });
    run_hook("set_default_drawing_table", [&] { object->m_script->set_default_drawing_table(); });
    run_hook("do_post_parse_state", [&] { object->m_script->do_post_parse_state(node); });
    return *object;
}

void game_field::remove_object(object_id id)
{
    const auto* found = find_in(m_objects, id);
    if (!found)
        return;
    const std::shared_ptr<game_object> object = *found;
    detach(*object);
    const auto is_final = std::make_shared<bool>(false);
    m_game.journal().on_rollback([this, object, is_final] {
        if (m_objects.contains(object->id()))
            return;
        attach(object);
        // Once final, it has given up its instance: it gets a new one.
        if (*is_final) {
            object->adopt(classes().instantiate_scriptable_game_object(*object));
            start_instance(*object);
            m_changed.insert(object->id());
        }
    });
    m_game.journal().on_every_commit([this, object, is_final] {
        dismiss(object);
        m_changed.insert(object->id());
        *is_final = true;
    });
}

void game_field::set_type(game_object& object, const object_info& info)
{
    touch(object);
    const object_info& old_info = object.info();
    const bool is_new_class = classes().class_name_of(info) != classes().class_name_of(old_info);
    const auto is_final = std::make_shared<bool>(false);
    m_game.journal().on_rollback(
        [this, held = holder(object), &old_info, facets = object.m_facets, is_new_class, is_final] {
            game_object* still = held();
            if (!still)
                return;
            assign_type(*still, old_info);
            still->m_facets = facets;
            // Once final, the instance of the old class has ended: the object gets a new one.
            if (is_new_class && *is_final) {
                replace_class(*still, nullptr);
                m_changed.insert(still->id());
            }
        });
    assign_type(object, info);
    if (is_new_class)
        replace_class(object, is_final);
    m_game.journal().on_every_commit([this, id = object.id(), is_final] {
        m_changed.insert(id);
        *is_final = true;
    });
}

void game_field::assign_type(game_object& object, const object_info& info)
{
    m_retired.insert(m_retired.end(), object.m_facets.begin(), object.m_facets.end());
    unlist_by_type(object);
    object.m_info = &info;
    list_by_type(object);
    fit_facets(object);
}

/// The old instance ends only when the change is final, since an ended one cannot be brought back; until then a
/// rollback gives it back.
void game_field::replace_class(game_object& object, std::shared_ptr<const bool> is_final)
{
    auto fresh = classes().instantiate_scriptable_game_object(object);
    const auto old = std::make_shared<decltype(fresh)>(object.adopt(std::move(fresh)));
    const auto end_instance = [](std::unique_ptr<scriptable_game_object> instance) {
        run_hook("on_removed_from_field", [&] { instance->on_removed_from_field(); });
        classes().release(std::move(instance));
    };
    m_game.journal().on_rollback([=, held = holder(object)] {
        if (game_object* still = held(); still && !(is_final && *is_final))
            end_instance(still->adopt(std::move(*old)));
    });
    m_game.journal().on_every_commit([=] {
        if (*old)
            end_instance(std::move(*old));
    });
    start_instance(object);
}

void game_field::start_instance(game_object& object)
{
    run_hook("on_create", [&] { object.m_script->on_create(); });
    run_hook("on_added_on_field", [&] { object.m_script->on_added_on_field(); });
    run_hook("set_default_drawing_table", [&] { object.m_script->set_default_drawing_table(); });
}

std::function<game_object*()> game_field::holder(game_object& object)
{
    const auto* found = find_in(m_objects, object.id());
    std::weak_ptr<game_object> held = found && found->get() == &object ? *found : std::shared_ptr<game_object>();
    return [this, held = std::move(held), raw = found ? nullptr : &object]() -> game_object* {
        if (raw)
            return raw;
        const std::shared_ptr<game_object> still = held.lock();
        return still && find_untouched(still->id()) == still.get() ? still.get() : nullptr;
    };
}

void game_field::attach(const std::shared_ptr<game_object>& object)
{
    m_objects.emplace_hint(m_objects.end(), object->id(), object);
    list_by_type(*object);
    object->m_is_under_review = false;
    put_under_review(*object);
}

void game_field::detach(game_object& object)
{
    catch_up(object);
    set_due_at(object, std::nullopt);
    m_due.erase(object.id());
    unlist_by_type(object);
    m_objects.erase(object.id());
}

/// The last of an object that is off the field for good. Whoever still points at it may do so until the turn ends.
void game_field::dismiss(const std::shared_ptr<game_object>& object)
{
    m_retired.push_back(object);
    run_hook("on_removed_from_field", [&] { object->m_script->on_removed_from_field(); });
    classes().release(std::move(object->m_owned_script));
}

void game_field::list_by_type(game_object& object)
{
    object_list& objects = m_by_type_name[object.info().type_name];
    ++m_listed_records[&object.info()];
    const bool is_last = objects.empty() || objects.back()->id() < object.id();
    objects.insert(
        is_last ? objects.end() : std::ranges::upper_bound(objects, object.id(), {}, &game_object::id), &object);
}

void game_field::unlist_by_type(game_object& object)
{
    object_list& objects = m_by_type_name[object.info().type_name];
    const auto listed = std::ranges::lower_bound(objects, object.id(), {}, &game_object::id);
    if (listed == objects.end() || *listed != &object)
        return;
    objects.erase(listed);
    if (const auto records = m_listed_records.find(&object.info()); --records->second == 0)
        m_listed_records.erase(records);
}

void game_field::add_facet_rule(facet_rule rule)
{
    m_facet_rules.push_back(std::move(rule));
    m_rules_by_type.clear();
    for (const auto& [id, object] : m_objects)
        fit_facets(*object);
}

/// Types are never changed once made, so what a rule says of one holds.
const std::vector<std::size_t>& game_field::rules_of(const object_info& info) const
{
    auto [found, is_new] = m_rules_by_type.try_emplace(&info);
    if (is_new)
        for (std::size_t index = 0; index < m_facet_rules.size(); ++index)
            if (m_facet_rules[index].applies_to(info))
                found->second.push_back(index);
    return found->second;
}

/// The object keeps the facets that its type still calls for, and gets blank ones for the rest.
void game_field::fit_facets(game_object& object) const
{
    const auto had = std::exchange(object.m_facets, {});
    for (const std::size_t index : rules_of(object.info())) {
        const facet_rule& rule = m_facet_rules[index];
        const type_key key = rule.blank->key();
        if (object.find_facet(key))
            continue;
        const auto* kept = find_first(had, [&](const auto& facet) { return facet->key() == key; });
        object.m_facets.push_back(kept ? *kept : rule.blank->clone());
    }
}

void game_field::mark_changed(object_id id)
{
    m_changed.insert(id);
    if (game_object* object = get_object_by_id(id))
        run_hook("on_object_data_changed", [&] { object->m_script->on_object_data_changed(); });
}

void game_field::add_change_listener(std::function<void(object_id)> listener)
{
    m_change_listeners.push_back(std::move(listener));
}

void game_field::announce_changed_objects()
{
    for (const object_id id : std::exchange(m_changed, {}))
        for (const auto& listener : std::vector(m_change_listeners))
            run_hook("an object's change listener", [&] { listener(id); });
}

void game_field::put_under_review(game_object& object)
{
    if (!std::exchange(object.m_is_under_review, true))
        m_under_review.push_back(object.id());
}

void game_field::review_timers()
{
    // An object that ageing looks up goes under review again, into a list of its own for the next review.
    const std::vector<object_id> reviewed = std::exchange(m_under_review, {});
    for (const object_id id : reviewed) {
        game_object* object = find_untouched(id);
        if (!object)
            continue;
        object->m_is_under_review = false;
        catch_up(*object);
        const auto next = object->next_change();
        std::optional<millis> due_at =
            next ? std::optional(m_game.get_update_timestamp() + bounded(*next)) : std::nullopt;
        // A process aged to its very end holds -1 for the 0 that would say none runs (`game_object::age`): its end
        // stays where it was, however often it is aged, put back and reviewed since.
        if (due_at && *next < 0 && object->m_due_at == *due_at + 1)
            due_at = object->m_due_at;
        set_due_at(*object, due_at);
    }
    m_handed_out.insert(m_handed_out.end(), reviewed.begin(), reviewed.end());
}

void game_field::set_due_at(game_object& object, std::optional<millis> due_at)
{
    if (due_at == object.m_due_at)
        return;
    if (object.m_due_at)
        m_running.erase({*object.m_due_at, object.id()});
    if (due_at)
        m_running.emplace(std::pair(*due_at, object.id()), &object);
    object.m_due_at = due_at;
}

/// An object that has reached its moment ages at every step, as the step may end its process at that very moment, and
/// so does one handed out this turn, as its holder reads it without looking it up again. The others age by the sum of
/// the steps once they are looked at, which comes to the same.
void game_field::age_due_timers()
{
    note_due_objects();
    for (const object_id id : m_handed_out)
        if (game_object* object = find_untouched(id))
            catch_up(*object);
    const millis now = m_game.get_update_timestamp();
    for (const auto& [moment, object] : m_running) {
        if (moment.first > now)
            return;
        catch_up(*object);
        put_under_review(*object);
    }
}

void game_field::catch_up(game_object& object)
{
    const millis now = m_game.get_update_timestamp();
    const millis delta = now - std::exchange(object.m_aged_to, now);
    if (delta != 0 && object.m_due_at)
        object.age(delta);
}

void game_field::note_due_objects()
{
    for (const auto& [moment, object] : m_running) {
        if (moment.first > m_game.get_server_time_msec())
            return;
        m_due.insert(object->id());
    }
}

bool game_field::has_due_objects()
{
    review_timers();
    note_due_objects();
    return !m_due.empty();
}

std::set<object_id> game_field::take_due_objects()
{
    return std::exchange(m_due, {});
}

std::vector<std::pair<millis, object_id>> game_field::due_by(millis moment)
{
    review_timers();
    std::vector<std::pair<millis, object_id>> due;
    for (const auto& [when, object] : m_running) {
        if (when.first > moment)
            break;
        due.push_back(when);
    }
    return due;
}

void game_field::clear()
{
    const auto leaving = std::exchange(m_objects, {});
    m_running.clear();
    m_due.clear();
    // The lists stay, emptied, so that the next state fills them without growing them again.
    for (auto& [type_name, objects] : m_by_type_name)
        objects.clear();
    m_listed_records.clear();
    m_last_id = 0;
    m_room_updated_at.clear();
    for (const auto& [id, object] : leaving)
        dismiss(object);
}

void game_field::parse(const state_node& field)
{
    if (const std::string* updated_at = field.find_attribute("updated_at"))
        m_room_updated_at = *updated_at;
    for (const state_node& node : field.get_childs_vector())
        if (node.get_name() == "object")
            parse_object(node);
}

void game_field::parse_object(const state_node& node)
{
    const object_id id = node.get_integer("id");
    if (id <= 0 || id >= largest_quantity)
        return warnlog("[field] an object has the unusable id \"{}\"", node.get_attribute("id"));
    if (node.get_flag("removed"))
        return remove_object(id);

    game_object* object = get_object_by_id(id);
    const std::string* type_name = node.find_attribute("type");
    const object_info* info = type_name ? find_info(*type_name) : object ? &object->info() : nullptr;
    if (!info)
        return warnlog("[field] object {} has the unknown type \"{}\"", id, node.get_attribute("type"));
    if (const std::string* messages = node.find_attribute("messages")) {
        state_node without_messages = node;
        without_messages.remove_attribute("messages");
        parse_object(without_messages);
        if (game_object* parsed = get_object_by_id(id); parsed && process_object_messages)
            run_hook("process_object_messages", [&] {
                vrblog(
                    "general", "[field] object {} messages taken: {}", id, process_object_messages(*messages, *parsed));
            });
        return;
    }
    if (!object) {
        create_object(*info, node, id);
        return;
    }

    const state_node whole = node.completed_from(object->store());
    if (info != &object->info())
        set_type(*object, *info);
    update_object(*object, whole);
}

void game_field::update_object(game_object& object, const state_node& node)
{
    for (const facet_rule& rule : m_facet_rules)
        if (object_facet_base* facet = object.find_facet(rule.blank->key()))
            facet->assign(*rule.blank);
    object.parse(node);
    run_hook("do_post_parse_state", [&] { object.m_script->do_post_parse_state(node); });
    mark_changed(object.id());
}

void game_field::store(state_node& field)
{
    if (!m_room_updated_at.empty())
        field.set_attribute("updated_at", m_room_updated_at);
    for (const auto& [id, object] : m_objects) {
        catch_up(*object);
        field.append(object->store());
    }
}

bool game_field::check_field_updated_at_time(std::string_view time) const
{
    const auto asked = to_number(time);
    const auto known = to_number(m_room_updated_at);
    return !known || (asked && *asked > *known);
}

void game_field::clear_extra_roads() const
{
    effects().clear_extra_roads();
}

game_field& field()
{
    return game().get_field();
}

game_object* find_object(object_id id)
{
    return field().get_object_by_id(id);
}

} // namespace city
