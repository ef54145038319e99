/*
 * Opens the engine's own windows, from message boxes and purchase questions to the shop and the
 * storage, and runs the openers that features add by name. A question takes its callbacks in a
 * parameter struct that its dialog class derives from, and closes itself before it calls one. Most
 * other windows are placeholders: they are shown first, and the labels that say what they were
 * opened for are filled in afterwards. register_engine_dialogs has to run before these windows are
 * opened, because they are created by module name. The service keeps the openers, the expiry
 * checks, the requirement notes, the map opener and the latest popup between calls.
 */
#include "engine/ui/dialogs.h"

#include "engine/commands/command.h"
#include "engine/commands/command_keys.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/effects.h"
#include "engine/platform/preferences.h"
#include "engine/platform/strings.h"
#include "engine/ui/animation.h"
#include "engine/ui/dialog.h"
#include "engine/ui/layouts.h"
#include "engine/ui/object_info_msgbox_params.h"
#include "engine/ui/windows.h"
#include "support/containers.h"
#include "support/text.h"

namespace city {
namespace {

// Apart from progress_window_tag, which is only searched for, each of these tags is both the name
// a module is registered under and the name of the layout it loads. Changing one therefore needs a
// layout of the new name.
constexpr std::string_view not_enough_bucks_tag = "not_enough_bucks_dlg";
constexpr std::string_view not_enough_gold_tag = "not_enough_gold_dlg";
constexpr std::string_view object_required_tag = "object_required_dlg";
constexpr std::string_view railroad_required_tag = "railroad_required_dlg";
constexpr std::string_view shop_tag = "shop_dlg";
constexpr std::string_view barn_tag = "barn_dlg";
constexpr std::string_view storage_tag = "city_storage_dlg";
constexpr std::string_view progress_window_tag = "progress_window";
constexpr std::string_view friends_tag = "friends_dlg";
constexpr std::string_view request_message_tag = "request_message_dlg";
constexpr std::string_view invite_friends_tag = "invite_friends_dlg";
constexpr std::string_view add_bucks_tag = "add_bucks_dlg";
constexpr std::string_view registration_tag = "registration_dlg";
constexpr std::string_view enter_name_tag = "enter_name_dlg";
constexpr std::string_view select_person_ask_item_tag = "select_person_ask_item_dlg";
constexpr std::string_view ask_material_send_response_tag = "ask_material_send_response_dlg";

constexpr std::string_view confirm_sell_tag = "confirm_sell_dlg";
constexpr std::string_view cancel_ok_box_tag = "message_cancel_ok_box";
// How long a popup or a tooltip stays before it destroys itself.
constexpr double hint_seconds = 2;

/// A window that is gone by the time its opener hears the answer, so that the opener may ask again.
class question_dlg : public dialog {
protected:
    // close() does not ask on_end_dialog, so the overrides of on_end_dialog can call this without
    // looping, and a button's answer is not followed by a second one from the veto. An empty reply
    // just closes the window.
    void answer(const callback& reply) const
    {
        close();
        call_if_set(reply);
    }
};

class message_box_dlg final : public question_dlg, public message_box_params {
    void on_init_dialog() override
    {
        host().set_theme_flags(show_close_button ? theme_flag_close : theme_flag_none).set_theme_type(theme_type);
        // Back follows the frame's close button: with show_close_button false, the frame has no
        // close button and back does not close the box either, so a box that must be acknowledged
        // stays up.
        dont_close_by_back_button = !show_close_button;
        bind_action("on_ok", [this] { answer(on_ok_callback); });
        load_content("message_box");
        // The box's own close button, which its opener may press to close it as the player would.
        framework()
            .json_ui_manager()
            .create_widget(view(), "lumo_button", {view().rect().width - 50, view().rect().height - 50, 40, 40})
            .set_tag("close_msg_box_button")
            .set_action([this] { answer(on_close_callback); });
        // This raises the box once, as it opens. A box that has to stay above windows opened later
        // uses on_top_desktop, which on_timer applies again on every tick.
        if (over_non_modals)
            framework().windows().bring_to_front(host());
        child("dlg_title").set_caption(dlg_title);
        child("dlg_text").set_caption(dlg_text);
        child("ok_button").set_caption(button_text.empty() ? tr("*CityOKButton", "OK") : button_text);
    }

