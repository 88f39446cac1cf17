/*
 * Pins the rules for text in a document: length in UTF-16 units, blankness, the identifier
 * pattern, the limits on stored strings, and the form of new identifiers. Most cases come in pairs
 * on either side of a limit.
 */
#include "document/text_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "document/uuid.h"

namespace kavro {
namespace {

// Bytes that do not form valid UTF-8 count one unit each, so the three bytes of an encoded
// surrogate give 3.
TEST(Utf16Length, CountsCodeUnits) {
    EXPECT_EQ(utf16Length(""), 0u);
    EXPECT_EQ(utf16Length("abc"), 3u);
    EXPECT_EQ(utf16Length("\xC3\xA9t\xC3\xA9"), 3u);  // été
    EXPECT_EQ(utf16Length("\xE2\x82\xAC"), 1u);       // €
    EXPECT_EQ(utf16Length("\xF0\x9F\x8E\xAC"), 2u);   // a clapper board, outside the BMP
    EXPECT_EQ(utf16Length("\xED\xA0\x80"), 3u);       // an encoded surrogate is not UTF-8
    EXPECT_EQ(utf16Length("\xC0\xAF"), 2u);           // overlong
}

TEST(IsBlank, TrimsUnicodeWhiteSpace) {
    EXPECT_TRUE(isBlank(""));
    EXPECT_TRUE(isBlank(" \t\r\n"));
    EXPECT_TRUE(isBlank("\xC2\xA0\xE3\x80\x80\xEF\xBB\xBF"));  // no-break space, ideographic space, BOM
    EXPECT_FALSE(isBlank(" a "));
    EXPECT_FALSE(isBlank("\xE2\x80\x8B"));  // zero-width space is not white space
}

TEST(Identifier, FollowsThePattern) {
    EXPECT_TRUE(isIdentifier("a-Z_09"));
    EXPECT_TRUE(isIdentifier(std::string(80, 'a')));
    EXPECT_FALSE(isIdentifier(std::string(81, 'a')));
    EXPECT_FALSE(isIdentifier(""));
    EXPECT_FALSE(isIdentifier("a.b"));
    EXPECT_FALSE(isIdentifier("\xC3\xA9"));
    // The explicit length keeps the NUL in the string; built from the literal alone it would be
    // the valid "a".
    EXPECT_FALSE(isIdentifier(std::string("a\0", 2)));
}

TEST(BadDocumentString, RefusesNulAndMoreThan32768Units) {
    EXPECT_FALSE(isBadDocumentString(std::string(32768, 'a')));
    EXPECT_TRUE(isBadDocumentString(std::string(32769, 'a')));
    EXPECT_TRUE(isBadDocumentString(std::string("a\0b", 3)));
}

TEST(Uuid, IsLowerCaseVersion4AndUnique) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = newUuidV4();
        EXPECT_TRUE(isLowerCaseUuidV4(id)) << id;
        // insert reports false when the set already holds the value.
        EXPECT_TRUE(seen.insert(id).second);
    }
    // Version and variant digits are right here and only the case is wrong; the next one is lower
    // case but has version 1.
    EXPECT_FALSE(isLowerCaseUuidV4("6F9619FF-8B86-4011-B42D-00C04FC964FF"));
    EXPECT_FALSE(isLowerCaseUuidV4("6f9619ff-8b86-1011-b42d-00c04fc964ff"));
    EXPECT_FALSE(isLowerCaseUuidV4("../../etc/passwd-0000-0000-0000000000"));
}

}  // namespace
}  // namespace kavro
