/*
 * Draws the chest bank as a strip inside a placeholder of the parent window. init builds the
 * layout there, and update redraws it from the manager's present state: it hides the parts that
 * vary, then show_state turns on those that fit. Between updates on_timer changes only the
 * countdown, in the label that show_state chose last. Taking rewards goes through the manager,
 * whose answer runs update again.
 */
#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialog.h"
#include "engine/ui/layouts.h"
#include "neighborhood/chest_bank/chest_bank_cell.h"
#include "neighborhood/chest_bank/chest_bank_manager.h"
#include "neighborhood/chest_bank/chest_bank_utils.h"
#include "neighborhood/records/neighborhood_dialogs.h"
#include "support/lifetime.h"
#include "support/text.h"
#include "support/throttle.h"

namespace city::chest_bank {
namespace {

constexpr millis countdown_period = 300;
constexpr std::string_view cell_layout = "ui_chest_bank_cell";

/// The chest bank's strip: starts soon, not taking part, in progress with its countdown, or its rewards to take.
class ui_chest_bank_cell final : public chest_bank_cell {
public:
    void init(const widget& parent) override;
    void update(const widget& parent, const std::optional<chest_bank_cell_params>& params = {}) override;
    void on_timer(millis tick) override;
    bool is_visible(const std::optional<chest_bank_cell_params>& params) const override;

    void set_progress(const widget& cell, chest_bank_manager& manager) const;

private:
    void show_state(const widget& cell, const widget& parent, chest_bank_manager& manager);
    void take_rewards(const widget& parent);
    static void open_chest_bank_dialog();

