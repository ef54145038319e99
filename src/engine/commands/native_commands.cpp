#include "engine/commands/native_commands.h"

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/model/bounds.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/model/rooms_api.h"
#include "engine/model/sales.h"
#include "engine/model/shop.h"
#include "engine/platform/friends.h"
#include "engine/scene/object_classes.h"
#include "engine/scene/scriptable_game_object.h"
#include "support/containers.h"

namespace city {

game_object& require_object(const command_params& params)
{
    game_object* object = find_named_object(params);
    if (!object)
        fail("object not found on field with id {}", params.text("item_id"));
    return *object;
}

namespace {

using class_handler = bool (scriptable_game_object::*)(const command_params&, local_state&, delegate_obj_info&);

/// Each with the keys that it goes out with. A regional station's pick carries its cargo under the name of the
/// station's resource (the family "station_cargo"). The object's type goes only with a command sent alone whose object
/// is on the field, and the upgrade window buys all the missing materials without naming one.
constexpr std::tuple<std::string_view, std::string_view, class_handler> class_commands[] = {
    {"put", "item_id=ID:room_object klass=TYPE [boost=TEXT] [resources_to_send=N] [buy_materials=TEXT]",
        &scriptable_game_object::local_proc_put},
    {"pick",
        "item_id=ID:room_object [object_klass=TYPE] [klass=TYPE] [index=N:queued_contract] [coins_to_pick=N] [resources_to_pick=N] "
        "[resource_name=TEXT] [railway_up_ids=TEXT:station_bonus_ids] [mb_up_ids=TEXT:military_bonus_ids] [coins=N] "
        "[{station_cargo}=N] [multi_pick=N]",
        &scriptable_game_object::local_proc_pick},
    {"clean", "item_id=ID:room_object [object_klass=TYPE]", &scriptable_game_object::local_proc_clean},
    {"force_contract", "item_id=ID:room_object", &scriptable_game_object::local_proc_force_contract},
    {"force_build", "item_id=ID:room_object", &scriptable_game_object::local_proc_force_build},
    {"cancel", "item_id=ID:room_object klass=TYPE index=N:queued_contract", &scriptable_game_object::local_proc_cancel},
    {"apply_item_from_barn", "item_id=ID:room_object [object_klass=TYPE] [klass=TYPE] [quantity=N]",
        &scriptable_game_object::local_proc_apply_barn},
    {"buy_all_materials", "item_id=ID:room_object [klass=TYPE] [object_klass=TYPE]",
        &scriptable_game_object::local_proc_buy_all_materials},
    {"replace", "item_id=ID:room_object", &scriptable_game_object::local_proc_replace},
};

const object_info& require_klass(const command_params& params)
{
    const object_info* info = find_info(params.text("klass"));
    if (!info)
        fail("no object info for {}", params.text("klass"));
    return *info;
}

/// The id that a new object is to have: none when the command leaves it to the field, else a whole number from 1.
std::optional<object_id> new_object_id(const command_params& params)
{
    if (!params.find("item_id"))
        return std::nullopt;
    const auto id = params.find_integer("item_id");
    if (!id || *id < 1)
        fail("wrong item_id: {}", params.text("item_id"));
    return id;
}

/// The place of a new object; a coordinate that is sent must be a number.
state_node new_object_place(const command_params& params)
{
    state_node place;
    for (const std::string_view axis : {"x", "y"}) {
        const std::string* value = params.find(axis);
        if (value && !to_number(*value))
            fail("wrong {}: {}", axis, *value);
        place.set_attribute(axis, value ? *value : "");
    }
    return place;
}

void require_consent(bool has_consented, const game_object& object)
{
    if (!has_consented)
        fail("refused by {}", object.info().type_name);
}

vorn_cmd_local_status ask_class(game_object& object, class_handler handler, const command_params& params,
    local_state& state, delegate_obj_info& services)
{
    require_consent((object.scripting_object().*handler)(params, state, services), object);
    services.get_objects_checks().update_level(state);
    return field_changed(state, object);
}

const purchase_rules& rules()
{
    return framework().component<purchase_rules>();
}

bool is_built_by_plan(int room)
{
    return std::ranges::any_of(rules().planned_rooms, [room](const auto& is_planned) { return is_planned(room); });
}

/// Only a building is placed, and it stands only in the rooms that its type names, as the shop and the storage offer
/// it (`scene_view_service::on_object_purchased_type`); the plan of a room such as the clans' alone places that
/// room's buildings.
void require_placeable(const object_info& info, const local_state& state)
{
    if (!framework().object_classes().is_building(info))
        fail("{} is no building", info.type_name);
    const int room = state.get_game().room_id;
    if (!info.is_accessible_room(room))
        fail("{} is not built in room {}", info.type_name, room);
    if (is_built_by_plan(room))
        fail("{} is built in room {} only by its plan", info.type_name, room);
}

/// The features' checks of a purchase once it is given, set up before it is.
std::vector<callback> guard_purchase(std::string_view what)
{
    std::vector<callback> checks;
    for (const auto& guard : rules().purchase_guards)
        checks.push_back(guard(what));
    return checks;
}

void require_guards(const std::vector<callback>& checks)
{
    for (const callback& check : checks)
        check();
}

void give_purchase(const drop_rolls& contents, std::string_view what, local_state& state, delegate_obj_info& services)
{
    const std::vector<callback> checks = guard_purchase(what);
    apply_rolls(contents, state, services);
    require_guards(checks);
}

vorn_cmd_local_status buy_shop_offer(
    const object_info& info, const shop_offer_info& offer, local_state& state, delegate_obj_info& services)
{
    if (game().get_barn_items_count_by_type_name(offer.currency_name) < offer.cost_by_currency)
        fail("not enough {} for {}", offer.currency_name, info.type_name);
    apply_rolls(certain_rolls({{offer.currency_name, -offer.cost_by_currency}}), state, services);
    const drop_rolls& contents = info.get_drop_action_rolls("create");
    apply_rolls(
        contents.empty() ? certain_rolls({{offer.target_item, offer.item_quantity}}) : contents, state, services);
    return cmd_local_processed;
}

/// A pack's contents: its "create" rolls, without the price that they name, which the caller takes.
drop_rolls pack_contents(const object_info& pack)
{
    drop_rolls contents = pack.get_drop_action_rolls("create");
    for (vorn_drop_roll_info& roll : contents)
        std::erase_if(roll.items, [](const vorn_reward_item& item) { return item.type_name == "gold"; });
    return contents;
}

bool names_gold(const drop_rolls& rolls)
{
    return std::ranges::any_of(items_of(rolls), [](const vorn_reward_item& item) { return item.type_name == "gold"; });
}

/// A type that is no building (a pack, a purchase item) is never placed: its "create" rolls are given, and its price
/// with them. When the rolls name the price in "gold", the "price" on the wire only tells the server what the player
/// saw and is not taken a second time; otherwise the wire's price is taken.
vorn_cmd_local_status buy_pack(
    const object_info& pack, const command_params& params, local_state& state, delegate_obj_info& services)
{
    const amount price = params.integer_or("price", 0);
    if (price < 0)
        fail("wrong price: {}", price);
    const drop_rolls& contents = pack.get_drop_action_rolls("create");
    if (contents.empty())
        fail("{} holds nothing to buy", pack.type_name);
    if (names_gold(contents)) {
        give_purchase(contents, pack.type_name, state, services);
        return cmd_local_processed;
    }
    if (state.gold < price)
        fail_as(refusal_kind::money_short, "not enough gold for {}", pack.type_name);
    apply_rolls(certain_rolls({{"gold", -price}}), state, services);
    give_purchase(contents, pack.type_name, state, services);
    return cmd_local_processed;
}

/// The running sale that the command names by its "sale_id".
/// The sale of the shop that the id names, where it has started; null for any other. "sale_id=ID:shop_sale" and the
/// rules share it.
const shop_sale* find_running_sale(std::string_view sale_id)
{
    const std::optional<std::int64_t> id = to_exact_integer(sale_id);
    const shop_sale* sale = nullptr;
    for (const shop_sale* each : framework().sales().get_active_sales())
        if (id && each->get_sale_info().id == *id)
            sale = each;
    return sale && sale->is_started() ? sale : nullptr;
}

const shop_sale& require_running_sale(const command_params& params)
{
    const shop_sale* sale = find_running_sale(params.text("sale_id"));
    if (!sale)
        fail("no running sale {}", params.text("sale_id"));
    return *sale;
}

/// The sets of the sale, as its window offers them, one button each.
std::size_t set_count(const shop_sale& sale)
{
    return static_cast<std::size_t>(std::max(sale.get_sale_info().get_buy_objects_set_count(), 0));
}

vorn_cmd_local_status buy_sales(const command_params& params, local_state& state, delegate_obj_info& services)
{
    const shop_sale* sale = &require_running_sale(params);
    const std::int64_t sale_id = sale->get_sale_info().id;
    // Each "sale_index" is a set bought, and each is paid for and given; "sale_index=N:sale_set" has named one of the
    // sale's sets before the rules run.
    std::vector<const name_map<sale_buy_info>*> sets;
    std::set<std::size_t> indexes;
    amount price = 0;
    for (const auto& [name, value] : params.all()) {
        if (name != "sale_index")
            continue;
        const std::size_t index = index_into(value, set_count(*sale)).value();
        if (!indexes.insert(index).second)
            fail("sale {} has no set {}", sale_id, value);
        sets.push_back(sale->get_sale_info().get_buy_objects_set(static_cast<int>(index)));
        price = bounded_sum(price, sale->get_sale_info().get_buy_objects_set_price(static_cast<int>(index)));
    }
    if (sets.empty())
        fail("sale {} has no set {}", sale_id, params.text("sale_index"));
    if (state.gold < price)
        fail_as(refusal_kind::money_short, "not enough gold for sale {}", sale_id);
    apply_rolls(certain_rolls({{"gold", -price}}), state, services);
    const std::vector<callback> checks = guard_purchase(fmt::format("sale {}", sale_id));
    for (const auto* set : sets)
        for (const auto& [type_name, terms] : *set)
            if (const object_info* pack = find_info(type_name))
                apply_rolls(pack_contents(*pack), state, services);
    require_guards(checks);
    return cmd_local_processed;
}

vorn_cmd_local_status create(const command_params& params, local_state& state, delegate_obj_info& services)
{
    const object_info& info = require_klass(params);
    const std::optional<object_id> id = new_object_id(params);
    const state_node place = new_object_place(params);
    if (const auto& offer = info.facet<shop_offer_info>(); offer.is_offer())
        return buy_shop_offer(info, offer, state, services);
    if (info.is_pseudo) {
        // A feature may hold its packs back, as a toy factory does its product while the objects that it needs do not
        // stand ready or its toys do not fit.
        for (const auto& refuses : rules().pack_refusals)
            if (const std::string refusal = refuses(info); !refusal.empty())
                fail("{}", refusal);
        return buy_pack(info, params, state, services);
    }
    if (framework().object_factory().is_contract(info.type_name))
        fail("{} is a contract, not a building", info.type_name);
    if (info.superclass_name != unlocker_superclass)
        require_placeable(info, state);
    if (info.superclass_name == unlocker_superclass && state.get_game().get_unlocker(info.type_name))
        fail("{} is bought already", info.type_name);
    if (!misc_functions::check_requires(info))
        fail("the requirements of {} are not met", info.type_name);
    if (misc_functions::is_limit_reached(info))
        fail("{} stands at most {} times", info.type_name, misc_functions::get_max_count(info));
    if (state.coins < info.cost_buy_game || state.gold < info.cost_buy_real)
        fail_as(refusal_kind::money_short, "not enough money for {}", info.type_name);
    for (const auto& refuses : rules().building_refusals)
        if (const std::string refusal = refuses(info); !refusal.empty())
            fail("{}", refusal);

    apply_rolls(certain_rolls({{"coins", -info.cost_buy_game}, {"gold", -info.cost_buy_real}, {"exp", info.exp}}),
        state, services);
    // An unlocker is a right that is bought, with nothing to place.
    if (info.superclass_name == unlocker_superclass) {
        state.get_game().set_unlocker(info.type_name, true);
        state.update_modify_flag(vorn_city_update_flag_country);
        return cmd_local_processed;
    }
    game_object& object = field().create_object(info, place, id);
    return ask_class(object, &scriptable_game_object::local_proc_create, params, state, services);
}

/// A stored object is placed on the field: one leaves the storage, and nothing is paid.
vorn_cmd_local_status move_from_barn(const command_params& params, local_state& state, delegate_obj_info& services)
{
    const object_info& info = require_klass(params);
    const std::optional<object_id> id = new_object_id(params);
    const state_node place = new_object_place(params);
    require_placeable(info, state);
    state.remove_items_from_barn(info.type_name, 1);
    game_object& object = field().create_object(info, place, id);
    return ask_class(object, &scriptable_game_object::local_proc_create, params, state, services);
}

vorn_cmd_local_status sell(const command_params& params, local_state& state, delegate_obj_info& services)
{
    game_object& object = require_object(params);
    if (const int room = state.get_game().room_id; is_built_by_plan(room))
        fail("object {} of room {} is the clan's, not for sale", object.id(), room);
    const auto status = ask_class(object, &scriptable_game_object::local_proc_sell, params, state, services);
    require_consent(object.scripting_object().local_proc_on_destroy(state, services), object);

    state.coins = bounded_sum(state.coins, object.info().cost_sell_game);
    field().remove_object(object.id());
    return status;
}

vorn_cmd_local_status tick(const command_params& params, local_state& state, delegate_obj_info& services)
{
    game_object& object = require_object(params);
    // A facet may have dealt with its moment as it was aged; then there is only the change to announce.
    if (object.next_change().value_or(1) <= 0)
        require_consent(object.scripting_object().local_proc_tick(params, state, services), object);
    field_changed(state, object);

    const bool is_sent =
        framework().cmd_processor().sends_ticks && object.scripting_object().need_send_command(server_cmd_mass_tick);
    return is_sent && game().is_own_field() ? cmd_local_processed : cmd_local_processed_not_need_send;
}

vorn_cmd_local_status sell_barn(const command_params& params, local_state& state, delegate_obj_info&)
{
    const object_info& item = require_klass(params);
    const amount quantity = params.integer("quantity");
    if (quantity <= 0)
        fail("wrong quantity: {}", quantity);
    // The warehouse pages send it, each for an item of its own list.
    if (!framework().cmd_processor().is_listed_for_sale(item))
        fail("no warehouse offers {} for sale", item.type_name);

    state.remove_items_from_barn(item.type_name, quantity);
    state.coins = bounded_sum(state.coins, bounded_product(item.cost_sell_game, quantity));
    state.update_modify_flag(vorn_city_update_flag_country);
    return cmd_local_processed;
}

/// The types of other objects on the field than the one named, a few of them.
std::vector<std::string> other_types(const command_params& params)
{
    const game_object* named = find_named_object(params);
    std::set<std::string> types;
    for (const object_id id : field().object_ids())
        if (const game_object* object = find_object(id);
            object && (!named || object->info().type_name != named->info().type_name)) {
            types.insert(object->info().type_name);
            if (types.size() >= 3)
                break;
        }
    return {types.begin(), types.end()};
}

/// Another room of the city than the one that the command acts in, one that the city does not have, one that is not a
/// whole number, and one that is the command's own once cut to 32 bits.
std::vector<std::string> other_rooms(const command_params&)
{
    const int here = game().room_id;
    std::vector<std::string> others;
    int last = here;
    for (const room_description& room : framework().rooms_api().get_rooms_info()) {
        if (room.id != here && others.empty())
            others.push_back(to_text(room.id));
        last = std::max(last, room.id);
    }
    others.push_back(to_text(last + 1));
    others.push_back(fmt::format("{}.5", here));
    others.push_back(to_text(std::int64_t{here} + (std::int64_t{1} << 32)));
    return others;
}

/// The kinds of record that every game has: the room that a command acts in, the player, the type of the object that
/// the command names, an object of its room.
void add_engine_key_kinds(command_processor& processor)
{
    processor.add_key_kind(command_room_kind,
        {[](std::string_view value, const command_params&) { return to_exact_integer(value) == game().room_id; },
            "the room that the command acts in", other_rooms});
    processor.add_key_kind("player",
        {[](std::string_view value, const command_params&) { return value == game().user_id; }, "the player",
            [](const command_params&) {
                std::vector<std::string> others{"0"};
                if (!game().is_own_field())
                    others.push_back(game().owner_id);
                return others;
            }});
    processor.add_key_kind("friend",
        {[](std::string_view value, const command_params&) {
             return framework().friends().find_friend(value) != nullptr;
         },
            "a friend of the player",
            [](const command_params&) {
                return std::vector<std::string>{"0", game().user_id};
            }});
    processor.add_key_kind("item_type",
        {[](std::string_view value, const command_params& params) {
             const game_object* object = find_named_object(params);
             return object && object->info().type_name == value;
         },
            "the type of the object that item_id names", other_types});
    // The quests count a sale from the warehouse by the type that "item_id" names: the one that klass names.
    processor.add_key_kind("klass_type_id",
        text_of_kind(
            "the type id of the type that klass names",
            [](const command_params& params) -> std::optional<std::string> {
                const object_info* info = find_info(params.text("klass"));
                return info ? std::optional(to_text(info->type_id)) : std::nullopt;
            },
            [](const command_params& params) {
                const object_info* info = find_info(params.text("klass"));
                return std::vector<std::string>{"0", to_text(info ? info->type_id + 1 : 1)};
            }));
    processor.add_key_kind("material", type_id_kind("the type id of a material", find_material));
    processor.add_key_kind("site_material",
        {[](std::string_view value, const command_params& params) {
             const game_object* site = find_named_object(params);
             return site && find_site_material(*site, value) != nullptr;
         },
            "a material that the object item_id names takes",
            [](const command_params& params) {
                // No name, and the site's own type, which no stage takes as its material.
                std::vector<std::string> others{"0"};
                if (const game_object* site = find_named_object(params))
                    others.push_back(site->info().type_name);
                return others;
            }});
    processor.add_key_kind("shop_sale",
        {[](std::string_view value, const command_params&) { return find_running_sale(value) != nullptr; },
            "a sale of the shop that has started",
            [](const command_params&) {
                // No id, one past the last that the shop holds, and a sale that has not started.
                std::vector<std::string> others{"0"};
                std::int64_t last = 0;
                for (const shop_sale* each : framework().sales().get_active_sales()) {
                    last = std::max(last, std::int64_t{each->get_sale_info().id});
                    if (!each->is_started() && others.size() < 3)
                        others.push_back(to_text(each->get_sale_info().id));
                }
                others.push_back(to_text(last + 1));
                return others;
            }});
    processor.add_key_kind("sale_set",
        index_kind("a set of the sale that sale_id names",
            [](const command_params& params) { return set_count(require_running_sale(params)); }));
    processor.add_key_kind("room_object",
        {[](std::string_view value, const command_params& params) {
             const auto id = to_exact_integer(value);
             return id && find_object(*id) && params.integer_or("room_id", game().room_id) == game().room_id;
         },
            "an object of the command's room",
            [](const command_params&) {
                const std::vector<object_id> ids = field().object_ids();
                return std::vector<std::string>{to_text(ids.empty() ? 1 : ids.back() + 1), "0"};
            }});
}

} // namespace

const object_info* find_material(std::string_view type_id)
{
    const std::optional<std::int64_t> id = to_exact_integer(type_id);
    const object_info* info = id ? find_info(*id) : nullptr;
    return info && info->is_material ? info : nullptr;
}

const object_info* find_site_material(const game_object& site, std::string_view type_name)
{
    return site.info().materials.contains(type_name) ? find_info(type_name) : nullptr;
}

std::vector<std::string> unnamed_type_ids(type_by_id named)
{
    std::vector<std::string> others{"0"};
    for (const object_id id : field().object_ids())
        if (const game_object* object = find_object(id); object && others.size() < 3) {
            std::string type_id = to_text(object->info().type_id);
            if (!named(type_id) && !contains(others, type_id))
                others.push_back(std::move(type_id));
        }
    return others;
}

key_kind type_id_kind(std::string described, type_by_id named)
{
    return {[named](std::string_view value, const command_params&) { return named(value) != nullptr; },
        std::move(described), [named](const command_params&) { return unnamed_type_ids(named); }};
}

vorn_command vorn_create_command(std::string_view type_name, vector2 position, bool /*is_free*/, int room_id)
{
    return vorn_command::native("create", {{"klass", type_name}, {"x", position.x}, {"y", position.y}}, room_id);
}

vorn_command vorn_create_command(std::string_view type_name, vector2 position, bool is_free, int room_id, amount price)
{
    vorn_command command = vorn_create_command(type_name, position, is_free, room_id);
    command.add_param("price", price);
    return command;
}

vorn_command vorn_buy_sales_command(
    std::int64_t sale_id, const std::vector<int>& sale_indexes, const std::vector<std::string>& /*items*/, int room_id)
{
    command_params params{{"sale_id", sale_id}};
    for (const int index : sale_indexes)
        params.add("sale_index", index);
    return vorn_command::native("buy_sales", std::move(params), room_id);
}

vorn_command vorn_sell_barn_command(object_type_id type_id, amount quantity, int room_id)
{
    const object_info* item = find_info(type_id);
    return vorn_command::native("sell_barn",
        {{"klass", item ? item->type_name : to_text(type_id)}, {"item_id", type_id}, {"quantity", quantity}}, room_id);
}

vorn_command vorn_ask_material_gift_command(
    std::string_view message, object_type_id item_id, int room_id, std::string_view addressee)
{
    command_params params{{"item_id", item_id}};
    if (!message.empty())
        params.add("message", message);
    if (!addressee.empty())
        params.add("addressee", addressee);
    return vorn_command::native("ask_material_gift", std::move(params), room_id);
}

void add_native_commands(command_processor& processor)
{
    add_engine_key_kinds(processor);
    for (const auto& [name, keys, handler] : class_commands) {
        processor.add_native_command(name, keys, [handler = handler](const auto& params, auto& state, auto& services) {
            return ask_class(require_object(params), handler, params, state, services);
        });
    }
    processor.add_native_command("create", "klass=TYPE x=INT y=INT [price=N]", create);
    processor.add_native_command("buy_sales", "sale_id=ID:shop_sale sale_index=N:sale_set...", buy_sales);
    processor.add_native_command("sell", "item_id=ID:room_object", sell);
    processor.add_native_command("move_from_barn", "klass=TYPE x=INT y=INT", move_from_barn);
    processor.add_native_command("sell_barn", "[item_id=ID:klass_type_id] klass=TYPE quantity=N", sell_barn);
    processor.add_native_command("tick", "item_id=ID:room_object", tick, true);
    // The server decides who of the player's friends is asked, unless the command names one; the material must be one
    // that the clan chat's ask window lists (`object_info_provider::get_materials`), as its key's kind checks.
    processor.add_native_command("ask_material_gift", "item_id=ID:material [message=TEXT] [addressee=TEXT:friend]",
        [](const command_params&, local_state&, delegate_obj_info&) { return cmd_local_not_processed; });
}

} // namespace city
