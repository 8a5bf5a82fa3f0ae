// The saver window's animation: a nine-step cycle of frames at a random spot, paced by the timer.
#pragma once
#include "win16.h"

#define ANIMATION_TIMER_ID 200
#define ANIMATION_TIMER_MS 1
#define TICK_STEP 10
#define CYCLE_LENGTH 9
#define FRAME_KEY_COLOUR RGB(0, 0, 255)

/* Frame slots of g_saver.frames, in the order they are loaded. */
#define FRAME_A 0
#define FRAME_B 1
#define FRAME_C 2
#define FRAME_D 3
#define FRAME_E 4
#define FRAME_F 5
#define FRAME_COUNT 6

/* Advances the cycle by one step (a new spot when a cycle starts) and draws the step's frame. */
void StepAnimation(HWND hwnd);
