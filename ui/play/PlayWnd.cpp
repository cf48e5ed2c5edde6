// KtPlayWnd: mode requests, the mouse handlers, the map-mode step (hot-bar,
// scrolling, hover, rubber band and orders) and the current map.
#include "ui/play/PlayWnd.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/ControlPanel.h"
#include "engine/Display.h"
#include "engine/KeyLatch.h"
#include "engine/Shell.h"
#include "engine/Sound.h"
#include "engine/SoundNumbers.h"
#include "platform/Platform.h"
#include "platform/Reports.h"
#include "script/EventManager.h"
#include "ui/play/MenuBarWnd.h"
#include "world/characters/Characters.h"
#include "world/enemies/Enemy.h"
#include "world/items/Item.h"
#include "world/items/ItemTables.h"
#include "world/level/Map.h"
#include "world/map/GameState.h"
#include "world/objects/MapObjectKinds.h"

KtPlayWnd* g_pPlayWnd = nullptr;

namespace {

// Owns the views: SetPlayViews deletes the previous set when it takes a new one. It is null until
// the first call, hence the tests before each use.
std::unique_ptr<KtPlayViews> g_pViews;
constexpr int kMagicKind = 8;
// At 40 ms a step a message stays for about 1.6 seconds.
constexpr int kMessageSteps = 40;
// The belt is 380 pixels wide, which makes ten slots of 38, one for each of the ten keys RunHotBar
// reads.
constexpr int kBeltLeft = 83, kBeltRight = 463, kBeltSlotWidth = 38;
// The furthest the world map's top left corner may move; ApplyModeRequest clamps to it.
constexpr int kWorldMaxX = 352, kWorldMaxY = 152;
// The drop area over the minimap.
constexpr platform::Rect kDropArea{488, 34, 615, 161};
constexpr platform::Rect kViewRect{16, 16, 464, 464};
constexpr uint32_t kArrowKeys[4] = {platform::vk::kLeft, platform::vk::kRight, platform::vk::kUp, platform::vk::kDown};

// The first tile of an equipment row's group (swords, bows, shields, helmets,
// armour, boots, rings and necklaces).
int EquipGroupStart(int row) {
    // Ascending first rows, so the last start not above the row wins: row 60 gives 58, and row 86
    // or more gives 86.
    static constexpr int kStarts[] = {0, 33, 49, 58, 65, 76, 86};
    int start = 0;
    for (int s : kStarts)
        if (row >= s) start = s;
    return start;
}

// The view starts at pixel 16 and a tile is 32 pixels wide: 16 to 47 give 0, 48 gives 1. The shift
// rounds down, so pixel 15 gives -1 and not 0.
int TileOf(int pixel) { return (pixel - 16) >> 5; }

int IsChatOpen() { return g_pChatWnd && g_pChatWnd->IsInputOpen(); }

}  // namespace

void SetPlayViews(KtPlayViews* views) { g_pViews.reset(views); }
KtPlayViews* GetPlayViews() { return g_pViews.get(); }
int IsEventRunning() { return g_pEventManager && g_pEventManager->IsRunning() ? 1 : 0; }

// --- the current map ------------------------------------------------------------

void SetCurrentMap(int mapIndex) {
    // A bad index or an empty map slot leaves the current map as it was.
    if (mapIndex < 0 || mapIndex >= kMapCount || !g_apMaps[mapIndex]) return;
    g_pCurMap = g_apMaps[mapIndex];
    platform::ReportFact(platform::Fact::Map, mapIndex);
    g_pCurMap->LoadTiles();
    UpdateSoundListener();
}

void SwitchMap(int mapIndex) {
    // Asking for the map already shown does nothing, which saves loading its tiles again;
    // SetCurrentMap itself always loads them.
    if (g_pCurMap && g_pCurMap->GetMapIndex() == mapIndex) return;
    SetCurrentMap(mapIndex);
}

// Without a map the answer is also 0, so 0 alone does not prove that map 0 is current.
int GetCurrentMapIndex() { return g_pCurMap ? g_pCurMap->GetMapIndex() : 0; }

