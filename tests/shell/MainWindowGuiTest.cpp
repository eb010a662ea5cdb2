#include <gtest/gtest.h>

#include "support/GuiTestSupport.h"
#include "shell/globals.h"

TEST(MainWindowGuiTest, BuildsTheNamedWidgets)
{
    startMainWindowForTests();
    for (const char *name : {"*main", "*menuBar", "*helpMenu", "*status", "*nomame", "*fsInfoLeft",
                             "*fsInfoRight", "*listBoxLeft", "*listBoxRight", "*currentDirectoryLeft",
                             "*currentDirectoryRight", "*buttonsRowColumn", "*log", "*popup"})
        EXPECT_NE(findWidget(name), nullptr) << name;
}
