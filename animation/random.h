// The saver's pseudo-random generator: a linear congruential generator over g_saver.dwRandomState.
#pragma once
#include "win16.h"

/* The state becomes the seed, with the upper 16 bits 0. */
void SeedRandom(WORD wSeed);
/* 0 to 32767: bits 16 to 30 of the next state. */
INT NextRandom();
