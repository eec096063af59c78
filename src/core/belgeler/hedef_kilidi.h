#pragma once
// One document request at a time per target: a process-wide lock keyed by the target's path without its
// extension, so the UDF, the PDF and the Word form of one document share it. Held while the files are
// written and converted; a second request for the same target waits until the first is done.
//
//   HedefKilidi kilit(QDir(klasor).filePath(taban_ad));   // waits while another request holds it
//   ... write base.udf, base.pdf ...
//   // released when `kilit` goes

#include <QString>

namespace mirvelta::belgeler {

class HedefKilidi {
public:
    explicit HedefKilidi(const QString& hedef_yolu);
    ~HedefKilidi();
    HedefKilidi(const HedefKilidi&) = delete;
    HedefKilidi& operator=(const HedefKilidi&) = delete;

    // The lock's key: the absolute, cleaned path without its last extension ("…/2024-15_Arb_KVKK"), in
    // small letters on Windows, where file names ignore case.
    static QString anahtar(const QString& hedef_yolu);
    // Whether some request now holds the target (for tests and diagnostics).
    static bool tutuluyor_mu(const QString& hedef_yolu);

private:
    QString anahtar_;
};

} // namespace mirvelta::belgeler
