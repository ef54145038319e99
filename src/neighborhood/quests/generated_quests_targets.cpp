// The goal targets: one class per kind of goal, each with its own order of places to look and its own fallback.

#include "neighborhood/quests/generated_quests_targets.h"

#include "core/city_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/map/map_field.h"
#include "engine/military/military_config.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/model/rooms.h"
#include "engine/model/rooms_api.h"
#include "engine/neighborhood/quest_counting.h"
#include "engine/scene/scene_view.h"
#include "engine/scene/scriptable_game_object.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "support/containers.h"

namespace city::neighborhood::generated_quests_targets {
namespace {

// A goal whose klass equals this value names no particular object; the searches below then use the
// class's own default place instead of a lookup by tag.
constexpr std::string_view any_object = "event";

const object_info_provider& factory()
{
    return framework().object_factory();
}

// The key is read as a number and its fraction is dropped by the cast, so 12.0 gives 12. A missing
// key, a value that is no number and 0 all give nullopt, so callers need only test whether the
// optional is set.
std::optional<std::int64_t> group_key_of(const generated_quest_goal& goal)
{
    const std::optional<double> key = goal.group_key ? goal.group_key->view().as_number() : std::nullopt;
    if (!key || *key == 0)
        return std::nullopt;
    return static_cast<std::int64_t>(*key);
}

void focus(const game_object& object)
{
    framework().scene_view().focus_on_object(object, true);
}

// This state is what counts as ready in pick_ready and in the contract and resource targets.
bool is_abandoned(const game_object& object)
{
    return object.object_state == object_state_abandoned;
}

/// A factory whose picks count as "pick_factory".
bool is_simple_factory(const game_object& object)
{
    // An object with a "pick_factory" entry in generated_quest_events is left out even when it is
    // of the factory kind, so it is never offered as a place for a plain factory pick.
    const quest_counting_info& counting = object.info().facet<quest_counting_info>();
    return (object.is_object_type(factory_kind) || counting.is_factory) &&
        !counting.generated_quest_events.contains("pick_factory");
}

using misc_functions::get_factory_by_contract;

// One tag can belong to objects of several kinds, so the list keeps just the contracts, in the
// order the factory gives them.
std::vector<const object_info*> get_contract_info_list_by_quest_tag(std::string_view quest_tag)
{
    std::vector<const object_info*> contracts;
    for (const object_info* info : factory().get_object_info_by_quest_tag(quest_tag))
        if (misc_functions::is_contract(*info))
            contracts.push_back(info);
    return contracts;
}

// Takes the first contract of the tag; null when the tag has none, which callers must check.
const object_info* get_contract_info_by_quest_tag(std::string_view quest_tag)
{
    const std::vector<const object_info*> contracts = get_contract_info_list_by_quest_tag(quest_tag);
    return contracts.empty() ? nullptr : contracts.front();
}

/// Ready first, else the first of the list.
game_object* pick_ready(const std::vector<game_object*>& objects)
{
    for (game_object* object : objects)
        if (is_abandoned(*object))
            return object;
    return objects.empty() ? nullptr : objects.front();
}

// Goes from the tag to its contracts, from each contract to its factory, and from each factory
// name to an object on the field. Null when the tag is empty or none of those factories is found.
game_object* get_factory_to_show_by_contract_quest_tag(std::string_view quest_tag, bool include_buildsite = false)
{
    if (quest_tag.empty())
        return nullptr;
    // Several contracts can share one factory, so the set looks each up once. It also orders the
    // names alphabetically, which decides the winner when no factory is ready.
    std::set<std::string> factories;
    for (const object_info* contract : get_contract_info_list_by_quest_tag(quest_tag))
        factories.insert(get_factory_by_contract(contract->type_name));
    std::vector<game_object*> found;
    for (const std::string& name : factories)
        if (game_object* object = misc_functions::find_object_on_field(name, include_buildsite))
            found.push_back(object);
    return pick_ready(found);
}

// Scans the field for factories that give the resource, then lets pick_ready prefer an abandoned
// one; null when nothing matches.
game_object* get_factory_on_field_by_pick_resource(std::string_view pick_resource)
{
    std::vector<game_object*> factories;
    for (game_object* object : game().get_field().get_objects_of_types(
             [&](const object_info& info) { return city_utils::is_resource_factory(&info, pick_resource); }))
        if (is_simple_factory(*object))
            factories.push_back(object);
    return pick_ready(factories);
}

// The last resort of several targets: a coins factory on the field, ready ones first, or the
// shop's factories when the field has none. Something is therefore shown in either case.
void show_coins_factory()
{
    std::vector<game_object*> factories;
    for (game_object* object : game().get_field().get_objects_of_types(
             [](const object_info& info) { return city_utils::is_coins_factory(&info); }))
        if (is_simple_factory(*object))
            factories.push_back(object);
    if (game_object* chosen = pick_ready(factories))
        focus(*chosen);
    else
        framework().dialogs().show_shop_dialog_with_category("factories");
}

/// The build place that unlocks the locked zone of the current room where objects with that quest tag stand.
game_object* find_unlock_object_of_zone(std::string_view quest_tag)
{
    const auto& tagged = factory().get_object_info_by_quest_tag(quest_tag);
    if (tagged.empty())
        return nullptr;
    // The first object with the tag alone decides which field key is searched for.
    const std::string& field_key = tagged.front()->facet<quest_counting_info>().field_key;
    const int room = game().room_id;
    const map_field& zones = get_map_field();
    // Zone ids run from 0 to 10 inclusive. A zone passes when its unlock info carries the same key
    // and its bound isn't available yet; a zone with no bound at all also passes.
    for (int zone_id = 0; zone_id <= 10; ++zone_id) {
        const room_zone_unlock_info* unlock = get_room_zone_unlock_info(room, zone_id);
        if (!unlock || unlock->bound_key != field_key)
            continue;
        const field_bound* bound = zones.get_bound_by_id(zone_id);
        if (bound && bound->is_available)
            continue;
        // A matching zone without an unlock object doesn't end the search, so a later zone can
        // still supply one.
        if (game_object* found =
                zones.get_room_zone_provider().find_unlock_object(room, unlock->unlock_build_place_class))
            return found;
    }
    return nullptr;
}

// Tries three sources in turn: the object itself, the factory of the military branch for its arms,
// and the build place that unlocks its zone. True means the camera has already moved, so a caller
// must stop there and not try its next fallback.
bool try_show_object_on_field(std::string_view target_object)
{
    vrblog("quests", " try_show_object_on_field target_object: {}", target_object);
    game_object* chosen = nullptr;
    if (const auto found = city_utils::fast_move_logic(target_object, ""))
        chosen = &found->game_object;
    // The info can be null for a name that is a quest tag and not a type; the military step is
    // then skipped, but the zone step still runs.
    const object_info* info = find_info(target_object);
    if (!chosen && info && !info->facet<quest_counting_info>().supported_arms.empty())
        if (const auto* military = factory().config<military_equipment_config>())
            if (const military_branch* branch =
                    find_in(military->military_info, info->facet<quest_counting_info>().supported_arms))
                if (const auto found = city_utils::fast_move_logic(branch->factory, ""))
                    chosen = &found->game_object;
    if (!chosen)
        chosen = find_unlock_object_of_zone(target_object);
    if (!chosen)
        return false;
    focus(*chosen);
    return true;
}

// Opens the storage at the first type of the group with at least one item in stock. An unset key
// and 0 both mean there is no group, and false means no dialog was opened.
bool try_show_in_storage_by_group_key_id(std::optional<std::int64_t> group_key)
{
    if (!group_key || *group_key == 0)
        return false;
    for (const object_info* info : misc_functions::get_objects_info_by_group_key_id(*group_key))
        if (game().get_barn_items_count_by_type_id(info->type_id) > 0) {
            framework().dialogs().show_storage_dialog(info->type_id);
            return true;
        }
    return false;
}

// Translates a type name to its group key, so any stocked object of the same group will do, not
// just the named type.
bool try_show_in_storage_by_type_name(std::string_view type_name)
{
    const object_info* info = find_info(type_name);
    return info && try_show_in_storage_by_group_key_id(info->facet<quest_counting_info>().group_key_id);
}

// The order is field, storage, shop. Each try acts as soon as it succeeds, and the short circuit
// keeps the storage from opening after the camera has moved.
void show_object(std::string_view target_object)
{
    if (try_show_object_on_field(target_object) || try_show_in_storage_by_type_name(target_object))
        return;
    framework().dialogs().show_shop_dialog_with_category("all", target_object);
}

// Does nothing when neither the base nor its build site is found, so callers get no sign of
// failure.
void show_military_base()
{
    if (const auto found = city_utils::fast_move_logic("military_pentagon_place", "military_pentagon_buildsite"))
        focus(found->game_object);
}

void show_military_factory()
{
    if (!try_show_object_on_field("ground_forces_military_factory_buildsite"))
        show_military_base();
}

// Finds the branch that owns the line with this tag and shows that branch's base. The search stops
// at the first match; without a config or a matching line nothing happens.
void show_military_warehouse(std::string_view line_tag)
{
    vrblog("quests", " show_military_warehouse line_tag: {}", line_tag);
    if (const auto* military = factory().config<military_equipment_config>())
        for (const auto& [arms, branch] : military->military_info)
            for (const military_equipment_line& line : branch.lines_list)
                if (line.line_tag == line_tag)
                    return show_object(branch.base);
}

// Returns the first type of the tag with stock in the barn, or -1 when none is stocked;
// sell_barn_quest_target tests for that -1.
object_type_id get_material_id_by_quest_tag(std::string_view quest_tag)
{
    for (const object_info* info : factory().get_object_info_by_quest_tag(quest_tag))
        if (game().get_barn_items_count_by_type_id(info->type_id) > 0)
            return info->type_id;
    return -1;
}

void show_in_storage(object_type_id material)
{
    framework().dialogs().show_storage_dialog(material);
}

/// A target for one call: the goal's fields, and the class's own places to look.
class generated_quests_target {
public:
    // The fields the searches need are copied out of the goal, so a target can outlive it.
    // show_goal_target relies on this when the search runs only after a journey.
    explicit generated_quests_target(const generated_quest_goal& goal)
        : action(goal.action), klass(goal.klass), group_key(group_key_of(goal)), mechanic(goal.mechanic)
    {
    }
    virtual ~generated_quests_target() = default;

