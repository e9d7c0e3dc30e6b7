// Resource and command ids of the program, grouped by range. This file is read both by
// the resource compiler and by the C++ sources, so it holds #define lines only.
#ifndef TAVIK_RESOURCES_RESOURCE_H
#define TAVIK_RESOURCES_RESOURCE_H

// ---- 1: string resources that are not menu hints
#define IDS_HELP_CONTENTS 1

// ---- 5-6: the grid view's auto-tab toggles; their tool buttons show bitmaps of the same
// numbers (grid-resources.rc)
#define IDM_AUTOTAB_DOWN 5
#define IDM_AUTOTAB_RIGHT 6

// ---- 10-99: editor commands (Data, Sets, Block and the File menu's import and export)
#define IDM_CHARACTERS 10
#define IDM_CHARACTER_REPORT 11
#define IDM_EXPORT_DELTA 12
#define IDM_TAXA 14
#define IDM_ADD_TAXA 20
#define IDM_MANAGE_TAXA 21
#define IDM_NEW_CHARACTERS 23
#define IDM_MANAGE_CHARACTERS 24
#define IDM_GOTO_TAXON 25
#define IDM_ABOUT_DATA 26
#define IDM_IMPORT_DELTA 28
#define IDM_IMPORT_HENNIG 29
#define IDM_EXPORT_HENNIG 30
#define IDM_TAXON_ATTRIBUTES 31
#define IDM_EXPORT_HTML 32
#define IDM_EXPORT_TABLE 33
#define IDM_UNASSIGNED_34 34
#define IDM_LOCK 35
#define IDM_FILL 36
#define IDM_SORT_TAXA_ASCENDING 37
#define IDM_SORT_TAXA_DESCENDING 38
#define IDM_CHECK_MATRIX 39
#define IDM_CHARACTER_SETS 50
#define IDM_APPEND_CHARACTERS 55
#define IDM_PAUP_BLOCK 60

// ---- File menu: opening a file with the repairing reading (after Open)
#define IDM_OPEN_WITH_REPAIRS 62

// ---- 99-150: framework commands (File, Edit, Style, Help); each id's string is its hint
#define IDM_HELP_TOPICS 99
#define IDM_ABOUT 100
#define IDM_NEW 101
#define IDM_OPEN 102
#define IDM_SAVE 103
#define IDM_SAVE_AS 104
#define IDM_PRINT_SETUP 105
#define IDM_PRINT 106
#define IDM_CLOSE 107
#define IDM_SAVE_PICTURE 108
#define IDM_SAVE_TEXT 109
#define IDM_PREVIEW 110
#define IDM_UNDO 111
#define IDM_CUT 112
#define IDM_COPY 113
#define IDM_PASTE 114
#define IDM_CLEAR 115
#define IDM_PREFERENCES 116
#define IDM_SELECT_ALL 117
#define IDM_REDO 118
#define IDM_PLAIN 121
#define IDM_BOLD 122
#define IDM_ITALIC 123
#define IDM_SIZE_6 126
#define IDM_SIZE_8 127
#define IDM_SIZE_10 128
#define IDM_SIZE_12 129
#define IDM_SIZE_14 130
#define IDM_FONT_AND_TABS 140
#define IDM_FIND 141
#define IDM_FIND_NEXT 142
#define IDM_REPLACE 143
#define IDM_EXIT 150

// ---- 170-179: the print preview of a view printed as pages: its page commands (the
// tool bar's buttons and keys) and the label with the page number
#define IDM_PREVIEW_PREVIOUS 170
#define IDM_PREVIEW_NEXT 171
#define IDM_PREVIEW_FIRST 172
#define IDM_PREVIEW_LAST 173
#define IDM_PREVIEW_ZOOM 174
#define IDC_PREVIEW_PAGE 179

// ---- 200-299: window arrangement
#define IDM_CASCADE 201
#define IDM_TILE 202
#define IDM_ARRANGE 203

// ---- 500-999: font faces of the Style menu's Font popup (500 + position)
#define IDM_FONT_FIRST 500
#define IDM_FONT_LAST 999

// ---- 1000-1010: the MDI window list (the system numbers them)
#define IDM_WINDOW_FIRST 1000

// ---- 8000-8009: the recent-files list (8000 is its separator)
#define IDM_RECENT_BASE 8000
#define IDM_RECENT_FIRST 8001
#define IDM_RECENT_LAST 8009

// ---- cursors (grid-resources.rc)
#define IDR_HAND_CURSOR 245
#define IDR_CROSS_CURSOR 257

// ---- child windows that are not dialog controls
// The edit control inside a text window.
#define IDC_TEXT_EDIT 101
// The cell editor of a grid's cell area.
#define IDC_CELL_EDITOR 100
// The scroll bars of a grid's cell area (controls inside it, along its right and bottom).
#define IDC_GRID_VERTICAL_BAR 102
#define IDC_GRID_HORIZONTAL_BAR 103
// The status bar of the frame and of a view.
#define IDC_STATUS_BAR 100

