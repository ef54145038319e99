/*
 * Keeps the seasonal tree's drawings and status icon in step with its stage quests, and fills the
 * bubble that opens over it. Notifications drive the object: they lead to change_textures,
 * update_status or both. The tree and the bubble each hold a christmas_tree_manager of their own;
 * the tree's exists from on_create to on_destroy, while the bubble's is initialised each time its
 * content is set.
 */
#include "events/workshops/new_year_2020_christmas_tree.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/object_info.h"
#include "engine/platform/device.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/quests/quest.h"
#include "engine/scene/object_classes.h"
#include "engine/ui/dialog.h"
#include "events/new_year_2019/new_year_2019_manager.h"
#include "events/new_year_2019/new_year_2019_utils.h"
#include "support/text.h"

namespace city::new_year {
namespace {

constexpr event_name quests_ready_completed{"quests_provider_id", "quests_ready_completed"};
constexpr std::string_view status_texture = "christmas_tree_status_image";
constexpr std::array subitem_postfixes = {"select", "bg", "anim1", "anim2", "anim3", "anim4", "anim5"};
constexpr std::string_view rewards_dialog = "ui_christmas_tree_rewards_dlg";

} // namespace

void new_year_2020_christmas_tree_object::on_create()
{
    // The manager has to exist before on_added_on_field, which uses it without a check.
    m_manager.emplace();
    add_notification_listener();
}

void new_year_2020_christmas_tree_object::on_added_on_field()
{
    // The manager is initialised before update_status asks it about rewards not yet taken.
    m_manager->init(&native());
    change_textures();
    update_status();
}

void new_year_2020_christmas_tree_object::on_destroy()
{
    m_manager.reset();
}

std::string new_year_2020_christmas_tree_object::get_image_path()
{
    // Asking for the picture also makes sure that the object listens; the flag in
    // add_notification_listener makes repeated calls harmless.
    add_notification_listener();
    return get_texture_name_by_progress_index(current_stage());
}

bool new_year_2020_christmas_tree_object::fill_bubble_content_me(bubble_descriptor& bubble)
{
    // The name must match the one under which the bubble is registered at the end of the file.
    bubble.lua_script_name = std::string(new_year_2020_christmas_tree_bubble::name);
    return true;
}

// A changed country room touches only the drawings, a completed ready quest only the status icon,
// and quests becoming available both, since stage count and rewards both depend on them.
void new_year_2020_christmas_tree_object::on_notification_received(const notification& event)
{
    if (event.is(events::country_room_changed)) {
        change_textures();
    } else if (event.is(events::quests_ready)) {
        change_textures();
        update_status();
    } else if (event.is(quests_ready_completed)) {
        update_status();
    }
}

void new_year_2020_christmas_tree_object::change_textures()
{
    reload_textures();
    update_buildsite_textures();
}

void new_year_2020_christmas_tree_object::update_buildsite_textures()
{
    const int reached = get_current_stage();
    const int levels = static_cast<int>(get_stages_achievements().size());
    // Level 0 stands for no stage reached, so there is one more level than there are stages. With
    // 4 stages and 2 reached, levels 0 to 4 are visited, and only names such as "level2_bg" are
    // switched on.
    for (int level = 0; level <= levels; ++level)
        for (const char* postfix : subitem_postfixes)
            set_drawing_enabled(fmt::format("level{}_{}", level, postfix), level == reached);
}

void new_year_2020_christmas_tree_object::add_notification_listener()
{
    if (m_listener)
        return;
    m_listener = true;
    listen_to_notifications();
    conlog("[add_notification_listener] for object: {}", id());
}

void new_year_2020_christmas_tree_object::update_status()
{
    // The manager may be absent, as after on_destroy, and then no icon is shown. The path is set
    // before the refresh below because get_status_image_path_impl returns this field.
    m_status_image = m_manager && m_manager->is_exists_not_taken_reward() ? hdpi_texture_name(status_texture) : "";
    native().update_stanby_status_image();
}

int new_year_2020_christmas_tree_object::get_current_stage() const
{
    const auto stages = get_stages_achievements();
    // Counts the reached stages without regard to their order: with the first and third of three
    // ready, the result is 2.
    return static_cast<int>(
        std::ranges::count_if(stages, [](const vorn_quest* stage) { return stage->quest_ready || stage->completed; }));
}

void new_year_2020_christmas_tree_bubble::set_content()
{
    load_content(name);
    const game_object* object = get_object();
    if (!object)
        return;
    child("caption").set_caption(object->info().stage_name());
    // The progress and reward figures below come from this manager, so a failed initialisation
    // leaves the bubble with its caption alone.
    if (!m_manager.init(object)) {
        conlog("[ set_content ] skip, cause can't initialize christmas tree manager");
        return;
    }
    set_progress();
    if (const widget rewards = view().find_child("show_reward_button"))
        rewards.set_action([] { show_reward(); });

    const int waiting = m_manager.get_not_taken_reward_count();
    // With no reward waiting the counter is hidden, although the label is still given "0".
    if (const widget counter = view().find_child("red_counter"))
        counter.set_visible(waiting > 0);
    if (const widget label = view().find_child("red_label"))
        label.set_caption(std::to_string(waiting));

    const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    if (!manager)
        return;
    if (const widget image = view().find_child("christmas_tree_image"))
        image.set_texture_name(ui_utils::get_texture_name(manager->get_christmas_tree_bubble_icon()));
}

// Shows the points against the next stage's threshold. With a threshold of 50, 30 points read as
// "30/50" under the default text and 50 points as "50/50"; only from 51 on does the label give the
// points alone.
void new_year_2020_christmas_tree_bubble::set_progress() const
{
    const amount next = m_manager.get_next_stage_point();
    const amount points = m_manager.get_current_point();
    if (const widget bar = view().find_child("progress_bar"))
        bar.set_range(0, static_cast<double>(next)).set_pos(static_cast<double>(points));
    if (const widget stage = view().find_child("christmas_tree_stage_label"))
        stage.set_caption(std::to_string(m_manager.get_current_stage()));
    const widget label = view().find_child("progress_label");
    if (!label)
        return;
    const format_service& numbers = framework().formats();
    if (points > next) {
        label.set_caption(numbers.format_digit_compact(points, false, true));
        return;
    }
    // The translated text holds both placeholders, so a translation can place the two numbers as
    // its language needs.
    label.set_caption(replace_all(replace_all(tr("*CityChristmasTreeProgressLabel", "{value1}/{value2}"), "{value1}",
                                      numbers.format_digit_compact(points, false, true)),
        "{value2}", numbers.format_digit_compact(next, false, true)));
}

void new_year_2020_christmas_tree_bubble::show_reward()
{
    create_dialog(rewards_dialog).do_modal();
}

void register_new_year_2020_christmas_tree(engine& host)
{
    host.object_classes().add_class<new_year_2020_christmas_tree_object>(
        new_year_2020_christmas_tree_object::class_name);
    host.modules().add<new_year_2020_christmas_tree_bubble>(new_year_2020_christmas_tree_bubble::name);
}

} // namespace city::new_year
