#pragma once
// The event manager: the play screen's top window (layer 16). It owns the
// event index and the mapped script text of the current world and at most one
// running runner; it starts numbered events and the events of event objects,
// steps the runner once per game step, lets it draw over everything and gives
// it every mouse press while it runs (g_bModalBusy is set meanwhile).
//
// The operations other subsystems call are virtual, so that the world and the
// play window reach them through g_pEventManager without linking the scripts.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/Seam.h"
#include "engine/Window.h"
#include "script/Script.h"

class KtEventObject;
class KtHeroBase;

constexpr uint8_t kEventManagerLayer = 16;

// What starting an event asks of the play screen above the scripts: an open
// quest list and a chat line being typed close. Given once at start-up
// (app/GameSeams.cpp).
class KtEventScreen {
public:
    virtual ~KtEventScreen() = default;
    virtual void CloseQuestList() = 0;
    virtual void CloseChatLine() = 0;
};
inline KtSeam<KtEventScreen> g_EventScreen;

class KtEventManager : public KtWindow {
public:
    KtEventManager();
    // Unmaps the script text.
    ~KtEventManager() override;

    // Clears, then maps the world's file and reads its index: 1 or 0.
    virtual int LoadIndex(std::string_view path);
    // Empties the index, unmaps the text and deletes the runner (g_bModalBusy
    // is left alone).
    virtual void Clear();
    // A numbered event on the first hero, ending a running one first; 0 in a
    // network game and for an event the index does not hold.
    virtual int StartEvent(int event);
    // The FLOW event of the object (with its BASIC event as the follow-up), else
    // its BASIC event; 0 while an event runs or nothing could start.
    virtual int StartObjectEvent(KtHeroBase* hero, KtEventObject* object);
    virtual int IsRunning() const { return m_nCurrentEvent != -1; }
    // Gives each event whose day key is the day to its object on its map.
    virtual void AttachDayEvents(int day);

    int Update() override;
    void Draw() override;
    int OnLButtonDown(int x, int y) override;
    int OnLButtonUp(int x, int y) override;
    int OnRButtonDown(int x, int y) override;
    int OnRButtonUp(int x, int y) override;
    int OnMouseMove(int x, int y) override;

    KtScript* Runner() const { return m_pRunner.get(); }
    int CurrentEvent() const { return m_nCurrentEvent; }

private:
    void EndRunner();
    // Also reported, for a replay to wait on (0 for none).
    void SetCurrentEvent(int event);

    int32_t m_nCurrentEvent = -1;
    std::unique_ptr<KtScript> m_pRunner;
};

// The play screen's event manager (null before start-up registers it).
extern KtEventManager* g_pEventManager;

// Makes the play screen's event manager (once; start-up calls it).
void RegisterEventScripts();
