#include <optional>

#include "engine/NetSession.h"
#include "engine/Shell.h"
#include "platform/Cp949.h"
#include "platform/Reports.h"
#include "ui/lobby/LobbyDialogs.h"
#include "ui/lobby/LobbyTitle.h"
#include "world/map/GameState.h"

namespace {

enum : int {
    kIdJoin = 1001,
    kIdCancel = 1013,
    kIdSessions = 1023,
    kIdShowSessions = 1015,
    kIdNewSession = 1004,
    kIdStatus = 1026,
};

constexpr int kRefreshTimer = 1;
constexpr uint32_t kRefreshMs = 1000;

// The status line after a listing, by its result and the rooms it found.
struct ListingStatus {
    int state;
    const char* text;
    bool stopsRefresh;
};

// The status line after a join that failed; a later listing replaces it.
constexpr const char* kJoinRefusedText = "방에 들어갈 수 없습니다";
constexpr int kJoinRefusedState = 6;

ListingStatus StatusOf(HRESULT result, int rooms) {
    switch (result) {
    case DP_OK: return rooms > 0 ? ListingStatus{1, "개설된 방 찾기...", false} : ListingStatus{5, "찾은 방이 없습니다", false};
    case DPERR_CONNECTING: return {2, "연결 중...", false};
    case DPERR_NOCONNECTION: return {3, "연결 실패...\n취소버튼을 누른 후\n재설정 하세요", true};
    default: return {4, "연결 불가능!\n취소버튼을 누른 후\n재설정 하세요", true};
    }
}

// Some row of the session list names a session.
bool HasSessionRow(const KtListBox& rows) {
    for (int r = 0; r < rows.Count(); ++r)
        if (rows.ItemData(r)) return true;
    return false;
}

// Dialog 106: the sessions on the connection, refreshed every second once
// "방 보기" is pressed. The selection follows its session, not its row,
// through every refresh, and "들어 가기" joins the session selected at the
// click.
class KtSessionDlg : public KtDialog {
public:
    explicit KtSessionDlg(int32_t& newSessionRequest)
        : KtDialog(kLobbyPicture), m_bNewSessionRequest(newSessionRequest) {
        AddLobbyTitle(*this);
        AddButton(kIdJoin, "들어 가기", 165, 175, 55, 14);
        AddButton(kIdCancel, "취소", 230, 175, 50, 14);
        AddList(kIdSessions, 40, 75, 145, 90);
        AddButton(kIdShowSessions, "방 보기", 40, 175, 50, 14);
        AddButton(kIdNewSession, "새로 방 만들기", 100, 175, 60, 14);
        AddStatic(-1, " 방 보기 버튼을\n 누르시면\n 들어갈 수 있는\n 방들이 나옵니다", 195, 80, 80, 50);
        AddStatic(kIdStatus, "", 195, 140, 85, 25);
    }

private:
    KtListControl& Sessions() { return ItemAs<KtListControl>(kIdSessions); }

    void OnInitDialog() override {
        KillTimer(kRefreshTimer);
        Sessions().SetItemHeight(20);
        EnableItem(kIdJoin, false);
        EnableItem(kIdShowSessions, true);
        Item(kIdStatus)->SetText(" ");
        m_nStatus = 0;
        platform::ReportFact(platform::Fact::Sessions, 0);
    }

    void OnDestroy() override {
        g_NetSession.ClearSessionList();
        KillTimer(kRefreshTimer);
    }

    void OnCommand(int id, KtNotify code) override {
        if (code != KtNotify::Clicked) return;
        switch (id) {
        case kIdShowSessions:
            if (!HasTimer(kRefreshTimer)) SetTimer(kRefreshTimer, kRefreshMs);
            return;
        case kIdJoin: return Join();
        case kIdNewSession:
            KillTimer(kRefreshTimer);
            m_bNewSessionRequest = 1;
            return EndDialog(KtDialog::kOk);
        case kIdCancel:
            g_NetSession.CloseAndRelease();
            return EndDialog(KtDialog::kCancel);
        default: return;
        }
    }

    void OnTimer(int id) override {
        if (id != kRefreshTimer || m_bRefreshing) return;
        m_bRefreshing = true;
        Refresh();
        m_bRefreshing = false;
    }

    void Refresh() {
        KtListControl& list = Sessions();
        std::optional<KtGuid> kept;
        if (const KtRowData* data = list.Rows().ItemData(list.GetCurSel())) kept = data->guid;
        const HRESULT result = g_NetSession.FillSessionList(
            &list.Rows(), DPENUMSESSIONS_AVAILABLE | DPENUMSESSIONS_ASYNC | DPENUMSESSIONS_RETURNSTATUS);
        list.SetCurSel(SessionRowAfterRefresh(list.Rows(), kept));
        // A room that filled or closed leaves the list: with the last one gone
        // there is nothing to join.
        EnableItem(kIdJoin, HasSessionRow(list.Rows()));
        platform::ReportFact(platform::Fact::Sessions, list.Count());

        const ListingStatus status = StatusOf(result, list.Count());
        if (status.state != m_nStatus) Item(kIdStatus)->SetText(platform::Utf8ToCp949(status.text));
        m_nStatus = status.state;
        if (status.stopsRefresh) {
            KillTimer(kRefreshTimer);
            EnableItem(kIdShowSessions, false);
        }
    }

    // Joined here rather than on the start screen: a room that filled or
    // closed since it was listed leaves the player on this list, told so.
    // The listing goes on (restarted, so the reason shows for a whole
    // second): the room that refused drops out and "들어 가기" follows.
    void Join() {
        m_bNewSessionRequest = 0;
        const KtRowData* data = Sessions().Rows().ItemData(Sessions().GetCurSel());
        if (data) g_NetSession.SetSelectedSession(&data->guid);
        if (!data || !g_NetSession.JoinSelectedSession()) {
            Item(kIdStatus)->SetText(platform::Utf8ToCp949(kJoinRefusedText));
            m_nStatus = kJoinRefusedState;
            SetTimer(kRefreshTimer, kRefreshMs);
            return;
        }
        KillTimer(kRefreshTimer);
        g_bSurfaceWorld = data->world == 0 ? 1 : 0;
        g_bHost = 0;
        g_bMultiPlay = 1;
        EndDialog(KtDialog::kOk);
    }

    int32_t& m_bNewSessionRequest;
    int m_nStatus = 0;
    bool m_bRefreshing = false;
};

}  // namespace

int SessionRowAfterRefresh(const KtListBox& rows, const std::optional<KtGuid>& kept) {
    for (int r = 0; kept && r < rows.Count(); ++r) {
        const KtRowData* data = rows.ItemData(r);
        if (data && data->guid == *kept) return r;
    }
    return rows.Count() > 0 ? 0 : -1;
}

int KtSessionDlgProc::Init() {
    g_bDialogMode = 1;
    return 1;
}

std::unique_ptr<KtDialog> KtSessionDlgProc::MakeDialog() {
    return std::make_unique<KtSessionDlg>(m_bNewSessionRequest);
}

int KtSessionDlgProc::OnDialogEnd(int result) {
    if (result != KtDialog::kOk) return SwitchProc(KtConnectDlgProc::kId);
    if (m_bNewSessionRequest) return SwitchProc(KtNewSessionDlgProc::kId);
    g_bActive = 1;
    return SwitchProc(g_bSurfaceWorld ? kSurfaceStartProc : kUnderStartProc);
}
