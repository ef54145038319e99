/*
 * Runs the production window of a military branch, with a tab for each equipment line, a catalogue
 * of contracts and the line's queue. create_page makes the page's name the current line type,
 * update_production_content reads the contracts and the building for it, and the cells are drawn
 * from what was read. Changes of state come back through m_conveyor to update_content. Ready
 * equipment goes through send_to_base, which either opens the full-base window or picks the
 * contract and lets its picture fly.
 */
#include "military/production/military_production_dlg.h"
#include "engine/ui/layout_markers.h"

#include "core/sound/sound_loops.h"
#include "core/string_extensions.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/military/military_base.h"
#include "engine/military/military_config.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/quests/tutorial.h"
#include "engine/scene/scriptable_game_object.h"
#include "engine/ui/animation.h"
#include "engine/ui/balance_widget.h"
#include "engine/ui/layouts.h"
#include "military/military_info_steps.h"
#include "military/military_utils.h"
#include "support/containers.h"
#include "ui_common/conveyor/contract_cell.h"
#include "ui_common/conveyor/conveyor_queue_cells.h"
#include "ui_common/conveyor/small_image.h"

namespace city::military {
namespace {

constexpr int large_cell_count = 3;
constexpr int small_cell_count = 6;
constexpr double flight_seconds = 0.3;
constexpr double flight_end_scale = 0.5;

std::optional<int> find_line_index(const military_branch& branch, const object_info& info)
{
    const auto& lines = branch.lines_list;
    // A line's quest_tag is compared with the object's type name, so a line's own building finds
    // its tab and any other object gives no index.
    const auto found = std::ranges::find(lines, info.type_name, &military_equipment_line::quest_tag);
    return found == lines.end() ? std::nullopt : std::optional(static_cast<int>(found - lines.begin()));
}

} // namespace

dialog_init_arg military_production_dlg::get_dialog_init_arg()
{
    return tab_frame_markers(view());
}

void military_production_dlg::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close | theme_flag_info).set_bevel_type(lumo_bevel_type_none);
    // The delegates are bound before the layout whose lists use them is loaded.
    bind_lists();
    load_content("military_production_dlg");
    // Kept because the hints may overwrite both captions for one line, and update_queue_plate has
    // to start from the plain text for the next.
    m_plain_requirement = child("require_to_produce").caption();
    m_plain_build_caption = child("build_label").caption();

    // If the object is gone, m_branch stays empty, and the window has neither tabs nor a base to
    // send to.
    if (const game_object* object = find_object(m_object))
        m_branch = military_utils::find_branch_of(object->info());
    if (m_branch)
        init_tabs();

    child("headquarters_button").set_action([this] { hints().show_on_field(military_objects::get_pentagon()); });
    child("base_button").set_action([this] { hints().show_on_field(find_base()); });
    balance_widget(child("balance_widget"))
        .set_composition(balance_composition::coins_and_gold)
        .set_use_standart_size(true)
        .layout_controls();
}

void military_production_dlg::on_post_init_dialog()
{
    contracts_spinboard().set_visible_count(get_contracts_visible_count()).update_content();
    active_contracts_spinboard().update_content();
    child("info_button").set_action([] { show_military_info_steps(military_info_dlg_type::factory); });
    if (!m_branch)
        return;
    // The buttons are created before a tab is activated, and both need the branch checked above.
    fill_tabs();
    host().activate_tab(get_active_tab_id());
}

bool military_production_dlg::on_end_dialog()
{
    // False while equipment is in flight, because the last step of a flight still counts down in
    // this window; an active tutorial holds it as well.
    return !tutorial().is_active() && m_running_flights == 0;
}

void military_production_dlg::on_show_play_sound()
{
    // The tag wins when it is set. With only the type "tank" the key is "tank_item", and with both
    // empty it is empty.
    const std::string key = !m_arms_tag.empty() || m_arms_type.empty() ? m_arms_tag : m_arms_type + "_item";
    m_music_playing_abbreviation = military_factory_sounds_impl::play_loop_impl(key);
}

