/*
 * Shows the program's help text in a separate window. showHelp builds a transient shell centred on
 * the main window, with a form holding a Close button along its bottom edge and a read-only
 * scrolled text. It copies every row of helpLines into the text in order, then pops the window up
 * without a grab. destroyCallback destroys the widget passed as client data; it serves both the
 * Close button and the shell's pop-down, so each call of showHelp builds a fresh window and none
 * is kept between calls.
 */
#include "shell/HelpWindow.h"

#include <Xm/Form.h>
#include <Xm/PushB.h>
#include <Xm/Text.h>
#include <cstring>

#include "shell/CompoundString.h"
#include "shell/WidgetBuilders.h"
#include "shell/globals.h"

// The help text, one row per line; blanks at the end of some rows and the
// spelling are the manual's own.
const char *const helpLines[] = {
    "\n",
    " Configuration\n",
    " =============\n",
    "\n",
    "\n",
    " There are two files which define Telvo's look and behaviour.\n",
    " The first one is /usr/lib/X11/app-defaults/Telvo which defines Telvo's look (X11/Motif).\n",
    " This file is not discussed in this manual.\n",
    " The second one is /usr/local/lib/Telvo/telvorc, which is the global configuration file.\n",
    " If you want customize Telvo only for youself, copy this file to ~/.telvorc.\n",
    "\n",
    "\n",
    "\n",
    "\n",
    " 1.) Internal Commands\n",
    " ---------------------\n",
    "\n",
    "\n",
    " Name\t\tParameter\t\t\tFunction\n",
    "\n",
    " SYNC\t\t<Command Line>\t\t\tExecute ShellCommand synchronously\n",
    " ASYNC\t\t<Command Line>\t\t\tExecute ShellCommand asynchronously\n",
    " READDIR        <New Directory>\t\t\tLoad new Directory into the active ListBox\n",
    " VIEW\t\t<Filename>\t\t\tView file, in HEX- or ASCII-Format\n",
    " VIEWHEX\t<Filename>\t\t\tView file, HEX-Format\n",
    " VIEWASCII\t<Filename>\t\t\tView file, ASCII-Format\n",
    " ABOUT\t\t\t\t\t\tAbout dialog\n",
    " RESTART\t\t\t\t\tRestart Telvo, i.E. to activate new resources\n",
    " EXIT\t\t\t\t\t\tQuit Telvo\n",
    " SELECTALL\t\t\t\t\tSelect all entries of the current ListBox\n",
    " SELECTTOGGLE\t\t\t\t\tSelect all unselected entries and vice versa\n",
    " SELECTWILDCARD\t<Wildcard>\t\t\tWildcard-Select, not fully implemented, yet\n",
    " DESELECTALL\t\t\t\t\tDeselect all entries\n",
    "\n",
    "\n",
    "\n",
    "\n",
    " 2.) Macros\n",
    " ----------\n",
    "\n",
    "\n",
    " In the parameterstring of the commands the following MACROS can be used:\n",
    "\n",
    " Name\t\tParameter\t\t\tFunction\n",
    "\n",
    " ({A})\t\t\t\t\t\tInsert all selected entries of the active ListBox\n",
    " ({a})\t\t\t\t\t\tInsert the first selected, or the doubble-clicked entry\n",
    " ({P})\t\tP oder A\t\t\tInsert active or passive path\n",
    " ({R})\t\tP oder A\t\t\tReRead the active/passive directory, when the command is done\n",
    " ({Q})\t\t<Title>\t\t\t\tOK/Cancel - Dialog\n",
    " ({QS})\t\t<Title>\t\t\t\tPromptDialog, requests a string\n",
    " ({QSa})\t<Title>\t\t\t\tsame as above, but the first selected entry is the default\n",
    "\n",
    "\n",
    " The parameter are used as follows:\n",
    "\n",
    " ({P}P)\t\tInserts the passive path\n",
    " ({Q}Delete ?)\tAsks you, 'Delete ?'\n",
    "\n",
    "\n",
    "\n",
    "\n",
    " 3.) Define Buttons and Menus\n",
    " ----------------------------\n",
    "\n",
    "\n",
    " Now you can define Buttons/Menus and FileTypes using the above Commands and Macros: \n",
    "\n",
    " Buttons/PopupMenu:\n",
    "\n",
    " [ButtonName] [Function to be called] [priority for sorting] [The actual commandline]                   [a notify command]\n",
    "\n",
    " [Tar]\t      [SYNC]\t\t      [0]\t\t     [tar cvfz ({QSEnter Filename}) ({A})]\t[auplay ping.au &]\n",
    " [Copy]\t      [SYNC]\t\t      [1]\t\t     [cp -Rf ({A}) ({PP}) ({RP})]\t\t[auplay beep.au &]\n",
    "\n",
    "\n",
    " 'Notify-Command' must be an executeable file, i.E. exe/shell/perl-script, etc.\n",
    "  It is invoked when the defined function is executed.\n",
    "\n",
    "\n",
    "\n",
    " Menus:\n",
    "\n",
    " [Menu#][MenuName]  \n",
    "\n",
    " [0]\t[Extras]\n",
    "\n",
    "\n",
    " [Menu#][Name]\t\t[Function to be called] [priority for sorting] \t[The actual commandline]\t[a notify command]\n",
    "\n",
    " [0]\t[XEmacs]\t[ASYNC]\t\t\t[0]\t\t\t[xemacs ({a})]\t\t\t[xmessage 'starting xemacs' &]\n",
    "\n",
    "\n",
    "\n",
    "\n",
    " 4.) Filetypes\n",
    " -------------\n",
    "\n",
    "\n",
    " Filetypes are used, to decide which function should be you with a double-clicked Entry.\n",
    "\n",
    " See the following examples:\n",
    "\n",
    " [Type]\t\t[TypeName]\t[Function to be called] [priority] \t[The actual commandline]\t\t[a notify command] \n",
    "\n",
    " [DIR]  \t[Directory]\t[READDIR]\t\t[1]\t\t[({a})]\t\t\t\t\t[]\n",
    " [EXEC]  \t[Executeable]\t[ASYNC]\t\t\t[-1]    \t[({a}) ({QSEnter extra parameters})] \t[]\n",
    " [DEFAULT]\t[default]\t[VIEW]\t\t\t[-2]\t\t[({a})]\t\t\t\t\t[]\n",
    " [BIN]\t\t[GIF]\t\t[ASYNC]\t\t\t[0]\t\t[xv ({a})]\t\t\t\t[]\t\t\t[sequence]  [offset]\n",
    " [EXT]\t\t[JPEG]\t\t[ASYNC]\t\t\t[0]\t\t[xv ({a})]\t\t\t\t[]\t\t\t[extension]\n",
    "\n",
    "\n",
    " DIR \t\tIs entry a directory\n",
    " EXEC\t\tIs entry executeable\n",
    " BIN\t\tUses two extra parameters to check if the bytesequence <sequence> an be found at offset <offset> in the file\n",
    " EXT\t\tChecks if the entries extension matched <extension>\n",
    " DEFAULT\tDefault action, if no other Filetype is defined for this entry, should be the last one in the list, ==> lowest priority \n",
    "\n",
    "\n",
    "\n",
    "\n",
    " 5.) StartupDirectories and ListBoxFormat\n",
    " ----------------------------------------\n",
    "\n",
    "\n",
    " See the following lines:\n",
    "\n",
    " [ListBox]\t\t[StartupDir]\t[Format] \n",
    "\n",
    " [LeftDirectory]\t[/home/wz]\t[({NameL}-36) ({Mode}4) ({Uid}8).({Gid}-8) ({Size}10) ({Date}9)]\n",
    " [RightDirectory]\t[/tmp]\t\t[({Name}-20) ({Uid}8).({Gid}-8) ({Size}10) ({Date}9)]\n",
    "\n",
    "\n",
    " The format-macros expand to the following:\n",
    "\n",
    " Name\t\tFilename\n",
    " NameL\t\tFilename oder 'LinkName -> Filename'\n",
    " Mode\t\tMode\n",
    " Uid\t\tUserID, if available in ASCII-Format\n",
    " Gid\t\tGroupID, if available in ASCII-Format \n",
    " Size\t\tFilesize\n",
    " Data\t\tLastModificationTime\n",
    "\n",
    " The parameters define, how many characters to use for each element.\n",
    " A leading '-' means left-alignment.\n",
    "\n",
    "\n",
    " If don't know what i mean, take a look at the /usr/local/lib/Telvo/telvorc file ;-)\n",
    "\n",
    nullptr,
};

