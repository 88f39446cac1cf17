/*
 * Bytes gather in one buffer that is cut at each LF, so only whole lines are decoded.
 */
#include "media/tools/line_splitter.h"

namespace kavro {

void LineSplitter::append(const QByteArray& chunk) {
    carry_ += chunk;
    qsizetype begin = 0;
    for (qsizetype end = carry_.indexOf('\n'); end >= 0; end = carry_.indexOf('\n', begin)) {
        emitLine(QByteArrayView(carry_).sliced(begin, end - begin));
        begin = end + 1;
    }
    carry_.remove(0, begin);
}

void LineSplitter::finish() {
    if (!carry_.isEmpty()) emitLine(carry_);
    carry_.clear();
}

void LineSplitter::emitLine(QByteArrayView bytes) {
    // A CR and its LF may come in different chunks; they meet in the buffer first.
    if (bytes.endsWith('\r')) bytes.chop(1);
    onLine_(QString::fromUtf8(bytes));
}

}  // namespace kavro
