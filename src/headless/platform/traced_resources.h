#pragma once

#include "engine/platform/resources.h"

#include <functional>
#include <string_view>

namespace city::headless {

/// Downloads nothing: each download is the transcript line "download NAME", and the resource is there a turn later.
class traced_resources final : public resource_link {
public:
    void download(std::string_view name, std::function<void(bool arrived)> done) override;
};

} // namespace city::headless
