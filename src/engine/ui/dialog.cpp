/*
 * Creates windows by dialog name, runs a dialog's closing steps and scales content that is already
 * laid out. create_dialog wraps a new module in a window for its caller to show; when that window
 * goes, on_destroy plays the closing sound and then calls end_dialog.
 */
#include "engine/ui/dialog.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_info.h"
#include "engine/platform/sound.h"
#include "engine/ui/info_plate.h"
#include "engine/ui/layouts.h"
#include "engine/ui/windows.h"

namespace city {

info_plate_widget dialog::create_child(const widget& place, const object_info& info) const
{
    const info_plate_widget plate(
        framework().json_ui_manager().create_widget(place, "city_object_info_plate", place.client_rect()));
    plate.set_object_name(info.type_name);
    return plate;
}

void dialog::on_show_play_sound()
{
    framework().sound_theme().play_show_dialog_sound();
}

void dialog::on_close_play_sound()
{
    framework().sound_theme().play_close_dialog_sound();
}

void dialog::on_destroy()
{
    // A host that is not attached gets neither the closing sound nor end_dialog.
    if (!host().attached())
        return;
    trace("closed {}", module_name());
    run_hook(module_name(), [this] { on_close_play_sound(); });
    end_dialog();
}

void scale_child(const widget& parent, double scale)
{
    if (scale == 1)
        return;
    // The parent keeps its own rectangle. At scale 2, a child at (10, 5) of 20 by 8 moves to (20,
    // 10) and measures 40 by 16.
    for (const widget& each : parent.children()) {
        const rectangle rect = each.rect();
        each.set_rect({rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale});
        scale_child(each, scale);
    }
}

void scale_fonts(const widget& root, double scale)
{
    if (scale == 1)
        return;
    if (font_info font = root.font(); font.size > 0) {
        font.size *= scale;
        root.set_font(font);
    }
    // Reached even when the root itself has no font size, so a plain container still passes the
    // scale on.
    for (const widget& each : root.children())
        scale_fonts(each, scale);
}

window create_dialog(std::string_view name)
{
    auto module = framework().modules().create<dialog>(name);
    return module ? framework().windows().create_window(std::move(module)) : window();
}

void report_wrong_parameters(const window& opened)
{
    report_fault("{} does not take these parameters", opened.tag());
}

} // namespace city
