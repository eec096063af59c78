#pragma once
// The text of a UDF document as the new-case pages read it.

#include <QString>

namespace mirvelta {

class UDFReader {
public:
    UDFReader() = delete;

    // The own text of every element of "content.xml" in document order (root first, then depth first),
    // each trimmed, joined by "\n"; an element whose own text is only white space gives an empty line,
    // one without own text gives nothing. Adjacent CDATA sections are one text. Any failure (not a zip,
    // no "content.xml", too large, malformed XML) gives "UDF Okuma Hatası: " and the reason. Never throws.
    static QString read_udf(const QString& file_path);
};

} // namespace mirvelta
