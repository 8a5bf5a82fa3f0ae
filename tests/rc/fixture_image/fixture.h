/* Identifiers of the fixture script the build compiles with tobr_rc for the resource tests. */
#pragma once

#define IDS_QUOTES 1
#define IDS_LINES 2
#define IDS_UMLAUTS 3
#define IDS_DIGITAFTERESCAPE 4
#define IDS_HIGHEST 65535

#define IDD_FIXTURE 100
#define IDC_LABEL 101
#define IDC_FIELD 102
#define IDC_CHECK 103
#define IDC_ICON 104
