#include "world/level/ObjectLists.h"

namespace {

KtMapObject* Next(const KtMapObject* o) { return o->ListNext(); }

bool OnTile(const KtObject* o, int x, int y) { return o->m_nTileX == x && o->m_nTileY == y; }

struct NothingToForget {
    void operator()(const KtMapObject*) const {}
};

// Steps every object of a chain from head, unlinking and deleting those whose
// Update answers 0; forget hears of each before it is deleted. The successor
// is read only after Update: an object may append to its own list while it
// steps (a missile leaving a blast), and may push new objects in front of the
// head. With a tail, the tail moves back only when the last object goes.
template <class T, class Forget = NothingToForget>
void UpdateChain(T*& head, T** tail = nullptr, Forget forget = {}) {
    T* previous = nullptr;  // the object whose link leads to o, once known
    T* o = head;
    while (o) {
        const int keep = o->Update();
        T* next = static_cast<T*>(o->m_pListNext);
        if (keep) {
            previous = o;
            o = next;
            continue;
        }
        if (!previous && head != o)  // objects were pushed in front of o
            for (previous = head; previous->m_pListNext != o;) previous = static_cast<T*>(previous->m_pListNext);
        if (previous) previous->m_pListNext = next;
        else head = next;
        if (tail && *tail == o) *tail = previous;
        forget(o);
        delete o;
        o = next;
    }
}

template <class T>
void DeleteChain(T*& head) {
    while (head) {
        T* next = static_cast<T*>(head->m_pListNext);
        delete head;
        head = next;
    }
}

// Stack objects k go to byte k / 8, bit 7 - k % 8.
template <class Pred>
void PackBits(const KtMapObject* head, uint8_t* out, int bytes, Pred bit, bool (*counts)(const KtMapObject*)) {
    for (int i = 0; i < bytes; ++i) out[i] = 0;
    int k = 0;
    for (const KtMapObject* o = head; o && k < bytes * 8; o = Next(o)) {
        if (!counts(o)) continue;
        if (bit(o)) out[k / 8] |= uint8_t(0x80 >> (k % 8));
        ++k;
    }
}

}  // namespace

// --- KtObjList --------------------------------------------------------------

void KtObjList::Append(KtMapObject* object) {
    object->m_pListNext = nullptr;
    if (m_pTail) m_pTail->m_pListNext = object;
    else m_pHead = object;
    m_pTail = object;
}

void KtObjList::UpdateAll() { UpdateChain(m_pHead, &m_pTail); }

void KtObjList::DeleteAll() {
    DeleteChain(m_pHead);
    m_pTail = nullptr;
}

void KtObjList::DrawAll() const {
    for (KtMapObject* o = m_pHead; o; o = Next(o)) o->Draw();
}

KtMapObject* KtObjList::FindAt(int x, int y) const {
    for (KtMapObject* o = m_pHead; o; o = Next(o))
        if (OnTile(o, x, y)) return o;
    return nullptr;
}

int KtObjList::AnyInRect(int x0, int y0, int x1, int y1) const {
    for (KtMapObject* o = m_pHead; o; o = Next(o))
        if (o->m_nTileX >= x0 && o->m_nTileX <= x1 && o->m_nTileY >= y0 && o->m_nTileY <= y1) return 1;
    return 0;
}

int KtObjList::Count() const {
    int n = 0;
    for (KtMapObject* o = m_pHead; o; o = Next(o)) ++n;
    return n;
}

void KtObjList::SelectInRect(int x0, int y0, int x1, int y1) {
    const bool single = x0 == x1 && y0 == y1;
    bool taken = false;
    for (KtMapObject* o = m_pHead; o; o = Next(o)) {
        auto* eye = static_cast<KtFarSightEye*>(o);
        const bool inside = o->m_nTileX >= x0 && o->m_nTileX <= x1 && o->m_nTileY >= y0 && o->m_nTileY <= y1;
        eye->SetSelected(inside && !(single && taken));
        if (inside) taken = true;
    }
}

