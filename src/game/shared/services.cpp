/*
 * Builds the shared record on first use, independent of static initialisation order.
 */
#include "game/shared/services.h"

Services& services() {
  static Services bound;
  return bound;
}
