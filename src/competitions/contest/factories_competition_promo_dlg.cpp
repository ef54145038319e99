/*
 * Offers the contest's main building for coins and counts the contest's time down while the offer
 * is open. The opening step resolves the quest and the building, and closes the window when either
 * is missing or the building already stands on the field; the timer and the buy button rely on
 * what it has settled. A purchase is first tried as a dry run and then handed to the scene for
 * placing.
 */
#include "competitions/contest/factories_competition_promo_dlg.h"

#include "competitions/contest/buildings_page.h"
#include "competitions/contest/contest_utils.h"
#include "competitions/event_parts/promo_person.h"
#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/commands/command.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"

namespace city::competitions::contest {
namespace {

constexpr prefixed_error log_error{"[factories_competition_promo_dlg] "};

} // namespace

std::int64_t factories_competition_promo_dlg::remaining_time() const
{
    return get_competition_remaining_time(m_competition_quest);
}

void factories_competition_promo_dlg::on_init_dialog()
{
    if (!event_id) {
        log_error("error: event_id is nil");
        return close();
    }
    // The main building found through the quest replaces the name given by the caller; the
    // caller's name stays in use when none is found.
    m_competition_quest = find_competition_quest(*event_id);
    if (auto main_building = find_main_building_type(m_competition_quest))
        building_type_name = std::move(main_building);
    if (!building_type_name || building_type_name->empty()) {
        log_error("error: building_type_name is empty");
        return close();
    }
    const object_info* building = framework().object_factory().get_object_info_by_type_name(*building_type_name);
    if (!building) {
        log_error("error: object_info is nil for {}", *building_type_name);
        return close();
    }
    if (is_on_field(*building_type_name)) {
        log_error("error: object {} already exists on field", *building_type_name);
        return close();
    }
    // Without the quest there are no texts to show.
    if (!m_competition_quest)
        return close();

    // The content is loaded after the last check, so a refused window fills in nothing, and before
    // the first find_child, which needs the widgets that the content brings.
    host().set_theme_flags(theme_flag_close);
    load_content(contest_promo_dlg_name);
    host().center_dialog();

    find_child("title_label").set_caption(get_client_string(m_competition_quest->internal_name + "_promo_title"));
    find_child("description_label").set_caption(get_client_string(m_competition_quest->internal_name + "_promo_text"));
    find_child("timer_label").set_time(static_cast<double>(remaining_time()));
    event_parts::show_promo_person(view(), m_competition_quest->person);
    find_child("buy_button").set_action([this] { on_buy(); });
    ui_utils::set_picture(find_child("reward_image"), building->shop_image_path);
    // The type name is copied into the action, so the info button does not reach back into the
    // dialog as the buy button does through this.
    find_child("info_button").set_action([type = *building_type_name] {
        framework().dialogs().show_object_info_msgbox(type);
    });
    // The fields passed to replace_fields hold the price alone; the coin texture goes to
    // set_label_data separately.
    find_child("buy_button_label")
        .set_label_data({ui_utils::get_device_texture_name("price_coin_icon")},
            replace_fields(tr("*CityFactoriesCompetitionBuyForLabel", "Buy for {coins_icon} {value}"),
                {{"value", framework().formats().format_digit_grouping(building->cost_buy_game)}}));
}

void factories_competition_promo_dlg::on_timer(millis tick)
{
    if (!m_refresh.is_due(tick))
        return;
    const std::int64_t remaining = remaining_time();
    // A contest that is over ends the window only past its end: at 0 it stays.
    if (remaining < 0)
        return close();
    find_child("timer_label").set_time(static_cast<double>(remaining));
}

void factories_competition_promo_dlg::on_buy()
{
    // The building is looked up again by name, as the dialog keeps no pointer to it from the
    // opening.
    const object_info* building = framework().object_factory().get_object_info_by_type_name(*building_type_name);
    if (!building)
        return;
    // The purchase's rules say whether the residence is sold now.
    const rule_verdict verdict = framework().cmd_processor().dry_run(contest_purchase(*building));
    // Lack of coins is the one refusal the player is told about; after any other the window simply
    // stays as it is.
    if (verdict.is_refused_as(refusal_kind::money_short)) {
        log_error("Not enough coins");
        framework().dialogs().show_show_not_enough_bucks_dialog(shop_result_need_more_coins);
        return;
    }
    if (!verdict)
        return;
    // The modal windows close when the scene reports success for the purchase at the centre of the
    // view; otherwise the offer stays open.
    scene_view_service& scene = framework().scene_view();
    if (scene.on_object_purchased(*building_type_name, scene.get_field_view_center(), 0))
        framework().windows().close_all_modals();
}

} // namespace city::competitions::contest
