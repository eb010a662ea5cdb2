/*
 * Drives the output view of the running main window through its public members and X Toolkit
 * calls, then checks widgets, counters and the bell count. The fixture starts the main window once
 * per suite and closes the view after each test, so every test begins by calling open itself. The
 * tests cover showing on the first append, emptying on a second open, closing back to the panels,
 * the byte bound on held text, and the incremental search field. Search behaviour is checked
 * against a table of steps, run as a parameterised suite, and against a seeded random comparison
 * with a model that cuts the field one character at a time.
 */
#include <gtest/gtest.h>

#include <Xm/Text.h>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "shell/Services.h"
#include "shell/View.h"
#include "shell/globals.h"
#include "support/CommandTestSupport.h"
#include "support/GuiTestSupport.h"

namespace {

void appendText(const char *text)
{
    // append takes a mutable char pointer, so the text is first copied into writable storage
    // rather than handing over the caller's possibly literal string.
    std::string copy = text;
    outputView.append(&copy[0]);
}

// All tests share one main window and one global outputView, so the state a test leaves behind
// carries into the next one.
class ViewGuiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { startMainWindowForTests(); }
    // Closing through the button, as a user would, puts the panels back, so the next test starts
    // with the view hidden.
    void TearDown() override
    {
        if (viewShowing())
            pressButton(outputView.closeButton);
    }
};

TEST_F(ViewGuiTest, OpenPreparesWithoutShowingAndFirstAppendShows)
{
    outputView.open(True);
    EXPECT_EQ(findWidget("*view"), outputView.text);
    EXPECT_EQ(findWidget("*viewText"), outputView.searchField);
    EXPECT_EQ(findWidget("*viewClose"), outputView.closeButton);
    EXPECT_EQ(plainText(outputView.closeButton, XmNlabelString), "Close");
    EXPECT_FALSE(viewShowing());
    EXPECT_TRUE(XtIsManaged(panedWindow));
    // open(True) only marks the view as due to show; the panels stay managed until text arrives.
    EXPECT_EQ(outputView.pendingShow, 1);

    appendText("first line\n");
    EXPECT_TRUE(viewShowing());
    EXPECT_FALSE(XtIsManaged(panedWindow));
    EXPECT_EQ(outputView.pendingShow, 0);
    appendText("second line\n");
    EXPECT_EQ(textOf(outputView.text), "first line\nsecond line\n");
    // "first line\n" is 11 bytes and "second line\n" is 12, so 11 + 12 = 23.
    EXPECT_EQ(outputView.textLength, 23);

    Boolean editable = True;
    XtVaGetValues(outputView.text, XmNeditable, &editable, nullptr);
    EXPECT_FALSE(editable);
    // While the view is showing, a null status puts the viewing text on the label and not the
    // ready text.
    setStatus(nullptr);
    EXPECT_EQ(plainText(statusLabel, XmNlabelString), viewingText);
}

TEST_F(ViewGuiTest, EmptyAppendShowsTheViewEmpty)
{
    outputView.open(True);
    appendText("");
    EXPECT_TRUE(viewShowing());
    EXPECT_EQ(textOf(outputView.text), "");
}

TEST_F(ViewGuiTest, OpenWhileShowingEmptiesAndKeepsShowing)
{
    outputView.open(True);
    appendText("old output\n");
    XmTextSetString(outputView.searchField, (char *) "old");
    // open(False) on a showing view resets the text, the search field and the search state but
    // does not hide the view.
    outputView.open(False);
    EXPECT_TRUE(viewShowing());
    EXPECT_EQ(textOf(outputView.text), "");
    EXPECT_EQ(textOf(outputView.searchField), "");
    EXPECT_EQ(outputView.textLength, 0);
    EXPECT_EQ(outputView.searchPos, 0);
    EXPECT_EQ(outputView.searchLen, 0);
    Boolean autoShow = True;
    // With autoShowCursorPosition off, appended text does not move the visible part of the view.
    XtVaGetValues(outputView.text, XmNautoShowCursorPosition, &autoShow, nullptr);
    EXPECT_FALSE(autoShow);
    appendText("new output\n");
    EXPECT_EQ(textOf(outputView.text), "new output\n");
}

