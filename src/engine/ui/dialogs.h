#pragma once

#include "engine/ui/window.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

class command_params;
class engine;

constexpr std::string_view message_box_tag = "vorn::framework::vorn_msgbox_ex_dlg";
constexpr std::string_view confirm_action_tag = "city_confirm_action_dlg";

enum message_box_type { message_box_plain = 0, message_box_local_error = 1, message_box_server_error = 2 };

struct message_box_params {
    message_box_type type = message_box_plain;
    std::string dlg_title;
    std::string dlg_text;
    std::string button_text; ///< "OK" when it is left out.
    callback on_ok_callback;
    callback on_close_callback; ///< When the player closes the frame or presses back.
    bool show_close_button = true;
    bool on_top_desktop = false;
    bool over_non_modals = false; ///< Above the windows that are not modal, such as a chat.
    lumo_dialog_theme_type theme_type = lumo_dialog_theme_type::standard;
    std::string tag; ///< In place of `message_box_tag`.
};

struct buy_confirmation_params {
    std::string product;
    amount price = 0;
    callback ok_callback;
    callback no_callback;    ///< Also when the player closes the frame or presses back.
    bool show_switch = true; ///< "dont_ask_switch", which turns `gold_warning_enabled` off.
    /// The name of a check (`dialog_service::add_confirm_logic`) that the open confirmation asks on every tick; once
    /// it answers that the offer has lapsed, the confirmation withdraws it.
    std::string additional_confirm_logic;
    /// A line under the product that says what the purchase does; none when empty.
    std::string description;
};

struct popup_params {
    std::string type_name;
    int posture = 0;
    int alert_level = 0;
    std::string alert_text;
};

enum shop_result { shop_result_need_more_coins = 2, shop_result_need_more_gold = 3 };

/// Why the shop cannot sell something.
enum vorn_city_shop_error_value {
    city_shop_result_need_required_building = 6,
    city_shop_result_need_required_building_upgrade = 7,
};

/// The shop's words for why it cannot sell something: a `shop_result` or a `vorn_city_shop_error_value`.
std::string get_error_description(int error);

/// A `KEY=VALUE` argument that an opener reads.
struct opener_key {
    enum value_kind { text, whole_number, truth, choice };

    std::string_view name;
    value_kind kind = text;
    std::string_view shown = "TEXT"; ///< What a list of the openers writes after the `=`; a choice's words, by `|`.
    bool is_required = false;
    bool repeats = false; ///< A list of words: the key said again for each.
    /// The kind of record that the value names, as a command's key marks it (`command_processor::add_key_kind`).
    std::string_view names;

    constexpr opener_key required() const
    {
        opener_key key = *this;
        key.is_required = true;
        return key;
    }
    constexpr opener_key said_again() const
    {
        opener_key key = *this;
        key.repeats = true;
        return key;
    }
    /// A value that names no record of the kind refuses the opener, as it refuses a command.
    constexpr opener_key naming(std::string_view kind) const
    {
        opener_key key = *this;
        key.names = kind;
        return key;
    }
};

constexpr opener_key text_key(std::string_view name, std::string_view shown = "TEXT")
{
    return {name, opener_key::text, shown};
}
constexpr opener_key id_key(std::string_view name)
{
    return {name, opener_key::whole_number, "ID"};
}
constexpr opener_key number_key(std::string_view name)
{
    return {name, opener_key::whole_number, "N"};
}
/// A whole number that may lie below 0.
constexpr opener_key signed_key(std::string_view name)
{
    return {name, opener_key::whole_number, "INT"};
}
constexpr opener_key flag_key(std::string_view name)
{
    return {name, opener_key::truth, "true|false"};
}
/// One of the words, such as "success|failure".
constexpr opener_key choice_key(std::string_view name, std::string_view words)
{
    return {name, opener_key::choice, words};
}

/// What an opener reads of its arguments, declared where it is added: the arguments are checked against it before
/// the opener runs, and `city_host list` shows it.
class opener_keys {
public:
    opener_keys(std::initializer_list<opener_key> keys = {}) : m_keys(keys) {}
    /// For an opener that hands the keys it does not name on, as they are.
    static opener_keys passing_others_on(std::initializer_list<opener_key> keys);

