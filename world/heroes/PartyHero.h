#pragma once
// KtPartyHero: the hero base with the parts that need more than the
// characters' folder - item use, healing and the special items' effects (the
// magic's effects), learning and casting sounds, the portrait's control and
// drawing (the screens' seams) and the hero messages. Every hero of the game
// is one.
#include "world/characters/Characters.h"

class KtPartyHero : public KtHeroBase {
public:
    using KtHeroBase::KtHeroBase;

    // --- items (HeroItems) ----------------------------------------------------
    void UseItem(int slot, int mapUse) override;
    void DropAll() override;
    void Heal(int n) override;
    int GiveHeldItem() override;
    // --- magic (HeroMagic) ----------------------------------------------------
    void LearnMagic(int row, int levels) override;
    void PlayCastSound() override;
    void StartSpecialEffect(int row) override;
    // --- messages (HeroNet) ---------------------------------------------------
    int SendAction(int subType) override;
    void RefreshPlayerRecord() override;
    // --- party control (HeroControl) ------------------------------------------
    void DrawSelectionMarker() override;
    int OnLButtonDown(int x, int y) override;
    int OnRButtonDown(int x, int y) override;
    int OnMouseMove(int x, int y) override;
    int SetSlot(int slot) override;
    int UpdateControl() override;
    void DrawControl() override;
};
