// KtHero's step: the order layer (or, for a remote hero, the received
// action), the action layer paced by the frame display times, and upkeep.
#include "world/heroes/Hero.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Random.h"
#include "engine/Shell.h"
#include "world/map/MapBase.h"
#include "world/magic/MagicTable.h"

namespace {

// Animation groups (none / sword / bow) and the fixed ones.
constexpr int kIdleGroups[3] = {0, 30, 70};
constexpr int kWalkGroups[3] = {5, 35, 75};
constexpr int kHurtGroups[3] = {10, 50, 85};
constexpr int kCastStartGroups[3] = {15, 55, 90};
constexpr int kChannelGroups[3] = {20, 60, 95};
constexpr int kReleaseGroups[3] = {25, 65, 100};
constexpr int kShootGroup = 80, kBlowAGroup = 45, kBlowBGroup = 40;

constexpr int kWalkFrameDistance = 770;  // 1/256 pixels walked per walk frame
constexpr int kRemotePauseRuns = 12;
constexpr int kLearningMessagePeriod = 50;

bool IsCasting(int action) { return action == kHeroCastStart || action == kHeroChannel || action == kHeroRelease; }
bool IsStriking(int action) { return action == kHeroShoot || action == kHeroBlowA || action == kHeroBlowB; }

// A message its owner sends only while its hero lives.
bool SentAlive(const ReceivedAction& r) {
    // Type 7 counts as a sign of life only while it carries life above zero. Types 9 and 10, which
    // put the copy into dying and dead, fall to the default, so they never revive it.
    switch (r.nSubType) {
    case 1:
    case 3:
    case 4:
    case 6:
    case 12: return true;
    case 7: return r.nLife > 0;
    default: return false;
    }
}

}  // namespace

KtHero::KtHero(int x, int y, int kind, int local) : KtPartyHero(x, y, kind, local) {
    m_nOrder = kOrderNone;
    SetAction(kHeroIdle);
    m_nFacing = DIR_SOUTH;
    m_nState = kModeNone;
}

// Orders run before the action layer, so an action chosen in this step can already play in it.
// Upkeep comes last and runs on every step, even while a frame delay holds the action layer back.
int KtHero::Update() {
    ++m_nUpdates;
    if (m_bLocal) RunOrders();
    else if (m_nOrder == kOrderRevive) {
        SetAction(kHeroRevive);
        m_nOrder = kOrderNone;
    } else if (TakeReceivedAction()) {
        ApplyReceivedAction();
    }
    // A display time of n skips n steps between two runs of the action. With a time of 2 the
    // action runs, the next two steps count 2 down to 0, and the third step runs it again. Without
    // a frame the delay is 0 and the action runs on every step.
    if (m_nFrameDelay > 0) {
        --m_nFrameDelay;
    } else {
        RunAction();
        const GosAnimation* animation = CurrentAnimation();
        const GosFrame* frame = animation ? GosFrameAt(*animation, uint32_t(m_nShownFrame)) : nullptr;
        m_nFrameDelay = frame ? frame->m_nTime : 0;
    }
    RunUpkeep();
    return 1;
}

// --- orders ----------------------------------------------------------------------

void KtHero::SetOrder(int order, int x, int y, int value) {
    // One slot holds the pending order, so a new order replaces one that has not been taken yet.
    // Orders to an unselected hero are dropped.
    if (!m_bSelected) return;
    m_nOrder = uint8_t(order);
    m_nOrderX = x;
    m_nOrderY = y;
    m_nOrderArg = value;
}

// Fills the act pair and leaves m_nOrderArg as it was; the last parameter is not used.
void KtHero::SetOrderEx(int order, int x, int y, int a, int b, int) {
    if (!m_bSelected) return;
    m_nOrder = uint8_t(order);
    m_nOrderX = x;
    m_nOrderY = y;
    m_nActA = a;
    m_nActB = b;
}

void KtHero::OrderLearnMagic(int row, int time) {
    m_nOrder = kOrderLearn;
    m_nOrderArg = row;
    m_nOrderX = time;  // becomes the countdown when the order is taken
}

