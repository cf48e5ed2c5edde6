/*
 * Lets the player pick a network connection, enter its address and open it. KtConnectDlgProc::Init
 * readies g_NetSession and its lobby first, because the dialog fills its lists from that session
 * and builds addresses through it. Choosing a row shows the address controls of that row's
 * provider; the choose button turns them into a compound address and opens it. Success closes the
 * dialog and leads to the session list, while failure keeps it open for another try.
 */
#include <cstring>
#include <vector>

#include "engine/NetSession.h"
#include "engine/Shell.h"
#include "ui/lobby/Cp949Text.h"
#include "ui/lobby/LobbyDialogs.h"
#include "ui/lobby/LobbyTitle.h"
#include "world/characters/Characters.h"
#include "world/map/GameState.h"

namespace {

enum : int {
    kIdChoose = 1014,
    kIdCancel = 1013,
    kIdConnections = 1011,
    kIdInstruction = 1015,
    kIdIpLabel = 1016,
    kIdIpEdit = 1017,
    kIdModemLabel = 1019,
    kIdModems = 1018,
    kIdPhoneLabel = 1020,
    kIdPhoneEdit = 1021,
    kIdHint = 1025,
    kIdFailure = 1024,
};

// In bytes, without the terminating zero that TextElement adds, so an element holds at most 100
// bytes.
constexpr size_t kAddressTextLimit = 99;

// Dialog 105: the connection and its address.
class KtConnectDlg : public KtDialog {
public:
    KtConnectDlg() : KtDialog(kLobbyPicture) {
        AddLobbyTitle(*this);
        AddButton(kIdChoose, "선택", 40, 165, 50, 14);
        AddButton(kIdCancel, "취소", 230, 165, 50, 14);
        AddList(kIdConnections, 40, 75, 145, 76);
        AddStatic(kIdInstruction, "\n연결할 방법을 \n선택하세요", 195, 80, 85, 32);
        AddStatic(kIdIpLabel, "IP 주소", 195, 79, 70, 8);
        AddEdit(kIdIpEdit, 195, 89, 85, 12).SetLimit(kAddressTextLimit);
        AddStatic(kIdModemLabel, "모뎀 선택", 195, 80, 35, 8);
        AddCombo(kIdModems, 195, 90, 85, 66);
        AddStatic(kIdPhoneLabel, "상대방 전화 번호", 195, 110, 61, 8);
        AddEdit(kIdPhoneEdit, 195, 120, 85, 12).SetLimit(kAddressTextLimit);
        AddStatic(kIdHint, " 설정에 따라 오른쪽에 나타나는\n 항목들을  먼저 입력한 후\n 선택버튼을 누르세요", 100, 160, 120, 25);
        AddStatic(kIdFailure, "초기화 실패...\n설정 사항을 확인해 보세요", 104, 164, 100, 20);
        // The IP and modem controls occupy the same place, so they start hidden and
        // OnConnectionChosen shows one set at most.
        for (int id : {kIdInstruction, kIdIpLabel, kIdIpEdit, kIdModemLabel, kIdModems, kIdPhoneLabel, kIdPhoneEdit, kIdFailure})
            ShowItem(id, false);
    }

private:
    // ItemAs casts without a check, so these ids must keep the control types given them in the
    // constructor.
    KtListControl& Connections() { return ItemAs<KtListControl>(kIdConnections); }
    KtComboBox& Modems() { return ItemAs<KtComboBox>(kIdModems); }

    void OnInitDialog() override {
        Connections().SetItemHeight(20);
        // Row 0 is the blank row. The rest of the dialog relies on real connections starting at
        // row 1.
        Connections().AddString("");
        Modems().SetItemHeight(20);
        g_NetSession.FillConnectionList(&Connections().Rows(), 0);
        g_NetSession.FillModemList(&Modems().Rows());
        Modems().SetCurSel(0);
        // The first connection is chosen at once; the empty row stays for a
        // choice that failed.
        Connections().SetCurSel(Connections().Count() > 1 ? 1 : 0);
        // Brings the address controls and the choose button in line with the row just selected.
        OnConnectionChosen();
    }

    // Runs from Finish, while the list whose rows were handed to g_NetSession still exists.
    void OnDestroy() override { g_NetSession.ClearConnectionList(); }

