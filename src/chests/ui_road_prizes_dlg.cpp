/*
 * Shows a ring of prize cells and lets the player roll dice, free or paid, to move round it.
 * Set-up finds the manager and the layout's widgets, builds the cells, and then creates the
 * animator, which needs the cells' tag prefix. A roll previews the dice, sends the command through
 * the manager, and on success hands the move to the animator, whose completion gives the controls
 * back. The timer refreshes the countdowns once a second, drives the animator on every tick and
 * closes the window after expiry. A null m_rp_manager marks a failed set-up, and closing waits
 * while the animator is in progress.
 */
#include "chests/ui_road_prizes_dlg.h"

#include "chests/road_prizes_commands.h"
#include "chests/road_prizes_manager.h"
#include "chests/ui_road_prizes_quest_list_cell.h"
#include "core/string_extensions.h"
#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/formats.h"
#include "engine/platform/preferences.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/object_info_msgbox_params.h"
#include "ui_common/info_dlg_params.h"

namespace city::chests {
namespace {

constexpr std::string_view no_time_caption = "--:--:--";
constexpr double dimmed_alpha = 0.3;
// init_playing_field makes two passes of this many cells, so the ring has 18; its corner numbers
// rest on that total.
constexpr int cells_per_pass = 9;

// The animator receives the rectangles as a plain list in this order, without the tags, so
// reordering the names changes which rectangle it finds at each place.
constexpr std::array<std::string_view, 12> template_tags = {"big_img_rect", "img_rect", "big_img_lbl_rect",
    "img_lbl_rect", "big_lbl_rect", "lbl_rect", "big_info_rect", "info_rect", "title_offset", "anim_offset",
    "mark_arrow_rect", "big_mark_arrow_rect"};

void log_line(std::string_view text)
{
    vrblog("general", "[road_prizes] [ui_road_prizes_dlg] {}", text);
}

constexpr prefixed_error log_error{"[road_prizes] [ui_road_prizes_dlg] "};

/// Steps between neighbouring cells, across and down.
vector2 cell_steps()
{
    // Tablet is tested first, so a device that reports both forms gets the tablet spacing.
    const device_info& device = framework().device();
    if (device.is_tablet)
        return {106, 103};
    if (device.is_phone)
        return {64, 62};
    return {0, 0};
}

/// A damaged record's position is drawn on the ring's first cell.
int board_cell_of(std::int64_t position)
{
    // The range is checked before the cast, so a 64-bit position too large for an int is not
    // narrowed. A position of 0 gives cell 1.
    return position >= 1 && position <= road_cell_count ? static_cast<int>(position) : 1;
}

} // namespace

// Cells are found by the prefix and their number, so this works once init_playing_field has set
// the prefix and tagged them.
widget ui_road_prizes_dlg::cell(int k) const
{
    return m_cells_frame.find_child(m_cell_prefix + std::to_string(k));
}

// Set-up.

void ui_road_prizes_dlg::on_init_dialog()
{
    // init_context can fail after it has found the manager, so the pointer is cleared here. The
    // later hooks take null as the sign that there is no board to work on.
    if (!init_context()) {
        m_rp_manager = nullptr;
        return close();
    }
    init_gui();
    m_free_drop_btn.set_action([this] { make_free_drop(); });
    m_buy_drop_btn.set_action([this] { buy_drop(); });
}

// Finds what the window can't do without and returns false on the first thing absent. The layout
// must be loaded before its children are looked up.
bool ui_road_prizes_dlg::init_context()
{
    const road_prizes* component = get_road_prizes();
    if (!component || !component->road_prizes_scripting) {
        log_error("[init_context] road_prizes_scripting is nil");
        return false;
    }
    // The component holds the manager through a more general type; an object of another class
    // turns into null here and is refused.
    m_rp_manager = dynamic_cast<road_prizes_manager*>(component->road_prizes_scripting);
    if (!m_rp_manager) {
        log_error("[init_context] road_prizes_manager is nil");
        return false;
    }
    load_content("ui_road_prizes_dlg");
    m_bevels = find_child("bevels");
    m_cells_frame = find_child("cells_frame");
    m_table_frame = find_child("table_frame");
    m_table_reward = find_child("table_reward");
    if (!m_bevels || !m_cells_frame || !m_table_frame || !m_table_reward) {
        log_error("[init_context] the layout lacks a frame of the board");
        return false;
    }
    // The reward panel is made under table_reward but sized to the whole bevels area; init_gui
    // fills and hides it.
    m_reward_panel = m_table_reward.create_child(m_bevels.rect());
    m_current_field = m_rp_manager->get_field_idx();
    m_current_cell_id = board_cell_of(m_rp_manager->get_current_pos());
    // The board is drawn with a fixed number of cells, so a field of another size is refused
    // instead of being shown with gaps or cut short.
    if (const int size = m_rp_manager->get_field_size(m_current_field); size != road_cell_count) {
        log_error(fmt::format(
            "[init_context] {} cells expected on field {}, it has {}", road_cell_count, m_current_field, size));
        return false;
    }
    const widget template_rect = m_cells_frame.find_child("img_lbl_rect");
    if (!template_rect) {
        log_error("[init_context] img_lbl_rect is nil");
        return false;
    }
    // Kept for read_pair_and_fill_data, which places a picture in this rectangle when a quantity
    // label has to share the cell. It must be set before init_playing_field runs.
    m_img_lbl_rect = template_rect.rect();
    m_free_drop_btn = m_table_frame.find_child("free_drop_btn");
    m_buy_drop_btn = m_table_frame.find_child("buy_drop_btn");
    m_label_tip_roll_dice = m_table_frame.find_child("label_tip_roll_dice");
    m_label_cooldown_tip = m_table_frame.find_child("label_cooldown_tip");
    m_timer_colldown_bg = m_table_frame.find_child("timer_colldown_bg");
    m_label_timeout = m_table_frame.find_child("label_timeout");
    if (!m_free_drop_btn || !m_buy_drop_btn) {
        log_error("[init_context] the roll buttons are nil");
        return false;
    }
    return true;
}

void ui_road_prizes_dlg::init_gui()
{
    host().set_caption(tr("*CityRoadPrizesCaption", "Road prizes"));
    host().set_theme_flags(theme_flag_close | theme_flag_info);
    m_reward_panel.load_content("ui_road_prizes_dlg_reward");
    m_reward_panel.set_rect(m_bevels.rect()).hide();
    // Must come before the animator is created, since this call sets m_cell_prefix, which the
    // animator takes by value of that moment.
    init_playing_field();

    std::vector<rectangle> rects;
    for (const std::string_view tag : template_tags)
        if (const widget each = m_cells_frame.find_child(tag))
            rects.push_back(each.rect());
    // The reward cell stays in the dialog and is reached through the two callbacks, so the
    // animator and the dialog work on one value. The last dice come from the manager, so the
    // window opens with the previous throw.
    m_animator =
        create_step_animator(step_animator_setup{
                                 .cells_frame = m_cells_frame,
                                 .table_frame = m_table_frame,
                                 .cell_tag_prefix = m_cell_prefix,
                                 .plate_tag = "layout_image",
                                 .big_plate_tag = "layout_image_big",
                                 .count_label_tag = "label_count_prize",
                                 .reward_panel = m_reward_panel,
                                 .get_reward_cell = [this] { return m_reward_cell_id; },
                                 .set_reward_cell = [this](std::optional<int> value) { m_reward_cell_id = value; },
                                 .rects = std::move(rects),
                                 .window = view(),
                             },
            m_rp_manager->get_last_dice());
    m_animator->set_zoom_cell(m_current_cell_id, true);

    const format_service& formats = framework().formats();
    child("label_buy_drop")
        .set_caption(replace_fields(tr("*CityRoadPrizesCostDrop", "Drop for {tb_icon}{tb_value}"),
            {{"tb_value", formats.format_digit_grouping(m_rp_manager->get_dice_cost())}}));
    // The caption from the layout serves as the string key and the literal as its default text.
    // The cooldown is turned from seconds into hours: 14400 is shown as 4.
    const widget tip = child("label_tip_roll_dice");
    tip.set_label_data({},
        replace_fields(tr(tip.caption(), "Free drop ever {tb_value} hour"),
            {{"tb_value", m_rp_manager->get_cooldown_from_config() / 3600}}));
    const widget free_label = child("label_free_drop");
    free_label.set_caption(tr(free_label.caption(), "Free drop"));
    const widget cooldown_tip = child("label_cooldown_tip");
    cooldown_tip.set_caption(tr(cooldown_tip.caption(), "Free drop from:"));

    m_enable_free_drop = m_rp_manager->check_can_roll_free_dice();
    show_button_drop(m_enable_free_drop);
    m_timer_label = child("timer_label");
    // If the action has already ended, this sets the expired flag and the next timer tick tries to
    // close the window.
    if (m_rp_manager->get_time_remaning_sec() <= 0)
        expired_dlg();
}

// Lays the ring out by placing each cell one step from the one before. Cells 2 to 7 go across, 8
// to 10 down, 11 to 16 back and 17 to 18 up, which leaves the last cell one step below the first.
// On a tablet cell 7 stands 636 to the right of cell 1, and cell 10 a further 309 down.
void ui_road_prizes_dlg::init_playing_field()
{
    const vector2 step = cell_steps();
    widget previous;
    for (int pass = 0; pass < 2; ++pass) {
        for (int index = 1; index <= cells_per_pass; ++index) {
            // Runs from 1 to 18: the second pass starts with 1 * 9 + 1 = 10.
            const int k = pass * cells_per_pass + index;
            const widget made = m_cells_frame.create_child("ui_road_prizes_dlg_cell");
            if (k == 1) {
                // The first cell keeps its position from the layout and lends its tag as the
                // prefix for all the cells, before its own number is added.
                m_cell_prefix = made.tag();
            } else {
                rectangle place = previous.rect();
                if (k <= 7)
                    place.x += step.x;
                else if (k <= 10)
                    place.y -= step.y;
                else if (k <= 16)
                    place.x -= step.x;
                else
                    place.y += step.y;
                made.set_position({place.x, place.y});
            }
            made.set_tag(m_cell_prefix + std::to_string(k));
            read_pair_and_fill_data(k, made);
            previous = made;
        }
    }
}

// Fills a cell at set-up and again after a move ends on it, so that its collected look is brought
// up to date. A missing prize or an unknown type leaves the cell as it was.
void ui_road_prizes_dlg::read_pair_and_fill_data(int k, const widget& target) const
{
    const std::optional<vorn_reward_item> prize = m_rp_manager->get_reward_from_config(m_current_field, k);
    if (!prize) {
        log_error(fmt::format("[read_pair_and_fill_data] no prize for cell {}", k));
        return;
    }
    const object_info* info = find_prize_info(prize->type_name);
    if (!info)
        return;
    const proxy_image_widget picture(target.child("prize_proxy_image"));
    picture.set_image(info->shop_image_path);
    picture.fit_inner();
    // A single prize goes without a number. For more than one, the label is shown and the picture
    // moves to the rectangle that leaves room for it, which requires fitting it again.
    if (prize->min_quantity > 1) {
        target.child("label_count_prize")
            .set_caption(
                framework().formats().format_digit_grouping_and_compact(prize->min_quantity, 100000, true, true))
            .show();
        picture.set_rect(m_img_lbl_rect);
        picture.fit_inner();
    }
    const widget info_button = target.child("info_button");
    info_button.set_action(
        [info] { show_dialog(object_info_msgbox_name, object_info_msgbox_params{.m_object_info = info}); });
    const bool created = is_created_prize(info);
    info_button.set_visible(created);
    const widget mark = target.child("collected_mark");
    // Each cell has a normal and an enlarged plate, and both get the same treatment so that the
    // look doesn't change when the cell is zoomed.
    for (const auto tag : {"layout_image", "layout_image_big"}) {
        const widget plate = target.child(tag);
        // Three looks: a prize that isn't a created one loses the plate's decorations, a collected
        // one turns bright blue, and one still to be collected has its two slices hidden.
        if (!created) {
            plate.remove_childs();
        } else if (m_rp_manager->is_collected_cell(k)) {
            plate.set_color_type(lumo_substrate_color_type::bright_blue);
        } else {
            for (const auto decoration : {"layout_image_slice_top", "layout_image_slice_bottom"})
                plate.find_child(decoration).hide();
        }
    }
    if (created)
        mark.set_visible(m_rp_manager->is_collected_cell(k));
}

void ui_road_prizes_dlg::on_post_init_dialog()
{
    // Set-up failed and the window is closing; there is no board to fit the title to.
    if (!m_rp_manager)
        return;
    const widget bevel = host().find_child("dialog_title_bevel");
    if (bevel) {
        // This rectangle is used as a set of numbers, not as an area: x is how far the title plate
        // moves left, y is the plate's new width, and width is that of the caption.
        const rectangle offset = m_cells_frame.child("title_offset").rect();
        rectangle plate = bevel.rect();
        plate.x -= offset.x;
        plate.width = offset.y;
        bevel.set_rect(plate);
        const widget caption = host().find_child("dialog_title_caption");
        caption.set_width(offset.width);
        text_layout style = caption.text_style();
        style.halign = "center";
        caption.set_text_style(style);
        caption.set_caption(get_client_string(m_rp_manager->get_title()));
    }
    // The frame's own information button, not those of the cells.
    for (const widget& part : bevel.get_parent().children())
        if (part.tag() == "info_button")
            part.set_action([this] { on_info_button_pressed(); });
}

// The roll controls.

void ui_road_prizes_dlg::show_button_drop(bool free)
{
    // Switches between the two sets of controls: the free button with its tip, or the cooldown
    // with the paid button. Widgets missing from the layout make it do nothing.
    if (!m_free_drop_btn || !m_label_timeout || !m_buy_drop_btn || !m_label_cooldown_tip || !m_timer_colldown_bg)
        return;
    m_free_drop_btn.set_visible(free);
    m_label_tip_roll_dice.set_visible(free);
    m_label_cooldown_tip.set_visible(!free);
    m_timer_colldown_bg.set_visible(!free);
    m_buy_drop_btn.set_visible(!free);
    if (free)
        return offer_free_roll();
    // Clearing the flag lets on_timer notice the next free roll as a change and switch the
    // controls back.
    m_enable_free_drop = false;
    update_timeout_lbl();
}

void ui_road_prizes_dlg::update_timeout_lbl() const
{
    if (!m_label_timeout)
        return;
    // Does nothing once either time has run out, so the dashes set by expired_dlg aren't
    // overwritten. The label gets one second less than is left: 60 is shown as 59.
    if (const double left = m_rp_manager->time_to_free_dice(); left > 0 && m_rp_manager->get_time_remaning_sec() > 0)
        m_label_timeout.set_time(left - 1);
}

// Asks the roll's rules, without rolling, whether a free roll would be accepted. The command takes
// a field index one lower than the manager's, so field 1 is sent as 0.
bool ui_road_prizes_dlg::free_roll_taken() const
{
    return bool(framework().cmd_processor().dry_run(
        road_prizes_commands::create_road_prizes_roll_dice_cmd(m_rp_manager->get_field_idx() - 1, true)));
}

// A visible free button can still be inactive: visibility follows the cooldown, activity follows
// the roll's rules.
void ui_road_prizes_dlg::offer_free_roll()
{
    if (m_free_drop_btn && m_free_drop_btn.visible())
        m_free_drop_btn.set_active(free_roll_taken());
}

// The verdict is taken first, then the button is switched off and hidden before the roll is sent,
// so a second press can't start another. If the rules refuse, the paid controls stay until
// on_timer finds a free roll due.
void ui_road_prizes_dlg::make_free_drop()
{
    const bool taken = free_roll_taken();
    m_free_drop_btn.set_active(false);
    show_button_drop(false);
    if (taken) {
        drop_dice(true);
        show_button_drop(m_rp_manager->check_can_roll_free_dice());
    }
}

void ui_road_prizes_dlg::buy_drop()
{
    const amount cost = m_rp_manager->get_dice_cost();
    dialog_service& dialogs = framework().dialogs();
    // The roll's rules say whether it is paid for now: short of tarvbucks the shop is the way on, and a free roll that
    // has come due since the last second's pass is offered in its place.
    const rule_verdict verdict = framework().cmd_processor().dry_run(
        road_prizes_commands::create_road_prizes_roll_dice_cmd(m_rp_manager->get_field_idx() - 1, false));
    // Lack of money is also a refusal, so it has to be told apart before the general case below.
    if (verdict.is_refused_as(refusal_kind::money_short)) {
        dialogs.show_not_enough_bucks_dialog();
        return;
    }
    if (!verdict) {
        log_line(fmt::format("no paid roll now: {}", verdict.reason));
        if (m_rp_manager->check_can_roll_free_dice()) {
            m_enable_free_drop = true;
            show_button_drop(true);
        }
        return;
    }
    // With the gold warning off, the roll is sent without asking.
    if (!framework().settings_controller().gold_warning_enabled)
        return drop_dice(false);
    // The handle is kept so that try_close_window can end a question still on screen.
    m_confirmation = dialogs.show_buy_for_tarvbucks_dialog({
        .product = tr("*CityRoadPrizesBuyRollDice", "Roll dice"),
        .price = cost,
        .ok_callback = guard([this] { drop_dice(false); }),
        .no_callback = {},
    });
}

// Previews the dice so that the animation can show them. Faces 3 and 5 give a list of 3, 5 and a
// total of 8, the number of steps to walk. Without a roll in the config the list is empty and the
// total 0.
void ui_road_prizes_dlg::get_random_number()
{
    const std::optional<vorn_drop_roll_info> roll = m_rp_manager->get_roll_dice();
    m_last_drop_rolls.clear();
    int total = 0;
    if (roll)
        for (const auto& [type_name, quantity] :
            framework().cmd_processor().get_objects_checks().preview_drop_rewards({*roll})) {
            // The clamp keeps the quantity within what an int can hold before the cast.
            const int face = static_cast<int>(std::clamp<amount>(quantity, -1000, 1000));
            total += face;
            m_last_drop_rolls.push_back(face);
        }
    m_last_random_num = total;
}

// Time is checked again here because the action can run out while the confirmation is open.
void ui_road_prizes_dlg::drop_dice(bool free)
{
    if (m_rp_manager->get_time_remaning_sec() <= 0) {
        log_line("action is expired");
        return;
    }
    // The question has been answered, so the handle is dropped and a later close doesn't try to
    // end it again.
    m_confirmation = {};
    // The preview has to come before the command, while the state it draws from is still the one
    // the roll will use.
    get_random_number();
    // The manager stores a pair, so a throw of any other number of dice leaves the previous pair
    // in place.
    if (m_last_drop_rolls.size() == 2)
        m_rp_manager->set_last_dice({m_last_drop_rolls[0], m_last_drop_rolls[1]});
    m_rp_manager->send_roll_dice(free, guard([this] { drop_dice_completed(); }), guard([this] { drop_dice_error(); }));
}

void ui_road_prizes_dlg::drop_dice_completed()
{
    if (!m_last_random_num) {
        log_error("[drop_dice_completed] no dice were rolled");
        return;
    }
    // The command has succeeded, so the manager already holds the new position, while
    // m_current_cell_id is still the cell the move starts from.
    const int new_cell = board_cell_of(m_rp_manager->get_current_pos());
    m_last_reward = m_rp_manager->get_reward_from_config(m_rp_manager->get_field_idx(), new_cell);
    m_reward_cell_id = new_cell;
    // Both buttons go inactive while the piece moves; drop_dice_step_animator_completed gives them
    // back.
    m_free_drop_btn.set_active(false);
    m_buy_drop_btn.set_active(false).set_alpha(dimmed_alpha);
    m_rp_manager->set_dice_moving(true);
    m_animator->start_animate({
        .start_cell = m_current_cell_id,
        .new_cell = new_cell,
        .step_count = *m_last_random_num,
        .last_reward = m_last_reward,
        .last_drop_rolls = m_last_drop_rolls,
        .complete_callback = [this] { drop_dice_step_animator_completed(); },
    });
    // Updated after the start cell has been handed to the animator; the next roll begins here.
    m_current_cell_id = new_cell;
}

// Undoes what drop_dice_completed set for the length of the move. The free button isn't simply
// switched on but asks the rules again, and the cell reached is refilled because its prize may now
// be collected.
void ui_road_prizes_dlg::drop_dice_step_animator_completed()
{
    m_rp_manager->set_dice_moving(false);
    m_buy_drop_btn.set_active(true).set_alpha(1);
    offer_free_roll();
    read_pair_and_fill_data(m_current_cell_id, cell(m_current_cell_id));
}

void ui_road_prizes_dlg::drop_dice_error()
{
    log_error("error in roll_dice_command");
    close();
}

// The timer, the end and closing.

void ui_road_prizes_dlg::on_timer(millis tick)
{
    // Tried on every tick, since try_close_window gives up while the animator is in progress; the
    // window closes on the first tick after the move ends.
    if (m_is_expired)
        try_close_window();
    // Ticks are in milliseconds, so this part runs at most once a second. With the last pass at
    // 5000, a tick at 5999 skips it and one at 6000 runs it.
    if (m_rp_manager && tick - m_time >= 1000) {
        if (const double left = m_rp_manager->get_time_remaning_sec(); left > 0)
            m_timer_label.set_time(left);
        m_time = tick;
        if (!m_rp_manager->check_can_roll_free_dice()) {
            update_timeout_lbl();
        } else if (!m_enable_free_drop) {
            // Reached once for each free roll that comes due: the flag set here keeps later passes
            // out until show_button_drop clears it.
            update_timeout_lbl();
            m_enable_free_drop = true;
            show_button_drop(true);
        }
        // Held back during a move, so that this pass doesn't switch on the button that
        // drop_dice_completed has just switched off.
        if (!m_animator || !m_animator->in_progress())
            offer_free_roll();
    }
    // Outside the one-second step, because the animation needs every tick.
    if (m_animator)
        m_animator->on_timer(tick);
}

void ui_road_prizes_dlg::notify_callback(const notification& event)
{
    log_line(fmt::format("[notify_callback] {} {}", event.provider_id, event.event_id));
    if (event.is(road_prizes_action_expired)) {
        expired_dlg();
        try_close_dialog();
    }
}

void ui_road_prizes_dlg::expired_dlg()
{
    // The flag is set on every call, but the dashes appear only when the time has really run out.
    m_is_expired = true;
    if (m_rp_manager && m_rp_manager->get_time_remaning_sec() <= 0) {
        m_timer_label.set_caption(no_time_caption);
        m_label_timeout.set_caption(no_time_caption);
    }
}

void ui_road_prizes_dlg::try_close_dialog()
{
    // An expiry event alone doesn't close the window here; the manager must also report the action
    // as no longer active.
    if (m_rp_manager && !m_rp_manager->is_action_active())
        try_close_window();
}

void ui_road_prizes_dlg::try_close_window()
{
    // A move in progress is left to finish. The caller gets no answer, so on_timer keeps asking
    // through the expired flag.
    if (m_animator && m_animator->in_progress())
        return;
    if (m_confirmation)
        m_confirmation.end_dialog();
    close();
}

void ui_road_prizes_dlg::end_dialog()
{
    // The window can end in the middle of a move, and the manager outlives it, so the moving flag
    // is lowered here as well.
    if (m_rp_manager)
        m_rp_manager->set_dice_moving(false);
}

// Sends a request to close through try_close_window, so it is also put off during a move. It
// returns false whether or not the window was closed.
bool ui_road_prizes_dlg::on_end_dialog()
{
    try_close_window();
    return false;
}

void ui_road_prizes_dlg::on_info_button_pressed() const
{
    const std::vector<std::string> images = framework().object_factory().get_mechanics_info_images("road_prizes");
    // The list is read by position: 0 to 2 are the pictures, 3 is the title's key and 4 to 6 are
    // the captions. The second plate, for instance, takes caption 5 and picture 1, so fewer than
    // seven entries can't fill the window.
    if (images.size() < 7) {
        log_error("[on_info_button_pressed] error: invalid mechanics_info_images");
        return;
    }
    info_dlg_params params{.m_title = tr(images[3], "Information"), .m_indicator_type = indicator_type_orange};
    constexpr std::array<std::string_view, 3> defaults = {"Default caption1", "Default caption2", "Default caption3"};
    for (std::size_t i = 0; i < 3; ++i)
        params.m_vector_plates.push_back(
            {.caption = images[4 + i], .default_caption = std::string(defaults[i]), .image_name = images[i]});
    show_dialog(info_dlg_3_cells, std::move(params));
}

void register_road_prizes_dialogs(module_registry& modules)
{
    modules.add<ui_road_prizes_dlg>(road_prizes_dlg_name);
}

} // namespace city::chests
