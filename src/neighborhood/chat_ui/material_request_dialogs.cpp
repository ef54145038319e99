/*
 * Lets a player ask the clan for a material: one dialog picks the material, the other stands in
 * while the request cooldown runs. The picking dialog keeps a vector of type ids that its list
 * reads through a delegate, so a new search text or switch state rebuilds the vector and then
 * refreshes the list. The waiting dialog takes the time left and the remembered material from the
 * neighborhood manager, and clears that material as it finishes. Both look the manager up first
 * and close without content if it is missing. The registration at the end ties both classes and
 * the expiry check to their names.
 */
#include "neighborhood/chat_ui/material_request_dialogs.h"

#include "core/string_extensions.h"
#include "engine/announcements/social_share.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/need_materials.h"
#include "engine/model/object_factory.h"
#include "engine/model/object_info.h"
#include "engine/neighborhood/clans_config.h"
#include "engine/platform/device.h"
#include "engine/platform/networks.h"
#include "engine/platform/preferences.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/edit.h"
#include "engine/ui/input_widgets.h"
#include "engine/ui/list.h"
#include "engine/ui/windows.h"
#include "neighborhood/commands/neighborhood_commands.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"

namespace city::neighborhood {
namespace {

constexpr std::string_view ask_prefix = "[city_chat_ask_material] ";
constexpr std::string_view waiting_prefix = "[city_chat_waiting_ask_material] ";
constexpr std::string_view expiry_check = "force_help_request_expired.lua";
constexpr millis waiting_refresh_period = 500;

// Falls back to a config built from an empty JSON view when none is found, so callers can read
// fields without a null test. The fallback is a function-local static because the returned
// reference must outlive the call.
const clans_config& config()
{
    static const clans_config none{json_view()};
    const clans_config* found = get_clans_config();
    return found ? *found : none;
}

/// Needed somewhere in the city, and allowed on the wish list.
bool is_needed(const object_info& material)
{
    if (!material.wishlist)
        return false;
    const need_materials_by_rooms needs = get_need_materials_by_rooms();
    for (const auto& [room, materials] : needs.get_need_materials_by_rooms_map())
        if (materials.contains(material.type_id))
            return true;
    return false;
}

} // namespace

// The ask dialog.

void city_chat_ask_material_dlg::on_init_dialog()
{
    // The manager is fetched before anything is loaded: without it the dialog closes with no
    // content, so no button is set up that could reach a null m_manager.
    m_manager = neighborhood_utils::get_neighborhood_manager();
    if (!m_manager) {
        errlog("{}can't get neighborhood_manager", ask_prefix);
        close();
        return;
    }
    host().set_theme_flags(theme_flag_close);
    load_content(city_chat_ask_material);
    host().center_dialog();
    framework().windows().bring_to_front(host());
    host().set_caption(tr("*CityNeighborhoodAskMaterialDlgCaption", "Ask in clan"));
    child("can_applay_label").set_caption(tr("*CityNeighborhoodAskMaterialCanApply", "Can applay"));

    // The delegate reads m_materials at the time of the call, not a copy, so rebuild_list can
    // change the contents and then need only ask the list to update.
    const list_widget spinboard(child("material_spinboard"));
    spinboard.set_delegate(cells_from(
        "city_chat_ask_material_cell", [this] { return static_cast<int>(m_materials.size()); },
        [this](int index, const widget& cell) { fill_cell(index, cell); }));
    pager_widget(child("spinboard_pager")).bind(spinboard);

    switch_widget(child("switch_button")).set_delegate([this](switch_state state) {
        m_only_necessary = state == switch_state::on;
        rebuild_list();
    });
    child("search_btn").set_action([this] { open_search(); });
    child("find_tool_close_button_btn").set_action([this] { close_search(); });
    edit_widget(child("search_editor")).set_text_changed_callback([this](const std::string& text) {
        m_search_text = text;
        rebuild_list();
    });
    child("find_tool").hide();
    rebuild_list();
}

void city_chat_ask_material_dlg::on_post_init_dialog()
{
    // The title sits lower on a tablet's taller frame.
    if (framework().device().is_tablet)
        find_child("dialog_title_bevel").move_by({0, -4});
}

void city_chat_ask_material_dlg::end_dialog()
{
    ui_utils::close_edit_widget(view(), "search_editor");
}

void city_chat_ask_material_dlg::rebuild_list()
{
    // Starts again from the full material list and keeps the ids that pass both filters. With a
    // search text and the switch on, a material must match the text in its description and also be
    // needed in some room; with neither set, each material that has an object_info stays.
    m_materials.clear();
    const object_info_provider& factory = framework().object_factory();
    for (const object_type_id type_id : factory.get_materials()) {
        const object_info* material = factory.get_object_info_by_type_id(type_id);
        if (!material)
            continue;
        if (!m_search_text.empty() && !find_substring(material->description, m_search_text))
            continue;
        if (m_only_necessary && !is_needed(*material))
            continue;
        m_materials.push_back(type_id);
    }
    list_widget(child("material_spinboard")).update_content();
    const bool is_filtered = !m_search_text.empty() || m_only_necessary;
    child("default_no_search_results_info_bevel").set_visible(is_filtered && m_materials.empty());
}

void city_chat_ask_material_dlg::fill_cell(int index, const widget& cell)
{
    const object_info* material =
        framework().object_factory().get_object_info_by_type_id(m_materials[static_cast<std::size_t>(index)]);
    if (!material)
        return;
    ui_utils::set_picture(cell.child("material_texture"), material->image_path);
    cell.child("material_descr_label").set_caption(material->description);
    if (config().material_per_request > 0)
        cell.child("material_quantity_label").set_caption(fmt::format("x{}", config().material_per_request));
    cell.child("material_choose_button_label").set_caption(tr("*CityNeighborhoodAskMaterialChoose", "Choose"));
    const object_type_id type_id = material->type_id;
    // The window ends on the choice, and its cells with it.
    const auto on_choose = [this, type_id] { choose(type_id); };
    cell.child("material_choose_button").set_action(on_choose);
    cell.child("material_plate").set_action(on_choose);
}

void city_chat_ask_material_dlg::open_search()
{
    child("find_tool").show();
    child("search_btn").hide();
    edit_widget(child("search_editor")).set_focus();
}

void city_chat_ask_material_dlg::close_search()
{
    child("find_tool").hide();
    child("search_btn").show();
    const edit_widget editor(child("search_editor"));
    editor.show_keyboard(false);
    m_search_text.clear();
    rebuild_list();
    find_child("label_empty_by_search_materials").hide();
    find_child("reset_search_set_btn").hide();
    list_widget(child("material_spinboard")).update_content();
    // The callback is taken off while the editor is emptied, so that clearing it isn't handled as
    // typing and doesn't rebuild the list once more. It is then put back with the same body as in
    // on_init_dialog.
    editor.set_text_changed_callback({});
    editor.set_caption("");
    editor.set_text_changed_callback([this](const std::string& text) {
        m_search_text = text;
        rebuild_list();
    });
}

void city_chat_ask_material_dlg::choose(object_type_id material)
{
    // The callbacks may run after close() has ended this window, so they capture the manager
    // pointer and not this. The help request is sent from the success callback, so a failed choice
    // is logged and sends nothing.
    neighborhood_manager* manager = m_manager;
    manager->ask_choose_material(
        material, [manager, material] { manager->send_local_help_request(material); },
        [] { errlog("{}the material request failed", ask_prefix); });
    close();
}

// The waiting dialog.

void city_chat_waiting_ask_material_dlg::on_init_dialog()
{
    m_manager = neighborhood_utils::get_neighborhood_manager();
    if (!m_manager) {
        errlog("{}can't get neighborhood_manager", waiting_prefix);
        close();
        return;
    }
    host().set_theme_flags(theme_flag_close);
    load_content(city_chat_waiting_ask_material);
    host().center_dialog();
    framework().windows().bring_to_front(host());

    child("caption").set_caption(tr("*CityNeighborhoodChatWaitingAskMaterialCaption", "Ask material"));
    show_time_left();
    const std::string force_text = replace_fields(
        tr("*CityNeighborhoodChatWaitingAskMaterialFast", "Force {tb_icon} {value}"),
        {{"value", config().material_request_force_cost}});
    const widget fast = child("fast_waiting_button");
    const widget alone = child("fast_waiting_button_alone");
    fast.child("fast_waiting_button_label").set_caption(force_text);
    alone.child("fast_waiting_button_alone_label").set_caption(force_text);
    fast.set_action([this] { force(); });
    alone.set_action([this] { force(); });
    const widget wish = child("send_request_button");
    wish.child("send_request_button_label").set_caption(tr("*CityNeighborhoodAddToWishList", "Add to wish list"));
    wish.set_action([this] { add_to_wish_list(); });

    // A remembered material decides the layout: with one, the force and wish-list buttons show
    // together; without one there is nothing to wish for, and the single force button takes their
    // place.
    const bool has_material = m_manager->get_material_id().has_value();
    fast.set_visible(has_material);
    wish.set_visible(has_material);
    alone.set_visible(!has_material);
    std::string description;
    // The warning that the current material will be removed is for the middle case: no remembered
    // material while a request is active. A remembered material takes precedence even if a request
    // is active too.
    if (has_material)
        description = tr("*CityNeighborhoodConstructionWaitingAskMaterialDescription", "The next material you can ask after");
    else if (m_manager->is_active_material_request())
        description = tr("*CityNeighborhoodChatWaitingAskMaterialDescription",
            "The next material you can ask after(Current material will be remove)");
    else
        description = tr("*CityNeighborhoodChatWaitingAskTimerDescription", "The next material you can ask after");
    child("descrition").set_caption(description);
}

double city_chat_waiting_ask_material_dlg::seconds_left() const
{
    // Converted to double before the division so that part seconds survive: 400 ms left is 0.4,
    // still above zero, where an integer division would give 0 and end the wait early. Callers
    // must make sure that m_manager is set.
    return static_cast<double>(m_manager->get_next_material_request_left_msec()) / ms_per_second;
}

void city_chat_waiting_ask_material_dlg::show_time_left() const
{
    child("timer").set_caption(neighborhood_utils::message_time_to_str(seconds_left()));
}

void city_chat_waiting_ask_material_dlg::on_timer(millis tick)
{
    // The first tick passes because m_last_refresh is empty; later ones need more than 500 ms.
    // After a refresh at 10000, tick 10500 is ignored and 10501 goes through.
    if (!m_manager || (m_last_refresh && tick - *m_last_refresh <= waiting_refresh_period))
        return;
    m_last_refresh = tick;
    if (seconds_left() <= 0) {
        host().delay_destroy_dialog();
        return;
    }
    show_time_left();
}

void city_chat_waiting_ask_material_dlg::notify_callback(const notification& event)
{
    if (m_manager && event.is(city::events::country_state_changed))
        show_time_left();
}

void city_chat_waiting_ask_material_dlg::end_dialog()
{
    // The remembered material belongs to this one wait. Left in place, it would make the next
    // waiting dialog show the wish-list button for it.
    if (m_manager)
        m_manager->clear_material_id();
}

void city_chat_waiting_ask_material_dlg::force()
{
    if (!framework().settings_controller().gold_warning_enabled) {
        apply();
        return;
    }
    neighborhood_manager* manager = m_manager;
    // The refusal callback holds the manager and the window handle by value, so it doesn't depend
    // on this object; the accept callback needs this and goes through guard().
    const window own = host();
    framework().dialogs().show_buy_for_tarvbucks_dialog({.price = config().material_request_force_cost,
        .ok_callback = guard([this] { apply(); }),
        .no_callback =
            [manager, own] {
                manager->clear_material_id();
                own.end_dialog();
            },
        .additional_confirm_logic = std::string(expiry_check)});
}

void city_chat_waiting_ask_material_dlg::apply()
{
    // The cooldown can run out while the confirmation is open. Then there is nothing left to skip,
    // and on_timer ends the window.
    if (seconds_left() <= 0)
        return;
    // A supplied on_ok_callback takes over the step, and skip_material_cooldown is not called
    // here. It is copied to a local so that the call runs on an object of its own, whatever
    // happens to the member meanwhile.
    if (on_ok_callback) {
        const callback paid = on_ok_callback;
        paid();
        m_manager->clear_material_id();
        close();
        return;
    }
    m_manager->skip_material_cooldown();
    close();
}

void city_chat_waiting_ask_material_dlg::add_to_wish_list()
{
    const std::optional<object_type_id> material = m_manager->get_material_id();
    const std::optional<object_id> object = m_manager->get_object_id();
    social_networks& networks = framework().networks();
    if (networks.is_secondary_network_exist(vorn_network_mirdo) && networks.is_secondary_network_logged(vorn_network_mirdo)) {
        framework().dialogs().show_select_person_dialog_ask_item(object, material);
        m_manager->clear_material_id();
        m_manager->clear_object_id();
        close();
        return;
    }
    const object_info* info = material ? framework().object_factory().get_object_info_by_type_id(*material) : nullptr;
    if (!info) {
        vrblog("neighborhood", "{}no material to ask friends for", waiting_prefix);
    } else {
        std::vector<std::string> tags = info->quest_tags;
        if (info->apply)
            tags.emplace_back("material");
        callback on_sent;
        if (!tags.empty()) {
            // The lambda copies the tags, id, name and request callback, because the dialog closes
            // just below and may be gone when the command is answered.
            on_sent = [tags, type_id = info->type_id, type_name = info->type_name, request = on_request_callback] {
                for (const std::string& tag : tags)
                    framework().quests_processor().fire_event(fmt::format("{}:add_to_wish_list", tag), 1);
                framework().dialogs().show_ask_material_send_response();
                on_ask_material(type_id, type_name);
                call_if_set(request);
            };
        }
        neighborhood_commands::send_neighborhood_ask_material_gift_command(info->type_id, std::move(on_sent));
    }
    m_manager->clear_material_id();
    m_manager->clear_object_id();
    close();
}

bool force_help_request_expired(millis tick)
{
    // Exactly zero left counts as expired. A missing manager or a tick of zero or less does not,
    // so the check then reports the cooldown as still running.
    if (tick <= 0)
        return false;
    const neighborhood_manager* manager = framework().find_component<neighborhood_manager>();
    return manager && manager->get_next_material_request_left_msec() <= 0;
}

void register_material_request_dialogs(engine& host)
{
    host.modules().add<city_chat_ask_material_dlg>(city_chat_ask_material);
    host.modules().add<city_chat_waiting_ask_material_dlg>(city_chat_waiting_ask_material);
    // Registered under the same expiry_check name that force() hands to the purchase dialog; the
    // two must match for the check to be found.
    host.dialogs().add_confirm_logic(expiry_check, force_help_request_expired);
}

} // namespace city::neighborhood
