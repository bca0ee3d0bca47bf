/*
 * Defines the shared UI colours; the gold one is opaque.
 */
#include "app/Consts.h"

namespace zel {

const eng::Color4B Consts::TUHAO_GOLD(255, 225, 169, 255);
const eng::Color3B Consts::BLOOD_RED(255, 158, 151);

}  // namespace zel
