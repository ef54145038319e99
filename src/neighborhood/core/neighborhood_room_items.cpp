// The buildings of the clan's room: materials put into their stages, new buildings, stage unlocks and the requests for
// them, the area limits, and the clan materials in the player's storage.

#include "core/ui_utils.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/neighborhood/clans_buildsite.h"
#include "engine/neighborhood/clans_config.h"
#include "neighborhood/commands/neighborhood_commands.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/services/chat_service.h"
#include "neighborhood/services/room_services.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::neighborhood {
namespace {

// Returns true when the connection is lost, after logging the reason under the asking method's
// name and telling the player. The caller decides what its own result is and whether its error
// callback runs.
bool is_connection_lost(std::string_view asked_by, std::string_view what)
{
    if (!ui_utils::is_internet_connection_lost())
        return false;
    errlog("[neighborhood_manager:{}] error: {}", asked_by, what);
    neighborhood_utils::show_internet_connection_lost_tooltip();
    return true;
}

} // namespace

// False means that nothing was sent and no callback will be called: the building or material is
// unknown, the barn holds too little, or the building needs no more of it. True means that the
// attempt was handled, either sent or ended with on_error because the connection was lost.
bool neighborhood_manager::neighborhood_item_apply_material(object_id item_id, std::string_view klass,
    object_type_id material_id, amount quantity, callback on_complete, callback on_error) const
{
    const game_object* building = find_object(item_id);
    if (!building)
        return false;
    const object_info* material = find_info(material_id);
    if (!material)
        return false;
    // With 2 in the barn and a quantity of 3, the player gets the dialog for missing materials and
    // nothing is sent. Having exactly the quantity is enough.
    if (game().get_barn_items_count_by_type_id(material_id) < quantity) {
        neighborhood_utils::show_get_absent_material_dlg(material);
        return false;
    }
    // A material absent from either table counts as 0. With 5 needed and 5 applied the call is
    // refused, with 5 needed and 4 applied it goes on, and a material that the building does not
    // list is refused as 0 against 0.
    const amount* needed = find_in(building->info().materials, material->type_name);
    const amount* applied = find_in(building->applied_materials, material->type_name);
    if ((needed ? *needed : 0) <= (applied ? *applied : 0))
        return false;
    // Tested after the other refusals, so the connection message appears only for an attempt that
    // would otherwise have gone out.
    if (is_connection_lost("neighborhood_item_apply_material", "internet connection was lost")) {
        call_if_set(on_error);
        return true;
    }
    neighborhood_commands::neighborhood_item_apply_material((*m_own_clan).value_or(""), item_id, klass,
        material_id, quantity, std::move(on_complete), std::move(on_error));
    return true;
}

// Applies a single unit from the barn. True says that the building exists and the connection was
// up. The result of the inner call is not passed on, so the caller should take success from
// on_complete.
bool neighborhood_manager::apply_barn_item(object_id item_id, object_type_id material_id, callback on_complete) const
{
    const game_object* building = find_object(item_id);
    if (!building) {
        vrblog("neighborhood", "[neighborhood_manager:apply_barn_item] no object {}", item_id);
        return false;
    }
    if (is_connection_lost("apply_barn_item", "internet connection was lost"))
        return false;
    neighborhood_item_apply_material(item_id, building->info().type_name, material_id, 1, std::move(on_complete));
    return true;
}

// Sends several materials in one command, with the ids and quantities passed on as text. Nothing
// is compared here with the barn or the building's needs, unlike in the single-material method.
void neighborhood_manager::neighborhood_item_apply_all_materials_with_barn(object_id item_id, std::string_view klass,
    std::string_view m_ids, std::string_view m_quantities, callback on_complete, callback on_error) const
{
    if (is_connection_lost(
            "neighborhood_item_apply_all_materials_with_barn", "checking internet connection was failed")) {
        call_if_set(on_error);
        return;
    }
    neighborhood_commands::neighborhood_item_apply_all_materials_with_barn((*m_own_clan).value_or(""), item_id,
        klass, m_ids, m_quantities, std::move(on_complete), std::move(on_error));
}

