#pragma once
// KtHeroBase: everything a hero is besides its per-step behaviour - its
// inventory and number set (bases), its portrait in the party panel and its
// effect table (members), its attributes, levels and derived statistics, its
// map binding and the state of the order and action layers. The map and the
// enemies see heroes through this class. Its item use, magic, portrait
// control and messages need the magic and the screens' seams above the
// characters: KtPartyHero (world/heroes) implements them.
#include <cstdint>
#include <deque>
#include <span>

#include "engine/ControlPanel.h"
#include "engine/Gos.h"
#include "world/characters/Character.h"
#include "world/characters/HeroRecordIo.h"
#include "world/items/Inventory.h"
#include "world/items/NumSet.h"
#include "world/map/EffectTable.h"
#include "world/map/GameState.h"

// The action byte of a hero.
enum HeroAction : uint8_t {
    kHeroBlocked = 1,
    kHeroIdle = 2,
    kHeroWalk = 3,
    kHeroShoot = 4,
    kHeroBlowA = 5,
    kHeroBlowB = 6,
    kHeroCastStart = 7,
    kHeroChannel = 8,
    kHeroRelease = 10,
    kHeroHurt = 11,
    kHeroDying = 13,
    kHeroActionDead = 14,
    kHeroTravel = 15,
    kHeroRevive = 16,
    kHeroLearning = 17,
    kHeroRemotePause = 18,
    kHeroWarp = 19,
};

// The pending order.
enum HeroOrder : uint8_t {
    kOrderNone = 0,
    kOrderMove = 1,
    kOrderAttack = 2,
    kOrderCast = 5,
    kOrderAct = 6,
    kOrderRevive = 7,
    kOrderLearn = 8,
    kOrderCancelLearning = 9,
    kOrderFollow = 10,
};

// The order mode (the state byte).
enum HeroOrderMode : uint8_t {
    kModeNone = 0,
    kModeRoute = 2,
    kModeChase = 3,
    kModeCast = 5,
    kModeRouteAndAct = 6,
    kModeFollow = 7,
};

enum HeroAttribute : int { kHealth = 0, kStrength = 1, kMagic = 2, kDexterity = 3, kBrain = 4, kAttributeCount = 5 };

constexpr int kHeroAnimations = kGosHeroCapacity;  // 110
constexpr int kHeroKinds = 3;
constexpr int kMaxLevel = 99;

class KtHeroBase;
class KtMapBase;

// The hero's portrait in the party panel: the control forwards each
// operation to its hero.
class KtHeroPortrait : public KtControl {
public:
    explicit KtHeroPortrait(KtHeroBase& hero) : m_Hero(hero) {}
    int OnLButtonDown(int x, int y) override;
    int OnLButtonUp(int x, int y) override;
    int OnRButtonDown(int x, int y) override;
    int OnMouseMove(int x, int y) override;
    int IsSelected() override;
    int SetSlot(int index) override;
    void UpdateControl() override;
    void DrawControl() override;
    void Deselect() override;
    // SetSlot of the base (the hero's layout calls it after its own).
    int KeepSlot(int index) { return KtControl::SetSlot(index); }
    KtHeroBase& Hero() const { return m_Hero; }

private:
    KtHeroBase& m_Hero;
};

// What a hero message received for a remote hero asks; the update that
// starts it applies it, so an action waiting its turn changes nothing before.
struct ReceivedAction {
    int32_t bPending = 0;
    uint8_t nSubType = 0;
    int32_t nMap = 0;
    int32_t nTileX = 0, nTileY = 0;  // the tile: the sender's, or a travel's, strike's or cast's goal
    uint8_t nWeaponKind = 0;
    uint8_t nFacing = 0;
    uint8_t nAttackKind = 0;
    int32_t nPower = 0;
    int32_t nMissileKind = 0;
    int32_t nRow = 0;         // the magic cast or learnt
    uint8_t nLevel = 0;       // the cast magic's level
    uint8_t nTargetId = 0;    // the cast's target
    int32_t nLife = 0;        // life after a hurt
    int32_t nCountdown = 0;   // learning left; below 1 a cancel
    uint32_t nArrival = 0;    // the hero's update count when it arrived
};

class KtHeroBase : public KtCharacter, public KtInventory, public KtNumSet, public KtEffectOwner {
public:
    KtHeroBase(int x, int y, int kind, int local);
    ~KtHeroBase() override;