// --- construction and reset ---------------------------------------------------------

KtPlayWnd::KtPlayWnd(int left, int top, int right, int bottom, int mapIndex) {
    m_nLeft = left;
    m_nTop = top;
    m_nRight = right;
    m_nBottom = bottom;
    m_nLayer = kLayer;
    SetCurrentMap(mapIndex);
    g_pPlayWnd = this;
}

KtPlayWnd::~KtPlayWnd() {
    // A newer window may have taken over the global pointer; only the window it still names may
    // clear it.
    if (g_pPlayWnd != this) return;
    g_pPlayWnd = nullptr;
}

void KtPlayWnd::Reset() {
    ClearMessage();
    m_bQuestListOpen = 0;
    m_bDirty = 1;
    m_nMode = kModeMap;
    m_bHotBarShown = 1;
    m_nPressX = m_nPressY = m_nMouseX = m_nMouseY = 0;
    m_bDragging = 0;
    m_nHoverKind = kHoverNothing;
    // A plain pointer that FindHover sets afresh in map mode; clearing it keeps an object of an
    // earlier game from being used.
    m_pHoverObject = nullptr;
    m_nPendingClick = kClickNone;
    m_nRequestMode = 0;
    m_nHotBarSlot = 0;
    if (g_pViews) g_pViews->Reset();
    // The middle of the world map's range, half of 352 and half of 152.
    m_nWorldX = 176;
    m_nWorldY = 76;
    m_nWorldVX = m_nWorldVY = 0;
}

void KtPlayWnd::ShowCharacter(KtHeroBase* hero) {
    m_pCharacter = hero;
    if (g_pViews) g_pViews->ShowCharacter(hero);
}

void KtPlayWnd::ShowMessage(const char* text) {
    // With the buffer zeroed and one byte less than its size copied, a text that is too long is
    // cut but still ends in a zero. A null text shows as an empty message and still starts the
    // timer.
    std::memset(m_szMessage, 0, sizeof m_szMessage);
    if (text) std::strncpy(m_szMessage, text, sizeof m_szMessage - 1);
    m_nMessageTimer = kMessageSteps;
}

void KtPlayWnd::ClearMessage() {
    m_nMessageTimer = 0;
    std::memset(m_szMessage, 0, sizeof m_szMessage);
}

void KtPlayWnd::RequestTileOrder(int tileX, int tileY) {
    // Outside map mode the order is dropped, not kept for later. In map mode it replaces any click
    // still waiting, since there is room for one per step, and TakeClick carries it out.
    if (m_nMode != kModeMap) return;
    m_bDragging = 0;
    m_nOrderTileX = tileX;
    m_nOrderTileY = tileY;
    m_nPendingClick = kClickTileOrder;
}

// --- mouse ----------------------------------------------------------------------------

int KtPlayWnd::OnLButtonDown(int x, int y) {
    if (m_bQuestListOpen) {
        m_QuestPanel.OnClick(x, y);
        return 1;
    }
    // In the inventory a press counts anywhere on the screen, because its lists and the drop area
    // reach past the view. In the other modes it must lie inside, and in network play it starts no
    // band at all.
    if (m_nMode != kModeInventory && (!Bounds().Contains(x, y) || g_bMultiPlay)) return 0;
    m_bDragging = 1;
    m_nPressX = m_nMouseX = x;
    m_nPressY = m_nMouseY = y;
    // Holds the mouse inside the view so that the band's release lands there too. OnLButtonUp
    // frees it, and so does ApplyModeRequest when the view changes in the middle of a drag.
    if (m_nMode == kModeMap) platform::ConfineCursor(&kViewRect);
    if (m_nMode != kModeInventory || !g_pViews) return 1;

    KtPlayViews& views = *g_pViews;
    // The order decides who gets the press: the character view first, then the item list's own
    // controls, and only then picking up or putting down an item.
    if (views.CharInfoLButtonDown(x, y)) {
        views.Hold(views.CharInfoPickItem(x, y));
        return 1;
    }
    if (views.ItemListLButtonDown(x, y)) return 1;
    if (!views.HeldItem()) {
        g_Sound.Play(kSoundClick, 0, kVolumeFull);
        if (KtItem* item = views.ItemListPickItem(x, y)) views.Hold(item);
        return 1;
    }
    KtItem* held = views.HeldItem();
    // An item of kind 8 is never dropped and goes straight to PutBack. The drop must leave the
    // item alive, as its category and kind are read afterwards for the sound.
    if (held->GetKind() != kMagicKind && kDropArea.Contains(x, y) && views.DropHeldItem(m_pCharacter))
        PlayItemSound(held->GetCategory(), held->GetKind(), held->GetEquipClass());
    views.PutBack();
    return 1;
}

