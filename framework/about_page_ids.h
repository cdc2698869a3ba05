// The resources that a module must carry for the About page. Also read by the resource compiler.
#pragma once

#define IDS_ABOUT_TITLE 101
#define IDD_ABOUT 105
#define IDC_ABOUT_TEXT 1002