void KtHero::RunOrders() {
    // A dead hero obeys nothing but a revive. Other orders are cleared, so they cannot fire once
    // it lives again.
    if (!m_bAlive) {
        if (m_nOrder == kOrderRevive) {
            SetAction(kHeroRevive);
            m_nState = kModeNone;
        }
        m_nOrder = kOrderNone;
        return;
    }
    if (m_nAction == kHeroLearning) {
        // A lesson can be interrupted only by a cancel; acting on an event object at most one tile
        // away is allowed beside it. The result of ActOnTarget is ignored here, so the lesson goes
        // on after the talk. Any other order is thrown away.
        if (m_nOrder == kOrderAct && m_nActA == kKindEventObject && std::abs(m_nOrderX - m_nTileX) <= 1 &&
            std::abs(m_nOrderY - m_nTileY) <= 1) {
            m_nTargetTileX = m_nOrderX;
            m_nTargetTileY = m_nOrderY;
            m_nActKind = m_nActA;
            m_nActValue = m_nActB;
            ActOnTarget();
        } else if (m_nOrder == kOrderCancelLearning) {
            // Cleared before message 12 goes out, because the receiving side reads a countdown
            // below 1 in that message as a cancel.
            m_nLearnCountdown = 0;
            m_bStepReady = 1;
            m_nAction = kHeroIdle;
            if (g_bMultiPlay) SendAction(12);
        }
        m_nOrder = kOrderNone;
        return;
    }
    // A magic row from a peer or a script indexes the magic tables later: only
    // the table's rows are taken.
    if (m_nOrder == kOrderLearn && !IsMagicRow(m_nOrderArg)) m_nOrder = kOrderNone;
    // Taken wherever the hero stands, unlike the orders handed to TakeOrder, which wait for a cell
    // centre.
    if (m_nOrder == kOrderLearn) {
        m_nMagicRow = m_nOrderArg;
        m_nLearnCountdown = m_nOrderX;
        SetAction(kHeroLearning);
        m_nState = kModeNone;
        m_nOrder = kOrderNone;
    }
    // Cells are 32 pixels wide, so cell 3 covers 96 to 127 and its centre is 112, where 112 % 32
    // is 16. Between centres the order stays pending and the current mode carries on, so a walk is
    // finished before the hero turns to something else.
    if (m_nOrder != kOrderNone && m_nX % 32 == 16 && m_nY % 32 == 16) TakeOrder();
    RunOrderMode();
}

void KtHero::TakeOrder() {
    // On a cell centre; a walk started but not yet run gives its cell back.
    SnapToCell();
    // A running cast is not broken off by orders. Move and act still store their target but plan
    // no route and keep the mode; cast, attack and follow are dropped whole.
    const bool casting = IsCasting(m_nAction);
    switch (m_nOrder) {
    case kOrderCast:
        if (casting || !IsMagicRow(m_nOrderArg)) break;
        m_nMagicRow = m_nOrderArg;
        m_nState = kModeCast;
        break;
    case kOrderMove:
        m_nTargetTileX = m_nOrderX;
        m_nTargetTileY = m_nOrderY;
        m_nTargetId = m_nOrderArg;
        if (casting) break;
        PlanRoute();
        m_nState = kModeRoute;
        // One move order in five wears the boots, however long the route is.
        if (Rand() % 100 < 20) WearBoots(1);
        break;
    case kOrderAct:
        m_nTargetTileX = m_nOrderX;
        m_nTargetTileY = m_nOrderY;
        m_nActKind = m_nActA;
        m_nActValue = m_nActB;
        if (casting) break;
        PlanRouteToObject();
        m_nState = kModeRouteAndAct;
        break;
    case kOrderAttack:
    case kOrderFollow:
        if (m_nOrder == kOrderFollow && !g_bMultiPlay) break;
        // Repeating the order on the target already being struck is ignored, so the strike plays
        // to its end instead of being restarted by every repeat.
        if (casting || (IsStriking(m_nAction) && m_nTargetId == m_nOrderArg)) break;
        m_nTargetTileX = m_nOrderX;
        m_nTargetTileY = m_nOrderY;
        m_nTargetId = m_nOrderArg;
        // Lets RunOrderMode act on the new target in this same step. The route orders leave the
        // flag alone and wait for the current action to raise it.
        m_bStepReady = 1;
        m_nState = m_nOrder == kOrderAttack ? kModeChase : kModeFollow;
        break;
    default: break;
    }
    m_nOrder = kOrderNone;
}

