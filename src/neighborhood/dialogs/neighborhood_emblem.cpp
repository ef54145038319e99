/*
 * Turns an emblem record, an index and a colour for each of three stacked layers, into image
 * names, visibility and tints on widgets, and steps its indices through lists of selectable items.
 * The counts and lists are filled on first need by ensure_loaded, and set_unique_emblems then
 * appends the owned unique items. Drawing runs from build_widget through update_widget to the
 * images and the colours. Visibility depends on the selected entries, and looking one up may add
 * it to its list, so even drawing can change the model. Rebuilding the lists drops all that was
 * added to them.
 */
#include "neighborhood/dialogs/neighborhood_emblem.h"

#include "core/ui_utils.h"
#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/neighborhood/clans_config.h"
#include "engine/ui/tint.h"
#include "neighborhood/services/clan_competitions_service.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::neighborhood {
namespace {

/// Colour c is row c.
constexpr std::array<emblem_color, 6> colors = {{
    {93, 0.78, -0.21}, // green
    {196, 0.83, 0},    // blue
    {0, 0, 0},         // grey
    {13, 1.0, 0.11},   // red
    {200, 0.34, 0.20}, // white
    {43, 1.0, 0.03},   // yellow
}};

/// When the configuration gives no count, or 0.
constexpr std::array default_item_counts = {20, 19, 23};

struct layer_names {
    std::string_view key; ///< In the unique emblems maps.
    std::string_view image_prefix;
    std::string_view image_tag;
    std::string_view shader_tag;
};

// The prefixes end in an underscore because get_layer_image_name appends the number directly:
// background index 0 gives "clan_avatar_bg_black_1".
constexpr std::string_view bg_prefix = "clan_avatar_bg_black_";
constexpr std::string_view border_prefix = "clan_avatar_frame_black_";
constexpr std::string_view symbol_prefix = "clan_avatar_icon_black_";

// The rows must stand in the order of emblem_layer, because names_of uses the enum's value as the
// row number.
constexpr std::array<layer_names, 3> names = {{
    {"bg", bg_prefix, "emblem_background_image", "emblem_background_image_shader"},
    {"border", border_prefix, "emblem_border_image", "emblem_border_image_shader"},
    {"symbol", symbol_prefix, "emblem_symbol_image", "emblem_symbol_image_shader"},
}};

/// Layer key to item id to the item; absent when the configuration has none.
json_view get_unique_emblems_map()
{
    const clans_config* config = get_clans_config();
    const json_view map = config ? config->unique_emblems : json_view();
    // Anything but an object becomes an empty view, so the caller needs a single test for a
    // missing configuration and a malformed one.
    return map.is_object() ? map : json_view();
}

const layer_names& names_of(emblem_layer layer)
{
    return names[static_cast<std::size_t>(layer)];
}

/// Ids in ascending order: numbers by their value, before any other text.
bool id_before(std::string_view left, std::string_view right)
{
    const auto a = to_integer(left);
    const auto b = to_integer(right);
    // Comparing values puts "9" before "10", which a comparison of the texts would reverse.
    if (a && b)
        return *a < *b;
    // Exactly one side is a number here and goes first, so the answer is whether that side is the
    // left one.
    if (a || b)
        return a.has_value();
    return left < right;
}

emblem_entry unique_entry(std::string_view id, json_view item)
{
    emblem_entry entry{.value = item["index"].small(), .unique_id = std::string(id)};
    // A missing, non-integer or lower colour leaves the member empty, which differs from -1, the
    // explicit choice of no tint.
    if (const auto color = item["color"].as_integer(); color && *color >= -1)
        entry.color = static_cast<int>(*color);
    entry.disable_bg = item["disable_bg"].flag();
    entry.disable_border = item["disable_border"].flag();
    entry.disable_symbol = item["disable_symbol"].flag();
    return entry;
}

std::int64_t random_integer(std::int64_t from, std::int64_t to)
{
    // The upper bound is lifted to the lower one, so the range never crosses: with a single symbol
    // colour the bounds 0 and -1 become 0 and 0.
    return framework().cmd_processor().get_objects_checks().random_integer(from, std::max(from, to));
}

} // namespace

bool emblem_entry::disables(emblem_layer layer) const
{
    switch (layer) {
    case emblem_layer::bg:
        return disable_bg;
    case emblem_layer::border:
        return disable_border;
    case emblem_layer::symbol:
        return disable_symbol;
    }
    // Reached only by a value outside the enumeration, which hides nothing.
    return false;
}

