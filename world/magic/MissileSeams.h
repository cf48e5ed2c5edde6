#pragma once
// Where missiles and spell objects meet the heroes they strike: a map's
// heroes as targets, answered by the hero list. (A missile's owner answers
// for its level and experience through the character base.)
class KtHeroTargets {
public:
    virtual ~KtHeroTargets() = default;
    // A physical blow at a pixel: 1 when a living hero stood there (a local
    // one takes the hit); exceptSlot 0..19 leaves that slot's hero out.
    virtual int MissileHitAt(int x, int y, int direction, int damage, int attackerSkill, int exceptSlot) = 0;
    // The same with a magic hit.
    virtual int MissileMagicHitAt(int x, int y, int direction, int damage) = 0;
};
