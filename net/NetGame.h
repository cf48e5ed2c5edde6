#pragma once
// The receiving side of a network game: once per play-screen frame the
// receive loop drains the session's queue; system messages make and remove
// the heroes of players who come and go and name a new host; every game
// message passes its checks (least size, sender, ranges) whole before it
// changes anything, and is dropped otherwise. Also the per-map change-stream
// batch of each step.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/DirectPlay.h"
#include "ui/play/PlayProc.h"
#include "world/characters/HeroRecordIo.h"

class KtHeroBase;

class KtNetGame : public KtPlayNet {
public:
    ~KtNetGame() override = default;
    void ReceiveAll() override;
    void StepMapBatch(KtMap& map) override;

    void OnSystemMessage(std::span<const uint8_t> message);
    // 1 when the message was taken, 0 when it was dropped.
    int OnGameMessage(std::span<const uint8_t> message, DPID from, DPID to);

    // The hero of a remote player from its record; 0 (nothing made) for a
    // record that does not fit this world or a player that has a hero.
    int CreateRemoteHero(DPID player, const NetPlayerRecord& record);
    // The player's hero leaves every map; its player data is cleared.
    void RemovePlayer(DPID player);
    // This machine's own record to one player; 0 when there is none.
    int SendOwnHeroRecord(DPID player);
    // The world to a newcomer (or to everyone after a host change).
    int SendSnapshot(DPID to);

    // The hero made for a player, resolved through its serial: null when it
    // is gone.
    KtHeroBase* PlayerHero(DPID player) const;
    // Forgets every player (a new game).
    void Reset();

protected:
    // The session's answers: the current host and a player's short name
    // (false when the player is not known).
    virtual DPID HostId() const;
    virtual bool PlayerName(DPID player, std::string& name) const;

private:
    int OnHeroMessage(std::span<const uint8_t> message, DPID from);
    int OnEnemyMessage(std::span<const uint8_t> message, DPID from);
    int OnSnapshot(std::span<const uint8_t> message, DPID from);
    int OnChat(std::span<const uint8_t> message, DPID from);
    int OnChangeStream(std::span<const uint8_t> message, DPID from);
    bool FromHost(DPID from) const;
    // The players whose heroes this game shows, itself included, for a
    // replay to wait on.
    void ReportPlayers() const;
    // A snapshot that came from a machine not yet known here as the host
    // (the old host's departure not seen yet) waits for that to change.
    void TakeWaitingSnapshot();

    // Player id to the serial number of the hero made for it.
    std::map<DPID, uint32_t> m_PlayerHeroes;
    std::vector<uint8_t> m_Buffer;
    DPID m_nEarlySnapshotFrom = 0;
    std::vector<uint8_t> m_EarlySnapshot;
};

extern KtNetGame g_NetGame;