    // --- map binding --------------------------------------------------------
    void SetListIndex(int slot) { m_nListSlot = slot; }
    int GetListIndex() const { return m_nListSlot; }
    // Binds the hero to entry n of g_apMaps and marks its cell occupied.
    virtual void EnterMap(int n);
    // Puts the hero on the centre of the cell holding the point and marks it occupied.
    void PlaceAt(int x, int y);
    // PlaceAt with the old map let go first: entering the new map then marks
    // only the new cell occupied.
    void PlaceForEntry(int x, int y);
    // Frees the hero's mark (it leaves the map or the game).
    void LeaveCell() { m_Cell.Release(); }
    // Within 2 pixels of the occupied cell's centre on both axes.
    int IsAtCellCentre() const;
    // Takes the portrait out of the party panel (the hero leaves the game).
    virtual void RemovePortrait();

    // --- small accessors ----------------------------------------------------
    void SetName(const char* text, int length);
    const char* GetName() const { return m_szName; }
    void SetOwner(int playerId) { m_nOwner = playerId; }
    int IsOwnedBy(int playerId) const { return m_nOwner == playerId; }
    int IsSelected() const { return m_bSelected; }
    // Selected without the acknowledgement (a hero joining the game).
    void Select() { m_bSelected = 1; }
    int IsLocal() const { return m_bLocal; }
    int GetSight() const { return m_nSight; }
    KtHeroPortrait& Portrait() { return m_Portrait; }
    KtEffectTable& Effects() { return m_Effects; }
    const KtEffectTable& Effects() const { return m_Effects; }
    // The light buff (goods row 6) widens the light the map gives the hero.
    virtual int HasLightBuff() const { return m_Effects.HasBuff(6); }

    // --- orders (the hero's behaviour takes them) --------------------------
    virtual void SetOrder(int order, int x, int y, int value) = 0;
    virtual void SetOrderEx(int order, int x, int y, int a, int b, int c) = 0;
    // Stops learning a magic, whether or not the hero is selected.
    void CancelLearning() { m_nOrder = kOrderCancelLearning; }

    // --- attributes, experience and levels ---------------------------------
    void RecalcStats() override;
    void AddHealth(int n) { AddAttribute(kHealth, n); }
    void AddStrength(int n) { AddAttribute(kStrength, n); }
    void AddMagic(int n) { AddAttribute(kMagic, n); }
    void AddDexterity(int n) { AddAttribute(kDexterity, n); }
    void AddBrain(int n) { AddAttribute(kBrain, n); }
    void AddAttribute(int attribute, int n);
    void AddLevel(int n);
    int CombatLevel() const override { return m_nLevel; }
    void GainExperience(int n) override;
    void SpendPoint() { --m_nPoints; }
    void RestoreFull();
    // Life or mana back to its maximum, shown on the portrait.
    void FillLife();
    void FillMana();
    // A saved hero's life and mana, each capped by its maximum, shown on the portrait.
    void RestoreLifeAndMana(int life, int mana);
    void SetNewHeroStats(int level, int health, int strength, int magic, int dexterity, int brain);

    // --- equipment: the inventory's change, then the statistics -------------
    KtEquipItem* Equip(KtItem* item) override;
    KtEquipItem* EquipAccessory(KtEquipItem* ring, int place) override;
    KtEquipItem* Unequip(int place) override;
    // The worn piece of a place loses n durability; a broken one is deleted.
    void Wear(int place, int n);
    void WearHelmet(int n) { Wear(kWornHelmet, n); }
    void WearArmour(int n) { Wear(kWornArmour, n); }
    void WearBoots(int n) { Wear(kWornBoots, n); }
    void WearWeapon(int n) { Wear(kWornWeapon, n); }
    void WearShield(int n) { Wear(kWornShield, n); }

    // --- items ------------------------------------------------------------------
    // One piece of a bag stack by its goods row; map use 1 from the belt, 0 in
    // the inventory view (no magic, specials or talismans 29, 30 there).
    void UseItem(int slot, int mapUse) override = 0;
    // At death in a network game: the carried pieces and the non-magic goods
    // go to the ground; worn pieces and magic stay.
    void DropAll() override = 0;
    // Lays an item on a free cell around the hero; 0 when the map refuses
    // (the item stays the caller's).
    int DropItem(KtItem* item);

