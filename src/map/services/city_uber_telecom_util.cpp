/*
 * Works out what the GSM windows show about a tower: its place in the build chain, and its limit
 * and rate with the collection's bonus added. The functions keep no state; each call reads the
 * object factory or the unique building controller again. The file also opens the pictured scheme
 * and gives the engine the fixed answers of the tower's buildsite table.
 */
#include "map/services/city_uber_telecom_util.h"

#include "core/string_extensions.h"
#include "engine/collections/unique_building_controller.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/map/uber_buildings.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialog.h"
#include "ui_common/info_dlg_params.h"

namespace city {

// Walks the build line in its given order and counts just the stages with a positive coin limit.
// For limits 0, 100, 200 and 300, asking about the stage with 200 gives current 2 and max_stage 3.
gsm_stage city_uber_telecom_util::get_current_max_stage(const object_info& info)
{
    gsm_stage stage;
    for (const object_info* member : framework().object_factory().get_build_line_object_info(info.type_name)) {
        if (member->facet<gsm_stage_info>().coins_limit.value_or(0) <= 0)
            continue;
        ++stage.max_stage;
        // Taken after the increment, so the first collecting stage is 1. The loop goes on
        // afterwards because max_stage needs the whole line.
        if (member->type_name == info.type_name)
            stage.current = stage.max_stage;
    }
    return stage;
}

// Without a controller the bonus is 0, so callers can add the result unconditionally.
amount city_uber_telecom_util::get_gsm_additional_limit()
{
    const unique_building_controller* controller = get_unique_building_controller();
    return controller ? controller->gsm_additional_limit() : 0;
}

amount city_uber_telecom_util::get_gsm_additional_ratio()
{
    const unique_building_controller* controller = get_unique_building_controller();
    return controller ? controller->gsm_additional_ratio() : 0;
}

// A stage without a limit still gets the collection's bonus: no own limit and a bonus of 200 give
// 200, an own limit of 500 gives 700.
amount city_uber_telecom_util::tower_limit(const object_info& stage)
{
    return stage.facet<gsm_stage_info>().coins_limit.value_or(0) + get_gsm_additional_limit();
}

amount city_uber_telecom_util::tower_ratio(const object_info& stage)
{
    return stage.facet<gsm_stage_info>().population_to_coins_ratio + get_gsm_additional_ratio();
}

std::string city_uber_telecom_util::stage_text(const object_info& stage)
{
    const gsm_stage place = get_current_max_stage(stage);
    return replace_fields(tr("*CityUberTelecomTootltipBuildsiteLevel", "lvl.{cur_level}/{max_stage}"),
        {{"cur_level", place.current}, {"max_stage", place.max_stage}});
}

// The window is created first, filled through its parameter object and only then run modally, so
// the plates and title are set before it is shown. If the window offers no such object, it is not
// run at all.
void city_uber_telecom_util::show_uber_telecom_info_dlg()
{
    const window created = create_dialog(info_dlg_3_cells);
    auto* params = created.scripting_object<info_dlg_params>();
    if (!params)
        return;
    params->m_vector_plates = {
        {"*CityUberTelecomInfoLabel1", "Build and improve GSM towers", "uber_telecom_info_1"},
        {"*CityUberTelecomInfoLabel2", "Register a population", "uber_telecom_info_2"},
        {"*CityUberTelecomInfoLabel3", "Get profit for each registered resident", "uber_telecom_info_3"},
    };
    params->m_title = tr("*CityUberTelecomInfoCaption", "Scheme of GSM towers");
    created.do_modal();
}

// The answer is the same for each stage and does not depend on the parameters, which are neither
// read nor changed.
buildsite_table::answer<vorn_action> uber_telecom_buildsite::get_default_action(vorn_action_params*)
{
    conlog("scriptable_uber_telecom_buildsite:get_default_action");
    return action_pick;
}

buildsite_table::answer<std::string> uber_telecom_buildsite::get_progress_bar_key()
{
    return hdpi_texture_name("status_multi_progress_bar");
}

buildsite_table::answer<std::string> uber_telecom_buildsite::get_status_progress_key()
{
    return hdpi_texture_name("status_multi_progress");
}

// The icon does not depend on the tower's stage or the coins it holds; the call is logged, unlike
// the two progress textures.
buildsite_table::answer<std::string> uber_telecom_buildsite::get_status_image_path_lua_impl()
{
    conlog("scriptable_uber_telecom_buildsite:get_status_image_path_lua_impl");
    return hdpi_texture_name("uber_gsm_status");
}

} // namespace city
