/*
 * Adds to the shared script interpreter the statements that only one kind of runner knows, through
 * RunOwnStatement, which sets handled to false for words it leaves to the base class. The
 * numbered-event runner asks the current procedure for one of two endings. The object runner reads
 * operands, then queues commands on its event object or changes it directly. It looks the object
 * up again through Object() before using it, because the object can leave its map while the script
 * is still running.
 */
#include "script/Runners.h"

#include <cstring>

#include "engine/Proc.h"
#include "engine/Sound.h"
#include "script/EventIndex.h"
#include "script/EventObject.h"
#include "world/characters/Characters.h"
#include "world/items/Item.h"
#include "world/level/Map.h"
#include "world/map/GameState.h"

namespace {
bool Is(const char* token, const char* word) { return std::strcmp(token, word) == 0; }
constexpr int kFirstUnderworldIndex = 26;
}  // namespace

// --- numbered events ------------------------------------------------------------

KtScript::Outcome KtEventScript::RunOwnStatement(const char* keyword, bool& handled) {
    const bool end1 = Is(keyword, "GO_END1"), end2 = Is(keyword, "GO_END2");
    handled = end1 || end2;
    if (!handled) return kPassOver;
    // Without a current procedure there is nobody to ask for the ending, and the script just ends.
    if (g_pCurProc) {
        if (end1) g_pCurProc->RequestEnd1();
        else g_pCurProc->RequestEnd2();
    }
    return kEnd;
}

// --- object events --------------------------------------------------------------

KtNpcScript::KtNpcScript(int event, int followUp, KtHeroBase* hero, KtEventObject* object)
    : KtScript(event, hero),
      m_nFollowUp(followUp),
      m_pObject(dynamic_cast<KtScriptedObject*>(object)),
      m_nObjectMap(object ? object->m_nMapIndex : -1) {}

// m_nEvent is the event running at this moment. After a Restart that is the follow-up, so the flag
// of the first event has to be cleared before Restart.
KtNpcScript::~KtNpcScript() {
    if (KtScriptedObject* object = Object()) object->SetFlowDone(m_nEvent, 0);
}

KtScriptedObject* KtNpcScript::Object() const {
    if (!m_pObject || m_nObjectMap < 0 || m_nObjectMap >= kMapCount || !g_apMaps[m_nObjectMap]) return nullptr;
    // The stored pointer is only compared with the list entries and never followed before it is
    // found, since the object it pointed to may be gone.
    for (KtMapObject* o = g_apMaps[m_nObjectMap]->m_EventObjects.Head(); o; o = o->ListNext())
        if (o == m_pObject) return m_pObject;
    return nullptr;
}

int KtNpcScript::Run() {
    KtScriptedObject* object = Object();
    // Checked on each call, so a script also ends in the middle of a wait when its object vanishes
    // or its hero dies.
    if (!object || object->IsVanishing() || !m_pHero || !m_pHero->IsAlive()) return 0;
    return KtScript::Run();
}

int KtNpcScript::OnMouseMove(int x, int y) {
    m_bUpHover = m_bDownHover = 0;
    // The base call sets m_nHovered, which the arrow test below reads, so it must come first.
    KtScript::OnMouseMove(x, y);
    if (m_nMode >= kModeBuyItem && m_nHovered >= 0 && m_nHovered == m_Shop.nTitleLine) {
        // The bounds are exclusive: x from 339 to 361 lights the up arrow, 371 to 393 the down
        // arrow.
        m_bUpHover = x > 338 && x < 362;
        m_bDownHover = x > 370 && x < 394;
    }
    return 0;
}

void KtNpcScript::Restart() {
    const int followUp = m_nFollowUp;
    // Cleared before the new event starts, so a follow-up that itself says GO_BASIC_EVENT finds
    // none left and ends.
    m_nFollowUp = 0;
    Reset(followUp);
}

void KtNpcScript::OnMoneyGift(KtItem& money) {
    PlayItemSound(money.GetCategory(), money.GetKind(), money.GetEquipClass());
}

int KtNpcScript::ReadMap(int& mapIndex) {
    if (!ReadToken()) return 0;
    if (Is(m_szToken, "CURMAP")) {
        mapIndex = m_pHero ? m_pHero->m_nMapIndex : -1;
        return 1;
    }
    const int n = TokenToInt(m_szToken);
    // Map numbers count from 1 in either world, but the underworld maps lie behind the surface
    // ones: number 3 is index 2 on the surface and 3 + 26 - 1 = 28 below.
    mapIndex = g_bSurfaceWorld ? n - 1 : n + kFirstUnderworldIndex - 1;
    return 1;
}