    /// Whether the class looks by the basic search.
    virtual bool uses_basic_search() const { return true; }
    virtual void show_target() { basic_search(); }

protected:
    // Hook for a goal with neither a group key nor a named klass. Here it does nothing, so a class
    // that uses the basic search must override it to show anything in that case.
    virtual void show_default_target_object() {}
    // By default every object is ready, which makes filter_field_objects return the first one.
    virtual bool is_object_ready(const game_object& /*object*/) const { return true; }

    // Prefers the first ready object but falls back to the first of the list, so null means only
    // that the list was empty.
    game_object* filter_field_objects(const std::vector<game_object*>& objects) const
    {
        for (game_object* object : objects)
            if (is_object_ready(*object))
                return object;
        return objects.empty() ? nullptr : objects.front();
    }

    // A group key outranks klass: with key 12 and klass "event" the group of 12 is shown. Without
    // a key, a named klass is searched for, and "event" leads to the class's default.
    void basic_search()
    {
        if (group_key)
            show_object_with_id(*group_key);
        else if (klass != any_object)
            show_object(klass);
        else
            show_default_target_object();
    }

    // Looks on the field, then in the storage, then in the shop. The field step goes through the
    // virtual is_object_ready, so each class decides which object of the group is best.
    void show_object_with_id(std::int64_t group_key_id)
    {
        const std::vector<game_object*> objects = objects_of_group(group_key_id);
        if (game_object* chosen = filter_field_objects(objects))
            return focus(*chosen);
        if (try_show_in_storage_by_group_key_id(group_key_id))
            return;
        // A group without a shop category can't be offered for sale, so the player gets a message
        // instead of a shop page.
        if (misc_functions::get_shop_category_by_group_key_id(group_key_id) == "unknown")
            return neighborhood_utils::show_unaccessible_object_msgbox();
        misc_functions::show_objects_in_shop_with_group_key_id(group_key_id);
    }

