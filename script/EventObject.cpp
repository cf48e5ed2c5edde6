/*
 * Implements the map objects that carry events, together with the records that keep them alike for
 * all players of a network game. Script setters change the object at once and store one change
 * code; a map-wide command is queued. Update sends the change, carries out the command, then
 * advances the animation and the fading. RunCommand and ApplyEventCommandRecord are the two ends
 * of the command stream: one acts and writes the result, the other repeats it from the bytes, so
 * their field order and the payload sizes must agree. MakeRecord and MakeFromRecord form a similar
 * pair for whole objects.
 */
#include "script/EventObject.h"

#include "engine/Display.h"
#include "engine/Gos.h"
#include "engine/NetSession.h"
#include "engine/Random.h"
#include "engine/Shell.h"
#include "engine/Sound.h"
#include "engine/SoundNumbers.h"
#include "engine/SpriteDraw.h"
#include "script/EventIndex.h"
#include "world/enemies/Enemy.h"
#include "world/heroes/Hero.h"
#include "world/items/Item.h"
#include "world/items/ItemTables.h"
#include "world/level/Map.h"
#include "world/map/ShortAnims.h"

namespace {

constexpr uint32_t kMapObjectRecordKind = 0x4000;
constexpr uint32_t kClassEventChange = 2;
constexpr uint32_t kClassEventCommand = 3;
constexpr int kAmbientPicture = 25;
constexpr int kLastMonsterRow = 46;
constexpr int kLastItemNumber = 254;
constexpr int kLastNetObject = 127;

// An event missing from the index counts as not FLOW, so the constructor puts it in the BASIC slot
// and SetFlowDone ignores it.
bool IsFlowEvent(int event) {
    const EventIndexRecord* entry = LoadedEvent(event);
    return entry && entry->nType == EVENT_FLOW;
}

bool ValidPicture(int picture) { return picture >= -1 && picture < kEventPictures; }

// The map of a command: one of the current world that is loaded, with the
// tile inside it.
KtMap* CommandMap(int mapIndex, int x, int y) {
    if (!IsMapOfCurrentWorld(mapIndex)) return nullptr;
    KtMap* map = g_apMaps[mapIndex];
    return map->IsInside(x, y) ? map : nullptr;
}

// For commands that concern a whole map and so have no tile to check.
KtMap* CommandMap(int mapIndex) { return IsMapOfCurrentWorld(mapIndex) ? g_apMaps[mapIndex] : nullptr; }

void AddSmokePuff(KtMap& map, int x, int y) {
    map.AddObject(new KtSmokePuff(x * 32 + 16, y * 32 + 17), kListEffects);
}

// The item has no place yet; the callers give it one with SetTile before the map takes it.
KtItem* MakeDroppedItem(int number) {
    if (number <= kLastEquipNumber) return new KtEquipItem(ItemRowOf(number), 0, 0, 0);
    return new KtStackItem(ItemRowOf(number), 0, 0, 1);
}

void PutCommandHeader(int command, int payloadSize) {
    // The slot is 0 because the command belongs to a map and not to an object; the map index
    // follows as the first payload byte.
    g_NetSession.PutRecordHeader(KtNetSession::PackHeader(kMapObjectRecordKind, 0, uint32_t(command), kClassEventCommand),
                                 payloadSize);
}

}  // namespace

KtScriptedObject::KtScriptedObject(int x, int y, int number, int picture, int eventA, int eventB, int flowDone) {
    m_nX = x;
    m_nY = y;
    m_nTileX = x / 32;
    m_nTileY = y / 32;
    m_nNumber = number;
    m_nPicture = ValidPicture(picture) ? picture : -1;
    m_bFlowDone = flowDone ? 1 : 0;
    // The slots depend on the index, so the world's events must be loaded before its objects are
    // made. With events 5 and 9 both BASIC, the basic slot ends up as 9.
    for (int event : {eventA, eventB}) {
        if (event == 0) continue;
        (IsFlowEvent(event) ? m_nFlowEvent : m_nBasicEvent) = event;
    }
}

void KtScriptedObject::GetEvents(int& flow, int& basic) const {
    // A finished FLOW event is hidden here but keeps its number, so clearing the done mark brings
    // it back.
    flow = m_bFlowDone ? 0 : m_nFlowEvent;
    basic = m_nBasicEvent;
}

