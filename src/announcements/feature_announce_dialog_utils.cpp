/*
 * Chooses which features are announced, works out the last one that the player's level has
 * reached, and takes the player to a feature by building, scheme or room. Travel is asynchronous:
 * goto_room hands callbacks to the rooms service, on_goto_start removes the window, and
 * on_goto_complete finishes the way in the new room from the stored selection. The selected
 * feature and the window therefore have to be saved before goto_room_with_check_requires is
 * called. The callbacks hold shared_from_this, so the object outlives the window and must be owned
 * by a shared_ptr. The flag after_complete tells the later steps to leave modal windows alone.
 */
#include "announcements/feature_announce_dialog_utils.h"

#include "core/ui_utils.h"
#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/map/map_windows.h"
#include "engine/model/game.h"
#include "engine/model/game_object.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/model/rooms.h"
#include "engine/quests/event_controllers.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/records/neighborhood_dialogs.h"
#include "support/containers.h"

namespace city::announcements {
namespace {

constexpr std::string_view log_prefix = "[ feature_announce_dialog ]";
constexpr std::string_view unlock_marker = "unlock";

// Splits requirements in two kinds: a text that contains "unlock" is asked of the game as an
// unlocker, and any other is taken as a quest tag of a building.
bool is_unlocker(std::string_view requirement)
{
    return contains_text(requirement, unlock_marker);
}

/// The building that the tag belongs to, also while it stands at a stage below the tagged one.
game_object* find_building_by_quest_tag(std::string_view tag)
{
    if (game_object* object = quests_processor().find_object_on_field_by_quest_tag(tag))
        return object;
    // Reached only when nothing on the field is found by the tag itself. The kinds that list the
    // tag are then tried by type name, and the first one standing wins.
    for (const object_info* info : framework().object_factory().get_object_info_by_quest_tag(tag))
        if (game_object* object = misc_functions::find_object_on_field(info->type_name))
            return object;
    return nullptr;
}

// Callers pass true after an arrival, or when a further step will deal with the windows.
void close_modals_unless(bool after_complete)
{
    if (!after_complete)
        framework().windows().close_all_modals();
}

void focus_on(const game_object& object)
{
    framework().scene_view().focus_on_object(object, true);
}

/// On the own field the clan window; on a friend's field the clan of the field's owner, or the message that it is gone.
void show_ui_neighborhood(const neighborhood::neighborhood_manager& manager)
{
    constexpr int members_tab = neighborhood::ui_neighborhood_tab_ids::view_and_edit_users;
    if (game().is_own_field()) {
        neighborhood_utils::show_ui_neighborhood_dlg(members_tab);
        return;
    }
    const auto record = manager.get_neighborhood_info(manager.get_current_field_neighborhood_id());
    if (!record) {
        neighborhood_utils::show_neighborhood_not_found_msgbox();
        return;
    }
    neighborhood_utils::show_ui_neighborhood_dlg(members_tab, record.get());
}

// Gives the texts a and b with the separator ", " as ['a', 'b'], and an empty list as [].
std::string quoted_list(const std::vector<std::string>& texts, std::string_view separator)
{
    std::vector<std::string> quoted;
    for (const std::string& text : texts)
        quoted.push_back(fmt::format("'{}'", text));
    return fmt::format("[{}]", join(quoted, separator));
}

} // namespace

// Appends to m_features without clearing it, so it is meant to run once for each object. The
// entries point into the config's list, which has to outlive them. Without a config the list stays
// empty.
void feature_announce_dialog_utils::fill_features_list()
{
    const auto* config = get_features_announce_config();
    std::vector<std::pair<int, const announced_feature*>> skipped_features;
    if (config) {
        for (int number = 1; const announced_feature& feature : config->get_features_list()) {
            // A feature with no show_require is always listed. One whose unlocker does not hold is
            // left out and only printed.
            if (feature.show_require.empty() || game().get_unlocker(feature.show_require)) {
                m_features.push_back(&feature);
            } else {
                // Skipped features keep their number in the config, while shown ones are printed
                // by page: if the second of three is skipped, it prints as 2 and the third prints
                // as page 2.
                skipped_features.emplace_back(number, &feature);
            }
            ++number;
        }
    }
    // Works on m_features, so it has to come after the loop that fills it.
    follow_level();
    vorn_debug("{} skiped features:", log_prefix);
    for (const auto& [number, feature] : skipped_features)
        print_feature(number, feature);
    vorn_debug("{} showed features:", log_prefix);
    for (int position = 1; const announced_feature* feature : m_features)
        print_feature(position++, feature);
    // No feature is reached yet, or there is none at all. The window subtracts 1 from this to get
    // its first page, so it is raised to 1.
    if (m_last_active_page < 1) {
        errlog("{} active page is equal to '{}'", log_prefix, m_last_active_page);
        m_last_active_page = 1;
    }
}

// Takes the last feature within the player's level and does not stop at the first one beyond it:
// at level 4, features of levels 1, 5 and 3 give page 3. With none reached it leaves 0.
void feature_announce_dialog_utils::follow_level()
{
    m_last_active_page = 0;
    for (int position = 1; const announced_feature* feature : m_features) {
        if (feature->level <= game().level)
            m_last_active_page = position;
        ++position;
    }
}

// Looks for the building by the building site's tag and, failing that, by the stage's tag. The
// result tells whether it already stands at the wanted stage. No value means that there is nothing
// on the field to go to.
std::optional<fast_move_item> feature_announce_dialog_utils::fast_move_logic(
    std::string_view buildsite_tag, std::string_view stage_tag) const
{
    game_object* object = nullptr;
    if (!buildsite_tag.empty())
        object = find_building_by_quest_tag(buildsite_tag);
    if (!object && !stage_tag.empty())
        object = find_building_by_quest_tag(stage_tag);
    if (!object) {
        vorn_debug("{} no object on the field by the tags '{}' and '{}'", log_prefix, buildsite_tag, stage_tag);
        return std::nullopt;
    }
    const auto& tags = object->info().quest_tags;
    // The tags are those of the info that the object has now. A station found by
    // "train_station_buildsite" counts as complete only when that info also lists
    // "train_station_buildsite_complete".
    return fast_move_item{std::ranges::find(tags, stage_tag) != tags.end(), object};
}

// Every group has to hold, and a group holds as soon as one of its requirements does. Along the
// way the first unfinished building found is kept as the place to send the player to. It may be
// set even when all groups hold, through another requirement of the same group, so callers look at
// is_requires_exist first.
requires_result feature_announce_dialog_utils::check_requires(const std::vector<std::vector<std::string>>* groups) const
{
    requires_result result;
    if (!groups || groups->empty())
        return result;
    bool is_failed = false;
    for (const std::vector<std::string>& group : *groups) {
        bool holds = false;
        // Unlockers are asked before any building, so a group that one of them satisfies needs no
        // search of the field.
        for (const std::string& requirement : group)
            if (!holds && is_unlocker(requirement))
                holds = game().get_unlocker(requirement);
        for (const std::string& requirement : group) {
            if (holds || is_unlocker(requirement))
                continue;
            const auto item = fast_move_logic("", requirement);
            // A building that is not on the field neither satisfies the group nor gives a place to
            // go.
            if (!item)
                continue;
            holds = item->complete_stage;
            if (!holds && !result.required_object)
                result.required_object = item->object;
        }
        if (holds)
            continue;
        if (result.required_object)
            return result;
        // The loop goes on after a failure, because a later group may still offer a building to go
        // to: if "unlock_a" is shut and the next group has an unfinished building, that building
        // is returned.
        is_failed = true;
    }
    result.is_requires_exist = !is_failed;
    return result;
}

void feature_announce_dialog_utils::goto_object(const std::vector<std::string>* quest_tags, bool after_complete) const
{
    if (!quest_tags || quest_tags->empty()) {
        errlog("{} go to object error: quest tags are empty", log_prefix);
        return;
    }
    // Tags are tried in their order, and the first one that has a building on the field decides.
    for (const std::string& tag : *quest_tags) {
        if (game_object* object = find_building_by_quest_tag(tag)) {
            close_modals_unless(after_complete);
            focus_on(*object);
            return;
        }
        vorn_debug("{} no object on the field by the quest tag '{}'", log_prefix, tag);
    }
    // A second pass, so that a building standing under any of the tags is preferred to the shop.
    // The shop opens on the first tag with a shoppable kind, and no modal window is closed for it.
    for (const std::string& tag : *quest_tags) {
        for (const object_info* info : framework().object_factory().get_object_info_by_quest_tag(tag)) {
            if (is_shoppable(*info)) {
                framework().dialogs().show_object_in_shop_dialog(tag);
                return;
            }
            vorn_debug("{} object info '{}' of the quest tag '{}' is not shoppable", log_prefix, info->type_name, tag);
        }
    }
    vorn_debug("{} nothing to go to", log_prefix);
}

// Returns true when a window was opened or a building focused, and false when there is nothing to
// open or the scheme is not known here.
bool feature_announce_dialog_utils::open_scheme(std::string_view scheme, bool after_complete)
{
    if (scheme == "train") {
        const auto station = fast_move_logic("train_station_buildsite", "train_station_buildsite_complete");
        if (!station)
            return false;
        // A finished station opens its statistics, and one still under way is only shown on the
        // field.
        if (station->complete_stage) {
            show_tranport_regional_statistic_dlg(*station->object);
        } else {
            close_modals_unless(after_complete);
            focus_on(*station->object);
        }
        return true;
    }
    if (scheme == "beltway") {
        // The same tag serves for site and stage, so the beltway passes only if the object's
        // present info carries that tag, not when it was found through its type name.
        const auto beltway = fast_move_logic("beltway_ring", "beltway_ring");
        if (!beltway || !beltway->complete_stage)
            return false;
        // Only this kind opens the map. Any other object with the tag is focused instead.
        if (beltway->object->info().kind == "city_beltway_info") {
            show_beltways_map_dlg(nullptr);
        } else {
            close_modals_unless(after_complete);
            focus_on(*beltway->object);
        }
        return true;
    }
    if (scheme == "gsm")
        return static_cast<bool>(create_dialog(uber_telecom_map_dlg_name).do_modal());
    if (scheme == "states") {
        // The windows are closed before the clan window opens, since closing all of them
        // afterwards would take it away too.
        close_modals_unless(after_complete);
        return open_neighborhood();
    }
    if (scheme.empty())
        errlog("{} open scheme error: scheme is empty", log_prefix);
    else
        errlog("{} open scheme error: scheme \"{}\" is unknown", log_prefix, scheme);
    return false;
}

// Gives the room only if the player can leave for it: the id has to be inside the list, and the
// room must not be the current one. The value returned is a copy, because the list lives only in
// this call.
std::optional<room_description> feature_announce_dialog_utils::check_and_get_room_by_id(int room_id) const
{
    const std::vector<room_description> rooms = framework().rooms_api().get_rooms_info();
    // Ids count from 0 and are moved up by one in 64 bits, so that even the largest int does not
    // overflow. With 3 rooms, ids 0 to 2 pass, and -1 becomes 0 and is refused.
    const auto position = static_cast<std::int64_t>(room_id) + 1;
    if (position < 1 || position > count_of(rooms)) {
        errlog("{} go to room error: room id \"{}\" is invalid; rooms count = {}", log_prefix, room_id, rooms.size());
        return std::nullopt;
    }
    const room_description& room = rooms[static_cast<std::size_t>(position - 1)];
    if (room.state == vorn_room_state_current) {
        errlog("{} go to room error: room with id \"{}\" is empty or it's current", log_prefix, room_id);
        return std::nullopt;
    }
    return room;
}

// True means that a way was started or a window offered, not that the player has arrived. False
// leaves the caller free to try another room.
bool feature_announce_dialog_utils::goto_room(int room_id)
{
    const auto room = check_and_get_room_by_id(room_id);
    if (!room)
        return false;
    rooms_api_service& rooms = framework().rooms_api();
    switch (room->state) {
    case vorn_room_state_opened:
        // The window goes as the travel starts; the arrival finishes the feature's way in the new room.
        rooms.goto_room(
            room_id, 0, [self = shared_from_this()] { self->on_goto_start(); },
            [self = shared_from_this()] { self->on_goto_complete(); },
            [self = shared_from_this()] { self->on_goto_error(); }, false);
        break;
    case vorn_room_state_not_opened:
        // Opening a room is a way of its own: nothing of the feature follows it.
        on_goto_start();
        rooms.open_room(room_id, {}, {}, [self = shared_from_this()] { self->on_goto_error(); });
        break;
    // The service's own answer for an unsupported room counts as handled, so the result is still
    // true.
    case vorn_room_state_not_supported: rooms.open_unsupported_room(room->name); break;
    default: vorn_debug("{} room {} is in no state to go to", log_prefix, room_id); return false;
    }
    return true;
}

// Positions count from 1, so anything below means that no feature was chosen. The failure text
// only names the step in the log.
const announced_feature* feature_announce_dialog_utils::selected_feature(std::string_view failure) const
{
    if (m_selected_feature < 1) {
        errlog("{} {} error: selected feature is empty", log_prefix, failure);
        return nullptr;
    }
    const announced_feature* const* feature = element_at(m_features, m_selected_feature - 1);
    if (!feature) {
        errlog("{} {} error: features list is inactive", log_prefix, failure);
        return nullptr;
    }
    return *feature;
}

bool feature_announce_dialog_utils::goto_room_with_check_requires(int room_id)
{
    const announced_feature* feature = selected_feature("go to room");
    if (!feature)
        return false;
    // The way through an event is tried only for a feature with requirements whose room is still
    // closed. If the event offers no way, the usual goto_room below opens the room.
    if (!feature->get_requires().empty()) {
        const auto room = check_and_get_room_by_id(room_id);
        if (!room)
            return false;
        if (room->state == vorn_room_state_not_opened && goto_allowed_event_room(room_id))
            return true;
    }
    return goto_room(room_id);
}

bool feature_announce_dialog_utils::goto_allowed_event_room(int room_id)
{
    // A room that an event opens: the player gets there through the event's quest that is open now.
    const room_info* info = get_room_info(room_id);
    if (!info || info->get_open_by() != city_open_location_metod::city_open_location_during_event) {
        vorn_debug("{} room {} does not open during an event", log_prefix, room_id);
        return false;
    }
    // An id of 0 means that the room belongs to no event.
    const vorn_quest_id event_id = info->get_associated_event();
    if (event_id == 0) {
        vorn_debug("{} room {} has no associated event", log_prefix, room_id);
        return false;
    }
    // The quest and the event share this id, and both are needed: the quest tells whether the
    // event is running, the event gives its progress.
    const vorn_quest* quest = quests_processor().get_quest_by(event_id);
    const vorn_quest_event* event = quests_processor().get_event_by_id(event_id);
    if (!quest || !quest->is_active() || !event) {
        vorn_debug("{} event {} is not active", log_prefix, event_id);
        return false;
    }
    const std::vector<event_progress_item> progress = event_goals_controller(*event).get_event_progress();
    if (progress.empty()) {
        vorn_debug("{} event {} has no progress", log_prefix, event_id);
        return false;
    }
    for (const event_progress_item& item : progress)
        vorn_debug("{} event quest {} state {}", log_prefix, item.quest_id, static_cast<int>(item.state));
    // Only the first quest in the allowed state is considered. If it names no rooms, the event
    // offers no way.
    const auto allowed = std::ranges::find(progress, event_quest_allowed, &event_progress_item::state);
    if (allowed == progress.end() || allowed->get_rooms_to_jump().empty()) {
        vorn_debug("{} event {} has no allowed quest with rooms to jump", log_prefix, event_id);
        return false;
    }
    for (const int jump_room : allowed->get_rooms_to_jump()) {
        // Neither the closed target nor the room that the player is in can lead further: for
        // target 5, player in 2 and jump rooms 5, 2 and 7, room 7 is tried.
        if (jump_room == room_id || jump_room == game().room_id) {
            vorn_debug("{} jump room {} skipped", log_prefix, jump_room);
            continue;
        }
        vorn_debug("{} trying the jump room {} of quest {}", log_prefix, jump_room, allowed->quest_id);
        // The first room that accepts the travel ends the search. The selected feature stays the
        // same, so an arrival in an opened jump room is finished by on_goto_complete as for the
        // feature's own room.
        if (goto_room(jump_room))
            return true;
    }
    return false;
}

void feature_announce_dialog_utils::on_goto_start() const
{
    // The window may have been closed by the player before the travel starts. That is only logged,
    // and the travel goes on.
    if (m_window)
        m_window.delay_destroy_dialog();
    else
        conlog("{} go to room start warning: invalid dialog", log_prefix);
}

// Runs after the arrival, when the window is already on its way out, so the feature is taken from
// the stored selection.
void feature_announce_dialog_utils::on_goto_complete()
{
    const announced_feature* feature = selected_feature("go to room complete");
    if (!feature)
        return;
    // The requirements are checked again, because the search covers the field that is loaded now,
    // and a building unseen from the old room may stand in this one.
    const requires_result requirements = check_requires(&feature->get_requires());
    if (!requirements.is_requires_exist && requirements.required_object)
        focus_on(*requirements.required_object);
    else if (!feature->get_main_building_tags().empty())
        goto_object(&feature->get_main_building_tags(), true);
    // The scheme opens whichever branch was taken above, so it also follows a focus on an
    // unfinished building. The flag true leaves windows that appeared in the new room open.
    if (!feature->scheme.empty())
        open_scheme(feature->scheme, true);
}

void feature_announce_dialog_utils::on_goto_error() const
{
    framework().rooms_api().show_need_connect_message(false);
}

std::string feature_announce_dialog_utils::get_texture_name(std::string_view name)
{
    return ui_utils::get_device_texture_name(name);
}

bool feature_announce_dialog_utils::is_exist_neighborhood_manager()
{
    // The manager is fetched on first use and then kept. As long as there is none, each call asks
    // again.
    if (!m_neighborhood_manager)
        m_neighborhood_manager = neighborhood_utils::get_neighborhood_manager();
    return m_neighborhood_manager != nullptr;
}

/// The player's own clan, or the window that founds one.
bool feature_announce_dialog_utils::open_neighborhood()
{
    if (!is_exist_neighborhood_manager())
        return false;
    // A player with a clan goes to its window, and one without gets the window for a new clan,
    // which needs the manager passed to it.
    if (m_neighborhood_manager->has_own_neighborhood()) {
        show_ui_neighborhood(*m_neighborhood_manager);
        return true;
    }
    const window created = create_dialog(neighborhood::ui_neighborhood_create_dlg,
        neighborhood::ui_neighborhood_create_params{
            .m_param_dlg_edit_mode = false, .m_neighborhood_manager = m_neighborhood_manager});
    // A window that could not be made or shown is reported as a failure, which open_scheme passes
    // on.
    if (!created.do_modal()) {
        errlog("{} failed to create ui_neighborhood_create_dlg", log_prefix);
        return false;
    }
    return true;
}

void feature_announce_dialog_utils::debug_line(const std::string& line) const
{
    vrblog("general", "{}", line);
}

// Prints one feature in several lines when debug is on. Optional fields appear only if they are
// filled, so a missing line means an empty field.
void feature_announce_dialog_utils::print_feature(int position, const announced_feature* feature) const
{
    if (!debug)
        return;
    if (position < 1 || !feature) {
        vorn_debug("{} print feature error: 'i' or 'feature' is empty", log_prefix);
        return;
    }
    // Numbers are padded to two places, so 7 and 12 line up in the log.
    vorn_debug("{:>2}. {}:", position, feature->description_key);
    const auto line = [this](std::string_view text) { vorn_debug("    {}", text); };
    if (!feature->image_key.empty())
        line(fmt::format("image_key: '{}'", feature->image_key));
    line(fmt::format("level: {}", feature->level));
    line(fmt::format("room: {}", feature->room));
    if (!feature->show_require.empty())
        line(fmt::format("show_require: '{}'", feature->show_require));
    if (!feature->main_building_tags.empty())
        line(fmt::format("main_building_tags: {}", quoted_list(feature->main_building_tags, ", ")));
    if (!feature->scheme.empty())
        line(fmt::format("scheme: '{}'", feature->scheme));
    // The groups print as nested lists, for example [['a','b'],['c']], which reads as a or b, and
    // c.
    if (!feature->requires_groups.empty()) {
        std::vector<std::string> groups;
        for (const auto& group : feature->requires_groups)
            groups.push_back(quoted_list(group, ","));
        line(fmt::format("requires: [{}]", join(groups, ",")));
    }
    line(fmt::format("mobile_build: {}", feature->mobile_build));
}

} // namespace city::announcements
