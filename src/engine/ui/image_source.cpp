/*
 * Records on an image's node how much of its texture to show; a handle without a node changes
 * nothing.
 */
#include "engine/ui/image_source.h"

#include "engine/ui/widget_node.h"

namespace city {

void set_source_type(const widget& image, image_source_type type)
{
    if (widget_node* node = image.node())
        node->source_type = type;
}

} // namespace city