const char* KtScriptedObject::GetEventName() const {
    const EventIndexRecord* entry = nullptr;
    // The basic slot decides alone once it holds a number in range: if that event is not loaded
    // the name is empty, even when the FLOW event has one. With neither slot in range, entry 0
    // supplies the name.
    if (m_nBasicEvent >= 1 && m_nBasicEvent < kEventCount) entry = &g_aEvents[m_nBasicEvent];
    else if (m_nFlowEvent >= 1 && m_nFlowEvent < kEventCount) entry = &g_aEvents[m_nFlowEvent];
    else entry = &g_aEvents[0];
    return entry->IsLoaded() ? entry->szName : "";
}

void KtScriptedObject::StoreChange(int code) {
    // Outside a network game nothing is stored, so Update has no change to send.
    if (g_bMultiPlay) m_nPendingChange = code;
}

void KtScriptedObject::SetFlowDone(int event, int done) {
    // The number serves only to check the type; it is not compared with the object's own FLOW
    // event.
    if (!IsFlowEvent(event)) return;
    m_bFlowDone = done ? 1 : 0;
    StoreChange(done ? kChangeFlowDone : kChangeFlowNotDone);
}

void KtScriptedObject::SetPicture(int picture) {
    if (!ValidPicture(picture)) return;
    SetPictureQuiet(picture);
    StoreChange(kChangePicture);
}

void KtScriptedObject::SetPictureQuiet(int picture) {
    if (!ValidPicture(picture)) return;
    // A hidden object blocks nothing: its cell is freed at once, as a saved
    // and loaded game would find it.
    if (picture == -1 && m_nPicture != -1 && m_pMap) m_pMap->SetCellAttribute(m_nTileX, m_nTileY, kCellWalkable);
    m_nPicture = picture;
}

void KtScriptedObject::SetBasicEvent(int event) {
    m_nBasicEvent = event;
    StoreChange(kChangeBasicEvent);
}

void KtScriptedObject::SetFlowEvent(int event) {
    m_nFlowEvent = event;
    StoreChange(kChangeFlowEvent);
}

void KtScriptedObject::Vanish() {
    VanishQuiet();
    StoreChange(kChangeVanish);
}

void KtScriptedObject::VanishQuiet() {
    // The events go at once, so GetEvents offers nothing to start while the picture is still
    // fading.
    m_nBasicEvent = m_nFlowEvent = 0;
    m_nVanishCountdown = kVanishSteps;
}

void KtScriptedObject::MakeRecord(uint8_t out[8]) const {
    out[0] = uint8_t(m_nNumber);
    out[1] = uint8_t(m_nTileX);
    out[2] = uint8_t(m_nTileY);
    // The picture takes the low 7 bits and the done mark the top one: picture 25 with its FLOW
    // event done gives 0x19 | 0x80 = 0x99. A hidden object that is not done gives 0x7F.
    out[3] = uint8_t((m_nPicture == -1 ? kRecordNoPicture : m_nPicture) | (m_bFlowDone ? 0x80 : 0));
    out[4] = uint8_t(m_nBasicEvent);
    out[5] = uint8_t(m_nBasicEvent >> 8);
    out[6] = uint8_t(m_nFlowEvent);
    out[7] = uint8_t(m_nFlowEvent >> 8);
}

void KtScriptedObject::SendChange(int code) {
    if (code < 0 || code > kChangeVanish || m_nNumber < 0 || m_nNumber > kLastNetObject) return;
    const NetRecordHeader header =
        KtNetSession::PackHeader(kMapObjectRecordKind, uint32_t(m_nNumber), uint32_t(code), kClassEventChange);
    // When the header is refused no payload may follow, or its bytes would stand in the stream
    // without a record.
    if (!g_NetSession.PutRecordHeader(header, EventChangePayloadSize(code))) return;
    switch (code) {
    case kChangeBasicEvent: g_NetSession.PutShort(uint16_t(m_nBasicEvent)); break;
    case kChangeFlowEvent: g_NetSession.PutShort(uint16_t(m_nFlowEvent)); break;
    // Shifted by one so that the hidden picture -1 travels as 0.
    case kChangePicture: g_NetSession.PutByte(uint8_t(m_nPicture + 1)); break;
    default: break;
    }
}

