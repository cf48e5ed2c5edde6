#pragma once
// The lobby: three dialog screens between the multiplayer hero selection and
// the start of a network game. Screen 10 chooses and opens a connection,
// screen 11 lists the sessions found on it and joins one, screen 12 sets up a
// new session. Their results set g_bMultiPlay, g_bHost, g_bSurfaceWorld and
// the session parameters of g_NetSession, which the start screens act on.
#include <memory>
#include <optional>

#include "engine/DirectPlay.h"
#include "engine/ListBox.h"
#include "ui/lobby/Dialog.h"

class KtHeroBase;

class KtConnectDlgProc : public KtDialogProc {
public:
    static constexpr int kId = 10;
    int Init() override;
    void Leave() override;

protected:
    std::unique_ptr<KtDialog> MakeDialog() override;
    int OnDialogEnd(int result) override;
};

class KtSessionDlgProc : public KtDialogProc {
public:
    static constexpr int kId = 11;
    int Init() override;

protected:
    std::unique_ptr<KtDialog> MakeDialog() override;
    int OnDialogEnd(int result) override;

private:
    int32_t m_bNewSessionRequest = 0;  // set by "new session", read when the dialog ends
};

class KtNewSessionDlgProc : public KtDialogProc {
public:
    static constexpr int kId = 12;
    int Init() override;
    void Leave() override;

protected:
    std::unique_ptr<KtDialog> MakeDialog() override;
    int OnDialogEnd(int result) override;
};

// The session list's row to select after a refresh: the kept session's row,
// else row 0 when there are rows, else -1 (none). Rows without a session id
// are passed over.
int SessionRowAfterRefresh(const KtListBox& rows, const std::optional<KtGuid>& kept);

// Screens the lobby leads to.
inline constexpr int kHeroSelectProc = 4;
inline constexpr int kSurfaceStartProc = 6;
inline constexpr int kUnderStartProc = 7;
