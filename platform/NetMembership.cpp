/*
 * Runs a session of machines that are all linked to each other, with one of them as host to list
 * it and admit newcomers. Link events come in through OnConnect, OnReceive and OnDisconnect, and
 * those of the service port through the OnLobby methods; linkStates_ holds each link's role, which
 * decides what a frame on it means. A newcomer gets an id and token from the host, shows them to
 * every member in a Hello and becomes a member on a match in admissions_. Deadlines pass only when
 * Housekeeping is called, so it must run regularly. Nothing here locks, so calls must not overlap.
 */
#include "platform/NetMembership.h"

#include <algorithm>
#include <random>

namespace platform::net {
namespace {

using namespace std::chrono_literals;

constexpr auto kJoinTime = 5s;         // a join decided within this, or failed
constexpr auto kAdmissionTime = 10s;   // an admitted newcomer links up within this
constexpr auto kHelloTime = 5s;        // an inbound link says who it is within this
constexpr auto kLobbyIdleTime = 5s;    // a lister or joiner asks within this
constexpr auto kEnumTime = 4s;         // a listing answers within this
constexpr auto kEnumInterval = 500ms;  // between two listings of one address
constexpr auto kLobbyRetry = 250ms;    // a new host retries the service port

bool IsLoopback(uint32_t ip) { return reinterpret_cast<const uint8_t*>(&ip)[0] == 127; }

uint64_t RandomToken() {
    std::random_device device;
    // random_device yields 32 bits a draw, so a token takes two.
    const uint64_t high = device();
    return high << 32 | device();
}

}  // namespace

// Listing.

NetEnumStatus Membership::EnumSessions(std::vector<SessionInfo>& out, bool onlyAvailable) {
    out.clear();
    if (!connected_) return NetEnumStatus::Failed;
    // Meant to be polled: a listing starts when none is under way and either none has ended yet or
    // the last ended 500 ms ago. A call 300 ms after an answer just returns the stored list.
    if (!enumLink_ && (!enumAnswered_ || Clock::now() - enumDone_ >= kEnumInterval)) {
        enumLink_ = links_.Connect(LinkKind::Listing, lobbyHost_, NetServicePort());
        if (!enumLink_) return NetEnumStatus::Failed;
        linkStates_[enumLink_] = {Role::EnumOut, 0, 0, Clock::now()};
    }
    // The list of the last answer is served while a new listing runs, so it does not flicker empty
    // between refreshes.
    for (const auto& s : enumFound_)
        if (!onlyAvailable || s.currentPlayers < s.maxPlayers) out.push_back(s);
    // Found with an empty list means that the address was tried and had nothing to offer.
    return enumAnswered_ ? NetEnumStatus::Found : NetEnumStatus::Connecting;
}

void Membership::OnEnumReply(LinkId link, const Frame& frame) {
    enumFound_.clear();
    // A session of another application still counts as an answer, but leaves the list empty.
    if (frame.session.application == application_) enumFound_.push_back(frame.session);
    enumAnswered_ = true;
    enumDone_ = Clock::now();
    // Disconnect brings no end event, so the link's records are cleared here by hand.
    enumLink_ = 0;
    linkStates_.erase(link);
    links_.Disconnect(link);
}

// Creating and joining.

bool Membership::CreateSession(const std::string& name, int maxPlayers, int32_t user1) {
    // A join that failed or was refused does not block a new attempt; ResetSession clears what it
    // left.
    if (!connected_ || state_ == NetOpenState::Joining || state_ == NetOpenState::Open) return false;
    // The same limits as in ReadSession: a name beyond them would make every listing reply
    // malformed for its receiver.
    if (name.size() > kMaxSessionName || name.find('\0') != std::string::npos) return false;
    // Checked while still an int: cast first, 258 would pass as 2.
    if (maxPlayers < kMinPlayers || maxPlayers > kMaxPlayers) return false;
    ResetSession();
    session_ = {Guid::Random(), application_, uint8_t(maxPlayers), 1, user1, name};
    // The creator is member 1 and newcomers get 2, 3 and so on. 0 stays free to mean no one, or
    // all players as a recipient.
    myId_ = hostId_ = highestId_ = 1;
    state_ = NetOpenState::Open;
    // A new session without its listener could not be found, so creation fails; a member that
    // takes over as host keeps retrying instead.
    if (!OpenLobby()) {
        ResetSession();
        return false;
    }
    return true;
}

bool Membership::OpenLobby() {
    // Noted for failed attempts too, since Housekeeping spaces its retries from it.
    lobbyRetry_ = Clock::now();
    return lobbyOpen_ = lobbyOpen_ || links_.OpenLobby();
}

bool Membership::BeginJoin(const Guid& instance) {
    if (!connected_ || state_ == NetOpenState::Joining || state_ == NetOpenState::Open) return false;
    // Also puts the state back to Closed, which is what remains if the link below cannot start.
    ResetSession();
    const LinkId link = links_.Connect(LinkKind::Join, lobbyHost_, NetServicePort());
    if (!link) return false;
    linkStates_[link] = {Role::JoinOut, 0, 0, Clock::now()};
    joinInstance_ = instance;
    // One deadline spans the whole join, from this link to the last member's Welcome.
    joinDeadline_ = Clock::now() + kJoinTime;
    state_ = NetOpenState::Joining;
    return true;
}

void Membership::OnJoinAnswer(LinkId link, const Frame& frame) {
    // The request link has done its work. It is forgotten first, so that the ResetSession inside
    // FailJoin does not end it a second time.
    linkStates_.erase(link);
    links_.Disconnect(link);
    if (frame.type == FrameType::JoinRefuse) return FailJoin(NetOpenState::Refused);

    // The answer must be for the session asked for and name every member once.
    std::vector<uint32_t> ids{frame.id};
    for (const auto& m : frame.members) ids.push_back(m.id);
    std::sort(ids.begin(), ids.end());
    // Sorting puts equal ids side by side: 4 with members 1, 2, 2 becomes 1, 2, 2, 4 and is
    // refused.
    const bool distinct = std::adjacent_find(ids.begin(), ids.end()) == ids.end();
    const bool hostListed = std::any_of(frame.members.begin(), frame.members.end(),
                                        [&](const auto& m) { return m.id == frame.hostId; });
    if (frame.session.instance != joinInstance_ || frame.session.application != application_ ||
        !distinct || !hostListed)
        return FailJoin(NetOpenState::Failed);

    myId_ = frame.id;
    myToken_ = frame.token;
    hostId_ = frame.hostId;
    // Kept by every member, so that whichever becomes host later gives out ids above all those
    // known.
    highestId_ = ids.back();
    session_ = frame.session;
    for (const auto& m : frame.members) {
        // Address 0 stands for the host's machine, which this one already reached at lobbyHost_.
        const LinkId member = links_.Connect(LinkKind::Member, m.ip == 0 ? lobbyHost_ : m.ip, m.port);
        // Links already started to other members are ended by the reset in FailJoin.
        if (!member) return FailJoin(NetOpenState::Failed);
        linkStates_[member] = {Role::MemberOut, m.id, 0, Clock::now()};
    }
    // At least 1, as the host must be listed; the session opens when OnReceive has counted this
    // down to 0.
    welcomesMissing_ = frame.members.size();
}

void Membership::FailJoin(NetOpenState state) {
    // The reset sets Closed, so the state to report must be set after it.
    ResetSession();
    state_ = state;
}

void Membership::ResetSession() {
    for (auto it = linkStates_.begin(); it != linkStates_.end();) {
        // Listing does not belong to the session, so its link survives. Events already queued are
        // left alone as well.
        if (it->second.role == Role::EnumOut) {
            ++it;
            continue;
        }
        links_.Disconnect(it->first);
        // Erasing invalidates the iterator, so the loop goes on from the one returned.
        it = linkStates_.erase(it);
    }
    if (lobbyOpen_) {
        links_.CloseLobby();
        lobbyOpen_ = false;
        lobbyPeers_.clear();
    }
    waitingJoins_.clear();
    members_.clear();
    admissions_.clear();
    session_ = {};
    myId_ = hostId_ = highestId_ = 0;
    myToken_ = 0;
    welcomesMissing_ = 0;
    myPlayer_.reset();
    myLocalData_.reset();
    leaving_ = false;
    state_ = NetOpenState::Closed;
}

void Membership::BeginLeave() {
    if (state_ != NetOpenState::Open) return;
    // The farewell is queued before the links are told to end, and DisconnectLater lets it go out
    // first.
    if (myPlayer_)
        for (auto& [id, member] : members_) SendFrame(member.link, {.type = FrameType::PlayerDestroyed});
    for (auto& [id, member] : members_) links_.DisconnectLater(member.link);
    // state_ stays Open meanwhile, so it is this flag that stops new players, sends and incoming
    // member frames.
    leaving_ = true;
}

// OnDisconnect empties members_ as the links end. A session without other members is done at once,
// and so is one that is not being left.
bool Membership::LeaveDone() const { return !leaving_ || members_.empty(); }

// Admitting newcomers (the host).

uint8_t Membership::MemberCount() const { return uint8_t(1 + members_.size() + admissions_.size()); }

void Membership::Admit(LinkId link, const Frame& request) {
    // Refused as closed when the joiner asks for a session that this host does not run, such as
    // one listed before it was replaced.
    if (request.application != application_ || request.instance != session_.instance) {
        SendFrame(link, {.type = FrameType::JoinRefuse, .reason = RefuseReason::Closed});
        return;
    }
    // The count takes in this machine, its members and pending admissions, so a seat is held while
    // its newcomer links up.
    if (MemberCount() >= session_.maxPlayers) {
        SendFrame(link, {.type = FrameType::JoinRefuse, .reason = RefuseReason::Full});
        return;
    }
    // Ids grow and are not handed out again, which is what lets the lowest id stand for the oldest
    // member later.
    const uint32_t id = ++highestId_;
    const uint64_t token = RandomToken();
    // Recorded before the answer leaves, so the newcomer's Hello finds it here.
    admissions_[id] = {token, Clock::now() + kAdmissionTime};
    for (auto& [memberId, member] : members_)
        SendFrame(member.link, {.type = FrameType::MemberAdded, .id = id, .token = token});

    Frame accept{.type = FrameType::JoinAccept, .session = session_, .id = id, .hostId = myId_, .token = token};
    // The admission above is already counted: a host with one member reports 3 to the newcomer.
    accept.session.currentPlayers = MemberCount();
    // The host cannot tell under which address the newcomer reached it, so it sends 0 for itself.
    accept.members.push_back({myId_, 0, links_.MeshPort()});
    for (const auto& [memberId, member] : members_) {
        uint32_t ip = 0;
        uint16_t port = 0;
        links_.PeerAddress(member.link, ip, port);
        accept.members.push_back({memberId, IsLoopback(ip) ? 0u : ip, port});
    }
    SendFrame(link, accept);
}

// The time of connecting is what Housekeeping measures the idle limit from.
void Membership::OnLobbyConnect(LinkId link) { lobbyPeers_[link] = Clock::now(); }

void Membership::OnLobbyDisconnect(LinkId link) { lobbyPeers_.erase(link); }

void Membership::OnLobbyReceive(LinkId link, std::span<const uint8_t> bytes) {
    Frame frame;
    // A host that has stepped down or a frame that does not decode ends the link at once, without
    // an answer.
    if (!IsHost() || !DecodeFrame(bytes, frame)) {
        links_.Disconnect(link);
        lobbyPeers_.erase(link);
        return;
    }
    // A listing request for another application gets no reply; its link is simply let go below.
    if (frame.type == FrameType::EnumRequest && frame.application == application_) {
        Frame reply{.type = FrameType::EnumReply, .session = session_};
        reply.session.currentPlayers = MemberCount();
        SendFrame(link, reply);
    } else if (frame.type == FrameType::JoinRequest) {
        // One newcomer links up at a time: one admitted meanwhile would be
        // known to neither of them, and the two would never link.
        if (!admissions_.empty()) {
            // The link is kept open, because AdmitWaiting sends the answer on it.
            waitingJoins_.push_back({link, frame});
            return;
        }
        Admit(link, frame);
    }
    // One request per connection: answered (or not), then let go.
    links_.DisconnectLater(link);
}

// The next join request that waited for an admission to end.
void Membership::AdmitWaiting() {
    // Refused or vanished joiners leave admissions_ empty and the loop goes on; one that is
    // admitted fills it and stops the loop.
    while (IsHost() && admissions_.empty() && !waitingJoins_.empty()) {
        // The binding holds a copy, so it outlives the pop.
        const auto [link, request] = waitingJoins_.front();
        waitingJoins_.pop_front();
        if (!lobbyPeers_.count(link)) continue;  // the joiner gave up
        Admit(link, request);
        links_.DisconnectLater(link);
    }
}

// Links between members.

void Membership::OnConnect(LinkId link) {
    const auto it = linkStates_.find(link);
    // Links started here are recorded when they are made, so an unknown one was opened by another
    // machine.
    if (it == linkStates_.end()) {
        // A machine still linking up may already be named to the next newcomer.
        if ((state_ != NetOpenState::Open && state_ != NetOpenState::Joining) || leaving_) {
            links_.Disconnect(link);
            return;
        }
        linkStates_[link] = {Role::Inbound, 0, 0, Clock::now()};
        return;
    }
    // The side that opened a link speaks first, with the frame that fits its role.
    switch (it->second.role) {
    case Role::EnumOut: SendFrame(link, {.type = FrameType::EnumRequest, .application = application_}); break;
    case Role::JoinOut:
        SendFrame(link, {.type = FrameType::JoinRequest, .application = application_, .instance = joinInstance_});
        break;
    case Role::MemberOut:
        SendFrame(link, {.type = FrameType::Hello, .instance = session_.instance, .id = myId_, .token = myToken_});
        break;
    case Role::Inbound:
    case Role::Member: break;
    }
}

void Membership::OnReceive(LinkId link, std::span<const uint8_t> bytes) {
    const auto it = linkStates_.find(link);
    if (it == linkStates_.end()) return links_.Disconnect(link);
    Link& state = it->second;
    Frame frame;
    const bool decoded = DecodeFrame(bytes, frame);
    // Handled before the decoding check: ending a member's link over one bad frame would remove
    // its player, so the frame is ignored instead.
    if (state.role == Role::Member) {
        if (decoded && !leaving_) OnMemberFrame(state.memberId, frame);
        return;
    }
    if (!decoded) return Drop(link);
    switch (state.role) {
    case Role::EnumOut:
        if (frame.type != FrameType::EnumReply) return Drop(link);
        return OnEnumReply(link, frame);
    case Role::JoinOut:
        if (frame.type != FrameType::JoinAccept && frame.type != FrameType::JoinRefuse) return Drop(link);
        return OnJoinAnswer(link, frame);
    case Role::MemberOut: {
        // The Welcome must come from the member that was dialled, not from another one found at
        // that address.
        if (frame.type != FrameType::Welcome || frame.id != state.memberId) return Drop(link);
        const uint32_t id = state.memberId;
        AcceptMember(link, id);
        // A player that was there before is stored without an event, so the game finds it through
        // MemberIds and HasPlayer.
        if (frame.hasPlayer) members_[id].player = frame.player;
        // With three members to greet, the third Welcome opens the session; until then it stays
        // Joining.
        if (state_ == NetOpenState::Joining && --welcomesMissing_ == 0) state_ = NetOpenState::Open;
        return;
    }
    case Role::Inbound:
        if (frame.type != FrameType::Hello) return Drop(link);
        return OnHello(link, state, frame);
    case Role::Member: return;
    }
}

void Membership::OnHello(LinkId link, Link& state, const Frame& frame) {
    // Refuses a wrong session, an id already in use and a second Hello on the same link.
    if (frame.instance != session_.instance || frame.id == myId_ || members_.count(frame.id) || state.memberId != 0)
        return Drop(link);
    state.memberId = frame.id;
    state.token = frame.token;
    // Hello and the host's MemberAdded travel on different links and may arrive in either order,
    // so the claim is stored and matched whenever one of them comes.
    TryPendingClaims();
}

// Accepts every inbound link whose Hello matches an admission the host announced.
void Membership::TryPendingClaims() {
    // Dropping a link erases from linkStates_, so the outcome is collected first and acted on
    // after the loop.
    std::vector<LinkId> accepted, refused;
    for (auto& [link, state] : linkStates_) {
        if (state.role != Role::Inbound || state.memberId == 0) continue;
        const auto admission = admissions_.find(state.memberId);
        if (admission == admissions_.end()) continue;  // not announced yet
        // A wrong token costs only that link; the admission stays for the real newcomer.
        if (admission->second.token != state.token) {
            refused.push_back(link);
            continue;
        }
        // Used up at once, so a second link with the same id and token finds nothing to match.
        admissions_.erase(admission);
        accepted.push_back(link);
    }
    for (LinkId link : refused) Drop(link);
    for (LinkId link : accepted) {
        AcceptMember(link, linkStates_[link].memberId);
        // Carries this machine's player, since the PlayerCreated sent when it was made went only
        // to the members of that time.
        Frame welcome{.type = FrameType::Welcome, .id = myId_, .hasPlayer = myPlayer_.has_value()};
        if (myPlayer_) welcome.player = *myPlayer_;
        SendFrame(link, welcome);
    }
    // An admission may just have ended, which frees the way for the next joiner.
    AdmitWaiting();
}

void Membership::AcceptMember(LinkId link, uint32_t id) {
    // Replaces the whole record, so the token is gone and the time limits for unproven links no
    // longer apply.
    linkStates_[link] = {Role::Member, id, 0, Clock::now()};
    members_[id] = {link, std::nullopt, std::nullopt};
    highestId_ = std::max(highestId_, id);
}

// A frame out of turn from a member is dropped, the member kept.
void Membership::OnMemberFrame(uint32_t id, const Frame& frame) {
    Member& member = members_[id];
    switch (frame.type) {
    case FrameType::PlayerCreated:
        // A second announcement without a PlayerDestroyed between would give the game the same
        // player twice.
        if (member.player) return;
        member.player = frame.player;
        events_.Push({NetEvent::Kind::PlayerCreated, id, 0, frame.player.data, frame.player.name});
        return;
    case FrameType::PlayerDestroyed:
        if (!member.player) return;
        // The event takes the name before the reset below discards it.
        events_.Push({NetEvent::Kind::PlayerDestroyed, id, 0, {}, member.player->name});
        member.player.reset();
        member.localData.reset();
        return;
    case FrameType::Data:
        // From a member without a player, or not for this machine's player
        // (or it has none yet): not delivered.
        if (!member.player || !myPlayer_ || (frame.to != 0 && frame.to != myId_)) return;
        events_.Push({NetEvent::Kind::Message, id, frame.to, frame.payload, {}});
        return;
    case FrameType::MemberAdded:
        // Only the host may announce newcomers, and not under an id that is already taken.
        if (id != hostId_ || frame.id == myId_ || members_.count(frame.id)) return;
        admissions_[frame.id] = {frame.token, Clock::now() + kAdmissionTime};
        // Raised even if the newcomer does not show up: after id 5 was announced, a member that
        // becomes host starts at 6.
        highestId_ = std::max(highestId_, frame.id);
        // The newcomer's Hello may already be waiting for this announcement.
        return TryPendingClaims();
    default: return;
    }
}

void Membership::OnDisconnect(LinkId link) {
    const auto it = linkStates_.find(link);
    if (it == linkStates_.end()) return;
    // Copied because the erase destroys the original, and erased first because LinkGone may reset
    // the session and walk the same map.
    const Link state = it->second;
    linkStates_.erase(it);
    // While leaving, the ends are expected: no events and no new host, just one member fewer for
    // LeaveDone to wait for.
    if (leaving_ && state.role == Role::Member) {
        members_.erase(state.memberId);
        return;
    }
    LinkGone(state);
}

// What the end of a link means for the role it had.
void Membership::LinkGone(const Link& link) {
    switch (link.role) {
    case Role::EnumOut:
        // Nobody answering at the address means no session there yet (the
        // host may not have opened it): an empty list, and listing goes on.
        enumLink_ = 0;
        enumAnswered_ = true;
        enumFound_.clear();
        enumDone_ = Clock::now();
        return;
    case Role::JoinOut:
    case Role::MemberOut:
        // A newcomer must reach every member, so one lost link ends the whole join.
        if (state_ == NetOpenState::Joining) FailJoin(NetOpenState::Failed);
        return;
    case Role::Inbound: return;
    case Role::Member: return MemberGone(link.memberId);
    }
}

// A member left, died or its link broke: its player goes, and when it was the
// host, the oldest remaining member takes over. Every member decides this on
// its own from the same membership, so they agree without a vote.
void Membership::MemberGone(uint32_t id) {
    const auto it = members_.find(id);
    if (it == members_.end()) return;
    if (it->second.player)
        events_.Push({NetEvent::Kind::PlayerDestroyed, id, 0, {}, it->second.player->name});
    members_.erase(it);
    if (state_ == NetOpenState::Joining) return FailJoin(NetOpenState::Failed);
    if (id != hostId_ || state_ != NetOpenState::Open) return;
    hostId_ = myId_;
    // Ids rise with admission, so the lowest is the oldest: if this is 3 and 2 and 5 remain, 2
    // becomes host on all of them.
    for (const auto& [memberId, member] : members_) hostId_ = std::min(hostId_, memberId);
    admissions_.clear();  // the old host's newcomers must ask again
    events_.Push({NetEvent::Kind::NewHost, hostId_, 0, {}, {}});
    // The result is not needed: if the port cannot be opened yet, Housekeeping tries again every
    // 250 ms.
    if (hostId_ == myId_) OpenLobby();
}

// Ends a link that broke the protocol (or whose role is over) at once. Never
// used on a member's link.
void Membership::Drop(LinkId link) {
    const auto it = linkStates_.find(link);
    // No end event follows Disconnect, so the consequences are drawn here through LinkGone.
    links_.Disconnect(link);
    if (it == linkStates_.end()) return;
    const Link state = it->second;
    linkStates_.erase(it);
    LinkGone(state);
}

void Membership::SendFrame(LinkId link, const Frame& frame) { links_.Send(link, EncodeFrame(frame)); }

// Players and messages.

bool Membership::CreatePlayer(const std::string& name, std::span<const uint8_t> data, uint32_t& id) {
    // A player goes by its machine's member id, so each machine can have just one.
    if (state_ != NetOpenState::Open || myPlayer_ || leaving_) return false;
    // The limits of ReadPlayer; beyond them the other members would drop the frame as malformed.
    if (name.size() > kMaxPlayerName || name.find('\0') != std::string::npos) return false;
    if (data.size() > kMaxPlayerData) return false;
    myPlayer_ = PlayerInfo{name, {data.begin(), data.end()}};
    Frame created{.type = FrameType::PlayerCreated, .hasPlayer = true};
    created.player = *myPlayer_;
    // No event is queued for the own player; the caller learns its id from the result.
    for (auto& [memberId, member] : members_) SendFrame(member.link, created);
    id = myId_;
    return true;
}

bool Membership::DestroyPlayer(uint32_t id) {
    if (state_ != NetOpenState::Open || id != myId_ || !myPlayer_ || leaving_) return false;
    for (auto& [memberId, member] : members_) SendFrame(member.link, {.type = FrameType::PlayerDestroyed});
    myPlayer_.reset();
    myLocalData_.reset();
    return true;
}

bool Membership::HasPlayer(uint32_t id) const {
    // Outside a session myId_ is 0, so 0 is excluded or it would pass for this machine.
    if (id != 0 && id == myId_) return myPlayer_.has_value();
    const auto it = members_.find(id);
    return it != members_.end() && it->second.player.has_value();
}

bool Membership::PlayerName(uint32_t id, std::string& name) const {
    if (!HasPlayer(id)) return false;
    name = id == myId_ ? myPlayer_->name : members_.at(id).player->name;
    return true;
}

bool Membership::SetLocalData(uint32_t id, std::span<const uint8_t> data) {
    if (!HasPlayer(id) || data.size() > kMaxPlayerData) return false;
    // Local data is not sent to anyone and is discarded along with its player.
    auto& slot = id == myId_ ? myLocalData_ : members_.at(id).localData;
    // Empty data clears the slot; LocalData returns an empty vector for a cleared slot.
    if (data.empty()) slot.reset();
    else slot.emplace(data.begin(), data.end());
    return true;
}

bool Membership::LocalData(uint32_t id, std::vector<uint8_t>& data) const {
    if (!HasPlayer(id)) return false;
    const auto& slot = id == myId_ ? myLocalData_ : members_.at(id).localData;
    data = slot.value_or(std::vector<uint8_t>{});
    return true;
}

NetSendResult Membership::Send(uint32_t from, uint32_t to, std::span<const uint8_t> payload) {
    if (state_ != NetOpenState::Open || leaving_) return NetSendResult::NoSession;
    if (from != myId_ || !myPlayer_ || to == myId_) return NetSendResult::InvalidPlayer;
    // An empty payload gives TooBig as well, since a Data frame without one does not decode.
    if (payload.empty() || payload.size() > kMaxMessage) return NetSendResult::TooBig;
    if (to != 0 && !HasPlayer(to)) return NetSendResult::InvalidPlayer;
    Frame data{.type = FrameType::Data, .to = to};
    data.payload.assign(payload.begin(), payload.end());
    // Encoded once and sent to each recipient, which matters for messages of up to 4 MiB.
    const auto bytes = EncodeFrame(data);
    bool sent = true;
    // Members without a player are passed over. Send stands before the && so that one failed link
    // does not keep the rest from getting the message.
    for (auto& [id, member] : members_)
        if (member.player && (to == 0 || id == to)) sent = links_.Send(member.link, bytes) && sent;
    return sent ? NetSendResult::Ok : NetSendResult::Failed;
}

std::vector<uint32_t> Membership::MemberIds() const {
    std::vector<uint32_t> ids;
    for (const auto& [id, member] : members_) ids.push_back(id);
    return ids;
}

// Deadlines.

void Membership::Housekeeping() {
    const auto now = Clock::now();
    if (state_ == NetOpenState::Joining && now >= joinDeadline_) FailJoin(NetOpenState::Failed);
    // An admission that ran out gives its seat back and may let a waiting joiner in, hence the
    // call that follows.
    std::erase_if(admissions_, [&](const auto& a) { return now >= a.second.deadline; });
    AdmitWaiting();

    // Collected first, because Drop erases from the map being walked.
    std::vector<LinkId> stale;
    for (const auto& [link, state] : linkStates_) {
        // Both ages run from when the link was recorded, and a Hello does not restart them. Links
        // of a join are covered by joinDeadline_.
        if ((state.role == Role::Inbound && now - state.since >= kHelloTime) ||
            (state.role == Role::EnumOut && now - state.since >= kEnumTime))
            stale.push_back(link);
    }
    for (LinkId link : stale) Drop(link);

    for (auto it = lobbyPeers_.begin(); it != lobbyPeers_.end();) {
        if (now - it->second < kLobbyIdleTime) {
            ++it;
            continue;
        }
        // Reached 5 s after connecting, whether or not the peer has asked for anything.
        links_.Disconnect(it->first);
        it = lobbyPeers_.erase(it);
    }
    // Serves a member that became host while the service port could not be opened.
    if (IsHost() && !lobbyOpen_ && now - lobbyRetry_ >= kLobbyRetry) OpenLobby();
}

}  // namespace platform::net