int KtScriptedObject::SpawnEnemy(KtMap& map, EventCommandFields& c, uint8_t rolled[4]) {
    map.FindFreeCell(c.nX, c.nY);
    if (c.nValue < 0 || c.nValue > kLastMonsterRow) return 0;
    Rand();  // drawn and unused, in the order of every levelled spawn
    // Each roll is drawn in its own statement because C++ does not fix the order in which call
    // arguments are evaluated; inside the call the two could swap.
    const int speedRoll = Rand() % 5;
    const int rateRoll = Rand() % 5;
    KtEnemy* enemy =
        MakeLevelledEnemy(c.nX * 32 + 16, c.nY * 32 + 16, c.nValue, c.nLevel, speedRoll, rateRoll, c.nExtra);
    if (!enemy) return 0;
    // The record tells the enemy as it was made.
    c.nLevel = enemy->m_nLevel;
    rolled[0] = enemy->m_nDexterity;
    rolled[1] = enemy->m_nSpeed;
    rolled[2] = enemy->m_nAttackRate;
    if (!map.AddObject(enemy, kListEnemies)) return 0;  // a full list: the map deleted it
    // The list index is known only after the map has taken the enemy. Receivers insert theirs at
    // this same index.
    rolled[3] = uint8_t(enemy->GetListIndex());
    AddSmokePuff(map, c.nX, c.nY);
    return 1;
}

int KtScriptedObject::RunCommand(const EventCommandFields& command) {
    // Worked on as a copy, because SpawnEnemy writes the enemy's real level back into it for the
    // record.
    EventCommandFields c = command;
    uint8_t rolled[4] = {};
    switch (c.nCommand) {
    case kCommandUnseal: {
        KtMap* map = CommandMap(c.nMap);
        if (!map) return 0;
        map->ResetSpawners();
        break;
    }
    case kCommandPetrify: {
        KtMap* map = CommandMap(c.nMap);
        if (!map) return 0;
        map->PetrifyAllEnemies(c.nX);
        break;
    }
    case kCommandSpawnEnemy: {
        // Only an enemy that was made goes to the other players.
        KtMap* map = CommandMap(c.nMap, c.nX, c.nY);
        if (!map || !SpawnEnemy(*map, c, rolled)) return 0;
        break;
    }
    case kCommandNewObject: {
        KtMap* map = CommandMap(c.nMap, c.nX, c.nY);
        // The picture arrives plus one, so a level field of 0 makes a hidden object with picture
        // -1.
        if (!map || c.nValue < 1 || c.nValue > 255 || !ValidPicture(c.nLevel - 1)) return 0;
        map->AddObject(new KtScriptedObject(c.nX * 32 + 16, c.nY * 32 + 16, c.nValue, c.nLevel - 1, c.nExtra, 0, 0),
                       kListEventObjects);
        break;
    }
    case kCommandDropItem: {
        KtMap* map = CommandMap(c.nMap, c.nX, c.nY);
        if (!map || c.nValue < 0 || c.nValue > kLastItemNumber) return 0;
        map->FindItemDropCell(c.nX, c.nY);
        KtItem* item = MakeDroppedItem(c.nValue);
        item->SetTile(c.nX, c.nY);
        map->AddObject(item, kListItems);
        break;
    }
    default: return 0;
    }
    // A 0 here does not mean failure: outside a network game the command has been carried out, but
    // there is no record to send.
    if (!g_bMultiPlay) return 0;
    // The receivers refuse objects that a record's 7-bit slot could not name.
    if (c.nCommand == kCommandNewObject && c.nValue > kLastNetObject) return 0;
    PutCommandHeader(c.nCommand, EventCommandPayloadSize(c.nCommand));
    g_NetSession.PutByte(uint8_t(c.nMap));
    switch (c.nCommand) {
    case kCommandPetrify: g_NetSession.PutShort(uint16_t(c.nX)); break;
    case kCommandSpawnEnemy:
        // With the map byte already written, these five fields and the four rolled values make up
        // the 10 bytes of this command's payload.
        for (int v : {c.nX, c.nY, c.nValue, c.nLevel, c.nExtra}) g_NetSession.PutByte(uint8_t(v));
        for (uint8_t v : rolled) g_NetSession.PutByte(v);
        break;
    case kCommandNewObject:
        for (int v : {c.nX, c.nY, c.nValue, c.nLevel, c.nExtra}) g_NetSession.PutByte(uint8_t(v));
        break;
    case kCommandDropItem:
        for (int v : {c.nX, c.nY, c.nValue}) g_NetSession.PutByte(uint8_t(v));
        break;
    default: break;
    }
    return 1;
}

