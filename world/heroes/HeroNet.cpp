// The hero's side of a network game: the message a local hero sends when an
// action starts, what a received message does to a remote hero, the
// statistics a peer announces and the player data kept describing the hero.
#include <algorithm>

#include "engine/Display.h"
#include "engine/NetSession.h"
#include "engine/Shell.h"
#include "world/characters/HeroRecordIo.h"
#include "world/heroes/Hero.h"
#include "world/items/ItemTables.h"
#include "world/magic/MagicTable.h"
#include "world/map/MapBase.h"

namespace {

constexpr int kTravelMessage = 1;
constexpr int kStatsMessage = 2;
constexpr int kStepMessage = 3;
constexpr int kStrikeMessage = 4;
constexpr int kHurtMessage = 7;
constexpr int kDyingMessage = 9;
constexpr int kDeadMessage = 10;
constexpr int kUseMessage = 6;
constexpr int kLearningMessage = 12;
constexpr int kPowerBits = 0x1FFF;
constexpr int kMaxNetSpeed = 50;
constexpr size_t kReceivedLaterLimit = 64;

uint8_t LowByte(int v) { return uint8_t(v & 0xFF); }

uint8_t AttackKindOf(int action) {
    switch (action) {
    case kHeroBlowA: return 0;
    case kHeroBlowB: return 1;
    default: return 2;
    }
}

}  // namespace

HeroActionMessage KtHeroBase::MakeActionMessage(int subType, int row) const {
    HeroActionMessage m;
    m.nSubType = uint8_t(subType);
    m.nMap = LowByte(m_nMapIndex);
    m.nFacing = m_nFacing & 7;
    m.nWeaponKind = m_nWeaponKind;
    m.nTileX = LowByte(m_nTileX);
    m.nTileY = LowByte(m_nTileY);
    switch (subType) {
    case 1:
        m.nDestMap = LowByte(m_nTravelMap);
        m.nTileX = LowByte(m_nStepTargetX);
        m.nTileY = LowByte(m_nStepTargetY);
        break;
    case kStatsMessage:
        m.aStats[0] = LowByte(m_nLevel);
        m.aStats[1] = LowByte(m_nAttackSpeed);
        m.aStats[2] = LowByte(m_nMoveSpeed);
        m.aStats[3] = LowByte(m_nSkill);
        m.aStats[4] = m_nWeaponKind;
        break;
    case 4:
        m.nTileX = LowByte(m_nTargetTileX);
        m.nTileY = LowByte(m_nTargetTileY);
        m.nAttackKind = AttackKindOf(m_nAction);
        m.nPackedPower = uint16_t(m_nStrikePower);
        break;
    case kUseMessage:
        m.nRow = LowByte(row);
        m.nTargetId = LowByte(m_nTargetId);
        if (IsSpecialGoodsRow(row)) {
            m.nMagic = LowByte(m_aEffective[kMagic]);
        } else {
            m.nTileX = LowByte(m_nTargetTileX);
            m.nTileY = LowByte(m_nTargetTileY);
            m.nMagic = LowByte(GetMagicLevel(row));
        }
        break;
    case 7: m.nLife = uint16_t(std::clamp(m_nLife, 0, 0xFFFF)); break;
    case kLearningMessage:
        m.nRow = LowByte(row);
        m.nCountdown = m_nLearnCountdown;
        break;
    default: break;
    }
    return m;
}

namespace {

// A message about the hero, to one player or to all.
void SendHeroMessage(const KtHeroBase& hero, const HeroActionMessage& message, DPID to) {
    std::vector<uint8_t> bytes;
    PutHeroActionMessage(bytes, message);
    const DPID from = DPID(message.nSubType <= 3 ? g_nLocalPlayerId : hero.m_nOwner);
    g_NetSession.Send(from, to, DPSEND_GUARANTEED, bytes.data(), uint32_t(bytes.size()));
}

// The sub-type that repeats a lasting action, 0 for none.
int LastingActionMessage(int action) {
    switch (action) {
    case kHeroWalk: return kStepMessage;
    case kHeroTravel:
    case kHeroWarp: return kTravelMessage;
    case kHeroDying: return kDyingMessage;
    case kHeroActionDead: return kDeadMessage;
    case kHeroLearning: return kLearningMessage;
    default: return 0;
    }
}

// The map a hero stands on once its received actions are done: the
// destination of the last travel waiting among them or taken and not yet
// made, else its own.
const KtMapBase* MapAfterReceivedTravel(const KtHeroBase& hero) {
    const ReceivedAction* travel = hero.m_Received.bPending && hero.m_Received.nSubType == kTravelMessage
                                       ? &hero.m_Received
                                       : nullptr;
    for (const ReceivedAction& r : hero.m_ReceivedLater)
        if (r.nSubType == kTravelMessage) travel = &r;
    if (travel) return MapAt(travel->nMap);
    return hero.TravelToCome() ? MapAt(hero.m_nTravelMap) : hero.m_pMap;
}

}  // namespace

