/* Identifiers of the module's dialogs, controls, strings, icons and bitmaps; read by tobr.rc and the module. */
#pragma once

/* Dialogs */
#define IDD_CHANGEPASSWORD 2000
#define IDD_GETPASSWORD 2001
#define IDD_INVALIDPASSWORD 2002
#define IDD_CONFIGURE 2003

/* Change-password dialog (2000) */
#define IDC_OLDPASSWORDLABEL 100
#define IDC_NEWPASSWORDLABEL 101
#define IDC_CONFIRMPASSWORDLABEL 102
#define IDC_OLDPASSWORD 104
#define IDC_NEWPASSWORD 105
#define IDC_CONFIRMPASSWORD 106
#define IDC_HELPBUTTON 109

/* Password prompt (2001) and notice (2002) */
#define IDC_PASSWORDLABEL 103
#define IDC_PASSWORD 107
#define IDC_PROMPTICON 108

/* Configuration dialog (2003) */
#define IDC_SPEEDBAR 111
#define IDC_PASSWORDPROTECTED 118
#define IDC_SETPASSWORD 119
#define IDC_CLEARSCREEN 140
#define IDC_FASTLABEL 2006
#define IDC_SLOWLABEL 2007
#define IDC_INFOGROUP 2008
#define IDC_CREDITLINE 2009
#define IDC_CATEGORYLINE 2010

/* Strings */
#define IDS_PASSWORDFLAGKEY 1000
#define IDS_INIFILE 1001
#define IDS_GENERALSECTION 1002
#define IDS_PASSWORDKEY 1003
#define IDS_MISMATCH 1004
#define IDS_PASSWORDCAPTION 1005
#define IDS_BADOLDPASSWORD 1006
#define IDS_SAVERSECTION 1007
#define IDS_HELPMISSING 1008

/* Icons */
#define IDI_TOBRINEL 100

/* Help */
#define IDH_PASSWORD 9000
