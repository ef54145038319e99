#pragma once

#include "support/types.h"

#include <string_view>

namespace city {

class engine;

/// What the engine gives the certificate's promotion window: the quest whose window it is.
struct certificate_promo_params {
    vorn_quest_id quest_id = 0;
};

/// The engine's certificates service: what a build-material certificate can be spent on.
class buildmaterial_certificates_manager {
public:
    /// Some object of the field still lacks building materials that a certificate of that many can supply; never
    /// for an amount of 0 or less.
    bool has_objects_with_necessary_materials_limit(amount materials) const;
};

/// Null in a game without certificates.
const buildmaterial_certificates_manager* find_buildmaterial_certificates_manager();

/// The device's window for spending a certificate of that type on the field's buildings
/// (`device_effects::show_apply_buildmaterials_dialog`).
void show_apply_buildmaterials_dialog(std::string_view certificate_type);

/// The service, the opener "city_show_buildmaterial_certificate" that places the certificates' panel, and for
/// scenarios the opener "buildmaterial_certificate_promo_dlg" (`quest_id=`).
void register_buildmaterial_certificates(engine& host);

} // namespace city