    static std::vector<game_object*> objects_of_group(std::int64_t group_key_id)
    {
        return misc_functions::get_objects_by_group_key_id(group_key_id);
    }

    /// The third step of the contract targets: the contract's factory, by its group key or by name.
    void show_factory_of(const object_info* contract)
    {
        // A null contract takes the same way as a contract without a factory: both end at the
        // coins factory.
        const std::string factory_name = contract ? get_factory_by_contract(contract->type_name) : "";
        if (factory_name.empty() || factory_name == "none")
            return show_coins_factory();
        // The factory's name serves here as a quest tag, to find its group key. The key lets any
        // object of the group match; if there is none, or it isn't positive, the search goes by
        // name.
        const auto& tagged = factory().get_object_info_by_quest_tag(factory_name);
        const std::optional<std::int64_t> key =
            tagged.empty() ? std::nullopt : tagged.front()->facet<quest_counting_info>().group_key_id;
        if (key && *key > 0)
            show_object_with_id(*key);
        else
            show_object(factory_name);
    }

    std::string action;
    std::string klass;
    std::optional<std::int64_t> group_key;
    std::string mechanic;
};

/// Houses and leisure sites: a scan of the field for the ready one.
class collection_target final : public generated_quests_target {
public:
    collection_target(const generated_quest_goal& goal, std::string_view collection, std::string_view category)
        : generated_quests_target(goal), m_collection(collection), m_category(category)
    {
    }

private:
    void show_default_target_object() override
    {
        std::vector<game_object*> objects;
        // Keeps the objects whose script reports the wanted kind of resource collection; the ready
        // one among them wins, and an empty field leads to the shop category.
        for (game_object* object : game().get_field().get_objects())
            if (object->scripting_object().get_resource_collection_type() == m_collection)
                objects.push_back(object);
        if (game_object* chosen = filter_field_objects(objects))
            focus(*chosen);
        else
            framework().dialogs().show_shop_dialog_with_category(m_category);
    }