int KtPlayWnd::OnLButtonUp(int x, int y) {
    if (m_bQuestListOpen) return 1;
    if (m_nMode == kModeInventory) {
        if (g_pViews) g_pViews->CharInfoLButtonUp(x, y);
        return 0;
    }
    if (m_nMode != kModeMap) return 0;
    // Freed before the bounds test, so a release outside the view also lets the mouse go.
    platform::ConfineCursor(nullptr);
    // Network play sets no drag flag on the press, so there the release is enough.
    if ((m_bDragging || g_bMultiPlay) && Bounds().Contains(x, y)) {
        m_nMouseX = x;
        m_nMouseY = y;
        m_bDragging = 0;
        // Only noted here: the next step offers it to the hot-bar first and then to the selection.
        m_nPendingClick = kClickRelease;
        return 1;
    }
    return 0;
}

int KtPlayWnd::OnRButtonDown(int x, int y) {
    if (m_bQuestListOpen) return 1;
    if (!Bounds().Contains(x, y)) return 0;
    // Gives up a band in progress; in single play the left release that follows then selects
    // nothing.
    m_bDragging = 0;
    m_nMouseX = x;
    m_nMouseY = y;
    if (m_nMode == kModeMap) m_nPendingClick = kClickOrder;
    if (m_nMode == kModeInventory && g_pViews) g_pViews->ItemListRButtonDown(x, y);
    return 1;
}

int KtPlayWnd::OnMouseMove(int x, int y) {
    if (m_bQuestListOpen) {
        m_QuestPanel.OnMouseMove(x, y);
        return 1;
    }
    if (Bounds().Contains(x, y)) {
        m_nMouseX = x;
        m_nMouseY = y;
        // Only the top 38 pixels of the view are the belt: x 160 gives slot 2, and a point beside
        // or below the belt gives -1.
        m_nHotBarSlot = (y < m_nTop + kBeltSlotWidth && x >= kBeltLeft && x < kBeltRight)
                            ? (x - kBeltLeft) / kBeltSlotWidth
                            : -1;
    } else {
        m_bDragging = 0;
        m_nHotBarSlot = -1;
    }
    if (m_nMode == kModeInventory) {
        m_bDragging = 0;
        if (g_pViews) g_pViews->MouseMoved(x, y);
    }
    return 0;
}

// --- the step ---------------------------------------------------------------------------

void KtPlayWnd::ApplyModeRequest() {
    // Others only store a request; it is applied here at the start of a step, so the mode does not
    // change halfway through one.
    if (!m_nRequestMode) return;
    ClearMessage();
    // A drag ends with the view it began in: its release must not select
    // from an old press point, nor its rectangle follow the mouse.
    m_bDragging = 0;
    platform::ConfineCursor(nullptr);
    // The quest list lies over the current view: its request flips the open flag and leaves
    // m_nMode alone.
    if (m_nRequestMode == kRequestQuestList) {
        m_bQuestListOpen = !m_bQuestListOpen;
        if (m_bQuestListOpen) m_QuestPanel.Reset();
    } else {
        m_bQuestListOpen = 0;
        g_bModalBusy = 0;
        // Asking for the view that is already open closes it, so the same request opens and shuts
        // a view.
        if (m_nRequestMode == m_nMode) {
            m_nMode = kModeMap;
            // The equipment may have changed.
            if (g_bMultiPlay && g_pHero1) g_pHero1->SendAction(2);
        } else {
            m_nMode = m_nRequestMode;
            m_nWorldVX = m_nWorldVY = 0;
            const int mx = g_pCurMap ? g_pCurMap->GetMarkerX() : 0, my = g_pCurMap ? g_pCurMap->GetMarkerY() : 0;
            // Puts the marker 220 pixels from the corner where the range allows: marker 300 gives
            // 80, marker 100 gives 0, and marker 600 gives 352 instead of 380.
            m_nWorldX = std::clamp(mx - 220, 0, kWorldMaxX);
            m_nWorldY = std::clamp(my - 220, 0, kWorldMaxY);
        }
    }
    m_nRequestMode = 0;
    m_bDirty = 1;
}

