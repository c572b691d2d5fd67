// The screen layer back to its start-of-program state.
#pragma once

namespace screen {

// Every screen module's state, the service register blocks included.
void resetScreenState();

}  // namespace screen
