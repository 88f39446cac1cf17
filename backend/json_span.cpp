/*
 * Finds one member's value in the text of a JSON object without decoding it, and returns a view
 * into the caller's bytes. A cursor moves from name to value to comma; each skip function takes an
 * index and returns the one just past what it read. Nothing is checked for validity, so the input
 * has to be valid JSON already. The view lives only as long as the text it was cut from.
 */
#include "backend/json_span.h"

namespace kavro::backend {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

qsizetype skipSpace(QByteArrayView text, qsizetype at) {
    while (at < text.size() && isSpace(text[at])) {
        ++at;
    }
    return at;
}

// Just past the string that starts at `at` (its opening quote).
qsizetype skipString(QByteArrayView text, qsizetype at) {
    for (++at; at < text.size(); ++at) {
        if (text[at] == '\\') {
            ++at;
        } else if (text[at] == '"') {
            return at + 1;
        }
    }
    return text.size();
}

// Just past the value that starts at `at`.
qsizetype skipValue(QByteArrayView text, qsizetype at) {
    // Strings, objects and arrays end with their own closing character. A number or literal ends
    // before a comma, space or closing bracket, which stays unread: in {"a":1} the value stops at
    // the brace.
    if (at < text.size() && text[at] == '"') {
        return skipString(text, at);
    }
    int depth = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"') {
            // The loop's own ++at follows, hence the minus one. Skipping whole strings keeps
            // brackets inside them out of the depth count.
            at = skipString(text, at) - 1;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (depth == 0) {
                return at;
            }
            if (--depth == 0) {
                return at + 1;
            }
        } else if (depth == 0 && (c == ',' || isSpace(c))) {
            return at;
        }
    }
    return at;
}

}  // namespace

std::optional<QByteArrayView> topLevelValueText(QByteArrayView objectText, QByteArrayView key) {
    qsizetype at = skipSpace(objectText, 0);
    if (at >= objectText.size() || objectText[at] != '{') {
        return std::nullopt;
    }
    std::optional<QByteArrayView> found;
    at = skipSpace(objectText, at + 1);
    while (at < objectText.size() && objectText[at] == '"') {
        const qsizetype keyEnd = skipString(objectText, at);
        // keyEnd lies past the closing quote, so both quotes come off: for "ab" at 0, keyEnd is 4
        // and the name is the 2 bytes from 1.
        const QByteArrayView name = objectText.sliced(at + 1, keyEnd - at - 2);
        at = skipSpace(objectText, keyEnd);
        at = skipSpace(objectText, at + 1);  // past the colon
        const qsizetype valueEnd = skipValue(objectText, at);
        // A repeated or escaped name could mean another member than the decoded one: no answer.
        if (name.contains('\\') || (name == key && found)) {
            return std::nullopt;
        }
        if (name == key) {
            found = objectText.sliced(at, valueEnd - at);
        }
        at = skipSpace(objectText, valueEnd);
        if (at < objectText.size() && objectText[at] == ',') {
            at = skipSpace(objectText, at + 1);
        }
    }
    return found;
}

}  // namespace kavro::backend
