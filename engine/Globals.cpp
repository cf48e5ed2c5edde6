// The global objects of the engine, built before the program's entry in this
// order and destroyed after it in the reverse order. They live in this one
// translation unit so that the order holds.
#include "engine/CdAudio.h"
#include "engine/Cursor.h"
#include "engine/Display.h"
#include "engine/NetSession.h"
#include "engine/Sound.h"
#include "engine/Window.h"

KtWindowStack g_WindowStack;
KtDisplay g_Display;
KtSoundManager g_Sound;
KtNetSession g_NetSession;
KtCdAudio g_CdAudio;
KtCursor g_Cursor;
