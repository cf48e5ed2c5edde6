/*
 * Drains the network session's queue and turns each message into changes of the game: system
 * messages add or remove players and change the host, game messages go by their kind to a handler
 * that checks the bytes before it touches any state. A machine that is not the host waits for one
 * world snapshot, and g_bSnapshotReceived and g_bHost decide whether one is still taken. Other
 * players' heroes are remembered by serial number and looked up again in the maps for each use.
 * Handlers return 1 when they acted on a message and 0 when they ignored it.
 */
#include "net/NetGame.h"

#include <cstdio>

#include "engine/ControlPanel.h"
#include "engine/NetSession.h"
#include "engine/Shell.h"
#include "net/ChangeStream.h"
#include "net/NetMessages.h"
#include "platform/NetFrame.h"
#include "platform/Platform.h"
#include "platform/Reports.h"
#include "world/enemies/EnemyRecords.h"
#include "world/heroes/HeroKinds.h"
#include "world/level/Map.h"
#include "world/map/GameState.h"

KtNetGame g_NetGame;

namespace {

// "< %s >이 들어왔습니다", "< %s >이 나갔습니다", "< 이 방 주인이 되었습니다 >" (CP949).
constexpr char kJoinLine[] = "< %s >\xC0\xCC \xB5\xE9\xBE\xEE\xBF\xD4\xBD\xC0\xB4\xCF\xB4\xD9";
constexpr char kLeaveLine[] = "< %s >\xC0\xCC \xB3\xAA\xB0\xAC\xBD\xC0\xB4\xCF\xB4\xD9";
constexpr char kHostLine[] = "< \xC0\xCC \xB9\xE6 \xC1\xD6\xC0\xCE\xC0\xCC \xB5\xC7\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9 >";
constexpr char kUnknownName[] = "unknown";
// One byte of the hero's name field is left for the terminator.
constexpr size_t kHeroNameBytes = sizeof(KtHeroBase::m_szName) - 1;
constexpr size_t kLineNameBytes = 32;

void ShowLine(const std::string& line) {
    if (g_pChatWnd) g_pChatWnd->AddLine(line);
}

std::string Format(const char* pattern, const std::string& name) {
    // With the name held to 32 bytes the longest line, the join line, takes 51 bytes (4 around the
    // name, 15 after it), well inside the buffer.
    char line[128];
    std::snprintf(line, sizeof line, pattern, FitName(name, kLineNameBytes).c_str());
    return line;
}

// A player's short name, "unknown" without one.
std::string NameOf(const std::string& shortName) { return shortName.empty() ? kUnknownName : shortName; }

// Both the serial and the owner must match, and local heroes are passed over. Looking through the
// maps each time means a hero that has left them gives null, where a stored pointer would dangle.
KtHeroBase* FindBySerial(uint32_t serial, DPID owner) {
    for (KtMap* map : g_apMaps) {
        if (!map) continue;
        for (KtHeroBase* hero : map->KtHeroList::Slots())
            if (hero && hero->m_nSerial == serial && hero->IsOwnedBy(int(owner)) && !hero->IsLocal()) return hero;
    }
    return nullptr;
}

// Join records and snapshots go out once and nothing here repeats them, hence the guaranteed
// delivery.
void Send(DPID to, const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return;
    g_NetSession.Send(DPID(g_nLocalPlayerId), to, DPSEND_GUARANTEED, bytes.data(), uint32_t(bytes.size()));
}

}  // namespace

// --- the receive loop -------------------------------------------------------------

