/* Identifiers of the Desktop settings program: its dialog, controls and texts. */
#ifndef CONTROL_PANEL_H
#define CONTROL_PANEL_H

#define IDD_DESKTOP         3000
#define IDC_SAVERNAME       3001
#define IDC_TESTSAVER       3002
#define IDC_SETUPSAVER      3003
#define IDC_SAVERACTIVE     3004
#define IDC_DELAYMINUTES    3005
#define IDC_DELAYARROW      3006

#define IDS_SAVERPROGRAM    3100
#define IDS_WRITEFAILED     3101

#endif
