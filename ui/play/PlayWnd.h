#pragma once
// The play window: the 448x448 view of the play screen in its three modes
// (1 map, 2 inventory and character, 3 world map). In map mode it turns the
// mouse into a rubber-band selection and into orders for the selected heroes,
// scrolls the view, finds what lies under the mouse for the info line and
// runs the hot-bar. Input handlers only record; Update acts, once per step.
#include <cstdint>

#include "engine/Display.h"
#include "engine/Window.h"
#include "ui/play/BackgroundLoader.h"
#include "ui/play/QuestPanel.h"

class KtHeroBase;
class KtItem;
class KtObject;

// What lies under the mouse in map mode.
enum HoverKind : int32_t {
    kHoverNothing = 0,
    kHoverEnemy = 1,
    kHoverHero = 4,
    kHoverItem = 5,
    kHoverLinkPoint = 6,
    kHoverChest = 7,
    kHoverEventObject = 10,
    kHoverPowerGate = 12,
    kHoverEye = 13,
};

// What the next Update takes from the mouse handlers.
enum PendingClick : int32_t { kClickNone = 0, kClickRelease = 1, kClickOrder = 2, kClickTileOrder = 3 };

// The inventory and character view (mode 2: the character window, the
// inventory bar and the held item), built by the panels that own them. The
// play window hands them its input, steps and drawing; with none registered
// that mode shows only its background and frame.
class KtPlayViews {
public:
    virtual ~KtPlayViews() = default;
    virtual void Reset() = 0;
    virtual void ShowCharacter(KtHeroBase* hero) = 0;

    // Mode 2, in the order the play window asks them.
    virtual int CharInfoLButtonDown(int x, int y) = 0;
    virtual KtItem* CharInfoPickItem(int x, int y) = 0;
    virtual int ItemListLButtonDown(int x, int y) = 0;
    virtual KtItem* ItemListPickItem(int x, int y) = 0;
    virtual void Hold(KtItem* item) = 0;
    virtual KtItem* HeldItem() const = 0;
    // The held item laid on the map by the hero; 1 when it left the hand.
    virtual int DropHeldItem(KtHeroBase* hero) = 0;
    virtual void PutBack() = 0;
    virtual void CharInfoLButtonUp(int x, int y) = 0;
    virtual void ItemListRButtonDown(int x, int y) = 0;
    virtual void MouseMoved(int x, int y) = 0;
    // 2 scrolls the inventory bar back, 1 forward.
    virtual void SetScrollRequest(int request) = 0;
    virtual void UpdateInventory() = 0;
    virtual void DrawInventoryView() = 0;
    // The item the info line names: the held one, else the one under the mouse.
    virtual KtItem* ItemUnderMouse() const = 0;
    // The held item's window, which the play screen puts into the window stack.
    virtual KtWindow* HeldItemWindow() = 0;
};
// Takes ownership; the play window uses it from its next call on.
void SetPlayViews(KtPlayViews* views);
KtPlayViews* GetPlayViews();

// Whether an event script runs.
int IsEventRunning();

class KtPlayWnd;
extern KtPlayWnd* g_pPlayWnd;

class KtPlayWnd : public KtWindow, public KtBackgroundLoader {
public:
    static constexpr uint8_t kLayer = 10;
    enum : uint8_t { kModeMap = kPlayModeMap, kModeInventory = kPlayModeInventory, kModeWorld = kPlayModeWorld, kRequestQuestList = 4 };
    // The mode of the play window, or the map while there is none.
    static int CurrentMode() { return g_pPlayWnd ? int(g_pPlayWnd->m_nMode) : int(kModeMap); }

    KtPlayWnd(int left, int top, int right, int bottom, int mapIndex);
    ~KtPlayWnd() override;

    void Reset() override;
    int OnLButtonDown(int x, int y) override;
    int OnLButtonUp(int x, int y) override;
    int OnRButtonDown(int x, int y) override;
    int OnMouseMove(int x, int y) override;
    int Update() override;
    void Draw() override;

    void ShowCharacter(KtHeroBase* hero);
    void ShowMessage(const char* text);
    // The minimap's right press: an order to a map tile.
    void RequestTileOrder(int tileX, int tileY);

    // The cheat console's effects on the selected living heroes of the
    // current map (or on the map itself); nothing without a current map.
    static void AddPartyStat(int n, int attribute);
    static void GivePartyItem(int itemNumber, int count);
    static void GivePartyMagic(int goodsRow, int levels);
    static void SetMapExplored(int reveal);
    static void AddPartyLevel(int n);

    char m_szMessage[60] = {};
    int32_t m_nMessageTimer = 0;
    KtHeroBase* m_pCharacter = nullptr;
    int32_t m_nPressX = 0, m_nPressY = 0;
    int32_t m_nMouseX = 0, m_nMouseY = 0;
    // The tile of a minimap order, kept apart from the mouse point that the
    // hover step reads.
    int32_t m_nOrderTileX = 0, m_nOrderTileY = 0;
    int32_t m_bDragging = 0;
    int32_t m_nPendingClick = kClickNone;
    uint8_t m_nMode = kModeMap;
    uint8_t m_nRequestMode = 0;
    int32_t m_bHotBarShown = 1;
    int32_t m_nHotBarSlot = 0;
    int32_t m_nHoverKind = kHoverNothing;
    int32_t m_nHoverForm = 0;
    int32_t m_aHoverValue[8] = {};
    const char* m_pszHoverName = nullptr;
    KtObject* m_pHoverObject = nullptr;
    int32_t m_nWorldX = 176, m_nWorldY = 76;
    int32_t m_nWorldVX = 0, m_nWorldVY = 0;
    int32_t m_bQuestListOpen = 0;
    KtQuestPanel m_QuestPanel;

private:
    void ApplyModeRequest();
    void ClearMessage();
    void UpdateMapMode();
    void RunHotBar();
    void ScrollView();
    void FindHover(int x, int y);
    void TakeClick(int x, int y);
    void SelectByBand();
    void OrderAt(int x, int y);
    void DrawMapMode();
    void DrawHotBarFrame(int animation);
    // The screen edge the pointer rests at on each axis (-1, 0, 1): x < 2 or
    // x > 637, y < 2 or y > 477; none while the pointer is outside the window.
    static void EdgeZone(int& dx, int& dy);
    // The world map (mode 3): arrow keys or the screen's edges scroll it.
    void UpdateWorldMap();
    void DrawWorldMap();
    void DrawInfoLine();
    void DrawItemInfo(const KtItem& item);
    void DrawTexts();
};


// The current map: SwitchMap changes it (loading its tiles) only when the
// index differs, SetCurrentMap always; GetCurrentMapIndex is 0 without one.
void SwitchMap(int mapIndex);
void SetCurrentMap(int mapIndex);
int GetCurrentMapIndex();
