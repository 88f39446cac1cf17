#include "shell/imports/is_uuid_v4.h"

#include <QRegularExpression>

namespace kavro {

bool isUuidV4(const QString& text) {
    // Anchored on the whole text: "$" alone would also let a trailing newline through.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        "[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-4[0-9a-fA-F]{3}-[89abAB][0-9a-fA-F]{3}-[0-9a-fA-F]{12}"));
    return pattern.match(text).hasMatch();
}

}  // namespace kavro