TEST_F(ViewGuiTest, CloseBringsBackThePanelsAndTheReadyText)
{
    outputView.open(True);
    appendText("output\n");
    setStatus(nullptr);
    pressButton(outputView.closeButton);
    EXPECT_FALSE(viewShowing());
    EXPECT_TRUE(XtIsManaged(panedWindow));
    // After closing, a null status shows the ready text again.
    EXPECT_EQ(plainText(statusLabel, XmNlabelString), "Telvo V0.82 - Ready");
    // Text and search state stay until the next open.
    EXPECT_EQ(textOf(outputView.text), "output\n");
}

// Output past the bound is dropped and counted; the view holds exactly its
// first textLimit bytes, and one line in the log says how much was left out.
TEST_F(ViewGuiTest, ViewHoldsAtMostItsBoundAndCountsWhatItLeftOut)
{
    outputView.open(True);
    // A 1 MiB piece with a newline at every hundredth byte (99, 199, ...) keeps the lines short.
    std::string piece = std::string(1 << 20, 'x');
    for (size_t at = 99; at < piece.size(); at += 100)
        piece[at] = '\n';
    // The first assertion below checks that this whole number of pieces fills the view exactly to
    // its bound.
    size_t pieces = View::textLimit / piece.size();
    for (size_t i = 0; i < pieces; i++)
        outputView.append(&piece[0]);
    ASSERT_EQ((size_t) outputView.textLength, View::textLimit);
    EXPECT_EQ(outputView.droppedBytes, 0u);
    appendText("beyond the bound\n");
    outputView.append(&piece[0]);
    EXPECT_EQ((size_t) outputView.textLength, View::textLimit);
    // "beyond the bound\n" is 17 bytes; it and the whole next piece come after the bound, so all
    // 17 + 1048576 bytes are counted as dropped.
    EXPECT_EQ(outputView.droppedBytes, 17u + piece.size());
    EXPECT_EQ(piece.size(), (size_t) 1 << 20) << "the caller's text was changed";
    EXPECT_EQ(XmTextGetLastPosition(outputView.text), (XmTextPosition) View::textLimit);
    char tail[101];
    ASSERT_EQ(XmTextGetSubstring(outputView.text, (XmTextPosition) View::textLimit - 100, 100, sizeof tail, tail),
              XmCOPY_SUCCEEDED);
    // The view ends with the last piece that still fit, so its last 100 bytes match the piece's
    // tail.
    EXPECT_EQ(std::string(tail), piece.substr(piece.size() - 100));

    std::string before = logContents();
    // The log line carries the caller's label and the number of dropped bytes.
    outputView.reportLeftOut("Gzip file");
    EXPECT_EQ(logContents().substr(before.size()),
              "Gzip file: only the first 64 MiB are shown, " + std::to_string(17 + piece.size()) +
                  " more bytes were left out.\n");

    // A piece that crosses the bound is cut at it; open starts again.
    outputView.open(True);
    EXPECT_EQ(outputView.droppedBytes, 0u);
    before = logContents();
    // With nothing dropped since the last open, reportLeftOut writes nothing at all.
    outputView.reportLeftOut("nothing");
    EXPECT_EQ(logContents(), before);
    for (size_t i = 0; i + 1 < pieces; i++)
        outputView.append(&piece[0]);
    // One piece of room is left and this text is 1048566 + 16 bytes long, so it overshoots by 6:
    // the view ends at "9" and "abcdef" is dropped.
    std::string crossing = std::string(piece.size() - 10, 'y') + "0123456789abcdef";
    outputView.append(&crossing[0]);
    EXPECT_EQ((size_t) outputView.textLength, View::textLimit);
    EXPECT_EQ(outputView.droppedBytes, 6u);
    ASSERT_EQ(XmTextGetSubstring(outputView.text, (XmTextPosition) View::textLimit - 10, 10, sizeof tail, tail),
              XmCOPY_SUCCEEDED);
    EXPECT_EQ(std::string(tail), "0123456789");
    EXPECT_EQ(crossing.substr(crossing.size() - 6), "abcdef") << "the caller's text was changed";
    // A last open empties the view, so no later test starts with 64 MiB already held.
    outputView.open(True);
}

