/*
 * Loads the left and right ListBox globals from two directories and makes the left one active.
 */
#include "support/PanelFixture.h"

#include <cstdio>

#include "shell/globals.h"

void PanelFixture::loadPanels(const std::string &left, const std::string &right)
{
    loadPanel(leftListBox, left);
    loadPanel(rightListBox, right);
    activeListBox = &leftListBox;
    passiveListBox = &rightListBox;
}

void PanelFixture::loadPanel(ListBox &panel, const std::string &dir)
{
    snprintf(panel.path, sizeof panel.path, "%s", dir.c_str());
    panel.setReread(0);
    // ASSERT_EQ returns from this void helper on failure, so the list is not filled from a
    // directory that was not read.
    ASSERT_EQ(panel.readDirectory(panel.path), 1) << dir;
    panel.fillList();
}
