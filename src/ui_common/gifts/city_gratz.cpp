/*
 * Shows gifts with labels in a strip, and their total price below a format taken from the layout.
 * Names and labels are parallel lists, and the shorter one sets the number of cells. A handful of
 * gifts is spread over the strip without arrows. Only gifts whose pictures are found in the window
 * take part in the flight.
 */
#include "ui_common/gifts/city_gratz.h"

#include "engine/model/object_factory.h"
#include "support/containers.h"
#include "support/text.h"

namespace city {
namespace {

constexpr millis rebuild_period = 500;
constexpr int cells_in_view = 5;

// Three currencies have fixed pictures; other types use their shop image. An unknown type gives no
// value, which the caller reports.
std::optional<std::string> picture_of(std::string_view type_name)
{
    if (type_name == "coins")
        return "coins_shooting";
    if (type_name == "gold")
        return "item_icon_bucks";
    if (type_name == "exp")
        return "exp_shooting";
    const object_info* info = find_info(type_name);
    return info ? std::optional(info->shop_image_path) : std::nullopt;
}

} // namespace

city_gratz::city_gratz() : gift_strip_dialog(rebuild_period) {}

void city_gratz::on_init_dialog()
{
    bind_action("on_close_button_action", [this] { take_gifts(); });
    load_strip("city_gratz_dialog",
        cells_from(
            "city_gratz_cell", [this] { return gift_count(); },
            [this](int index, const widget& cell) { fill_cell(index, cell); }));

    const widget price = child("dollar_label");
    // The caption from the layout is itself the format, so it is read before the finished text
    // replaces it.
    price.set_caption(format_checked(price.caption(), {m_price_bucks}));
    if (gift_count() <= cells_in_view)
        spread_few_gifts();
    spinboard().update_content();
}

std::vector<std::string> city_gratz::flying_gifts() const
{
    std::vector<std::string> tags;
    for (int index = 0; index < gift_count(); ++index)
        tags.push_back(award_widget_tag(index));
    const std::vector<widget> pictures = view().find_children(tags);
    std::vector<std::string> gifts;
    for (int index = 0; index < gift_count(); ++index) {
        if (!pictures[static_cast<std::size_t>(index)])
            continue;
        // Pads the list with empty names for gifts that have no picture in the window, so that
        // entry n still matches tag n. If only gifts 2 and 3 are found, the result is two empty
        // entries followed by names 2 and 3.
        gifts.resize(index);
        gifts.push_back(m_gift_names.at(index));
    }
    return gifts;
}

int city_gratz::gift_count() const
{
    return std::min(count_of(m_gift_names), count_of(m_gift_labels));
}

void city_gratz::spread_few_gifts() const
{
    const list_widget strip = spinboard();
    // Divides the width of the unused cells into one more gap than there are gifts. Three gifts in
    // cells 100 wide get (5 - 3) * 100 / 4 = 50. Five gifts get 0, and the added 1 keeps the
    // divisor above zero when there are none.
    strip.set_item_spacing((cells_in_view - gift_count()) * strip.cell_width() / (gift_count() + 1));
    child("arrow_btn_l").hide();
    child("arrow_btn_r").hide();
}

void city_gratz::fill_cell(int index, const widget& cell) const
{
    const std::string& label = m_gift_labels.at(index);
    cell.child("item_label").set_caption(label);

    const auto picture = picture_of(m_gift_names.at(index));
    // The label is already set, but the picture gets no tag, so the flight leaves this gift out.
    if (!picture)
        return report_unknown_gift(m_gift_names.at(index));
    // The empty label decides which image widget is used; the tag goes on that same widget.
    cell.child(label.empty() ? "building_image" : "item_image")
        .set_texture_name(*picture)
        .set_tag(award_widget_tag(index));
}

} // namespace city
