// KtPlayWnd: the cheat console's effects, each on the current map.
#include "ui/play/PlayWnd.h"
#include "world/level/Map.h"

// Static, so it needs no play window: the effect goes straight to the current map, with the
// arguments handed on unchanged, and without a map the call does nothing.
void KtPlayWnd::AddPartyStat(int n, int attribute) {
    if (g_pCurMap) g_pCurMap->GiveAttribute(n, attribute);
}

void KtPlayWnd::GivePartyItem(int itemNumber, int count) {
    if (g_pCurMap) g_pCurMap->GiveItem(itemNumber, count);
}

void KtPlayWnd::GivePartyMagic(int goodsRow, int levels) {
    if (g_pCurMap) g_pCurMap->GiveMagic(goodsRow, levels);
}

void KtPlayWnd::SetMapExplored(int reveal) {
    if (g_pCurMap) g_pCurMap->SetAllExplored(reveal);
}

void KtPlayWnd::AddPartyLevel(int n) {
    if (g_pCurMap) g_pCurMap->GiveLevel(n);
}
