#pragma once

#include "support/types.h"

namespace city {

enum class transport_object_type { transit_object };

/// Whether the tutorial lets that resource go into a transport now. The stand-in's tutorial keeps no transport
/// resources back: it notes the question as a line "transport_tutorial_resource TYPE TRANSPORT" and allows it.
bool check_transport_tutorial_resource(
    std::string_view type_name, std::string_view transport, transport_object_type kind);

/// The engine's box about an object: a caption, a text, a background and a picture. The stand-in notes it as a line
/// "object_info_with_text CAPTION IMAGE".
void show_object_info_with_text_msgbox(
    std::string_view caption, std::string_view text, std::string_view background, std::string_view image);

} // namespace city
