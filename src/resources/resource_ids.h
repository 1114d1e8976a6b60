/* resource_ids.h: the numbers of the module's resources and of the controls
 * of its dialogs. Macros, not constants: the resource compiler of the
 * Windows build reads this file too (src/windows/dialogs.rc), and it knows
 * no C++. */
#pragma once

/* Dialog templates. */
#define IDD_CADRELLE_PAGE 110
#define IDD_APPEARANCE 111
#define IDD_HEADER_FORMAT 112
#define IDD_TEMPLATES 205

/* The add-in's 32 by 32 icon (an icon group). */
#define IDI_CADRELLE 201

/* The options page's 16 by 16 toolbox bitmap, which its class's
 * ToolboxBitmap32 key names (Windows build only). */
#define IDB_TOOLBOX 108

/* A static without an identifier. */
#define IDC_STATIC (-1)

/* The options page (IDD_CADRELLE_PAGE). */
#define IDC_PAGE_APPEARANCE 201
#define IDC_PAGE_GENERAL 202
#define IDC_PAGE_TEMPLATES 203
#define IDC_PAGE_GENERAL_LINE 211
#define IDC_PAGE_APPEARANCE_LINE 212
#define IDC_PAGE_TEMPLATES_LINE 213

/* The Appearance dialog (IDD_APPEARANCE). */
#define IDC_APPEARANCE_ELEMENT 204
#define IDC_APPEARANCE_FONT 205
#define IDC_APPEARANCE_SIZE 207
#define IDC_APPEARANCE_SIZE_SPIN 208
#define IDC_APPEARANCE_SAMPLE 209
#define IDC_APPEARANCE_COLOR 210
#define IDC_APPEARANCE_USE_LAST 214
#define IDC_APPEARANCE_CYCLE 215
#define IDC_APPEARANCE_KEEP_DEFAULT_FONT 219

/* The Header Format dialog (IDD_HEADER_FORMAT). */
#define IDC_HEADER_FORMAT 202
#define IDC_HEADER_MAX_PREFIX 211
#define IDC_HEADER_MAX_PREFIX_SPIN 212
#define IDC_HEADER_REFORMAT 217
#define IDC_HEADER_QUOTING_SYMBOLS 218
#define IDC_HEADER_TEXT_WRAP 222
#define IDC_HEADER_TEXT_WRAP_SPIN 223
#define IDC_HEADER_SQUEEZE 224
#define IDC_HEADER_FRONT 225
#define IDC_HEADER_REMOVE 226
#define IDC_HEADER_KEEP 227
#define IDC_HEADER_REFILL 228

/* The Templates dialog (IDD_TEMPLATES). */
#define IDC_TEMPLATES_TABS 220
#define IDC_TEMPLATES_EDITOR 221