    // --- voices (sound block of the kind: 72, 95, 118) ----------------------
    int SoundBlock() const;
    void PlayBlowVoice();
    void PlayHurtVoice();
    void PlayDyingVoice();
    void PlayAcknowledge();
    void PlayTooHeavyVoice();

    // --- the effect table's owner -------------------------------------------
    int32_t& BaseDexterity() override { return m_aBase[kDexterity]; }
    int32_t& BaseStrength() override { return m_aBase[kStrength]; }
    int32_t& BaseSight() override { return m_nBaseSight; }
    int32_t& BaseSkill() override { return m_nBaseSkill; }
    int32_t& BaseLife() override { return m_nBaseLife; }
    int32_t& Life() override { return m_nLife; }
    int32_t& Mana() override { return m_nMana; }
    int32_t Skill() const override { return m_nSkill; }
    int32_t MaxLife() const override { return m_nMaxLife; }
    void RedrawStats() override { m_Portrait.m_bDirty = 1; }
    void OrderCast(int row) override;
    // The special items' effects (goods rows 23, 24, 27-30): their sound and
    // their effect in the row's slot.
    void StartSpecialEffect(int row) override = 0;
    // The same at a tile with a MAGIC value (a remote hero's use arrives so).
    void StartSpecialEffectAt(int row, int tileX, int tileY, int magic);
    // The effect table holds the rules; the hero's own calls go through it.
    void StartEffect(int row) { m_Effects.StartEffect(row); }
    void UpdateEffects() { m_Effects.UpdateEffects(); }
    void EndEffects() { m_Effects.EndEffects(); }

    // --- seams of the later parts of the hero ---------------------------------
    // A blow, missile or spell on the hero (hitKind); the hero's combat
    // overrides it. The base takes nothing and answers 1.
    static constexpr int kHitBlow = 0, kHitPhysical = 1, kHitMagic = 3;
    virtual int TakeHit(int direction, int damage, int roll, int attackerSkill, int hitKind) { return 1; }
    // Life restored by the heal magic and potions, up to max life, with the heal glow.
    virtual void Heal(int n) = 0;
    // Adds levels of a magic (rows 35..46 and 48) to its bag stack, or a new
    // stack; a full bag gives up its last goods that are not magic.
    virtual void LearnMagic(int row, int levels) = 0;
    // The casting sound of the current magic row at the end of the cast start.
    virtual void PlayCastSound() = 0;
    // Its number: the kind's sound block + 10 + the row's place among the
    // magic rows (the revive shares the double's); -1 for another row.
    int CastSound() const;
    // --- multiplayer hero messages ---------------------------------------------
    // Sends the message of a sub-type about this hero to every player: 1 when
    // the sub-type is one that is sent (and the message went to the session).
    virtual int SendAction(int subType) = 0;
    // To a newcomer, after this hero's record: the message that makes its copy
    // do what this hero does now (a walk step from its start cell, a travel,
    // dying, dead, learning), so that the copy ends where the hero ends. 0
    // when the record says all (idle, or an action of a moment).
    int SendCurrentAction(uint32_t player);
    // The message of a sent sub-type as the hero stands now.
    HeroActionMessage MakeActionMessage(int subType) const { return MakeActionMessage(subType, m_nMagicRow); }
    // The same for the goods row given rather than the current magic row.
    HeroActionMessage MakeActionMessage(int subType, int row) const;
    // Tells every player of a special item used now (its row, this hero's
    // tile and MAGIC), leaving the current magic row to a cast under way.
    void SendGoodsUse(int row);
    // A peer's message for this remote hero, checked whole first: 0 when
    // refused (short for its sub-type, a map outside the current world, a
    // tile off the map, or off the destination of a travel still to come, a
    // weapon kind above 2, a row or level out of range), and then nothing
    // changed.
    int ApplyRemoteAction(std::span<const uint8_t> message);
    // Whether a received action is due this step (none waits before it, no
    // received travel is still to be made, and no received strike or cast is
    // still to come that it must wait for); the next one waiting moves up
    // when the way is clear.
    int TakeReceivedAction();
    bool StrikeToCome() const;
    bool CastToCome() const;
    bool TravelToCome() const;
    // Whether a received action tells that its sender had already left the
    // received strike or cast under way.
    bool EndsReceivedAction(const ReceivedAction& next) const;
    // Level, speeds and skill replaced when not 0, the weapon kind always;
    // the speeds capped at 50 and the step and attack rates from them.
    void ApplyNetStats(int level, int attackSpeed, int moveSpeed, int skill, int weaponKind);
    // Keeps this machine's player data describing the hero it controls.
    virtual void RefreshPlayerRecord() = 0;
    // --- party control (the portrait in the party panel) ------------------------
    // The selection marker under a selected living local hero (the map's marker pass).
    virtual void DrawSelectionMarker() = 0;
    virtual int OnLButtonDown(int x, int y) = 0;
    virtual int OnLButtonUp(int x, int y) { return 0; }
    virtual int OnRButtonDown(int x, int y) = 0;
    virtual int OnMouseMove(int x, int y) = 0;
    // Lays the portrait out for a panel slot.
    virtual int SetSlot(int slot) = 0;
    // The Z, X and C keys.
    virtual int UpdateControl() = 0;
    virtual void DrawControl() = 0;
    // The item on the cursor dropped on this hero's portrait in the
    // inventory view: 1 when the hero took it.
    virtual int GiveHeldItem() = 0;

