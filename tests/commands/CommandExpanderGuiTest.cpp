#include <gtest/gtest.h>

#include <Xm/MessageB.h>
#include <Xm/SelectioB.h>
#include <Xm/Text.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "commands/CommandContext.h"
#include "commands/CommandExpander.h"
#include "panels/ListBox.h"
#include "shell/globals.h"
#include "support/DialogPoller.h"
#include "support/GuiTestSupport.h"
#include "support/PanelFixture.h"

namespace {

// One planned answer to the next dialog that shows.
struct Answer {
    unsigned char button;  // XmDIALOG_OK_BUTTON or XmDIALOG_CANCEL_BUTTON
    const char *typed;     // a prompt's new text, or NULL to leave the field as it is
};

// What a dialog showed.
struct Shown {
    std::string name;
    std::string title;
    std::string message;  // the question, or the prompt's label
    std::string field;    // a prompt's text when it showed
};

// Answers the dialogs of one expansion in the order they show, from a toolkit
// timer that runs inside the dialogs' own loop.
class Responder : public DialogPoller {
public:
    std::vector<Answer> plan;
    std::vector<Shown> shown;

    Responder() : DialogPoller("the end of the expansion (answering CDPrompt and CDQuestion)") {}

protected:
    bool poll() override
    {
        Widget prompt = showingDialog("CDPrompt");
        Widget question = showingDialog("CDQuestion");
        Widget dialog = prompt ? prompt : question;
        if (dialog != nullptr)
            answer(dialog, prompt != nullptr);
        return false;
    }

private:
    void answer(Widget dialog, bool isPrompt)
    {
        Shown seen;
        seen.name = XtName(dialog);
        seen.title = shellTitle(dialog);
        seen.message = plainText(dialog, isPrompt ? XmNselectionLabelString : XmNmessageString);
        if (isPrompt)
            seen.field = textOf(XmSelectionBoxGetChild(dialog, XmDIALOG_TEXT));
        size_t index = shown.size();
        shown.push_back(seen);
        // Unplanned dialogs are cancelled so that the expansion ends.
        Answer next = index < plan.size() ? plan[index] : Answer{XmDIALOG_CANCEL_BUTTON, nullptr};
        if (isPrompt && next.typed != nullptr)
            XmTextSetString(XmSelectionBoxGetChild(dialog, XmDIALOG_TEXT), (char *) next.typed);
        Widget button = isPrompt ? XmSelectionBoxGetChild(dialog, next.button)
                                 : XmMessageBoxGetChild(dialog, next.button);
        pressButton(button);
    }
};

class CommandExpanderGuiTest : public PanelFixture {
protected:
    static void SetUpTestSuite() { startMainWindowForTests(); }

    void SetUp() override
    {
        tree.makeDir("left");
        tree.writeFile("left/alpha");
        tree.writeFile("left/beta");
        tree.writeFile("left/-odd name");
        tree.makeDir("right");
        loadPanels(tree.file("left"), tree.file("right"));
    }
};

// Left panel positions: 1 "..", 2 "-odd name", 3 "alpha", 4 "beta".
struct DialogCase {
    const char *line;
    const char *title;          // the context's title (the entry's label), or NULL
    std::vector<int> selected;
    bool doubleClicked;         // the context's entry is "-odd name"
    std::vector<Answer> plan;
    int result;
    const char *text;           // expected when result is 1
    std::vector<Shown> shown;   // every dialog, in the order shown
    int activeReread;
};

const Answer ok{XmDIALOG_OK_BUTTON, nullptr};
const Answer cancel{XmDIALOG_CANCEL_BUTTON, nullptr};

} // namespace