// ---- dialog templates and their controls
// The About box (128). Controls 100 to 105 name in their template text the version value
// they show; 104 then shows the system line.
#define IDD_ABOUT 128
#define IDC_ABOUT_VALUES_FIRST 100
#define IDC_ABOUT_DESCRIPTION 101
#define IDC_ABOUT_VERSION 102
#define IDC_ABOUT_COPYRIGHT 103
#define IDC_ABOUT_SYSTEM 104
#define IDC_ABOUT_VALUES_LAST 105
#define IDC_ABOUT_RUNNING_ON 106

// "Set Editor Tabs and Font" (410): the system's font dialog (its controls keep the ids of
// dlgs.h) with a tab-size field.
#define IDD_FONT_AND_TABS 410
#define IDC_FONT_TABS_SIZE 100

// The cancel box of a print job ("PRINT_DIALOG"), with the page being printed.
#define IDC_PRINTING_ON 100
#define IDC_PRINTING_PORT 101
#define IDC_PRINTING_PAGE 102

// "File Changed" (420): the question before a save over a file another program changed:
// the question's text and the buttons "Save anyway" and "Save as...", and Cancel.
#define IDD_FILE_CHANGED 420
#define IDC_FILE_CHANGED_TEXT 100
#define IDC_SAVE_ANYWAY 101
#define IDC_SAVE_ELSEWHERE 102

// The progress window of long work (421): what is being done, the bar, and Cancel.
#define IDD_PROGRESS 421
#define IDC_PROGRESS_TEXT 100
#define IDC_PROGRESS_BAR 101

// "Import DELTA" (146): per file an "OPEN" picture button and a static with the chosen
// file's name: characters, items, specifications, character notes.
#define IDD_IMPORT_DELTA 146
#define IDC_DELTA_CHARS_OPEN 4
#define IDC_DELTA_CHARS_NAME 5
#define IDC_DELTA_ITEMS_OPEN 6
#define IDC_DELTA_ITEMS_NAME 7
#define IDC_DELTA_SPECS_OPEN 8
#define IDC_DELTA_SPECS_NAME 9
#define IDC_DELTA_NOTES_OPEN 10
#define IDC_DELTA_NOTES_NAME 11

// "Character Properties" (131): the characters list, the tab control and its four pages
// "Character" (132), "States" (133), "Notes" (134) and "Picture" (135).
#define IDD_CHARACTER_PROPERTIES 131
#define IDD_CHARACTER_PAGE 132
#define IDD_STATES_PAGE 133
#define IDD_CHARACTER_NOTES_PAGE 134
#define IDD_CHARACTER_PICTURE_PAGE 135
#define IDC_CHARACTERS_LABEL 3
#define IDC_CHARACTER_LIST 4
#define IDC_CHARACTER_TABS 23
#define IDC_CHARACTER_NAME_LABEL 32
#define IDC_CHARACTER_NAME 33
#define IDC_CHARACTER_TYPE_GROUP 34
#define IDC_CHARACTER_UNORDERED 35
#define IDC_CHARACTER_ORDERED 36
#define IDC_CHARACTER_NOTES 40
#define IDC_CHARACTER_NOTES_ICON 41
#define IDC_STATES_LABEL 50
#define IDC_STATE_LIST 51
#define IDC_STATE_ADD 52
#define IDC_STATE_EDIT 53
#define IDC_STATE_DELETE 54
#define IDC_STATE_UP 55
#define IDC_STATE_DOWN 56
#define IDC_CHARACTER_PICTURE_OPEN 60
#define IDC_CHARACTER_PICTURE_NAME 61
#define IDC_CHARACTER_PICTURE_VIEW 62
#define IDC_CHARACTER_PICTURE_ICON 64
#define IDC_CHARACTER_PICTURE_CLEAR 65
#define IDC_CHARACTER_PICTURE_FRAME 72

// "Character State Properties" (137): one state's name, notes and picture, stepping to
// the state before or after it.
#define IDD_STATE_PROPERTIES 137
#define IDC_STATE_NAME_EDIT 4
#define IDC_STATE_NOTES_ICON 6
#define IDC_STATE_NOTES 7
#define IDC_STATE_PICTURE_ICON 9
#define IDC_STATE_PICTURE_NAME 11
#define IDC_STATE_PICTURE_OPEN 12
#define IDC_STATE_PICTURE_VIEW 13
#define IDC_STATE_PICTURE_CLEAR 14
#define IDC_STATE_LEFT 15
#define IDC_STATE_RIGHT 16
#define IDC_STATE_PICTURE_FRAME 17