void KtObjList::SendEyesTo(int x, int y) {
    for (KtMapObject* o = m_pHead; o; o = Next(o)) {
        auto* eye = static_cast<KtFarSightEye*>(o);
        if (eye->IsSelected()) eye->FlyTo(x, y);
    }
}

void KtObjList::DrawEyeShadows() {
    for (KtMapObject* o = m_pHead; o; o = Next(o)) static_cast<KtFarSightEye*>(o)->DrawShadow();
}

// --- KtItemRows -------------------------------------------------------------

void KtItemRows::Clear() {
    for (auto& head : m_apRows) head = nullptr;
    m_Cells.Clear();
}

int KtItemRows::Insert(KtItem* item) {
    const int y = item->m_nTileY;
    if (y < 0 || y >= kRows) return 0;
    if (const KtItem* first = FindAt(item->m_nTileX, y))
        if (first->GetRow() == item->GetRow() && first->GetKind() == item->GetKind()) return 0;
    item->m_pListNext = m_apRows[y];
    m_apRows[y] = item;
    m_Cells.Add(item->m_nTileX, y, 0);
    return 1;
}

void KtItemRows::UpdateAll() {
    const auto forget = [this](const KtItem* o) { m_Cells.Remove(o->m_nTileX, o->m_nTileY, 0); };
    for (auto& head : m_apRows) UpdateChain<KtItem>(head, nullptr, forget);
}

void KtItemRows::DeleteAll() {
    for (auto& head : m_apRows) DeleteChain(head);
    m_Cells.Clear();
}

void KtItemRows::DrawAll() const {
    for (KtItem* head : m_apRows)
        for (KtItem* o = head; o; o = static_cast<KtItem*>(o->m_pListNext)) o->Draw();
}

KtItem* KtItemRows::FindAt(int x, int y) const {
    if (y < 0 || y >= kRows || !m_Cells.Contains(x, y, 0)) return nullptr;
    for (KtItem* o = m_apRows[y]; o; o = static_cast<KtItem*>(o->m_pListNext))
        if (o->m_nTileX == x) return o;
    return nullptr;
}

KtItem* KtItemRows::FindLitAt(int x, int y, const LightGrid& light) const {
    if (y < 0 || y >= kRows || x < 0 || x >= 128) return nullptr;
    if (!(light[2 * y][2 * x] & 1)) return nullptr;
    return FindAt(x, y);
}

int KtItemRows::IsFree(int x, int y) const {
    if (y < 0 || y >= kRows) return 0;
    return FindAt(x, y) ? 0 : 1;
}

int KtItemRows::HasItem(int x, int y, int category, int row) const {
    if (y < 0 || y >= kRows) return 0;
    for (KtItem* o = m_apRows[y]; o; o = static_cast<KtItem*>(o->m_pListNext))
        if (o->m_nTileX == x && o->GetCategory() == category && o->GetRow() == row) return 1;
    return 0;
}

KtItem* KtItemRows::Take(int x, int y) {
    if (y < 0 || y >= kRows) return nullptr;
    KtItem* previous = nullptr;
    for (KtItem* o = m_apRows[y]; o; previous = o, o = static_cast<KtItem*>(o->m_pListNext)) {
        if (o->m_nTileX != x) continue;
        if (previous) previous->m_pListNext = o->m_pListNext;
        else m_apRows[y] = static_cast<KtItem*>(o->m_pListNext);
        o->m_pListNext = nullptr;
        m_Cells.Remove(x, y, 0);
        return o;
    }
    return nullptr;
}

int KtItemRows::Count() const {
    int n = 0;
    for (KtItem* head : m_apRows)
        for (KtItem* o = head; o; o = static_cast<KtItem*>(o->m_pListNext)) ++n;
    return n;
}

void KtItemRows::WriteRecords(std::vector<uint8_t>& out) const {
    for (KtItem* head : m_apRows)
        for (KtItem* o = head; o; o = static_cast<KtItem*>(o->m_pListNext)) {
            ItemRecord record;
            o->MakeRecord(record);
            PutItemRecord(out, record);
        }
}

