#pragma once
// KtHero: the per-step behaviour of a hero - the order layer that turns
// orders into order modes, the action layer that plays and paces the
// actions, the upkeep layer, movement from cell to cell, death, revival and
// travel between maps.
#include <cstdint>

#include "world/heroes/PartyHero.h"

// Step results of the movement operations.
enum StepResult : uint8_t { kStepWait = 0, kStepBlocked = 1, kStepDone = 2, kStepWalk = 3 };

constexpr int kRouteBudget = 500;
constexpr int kBlockedRunsBeforeGivingUp = 70;

class KtHero : public KtPartyHero {
public:
    KtHero(int x, int y, int kind, int local);

    // One 40 ms step; a hero is never deleted by its list, so always 1.
    int Update() override;
    void Draw() override {}

    // --- orders --------------------------------------------------------------
    void SetOrder(int order, int x, int y, int value) override;
    void SetOrderEx(int order, int x, int y, int a, int b, int c) override;
    // Learning whether or not selected; the countdown is kept only when the
    // order will be taken.
    void OrderLearnMagic(int row, int time);

    // --- combat tests ----------------------------------------------------------
    // A blow reaches a neighbouring tile (or the own one); turns toward it.
    int CanAttack(int tileX, int tileY) override;
    // A shot reaches a tile within the attack range; turns by the slope rule.
    int CanShoot(int tileX, int tileY);

    // --- movement ----------------------------------------------------------------
    void PlanRoute();
    void PlanRouteToObject();
    int RouteExists() const;
    int RouteToObjectExists() const;
    uint8_t FollowRoute();
    uint8_t StepTowardEnemy();
    uint8_t StepTowardHero();
    int TrackEnemy();
    int TrackHero();
    int FindEnemyAhead();

    // --- travel --------------------------------------------------------------------
    // The script's warp: to the map of that number (counted from 1) in the
    // current world, to the nearest free cell of the tile.
    void Warp(int number, int tileX, int tileY);
    // Sets a travel to a map and tile for the go-and-act interaction: 15 (travel)
    // when the map belongs to the current world and exists, else 2 (nothing happens).
    uint8_t PrepareTravel(int map, int tileX, int tileY);

    // --- combat ----------------------------------------------------------------------
    // A blow (kind 0 and others), a physical hit at a point (1) or magic (3);
    // direction and attacker skill count as unsigned bytes. Always 1.
    int TakeHit(int direction, int damage, int roll, int attackerSkill, int hitKind) override;
    // First run of a strike: the weapon's wear roll; in a network game the
    // packed power and the strike message.
    virtual void StartStrike();
    // The hit of a blow (blow A or B) and of a shot on their hit frame while the
    // strike is pending; each clears the pending flag.
    virtual void LandBlow();
    virtual void LandShot();
    // 2 with buff bit 2, else 3 with bit 3, else 1.
    int StrikeMultiplier() const;
    // Damage taken halved with buff bit 0, else a fifth with bit 1.
    int AfterDamageBuffs(int damage) const;
    // The worn weapon's arrow picture (0 without a weapon).
    int WeaponMissileKind() const;

    // --- seams of the later parts of the hero ---------------------------------------
    // The interaction at the end of a go-and-act route with the object on the
    // target tile: pick up, talk, pass a link point or power gate, open a
    // chest. The next action: 2 none, 5 strike the target cell, 15 travel.
    virtual uint8_t ActOnTarget();
    // The cast at the end of channelling: pays the mana of the current magic
    // row and creates what the magic does.
    virtual void CastMagic();

    // Draws into a 640-pixel-wide target (the locked back buffer).
    void DrawInto(uint16_t* buffer);

protected:
    void RunOrders();
    void ApplyReceivedAction();
    void TakeOrder();
    void RunOrderMode();
    void StartStrikeOn(int tileX, int tileY, bool fromAct);
    void RunAction();
    void RunUpkeep();

    void RunBlocked();
    void RunIdle();
    void RunWalk();
    void RunStrike();
    void RunCastStart();
    void RunChannel();
    void RunRelease();
    void RunHurt();
    void RunDying();
    void RunDead();
    void RunRevive();
    void RunTravel();
    void RunLearning();
    void RunRemotePause();

    // The group of an action for the worn weapon kind.
    int WeaponGroup(int none, int sword, int bow) const;
    const GosAnimation* CurrentAnimation() const;
    int FrameCount() const;
    bool OnLastFrame() const { return m_nShownFrame >= FrameCount() - 1; }
    // Plays a one-pass animation: shown frame := counter, counter + 1.
    void PlayOnce(int group);
    // Loops an animation: shown frame := counter modulo the frame count, counter + 1.
    void PlayLooped(int group);
    // Sends message n when the action just started and the game is a network
    // game with this hero local; the start flag is cleared either way.
    bool FirstRun();
    void SendOnFirstRun(int subType);
    // Snaps onto the centre of the cell the hero is in and holds it; onto its
    // held cell instead when the one it is in was taken by another.
    void SnapToCell();
    // The order mode turns on the enemy ahead (made the target), else ends.
    void CounterTarget();
    // Frees the occupied cell and marks the neighbour; the step target follows.
    void StepInto(int direction);
    // The first step of a route to a cell next to the target tile (tracked already).
    uint8_t StepNextToTarget();
    void FollowView(KtMapBase* oldMap);

    // The go-and-act interactions; each answers the next action.
    uint8_t PickUpEquipment(int x, int y);
    uint8_t PickUpGoods(int x, int y);
    uint8_t TalkTo(int number);
    // Takes the first item of a cell into the inventory.
    void TakeFromCell(int x, int y);
};

// Whether a map number from outside names a map of the current world.
bool IsMapOfCurrentWorld(int map);