    void on_timer(millis) override
    {
        if (on_top_desktop)
            framework().windows().bring_to_front(host());
    }

    // Runs when the player closes the frame. The box is already closed by answer() when the
    // callback runs, and true lets the closing go on.
    bool on_end_dialog() override
    {
        answer(on_close_callback);
        return true;
    }
};

class confirm_action_dlg final : public question_dlg, public buy_confirmation_params {
    void on_init_dialog() override
    {
        bind_action("on_ok", [this] { answer(ok_callback); });
        bind_action("on_cancel", [this] { answer(no_callback); });
        bind_action("on_switch", [this] { toggle_warning(); });
        load_content("confirm_action");
        child("product").set_caption(product);
        child("price").set_caption(to_text(price));
        child("description").set_visible(!description.empty()).set_caption(description);
        child("dont_ask_switch").set_visible(show_switch);
    }

    void on_timer(millis tick) override
    {
        // Without a named check the offer does not lapse, and the button stays as it is.
        if (additional_confirm_logic.empty())
            return;
        // Looked up again on each tick, so a check that is added or replaced while the window is
        // open takes effect. A name that nobody has added gives null and leaves the offer
        // standing.
        const dialog_service::confirm_logic* is_expired =
            framework().dialogs().find_confirm_logic(additional_confirm_logic);
        // Only the OK button is switched off; the window stays until the player cancels or closes
        // it, which still calls no_callback. Nothing here switches the button on again.
        if (is_expired && (*is_expired)(tick))
            child("ok_button").set_active(false);
    }

    // A pressed switch means "don't ask". Pressing it sets gold_warning_enabled to false at once,
    // whatever the player then answers, and from then on ask_to_spend_tarvbucks calls ok_callback
    // without a window. Pressing it again turns the warning back on.
    void toggle_warning() const
    {
        const widget dont_ask = child("dont_ask_switch");
        dont_ask.set_is_pressed(!dont_ask.is_pressed());
        framework().settings_controller().gold_warning_enabled = !dont_ask.is_pressed();
    }