TEST_F(CommandExpanderGuiTest, PromptsAndQuestions)
{
    const DialogCase cases[] = {
        {"echo ({QS}File name:)", "Make", {}, false, {{XmDIALOG_OK_BUTTON, "typed $HOME; *"}}, 1,
         "echo typed $HOME; *", {{"CDPrompt", "Make", "File name:", ""}}, 0},
        {"echo ({QS}File name:)", nullptr, {}, false, {{XmDIALOG_OK_BUTTON, "x"}}, 1, "echo x",
         {{"CDPrompt", "Prompt Dialog", "File name:", ""}}, 0},
        {"echo ({QS}File name:) end", "Make", {}, false, {{XmDIALOG_OK_BUTTON, ""}}, 1, "echo  end",
         {{"CDPrompt", "Make", "File name:", ""}}, 0},
        {"echo ({QS}File name:)", "Make", {}, false, {cancel}, 0, nullptr,
         {{"CDPrompt", "Make", "File name:", ""}}, 0},
        // The preset is the quoted form "({a}" inserts; what is typed goes in as typed.
        {"mv ({a}) ({QSa}New name:)", "Rename", {}, true, {ok}, 1, "mv \"./-odd name\" \"./-odd name\"",
         {{"CDPrompt", "Rename", "New name:", "\"./-odd name\""}}, 0},
        {"mv ({a}) ({QSa}New name:)", "Rename", {3, 4}, false, {{XmDIALOG_OK_BUTTON, "gamma"}}, 1,
         "mv \"alpha\" gamma", {{"CDPrompt", "Rename", "New name:", "\"alpha\""}}, 0},
        {"mv ({QSa}New name:)", "Rename", {}, false, {}, 0, nullptr, {}, 0},
        // Names go into a question's parameter before it is asked.
        {"rm ({A})({Q}Delete ({A})?)", "Delete", {3, 4}, false, {ok}, 1, "rm \"alpha\" \"beta\" ",
         {{"CDQuestion", "Delete", "Delete \"alpha\" \"beta\" ?", ""}}, 0},
        {"rm ({A})({Q}Delete ({A})?)", nullptr, {2}, false, {cancel}, 0, nullptr,
         {{"CDQuestion", "Query Dialog", "Delete \"./-odd name\" ?", ""}}, 0},
        // The first ")" ends a question; the rest stays in the line.
        {"({Q}Remove (really) now?) rm", "Rm", {}, false, {ok}, 1, " now?) rm",
         {{"CDQuestion", "Rm", "Remove (really", ""}}, 0},
        // Prompts before questions wherever they stand; a cancel ends the line.
        {"({Q}Sure?) cp ({QS}From:) ({QS}To:)({R}A)", "Copy", {}, false,
         {{XmDIALOG_OK_BUTTON, "a"}, {XmDIALOG_OK_BUTTON, "b"}, ok}, 1, " cp a b",
         {{"CDPrompt", "Copy", "From:", ""}, {"CDPrompt", "Copy", "To:", ""}, {"CDQuestion", "Copy", "Sure?", ""}},
         1},
        {"({Q}Sure?) cp ({QS}From:) ({QS}To:)({R}A)", "Copy", {}, false, {{XmDIALOG_OK_BUTTON, "a"}, cancel}, 0,
         nullptr, {{"CDPrompt", "Copy", "From:", ""}, {"CDPrompt", "Copy", "To:", ""}}, 0},
        {"({R}A)({Q}Sure?)", "Copy", {}, false, {cancel}, 0, nullptr, {{"CDQuestion", "Copy", "Sure?", ""}}, 0},
        // Entry prompts before plain prompts, wherever they stand.
        {"cp ({QS}To:) ({QSa}From:)", "Copy", {}, true, {{XmDIALOG_OK_BUTTON, "src"}, {XmDIALOG_OK_BUTTON, "dst"}}, 1,
         "cp dst src", {{"CDPrompt", "Copy", "From:", "\"./-odd name\""}, {"CDPrompt", "Copy", "To:", ""}}, 0},
        // Typed text is never searched for macros.
        {"echo ({QS}Text:)", "Echo", {}, false, {{XmDIALOG_OK_BUTTON, "({Q}boom) ({P}A)"}}, 1,
         "echo ({Q}boom) ({P}A)", {{"CDPrompt", "Echo", "Text:", ""}}, 0},
        {"x ({QSEnter Filename}) ({PP})", "X", {}, false, {}, 1, "x ({QSEnter Filename}) ({PP})", {}, 0},
    };
    DirEntry *odd = leftListBox.get(1);
    ASSERT_STREQ(odd->name, "-odd name");
    for (const DialogCase &c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<int> positions = c.selected;
        CommandContext context;
        context.commandLine = const_cast<char *>(c.line);
        context.title = const_cast<char *>(c.title);
        context.selectedPositions = positions.empty() ? nullptr : positions.data();
        context.selectedCount = (int) positions.size();
        context.entry = c.doubleClicked ? odd : nullptr;

        Responder responder;
        responder.plan = c.plan;
        responder.start();
        int result = commandExpander.expand(&context, 0);
        responder.stop();

        EXPECT_EQ(result, c.result);
        if (c.result == 1) {
            EXPECT_EQ(std::string(commandExpander.text), c.text);
        }
        ASSERT_EQ(responder.shown.size(), c.shown.size());
        for (size_t i = 0; i < c.shown.size(); i++) {
            EXPECT_EQ(responder.shown[i].name, c.shown[i].name) << i;
            EXPECT_EQ(responder.shown[i].title, c.shown[i].title) << i;
            EXPECT_EQ(responder.shown[i].message, c.shown[i].message) << i;
            EXPECT_EQ(responder.shown[i].field, c.shown[i].field) << i;
        }
        EXPECT_EQ(leftListBox.rereadPending, c.activeReread);
        EXPECT_EQ(findWidget("*CDPrompt"), nullptr);
        EXPECT_EQ(findWidget("*CDQuestion"), nullptr);
    }
}