// "Taxa" (136): the taxa list and one taxon's name, notes and picture.
#define IDD_TAXA 136
#define IDC_TAXON_NAME_LABEL 3
#define IDC_TAXON_NAME 4
#define IDC_TAXON_NOTES_ICON 6
#define IDC_TAXON_NOTES 7
#define IDC_TAXON_PICTURE_ICON 9
#define IDC_TAXON_PICTURE_NAME 11
#define IDC_TAXON_PICTURE_OPEN 12
#define IDC_TAXON_PICTURE_VIEW 13
#define IDC_TAXON_PICTURE_CLEAR 14
#define IDC_TAXON_PICTURE_FRAME 15
#define IDC_TAXON_LIST 20

// "Attribute Properties" (147): one cell in words, its notes and picture.
#define IDD_ATTRIBUTE_PROPERTIES 147
#define IDC_ATTRIBUTE_TAXON 3
#define IDC_ATTRIBUTE_CHARACTER 4
#define IDC_ATTRIBUTE_NOTES_ICON 6
#define IDC_ATTRIBUTE_NOTES 7
#define IDC_ATTRIBUTE_PICTURE_ICON 9
#define IDC_ATTRIBUTE_PICTURE_NAME 11
#define IDC_ATTRIBUTE_PICTURE_OPEN 12
#define IDC_ATTRIBUTE_PICTURE_VIEW 13
#define IDC_ATTRIBUTE_PICTURE_CLEAR 14
#define IDC_ATTRIBUTE_PICTURE_FRAME 15
#define IDC_ATTRIBUTE_VALUE 20

// "Manage Taxa" (150) and "Manage Characters" (151): the same controls.
#define IDD_MANAGE_TAXA 150
#define IDD_MANAGE_CHARACTERS 151
#define IDC_MANAGE_LIST 20
#define IDC_MANAGE_DELETE 22
#define IDC_MANAGE_UP 23
#define IDC_MANAGE_DOWN 24

// "New Taxa" (138) and "New Characters" (140): how many to add.
#define IDD_NEW_TAXA 138
#define IDD_NEW_CHARACTERS 140
#define IDC_NEW_COUNT 4

// "Goto Taxon" (139): the taxon names in a sorted drop-down list.
#define IDD_GOTO_TAXON 139
#define IDC_GOTO_TAXON_NAMES 4

// "About " (145): the notes kept with the data file.
#define IDD_ABOUT_DATA 145
#define IDC_ABOUT_DATA_TEXT 3

// "Export to DELTA" (130): the controls of "Import DELTA" (146), with save dialogs.
#define IDD_EXPORT_DELTA 130

// "Options for Simple Table" (148).
#define IDD_SIMPLE_TABLE 148
#define IDC_TABLE_SEPARATOR_GROUP 3
#define IDC_TABLE_TAB 4
#define IDC_TABLE_SPACE 5
#define IDC_TABLE_TITLES 6

// "Rename Set" (152).
#define IDD_RENAME_SET 152
#define IDC_RENAME_SET_NAME 4

// "Character Sets" (153).
#define IDD_CHARACTER_SETS 153
#define IDC_SETS_LIST 4
#define IDC_SETS_ADD 5
#define IDC_SETS_DELETE 6
#define IDC_SETS_RENAME 7
#define IDC_SETS_EDIT 8

// "Edit Set" (154): the two lists of a two-list dialog, their arrows and "all" buttons.
#define IDD_EDIT_SET 154
#define IDC_TWO_LIST_LEFT 5
#define IDC_TWO_LIST_RIGHT 7
#define IDC_TWO_LIST_TO_RIGHT 8
#define IDC_TWO_LIST_TO_LEFT 9
#define IDC_TWO_LIST_LEFT_ALL 10
#define IDC_TWO_LIST_RIGHT_ALL 11

// "Polymorphic Taxa Found" (155): the Hennig86 export's choice of form.
#define IDD_POLYMORPHIC_TAXA 155
#define IDC_POLYMORPHIC_HENNIG 4
#define IDC_POLYMORPHIC_NONA 5

// "PAUP Block" (160).
#define IDD_PAUP_BLOCK 160
#define IDC_PAUP_TEXT 4

// "Find" (161): what to look for, whether it is part of a taxon's or a character's name or
// a cell value, and whether cells are searched along the rows or down the columns.
#define IDD_FIND 161
#define IDC_FIND_TEXT 4
#define IDC_FIND_TAXON 5
#define IDC_FIND_CHARACTER 6
#define IDC_FIND_CELL 7
#define IDC_FIND_BY_ROWS 8
#define IDC_FIND_BY_COLUMNS 9

// "Fill" (162): the value every selected cell takes.
#define IDD_FILL 162
#define IDC_FILL_VALUE 4

// The character report's panel in its save dialog (1001).
#define IDD_REPORT_OPTIONS 1001
#define IDC_REPORT_NOTES 100
#define IDC_REPORT_LIST 101
#define IDC_REPORT_PARAGRAPH 102

// "Preferences" (199): how pictures are shown.
#define IDD_PREFERENCES 199
#define IDC_PREFS_BROWSER 4
#define IDC_PREFS_ASSOCIATED 5
#define IDC_PREFS_BROWSER_ICON 100

#endif
