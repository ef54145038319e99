#include "competitions/event_parts/promo_person.h"

#include "core/ui_utils.h"

namespace city::competitions::event_parts {

std::string promo_person_texture(std::string_view person)
{
    std::string name(person);
    if (name.find("complete_") == std::string::npos)
        name = "complete_" + name;
    if (name.find("_legs") == std::string::npos)
        name += "_legs";
    return name;
}

void show_promo_person(const widget& root, std::string_view person)
{
    const std::string name = promo_person_texture(person);
    const widget own = root.find_child(name);
    (own ? own : root.find_child("person_texture")).set_texture_name(ui_utils::get_device_texture_name(name));
}

bool promo_refresh::is_due(millis tick)
{
    if (tick <= m_next)
        return false;
    m_next = tick + m_period;
    return true;
}

} // namespace city::competitions::event_parts
