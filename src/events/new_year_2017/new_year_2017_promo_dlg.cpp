/*
 * Builds a modal announcement with a countdown to the end of an event's quest and a button into
 * the event's room. The registered opener writes the command's arguments into the window, and
 * on_init_dialog() then resolves the quest and the room or closes the window. From there
 * on_timer() compares the quest's end with server time and closes the window when nothing is left.
 * The button closes the modals and enters the room, where on_complete_goto_room_action() aims the
 * camera.
 */
#include "events/new_year_2017/new_year_2017_promo_dlg.h"

#include "core/city_utils.h"
#include "core/ui_utils.h"
#include "engine/competitions/competition_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/map/map_field.h"
#include "engine/model/game.h"
#include "engine/model/rooms.h"
#include "engine/model/rooms_api.h"
#include "engine/module.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/platform/strings.h"
#include "engine/quests/promo_params.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::new_year_2017 {
namespace {

constexpr std::string_view dlg_name = "new_year_2017_promo_dlg";
constexpr int snowville_room_id = 104;
constexpr std::string_view snowville_tree_tag = "ny2018_christmas_tree";

// The shift is for phones only. The caption stays narrower than its bevel by the inset: 320 - 15 =
// 305 on a tablet, 320 - 8 = 312 on a phone.
constexpr double title_shift = -25;
constexpr double title_width = 320;
constexpr double tablet_caption_inset = 15;
constexpr double phone_caption_inset = 8;

void focus_found(std::string_view buildsite_tag, std::string_view stage_tag)
{
    if (const auto found = city_utils::fast_move_logic(buildsite_tag, stage_tag))
        framework().scene_view().focus_on_object(found->game_object, true);
}

} // namespace

// Seconds to the quest's end, cut off at 0: an end at 1000 gives 60 at server time 940 and 0 at
// 1005. It is also 0 while no quest is set, so on_timer() tests m_quest before it takes 0 for the
// end.
std::int64_t new_year_2017_promo_dlg::remaining_time() const
{
    if (!m_quest)
        return 0;
    const std::int64_t left = m_quest->end_date_time - game().get_server_time_sec();
    return left > 0 ? left : 0;
}

dialog_init_arg new_year_2017_promo_dlg::get_dialog_init_arg()
{
    return {.title_args_bevel_width = framework().device().is_tablet ? 340 : 245};
}

void new_year_2017_promo_dlg::on_init_dialog()
{
    if (event_id && !game().is_own_field()) {
        errlog("[{}] error: not on the player's own field", dlg_name);
        return close();
    }
    const auto promo = competitions::event_parts::find_promo_event(event_id, dlg_name);
    if (!promo)
        return close();
    m_quest = promo->quest;
    room_id = promo->room_id;

    host().set_theme_flags(theme_flag_close);
    load_content(dlg_name);
    host().center_dialog();

    const competition_info* competition = competition_manager().get_competition(*event_id);
    const std::int64_t time_left = competition && competition->quest_event_base ? remaining_time() : 0;
    find_child("goto_button").set_action([this] { on_goto_room_action(); });
    // An empty client string leaves the layout's own text in place.
    if (const std::string text = get_client_string("snowville_promo_text"); !text.empty())
        find_child("description_label").set_caption(text);
    find_child("anons_timer_label").set_time(static_cast<double>(time_left));
    if (const std::string title = get_client_string("snowville_promo_title");
        !title.empty() && !host().caption().empty())
        host().set_caption(title);
    ui_utils::set_picture(find_child("bg_image"), ui_utils::get_texture_name("new_year_2017_promo_dlg_bg"));
    // Dropped only once the content is in place, so the early closes above leave the event's
    // show_promo_window entry standing.
    framework().preferences().remove_dictionary(std::to_string(*event_id), "show_promo_window");
}

void new_year_2017_promo_dlg::on_post_init_dialog()
{
    const device_info& device = framework().device();
    const widget caption = find_child("dialog_title_caption");
    const widget bevel = find_child("dialog_title_bevel");
    // A tablet only narrows what is too wide, while a phone moves and resizes both widgets
    // whatever their width. Any other device keeps the layout as loaded.
    if (device.is_tablet) {
        if (caption.rect().width > title_width - tablet_caption_inset)
            caption.set_width(title_width - tablet_caption_inset).set_text_adjust_font_size(true);
        if (bevel.rect().width > title_width)
            bevel.set_width(title_width);
    } else if (device.is_phone) {
        caption.move_by({title_shift, 0}).set_width(title_width - phone_caption_inset).set_text_adjust_font_size(true);
        bevel.move_by({title_shift, 0}).set_width(title_width);
    }
}

void new_year_2017_promo_dlg::on_timer(millis tick)
{
    if (!m_quest || !m_refresh.is_due(tick))
        return;
    const std::int64_t remaining = remaining_time();
    if (remaining == 0)
        return close();
    find_child("anons_timer_label").set_time(static_cast<double>(remaining));
}

void new_year_2017_promo_dlg::on_goto_room_action() const
{
    conlog("[new_year_2017_promo_dlg] go to room {}", room_id.value_or(0));
    // The number is copied so that the arrival callback needs no this: close_all_modals() closes
    // this window before the room is entered.
    const int room = room_id.value_or(0);
    framework().windows().close_all_modals();
    get_map_field().get_room_zone_provider().enter_room(
        room, 0, false, {}, [room] { on_complete_goto_room_action(room); },
        [] { framework().rooms_api().show_need_connect_message(false); });
}

void on_complete_goto_room_action(int room_id)
{
    const room_info* room = get_room_info(room_id);
    if (!room)
        return;
    if (game().get_country_owner() != vorn_country_owner_me && room_id == snowville_room_id)
        return focus_found(snowville_tree_tag, "");
    city_utils::focus_room_object(room_id, true);
}

void register_new_year_2017_promo(engine& host)
{
    host.modules().add<new_year_2017_promo_dlg>(dlg_name);
    host.dialogs().add_opener(
        dlg_name, {id_key("event_id"), number_key("room_id")}, [](const command_params& arguments) {
            // The arguments go in before do_modal() because on_init_dialog() works from event_id.
            // A missing room_id leaves the parameter untouched.
            const window promo = create_dialog(dlg_name);
            if (auto* params = promo.scripting_object<new_year_2017_promo_params>()) {
                params->event_id = arguments.find_integer("event_id");
                if (const auto room = arguments.find_integer("room_id"))
                    params->room_id = static_cast<int>(*room);
            }
            promo.do_modal();
        });
}

} // namespace city::new_year_2017
