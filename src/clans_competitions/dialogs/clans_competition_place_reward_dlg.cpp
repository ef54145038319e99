/*
 * Congratulates the player on a clan competition reward, lists the items and sends them flying to
 * the storage before the window goes away. Opening loads the layout, then picks the sentence and
 * picture from the window's parameters, then builds the row of cells. Each filled cell is kept in
 * m_cells under the index of its reward, and the flight later reads its starting points from
 * there. The button, show_barn_update_animation and the end of the dialog all meet in
 * start_flight, whose answer tells them whether a flight now holds the window.
 */
#include "clans_competitions/dialogs/clans_competition_place_reward_dlg.h"

#include "competitions/rewards/reward_cell.h"
#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/list.h"
#include "support/text.h"
#include "ui_common/reward_info.h"

namespace city::clans_competitions {
namespace {

constexpr std::string_view cell_layout = "ui_clans_competition_place_reward_cell";
constexpr std::string_view competitions_icon = "clans_competitions_complete_icon_competitions";
constexpr std::string_view clan_icon = "clans_competitions_complete_icon_clan";

constexpr prefixed_error log_error{"[clans_competitions] [ui_clans_competition_place_reward_dlg] "};

const object_info* info_of(std::string_view item_name)
{
    return find_reward_info(item_name);
}

} // namespace

clans_competition_place_reward_dlg::reward_kind clans_competition_place_reward_dlg::kind_of(
    const reward_window_params& params)
{
    // The pair has to be tested before its parts: place 3 with exp 500 gives place_and_extra here,
    // but would come out as plain place if the next test stood first.
    if (params.place && params.exp)
        return reward_kind::place_and_extra;
    if (params.place)
        return reward_kind::place;
    // A rating counts only when there is no place, and it wins over exp: rating 40 with exp 500 is
    // a season reward, and the exp is not mentioned.
    if (params.rating)
        return reward_kind::season;
    if (params.exp)
        return reward_kind::extra;
    return reward_kind::none;
}

// Both tests look at the name as it came in, so the two additions don't depend on each other:
// "guard" becomes "complete_guard_legs", and "complete_guard" gains only the ending. The result
// then goes through get_texture_name for the final name.
std::string clans_competition_place_reward_dlg::get_person_texture(const std::string& person)
{
    if (person.empty()) {
        log_error("error: person is nil");
        return "";
    }
    std::string texture = person;
    if (!contains_text(person, "complete_"))
        texture = "complete_" + texture;
    if (!contains_text(person, "_legs"))
        texture += "_legs";
    return ui_utils::get_texture_name(texture);
}

// The layout must be loaded first, because everything after it looks up child widgets. The rewards
// are shown even when show_congratulation finds no kind and leaves early.
void clans_competition_place_reward_dlg::on_init_dialog()
{
    load_content(module_name());
    host().set_theme_flags(theme_flag_close);
    child("button_get_rewards").set_action([this] { on_button_get_rewards(); });
    show_congratulation();
    show_rewards();
}

void clans_competition_place_reward_dlg::show_congratulation() const
{
    const reward_kind kind = kind_of(m_params);
    // Without a kind the sentence and the pictures stay as the layout has them.
    if (kind == reward_kind::none)
        return;
    child("bot_image_small").set_texture_name(get_person_texture(m_params.person));
    const widget prize = child("image_prize");
    // The zeros never reach a sentence: a field is missing only in kinds whose text doesn't use
    // it. They merely let both values be prepared ahead of the switch.
    const text_value exp = m_params.exp.value_or(0);
    const text_value place = m_params.place.value_or(0);
    const widget description = child("description");
    switch (kind) {
    case reward_kind::place_and_extra:
        prize.set_image_name(ui_utils::get_texture_name(competitions_icon));
        description.set_caption(replace_fields(tr("*CityClansCompetitionsCompRewardsComplex",
                                                   "Congratulations, your state overcame the mark in the {exp_value} "
                                                   "experience and took the {place_value} place in the competitions. "
                                                   "Take awards!"),
            {{"exp_value", exp}, {"place_value", place}}));
        break;
    case reward_kind::place:
        prize.set_image_name(ui_utils::get_texture_name(competitions_icon));
        // The keys of these three begin with a Cyrillic capital Es.
        description.set_caption(replace_fields(tr("*СityClansCompetitionsCongratsText",
                                                   "Your state ranked {place_value} a place in competitions and in the "
                                                   "following awards"),
            {{"place_value", place}}));
        break;
    case reward_kind::season:
        // A season brings its own picture in the parameters, so it goes into a separate widget and
        // the common prize picture is hidden.
        child("image_prize_texture").set_image_name(m_params.image_prize.value_or("")).show();
        prize.hide();
        // The rating can be read without a fallback, since kind_of answers season only when it is
        // set.
        description.set_caption(replace_fields(tr("*СityClansCompetitionsSeasonCongratsText",
                                                   "Your state earned {rating_value} season points and receives the "
                                                   "following rewards"),
            {{"rating_value", *m_params.rating}}));
        break;
    case reward_kind::extra:
        prize.set_image_name(ui_utils::get_texture_name(clan_icon));
        description.set_caption(replace_fields(tr("*СityClansCompetitionsExtraCongratsText",
                                                   "Your state earned {exp_value} experience points and receives a "
                                                   "reward"),
            {{"exp_value", exp}}));
        break;
    case reward_kind::none: break;
    }
}

void clans_competition_place_reward_dlg::show_rewards()
{
    // One empty slot for each reward has to exist before the list builds its cells, because
    // fill_cell writes by index and doesn't grow the vector. A slot that stays empty marks a
    // reward without a filled cell.
    m_cells.assign(m_rewards_list.size(), widget());
    bind_delegate("spinboard_delegate",
        {
            .get_cell_count = [this] { return get_cell_count_global(); },
            .create_cell =
                [this](const widget& list, int index, const rectangle& rect) {
                    const widget cell = list.create_child(cell_layout, rect);
                    cell.set_rect(rect);
                    fill_cell(index, cell);
                    return cell;
                },
        });
    const list_widget spinboard(child("spinboard"));
    spinboard.update_content();
    const int count = get_cell_count_global();
    // A row shorter than the visible part is moved right by half of the unused width, less one
    // spacing. With 5 visible places, 3 rewards, cells 100 wide and a spacing of 10, the shift is
    // 2 * 100 / 2 - 10 = 90. A full or longer row stays where the layout put it.
    if (spinboard.visible_count() > count) {
        rectangle area = spinboard.rect();
        area.x += (spinboard.visible_count() - count) * spinboard.cell_width() / 2 - spinboard.item_spacing();
        spinboard.set_rect(area);
    }
}

void clans_competition_place_reward_dlg::fill_cell(int index, const widget& cell)
{
    if (index < 0 || index >= get_cell_count_global())
        return;
    const reward_entry& reward = m_rewards_list[static_cast<std::size_t>(index)];
    const object_info* info = info_of(reward.item_name);
    // An item without reward info leaves its cell unfilled and its slot in m_cells empty, so it
    // takes no part in the flight either.
    if (!info)
        return;
    // The tag is how start_flight finds this picture again, so both places must build it from the
    // same index.
    cell.child("widget_image").set_texture_name(info->shop_image_path).set_tag(award_widget_tag(index));
    cell.child("widget_label").set_caption(info->description.empty() ? reward.item_name : info->description);
    const widget info_button = cell.child("info_button");
    if (is_plain_reward(*info)) {
        info_button.hide();
    } else {
        info_button.show().set_action(
            [type_name = info->type_name] { framework().dialogs().show_object_info_msgbox(type_name); });
    }
    // Built houses show no number, and a quantity of zero or less leaves the label untouched.
    if (!is_built_house(*info) && reward.quantity > 0)
        cell.child("label_count").set_caption(competitions::count_caption(reward.quantity));
    cell.set_tag(fmt::format("cell_{}", index));
    m_cells[static_cast<std::size_t>(index)] = cell;
}

void clans_competition_place_reward_dlg::on_button_get_rewards()
{
    show_barn_update_animation(true, true);
}

bool clans_competition_place_reward_dlg::start_flight(bool close_window, bool lock_dialog)
{
    // A second request joins the running flight and leaves its parameters alone: closing the
    // window after pressing the button neither starts the items again nor changes what the first
    // call asked for.
    if (m_flight.is_running())
        return true;
    // Each item takes off from its own cell's picture, so a reward that has no cell moves none of the others.
    flying_rewards rewards;
    // Relies on show_rewards having given m_cells the same length as m_rewards_list.
    for (std::size_t index = 0; index < m_rewards_list.size(); ++index)
        if (const object_info* info = info_of(m_rewards_list[index].item_name); info && m_cells[index])
            rewards.emplace_back(info->type_name, m_cells[index].find_child(award_widget_tag(static_cast<int>(index))));
    // False tells the callers that nothing will end the window for them.
    if (rewards.empty())
        return false;
    m_flight.params.close_window = close_window;
    m_flight.params.disable_dialog = lock_dialog;
    return m_flight.fly(rewards);
}

bool clans_competition_place_reward_dlg::show_barn_update_animation(bool close_window, bool lock_dialog)
{
    if (start_flight(close_window, lock_dialog))
        return true;
    // Reached only when no flight started. With close_window false the window stays open and the
    // caller learns from the result that nothing flew.
    if (close_window)
        close();
    return false;
}

void clans_competition_place_reward_dlg::close_window()
{
    if (!m_flight.is_running())
        close();
}

// The answer is the reverse of start_flight: false holds the window back while items fly, true
// lets it end.
bool clans_competition_place_reward_dlg::on_end_dialog()
{
    // The flight ends the window when it lands; with nothing to fly the close goes ahead.
    return !start_flight(true, true);
}

} // namespace city::clans_competitions
