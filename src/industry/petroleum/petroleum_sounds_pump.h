#pragma once

namespace city::industry {

/// The sample of a pumping that starts, played once its download is ready.
void petroleum_play_pump();

} // namespace city::industry