void KtNetGame::ReceiveAll() {
    for (;;) {
        DPID from = 0, to = 0;
        uint32_t size = uint32_t(m_Buffer.size());
        HRESULT result = g_NetSession.Receive(from, to, DPRECEIVE_ALL, m_Buffer.data(), size);
        // On this result size holds the length the message needs, so the buffer grows to it and
        // the message is asked for a second time.
        if (result == DPERR_BUFFERTOOSMALL) {
            if (size > platform::net::kMaxMessage) break;
            m_Buffer.resize(size);
            result = g_NetSession.Receive(from, to, DPRECEIVE_ALL, m_Buffer.data(), size);
        }
        if (result != DP_OK) break;
        // A message too short to hold a kind is skipped without ending the loop, so those queued
        // behind it still arrive.
        if (size < kMinMessageSize) continue;
        // The span points into m_Buffer, which the next Receive overwrites. A handler that keeps
        // bytes past its return must copy them, as OnSnapshot does.
        const std::span<const uint8_t> message(m_Buffer.data(), size);
        if (from == DPID_SYSMSG) OnSystemMessage(message);
        else OnGameMessage(message, from, to);
    }
    if (const uint64_t dropped = g_NetSession.TakeDroppedMessages())
        platform::OutputDebugString("\nNetReceiveAll/" + std::to_string(dropped) + " messages dropped, the queue full");
    // Done after the queue is drained: a snapshot set aside because its sender was not yet the
    // host is taken once HostId() names that sender.
    TakeWaitingSnapshot();
    // The buffer is kept only as large as a common message needs.
    if (m_Buffer.size() > size_t(KtNetSession::kSendBufferSize)) std::vector<uint8_t>().swap(m_Buffer);
}

// The kind and map bytes must come right after the reset and before the update, since
// ParseChangeStream reads them first and takes what follows as records.
void KtNetGame::StepMapBatch(KtMap& map) {
    g_NetSession.ResetBuffer();
    g_NetSession.PutByte(kMsgChangeStream);
    g_NetSession.PutByte(uint8_t(map.GetMapIndex()));
    map.UpdateAll();
    g_NetSession.Flush(DPID(g_nLocalPlayerId), DPID_ALLPLAYERS, DPSEND_GUARANTEED);
}

// --- system messages ----------------------------------------------------------------

void KtNetGame::OnSystemMessage(std::span<const uint8_t> bytes) {
    KtSystemMessage message;
    if (!ParseSystemMessage(bytes, message)) return;
    switch (message.type) {
    case DPSYS_CREATEPLAYERORGROUP: {
        if (g_bHost) SendSnapshot(message.player);
        platform::ByteReader reader(message.data);
        NetPlayerRecord record;
        if (message.data.size() >= size_t(kNetPlayerRecordSize) && ReadNetPlayerRecord(reader, record))
            CreateRemoteHero(message.player, record);
        // The record alone would put the newcomer's copy of the hero where
        // its current action started: what it does now follows.
        if (SendOwnHeroRecord(message.player) && g_pHero1) g_pHero1->SendCurrentAction(message.player);
        ShowLine(Format(kJoinLine, NameOf(message.shortName)));
        break;
    }
    case DPSYS_DESTROYPLAYERORGROUP:
        RemovePlayer(message.player);
        ShowLine(Format(kLeaveLine, NameOf(message.shortName)));
        break;
    case DPSYS_HOST:
        // From here on OnSnapshot and the clock message are refused on this machine, and each
        // newcomer is sent a snapshot.
        g_bHost = 1;
        // A newcomer may still wait for the world the old host never sent:
        // everyone gets it, and only a waiting machine takes it.
        if (g_bSnapshotReceived) SendSnapshot(DPID_ALLPLAYERS);
        ShowLine(kHostLine);
        break;
    default: break;
    }
}

// --- game messages ------------------------------------------------------------------

DPID KtNetGame::HostId() const { return g_NetSession.GetHostId(); }

bool KtNetGame::PlayerName(DPID player, std::string& name) const {
    const auto known = g_NetSession.GetPlayerName(player);
    if (!known) return false;
    name = known->shortName;
    return true;
}

// The test for 0 keeps a system message from counting as the host's even if HostId() gives 0.
bool KtNetGame::FromHost(DPID from) const { return from != 0 && from == HostId(); }

int KtNetGame::OnGameMessage(std::span<const uint8_t> message, DPID from, DPID to) {
    if (message.size() < kMinMessageSize) return 0;
    switch (NetMessageKind(message[0])) {
    case kMsgSnapshot: return OnSnapshot(message, from);
    case kMsgChat: return OnChat(message, from);
    case kMsgHero: return OnHeroMessage(message, from);
    case kMsgEnemy: return OnEnemyMessage(message, from);
    case kMsgChangeStream: return OnChangeStream(message, from);
    default: return 0;
    }
}

