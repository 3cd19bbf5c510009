#pragma once
// Shortening a path to the width a control has for it, as path labels show directories.
#include "vcl/System.h"

class TCanvas;

// FileName shortened until it is at most MaxLen pixels wide in Canvas's font: the folders nearest
// the root are replaced one by one by "..." ("/home/ann/work/doc.txt", "/.../ann/work/doc.txt",
// "/.../work/doc.txt", ".../doc.txt"); the file name itself is never cut, so a name wider than
// MaxLen comes back as ".../name" or the name alone.
String MinimizeName(const String& FileName, TCanvas* Canvas, int MaxLen);