void KtHero::StartStrikeOn(int tileX, int tileY, bool fromAct) {
    int action = 0;
    // The reach tests also turn the hero toward the tile. If none passes, nothing else is changed
    // and the caller's mode stays as it is.
    if (m_nWeaponKind == kWeaponSword && CanAttack(tileX, tileY))
        action = fromAct ? kHeroBlowA : (Rand() & 1 ? kHeroBlowB : kHeroBlowA);
    else if (m_nWeaponKind == kWeaponBow && CanShoot(tileX, tileY))
        action = kHeroShoot;
    if (!action) return;
    m_nAttackAccum = 0;
    m_nShownFrame = 0;
    // Arms exactly one hit; RunStrike lands it on the hit frame, and landing clears the flag.
    m_bStrikePending = 1;
    m_bStepReady = 0;
    SetAction(action);
}

void KtHero::RunOrderMode() {
    switch (m_nState) {
    case kModeNone:
    case 1:
        // Outside a network game an idle armed hero picks a fight by itself: within 3 tiles with a
        // sword, within its attack range with a bow. The chase set here makes its first move in
        // the next step.
        if (g_bMultiPlay || m_nAction != kHeroIdle || !m_pMap || m_nWeaponKind == kWeaponNone) break;
        {
            const int radius = m_nWeaponKind == kWeaponSword ? 3 : m_nAttackRange;
            const int slot = m_pMap->NearestEnemyWithin(m_nTileX, m_nTileY, radius);
            if (slot < 0) break;
            m_nTargetId = slot;
            m_bStepReady = 1;
            m_nState = kModeChase;
        }
        break;
    case kModeRoute:
        // m_bStepReady is the handshake between the layers. An action raises it when it ends, and
        // the mode lowers it after choosing the next action, so a route advances one cell per
        // finished walk.
        if (!m_bStepReady) break;
        if (const uint8_t result = FollowRoute(); result == kStepDone) {
            m_nState = kModeNone;
        } else {
            // The step result goes straight in as an action number, so the StepResult values must
            // stay in line with the hero action numbers.
            SetAction(result);
            m_nWalkMarkX = m_nFineX;
            m_nWalkMarkY = m_nFineY;
        }
        m_bStepReady = 0;
        break;
    case kModeChase:
    case kModeFollow: {
        if (!m_bStepReady) break;
        const bool chase = m_nState == kModeChase;
        // The target may have moved since the last step, so its tile is refreshed before the reach
        // test; losing it ends the mode.
        if (!(chase ? TrackEnemy() : TrackHero())) {
            m_nState = kModeNone;
            break;
        }
        // Reach is tested before stepping, so a hero that can already strike does not walk closer.
        // The mode is kept through the strike, and the next one follows when RunStrike raises
        // m_bStepReady again.
        if ((m_nWeaponKind == kWeaponSword && CanAttack(m_nTargetTileX, m_nTargetTileY)) ||
            (m_nWeaponKind == kWeaponBow && CanShoot(m_nTargetTileX, m_nTargetTileY))) {
            StartStrikeOn(m_nTargetTileX, m_nTargetTileY, false);
            break;
        }
        // On a wait or a blocked step nothing changes and the flag stays raised, so the step is
        // tried again in the next update.
        const uint8_t result = chase ? StepTowardEnemy() : StepTowardHero();
        if (result == kStepDone) {
            m_nState = kModeNone;
        } else if (result == kStepWalk) {
            SetAction(kHeroWalk);
            m_nWalkMarkX = m_nFineX;
            m_nWalkMarkY = m_nFineY;
            m_bStepReady = 0;
        }
        break;
    }
    case kModeCast:
        // The mode ends at once because the action layer carries the cast through start, channel
        // and release by itself.
        m_nState = kModeNone;
        SetAction(kHeroCastStart);
        break;
    case kModeRouteAndAct:
        if (!m_bStepReady) break;
        if (const uint8_t result = FollowRoute(); result == kStepDone) {
            const uint8_t next = ActOnTarget();
            // A strike cannot go through SetAction alone: without the pending flag set by
            // StartStrikeOn, no hit would land.
            if (next == kHeroBlowA) {
                // The go-and-act strike (a chest) lands like an attack order's.
                if (m_nWeaponKind == kWeaponNone) SetAction(kHeroIdle);
                else StartStrikeOn(m_nTargetTileX, m_nTargetTileY, true);
            } else {
                SetAction(next);
            }
            m_nState = kModeNone;
        } else {
            SetAction(result);
            m_nWalkMarkX = m_nFineX;
            m_nWalkMarkY = m_nFineY;
        }
        m_bStepReady = 0;
        break;
    default: break;
    }
}