int KtPlayWnd::Update() {
    ApplyModeRequest();
    if (m_nMode == kModeMap) {
        UpdateMapMode();
    } else if (m_nMode == kModeInventory && g_pViews) {
        if (platform::IsKeyDown(platform::vk::kLeft)) g_pViews->SetScrollRequest(2);
        if (platform::IsKeyDown(platform::vk::kRight)) g_pViews->SetScrollRequest(1);
        g_pViews->UpdateInventory();
    } else if (m_nMode == kModeWorld) {
        UpdateWorldMap();
    }
    // Runs in every mode, so a message also fades while the inventory or the world map is open.
    if (m_nMessageTimer > 0) --m_nMessageTimer;
    return 1;
}

// The order of the calls matters. The hot-bar may use up a waiting release before TakeClick sees
// it, the view scrolls before the mouse is turned into a cell, and FindHover must run before
// TakeClick because OrderAt reads what it found.
void KtPlayWnd::UpdateMapMode() {
    KtMap* map = g_pCurMap;
    if (!map) return;
    // The rectangle is given in map cells and not taken from the view, so heroes out of sight can
    // be selected too.
    if (IsKeyState(KEY_V, KEY_PRESSED) && !IsEventRunning()) map->SelectInRect(0, 0, 128, 128);
    RunHotBar();
    ScrollView();
    map->BuildDrawList();
    // With the view's left at 20 and the mouse at x 80, the cell is 20 + 2 = 22.
    const int x = map->m_nViewLeft + TileOf(m_nMouseX), y = map->m_nViewTop + TileOf(m_nMouseY);
    FindHover(x, y);
    TakeClick(x, y);
}

void KtPlayWnd::RunHotBar() {
    // Hiding the bar also makes FindHover pass over the belt, so the top row of the view then
    // behaves like ordinary ground.
    if (!g_bHotBarOn || !g_pPartyPanel || !g_pPartyPanel->HasOneSelected()) {
        m_bHotBarShown = 0;
        return;
    }
    int keySlot = -1;
    // The lowest pressed slot wins when several keys go down in one step.
    for (int k = 0; k < 10 && keySlot < 0; ++k)
        if (IsKeyState(KEY_1 + k, KEY_PRESSED)) keySlot = k;
    if (keySlot >= 0) m_nHotBarSlot = keySlot;
    m_bHotBarShown = 1;
    KtControl* selected = g_pPartyPanel->GetSelected();
    // The selected control need not be a portrait; for another kind the cast gives null and
    // nothing is used.
    auto* portrait = dynamic_cast<KtHeroPortrait*>(selected);
    m_pCharacter = portrait ? &portrait->Hero() : nullptr;
    // An item is used by its key or by a mouse release on its slot; merely pointing at it is not
    // enough.
    if (!m_pCharacter || (keySlot < 0 && m_nPendingClick != kClickRelease)) return;
    // Off the belt or on an empty slot the release stays pending, and TakeClick treats it as a
    // selection.
    if (m_nHotBarSlot < 0 || !m_pCharacter->GetBagItem(m_nHotBarSlot)) return;
    // Uses up the click, or the same release would also select whatever lies under the belt.
    m_nPendingClick = kClickNone;
    m_pCharacter->UseItem(m_nHotBarSlot, 1);
    // The mouse sets the slot only when it moves, so without this FindHover would go on showing
    // the key's slot as if it were pointed at.
    if (keySlot >= 0) m_nHotBarSlot = -1;
}