// --- KtObjStack -------------------------------------------------------------

void KtObjStack::NoteNumber(const KtMapObject* o) {
    if (o->GetKind() == kKindEventObject)
        m_Numbers.Add(o->m_nTileX, o->m_nTileY, static_cast<const KtEventObject*>(o)->GetNumber());
}

void KtObjStack::ForgetNumber(const KtMapObject* o) {
    if (o->GetKind() == kKindEventObject)
        m_Numbers.Remove(o->m_nTileX, o->m_nTileY, static_cast<const KtEventObject*>(o)->GetNumber());
}

void KtObjStack::Push(KtMapObject* object) {
    object->m_pListNext = m_pHead;
    m_pHead = object;
    NoteNumber(object);
}

int KtObjStack::PushUnique(KtEventObject* object) {
    if (HasNumberAt(object->m_nTileX, object->m_nTileY, object->GetNumber())) return 0;
    Push(object);
    return 1;
}

void KtObjStack::DeleteAll() {
    DeleteChain(m_pHead);
    m_Numbers.Clear();
}

void KtObjStack::UpdateAll() {
    UpdateChain<KtMapObject>(m_pHead, nullptr, [this](const KtMapObject* o) { ForgetNumber(o); });
}

void KtObjStack::StepAll() {
    for (KtMapObject* o = m_pHead; o; o = Next(o)) o->Update();
}

int KtObjStack::Count() const {
    int n = 0;
    for (KtMapObject* o = m_pHead; o; o = Next(o)) ++n;
    return n;
}

KtMapObject* KtObjStack::FindVisibleAt(int x, int y, const LightGrid& light) const {
    return FindFirst([&](const KtMapObject* o) { return OnTile(o, x, y) && !IsPointInDark(light, o->m_nX, o->m_nY); });
}

namespace {
bool IsClosedChestOn(const KtMapObject* o, int x, int y) {
    return o->GetKind() == kKindChest && OnTile(o, x, y) && !static_cast<const KtChest*>(o)->IsOpened();
}
bool IsGateOn(const KtMapObject* o, int x, int y, const LightGrid& light) {
    return o->GetKind() == kKindPowerGate && OnTile(o, x, y) && !IsPointInDark(light, o->m_nX, o->m_nY);
}
}  // namespace

KtChest* KtObjStack::FindClosedChestAt(int x, int y, const LightGrid& light) const {
    return static_cast<KtChest*>(FindFirst([&](const KtMapObject* o) {
        return IsClosedChestOn(o, x, y) && !IsPointInDark(light, o->m_nX, o->m_nY);
    }));
}

int KtObjStack::OpenChestAt(int x, int y) {
    auto* chest = static_cast<KtChest*>(FindFirst([&](const KtMapObject* o) { return IsClosedChestOn(o, x, y); }));
    if (!chest) return 0;
    chest->Open();
    return 1;
}

void KtObjStack::DrawOpenedChests() const {
    for (KtMapObject* o = m_pHead; o; o = Next(o))
        if (o->GetKind() == kKindChest && static_cast<KtChest*>(o)->IsOpened()) o->Draw();
}

KtPowerGate* KtObjStack::FindVisibleGateAt(int x, int y, const LightGrid& light) const {
    return static_cast<KtPowerGate*>(FindFirst([&](const KtMapObject* o) { return IsGateOn(o, x, y, light); }));
}

int KtObjStack::HasActiveGateAt(int x, int y, const LightGrid& light) const {
    return FindFirst([&](const KtMapObject* o) {
               return IsGateOn(o, x, y, light) && static_cast<const KtPowerGate*>(o)->IsActive();
           }) != nullptr;
}

int KtObjStack::SealPassageAt(int x, int y) {
    auto* passage = static_cast<KtMonsterPassage*>(FindFirst([&](const KtMapObject* o) {
        return o->GetKind() == kKindMonsterPassage && OnTile(o, x, y) &&
               !static_cast<const KtMonsterPassage*>(o)->IsSealed();
    }));
    if (!passage) return 0;
    passage->Seal();
    return 1;
}