void military_production_dlg::on_close_play_sound()
{
    // The answer of the stop replaces the stored name, so the field does not go on naming the loop
    // that was stopped.
    m_music_playing_abbreviation = military_factory_sounds_impl::stop_loop_impl(m_music_playing_abbreviation);
}

// Tabs.

void military_production_dlg::init_tabs() const
{
    // Tabs are added in the order of lines_list, so a tab's index is also its line's index;
    // find_line_index and on_tab_click rely on that. The quest_tag given here is the page name
    // that create_page takes as a type name.
    for (const military_equipment_line& line : m_branch->lines_list)
        host().set_tab_width(host().add_tab("", line.quest_tag), marker_width(view(), "tab_width").value_or(0));
}

void military_production_dlg::fill_tabs()
{
    // The layout's tab_image gives the place of the first button. With x 5, a width of 80 and a
    // space of 10, the buttons start at 5, 95 and 185.
    rectangle rect = child("tab_image").rect();
    int index = 0;
    for (const military_equipment_line& line : m_branch->lines_list) {
        create_tab_content(line, index++, rect);
        rect.x += rect.width + marker_width(view(), "tab_image_space").value_or(0);
    }
}

void military_production_dlg::create_tab_content(const military_equipment_line& line, int index, const rectangle& rect)
{
    const widget tab = view().create_child("military_tab_button", rect);
    tab.set_tag(fmt::format("military_tab_button_{}", index + 1));
    // A line without a building on the field gets the grey picture, but its tab can still be
    // opened.
    if (field().find_object_by_quest_tag(line.quest_tag))
        tab.child("military_type_image").set_texture_name(line.icon).show();
    else
        tab.child("grayscaled").show().child("grayscaled_event_image").set_texture_name(line.icon);
    tab.child("tab_image_button").set_action([this, index] { on_tab_click(index); });
}

int military_production_dlg::get_active_tab_id() const
{
    // Page 0 is not taken from here: it falls through to the tab of the object that the window was
    // opened for, and to the first tab if that object is no line.
    if (m_active_page > 0 && m_active_page < host().tab_count())
        return m_active_page;
    // The object is used without a test, because the branch that the caller checked was found
    // through it.
    return find_line_index(*m_branch, find_object(m_object)->info()).value_or(0);
}

void military_production_dlg::on_tab_click(int index)
{
    host().activate_tab(index);
    m_active_page = index;
    update_content();
}

void military_production_dlg::create_page(std::string_view page_name, const widget&)
{
    if (!child("main_bevel"))
        return;
    // Lifted for each page, so that a lock taken on the former line does not block this one.
    m_conveyor.set_lock_interface(false);
    m_current_line_type = page_name;
    // Comes first: the plate asks whether the line just read is built, and the visible count
    // depends on the number of its contracts.
    update_production_content();
    update_queue_plate();
    contracts_spinboard().set_visible_count(get_contracts_visible_count()).update_content();
}

// The line that is shown.

void military_production_dlg::bind_lists()
{
    // The layout is chosen as each cell is created, so the contracts must have been read before
    // the list is updated.
    const auto create_cell = [this](const widget& list, int index, const rectangle& rect) {
        const widget cell = list.create_child(
            has_small_cells() ? "military_contract_small_cell" : "military_contract_large_cell", rect);
        fill_contract_cell(index, cell);
        return cell;
    };
    bind_delegate("contracts_spinboard_delegate", {[this] { return count_of(m_conveyor_contracts); }, create_cell});
    // A pick goes through send_to_base and not straight to the conveyor, so that a full base is
    // noticed first.
    bind_delegate("active_contracts_spinboard_delegate",
        conveyor::conveyor_queue_cells(m_conveyor,
            {.cell_layout = "military_active_contract",
                .force_product = tr("*CityMilitaryForcing", "Forcing"),
                .pick = [this](int index, const widget& cell) { send_to_base(index, cell); },
                .pick_bonus_ids = get_military_pick_baff_ids}));
}

