/*
 * Both calls leave a trace line and show nothing; the tutorial question is allowed for any
 * resource, and the box's text and background go unrecorded.
 */
#include "engine/industry/industry_windows.h"

#include "engine/log.h"

namespace city {

bool check_transport_tutorial_resource(std::string_view type_name, std::string_view transport, transport_object_type)
{
    trace("transport_tutorial_resource {} {}", type_name, transport);
    return true;
}

void show_object_info_with_text_msgbox(
    std::string_view caption, std::string_view, std::string_view, std::string_view image)
{
    trace("object_info_with_text \"{}\" {}", caption, image);
}

} // namespace city
