/*
 * GUI tests for the message dialogs and the prompt, each suite first starting the main window
 * once. The parameterized suite runs every test over the messageKinds rows, whose fields hold what
 * each kind should differ in: Cancel button, close result and width. A test creates a dialog, and
 * where it needs an answer it schedules an OK or Cancel press, a window-manager close or Escape
 * before calling run(). It then checks what run() returns and what is left in result or in the
 * answer buffer.
 */
#include <gtest/gtest.h>

#include <Xm/MessageB.h>
#include <Xm/SelectioB.h>
#include <Xm/Text.h>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "dialogs/CDError.h"
#include "dialogs/CDInformation.h"
#include "dialogs/CDPrompt.h"
#include "dialogs/CDQuestion.h"
#include "dialogs/CDWarning.h"
#include "shell/globals.h"
#include "support/DialogTestSupport.h"
#include "support/GuiTestSupport.h"

namespace {

// Long enough that its natural width is well beyond 320 pixels.
const char *const longMessage =
    "Command <tar cvfz archive.tar.gz with a long list of selected entries> failed!\nError = 1";

// One row per dialog class; name serves as the widget name searched for with "*" + name, as the
// dialog name the answer helpers get, and as the test name suffix.
struct MessageKind {
    const char *name;
    std::function<CDialog *(const char *, const char *)> make;
    bool cancelShown;
    int closeResult;  // what a window-manager close and Escape count as
    bool naturalWidth;
};

// Lets gtest print a parameter by its name in failure messages and test listings.
std::ostream &operator<<(std::ostream &out, const MessageKind &kind) { return out << kind.name; }

// Only CDQuestion shows Cancel and counts a close as 2; the others have OK alone, so a close
// counts as 1. Only CDInformation keeps its natural width.
const MessageKind messageKinds[] = {
    {"CDQuestion", [](const char *t, const char *m) -> CDialog * { return new CDQuestion(t, m); }, true, 2,
     false},
    {"CDError", [](const char *t, const char *m) -> CDialog * { return new CDError(t, m); }, false, 1, false},
    {"CDInformation", [](const char *t, const char *m) -> CDialog * { return new CDInformation(t, m); },
     false, 1, true},
    {"CDWarning", [](const char *t, const char *m) -> CDialog * { return new CDWarning(t, m); }, false, 1,
     false},
};

// The main window is started once per suite, before any test creates a dialog.
class CDialogGuiTest : public ::testing::TestWithParam<MessageKind> {
protected:
    static void SetUpTestSuite() { startMainWindowForTests(); }
};

TEST_P(CDialogGuiTest, ShowsModalUnderItsNameWithTitleMessageAndButtons)
{
    const MessageKind &kind = GetParam();
    std::unique_ptr<CDialog> dialog(kind.make("Execution Error", "Something went wrong"));
    std::string pattern = std::string("*") + kind.name;
    // The dialog widget is found under its class name, so names must stay unique among live
    // widgets.
    EXPECT_EQ(findWidget(pattern.c_str()), dialog->dialog);
    EXPECT_TRUE(XtIsManaged(dialog->dialog));
    EXPECT_EQ(shellTitle(dialog->dialog), "Execution Error");

    // Zeroed first so that a failed read cannot compare leftover bytes.
    unsigned char style = 0;
    XtVaGetValues(dialog->dialog, XmNdialogStyle, &style, nullptr);
    EXPECT_EQ(style, XmDIALOG_FULL_APPLICATION_MODAL);
    EXPECT_EQ(plainText(dialog->dialog, XmNmessageString), "Something went wrong");

    EXPECT_TRUE(XtIsManaged(XmMessageBoxGetChild(dialog->dialog, XmDIALOG_OK_BUTTON)));
    EXPECT_EQ(XtIsManaged(XmMessageBoxGetChild(dialog->dialog, XmDIALOG_CANCEL_BUTTON)) != 0,
              kind.cancelShown);
    EXPECT_FALSE(XtIsManaged(XmMessageBoxGetChild(dialog->dialog, XmDIALOG_HELP_BUTTON)));
    // Stays 0 until an answer is given; OK makes it 1.
    EXPECT_EQ(dialog->result, 0);
}

// Once laid out, the information dialog is as wide as its text, the others
// 320 pixels, whatever their message.
void expectWidthOfKind(const MessageKind &kind, CDialog *dialog)
{
    // The predicate never holds, so events are pumped for the full limit of 100 and the layout
    // settles before the width is read.
    runEventsUntil([] { return false; }, 100);
    Dimension width = 0;
    XtVaGetValues(dialog->dialog, XmNwidth, &width, nullptr);
    if (kind.naturalWidth)
        EXPECT_GT(width, 320);
    else
        EXPECT_EQ(width, 320);
}

TEST_P(CDialogGuiTest, IsCreated320WideUnlessInformation)
{
    const MessageKind &kind = GetParam();
    std::unique_ptr<CDialog> dialog(kind.make("Width", longMessage));
    expectWidthOfKind(kind, dialog.get());
}

// A question of 255 bytes, as a cut "({Q}" parameter with many names gives it.
std::string longQuestion()
{
    // Quoted names are appended until at least 252 bytes; cutting to 252 and adding "..." gives
    // exactly 255, the size the tests assert.
    std::string question = "Delete for good: ";
    for (int i = 0; question.size() < 252; i++)
        question += "\"entry-number-" + std::to_string(100 + i) + "-of-many\" ";
    return question.substr(0, 252) + "...";
}

// The label shows its whole text: every line of it within the label's room,
// and the label within the dialog. The lines, joined again at their breaks,
// give the text; broken tells whether it takes more than one line.
void expectShownWhole(Widget dialog, Widget label, const char *resource, const std::string &text, bool broken)
{
    Position x = 0;
    Dimension dialogWidth = 0, width = 0, marginWidth = 0, marginLeft = 0, marginRight = 0;
    XmRenderTable renderTable = nullptr;
    XmString shown = nullptr;
    XtVaGetValues(dialog, XmNwidth, &dialogWidth, nullptr);
    XtVaGetValues(label, XmNx, &x, XmNwidth, &width, XmNmarginWidth, &marginWidth, XmNmarginLeft, &marginLeft,
                  XmNmarginRight, &marginRight, XmNrenderTable, &renderTable, XmNlabelString, &shown, nullptr);
    // Without a label string there is nothing to measure, so the test stops here.
    ASSERT_NE(shown, nullptr);
    // The label's right edge, x plus width, must not pass the dialog's width.
    EXPECT_LE(x + width, dialogWidth);
    // The rendered string plus both kinds of margin must fit the label, so no part of a line is
    // clipped.
    EXPECT_LE(XmStringWidth(renderTable, shown) + 2 * marginWidth + marginLeft + marginRight, width);
    // Reading XmNlabelString yields a copy that the caller must free.
    XmStringFree(shown);
    std::string lines = plainText(dialog, resource);
    // More than one newline means at least three lines; an unbroken text must come back unchanged.
    if (broken)
        EXPECT_GT(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
    else
        EXPECT_EQ(lines, text);
    // Lines are expected to break at blanks, so putting a space back at each break must restore
    // the original text.
    std::replace(lines.begin(), lines.end(), '\n', ' ');
    EXPECT_EQ(lines, text);
}

TEST_P(CDialogGuiTest, ALongMessageShowsWholeInLinesThatFit)
{
    const MessageKind &kind = GetParam();
    const std::string text = longQuestion();
    ASSERT_EQ(text.size(), 255u);
    std::unique_ptr<CDialog> dialog(kind.make("Delete", text.c_str()));
    expectWidthOfKind(kind, dialog.get());
    // The natural-width kind grows to fit, so its text is expected on one line; the 320-pixel
    // kinds must wrap.
    expectShownWhole(dialog->dialog, XmMessageBoxGetChild(dialog->dialog, XmDIALOG_MESSAGE_LABEL),
                     XmNmessageString, text, !kind.naturalWidth);
}

TEST_P(CDialogGuiTest, OkAnswersOne)
{
    const MessageKind &kind = GetParam();
    std::unique_ptr<CDialog> dialog(kind.make("Title", "Message"));
    // Scheduled before run(), which returns only once the dialog is answered.
    answerDialogLater(kind.name, XmDIALOG_OK_BUTTON);
    EXPECT_EQ(dialog->run(), 1);
    EXPECT_EQ(dialog->result, 1);
}

TEST_P(CDialogGuiTest, WindowManagerCloseCountsAsCancelOrTheOnlyButton)
{
    const MessageKind &kind = GetParam();
    std::unique_ptr<CDialog> dialog(kind.make("Title", "Message"));
    closeDialogLater(kind.name);
    EXPECT_EQ(dialog->run(), kind.closeResult);
}

TEST_P(CDialogGuiTest, EscapeCountsAsCancelOrTheOnlyButton)
{
    const MessageKind &kind = GetParam();
    std::unique_ptr<CDialog> dialog(kind.make("Title", "Message"));
    escapeDialogLater(kind.name, &dialog->result);
    EXPECT_EQ(dialog->run(), kind.closeResult);
}

TEST_P(CDialogGuiTest, DestroyingRemovesTheDialog)
{
    const MessageKind &kind = GetParam();
    std::string pattern = std::string("*") + kind.name;
    {
        std::unique_ptr<CDialog> dialog(kind.make("Title", "Message"));
        ASSERT_NE(findWidget(pattern.c_str()), nullptr);
    }
    // Events are pumped so that the destruction takes effect before the search.
    runEventsUntil([] { return false; }, 20);
    EXPECT_EQ(findWidget(pattern.c_str()), nullptr);
    // The Motif dialog shell is named after its child plus "_popup"; it must be gone as well.
    EXPECT_EQ(findWidget((pattern + "_popup").c_str()), nullptr);
}

// Test names take the kind's name, e.g. OkAnswersOne/CDError.
INSTANTIATE_TEST_SUITE_P(Kinds, CDialogGuiTest, ::testing::ValuesIn(messageKinds),
                         [](const ::testing::TestParamInfo<MessageKind> &info) {
                             return std::string(info.param.name);
                         });

class CDialogGuiTest_Question : public ::testing::Test {
protected:
    static void SetUpTestSuite() { startMainWindowForTests(); }
};

TEST_F(CDialogGuiTest_Question, CancelAnswersTwo)
{
    CDQuestion question("Delete", "Delete ?");
    answerDialogLater("CDQuestion", XmDIALOG_CANCEL_BUTTON);
    EXPECT_EQ(question.run(), 2);
}

class CDialogGuiTest_Prompt : public ::testing::Test {
protected:
    static void SetUpTestSuite() { startMainWindowForTests(); }

    // Starts as rubbish, so that every test sees what the prompt wrote.
    char answer[1024];
    // Filled without a terminator, so the string checks pass only if the prompt wrote a terminated
    // answer.
    void SetUp() override { memset(answer, '#', sizeof answer); }

    static std::string fieldText(const CDPrompt &prompt)
    {
        return textOf(XmSelectionBoxGetChild(prompt.dialog, XmDIALOG_TEXT));
    }
    static XmTextPosition fieldCursor(const CDPrompt &prompt)
    {
        // The insertion position is the field's cursor, counted in characters from the start.
        return XmTextGetInsertionPosition(XmSelectionBoxGetChild(prompt.dialog, XmDIALOG_TEXT));
    }
};

TEST_F(CDialogGuiTest_Prompt, ShowsMessageAboveFieldWithOkAndCancel)
{
    CDPrompt prompt("Tar", "Enter Filename", answer, nullptr);
    EXPECT_EQ(findWidget("*CDPrompt"), prompt.dialog);
    EXPECT_EQ(shellTitle(prompt.dialog), "Tar");
    EXPECT_EQ(plainText(prompt.dialog, XmNselectionLabelString), "Enter Filename");
    EXPECT_TRUE(XtIsManaged(XmSelectionBoxGetChild(prompt.dialog, XmDIALOG_OK_BUTTON)));
    EXPECT_TRUE(XtIsManaged(XmSelectionBoxGetChild(prompt.dialog, XmDIALOG_CANCEL_BUTTON)));
    EXPECT_FALSE(XtIsManaged(XmSelectionBoxGetChild(prompt.dialog, XmDIALOG_HELP_BUTTON)));
}

TEST_F(CDialogGuiTest_Prompt, ALongLabelShowsWholeInLinesThatFit)
{
    const std::string text = longQuestion();
    CDPrompt prompt("Rename", text.c_str(), answer, "initial");
    runEventsUntil([] { return false; }, 100);
    expectShownWhole(prompt.dialog, XmSelectionBoxGetChild(prompt.dialog, XmDIALOG_SELECTION_LABEL),
                     XmNselectionLabelString, text, true);
    EXPECT_EQ(fieldText(prompt), "initial");
}

TEST_F(CDialogGuiTest_Prompt, WithoutInitialTextOkWithEmptyFieldAnswersEmpty)
{
    CDPrompt prompt("Tar", "Enter Filename", answer, nullptr);
    EXPECT_EQ(fieldText(prompt), "");
    // The prompt writes an empty answer as soon as it is created, before run().
    EXPECT_STREQ(answer, "");
    answerDialogLater("CDPrompt", XmDIALOG_OK_BUTTON);
    EXPECT_EQ(prompt.run(), 1);
    EXPECT_STREQ(answer, "");
}

TEST_F(CDialogGuiTest_Prompt, InitialTextStandsInFieldWithCursorAtItsEnd)
{
    CDPrompt prompt("Rename", "New name", answer, "report.txt");
    EXPECT_EQ(fieldText(prompt), "report.txt");
    // 10 is the length of "report.txt", so the cursor sits after its last character.
    EXPECT_EQ(fieldCursor(prompt), 10);
    // Types "summary.txt" into the field before OK is pressed after a delay of 50.
    answerDialogLater("CDPrompt", XmDIALOG_OK_BUTTON, 50, "summary.txt");
    EXPECT_EQ(prompt.run(), 1);
    EXPECT_STREQ(answer, "summary.txt");
}

TEST_F(CDialogGuiTest_Prompt, CancelKeepsTheInitialText)
{
    CDPrompt prompt("Rename", "New name", answer, "report.txt");
    answerDialogLater("CDPrompt", XmDIALOG_CANCEL_BUTTON, 50, "typed but cancelled");
    EXPECT_EQ(prompt.run(), 2);
    // Text typed before Cancel is dropped, and the answer keeps the initial text.
    EXPECT_STREQ(answer, "report.txt");
}

TEST_F(CDialogGuiTest_Prompt, WindowManagerCloseCountsAsCancel)
{
    CDPrompt prompt("Rename", "New name", answer, "report.txt");
    closeDialogLater("CDPrompt");
    EXPECT_EQ(prompt.run(), 2);
    // A close takes the Cancel path, so the initial text stays as well.
    EXPECT_STREQ(answer, "report.txt");
}

TEST_F(CDialogGuiTest_Prompt, EscapeCountsAsCancel)
{
    CDPrompt prompt("Rename", "New name", answer, "report.txt");
    escapeDialogLater("CDPrompt", &prompt.result);
    EXPECT_EQ(prompt.run(), 2);
    EXPECT_STREQ(answer, "report.txt");
}

TEST_F(CDialogGuiTest_Prompt, LongAnswerIsCutTo1023Characters)
{
    std::string typed;
    // 1500 letters cycling a to z, well past the 1024-byte buffer.
    for (int i = 0; i < 1500; i++)
        typed += (char) ('a' + i % 26);
    CDPrompt prompt("Tar", "Enter Filename", answer, nullptr);
    answerDialogLater("CDPrompt", XmDIALOG_OK_BUTTON, 50, typed.c_str());
    EXPECT_EQ(prompt.run(), 1);
    // 1023 characters plus the terminator fill the buffer exactly.
    EXPECT_EQ(strlen(answer), 1023u);
    EXPECT_EQ(std::string(answer), typed.substr(0, 1023));
}

TEST_F(CDialogGuiTest_Prompt, AnswerOfExactly1023CharactersIsKeptWhole)
{
    // At the boundary, 1023 characters fit whole with no cut.
    std::string typed(1023, 'z');
    CDPrompt prompt("Tar", "Enter Filename", answer, nullptr);
    answerDialogLater("CDPrompt", XmDIALOG_OK_BUTTON, 50, typed.c_str());
    EXPECT_EQ(prompt.run(), 1);
    EXPECT_EQ(std::string(answer), typed);
}

} // namespace
