/*
 * Opens building windows and gives callers a handle that forwards to the script behind the window.
 * The handle looks the script up on each call and does nothing, or returns null, when the window
 * has no script of that kind. Modules inside a window reach their object through the same handle.
 */
#include "engine/scene/metro_style_dialog.h"

#include "engine/model/game_object.h"
#include "engine/scene/building_window_module.h"
#include "engine/scene/metro_style_dlg.h"
#include "engine/scene/scene_view.h"
#include "engine/scene/scriptable_game_object.h"
#include "engine/ui/balance_widget.h"

namespace city {

game_object* metro_style_window::get_object() const
{
    const auto* module = scripting_object<metro_style_dlg>();
    return module ? module->get_object() : nullptr;
}

void metro_style_window::update_dialog() const
{
    if (auto* module = scripting_object<metro_style_dlg>())
        module->update_dialog();
}

void metro_style_window::update_tab_captions() const
{
    if (auto* module = scripting_object<metro_style_dlg>())
        module->update_tab_captions();
}

void metro_style_window::set_balance_type(balance_composition type) const
{
    // Goes straight to the balance widget, without asking the window's script.
    balance_widget(child("metro_style_balance_widget")).set_composition(type).layout_controls();
}

void metro_style_window::set_end_dialog_callback(callback on_end) const
{
    if (auto* module = scripting_object<metro_style_dlg>())
        module->end_dialog_callback = std::move(on_end);
}

game_object* building_window_module::get_object() const
{
    // The window handle is set when the dialog adopts the module, so the object is not available
    // in the module's constructor.
    return m_window.get_object();
}

metro_style_window show_metro_style_dialog(const game_object& object, std::string_view mode)
{
    // The parameters carry the object's id, not a pointer, so the window can tell later that the
    // object has left the field.
    metro_style_params params{{object.id()}, std::string(mode)};
    framework().scene_view().reset_selected_object();
    // A class may name a whole window of its own in place of the engine's.
    if (const std::string own = object.scripting_object().get_metro_style_script();
        !own.empty() && framework().modules().has(dialog::kind, own))
        return metro_style_window(static_cast<widget>(show_dialog(own, std::move(params))));
    // Reached when the class names no window of its own, or names one that is not registered as a
    // dialog.
    return metro_style_window(static_cast<widget>(show_dialog(metro_style_dialog_tag, std::move(params))));
}

} // namespace city
