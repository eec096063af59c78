/*
 * Supplies starting documents and a random mutator for feeding damaged UDF content to a reader.
 * udf_fuzz_ornekleri gives the sources, and UdfMutator::uret returns a changed copy of one of
 * them. Every random choice comes from the single generator rng_ through sayi, so an input depends
 * on the seed and on all draws made before it. Adding, removing or reordering draws, or changing
 * the fragment list, changes what a known seed produces.
 */
#pragma once
// Mutated UDF inputs for the fuzz runs: small valid documents changed by a seeded generator, so a failing
// input can be made again from its number.

#include <QByteArray>
#include <QList>

#include <random>

namespace mirvelta::test {

// Run offsets count characters of the text, and the samples include edge cases before any
// mutation. In the first, the text has 23 characters and the last run ends at 16 + 8 = 24, one
// past it. In the second, the split CDATA yields "a]]>b" and a newline. In the third, the last run
// claims 40 characters where 28 remain. The fourth is not well formed, since kapanmamis and
// template stay open.
inline QList<QByteArray> udf_fuzz_ornekleri() {
    return {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><template format_id=\"1.8\"><content><![CDATA[T.C.\nAdı "
        "Soyadı\t: Ayşe\n]]></content><properties><pageFormat leftMargin=\"42.525\" rightMargin=\"42.525\"/>"
        "</properties><elements resolver=\"hvl-default\"><paragraph Alignment=\"1\"><content "
        "startOffset=\"0\" "
        "length=\"5\"/></paragraph><paragraph Alignment=\"0\" TabSet=\"168.0:0:0\" "
        "LineSpacing=\"0.25\"><content "
        "bold=\"true\" startOffset=\"5\" length=\"11\"/><content foreground=\"-65536\" startOffset=\"16\" "
        "length=\"8\"/></paragraph></elements><styles><style name=\"default\" "
        "size=\"12\"/></styles></template>",
        "<template><content><![CDATA[a]]]]><![CDATA[>b\n]]></content><elements><table columnCount=\"2\" "
        "columnSpans=\"4500,9500\" border=\"borderNone\"><row minHeight=\"30.0\"><cell><paragraph "
        "LeftIndent=\"35.0\"><content startOffset=\"0\" "
        "length=\"2\"/></paragraph></cell><cell><paragraph><space "
        "startOffset=\"2\" length=\"3\"/></paragraph></cell></row></table><footer pageNumber-spec=\"1\"/>"
        "</elements></template>",
        "<template><content><![CDATA[\t\tGirinti\nESAS NO: 2024/15 5070 "
        "e-imza]]></content><elements><paragraph "
        "TabSet=\"72:0:0,35:0:0\" FirstLineIndent=\"0\"><tab startOffset=\"0\" length=\"10\"/></paragraph>"
        "<paragraph LeftIndent=\"280.0\"><content startOffset=\"10\" length=\"40\"/></paragraph></elements>"
        "</template>",
        "<template><content><![CDATA[bozuk]]></content><elements><paragraph Alignment='2'><content "
        "startOffset='0' length='5'/></paragraph><kapanmamis></elements>",
    };
}

class UdfMutator {
public:
    explicit UdfMutator(unsigned tohum) : rng_(tohum) {}

    QByteArray uret(const QByteArray& kaynak) {
        // Fragments that strain a parser: markup that opens or closes out of place, bytes that are
        // not valid UTF-8 on their own, an integer too large for 64 bits, and a character
        // reference one past the last Unicode code point.
        static const QList<QByteArray> parcalar{"<",
                                                ">",
                                                "/>",
                                                "\"",
                                                "'",
                                                "]]>",
                                                "<![CDATA[",
                                                "<paragraph>",
                                                "</paragraph>",
                                                "<elements>",
                                                "</elements>",
                                                "<table>",
                                                "<row>",
                                                "<cell>",
                                                "startOffset=\"",
                                                "length=\"",
                                                "99999999999999999999",
                                                "-1",
                                                "0",
                                                "\xff",
                                                "\xc4",
                                                "\xb1",
                                                "&amp;",
                                                "&#0;",
                                                "&#x110000;",
                                                "<!DOCTYPE a [<!ENTITY b \"c\">]>",
                                                "&b;",
                                                "TabSet=\"",
                                                ":",
                                                ",",
                                                "nan",
                                                "1e308",
                                                "<footer pageNumber-spec=\"1\">",
                                                "\t",
                                                "\n",
                                                "\r"};
        QByteArray b = kaynak;
        // One to six changes, each applied to the result of the one before.
        const int adim = 1 + sayi(6);
        for (int i = 0; i < adim; ++i) {
            const qsizetype n = b.size();
            // The size is taken anew in each step because the steps change it. k lies in 0 to n -
            // 1, or is 0 when an earlier step emptied the array.
            const qsizetype k = n == 0 ? 0 : static_cast<qsizetype>(sayi(static_cast<int>(n)));
            switch (sayi(6)) {
            case 0:
                // An empty array has no byte to overwrite.
                if (n > 0) {
                    b[k] = static_cast<char>(sayi(256));
                }
                break;
            case 1:
                b.insert(k, parcalar.at(sayi(static_cast<int>(parcalar.size()))));
                break;
            case 2:
                // Removes 1 to 16 bytes; QByteArray cuts the count at the end of the data.
                b.remove(k, 1 + sayi(16));
                break;
            case 3:
                // Copies up to 64 bytes from elsewhere in the document. A start equal to n is
                // allowed and gives an empty piece, so nothing changes.
                b.insert(k, b.mid(sayi(static_cast<int>(n) + 1), 1 + sayi(64)));
                break;
            case 4:
                // Keeps the first k bytes, so k = 0 leaves nothing for later steps.
                b.truncate(k);
                break;
            // A number from -1000 to 999 is inserted at k and nothing is removed, so "16" with
            // -250 put after the 1 becomes "1-2506".
            default:
                // Digits of an offset or length become another number.
                b.insert(k, QByteArray::number(static_cast<qint64>(sayi(2000)) - 1000));
                break;
            }
        }
        return b;
    }

    // Uniform in 0 to ust - 1. For ust of 1 or less it returns 0 without drawing, which keeps the
    // distribution's range valid and leaves rng_ where it was.
    int sayi(int ust) { return ust <= 1 ? 0 : std::uniform_int_distribution<int>(0, ust - 1)(rng_); }

private:
    std::mt19937 rng_;
};

} // namespace mirvelta::test
