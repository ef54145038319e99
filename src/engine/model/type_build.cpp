/*
 * Reads a stage's "type_build" text: the exact spelling "constraction" means a building site, and
 * anything else counts as an upgrade.
 */
#include "engine/model/type_build.h"

namespace city {
namespace {

struct build_stage {
    explicit build_stage(json_view source) : is_construction(source["type_build"].text() == "constraction") {}

    bool is_construction;
};

} // namespace

vorn_type_building get_type_build(const object_info& info)
{
    return info.facet<build_stage>().is_construction ? vorn_type_building::constraction : vorn_type_building::upgrade;
}

} // namespace city