    bool is_object_ready(const game_object& object) const override
    {
        scriptable_game_object& script = object.scripting_object();
        // A house is ready when its automatic action is a pick and its state is dirty or standby.
        // A leisure site must instead have cleaning as its automatic action and allow it in its
        // current state.
        if (m_collection == "house")
            return script.get_auto_action() == action_pick &&
                (object.object_state == object_state_dirty || object.object_state == object_state_standby);
        return script.get_auto_action() == action_clean && script.can_clean(object.object_state);
    }

    // Both views are stored without a copy, so they must point at text that outlives the target;
    // make_target passes string literals.
    std::string_view m_collection;
    std::string_view m_category;
};

// A plain factory goal keeps the basic search and changes just its default, so a group key or a
// named klass still comes first.
class pick_factory_quest_target final : public generated_quests_target {
public:
    using generated_quests_target::generated_quests_target;

private:
    void show_default_target_object() override { show_coins_factory(); }
};

// With no key and no named klass there is no scan of the field: the shop opens directly at
// transport.
class global_station_quest_target final : public generated_quests_target {
public:
    using generated_quests_target::generated_quests_target;

private:
    void show_default_target_object() override { framework().dialogs().show_shop_dialog_with_category("transport"); }
};

/// A contract or factory goal counted per resource: `prefix` is what stands before the resource in the action.
class resource_quest_target final : public generated_quests_target {
public:
    resource_quest_target(const generated_quest_goal& goal, std::string_view prefix, bool is_contract)
        : generated_quests_target(goal), m_prefix(prefix), m_is_contract(is_contract)
    {
    }

    bool uses_basic_search() const override { return false; }

    void show_target() override
    {
        // The group search prefers abandoned objects, because is_object_ready is overridden below.
        if (group_key)
            return show_object_with_id(*group_key);
        if (klass == any_object) {
            // The resource is what follows the prefix: "pick_contract_coins" less the 14
            // characters of "pick_contract_" gives "coins". The cut goes by length alone, so the
            // prefix has to open the action. An action no longer than the prefix names no
            // resource.
            const std::string resource = action.size() > m_prefix.size() ? action.substr(m_prefix.size()) : "";
            // Coins have their own search with the shop as its fallback, so they don't go through
            // the lookup by resource.
            if (resource == "coins")
                return show_coins_factory();
            if (!resource.empty())
                if (game_object* found = get_factory_on_field_by_pick_resource(resource))
                    return focus(*found);
        } else if (!m_is_contract && !klass.empty()) {
            // For a factory goal klass names the object itself, while for a contract goal it is a
            // quest tag that must first be turned into a factory.
            return show_object(klass);
        } else if (m_is_contract) {
            if (show_contract_factory())
                return;
        }
        // Reached when no resource was named, no factory for it stands on the field, the
        // contract's factory was not found, or klass is empty in a factory goal.
        show_coins_factory();
    }

private:
    bool is_object_ready(const game_object& object) const override { return is_abandoned(object); }