int KtNetGame::OnSnapshot(std::span<const uint8_t> message, DPID from) {
    // Only the host's, only while this machine waits for it, only once.
    if (g_bHost || g_bSnapshotReceived) return 0;
    // A snapshot can overtake the news that its sender became host. It is copied and kept with its
    // sender, a later one replacing it, until TakeWaitingSnapshot can use it.
    if (!FromHost(from)) {
        if (from == DPID_SYSMSG) return 0;
        m_nEarlySnapshotFrom = from;
        m_EarlySnapshot.assign(message.begin(), message.end());
        return 0;
    }
    Snapshot snapshot;
    // A snapshot that fails to parse leaves g_bSnapshotReceived clear, so this machine goes on
    // waiting and can take another.
    if (!ParseSnapshot(message, g_bSurfaceWorld != 0, snapshot)) return 0;
    ApplySnapshot(g_bSurfaceWorld != 0, snapshot);
    g_bSnapshotReceived = 1;
    // Swapping with an empty vector gives the memory back, which clear() need not do.
    std::vector<uint8_t>().swap(m_EarlySnapshot);
    return 1;
}

void KtNetGame::TakeWaitingSnapshot() {
    if (m_EarlySnapshot.empty() || g_bSnapshotReceived || g_bHost || !FromHost(m_nEarlySnapshotFrom)) return;
    // Moved to a local first, because OnSnapshot itself writes m_EarlySnapshot. It also means that
    // a snapshot that fails to parse is not tried again on the next call.
    const std::vector<uint8_t> message = std::move(m_EarlySnapshot);
    m_EarlySnapshot.clear();
    OnSnapshot(message, m_nEarlySnapshotFrom);
}

void KtNetGame::Reset() {
    m_PlayerHeroes.clear();
    // Reports 0, a value ReportPlayers never gives, since that counts this machine too.
    platform::ReportFact(platform::Fact::Players, 0);
    m_nEarlySnapshotFrom = 0;
    std::vector<uint8_t>().swap(m_EarlySnapshot);
}

int KtNetGame::OnChat(std::span<const uint8_t> message, DPID from) {
    std::string text;
    if (!ParseChat(message, text)) return 0;
    std::string name;
    if (!PlayerName(from, name)) return 0;  // a player who has left
    ShowLine(FitName(NameOf(name), kLineNameBytes) + "> " + text);
    return 1;
}

int KtNetGame::OnHeroMessage(std::span<const uint8_t> message, DPID from) {
    // The low four bits of the first byte tell the hero messages apart: 0 is a join record, one
    // value is the host's clock, and the rest are actions for the sender's hero.
    switch (message[0] & 0x0F) {
    case 0: {
        NetPlayerRecord record;
        return ParseJoin(message, record) ? CreateRemoteHero(from, record) : 0;
    }
    case kMsgClock & 0x0F: {
        int32_t clock = 0;
        if (g_bHost || !FromHost(from) || !ParseClock(message, clock)) return 0;
        g_nGameClock = uint32_t(clock);
        return 1;
    }
    default: {
        // An action from a player without a hero here is dropped, so a join record has to arrive
        // before the actions that follow it.
        KtHeroBase* hero = PlayerHero(from);
        return hero ? hero->ApplyRemoteAction(message) : 0;
    }
    }
}

int KtNetGame::OnEnemyMessage(std::span<const uint8_t> message, DPID from) {
    platform::ByteReader reader(message);
    EnemyHitReport report;
    // The map number is checked before it indexes g_apMaps. An empty enemy slot is no error: the
    // report is just ignored.
    if (!ReadEnemyHitReport(reader, report) || !IsMapOfCurrentWorld(report.nMap)) return 0;
    KtEnemy* enemy = g_apMaps[report.nMap]->KtEnemyList::GetAt(report.nSlot);
    return enemy ? ReceiveHitReport(*enemy, report) : 0;
}

int KtNetGame::OnChangeStream(std::span<const uint8_t> message, DPID from) {
    // The staged records hold spans into message, so they must be applied before this call
    // returns.
    ChangeStream stream;
    if (!ParseChangeStream(message, FromHost(from), stream)) return 0;
    ApplyChangeStream(stream);
    return 1;
}