void KtPlayWnd::EdgeZone(int& dx, int& dy) {
    dx = dy = 0;
    if (!g_bMouseInWindow) return;
    // Takes the screen-wide mouse position, because m_nMouseX stops changing outside the view. Two
    // pixels on each side count: 0 and 1 scroll left, 638 and 639 scroll right.
    dx = g_nMouseX < 2 ? -1 : (g_nMouseX > 637 ? 1 : 0);
    dy = g_nMouseY < 2 ? -1 : (g_nMouseY > 477 ? 1 : 0);
}

void KtPlayWnd::ScrollView() {
    KtMap& map = *g_pCurMap;
    int vx = 0, vy = 0;
    // A jump asked for on the minimap goes first, even while a modal view is busy, and takes the
    // place of this step's scrolling.
    if (map.TakeViewRequest(vx, vy)) {
        map.m_nViewLeft = vx;
        map.m_nViewTop = vy;
        UpdateSoundListener();
        m_bDirty = 1;
        return;
    }
    if (g_bModalBusy) return;
    int dx = 0, dy = 0;
    if (!IsChatOpen()) EdgeZone(dx, dy);
    // The arrow keys count only when the mouse is at no edge; opposite keys cancel out to 0.
    if (!dx && !dy) {
        dx = (platform::IsKeyDown(kArrowKeys[1]) ? 1 : 0) - (platform::IsKeyDown(kArrowKeys[0]) ? 1 : 0);
        dy = (platform::IsKeyDown(kArrowKeys[3]) ? 1 : 0) - (platform::IsKeyDown(kArrowKeys[2]) ? 1 : 0);
    }
    if (dx || dy) map.Scroll(dx, dy);
}