std::optional<std::size_t> get_index_by_emblem_item_index(const emblem_index_list& list, int value, bool no_default)
{
    // Searching from the end lets a unique item, appended after the ordinary ones, win over an
    // ordinary item of equal value: with values 0 to 19 and a unique 5 at position 20, looking up
    // 5 gives 20. The test runs before the decrement, so the unsigned position never wraps inside
    // the loop.
    for (std::size_t position = list.size(); position-- > 0;)
        if (list[position].value == value)
            return position;
    // The default of 0 is given for an empty list too, so a caller that uses it as a position must
    // rule out an empty list first, as stepped does.
    return no_default ? std::nullopt : std::optional<std::size_t>(0);
}

bool is_exists_emblem_index(const emblem_index_list& list, int value)
{
    return std::ranges::any_of(list, [value](const emblem_entry& entry) { return entry.value == value; });
}

// Returns a reference so that step can write the new index straight into the record. The symbol is
// handled after the switch, which leaves every path with a member to refer to.
int& layer_index(emblem_info& record, emblem_layer layer)
{
    switch (layer) {
    case emblem_layer::bg:
        return record.bg_index;
    case emblem_layer::border:
        return record.border_index;
    case emblem_layer::symbol:
        break;
    }
    return record.symbol_index;
}

int layer_index(const emblem_info& record, emblem_layer layer)
{
    // The cast only reaches the overload above; the member is read and returned by value, so the
    // constant record is not changed.
    return layer_index(const_cast<emblem_info&>(record), layer);
}

int& layer_color(emblem_info& record, emblem_layer layer)
{
    switch (layer) {
    case emblem_layer::bg:
        return record.bg_color;
    case emblem_layer::border:
        return record.border_color;
    case emblem_layer::symbol:
        break;
    }
    return record.symbol_color;
}

int layer_color(const emblem_info& record, emblem_layer layer)
{
    return layer_color(const_cast<emblem_info&>(record), layer);
}

std::span<const emblem_color> neighborhood_emblem::get_colors()
{
    return colors;
}

const emblem_color* neighborhood_emblem::find_color(int color)
{
    // The sign is tested before the cast, which would turn -1 into a huge unsigned position. With
    // six rows, 0 to 5 find a colour.
    return color >= 0 && color < static_cast<int>(colors.size()) ? &colors[static_cast<std::size_t>(color)] : nullptr;
}

std::string neighborhood_emblem::get_real_index_postfix(int n)
{
    // Widening before the subtraction keeps the lowest int from overflowing. For example, 3 gives
    // "3", 0 gives "negative_1" and -2 gives "negative_3".
    return n >= 1 ? to_text(n) : "negative_" + to_text(1 - static_cast<std::int64_t>(n));
}

void neighborhood_emblem::ensure_loaded()
{
    if (m_loaded)
        return;
    // The configuration is read on this first call only; counts that fell back to the defaults
    // stay so afterwards.
    m_loaded = true;
    const clans_config* config = get_clans_config();
    const clans_emblem_config* section = config ? config->get_emblem_config() : nullptr;
    const auto count_or = [](int count, int fallback) { return count > 0 ? count : fallback; };
    const int table_size = static_cast<int>(colors.size());
    // A missing section counts as 0 and takes the fallback, so each count is at least 1. Without
    // any configuration there are 20 backgrounds, 19 borders and 23 symbols, with six colours
    // each.
    m_counts = {{
        {count_or(section ? section->bg_index : 0, default_item_counts[0]),
            count_or(section ? section->bg_color : 0, table_size)},
        {count_or(section ? section->border_index : 0, default_item_counts[1]),
            count_or(section ? section->border_color : 0, table_size)},
        {count_or(section ? section->symbol_index : 0, default_item_counts[2]),
            count_or(section ? section->symbol_color : 0, table_size)},
    }};
    rebuild_lists();
}

void neighborhood_emblem::rebuild_lists()
{
    // Ordinary items get the values 0 to count - 1, so their position equals their value. Clearing
    // also discards unique and appended entries and invalidates references that selected_entry has
    // returned.
    for (std::size_t layer = 0; layer < m_lists.size(); ++layer) {
        m_lists[layer].clear();
        for (int value = 0; value < m_counts[layer].items; ++value)
            m_lists[layer].push_back({.value = value});
    }
}

emblem_index_list& neighborhood_emblem::list_of(emblem_layer layer)
{
    // Loading here means that whoever takes a list through this method gets it filled, whichever
    // public method is called first.
    ensure_loaded();
    return m_lists[static_cast<std::size_t>(layer)];
}

const emblem_index_list& neighborhood_emblem::index_list(emblem_layer layer)
{
    return list_of(layer);
}