void military_production_dlg::notify_callback(const notification& event)
{
    if (event.is(events::country_state_changed))
        m_conveyor.follow_state([this] { update_content(); });
}

void military_production_dlg::update_content()
{
    // begin_refresh stands first in the test, so it is called even when the window is detached or
    // inactive.
    if (!m_conveyor.begin_refresh() || !host().attached() || !host().active())
        return;
    update_production_content();
    contracts_spinboard().update_content();
    active_contracts_spinboard().update_content();
    balance_widget(child("balance_widget")).update_coins(game().coins).update_bucks(game().gold);
}

void military_production_dlg::update_production_content()
{
    const object_info* line = find_info(m_current_line_type);
    // An unknown line type empties the catalogue instead of leaving the former line's contracts.
    m_conveyor_contracts = line ? conveyor::get_conveyor_contracts(*line) : std::vector<std::string>();
    // The lookup may find no building. The result is read all the same, so that the former line's
    // queue does not remain.
    m_conveyor.read(field().find_object_by_type_name(m_current_line_type));
}

void military_production_dlg::update_queue_plate() const
{
    const bool is_built = m_conveyor.line().is_built();
    child("contract_gray_bg").set_visible(is_built);
    child("contract_yellow_bg").set_visible(is_built);
    active_contracts_spinboard().update_content().set_visible(is_built);

    // Caption and action are put back for a built line too, since the former page may have left
    // its hint and its action on the same widgets.
    const widget label = child("require_to_produce").set_visible(!is_built).set_caption(m_plain_requirement);
    const widget button = child("build_line_button").set_visible(!is_built).set_action({});
    button.child("build_label").set_caption(m_plain_build_caption);
    if (!is_built)
        hints().fill_unbuilt_line(m_current_line_type, label, button);
}

bool military_production_dlg::has_small_cells() const
{
    // Three contracts still get large cells, and a fourth switches the whole list to small ones,
    // six in view.
    return count_of(m_conveyor_contracts) > large_cell_count;
}

int military_production_dlg::get_contracts_visible_count() const
{
    return has_small_cells() ? small_cell_count : large_cell_count;
}

void military_production_dlg::fill_contract_cell(int index, const widget& cell)
{
    // For an index outside the list, or a type without a contract and product, the cell stays as
    // its layout made it.
    const std::string* type_name = element_at(m_conveyor_contracts, index);
    const auto offer = conveyor::with_product(type_name ? find_info(*type_name) : nullptr);
    if (!offer)
        return;
    // send_to_base_animation finds the cell by this tag, so it has to remain the contract's type
    // name.
    cell.set_tag(*type_name).child("contract_tittle").set_caption(offer->product.description);

    const bool is_line_built = m_conveyor.line().is_built();
    // A contract can be locked by its line or by its own requirements; the hint is told whether
    // the line is built, so that it can tell the two apart.
    if (is_line_built && misc_functions::check_requires(offer->contract))
        fill_available_contract(cell, *offer);
    else
        hints().fill_locked_contract(cell, *offer, is_line_built);
}

void military_production_dlg::fill_available_contract(const widget& cell, const conveyor::contract_product& offer)
{
    // The contract is captured by reference, so it has to live as long as the cell's action.
    const auto put = [this, &contract = offer.contract] { m_conveyor.put_contract(contract.type_name); };
    conveyor::fill_available_contract(cell, offer, put, m_conveyor.offers_put(offer.contract.type_name));
    const std::string price = tr("*CityMilitaryContractPriceLabel", "{coins_icon} {value}");
    cell.child("price").show().set_caption(replace_field(price, "value", offer.contract.cost_buy_game));
    conveyor::set_small_image(cell.child("contract_texture").show().set_ready_progress_as_indicator(), offer.product);
}

