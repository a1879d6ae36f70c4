// Identifiers of the colour selection dialog's template and controls, shared by the
// resource script and the dialog class.
#pragma once

#define IDD_COLORSEL 201

// Sliders and number fields, in the order R, G, B, H, S, V.
#define IDC_SLIDER_R 1002
#define IDC_SLIDER_G 1003
#define IDC_SLIDER_B 1004
#define IDC_SLIDER_H 1005
#define IDC_SLIDER_S 1006
#define IDC_SLIDER_V 1007
#define IDC_FIELD_R 1009
#define IDC_FIELD_G 1010
#define IDC_FIELD_B 1011
#define IDC_FIELD_H 1012
#define IDC_FIELD_S 1013
#define IDC_FIELD_V 1014

#define IDC_SV_SQUARE 1015
#define IDC_HUE_BAR 1016
#define IDC_CURRENT_SWATCH 1017
#define IDC_BEFORE_SWATCH 1018
#define IDC_PALETTE_AREA 1019
