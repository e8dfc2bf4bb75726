#pragma once

#include <QString>

// The web page the program runs on, where no screen reader reaches the controls.

// Puts the text in the page's live region, which a screen reader reads out when it changes.
void TellPage(const QString& text);

// Shows the text on the page in place of the program, which did not start.
void ShowOnPage(const QString& text);

// The browser's own full screen, which shows the page alone: entered or left by F11, left by
// Esc (which the browser also leaves it by itself).
void ToggleBrowserFullScreen();
void LeaveBrowserFullScreen();
