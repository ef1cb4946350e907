#include "items/ShopSystem.h"

namespace brivell {

// The shop's wares and prices come with the shop work; until then opening it changes nothing.
void ShopSystem::GetEqInfo() {}

}  // namespace brivell