// --- players and their heroes ---------------------------------------------------------

KtHeroBase* KtNetGame::PlayerHero(DPID player) const {
    const auto it = m_PlayerHeroes.find(player);
    return it == m_PlayerHeroes.end() ? nullptr : FindBySerial(it->second, player);
}

int KtNetGame::CreateRemoteHero(DPID player, const NetPlayerRecord& record) {
    // A player's record can come both with the system message and as a join message; whichever is
    // second is refused here because the hero exists. IsPlayerRecordUsable has to pass before nMap
    // indexes g_apMaps below.
    if (player == DPID_SYSMSG || player == DPID(g_nLocalPlayerId) || PlayerHero(player) ||
        !IsPlayerRecordUsable(record))
        return 0;
    // Tiles are 32 pixels wide and the hero stands at the centre of one: tile 20 gives 20 * 32 +
    // 16 = 656.
    KtHero* hero = MakeHero(record.nKind, record.nTileX * 32 + 16, record.nTileY * 32 + 16, 0);
    if (!hero) return 0;
    if (!g_apMaps[record.nMap]->AddObject(hero, kListHeroes)) {
        // A map that refuses the hero has not taken it over, so it is freed here.
        delete hero;
        return 0;
    }
    // FindBySerial matches on this owner; without it PlayerHero would not find the hero and the
    // player's actions would be dropped.
    hero->SetOwner(int(player));
    hero->ApplyNetStats(record.nLevel, record.nAttackSpeed, record.nMoveSpeed, record.nSkill, record.nWeaponKind);
    std::vector<uint8_t> data;
    PutNetPlayerRecord(data, record);
    // DPSET_LOCAL keeps the record on this machine, so nothing is sent to the others.
    g_NetSession.SetPlayerData(player, data.data(), uint32_t(data.size()), DPSET_LOCAL);
    std::string name;
    // The result can be ignored: for an unknown player the name stays empty and NameOf turns it
    // into "unknown".
    PlayerName(player, name);
    const std::string heroName = FitName(NameOf(name), kHeroNameBytes);
    hero->SetName(heroName.c_str(), int(heroName.size()));
    if (g_pPartyPanel) g_pPartyPanel->Add(&hero->Portrait());
    m_PlayerHeroes[player] = hero->m_nSerial;
    ReportPlayers();
    return 1;
}

void KtNetGame::RemovePlayer(DPID player) {
    // This machine's own hero is never removed this way.
    if (player == DPID(g_nLocalPlayerId)) return;
    for (KtMap* map : g_apMaps)
        if (map) map->RemoveHero(int(player));
    m_PlayerHeroes.erase(player);
    g_NetSession.SetPlayerData(player, nullptr, 0, DPSET_LOCAL);
    ReportPlayers();
}

void KtNetGame::ReportPlayers() const {
    // The table holds only remote players, so one is added for this machine: two remote heroes
    // report 3.
    platform::ReportFact(platform::Fact::Players, int(m_PlayerHeroes.size()) + 1);
}

int KtNetGame::SendOwnHeroRecord(DPID player) {
    uint8_t data[kNetPlayerRecordSize];
    uint32_t size = sizeof data;
    if (!g_NetSession.GetPlayerData(DPID(g_nLocalPlayerId), data, size, DPGET_LOCAL)) return 0;
    platform::ByteReader reader({data, size});
    NetPlayerRecord record;
    // A record with kind 0 is not sent. The 0 returned then also keeps the join handler from
    // sending an action the newcomer could not apply.
    if (!ReadNetPlayerRecord(reader, record) || record.nKind == 0) return 0;
    Send(player, BuildJoin(record));
    return 1;
}

int KtNetGame::SendSnapshot(DPID to) {
    const std::vector<uint8_t> snapshot = BuildSnapshot(g_bSurfaceWorld != 0, g_nGameClock);
    // An empty result means no snapshot could be built, and nothing is sent.
    if (snapshot.empty()) return 0;
    Send(to, snapshot);
    return 1;
}