void KtHero::ApplyReceivedAction() {
    // Works on a copy and clears the pending mark first, so the message is applied once.
    const ReceivedAction r = m_Received;
    m_Received.bPending = 0;
    m_nActionArrival = r.nArrival;
    m_nFacing = r.nFacing & 7;
    m_nWeaponKind = r.nWeaponKind;
    // A death message sent before the owner's hero came back can arrive after
    // the revive: the copy then lies dead until the next sign of life.
    if (!m_bAlive && SentAlive(r)) RunRevive();
    auto putOnTile = [this](int x, int y) { PlaceAt(x * 32 + 16, y * 32 + 16); };
    switch (r.nSubType) {
    case 1:
        SetAction(kHeroTravel);
        m_nTravelMap = r.nMap;
        m_nStepTargetX = r.nTileX;
        m_nStepTargetY = r.nTileY;
        break;
    case 3:
        SetAction(kHeroWalk);
        putOnTile(r.nTileX, r.nTileY);
        m_nWalkMarkX = m_nFineX;
        m_nWalkMarkY = m_nFineY;
        // The message names the tile the walk starts from. The hero must be placed there first,
        // since StepInto frees the cell it occupies and marks the neighbour in the facing
        // direction.
        StepInto(m_nFacing);
        break;
    case 4:
        SetAction(r.nAttackKind == 0 ? kHeroBlowA : r.nAttackKind == 1 ? kHeroBlowB : kHeroShoot);
        // Timed from its start, as the striker's own machine times it.
        m_nAttackAccum = 0;
        m_bStrikePending = 1;
        m_nTargetTileX = r.nTileX;
        m_nTargetTileY = r.nTileY;
        break;
    case 6:
        m_nMagicRow = r.nRow;
        m_nTargetTileX = r.nTileX;
        m_nTargetTileY = r.nTileY;
        m_nTargetId = r.nTargetId;
        m_aMagicLevels[r.nRow - kFirstMagicRow] = r.nLevel;
        SetAction(kHeroCastStart);
        break;
    case 7:
        m_nLife = r.nLife;
        SetAction(kHeroHurt);
        putOnTile(r.nTileX, r.nTileY);
        break;
    case 9:
        SetAction(kHeroDying);
        putOnTile(r.nTileX, r.nTileY);
        break;
    case 10:
        SetAction(kHeroActionDead);
        putOnTile(r.nTileX, r.nTileY);
        break;
    case 12:
        m_nMagicRow = r.nRow;
        if (r.nCountdown < 1) {
            // A cancel, not a finished lesson: the spell is not learnt.
            m_nLearnCountdown = 0;
            if (m_nAction == kHeroLearning) {
                m_nAction = kHeroIdle;
                m_bStepReady = 1;
            }
            break;
        }
        m_nLearnCountdown = r.nCountdown;
        // Message 12 is repeated during a lesson. Later ones only correct the countdown and the
        // place; setting the action again would start it afresh each time.
        if (m_nAction != kHeroLearning) SetAction(kHeroLearning);
        putOnTile(r.nTileX, r.nTileY);
        break;
    default: break;
    }
}