int KtScriptedObject::Update() {
    // Sent before anything below can return 0, so a stored change leaves while the object still
    // takes steps.
    if (m_nPendingChange != kChangeNone) {
        SendChange(m_nPendingChange);
        m_nPendingChange = kChangeNone;
    }
    if (m_Command.nCommand != kCommandNone) {
        const EventCommandFields command = m_Command;
        // Emptied before the command runs, so it is carried out once whatever RunCommand returns.
        m_Command = EventCommandFields{};
        RunCommand(command);
    }
    if (m_nPicture != -1) {
        // The cell is blocked again on every step while a picture shows. Freeing it at the end of
        // the fading therefore has to come after this line.
        if (m_pMap) m_pMap->SetCellAttribute(m_nTileX, m_nTileY, kCellWall);
        if (--m_nFrameTimer <= 0) {
            ++m_nFrameCounter;
            const GosFrame* frame = GosFrameAt(g_aGosSprite[m_nPicture], uint32_t(m_nFrameCounter));
            // A time of 3 counts 2, 1, 0, so the frame stays for three steps. Without a frame the
            // timer is 0 and the next step moves on at once.
            m_nFrameTimer = frame ? frame->m_nTime : 0;
        }
    }
    if (m_nVanishCountdown > 0) {
        if (--m_nVanishCountdown == 0) {
            if (m_pMap) m_pMap->SetCellAttribute(m_nTileX, m_nTileY, kCellWalkable);
            return 0;
        }
    } else if (m_nPicture == kAmbientPicture) {
        // Requested anew on each step, and not while the object fades.
        g_Sound.RequestAmbient(kAmbientEventObject, m_nMapIndex, m_nTileX, m_nTileY);
    }
    return 1;
}

void KtScriptedObject::Draw() {
    uint16_t* buffer = g_Display.m_pPixels;
    if (m_nPicture == -1 || !buffer || !m_pMap) return;
    const GosAnimation& animation = g_aGosSprite[m_nPicture];
    const GosFrame* frame = GosFrameAt(animation, uint32_t(m_nFrameCounter));
    if (!frame || !frame->m_pRows) return;
    // The view's left edge is counted in tiles: for m_nX 112 and a left edge of 1 this is 112 - 32
    // + 16 = 96, less the hot spot.
    const int sx = m_nX - m_pMap->m_nViewLeft * 32 + 16 - animation.m_nHotX;
    const int sy = m_nY - m_pMap->m_nViewTop * 32 + 16 - animation.m_nHotY;
    const int w = animation.m_nWidth, h = animation.m_nHeight;
    if (m_bOutline) {
        // The 16-bit colour is doubled to fill 32 bits, giving 0xC70FC70F.
        const uint32_t colour = kOutlineColour | uint32_t(kOutlineColour) << 16;
        static constexpr int kOffsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        // Four solid copies, each one pixel off, are drawn first; the picture then covers their
        // middle and leaves a rim.
        for (const auto& d : kOffsets) MapViewDrawRleSolid(sx + d[0], sy + d[1], frame->m_pRows, buffer, w, h, 0, colour);
        // Cleared after one drawing, so ShowOutline has to be called again for the outline to
        // stay.
        m_bOutline = 0;
    }
    // The strength falls with the countdown in steps of four, from 8 at 32 down to 0 below 4.
    if (m_nVanishCountdown > 0)
        MapViewDrawRleAddScaled(sx, sy, frame->m_pRows, buffer, w, h, 0, m_nVanishCountdown / 4);
    else
        MapViewDrawRle(sx, sy, frame->m_pRows, buffer, w, h, 0);
}

