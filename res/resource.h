// Identifiers of the resources and of the controls in the dialog templates.
#pragma once

#define IDR_MAINFRAME 128

#define IDD_ABOUTBOX 100
#define IDD_MAINDLG 129

#ifndef ID_APP_ABOUT
#define ID_APP_ABOUT 57664
#endif

#define IDC_COLOUR_BUTTON 1000
#define IDC_BOARD 1021
#define IDC_ALGORITHM 1023
#define IDC_NEXT_STEP 1024
#define IDC_FAST_FORWARD 1025
#define IDC_PARAMETERS 1027
#define IDC_STATUS 1028
#define IDC_COORDINATES 1029
#define IDC_COLOUR_SWATCH 1030
#define IDC_CLEAR 1031

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