// --- the action layer ---------------------------------------------------------------

int KtHero::WeaponGroup(int none, int sword, int bow) const {
    return m_nWeaponKind == kWeaponSword ? sword : m_nWeaponKind == kWeaponBow ? bow : none;
}

const GosAnimation* KtHero::CurrentAnimation() const {
    if (!m_pSprites || m_nAnimation < 0 || m_nAnimation >= kHeroAnimations) return nullptr;
    return &m_pSprites[m_nAnimation];
}

int KtHero::FrameCount() const {
    const GosAnimation* a = CurrentAnimation();
    // A count of 0xFF is treated as no frames. With 0 frames OnLastFrame is true at once, so a
    // one-pass action ends on its first run instead of hanging.
    return a && a->m_nFrames != 0xFF ? a->m_nFrames : 0;
}

void KtHero::PlayOnce(int group) {
    ShowGroup(group);
    m_nShownFrame = m_nFrameCounter++;
}

void KtHero::PlayLooped(int group) {
    ShowGroup(group);
    const int count = FrameCount();
    m_nShownFrame = count ? m_nFrameCounter % count : 0;
    ++m_nFrameCounter;
}

bool KtHero::FirstRun() {
    // Reading the flag also clears it, so only the first caller after an action starts gets true.
    const bool first = m_bActionChanged != 0;
    m_bActionChanged = 0;
    return first;
}

void KtHero::SendOnFirstRun(int subType) {
    // FirstRun must stay first in the condition: placed after the network tests, it would be
    // skipped in a single game and the flag would stay set.
    if (FirstRun() && g_bMultiPlay && m_bLocal) SendAction(subType);
}

void KtHero::RunAction() {
    switch (m_nAction) {
    case kHeroBlocked: RunBlocked(); break;
    case kHeroIdle: RunIdle(); break;
    case kHeroWalk: RunWalk(); break;
    case kHeroShoot:
    case kHeroBlowA:
    case kHeroBlowB: RunStrike(); break;
    case kHeroCastStart: RunCastStart(); break;
    case kHeroChannel: RunChannel(); break;
    case kHeroRelease: RunRelease(); break;
    case kHeroHurt: RunHurt(); break;
    case kHeroDying: RunDying(); break;
    case kHeroActionDead: RunDead(); break;
    case kHeroTravel:
    case kHeroWarp: RunTravel(); break;
    case kHeroRevive: RunRevive(); break;
    case kHeroLearning: RunLearning(); break;
    case kHeroRemotePause: RunRemotePause(); break;
    default: break;
    }
}

void KtHero::RunBlocked() {
    if (FirstRun()) m_bRetry = 1;
    PlayLooped(WeaponGroup(kIdleGroups[0], kIdleGroups[1], kIdleGroups[2]));
    // The route is tried again on every run, so the hero walks on as soon as the way is clear.
    if (FollowRoute() == kStepWalk) {
        SetAction(kHeroWalk);
        m_nWalkMarkX = m_nFineX;
        m_nWalkMarkY = m_nFineY;
        return;
    }
    // While the retry flag is up, a new route is planned and handed to the order layer through
    // m_bStepReady. If no route exists the flag drops, and later runs only wait until the run
    // limit ends the mode.
    if (m_bRetry) {
        if (m_nState == kModeRoute && RouteExists()) {
            PlanRoute();
        } else if (m_nState == kModeRouteAndAct && RouteToObjectExists()) {
            PlanRouteToObject();
        } else {
            m_bRetry = 0;
            return;
        }
        m_bStepReady = 1;
        return;
    }
    if (m_nFrameCounter > kBlockedRunsBeforeGivingUp) {
        SetAction(kHeroIdle);
        m_nState = kModeNone;
        m_bStepReady = 0;
    }
}

