#pragma once
// A modal dialog of the game's own: its controls over a picture that fills
// the game window, the keyboard focus, timers on the platform's tick, and the
// dialog procedure as virtual calls (start, command, timer, end). While it
// runs, the window procedure hands it all input (g_pModalDialog).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Dib.h"
#include "engine/Proc.h"
#include "engine/Shell.h"
#include "ui/lobby/Widgets.h"

class KtDialog : public KtModalInput, public KtDialogOwner {
public:
    enum Result : int { kRunning = -1, kCancel = 0, kOk = 1 };

    explicit KtDialog(std::string picture) : m_picture(std::move(picture)) {}
    ~KtDialog() override;

    // What a dialog resource lays out, in dialog units.
    KtStatic& AddStatic(int id, const char* utf8, int x, int y, int w, int h);
    KtPushButton& AddButton(int id, const char* utf8, int x, int y, int w, int h);
    KtRadioButton& AddRadio(int id, const char* utf8, int x, int y, int w, int h, bool firstOfGroup);
    KtEdit& AddEdit(int id, int x, int y, int w, int h);
    KtListControl& AddList(int id, int x, int y, int w, int h);
    KtComboBox& AddCombo(int id, int x, int y, int w, int h);

    KtDialogControl* Item(int id);
    template <typename T>
    T& ItemAs(int id) {
        return *static_cast<T*>(Item(id));
    }
    void ShowItem(int id, bool show);
    void EnableItem(int id, bool enable);
    // The focused control, or null.
    KtDialogControl* Focus() const { return m_pFocus; }

    // Starts or restarts timer id; OnTimer(id) runs each interval of ticks.
    void SetTimer(int id, uint32_t intervalMs);
    void KillTimer(int id);
    bool HasTimer(int id) const { return m_timers.count(id) != 0; }

    void EndDialog(int result);
    int Result() const { return m_nResult; }
    bool Ended() const { return m_nResult != kRunning; }

    // The dialog's run, driven by its screen: Start once (picture, system
    // cursor, OnInitDialog), then each frame Pump and Paint, then Finish.
    void Start();
    void Pump(uint32_t now);
    void Paint(platform::Surface& target);
    void Finish();

    void OnInput(const platform::Message& msg) override;
    void Notify(int id, KtNotify code) override { OnCommand(id, code); }
    void CheckRadio(KtRadioButton& button) override;

protected:
    virtual void OnInitDialog() {}
    virtual void OnCommand(int id, KtNotify code) {}
    virtual void OnTimer(int id) {}
    virtual void OnDestroy() {}

private:
    template <typename T, typename... Args>
    T& Add(Args&&... args);
    void SetFocus(KtDialogControl* control);
    KtDialogControl* ControlAt(int x, int y);

    std::string m_picture;
    KtDib m_dib;
    std::vector<std::unique_ptr<KtDialogControl>> m_controls;
    KtDialogControl* m_pFocus = nullptr;
    KtDialogControl* m_pCapture = nullptr;  // pressed on, gets the release
    struct Timer {
        uint32_t interval;
        uint32_t last;
    };
    std::map<int, Timer> m_timers;
    uint32_t m_nNow = 0;
    int m_nResult = kRunning;
    bool m_bStarted = false;
};

// A screen that runs one dialog: Frame starts the dialog on its first pass,
// then pumps, paints and presents it each pass, and once it has ended hands
// its result to OnDialogEnd, whose value Frame returns.
class KtDialogProc : public KtProc {
public:
    ~KtDialogProc() override;
    void Leave() override {}
    int Frame() override;

    // The dialog of the current run, or null between runs.
    KtDialog* Dialog() const { return m_pDialog.get(); }

protected:
    virtual std::unique_ptr<KtDialog> MakeDialog() = 0;
    virtual int OnDialogEnd(int result) = 0;

private:
    void CloseDialog();

    std::unique_ptr<KtDialog> m_pDialog;
};
