/*
 * Turns presses of the + and − buttons into oil moved between a source's current and choosen
 * counts. A press notes the source and a cap for the step size, update then moves a portion
 * whenever the repeat delay has passed, and a release ends the hold. While the tutorial leads, no
 * hold starts: releasing + adds one fixed portion and − moves nothing. A move changes the source's
 * counts and the page's common total together, and only then redraws labels, the storage preview
 * and the button images from the new numbers.
 */
#include "industry/petroleum/oil_choice_buttons.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_object.h"
#include "engine/model/rooms_api.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/quests/tutorial.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"
#include "industry/petroleum/petroleum_api.h"
#include "ui_common/hold_step.h"

namespace city::industry {
namespace {

/// What one tap of + adds while the tutorial leads the player.
constexpr amount tutorial_portion = 9;
constexpr double dimmed_alpha = 0.7;
constexpr std::string_view warehouse_source = "oil_res";
constexpr std::string_view reserve_source = "drill_oil_res";
constexpr std::string_view go_to_key = "*CityOilGoTo";

game_object* find_by_tag(std::string_view tag)
{
    return quests_processor().find_object_on_field_by_quest_tag(tag);
}

void show_attention(std::string text, callback on_button, std::string button_text)
{
    framework().dialogs().show_msgbox_ex_dlg(
        tr("*CityOilAttention", "Attention"), std::move(text), "", std::move(on_button), std::move(button_text));
}

void show_go_to(std::string text, const game_object& target)
{
    // The button's callback keeps the id instead of the reference, because the object may be gone
    // by the time the player presses it. In that case the press does nothing.
    const object_id id = target.id();
    show_attention(
        std::move(text),
        [id] {
            if (const game_object* object = find_object(id))
                focus_object(*object);
        },
        std::string(go_to_key));
}

void goto_main_to_mining_warehouse_action_complete()
{
    // Runs as the completion callback of the room change, so the buildsite is looked up only then
    // and not when the player presses the button.
    if (const game_object* warehouse = find_by_tag("mining_warehouse_buildsite"))
        framework().scene_view().focus_on_object(*warehouse, true);
}

void travel_to_warehouse()
{
    framework().windows().close_all_modals();
    framework().rooms_api().goto_room(
        vorn_city_mining_industry_room_id, 0, {}, goto_main_to_mining_warehouse_action_complete, {}, false);
}

/// Why the reserve is empty: the drilling station fills it, faster once improved. Without the buildings to lead to,
/// nothing is said.
void explain_empty_reserve()
{
    const game_object* drilling = find_by_tag("drilling_station");
    if (!drilling)
        return;
    // A drilling station that can still turn into something gets the advice to improve it and is
    // itself the target. One with nothing further to produce leads to the reserve terminal
    // instead.
    if (!drilling->info().produce.empty())
        return show_go_to(
            tr("*CityOilEndedNotImproveDrillingStation",
                "Petroleum ended in reserve terminal. Improve drilling station for speed up oil production"),
            *drilling);
    if (const game_object* terminal = find_by_tag("reserve_terminal"))
        show_go_to(tr("*CityOilEndedCompleteImproveDrillingStation", "Petroleum ended in reserve terminal"), *terminal);
}

void explain_full_storage()
{
    const game_object* storage = find_by_tag("petroleum_storage");
    // Without a storage object the message still appears, but with no button, since there is
    // nowhere to lead the player.
    if (!storage) {
        framework().dialogs().show_msgbox_ex_dlg(
            tr("*CityOilAttention", "Attention"), tr("*CityOilStorageIsFull", "Petroleum storage is full"), "", {}, "");
        return;
    }
    show_go_to(storage->info().produce.empty()
            ? tr("*CityOilStorageFullAndImproved", "Petroleum storage is full. Recycle the oil.")
            : tr("*CityOilStorageFullAndNotImproved", "Petroleum storage is full. Improve it to increase capacity."),
        *storage);
}

int as_step_range(amount range)
{
    // Clamping comes before the cast, so a negative range such as -5 becomes 0 and one too large
    // for int becomes the largest int instead of a wrapped value.
    return static_cast<int>(std::clamp<amount>(range, 0, std::numeric_limits<int>::max()));
}

} // namespace

void oil_choice_buttons::hold::reset()
{
    // cell_idx is deliberately not among the cleared fields: release_plus still needs the source
    // after the reset and clears it itself.
    is_pressed = false;
    last_tick = 0;
    counter = 0;
    max = 0;
}

void oil_choice_buttons::press_plus(std::string_view source)
{
    // Stored ahead of the tutorial check, because release_plus reads it to know which source
    // receives the tutorial portion.
    m_sum_button.cell_idx = source;
    if (is_tutorial_mode())
        return;
    m_sum_button.is_pressed = true;
    oil_source_choice* choice = m_page.find_choice(source);
    if (!choice)
        return;
    // The explanation is asked for only when the page has a + image for this source; without the
    // image neither a message nor the pressed look appears.
    if (m_page.page_child("image_plus_btn_" + std::string(source)) && !explain_empty_source(*choice))
        set_plus_image(source, "button_green_selected");
    // The cap for the growing steps is fixed at the moment of the press: with room for 40 and 100
    // left in the source it is 40. Each step is limited again by the live numbers in choose_again.
    m_sum_button.max = std::min(m_page.free_storage(), choice->current);
}

bool oil_choice_buttons::explain_empty_source(const oil_source_choice& choice)
{
    // The order of the checks decides which message the player sees. A missing throughput comes
    // first, as it stops every source; then an empty source; and a full storage only when the
    // source still has oil to give.
    if (m_page.number_throughput() == 0) {
        show_attention(
            tr("*CityOilPipelineNeedBuild", "Pipeline not build"), [] { build_pipeline("stage0"); },
            tr("*CityOilBtnBuild", "Build"));
        return true;
    }
    // Tells a source that had nothing from one whose oil has all been chosen. With current 0 and
    // choosen 20 no message appears, but the result is still true, so the button does not take its
    // pressed look.
    const bool held_nothing = choice.current == 0 && choice.choosen == 0;
    if (held_nothing && choice.type_res == reserve_source) {
        explain_empty_reserve();
        return true;
    }
    if (held_nothing && choice.type_res == warehouse_source) {
        show_attention(tr("*CityOilEndedMiningResourceStorage", "Petroleum ended in Mining resource storage"),
            travel_to_warehouse, std::string(go_to_key));
        return true;
    }
    if (choice.current == 0)
        return true;
    if (m_page.free_storage() <= 0) {
        explain_full_storage();
        return true;
    }
    return false;
}

void oil_choice_buttons::release_plus()
{
    // Has to come before the lines below, which end by clearing the source name that this call
    // uses.
    if (is_tutorial_mode())
        plus_resources_item(m_sum_button.cell_idx, tutorial_portion);
    m_sum_button.reset();
    const oil_source_choice* choice = m_page.find_choice(m_sum_button.cell_idx);
    // The normal green returns only if the source could still give oil. Otherwise the gray set
    // when the source ran out or the storage filled up stays.
    if (choice && m_page.page_child("image_plus_btn_" + choice->type_res) && m_page.number_throughput() > 0 &&
        choice->current > 0 && m_page.free_storage() > 0)
        set_plus_image(choice->type_res, "button_green_normal");
    m_sum_button.cell_idx.clear();
}

void oil_choice_buttons::press_minus(std::string_view source)
{
    m_minus_button.cell_idx = source;
    if (is_tutorial_mode())
        return;
    m_minus_button.is_pressed = true;
    const oil_source_choice* choice = m_page.find_choice(source);
    // At most what is chosen now can be taken back, so that is the cap; a source without a cell
    // gets 0.
    m_minus_button.max = choice ? choice->choosen : 0;
}

void oil_choice_buttons::release_minus()
{
    m_minus_button.reset();
}

void oil_choice_buttons::update(millis tick)
{
    const millis delay = m_page.repeat_delay();
    // A reset hold has last_tick 0, so the first step follows on the next update once the tick
    // itself exceeds the delay, and later steps are a full delay apart. With 80 stored and 20
    // chosen in a storage of 100, adding stops.
    if (m_sum_button.is_pressed && !m_sum_button.cell_idx.empty() && m_page.number_throughput() > 0 &&
        m_page.stored_oil() + m_page.common_choosen_oil() < m_page.storage_capacity() &&
        tick - m_sum_button.last_tick > delay) {
        m_sum_button.last_tick = tick;
        ++m_sum_button.counter;
        plus_resources_item(
            m_sum_button.cell_idx, get_iter_step(m_sum_button.counter, as_step_range(m_sum_button.max)));
    }
    // Looked up after the + step above, so choosen already includes what that step may have added
    // to the same source.
    const oil_source_choice* held = m_page.find_choice(m_minus_button.cell_idx);
    if (m_minus_button.is_pressed && held && held->choosen > 0 && tick - m_minus_button.last_tick > delay) {
        m_minus_button.last_tick = tick;
        ++m_minus_button.counter;
        minus_resources_item(
            m_minus_button.cell_idx, get_iter_step(m_minus_button.counter, as_step_range(m_minus_button.max)));
    }
}

void oil_choice_buttons::plus_resources_item(std::string_view source, amount count)
{
    oil_source_choice* choice = m_page.find_choice(source);
    if (!choice || choice->current == 0)
        return;
    // The tutorial hears the requested count, before it is cut to what fits. Rebuilding a view
    // goes straight to choose_again and so fires no event.
    tutorial().fire_event("plus_resources_btn_tutorial:touch", count);
    choose_again(source, count);
}

void oil_choice_buttons::choose_again(std::string_view source, amount count)
{
    oil_source_choice* choice = m_page.find_choice(source);
    if (!choice || choice->current == 0)
        return;
    // A request for 9 with room for 4 and 20 left in the source moves 4. The outer max matters
    // when the room is negative: without it a negative count would move oil the wrong way.
    count = std::max<amount>(std::min({count, m_page.free_storage(), choice->current}), 0);

    // What leaves current is added to choosen, so their sum stays the same. The common total is a
    // reference into the page and has to change by the same count, before the preview below reads
    // it.
    choice->current -= count;
    choice->choosen += count;
    amount& common = m_page.common_choosen_oil();
    common += count;
    update_cell_label(*choice);
    m_page.show_storage_after(m_page.stored_oil() + common);
    m_page.page_child("choose_item_info").show();
    m_page.page_child("not_choose_item_info").hide();
    m_page.page_child("oil_delivered_quantity").set_caption("+" + to_text(common));
    m_page.setting_timer();

    if (choice->current == 0) {
        set_plus_image(source, "button_gray_normal");
        set_cell_alpha(source, dimmed_alpha);
    }
    // The sources share one storage, so when its room is used up both + buttons turn gray,
    // including that of a source with oil left.
    if (m_page.free_storage() <= 0)
        for (std::string_view each : {warehouse_source, reserve_source})
            set_plus_image(each, "button_gray_normal");
    cell(source).child("big_button_minus").show();
    m_page.page_child("oil_volume_green").show();
}

void oil_choice_buttons::minus_resources_item(std::string_view source, amount count)
{
    oil_source_choice* choice = m_page.find_choice(source);
    if (!choice || choice->choosen == 0)
        return;
    // No more can be given back than was chosen: a step of 30 with 12 chosen returns 12, which
    // keeps choosen and the common total from going below what the sources account for.
    count = std::clamp<amount>(count, 0, choice->choosen);

    choice->current += count;
    choice->choosen -= count;
    amount& common = m_page.common_choosen_oil();
    common -= count;
    update_cell_label(*choice);
    m_page.show_storage_after(m_page.stored_oil() + common);
    // With nothing left to take back, the button disappears and its hold ends here, without
    // waiting for the player to let go. The next press starts again with small steps.
    if (choice->choosen == 0) {
        cell(source).child("big_button_minus").hide();
        release_minus();
    }
    m_page.setting_timer();
    if (common == 0) {
        m_page.page_child("choose_item_info").hide();
        m_page.page_child("oil_volume_green").hide();
        m_page.page_child("not_choose_item_info").show();
    }
    m_page.page_child("oil_delivered_quantity").set_caption("+" + to_text(common));
    // Returned oil makes room in the shared storage, so both sources are looked at again and not
    // just this one. A source without a cell or without oil left keeps its look.
    for (std::string_view each : {warehouse_source, reserve_source}) {
        const oil_source_choice* other = m_page.find_choice(each);
        if (other && other->current > 0) {
            set_plus_image(each, "button_green_normal");
            set_cell_alpha(each, 1.0);
        }
    }
}

void oil_choice_buttons::update_cell_label(const oil_source_choice& choice) const
{
    // The first number is what has been taken from the source, not what is left: a capacity of 50
    // with 41 still to choose reads 9/50.
    cell(choice.type_res)
        .child("curent_capacity_label")
        .set_caption(fmt::format("{}/{}", choice.capacity - choice.current, choice.capacity));
}

void oil_choice_buttons::set_plus_image(std::string_view source, std::string_view texture) const
{
    m_page.page_child("image_plus_btn_" + std::string(source)).set_image_name(ui_utils::get_texture_name(texture));
}

void oil_choice_buttons::set_cell_alpha(std::string_view source, double alpha) const
{
    m_page.page_child("cell_bg_" + std::string(source)).set_alpha(alpha);
}

widget oil_choice_buttons::cell(std::string_view source) const
{
    return m_page.page_child(std::string(source) + "_item_cell");
}

} // namespace city::industry
