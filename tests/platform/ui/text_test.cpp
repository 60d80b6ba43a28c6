// Text measurement from real font files: growth with text and size, CJK
// widths, line breaks, wrapping, broken UTF-8 and a missing font.

#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/font.h"
#include "platform/ui/text_measure.h"
#include "platform/ui/utf8.h"
#include "ui_test_support.h"

namespace engine {
namespace {

class UiText : public test::UiWorld {
protected:
    // The 300-unit width matters: text wraps to it by default, so preferredHeight depends on it,
    // while preferredWidth does not. Each call creates a new element, so labels in one test are
    // independent.
    Text& Label(std::string text, int size = 40) {
        Text& t = Box("label", {0, 0, 300, 100}).AddComponent<Text>();
        t.SetText(std::move(text));
        t.SetFontSize(size);
        return t;
    }
};

TEST_F(UiText, DefaultFontIsARealFace) {
    const Font& f = world.GetSystem<FontService>().Get("", 40);
    // Fatal, because the metrics below say nothing about the real face if the font had to be
    // estimated.
    ASSERT_FALSE(f.approximate()) << "the default font file should be installed";
    EXPECT_EQ(f.path(), FontService::kDefaultFont);
    EXPECT_GT(f.lineHeight(), 40 * 0.9f);
    EXPECT_LT(f.lineHeight(), 40 * 1.6f);
    // A font that can't be loaded logs an error, so an empty log confirms that no fallback took
    // place.
    EXPECT_TRUE(world.log().Pending().empty());
}

TEST_F(UiText, PreferredWidthGrowsWithTextAndFontSize) {
    Text& t = Label("a", 40);
    float one = t.preferredWidth();
    t.SetText("ab");
    float two = t.preferredWidth();
    t.SetText("abc");
    float three = t.preferredWidth();
    EXPECT_GT(one, 0);
    EXPECT_LT(one, two);
    EXPECT_LT(two, three);

    // Taken at size 40 with the text still "abc", as `three` was, so both can be compared with
    // their doubles at size 80.
    float height = t.preferredHeight();
    t.SetFontSize(80);
    EXPECT_NEAR(t.preferredWidth(), 2 * three, 1e-3f) << "advances scale linearly with the size";
    EXPECT_NEAR(t.preferredHeight(), 2 * height, 1e-3f);
}

TEST_F(UiText, ChineseIsMeasuredAndDiffersFromAsciiOfTheSameLength) {
    Text& cjk = Label("收银找钱");
    Text& ascii = Label("abcd");
    EXPECT_GT(cjk.preferredWidth(), 0);
    // Four characters at size 40 come to about 160; the margin of 4 leaves room for the face's own
    // advances.
    EXPECT_NEAR(cjk.preferredWidth(), 4 * 40, 4.0f) << "ideographs are about one em wide";
    EXPECT_NE(cjk.preferredWidth(), ascii.preferredWidth());
    EXPECT_LT(ascii.preferredWidth(), cjk.preferredWidth());
}

TEST_F(UiText, LineBreaksAndWrappingSetTheHeight) {
    Text& t = Label("one line");
    // At the default 300 units the longer strings could wrap, and `line` would no longer serve as
    // the height of one line in the comparisons below.
    AsRect(t.gameObject())->SetSizeDelta({3000, 100});  // wide enough for any line here
    float line = t.preferredHeight();
    EXPECT_GT(line, 0);
    t.SetText("one line\nand a longer second line");
    EXPECT_NEAR(t.preferredHeight(), 2 * line, 1e-3f);
    float twoLineWidth = t.preferredWidth();
    t.SetText("and a longer second line");
    // Exact equality holds because the second line was the wider of the two, so it alone set the
    // earlier width.
    EXPECT_EQ(t.preferredWidth(), twoLineWidth) << "width is the widest line";

    // Wrapped to the label's width: 300 units fit a few words at size 40.
    AsRect(t.gameObject())->SetSizeDelta({300, 100});
    t.SetText("the quick brown fox jumps over the lazy dog");
    float wrapped = t.preferredHeight();
    EXPECT_GE(wrapped, 3 * line);
    EXPECT_GT(t.preferredWidth(), 300) << "the preferred width is never wrapped";
    // The label is still 300 wide, so only the overflow mode brings the height back to one line.
    t.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(t.preferredHeight(), line);
    t.SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    AsRect(t.gameObject())->SetSizeDelta({3000, 100});
    EXPECT_EQ(t.preferredHeight(), line) << "a wider label needs fewer lines";

    // CJK breaks between characters without spaces.
    const Font& f = t.fontInstance();
    // The limit of 162 holds four ideographs of about 40 each, with a little slack, but not a
    // fifth at about 200. Eight characters therefore make two lines.
    TextExtent e = MeasureText(f, "收银找钱收银找钱", 1, 4 * 40.5f);
    EXPECT_EQ(e.lines, 2);
    EXPECT_LE(e.width, 4 * 40.5f);
    EXPECT_EQ(MeasureText(f, "").lines, 0);
    // Without this minimum, a limit narrower than a character would leave wrapping unable to move
    // forward.
    EXPECT_EQ(MeasureText(f, "x", 1, 1.0f).lines, 1) << "a line holds one character even if it is too wide";
}

TEST_F(UiText, BrokenUtf8MeasuresWithoutCrashing) {
    struct Case {
        const char* name;
        std::string bytes;
        // Each byte of a broken sequence counts as one step: the truncated case is one letter plus
        // two leftover bytes, so 3. In the valid case the sequences of 1, 2, 3 and 4 bytes count
        // once each, so 4.
        int codepoints;
    } cases[] = {
        {"stray continuation bytes", "\x80\xbf", 2},
        {"truncated at the end", "a\xe6\x94", 3},
        {"overlong slash", "\xc0\xaf", 2},
        {"surrogate", "\xed\xa0\x80", 3},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", 4},
        {"valid mixed", "a\xc3\xa9\xe6\x94\xb6\xf0\x9f\x98\x80", 4},
    };
    for (const Case& c : cases) {
        size_t pos = 0;
        int n = 0;
        // DecodeUtf8 moves `pos` itself. It has to advance on every call, even on a bad byte, or
        // this loop would not end.
        while (pos < c.bytes.size()) {
            DecodeUtf8(c.bytes, pos);
            ++n;
        }
        EXPECT_EQ(n, c.codepoints) << c.name;
        // Ending exactly at the size shows that a sequence cut short does not carry the position
        // past the end of the string.
        EXPECT_EQ(pos, c.bytes.size()) << c.name;
        EXPECT_GT(Label(c.bytes).preferredWidth(), 0) << c.name;
    }
    size_t pos = 0;
    // All three bytes of a valid sequence combine into one code point, unlike the broken ones
    // above.
    EXPECT_EQ(DecodeUtf8("\xe6\x94\xb6", pos), U'收');
}

TEST_F(UiText, MissingFontFallsBackWithOneError) {
    Text& a = Label("abc");
    Text& b = Label("收银");
    a.SetFont("/nonexistent/fonts/missing.ttf");
    b.SetFont("/nonexistent/fonts/missing.ttf");
    // Three characters at half of size 40 give 60; the two wide ones below give 2 * 40 = 80.
    EXPECT_NEAR(a.preferredWidth(), 3 * 20, 1e-3f) << "narrow characters estimated at half an em";
    EXPECT_NEAR(b.preferredWidth(), 2 * 40, 1e-3f) << "wide characters estimated at one em";
    EXPECT_GT(a.preferredHeight(), 0);
    // Asks for the missing file at another size, which must not log a second error.
    a.SetFontSize(30);
    EXPECT_GT(a.preferredWidth(), 0);
    auto lines = world.log().Drain();
    // Two labels and two sizes share one error, so the report is per file. Fatal, since lines[0]
    // is read next.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find("/nonexistent/fonts/missing.ttf"), std::string::npos);
}

}  // namespace
}  // namespace engine