// Reads the operands after the map (x y, then operands - 2 more) and queues the
// command on the object, replacing one it has not carried out yet.
KtScript::Outcome KtNpcScript::Queue(int command, int operands) {
    EventCommandFields c;
    c.nCommand = command;
    if (!ReadMap(c.nMap)) return kEnd;
    // Sized for the longest command; a caller that passes more than 5 operands would write past
    // it.
    int32_t v[5] = {};
    for (int i = 0; i < operands; ++i)
        if (!ReadNumber(v[i])) return kEnd;
    switch (command) {
    case kCommandPetrify: c.nX = v[0]; break;
    case kCommandDropItem:
        c.nX = v[0], c.nY = v[1], c.nValue = v[2];
        break;
    case kCommandSpawnEnemy:
        // Script numbers for the enemy start at 1 and the queued value at 0, so 4 is queued as 3.
        c.nX = v[0], c.nY = v[1], c.nValue = v[2] - 1, c.nLevel = v[3], c.nExtra = v[4];
        break;
    case kCommandNewObject:
        c.nX = v[0], c.nY = v[1], c.nValue = v[2], c.nLevel = v[3], c.nExtra = v[4];
        // An event the index does not hold would start nothing anyway.
        if (c.nExtra != 0 && !LoadedEvent(c.nExtra)) return kPassOver;
        break;
    default: break;
    }
    if (KtScriptedObject* object = Object()) object->QueueCommand(c);
    return kPassOver;
}

KtScript::Outcome KtNpcScript::RemoveObject() {
    if (!ReadToken()) return kEnd;
    if (Is(m_szToken, "THIS")) {
        if (KtScriptedObject* object = Object()) object->Vanish();
        // A script that removes its own object has nothing left to act on and ends, while removing
        // another object lets it go on.
        return kEnd;
    }
    const int n = TokenToInt(m_szToken);
    const int mapIndex = Is(m_szToken, "CURMAP") ? (m_pHero ? m_pHero->m_nMapIndex : -1)
                         : g_bSurfaceWorld           ? n - 1
                                                     : n + kFirstUnderworldIndex - 1;
    int32_t number;
    if (!ReadNumber(number)) return kEnd;
    // A map index outside the world ends the script, but a valid one whose map is not loaded only
    // skips the statement.
    if (mapIndex < 0 || mapIndex >= kMapCount) return kEnd;
    if (!g_apMaps[mapIndex]) return kPassOver;
    if (auto* other = dynamic_cast<KtScriptedObject*>(g_apMaps[mapIndex]->FindEventObject(number))) other->Vanish();
    return kPassOver;
}

KtScript::Outcome KtNpcScript::Change() {
    int32_t event;
    if (!ReadNumber(event)) return kEnd;
    KtScriptedObject* object = Object();
    const EventIndexRecord* running = LoadedEvent(m_nEvent);
    if (!object || !running) return kPassOver;
    const EventIndexRecord* entry = LoadedEvent(event);
    // Event 0 is accepted without a lookup. Any other must be in the index and have the type of
    // the running event, because that type decides below which of the two events of the object is
    // replaced.
    if (event != 0 && (!entry || entry->nType != running->nType)) return kPassOver;
    if (running->nType == EVENT_FLOW) object->SetFlowEvent(event);
    else object->SetBasicEvent(event);
    return kPassOver;
}

KtScript::Outcome KtNpcScript::RunOwnStatement(const char* k, bool& handled) {
    handled = true;
    if (Is(k, "GO_BASIC_EVENT")) {
        if (m_nFollowUp < 1 || !LoadedEvent(m_nFollowUp)) return kEnd;
        if (KtScriptedObject* object = Object()) object->SetFlowDone(m_nEvent, 0);
        Restart();
        // The loop passes over to the next '@': the follow-up's first
        // statement, standing right behind its header, is not run.
        return kPassOver;
    }
    if (Is(k, "UNSEAL")) return Queue(kCommandUnseal, 0);
    if (Is(k, "STONE")) return Queue(kCommandPetrify, 1);
    if (Is(k, "LOCATE_ITEM")) return Queue(kCommandDropItem, 3);
    if (Is(k, "LOCATE_ENEMY")) return Queue(kCommandSpawnEnemy, 5);
    if (Is(k, "NEW_OBJECT")) return Queue(kCommandNewObject, 5);
    if (Is(k, "REMOVE_OBJECT")) return RemoveObject();
    if (Is(k, "CHANGE")) return Change();
    if (Is(k, "CHANGE_GOS")) {
        int32_t picture;
        if (!ReadNumber(picture)) return kEnd;
        if (KtScriptedObject* object = Object()) object->SetPicture(picture - 1);
        return kPassOver;
    }
    handled = false;
    return kPassOver;
}

void KtNpcScript::TakeShopArrowFrames(int& up, int& down) {
    // A press wins over hovering: up gives frames 0 to 2 and down 3 to 5. Taking the frames clears
    // the presses, so a pressed arrow shows for one call only.
    up = m_bUpPressed ? 2 : m_bUpHover ? 1 : 0;
    down = m_bDownPressed ? 5 : m_bDownHover ? 4 : 3;
    m_bUpPressed = m_bDownPressed = 0;
}
