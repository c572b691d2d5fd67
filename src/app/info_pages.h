// The notice with the adapter choice, the help pages and the SPACE wait.
#pragma once
#include <cstdint>

namespace app {

extern const char VIDEO_KEYS[];  // "CEV "

void waitSpaceToContinue();
void showNotice(int16_t mode);  // 0 wait for SPACE, 1 adapter choice, 2 no wait
void showHelpPages();

}  // namespace app