int KtPartyHero::SendAction(int subType) {
    if (HeroMessageSize(subType) == 0) return 0;
    // The statistics wait while the character view is open.
    if (subType == kStatsMessage && CurrentPlayMode() == kPlayModeInventory) return 0;
    SendHeroMessage(*this, MakeActionMessage(subType), DPID_ALLPLAYERS);
    return 1;
}

void KtHeroBase::SendGoodsUse(int row) { SendHeroMessage(*this, MakeActionMessage(kUseMessage, row), DPID_ALLPLAYERS); }

int KtHeroBase::SendCurrentAction(uint32_t player) {
    const int subType = LastingActionMessage(m_nAction);
    if (!subType) return 0;
    SendHeroMessage(*this, MakeActionMessage(subType), DPID(player));
    return 1;
}

int KtHeroBase::ApplyRemoteAction(std::span<const uint8_t> bytes) {
    platform::ByteReader reader(bytes);
    HeroActionMessage m;
    if (!ReadHeroActionMessage(reader, m)) return 0;
    // A travel still to come takes the hero to another map before what
    // follows it: that lies on the travel's destination.
    const KtMapBase* map = MapAfterReceivedTravel(*this);
    const auto onMap = [map](int x, int y) { return !map || map->IsInside(x, y); };
    if (m.nSubType == kStatsMessage) {
        if (m.aStats[0] > kMaxLevel) return 0;
        ApplyNetStats(m.aStats[0], m.aStats[1], m.aStats[2], m.aStats[3], m.aStats[4]);
        return 1;
    }
    if (!IsMapOfCurrentWorld(m.nMap)) return 0;
    if (m.nSubType == 1) {
        if (!IsMapOfCurrentWorld(m.nDestMap) || !MapAt(m.nDestMap)->IsInside(m.nTileX, m.nTileY)) return 0;
    } else if (!onMap(m.nTileX, m.nTileY)) {
        return 0;
    }
    const bool magicUse = m.nSubType == kUseMessage && IsMagicRow(m.nRow);
    if (magicUse && (m.nMagic < 1 || m.nMagic > kMaxLevel)) return 0;

    // The waiting action and a strike or cast still to come keep theirs:
    // this one follows them.
    const bool later =
        m_Received.bPending || StrikeToCome() || CastToCome() || TravelToCome() || !m_ReceivedLater.empty();
    ReceivedAction received;
    ReceivedAction& r = later ? received : m_Received;
    r = {};
    r.bPending = 1;
    r.nArrival = m_nUpdates;
    r.nSubType = m.nSubType;
    r.nFacing = m.nFacing;
    r.nWeaponKind = m.nWeaponKind;
    r.nTileX = m.nTileX;
    r.nTileY = m.nTileY;
    switch (m.nSubType) {
    case 1: r.nMap = m.nDestMap; break;
    case 4:
        r.nAttackKind = m.nAttackKind;
        r.nPower = m.nPackedPower & kPowerBits;
        r.nMissileKind = m.nPackedPower >> 13;
        break;
    case kUseMessage:
        if (!magicUse) {
            // A special item: its effect at once, no cast. The effect takes
            // its own tile and MAGIC; the hero's row, target and weapon stay
            // those of the strike or cast it may be in or have waiting.
            r.bPending = 0;
            m_Effects.PutEffect(m.nRow, nullptr);
            StartSpecialEffectAt(m.nRow, m.nTileX, m.nTileY, m.nMagic);
            break;
        }
        r.nRow = m.nRow;
        r.nLevel = m.nMagic;
        r.nTargetId = m.nTargetId;
        break;
    case 7: r.nLife = m.nLife; break;
    case kLearningMessage:
        r.nRow = m.nRow;
        r.nCountdown = m.nCountdown;
        break;
    default: break;
    }
    if (later && r.bPending) {
        // A peer that floods its hero loses its oldest actions, not memory.
        if (m_ReceivedLater.size() == kReceivedLaterLimit) m_ReceivedLater.pop_front();
        m_ReceivedLater.push_back(r);
    }
    return 1;
}

