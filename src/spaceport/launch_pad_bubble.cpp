/*
 * Shows a launch pad's bubble with one of two faces and starts the launch. set_content loads the
 * layout, keeps its original rectangles and chooses the waiting or the ready face; on_timer turns
 * the first into the second once the contract can be launched. The ready face stores the contract
 * name that on_launch_pressed later sends with the action. The launch button and a tap on a pad
 * with an available contract share that method, so both pass the same check.
 */
#include "spaceport/launch_pad_bubble.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/boosters/production_chain.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/game_object.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/scene/scene_view.h"
#include "spaceport/spaceport_scripting_common.h"
#include "spaceport/spaceport_utils.h"

namespace city::spaceport {
namespace {

constexpr std::size_t mission_cell_count = 3;
constexpr std::string_view mission_cells[mission_cell_count] = {"mission_left", "mission_center", "mission_right"};
// resize takes just the width and height from these and keeps the view's position: a tablet's
// bubble at (40, 50) stays there and becomes 275 by 80.
constexpr rectangle bubble_waiting_rect_ipad{0, 0, 275, 80};
constexpr rectangle bubble_waiting_rect_phone{0, 0, 201, 60};

bool available_contract(const game_object& pad)
{
    const auto* state = pad.facet<launch_pad_state>();
    return state && state->available_contract;
}

bool is_tablet()
{
    return framework().device().is_tablet;
}

void resize(const widget& view, const rectangle& size)
{
    rectangle rect = view.rect();
    rect.width = size.width;
    rect.height = size.height;
    view.set_rect(rect);
}

} // namespace

// The three children are optional, and a layout without one simply lacks that part. The percent
// text is set even for a completed mission, where it is hidden in favour of the check mark.
void fill_mission_cell(const widget& cell, const mission_choice& choice)
{
    if (const widget texture = cell.find_child("texture"))
        texture.set_texture_name(choice.icon);
    if (const widget check = cell.find_child("check"))
        check.set_visible(choice.completed);
    if (const widget percent = cell.find_child("percent")) {
        percent.set_visible(!choice.completed);
        percent.set_caption(
            replace_fields(tr("*CitySpaceportMissionPercentValue", "{value} %"), {{"value", choice.percent}}));
    }
}

void launch_pad_bubble::set_content()
{
    const game_object* pad = get_object();
    if (!pad)
        return;
    load_content("spaceport_bubble");
    redefined_callback = [this] {
        const game_object* tapped = get_object();
        if (tapped && available_contract(*tapped))
            return on_launch_pressed();
        hide_bubble();
        framework().scene_view().reset_selected_object();
    };
    m_ready_to_launch = !get_contract_ready_to_launch(*pad).empty();
    // Both rectangles are read after the layout is loaded and before a face is filled. The waiting
    // face resizes the view and moves the caption, so reading them later would make the ready face
    // restore the waiting sizes.
    m_bubble_ready_rect = view().rect();
    if (const widget caption = find_child("caption"))
        m_bubble_ready_caption_rect = caption.rect();
    if (m_ready_to_launch)
        set_content_ready(*pad);
    else
        set_content_waiting(*pad);
}

void launch_pad_bubble::set_content_waiting(const game_object& pad) const
{
    resize(view(), is_tablet() ? bubble_waiting_rect_ipad : bubble_waiting_rect_phone);
    if (const widget caption = find_child("caption"))
        caption
            .set_rect(
                is_tablet() ? m_chain.bubble_waiting_caption_rect_ipad : m_chain.bubble_waiting_caption_rect_phone)
            .set_caption(pad.info().description);
    // Hidden rather than removed, since set_content_ready shows them again in the same loaded
    // layout.
    for (const std::string_view tag : {"income_value", "launch_button", "missions"})
        if (const widget hidden = find_child(tag))
            hidden.hide();
}

// Stops at the first thing missing and keeps what is already set: without a configuration the
// launch button works but the mission cells stay unfilled. The contract name is stored first
// because the button's action reads it.
void launch_pad_bubble::set_content_ready(const game_object& pad)
{
    resize(view(), m_bubble_ready_rect);
    m_launch_contract_name = get_contract_available_to_launch(pad);
    const object_info* contract = find_info(m_launch_contract_name);
    if (!contract)
        return errlog("[{}] Cant find launch contract {}", m_chain.launch_bubble, m_launch_contract_name);
    if (const widget caption = find_child("caption"))
        caption.set_rect(m_bubble_ready_caption_rect).set_caption(contract->description);
    if (const widget income = find_child("income_value")) {
        const std::optional<amount> coins = get_contract_coins_reward(m_chain, contract);
        if (!coins)
            return;
        income
            .set_label_data({ui_utils::get_device_texture_name("coins")},
                replace_fields(tr("*CitySpaceportIncomeValue", "{coins_icon} +{value}"),
                    {{"value", framework().formats().format_digit_grouping(*coins)}}))
            .show();
    }
    if (const widget launch = find_child("launch_button"))
        launch.set_action([this] { on_launch_pressed(); }).show();

    const chain_config* config = m_chain.config();
    if (!config)
        return errlog("[{}] {} is null", m_chain.launch_bubble, m_chain.config_log_name);
    const rocket_config* rocket = config->get_rocket_by_contract(m_launch_contract_name);
    if (!rocket)
        return errlog("[{}] Cant find contract config {}", m_chain.launch_bubble, m_launch_contract_name);
    // A mission without an info or a configuration is dropped, so two usable names out of three
    // give a size of 2, which is logged, and the cells are left alone. The loop at the end indexes
    // the list without a test and relies on exactly three.
    std::vector<mission_choice> choices;
    for (const std::string& name : rocket->get_missions()) {
        const object_info* info = find_info(name);
        const mission_config* mission = config->get_mission(name);
        if (info && mission)
            choices.push_back({info->shop_image_path, game().get_unlocker(name), mission->get_percent()});
    }
    if (choices.size() != mission_cell_count)
        return errlog("[{}] Wrong missions count ({}) for launch {}", m_chain.launch_bubble, choices.size(),
            m_launch_contract_name);
    if (const widget missions = find_child("missions"))
        missions.show();
    for (std::size_t index = 0; index < mission_cell_count; ++index)
        if (const widget cell = find_child(mission_cells[index]))
            fill_mission_cell(cell, choices[index]);
}

// The pad is looked up and the launch checked again at the press, because the state may have
// changed since the face was filled.
void launch_pad_bubble::on_launch_pressed() const
{
    const game_object* pad = get_object();
    if (!pad || !can_launch_contract(*pad, m_launch_contract_name))
        return;
    vorn_action_params params = create_contract_action_params();
    params.contract_type_name = m_launch_contract_name;
    use_action(action_load_single_contract, params);
}

// The flag is set before the face is filled, so the fill runs at most once from here, even if it
// stops early; later ticks return at the first test.
void launch_pad_bubble::on_timer(millis)
{
    const game_object* pad = get_object();
    if (m_ready_to_launch || !pad)
        return;
    if (is_contract_ready_to_launch(*pad) && available_contract(*pad)) {
        m_ready_to_launch = true;
        set_content_ready(*pad);
    }
}

} // namespace city::spaceport
