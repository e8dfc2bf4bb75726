#pragma once

// Qt's own texts in German whatever the system's language: the file dialog's labels and
// buttons, its question before a file is replaced, a text field's menu, the names of keys in a
// menu ("Strg+Umschalt+C"). The program speaks German, and carries Qt's German translation
// inside it, so that it does on every system. After the application object is made.
void SpeakGerman();
