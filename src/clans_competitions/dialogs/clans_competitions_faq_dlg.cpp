#include "clans_competitions/dialogs/clans_competitions_faq_dlg.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/list.h"

namespace city::clans_competitions {
namespace {

constexpr std::string_view cell_layout = "ui_clans_competitions_faq_cell";

struct faq_text {
    int icon;
    std::string_view title;
    std::string_view text;
};

constexpr std::array<faq_text, 14> faq_texts = {{
    {1, "What are clan competitions?",
        "Every week the clans compete for rewards. Every clan takes part by default: the points that its members earn "
        "count for the clan."},
    {2, "What can we win?",
        "Coins, gold and clan building materials; the clans of the world league also win a unique emblem and frame."},
    {1, "Whom do we compete against?", "Each clan competes in a group of clans of equal strength."},
    {3, "What are the leagues?",
        "There are seven leagues, from the lowest to the world league. After each weekly competition the best clans "
        "of a group move up to the next league."},
    {3, "How do we reach the next league?",
        "Take one of the places that move up in your group. A clan that takes one of the last places, or earns no "
        "points, falls back to the previous league."},
    {4, "What are rating points?",
        "After each weekly competition a clan gets rating points by its league and its place. They count for the "
        "season rewards and for both tops."},
    {2, "What is the world top?", "The 1000 clans with the most rating points of all time. It is renewed every week."},
    {6, "What are seasons?", "A season is 10 competitions long, and all clans take part in it."},
    {6, "What is the season top?",
        "The 1000 clans with the most rating points in the current season. It starts anew with every season."},
    {5, "What if I leave the clan during a competition?",
        "The points that you earned stay with the clan, and you take no part in its rewards of that competition."},
    {5, "What if I join a clan during a competition?",
        "You take part from the next competition, and you get none of the season rewards that the clan won before "
        "you joined."},
    {5, "What about a clan founded during a competition?", "It waits for the next competition to take part."},
    {6, "What about a clan that joins a season after its start?", "It takes part from the season's next competition."},
    {4, "What if clans have equal points?", "They share one place and get the same reward and the same rating points."},
}};

} // namespace

clans_competitions_faq_dlg::clans_competitions_faq_dlg()
{
    for (std::size_t index = 0; index < faq_texts.size(); ++index) {
        const faq_text& each = faq_texts[index];
        const std::size_t number = index + 1;
        m_entries.push_back({
            .title = tr(fmt::format("*CityClansCompetitionsFaqTitle{}", number), each.title),
            .text = tr(fmt::format("*CityClansCompetitionsFaqDescription{}", number), each.text),
            .image = ui_utils::get_texture_name(fmt::format("ui_clans_competitions_faq_icon_{}", each.icon)),
        });
    }
}

void clans_competitions_faq_dlg::on_init_dialog()
{
    load_content(module_name());
}

void clans_competitions_faq_dlg::on_post_init_dialog()
{
    const widget found = find_child("info_table");
    if (!found)
        return;
    const list_widget table(found);
    table.set_using_custom_cell_size(true).set_using_scroll_to_top_on_cell_create(false);
    table.set_delegate({
        .get_cell_count = [this] { return get_cell_count(); },
        .create_cell = [this](const widget& list, int index,
                           const rectangle& rect) { return create_cell(list, index, rect); },
    });
    table.update_content();
}

widget clans_competitions_faq_dlg::create_cell(const widget& table, int index, const rectangle& rect) const
{
    const widget cell = table.create_child(cell_layout, rect);
    cell.set_rect(rect);
    cell.set_tag(fmt::format("{}_{}", cell.tag(), index));
    const bool is_first = index == 0;
    const bool is_last = index == get_cell_count() - 1;
    const widget back = cell.find_child(is_first ? "first_item_back" : is_last ? "last_item_back" : "item_back");
    back.show();
    cell.find_child("grid_divider").set_visible(!is_first);

    if (index >= 0 && index < get_cell_count()) {
        const faq_entry& entry = m_entries[static_cast<std::size_t>(index)];
        cell.find_child("info_title").set_caption(entry.title);
        cell.find_child("info_description").set_caption(entry.text);
        cell.find_child("info_icon").set_image_name(entry.image);
        fit_cell_to_texts(cell, entry, back, is_first, !is_first && !is_last);
    }
    if (is_last)
        list_widget(table).set_using_scroll_to_top_on_cell_create(true);
    return cell;
}

void clans_competitions_faq_dlg::fit_cell_to_texts(
    const widget& cell, const faq_entry& entry, const widget& back, bool is_first, bool is_middle) const
{
    const widget icon = cell.find_child("info_icon");
    const widget title = cell.find_child("info_title");
    const widget description = cell.find_child("info_description");
    const widget divider = cell.find_child("grid_divider");
    if (!icon || !title || !description || !divider)
        return;
    const double gap = cell.find_child("text_gap").rect().height;
    const dialog_service& measure = framework().dialogs();
    const double title_height = measure.calc_text_size(entry.title, title, title.rect().width).y + gap;
    const double text_height = measure.calc_text_size(entry.text, description, description.rect().width).y + gap;
    const rectangle icon_rect = icon.rect();
    const double article = std::max(title_height + text_height, icon_rect.height);

    rectangle cell_rect = cell.rect();
    cell_rect.height = icon_rect.y + article;
    cell.set_rect(cell_rect);
    back.set_rect({0, 0, cell_rect.width, cell_rect.height});

    rectangle text_rect = description.rect();
    text_rect.y = gap;
    text_rect.height = text_height;
    description.set_rect(text_rect);
    rectangle title_rect = title.rect();
    title_rect.y = text_height + gap;
    title_rect.height = title_height;
    title.set_rect(title_rect);
    icon.set_rect({icon_rect.x, article - icon_rect.height + gap, icon_rect.width, icon_rect.height});

    const rectangle divider_rect = divider.rect();
    if (!is_first)
        divider.set_rect(
            {divider_rect.x, cell_rect.height - divider_rect.height, divider_rect.width, divider_rect.height});
    // A middle background reaches under both dividers, so that no seam shows between the cells.
    if (is_middle)
        back.set_rect({0, -divider_rect.height - 1, cell_rect.width, cell_rect.height + 2 * divider_rect.height});
}

} // namespace city::clans_competitions
