#pragma once
// WordBelgesi: a Word document (.docx) opened in memory, with its main part "word/document.xml" parsed
// by pugixml, and the paragraph operations the template filler needs. Saving rewrites only that part;
// every other part of the package (styles, headers, footers, images) is copied as stored.
//
// Paragraphs are the `w:p` nodes of the parsed part. Lengths are in twentieths of a point (twips), the
// unit of the format; santim() converts centimetres.

#include "core/araclar/zip_arsivi.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include <pugixml.hpp>

namespace mirvelta::word {

inline constexpr int santim(double cm) {
    return static_cast<int>(cm * 1440.0 / 2.54 + 0.5);
}

enum class Hiza { Sol, Orta, Sag, IkiYana };

// The formatting of one run the filler writes: always Times New Roman 12; bold and single underline
// together for a label. A plain run sets no bold, so a bold paragraph style still shows.
enum class RunTuru { Duz, Etiket };

enum class KayitSonucu { Tamam, IzinYok, Hata };

class WordBelgesi {
public:
    // Largest "word/document.xml" read (64 MiB).
    static constexpr qint64 BELGE_UST_SINIRI = qint64(64) * 1024 * 1024;

    bool ac(const QString& yol, QString* hata);
    // The same for a package already in memory (tests).
    bool baytlardan_ac(const QByteArray& baytlar, QString* hata);

    pugi::xml_node govde() const; // w:body
    pugi::xml_document& xml() { return *belge_; }

    // Writes the package to `hedef` (replaced atomically). IzinYok: the target or its folder may not be
    // written (a file held open by another program on Windows, a read-only file); nothing changed then.
    KayitSonucu kaydet(const QString& hedef, QString* hata);
    // document.xml as it would be written.
    QByteArray belge_xml() const;

private:
    bool coz(QString* hata);
    ZipArsivi paket_;
    std::unique_ptr<pugi::xml_document> belge_ = std::make_unique<pugi::xml_document>();
};

// --- Paragraphs --------------------------------------------------------------------------------------

// The text of a paragraph's runs (also those inside hyperlinks, insertions and smart tags): line breaks
// as "\n", tabs as "\t".
QString paragraf_metni(pugi::xml_node p);
// Removes every run and all other content; the paragraph properties (w:pPr) stay.
void paragrafi_bosalt(pugi::xml_node p);
// Adds one run holding `metin` ("\t" as a tab, "\n" as a line break) at the end of the paragraph.
pugi::xml_node run_ekle(pugi::xml_node p, const QString& metin, RunTuru tur = RunTuru::Duz);
// Empties the paragraph and gives it `metin` as one plain run.
void paragraf_metni_ayarla(pugi::xml_node p, const QString& metin);
// A new paragraph right after `onceki`, in the same container, with a copy of `ozellik_kaynagi`'s
// paragraph properties as they stand now, and no runs.
pugi::xml_node paragraf_ekle_sonra(pugi::xml_node onceki, pugi::xml_node ozellik_kaynagi);

// Paragraph properties. Each creates w:pPr and its child in the order the format prescribes.
void hiza_ayarla(pugi::xml_node p, Hiza h);
// Left, right and first-line indents in twips; a negative first line is a hanging indent. A value not
// given stays as it is.
void girinti_ayarla(pugi::xml_node p, std::optional<int> sol, std::optional<int> sag = {},
                    std::optional<int> ilk_satir = {});
void bosluk_ayarla(pugi::xml_node p, std::optional<int> once, std::optional<int> sonra,
                   std::optional<double> satir_araligi = {});
void sekme_ekle(pugi::xml_node p, int konum);

// The paragraphs a filler walks: the body's own paragraphs, then those of every cell of every table of
// the body (row by row, cell by cell). Nested tables, headers, footers and text boxes are not included.
std::vector<pugi::xml_node> govde_paragraflari(pugi::xml_node govde);
std::vector<pugi::xml_node> govde_tablolari(pugi::xml_node govde);
std::vector<pugi::xml_node> hucre_paragraflari(pugi::xml_node tablo, std::vector<pugi::xml_node>* hucreler);

} // namespace mirvelta::word
