#pragma once
// The two runners: KtEventScript runs a numbered event on the first hero (a
// monster's death); KtNpcScript runs the events of an event object that a
// hero talks to, with the statements that change the object and its maps.
#include "script/Script.h"

class KtEventObject;
class KtScriptedObject;

class KtEventScript : public KtScript {
public:
    KtEventScript(int event, KtHeroBase* hero) : KtScript(event, hero) {}

protected:
    Outcome RunOwnStatement(const char* keyword, bool& handled) override;
};

class KtNpcScript : public KtScript {
public:
    KtNpcScript(int event, int followUp, KtHeroBase* hero, KtEventObject* object);
    // Clears the done flag of the FLOW event it runs, so it can start again.
    ~KtNpcScript() override;

    int Run() override;
    // Also lights the scroll arrows of a shop's title row.
    int OnMouseMove(int x, int y) override;
    bool LightsShopArrows() const override { return true; }
    void PressShopArrow(bool up) override { (up ? m_bUpPressed : m_bDownPressed) = 1; }
    void TakeShopArrowFrames(int& up, int& down) override;
    // The follow-up step of GO_BASIC_EVENT.
    void Restart();
    // The object while it is still on its map, else null.
    KtScriptedObject* Object() const;

    int32_t m_nFollowUp = 0;
    int32_t m_bDownHover = 0, m_bUpHover = 0, m_bUpPressed = 0, m_bDownPressed = 0;

protected:
    Outcome RunOwnStatement(const char* keyword, bool& handled) override;
    void OnMoneyGift(KtItem& money) override;

private:
    // CURMAP or a map number of the current world; the map index, or -1 when
    // the token is missing (the index may still lie outside the world).
    int ReadMap(int& mapIndex);
    Outcome Queue(int command, int operands);
    Outcome RemoveObject();
    Outcome Change();

    KtScriptedObject* m_pObject;  // not owned; checked against its map's list
    int32_t m_nObjectMap;
};