void KtObjStack::UnsealPassages() {
    for (KtMapObject* o = m_pHead; o; o = Next(o))
        if (o->GetKind() == kKindMonsterPassage) static_cast<KtMonsterPassage*>(o)->Unseal();
}

int KtObjStack::HasLinkTo(int x, int y, int code) const {
    return FindFirst([&](const KtMapObject* o) {
               return (o->GetKind() == kKindLinkPoint || o->GetKind() == kKindPowerGate) && OnTile(o, x, y) &&
                      static_cast<const KtLinkPoint*>(o)->GetNumber() == code;
           }) != nullptr;
}

KtEventObject* KtObjStack::FindByNumber(int number) const {
    return static_cast<KtEventObject*>(FindFirst([&](const KtMapObject* o) {
        return o->GetKind() == kKindEventObject && static_cast<const KtEventObject*>(o)->GetNumber() == number;
    }));
}

int KtObjStack::HasNumberAt(int x, int y, int number) const { return m_Numbers.Contains(x, y, number); }

void KtObjStack::WriteRecords(std::vector<uint8_t>& out) const {
    for (KtMapObject* o = m_pHead; o; o = Next(o)) {
        if (o->GetKind() != kKindEventObject) continue;
        uint8_t record[8] = {};
        static_cast<KtEventObject*>(o)->MakeRecord(record);
        out.insert(out.end(), record, record + 8);
    }
}

void KtObjStack::Command(int number, int change, int value) {
    KtEventObject* object = FindByNumber(number);
    if (!object) return;
    switch (change) {
    case 0: object->SetFlowDoneQuiet(1); break;
    case 1: object->SetFlowDoneQuiet(0); break;
    case 2: object->SetBasicEventQuiet(uint16_t(value)); break;
    case 3: object->SetFlowEventQuiet(uint16_t(value)); break;
    case 4: object->SetPictureQuiet(int(uint8_t(value)) - 1); break;
    case 5: object->VanishQuiet(); break;
    default: break;
    }
}

namespace {
bool IsChest(const KtMapObject* o) { return o->GetKind() == kKindChest; }
bool IsPassageOrGate(const KtMapObject* o) {
    return o->GetKind() == kKindMonsterPassage || o->GetKind() == kKindPowerGate;
}
}  // namespace

void KtObjStack::WriteChestBits(uint8_t out[16]) const {
    PackBits(m_pHead, out, 16, [](const KtMapObject* o) { return !static_cast<const KtChest*>(o)->IsOpened(); },
             IsChest);
}

void KtObjStack::ReadChestBits(const uint8_t bits[16]) {
    int k = 0;
    for (KtMapObject* o = m_pHead; o && k < 128; o = Next(o)) {
        if (!IsChest(o)) continue;
        auto* chest = static_cast<KtChest*>(o);
        if (!(bits[k / 8] & (0x80 >> (k % 8))) && !chest->IsOpened()) chest->OpenQuietly();
        ++k;
    }
}

void KtObjStack::WriteGateBits(uint8_t out[8]) const {
    PackBits(m_pHead, out, 8,
             [](const KtMapObject* o) {
                 if (o->GetKind() == kKindMonsterPassage) return static_cast<const KtMonsterPassage*>(o)->IsSealed() != 0;
                 return static_cast<const KtPowerGate*>(o)->IsActive() != 0;
             },
             IsPassageOrGate);
}

void KtObjStack::ReadGateBits(const uint8_t bits[8]) {
    int k = 0;
    for (KtMapObject* o = m_pHead; o && k < 64; o = Next(o)) {
        if (!IsPassageOrGate(o)) continue;
        const bool set = bits[k / 8] & (0x80 >> (k % 8));
        if (o->GetKind() == kKindMonsterPassage) {
            auto* passage = static_cast<KtMonsterPassage*>(o);
            if (set) passage->SetSealedQuiet();
            else passage->ClearSealed();
        } else if (set) {
            static_cast<KtPowerGate*>(o)->ActivateQuiet();
        }
        ++k;
    }
}