namespace {

// The help window's size; it opens centred on the main window.
const int helpWidth = 700;
// Both sizes are also set as the shell's size, so the centring below and the real window agree.
const int helpHeight = 500;

} // namespace

// Client data and call data are unused, so it can hang on any button or menu callback.
void showHelp(Widget, XtPointer, XtPointer)
{
    Position mainX = 0;
    Position mainY = 0;
    Dimension mainWidth = 0;
    Dimension mainHeight = 0;
    XtVaGetValues(toplevel, XmNx, &mainX, XmNy, &mainY, XmNwidth, &mainWidth, XmNheight, &mainHeight,
                  nullptr);
    // Integer halves of the main window's size and of the help size are used: a 1000 by 800 main
    // window at (100, 50) puts the help window at x = 100 + 500 - 350 = 250 and y = 50 + 400 - 250
    // = 200. A main window narrower than 700 near the left edge gives a negative x, e.g. 0 + 200 -
    // 350 = -150.
    Position x = (Position) (mainX + mainWidth / 2 - helpWidth / 2);
    Position y = (Position) (mainY + mainHeight / 2 - helpHeight / 2);

    // A transient shell is tied to toplevel for the window manager; it stays hidden until XtPopup
    // below.
    Widget shell = XtVaCreatePopupShell("helpMain", transientShellWidgetClass, toplevel,
                                        XmNtitle, "Help",
                                        XmNwidth, helpWidth,
                                        XmNheight, helpHeight,
                                        XmNx, x,
                                        XmNy, y, nullptr);
    // However the window goes down, it goes for good.
    XtAddCallback(shell, XmNpopdownCallback, destroyCallback, (XtPointer) shell);

    Widget form = XtVaCreateManagedWidget("form", xmFormWidgetClass, shell, nullptr);
    XmString label = makeCompoundString("Close");
    // Attached to the bottom, left and right of the form, the button spans the window's width
    // under the text.
    Widget close = XtVaCreateManagedWidget("helpClose", xmPushButtonWidgetClass, form,
                                           XmNlabelString, label,
                                           XmNbottomAttachment, XmATTACH_FORM,
                                           XmNrightAttachment, XmATTACH_FORM,
                                           XmNleftAttachment, XmATTACH_FORM, nullptr);
    // The button holds its own copy of the label, so this one is freed at once.
    XmStringFree(label);
    // Close destroys the whole shell rather than just hiding it; the form, text and button go with
    // it.
    XtAddCallback(close, XmNactivateCallback, destroyCallback, (XtPointer) shell);

    Widget text = createReadOnlyScrolledText(form, "helpText", nullptr, close);

    // position always holds the text's current length, so each XmTextReplace with equal from and
    // to positions appends: after the first two rows, "\n" and " Configuration\n", it is 1 + 15 =
    // 16.
    XmTextPosition position = 0;
    // Rows are read until the nullptr that ends helpLines; the tabs in them are inserted as they
    // are.
    for (int row = 0; helpLines[row] != nullptr; row++) {
        XmTextReplace(text, position, position, (char *) helpLines[row]);
        position += (XmTextPosition) strlen(helpLines[row]);
    }
    XtManageChild(text);
    // Cursor and first visible character are set to the start so the window opens on the first
    // rows; the call after XtPopup repeats the scroll once layout is done.
    XtVaSetValues(text, XmNcursorPosition, (XmTextPosition) 0, XmNtopCharacter, (XmTextPosition) 0,
                  nullptr);

    // XtGrabNone leaves the main window usable while help is open, and further calls open further
    // windows.
    XtPopup(shell, XtGrabNone);
    // Laying the text out on its first pop-up scrolls it to where the
    // insertions left it; the window is to open at the top.
    XmTextSetTopCharacter(text, 0);
    // Keyboard focus goes to the text, so its rows can be scrolled from the keyboard at once.
    XmProcessTraversal(text, XmTRAVERSE_CURRENT);
}

// Destroys the widget given as client data, whatever widget raised the callback; showHelp passes
// its shell for both Close and pop-down.
void destroyCallback(Widget, XtPointer clientData, XtPointer)
{
    // Destroying a shell destroys its form, button and text with it.
    XtDestroyWidget((Widget) clientData);
}