    /// The factory of a contract with the goal's tag, the island's sites first on a tourists island.
    bool show_contract_factory() const
    {
        game_object* found = nullptr;
        // On the island the first search passes false for include_buildsite, so the hotel or the
        // aquapark is tried before the general search below, which passes true.
        if (mechanic == "tourists_island") {
            found = get_factory_to_show_by_contract_quest_tag(klass, false);
            // A successful try has already moved the camera, so this returns true at once instead
            // of going on to focus.
            if (!found && klass == "tourist_island_use_vip_tourists" &&
                try_show_object_on_field("tropical_hotel_place"))
                return true;
            if (!found && klass == "tourist_island_use_tourists" && try_show_object_on_field("aquapark_place"))
                return true;
        }
        if (!found)
            found = get_factory_to_show_by_contract_quest_tag(klass, true);
        if (found)
            focus(*found);
        // False tells show_target to fall back to the coins factory.
        return found != nullptr;
    }

    std::string m_prefix;
    bool m_is_contract;
};

/// "pick_contract" in any factory, and every action that no other class takes.
class contract_quest_target final : public generated_quests_target {
public:
    contract_quest_target(const generated_quest_goal& goal, bool is_default)
        : generated_quests_target(goal), m_is_default(is_default)
    {
    }

    bool uses_basic_search() const override { return false; }

    void show_target() override
    {
        // A group key fixes the target by its info. An unknown key leaves it null, which ends at
        // the coins factory for "pick_contract" and shows nothing for the default class.
        const object_info* target = group_key ? find_info(*group_key) : nullptr;
        if (!group_key && klass != any_object) {
            // A factory that already stands on the field is shown directly; the contract's info is
            // needed only when there is none.
            if (game_object* found = get_factory_to_show_by_contract_quest_tag(klass, true))
                return focus(*found);
            target = get_contract_info_by_quest_tag(klass);
            // In the default class klass may name an ordinary object and not a contract, so it is
            // searched for by name before giving up.
            if (!target && m_is_default)
                return show_object(klass);
        }
        // show_factory_of accepts a null target, so "pick_contract" needs no check of its own
        // here.
        if (!m_is_default)
            return show_factory_of(target);
        if (!target)
            return;
        const std::string factory_name = get_factory_by_contract(target->type_name);
        // A target without a factory is itself the thing to look for, so it is shown by its type
        // name. Handing it to show_factory_of would lead to a coins factory instead.
        if (factory_name.empty() || factory_name == "none")
            show_object(target->type_name);
        else
            show_factory_of(target);
    }

private:
    bool is_object_ready(const game_object& object) const override { return is_abandoned(object); }

    // True for actions that no row of make_target claims, false for "pick_contract"; it decides
    // what happens when there is no contract or no factory.
    bool m_is_default;
};

// Looks for the train first and then for the platform's place; if neither can be shown, nothing
// happens.
class pick_subway_train_contract_quest_target final : public generated_quests_target {
public:
    using generated_quests_target::generated_quests_target;

    bool uses_basic_search() const override { return false; }

    void show_target() override
    {
        if (!try_show_object_on_field(klass))
            try_show_object_on_field("subway_platform_place");
    }
};

class pick_military_base_contract_quest_target final : public generated_quests_target {
public:
    using generated_quests_target::generated_quests_target;

    bool uses_basic_search() const override { return false; }

    void show_target() override
    {
        // For "event" no lookup is made and the contract stays null, which leads to the general
        // military factory below.
        const object_info* contract = klass != any_object ? get_contract_info_by_quest_tag(klass) : nullptr;
        const std::string factory_name = contract ? get_factory_by_contract(contract->type_name) : "";
        if (factory_name.empty() || factory_name == "none")
            return show_military_factory();
        if (!try_show_object_on_field(factory_name))
            show_military_base();
    }
};

class pick_military_base_factory_quest_target final : public generated_quests_target {
public:
    using generated_quests_target::generated_quests_target;

    bool uses_basic_search() const override { return false; }

