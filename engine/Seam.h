#pragma once
// A seam: the one place where a lower part of the game reaches an upper one,
// through a small interface defined next to its caller and given once at
// start-up by the composition root (app/GameSeams.cpp). Until it is given,
// Get() is null and callers do without; the game refuses to start with a seam
// left empty, so only tests ever run without one.
template <class Interface>
class KtSeam {
public:
    void Give(Interface* part) { m_pPart = part; }
    Interface* Get() const { return m_pPart; }
    explicit operator bool() const { return m_pPart != nullptr; }

private:
    Interface* m_pPart = nullptr;
};
