// The exit pages: two advert pages and the order form.
#pragma once
#include <cstdint>

namespace app {

void showAdvertPageOne(int16_t noWait);
int16_t showAdvertPageTwo(int16_t noWait);        // 1 when left with ESC
int16_t showAdvertPageTwoInGame(int16_t noWait);  // the same, its prompt for a game
int16_t runOrderForm();                           // 1 for "!", 0 for ESC

}  // namespace app
