/*
 * Matches a text against a picture string. A Reader walks the picture's tokens, and each token
 * that consumes text is tested against one text character, with case changes made in a working
 * copy of the text. For an optional part, an alternative group or a counted repetition, the chosen
 * branch is joined to the unread rest of the picture and Match is called recursively on the
 * unmatched text. copyBack then splices the corrected characters of that call back into the copy.
 * In partial mode, a text that ends before the picture does succeeds, and the picture literals
 * right after it are returned as fill.
 */
#include "MaskReference.h"

#include <algorithm>

namespace mox::test {

namespace {

// Consumes relies on Literal through LowerAlNum being declared next to each other, so the order
// here matters.
enum class Kind {
    End,
    Literal,
    Digit,
    Letter,
    Upper,
    Lower,
    AlNum,
    UpperAlNum,
    LowerAlNum,
    Star,
    LBr,
    RBr,
    LBc,
    RBc
};

// escaped marks a character that followed a backslash, so a bracket, brace or comma it carries is
// never structural; an End token with escaped set is a lone trailing backslash.
struct Tok {
    Kind kind = Kind::End;
    QChar ch;
    bool escaped = false;
};

// These kinds each take exactly one text character; Star and the bracket and brace kinds take none
// themselves.
bool Consumes(Kind k) {
    return k >= Kind::Literal && k <= Kind::LowerAlNum;
}

// Holds a reference to the picture, so the string must outlive the reader; pos is the next unread
// index, and callers rewind by assigning it.
struct Reader {
    const QString& s;
    int pos = 0;

    Tok Read() {
        Tok t;
        if (pos >= s.size()) return t;
        QChar c = s[pos++];
        if (c == u'\\') {
            // Text returns nothing for End, so a trailing lone backslash vanishes from any rebuilt
            // picture.
            if (pos >= s.size()) {
                t.escaped = true;
                return t;
            }
            t.kind = Kind::Literal;
            t.ch = s[pos++];
            t.escaped = true;
            return t;
        }
        t.ch = c;
        switch (c.unicode()) {
        case u'#':
            t.kind = Kind::Digit;
            break;
        case u'?':
            t.kind = Kind::Letter;
            break;
        case u'&':
            t.kind = Kind::Upper;
            break;
        case u'~':
            t.kind = Kind::Lower;
            break;
        case u'@':
            t.kind = Kind::AlNum;
            break;
        case u'!':
            t.kind = Kind::UpperAlNum;
            break;
        case u'_':
            t.kind = Kind::LowerAlNum;
            break;
        case u'*':
            t.kind = Kind::Star;
            break;
        case u'[':
            t.kind = Kind::LBr;
            break;
        case u']':
            t.kind = Kind::RBr;
            break;
        case u'{':
            t.kind = Kind::LBc;
            break;
        case u'}':
            t.kind = Kind::RBc;
            break;
        default:
            t.kind = Kind::Literal;
            break;
        }
        return t;
    }

    // Rebuilds a token's source text with its backslash, so an escaped '[' comes back as "\[" and
    // keeps its meaning when spliced into a new picture.
    static QString Text(const Tok& t) {
        if (t.kind == Kind::End) return {};
        return t.escaped ? QString(u'\\') + t.ch : QString(t.ch);
    }

    // An element: one token, or a bracketed or braced part up to its balancing closer.
    QString Element() {
        // Trace "[#]x": '[' makes brackets 1, '#' adds to e, ']' brings it back to 0, and "[#]" is
        // returned with pos on 'x'; a plain token returns after one read.
        QString e;
        int brackets = 0, braces = 0;
        for (;;) {
            const Tok t = Read();
            e += Text(t);
            if (t.kind == Kind::End) return e;
            if (!t.escaped) {
                if (t.kind == Kind::LBr) ++brackets;
                if (t.kind == Kind::RBr) --brackets;
                if (t.kind == Kind::LBc) ++braces;
                if (t.kind == Kind::RBc) --braces;
            }
            if (brackets == 0 && braces == 0) return e;
        }
    }

