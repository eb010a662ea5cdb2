#ifndef TELVO_TESTS_SUPPORT_PANELFIXTURE_H
#define TELVO_TESTS_SUPPORT_PANELFIXTURE_H

#include <gtest/gtest.h>
#include <string>

#include "panels/ListBox.h"
#include "support/TempDir.h"

// The two real panels over directories of a temporary tree. A test makes
// its directories in tree, then loads them.
class PanelFixture : public ::testing::Test {
protected:
    TempDir tree;

    // Loads left and right into the left and right panel; the left one is
    // the active one.
    static void loadPanels(const std::string &left, const std::string &right);

    // Points the panel at dir and reads it, with no reread pending; a panel
    // that has its list widget shows the entries. A directory that cannot be
    // read fails the test.
    static void loadPanel(ListBox &panel, const std::string &dir);
};

#endif