// The first match wins, so the order of the tests is the order of priority: belt, eye, flyer,
// other enemies, heroes, items, passages, event objects, chests and power gates. For figures and
// passages the form is the number of rows between the cell pointed at and the one the object
// stands on; OrderAt adds it back.
void KtPlayWnd::FindHover(int x, int y) {
    KtMap& map = *g_pCurMap;
    m_nHoverKind = kHoverNothing;
    m_nHoverForm = 0;
    m_pHoverObject = nullptr;
    m_pszHoverName = nullptr;
    std::fill(std::begin(m_aHoverValue), std::end(m_aHoverValue), 0);
    auto found = [&](int kind, int form, KtObject* object) {
        m_nHoverKind = kind;
        m_nHoverForm = form;
        m_pHoverObject = object;
    };

    if (m_bHotBarShown && m_pCharacter && m_nHotBarSlot >= 0)
        if (KtStackItem* stack = m_pCharacter->GetBagItem(m_nHotBarSlot)) {
            // Forms 2 and 3 mark belt items, while items on the ground have 0 or 1; OrderAt tells
            // them apart by this.
            found(kHoverItem, stack->GetKind() == kMagicKind ? 2 : 3, stack);
            m_aHoverValue[0] = stack->GetRow();
            m_aHoverValue[1] = stack->GetCount();
            return;
        }
    // The mouse point may lie anywhere in the window; only cells of the map are asked.
    auto cell = [&](int cx, int cy) { return map.IsInside(cx, cy); };
    if (cell(x, y))
        if (KtFarSightEye* eye = map.FindEyeAt(x, y)) {
            found(kHoverEye, 0, eye);
            eye->ShowBar();
            return;
        }
    auto enemy = [&](KtEnemy* e, int form) {
        found(kHoverEnemy, form, e);
        const int values[] = {e->m_nKind, e->m_nLevel, e->m_nAttack, e->m_nDefence, e->m_nDexterity, e->m_nResistance};
        std::copy(std::begin(values), std::end(values), m_aHoverValue);
        e->KtCharacter::m_bHighlight = 1;
    };
    // A flyer is looked for two rows below the mouse, ahead of the enemies on the ground: pointing
    // at row 5 finds one on row 7.
    if (cell(x, y + 2))
        if (KtEnemy* e = map.VisibleFlyerAtTile(x, y + 2)) return enemy(e, 2);
    // The row below is asked first: for a mouse on row 5 an enemy on row 6 wins over one on row 5.
    for (int form = 1; form >= 0; --form)
        if (cell(x, y + form))
            if (KtEnemy* e = map.VisibleEnemyAtTile(x, y + form)) return enemy(e, form);
    // A hero that came through a passage stands on the cell below it, drawn up
    // into the passage's cell. No one can walk onto that cell, so a click on it
    // means the passage: the hero there goes back through it.
    const bool passageOnTile = cell(x, y) && (map.FindLinkPointAt(x, y) || map.FindPowerGateAt(x, y));
    for (int form = passageOnTile ? 0 : 1; form >= 0; --form) {
        if (!cell(x, y + form)) continue;
        KtHeroBase* h = map.HeroAtTile(x, y + form);
        // A dead hero is passed over, so an item or passage at the same place can still be found.
        if (!h || !h->IsAlive()) continue;
        found(kHoverHero, form, h);
        // The longest of the value lists; m_aHoverValue must have room for all eight, in this
        // order.
        const int values[] = {h->GetListIndex(), h->m_nLevel,     h->m_nAttack,      h->m_nDefence,
                              h->m_nSkill,       h->m_nMoveSpeed, h->m_nAttackSpeed, h->m_nLearnCountdown};
        std::copy(std::begin(values), std::end(values), m_aHoverValue);
        h->KtCharacter::m_bHighlight = 1;
        return;
    }
    if (!cell(x, y)) return;
    if (KtItem* item = map.FindLitItem(x, y)) {
        auto* stack = dynamic_cast<KtStackItem*>(item);
        // For items the form tells a stack from a single piece and is no row offset, which is why
        // OrderAt leaves it out of their y.
        found(kHoverItem, stack ? 1 : 0, item);
        m_aHoverValue[0] = item->GetRow();
        if (stack) {
            m_aHoverValue[1] = stack->GetCount();
        } else if (auto* equip = dynamic_cast<KtEquipItem*>(item)) {
            m_aHoverValue[1] = EquipGroupStart(item->GetRow());
            m_aHoverValue[2] = equip->GetDurability();
        }
        item->ShowOutline();
        return;
    }
    // Here the cell itself goes before the one below, the reverse of the search for enemies and
    // heroes.
    for (int form = 0; form <= 1; ++form)
        if (cell(x, y + form))
            if (KtLinkPoint* link = map.FindLinkPointAt(x, y + form)) {
                found(kHoverLinkPoint, form, link);
                m_aHoverValue[0] = link->GetDestMap();
                link->m_bOutline = 1;
                return;
            }
    for (int form = 0; form <= 1; ++form)
        if (cell(x, y + form))
            if (KtEventObject* person = map.FindEventObjectAt(x, y + form)) {
                found(kHoverEventObject, form, person);
                m_aHoverValue[0] = person->GetNumber();
                m_aHoverValue[1] = person->GetBasicEvent();
                m_aHoverValue[2] = person->GetFlowEvent();
                m_pszHoverName = person->GetEventName();
                person->ShowOutline();
                return;
            }
    if (KtChest* chest = map.FindChestAt(x, y)) {
        found(kHoverChest, 0, chest);
        chest->ShowOutline();
        return;
    }
    for (int form = 0; form <= 1; ++form)
        if (cell(x, y + form))
            if (KtPowerGate* gate = map.FindPowerGateAt(x, y + form)) {
                found(kHoverPowerGate, form, gate);
                m_aHoverValue[0] = gate->GetDestMap();
                gate->m_bOutline = 1;
                return;
            }
}

