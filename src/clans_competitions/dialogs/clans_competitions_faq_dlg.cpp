/*
 * Shows the questions and answers about clan competitions as a table whose cells grow with their
 * texts. The constructor turns the constant texts into translated entries, and the table then asks
 * create_cell for one cell per entry. Each cell is filled first and measured afterwards by
 * fit_cell_to_texts, which sets its height and moves the title, text, icon, divider and background
 * to match. Scrolling to the top on cell creation stays off until the last cell is built.
 */
#include "clans_competitions/dialogs/clans_competitions_faq_dlg.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/list.h"

namespace city::clans_competitions {
namespace {

constexpr std::string_view cell_layout = "ui_clans_competitions_faq_cell";

// One article before translation. The views point to string literals, so they stay valid for the
// whole run; each key goes to tr together with its English text.
struct faq_text {
    std::string_view title_key;
    std::string_view title;
    std::string_view text_key;
    std::string_view text;
    std::string_view icon;
};

// The order here is the order in the table. The size must match the number of articles: one too
// many doesn't compile, while one too few leaves an entry with empty texts that would still get a
// cell.
constexpr std::array<faq_text, 14> faq_texts = {{
    {"*CityClansCompetitionsFaqTitle1", "What are clan competitions?", "*CityClansCompetitionsFaqDescription1",
        "Every week the clans compete for rewards. Every clan takes part by default: the points that its members earn "
        "count for the clan.",
        "ui_clans_competitions_faq_icon_1"},
    {"*CityClansCompetitionsFaqTitle2", "What can we win?", "*CityClansCompetitionsFaqDescription2",
        "Coins, gold and clan building materials; the clans of the world league also win a unique emblem and frame.",
        "ui_clans_competitions_faq_icon_2"},
    {"*CityClansCompetitionsFaqTitle3", "Whom do we compete against?", "*CityClansCompetitionsFaqDescription3",
        "Each clan competes in a group of clans of equal strength.", "ui_clans_competitions_faq_icon_1"},
    {"*CityClansCompetitionsFaqTitle4", "What are the leagues?", "*CityClansCompetitionsFaqDescription4",
        "There are seven leagues, from the lowest to the world league. After each weekly competition the best clans "
        "of a group move up to the next league.",
        "ui_clans_competitions_faq_icon_3"},
    {"*CityClansCompetitionsFaqTitle5", "How do we reach the next league?", "*CityClansCompetitionsFaqDescription5",
        "Take one of the places that move up in your group. A clan that takes one of the last places, or earns no "
        "points, falls back to the previous league.",
        "ui_clans_competitions_faq_icon_3"},
    {"*CityClansCompetitionsFaqTitle6", "What are rating points?", "*CityClansCompetitionsFaqDescription6",
        "After each weekly competition a clan gets rating points by its league and its place. They count for the "
        "season rewards and for both tops.",
        "ui_clans_competitions_faq_icon_4"},
    {"*CityClansCompetitionsFaqTitle7", "What is the world top?", "*CityClansCompetitionsFaqDescription7",
        "The 1000 clans with the most rating points of all time. It is renewed every week.",
        "ui_clans_competitions_faq_icon_2"},
    {"*CityClansCompetitionsFaqTitle8", "What are seasons?", "*CityClansCompetitionsFaqDescription8",
        "A season is 10 competitions long, and all clans take part in it.", "ui_clans_competitions_faq_icon_6"},
    {"*CityClansCompetitionsFaqTitle9", "What is the season top?", "*CityClansCompetitionsFaqDescription9",
        "The 1000 clans with the most rating points in the current season. It starts anew with every season.",
        "ui_clans_competitions_faq_icon_6"},
    {"*CityClansCompetitionsFaqTitle10", "What if I leave the clan during a competition?",
        "*CityClansCompetitionsFaqDescription10",
        "The points that you earned stay with the clan, and you take no part in its rewards of that competition.",
        "ui_clans_competitions_faq_icon_5"},
    {"*CityClansCompetitionsFaqTitle11", "What if I join a clan during a competition?",
        "*CityClansCompetitionsFaqDescription11",
        "You take part from the next competition, and you get none of the season rewards that the clan won before "
        "you joined.",
        "ui_clans_competitions_faq_icon_5"},
    {"*CityClansCompetitionsFaqTitle12", "What about a clan founded during a competition?",
        "*CityClansCompetitionsFaqDescription12", "It waits for the next competition to take part.",
        "ui_clans_competitions_faq_icon_5"},
    {"*CityClansCompetitionsFaqTitle13", "What about a clan that joins a season after its start?",
        "*CityClansCompetitionsFaqDescription13", "It takes part from the season's next competition.",
        "ui_clans_competitions_faq_icon_6"},
    {"*CityClansCompetitionsFaqTitle14", "What if clans have equal points?", "*CityClansCompetitionsFaqDescription14",
        "They share one place and get the same reward and the same rating points.", "ui_clans_competitions_faq_icon_4"},
}};

} // namespace

clans_competitions_faq_dlg::clans_competitions_faq_dlg()
{
    // Translations and texture names are worked out once here, so building a cell only reads
    // m_entries.
    for (const faq_text& each : faq_texts)
        m_entries.push_back({
            .title = tr(each.title_key, each.title),
            .text = tr(each.text_key, each.text),
            .image = ui_utils::get_texture_name(each.icon),
        });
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
    // Custom sizes are needed because each cell sets its own height from its texts. The scroll
    // option starts off and is switched on by create_cell after the last cell.
    table.set_table_options({.using_custom_cell_size = true, .using_scroll_to_top_on_cell_create = false});
    table.set_delegate({
        .get_cell_count = [this] { return get_cell_count(); },
        .create_cell = [this](const widget& list, int index,
                           const rectangle& rect) { return create_cell(list, index, rect); },
    });
    // Comes after the options and the delegate, since the update needs both to build the cells.
    table.update_content();
}

widget clans_competitions_faq_dlg::create_cell(const widget& table, int index, const rectangle& rect) const
{
    const widget cell = table.create_child(cell_layout, rect);
    cell.set_rect(rect);
    // The index is added so that cells of the same layout can be told apart: a layout tag "cell"
    // would become "cell_3" for the fourth article.
    cell.set_tag(fmt::format("{}_{}", cell.tag(), index));
    const bool is_first = index == 0;
    const bool is_last = index == get_cell_count() - 1;
    // With 14 articles, index 0 takes the first background, 13 the last and 1 to 12 the middle
    // one. A single article would be first and last at once and takes the first background.
    const widget back = cell.find_child(is_first ? "first_item_back" : is_last ? "last_item_back" : "item_back");
    back.show();
    // The divider sits at the top of its cell, so the first cell has nothing to be divided from.
    cell.find_child("grid_divider").set_visible(!is_first);

    // A cell asked for outside the entries is still returned, but without texts and in the size
    // that the table gave.
    if (index >= 0 && index < get_cell_count()) {
        const faq_entry& entry = m_entries[static_cast<std::size_t>(index)];
        cell.find_child("info_title").set_caption(entry.title);
        cell.find_child("info_description").set_caption(entry.text);
        cell.find_child("info_icon").set_image_name(entry.image);
        // Must follow the captions and the choice of background, because it measures against these
        // widgets and resizes that background.
        fit_cell_to_texts(cell, entry, back, is_first, !is_first && !is_last);
    }
    if (is_last)
        list_widget(table).set_using_scroll_to_top_on_cell_create(true);
    return cell;
}

// Lays the cell out from the bottom, as y grows upwards here: text first, title above it, icon
// level with the title's top. Take a gap of 10, a title 30 high, a text 80 high, and an icon 100
// high at y 20. With the gap added the heights are 40 and 90, the article is max(130, 100) = 130,
// and the cell becomes 20 + 130 = 150 high.
void clans_competitions_faq_dlg::fit_cell_to_texts(
    const widget& cell, const faq_entry& entry, const widget& back, bool is_first, bool is_middle) const
{
    const widget icon = cell.find_child("info_icon");
    const widget title = cell.find_child("info_title");
    const widget description = cell.find_child("info_description");
    const widget divider = cell.find_child("grid_divider");
    // If one of these widgets is missing, the cell keeps the size from the table and the positions
    // from the layout.
    if (!icon || !title || !description || !divider)
        return;
    const double gap = cell.find_child("text_gap").rect().height;
    const dialog_service& measure = framework().dialogs();
    // The width from the layout is the limit for wrapping, so a longer translation makes the cell
    // taller and not wider.
    const double title_height = measure.calc_text_size(entry.title, title, title.rect().width).y + gap;
    const double text_height = measure.calc_text_size(entry.text, description, description.rect().width).y + gap;
    // Read before the icon is moved: its y in the layout serves as the margin in the cell's
    // height, and the new position is worked out from the old size.
    const rectangle icon_rect = icon.rect();
    // A short article still leaves room for the icon: texts of 70 in all beside an icon of 100
    // give 100.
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
    // In the example the text starts at 10 and the title at 90 + 10 = 100, so the title ends at
    // 140, which leaves 10 of the cell above it.
    title_rect.y = text_height + gap;
    title_rect.height = title_height;
    title.set_rect(title_rect);
    // The icon goes to 130 - 100 + 10 = 40 and also ends at 140, level with the title.
    icon.set_rect({icon_rect.x, article - icon_rect.height + gap, icon_rect.width, icon_rect.height});

    // The divider moves to the new top edge: 2 high in a cell of 150, it lies at 148. The first
    // cell's divider is hidden and isn't moved. A middle background then starts at -3 and is 154
    // high, so it ends at 151, one past its own cell.
    const rectangle divider_rect = divider.rect();
    if (!is_first)
        divider.set_rect(
            {divider_rect.x, cell_rect.height - divider_rect.height, divider_rect.width, divider_rect.height});
    // A middle background reaches under both dividers, so that no seam shows between the cells.
    if (is_middle)
        back.set_rect({0, -divider_rect.height - 1, cell_rect.width, cell_rect.height + 2 * divider_rect.height});
}

} // namespace city::clans_competitions