    /// Raises an error for a key that it does not read, a required one that is missing, one said again that is no
    /// list, a value of another form than the key's (`value_form`, in the words that refuse a command's key), and one
    /// that names no record of the key's kind.
    void check(std::string_view opener, const command_params& arguments) const;
    /// "object=ID:room_object [material=TYPE] award=TEXT... [KEY=VALUE...]".
    std::string describe() const;

private:
    std::vector<opener_key> m_keys;
    bool m_passes_others_on = false;
};

/// The engine's own windows. An opener of a feature's window lives in that feature's folder of the engine, and is
/// listed here by name so that scenarios can use it.
class dialog_service {
public:
    using opener = std::function<void(const command_params& arguments)>;

    /// Buttons "ok_button" and the frame's close button; labels "dlg_title" and "dlg_text".
    window show_message_box(message_box_params params);
    /// The same, not shown yet.
    window get_message_box(message_box_params params);
    /// The extended box: a caption, a text, and a button with its own text and action. `extra` adds nothing.
    window show_msgbox_ex_dlg(
        std::string caption, std::string text, std::string_view extra, callback on_button, std::string button_text);
    /// Tagged `confirm_action_tag`, with "ok_button", "cancel_button", "product" and "price". It spends nothing itself.
    window show_buy_for_tarvbucks_dialog(buy_confirmation_params params);
    /// Short of the price, the player is told so. Otherwise it asks if the settings want that, or goes ahead.
    void ask_to_spend_tarvbucks(buy_confirmation_params params);
    /// Tagged "confirm_sell_dlg", with "ok_button", "cancel_button" and the label "type_name". It sells nothing itself.
    window show_confirm_sell_barn_item_dlg(std::string_view type_name, callback on_confirm);
    /// Tagged "message_cancel_ok_box": the labels "dlg_title" and "dlg_text", "ok_button" and "cancel_button".
    window show_message_cancel_ok_msgbox(callback on_ok, std::string caption, std::string text);
    /// Tagged "not_enough_bucks_dlg", with the label "currency" ("coins" or "gold").
    window show_show_not_enough_bucks_dialog(shop_result kind);
    /// The same for coins.
    window show_not_enough_coins_dialog() { return show_show_not_enough_bucks_dialog(shop_result_need_more_coins); }
    /// Without a kind: the premium currency's.
    window show_not_enough_bucks_dialog() { return show_show_not_enough_bucks_dialog(shop_result_need_more_gold); }
    /// Whether the player has the price in the currency that the kind names. When not, that dialog is shown.
    bool check_enough_bucks(shop_result kind, amount price);
    /// Tagged "object_required_dlg", with the labels "code" and "name": what has to be built first.
    window show_object_required_dialog(vorn_city_shop_error_value code, std::string_view name);
    /// What a feature adds to that window for a requirement that is its own, once the window's labels are set.
    using requirement_note = std::function<void(const window& shown, std::string_view name)>;
    void add_requirement_note(requirement_note note) { m_requirement_notes.push_back(std::move(note)); }
    /// The same for a stage of a build line, with the stage that stands now: the labels "current" and "flags" (the
    /// two flags as "0" or "1") as well.
    window show_object_required_dialog(vorn_city_shop_error_value code, std::string_view required,
        std::string_view current, std::optional<std::pair<bool, bool>> flags = {});
    window show_object_required_dialog(vorn_city_shop_error_value code, std::string_view required,
        std::string_view current, bool first_flag, bool second_flag)
    {
        return show_object_required_dialog(code, required, current, std::pair(first_flag, second_flag));
    }
    /// Tagged "railroad_required_dlg", with the label "way": the railway that has to be finished first.
    window show_railroad_required_dialog(std::string_view way);
    /// Tagged "not_enough_gold_dlg", with the label "price".
    window show_not_enought_gold_dialog(amount price);