TEST_F(ViewGuiTest, HomePutsCursorAtTheBeginning)
{
    outputView.open(False);
    appendText("line 1\nline 2\n");
    // Position 10 lies inside the second line, so home has to move both the cursor and the top
    // line.
    XmTextSetInsertionPosition(outputView.text, 10);
    outputView.home();
    EXPECT_EQ(XmTextGetInsertionPosition(outputView.text), 0);
    EXPECT_EQ(XmTextGetTopCharacter(outputView.text), 0);
}

// One step of a search: type (insert at the field's end, as typing and
// pasting do), set the field's value, or press Return; then what the field,
// the text's cursor and the bell show.
enum Action { Type, Set, Return };

// One row of a search table: the action, its input, and what the field, the text's cursor,
// searchPos and the bell count show afterwards.
struct Step {
    Action action;
    const char *input;
    const char *fieldAfter;
    long cursor;  // the text's insertion cursor: behind the match
    // Offset in the text where the current match starts.
    long searchPos;
    // Bells rung during this step alone.
    unsigned long bells;
};

struct SearchCase {
    const char *name;
    const char *text;
    std::vector<Step> steps;
};

// Lets gtest print a failing case by its name rather than as raw bytes.
std::ostream &operator<<(std::ostream &out, const SearchCase &c) { return out << c.name; }

const SearchCase searchCases[] = {
    {"OverlappingMatchesOneAfterTheOther", "aaaa",
     {{Type, "a", "a", 1, 0, 0}, {Type, "a", "aa", 2, 0, 0}, {Return, "", "aa", 3, 1, 0},
      {Return, "", "aa", 4, 2, 0}, {Return, "", "aa", 4, 2, 1}}},
    {"CaseMatters", "Hello World",
     {{Type, "W", "W", 7, 6, 0}, {Set, "", "", 0, 0, 0}, {Type, "w", "", 0, 0, 1}}},
    {"PastedTextThatMissesIsCutToNothing", "abcdef",
     {{Type, "xyz", "", 0, 0, 3}}},
    {"ReturnOnEmptyFieldDoesNothing", "abc abc",
     {{Return, "", "", 0, 0, 0}}},
    {"TypedCharacterThatMissesIsRemovedAgain", "abc abd",
     {{Type, "a", "a", 1, 0, 0}, {Type, "b", "ab", 2, 0, 0}, {Type, "x", "ab", 2, 0, 1}}},
    {"TypingSearchesOnFromTheCurrentMatch", "abc abd",
     {{Type, "a", "a", 1, 0, 0}, {Type, "b", "ab", 2, 0, 0}, {Type, "d", "abd", 7, 4, 0}}},
    {"DeletingRestartsAtTheBeginning", "ab ab",
     {{Type, "ab", "ab", 2, 0, 0}, {Return, "", "ab", 5, 3, 0}, {Set, "a", "a", 1, 0, 0}}},
    {"ClearingReturnsToTheBeginning", "one two",
     {{Type, "tw", "tw", 6, 4, 0}, {Set, "", "", 0, 0, 0}}},
    {"ReturnAtTheLastOccurrenceRingsAndStays", "xy xy",
     {{Type, "xy", "xy", 2, 0, 0}, {Return, "", "xy", 5, 3, 0}, {Return, "", "xy", 5, 3, 1}}},
    {"PasteCutToTheLongestPrefixThatOccurs", "hello world",
     {{Type, "worms", "wor", 9, 6, 2}}},
    // Cuts no shorter than the last match search on from it...
    {"CutKeepsSearchingFromTheMatch", "abx ab abd",
     {{Type, "ab", "ab", 2, 0, 0}, {Return, "", "ab", 6, 4, 0}, {Type, "dq", "abd", 10, 7, 1}}},
    // ...shorter ones start again at the beginning of the text.
    {"ShorterCutStartsAtTheBeginning", "xyz abc abd",
     {{Type, "abd", "abd", 11, 8, 0}, {Set, "aq", "a", 5, 4, 1}}},
    {"ShorterTextThatMissesEndsAtTheBeginning", "xyz abc abd",
     {{Type, "abd", "abd", 11, 8, 0}, {Set, "qq", "", 0, 0, 2}}},
};

