/*
 * Puts the player's own hero into a network game and takes it out again. OpenNetworkGame creates
 * or checks the session, creates the player and then stores a record of the hero as its data.
 * MakeNetPlayerRecord copies the hero's map and tile as they stand at that moment, so the hero
 * needs its place before the session is opened.
 */
#include "ui/front/NetworkStart.h"

#include "engine/ControlPanel.h"
#include "engine/NetSession.h"
#include "engine/Shell.h"
#include "world/characters/Characters.h"
#include "world/level/Map.h"

NetPlayerRecord MakeNetPlayerRecord(const KtHeroBase& hero) {
    NetPlayerRecord r;
    // The casts keep the low eight bits, so a tile or level above 255 would not arrive unchanged.
    r.nKind = uint8_t(hero.m_nKind);
    r.nMap = uint8_t(hero.m_nMapIndex);
    r.nTileX = uint8_t(hero.m_nTileX);
    r.nTileY = uint8_t(hero.m_nTileY);
    r.nLevel = uint8_t(hero.m_nLevel);
    r.nAttackSpeed = uint8_t(hero.m_nAttackSpeed);
    r.nMoveSpeed = uint8_t(hero.m_nMoveSpeed);
    r.nSkill = uint8_t(hero.m_nSkill);
    r.nWeaponKind = hero.m_nWeaponKind;
    return r;
}

int PlaceOwnHero(KtHeroBase& hero, KtMap& map, int x, int y) {
    hero.PlaceForEntry(x, y);
    if (!map.AddObject(&hero, kListHeroes)) return 0;
    if (g_pPartyPanel) g_pPartyPanel->Add(&hero.Portrait());
    hero.RestoreFull();
    return 1;
}

namespace {

int FailSession() {
    g_NetSession.Close();
    return 0;
}

}  // namespace

int OpenNetworkGame(KtHeroBase& hero) {
    const KtPlayerName name{hero.GetName(), {}};
    DPID id = 0;
    std::vector<uint8_t> record;
    if (g_bHost) {
        // The host creates its player without data; the record follows through SetPlayerData
        // below.
        if (!g_NetSession.CreateStoredSession()) return FailSession();
        if (!g_NetSession.CreatePlayer(id, &name, nullptr, 0, 0)) return FailSession();
    } else {
        // The session list has joined the session.
        if (!g_NetSession.GetHostId()) return FailSession();
        PutNetPlayerRecord(record, MakeNetPlayerRecord(hero));
        if (!g_NetSession.CreatePlayer(id, &name, record.data(), uint32_t(record.size()), 0)) return FailSession();
        // Cleared so that a flag left from an earlier game cannot pass for this host's snapshot.
        g_bSnapshotReceived = 0;
    }
    g_nLocalPlayerId = int32_t(id);
    hero.SetOwner(int(id));
    record.clear();
    PutNetPlayerRecord(record, MakeNetPlayerRecord(hero));
    // With DPSET_LOCAL, DirectPlay keeps this data on the own machine and sends nothing to the
    // others.
    if (!g_NetSession.SetPlayerData(id, record.data(), uint32_t(record.size()), DPSET_LOCAL)) return FailSession();
    return 1;
}

void LeaveNetworkGame() {
    g_NetSession.DestroyPlayer(DPID(g_nLocalPlayerId));
    g_NetSession.Close();
    g_NetSession.CloseAndRelease();
}
