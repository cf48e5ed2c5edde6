// The game's own short story, "니라의 옴브렐", rendered into the rows of the
// story sprite set, and the pictures the story screens scroll it over.
#include "tools/data/Story.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/data/Writers.h"

namespace data {
using platform::Rgb;
using platform::Surface;

namespace {

// The story screens draw a line's left half at x 118 and its right half at
// x 310, one line every 32 pixels.
constexpr int kHalfWidth = 192;
// With a row every 32 pixels, a 20 pixel line leaves 12 pixels of the picture free before the next
// one.
constexpr int kLineHeight = 20;
// The credits draw one block per row at x 194; the story area ends at x 576.
constexpr int kCreditWidth = 382;
constexpr int kCreditLineHeight = 18;

// The lengths of the three line tables, 11, 12 and 13, are repeated as the bounds 11, 23 and 36 in
// StoryAnimation. A line added to or taken from one table moves every index after it, so those
// bounds and the ranges in Story.h have to change too.
const char* const kPrologue[11] = {
    "천귀력 백일 성년, 니라의 땅에 긴 밤이 내렸다.",
    "하늘을 지키던 빛의 우산, 옴브렐이 부서진 것이다.",
    "조각난 옴브렐은 땅 아래 깊은 곳으로 떨어졌고,",
    "그 틈으로 마물들이 기어 올라오기 시작했다.",
    "서역마을의 대장장이 카쥬는 무너진 하늘을 보았다.",
    "숲의 활잡이 네얀은 새들이 울음을 멈춘 것을 알았다.",
    "늙은 마법사 토벤은 낡은 책에서 그 이름을 찾았다.",
    "\"옴브렐이 다시 펼쳐지지 않으면 니라는 사라진다.\"",
    "세 사람은 서역마을의 우물가에서 처음 만났다.",
    "아무도 길을 알지 못했지만 아무도 돌아서지 않았다.",
    "이제 니라의 옴브렐을 찾아 길을 떠난다.",
};

const char* const kFirstEnding[12] = {
    "북괴성굴 가장 깊은 곳에서 첫 번째 조각이 빛났다.",
    "조각을 지키던 마왕은 쓰러지며 웃었다.",
    "\"너희가 찾는 것은 땅 위에 있지 않다.\"",
    "발밑의 돌이 갈라지고 붉은 빛이 솟아올랐다.",
    "카쥬는 망치를 들었고 네얀은 활시위를 당겼다.",
    "토벤은 조용히 주문을 외워 모두를 감쌌다.",
    "세 사람은 빛을 따라 아래로, 더 아래로 떨어졌다.",
    "눈을 떴을 때 하늘은 없고 붉은 바위만 있었다.",
    "땅 아래의 세계, 저울마왕의 언덕이었다.",
    "남은 조각은 천귀성 어딘가에 잠들어 있다.",
    "니라의 밤은 아직 끝나지 않았다.",
    "여행은 이제 땅 아래에서 이어진다.",
};

const char* const kFinalEnding[13] = {
    "천귀성의 문이 열리고 마지막 조각이 떠올랐다.",
    "흩어졌던 조각들이 하나씩 모여 빛을 냈다.",
    "옴브렐이 천천히 펼쳐지며 하늘을 덮었다.",
    "땅 아래의 마물들은 빛을 피해 흩어졌다.",
    "세 사람은 긴 계단을 올라 땅 위로 돌아왔다.",
    "서역마을의 우물가에 다시 새가 울었다.",
    "카쥬는 대장간의 불을 다시 지폈다.",
    "네얀은 숲으로 돌아가 어린 활잡이들을 가르쳤다.",
    "토벤은 책의 마지막 장에 세 이름을 적었다.",
    "사람들은 그 해를 빛이 돌아온 해라 불렀다.",
    "니라의 하늘에는 오늘도 옴브렐이 펼쳐져 있다.",
    "그리고 누군가는 여전히 그 아래를 지킨다.",
    "- 끝 -",
};

// Each credits block: a heading, then its lines.
const std::vector<std::vector<const char*>> kCredits = {
    {"니라의 옴브렐", "Ombrel of Nira"},
    {"이야기", "빛의 우산을 잃은 땅의 노래"},
    {"주인공", "카쥬 - 서역마을의 대장장이", "네얀 - 숲의 활잡이", "토벤 - 늙은 마법사"},
    {"엔진", "화면, 창, 그림과 스프라이트", "소리와 음악"},
    {"세계", "마흔여덟 개의 지도", "땅 위의 세계와 땅 아래의 세계"},
    {"이벤트 스크립트", "마을 사람들의 이야기", "선택과 보상"},
    {"네트워크", "여덟 명까지 함께하는 여행"},
    {"그림과 소리", "데이터 생성기가 그리고 연주함"},
    {"시험", "헤드리스 리플레이와 퍼저"},
    {"감사의 말", "끝까지 함께해 준 모든 여행자에게"},
    {"니라의 하늘 아래에서", "다시 만나요"},
};

const uint32_t kStoryText = Rgb(235, 225, 195);
const uint32_t kHeading = Rgb(250, 200, 0);

// A line of text in two frames: its left and right halves.
GosAnim SplitLine(const char* utf8) {
    Surface line(2 * kHalfWidth, kLineHeight, platform::PixelLayout::Rgb565);
    line.Fill(kSpriteKey);
    Label(line, 0, 3, utf8, kStoryText);
    GosAnim a;
    a.width = kHalfWidth;
    a.height = kLineHeight;
    for (int half = 0; half < 2; ++half) {
        Surface frame = BlankSprite(kHalfWidth, kLineHeight);
        // Half 0 takes columns 0-191 and half 1 columns 192-383. A letter that crosses column 192
        // is cut in two and joins again on screen, because 118 + 192 is 310.
        frame.CopyFrom(0, 0, line, {half * kHalfWidth, 0, (half + 1) * kHalfWidth, kLineHeight});
        a.frames.push_back(std::move(frame));
    }
    return a;
}

GosAnim CreditBlock(const std::vector<const char*>& lines) {
    GosAnim a;
    a.width = kCreditWidth;
    // The height follows the number of lines: a heading with three lines gives 4 * 18 + 8 = 80
    // pixels.
    a.height = int(lines.size()) * kCreditLineHeight + 8;
    Surface s = BlankSprite(a.width, a.height);
    // The heading starts at the left edge in its own colour; the lines below it are indented by 24
    // pixels.
    for (size_t i = 0; i < lines.size(); ++i)
        Label(s, i == 0 ? 0 : 24, int(i) * kCreditLineHeight + 2, lines[i], i == 0 ? kHeading : kStoryText);
    a.frames.push_back(std::move(s));
    return a;
}

void Put(Surface& s, int x, int y, uint32_t colour) {
    // The pixel is written straight into the row, so this check is what lets callers pass points
    // outside the picture. The colour is packed for the surface's own layout.
    if (x >= 0 && y >= 0 && x < s.Width() && y < s.Height()) s.Row(y)[x] = platform::PackColour(s.Layout(), colour);
}

// A half ring of light centred at (cx, cy): the umbrella, whole or in pieces.
void Umbrella(Surface& s, int cx, int cy, int radius, uint32_t colour, bool broken) {
    // Stopping at cy keeps the upper half only, so the angle below stays within 0 to 180 degrees.
    // The margin of 4 leaves room for the ring, which reaches 3 pixels beyond the radius.
    for (int y = cy - radius - 4; y <= cy; ++y)
        for (int x = cx - radius - 4; x <= cx + radius + 4; ++x) {
            const double d = std::hypot(x - cx, y - cy);
            if (d < radius - 3 || d > radius + 3) continue;
            // Rows grow downwards, hence cy - y: 0 degrees is right, 90 the top and 180 left.
            const double angle = std::atan2(cy - y, x - cx) * 180 / 3.14159265358979;
            // When broken, each 30 degree sector loses its first 12 degrees: 40 gives 10 and is
            // skipped, 45 gives 15 and is drawn.
            if (broken && int(angle) % 30 < 12) continue;
            // The remainders 12 to 29 move a broken piece down by 4 to 9 pixels, more at one end
            // than the other, so each piece hangs at a slant.
            Put(s, x, y + (broken ? int(angle) % 30 / 3 : 0), colour);
        }
}

void Stars(Surface& s, int count, int bottom, uint32_t colour) {
    for (int i = 0; i < count; ++i) {
        // Fixed steps instead of random numbers give the same sky on every run: star 0 is at (17,
        // 5), star 1 at (406, 178). The bottom must be above zero, as it is the divisor, and no
        // star reaches that row.
        const int x = (i * 389 + 17) % 640, y = (i * 173 + 5) % bottom;
        Put(s, x, y, colour);
    }
}

// The text scrolls over the story area (64,128)-(576,352): a dark panel keeps
// it readable over the picture.
void StoryPanel(Surface& s, uint32_t edge) {
    FillRect(s, {64, 128, 576, 352}, Rgb(8, 8, 16));
    FrameRect(s, {60, 124, 580, 356}, edge);
}

void WritePrologue() {
    Surface s(640, 480, platform::PixelLayout::Rgb565);
    FillGradient(s, {0, 0, 640, 400}, Rgb(4, 4, 20), Rgb(30, 30, 70));
    FillGradient(s, {0, 400, 640, 480}, Rgb(20, 30, 20), Rgb(5, 8, 5));
    Stars(s, 120, 400, Rgb(220, 220, 255));
    Umbrella(s, 320, 110, 90, Rgb(200, 190, 120), true);
    // Drawn after the stars, so that the panel covers those that fall behind the text.
    StoryPanel(s, Rgb(120, 110, 70));
    Label(s, 282, 40, "니라의 옴브렐", Rgb(255, 255, 255));
    Label(s, 288, 380, "프롤로그", Rgb(200, 190, 150));
    WriteFile("img/prologue.bmp", EncodeBmp24(s));
}

void WriteFirstEnding() {
    Surface s(640, 480, platform::PixelLayout::Rgb565);
    FillGradient(s, {0, 0, 640, 480}, Rgb(60, 10, 5), Rgb(10, 2, 2));
    // Blocks 30 pixels wide with gaps of 10; their tops cycle through 400, 410 and 420.
    for (int x = 0; x < 640; x += 40) FillRect(s, {x, 400 + (x / 40 % 3) * 10, x + 30, 480}, Rgb(90, 30, 20));
    StoryPanel(s, Rgb(180, 60, 40));
    Label(s, 276, 40, "땅 아래의 세계", Rgb(255, 200, 160));
    WriteFile("img/end1.bmp", EncodeBmp24(s));
}

void WriteFinalEnding() {
    Surface s(640, 480, platform::PixelLayout::Rgb565);
    FillGradient(s, {0, 0, 640, 400}, Rgb(40, 70, 150), Rgb(250, 180, 110));
    FillGradient(s, {0, 400, 640, 480}, Rgb(40, 90, 40), Rgb(20, 50, 20));
    Umbrella(s, 320, 120, 100, Rgb(255, 240, 170), false);
    StoryPanel(s, Rgb(255, 230, 150));
    Label(s, 282, 40, "니라의 옴브렐", Rgb(255, 255, 255));
    WriteFile("img/end2.bmp", EncodeBmp24(s));
}

}  // namespace

GosAnim StoryAnimation(int index) {
    if (index < 11) return SplitLine(kPrologue[index]);
    if (index < 23) return SplitLine(kFirstEnding[index - 11]);
    if (index < 36) return SplitLine(kFinalEnding[index - 23]);
    // An index past the last block repeats that block: 46 and 50 both give block 10.
    return CreditBlock(kCredits[size_t(std::min(index - 36, int(kCredits.size()) - 1))]);
}

void WriteStoryPictures() {
    WritePrologue();
    WriteFirstEnding();
    WriteFinalEnding();
}

}  // namespace data
