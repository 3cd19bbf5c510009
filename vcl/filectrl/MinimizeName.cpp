#include "vcl/filectrl/MinimizeName.h"

#include "vcl/graphics/Canvas.h"
#include "vcl/sysutils/Files.h"

namespace {
const String Ellipsis = QStringLiteral("...");

// Drops the first folder of Dir, which then starts with ".../" (after the root's delimiter, when
// it had one); a Dir of no more folders becomes empty.
void CutFirstDirectory(String& Dir) {
    if (Dir == String(PathDelim)) {
        Dir.clear();
        return;
    }
    const bool root = Dir.startsWith(PathDelim);
    if (root) Dir.remove(0, 1);
    if (Dir.startsWith(Ellipsis + PathDelim)) Dir.remove(0, Ellipsis.size() + 1);
    const qsizetype at = Dir.indexOf(PathDelim);
    Dir = at >= 0 ? Ellipsis + PathDelim + Dir.mid(at + 1) : String();
    if (root) Dir.prepend(PathDelim);
}
} // namespace

String MinimizeName(const String& FileName, TCanvas* Canvas, int MaxLen) {
    String result = FileName;
    if (!Canvas) return result;
    String dir = ExtractFilePath(result);
    const String name = ExtractFileName(result);
    while (!dir.isEmpty() && Canvas->TextWidth(result) > MaxLen) {
        if (dir == String(PathDelim) + Ellipsis + PathDelim) dir = Ellipsis + PathDelim;
        else if (dir == Ellipsis + PathDelim) dir.clear();
        else CutFirstDirectory(dir);
        result = dir + name;
    }
    return result;
}