void KtHero::RunIdle() {
    m_nTileX = m_nX / 32;
    m_nTileY = m_nY / 32;
    PlayLooped(WeaponGroup(kIdleGroups[0], kIdleGroups[1], kIdleGroups[2]));
    // Raised on every idle run, which is how a route ordered to a standing hero gets its first
    // step.
    m_bStepReady = 1;
}

void KtHero::RunWalk() {
    SendOnFirstRun(3);
    ShowGroup(WeaponGroup(kWalkGroups[0], kWalkGroups[1], kWalkGroups[2]));
    const bool arrived = AdvanceStep();
    const DirectionStep step = kDirectionSteps[m_nFacing & 7];
    // Measured along x when the direction has an x part, diagonals included, otherwise along y.
    const int moved = step.dx ? std::abs(m_nFineX - m_nWalkMarkX) : std::abs(m_nFineY - m_nWalkMarkY);
    // Frames follow distance, not time, so the legs match the speed. At 256 units a run, three
    // runs give 768, still short of 770, and the fourth changes the frame. Any surplus is dropped
    // when the mark moves.
    if (moved >= kWalkFrameDistance) {
        const int count = FrameCount();
        m_nShownFrame = count ? (m_nShownFrame + 1) % count : 0;
        m_nWalkMarkX = m_nFineX;
        m_nWalkMarkY = m_nFineY;
    }
    if (!arrived) return;
    m_bStepReady = 1;
    if (m_bLocal) {
        m_nAction = kHeroIdle;
    } else {
        // A remote hero keeps its last walk frame for a short while, so a walk message arriving
        // soon after joins on without a flash of the idle animation.
        m_nAction = kHeroRemotePause;
        m_nFrameCounter = 0;
    }
}

void KtHero::RunStrike() {
    if (FirstRun()) StartStrike();
    const int group = m_nAction == kHeroShoot ? kShootGroup : m_nAction == kHeroBlowA ? kBlowAGroup : kBlowBGroup;
    ShowGroup(group);
    m_nShownFrame = m_nFrameCounter;
    // The accumulator counts in 1/256 frames. An increment of 100 gives 100, 200, 300, so the
    // third run moves on a frame. However large the increment, a run adds at most one frame, so
    // the equality test for the hit frame cannot be jumped over.
    const int before = m_nAttackAccum / 256;
    m_nAttackAccum += m_nAttackIncrement;
    if (m_nAttackAccum / 256 > before) ++m_nFrameCounter;
    const int count = FrameCount();
    // With 8 frames blow A and the shot land on frame 4, blow B on frame 6. A frame can be shown
    // for several runs, and the pending flag keeps it to one hit.
    const int hitFrame = m_nAction == kHeroBlowB ? count - 2 : count / 2;
    if (m_bStrikePending && m_nShownFrame == hitFrame) {
        if (m_nAction == kHeroShoot) LandShot();
        else LandBlow();
    }
    if (OnLastFrame()) {
        m_nAction = kHeroIdle;
        m_bStepReady = 1;
    }
}

void KtHero::RunCastStart() {
    SendOnFirstRun(6);
    PlayOnce(WeaponGroup(kCastStartGroups[0], kCastStartGroups[1], kCastStartGroups[2]));
    if (!OnLastFrame()) return;
    m_nAction = kHeroChannel;
    // The action is changed without SetAction, so the counter that times the channelling is reset
    // by hand.
    m_nFrameCounter = 0;
    m_Effects.ResetAura();
    m_bStepReady = 1;
    PlayCastSound();
}

void KtHero::RunChannel() {
    PlayLooped(WeaponGroup(kChannelGroups[0], kChannelGroups[1], kChannelGroups[2]));
    const int cost = IsMagicRow(m_nMagicRow) ? MagicOfRow(m_nMagicRow).nManaCost : 0;
    const int level = IsMagicRow(m_nMagicRow) ? GetMagicLevel(m_nMagicRow) : 0;
    // Dear spells channel longer and higher levels shorten it. A cost of 60 at level 2 gives 60 /
    // 6 = 10, so the cast comes on the 11th run. An unknown row has cost 0 and passes on the
    // first.
    if (m_nFrameCounter <= cost / (level + 4)) return;
    CastMagic();
    m_nAction = kHeroRelease;
    m_nFrameCounter = 0;
}

