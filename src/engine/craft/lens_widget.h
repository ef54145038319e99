#pragma once

#include "engine/ui/widget_look.h"

namespace city {

class layout_manager;

/// What a lens widget draws: the size of the clear lens in its veil.
struct lens_look {
    vector2 lens_size;

    void describe(property_list& properties) const;
};

/// A weak handle to a "city_lens_widget": a veil with a clear lens in its middle. Its description gives "lens_size".
class lens_widget : public widget {
public:
    /// A widget of another type gives a dead handle, and is a fault.
    explicit lens_widget(const widget& candidate);

    vector2 lens_size() const;
    const lens_widget& set_lens_size(vector2 size) const;
};

void register_lens_widget(layout_manager& layouts);

} // namespace city