    // The label that on_timer writes to. show_state sets it in the two states with a countdown and
    // leaves it as it was in the others.
    widget m_timer_widget;
    /// The upper marker's picture as the layout has it, for a total that is not at the next level's points.
    std::string m_end_marker_image;
    tick_counter m_countdown{countdown_period};
    // Guards the callback given to the manager in take_rewards, which may be answered after the
    // cell is gone.
    lifetime m_life;
};

// Looked up at each use and tested for null by the callers, so no pointer is kept between calls.
chest_bank_manager* manager()
{
    return chest_bank_utils::get_chest_bank_manager();
}

std::string level_caption(int value)
{
    return replace_fields(tr("*CityClansChestBankProgressLabel", "{value}"), {{"value", value}});
}

void ui_chest_bank_cell::init(const widget& parent)
{
    const widget placeholder = parent.find_child(chest_bank_cell_placeholder);
    if (!placeholder)
        return;
    const widget cell = placeholder.create_child(placeholder.client_rect());
    framework().json_ui_manager().build_from_resource(cell_layout, cell);
    cell.set_rect(placeholder.client_rect());
    // Read before the first update, which may already put the orange picture on the marker; read
    // later, that picture could be taken for the layout's own.
    m_end_marker_image = cell.child("chest_bank_progress_end_bg").image_name();
    update(parent);
}

bool ui_chest_bank_cell::is_visible(const std::optional<chest_bank_cell_params>& params) const
{
    // The index must test true before it is compared, so an unset one does not hide the strip.
    // Without params, as in the calls from init and take_rewards, the manager alone decides.
    if (params && params->active_tab.index && params->active_tab.index == params->tab_ids.season_rewards)
        return false;
    const chest_bank_manager* bank = manager();
    return bank && bank->need_show_chest_bank();
}

void ui_chest_bank_cell::update(const widget& parent, const std::optional<chest_bank_cell_params>& params)
{
    const widget placeholder = parent.find_child(chest_bank_cell_placeholder);
    placeholder.set_visible(is_visible(params));
    chest_bank_manager* bank = manager();
    if (!placeholder || !bank)
        return;
    // The same widgets are used for each state, so whatever the last one showed is hidden first.
    for (const std::string_view tag : {"chest_bank_cell_msg", "timer_bg", "take_chest_reward_button",
             "chest_bank_progress", "chest_bank_progress_start_bg", "chest_bank_progress_end_bg"})
        placeholder.child(tag).hide();
    // The pictures are numbered from one: chest level 0 uses chest_bank_icon_1.
    placeholder.child("chest_bank_icon")
        .set_image_name(ui_utils::get_texture_name(fmt::format("chest_bank_icon_{}", bank->get_chest_level() + 1)));
    show_state(placeholder, parent, *bank);
    placeholder.child("chest_bank_button").set_action(open_chest_bank_dialog);
    placeholder.raise();
}

void ui_chest_bank_cell::show_state(const widget& cell, const widget& parent, chest_bank_manager& bank)
{
    const widget message = cell.child("chest_bank_cell_msg");
    // The first test that holds decides. A chest in progress whose rewards can already be taken
    // falls through to the last branch, so the button takes the place of the countdown.
    if (!bank.is_started()) {
        message.show().set_caption(tr("*CityChestBankStartSoon", "Chest-bank will start very soon!"));
        cell.child("timer_bg").show();
        m_timer_widget = cell.child("chest_bank_date_time");
        m_timer_widget.set_time(bank.get_time_to_start());
    } else if (!bank.is_me_enabled_to_current_chest()) {
        message.show().set_caption(
            tr("*CityChestBankWaitNextChest", "You can not participate in the action.\n Wait for the next Chest Bank"));
    } else if (bank.is_in_progress() && !bank.can_take_rewards()) {
        set_progress(cell, bank);
        cell.child("timer_bg").show();
        m_timer_widget = cell.child("chest_bank_date_time");
        m_timer_widget.set_time(bank.get_time_to_end());
    } else {
        set_progress(cell, bank);
        // This branch is also reached when the chest is no longer in progress and there is nothing
        // to take; the button is then visible but inactive.
        cell.child("take_chest_reward_button").show().set_active(bank.can_take_rewards()).set_action([this, parent] {
            take_rewards(parent);
        });
    }
}

void ui_chest_bank_cell::set_progress(const widget& cell, chest_bank_manager& bank) const
{
    cell.child("chest_bank_progress").show();
    cell.child("chest_bank_progress_start_bg").show();
    const widget end_marker = cell.child("chest_bank_progress_end_bg");
    end_marker.show();
    cell.child("chest_bank_progress_end_label").set_caption(level_caption(bank.get_chest_next_level()));
    cell.child("chest_bank_progress_start_label").set_caption(level_caption(bank.get_chest_prev_level()));
    const double total = bank.get_total_points();
    const double next = bank.get_chest_points_to_next_level();
    // A later update that finds the total past the top level's points, or a new chest, turns the marker back.
    if (total == next)
        end_marker.set_image_name(ui_utils::get_texture_name("chest_bank_level_orange_bg"));
    else if (!m_end_marker_image.empty())
        end_marker.set_image_name(m_end_marker_image);
    cell.child("chest_bank_progress_label")
        .set_caption(replace_fields(tr("*CityClansChestBankcurrentProgressLabel", "{stage}/{max_stage}"),
            {{"stage", total}, {"max_stage", next}}));
    // The bar starts at 0 and not at the previous level's points: a total of 150 with the next
    // level at 200 stands at three quarters.
    cell.child("chest_bank_progress_bar").set_range(0, next).set_pos(total);
}

void ui_chest_bank_cell::take_rewards(const widget& parent)
{
    chest_bank_manager* bank = manager();
    if (!bank)
        return;
    // The chest number and the total are read when the button is pressed, not when it was drawn.
    bank->take_rewards(
        bank->get_active_chest_number(), bank->get_total_points(), m_life.guard([this, parent] { update(parent); }));
}

void ui_chest_bank_cell::open_chest_bank_dialog()
{
    const window created = create_dialog(neighborhood::ui_chest_bank_dlg);
    if (!created) {
        errlog("[ui_chest_bank_cell] failed to create ui_clans_chest_dlg dialog");
        return;
    }
    created.do_modal();
}

// Only the time is refreshed here. When the chest starts between two updates the label goes over
// to the time left until its end, while the message and the progress wait for the next update.
void ui_chest_bank_cell::on_timer(millis tick)
{
    if (!m_countdown.is_due(tick))
        return;
    const chest_bank_manager* bank = manager();
    // For a chest that is inactive or finished the label keeps the last time written.
    if (!bank || !bank->is_active() || bank->is_finished())
        return;
    m_timer_widget.set_time(bank->is_started() ? bank->get_time_to_end() : bank->get_time_to_start());
}

} // namespace

// The class is local to this source, so other code gets a cell only from here and works with it
// through chest_bank_cell.
std::unique_ptr<chest_bank_cell> create_chest_bank_cell()
{
    return std::make_unique<ui_chest_bank_cell>();
}

} // namespace city::chest_bank
