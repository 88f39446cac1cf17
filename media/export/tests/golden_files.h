#pragma once

#include <string>
#include <vector>

namespace kavro::test {

// Compares `actual` with the committed file tests/data/golden/<name>; with KAVRO_UPDATE_GOLDEN=1 in the
// environment it rewrites the file instead (review the diff before committing it).
void expectGoldenText(const std::string& name, const std::string& actual);

// One argument a line.
std::string argumentLines(const std::vector<std::string>& arguments);

}  // namespace kavro::test
