/*
 * Registers the engine's widget types with the UI manager, then its dialogs with the engine, and
 * finally builds the HUD.
 */
#include "engine/ui/register.h"

#include "engine/engine.h"
#include "engine/ui/balance_widget.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/edit.h"
#include "engine/ui/swipe_area.h"
#include "engine/ui/hud.h"
#include "engine/ui/info_plate.h"
#include "engine/ui/input_widgets.h"
#include "engine/ui/list.h"
#include "engine/ui/particles.h"
#include "engine/ui/progress.h"
#include "engine/ui/tint.h"

namespace city {

void register_ui(engine& host)
{
    register_list_widgets(host.json_ui_manager());
    register_edit_widget(host.json_ui_manager());
    register_swipe_area(host.json_ui_manager());
    register_progress_widget(host.json_ui_manager());
    register_particle_host(host.json_ui_manager());
    register_balance_widget(host.json_ui_manager());
    register_info_plate(host.json_ui_manager());
    register_input_widgets(host.json_ui_manager());
    register_tint_widget(host.json_ui_manager());
    register_engine_dialogs(host);
    // Comes after the registrations, so the widget types and dialogs above are already registered
    // while the HUD is being built.
    host.hud().build();
}

} // namespace city
