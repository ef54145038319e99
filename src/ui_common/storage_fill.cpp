/*
 * The bar runs from 0 to stored plus free: 30 stored and 70 free put it at 30 of 100.
 */
#include "ui_common/storage_fill.h"

#include "core/string_extensions.h"
#include "engine/platform/strings.h"
#include "engine/ui/widget.h"

namespace city {

void storage_fill::show(const widget& bar, const widget& label) const
{
    bar.set_range(0, static_cast<double>(size())).set_pos(static_cast<double>(stored));
    label.set_caption(replace_fields(
        tr("*CityMilitaryBaseProgressLabel", "{value1}/{value2}"), {{"value1", stored}, {"value2", size()}}));
}

} // namespace city
