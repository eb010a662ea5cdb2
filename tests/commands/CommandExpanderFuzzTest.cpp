// A fast random driver for the expander's text handling: random lines built
// from macro patterns and parentheses, expanded by macros whose values are
// random too and may hold patterns and parentheses themselves.
//
// Each line is expanded twice: once with neutral values (unique tokens that
// cannot form syntax) and once with hostile values. Text that a macro inserted
// is never searched again, so both runs must call the same macros in the same
// order, and the hostile result must be the neutral one with the tokens
// replaced by the hostile values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "commands/CommandContext.h"
#include "commands/CommandExpander.h"
#include "support/LogCapture.h"

namespace {

const char *const patterns[] = {"({Q}", "({QS}", "({QSa}", "({a}", "({A}", "({P}", "({R}"};

struct Script {
    std::vector<std::string> values;  // value of call i
    int cancelAt;                     // call that cancels, -1 for none
    std::vector<std::string> calls;   // pattern of each call
    std::vector<std::string> params;  // parameter of each call
};

class FakeMacro : public CommandMacro {
public:
    FakeMacro(const char *pattern, int priority, Script *macroScript)
        : CommandMacro(pattern, priority), script(macroScript)
    {
    }

    char *expand(const CommandContext *) override
    {
        int call = (int) script->calls.size();
        script->calls.push_back(pattern);
        script->params.push_back(param);
        if (call == script->cancelAt)
            return nullptr;
        const std::string &value = script->values[(size_t) call % script->values.size()];
        char *copy = new char[value.size() + 1];
        memcpy(copy, value.c_str(), value.size() + 1);
        return copy;
    }

private:
    Script *script;
};

// An expander whose seven macros are fakes, in the real search order.
std::unique_ptr<CommandExpander> fakeExpander(Script *script)
{
    std::unique_ptr<CommandExpander> expander(new CommandExpander);
    expander->clear();
    for (const char *pattern : patterns)
        expander->insert(new FakeMacro(pattern, strcmp(pattern, "({R}") == 0 ? -1 : 0, script));
    expander->sort();
    return expander;
}

std::string randomText(std::mt19937 &random, int maxFragments)
{
    static const char *const fragments[] = {"({P}", "({A}", "({a}", "({QSa}", "({QS}", "({Q}", "({R}",
                                            ")",    ")",    "A",    "P",      "x",     " ",    "(",
                                            "{",    "}",    "\"",   "Q",      "S",     "a",    "\\",
                                            "'"};
    const int fragmentCount = (int) (sizeof fragments / sizeof fragments[0]);
    int count = (int) (random() % (unsigned) (maxFragments + 1));
    std::string text;
    for (int i = 0; i < count; i++)
        text += fragments[random() % (unsigned) fragmentCount];
    return text;
}

std::string token(size_t i)
{
    return "\x01" + std::to_string(i) + "\x02";
}

std::string substitute(std::string text, const std::vector<std::string> &hostile)
{
    for (size_t i = 0; i < hostile.size(); i++) {
        std::string mark = token(i);
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + hostile[i].size()))
            text.replace(at, mark.size(), hostile[i]);
    }
    return text;
}

// The line that a background text hands its shell: the text without
// "/bin/sh -c '" and "' sh &", each '\'' read back as one quote. "(not
// quoted)" when the text is not of that form.
std::string backgroundLine(const std::string &text)
{
    const std::string open = "/bin/sh -c '";
    const std::string close = "' sh &";
    if (text.size() < open.size() + close.size() || text.compare(0, open.size(), open) != 0 ||
        text.compare(text.size() - close.size(), close.size(), close) != 0)
        return "(not quoted)";
    std::string line;
    for (size_t i = open.size(); i < text.size() - close.size(); i++) {
        if (text[i] != '\'') {
            line += text[i];
        } else if (text.compare(i, 4, "'\\''") == 0) {
            line += '\'';
            i += 3;
        } else {
            return "(not quoted)";
        }
    }
    return line;
}