    void show_target() override
    {
        if (group_key) {
            const std::vector<game_object*> objects = objects_of_group(*group_key);
            // Takes the first object of the group without asking for readiness, unlike the group
            // search of the base class.
            if (!objects.empty())
                return focus(*objects.front());
        } else if (klass != any_object) {
            if (!try_show_object_on_field(klass))
                show_military_base();
            // A named klass ends here, with the object or the base shown. Only a group key with no
            // objects, or "event" without a key, reaches the military factory below.
            return;
        }
        show_military_factory();
    }
};

class military_orders_quest_target final : public generated_quests_target {
public:
    using generated_quests_target::generated_quests_target;

    bool uses_basic_search() const override { return false; }
    void show_target() override { show_military_base(); }
};

class sell_barn_quest_target final : public generated_quests_target {
public:
    using generated_quests_target::generated_quests_target;

    bool uses_basic_search() const override { return false; }

    void show_target() override
    {
        // The type to sell is looked up before the branches, since they depend on whether any of
        // it is in stock.
        const object_type_id material = get_material_id_by_quest_tag(klass);
        if (klass != any_object) {
            // Nothing in stock means the player must first produce it, so the search goes to the
            // object named by klass and then to the factory of its contract. With neither found,
            // nothing is shown.
            if (material == -1) {
                if (try_show_object_on_field(klass))
                    return;
                const object_info* contract = get_contract_info_by_quest_tag(klass);
                const std::string factory_name = contract ? get_factory_by_contract(contract->type_name) : "";
                if (factory_name.empty() || factory_name == "none")
                    return;
                // A military factory is sought on the field alone, with the base as the fallback;
                // other factories may also be shown in the storage or the shop.
                if (mechanic == "military_base") {
                    if (!try_show_object_on_field(factory_name))
                        show_military_base();
                } else {
                    show_object(factory_name);
                }
                return;
            }
            // Stocked military goods are shown at their branch's base and not in the common
            // storage; klass serves as the line's tag here.
            if (mechanic == "military_base")
                return show_military_warehouse(klass);
        }
        show_in_storage(material);
    }
};

class pick_regional_station_quest_target final : public generated_quests_target {
public:
    using generated_quests_target::generated_quests_target;

    bool uses_basic_search() const override { return false; }