int EventCommandPayloadSize(int command) {
    switch (command) {
    case kCommandUnseal: return 1;
    case kCommandPetrify: return 3;
    case kCommandSpawnEnemy: return 10;
    case kCommandNewObject: return 6;
    case kCommandDropItem: return 4;
    // Commands 5 to 15 are accepted as records without payload, so a reader can pass over them;
    // anything else has no known length.
    default: return command >= 0 && command <= 15 ? 0 : -1;
    }
}

int EventChangePayloadSize(int code) {
    switch (code) {
    case kChangeBasicEvent:
    case kChangeFlowEvent: return 2;
    case kChangePicture: return 1;
    default: return 0;
    }
}

int ApplyEventCommandRecord(int command, platform::ByteReader& in) {
    const int size = EventCommandPayloadSize(command);
    // The whole payload is taken before its values are judged, so a refused record still leaves
    // the reader at the next one.
    if (size < 0 || !in.Require(size_t(size))) return 0;
    if (size == 0) return 1;
    uint8_t b[10] = {};
    in.Read(b, size_t(size));
    // Bytes 1 and 2 are either a duration, low byte first, or a tile, depending on the command. A
    // duration of 300 arrives as 0x2C, 0x01.
    const uint16_t duration = uint16_t(b[1] | b[2] << 8);
    const int x = b[1], y = b[2];
    switch (command) {
    case kCommandUnseal:
        if (KtMap* map = CommandMap(b[0])) map->ResetSpawners();
        break;
    case kCommandPetrify:
        if (KtMap* map = CommandMap(b[0])) map->PetrifyAllEnemies(duration);
        break;
    case kCommandSpawnEnemy: {
        KtMap* map = CommandMap(b[0], x, y);
        const int type = b[3], slot = b[9];
        if (!map || type > kLastMonsterRow || slot > kLastNetObject) break;
        // The values come from the sender's finished enemy, with nothing rolled here, so both
        // sides hold the same one.
        KtEnemy* enemy = MakeRestoredEnemy(x * 32 + 16, y * 32 + 16, type, b[4], -1, b[6], b[7], b[8], 0, b[5], 1);
        if (enemy && map->InsertObject(enemy, kListEnemies, slot)) AddSmokePuff(*map, x, y);
        break;
    }
    case kCommandNewObject: {
        KtMap* map = CommandMap(b[0], x, y);
        const int number = b[3], picture = int(b[4]) - 1;
        if (!map || number == 0 || number > kLastNetObject || !ValidPicture(picture)) break;
        map->AddObject(new KtScriptedObject(x * 32 + 16, y * 32 + 16, number, picture, b[5], 0, 0), kListEventObjects);
        break;
    }
    case kCommandDropItem: {
        KtMap* map = CommandMap(b[0], x, y);
        if (!map || b[3] > kLastItemNumber) break;
        // The tile is used as sent; no drop cell is sought again.
        KtItem* item = MakeDroppedItem(b[3]);
        item->SetTile(x, y);
        map->AddObject(item, kListItems);
        break;
    }
    default: break;
    }
    return 1;
}

KtMapObject* KtScriptedObjectMaker::MakePlaced(const Placement& p) {
    // Object number 0 marks a placement that makes no object.
    if (p.a == 0) return nullptr;
    return new KtScriptedObject(p.x * 32 + 16, p.y * 32 + 16, p.a, int(p.b) - 1, p.c, 0, 0);
}

KtEventObject* KtScriptedObjectMaker::MakeFromRecord(const uint8_t r[8]) {
    const int pictureBits = r[3] & 0x7F;
    // A picture number beyond the table becomes hidden instead of reaching the sprite array.
    const int picture = pictureBits == kRecordNoPicture ? -1 : pictureBits < kEventPictures ? pictureBits : -1;
    auto* object = new KtScriptedObject(r[1] * 32 + 16, r[2] * 32 + 16, r[0], picture, 0, 0, r[3] >> 7);
    // The numbers go straight into their slots through the quiet setters, so they stay where the
    // record had them whatever the index says, and no change is stored to be sent.
    object->SetBasicEventQuiet(r[4] | r[5] << 8);
    object->SetFlowEventQuiet(r[6] | r[7] << 8);
    return object;
}
