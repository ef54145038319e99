/*
 * Spaces out the questions to the store and remembers its positive answer.
 */
#include "offers/restore_poll.h"

#include "engine/offers/payments.h"

namespace city::offers {

bool restore_poll::poll(millis tick)
{
    if (!m_is_complete && tick > m_next_check_tick) {
        // After a check at tick 1,000 the next comes at 1,501 at the earliest, as the comparison
        // is strict.
        m_next_check_tick = tick + check_period;
        if (const iap_mgr* store = find_iap_mgr())
            m_is_complete = store->check_restore_payments_complete();
    }
    return m_is_complete;
}

} // namespace city::offers