void KtPlayWnd::TakeClick(int x, int y) {
    const int click = m_nPendingClick;
    // Cleared before it is handled, so a click is carried out once even when a handler returns
    // early.
    m_nPendingClick = kClickNone;
    KtMap& map = *g_pCurMap;
    int slot = 0;
    switch (click) {
    case kClickRelease:
        SelectByBand();
        break;
    case kClickOrder:
        OrderAt(x, y);
        break;
    case kClickTileOrder:
        map.SendEyesTo(m_nOrderTileX, m_nOrderTileY);
        // FirstSelected answers kSlots when no hero is selected; the eyes have had their order by
        // then.
        if (map.FirstSelected(slot) < KtHeroList::kSlots) map.OrderParty(kOrderMove, m_nOrderTileX, m_nOrderTileY, 0);
        break;
    default:
        break;
    }
}

void KtPlayWnd::SelectByBand() {
    KtMap& map = *g_pCurMap;
    // The smaller and larger ends are sorted out so that a band may be drawn in any direction: a
    // press at x 100 and a release at x 50 give columns 1 to 2 of the view.
    const int x0 = TileOf(std::min(m_nPressX, m_nMouseX)) + map.m_nViewLeft;
    const int y0 = TileOf(std::min(m_nPressY, m_nMouseY)) + map.m_nViewTop;
    const int x1 = TileOf(std::max(m_nPressX, m_nMouseX)) + map.m_nViewLeft;
    const int y1 = TileOf(std::max(m_nPressY, m_nMouseY)) + map.m_nViewTop;
    int slot = 0;
    // A click on empty ground keeps the selection.
    if (map.FirstSelected(slot) < KtHeroList::kSlots && !map.AnyInRect(x0, y0, x1, y1) &&
        !map.AnyEyeInRect(x0, y0, x1, y1))
        return;
    map.SelectInRect(x0, y0, x1, y1);
    map.SelectEyesInRect(x0, y0, x1, y1);
}

void KtPlayWnd::OrderAt(int x, int y) {
    KtMap& map = *g_pCurMap;
    // Sent before the test for selected heroes, so eyes can be ordered about on their own.
    map.SendEyesTo(x, y);
    int slot = 0;
    if (map.FirstSelected(slot) >= KtHeroList::kSlots) {
        map.SelectInRect(0, 0, 0, 0);
        return;
    }
    const int form = m_nHoverForm;
    switch (m_nHoverKind) {
    case kHoverHero: {
        auto* hero = static_cast<KtHeroBase*>(m_pHoverObject);
        // Following needs network play and a hero other than the player's own; any other hero
        // under the mouse turns the click into a plain move.
        if (g_bMultiPlay && g_pHero1 && hero->GetListIndex() != g_pHero1->GetListIndex())
            return map.OrderParty(kOrderFollow, x, y + form, hero->GetListIndex());
        break;
    }
    case kHoverEnemy:
        return map.OrderParty(kOrderAttack, x, y + form, static_cast<KtEnemy*>(m_pHoverObject)->GetListIndex());
    case kHoverItem:
        if (form > 1) break;  // a belt item is no target
        return map.OrderPartyEx(kOrderAct, x, y, static_cast<KtItem*>(m_pHoverObject)->GetCategory(),
                                m_aHoverValue[0], 0);
    case kHoverEventObject:
        return map.OrderPartyEx(kOrderAct, x, y + form, kKindEventObject, m_aHoverValue[0], 0);
    case kHoverChest:
        return map.OrderPartyEx(kOrderAct, x, y, kKindChest, 0, 0);
    case kHoverLinkPoint:
    case kHoverPowerGate: {
        const int kind = m_nHoverKind == kHoverLinkPoint ? kKindLinkPoint : kKindPowerGate;
        return map.OrderPartyEx(kOrderAct, x, y + form, kind, static_cast<KtLinkPoint*>(m_pHoverObject)->GetNumber(),
                                0);
    }
    default:
        break;
    }
    // Reached by every case that breaks instead of returning, and by empty ground: the party walks
    // to the cell pointed at, without the form's offset.
    map.OrderParty(kOrderMove, x, y, 0);
}