// Inserts at the end of the field through the text widget's own action, the
// road of a key press or a paste.
void typeInto(Widget field, const char *input)
{
    // Moving the insertion point to the end makes the inserted text extend the field, as continued
    // typing would.
    XmTextSetInsertionPosition(field, XmTextGetLastPosition(field));
    XKeyEvent event;
    memset(&event, 0, sizeof event);
    event.type = KeyPress;
    event.display = display;
    event.window = XtWindow(field);
    event.time = CurrentTime;
    String params[] = {(String) input};
    // Calling the widget's own insert-string action runs the same callbacks as a real key press,
    // so the view's search reacts as it would to a user.
    XtCallActionProc(field, "insert-string", (XEvent *) &event, params, 1);
}

class ViewGuiTest_Search : public ::testing::TestWithParam<SearchCase> {
protected:
    static void SetUpTestSuite() { startMainWindowForTests(); }
};

TEST_P(ViewGuiTest_Search, FieldCursorAndBells)
{
    const SearchCase &searchCase = GetParam();
    outputView.open(False);
    appendText(searchCase.text);
    // Each case starts searching from the top of the text, whatever an earlier case left behind.
    outputView.home();
    int number = 0;
    for (const Step &step : searchCase.steps) {
        SCOPED_TRACE("step " + std::to_string(++number));
        unsigned long bellsBefore = searchBellCount();
        if (step.action == Type) {
            typeInto(outputView.searchField, step.input);
        } else if (step.action == Set) {
            XmTextSetString(outputView.searchField, (char *) step.input);
        } else {
            // Return is simulated by calling the field's activate callbacks directly, with the
            // activate reason and no event.
            XmAnyCallbackStruct data = {XmCR_ACTIVATE, nullptr};
            XtCallCallbacks(outputView.searchField, XmNactivateCallback, &data);
        }
        EXPECT_EQ(textOf(outputView.searchField), step.fieldAfter);
        EXPECT_EQ(XmTextGetInsertionPosition(outputView.text), step.cursor);
        EXPECT_EQ(outputView.searchPos, step.searchPos);
        EXPECT_EQ(searchBellCount() - bellsBefore, step.bells);
        // A cut leaves the field's cursor behind what is left.
        if (step.action == Type) {
            EXPECT_EQ(XmTextGetInsertionPosition(outputView.searchField),
                      (XmTextPosition) strlen(step.fieldAfter));
        }
    }
    // Closing after each case keeps the next case's open from finding the view already showing.
    pressButton(outputView.closeButton);
}

// Each case is named after its name field, so those names must be unique and usable as gtest test
// names.
INSTANTIATE_TEST_SUITE_P(Cases, ViewGuiTest_Search, ::testing::ValuesIn(searchCases),
                         [](const ::testing::TestParamInfo<SearchCase> &info) {
                             return std::string(info.param.name);
                         });

// The line that holds a match becomes the top line.
TEST_F(ViewGuiTest, MatchLineBecomesTheTopLine)
{
    outputView.open(False);
    std::string text;
    for (int i = 0; i < 200; i++)
        text += "line " + std::to_string(i) + "\n";
    appendText(text.c_str());
    outputView.home();
    typeInto(outputView.searchField, "line 150");
    size_t offset = text.find("line 150");
    EXPECT_EQ(XmTextGetTopCharacter(outputView.text), (XmTextPosition) offset);
    EXPECT_EQ(XmTextGetInsertionPosition(outputView.text), (XmTextPosition) (offset + 8));
}

