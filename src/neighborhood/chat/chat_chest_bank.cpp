#include "neighborhood/chat/chat_manager.h"

namespace city::neighborhood {

void chat_manager::update_chest_bank_points(const chat_message&, neighborhood_manager&) const {}

} // namespace city::neighborhood
