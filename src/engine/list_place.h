// Where a move stands in the current list: the search's test for its killer.
#pragma once
#include <bit>
#include <cstdint>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "rules/movegen.h"

namespace engine {

// The place of the move from origin by offset in the current list of count (0: not in it).
// A list of up to 16 is compared in one go where the processor can: the killer's place
// varies from node to node, so the exit of a scan is a branch it often guesses wrong. The
// 16 entries read may run past the list (never past the stacks); only its count are looked at.
[[gnu::always_inline]] inline int16_t placeInList(const rules::MoveLists& lists, int16_t count,
                                                  int16_t origin, int16_t offset) {
    const int16_t* const origins = lists.moveList.origins;
    const int16_t* const offsets = lists.moveList.offsets;
#ifdef __SSE2__
    if (count <= 16 && lists.moveWindowBase + 16 <= rules::MOVE_STACK_SIZE) {
        const __m128i o = _mm_set1_epi16(origin), f = _mm_set1_epi16(offset);
        const auto matches = [&](int first) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(origins + first));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(offsets + first));
            return _mm_and_si128(_mm_cmpeq_epi16(a, o), _mm_cmpeq_epi16(b, f));
        };
        const unsigned found =
            unsigned(_mm_movemask_epi8(_mm_packs_epi16(matches(1), matches(9)))) & ((1u << count) - 1);
        return found == 0 ? int16_t(0) : int16_t(std::countr_zero(found) + 1);
    }
#endif
    for (int16_t i = 1; i <= count; ++i)
        if (origins[i] == origin && offsets[i] == offset) return i;
    return 0;
}

}  // namespace engine