void KtHero::RunRelease() {
    PlayOnce(WeaponGroup(kReleaseGroups[0], kReleaseGroups[1], kReleaseGroups[2]));
    if (!OnLastFrame()) return;
    m_nAction = kHeroIdle;
    m_bStepReady = 1;
}

void KtHero::RunHurt() {
    SendOnFirstRun(7);
    // Must come before PlayOnce, which raises the counter; after it the voice would never play.
    if (m_nFrameCounter == 0) PlayHurtVoice();
    PlayOnce(WeaponGroup(kHurtGroups[0], kHurtGroups[1], kHurtGroups[2]));
    if (!OnLastFrame()) return;
    m_nAction = kHeroIdle;
    m_bStepReady = 1;
}

void KtHero::RunLearning() {
    // Tested before the counter rises, so the first run sends at once and then every 50th run
    // does.
    if (m_nFrameCounter % kLearningMessagePeriod == 0 && g_bMultiPlay && m_bLocal) SendAction(12);
    PlayLooped(WeaponGroup(kChannelGroups[0], kChannelGroups[1], kChannelGroups[2]));
    // Counts runs of the action, not steps, so the frame display times stretch the lesson.
    if (--m_nLearnCountdown >= 1) return;
    m_nLearnCountdown = 0;
    m_bStepReady = 1;
    m_nAction = kHeroIdle;
    LearnMagic(m_nMagicRow, 1);
}

void KtHero::RunRemotePause() {
    if (++m_nFrameCounter > kRemotePauseRuns) m_nAction = kHeroIdle;
}

// --- upkeep ----------------------------------------------------------------------------

void KtHero::RunUpkeep() {
    if (g_bMultiPlay && m_bLocal) RefreshPlayerRecord();
    UpdateEffects();
    ++m_nRegenCounter;
    // Effects and the counter go on for a dead hero, but it regains neither mana nor life.
    if (!m_bAlive) return;
    // A period of 0 or less turns regeneration off and also keeps the modulo from dividing by
    // zero. At 40 ms a step, a period of 25 gives one point a second.
    if (m_nManaRegenPeriod > 0 && m_nRegenCounter % m_nManaRegenPeriod == 0 && m_nMana < m_nMaxMana) {
        ++m_nMana;
        RedrawStats();
    }
    if (m_nLifeRegenPeriod > 0 && m_nRegenCounter % m_nLifeRegenPeriod == 0 && m_nLife < m_nMaxLife) {
        ++m_nLife;
        RedrawStats();
    }
}

// --- combat tests ------------------------------------------------------------------------

int KtHero::CanAttack(int tileX, int tileY) {
    if (!m_pWeapon) return 0;
    const int dx = tileX - m_nTileX, dy = tileY - m_nTileY;
    if (std::abs(dx) > 1 || std::abs(dy) > 1) return 0;
    // On the hero's own tile there is no direction to derive, so it faces west. A failed test
    // leaves the facing alone.
    m_nFacing = (dx || dy) ? DirectionBetween(m_nTileX, m_nTileY, tileX, tileY) : DIR_WEST;
    return 1;
}

int KtHero::CanShoot(int tileX, int tileY) {
    if (!m_pWeapon) return 0;
    // Widened so the squares cannot overflow for far tiles. The edge is excluded: with range 5, an
    // offset of 3 and 4 gives 25 and fails, while 4 and 2 gives 20 and passes.
    const long long dx = tileX - m_nTileX, dy = tileY - m_nTileY;
    if (dx * dx + dy * dy >= (long long)m_nAttackRange * m_nAttackRange) return 0;
    FaceToward(tileX, tileY);
    return 1;
}
