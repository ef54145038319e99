/*
 * Reads the banner's three texts from the configuration and hands them out as a copy, so a
 * caller's changes do not reach the configuration.
 */
#include "engine/announcements/commercial_banner.h"

#include "engine/engine.h"
#include "engine/model/object_factory.h"

namespace city {

banner_record::banner_record(json_view source)
    : banner_id(source["banner_id"].text()), image_url(source["image_url"].text()),
      navigation_url(source["navigation_url"].text())
{
}

banner_record banner_info()
{
    const auto* banner = framework().object_factory().config<banner_record>();
    return banner ? *banner : banner_record{};
}

} // namespace city
