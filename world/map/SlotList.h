#pragma once
// A fixed table of N character slots: the slot number is the character's
// identity on its map. The hero and enemy lists of a map are two of them.
#include <span>

template <class T, int N>
class KtSlotList {
public:
    static constexpr int kSlots = N;

    KtSlotList() = default;
    KtSlotList(const KtSlotList&) = delete;
    KtSlotList& operator=(const KtSlotList&) = delete;
    // Deletes nothing: the owner empties the slots first.
    virtual ~KtSlotList() = default;

    // The first empty slot takes the character; -1 when all are used.
    int Add(T* character) {
        for (int i = 0; i < N; ++i) {
            if (m_apSlots[i]) continue;
            m_apSlots[i] = character;
            character->SetListIndex(i);
            return i;
        }
        return -1;
    }
    // Replaces whatever the slot held (without deleting it); 0 outside the table.
    int SetAt(T* character, int slot) {
        if (slot < 0 || slot >= N) return 0;
        m_apSlots[slot] = character;
        character->SetListIndex(slot);
        return 1;
    }
    void ClearAt(int slot) {
        if (slot >= 0 && slot < N) m_apSlots[slot] = nullptr;
    }
    T* GetAt(int slot) const { return slot >= 0 && slot < N ? m_apSlots[slot] : nullptr; }
    std::span<T* const, N> Slots() const { return m_apSlots; }
    void DeleteAll() {
        for (auto& slot : m_apSlots) {
            delete slot;
            slot = nullptr;
        }
    }
    void ForgetAll() {
        for (auto& slot : m_apSlots) slot = nullptr;
    }
    // Steps each character, deleting those that answer 0; 1 when any slot was used.
    int UpdateAll() {
        int any = 0;
        for (auto& slot : m_apSlots) {
            if (!slot) continue;
            any = 1;
            if (!slot->Update()) {
                delete slot;
                slot = nullptr;
            }
        }
        return any;
    }
    int Count() const {
        int n = 0;
        for (T* slot : m_apSlots) n += slot != nullptr;
        return n;
    }

private:
    T* m_apSlots[N] = {};
};
