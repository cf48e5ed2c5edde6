/*
 * Shows the hero's worn pieces and status numbers, and turns clicks into equip, unequip and
 * attribute-point calls on m_pHero. The Piece tables give each worn place its corners; drawing and
 * hit testing walk the same pieces in different orders, and both pass them through Resolve.
 * OnMouseMove stores the position that the hover outline and the "+" buttons later read. PickItem
 * starts a fade by setting m_nFlashPos and m_nCounter, and DrawPiece moves it on by one step per
 * draw.
 */
#include "ui/play/CharInfoWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/Display.h"
#include "engine/RleBlit.h"
#include "engine/Shell.h"
#include "engine/Sound.h"
#include "engine/SoundNumbers.h"
#include "platform/DeviceContext.h"
#include "ui/play/HoldItemWnd.h"
#include "ui/play/ItemIcons.h"
#include "world/characters/Characters.h"
#include "world/items/Item.h"

namespace {

// These index two different tables: the body is looked up in g_aGosArms, the plus in g_aGosIcon1.
constexpr int kBodyAnimation = 0;
constexpr int kPlusAnimation = 9;
// The experience bar starts under the sheet's experience label, so that full
// it ends clear of the sheet's right border (x 451).
constexpr int kBarX = 352, kBarY = 80, kBarHeight = 2, kBarWidth = 90;
constexpr uint32_t kBarColour = 0xFFE0FFE0;
// Ring 1 is drawn from x 26 and ring 2 from x 130; a held ring dropped at x 94 goes to the first
// place, at x 95 to the second.
constexpr int kRingSplitX = 95;
constexpr int kPlusLeft = 305, kPlusRight = 337;
// Both ends of a button's range count: button 0 takes y 136 to 154, button 1 takes 162 to 180, and
// the rows between them hit nothing.
constexpr int kPlusTop = 136, kPlusStep = 26, kPlusHeight = 18;
// The grey "+" plate over the buttons shows that points remain; its sign
// fills the middle, so the count stands right of it.
constexpr int kPlateX = 304, kPlateY = 109, kPlateWidth = 34;
constexpr int kPointsX = kPlateX + kPlateWidth + 2, kPointsY = 114;

void Play(int sound) { g_Sound.Play(sound, 0, kVolumeFull); }

// The format must take exactly one int. Output beyond 31 characters would be cut off.
std::string Format(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

// A place of the doll: its screen corner for the first two heroes and for the
// third, and whether a hit needs an opaque pixel.
struct KtCharInfoWnd::Piece {
    // The index given to GetWorn and Unequip, and the value m_nFlashPos is compared with.
    int place;
    int x, y, x3, y3;
    bool pixelTest;
};

namespace {

using Piece = KtCharInfoWnd::Piece;
// Weapons stand apart by class: the bow's and the sword's corners.
constexpr Piece kBow{kWornWeapon, 92, 49, 84, 55, false};
constexpr Piece kSword{kWornWeapon, 9, 18, 7, 30, false};
constexpr Piece kRing1{kWornRing1, 26, 210, 26, 210, false};
constexpr Piece kRing2{kWornRing2, 130, 210, 130, 210, false};
constexpr Piece kArmour{kWornArmour, 29, 44, 16, 39, true};
constexpr Piece kNecklace{kWornNecklace, 88, 65, 83, 74, false};
constexpr Piece kHelmet{kWornHelmet, 79, 13, 65, 39, true};
constexpr Piece kBoots{kWornBoots, 60, 179, 48, 166, false};
constexpr Piece kShield{kWornShield, 79, 66, 66, 87, true};
// kWornWeapon here stands for the bow or the sword by the worn weapon.
constexpr Piece kWeapon{kWornWeapon, 0, 0, 0, 0, false};

// Drawn back to front, so a later entry covers an earlier one. The hit order below is a separate
// list in which the first match wins; the armour comes last there, so any other piece hit at the
// same point is preferred.
constexpr const Piece* kDrawOrder[] = {&kRing1, &kRing2, &kArmour, &kNecklace, &kHelmet, &kBoots, &kWeapon, &kShield};
constexpr const Piece* kHitOrder[] = {&kRing1, &kRing2, &kNecklace, &kHelmet, &kShield, &kWeapon, &kBoots, &kArmour};

// The weapon entry is recognised by its address, so the tables must point at kWeapon itself and
// callers must pass the reference on, not a copy. A null item or any class but the bow gets the
// sword's corners.
const Piece& Resolve(const Piece& piece, const KtEquipItem* item) {
    if (&piece != &kWeapon) return piece;
    return item && item->GetEquipClass() == kClassBow ? kBow : kSword;
}

}  // namespace

KtCharInfoWnd::KtCharInfoWnd(int left, int top, int right, int bottom, KtItemListWnd* itemList)
    : m_pItemListWnd(itemList) {
    m_nLeft = left;
    m_nTop = top;
    m_nRight = right;
    m_nBottom = bottom;
    m_nLayer = 0;
}

// The null hero makes drawing and clicking do nothing until SetCharacter is called. m_nCounter can
// stay as it is, because PickItem zeroes it whenever it starts a fade.
void KtCharInfoWnd::Reset() {
    m_pHero = nullptr;
    m_nMouseX = m_nMouseY = 0;
    m_nFlashPos = kNoFlash;
}

// Ending the fade here keeps the new hero's piece in the same place from fading in as if it had
// just been put on.
void KtCharInfoWnd::SetCharacter(KtHeroBase* hero) {
    m_pHero = hero;
    m_nFlashPos = kNoFlash;
}

bool KtCharInfoWnd::ShowsThirdHero() const { return m_pHero && m_pHero->m_nKind == 3; }

int KtCharInfoWnd::OnMouseMove(int x, int y) {
    m_nMouseX = x;
    m_nMouseY = y;
    return 0;
}

// The position is ignored: a release lets all buttons up, even when the mouse has left the pressed
// one.
int KtCharInfoWnd::OnLButtonUp(int, int) {
    std::fill(std::begin(m_abPlus), std::end(m_abPlus), 0);
    return 0;
}

// Returns 1 when the click is taken and 0 when it is not. No piece is moved here; that is
// PickItem's work.
int KtCharInfoWnd::OnLButtonDown(int x, int y) {
    if (!m_pHero || !m_pHero->IsAlive()) return 0;
    KtItem* held = g_pHeldItem;
    // The buttons are tested before Bounds(), so they need not lie inside the window's rectangle.
    // The test uses the position stored by OnMouseMove, not the arguments, and requires an empty
    // hand.
    if (!held && m_pHero->m_nPoints > 0 && m_nMouseX >= kPlusLeft && m_nMouseX <= kPlusRight)
        for (int i = 0; i < kAttributeCount; ++i) {
            const int top = kPlusTop + kPlusStep * i;
            if (m_nMouseY < top || m_nMouseY > top + kPlusHeight) continue;
            // The flag makes Draw show the button pressed until OnLButtonUp. Each click moves one
            // point, and the check for m_nPoints above keeps the count from being spent below
            // zero.
            m_abPlus[i] = 1;
            m_pHero->AddAttribute(i, 1);
            m_pHero->SpendPoint();
            m_pHero->RedrawStats();
            Play(kSoundClick);
            return 1;
        }
    if (!Bounds().Contains(x, y)) return 0;
    if (!held) return 1;
    // Refuses what this hero cannot put on: anything that is no equip item, a bow for attack style
    // 1, a blade or shield for style 2. PickItem repeats the category test but not the style
    // tests.
    if (held->GetCategory() != kKindEquipItem) return 0;
    const int style = m_pHero->GetAttackStyle();
    const int heldClass = held->GetEquipClass();
    if (style == 1 && heldClass == kClassBow) return 0;
    if (style == 2 && heldClass == kClassBladeOrShield) return 0;
    return 1;
}

// The result is what the cursor should hold next; g_pHeldItem is only read here, so the caller has
// to store it. Getting the held item back means nothing was put on.
KtItem* KtCharInfoWnd::PickItem(int x, int y) {
    KtItem* held = g_pHeldItem;
    // Whatever stays off the doll stays on the cursor.
    if (!m_pHero || !Bounds().Contains(x, y) || !m_pHero->IsAlive()) return held;
    if (held) {
        if (held->GetCategory() != kKindEquipItem) return held;
        // The category check just above is what makes this downcast valid.
        auto* piece = static_cast<KtEquipItem*>(held);
        KtEquipItem* replaced = nullptr;
        // A ring fits two places, so the click's x picks one; other pieces go where Equip puts
        // them.
        if (piece->GetKind() == kItemRing) {
            m_nFlashPos = x >= kRingSplitX ? kWornRing2 : kWornRing1;
            replaced = m_pHero->EquipAccessory(piece, m_nFlashPos);
            Play(kSoundJewel);
        } else {
            replaced = m_pHero->Equip(piece);
            // The item's kind is used directly as the worn place, so the two numberings must agree
            // for the fade to appear on the right piece.
            m_nFlashPos = piece->GetKind();
            Play(EquipSound(*piece));
        }
        m_pHero->RedrawStats();
        // Restarts the fade from its first step, even if an earlier one was still running.
        m_nCounter = 0;
        return replaced;
    }
    int place = 0;
    // place is written only on a hit, so it may be used only after the null check.
    KtEquipItem* hit = PieceAt(x, y, true, &place);
    if (!hit) return nullptr;
    KtEquipItem* taken = m_pHero->Unequip(place);
    m_pHero->RedrawStats();
    Play(kSoundClick);
    return taken;
}

// Returns the first match in hit order. inclusiveLeft decides whether the leftmost column counts:
// PickItem includes it, the hover test does not.
KtEquipItem* KtCharInfoWnd::PieceAt(int x, int y, bool inclusiveLeft, int* place) const {
    if (!m_pHero || !Bounds().Contains(x, y)) return nullptr;
    const bool third = ShowsThirdHero();
    for (const Piece* entry : kHitOrder) {
        KtEquipItem* item = m_pHero->GetWorn(entry->place);
        if (!item) continue;
        const Piece& piece = Resolve(*entry, item);
        const ItemIcon icon = IconOf(*item, third);
        // Tested before the icon's width and height are asked for; a worn item without an
        // animation cannot be hit.
        if (!icon.animation) continue;
        const int dx = x - (third ? piece.x3 : piece.x), dy = y - (third ? piece.y3 : piece.y);
        const bool inBox = (inclusiveLeft ? dx >= 0 : dx > 0) && dx < icon.Width() && dy >= 0 && dy < icon.Height();
        if (!inBox) continue;
        // On armour, helmet and shield a transparent pixel is a miss, so the click falls through
        // to the entries after it.
        if (piece.pixelTest && (!icon.rows || !HitTestRle(icon.rows, icon.Width(), icon.Height(), dx, dy))) continue;
        *place = piece.place;
        return item;
    }
    return nullptr;
}

// A held item takes precedence, so the doll is not tested at all while something is carried.
KtItem* KtCharInfoWnd::ItemUnderMouse() const {
    if (g_pHeldItem) return g_pHeldItem;
    int place = 0;
    return PieceAt(m_nMouseX, m_nMouseY, false, &place);
}

// --- drawing -------------------------------------------------------------------------------

KtCharInfoWnd::FadeStep KtCharInfoWnd::FadeAt(int counter) {
    // The outline appears alone first, then the piece grows solid while the outline dims: counter
    // 3 gives 0xE73CE73C with 75 percent. From counter 9 on the result is the whole piece without
    // an outline.
    static constexpr FadeStep kSteps[] = {{0xFFFFFFFF, 0},   {0xFFFFFFFF, 25},  {0xFFFFFFFF, 50},
                                          {0xE73CE73C, 75},  {0xCE99CE99, 100}, {0xA554A554, 100},
                                          {0x94929492, 100}, {0x634C634C, 100}, {0x52AA52AA, 100}};
    if (counter >= 0 && counter < int(std::size(kSteps))) return kSteps[counter];
    return {0, 100};
}

// Gives the share of the current level already covered, scaled to kBarWidth. The products are
// 64-bit so that a large experience cannot overflow, and the clamp covers experience outside the
// level's range.
int KtCharInfoWnd::ExperienceBarWidth(int level, int experience) {
    const int64_t e = experience, l = level;
    int64_t width = 0;
    if (level <= 1) {
        width = e * kBarWidth / 650;
    } else {
        // The experience at which this level starts; the divisor is the distance to the next.
        // Level 2 starts at 1 * 3 * 160 + 170 = 650, matching the divisor for level 1, and spans 5
        // * 160 = 800. With 1050 experience the bar is 400 * 90 / 800 = 45 pixels wide.
        const int64_t reached = (l - 1) * (l + 1) * 160 + 170;
        width = (e - reached) * kBarWidth / ((2 * l + 1) * 160);
    }
    return int(std::clamp<int64_t>(width, 0, kBarWidth));
}

// Draws one worn piece, either as a step of its fade or normally with an outline under the mouse.
// The item must not be null.
void KtCharInfoWnd::DrawPiece(const Piece& entry, KtEquipItem* item, uint16_t* buffer, const KtItem* hover) {
    const bool third = ShowsThirdHero();
    const Piece& piece = Resolve(entry, item);
    const ItemIcon icon = IconOf(*item, third);
    if (!icon.rows) return;
    const int x = third ? piece.x3 : piece.x, y = third ? piece.y3 : piece.y;
    const int w = icon.Width(), h = icon.Height();
    // Drawing itself advances the fade, so its speed follows the number of draws. The early return
    // keeps the hover outline off until the fade has ended.
    if (m_nFlashPos == piece.place) {
        const FadeStep step = FadeAt(m_nCounter);
        if (step.outline) DrawOutline(MapViewDrawRleSolid, *icon.animation, icon.rows, x, y, buffer, step.outline);
        switch (step.percent) {
        case 25: MapViewDrawRleBlend25(x, y, icon.rows, buffer, w, h, 0); break;
        case 50: MapViewDrawRleBlend50(x, y, icon.rows, buffer, w, h, 0); break;
        case 75: MapViewDrawRleBlend75(x, y, icon.rows, buffer, w, h, 0); break;
        case 100: MapViewDrawRle(x, y, icon.rows, buffer, w, h, 0); break;
        default: break;
        }
        // The counter is used from 0 to 36, so the fade lasts 37 draws, the last 28 of them
        // showing the plain piece.
        if (++m_nCounter > kFadeDraws) m_nFlashPos = kNoFlash;
        return;
    }
    if (item == hover) DrawOutline(MapViewDrawRleSolid, *icon.animation, icon.rows, x, y, buffer, kItemOutlineColour);
    MapViewDrawRle(x, y, icon.rows, buffer, w, h, 0);
}

void KtCharInfoWnd::Draw() {
    uint16_t* buffer = g_Display.m_pPixels;
    if (!m_pHero || !buffer) return;
    const bool third = ShowsThirdHero();
    const GosAnimation& body = g_aGosArms[kBodyAnimation];
    // Kinds 1 and 2 use frames 0 and 1, and the clamp sends any other kind except 3 to one of
    // these. The third hero has two frames, chosen by g_bAltPortrait.
    const int bodyFrame = third ? (g_bAltPortrait ? 3 : 2) : std::clamp(m_pHero->m_nKind - 1, 0, 1);
    if (const uint8_t* rows = AnimationFrame(body, bodyFrame))
        MapViewDrawRle(22, 26, rows, buffer, body.m_nWidth, body.m_nHeight, 0);

    const KtItem* hover = ItemUnderMouse();
    for (const Piece* entry : kDrawOrder)
        if (KtEquipItem* item = m_pHero->GetWorn(entry->place)) DrawPiece(*entry, item, buffer, hover);
    // A worn weapon adds a second picture, drawn after all pieces so that it lies over them. Its
    // animation and corner depend on bow or not and on the hero.
    if (const KtEquipItem* weapon = m_pHero->GetWorn(kWornWeapon)) {
        const bool bow = weapon->GetEquipClass() == kClassBow;
        struct Overlay {
            int animation, x, y;
        };
        const Overlay overlay = bow ? (third ? Overlay{13, 97, 97} : Overlay{14, 108, 88})
                                    : (third ? Overlay{15, 25, 51} : Overlay{12, 33, 33});
        const GosAnimation& a = g_aGosArms[overlay.animation];
        if (const uint8_t* rows = AnimationFrame(a, 0))
            MapViewDrawRle(overlay.x, overlay.y, rows, buffer, a.m_nWidth, a.m_nHeight, 0);
    }

    MapViewFillRect(kBarX, kBarY, ExperienceBarWidth(m_pHero->m_nLevel, m_pHero->m_nExperience), kBarHeight, buffer,
                    kBarColour);

    // Everything below belongs to unspent points; drawing meant for every hero has to stay above
    // this return.
    if (m_pHero->m_nPoints <= 0) return;
    const GosAnimation& plus = g_aGosIcon1[kPlusAnimation];
    if (const uint8_t* rows = AnimationFrame(plus, 1))
        MapViewDrawRleGray(kPlateX, kPlateY, rows, buffer, plus.m_nWidth, plus.m_nHeight, 0);
    // Frame 1 is the pressed look and frame 0 the released one.
    for (int i = 0; i < kAttributeCount; ++i)
        if (const uint8_t* rows = AnimationFrame(plus, m_abPlus[i] ? 1 : 0))
            MapViewDrawRle(304, 135 + kPlusStep * i, rows, buffer, plus.m_nWidth, plus.m_nHeight, 0);
}

void KtCharInfoWnd::DrawTexts() {
    if (!m_pHero || !g_Display.m_lpBackBuffer) return;
    const KtHeroBase& h = *m_pHero;
    platform::DeviceContext dc(*g_Display.m_lpBackBuffer);
    dc.SelectFont(g_hFont);
    // Sets the colour on every call, so the texts below can be reordered freely.
    auto out = [&](int x, int y, uint32_t colour, const std::string& text) {
        dc.SetTextColour(colour);
        dc.TextOut(x, y, text);
    };
    const uint32_t white = platform::Rgb(255, 255, 255);
    // strnlen stops at the array's end, so a name that fills m_szName without a closing zero is
    // still read correctly.
    out(194, 30, white, std::string(h.m_szName, strnlen(h.m_szName, sizeof h.m_szName)));
    char weight[32];
    std::snprintf(weight, sizeof weight, "%5d/%5d", h.GetCarriedWeight(), h.m_nCarryLimit);
    out(368, 30, white, weight);
    out(245, 59, white, Format("%2d", h.m_nLevel));
    out(400, 59, platform::Rgb(205, 208, 252), Format("%7d", h.m_nExperience));
    // The effective value shares its column with the "+" buttons, so it is written only when no
    // points remain.
    for (int i = 0; i < kAttributeCount; ++i) {
        const int y = 140 + kPlusStep * i;
        out(268, y, white, Format("%3d", h.m_aBase[i]));
        if (h.m_nPoints <= 0) out(312, y, white, Format("%3d", h.m_aEffective[i]));
    }
    if (h.m_nPoints > 0) out(kPointsX, kPointsY, platform::Rgb(254, 243, 143), Format("%d", h.m_nPoints));
    // Life is kept in tenths and the remainder is dropped: 1234 shows as 123, and 9 shows as 0.
    // Mana below is printed undivided.
    out(398, 114, white, Format("%3d", h.m_nLife / 10));
    out(428, 114, white, Format("%3d", h.m_nMaxLife / 10));
    out(426, 140, white, Format("%3d", h.m_nAttack));
    out(426, 166, white, Format("%3d", h.m_nDefence));
    out(426, 192, white, Format("%3d", h.m_nSkill));
    out(412, 218, white, Format("%2d", h.m_nMoveSpeed));
    out(436, 218, white, Format("%2d", h.m_nAttackSpeed));
    out(398, 244, white, Format("%3d", h.m_nMana));
    out(428, 244, white, Format("%3d", h.m_nMaxMana));
}