// A received strike still to be struck by the blow or shot under way (one
// cut short by something else strikes nothing and holds nothing up).
bool KtHeroBase::StrikeToCome() const {
    return m_bStrikePending && (m_nAction == kHeroBlowA || m_nAction == kHeroBlowB || m_nAction == kHeroShoot);
}

// A received cast still to be cast: a remote hero starts one only on a message.
bool KtHeroBase::CastToCome() const {
    return !m_bLocal && (m_nAction == kHeroCastStart || m_nAction == kHeroChannel);
}

// A received travel taken but not yet made: it waits out the frame under way,
// and the sender, whose travel is made at once, is already on the destination.
bool KtHeroBase::TravelToCome() const {
    return !m_bLocal && (m_nAction == kHeroTravel || m_nAction == kHeroWarp);
}

// The sender leaves a strike or cast early for a hit that staggers or kills
// its hero, a lesson, a warp, or an order or counter-attack that starts a
// strike, cast or step at once. A hurt, dying, death, lesson or travel is
// only ever sent after the strike or cast was left. A strike, cast or step
// received in a later update than the action under way says the sender has
// moved on; one received in the same update (after a stall) waits its turn.
// A blow cut before its hit frame strikes nothing: when jitter lets the next
// message overtake the copy's blow by more than the frames after its hit (two
// for blow B), that blow is lost here rather than one never struck landing.
bool KtHeroBase::EndsReceivedAction(const ReceivedAction& next) const {
    switch (next.nSubType) {
    case kTravelMessage:
    case kHurtMessage:
    case kDyingMessage:
    case kDeadMessage:
    case kLearningMessage: return true;
    case kStepMessage:
    case kStrikeMessage:
    case kUseMessage: return next.nArrival != m_nActionArrival;
    default: return false;
    }
}

int KtHeroBase::TakeReceivedAction() {
    if (TravelToCome() || (!m_Received.bPending && m_ReceivedLater.empty())) return 0;
    const ReceivedAction& next = m_Received.bPending ? m_Received : m_ReceivedLater.front();
    if ((StrikeToCome() || CastToCome()) && !EndsReceivedAction(next)) return 0;
    if (!m_Received.bPending) {
        m_Received = m_ReceivedLater.front();
        m_ReceivedLater.pop_front();
    }
    return 1;
}

void KtHeroBase::ApplyNetStats(int level, int attackSpeed, int moveSpeed, int skill, int weaponKind) {
    if (level != 0) m_nLevel = level;
    if (attackSpeed != 0) m_nAttackSpeed = attackSpeed;
    if (moveSpeed != 0) m_nMoveSpeed = moveSpeed;
    if (skill != 0) m_nSkill = skill;
    m_nWeaponKind = uint8_t(weaponKind);
    m_nMoveSpeed = std::min(m_nMoveSpeed, kMaxNetSpeed);
    m_nAttackSpeed = std::min(m_nAttackSpeed, kMaxNetSpeed);
    m_nAttackIncrement = 3 * m_nAttackSpeed + 110;
    m_nStepSpeedX = m_nStepSpeedY = 12 * m_nMoveSpeed + 650;
}

void KtPartyHero::RefreshPlayerRecord() {
    uint8_t data[kNetPlayerRecordSize];
    uint32_t size = sizeof data;
    if (!g_NetSession.GetPlayerData(DPID(g_nLocalPlayerId), data, size, DPGET_LOCAL)) return;
    platform::ByteReader reader({data, size});
    NetPlayerRecord record;
    if (!ReadNetPlayerRecord(reader, record) || record.nKind == 0) return;
    record.nMap = LowByte(m_nMapIndex);
    record.nTileX = LowByte(m_nTileX);
    record.nTileY = LowByte(m_nTileY);
    record.nLevel = LowByte(m_nLevel);
    record.nAttackSpeed = LowByte(m_nAttackSpeed);
    record.nMoveSpeed = LowByte(m_nMoveSpeed);
    record.nSkill = LowByte(m_nSkill);
    record.nWeaponKind = m_nWeaponKind;
    std::vector<uint8_t> bytes;
    PutNetPlayerRecord(bytes, record);
    g_NetSession.SetPlayerData(DPID(g_nLocalPlayerId), bytes.data(), uint32_t(bytes.size()), DPSET_LOCAL);
}
