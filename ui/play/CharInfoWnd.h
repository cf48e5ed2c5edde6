#pragma once
// The character window of the inventory view: the shown hero's body with its
// worn pieces laid over it (the paper doll), where the held item is put on
// and worn pieces are taken off; the status sheet, the experience bar and,
// while points are unspent, the five "+" buttons.
#include <cstdint>

#include "engine/Window.h"

class KtHeroBase;
class KtEquipItem;
class KtItem;
class KtItemListWnd;

class KtCharInfoWnd : public KtWindow {
public:
    static constexpr int kNoFlash = 15;
    static constexpr int kFadeDraws = 36;

    KtCharInfoWnd(int left, int top, int right, int bottom, KtItemListWnd* itemList);

    void Reset() override;
    void SetCharacter(KtHeroBase* hero);
    int OnLButtonDown(int x, int y) override;
    int OnLButtonUp(int x, int y) override;
    int OnMouseMove(int x, int y) override;
    // Puts the held item on, or takes off the piece under the point; the item
    // to hold now (taken off or replaced), or null.
    KtItem* PickItem(int x, int y);
    KtItem* ItemUnderMouse() const;
    // Into the locked back buffer; the texts after unlocking.
    void Draw() override;
    void DrawTexts();

    bool ShowsThirdHero() const;

    // One draw of the fade-in by its counter: the outline's RGB565 pair (0
    // none) and the share of the piece drawn in percent (0 not drawn).
    struct FadeStep {
        uint32_t outline;
        int percent;
    };
    static FadeStep FadeAt(int counter);
    // The experience bar's width in pixels, 0..90.
    static int ExperienceBarWidth(int level, int experience);

    KtHeroBase* m_pHero = nullptr;
    KtItemListWnd* m_pItemListWnd = nullptr;
    int32_t m_nMouseX = 0, m_nMouseY = 0;
    int32_t m_abPlus[5] = {};
    int32_t m_nFlashPos = kNoFlash;

    // A place of the doll (its corners and hit test).
    struct Piece;

private:
    // The worn piece hit at the point, in hit order; its place in place.
    KtEquipItem* PieceAt(int x, int y, bool inclusiveLeft, int* place) const;
    void DrawPiece(const Piece& piece, KtEquipItem* item, uint16_t* buffer, const KtItem* hover);
};