    // Order-6 arguments and the act in force.
    int32_t m_nActA = 0, m_nActB = 0;
    int32_t m_nActKind = 0, m_nActValue = 0;
    uint8_t m_nOrder = kOrderNone;
    int32_t m_bSelected = 0;
    int32_t m_nLearnCountdown = 0;
    int32_t m_nRegenCounter = 0;
    int32_t m_nManaRegenPeriod = 50;
    int32_t m_nLifeRegenPeriod = 0;
    char m_szName[16] = {};
    int32_t m_bLocal = 1;
    int32_t m_nOwner = 0;
    ReceivedAction m_Received;
    // Actions received while another waits or a received strike or cast is
    // still to come, in the order sent: taken into m_Received one a step.
    std::deque<ReceivedAction> m_ReceivedLater;
    // Updates run, telling messages received together from later ones, and
    // the arrival of the received action under way.
    uint32_t m_nUpdates = 0;
    uint32_t m_nActionArrival = 0;
    int32_t m_nListSlot = 0;
    int32_t m_bStepReady = 0;
    KtMapBase* m_pMap = nullptr;
    int32_t m_nMapIndex = 0;
    int32_t m_nTravelMap = 0;
    int32_t m_aBase[kAttributeCount] = {};
    int32_t m_aEffective[kAttributeCount] = {};
    int32_t m_nAttack = 0, m_nDefence = 0, m_nSkill = 0;
    int32_t m_nMoveSpeed = 0, m_nAttackSpeed = 0;
    int32_t m_nMaxMana = 0, m_nMaxLife = 850;
    int32_t m_nExperience = 0, m_nLevel = 1;
    int32_t m_nSight = 0, m_nAttackRange = 0;
    int32_t m_nNextLevelExp = 0, m_nPoints = 0, m_nCarryLimit = 0;
    int32_t m_nBaseSight = 18, m_nBaseSkill = 0, m_nBaseLife = 850;
    int32_t m_nMana = 0, m_nLife = 850;
    int32_t m_nAttackAccum = 0, m_nAttackIncrement = 0;
    int32_t m_bStrikePending = 0;
    int32_t m_nStrikePower = 0;  // packed power of the last strike message: power + missile kind x 8192
    int32_t m_nMagicRow = 0;
    const GosAnimation* m_pSprites = nullptr;  // the kind's 110 animations
    const GosAnimation* m_pShadows = nullptr;  // and their shadows
    int32_t m_bRetry = 0;
    // Set when the hero's step moved it to a map the world steps later in the
    // same step (maps go in index order): that map's list lets it wait a step.
    int32_t m_bSteppedAhead = 0;

protected:
    // The effect of a goods row used from the bag; false when refused (the
    // piece stays in the bag).
    bool ApplyGoods(int row, int mapUse);

    KtHeroPortrait m_Portrait{*this};
    KtEffectTable m_Effects{*this};
};

// The experience that reaches a level: level x (level + 2) x 160 + 170 for the next.
constexpr int NextLevelExperience(int level) { return level * (level + 2) * 160 + 170; }