    // The next alternative of a group, or false when the group is done.
    bool Alternative(QString& alt) {
        // Called with pos just after '{' or after a separating comma; a '}' read first ends the
        // group, so "{}" yields no alternatives.
        alt.clear();
        const int start = pos;
        Tok t = Read();
        if (t.kind == Kind::RBc) return false;
        pos = start;
        int depth = 0;
        for (;;) {
            const int before = pos;
            t = Read();
            if (t.kind == Kind::End) return true;
            if (!t.escaped) {
                // Only a comma at depth 0 separates; commas inside nested brackets or braces stay
                // in alt, as in "{[x,y]z,w}".
                if (t.kind == Kind::Literal && t.ch == u',' && depth == 0) return true;
                if (t.kind == Kind::LBr || t.kind == Kind::LBc) ++depth;
                if (t.kind == Kind::RBr || t.kind == Kind::RBc) {
                    if (depth == 0) {
                        // Rewinding before the closer makes the next call read '}' and report the
                        // group done; for "{a,b}" the calls give "a", "b", then false.
                        pos = before;
                        return true;
                    }
                    --depth;
                }
            }
            alt += Text(t);
        }
    }

    int Count() {
        // -1 means no digits, which tells "*#" (any number) from "*0#"; trace "*12#": '1' gives 1,
        // '2' gives 12, and '#' is rewound.
        int count = -1;
        for (;;) {
            const int before = pos;
            const Tok t = Read();
            if (t.kind == Kind::Literal && !t.escaped && t.ch >= u'0' && t.ch <= u'9') {
                count = (count < 0 ? 0 : count * 10) + (t.ch.unicode() - u'0');
            } else {
                pos = before;
                return count;
            }
        }
    }
};

// Qt's Unicode classes, so letters such as é count.
bool IsLetter(QChar c) {
    return c.isLetter();
}
bool IsAlNum(QChar c) {
    return c.isLetterOrNumber();
}

// T is the working copy that receives case changes; matched counts accepted text characters; fill
// holds the picture characters proposed after the text.
ReferenceMatch Match(const QString& P, const QString& text, bool partial, bool cc, bool ci) {
    QString T = text;
    const int L = int(T.size());
    int matched = 0;
    bool result = true;
    QString fill;
    // Once an any-number repetition has consumed to the end of the text, takeFill and the trailing
    // literal fill stop changing fill.
    bool openRepeatAtEnd = false;
    Reader r{P};
    Tok tok = r.Read();
    auto takeFill = [&](const QString& f) {
        if (!openRepeatAtEnd) fill = f;
    };
    auto copyBack = [&](const ReferenceMatch& m) {
        // The sub-match ran on T from position matched, so its first m.matched corrected
        // characters replace the same positions.
        T.replace(matched, m.matched, m.text.left(m.matched));
        matched += m.matched;
    };
    while (result && tok.kind != Kind::End) {
        // With the text used up, a consuming token ends the loop; the final check accepts this
        // only in partial mode.
        if (matched == L && Consumes(tok.kind)) break;
        bool handledRest = false;
        switch (tok.kind) {
        case Kind::Literal:
            if (ci) {
                // The picture's own character replaces the text's, so "yEs" against "Yes" becomes
                // "Yes".
                if (QString(T[matched]).compare(QString(tok.ch), Qt::CaseInsensitive) == 0)
                    T[matched] = tok.ch;
                else
                    result = false;
            } else {
                result = T[matched] == tok.ch;
            }
            break;
        case Kind::Digit:
            result = T[matched] >= u'0' && T[matched] <= u'9';
            break;
        case Kind::Letter:
            result = IsLetter(T[matched]);
            break;
        case Kind::Upper:
        case Kind::Lower:
            result = IsLetter(T[matched]);
            if (result && cc)
                T[matched] = tok.kind == Kind::Upper ? T[matched].toUpper() : T[matched].toLower();
            break;
        case Kind::AlNum:
            result = IsAlNum(T[matched]);
            break;
        case Kind::UpperAlNum:
        case Kind::LowerAlNum:
            result = IsAlNum(T[matched]);
            if (result && cc)
                T[matched] = tok.kind == Kind::UpperAlNum ? T[matched].toUpper() : T[matched].toLower();
            break;
        case Kind::Star: {
            // After '*' come an optional count and one element; rest is everything after that
            // element.
            const int count = r.Count();
            const QString element = r.Element();
            const QString rest = P.mid(r.pos);
            QString sub = T.mid(matched);
            // A count writes the element out that many times ahead of rest, so "*3-x" becomes
            // "---x", and that single recursive result decides the whole match.
            if (count >= 0) {
                QString expanded;
                for (int i = 0; i < count; ++i)
                    expanded += element;
                const ReferenceMatch m = Match(expanded + rest, sub, partial, cc, ci);
                result = m.ok;
                if (m.ok) {
                    copyBack(m);
                    takeFill(m.fill);
                }
                tok = Tok{};
                handledRest = true;
            } else {
                // Each round tries prefixes of length 1 upward against the element alone, so the
                // shortest fitting piece is taken and never given back; in partial mode the whole
                // remainder may also be a started element.
                while (!sub.isEmpty()) {
                    ReferenceMatch m;
                    for (int len = 1; len <= sub.size() && !m.ok; ++len)
                        m = Match(element, sub.left(len), false, cc, ci);
                    if (!m.ok && partial) m = Match(element, sub, true, cc, ci);
                    if (!m.ok) break;
                    copyBack(m);
                    fill = m.fill;
                    sub = sub.mid(m.matched);
                }
                // Matching then goes on with the token after the element.
                if (matched == L) openRepeatAtEnd = true;
                tok = r.Read();
                continue;
            }
            break;
        }
        case Kind::LBr: {
            // Steps back over '[' so Element reads the whole balanced part; inner drops the
            // brackets.
            r.pos -= 1;
            const QString element = r.Element();
            const QString inner = element.mid(1, element.size() - 2);
            const QString rest = P.mid(r.pos);
            const QString sub = T.mid(matched);
            // First with the optional content, then without it. Fill from m1 is only taken when
            // text reached the part, so "12345" against "#####[-####]" proposes no "-".
            const ReferenceMatch m1 = Match(inner + rest, sub, partial, cc, ci);
            if (m1.ok) {
                copyBack(m1);
                if (!sub.isEmpty()) takeFill(m1.fill);
            } else {
                const ReferenceMatch m2 = Match(rest, sub, partial, cc, ci);
                if (m2.ok) {
                    copyBack(m2);
                    takeFill(m2.fill);
                } else {
                    result = false;
                    // On failure, the further of the two attempts sets how far the text was
                    // matched.
                    matched += std::max(m1.matched, m2.matched);
                }
            }
            // An End token makes the final check treat the picture as used up, because the
            // recursive call covered the rest.
            tok = Tok{};
            handledRest = true;
            break;
        }
        case Kind::LBc: {
            const int brace = r.pos - 1;
            r.pos = brace;
            r.Element();
            const QString rest = P.mid(r.pos);
            const QString sub = T.mid(matched);
            // Alternatives are tried in written order with rest appended; for "{a,ab}c" on "abc",
            // "ac" fails and "abc" wins.
            Reader alts{P, brace + 1};
            QString alt;
            result = false;
            while (alts.Alternative(alt)) {
                const ReferenceMatch m = Match(alt + rest, sub, partial, cc, ci);
                if (m.ok) {
                    copyBack(m);
                    if (m.matched > 0) takeFill(m.fill);
                    result = true;
                    break;
                }
            }
            // A group without a fitting alternative ends the match on the group itself.
            if (result) tok = Tok{};
            handledRest = true;
            break;
        }
        default:
            break;
        }
        if (handledRest) break;
        // Only consuming tokens that fit advance through the text.
        if (result && Consumes(tok.kind)) ++matched;
        tok = r.Read();
    }
    ReferenceMatch out;
    if (partial) {
        // Partial success needs all of the text and nothing more; for "(###)###-####" on "(123",
        // the loop stops at ')', which becomes the fill, and '#' ends the run.
        result = matched == L;
        if (result && tok.kind == Kind::Literal && !openRepeatAtEnd) {
            fill += tok.ch;
            for (;;) {
                const Tok t = r.Read();
                if (t.kind != Kind::Literal) break;
                fill += t.ch;
            }
        }
    } else {
        // A complete match needs both the text and the picture used up.
        result = result && matched == L && tok.kind == Kind::End;
    }
    out.ok = result;
    out.matched = matched;
    // On failure the caller gets the input text unchanged and no fill.
    out.text = result ? T : text;
    out.fill = result ? fill : QString();
    return out;
}

} // namespace

ReferenceMatch ReferenceMatchPicture(const QString& mask, const QString& text, bool partial,
                                     bool caseCorrection, bool caseInsensitive) {
    return Match(mask, text, partial, caseCorrection, caseInsensitive);
}

} // namespace mox::test
