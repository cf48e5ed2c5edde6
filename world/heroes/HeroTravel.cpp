// Hero death, revival and travel: dying, lying dead, coming back with one
// life, and moving between maps' hero lists with the view following.
#include <algorithm>

#include "engine/Shell.h"
#include "world/heroes/Hero.h"
#include "world/heroes/HeroSeams.h"
#include "world/map/GameState.h"
#include "world/map/MapBase.h"
#include "world/map/ShortAnims.h"

namespace {

constexpr int kDyingGroup = 105;
constexpr int kDeadMessagePeriod = 60;

}  // namespace

// The MapAt check comes first, so g_aMapInfo is indexed only for a map that exists. A map's nWorld
// must be 1 while the surface world is on and 2 otherwise.
bool IsMapOfCurrentWorld(int map) {
    if (!MapAt(map)) return false;
    return g_aMapInfo[map].nWorld == (g_bSurfaceWorld ? 1 : 2);
}

void KtHero::SnapToCell() {
    // Dividing by 32 drops the offset inside the tile: pixel 100 gives tile 3, and PlaceAt below
    // puts the hero on that tile's centre, 3 * 32 + 16 = 112.
    int x = m_nX / 32, y = m_nY / 32;
    // A hero caught between cells has already let the cell behind it go: when
    // another character took it meanwhile, the hero settles on the cell it holds.
    if (m_Cell.IsHeld() && (x != m_Cell.X() || y != m_Cell.Y()) && !(m_pMap && m_pMap->IsWalkable(x, y))) {
        x = m_Cell.X();
        y = m_Cell.Y();
    }
    PlaceAt(x * 32 + 16, y * 32 + 16);
}

void KtHero::RunDying() {
    m_bAlive = 0;
    m_bSelected = (g_bMultiPlay && m_bLocal) ? 1 : 0;
    if (FirstRun()) {
        if (g_bMultiPlay && m_bLocal) SendAction(9);
        PlayDyingVoice();
    }
    PlayOnce(kDyingGroup);
    // Until the last frame the step ends here. What follows belongs to the end of the animation
    // and hands the hero over to the dead action.
    if (!OnLastFrame()) return;
    m_nAction = kHeroActionDead;
    m_bStepReady = 1;
    m_nMana = 0;
    m_nState = kModeNone;
    RecalcStats();
    RedrawStats();
    // In a single-player game the hero keeps its items when it dies.
    if (g_bMultiPlay) DropAll();
}

void KtHero::RunDead() {
    m_bAlive = 0;
    m_bSelected = (g_bMultiPlay && m_bLocal) ? 1 : 0;
    ShowGroup(kDyingGroup);
    // Holds the last picture of the dying group; a group without frames gives 0 instead of -1.
    m_nShownFrame = std::max(FrameCount() - 1, 0);
    // The counter rises after this test, so the message goes out at counts 0, 60, 120 and so on.
    if (g_bMultiPlay && m_bLocal && m_nFrameCounter % kDeadMessagePeriod == 0) SendAction(10);
    ++m_nFrameCounter;
}

void KtHero::RunRevive() {
    ShowGroup(WeaponGroup(0, 30, 70));
    m_nLife = 1;
    m_bAlive = 1;
    m_bStepReady = 1;
    SnapToCell();
    m_nAction = kHeroIdle;
    RecalcStats();
}

// Returns the action to take and does not set it. The destination waits in m_nTravelMap and the
// step target, in tiles, until RunTravel uses it; a refused map leaves those fields as they were.
uint8_t KtHero::PrepareTravel(int map, int tileX, int tileY) {
    if (!IsMapOfCurrentWorld(map)) return kHeroIdle;
    m_nTravelMap = map;
    m_nStepTargetX = tileX;
    m_nStepTargetY = tileY;
    return kHeroTravel;
}

void KtHero::Warp(int number, int tileX, int tileY) {
    const int map = MapIndexOfNumber(number, g_bSurfaceWorld != 0);
    KtMapBase* dest = MapAt(map);
    if (!dest) return;
    dest->FindFreeCell(tileX, tileY);
    m_nTravelMap = map;
    m_nStepTargetX = tileX;
    m_nStepTargetY = tileY;
    SetAction(kHeroWarp);
}

void KtHero::RunTravel() {
    const bool warp = m_nAction == kHeroWarp;
    if (FirstRun() && g_bMultiPlay && m_bLocal) SendAction(1);
    KtMapBase* oldMap = m_pMap;
    // A destination from a map file or a peer that names no map of this world,
    // or a full destination, leaves the hero where it stands.
    KtMapBase* dest = IsMapOfCurrentWorld(m_nTravelMap) ? MapAt(m_nTravelMap) : nullptr;
    // The full-list test applies to another map only, since a hero moving within its own map gives
    // up its slot before it is added again.
    if (!dest || (dest != oldMap && dest->HeroCount() == KtMapBase::kHeroSlots)) {
        m_nAction = kHeroIdle;
        m_bStepReady = 1;
        return;
    }
    if (oldMap) {
        // The old cell is let go while the hero still has its old position. The slot is cleared
        // only if it still holds this hero, so another hero's entry is not wiped.
        LeaveCell();
        if (oldMap->HeroInSlot(m_nListSlot) == this) oldMap->ClearHeroSlot(m_nListSlot);
    }
    PlaceAtPixel(m_nStepTargetX * 32 + 16, m_nStepTargetY * 32 + 16);
    dest->AddHero(this);
    // Going from map 3 to map 5 sets the flag; going from 5 to 3, or arriving without an old map,
    // clears it.
    m_bSteppedAhead = oldMap && dest->GetMapIndex() > oldMap->GetMapIndex();
    if (warp) dest->AddObject(new KtSmokePuff(m_nX, m_nY), kListEffects);
    SetAction(kHeroIdle);
    if (m_bLocal) {
        if (warp) {
            if (CurrentMap() != dest) FollowView(oldMap);
        } else {
            bool otherLocalLeft = false;
            if (oldMap)
                for (int slot = 0; slot < KtMapBase::kHeroSlots; ++slot) {
                    const KtHeroBase* h = oldMap->HeroInSlot(slot);
                    otherLocalLeft = otherLocalLeft || (h && h->IsLocal());
                }
            // An unselected hero that leaves other local heroes behind does not pull the view
            // along, and neither does a move made while g_bModalBusy is set.
            if ((!m_bSelected && otherLocalLeft) || g_bModalBusy) {
                if (!g_bMultiPlay) m_bSelected = 0;
            } else if (CurrentMap() == oldMap && oldMap != dest) {
                FollowView(oldMap);
            }
        }
    }
    RedrawStats();
}

// Needs m_pMap to be the new map, so RunTravel calls it after AddHero. The switch comes before the
// CurrentMap() test, which decides whether the sound listener moves too.
void KtHero::FollowView(KtMapBase* oldMap) {
    if (oldMap) oldMap->SelectHeroesInRect(-1, -1, -1, -1);
    KtHeroScreen* view = g_HeroScreen.Get();
    if (view) view->SwitchMap(m_nMapIndex);
    m_pMap->FollowTile(m_nTileX, m_nTileY);
    if (m_pMap == CurrentMap()) UpdateSoundListener();
    if (view) view->RequestFullRedraw();
}