void neighborhood_manager::neighborhood_item_create(
    vector2 pos, std::string_view klass, callback on_complete, callback on_error) const
{
    // The command carries the time of the room's last update together with the position, both read
    // at the moment of sending.
    neighborhood_commands::neighborhood_item_create((*m_own_clan).value_or(""), pos, klass,
        field().get_room_updated_at(), std::move(on_complete), std::move(on_error));
}

// For members who may not unlock stages themselves. Those who may are turned away here and use
// neighborhood_item_unlock_buildsite, which has the opposite test. Neither method calls a callback
// when it turns the player away.
void neighborhood_manager::neighborhood_request_item_skin_unlock_buildsite(
    object_id item_id, std::string_view klass, callback on_complete, callback on_error) const
{
    if (self_can_unlock_buildsites())
        return;
    neighborhood_commands::neighborhood_item_send_skin_unlock_request(
        (*m_own_clan).value_or(""), item_id, klass, std::move(on_complete), std::move(on_error));
}

namespace {

/// A field position as the chat's cell: a damaged one that no int holds matches no cell, and is never cast blindly.
int cell_of(double position)
{
    // Converting a number outside int's range is undefined or gives a wrong cell, so it is clamped
    // while still 64 bits wide. With a 32-bit int, 3000000000 becomes 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(
        to_whole(position), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

void neighborhood_manager::neighborhood_item_unlock_buildsite(
    const game_object& object, std::string_view klass, callback on_complete, callback on_error) const
{
    if (!self_can_unlock_buildsites())
        return;
    // The position is copied before sending, because the object may no longer exist when the
    // success callback runs.
    const vector2 place = object.position;
    neighborhood_commands::neighborhood_item_unlock_buildsite(
        (*m_own_clan).value_or(""), object.id(), klass,
        [on_complete = std::move(on_complete), place] {
            // The caller's callback runs first. The chat then drops the unlock request for this
            // cell, which has been met.
            call_if_set(on_complete);
            if (chat_service* chat_manager = chat())
                chat_manager->remove_request_skin_unlock_by_ulocked_skin(cell_of(place.x), cell_of(place.y));
        },
        std::move(on_error));
}

// The marks of the unlock requests sent.

std::string neighborhood_manager::create_request_unlock_skin_key(game_object* object) const
{
    // Joins the object's id and what it replaces: id 42 with replaces() returning "a" gives
    // "42:a". A later stage that replaces something else gets a new key, so the mark of an earlier
    // stage does not block it. A null object and one that is no buildsite share the key "object".
    vorn_clans_buildsite_base* buildsite = object ? as_clans_buildsite(*object) : nullptr;
    if (!buildsite)
        return "object";
    return std::to_string(object->id()) + ":" + buildsite->replaces();
}

void neighborhood_manager::save_request_on_unlock_skin(game_object* object)
{
    // Marks the request as sent, with the server time as its value. Setting it again for the same
    // stage overwrites the time.
    m_requests_unlock_skin.set(create_request_unlock_skin_key(object), game().get_server_time_sec());
}

void neighborhood_manager::reset_request_on_unlock_skin(game_object* object)
{
    // The key is made now and moved into the callback, so the erasing does not touch the object.
    // With no mark there is nothing to end, and the command processor is not involved.
    std::string key = create_request_unlock_skin_key(object);
    if (!m_requests_unlock_skin.contains(key))
        return;
    // Ended by the chat or by its time, the request ends beneath the commands in flight.
    framework().cmd_processor().land_outside(
        "a stage unlock request ended", [this, key = std::move(key)] { m_requests_unlock_skin.erase(key); });
}

bool neighborhood_manager::is_available_unlock_skin_request(game_object* object) const
{
    // Only the presence of the mark counts here, not its age. The request stays unavailable until
    // reset_request_on_unlock_skin or another change to the marks removes it.
    return !m_requests_unlock_skin.contains(create_request_unlock_skin_key(object));
}

// The area limits, which the room's building manager keeps.

std::vector<area_limit> neighborhood_manager::get_area_limits() const
{
    const room_building_service* buildings = room_buildings();
    // Without the building service the list is empty, which a caller cannot tell apart from a room
    // that has no limits.
    return buildings ? buildings->get_area_limits() : std::vector<area_limit>{};
}

void neighborhood_manager::update_area_limits(std::vector<area_limit> limits) const
{
    if (room_building_service* buildings = room_buildings())
        buildings->update_area_limits(std::move(limits));
}

bool neighborhood_manager::check_area_limit_for_build_object(const game_object* object) const
{
    // Without the room's buildings no limit is known to be used up.
    const room_building_service* buildings = room_buildings();
    return buildings ? buildings->check_area_limit_for_build_object(object) : object != nullptr;
}

bool neighborhood_manager::check_area_limit_for_apply_material_in_object(const game_object* object) const
{
    // Applying material is held to the same limit as putting up a new building, so a change to
    // that rule affects both.
    return check_area_limit_for_build_object(object);
}

std::string neighborhood_manager::culc_building_key(vector2 position) const
{
    // Both coordinates are turned into whole numbers first, so the key is built from whole cells
    // and not from fractions.
    return neighborhood_utils::culc_building_key(to_whole(position.x), to_whole(position.y));
}

std::int64_t neighborhood_manager::culc_seed(std::int64_t seed) const
{
    return neighborhood_utils::culc_seed(seed);
}

std::int64_t neighborhood_manager::culc_rund_number(std::int64_t seed) const
{
    return neighborhood_utils::culc_rund_number(seed);
}

// The clan materials and the room's configuration.

std::vector<neighborhood_manager::material_count> neighborhood_manager::get_neighborhood_materials_in_barn() const
{
    // Keeps the order of the configured list and includes materials of which the barn has none.
    // The result is empty when no list is configured.
    std::vector<material_count> counts;
    if (const std::vector<std::string>* materials = get_neighborhood_materials())
        for (const std::string& name : *materials)
            counts.push_back({name, game().get_barn_items_count_by_type_name(name)});
    return counts;
}

amount neighborhood_manager::get_quantity_neighborhood_materials_in_barn() const
{
    return get_clan_materials_in_barn();
}

std::string neighborhood_manager::get_area_name_key(int area_num) const
{
    // An empty key stands for both missing room options and an area number that is not in the map.
    const neighborhood_room_options* options = get_neighborhood_room_options();
    const neighborhood_area* area = options ? find_in(options->get_neighborhood_areas_config_map(), area_num) : nullptr;
    return area ? area->name_key : "";
}

// The pointer leads into the room options and is null without them. It must not be kept longer
// than those options live.
const std::map<int, neighborhood_area>* neighborhood_manager::get_neighborhood_areas_config() const
{
    const neighborhood_room_options* options = get_neighborhood_room_options();
    return options ? &options->get_neighborhood_areas_config_map() : nullptr;
}

std::string neighborhood_manager::get_center_nagivate_object() const
{
    const neighborhood_room_options* options = get_neighborhood_room_options();
    // An empty name means that there are no options or no centre object is set.
    // enter_neighborhood_room uses this name when it is given no target.
    return options ? options->get_center_nagivate_object() : "";
}

void neighborhood_manager::show_build_resource_object(const game_object& object) const
{
    neighborhood_utils::show_build_resource_object(object);
}

// Shows only the first clan of the list and ignores the others. An empty list or an unknown first
// id shows nothing.
void neighborhood_manager::show_neighborhood(std::span<const std::string> neighborhood_ids) const
{
    if (neighborhood_ids.empty())
        return;
    // The shared pointer keeps the record alive while the raw pointer taken from it is in use
    // below.
    const shared_neighborhood record = get_neighborhood_info(neighborhood_ids.front());
    if (!record)
        return;
    const dialog_callbacks callbacks{.request_callback = [] {}};
    show_neighborhood_info(record.get(), &callbacks);
}

void neighborhood_manager::on_update_building() const
{
    if (room_building_service* buildings = room_buildings())
        buildings->on_update_building();
}

} // namespace city::neighborhood
