/*
 * Allocates a one-byte token whose reference count, not its content, informs watchers.
 */
#include "support/lifetime.h"

namespace city {

lifetime::lifetime() : m_token(std::make_shared<char>()) {}

} // namespace city
