// The transport as the game calls it, over the real service on 127.0.0.1. The
// host runs on a thread of its own, as another machine would, because joining
// waits for the host's answer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/NetSession.h"
#include "tests/support/NetTestPort.h"

namespace {

using namespace std::chrono_literals;

// Asks twice, as the call expects: without a buffer it fails with DPERR_BUFFERTOOSMALL but sets
// the size, and the second call fills a buffer of that size. A null host leaves the address
// element out, while an empty string still adds one holding just the terminator.
std::vector<uint8_t> CompoundAddress(KtNetSession& session, const KtGuid& provider, const char* host) {
    std::vector<KtAddressElement> elements{{platform::kNetAddressProvider, {provider.bytes.begin(), provider.bytes.end()}}};
    if (host) elements.push_back({platform::kNetAddressInet, std::vector<uint8_t>(host, host + strlen(host) + 1)});
    uint32_t size = 0;
    EXPECT_EQ(session.CreateCompoundAddress(elements.data(), uint32_t(elements.size()), nullptr, size),
              DPERR_BUFFERTOOSMALL);
    std::vector<uint8_t> address(size);
    EXPECT_EQ(session.CreateCompoundAddress(elements.data(), uint32_t(elements.size()), address.data(), size), DP_OK);
    return address;
}

// Holds its own copy of the bytes, since the host reuses one receive buffer for all messages.
struct Received {
    DPID from, to;
    std::vector<uint8_t> bytes;
};

// The hosting machine: creates the session and its player, then drains its
// queue until told to stop.
class HostMachine {
public:
    HostMachine() : thread_([this] { Run(); }) {}
    // The loop in Run sees stop_ between messages, and the join lets it close its session before
    // the members it uses are destroyed.
    ~HostMachine() {
        stop_ = true;
        thread_.join();
    }
    // Polls for about five seconds. ready_ says that the set-up has ended, created_ whether the
    // session and player came about, so a failed set-up returns false without using up the wait.
    bool WaitReady() {
        for (int i = 0; i < 5000 && !ready_; ++i) std::this_thread::sleep_for(1ms);
        return ready_ && created_;
    }
    // The predicate runs under the lock, again and again until it returns true, so it should only
    // look at the list. Messages are only ever added, so an index once present stays valid for
    // later waits.
    bool WaitFor(const std::function<bool(const std::vector<Received>&)>& done) {
        for (int i = 0; i < 5000; ++i) {
            {
                std::lock_guard lock(mutex_);
                if (done(received_)) return true;
            }
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }
    std::atomic<DPID> id{0};
    std::atomic<int> smallBufferAnswer{0};

private:
    void Run() {
        KtNetSession session;
        session.Create(&kOmbrelApplication);
        session.CreateLobby();
        session.InitializeConnection(CompoundAddress(session, platform::kNetProviderTcpIp, ""), 0);
        // The literal is 8 bytes long: four letters, three written zeros and the terminator.
        session.SetNewSessionInfo("room\0\0\0", 8, 4, 1);
        DPID me = 0;
        const KtPlayerName name{"host", ""};
        created_ = session.CreateStoredSession() && session.CreatePlayer(me, &name, nullptr, 0, 0);
        // Stored before ready_ is set, so a test that has seen WaitReady succeed can read the
        // host's id.
        id = me;
        ready_ = true;
        std::vector<uint8_t> buffer;
        while (!stop_) {
            DPID from = 0, to = 0;
            uint32_t size = uint32_t(buffer.size());
            HRESULT result = session.Receive(from, to, DPRECEIVE_ALL, buffer.data(), size);
            // The message stays queued when the buffer is too small, so growing the buffer and
            // asking again fetches the same one. The buffer starts empty, which makes the first
            // message take this path, and its needed size is kept for the test.
            if (result == DPERR_BUFFERTOOSMALL) {
                if (buffer.empty()) smallBufferAnswer = int(size);
                buffer.resize(size);
                continue;
            }
            if (result != DP_OK) {
                std::this_thread::sleep_for(1ms);
                continue;
            }
            std::lock_guard lock(mutex_);
            // The buffer never shrinks and may be longer than this message, so only the first size
            // bytes are copied.
            received_.push_back({from, to, {buffer.begin(), buffer.begin() + size}});
        }
        session.Close();
    }

    std::atomic<bool> stop_{false}, ready_{false}, created_{false};
    std::mutex mutex_;
    std::vector<Received> received_;
    // Declared last so that it starts last: Run uses the flags, the mutex and the list at once,
    // and they must already be constructed.
    std::thread thread_;
};

TEST(DirectPlay, ConnectionsAndModemsAsTheLobbyListsThem) {
    KtNetSession session;
    ASSERT_EQ(session.Create(&kOmbrelApplication), 1);
    KtListBox connections, modems;
    connections.AddString("");  // the dialog's own empty first row
    session.FillConnectionList(&connections, DPCONNECTION_DIRECTPLAY);
    ASSERT_EQ(connections.Count(), 3);
    EXPECT_EQ(connections.Text(1), "TCP/IP");
    EXPECT_EQ(connections.ItemData(1)->guid, platform::kNetProviderTcpIp);
    EXPECT_EQ(connections.Text(2), "Modem");
    EXPECT_EQ(connections.ItemData(2)->guid, platform::kNetProviderModem);
    EXPECT_EQ(connections.ItemData(0), nullptr);
    session.ClearConnectionList();
    // Clearing empties the whole list box, the dialog's own row included.
    EXPECT_EQ(connections.Count(), 0);

    uint32_t size = 0;
    EXPECT_EQ(session.CreateCompoundAddress(nullptr, 0, nullptr, size), DPERR_INVALIDOBJECT);  // no lobby yet
    ASSERT_TRUE(session.CreateLobby());
    session.FillModemList(&modems);
    EXPECT_EQ(modems.Count(), 0);
    // The address itself can be built, but connecting over the modem provider fails.
    EXPECT_EQ(session.InitializeConnection(CompoundAddress(session, platform::kNetProviderModem, nullptr), 0), 0);
}

TEST(DirectPlay, JoinPlayersBatchAndLeaveThroughTheGameCalls) {
    // Set before the host thread starts, so that both ends use the same port.
    UseFreeServicePort(11);
    HostMachine host;
    ASSERT_TRUE(host.WaitReady());

    KtNetSession session;
    ASSERT_EQ(session.Create(&kOmbrelApplication), 1);
    session.CreateLobby();
    ASSERT_EQ(session.InitializeConnection(CompoundAddress(session, platform::kNetProviderTcpIp, "127.0.0.1"), 0), 1);

    KtListBox sessions;
    HRESULT listed = DPERR_CONNECTING;
    // The listing is asynchronous: it may answer DPERR_CONNECTING at first, or DP_OK while the
    // list is still empty. The loop therefore waits for both success and a row, and another error
    // ends the test at once.
    for (int i = 0; i < 5000 && (listed != DP_OK || sessions.Count() == 0); ++i) {
        listed = session.FillSessionList(&sessions, DPENUMSESSIONS_AVAILABLE | DPENUMSESSIONS_ASYNC |
                                                        DPENUMSESSIONS_RETURNSTATUS);
        ASSERT_TRUE(listed == DP_OK || listed == DPERR_CONNECTING) << listed;
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(sessions.Count(), 1);
    EXPECT_EQ(sessions.Text(0), "\x20\x3C\xC1\xF6\xC7\xCF\xBC\xBC\xB0\xE8\x3E\x20\x20room");
    const KtRowData* row = sessions.ItemData(0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->world, 1);

    // The guid is read through a row of the list, so this has to come before the list is cleared.
    session.SetSelectedSession(&row->guid);
    session.ClearSessionList();  // the chosen session is kept by value
    ASSERT_EQ(session.JoinSelectedSession(), 1);
    DPID me = 0;
    const KtPlayerName name{"guest", ""};
    std::vector<uint8_t> record(16);
    for (size_t i = 0; i < record.size(); ++i) record[i] = uint8_t(i + 1);
    ASSERT_EQ(session.CreatePlayer(me, &name, record.data(), 16, 0), 1);

    // The host hears of the new player with its data and name.
    ASSERT_TRUE(host.WaitFor([&](const auto& got) { return !got.empty(); }));
    // 31 bytes in all, of which 5 are the letters of "guest" and 16 the record. The host stores
    // this before it adds the message, so the wait above makes it ready to read.
    EXPECT_EQ(host.smallBufferAnswer, 4 + 4 + 1 + 5 + 1 + 16);  // asked with no buffer first
    ASSERT_TRUE(host.WaitFor([&](const auto& got) {
        KtSystemMessage m;
        return got[0].from == DPID_SYSMSG && ParseSystemMessage(got[0].bytes, m) &&
               m.type == DPSYS_CREATEPLAYERORGROUP && m.player == me && m.shortName == "guest" && m.data == record;
    }));

    auto hostName = session.GetPlayerName(host.id);
    ASSERT_TRUE(hostName);
    EXPECT_EQ(hostName->shortName, "host");
    EXPECT_FALSE(session.GetPlayerName(12345));
    // A player without data of its own gives back none, into any buffer.
    uint8_t back[16] = {};
    uint32_t backSize = sizeof back;
    EXPECT_EQ(session.GetPlayerData(host.id, back, backSize, DPGET_LOCAL), 1);
    EXPECT_EQ(backSize, 0u);
    EXPECT_EQ(session.SetPlayerData(host.id, record.data(), 16, DPSET_LOCAL), 1);
    // The size goes in as the room in the buffer and comes out as the length of the data. The call
    // before left 0 in it, so it is set again.
    backSize = sizeof back;
    EXPECT_EQ(session.GetPlayerData(host.id, back, backSize, DPGET_LOCAL), 1);
    EXPECT_EQ(backSize, 16u);
    EXPECT_EQ(back[15], 16);

    // A full batch goes out whole and ends with the end marker.
    session.ResetBuffer();
    session.PutByte(0x60);
    session.PutByte(3);
    // PutByte returns 0 once the batch is full, which ends the loop at 10000 bytes. The two end
    // marker bytes come on top, giving the 10002 checked below.
    while (session.PutByte(0x5A)) {
    }
    EXPECT_EQ(session.Flush(me, DPID_ALLPLAYERS, DPSEND_GUARANTEED), DP_OK);
    ASSERT_TRUE(host.WaitFor([&](const auto& got) { return got.size() >= 2; }));
    ASSERT_TRUE(host.WaitFor([&](const auto& got) {
        // The batch is the host's second message, so setting the player data locally above sent it
        // nothing.
        const auto& m = got[1];
        return m.from == me && m.to == DPID_ALLPLAYERS && m.bytes.size() == 10002 && m.bytes[0] == 0x60 &&
               m.bytes[9999] == 0x5A && m.bytes[10000] == 0xFF && m.bytes[10001] == 0xFF;
    }));

    // So does the largest world snapshot, to one player; the receiver's
    // buffer grows to it.
    std::vector<uint8_t> snapshot(kMaxSnapshotMessage, 0x33);
    // First and last byte differ from the filling, so a message cut short or shifted would not
    // compare equal.
    snapshot[0] = 0x10;
    snapshot.back() = 0x44;
    EXPECT_EQ(session.Send(me, host.id, DPSEND_GUARANTEED, snapshot.data(), uint32_t(snapshot.size())), DP_OK);
    ASSERT_TRUE(host.WaitFor([&](const auto& got) { return got.size() >= 3; }));
    ASSERT_TRUE(host.WaitFor([&](const auto& got) { return got[2].from == me && got[2].bytes == snapshot; }));

    // Leaving: the host is told the player is gone.
    session.DestroyPlayer(me);
    session.Close();
    ASSERT_TRUE(host.WaitFor([&](const auto& got) {
        KtSystemMessage m;
        // The size is tested first, so got[3] is not touched before the fourth message is there.
        return got.size() >= 4 && got[3].from == DPID_SYSMSG && ParseSystemMessage(got[3].bytes, m) &&
               m.type == DPSYS_DESTROYPLAYERORGROUP && m.player == me && m.shortName == "guest";
    }));
    // A session that was closed answers DPERR_NOCONNECTION, while one never created answers
    // E_FAIL, as the next test shows.
    EXPECT_EQ(session.Send(me, DPID_ALLPLAYERS, DPSEND_GUARANTEED, "x", 1), DPERR_NOCONNECTION);
}

// Create is never called on this session. The calls that return a result code give E_FAIL, and
// those that return success or failure give 0, without needing a service to ask.
TEST(DirectPlay, CallsWithoutTheServiceReportTheirFailure) {
    KtNetSession session;
    DPID from = 0, to = 0, id = 0;
    uint32_t size = 0;
    EXPECT_EQ(session.Send(1, 0, 0, "x", 1), E_FAIL);
    EXPECT_EQ(session.Receive(from, to, DPRECEIVE_ALL, nullptr, size), E_FAIL);
    EXPECT_EQ(session.EnumSessions({}, 0, [](const KtSessionDesc*, uint32_t) { return true; }), E_FAIL);
    EXPECT_EQ(session.CreatePlayer(id, nullptr, nullptr, 0, 0), 0);
    EXPECT_EQ(session.EnumConnections([](const KtConnection&) { return true; }, 0), 0);
    EXPECT_EQ(session.Recreate(), 0);  // no application known yet
    EXPECT_EQ(session.JoinSelectedSession(), 0);
    EXPECT_EQ(session.CreateStoredSession(), 0);
}

}  // namespace
