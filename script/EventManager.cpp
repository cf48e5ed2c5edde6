/*
 * Runs at most one event script at a time. StartEvent and StartObjectEvent check the request,
 * raise g_bModalBusy and create the runner; Update steps it until Run returns 0, then deletes it
 * and lowers the flag. Drawing and mouse input are handed on to the runner while there is one. The
 * current event number and the runner are set and ended together, with -1 standing for no event.
 */
#include "script/EventManager.h"

#include "engine/Shell.h"
#include "platform/Reports.h"
#include "script/EventIndex.h"
#include "script/EventObject.h"
#include "script/Runners.h"
#include "world/level/Map.h"
#include "world/map/GameState.h"

KtEventManager* g_pEventManager = nullptr;

KtEventManager::KtEventManager() {
    m_nLeft = 0;
    m_nTop = 0;
    m_nRight = 640;
    m_nBottom = 480;
    m_nLayer = kEventManagerLayer;
}

KtEventManager::~KtEventManager() {
    // Deleted here so that the runner is gone before the text is unmapped; the member's own
    // destruction would come only after this body.
    m_pRunner.reset();
    ClearEventIndex();
}

void KtEventManager::EndRunner() {
    m_pRunner.reset();
    SetCurrentEvent(-1);
}

void KtEventManager::SetCurrentEvent(int event) {
    m_nCurrentEvent = event;
    platform::ReportFact(platform::Fact::Event, event < 0 ? 0 : event);
}

void KtEventManager::Clear() {
    EndRunner();
    ClearEventIndex();
}

int KtEventManager::LoadIndex(std::string_view path) {
    Clear();
    return LoadEventIndex(path);
}

int KtEventManager::StartEvent(int event) {
    if (g_bMultiPlay) return 0;
    // Checked before EndRunner, so a refused request leaves the running event untouched.
    if (!LoadedEvent(event) || !g_pHero1) return 0;
    EndRunner();
    g_bModalBusy = 0;
    if (KtEventScreen* screen = g_EventScreen.Get()) {
        screen->CloseQuestList();
        if (g_bInputCaptured) screen->CloseChatLine();
    }
    g_bModalBusy = 1;
    SetCurrentEvent(event);
    m_pRunner = std::make_unique<KtEventScript>(event, g_pHero1);
    return 1;
}

int KtEventManager::StartObjectEvent(KtHeroBase* hero, KtEventObject* object) {
    if (m_nCurrentEvent != -1 || g_bModalBusy || !hero || !object) return 0;
    int flow = 0, basic = 0;
    object->GetEvents(flow, basic);
    if (flow >= 1 && LoadedEvent(flow)) {
        g_bModalBusy = 1;
        // The FLOW event counts as done from its start, not its end, so the object's next
        // GetEvents reports 0 for it.
        if (auto* scripted = dynamic_cast<KtScriptedObject*>(object)) scripted->SetFlowDone(flow, 1);
        SetCurrentEvent(flow);
        m_pRunner = std::make_unique<KtNpcScript>(flow, basic, hero, object);
        return 1;
    }
    // Also reached when the object names a FLOW event that the index does not hold.
    if (basic >= 1 && LoadedEvent(basic)) {
        g_bModalBusy = 1;
        SetCurrentEvent(basic);
        m_pRunner = std::make_unique<KtNpcScript>(basic, 0, hero, object);
        return 1;
    }
    return 0;
}

void KtEventManager::AttachDayEvents(int day) {
    for (int i = 0; i < kEventCount; ++i) {
        const EventIndexRecord* entry = LoadedEvent(i);
        // The map index is bounded before it is used on g_apMaps, where a null entry is passed
        // over.
        if (!entry || entry->nDayKey != int16_t(day) || entry->nMap >= kMapCount || !g_apMaps[entry->nMap]) continue;
        auto* object = dynamic_cast<KtScriptedObject*>(g_apMaps[entry->nMap]->FindEventObject(entry->nObject));
        if (!object) continue;
        if (entry->nType == EVENT_FLOW) object->SetFlowEvent(i);
        else object->SetBasicEvent(i);
    }
}

int KtEventManager::Update() {
    if (m_pRunner && !m_pRunner->Run()) {
        // EndRunner leaves g_bModalBusy alone, so the flag is lowered separately.
        EndRunner();
        g_bModalBusy = 0;
    }
    return 1;
}

void KtEventManager::Draw() {
    if (m_pRunner) m_pRunner->Draw();
}

int KtEventManager::OnLButtonDown(int x, int y) { return m_pRunner ? (m_pRunner->OnLButtonDown(x, y), 1) : 0; }
int KtEventManager::OnLButtonUp(int x, int y) { return m_pRunner ? (m_pRunner->OnLButtonUp(x, y), 1) : 0; }
int KtEventManager::OnRButtonDown(int x, int y) { return m_pRunner ? (m_pRunner->OnRButtonDown(x, y), 1) : 0; }
int KtEventManager::OnRButtonUp(int x, int y) { return m_pRunner ? (m_pRunner->OnRButtonUp(x, y), 1) : 0; }

// Unlike the button methods, this returns 0 even when a runner received the move.
int KtEventManager::OnMouseMove(int x, int y) {
    if (m_pRunner) m_pRunner->OnMouseMove(x, y);
    return 0;
}

void RegisterEventScripts() {
    static KtEventManager s_Manager;
    g_pEventManager = &s_Manager;
}