int iterations()
{
    const char *setting = getenv("TELVO_FUZZ_ITERATIONS");
    return setting != nullptr ? atoi(setting) : 20000;
}

} // namespace

TEST(CommandExpanderFuzzTest, InsertedTextNeverOpensOrClosesAMacro)
{
    Script neutral;
    Script hostile;
    std::unique_ptr<CommandExpander> neutralExpander = fakeExpander(&neutral);
    std::unique_ptr<CommandExpander> hostileExpander = fakeExpander(&hostile);
    std::mt19937 random(20240611);

    const int runs = iterations();
    for (int run = 0; run < runs; run++) {
        std::string line = randomText(random, 24);
        neutral.values.clear();
        hostile.values.clear();
        for (size_t i = 0; i < 40; i++) {
            neutral.values.push_back(token(i));
            hostile.values.push_back(randomText(random, 4));
        }
        neutral.cancelAt = hostile.cancelAt = (int) (random() % 8) - 2;
        neutral.calls.clear();
        hostile.calls.clear();
        neutral.params.clear();
        hostile.params.clear();
        int background = (int) (random() % 2);

        CommandContext context;
        context.commandLine = const_cast<char *>(line.c_str());
        int neutralResult = neutralExpander->expand(&context, background);
        int hostileResult = hostileExpander->expand(&context, background);
        SCOPED_TRACE("line '" + line + "'");

        // Every call takes at least a pattern and its ")" out of the line.
        ASSERT_LE(neutral.calls.size() * 5, line.size());
        ASSERT_EQ(hostile.calls, neutral.calls);
        ASSERT_EQ(hostileResult, neutralResult);
        ASSERT_EQ(hostileExpander->overflowed, 0);
        for (size_t i = 0; i < neutral.params.size(); i++)
            ASSERT_EQ(hostile.params[i], substitute(neutral.params[i], hostile.values).substr(0, 255))
                << "call " << i;
        ASSERT_EQ((int) strlen(hostileExpander->text), hostileExpander->length);
        if (neutralResult == 1 && background == 0) {
            ASSERT_EQ(std::string(hostileExpander->text), substitute(neutralExpander->text, hostile.values));
        } else if (neutralResult == 1) {
            // The background shell gets the line as it would run in the foreground.
            ASSERT_NE(backgroundLine(neutralExpander->text), "(not quoted)");
            ASSERT_EQ(backgroundLine(hostileExpander->text),
                      substitute(backgroundLine(neutralExpander->text), hostile.values));
        }
    }
}

TEST(CommandExpanderFuzzTest, LongValuesNeverOverrunTheLine)
{
    Script script;
    std::unique_ptr<CommandExpander> expander = fakeExpander(&script);
    std::mt19937 random(77);

    const int runs = iterations() / 100 + 20;
    int overflows = 0;
    startLogCaptureForTests();
    newLogText();
    std::string log;
    for (int run = 0; run < runs; run++) {
        std::string line = randomText(random, 12);
        script.values.clear();
        for (int i = 0; i < 8; i++)
            script.values.push_back(std::string(random() % 140000, 'v') + randomText(random, 3));
        script.cancelAt = -1;
        script.calls.clear();
        script.params.clear();
        CommandContext context;
        context.commandLine = const_cast<char *>(line.c_str());
        int result = expander->expand(&context, (int) (random() % 2));
        ASSERT_LT(expander->length, (int) CommandExpander::textSize);
        ASSERT_EQ((int) strlen(expander->text), expander->length);
        log += newLogText();
        if (result == 0 && expander->overflowed) {
            overflows++;
            ASSERT_EQ(expander->length, 0);
        }
    }
    // The driver must reach the limit to test it; each overflow is one line.
    EXPECT_GT(overflows, 0);
    int lines = 0;
    for (char c : log)
        lines += c == '\n';
    EXPECT_EQ(lines, overflows);
}