emblem_info neighborhood_emblem::get_random_emblem_info()
{
    ensure_loaded();
    // The counts cover ordinary items only, so a random emblem never selects an appended unique
    // item by its position. With 20 backgrounds the bounds are 0 and 19.
    const auto draw = [](int count) { return static_cast<int>(random_integer(0, count - 1)); };
    const auto& [bg, border, symbol] = m_counts;
    emblem_info record;
    record.bg_index = draw(bg.items);
    record.bg_color = draw(bg.colors);
    record.border_index = draw(border.items);
    record.border_color = draw(border.colors);
    record.symbol_index = draw(symbol.items);
    // One colour fewer for the symbol, so that it never takes the last one.
    record.symbol_color = draw(symbol.colors - 1);
    return record;
}

void neighborhood_emblem::reset_emblem_info(emblem_info& record)
{
    ensure_loaded();
    record = {};
    // The unique items are gone after this; they return only with the next set_unique_emblems.
    rebuild_lists();
}

void neighborhood_emblem::set_unique_emblems(const unique_emblems& owned)
{
    ensure_loaded();
    const json_view available = get_unique_emblems_map();
    // Leaving before the rebuild keeps the lists as they were when the configuration has no unique
    // items.
    if (!available)
        return;
    // Starting from the ordinary items keeps repeated calls from appending the same unique items
    // twice.
    rebuild_lists();
    for (const emblem_layer layer : emblem_layers) {
        const std::string_view key = names_of(layer).key;
        const auto* items = find_in(owned, key);
        const json_view configured = available[key];
        if (!items || !configured.is_object())
            continue;
        std::vector<std::string_view> ids;
        // An owned id that the configuration does not describe is skipped, since its index and
        // flags come from there.
        for (const auto& [id, received] : *items)
            if (configured[id].is_object())
                ids.push_back(id);
        // The order decides both the stepping sequence and, for items of equal value, which one a
        // lookup finds: the last.
        std::ranges::stable_sort(ids, id_before);
        for (const std::string_view id : ids)
            list_of(layer).push_back(unique_entry(id, configured[id]));
    }
}

int neighborhood_emblem::stepped(emblem_layer layer, int index, int direction)
{
    const emblem_index_list& list = list_of(layer);
    if (list.empty())
        return index;
    const auto count = static_cast<std::int64_t>(list.size());
    // Without no_default the result always holds a position. An index that the list lacks counts
    // as position 0, so a step up from it lands on position 1.
    std::int64_t position = static_cast<std::int64_t>(*get_index_by_emblem_item_index(list, index));
    // Every entry may hold the reserved index; the walk stops after one round.
    for (std::int64_t tries = 0; tries < count; ++tries) {
        // The remainder keeps the sign of its left side, hence the added count: with 20 entries,
        // stepping down from 0 gives -1, then 19.
        position = ((position + direction) % count + count) % count;
        if (list[static_cast<std::size_t>(position)].value != bot_emblem_item_index)
            break;
    }
    // The item's value, not its position; the two can differ for unique and appended entries.
    return list[static_cast<std::size_t>(position)].value;
}

int neighborhood_emblem::step(emblem_info& record, emblem_layer layer, int direction)
{
    int& index = layer_index(record, layer);
    index = stepped(layer, index, direction);
    return index;
}

const emblem_entry& neighborhood_emblem::selected_entry(emblem_layer layer, int index)
{
    emblem_index_list& list = list_of(layer);
    // Asking for no default tells a missing index apart from the first item. The reference points
    // into the list, so it holds only until the next append to that layer or the next rebuild. The
    // reserved -1 can enter a list through the append below, which is why stepped skips it.
    if (const auto position = get_index_by_emblem_item_index(list, index, true))
        return list[*position];
    // Another clan's unique item, say: stepping reaches it too until the lists are rebuilt.
    return list.emplace_back(emblem_entry{.value = index});
}

std::string neighborhood_emblem::get_layer_image_name(emblem_layer layer, int index)
{
    // Image numbers start at 1 while indices start at 0. The reserved index -1 therefore becomes 0
    // and ends in "negative_1".
    return std::string(names_of(layer).image_prefix) + get_real_index_postfix(index + 1);
}

std::string neighborhood_emblem::get_background_image_names(const emblem_info& record)
{
    return get_layer_image_name(emblem_layer::bg, record.bg_index);
}

std::string neighborhood_emblem::get_border_image_name(const emblem_info& record)
{
    return get_layer_image_name(emblem_layer::border, record.border_index);
}

std::string neighborhood_emblem::get_symbol_image_name(const emblem_info& record)
{
    return get_layer_image_name(emblem_layer::symbol, record.symbol_index);
}

