#pragma once
// Whether the platform draws the new-style controls and dialogs (flat borders, the shell's folder
// chooser): always here, as Qt's styles are. Code that offers an old-style fallback reads it; a
// program may turn it off to get that fallback.
extern bool NewStyleControls;
