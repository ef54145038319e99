/*
 * Fills the profit plate of the upgrade panel and of its info dialog through one chain of helpers.
 * The stage's building group leads to a collection, the stage's buffs lead to one chosen buff, and
 * the buff's name leads to a building chain in that collection, which supplies the icon and, on
 * the panel, the title. Errors in this lookup are logged where they arise, so callers only have to
 * react: the panel stops loading, while the dialog leaves its plate as it was.
 */
#include "unique_buildings/upgrade/unique_building_upgrade.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/collections/unique_collections.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "support/error.h"
#include "unique_buildings/collections_utils.h"

namespace city {
namespace {

constexpr std::string_view log_prefix = "[unique_building_upgrade]";
constexpr std::string_view limit_text_key = "*CityCollectionsPopulationPickerIncreaseLimitValue";
constexpr std::string_view ratio_text_key = "*CityCollectionsPopulationPickerIncreaseRatioValue";
constexpr double seconds_per_hour = 3600;

/// What a stage shows on its profit plate.
struct profit_buff {
    // Not owned. choose_buff leaves it null, and find_profit_buff sets it before the buff reaches
    // a caller, so code that gets a profit_buff from there may dereference it.
    const building_chain* chain;
    std::string_view text_key;
    // Already formatted for display; profit_text puts it into the translated text unchanged.
    std::string amount;
};

std::string grouped_per_hour(double per_second)
{
    // The rate is multiplied before it is floored: 0.5 per second gives 1800 per hour, where
    // flooring first would give 0. A remainder is dropped, so 0.0005 per second, which is 1.8 per
    // hour, shows as 1.
    return framework().formats().format_digit_grouping(to_whole(std::floor(per_second * seconds_per_hour)));
}

/// The first buff of the stage, in this order, names the building chain that stands for it.
std::pair<std::string_view, profit_buff> choose_buff(const unique_building_info& buffs)
{
    // An absent limit and a limit of 0 both fall through to the next buff; a negative one would be
    // chosen.
    if (buffs.population_picker_increase_limit.value_or(0) != 0)
        return {"population_picker_increase_limit",
            {nullptr, limit_text_key,
                framework().formats().format_digit_grouping_decimal(*buffs.population_picker_increase_limit)}};
    // Presence alone decides here, so a ratio of 0 is chosen too and the coin buffs below are not
    // looked at.
    if (buffs.population_picker_increase_ratio)
        return {"population_picker_increase_ratio",
            {nullptr, ratio_text_key,
                framework().formats().format_digit_grouping_decimal(*buffs.population_picker_increase_ratio)}};
    // Coin buffs count from above zero. They are stored per second and shown per hour, and they
    // share the text of the ratio buff.
    if (buffs.coins_productivity_limit_increase.value_or(0) > 0)
        return {"coins_productivity_limit_increase",
            {nullptr, ratio_text_key, grouped_per_hour(*buffs.coins_productivity_limit_increase)}};
    if (buffs.coins_productivity_increase.value_or(0) > 0)
        return {"coins_productivity_increase",
            {nullptr, ratio_text_key, grouped_per_hour(*buffs.coins_productivity_increase)}};
    return {"", {nullptr, "", ""}};
}

/// The collection that holds the stage's building group. The server's collections may leave the group out: that is
/// an error of the panel's, which it logs.
const unique_collection_info* find_collection(const object_info& stage)
{
    const unique_collection_info* collection = get_unique_collection_info_by_building_group(stage.max_count_tag);
    if (!collection)
        errlog("{} Can't get unique collection config for building:{}", log_prefix, stage.max_count_tag);
    return collection;
}

/// None, and an error in the log, when the collection has no chain for the stage's buff.
std::optional<profit_buff> find_profit_buff(const unique_collection_info& collection, const object_info& stage)
{
    auto [chain_name, buff] = choose_buff(stage.facet<unique_building_info>());
    // The names bound above refer to a local copy of the pair, so setting the chain here changes
    // nothing outside this call.
    buff.chain = collection.get_building_chain(chain_name);
    if (!buff.chain) {
        errlog("{} Can't find building chain {}", log_prefix, chain_name);
        return std::nullopt;
    }
    return buff;
}

std::string profit_text(const profit_buff& buff)
{
    return replace_field(tr(buff.text_key, "+{amount}"), "amount", buff.amount);
}

} // namespace

void unique_building_upgrade::fill_next_stage(const object_info& next)
{
    // The property plates come first and do not depend on the profit plate, so they are filled
    // even when the profit plate then stops the panel.
    fill_property_plates(next);
    if (!fill_profit_plate(next))
        stop_loading();
}

bool unique_building_upgrade::fill_profit_plate(const object_info& next) const
{
    // The widget is checked for presence and not used further in this method.
    const widget properties = find_child("properties");
    if (!properties)
        fail("{} Can't find properties widget", log_prefix);
    const widget plate = find_child("profit");
    if (!plate)
        fail("{} Can't find plate widget:profit", log_prefix);
    // A stage outside every collection is an error even where the plate has nowhere to show its buff.
    const unique_collection_info* collection = find_collection(next);
    // find_collection has already logged the error.
    if (!collection)
        return false;
    const widget value = plate.find_child("value");
    const widget caption = plate.find_child("caption");
    const widget icon = plate.find_child("icon");
    // A layout may leave out any of the three. That counts as success, and because the chain is
    // not looked up, a missing chain goes unreported in such a layout.
    if (!value || !caption || !icon)
        return true;

    const std::optional<profit_buff> buff = find_profit_buff(*collection, next);
    if (!buff)
        return false;
    value.set_caption(profit_text(*buff));
    caption.set_caption(get_client_string(buff->chain->title));
    icon.set_texture_name(ui_utils::get_device_texture_name(buff->chain->icon));
    // Comes after the value's text and the icon's texture are set, so that the alignment works
    // with what the plate finally shows.
    collections_utils::align_property_by_center(icon, value, plate);
    return true;
}

void unique_building_upgrade::info_button_action(const object_info& next)
{
    // The parameters carry the address of the stage, not a copy, so the stage has to outlive the
    // dialog's use of it.
    show_dialog(unique_building_upgrade_info_dlg::name, unique_upgrade_info_params{&next});
}

void unique_building_upgrade_info_dlg::fill_buffs(const city::object_info& stage)
{
    const widget plate = find_child("profit");
    if (!plate)
        fail("{} Can't find profit widget", prefix());
    // Stricter than the panel: a plate without a value or an icon is a failure here. No caption is
    // looked up, so the chain's title is not shown.
    const widget value = plate.find_child("value");
    const widget icon = plate.find_child("icon");
    if (!value || !icon)
        fail("{} Can't fill profit widget", prefix());

    const unique_collection_info* collection = find_collection(stage);
    // Without a collection the chain lookup is skipped, as it needs a collection to search. Either
    // way the error is already in the log.
    const std::optional<profit_buff> buff = collection ? find_profit_buff(*collection, stage) : std::nullopt;
    if (!buff)
        return;
    value.set_caption(profit_text(*buff));
    icon.set_texture_name(ui_utils::get_device_texture_name(buff->chain->icon));
}

} // namespace city
