// zuvik: the game in a window, or headless from a script.
#include <cstdio>

int main() {
    std::fprintf(stderr, "zuvik: the hosts are not wired up yet\n");
    return 1;
}
