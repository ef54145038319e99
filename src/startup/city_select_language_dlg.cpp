/*
 * Lays out a window with one radio cell per offered language and applies the marked one on OK.
 * Opening first checks the controller and works out the window's sizes, so a failure there closes
 * the window before its content is loaded; then it grows the window, wires the actions and places
 * the cells. A click on a cell only moves the mark held in m_marked; the controller hears of the
 * choice when OK is pressed. Cells are placed by display order, but their tags, clicks and
 * m_marked use the controller's index.
 */
#include "startup/city_select_language_dlg.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/strings.h"
#include "engine/startup/language.h"
#include "startup/city_select_language_config.h"

namespace city {
namespace {

constexpr std::string_view cell_layout = "city_select_language_cell";

} // namespace

void city_select_language_dlg::fail_init(std::string_view line)
{
    errlog("{}", line);
    close();
}

void city_select_language_dlg::on_init_dialog()
{
    namespace config = select_language_config;
    if (!controller)
        return fail_init("[ city_select_language_dlg ] [ on_init_dialog ] language controller is nil");
    const int count = controller->get_count_lang();
    if (count <= 0)
        return fail_init(fmt::format("[ city_select_language_dlg ] [ on_init_dialog ] wrong count lang: {}", count));
    const auto grid = config::get_rows_columns_count(count);
    if (!grid)
        return fail_init("[ city_select_language_dlg ] [ on_init_dialog ] can't get rows and columns counts");
    const auto plate_size = config::get_background_size(*grid);
    if (!plate_size)
        return fail_init("[ city_select_language_dlg ] [ on_init_dialog ] can't calc background size");
    const auto dialog_size = config::get_dialog_size(*plate_size);
    if (!dialog_size)
        return fail_init("[ city_select_language_dlg ] [ on_init_dialog ] can't calc dialog size");

    host().set_theme_flags(0);
    if (!load_content(select_language_dlg_name))
        return fail_init(
            fmt::format("[ city_select_language_dlg ] [ on_init_dialog ] can't load content from json \"{}\"",
                select_language_dlg_name));

    rectangle rect = host().rect();
    // Growth is the needed size minus the present one, and half of it comes off the origin, so the
    // window keeps its centre. Growing from 600 by 400 to 800 by 500 gives 200 by 100 and moves
    // the origin by -100 and -50.
    const vector2 growth = *dialog_size - size_of(rect);
    host().set_rect({rect.x - growth.x / 2, rect.y - growth.y / 2, dialog_size->x, dialog_size->y});

    const widget plate = child("background");
    rectangle plate_rect = plate.rect();
    plate_rect.width = plate_size->x;
    plate_rect.height = plate_size->y;
    plate.set_rect(plate_rect);

    const widget caption = child("caption");
    rectangle caption_rect = caption.rect();
    caption_rect.y += growth.y;
    caption_rect.width += growth.x;
    caption.set_rect(caption_rect);

    const widget ok = child("ok_btn");
    // Half the growth in width keeps the button's distance from the window's vertical middle line.
    ok.move_by({growth.x / 2, 0});
    ok.set_action([this] { on_ok_button_pressed(); });

    std::vector<vorn_language> codes;
    for (int i = 0; i < count; ++i)
        if (const auto code = controller->get_lang_code(i))
            codes.push_back(*code);
    // Narrowing the order to the offered codes closes the gaps that absent languages would leave
    // in the grid. If the order were en, de, fr, ru and the codes ru, en, it would become en, ru,
    // and controller index 0 (ru) would take position 1.
    std::vector<vorn_language> sequence = config::languages_sequence();
    config::update_languages_sequence(sequence, codes);

    for (int i = 0; i < count; ++i) {
        const auto code = controller->get_lang_code(i);
        const int order = code ? config::get_language_order(sequence, *code) : -1;
        if (order < 0) {
            errlog("[ city_select_language_dlg ] [ on_init_dialog ] can't get language order by idx \"{}\" and code "
                   "\"{}\", skip",
                i, code ? static_cast<int>(*code) : -1);
            continue;
        }
        const widget cell = plate.create_child(cell_layout);
        cell.set_rect(config::get_cell_rects(order, *grid, plate.rect()));
        cell.set_action([this, i] { on_lang_select(i); });
        // The tag has to be set before the mark below, since turn_radio_btn finds the cell by it.
        cell.set_tag(config::get_cell_tag(i));
        if (controller->is_selected_lang(i)) {
            turn_radio_btn(config::get_cell_tag(i), true);
            m_marked = i;
        }
        ui_utils::set_control_property(cell, "lang_name", {{"caption", controller->get_localized_name(i)}});
    }
}

void city_select_language_dlg::turn_radio_btn(std::string_view tag, bool on)
{
    if (const widget cell = find_child(tag))
        ui_utils::set_control_property(cell, "check_icon", {{"visible", on}});
}

void city_select_language_dlg::on_lang_select(int index)
{
    // A second click on the marked cell changes nothing, so the mark can move but not be cleared.
    if (index == m_marked)
        return;
    turn_radio_btn(select_language_config::get_cell_tag(m_marked), false);
    turn_radio_btn(select_language_config::get_cell_tag(index), true);
    m_marked = index;
}

void city_select_language_dlg::on_ok_button_pressed()
{
    if (!host()) {
        errlog("[ city_select_language_dlg ] [ on_ok_button_pressed ] dialog doesn't exist");
        return;
    }
    if (controller)
        controller->select_language(m_marked);
    // Runs after the controller has been given the choice and before the window closes.
    if (update_callback)
        update_callback();
    else
        warnlog("[ on_ok_button_pressed ] input update callback is empty");
    close();
}

} // namespace city
