/*
 * Plays the opening of a chest: the lid's frames, the sun behind it, and the rewards flying out
 * into one or two rows. show_reward notes where each picture will land, and
 * show_barn_update_animation later sends those pictures on from there, fades the chest out and
 * closes the window. Touch, close button and on_end_dialog all go through that method, so the
 * rewards fly off before the window goes. `m_animated` blocks all three while the opening or the
 * closing sequence runs.
 */
#include "neighborhood/chest_bank/dialogs/chest_bank_animation_open_dlg.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/resources.h"
#include "engine/platform/sound.h"
#include "engine/ui/animation.h"
#include "engine/ui/layouts.h"
#include "engine/ui/particles.h"
#include "engine/ui/window.h"
#include "ui_common/reward_info.h"

namespace city::chest_bank {
namespace {

constexpr std::string_view log_prefix = "[chest_bank_animation_open_dlg] ";
// Lid pictures are numbered from 1; the first is set in on_init_dialog, and the opening sequence
// steps through 2 to 10.
constexpr int cap_frames = 10;
// Seconds per lid picture, which makes 25 a second.
constexpr double frame_time = 0.04;
constexpr double reward_delay = 0.2;
constexpr double particles_duration = 0.5;

bool is_tablet()
{
    return framework().device().is_tablet;
}

vector2 centre_of(const widget& target)
{
    const rectangle rect = target.rect();
    return {rect.width / 2, rect.height / 2};
}

std::string target_tag_of(std::string_view type_name)
{
    if (type_name == "exp")
        return "exp_level";
    if (type_name == "coins")
        return "coins_button";
    if (type_name == "gold")
        return "bucks_button";
    return "";
}

} // namespace

void chest_bank_animation_open_dlg::on_init_dialog()
{
    // Checked before any content is loaded, since the window has nothing to show without rewards.
    if (chest_rewards.empty()) {
        errlog("{}error: chest_rewards is empty", log_prefix);
        return close();
    }
    load_content("chest_bank_animation_open_dlg");
    child("chest_body")
        .set_image_name(ui_utils::get_device_texture_name(fmt::format("chest_bank_body_{}", chest_level)));
    child("chest_cap")
        .set_image_name(ui_utils::get_device_texture_name(fmt::format("chest_bank_cap_{}_fr_1", chest_level)));
    child("close_button").set_action([this] { on_close_button_pressed(); });
    host().center_dialog();
    // Kept as a member because show_barn_update_animation reuses it for each reward and fills in
    // the rest there.
    m_params = {.close_window = false, .disable_dialog = false, .disable_button = false, .time_coef = 1.5};
    start_animation_open_chest();
}

void chest_bank_animation_open_dlg::animate(const widget& target, animator animation)
{
    // Each widget is stored once, however many animations it gets, so that the closing event can
    // cancel them all. An animation added without this method would not be cancelled there.
    if (std::ranges::find(m_transforms_store, target) == m_transforms_store.end())
        m_transforms_store.push_back(target);
    target.add_animator(std::move(animation));
}

void chest_bank_animation_open_dlg::start_animation_open_chest()
{
    using namespace animation;

    m_group = find_child("reward_widget");
    // `m_animated` is still false here, so without the group the window can be closed at once.
    if (!m_group) {
        errlog("{}can't find reward_widget", log_prefix);
        return;
    }
    m_group.show();
    framework().sound().play_sample("open_mine_chest");
    // Hidden until the fade below starts, because the sequence opens with a pause of 5 * 0.04 =
    // 0.2 seconds.
    m_group.set_alpha(0).set_anchor(centre_of(m_group));

    const double bounce = is_tablet() ? -30 : -10;
    animator opening = sequence({pause(5 * frame_time), group({alpha(0, 1, 0.1), translate({0, 300}, {0, 0}, 0.1)}),
        group({scale_height(1, 0.9, 0.1), translate({0, 0}, {0, bounce}, 0.1)}),
        group({scale_height(0.9, 1, 0.1), translate({0, bounce}, {0, 0}, 0.1)})});
    // Nine steps of 0.04 seconds, 0.36 in all. With the 0.2 pause and the three moves of 0.1, the
    // lid is fully open after 0.86 seconds, and the rewards start 0.08 later.
    for (int frame = 2; frame <= cap_frames; ++frame)
        opening.add(pause(frame_time)).add(event(guard([this, frame] {
            child("chest_cap")
                .set_image_name(
                    ui_utils::get_device_texture_name(fmt::format("chest_bank_cap_{}_fr_{}", chest_level, frame)));
        })));
    opening.add(event(guard([this] { start_sun(); })));
    opening.add(pause(2 * frame_time));
    opening.add(event(guard([this] {
        // One offset comes back per entry of `chest_rewards`, so `place` indexes both. The delay
        // counts single items instead: the third item starts 0.4 seconds after the first.
        const std::vector<vector2> offsets = get_position_reward_list(static_cast<int>(chest_rewards.size()));
        int running = 0;
        for (std::size_t place = 0; place < chest_rewards.size(); ++place)
            for (const auto& [type_name, quantity] : chest_rewards[place])
                show_reward(type_name, quantity, reward_delay * running++, offsets[place]);
    })));
    // Reached once the rewards are started, not once they have landed, so the player may dismiss
    // the window while some are still in flight.
    opening.add(event(guard([this] { m_animated = false; })));
    m_animated = true;
    animate(m_group, std::move(opening));
}

void chest_bank_animation_open_dlg::start_sun()
{
    using namespace animation;

    const widget sun = child("chest_sun");
    sun.show().set_alpha(0).set_scale(0).set_anchor(centre_of(sun));
    // The scale has no duration, so the sun is at full size at once and only fades in over half a
    // second. The rotation repeats until the closing event cancels it.
    animate(sun, group({scale(0, 1, 0), alpha(0, 1, 0.5), repeat({rotate(360, 0, 4)})}));
}

void chest_bank_animation_open_dlg::show_reward(
    std::string_view type_name, amount quantity, double delay, vector2 end_offset)
{
    using namespace animation;

    const widget image_template = m_group.find_child("reward_image");
    const object_info* info = find_reward_info(type_name);
    // A type without object info is skipped whole: it is neither drawn nor noted for the flight on
    // closing.
    if (!image_template || !info)
        return;
    image_template.show();
    const rectangle place = image_template.rect();
    const widget reward = framework().json_ui_manager().create_widget(m_group, "lumo_widget", place);
    reward.load_content("chest_bank_reward_widget");
    reward.set_rect(place);
    reward.child("reward_count_label").set_caption(fmt::format("x{}", quantity));
    const widget image = reward.child("anim_reward_image");
    image.set_texture_name(info->shop_image_path);
    // The number of rewards noted so far makes each tag unique, so the third picture's tag ends in
    // "_2". show_barn_update_animation finds the pictures by these tags.
    const std::string tag = fmt::format("{}_{}", image.tag(), m_reward_item_barn_animation.size());
    image.set_tag(tag);
    // Measured before the reward is shrunk and moved. Adding the offset therefore gives the
    // landing place: 200 on screen with an offset of -60 gives 140.
    const rectangle on_screen = image.screen_rect();
    m_reward_item_barn_animation.push_back(
        {.image = image, .tag = tag, .pos = {on_screen.x + end_offset.x, on_screen.y + end_offset.y}, .info = info});

    reward.set_alpha(0).set_scale(0.4).set_anchor(centre_of(reward));
    animate(reward,
        sequence({pause(delay),
            group({scale(0.4, 1, 0.2), alpha(0, 1, 0.1),
                sequence({event(guard([this, reward] { star_particle_animation(reward); })),
                    parabola_translate({0, 0}, end_offset, 0.3)})})}));
}

double chest_bank_animation_open_dlg::get_top_widget(std::string_view tag) const
{
    // The layout's marker widgets carry the measures: a line's height is the marker's y. A missing
    // marker gives 0.
    const widget marker = m_group.find_child(tag);
    return marker ? marker.rect().y : 0;
}

double chest_bank_animation_open_dlg::get_width_widget(std::string_view tag) const
{
    // Without the marker the width is 0, and all rewards of a line then land on the same spot.
    const widget marker = m_group.find_child(tag);
    return marker ? marker.rect().width : 0;
}

double chest_bank_animation_open_dlg::get_widget_offset(int count) const
{
    // An even line has no middle place, so its shift differs from that of an odd one; only the odd
    // shift depends on the device.
    if (count % 2 == 0)
        return 51;
    return is_tablet() ? -12 : 17;
}

std::vector<vector2> chest_bank_animation_open_dlg::get_position_reward_list(int count) const
{
    const double cell = get_width_widget("cell_width");
    std::vector<vector2> positions;
    const auto add_line = [&](int in_line, double y) {
        const double offset = get_widget_offset(in_line);
        // The halving is an integer division. With a cell of 100, three rewards on a phone land at
        // -83, 17 and 117, and four land at -149, -49, 51 and 151.
        for (int index = 0; index < in_line; ++index)
            positions.push_back({-(in_line / 2) * cell + offset + index * cell, y});
    };
    if (count <= 4) {
        add_line(count, get_top_widget("line_center"));
    } else {
        // The upper line takes the odd one: five rewards split into 3 and 2, seven into 4 and 3.
        add_line((count + 1) / 2, get_top_widget("line_top"));
        add_line(count / 2, get_top_widget("line_low"));
    }
    return positions;
}

void chest_bank_animation_open_dlg::star_particle_animation(const widget& target) const
{
    const std::string file_name = is_tablet() ? "chest_bank_star_particle_ipad.pex" : "chest_bank_star_particle.pex";
    const std::optional<bundle_stream> stream = framework().resources_mgr().open_file_from_bundle(file_name);
    const std::optional<std::string> text = stream ? stream->read_text_file_from_stream() : std::nullopt;
    const widget found = target.find_child("particle_soft_animation");
    // The stars are decoration: without the file, its text or the host widget, the reward still
    // flies, just without them.
    if (!found || !text)
        return;
    std::optional<particle_source_pex> source = particle_source_pex::create(*text);
    if (!source)
        return;
    particle_system_pex system(std::move(*source));
    // Set after parsing, so it replaces whatever duration the file gave.
    system.duration = particles_duration;
    system.emmiter.position = centre_of(target);
    const particle_host_widget host(found);
    const int entry = host.create_particle(system);
    host.add_animation(entry, system).play();
}

void chest_bank_animation_open_dlg::handle_touch(const touch_event& touch)
{
    // Any release closes the window, wherever it lands, but not while a sequence runs.
    if (m_animated || touch.action != touch_action_release)
        return;
    // True means the closing sequence is under way and will close the window itself, so it must
    // not be destroyed here.
    if (!show_barn_update_animation())
        host().delay_destroy_dialog();
}

void chest_bank_animation_open_dlg::on_close_button_pressed()
{
    if (m_animated)
        return;
    if (!show_barn_update_animation())
        host().end_dialog();
}

bool chest_bank_animation_open_dlg::on_end_dialog()
{
    if (m_animated)
        return false;
    // The end is refused while rewards still have to fly off; this very call starts their flight.
    return !show_barn_update_animation();
}

bool chest_bank_animation_open_dlg::show_barn_update_animation()
{
    using namespace animation;

    // True tells the caller to wait, either for a running animation or for the one started below.
    // False means that nothing is left to fly and the window may go.
    if (m_barn_animator.animation_started() || m_animated)
        return true;
    if (m_reward_item_barn_animation.empty())
        return false;
    // The pictures are found in one walk of the window, however many rewards there are.
    std::vector<std::string> tags;
    for (const reward_item& item : m_reward_item_barn_animation)
        tags.push_back(item.tag);
    // The result is used in parallel to the tags, so `images[index]` belongs to the reward at
    // `index`, and is null where no widget has the tag.
    const std::vector<widget> images = view().find_children(tags);
    for (std::size_t index = 0; index < m_reward_item_barn_animation.size(); ++index) {
        const reward_item& item = m_reward_item_barn_animation[index];
        // Only the last reward carries the callback, so it is not run once for each.
        if (index + 1 == m_reward_item_barn_animation.size())
            m_params.callback = barn_animation_callback;
        const widget& image = images[index];
        if (!image)
            continue;
        m_params.animation_type = animation_e::roll_out;
        m_params.target_tag = target_tag_of(item.info->type_name);
        // Only the size comes from the picture as it stands now. Its position is replaced by the
        // noted landing place, as the reward may still be moving.
        rectangle from = image.screen_rect();
        from.x = item.pos.x;
        from.y = item.pos.y;
        m_barn_animator.set_rewards_data({item.info->type_name}, {from});
        m_params.need_raise = true;
        m_barn_animator.show_barn_update_animation(m_params, view());
        image.hide();
    }
    // Emptied so that a later call finds nothing to fly and answers false, which lets the window
    // close.
    m_reward_item_barn_animation.clear();
    m_group.set_anchor(centre_of(m_group));
    // The group fades 0.3 seconds after the rewards leave and is gone at 0.8. `m_animated` has to
    // be cleared before close(), because on_end_dialog refuses while it is set.
    animate(m_group, sequence({pause(0.3), group({alpha(1, 0, 0.5), scale(1, 0, 0.5)}), event(guard([this] {
                                   m_animated = false;
                                   for (const widget& moved : m_transforms_store)
                                       moved.cancel_animation();
                                   close();
                               }))}));
    m_animated = true;
    return true;
}

void chest_bank_animation_open_dlg::barn_animation_callback()
{
    vrblog("chest_bank", "{}barn animation is complete", log_prefix);
}

} // namespace city::chest_bank