    void OnCommand(int id, KtNotify code) override {
        if (id == kIdConnections && code == KtNotify::SelChange) return OnConnectionChosen();
        if (code != KtNotify::Clicked) return;
        if (id == kIdCancel) return EndDialog(KtDialog::kCancel);
        if (id != kIdChoose) return;
        if (BuildConnectionAddress()) return EndDialog(KtDialog::kOk);
        // Opening failed: the blank row is selected and choosing is disabled until a connection is
        // picked again. The failure text replaces the hint because the two overlap.
        Connections().SetCurSel(0);
        EnableItem(kIdChoose, false);
        ShowItem(kIdHint, false);
        ShowItem(kIdFailure, true);
    }

    // The address controls of the chosen connection's provider.
    void OnConnectionChosen() {
        ShowItem(kIdFailure, false);
        ShowItem(kIdHint, true);
        const int row = Connections().GetCurSel();
        bool inet = false, modem = false;
        if (row <= 0) {
            EnableItem(kIdChoose, false);
            ShowItem(kIdInstruction, true);
        } else {
            EnableItem(kIdChoose, true);
            ShowItem(kIdInstruction, false);
            // A provider other than TCP/IP or modem, or a row without data, leaves both flags
            // false and shows no address controls.
            if (const KtRowData* data = Connections().Rows().ItemData(row)) {
                inet = data->guid == platform::kNetProviderTcpIp;
                modem = data->guid == platform::kNetProviderModem;
            }
        }
        for (int id : {kIdIpLabel, kIdIpEdit}) ShowItem(id, inet);
        for (int id : {kIdModemLabel, kIdModems, kIdPhoneLabel, kIdPhoneEdit}) ShowItem(id, modem);
    }

    static KtAddressElement TextElement(const KtGuid& type, const std::string& text) {
        // The cut falls between whole characters: if a two-byte character follows 98 bytes, the
        // result is 98 bytes, not 99 with half a character.
        const std::string_view fits = Cp949Fit(text, kAddressTextLimit);
        KtAddressElement element{type, {fits.begin(), fits.end()}};
        element.data.push_back(0);
        return element;
    }

    // The compound address of the chosen connection, opened; 1 when all succeeded.
    int BuildConnectionAddress() {
        const KtRowData* data = Connections().Rows().ItemData(Connections().GetCurSel());
        if (!data) return 0;
        // The provider comes first, followed by the parts its kind of address needs; other
        // providers get this element alone.
        std::vector<KtAddressElement> elements{
            {platform::kNetAddressProvider, {data->guid.bytes.begin(), data->guid.bytes.end()}}};
        if (data->guid == platform::kNetProviderModem) {
            const std::string modem = Modems().SelectedText();
            // The modem element is left out when no modem is selected, but the phone number is
            // added even when empty.
            if (!modem.empty()) elements.push_back(TextElement(platform::kNetAddressModem, modem));
            elements.push_back(TextElement(platform::kNetAddressPhone, Item(kIdPhoneEdit)->Text()));
        } else if (data->guid == platform::kNetProviderTcpIp) {
            elements.push_back(TextElement(platform::kNetAddressInet, Item(kIdIpEdit)->Text()));
        }
        // The first call passes no buffer and only asks for the size, so DPERR_BUFFERTOOSMALL is
        // the expected answer and anything else is a failure. The second call fills a buffer of
        // that size.
        uint32_t size = 0;
        if (g_NetSession.CreateCompoundAddress(elements.data(), uint32_t(elements.size()), nullptr, size) !=
            DPERR_BUFFERTOOSMALL)
            return 0;
        std::vector<uint8_t> address(size, 0);
        if (g_NetSession.CreateCompoundAddress(elements.data(), uint32_t(elements.size()), address.data(), size) !=
            DP_OK)
            return 0;
        return g_NetSession.InitializeConnection(address, 0);
    }
};

}  // namespace

// The lobby created here is released by Leave.
int KtConnectDlgProc::Init() {
    g_NetSession.Recreate();
    g_NetSession.CreateLobby();
    g_bDialogMode = 1;
    return 1;
}

void KtConnectDlgProc::Leave() { g_NetSession.ReleaseLobby(); }

std::unique_ptr<KtDialog> KtConnectDlgProc::MakeDialog() { return std::make_unique<KtConnectDlg>(); }

// Cancelling goes back to the hero selection, which makes the hero anew.
int KtConnectDlgProc::OnDialogEnd(int result) {
    // The lobby is released on both paths before the next screen is entered.
    Leave();
    if (result == KtDialog::kOk) return SwitchProc(KtSessionDlgProc::kId);
    g_bActive = 1;
    // The hero is deleted only after the switch has succeeded; if it fails, g_pHero1 stays as it
    // was.
    if (!SwitchProc(kHeroSelectProc)) return 0;
    delete g_pHero1;
    g_pHero1 = nullptr;
    return 1;
}
