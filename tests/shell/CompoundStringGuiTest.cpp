#include <gtest/gtest.h>

#include <string>

#include "shell/CompoundString.h"
#include "support/GuiTestSupport.h"

namespace {

// Every text gives exactly the string that the toolkit's parser makes of it,
// whichever way it is built: labels and list lines look and compare the same.
TEST(CompoundStringGuiTest, SameStringAsTheToolkitParserMakes)
{
    startMainWindowForTests();
    const std::string longLine(8191, 'x');
    const char *texts[] = {
        "-rw-r--r--  root     root          123 Dec 14 12:00 name.txt",
        "",
        " ",
        "({Name}-30) ~!@#$%^&*()_+`-=[]{}|;':\",./<>?",
        "name\twith a tab",
        "two\nlines",
        "trailing line break\n",
        "\xe9t\xe9 in Latin-1",
        "\xc3\xa9t\xc3\xa9 in UTF-8",
        "delete \x7f and escape \x1b",
        longLine.c_str(),
    };
    for (const char *text : texts) {
        XmString made = makeCompoundString(text);
        XmString parsed = XmStringGenerate((XtPointer) text, nullptr, XmCHARSET_TEXT, (XmStringTag) "rendition1");
        EXPECT_TRUE(compoundStringBytes(made) == compoundStringBytes(parsed)) << "text: \"" << std::string(text).substr(0, 60) << "\"";
        XmStringFree(made);
        XmStringFree(parsed);
    }
}

} // namespace
