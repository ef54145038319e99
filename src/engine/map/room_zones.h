/*
 * Names the zones of four rooms as plain ints, so a value passes straight to an int zone_id such
 * as the one that room_zone_provider::enter_room takes. The enums are unscoped and share one
 * namespace, so no name may occur twice among them. The numbers restart at 0 in each enum, so a
 * zone id identifies a zone only together with its room.
 */
#pragma once

/// The zones of each city location, by their 0-based ids.
namespace city {

enum vorn_tarvelund_room_zone : int {
    vorn_tarvelund_main_zone = 0,
    vorn_tarvelund_road_junk_zone = 1,
    vorn_tarvelund_traiding_port_zone = 2,
    vorn_tarvelund_underwater_tonel_zone = 3,
    vorn_tarvelund_overpass_zone = 4,
    vorn_tarvelund_heliport_zone = 5,
    vorn_tarvelund_descent_zone = 6,
    vorn_tarvelund_monorail_zone = 7,
    vorn_tarvelund_atoll_zone = 8,
    vorn_tarvelund_great_lakes = 9,
};

enum vorn_mining_industry_room_zone : int {
    vorn_1_mining_industry_zone = 0,
    vorn_2_mining_industry_zone = 1,
    vorn_3_mining_industry_zone = 2,
    vorn_4_mining_industry_zone = 3,
};

enum vorn_las_tarvs_room_zone : int {
    vorn_las_tarvs_main_zone = 0,
    vorn_las_tarvs_first_island_zone = 1,
    vorn_las_tarvs_second_island_zone = 2,
    vorn_las_tarvs_third_island_zone = 3,
    vorn_las_tarvs_forth_island_zone = 4,
    vorn_las_tarvs_fifth_island_zone = 5,
    vorn_las_tarvs_sixth_island_zone = 6,
    vorn_las_tarvs_drive_zone = 7,
};

enum vorn_aspen_room_zone : int {
    vorn_aspen_main_zone = 0,
    vorn_aspen_yellowstone_zone = 1,
};

} // namespace city
