// SPDX-License-Identifier: MIT
// Fills the quantities and the version into a man page or the metainfo when the package is
// built, from the tables and the project, so that a new quantity reaches every text that names
// them all and a new version every page that shows it:
//   zumetra-quantity-texts TEMPLATE OUTPUT
// @QUANTITY_SUFFIXES@ becomes zumetra-cli(1)'s list of suffixes with their names (troff),
// @QUANTITIES@ "length, area, ... and power", @QUANTITIES_SK@ "dĺžky, plochy, ... a výkonu",
// @VERSION@ the program's version, @RELEASE_DATE@ its release date.
#include "cli/CliConversion.h"
#include "core/Version.h"
#include "quantities/Quantities.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string manPageSuffixes() {
    std::string text;
    const auto quantities = zumetra::quantitiesInButtonOrder();
    for (std::size_t i = 0; i < quantities.size(); ++i) {
        text += ".B " + std::string(quantities[i]->suffix) + "\n(" +
                zumetra::quantityName(*quantities[i]) + (i + 1 < quantities.size() ? ")," : ").");
        if (i + 1 < quantities.size())
            text += '\n';
    }
    return text;
}

void replaceAll(std::string& text, std::string_view placeholder, const std::string& value) {
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zumetra-quantity-texts TEMPLATE OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    if (!in.is_open() || in.bad()) {
        std::fprintf(stderr, "zumetra-quantity-texts: cannot read %s\n", argv[1]);
        return 1;
    }
    replaceAll(text, "@VERSION@", zumetra::version);
    replaceAll(text, "@RELEASE_DATE@", zumetra::releaseDate);
    replaceAll(text, "@QUANTITY_SUFFIXES@", manPageSuffixes());
    // The fuels window has no names here: the texts describe it in a sentence of its own.
    replaceAll(text, "@QUANTITIES@",
               zumetra::quantitiesInASentence(&zumetra::QuantityTable::englishName, " and "));
    replaceAll(text, "@QUANTITIES_SK@",
               zumetra::quantitiesInASentence(&zumetra::QuantityTable::genitive, " a "));
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "zumetra-quantity-texts: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
