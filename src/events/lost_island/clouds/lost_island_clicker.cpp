/*
 * Shows one cloud of the record as a bubble over a field object and turns a tap on it into a
 * "cloud_pick" command. The object's clicker state names the slot, a negative index meaning no
 * cloud, and the caption; the slot itself is read from the manager's record. The bubble fills
 * itself, plays its opening animation on the timer and accepts a pick once that has ended. When
 * the command completes, a callback finds the object again, clears its clicker state and shows the
 * rewards. The granting itself is done by the command, so this code displays rewards and does not
 * add them.
 */
#include "events/lost_island/clouds/lost_island_clicker.h"

#include "competitions/event_parts/leisure_rewards.h"
#include "core/city_utils.h"
#include "core/math_utils.h"
#include "core/ui_animations.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/lost_island/clouds_clicker.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/formats.h"
#include "engine/platform/networks.h"
#include "engine/platform/sound.h"
#include "engine/platform/statistics.h"
#include "engine/platform/strings.h"
#include "engine/scene/object_classes.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/windows.h"
#include "events/lost_island/clouds/clouds_commands.h"
#include "events/lost_island/clouds/clouds_state.h"
#include "events/lost_island/clouds/lost_island_clouds_scripting_manager.h"
#include "support/text.h"

namespace city::lost_island {
namespace {

constexpr double flight_size = 100;
/// The built-in captions, "cloud_river_valley_text_message1" to "...21", serve a room that names none.
constexpr std::int64_t built_in_caption_count = 21;

// Rewards of these types are shown as "+ count" popups over the object; the others fly off as
// pictures.
bool is_currency(std::string_view type_name)
{
    return type_name == "exp" || type_name == "coins" || type_name == "auto" || type_name == "gold" ||
        type_name == "population";
}

clouds_clicker_state* clicker_state_of(game_object& object)
{
    return object.facet<clouds_clicker_state>();
}

/// The slot of the object's cloud in the manager's record; null when the state has no such slot.
json_view slot_of(const json_value& clouds, std::int64_t index)
{
    const std::vector<json_view> slots = clouds["c"].elements();
    // The lower bound matters because -1 is the ordinary index of an object without a cloud.
    return index >= 0 && index < std::ssize(slots) ? slots[index] : json_view();
}

// An empty argument leaves its member as it is, so the cloud can be cleared without losing the
// caption, and a caption set without touching the cloud. The change ends with mark_changed, so
// writes to this state belong here.
void set_clicker(game_object& object, std::optional<std::int64_t> index, std::optional<std::int64_t> text_index)
{
    auto& clicker = *field().touch(object).facet<clouds_clicker_state>();
    if (index)
        clicker.cloud_index = *index;
    if (text_index)
        clicker.cloud_text_index = *text_index;
    field().mark_changed(object.id());
}

} // namespace

std::vector<std::pair<std::int64_t, amount>> split_rewards(std::string_view text)
{
    std::vector<std::pair<std::int64_t, amount>> items;
    for (const std::string& piece : split_keeping_empty(text, ',')) {
        const std::vector<std::string> parts = split_keeping_empty(piece, ':');
        const std::optional<std::int64_t> type_id = parts.size() >= 2 ? to_integer(parts[0]) : std::nullopt;
        const std::optional<std::int64_t> count = parts.size() >= 2 ? to_integer(parts[1]) : std::nullopt;
        // A malformed piece is skipped, since this list is for display; the pick command refuses
        // the whole reward for one. "12:3,x,7:1" gives (12, 3) and (7, 1).
        if (type_id && count)
            items.emplace_back(*type_id, *count);
    }
    return items;
}

vorn_action lost_island_clicker::get_default_action(vorn_action_params* /*params*/)
{
    // The object offers no action of its own: the pick starts from the button in its bubble.
    return action_non;
}

std::string lost_island_clicker::get_status_image_path_impl(int /*subobject*/)
{
    const clouds_clicker_state* clicker = native().facet<clouds_clicker_state>();
    if (!clicker || clicker->cloud_index < 0)
        return "";
    std::string texture = ui_utils::get_device_texture_name("lost_island_clicker_bubble");
    if (framework().device().hdpi)
        texture += "@2x";
    return texture;
}

bool lost_island_clicker::fill_bubble_content_me(bubble_descriptor& bubble)
{
    const clouds_clicker_state* clicker = native().facet<clouds_clicker_state>();
    // Without a cloud the descriptor stays as it came, and the answer is still true.
    if (clicker && clicker->cloud_index >= 0) {
        bubble.use_offset = true;
        bubble.offset = info().facet<clouds_clicker_info>().bubble_offset;
        bubble.lua_script_name = std::string(clicker_bubble_name);
    }
    return true;
}

callback lost_island_clicker::get_cloud_click_succes_callback(std::optional<std::string> rewards)
{
    // The command completes later, when the object may be gone or replaced, so the callback keeps
    // its id and looks it up again instead of holding `this`. The rewards are carried along
    // because the pick empties the slot that named them.
    return [id = native().id(), rewards = std::move(rewards)] {
        game_object* object = find_object(id);
        if (auto* clicker = object ? dynamic_cast<lost_island_clicker*>(&object->scripting_object()) : nullptr)
            clicker->on_cloud_click_succes_callback(rewards);
    };
}

void lost_island_clicker::on_cloud_click_succes_callback(const std::optional<std::string>& rewards)
{
    game_object& object = native();
    // This comes before the test for rewards, as a cloud without any must vanish too. Index -1
    // takes the bubble away, and caption 0 makes the next cloud draw a new one.
    set_clicker(object, -1, 0);
    if (!rewards)
        return;
    const vector2 screen = framework().scene_view().world_to_screen(object.get_bubble_pos());
    const rectangle start{screen.x, screen.y, flight_size, flight_size};

    std::vector<ui_utils::custom_tooltip> tooltips;
    std::vector<std::string> to_storage;
    std::vector<std::string> to_competition;
    std::string competition_tag;
    // Sorts each reward by how it is shown. Currency is tested first, so it never reaches the test
    // for a competition tag. What has such a tag is passed on by its picture, and the rest by type
    // name.
    for (const auto& [type_id, count] : split_rewards(*rewards)) {
        const object_info* reward =
            framework().object_factory().get_object_info_by_type_id(static_cast<object_type_id>(type_id));
        // An unknown type costs its own display alone; the remaining rewards are still shown.
        if (!reward) {
            errlog("[ lost_island_clicker ] can't get object info by id {}", type_id);
            continue;
        }
        if (is_currency(reward->type_name)) {
            tooltips.push_back(
                {"+ " + framework().formats().format_digit_grouping(count), reward->shop_image_path + "_popup"});
        } else if (std::string tag = city_utils::construct_target_tag(reward); !tag.empty()) {
            to_competition.push_back(reward->shop_image_path);
            competition_tag = std::move(tag);
        } else {
            to_storage.push_back(reward->type_name);
        }
    }
    if (!tooltips.empty()) {
        object.set_tooltips({});
        ui_utils::drop_custom_tooltips(tooltips, screen);
    }
    event_parts::fly_event_rewards(start, to_storage, to_competition, competition_tag);
}

// Loads the layout, wires the button and previews the cloud's first reward. The content must be
// loaded before its children are looked up and before its size is measured.
void lost_island_clicker_bubble::set_content()
{
    load_content(framework().device().hdpi ? "lost_island_clicker_bubble_hdpi" : "lost_island_clicker_bubble");
    game_object* object = get_object();
    if (!object) {
        errlog("[lost_island_clicker_bubble] error: object is nil");
        return hide_bubble();
    }
    child("cloud_button").set_action([this] { on_tap(); });
    child("caption").set_caption(get_cloude_text(object));

    const rectangle area = view().rect();
    // The animation starts as a square, as wide as the bubble is high, and opens to the full
    // width.
    m_begin_width = area.height;
    m_end_width = area.width;

    std::string reward_text;
    const lost_island_clouds_scripting_manager* manager = get_clouds_manager();
    const json_value* clouds = manager ? manager->get_clouds_var() : nullptr;
    const std::int64_t index = clicker_state_of(*object)->cloud_index;
    // Without a record the text stays empty, and the bubble opens with its caption but no reward.
    if (clouds && (*clouds)["c"]) {
        const json_view slot = slot_of(*clouds, index);
        // A null slot inside the list is passed over quietly; an index past its end is logged.
        if (!slot && index >= std::ssize((*clouds)["c"].elements()))
            errlog("[lost_island_clicker_bubble] There is no cloud with cloud_index == {}", index);
        reward_text = text_of(slot["r"]);
    }
    const auto items = split_rewards(reward_text);
    // The bubble has room for the first reward; the others are seen once the cloud is picked.
    if (!items.empty()) {
        const object_info* first =
            framework().object_factory().get_object_info_by_type_id(static_cast<object_type_id>(items.front().first));
        if (first) {
            const widget reward = child("reward").show();
            reward.child("icon").set_texture_name(first->shop_image_path);
            reward.child("quantity").set_caption(fmt::format("x{}", items.front().second));
            // Widens the target so that the reward fits beside the caption. For a layout 300 wide
            // and 80 high with a reward 60 wide, the bubble opens from 80 to 360.
            m_end_width += reward.rect().width;
        }
    }
    framework().sound().play_sample("lost_island_clicker_bubble_cloud_open");
    // The event's name tells whether the cloud held a readable reward: "1" if so, "0" if not.
    framework().statistics().send_custom_event(framework().networks().get_user_id(), items.empty() ? "0" : "1",
        {{"user_level", game().level}, {"subtype1", "click_bubble"}, {"value", 1}});
}

void lost_island_clicker_bubble::on_timer(millis tick)
{
    // The first tick has no earlier one to measure from and counts as a step of 0, so the
    // animation starts at its beginning. Ticks are in milliseconds, steps in seconds.
    const double step = m_last_tick ? static_cast<double>(tick - *m_last_tick) / 1000.0 : 0;
    m_last_tick = tick;
    if (m_playing)
        update_animation(step);
}

void lost_island_clicker_bubble::update_animation(double step)
{
    m_time += step;
    // The time is cut to the duration so that the last frame lands exactly on the final width and
    // full opacity, however late the tick comes.
    if (m_time > duration) {
        m_time = duration;
        m_playing = false;
    }
    const double height = view().rect().height;
    const double width = math_utils::ease_in_out(m_end_width, m_begin_width, m_time / duration);
    child("background").set_rect({0, 0, width, height});
    // Stays 0 until the last fade_duration seconds, then rises to 1. If the duration were 1 and
    // the fade 0.25, a time of 0.875 would give 0.5. The question mark fades out at the same rate
    // as the reward and caption fade in.
    const double fade = std::max(0.0, (m_time - (duration - fade_duration)) / fade_duration);
    child("reward").set_alpha(fade);
    child("caption").set_alpha(fade);
    child("question").set_alpha(1 - fade);
    // While the animation runs only the background grows; the view takes the new width once, at
    // the end.
    if (!m_playing)
        view().set_width(width);
}

// The bubble closes and the object is deselected even when the pick was turned down, as during the
// animation.
void lost_island_clicker_bubble::on_tap()
{
    do_cloud_pick(get_object());
    hide_bubble();
    framework().scene_view().reset_selected_object();
}

// Checks what the command needs, then schedules it. The clicker state is not cleared on sending
// but by the completion callback, so after a failed command the object still shows its cloud.
void lost_island_clicker_bubble::do_cloud_pick(game_object* object)
{
    const lost_island_clouds_scripting_manager* manager = get_clouds_manager();
    const json_value* clouds = manager ? manager->get_clouds_var() : nullptr;
    if (!clouds)
        return errlog("[lost_island_clicker_bubble] error: clouds_var is nil");
    if (!object)
        return errlog("[lost_island_clicker_bubble] error: object is nil");
    if (m_playing)
        return conlog("[lost_island_clicker_bubble] skip cloud_click, animation is running");

    const clouds_clicker_state& clicker = *clicker_state_of(*object);
    const std::string version = clouds_version(clouds->view());
    if (version.empty())
        return errlog("[lost_island_clicker_bubble] error: the clouds state has no version");
    if (clicker.cloud_index < 0)
        return;
    const json_view slot = slot_of(*clouds, clicker.cloud_index);
    // A picked slot is left as an empty object. An object that still points at one is detached
    // from it here, and its caption number is kept.
    if (!slot || (slot.is_object() && slot.members().empty())) {
        errlog("[lost_island_clicker_bubble] error: there is no cloud {} in the clouds state", clicker.cloud_index);
        return set_clicker(*object, -1, std::nullopt);
    }
    // Null, unlike empty text, tells the callback that there is nothing to show.
    const std::optional<std::string> rewards = slot["r"] ? std::optional(text_of(slot["r"])) : std::nullopt;
    auto& script = dynamic_cast<lost_island_clicker&>(object->scripting_object());
    // Two versions go along: the one in force, which the command compares with the record, and the
    // one that the cloud was made under, which it compares with the slot's `v`. So a cloud made
    // under an earlier configuration can still be picked.
    vorn_scriptable_command command = create_cloud_pick_cmd(clicker.cloud_index, version, clicker.cloud_ver);
    // Both callbacks must be attached before the command is moved into the queue.
    command.append_complete_callback(script.get_cloud_click_succes_callback(rewards));
    command.append_error_callback([] { errlog("[lost_island_clicker_bubble] cloud_pick failed"); });
    framework().sound().play_sample("lost_island_clicker_bubble_cloud_click");
    framework().cmd_processor().schedule(std::move(command), 0);
}

// The caption is drawn at random once and its number stored on the object, so the same cloud shows
// the same text each time its bubble opens.
std::string lost_island_clicker_bubble::get_cloude_text(game_object* object)
{
    if (!object)
        return "";
    const lost_island_clouds_scripting_manager* manager = get_clouds_manager();
    const std::vector<std::string> messages =
        manager ? manager->get_cloud_messages().value_or(std::vector<std::string>{}) : std::vector<std::string>{};
    const std::int64_t count = messages.empty() ? built_in_caption_count : std::ssize(messages);
    std::int64_t index = clicker_state_of(*object)->cloud_text_index;
    // Numbers start at 1; 0 or less means that no caption has been drawn yet.
    if (index <= 0) {
        index = framework().cmd_processor().get_objects_checks().random_integer(1, count);
        set_clicker(*object, std::nullopt, index);
    }
    // Number 2 reads messages[1]. When the room names no captions, or fewer than a number stored
    // before, the built-in caption of that number is used: 5 gives
    // "cloud_river_valley_text_message5".
    if (std::ssize(messages) >= index)
        return get_client_string(messages[index - 1]);
    return get_client_string(fmt::format("cloud_river_valley_text_message{}", index));
}

void register_lost_island_clicker(engine& host)
{
    host.object_classes().add_class<lost_island_clicker>(clicker_class_name);
    // The bubble must be registered under the same name that fill_bubble_content_me puts into the
    // descriptor.
    host.modules().add<lost_island_clicker_bubble>(clicker_bubble_name);
}

} // namespace city::lost_island