    /// Tagged "shop_dlg", with the labels "category" and "selected".
    window show_shop_dialog_with_category(std::string_view category, std::string_view selected_type_name = "");
    /// The shop on "all", with the quest tag as what is selected.
    window show_object_in_shop_dialog(std::string_view quest_tag);
    /// Opens `object_info_msgbox` on the type. An unknown one is logged, and opens nothing.
    window show_object_info_msgbox(std::string_view type_name);
    /// The same box; with `with_picture`, it also shows the opener's picture.
    window show_object_info_msgbox(std::string_view type_name, bool with_picture, std::string_view picture);
    /// The box about an object with a caption, a text, a background and a picture, which the device draws
    /// (`device_effects`).
    void show_object_info_with_text_msgbox(
        std::string_view caption, std::string_view text, std::string_view background, std::string_view image);
    /// The storage. Tagged "barn_dlg", with the label "selected".
    window show_barn_dialog(std::string_view selected_type_name);
    /// The storage with its themes. Tagged "city_storage_dlg"; its button "tab_theme_button_misc" turns the label
    /// "tab" to "misc".
    window show_storage_dialog();
    /// The storage at an item, by its type id: `show_barn_dialog` with the type's name; nothing selected for an id
    /// of no type.
    window show_storage_dialog(object_type_id selected);
    /// A progress window of the engine ("progress_window") is on the screen.
    bool is_progress_window_visible() const;
    /// The world map, pointing the room out.
    window show_map_dialog_with_highlight(int room_id, std::int64_t quest_id);
    /// The same, pointing out a zone of the room as well (zone ids from 0).
    window show_map_dialog_with_highlight(int room_id, std::int64_t quest_id, int zone_id);
    /// How the map's feature opens the world map at a room, pointing out a zone of it when one is given. Until one is
    /// set, the map opens nothing.
    using map_opener = std::function<window(int room_id, std::int64_t quest_id, std::optional<int> zone_id)>;
    void set_map_opener(map_opener open) { m_map_opener = std::move(open); }
    /// Tagged "friends_dlg", "request_message_dlg", "invite_friends_dlg" and "add_bucks_dlg".
    window show_friends_dialog();
    window show_request_message_dialog();
    window show_invite_friends_dialog();
    window show_add_bucks_dialog();
    /// Tagged "registration_dlg" and "enter_name_dlg".
    window show_registration_dialog();
    window show_enter_name_dialog();
    /// Tagged "object_popup", with the labels "type_name" and "alert_text". It goes by itself, or when the next comes.
    widget show_popup(const widget& over, const popup_params& params);
    /// A label tagged "tooltip", which goes by itself.
    void show_tooltip(std::string_view text, vector2 screen_point);
    /// The room that the text takes in the label's font, wrapped once at `max_width`: its widest line and the height
    /// of its lines, the height cut to `max_height`. A limit of 0 is none.
    vector2 calc_text_size(
        std::string_view text, const widget& label, double max_width = 0, double max_height = 0) const;

    /// The partner network's person picker, asking a friend for the material. Tagged "select_person_ask_item_dlg",
    /// with the labels "object_id" and "material_id".
    window show_select_person_dialog_ask_item(std::optional<object_id> object, std::optional<object_type_id> material);
    /// That a request for a material went to the friends. Tagged "ask_material_send_response_dlg".
    window show_ask_material_send_response();

    using confirm_logic = std::function<bool(millis tick)>;
    void add_confirm_logic(std::string_view name, confirm_logic is_expired);
    const confirm_logic* find_confirm_logic(std::string_view name) const;

    void add_opener(std::string_view name, opener_keys keys, opener open);
    /// For an opener to hand the window that it opens: the engine's side of a callback, which tells the device that
    /// it was called (`device_effects::run_opener_callback`).
    static callback opener_callback(std::string name);
    /// False when there is none of that name. Arguments that its keys refuse raise an error, and open nothing.
    bool use_opener(std::string_view name, const command_params& arguments);
    /// Each opener's name, with its keys as `opener_keys::describe` gives them, in the order of the names.
    std::vector<std::pair<std::string, std::string>> list_openers() const;

private:
    struct keyed_opener {
        opener_keys keys;
        opener open;
    };
    name_map<keyed_opener> m_openers;
    map_opener m_map_opener;
    std::vector<requirement_note> m_requirement_notes;
    name_map<confirm_logic> m_confirm_logics;
    widget m_popup;
};

void register_engine_dialogs(engine& host);
/// A window of the native game that the engine only opens, until a port supplies its own under the name: its layout
/// has the name, and its labels say what it was opened for.
void register_placeholder_dialog(engine& host, std::string_view name);

} // namespace city
