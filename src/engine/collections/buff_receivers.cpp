/*
 * Reads the limits and rates of stations and vehicles from the configuration, looks them up by
 * resource name, and opens the buff window of an airport contract. A resource that the
 * configuration does not name answers 0, so a caller cannot tell it from one configured as 0.
 */
#include "engine/collections/buff_receivers.h"

#include "engine/model/game_object.h"
#include "engine/model/object_info.h"
#include "engine/ui/dialog.h"

namespace city {
namespace {

std::map<std::string, double, std::less<>> numbers_by_name(json_view source)
{
    // The transparent comparator std::less<> lets value_in search with a string_view without
    // building a string first. If a name repeats, emplace keeps the first value.
    std::map<std::string, double, std::less<>> numbers;
    for (const auto& [name, value] : source.members())
        numbers.emplace(name, value.number());
    return numbers;
}

double value_in(const std::map<std::string, double, std::less<>>& numbers, std::string_view name)
{
    const auto found = numbers.find(name);
    return found == numbers.end() ? 0 : found->second;
}

} // namespace

buff_receiver_info::buff_receiver_info(json_view source)
    : resource_names(source["resource_names"].texts()),
      productivity_limit(numbers_by_name(source["productivity_limit"])),
      resource_productivity(numbers_by_name(source["resource_productivity"])),
      coins_productivity(source["coins_productivity"].number())
{
}

double buff_receiver_info::get_productivity_limit(std::string_view resource) const
{
    return value_in(productivity_limit, resource);
}

double buff_receiver_info::get_resource_productivity(std::string_view resource) const
{
    return value_in(resource_productivity, resource);
}

double get_productivity_limit_with_external(const game_object& station, std::string_view resource)
{
    // The value depends on the type alone, so two stations of one type get the same limit.
    return station.info().facet<buff_receiver_info>().get_productivity_limit(resource);
}

void show_airport_contract_buff_info_dlg(std::string_view contract_type_name)
{
    // The window gets its own copy of the name, and the object and the vehicle stay unset.
    show_dialog(airport_contract_baff_info_dlg_name,
        collection_buff_info_params{.contract_type_name = std::string(contract_type_name)});
}

} // namespace city