// Sending ready equipment to the base.

game_object* military_production_dlg::find_base() const
{
    return m_branch ? field().find_object_by_quest_tag(m_branch->base) : nullptr;
}

void military_production_dlg::send_to_base(int index, const widget& cell)
{
    // Everything is looked up at the press, because the queue or the field may have changed since
    // the cell was drawn.
    const game_object* line = m_conveyor.line().current_object();
    const auto ready = m_conveyor.line().contract_at(index);
    const game_object* base = find_base();
    if (m_conveyor.check_interface_is_locked() || !line || !ready || !base)
        return;
    // Checked before the pick, so that a contract without room stays in the queue for the sale.
    if (military_utils::find_full_base(line->info()))
        return show_full_base_dlg(index, *ready, *base);

    // The picture is taken now, while the cell still exists. The line is kept by its id and looked
    // up again when the pick is answered, as it may be gone by then.
    m_conveyor.pick_contract(index, get_military_pick_baff_ids(),
        [this, id = line->id(), &contract = ready->contract, source = conveyor::picture_of_contract(cell)] {
            if (const game_object* picked_from = find_object(id))
                picked_from->scripting_object().play_action_sound(action_pick, {contract.type_name});
            send_to_base_animation(contract, source);
        });
}

void military_production_dlg::show_full_base_dlg(
    int index, const conveyor::contract_product& ready, const game_object& base) const
{
    // The line's object is not null here, since send_to_base returns earlier without one. Going to
    // the base closes this window through the end callback, while a sale refreshes the conveyor.
    show_dialog(military_full_base_dlg_name,
        military_full_base_params{.m_factory_id = m_conveyor.line().current_object()->id(),
            .m_contract_index = index,
            .m_contract_info = &ready.contract,
            .m_object_info = &ready.product,
            .m_base_object = base.id(),
            .m_end_callback = [production = host()] { production.delay_destroy_dialog(); },
            .m_sell_callback = m_conveyor.refresh()});
}

void military_production_dlg::send_to_base_animation(
    const object_info& contract, const std::optional<conveyor::contract_picture>& source)
{
    // The catalogue may show another line now: the tab can have changed while the server answered.
    const widget target = contracts_spinboard().find_child(contract.type_name).find_child("counter_bg");
    // Without a start or an end there is no flight, but the changed queue still has to be drawn.
    if (!source || !target)
        return update_content();

    const vector2 start(source->screen_rect);
    // Both places are in screen units, so their difference holds in any parent: from (300, 500) to
    // (340, 200) the offset is (40, -300).
    const vector2 offset = vector2(target.screen_rect()) - start;
    // A child of the window and not of a list, so that updating the lists does not take the
    // picture away in mid-flight.
    const widget proxy = framework().json_ui_manager().create_widget(
        view(), "vorn_proxy_texture_widget", {0, 0, source->screen_rect.width, source->screen_rect.height});
    // Turns the screen place into one within the window: (300, 500) in a window at (100, 50)
    // becomes (200, 450).
    proxy.set_tag("flying_equipment").set_position(start - vector2(view().screen_rect()));
    proxy.set_texture_name(source->texture_name);
    // Waits until the target has been measured, because the refresh may rebuild the cells.
    update_content();

    // Paired with the decrement in the closing event; without that, on_end_dialog would go on
    // answering false.
    ++m_running_flights;
    using namespace animation;
    // Shrinking to half size and moving run together for 0.3 seconds, and the picture is removed
    // after both.
    proxy.add_animator(sequence({
        group({scale(1, flight_end_scale, flight_seconds), translate({}, offset, flight_seconds)}),
        event(guard([this, proxy] {
            proxy.destroy();
            --m_running_flights;
        })),
    }));
}

} // namespace city::military
