/*
 * Keeps its one state in g_saver, so equal seeds repeat the same sequence.
 */
#include "animation/random.h"

#include "shell/saver_state.h"

#define RANDOM_MULTIPLIER 214013UL
#define RANDOM_INCREMENT 2531011UL

void SeedRandom(WORD wSeed)
{
    g_saver.dwRandomState = (DWORD)wSeed;
}

INT NextRandom()
{
    g_saver.dwRandomState = g_saver.dwRandomState * RANDOM_MULTIPLIER + RANDOM_INCREMENT;
    // Seed 1 gives state 2745024, hence 41.
    return (INT)((g_saver.dwRandomState >> 16) & 0x7FFF);
}