bool neighborhood_emblem::get_emblem_item_disable(const emblem_info& record, emblem_layer layer)
{
    // All three layers are asked, the layer itself included, because an item can hide layers other
    // than its own: a border with disable_symbol set hides the symbol. Each entry is used at once,
    // before another lookup could move it.
    return std::ranges::any_of(emblem_layers,
        [&](emblem_layer other) { return selected_entry(other, layer_index(record, other)).disables(layer); });
}

widget neighborhood_emblem::create_widget(
    const widget& parent, const emblem_info& record, std::optional<rectangle> rect, std::string_view tag)
{
    if (!parent)
        return {};
    const widget created = parent.create_child(rect.value_or(parent.rect()));
    build_widget(created, record, tag);
    return created;
}

void neighborhood_emblem::build_widget(
    const widget& target, const emblem_info& emblem, std::string_view tag, bool /*ignore_default*/)
{
    if (!target)
        return;
    // Saved before the layout is loaded and set again afterwards, so the emblem keeps the place
    // given to the target whatever size the layout brings.
    const rectangle place = target.rect();
    target.load_content(emblem_layout);
    target.set_rect(place);
    if (!tag.empty())
        target.set_tag(tag);
    // The layers are placed relative to the target, so only its size counts: a target of 100 by 80
    // at (30, 40) gives a fill of 100 by 80 at (0, 0).
    const rectangle fill{0, 0, place.width, place.height};
    for (const layer_names& layer : names) {
        target.child(layer.shader_tag).set_rect(fill);
        target.child(layer.image_tag).set_rect(fill);
    }
    // Comes last, because it finds the image and tint children by the tags that the loaded layout
    // provides.
    update_widget(target, emblem);
}

void neighborhood_emblem::update_widget(const widget& target, const emblem_info& emblem)
{
    if (!target)
        return;
    // Expects a target on which build_widget has already loaded the layout; only images,
    // visibility and tints change here, not the placement.
    setup_images(target, emblem);
    update_widget_colors(target, emblem);
}

ui_utils::content_map neighborhood_emblem::get_emblem_widget_properties(const emblem_info& record)
{
    ui_utils::content_map content;
    // Hidden layers still get their image name, so visibility is the only property that hides
    // them.
    for (const emblem_layer layer : emblem_layers)
        content.push_back({std::string(names_of(layer).image_tag),
            {{"image_name", get_layer_image_name(layer, layer_index(record, layer))},
                {"visible", !get_emblem_item_disable(record, layer)}}});
    return content;
}

void neighborhood_emblem::setup_images(const widget& target, const emblem_info& record)
{
    ui_utils::setup_properties(target, get_emblem_widget_properties(record));
}

void neighborhood_emblem::update_widget_colors(const widget& target, const emblem_info& record)
{
    // Only the record's colour is read, not the colour of a selected entry, so this needs no lists
    // and can be static.
    for (const emblem_layer layer : emblem_layers)
        apply_color(target.child(names_of(layer).shader_tag), layer_color(record, layer));
}

void neighborhood_emblem::apply_color(const widget& tint, std::optional<int> color)
{
    const tint_widget container(tint);
    // Colour 3 sets 13, 1.0 and 0.11. Colour 2 is a real row of zeros and so differs from no
    // colour, which takes the other branch and sets the hue to -1.
    if (const emblem_color* row = color ? find_color(*color) : nullptr)
        container.set_h(row->h).set_s(row->s).set_l(row->l);
    else
        container.set_h(-1);
    container.invalidate();
}

bool neighborhood_emblem::is_unique_emblem_item_shown(std::string_view id)
{
    const clans_competitions_service* competitions = get_clans_competitions_manager();
    // Without the service an item counts as not yet shown.
    return competitions && competitions->is_unique_emblem_item_shown(id);
}

bool neighborhood_emblem::is_exists_unique_item_for_show(emblem_layer layer)
{
    return std::ranges::any_of(list_of(layer), [](const emblem_entry& entry) {
        // Ordinary items and those appended by selected_entry have no id and never count as new.
        return entry.unique_id && !is_unique_emblem_item_shown(*entry.unique_id);
    });
}

bool neighborhood_emblem::is_exists_unique_emblem_item_for_show() const
{
    const clans_competitions_service* competitions = get_clans_competitions_manager();
    // Asks the service rather than the lists, so it neither loads the model nor depends on
    // set_unique_emblems, and answers false without the service.
    return competitions && competitions->have_any_inique_emeblem_to_show();
}

neighborhood_emblem* get_neighborhood_emblem()
{
    // Also null when the registered model is of another type, so callers test the result before
    // use.
    return dynamic_cast<neighborhood_emblem*>(emblem_model());
}

} // namespace city::neighborhood