    void show_target() override
    {
        game_field& field = game().get_field();
        game_object* found = nullptr;
        if (klass == "trian_station") {
            // This klass sets only the object found, so it still reaches the common fallback below
            // when that build site is missing.
            found = field.find_object_by_quest_tag("train_station_busan_buildsite");
        } else if (field.find_object_by_quest_tag("central_station") && try_show_object_on_field(klass)) {
            return;
        }
        // Both ways meet here: the general build site is the next choice, and the shop's transport
        // category the last.
        if (!found)
            found = misc_functions::find_object_on_field("train_station_buildsite", true);
        if (found)
            focus(*found);
        else
            framework().dialogs().show_shop_dialog_with_category("transport");
    }
};

/// The goal's class of target and its name, by the first row of the table that the action matches.
std::pair<std::unique_ptr<generated_quests_target>, std::string_view> make_target(const generated_quest_goal& goal)
{
    // The order of the rows matters, because several test for a piece of the action: an exact
    // "pick_contract" must come before the test that "pick_contract_coins" also passes. An action
    // that fits no row gets the default contract target.
    const std::string_view action = goal.action;
    const auto has = [&](std::string_view piece) { return action.find(piece) != std::string_view::npos; };
    const auto made = [](std::unique_ptr<generated_quests_target> target, std::string_view name) {
        return std::pair{std::move(target), name};
    };
    if (action == "pick_house" || action == "house_population_collect")
        return made(std::make_unique<collection_target>(goal, "house", "houses"), "pick_house_quest_target");
    if (action == "pick_leisure" || action == "leisure_tax_collect")
        return made(std::make_unique<collection_target>(goal, "leisure", "leisures"), "pick_leisure_quest_target");
    if (action == "pick_contract")
        return made(std::make_unique<contract_quest_target>(goal, false), "pick_contract_quest_target");
    if (has("pick_contract"))
        return made(std::make_unique<resource_quest_target>(goal, "pick_contract_", true),
            "pick_contract_resource_quest_target");
    // Must stand before both other factory rows, or a goal with the subway train's klass would be
    // taken by one of them.
    if (has("pick_factory") && goal.klass == "subway_train")
        return made(
            std::make_unique<pick_subway_train_contract_quest_target>(goal), "pick_subway_train_contract_quest_target");
    if (action == "pick_factory")
        return made(std::make_unique<pick_factory_quest_target>(goal), "pick_factory_quest_target");
    if (has("pick_factory"))
        return made(std::make_unique<resource_quest_target>(goal, "pick_factory_", false),
            "pick_factory_resource_quest_target");
    if (action == "military_complete_order" || (action == "count" && goal.klass == "military_points_collect"))
        return made(std::make_unique<military_orders_quest_target>(goal), "military_orders_quest_target");
    if (action == "sell_barn")
        return made(std::make_unique<sell_barn_quest_target>(goal), "sell_barn_quest_target");
    // Neither military base action contains "pick_contract" or "pick_factory" as one piece, so the
    // earlier tests by piece let them through to these rows.
    if (action == "pick_military_base_contract")
        return made(std::make_unique<pick_military_base_contract_quest_target>(goal),
            "pick_military_base_contract_quest_target");
    if (action == "pick_military_base_factory")
        return made(
            std::make_unique<pick_military_base_factory_quest_target>(goal), "pick_military_base_factory_quest_target");
    if (has("pick_station"))
        return made(std::make_unique<pick_regional_station_quest_target>(goal), "pick_regional_station_quest_target");
    if (has("pick_global_station_coins") || has("send_global_station_trains_passengers"))
        return made(std::make_unique<global_station_quest_target>(goal), "global_station_quest_target");
    return made(std::make_unique<contract_quest_target>(goal, true), "defult_pick_target");
}

} // namespace

// Builds a target just to read its name, which keeps the name and the class chosen by the same
// row. The view stays valid after the target is destroyed, as the names are string literals.
std::string_view target_class_name(const generated_quest_goal& goal)
{
    return make_target(goal).second;
}

// Decides whether the goal can be shown here or needs a journey, and runs the target's search at
// once or on arrival.
void show_goal_target(const generated_quest_goal* goal)
{
    if (!goal)
        return;
    std::unique_ptr<generated_quests_target> target = make_target(*goal).first;
    auto* manager = framework().find_component<neighborhood_manager>();
    if (!manager)
        return errlog("[show_goal_target] neighborhood_manager is nil");
    const bool has_room = goal->room_ids && !goal->room_ids->empty();
    // Only the first listed room counts; a goal without rooms gets 0, which serves as the
    // destination when the player is in the neighborhood room.
    const int room = has_room ? static_cast<int>(goal->room_ids->front().view().integer()) : 0;
    const int current = game().room_id;
    // Leaving the neighborhood room always takes a journey. Elsewhere only a goal with a room of
    // its own does: in room 2 a goal for room 3 travels, and one without rooms stays.
    const bool change_room = manager->is_in_neighborhood_room() || (has_room && current != room);
    // This check comes before the windows are closed, so a goal that can't be done in this room
    // gives a message and leaves the open windows as they were.
    if (!change_room && target->uses_basic_search())
        if (const std::optional<std::int64_t> key = group_key_of(*goal))
            if (const object_info* info = find_info(*key); info && !info->is_accessible_room(current))
                return neighborhood_utils::show_unaccessible_object_msgbox();
    framework().windows().close_all_modals();
    if (!change_room)
        return target->show_target();
    const std::vector<room_description> rooms = framework().rooms_api().get_rooms_info();
    // The room id is used as an index into the list, so it must be from 0 to size - 1; any other
    // value ends the call.
    if (room < 0 || room >= static_cast<int>(rooms.size()))
        return;
    const vorn_room_state state = rooms[static_cast<std::size_t>(room)].state;
    // A closed or unsupported room can't be entered, so the map opens with that room highlighted
    // and the search is dropped.
    if (state == vorn_room_state_not_opened || state == vorn_room_state_not_supported) {
        framework().dialogs().show_map_dialog_with_highlight(room, 0);
        return;
    }
    // The search has to wait until the new room is entered, when its field can be searched. Shared
    // ownership in the callback keeps the target alive after this function returns, and allows the
    // callback to be copied, which a unique_ptr capture would not.
    std::shared_ptr<generated_quests_target> travelling = std::move(target);
    get_map_field().get_room_zone_provider().enter_room(
        room, 0, false, {}, [travelling] { travelling->show_target(); },
        [] { framework().rooms_api().show_need_connect_message(false); });
}

} // namespace city::neighborhood::generated_quests_targets
