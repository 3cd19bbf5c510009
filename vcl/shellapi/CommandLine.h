#pragma once
// Parameters of a launch as one text, and the argument list it stands for. The text follows the
// platform's command-line rules, which no shell interprets: blanks and tabs separate arguments;
// double quotes group blanks into one ("a; touch x" is the one argument a; touch x); inside quotes
// two double quotes are one; a backslash is literal except before a double quote, where 2n
// backslashes and a quote are n backslashes and a quote that groups, and 2n + 1 backslashes and a
// quote are n backslashes and a literal quote. No other character has a meaning: ";", "*", "$",
// "|", "~" and a leading "-" reach the program as they are written.
#include <QStringList>

#include "vcl/System.h"

namespace mox::shellapi {
QStringList SplitParameters(const String& Parameters);
// The text that SplitParameters turns back into exactly this one argument (quoted only when needed).
String QuoteParameter(const String& Argument);
// The arguments quoted and joined by blanks.
String JoinParameters(const QStringList& Arguments);
} // namespace mox::shellapi
