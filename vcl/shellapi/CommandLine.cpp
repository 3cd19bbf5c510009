/*
 * Splits a parameter text into arguments and builds such a text back from arguments, by the rules
 * in CommandLine.h. SplitParameters walks the text once and keeps a quoted flag that each bare
 * double quote toggles. QuoteParameter writes the matching escapes, so that SplitParameters of
 * QuoteParameter(a) gives back a. JoinParameters quotes each argument and joins them with blanks.
 */
#include "vcl/shellapi/CommandLine.h"

namespace mox::shellapi {

QStringList SplitParameters(const String& Parameters) {
    QStringList arguments;
    const qsizetype n = Parameters.size();
    qsizetype i = 0;
    for (;;) {
        // Blanks and tabs between arguments are skipped, so leading or trailing blanks never
        // produce an empty argument.
        while (i < n && (Parameters[i] == u' ' || Parameters[i] == u'\t'))
            ++i;
        if (i >= n) break;
        // An argument is appended even when empty: `a "" b` gives a, an empty argument and b.
        String argument;
        bool quoted = false;
        while (i < n) {
            const QChar c = Parameters[i];
            if (!quoted && (c == u' ' || c == u'\t')) break;
            if (c == u'\\') {
                qsizetype slashes = 0;
                while (i < n && Parameters[i] == u'\\')
                    ++slashes, ++i;
                // Example: three backslashes and a quote give one backslash and a literal quote;
                // two backslashes and a quote give one backslash, and the quote then toggles
                // grouping.
                if (i < n && Parameters[i] == u'"') {
                    argument.append(String(slashes / 2, u'\\'));
                    if (slashes % 2) {
                        argument.append(u'"');
                        ++i;
                    }
                    // An even run leaves the quote to the code below, where it groups.
                } else {
                    argument.append(String(slashes, u'\\'));
                }
                continue;
            }
            if (c == u'"') {
                // Inside quotes a doubled quote is one literal quote: "a""b" gives a"b.
                if (quoted && i + 1 < n && Parameters[i + 1] == u'"') {
                    argument.append(u'"');
                    i += 2;
                    continue;
                }
                quoted = !quoted;
                ++i;
                continue;
            }
            argument.append(c);
            ++i;
        }
        arguments.append(argument);
    }
    return arguments;
}

String QuoteParameter(const String& Argument) {
    // An empty argument is never plain, so it becomes "", which splits back into one empty
    // argument; backslashes alone keep an argument plain because they are literal when no quote
    // follows.
    bool plain = !Argument.isEmpty();
    for (QChar c : Argument)
        if (c == u' ' || c == u'\t' || c == u'"') plain = false;
    if (plain) return Argument;
    String quoted(u'"');
    qsizetype slashes = 0;
    for (QChar c : Argument) {
        if (c == u'\\') {
            ++slashes;
            continue;
        }
        if (c == u'"') {
            // Backslashes before a quote are doubled and one more escapes the quote: a\"b becomes
            // "a\\\"b", which splits back into a\"b.
            quoted.append(String(slashes * 2 + 1, u'\\'));
            quoted.append(u'"');
        } else {
            quoted.append(String(slashes, u'\\'));
            quoted.append(c);
        }
        slashes = 0;
    }
    // Backslashes before the closing quote are doubled so that it still closes.
    quoted.append(String(slashes * 2, u'\\'));
    quoted.append(u'"');
    return quoted;
}

String JoinParameters(const QStringList& Arguments) {
    QStringList quoted;
    for (const String& a : Arguments)
        quoted.append(QuoteParameter(a));
    return quoted.join(u' ');
}

} // namespace mox::shellapi
