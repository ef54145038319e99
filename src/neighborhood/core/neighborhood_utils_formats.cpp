// The clans' texts, the search order, the room's skin generator and building keys, and the openers of the clan windows.

#include "core/city_utils.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/drop.h"
#include "engine/model/object_info.h"
#include "engine/model/relative_requirements.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialog.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "support/containers.h"
#include "support/text.h"
#include "ui_common/info_dlg_params.h"

#include <utf8.h>

namespace city::neighborhood_utils {
namespace {

// The divisors with which message_time_to_short_str peels days, hours and minutes off a length of
// time; they are doubles because the seconds arrive as one.
constexpr double seconds_per_day = 86'400;
constexpr double seconds_per_hour = 3'600;
constexpr double seconds_per_minute = 60;

/// The generator with which the room's buildings pick their skins: a linear congruential step and its scaling.
namespace skin_building_manager {
// With these sizes nothing overflows 64 bits: a step stays below 16,777 * 11,035 + 123, and the
// largest seed, 16,776, times max_value is about 1.7e14. Changing any of them changes the number
// that follows from a given seed.
constexpr std::int64_t k = 11035;
constexpr std::int64_t b = 123;
constexpr std::int64_t m = 16777;
constexpr std::int64_t max_value = 10'000'000'000;
} // namespace skin_building_manager

// Tells the code points that get_filtered_neighborhood_text trims. The zero-width space, 0x200B,
// lies just past the range 0x2000 to 0x200A and so counts as an ordinary character.
bool is_utf8_space(char32_t point)
{
    return (point >= 0x09 && point <= 0x0D) || point == 0x20 || point == 0x85 || point == 0xA0 || point == 0x1680 ||
        (point >= 0x2000 && point <= 0x200A) || point == 0x2028 || point == 0x2029 || point == 0x202F ||
        point == 0x205F || point == 0x3000;
}

// Dropping zero and negative amounts lets get_picked_resources read an empty list as "this source
// yields nothing" and go on to the next one.
void add_if_positive(std::vector<picked_resource>& found, std::string_view type, amount quantity)
{
    if (quantity > 0)
        found.push_back({std::string(type), quantity});
}

} // namespace

std::string get_formatted_string(std::string_view key, std::string_view default_text)
{
    return tr(key, default_text);
}

// Splits the text into characters, then cuts from the first that is no space to the last. White
// space inside stays: "  a b " gives "a b". Nothing, an empty text and one made of spaces alone
// all give an empty string.
std::string get_filtered_neighborhood_text(std::optional<std::string_view> text)
{
    if (!text)
        return "";
    // Each character with where it stands; a broken sequence is a character of its own that is no space.
    struct character {
        std::size_t begin;
        std::size_t end;
        bool is_space;
    };
    std::vector<character> characters;
    for (auto at = text->begin(); at != text->end();) {
        const auto begin = at;
        std::uint32_t point = 0;
        // A failed check steps over exactly one byte, so the loop moves on whatever the input. The
        // point then stays 0, which is no space, so broken bytes are kept rather than trimmed.
        if (utf8::internal::validate_next(at, text->end(), point) != utf8::internal::UTF8_OK)
            at = begin + 1;
        const bool is_space = at - begin > 0 && is_utf8_space(point) && point != 0;
        characters.push_back(
            {static_cast<std::size_t>(begin - text->begin()), static_cast<std::size_t>(at - text->begin()), is_space});
    }
    const auto first = std::ranges::find_if(characters, [](const character& each) { return !each.is_space; });
    if (first == characters.end())
        return "";
    // This search needs no check of its own: a first character that is no space exists by now, so
    // the backward search finds that one at the latest.
    const auto last =
        std::find_if(characters.rbegin(), characters.rend(), [](const character& each) { return !each.is_space; });
    return std::string(text->substr(first->begin, last->end - first->begin));
}

// Strips the punctuation and spaces to form the translation key: "Guinea-Bissau" looks up
// "*CityNeighborhoodCountryGuineaBissau", with "GuineaBissau" as the default text. Going byte by
// byte cannot split a UTF-8 character, since the stripped ones are all ASCII.
std::string get_country_name_by_index(std::string_view country)
{
    std::string joined;
    for (const char letter : country)
        if (!contains(std::string_view("-,()' "), letter))
            joined += letter;
    return tr("*CityNeighborhoodCountry" + joined, joined);
}

std::string get_player_info_name(const player_info* info)
{
    if (!info)
        return tr("*CityUnknownProfile", "Player");
    return social_api::get_normalized_user_name_impl(info->first_name.value_or(""), info->last_name.value_or(""),
        info->city_name.value_or(""), info->aliase, social_api::user_name_person);
}

// Nothing or a negative time gives an empty string. Zero still goes to the formatter, whereas
// message_time_to_short_str gives an empty string for it.
std::string message_time_to_str(std::optional<double> seconds)
{
    if (!seconds || *seconds < 0)
        return "";
    return framework().formats().format_time_as_flash(*seconds);
}

// Rounds down and drops the smaller units: 93,784 seconds split into 1 day, 2 hours, 3 minutes and
// 4 seconds, and the result is "1d" with the default texts. 3,599 seconds give "59m", and anything
// under one second gives an empty string.
std::string message_time_to_short_str(std::optional<double> seconds)
{
    if (!seconds || *seconds < 0)
        return "";
    double left = *seconds;
    // Each call takes its units out of what is left, so the calls must run from the largest unit
    // to the smallest.
    const auto take = [&left](double unit) {
        const double count = std::floor(left / unit);
        left -= count * unit;
        return count;
    };
    const double days = take(seconds_per_day);
    const double hours = take(seconds_per_hour);
    const double minutes = take(seconds_per_minute);
    const double rest = std::floor(left);
    const auto unit = [](double count, std::string_view key, std::string_view default_text) {
        return to_text(count) + tr(key, default_text);
    };
    if (days > 0)
        return unit(days, "*TimerDay", "d");
    if (hours > 0)
        return unit(hours, "*TimerHour", "h");
    if (minutes > 0)
        return unit(minutes, "*TimerMin", "m");
    if (rest > 0)
        return unit(rest, "*TimerSec", "s");
    return "";
}

std::string get_ban_tooltip_text(std::optional<double> hours)
{
    if (!hours)
        return "";
    // The hours go in before process_description_string runs, so the {nbsp_char} mark between the
    // number and its unit passes through it along with the rest of the text.
    const std::string with_hours = replace_all(tr("*WestNeighborhoodBanInfo", "Your ban will be active for %s"), "%s",
        to_text(*hours) + "{nbsp_char}" + tr("*TimerHour", "h"));
    return framework().formats().process_description_string(with_hours);
}

bool sort_neighborhood_search(const neighborhood_info& a, const neighborhood_info& b)
{
    if (a.exp != b.exp)
        return a.exp > b.exp;
    if (a.mr_stat != b.mr_stat)
        return a.mr_stat > b.mr_stat;
    // Equal records must compare as false both ways, or the order would not be a strict one, as
    // the standard sorts require.
    return false;
}

// Reducing the seed first keeps the product small for any input. Seed 1 gives 11,158; seed -1
// gives -10,912, which the last line lifts by 16,777 to 5,865.
std::int64_t culc_seed(std::int64_t seed)
{
    using namespace skin_building_manager;
    // The floored remainder: the next seed is never negative.
    const std::int64_t next = (seed % m * k + b) % m;
    return next < 0 ? next + m : next;
}

// Scales a seed from culc_seed, 0 to 16,776, to a number from 0 up to but not including max_value:
// seed 1 gives 596,054. It multiplies before dividing, as the whole-number division would
// otherwise give 0 for each such seed.
std::int64_t culc_rund_number(std::int64_t seed)
{
    using namespace skin_building_manager;
    return seed * max_value / m;
}

// Packs x above the low 16 bits and y into them: (2, 3) gives "131075" and (1, -1) gives "131071".
// Keys stay distinct while y fits a signed 16-bit number; beyond that its higher bits are lost.
std::string culc_building_key(std::int64_t x, std::int64_t y)
{
    // The shift goes through an unsigned type so that a negative x is moved bit by bit, without
    // signed overflow.
    const std::int64_t high = static_cast<std::int64_t>(static_cast<std::uint64_t>(x) << 16);
    const std::int64_t sign = y < 0 ? 0x8000 : 0;
    const std::int64_t low = y & 0x7FFF;
    return std::to_string(high | sign | low);
}

// Tries three sources in turn and stops at the first that yields a positive amount: the contract's
// "pick" drop rolls, the changes from its relative requirements, then its own price and
// experience. Sources are not mixed, so a change that yields experience alone leaves the
// contract's own coins out.
std::vector<picked_resource> get_picked_resources(const object_info* contract, object_id /*object*/)
{
    std::vector<picked_resource> found;
    if (!contract)
        return found;
    for (const auto& [type, quantity] : check_drop_rolls_all_rewards(contract->get_drop_action_rolls("pick")))
        add_if_positive(found, type, quantity);
    if (!found.empty())
        return found;

    if (const auto modify = misc_functions::city_check_relative_object_requirenments(action_pick, *contract)) {
        add_if_positive(found, "coins", modify->add_cost_sell + modify->multiply_cost_sell);
        add_if_positive(found, "exp", modify->add_exp);
    }
    if (!found.empty())
        return found;

    add_if_positive(found, "coins", contract->cost_sell_game);
    add_if_positive(found, "exp", contract->exp);
    return found;
}

// The openers.

void show_ui_neighborhood_dlg(int tab_id, const neighborhood_info* record, const dialog_callbacks* callbacks,
    const std::optional<neighborhood::additional_view_param>& view)
{
    // Without a record, viewed_neighborhood_id keeps its default.
    neighborhood::ui_neighborhood_params params{.set_activ_tab = tab_id};
    if (record)
        params.viewed_neighborhood_id = record->id;
    if (callbacks) {
        params.m_update_callback = callbacks->update_callback;
        params.m_join_neighborhood_callback = callbacks->join_neighborhood_callback;
    }
    params.additional_view_param = view;
    const window created = create_dialog(neighborhood::ui_neighborhood_dlg, std::move(params));
    if (!created) {
        vrblog("neighborhood", "failed to create ui_neighborhood dialog");
        if (callbacks)
            call_if_set(callbacks->error_callback);
        return;
    }
    // The manager is asked for after the window exists, so a missing one means ending the window
    // unshown; neither the error nor the success callback runs on this path.
    neighborhood_manager* manager = get_neighborhood_manager();
    if (!manager) {
        created.end_dialog();
        return;
    }
    // The params were moved into the window, so the manager is set on the window's own copy,
    // before the success callback and do_modal.
    created.scripting_object<neighborhood::ui_neighborhood_params>()->neighborhood_manager = manager;
    if (callbacks)
        call_if_set(callbacks->success_show_callback);
    created.do_modal();
}

void show_neighborhood_invite_friends_dlg()
{
    if (ui_utils::is_internet_connection_lost()) {
        show_server_unavailable_tooltip();
        return;
    }
    if (!create_dialog(neighborhood::ui_neighborhood_invite_friend_dlg).do_modal())
        vrblog("neighborhood", "failed to create ui_neighborhood_invite_friend_dlg dialog");
}

// The callback is handed over to the window. If the window cannot be created, this function logs
// it and does not call the callback.
void show_leave_neighborhood_dlg(callback on_leave_complete)
{
    const window created = create_dialog(neighborhood::ui_neighborhood_leave_dlg,
        neighborhood::ui_neighborhood_leave_params{std::move(on_leave_complete)});
    if (!created) {
        vrblog("neighborhood", "failed to create ui_neighborhood_leave_dlg dialog");
        return;
    }
    created.do_modal();
}

void show_neighborhood_info_dlg()
{
    // The title is translated here, while the plates carry their keys and default texts as they
    // are.
    show_dialog(info_dlg_3_cells,
        info_dlg_params{
            .m_title = tr("*CityNeighborhoodInfoCaption", "States"),
            .m_vector_plates =
                {
                    {"*CityNeighborhoodAboutCell1", "Complete State tasks. Time does not wait!", "neighborhood_info_0"},
                    {"*CityNeighborhoodAboutCell2", "Get materials for the Capital of the State",
                        "neighborhood_info_1"},
                    {"*CityNeighborhoodAboutCell3", "Earn experience and glorify your State!", "neighborhood_info_2"},
                },
        });
}

void show_neighborhood_sales_materials_dlg()
{
    if (!create_dialog(neighborhood::neighborhood_sales_materials_dlg).do_modal())
        errlog("failed to create neighborhood_sales_materials_dlg");
}

void show_get_absent_material_dlg(const object_info* material)
{
    show_dialog(
        neighborhood::city_clans_absent_materila_dlg, neighborhood::city_clans_absent_materila_params{material});
}

void show_neighborhood_alert_apply_materials_dlg(object_id item_id, std::string_view klass,
    std::vector<neighborhood::needed_material> materials, std::string_view request_object, callback apply_callback)
{
    // The class and request object arrive as views and are copied into strings, so the window's
    // params do not depend on the caller's buffers.
    const window created = create_dialog(neighborhood::neighborhood_alert_apply_materials_dlg,
        neighborhood::neighborhood_alert_apply_materials_params{
            item_id, std::string(klass), std::move(materials), std::string(request_object), std::move(apply_callback)});
    if (!created) {
        vrblog("neighborhood", "failed to create neighborhood_alert_apply_materials_dlg dialog");
        return;
    }
    created.do_modal();
}

} // namespace city::neighborhood_utils