// A very long paste that does not occur is cut in one step: one bell for
// every removed character, the field left empty.
TEST_F(ViewGuiTest, LongPasteThatMissesIsCutInOneStep)
{
    outputView.open(False);
    appendText("short text\n");
    // 60000 characters of 'q', none of which occurs in the text, so every one is cut and rings
    // once.
    std::string paste(60000, 'q');
    unsigned long bellsBefore = searchBellCount();
    typeInto(outputView.searchField, paste.c_str());
    EXPECT_EQ(textOf(outputView.searchField), "");
    EXPECT_EQ(searchBellCount() - bellsBefore, 60000u);
    EXPECT_EQ(XmTextGetInsertionPosition(outputView.text), 0);
}

// The search state as the cut-by-cut behaviour leaves it: each cut of one
// character is a new change of the field, searched again from the top.
struct ModelState {
    std::string field;
    size_t pos = 0;
    size_t len = 0;
    unsigned long bells = 0;
    long cursor = 0;
};

// Applies one change of the field to the model: first the whole new value is searched, and if it
// misses, the value one character shorter is tried recursively, with one bell per cut. For
// example, "worms" on "hello world" tries "worms", then "worm", then "wor", which is found at 6,
// giving cursor 9 and 2 bells.
void modelChange(ModelState &state, const std::string &text, const std::string &s)
{
    state.field = s;
    // A value shorter than the last match cannot continue it, so the search starts again at the
    // beginning of the text.
    if (s.size() < state.len)
        state.pos = 0;
    // A start beyond the end of the text counts as a miss.
    size_t k = state.pos <= text.size() ? text.find(s, state.pos) : std::string::npos;
    if (k != std::string::npos) {
        state.cursor = (long) (k + s.size());
        state.pos = k;
        state.len = s.size();
    } else if (!s.empty()) {
        // The bell is counted after the recursion returns, so a miss that is cut down to nothing
        // still rings once for every removed character.
        modelChange(state, text, s.substr(0, s.size() - 1));
        state.bells++;
    }
}

TEST_F(ViewGuiTest, SearchAgreesWithCuttingOneCharacterAtATime)
{
    // The fixed seed makes every round repeatable, so a failing round can be run again as it was.
    std::mt19937 random(1996);
    for (int round = 0; round < 200; round++) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::string text;
        // Texts of 0 to 13 characters drawn from "a" and "b", short enough for many overlapping
        // and repeated matches.
        for (int i = (int) (random() % 14); i > 0; i--)
            text += "ab"[random() % 2];
        outputView.open(False);
        appendText(text.c_str());
        outputView.home();
        ModelState model;
        unsigned long bellsBefore = searchBellCount();
        for (int step = 0; step < 6; step++) {
            std::string input;
            // Inputs draw from "a", "b" and "c", and "c" never occurs in the text, so many inputs
            // force cuts.
            for (int i = (int) (random() % 4) + 1; i > 0; i--)
                input += "abc"[random() % 3];
            // About one step in three replaces the field with a shorter value instead of typing
            // more.
            if (random() % 3 == 0) {
                // A shorter text: cut, as deleting does, or replaced, as a
                // paste over the selection does.
                std::string shorter = model.field.substr(0, random() % (model.field.size() + 1));
                if (random() % 2 == 0)
                    for (char &c : shorter)
                        c = "abc"[random() % 3];
                XmTextSetString(outputView.searchField, &shorter[0]);
                modelChange(model, text, shorter);
            } else {
                typeInto(outputView.searchField, input.c_str());
                modelChange(model, text, model.field + input);
            }
            // ASSERT ends the round at the first disagreement, so later steps do not pile up
            // errors on an already diverged state.
            ASSERT_EQ(textOf(outputView.searchField), model.field) << "text " << text;
            ASSERT_EQ(outputView.searchPos, (int) model.pos) << "text " << text;
            ASSERT_EQ(outputView.searchLen, (int) model.len) << "text " << text;
            ASSERT_EQ(XmTextGetInsertionPosition(outputView.text), model.cursor) << "text " << text;
            ASSERT_EQ(searchBellCount() - bellsBefore, model.bells) << "text " << text;
        }
    }
}

} // namespace