    // Closing the frame counts as a refusal, so the opener hears no_callback just as it does from
    // the cancel button.
    bool on_end_dialog() override
    {
        answer(no_callback);
        return true;
    }
};

struct cancel_ok_box_params {
    std::string caption;
    std::string text;
    callback on_ok;
};

/// A question with "ok_button" and "cancel_button"; cancelling, or closing the frame, does nothing.
class cancel_ok_box_dlg final : public question_dlg, public cancel_ok_box_params {
    void on_init_dialog() override
    {
        host().set_theme_flags(theme_flag_close);
        bind_action("on_ok", [this] { answer(on_ok); });
        bind_action("on_cancel", [this] { answer({}); });
        load_content(cancel_ok_box_tag);
        child("dlg_title").set_caption(caption);
        child("dlg_text").set_caption(text);
    }
};

struct confirm_sell_params {
    std::string type_name;
    callback on_confirm;
};

class confirm_sell_dlg final : public question_dlg, public confirm_sell_params {
    void on_init_dialog() override
    {
        bind_action("on_ok", [this] { answer(on_confirm); });
        bind_action("on_cancel", [this] { close(); });
        load_content(confirm_sell_tag);
        child("type_name").set_caption(type_name);
    }
};

/// Stands for a window of the native game: its layout has its name, and its labels say what it was opened for.
class placeholder_dlg final : public dialog {
    // One class serves every placeholder name, because the layout is chosen by the name that the
    // module was created under.
    void on_init_dialog() override { load_content(module_name()); }
};

/// The storage of the native game, with the one theme button that features press.
class storage_dlg final : public dialog {
    void on_init_dialog() override
    {
        bind_action("show_misc_theme", [this] { child("tab").set_caption("misc"); });
        load_content(storage_tag);
    }
};

// Puts the hint's bottom centre at `foot`: for a foot at x 200 and a hint 80 wide, the left edge
// is at 160. The closing event holds its own copy of the handle, so nobody has to keep the
// returned one.
widget show_hint(std::string_view layout, vector2 foot)
{
    const widget hint = desktop().create_child(layout);
    hint.set_position(foot - vector2(hint.rect().width / 2, 0));
    return hint.add_animator(
        animation::sequence({animation::pause(hint_seconds), animation::event([hint] { hint.destroy(); })}));
}

} // namespace

window dialog_service::show_message_box(message_box_params params)
{
    return get_message_box(std::move(params)).do_modal();
}

window dialog_service::get_message_box(message_box_params params)
{
    // Copied before the parameters are moved into the window on the next line; read after that,
    // the tag could be empty.
    const std::string tag = params.tag;
    const window box = create_dialog(message_box_tag, std::move(params));
    if (!tag.empty())
        box.set_tag(tag);
    return box;
}

window dialog_service::show_msgbox_ex_dlg(
    std::string caption, std::string text, std::string_view /*extra*/, callback on_button, std::string button_text)
{
    // No on_close_callback is set, so closing the frame tells the caller nothing; only the button
    // does. An empty button text falls back to "OK" in message_box_dlg.
    return show_message_box({.dlg_title = std::move(caption),
        .dlg_text = std::move(text),
        .button_text = std::move(button_text),
        .on_ok_callback = std::move(on_button)});
}

void dialog_service::show_object_info_with_text_msgbox(
    std::string_view caption, std::string_view text, std::string_view background, std::string_view image)
{
    effects().show_object_info_with_text_msgbox(caption, text, background, image);
}

window dialog_service::show_buy_for_tarvbucks_dialog(buy_confirmation_params params)
{
    return show_dialog(confirm_action_tag, std::move(params));
}

void dialog_service::ask_to_spend_tarvbucks(buy_confirmation_params params)
{
    // When the player is short of the price, neither ok_callback nor no_callback runs; the player
    // only sees the window about the missing gold.
    if (!check_enough_bucks(shop_result_need_more_gold, params.price))
        return;
    if (framework().settings_controller().gold_warning_enabled)
        show_buy_for_tarvbucks_dialog(std::move(params));
    else
        call_if_set(params.ok_callback);
}

window dialog_service::show_confirm_sell_barn_item_dlg(std::string_view type_name, callback on_confirm)
{
    return show_dialog(confirm_sell_tag, confirm_sell_params{std::string(type_name), std::move(on_confirm)});
}

window dialog_service::show_message_cancel_ok_msgbox(callback on_ok, std::string caption, std::string text)
{
    // The callback is the first argument here but the last field of the struct, so the order
    // changes in this line.
    return show_dialog(cancel_ok_box_tag, cancel_ok_box_params{std::move(caption), std::move(text), std::move(on_ok)});
}

window dialog_service::show_show_not_enough_bucks_dialog(shop_result kind)
{
    const window shown = show_dialog(not_enough_bucks_tag);
    // Every kind other than coins is labelled as gold.
    shown.child("currency").set_caption(kind == shop_result_need_more_coins ? "coins" : "gold");
    return shown;
}

// Takes an int because the codes come from two enums whose values don't overlap: 2 and 3 from
// shop_result, 7 from vorn_city_shop_error_value. A code without a case of its own, such as 6,
// gets the general sentence.
std::string get_error_description(int error)
{
    switch (error) {
    case shop_result_need_more_coins: return tr("*CityShopErrorNeedMoreCoins", "Not enough coins");
    case shop_result_need_more_gold: return tr("*CityShopErrorNeedMoreGold", "Not enough gold");
    case city_shop_result_need_required_building_upgrade:
        return tr("*CityShopErrorNeedBuildingUpgrade", "Upgrade the required building first");
    default: return tr("*CityShopErrorUnknown", "This can't be done now");
    }
}

bool dialog_service::check_enough_bucks(shop_result kind, amount price)
{
    // Having exactly the price is enough: 50 gold pays for 50. Every kind other than coins is
    // checked against gold.
    const bool is_enough = (kind == shop_result_need_more_coins ? game().coins : game().gold) >= price;
    if (!is_enough)
        show_show_not_enough_bucks_dialog(kind);
    return is_enough;
}

window dialog_service::show_object_required_dialog(vorn_city_shop_error_value code, std::string_view name)
{
    const window shown = show_dialog(object_required_tag);
    shown.child("code").set_caption(to_text(static_cast<int>(code)));
    shown.child("name").set_caption(name);
    // The notes run in the order they were added, after "code" and "name" are set, so a note can
    // read those labels or replace them.
    for (const requirement_note& note : m_requirement_notes)
        note(shown, name);
    return shown;
}

window dialog_service::show_object_required_dialog(vorn_city_shop_error_value code, std::string_view required,
    std::string_view current, std::optional<std::pair<bool, bool>> flags)
{
    // This call also runs the requirement notes, so they see the window before "current" and
    // "flags" are filled in.
    const window shown = show_object_required_dialog(code, required);
    shown.child("current").set_caption(current);
    // The casts print digits instead of words: the pair (true, false) becomes "1 0". Without flags
    // the label is emptied, which differs from "0 0".
    shown.child("flags").set_caption(flags ? fmt::format("{} {}", int(flags->first), int(flags->second)) : "");
    return shown;
}

window dialog_service::show_railroad_required_dialog(std::string_view way)
{
    const window shown = show_dialog(railroad_required_tag);
    shown.child("way").set_caption(way);
    return shown;
}

window dialog_service::show_not_enought_gold_dialog(amount price)
{
    const window shown = show_dialog(not_enough_gold_tag);
    shown.child("price").set_caption(to_text(price));
    return shown;
}

window dialog_service::show_shop_dialog_with_category(std::string_view category, std::string_view selected_type_name)
{
    const window shown = show_dialog(shop_tag);
    shown.child("category").set_caption(category);
    shown.child("selected").set_caption(selected_type_name);
    return shown;
}

window dialog_service::show_object_in_shop_dialog(std::string_view quest_tag)
{
    return show_shop_dialog_with_category("all", quest_tag);
}

window dialog_service::show_object_info_msgbox(std::string_view type_name)
{
    if (const object_info* info = framework().object_factory().get_surrogate_object_info_by_type_name(type_name))
        return show_dialog(object_info_msgbox_name, object_info_msgbox_params{info});
    warnlog("[dialogs] there is no type {} to describe", type_name);
    return {};
}

window dialog_service::show_object_info_msgbox(std::string_view type_name, bool with_picture, std::string_view picture)
{
    // Without with_picture the picture argument is ignored, even when it is not empty.
    if (!with_picture)
        return show_object_info_msgbox(type_name);
    if (const object_info* info = framework().object_factory().get_surrogate_object_info_by_type_name(type_name))
        return show_dialog(object_info_msgbox_name,
            object_info_msgbox_params{.m_object_info = info, .m_custom_picture = std::string(picture)});
    warnlog("[dialogs] there is no type {} to describe", type_name);
    return {};
}

window dialog_service::show_barn_dialog(std::string_view selected_type_name)
{
    const window shown = show_dialog(barn_tag);
    shown.child("selected").set_caption(selected_type_name);
    return shown;
}

window dialog_service::show_storage_dialog()
{
    return show_dialog(storage_tag);
}

window dialog_service::show_storage_dialog(object_type_id selected)
{
    const object_info* info = framework().object_factory().get_object_info_by_type_id(selected);
    // An id of no type still opens the storage, with an empty "selected" label.
    return show_barn_dialog(info ? std::string_view(info->type_name) : "");
}

bool dialog_service::is_progress_window_visible() const
{
    return static_cast<bool>(framework().windows().find_window(progress_window_tag));
}

window dialog_service::show_map_dialog_with_highlight(int room_id, std::int64_t quest_id)
{
    // nullopt stands for "no zone". It can't be replaced by 0, which is the id of a real zone.
    // Without a map opener the caller gets an empty window handle.
    return m_map_opener ? m_map_opener(room_id, quest_id, std::nullopt) : window();
}

window dialog_service::show_map_dialog_with_highlight(int room_id, std::int64_t quest_id, int zone_id)
{
    return m_map_opener ? m_map_opener(room_id, quest_id, zone_id) : window();
}

window dialog_service::show_friends_dialog()
{
    return show_dialog(friends_tag);
}

window dialog_service::show_request_message_dialog()
{
    return show_dialog(request_message_tag);
}

window dialog_service::show_invite_friends_dialog()
{
    return show_dialog(invite_friends_tag);
}

window dialog_service::show_add_bucks_dialog()
{
    return show_dialog(add_bucks_tag);
}

window dialog_service::show_registration_dialog()
{
    return show_dialog(registration_tag);
}

window dialog_service::show_enter_name_dialog()
{
    return show_dialog(enter_name_tag);
}

widget dialog_service::show_popup(const widget& over, const popup_params& params)
{
    // The earlier popup goes first, even when `over` is dead and no new one follows, so at most
    // one popup is up at a time.
    m_popup.destroy();
    if (!over)
        return {};
    const rectangle place = over.screen_rect();
    // The hint's foot goes on the widget's top edge, since y grows upwards. For a widget at y 100
    // with height 40, the popup starts at y 140.
    m_popup = show_hint("object_popup", {center_of(place).x, place.y + place.height});
    // Any posture other than 0 hangs the popup below the widget: the popup of the example above,
    // if 30 high, moves down by 40 + 30 to y 70, and its top edge meets the widget's bottom edge
    // at 100.
    if (params.posture != 0)
        m_popup.move_by({0, -place.height - m_popup.rect().height});
    m_popup.child("type_name").set_caption(params.type_name);
    // The text is written in any case, but shows only for an alert level above 0.
    m_popup.child("alert_text").set_caption(params.alert_text).set_visible(params.alert_level > 0);
    return m_popup;
}

void dialog_service::show_tooltip(std::string_view text, vector2 screen_point)
{
    show_hint("engine_tooltip", screen_point).set_caption(text);
}

window dialog_service::show_select_person_dialog_ask_item(
    std::optional<object_id> object, std::optional<object_type_id> material)
{
    const window shown = show_dialog(select_person_ask_item_tag);
    // A missing id leaves its label empty, so it can be told apart from an id of 0.
    shown.child("object_id").set_caption(object ? to_text(*object) : "");
    shown.child("material_id").set_caption(material ? to_text(*material) : "");
    return shown;
}

window dialog_service::show_ask_material_send_response()
{
    return show_dialog(ask_material_send_response_tag);
}

void dialog_service::add_confirm_logic(std::string_view name, confirm_logic is_expired)
{
    // Adding a check under a name already in use replaces the earlier one.
    m_confirm_logics[std::string(name)] = std::move(is_expired);
}

// Null when nothing was added under the name. The pointer leads into the service's own map, so
// look it up for each use, as confirm_action_dlg does on every tick, instead of keeping it.
const dialog_service::confirm_logic* dialog_service::find_confirm_logic(std::string_view name) const
{
    return find_in(m_confirm_logics, name);
}

opener_keys opener_keys::passing_others_on(std::initializer_list<opener_key> keys)
{
    opener_keys passing(keys);
    passing.m_passes_others_on = true;
    return passing;
}

// Works in three passes: first the keys given, with their repeats and the form of their values,
// then the required keys, then the records that values name. The first failure ends the check, so
// its message is about the earliest problem in that order.
void opener_keys::check(std::string_view opener, const command_params& arguments) const
{
    for (const command_params::param& given : arguments.all()) {
        const opener_key* key = find_first(m_keys, [&](const opener_key& each) { return each.name == given.name; });
        if (!key) {
            // A key that is passed on skips every check here, the one for repeats included;
            // whoever receives it has to judge it.
            if (m_passes_others_on)
                continue;
            fail("{} reads no {}; it reads {}", opener, given.name, m_keys.empty() ? "no keys" : describe());
        }
        // Counts all arguments of that name, so a second "room=5" fails already at the first one,
        // even if both values are equal.
        if (!key->repeats && std::ranges::count(arguments.all(), given.name, &command_params::param::name) > 1)
            fail("{} reads one {}", opener, given.name);
        // `shown` is more than a label: for every kind but text it also selects the form that the
        // value must have. Rewording it in a key therefore changes which values pass. A text key
        // takes any value, whatever its `shown` says.
        if (key->kind != opener_key::text)
            value_form(key->shown).check(given.name, given.value);
    }
    for (const opener_key& key : m_keys)
        if (key.is_required && !arguments.find(key.name))
            fail("{} needs {}={}", opener, key.name, key.shown);
    // Left for last, so that a record is looked up only once every value has its proper form and
    // the required keys are there. The lookup also receives the whole argument list.
    for (const command_params::param& given : arguments.all())
        if (const opener_key* key = find_first(m_keys, [&](const opener_key& each) { return each.name == given.name; });
            key && !key->names.empty())
            framework().cmd_processor().check_named(opener, given.name, key->names, given.value, arguments);
}

std::string opener_keys::describe() const
{
    std::vector<std::string> words;
    for (const opener_key& key : m_keys) {
        // The kind of record comes before the dots, and brackets mark a key that may be left out:
        // number_key("count") gives "[count=N]", and
        // id_key("object").naming("room_object").said_again().required() gives
        // "object=ID:room_object...".
        const std::string word = fmt::format(
            "{}={}{}{}{}", key.name, key.shown, key.names.empty() ? "" : ":", key.names, key.repeats ? "..." : "");
        words.push_back(key.is_required ? word : "[" + word + "]");
    }
    if (m_passes_others_on)
        words.emplace_back("[KEY=VALUE...]");
    return join(words, " ");
}

void dialog_service::add_opener(std::string_view name, opener_keys keys, opener open)
{
    // A second opener under the same name replaces the first, along with its keys.
    m_openers[std::string(name)] = {std::move(keys), std::move(open)};
}

callback dialog_service::opener_callback(std::string name)
{
    // The callback owns its copy of the name, so it does not depend on the caller's string by the
    // time a window calls it.
    return [name = std::move(name)] { effects().run_opener_callback(name); };
}

bool dialog_service::use_opener(std::string_view name, const command_params& arguments)
{
    const keyed_opener* found = find_in(m_openers, name);
    if (!found)
        return false;
    // Comes before the opener runs, so that refused arguments raise their error while nothing has
    // been opened yet.
    found->keys.check(name, arguments);
    // Calls a copy, because an opener may itself add an opener under the same name, and that would
    // replace the stored function while it is still running.
    opener{found->open}(arguments);
    return true;
}

std::vector<std::pair<std::string, std::string>> dialog_service::list_openers() const
{
    std::vector<std::pair<std::string, std::string>> listed;
    for (const auto& [name, each] : m_openers)
        listed.emplace_back(name, each.keys.describe());
    // Sorts by name, so the listing does not depend on the order in which the map is walked.
    std::ranges::sort(listed);
    return listed;
}

void register_engine_dialogs(engine& host)
{
    host.modules().add<message_box_dlg>(message_box_tag);
    host.modules().add<confirm_action_dlg>(confirm_action_tag);
    host.modules().add<confirm_sell_dlg>(confirm_sell_tag);
    host.modules().add<cancel_ok_box_dlg>(cancel_ok_box_tag);
    // The storage is registered as a placeholder as well, though it has a class of its own, so
    // that a port can supply its own window under this name.
    host.modules().add_placeholder<storage_dlg>(storage_tag);
    // A new window that show_dialog opens by a tag needs its entry here or a registration
    // elsewhere; an unknown name gives a dead handle and a log line instead of a window.
    for (const std::string_view name : {not_enough_bucks_tag, not_enough_gold_tag, object_required_tag, shop_tag,
             barn_tag, registration_tag, enter_name_tag, friends_tag, request_message_tag, invite_friends_tag,
             add_bucks_tag, select_person_ask_item_tag, ask_material_send_response_tag, railroad_required_tag})
        register_placeholder_dialog(host, name);
}

void register_placeholder_dialog(engine& host, std::string_view name)
{
    host.modules().add_placeholder<placeholder_dlg>(name);
}

} // namespace city
